#pragma once
// `vortrel report [DATA_DIR] [--png FILE]`: the level funnel of the data folder's analytics log
// (analytics.jsonl, after the older files it was rotated into) as a table, and as a chart.
#include <ostream>
#include <string>
#include <vector>

namespace frontend::report {

const char* reportUsage();
// `args` are the words after "report". Exit status: 0 done; 1 no log, a log that cannot be read
// or a chart that cannot be written; 2 bad arguments.
int runReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace frontend::report
