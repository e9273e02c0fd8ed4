// How the analysis table and the group table paint their cells: a pure function of
// the tables and the current position that the views call for every visible cell.
#pragma once

#include <optional>

#include "core/groups/GroupTable.h"
#include "core/table/AnalysisTable.h"

namespace ionaras {

namespace couleurs {
inline constexpr Rgb kTable{184, 252, 240};   // the table colour
inline constexpr Rgb kBouton{243, 227, 195};  // diagram and tool buttons, headers
inline constexpr Rgb kBlanc{255, 255, 255};
inline constexpr Rgb kNoir{0, 0, 0};
inline constexpr Rgb kCelluleCourante{255, 255, 0};
inline constexpr Rgb kLigneCourante{0, 255, 0};
inline constexpr Rgb kBleuMarine{0, 0, 128};
inline constexpr Rgb kBordeaux{128, 0, 0};
inline constexpr Rgb kRouge{255, 0, 0};
inline constexpr Rgb kBleu{0, 0, 255};
inline constexpr Rgb kLegendeCourante{122, 223, 248};
}  // namespace couleurs

struct StyleCellule {
  Rgb fond = couleurs::kTable;
  std::optional<Rgb> texte;  // empty: the view's default text colour
  bool gras = false;
  friend bool operator==(const StyleCellule&, const StyleCellule&) = default;
};

/// Perceived brightness of a colour: round(sqrt(0.241 R² + 0.691 G² + 0.068 B²)).
int luminosite_percue(Rgb c);
/// Black on a fill of brightness 130 or more, white below.
Rgb texte_sur_fond(Rgb fond);

/// The group fill of a cell: fill colour of group g (entry 0 for no group or a number
/// above 30) with black or white text by brightness.
StyleCellule style_groupe(const GroupTable& groupes, int g);

/// Paints the analysis table. Keeps the indexes of the header ranges it needs and
/// looks them up again when the headers change.
class PeintreTable {
 public:
  /// Header row: "T°C".."c25°C" dark red bold on the button colour; "Ca".."K" red on
  /// the button colour; "HCO3".."Br" and "IEB".."Durov_Y_NaK_Ca" navy on white; the
  /// selection columns "Piper".."Stat" blue on white; every other column navy on the
  /// button colour.
  /// Data rows: the "Groupe" cell in its group's fill when it is a number; the "n" cell
  /// of every row but the current one in the fill of its row's group; on the current
  /// row the current cell yellow with navy text and the other cells lime with dark red
  /// text (the "Groupe" cell keeps its fill); everything else the table colour.
  StyleCellule style(const AnalysisTable& table, const GroupTable& groupes, int col, int row, int ligneCourante,
                     int colonneCourante);

 private:
  void actualiser(const AnalysisTable& table);
  const AnalysisTable* table_ = nullptr;
  unsigned version_ = 0;
  int tc_ = -1, c25_ = -1, ca_ = -1, k_ = -1, hco3_ = -1, br_ = -1, ieb_ = -1, durovY_ = -1, piper_ = -1, stat_ = -1,
      groupe_ = -1;
};

/// Paints the group table of the main window: column 0 and the header row on the
/// button colour, "Fond" and "Bord" in the group's colours, the legend of the current
/// group light blue with black text.
StyleCellule style_table_groupes(const GroupTable& groupes, int col, int row, int groupeCourant);

/// Paints the table of the group choice window (a copy of a symbol grid whose column
/// 0 holds the group number): column 0 in the group's fill, column 1 in its border,
/// black text.
StyleCellule style_choix_groupe(const GroupTable& groupes, const Grid& table, int col, int row);

}  // namespace ionaras
