// The analysis table's view: its first columns ("n" and "Nom" by default) stay
// visible when the table scrolls sideways, and the mouse wheel moves the current row.
#pragma once

#include <QTableView>
#include <functional>

namespace ionaras::ui {

class AnalysisTableView : public QTableView {
  Q_OBJECT
 public:
  explicit AnalysisTableView(QWidget* parent = nullptr);
  ~AnalysisTableView() override;

  void setModel(QAbstractItemModel* model) override;
  /// Number of columns kept visible on the left (0 to 5).
  void setFixedColumns(int count);
  int fixedColumns() const { return fixed_; }
  /// Applies the column widths and row heights of the table.
  void applyGeometry(const std::function<int(int)>& columnWidth);
  /// The view of the fixed columns, drawn over the left of the table (its own
  /// viewport receives the mouse over those columns).
  QTableView* fixedColumnsView() const { return frozen_; }
  /// True while a cell's editor is open.
  bool enEdition() const { return state() == EditingState; }
  /// The delegate of both views (the editor of a cell).
  void setCellDelegate(QAbstractItemDelegate* delegate);
  /// The row (model row) the wheel moves to from `row` for a step down (> 0) or up;
  /// unset: one row, within the table.
  std::function<int(int row, int step)> ligneApresMolette;

 signals:
  /// Emitted for a double-click on a header cell (column index).
  void headerDoubleClicked(int column);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 private:
  void updateFrozenGeometry();
  void syncFrozenColumns();

  QTableView* frozen_;
  int fixed_ = 2;
};

}  // namespace ionaras::ui
