// Groups and legends: at most 30 groups, each with a legend and two colours (fill and
// border). A sample's group is the number 1..30 in its "Groupe" cell (empty = none).
// Colour entry 0 belongs to samples without a group and to any number above 30.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/table/Grid.h"

namespace ionaras {

inline constexpr int kMaxGroupes = 30;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  /// The colour as stored in files: red + 256 x green + 65536 x blue.
  long toColorRef() const { return r + 256L * g + 65536L * b; }
  static Rgb fromColorRef(long value);
};

struct GroupColours {
  Rgb fill;
  Rgb border;
  friend bool operator==(const GroupColours&, const GroupColours&) = default;
};

/// The default colours of groups 0..30.
const std::array<GroupColours, kMaxGroupes + 1>& couleurs_groupes_defaut();

/// The group table of the main window: 31 rows (headers "Groupe", "Légende", "Fond",
/// "Bord", then groups 1..30 with their number in column 0 and legend in column 1)
/// and the 31 colour entries.
class GroupTable {
 public:
  GroupTable();

  /// Headers, numbers 1..30, empty legends; colours untouched.
  void resetLegends();
  void loadDefaultColours();

  Grid& grid() { return grid_; }
  const Grid& grid() const { return grid_; }

  /// Legend of group g (1..30); empty outside.
  const std::string& legend(int g) const { return grid_.cell(1, g); }
  void setLegend(int g, std::string text);

  /// Colours of group g; entry 0 for g outside 1..30.
  const GroupColours& colours(int g) const;
  void setColours(int g, GroupColours c);
  std::array<GroupColours, kMaxGroupes + 1>& allColours() { return colours_; }
  const std::array<GroupColours, kMaxGroupes + 1>& allColours() const { return colours_; }

 private:
  Grid grid_;
  std::array<GroupColours, kMaxGroupes + 1> colours_;
};

/// The group number of a "Groupe" cell: 0 when empty or not a number.
int numero_groupe(std::string_view cell);

}  // namespace ionaras
