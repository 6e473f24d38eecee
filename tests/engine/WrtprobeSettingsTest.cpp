#include "tests/engine/EngineTestSupport.h"

#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace Brevanteclor {
namespace WRT {
namespace WrtprobeSettingsTest {

using namespace EngineTest;

const std::string kProbe = TOVI_BIN_DIR "/wrtprobe";

void Write(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(EngineWrtprobeSettings, PropsListsNodesAndWritesBack) {
  const std::string dir = MakeScratchDir("wrtprobe-props");
  Write(dir + "/in.xml", "<Root ver=\"1\"><A>1</A><B><C>x &amp; y</C></B><D/></Root>");
  int status = -1;
  const std::string out =
      RunCommand("'" + kProbe + "' props '" + dir + "/in.xml' --out '" + dir + "/out.xml'", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "{\"depth\":0,\"name\":\"Root\",\"attrs\":[[\"ver\",\"1\"]],\"value\":\"\"}\n"
                 "{\"depth\":1,\"name\":\"A\",\"attrs\":[],\"value\":\"1\"}\n"
                 "{\"depth\":1,\"name\":\"B\",\"attrs\":[],\"value\":\"\"}\n"
                 "{\"depth\":2,\"name\":\"C\",\"attrs\":[],\"value\":\"x & y\"}\n"
                 "{\"depth\":1,\"name\":\"D\",\"attrs\":[],\"value\":\"\"}\n");
  EXPECT_EQ(Read(dir + "/out.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root ver=\"1\">\n\t<A>1</A>\n"
                                    "\t<B>\n\t\t<C>x &amp; y</C>\n\t</B>\n\t<D/>\n</Root>\n");
  Write(dir + "/bad.xml", "<a><b></a>");
  const std::string err = RunCommand("'" + kProbe + "' props '" + dir + "/bad.xml' 2>&1 >/dev/null", &status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(err.substr(0, 17), "WRT::wrongFormat\t");
}

TEST(EngineWrtprobeSettings, RecordsOfEveryKind) {
  const std::string dir = MakeScratchDir("wrtprobe-record");
  struct Case {
    std::string kind, xml, json;
  };
  const std::string invoiceJson =
      "{\"name\":\"Invoice\",\"lines\":[[0,\"auto\",\"Date\",\"\"],[72,\"text\",\"\",\"\"]],\"mode\":\"keyCol\","
      "\"keyCol\":1,\"shift\":0,\"headerOffset\":0,\"headerMode\":\"cutAll\",\"footerOffset\":0,"
      "\"footerMode\":\"cutAll\"}\n";
  const std::vector<Case> cases = {
      {"ts",
       "<TS><Name>Invoice</Name><Col><X1>72</X1><Type>text</Type></Col><Col><Name>Date</Name></Col>"
       "<HLsCalcParams><Mode>keyCol</Mode><KeyColNo>1</KeyColNo></HLsCalcParams></TS>",
       invoiceJson},
      {"ts70cl", "<T><aVLines> 0 72  144 </aVLines><aVLineTypes>- D @</aVLineTypes></T>",
       "{\"name\":\"\",\"lines\":[[0,\"skipped\",\"\",\"\"],[72,\"auto\",\"\",\"\"],[144,\"text\",\"\",\"\"]],"
       "\"mode\":\"std\",\"keyCol\":0,\"shift\":0,\"headerOffset\":0,\"headerMode\":\"cutAll\","
       "\"footerOffset\":0,\"footerMode\":\"cutAll\"}\n"},
      {"ts70server", "<T><aVLines>0</aVLines></T>",
       "{\"name\":\"\",\"lines\":[[0,\"auto\",\"\",\"\"]],\"mode\":\"std\",\"keyCol\":0,\"shift\":0,"
       "\"headerOffset\":0,\"headerMode\":\"cutAll\",\"footerOffset\":0,\"footerMode\":\"cutAll\"}\n"},
      {"vertline", "<Col><X1>0.30000000000000004</X1><Type>skipped</Type></Col>",
       "{\"lines\":[[0.30000000000000004,\"skipped\",\"\",\"\"]]}\n"},
      {"g8section",
       "<Section><PosTop>0</PosTop><VertLine><Pos>100</Pos><ColumnType>Text</ColumnType></VertLine>"
       "<VertLine><Pos>0</Pos></VertLine><VertLine><Pos>50</Pos><ColumnType>Skip</ColumnType></VertLine></Section>",
       "{\"name\":\"\",\"lines\":[[0,\"auto\",\"\",\"\"],[50,\"skipped\",\"\",\"\"],[100,\"text\",\"\",\"\"]],"
       "\"mode\":\"std\",\"keyCol\":0,\"shift\":0,\"headerOffset\":0,\"headerMode\":\"cutAll\","
       "\"footerOffset\":0,\"footerMode\":\"cutAll\"}\n"},
      {"g9ts",
       "<TS><Name>Invoice</Name><VertLine><Pos>72</Pos><ColumnType>2</ColumnType></VertLine><VertLine><Pos>0</Pos>"
       "<ColumnType>1</ColumnType><ColumnName>Date</ColumnName></VertLine><HorLinesCalcMode>2</HorLinesCalcMode>"
       "<HorLinesCalcKeyColumn>1</HorLinesCalcKeyColumn></TS>",
       invoiceJson},
      {"g9vertline", "<VertLine><Pos>12.5</Pos><ColumnType>3</ColumnType><ColumnName>N</ColumnName></VertLine>",
       "{\"lines\":[[12.5,\"skipped\",\"N\",\"\"]]}\n"},
      {"g8props",
       "<PageGroup><PageRangeProps><UseHeader>true</UseHeader><SplitMode>1</SplitMode>"
       "<NumOfSpacesToCutTokens>0</NumOfSpacesToCutTokens></PageRangeProps></PageGroup>",
       ""},
      {"g9props", "<PR><UseFooter>true</UseFooter><SplitMode>3</SplitMode></PR>", ""},
  };
  for (const Case& c : cases) {
    Write(dir + "/in.xml", c.xml);
    int status = -1;
    const std::string out = RunCommand(
        "'" + kProbe + "' record " + c.kind + " '" + dir + "/in.xml' --save '" + dir + "/saved.xml' 2>&1", &status);
    EXPECT_EQ(status, 0) << c.kind << ": " << out;
    if (!c.json.empty()) {
      EXPECT_EQ(out, c.json) << c.kind;
    }
    RunCommand("xmllint --noout '" + dir + "/saved.xml'", &status);
    EXPECT_EQ(status, 0) << c.kind;
    // What was saved loads back to the same record.
    const std::string kind = c.kind == "vertline" || c.kind == "g9vertline" ? "vertline"
                             : c.kind == "g8props" || c.kind == "g9props"   ? ""
                                                                            : "ts";
    if (!kind.empty()) {
      const std::string again = RunCommand("'" + kProbe + "' record " + kind + " '" + dir + "/saved.xml'", &status);
      EXPECT_EQ(status, 0) << c.kind;
      EXPECT_EQ(again, out) << c.kind;
    }
  }
  Write(dir + "/props.xml", "<PageGroup><PageRangeProps><SplitMode>1</SplitMode></PageRangeProps></PageGroup>");
  int status = -1;
  const std::string props = RunCommand("'" + kProbe + "' record g8props '" + dir + "/props.xml'", &status);
  EXPECT_NE(props.find("\"SplitMode\":\"ifMoreThan1Space\""), std::string::npos) << props;

  // Every error record on standard error, oldest first, with its data.
  Write(dir + "/bad.xml", "<TS><Col><X1>-3</X1></Col></TS>");
  const std::string err = RunCommand("'" + kProbe + "' record ts '" + dir + "/bad.xml' 2>&1 >/dev/null", &status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(err, "WRT::outOfRange\nWRT::wrongFormat\nWRT::wrongFormat\n");
  Write(dir + "/dup.xml", "<TS><Col/><Col><X1>0</X1></Col></TS>");
  EXPECT_EQ(RunCommand("'" + kProbe + "' record ts '" + dir + "/dup.xml' 2>&1 >/dev/null", &status),
            "WRT::wrongFormat\t0\n");
  EXPECT_EQ(RunCommand("'" + kProbe + "' record nosuchkind '" + dir + "/dup.xml' 2>/dev/null", &status), "");
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// An 8.0 option set becomes the current one: the last of two TopMargin keys
// wins, OCRMode 2 is the second current mode, an empty page-range record under
// DefPageRangePropForPage gives the values of the record built from true (heads
// and feet on, as the document-level record keeps them); ImageQuality 0 is out
// of the 8.0 range and fails the load.
TEST(EngineWrtprobeSettings, OlderOptionSets) {
  const std::string dir = MakeScratchDir("wrtprobe-g8options");
  Write(dir + "/g8.xml", "<Options><OCRMode>2</OCRMode><TopMargin>10</TopMargin><TopMargin>12.5</TopMargin>"
                         "<DefPageRangePropForPage><PageRangeProps/></DefPageRangePropForPage></Options>");
  int status = -1;
  const std::string out =
      RunCommand("'" + kProbe + "' record g8options '" + dir + "/g8.xml' --save '" + dir + "/saved.xml'", &status);
  EXPECT_EQ(status, 0);
  for (const char* part : {"\"TopMargin\":\"12.5\"", "\"OCR\":{\"Mode\":\"enabled\"",
                           "\"DefPageRangePropForPage\":{\"UseHeader\":\"true\""})
    EXPECT_NE(out.find(part), std::string::npos) << part << " in " << out;
  EXPECT_EQ(Read(dir + "/saved.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Options>\n"
                                      "\t<DefPageRangePropForRange>\n\t\t<UseHeader>true</UseHeader>\n"
                                      "\t\t<UseFooter>true</UseFooter>\n\t\t<KeepFirstHeader>true</KeepFirstHeader>\n"
                                      "\t\t<KeepLastFooter>true</KeepLastFooter>\n\t</DefPageRangePropForRange>\n"
                                      "\t<DefPageRangePropForPage>\n\t\t<UseHeader>true</UseHeader>\n"
                                      "\t\t<UseFooter>true</UseFooter>\n\t\t<KeepFirstHeader>true</KeepFirstHeader>\n"
                                      "\t\t<KeepLastFooter>true</KeepLastFooter>\n\t</DefPageRangePropForPage>\n"
                                      "\t<MinVertShift>2</MinVertShift>\n\t<OCR>\n\t\t<Mode>enabled</Mode>\n"
                                      "\t</OCR>\n\t<TopMargin>12.5</TopMargin>\n</Options>\n");
  struct Refused {
    std::string xml, code, data;
  };
  for (const Refused& r :
       std::vector<Refused>{{"<Options><ImageQuality>0</ImageQuality></Options>", "WRT::outOfRange", ""},
                            {"<Options><OCRMode>7</OCRMode></Options>", "WRT::inconsistency", "7"},
                            {"<Options><TopMargin>x</TopMargin></Options>", "", ""}}) {
    Write(dir + "/bad.xml", r.xml);
    const std::string err =
        RunCommand("'" + kProbe + "' record g8options '" + dir + "/bad.xml' 2>&1 >/dev/null", &status);
    EXPECT_EQ(WEXITSTATUS(status), 1) << r.xml;
    if (!r.code.empty()) {
      EXPECT_EQ(err.substr(0, err.find('\n')), r.code + (r.data.empty() ? "" : "\t" + r.data)) << r.xml;
      EXPECT_NE(err.find("\nWRT::wrongFormat"), std::string::npos) << err;
    } else
      EXPECT_NE(err.find("WRT::wrongFormat"), std::string::npos) << err;
  }
}

} // namespace WrtprobeSettingsTest
} // namespace WRT
} // namespace Brevanteclor
