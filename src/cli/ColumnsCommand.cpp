// ionaras-cli columns: the columns of an empty analysis table, one per line.
#include <iostream>

#include "cli/CliCommand.h"
#include "core/table/AnalysisTable.h"

namespace {

int runColumns(ionaras::cli::Args& args) {
  if (!args.rest().empty()) return ionaras::cli::fail(ionaras::cli::kUsage, "columns takes no argument");
  ionaras::AnalysisTable table;
  table.complement_initialisation({});
  for (int c = 0; c < table.columnCount(); ++c) std::cout << c << '\t' << table.cell(c, 0) << '\n';
  return ionaras::cli::kOk;
}

}  // namespace

IONARAS_CLI_COMMAND(columns, "columns", "the columns of the analysis table, with their indexes", runColumns);
