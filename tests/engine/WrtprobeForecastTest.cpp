#include "tests/engine/EngineTestSupport.h"

#include <fstream>
#include <regex>
#include <sys/wait.h>

namespace Brevanteclor {
namespace WRT {
namespace WrtprobeForecastTest {

using namespace EngineTest;

const std::string kProbe = TOVI_BIN_DIR "/wrtprobe";
const std::string kTools = TOVI_SOURCE_DIR "/tests/tools";

bool HaveTools() { return Exists("/usr/bin/ps2pdf") && Exists("/usr/bin/pdftotext"); }

// Generated tables against their drawn columns and pdftotext's words; every
// corpus page gives ordered columns in time.
TEST(WrtprobeForecast, FixturesAndCorpus) {
  if (!HaveTools())
    GTEST_SKIP() << "ghostscript or poppler-utils missing";
  const std::string dir = MakeScratchDir("wrtprobe-forecast");
  int status = -1;
  RunCommand("python3 '" + kTools + "/make_table_fixtures.py' '" + dir + "'", &status);
  ASSERT_EQ(status, 0);
  std::string corpus;
  std::istringstream lines(RunCommand("ls " TOVI_CORPUS_DIR "/sample-files/*/*.pdf 2>/dev/null | grep -v password"));
  for (std::string line; std::getline(lines, line);)
    corpus += " '" + line + "'";
  const std::string out =
      RunCommand("python3 '" + kTools + "/forecast_check.py' '" + kProbe + "' '" + dir + "'" + corpus, &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out, "");
  // Bad arguments are a usage error.
  RunCommand("'" + kProbe + "' forecast '" + dir + "/amounts.pdf' --band 20-10 2>/dev/null", &status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  RunCommand("'" + kProbe + "' forecast '" + dir + "/amounts.pdf' --mode 3 2>/dev/null", &status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// Pages far beyond any table end in a result: 100,000 glyphs, and 300 columns
// (more than a column set holds).
TEST(WrtprobeForecast, HostilePagesEndInAResult) {
  if (!HaveTools())
    GTEST_SKIP() << "ghostscript missing";
  const std::string dir = MakeScratchDir("wrtprobe-forecast-hostile");
  struct Case {
    std::string name, program;
  };
  const std::vector<Case> cases = {
      {"glyphs", "/Helvetica findfont 1 scalefont setfont 0 1 999 { /l exch def 10 790 l 0.75 mul sub moveto "
                 "(123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789 "
                 "123456789 ) show } for showpage"},
      {"columns", "/Helvetica findfont 2 scalefont setfont 0 1 299 { /i exch def 0 1 3 { /r exch def "
                  "i 2 mul 1 add 700 r 10 mul sub moveto (7) show } for } for showpage"},
  };
  const std::regex columns("\"columns\":\\[(.*)\\],\"header\"");
  for (const Case& c : cases) {
    const std::string ps = dir + "/" + c.name + ".ps", pdf = dir + "/" + c.name + ".pdf";
    std::ofstream(ps) << "%!PS\n" << c.program << "\n";
    int status = -1;
    RunCommand("ps2pdf '" + ps + "' '" + pdf + "'", &status);
    ASSERT_EQ(status, 0) << c.name;
    const std::string out = RunCommand("timeout 120 '" + kProbe + "' forecast '" + pdf + "'", &status);
    EXPECT_EQ(status, 0) << c.name << ": " << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, columns)) << c.name << ": " << out;
    const std::string list = m[1];
    const size_t count = list.empty() ? 0 : static_cast<size_t>(std::count(list.begin(), list.end(), '['));
    EXPECT_LE(count, 250u) << c.name;
  }
}

} // namespace WrtprobeForecastTest
} // namespace WRT
} // namespace Brevanteclor
