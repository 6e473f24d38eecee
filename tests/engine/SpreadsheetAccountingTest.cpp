// An accounting ledger printed by an office suite (tests/engine/files/
// accounting-ledger.pdf, made by tests/tools/make_accounting_fixture.py):
// left-aligned codes set just after right-aligned amounts with negatives in
// parentheses, percent and currency columns, 300 rows over seven pages. Each
// spreadsheet road gives the workbook's rows back cell for cell
// (tests/tools/accounting_check.py reads the results back and counts them).
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using EngineTest::Exists;
using EngineTest::RunCommand;

// One JSON line of the check: {"format": F, "rows": N, "exact": K, ...}.
bool ReadCounts(const std::string& line, std::string& format, long& rows, long& exact) {
  const auto field = [&](const std::string& key) -> std::string {
    const size_t at = line.find("\"" + key + "\": ");
    if (at == std::string::npos)
      return std::string();
    size_t from = at + key.size() + 4, to = from;
    if (line[from] == '"') {
      to = line.find('"', ++from);
      return to == std::string::npos ? std::string() : line.substr(from, to - from);
    }
    while (to < line.size() && line[to] >= '0' && line[to] <= '9')
      ++to;
    return line.substr(from, to - from);
  };
  format = field("format");
  const std::string r = field("rows"), e = field("exact");
  if (format.empty() || r.empty() || e.empty())
    return false;
  rows = std::stol(r);
  exact = std::stol(e);
  return true;
}

// Runs tests/tools/accounting_check.py over a fixture for the four
// spreadsheet roads and gives each format's (rows, exact rows).
std::map<std::string, std::pair<long, long>> CheckRows(const std::string& pdf, const std::string& options) {
  const std::string probe = std::string(TOVI_BIN_DIR) + "/wrtprobe";
  EXPECT_TRUE(Exists(probe));
  int status = 0;
  const std::string out = RunCommand("/usr/bin/python3 '" TOVI_SOURCE_DIR "/tests/tools/accounting_check.py' '" + probe +
                                         "' '" TOVI_SOURCE_DIR "/tests/engine/files/" + pdf + "'" + options +
                                         " table dsv xlsx ods 2>&1",
                                     &status);
  EXPECT_EQ(status, 0) << out;
  std::map<std::string, std::pair<long, long>> counts;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::string format;
    long rows = 0, exact = 0;
    if (ReadCounts(line, format, rows, exact))
      counts[format] = {rows, exact};
  }
  for (const char* f : {"table", "dsv", "xlsx", "ods"})
    EXPECT_EQ(counts.count(f), 1u) << f << ": " << out;
  return counts;
}

TEST(SpreadsheetAccounting, LedgerRowsComeBackInTheirColumns) {
  // The copy as table and the comma-separated file keep the displayed
  // text; the sheets keep numbers by value ("(85)" is -85) and codes as text.
  for (const auto& c : CheckRows("accounting-ledger.pdf", "")) {
    SCOPED_TRACE(c.first);
    const long rows = c.second.first, exact = c.second.second;
    EXPECT_EQ(rows, 301);
    // At least 99 in 100 rows exact: a joined amount and code or a column
    // no row fills spoils its row.
    EXPECT_GE(100 * exact, 99 * rows);
  }
}

TEST(SpreadsheetAccounting, PaddedAmountsAndTheCodesBesideThemStayApart) {
  // tests/engine/files/change-codes.pdf (tests/tools/make_change_codes_fixture.py):
  // Item, Count, Amount, Share, Price, Change, Code, Euro over 16 rows, Change
  // in accounting format (a positive padded with a drawn blank where a
  // negative's closing parenthesis stands) and Code a text with a leading
  // zero flush left just after it. Every row comes back with its cells in
  // order: a positive Change and its Code ("17" and "018") as two cells,
  // never as one ("17018", "33 04"). The page's heading starts its columns
  // left of the right-aligned numbers, so empty columns between the cells
  // are not counted here.
  for (const auto& c : CheckRows("change-codes.pdf", " --fixture change_codes --compact")) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(c.second.first, 17);
    EXPECT_EQ(c.second.second, c.second.first);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
