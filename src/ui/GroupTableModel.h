// The group table of the main window seen through model/view: groups 1..30 with their
// number, legend (editable) and their fill and border colours as painted cells.
#pragma once

#include <QAbstractTableModel>
#include <functional>

#include "core/groups/GroupTable.h"

namespace ionaras::ui {

class GroupTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GroupTableModel(GroupTable& groups, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  void reload();

  /// The current group (1..30), painted in the current-legend colour.
  int currentGroup = 1;
  std::function<void(int group)> legendEdited;

 private:
  GroupTable& groups_;
};

}  // namespace ionaras::ui
