#include "core/editing/Lignes.h"

#include <algorithm>
#include <cmath>

#include "core/messages/Dialogs.h"
#include "core/messages/MessageNumbers.h"
#include "core/messages/MessageTable.h"
#include "core/table/NumberText.h"

namespace ionaras {

namespace {

std::string echantillon(const AnalysisTable& t, int row) {
  return "<" + t.cell(0, row) + ">  <" + t.cell(1, row) + ">";
}

template <std::size_t N>
void reconstruire(const AnalysisTable& t, std::string_view entete, std::array<int, N>& slots) {
  slots.fill(0);
  int col = t.find(entete);
  if (col < 0) return;
  for (int r = 1; r <= t.analysisCount(); ++r) {
    std::string_view cell = trimBlanks(t.cell(col, r));
    if (cell.empty()) continue;
    bool ok = true;
    double v = lire_nombre_sans_rapport(cell, ok);
    if (!ok || v != std::floor(v) || v < 1 || v >= static_cast<double>(N)) continue;
    slots[static_cast<std::size_t>(v)] = r;
  }
}

}  // namespace

void reconstruire_listes_selection(AnalysisTable& table) {
  reconstruire(table, "Schoeller", table.schoellerRows);
  reconstruire(table, "Stiff", table.stiffRows);
}

ResultatLignes inserer_analyse(Document& doc, int ligneCourante) {
  AnalysisTable& t = doc.table;
  const int n = t.analysisCount();
  ResultatLignes res;
  int cur = std::clamp(ligneCourante, 1, std::max(1, n));
  res.ligneCourante = cur;
  std::string ech = echantillon(t, cur);
  std::string texte = message(295) + "\r\r" + message(296) + ech + "\r\r" + message(297) + ech;
  char r = demander(message(294), "ONE", texte, message(297), message(296));
  if (r == 'E') return res;
  res.saisieGlobale = true;
  if (n >= kMaxAnalyses) {
    dialogs().inform(message(msg::kTablePleine));
    return res;
  }
  if (n == 0) {
    // The empty row of an empty table becomes the first sample, above or below alike.
    t.setAnalysisCount(1);
    for (int c = 0; c < t.columnCount(); ++c) t.setCell(c, 1, {});
    res.ligneCourante = 1;
  } else {
    int nouvelle = r == 'O' ? cur : cur + 1;
    t.insertRows(nouvelle, 1);
    t.setAnalysisCount(n + 1);
    res.ligneCourante = nouvelle;
  }
  reconstruire_listes_selection(t);
  doc.modified = true;
  res.fait = true;
  return res;
}

ResultatLignes effacer_analyse(Document& doc, int ligneCourante, SensSuppression sens) {
  AnalysisTable& t = doc.table;
  const int n = t.analysisCount();
  ResultatLignes res;
  res.ligneCourante = std::max(1, ligneCourante);
  if (n == 0) {
    afficher_message(293);
    return res;
  }
  const int cur = std::clamp(ligneCourante, 1, n);
  res.ligneCourante = cur;
  const bool bas = sens == SensSuppression::VersLeBas;
  std::string texte = message(291) + "\r\r" + echantillon(t, cur) + "\r" + message(bas ? 835 : 858);
  char r = demander(message(290), "ONE", texte, message(bas ? 837 : 859), message(836));
  if (r == 'E') return res;
  int premiere = cur, nombre = 1;  // rows to remove
  if (r == 'N') {
    if (!dialogs().confirm(message(bas ? 838 : 860))) return res;
    if (bas)
      nombre = n - cur + 1;
    else
      premiere = 1, nombre = cur;
  }
  const int reste = n - nombre;
  if (reste == 0) {
    t.setAnalysisCount(0);  // an empty table keeps its empty row
    for (int c = 0; c < t.columnCount(); ++c) t.setCell(c, 1, {});
  } else {
    t.removeRows(premiere, nombre);
    t.setAnalysisCount(reste);
  }
  res.ligneCourante = std::clamp(premiere, 1, std::max(1, reste));
  reconstruire_listes_selection(t);
  doc.modified = true;
  res.fait = true;
  return res;
}

}  // namespace ionaras
