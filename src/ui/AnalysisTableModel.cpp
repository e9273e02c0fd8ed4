#include "ui/AnalysisTableModel.h"

#include <QColor>
#include <QFont>

#include "ui/GradientPainter.h"
#include "ui/QtText.h"

namespace ionaras::ui {

AnalysisTableModel::AnalysisTableModel(AnalysisTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
  boldFont.setBold(true);
}

int AnalysisTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, table_.rowCount() - 1);
}

int AnalysisTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_.columnCount();
}

QVariant AnalysisTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int col = index.column(), row = index.row() + 1;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return qs(table_.cell(col, row));
    case Qt::BackgroundRole:
      if (cellLook) {
        CellLook look = cellLook(col, row);
        if (look.background.isValid()) return look.background;
      }
      return couleurs::kTableau;
    case Qt::ForegroundRole:
      if (cellLook) return cellLook(col, row).foreground;
      return {};
    case Qt::FontRole:
      if (cellLook && cellLook(col, row).bold) return boldFont;
      return {};
    default:
      return {};
  }
}

QVariant AnalysisTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The header row is painted like the cells (row 0 of the table).
  if (orientation == Qt::Horizontal && cellLook &&
      (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole)) {
    const CellLook look = cellLook(section, 0);
    if (role == Qt::BackgroundRole) return look.background;
    if (role == Qt::ForegroundRole) return look.foreground;
    if (!look.bold) return {};
    return boldFont;
  }
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    QString h = qs(table_.cell(section, 0));
    h.replace('\t', QStringLiteral(" | "));
    return h;
  }
  return section + 1;
}

bool AnalysisTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const int col = index.column(), row = index.row() + 1;
  table_.setCell(col, row, u8(value.toString()));
  emit dataChanged(index, index);
  if (edited) edited(col, row);
  return true;
}

Qt::ItemFlags AnalysisTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && editable && editable(index.column(), index.row() + 1)) f |= Qt::ItemIsEditable;
  return f;
}

void AnalysisTableModel::reload() {
  beginResetModel();
  endResetModel();
}

void AnalysisTableModel::rowsChanged(int firstTableRow, int lastTableRow) {
  if (rowCount() == 0) return;
  const int a = std::clamp(firstTableRow - 1, 0, rowCount() - 1);
  const int b = std::clamp(lastTableRow - 1, 0, rowCount() - 1);
  emit dataChanged(index(a, 0), index(b, columnCount() - 1));
}

}  // namespace ionaras::ui
