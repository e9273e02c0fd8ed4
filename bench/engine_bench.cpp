// Recalculation of the analysis table: every measured column filled, at several
// sizes up to the largest table (10,500 analyses), with the default settings
// ("WATEQ Debye-Hückel", "avec H+") and the silica constants of the database.
#include <benchmark/benchmark.h>

#include "BenchTables.h"
#include "core/constants/Constantes.h"
#include "core/engine/Recalcul.h"
#include "core/messages/Dialogs.h"
#include "core/table/AnalysisTable.h"
#include "core/table/NumberText.h"

namespace {

using namespace ionaras;

using bench::installerConstantes;

// N analyses, every measured column filled with varied, plausible values.
AnalysisTable tablePleine(int n) {
  AnalysisTable t;
  t.reinitialiser({});
  t.setAnalysisCount(n);
  bench::remplirMesures(t, n);
  return t;
}

OptionsRecalcul options() {
  OptionsRecalcul o;
  o.lotDeFichiers = true;
  return o;
}

// Repeated "Recalculer" on the same table: the ion cells are in their four-field form.
void BM_Recalculer(benchmark::State& state) {
  installerConstantes();
  const int n = static_cast<int>(state.range(0));
  AnalysisTable t = tablePleine(n);
  recalculer_analyses(t, options());
  for (auto _ : state) {
    auto r = recalculer_analyses(t, options());
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Recalculer)->Arg(1313)->Arg(2625)->Arg(5250)->Arg(10500)->Unit(benchmark::kMillisecond);

// The first recalculation after a file is read: plain measured values.
void BM_RecalculerApresLecture(benchmark::State& state) {
  installerConstantes();
  const int n = static_cast<int>(state.range(0));
  const AnalysisTable source = tablePleine(n);
  for (auto _ : state) {
    state.PauseTiming();
    AnalysisTable t = source;
    state.ResumeTiming();
    auto r = recalculer_analyses(t, options());
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RecalculerApresLecture)->Arg(10500)->Unit(benchmark::kMillisecond);

}  // namespace
