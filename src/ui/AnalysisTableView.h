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
