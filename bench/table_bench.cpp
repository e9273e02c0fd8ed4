// The analysis table at its largest: 10,500 analyses x 130 columns.
#include <benchmark/benchmark.h>

#include "core/table/AnalysisTable.h"
#include "core/table/NumberText.h"

namespace {

using namespace ionaras;

std::vector<std::string> supplementaryColumns(int n) {
  std::vector<std::string> s;
  for (int i = 0; i < n; ++i) s.push_back("Supp" + std::to_string(i));
  return s;
}

// A full table: every cell holds a typical value.
AnalysisTable& fullTable() {
  static AnalysisTable t = [] {
    AnalysisTable table;
    table.complement_initialisation(supplementaryColumns(130 - kLeadingColumns - kStandardColumns));
    table.setAnalysisCount(kMaxAnalyses);
    for (int r = 1; r <= kMaxAnalyses; ++r) {
      table.setCell(0, r, numero_echantillon(r));
      for (int c = 1; c < table.columnCount(); ++c) table.setCell(c, r, format_fixe(6, 2, r * 0.37 + c));
    }
    return table;
  }();
  return t;
}

void BM_FillTable(benchmark::State& state) {
  for (auto _ : state) {
    AnalysisTable table;
    table.complement_initialisation(supplementaryColumns(17));
    table.setAnalysisCount(kMaxAnalyses);
    for (int r = 1; r <= kMaxAnalyses; ++r)
      for (int c = 1; c < table.columnCount(); ++c) table.setCell(c, r, "12.34");
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_FillTable)->Unit(benchmark::kMillisecond);

// Every column of every row looked up by its header, as a loop over all samples does.
void BM_LookupEveryColumnOfEveryRow(benchmark::State& state) {
  AnalysisTable& table = fullTable();
  std::vector<std::string> headers;
  for (int c = 0; c < table.columnCount(); ++c) headers.push_back(table.cell(c, 0));
  for (auto _ : state) {
    std::size_t sum = 0;
    for (int r = 1; r <= table.analysisCount(); ++r)
      for (const auto& h : headers) sum += table.cell(table.indice_colonne(h), r).size();
    benchmark::DoNotOptimize(sum);
  }
  state.counters["lookups"] = static_cast<double>(headers.size()) * kMaxAnalyses;
}
BENCHMARK(BM_LookupEveryColumnOfEveryRow)->Unit(benchmark::kMillisecond);

void BM_LireNombreEveryCell(benchmark::State& state) {
  AnalysisTable& table = fullTable();
  for (auto _ : state) {
    double sum = 0;
    for (int r = 1; r <= table.analysisCount(); ++r)
      for (int c = kLeadingColumns; c < table.columnCount(); ++c) sum += lire_nombre(table.cell(c, r));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_LireNombreEveryCell)->Unit(benchmark::kMillisecond);

void BM_FormatFixe(benchmark::State& state) {
  double x = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format_fixe(6, 3, x));
    x += 0.731;
  }
}
BENCHMARK(BM_FormatFixe);

}  // namespace
