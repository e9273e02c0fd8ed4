// A table of texts whose row 0 holds the column headers: the analysis table, and the
// other grids of the program (symbol grid, group table...). Cells are addressed as
// (column, row). Columns are found by their header through a hashed index that gives
// exactly the result of a scan: headers trimmed of blanks, compared exactly and
// case-sensitively, the rightmost match winning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ionaras {

class Grid {
 public:
  Grid() = default;
  Grid(int columns, int rows);

  int columnCount() const { return columns_; }
  int rowCount() const { return static_cast<int>(rows_.size()); }
  /// Grows or shrinks; new cells are empty.
  void setColumnCount(int columns);
  void setRowCount(int rows);

  /// The cell text; an empty text outside the table (column -1 included).
  const std::string& cell(int col, int row) const;
  /// Writes a cell; ignored outside the table (a failed lookup gives column -1).
  void setCell(int col, int row, std::string text);
  /// Writes a cell by copying `text` into the cell's own storage (no allocation when
  /// the cell already has room: the fast path of loops that rewrite many cells).
  void assignCell(int col, int row, std::string_view text);
  /// The cells of one row (columnCount() texts).
  const std::vector<std::string>& rowCells(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

  /// Inserts empty rows before `row` (row == rowCount() appends).
  void insertRows(int row, int count = 1);
  void removeRows(int row, int count = 1);
  /// Reorders rows first..first+order.size()-1: new row first+i is old row first+order[i].
  void permuteRows(int first, const std::vector<int>& order);
  void swapRows(int a, int b);
  /// Empties every cell and sets the size.
  void reset(int columns, int rows);

  /// Column whose trimmed header equals the trimmed `header` (rightmost), or -1.
  /// No creation, no dialog.
  int find(std::string_view header) const;
  /// First column whose trimmed header is empty, or -1.
  int firstEmptyHeaderColumn() const;

  /// Create-missing-columns mode: an unknown header asked through `indice_grid` is
  /// created instead of reported.
  bool createMissingColumns() const { return createMissing_; }
  void setCreateMissingColumns(bool on) { createMissing_ = on; }

  /// Width of a column in pixels (presentation kept with the table).
  int columnWidth(int col) const;
  void setColumnWidth(int col, int width);
  void setDefaultColumnWidth(int width) { defaultWidth_ = width; }
  int defaultColumnWidth() const { return defaultWidth_; }

  /// Increased on every change of the headers (row 0) or of the column count.
  unsigned headerVersion() const { return headerVersion_; }

 private:
  static std::size_t hashHeader(std::string_view s) noexcept;
  void headersChanged() { ++headerVersion_; }
  void rebuildIndex() const;

  int columns_ = 0;
  std::vector<std::vector<std::string>> rows_;
  std::vector<int> widths_;
  int defaultWidth_ = 42;
  bool createMissing_ = false;
  unsigned headerVersion_ = 1;

  mutable unsigned indexVersion_ = 0;
  // Open-addressing index of the trimmed headers (power-of-two size, linear probing):
  // a lookup is one hash and usually one comparison.
  struct Slot {
    std::string header;
    int column = -1;
  };
  mutable std::vector<Slot> index_;
};

/// Column of `grid` named `header`. When there is none: in create-missing-columns
/// mode the header goes into the first column with an empty header, or a new column
/// at the right end; otherwise the user is told that the column does not exist and
/// chooses to continue (-1) or to stop the operation (-1 and the stop flag set).
/// An empty header gives -1 at once.
int indice_grid(Grid& grid, std::string_view header);

/// True when a column of `grid` is named `header` (no creation, no dialog).
bool colonne_existe(const Grid& grid, std::string_view header);

}  // namespace ionaras
