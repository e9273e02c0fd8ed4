// Any grid of texts (core Grid, row 0 the headers) seen through Qt's model/view:
// the model's rows are the grid's rows 1.., the headers its row 0. Used by the small
// grids of the windows (constants, symbol grid, group choice...).
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <functional>

#include "core/table/Grid.h"

namespace ionaras::ui {

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModel(Grid& grid, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  /// After the grid changed in bulk.
  void reload();
  /// After cell texts changed, the grid keeping its size: the views keep their current
  /// cell and open editor (a reset would lose them).
  void refresh();
  Grid& grid() { return grid_; }

  /// Optional: background / text colour of a cell (grid column, grid row).
  std::function<QVariant(int col, int row)> background;
  std::function<QVariant(int col, int row)> foreground;
  /// Optional: which cells the user may edit (default: none).
  std::function<bool(int col, int row)> editable;
  /// Called after the user edited a cell.
  std::function<void(int col, int row)> edited;

 private:
  Grid& grid_;
};

}  // namespace ionaras::ui
