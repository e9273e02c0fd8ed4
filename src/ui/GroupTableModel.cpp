#include "ui/GroupTableModel.h"

#include <QColor>

#include "ui/GradientPainter.h"
#include "ui/QtText.h"

namespace ionaras::ui {

namespace {
QColor toQColor(const Rgb& c) { return QColor(c.r, c.g, c.b); }
}  // namespace

GroupTableModel::GroupTableModel(GroupTable& groups, QObject* parent) : QAbstractTableModel(parent), groups_(groups) {}

int GroupTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, groups_.grid().rowCount() - 1);
}

int GroupTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant GroupTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int g = index.row() + 1, col = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return col <= 1 ? qs(groups_.grid().cell(col, g)) : QVariant();
    case Qt::BackgroundRole:
      if (col == 0) return couleurs::kBoutonOutil;
      if (col == 2) return toQColor(groups_.colours(g).fill);
      if (col == 3) return toQColor(groups_.colours(g).border);
      if (g == currentGroup) return QColor(122, 223, 248);
      return couleurs::kTableau;
    case Qt::ForegroundRole:
      return QColor(Qt::black);
    default:
      return {};
  }
}

QVariant GroupTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return qs(groups_.grid().cell(section, 0));
}

bool GroupTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.column() != 1) return false;
  groups_.setLegend(index.row() + 1, u8(value.toString()));
  emit dataChanged(index, index);
  if (legendEdited) legendEdited(index.row() + 1);
  return true;
}

Qt::ItemFlags GroupTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() == 1) f |= Qt::ItemIsEditable;
  return f;
}

void GroupTableModel::reload() {
  beginResetModel();
  endResetModel();
}

}  // namespace ionaras::ui
