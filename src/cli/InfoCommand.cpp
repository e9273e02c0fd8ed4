// ionaras-cli info FILE: what a data file holds (analyses, columns, groups, sections).
#include <iostream>
#include <map>

#include "cli/CliCommand.h"
#include "cli/DataFiles.h"
#include "core/files/ImportTexte.h"
#include "core/table/NumberText.h"

namespace {

using namespace ionaras;

const char* nomUnite(int u) { return u == kUniteMeqL ? "meq/L" : u == kUniteMmolL ? "mmol/L" : "mg/L"; }

int runInfo(cli::Args& args) {
  if (args.rest().size() != 1) return cli::fail(cli::kUsage, "info takes one file (see info --help)");
  if (auto u = args.unknownOption(); !u.empty()) return cli::fail(cli::kUsage, "unknown option " + u);
  const std::string path = args.rest()[0];
  auto lecture = cli::lire_document(path, kUniteMgL);
  if (!lecture) return cli::fail(cli::kBadInput, "cannot read " + path);
  const Document& doc = lecture->doc;
  const ResultatLecture& r = lecture->result;
  const AnalysisTable& t = doc.table;

  std::cout << "file: " << path << '\n';
  if (r.texte)
    std::cout << "format: text file, ion columns in " << nomUnite(r.unite) << '\n';
  else
    std::cout << "format: data file (.dia), " << (r.utf8 ? "UTF-8" : "Windows-1252") << ", "
              << (r.crlf ? "CR LF" : "LF") << '\n';
  std::cout << "analyses: " << t.analysisCount() << '\n';
  if (r.analysesNonChargees) std::cout << "analyses not loaded: " << r.analysesNonChargees << '\n';

  // Columns: named ones, and those beyond the standard layout.
  int named = 0;
  std::vector<std::string> other;
  std::map<std::string_view, bool> standard;
  for (auto h : entetes_principales()) standard[h] = true;
  for (auto h : entetes_standard()) standard[h] = true;
  for (int c = 0; c < t.columnCount(); ++c) {
    std::string_view h = trimBlanks(t.cell(c, 0));
    if (h.empty()) continue;
    ++named;
    if (!standard.count(h)) other.emplace_back(h);
  }
  std::cout << "columns: " << named << " (" << other.size() << " beyond the standard layout)\n";
  if (!other.empty()) {
    std::cout << "other columns:";
    for (const auto& h : other) std::cout << ' ' << h;
    std::cout << '\n';
  }
  if (!r.colonnesIgnorees.empty()) {
    std::cout << "columns not taken:";
    for (const auto& h : r.colonnesIgnorees) std::cout << ' ' << h;
    std::cout << '\n';
  }

  // Groups: those with a legend or with analyses.
  std::map<int, int> counts;
  const int colGroupe = t.find("Groupe");
  for (int row = 1; row <= t.analysisCount(); ++row) ++counts[numero_groupe(t.cell(colGroupe, row))];
  int used = 0;
  for (int g = 1; g <= kMaxGroupes; ++g)
    if (counts.count(g) || !trimBlanks(doc.groups.legend(g)).empty()) ++used;
  std::cout << "groups: " << used << '\n';
  for (int g = 1; g <= kMaxGroupes; ++g) {
    std::string_view legend = trimBlanks(doc.groups.legend(g));
    if (!counts.count(g) && legend.empty()) continue;
    std::cout << "  " << g << ": " << (counts.count(g) ? counts[g] : 0) << " analyses";
    if (!legend.empty()) std::cout << ", \"" << legend << '"';
    std::cout << '\n';
  }
  if (counts.count(0)) std::cout << "  without a group: " << counts[0] << " analyses\n";

  std::cout << "sections:";
  for (int s : r.sections) std::cout << ' ' << s;
  std::cout << '\n';
  if (!r.texte) {
    const auto& p = doc.diagrammes.piper;
    std::cout << "moved labels: Piper " << p.etiquettesA.size() + p.etiquettesL.size() + p.etiquettesC.size() << ", XY "
              << doc.diagrammes.xy.etiquettes.size() << '\n';
  }
  if (r.fichierCourt) std::cout << "older file: ends after section 6\n";
  if (!r.sectionEndommagee.empty()) {
    std::cout << "damaged section: " << r.sectionEndommagee << '\n';
    return cli::fail(cli::kBadInput, path + ": damaged section " + r.sectionEndommagee);
  }
  return cli::kOk;
}

}  // namespace

IONARAS_CLI_COMMAND(info, "info FILE", "analyses, columns, groups and sections of a data file (.dia, .txt, .csv)",
                    runInfo);
