// Table editing on a full table (10,500 analyses with the standard columns):
// sorting by a number column, and the grouping of names against 30 legends.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/app/Document.h"
#include "core/editing/Tri.h"
#include "core/groups/Grouper.h"
#include "core/table/NumberText.h"

namespace {

using namespace ionaras;

Document tableComplete() {
  Document d;
  d.table.reinitialiser({});
  d.table.setAnalysisCount(kMaxAnalyses);
  numeroter_analyses(d.table, 1, kMaxAnalyses);
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> ca(1, 400);
  const int colNom = d.table.find("Nom"), colCa = d.table.find("Ca"), colCl = d.table.find("Cl");
  const char* sites[] = {"Forage", "Source", "Puits", "Piézomètre", "Rivière", "Lac"};
  for (int r = 1; r <= kMaxAnalyses; ++r) {
    d.table.setCell(colNom, r,
                    std::string(sites[rng() % 6]) + " " + std::to_string(rng() % 60) + "-" + std::to_string(r));
    // Recalculated cells: value, meq/L, activity coefficient, activity.
    d.table.setCell(colCa, r, format_fixe(8, 2, ca(rng)) + " | " + format_fixe(6, 3, ca(rng) / 20) + "  | 0.71 | 1.2");
    d.table.setCell(colCl, r, format_fixe(8, 2, ca(rng)));
  }
  return d;
}

void BM_TriNombreCroissant(benchmark::State& state) {
  const Document base = tableComplete();
  const int col = base.table.find("Ca");
  for (auto _ : state) {
    state.PauseTiming();
    Document d = base;
    state.ResumeTiming();
    trier(d, ModeTri::NombreCroissant, col);
    benchmark::DoNotOptimize(d.table.cell(col, 1));
  }
}
BENCHMARK(BM_TriNombreCroissant)->Unit(benchmark::kMillisecond);

void BM_GrouperNoms30Legendes(benchmark::State& state) {
  Document base = tableComplete();
  const char* sites[] = {"Forage", "Source", "Puits", "Piézomètre", "Rivière", "Lac"};
  for (int g = 1; g <= kMaxGroupes; ++g)
    base.groups.setLegend(g, std::string(sites[g % 6]) + " " + std::to_string(g) + ", " + sites[(g + 1) % 6] + " " +
                                 std::to_string(g + 30));
  OptionsGrouper o;
  o.comparaison = static_cast<OptionsGrouper::Comparaison>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Document d = base;
    state.ResumeTiming();
    ResultatGrouper r = affecter_par_legendes(d, o);
    benchmark::DoNotOptimize(r.correspondances);
  }
}
// 0: equal texts, 1: equal beginnings, 2: legend inside the name (each with folding).
BENCHMARK(BM_GrouperNoms30Legendes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
