// The document writers' options and page passes: margins chosen from the
// page's text or the options, headers on the first page only when asked,
// bold and tab stops of RTF, exact table rows, small raises and condensed
// slide text, each read back by the readers of the format (python-docx,
// LibreOffice).
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/PDF2Document.h"
#include "tests/engine/EngineTestSupport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

std::string OptionsProbe() { return std::string(TOVI_BIN_DIR) + "/wrtprobe"; }

// Converts pdf to format at out with the settings (" --set K=V" each);
// false when the probe fails.
bool ConvertWith(const std::string& pdf, const std::string& format, const std::string& out,
                 const std::string& settings = "") {
  int status = -1;
  RunCommand("'" + OptionsProbe() + "' convert '" + pdf + "' --to " + format + " --out '" + out + "'" + settings +
                 " 2>&1",
             &status);
  return status == 0;
}

// Writes PostScript as a PDF; false when ghostscript fails.
bool PdfOf(const std::string& dir, const std::string& name, const std::string& ps) {
  {
    std::ofstream out(dir + "/" + name + ".ps");
    out << ps;
  }
  int status = -1;
  RunCommand("ps2pdf '" + dir + "/" + name + ".ps' '" + dir + "/" + name + ".pdf' 2>&1", &status);
  return status == 0;
}

// Converts pdf once per row (format, output name in dir, settings);
// false when one conversion fails.
struct Conversion {
  const char* format;
  const char* name;
  const char* settings;
};
bool ConvertAll(const std::string& pdf, const std::string& dir, std::initializer_list<Conversion> rows) {
  for (const Conversion& row : rows)
    if (!ConvertWith(pdf, row.format, dir + "/" + row.name, row.settings))
      return false;
  return true;
}

// A letter-sized page of the PostScript body as a PDF.
bool OnePagePdf(const std::string& dir, const std::string& name, const std::string& body) {
  return PdfOf(dir, name, "%!PS\n<< /PageSize [612 792] >> setpagedevice\n" + body + "\nshowpage\n");
}

// LibreOffice's PDF of a document (in dir/lo, named after it).
std::string LibreOfficePdf(const std::string& dir, const std::string& file) {
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo '" + file + "' >/dev/null 2>&1");
  return dir + "/lo/" + file.substr(0, file.rfind('.')) + ".pdf";
}

// The box (points from the page's top left) of the first word with the
// text on page k of a PDF; all -1000 when there is none.
struct WordBox {
  double xMin = -1000, yMin = -1000, xMax = -1000, yMax = -1000;
};
WordBox BoxOf(const std::string& pdf, int k, const std::string& word) {
  const std::string out = RunCommand("pdftotext -bbox -f " + std::to_string(k) + " -l " + std::to_string(k) + " '" +
                                     pdf + "' - | grep '>" + word + "<' | head -1");
  WordBox box;
  const std::regex re("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\"");
  std::smatch m;
  if (std::regex_search(out, m, re)) {
    box.xMin = std::atof(m[1].str().c_str());
    box.yMin = std::atof(m[2].str().c_str());
    box.xMax = std::atof(m[3].str().c_str());
    box.yMax = std::atof(m[4].str().c_str());
  }
  return box;
}

std::string PageText(const std::string& pdf, int k) {
  return RunCommand("pdftotext -f " + std::to_string(k) + " -l " + std::to_string(k) + " '" + pdf +
                    "' - | tr -d ' \\n\\f'");
}

// The margins of each section of a DOCX as python-docx reads them, in
// twips: "left right top bottom" a line each.
std::string SectionMargins(const std::string& docx) {
  return RunCommand("/usr/bin/python3 -c \"import docx,sys\nfor s in docx.Document(sys.argv[1]).sections: "
                    "print(s.left_margin.twips, s.right_margin.twips, s.top_margin.twips, s.bottom_margin.twips)\" '" +
                    docx + "'");
}

// Two pages of 12-point Times: the first with a paragraph from x 40 whose
// second row reaches to about 580, its first row's top about 50 points
// down; the second with one line from x 120 far down the paper (y 480).
const char* const kMarginsPage =
    "%!PS\n<< /PageSize [612 792] >> setpagedevice\n/Times-Roman findfont 12 scalefont setfont\n"
    "40 730 moveto (Margins follow the text of the page here.) show\n"
    "40 715 moveto (A second line of the same paragraph reaches much further across the paper, nearly to its right "
    "edge. It ends.) show\n"
    "showpage\n/Times-Roman findfont 12 scalefont setfont\n"
    "120 312 moveto (The second page starts far down the paper.) show\nshowpage\n";

TEST(DocumentOptions, MarginsFollowThePagesTextOrTheOptions) {
  const std::string dir = MakeScratchDir("doc_options_margins");
  ASSERT_TRUE(PdfOf(dir, "m", kMarginsPage));
  const std::string pdf = dir + "/m.pdf";
  // Computed from the text: a point left of its left, 10 points right of
  // its right, at its top (72 points at most), a point at the bottom.
  const WordBox first = BoxOf(pdf, 1, "Margins"), last = BoxOf(pdf, 1, "ends.");
  ASSERT_GT(first.xMin, 0);
  ASSERT_GT(last.xMax, 0);
  ASSERT_TRUE(ConvertWith(pdf, "docx", dir + "/auto.docx"));
  ASSERT_TRUE(ConvertWith(pdf, "rtf", dir + "/auto.rtf"));
  {
    std::istringstream in(SectionMargins(dir + "/auto.docx"));
    int left = 0, right = 0, top = 0, bottom = 0;
    ASSERT_TRUE(in >> left >> right >> top >> bottom);
    EXPECT_NEAR(left, (first.xMin - 1) * 20, 20);
    EXPECT_NEAR(right, (612 - last.xMax - 10) * 20, 40);
    EXPECT_NEAR(top, first.yMin * 20, 100);
    EXPECT_EQ(bottom, 20);
    ASSERT_TRUE(in >> left >> right >> top >> bottom);
    EXPECT_EQ(left, 1440);
    EXPECT_EQ(right, 1440);
    EXPECT_EQ(top, 1440);
    EXPECT_EQ(bottom, 20);
  }
  const std::string rtf = ReadBytes(dir + "/auto.rtf");
  EXPECT_NE(rtf.find("\\margbsxn20"), std::string::npos);
  EXPECT_NE(rtf.find("\\marglsxn1440\\margrsxn1440\\margtsxn1440"), std::string::npos);
  // The options' margins, and the minimal ones.
  const std::string custom = " --set PageMargins=useCustom --set LeftMargin=30 --set RightMargin=40 --set TopMargin=20 "
                             "--set BottomMargin=25";
  ASSERT_TRUE(ConvertWith(pdf, "docx", dir + "/custom.docx", custom));
  ASSERT_TRUE(ConvertWith(pdf, "rtf", dir + "/custom.rtf", custom));
  EXPECT_EQ(SectionMargins(dir + "/custom.docx"), "600 800 400 500\n600 800 400 500\n");
  EXPECT_NE(ReadBytes(dir + "/custom.rtf").find("\\marglsxn600\\margrsxn800\\margtsxn400\\margbsxn500"),
            std::string::npos);
  // ODT takes the options' margins too (its own half inch otherwise).
  ASSERT_TRUE(ConvertWith(pdf, "odt", dir + "/custom.odt", custom));
  ASSERT_TRUE(ConvertWith(pdf, "odt", dir + "/auto.odt"));
  const auto layouts = [&](const std::string& file) {
    return RunCommand("unzip -p '" + file + "' styles.xml | grep -o 'fo:margin-[a-z]*=\"[0-9.]*pt\"' | sort -u | tr '\\n' ' '");
  };
  EXPECT_EQ(layouts(dir + "/custom.odt"),
            "fo:margin-bottom=\"25pt\" fo:margin-left=\"30pt\" fo:margin-right=\"40pt\" fo:margin-top=\"20pt\" ");
  EXPECT_EQ(layouts(dir + "/auto.odt"),
            "fo:margin-bottom=\"36pt\" fo:margin-left=\"36pt\" fo:margin-right=\"36pt\" fo:margin-top=\"36pt\" ");
  ASSERT_TRUE(ConvertWith(pdf, "docx", dir + "/minimal.docx", " --set PageMargins=useDefault"));
  EXPECT_EQ(SectionMargins(dir + "/minimal.docx"), "0 0 20 20\n0 0 20 20\n");
  // RTF's document margins, under the sections' own: the options' (top and
  // bottom exact), or the minimal ones, with none beside a band.
  const struct {
    const char* name;
    const char* settings;
    const char* words;
  } documentMargins[] = {
      {"auto.rtf", nullptr, "\\viewscale100\\margl0\\margr0\\margt-0\\margb-0\\deftab80"},
      {"custom.rtf", nullptr, "\\viewscale100\\margl600\\margr800\\margt-400\\margb-500\\deftab80"},
      {"minimal.rtf", " --set PageMargins=useDefault --set AddHeader=0 --set AddFooter=0",
       "\\viewscale100\\margl0\\margr0\\margt-20\\margb-20\\deftab80"},
      {"banded.rtf", " --set PageMargins=useDefault --set AddHeader=1 --set AddFooter=0",
       "\\viewscale100\\margl0\\margr0\\margt-20\\margb0\\deftab80"},
  };
  for (const auto& row : documentMargins) {
    if (row.settings) {
      ASSERT_TRUE(ConvertWith(pdf, "rtf", dir + "/" + row.name, row.settings)) << row.name;
    }
    EXPECT_NE(ReadBytes(dir + "/" + row.name).find(row.words), std::string::npos) << row.name;
  }
  // Out of range is refused.
  EXPECT_FALSE(ConvertWith(pdf, "docx", dir + "/wide.docx", " --set PageMargins=useCustom --set LeftMargin=90"));
  // Whatever the margins, LibreOffice shows every word where the page has
  // it, on as many pages.
  for (const char* file : {"auto.docx", "auto.rtf", "custom.docx", "custom.rtf", "custom.odt", "minimal.docx"}) {
    SCOPED_TRACE(file);
    const std::string back = LibreOfficePdf(dir, file);
    EXPECT_EQ(RunCommand("pdfinfo '" + back + "' | grep '^Pages:' | tr -s ' '"), "Pages: 2\n");
    for (int k = 1; k <= 2; ++k)
      EXPECT_EQ(PageText(back, k), PageText(pdf, k)) << "page " << k;
    // (Bottoms, not tops: the reader's font rises higher above the line.)
    for (const auto& word : {std::make_pair(1, "Margins"), std::make_pair(1, "ends."), std::make_pair(2, "second")}) {
      const WordBox want = BoxOf(pdf, word.first, word.second), got = BoxOf(back, word.first, word.second);
      EXPECT_NEAR(got.xMin, want.xMin, 3) << word.second;
      EXPECT_NEAR(got.yMax, want.yMax, 2) << word.second;
    }
  }
}

TEST(DocumentOptions, AutomaticMarginsByTheirRules) {
  // A table of pages and where their text stands (points), with the
  // margins in twips it gives.
  struct Case {
    const char* name;
    double left, top, right, bottom;
    bool inColumns;
    int marginLeft, marginRight, marginTop;
  };
  const Case cases[] = {
      {"text near the corner", 0.5, 5, 600, 700, false, 0, 40, 20},
      {"text far in", 200, 100, 300, 500, false, 1440, 1440, 1440},
      {"one inch all round", 72, 72, 540, 720, false, 1420, 1240, 1440},
      {"columns at the top", 50, 40, 560, 700, true, 980, 840, 560},
      {"text at the foot", 50, 40, 560, 785, false, 980, 840, 640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocPage page;
    page.width = 612;
    page.height = 792;
    DocLine line;
    line.left = c.left;
    line.top = c.top;
    line.right = c.right;
    line.RowBaseline = c.bottom;
    line.runs.emplace_back();
    line.runs.back().text = u"words";
    if (c.inColumns) {
      line.columnSet = 1;
      page.columnSets.push_back({{c.left, 200}, {c.left + 260, 200}});
    }
    page.lines.push_back(line);
    PDF2Document::CalcAutoMargins(page);
    EXPECT_EQ(page.marginLeft, c.marginLeft);
    EXPECT_EQ(page.marginRight, c.marginRight);
    EXPECT_EQ(page.marginTop, c.marginTop);
    EXPECT_EQ(page.marginBottom, 20);
  }
  // A ruled table reaching further than the text widens the margins to its
  // rules; a page without text or tables keeps the writer's own.
  DocPage page;
  DocLine line;
  line.left = 100;
  line.top = 100;
  line.right = 300;
  line.RowBaseline = 112;
  line.runs.emplace_back();
  page.lines.push_back(line);
  DocTable table;
  table.columns = {60, 200, 520};
  table.rows = {50, 80, 110};
  page.tables.push_back(table);
  PDF2Document::CalcAutoMargins(page);
  EXPECT_EQ(page.marginLeft, 1180);
  EXPECT_EQ(page.marginRight, 1440);
  EXPECT_EQ(page.marginTop, 1000);
  DocPage empty;
  PDF2Document::CalcAutoMargins(empty);
  EXPECT_EQ(empty.marginLeft, -1);
  EXPECT_EQ(empty.marginTop, -1);
  // Chosen margins leaving less than a tenth of the page fall back to the
  // writer's own.
  DocPage narrow;
  narrow.width = 100;
  narrow.height = 100;
  narrow.marginLeft = narrow.marginRight = 1000;
  narrow.marginTop = 10;
  narrow.marginBottom = 30;
  const DocMargins m = FlowMargins(narrow);
  EXPECT_EQ(m.left, FlowMarginTwips(narrow));
  EXPECT_EQ(m.right, FlowMarginTwips(narrow));
  EXPECT_EQ(m.top, 10);
  EXPECT_EQ(m.bottom, 30);
}

TEST(DocumentOptions, TheFirstPageHasBandsOnlyWhenAsked) {
  // Three report pages with a header and a footer line each: measured and
  // asked for, pages 2 and 3 get them as header and footer, page 1 keeps
  // its lines in its text unless DrawHeadFootOn1stPage is set.
  const std::string dir = MakeScratchDir("doc_options_first_bands");
  const std::string pdf = dir + "/report.pdf";
  ASSERT_TRUE(MakeDocFixture(pdf, "3 --bands"));
  const std::string bands = " --set AddHeader=1 --set AutoHeader=1 --set AddFooter=1 --set AutoFooter=1";
  const std::string read =
      "/usr/bin/python3 -c \"import docx,sys\nd=docx.Document(sys.argv[1])\nfor s in d.sections: "
      "print(' / '.join(p.text for p in s.header.paragraphs if p.text)+' | '+' / '.join(p.text for p in "
      "s.footer.paragraphs if p.text))\nprint([p.text for p in d.paragraphs if 'Report page' in p.text or "
      "'Quarterly' in p.text])\" ";
  ASSERT_TRUE(ConvertWith(pdf, "docx", dir + "/plain.docx", bands));
  EXPECT_EQ(RunCommand(read + "'" + dir + "/plain.docx'"),
            " | \nReport page 2 | Quarterly report, sheet 2\nReport page 3 | Quarterly report, sheet 3\n"
            "['Report page 1', 'Quarterly report, sheet 1']\n");
  ASSERT_TRUE(ConvertWith(pdf, "docx", dir + "/first.docx", bands + " --set DrawHeadFootOn1stPage=1"));
  EXPECT_EQ(RunCommand(read + "'" + dir + "/first.docx'"),
            "Report page 1 | Quarterly report, sheet 1\nReport page 2 | Quarterly report, sheet 2\n"
            "Report page 3 | Quarterly report, sheet 3\n[]\n");
  ASSERT_TRUE(ConvertWith(pdf, "rtf", dir + "/plain.rtf", bands));
  const std::string rtf = ReadBytes(dir + "/plain.rtf");
  size_t headers = 0;
  for (size_t at = rtf.find("{\\header"); at != std::string::npos; at = rtf.find("{\\header", at + 1))
    ++headers;
  EXPECT_EQ(headers, 2u);
  // LibreOffice shows page 1's lines in its text, the header line where
  // the page has it (the flow sets the footer line, far below the text
  // above it, somewhat higher).
  for (const char* file : {"plain.docx", "plain.rtf"}) {
    SCOPED_TRACE(file);
    const std::string back = LibreOfficePdf(dir, file);
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(PageText(back, k), PageText(pdf, k)) << "page " << k;
    EXPECT_NEAR(BoxOf(back, 1, "Report").yMax, BoxOf(pdf, 1, "Report").yMax, 2);
    EXPECT_GT(BoxOf(back, 1, "Quarterly").yMax, 700);
  }
}

TEST(DocumentOptions, RunsTabsAndRowsAsTheOptionsSay) {
  // A bold heading over a plain line, two words set apart by a wide gap,
  // and the report's ruled table (rows 30 points high, 10-point text).
  const std::string dir = MakeScratchDir("doc_options_runs");
  ASSERT_TRUE(OnePagePdf(dir, "b",
                         "/Times-Bold findfont 14 scalefont setfont 72 700 moveto (Heavy heading) show\n"
                         "/Times-Roman findfont 11 scalefont setfont 72 680 moveto (Plain words below) show\n"
                         "72 660 moveto (Freight) show 300 660 moveto (12.50) show"));
  const std::string pdf = dir + "/b.pdf";
  // A control word \b (not \bin, \brdr...) in an RTF body.
  const std::regex boldWord("\\\\b(?![a-z])");
  ASSERT_TRUE(ConvertAll(pdf, dir, {{"rtf", "bold.rtf", ""}, {"rtf", "regular.rtf", " --set BoldInRTF=0"},
                                    {"rtf", "blanks.rtf", " --set TabsInParNew=0"}}));
  const std::string bold = ReadBytes(dir + "/bold.rtf"), regular = ReadBytes(dir + "/regular.rtf"),
                    blanks = ReadBytes(dir + "/blanks.rtf");
  EXPECT_TRUE(std::regex_search(bold, boldWord));
  EXPECT_FALSE(std::regex_search(regular, boldWord));
  EXPECT_NE(bold.find("\\tab"), std::string::npos);
  EXPECT_NE(bold.find("\\tx"), std::string::npos);
  EXPECT_EQ(blanks.find("\\tab"), std::string::npos);
  EXPECT_EQ(blanks.find("\\tx"), std::string::npos);
  // LibreOffice reads the same words from each; bold only where asked.
  const auto weightOf = [&](const std::string& file) {
    const std::string back = LibreOfficePdf(dir, file);
    return RunCommand("pdffonts '" + back + "' | tail -n +3 | grep -ci bold");
  };
  for (const char* file : {"bold.rtf", "regular.rtf", "blanks.rtf"}) {
    const std::string back = LibreOfficePdf(dir, file);
    EXPECT_EQ(PageText(back, 1), PageText(pdf, 1)) << file;
  }
  EXPECT_NE(weightOf("bold.rtf"), "0\n");
  EXPECT_EQ(weightOf("regular.rtf"), "0\n");
  // Rows of the ruled table are exact through their cells' lines (no
  // height of their own, which readers paginate badly), or at least as high
  // as on the page when exact rows are not asked for.
  const std::string report = dir + "/report.pdf";
  ASSERT_TRUE(MakeDocFixture(report, "1"));
  const char* const least = " --set MSWordTablesExact=0";
  ASSERT_TRUE(ConvertAll(report, dir, {{"docx", "exact.docx", ""}, {"docx", "least.docx", least},
                                       {"rtf", "exact.rtf", ""}, {"rtf", "least.rtf", least}}));
  const std::string rules = "/usr/bin/python3 -c \"import docx,sys\nfor t in docx.Document(sys.argv[1]).tables: "
                            "print([(str(r.height_rule), r.height and r.height.twips) for r in t.rows])\" ";
  EXPECT_EQ(RunCommand(rules + "'" + dir + "/exact.docx'"), "[('None', None), ('None', None)]\n");
  EXPECT_EQ(RunCommand(rules + "'" + dir + "/least.docx'"), "[('None', 600), ('None', 600)]\n");
  EXPECT_EQ(ReadBytes(dir + "/exact.rtf").find("\\trrh"), std::string::npos);
  EXPECT_NE(ReadBytes(dir + "/least.rtf").find("\\trrh600"), std::string::npos);
  for (const char* file : {"exact.docx", "exact.rtf"})
    EXPECT_EQ(PageText(LibreOfficePdf(dir, file), 1), PageText(report, 1)) << file;
}

TEST(DocumentOptions, RulesUnderWordsBecomeTheirUnderline) {
  // A rule drawn under the first words of a line: RTF and DOCX underline
  // those words and leave the rule out; without HorLinesToUnderlined the
  // rule stays a shape and no word is underlined.
  const std::string dir = MakeScratchDir("doc_options_underline");
  ASSERT_TRUE(OnePagePdf(dir, "u",
                         "/Times-Roman findfont 12 scalefont setfont 72 700 moveto (Some underlined words here) "
                         "show 0.6 setlinewidth 72 697 moveto 200 697 lineto stroke\n"
                         "72 680 moveto (A plain line below them) show"));
  const std::string pdf = dir + "/u.pdf";
  const char* const rules = " --set HorLinesToUnderlined=0";
  ASSERT_TRUE(ConvertAll(pdf, dir, {{"docx", "under.docx", ""}, {"docx", "rule.docx", rules},
                                    {"rtf", "under.rtf", ""}, {"rtf", "rule.rtf", rules}}));
  const std::string read = "/usr/bin/python3 -c \"import docx,sys\nd=docx.Document(sys.argv[1])\n"
                           "print([r.text for p in d.paragraphs for r in p.runs if r.underline])\" ";
  EXPECT_EQ(RunCommand(read + "'" + dir + "/under.docx'"), "['Some underlined words he']\n");
  EXPECT_EQ(RunCommand(read + "'" + dir + "/rule.docx'"), "[]\n");
  const auto shapes = [&](const std::string& file) {
    return RunCommand("unzip -p '" + file + "' word/document.xml | grep -o '<wps:wsp' | wc -l");
  };
  EXPECT_EQ(shapes(dir + "/under.docx"), "0\n");
  EXPECT_EQ(shapes(dir + "/rule.docx"), "1\n");
  const std::string under = ReadBytes(dir + "/under.rtf"), rule = ReadBytes(dir + "/rule.rtf");
  const std::regex underline("\\\\ul(?![a-z0-9])");
  EXPECT_TRUE(std::regex_search(under, underline));
  EXPECT_FALSE(std::regex_search(rule, underline));
  EXPECT_EQ(under.find("{\\shp"), std::string::npos);
  EXPECT_NE(rule.find("{\\shp"), std::string::npos);
  for (const char* file : {"under.docx", "under.rtf"})
    EXPECT_EQ(PageText(LibreOfficePdf(dir, file), 1), PageText(pdf, 1)) << file;
}

TEST(DocumentOptions, GraphicsSwitchedOffLeaveTheTextAlone) {
  // The drawings page (filled areas, lines, a title) and the pictures page:
  // with NoGraphicsInRTF no format writes a picture or a shape, and every
  // word stays; without it both have theirs.
  const std::string dir = MakeScratchDir("doc_options_no_graphics");
  for (const char* kind : {"shapes", "flipped"}) {
    SCOPED_TRACE(kind);
    const std::string pdf = dir + "/" + kind + ".pdf";
    ASSERT_TRUE(MakeDocFixture(pdf, std::string("--") + kind));
    for (const char* format : {"docx", "rtf", "odt", "pptx"}) {
      SCOPED_TRACE(format);
      const std::string plain = dir + "/" + kind + "-plain." + format, bare = dir + "/" + kind + "-bare." + format;
      ASSERT_TRUE(ConvertWith(pdf, format, plain));
      ASSERT_TRUE(ConvertWith(pdf, format, bare, " --set NoGraphicsInRTF=1"));
      // Pictures and shapes of each format: DOCX drawings, RTF shapes and
      // pictures, ODT frames and drawn shapes, slide pictures and shapes
      // other than text boxes.
      const auto graphicsOf = [&](const std::string& file) {
        const std::string f(format);
        if (f == "rtf")
          return RunCommand("grep -o '{\\\\shp\\|{\\\\pict\\|{\\\\\\*\\\\shppict' '" + file + "' | wc -l");
        if (f == "docx")
          return RunCommand("unzip -p '" + file + "' word/document.xml | grep -o '<w:drawing' | wc -l");
        if (f == "odt")
          return RunCommand("unzip -p '" + file + "' content.xml | grep -o '<draw:frame\\|<draw:polygon\\|<draw:line\\|<draw:polyline\\|<draw:path' | wc -l");
        return RunCommand("unzip -p '" + file + "' ppt/slides/slide1.xml | grep -o '<p:pic\\|<a:custGeom' | wc -l");
      };
      EXPECT_NE(graphicsOf(plain), "0\n");
      EXPECT_EQ(graphicsOf(bare), "0\n");
    }
    const std::string back = LibreOfficePdf(dir, std::string(kind) + "-bare.docx");
    EXPECT_EQ(PageText(back, 1), PageText(pdf, 1));
  }
}

TEST(DocumentOptions, EveryRowEndsInABreakWhenAsked) {
  // The justified page's paragraphs of three rows each: with LFInEachParRow
  // DOCX ends each row but the last of a paragraph with a line break, and
  // LibreOffice keeps the page's rows.
  const std::string dir = MakeScratchDir("doc_options_rows");
  const std::string pdf = dir + "/justified.pdf";
  ASSERT_TRUE(MakeDocFixture(pdf, "--justified"));
  ASSERT_TRUE(ConvertWith(pdf, "docx", dir + "/rows.docx", " --set LFInEachParRow=1"));
  ASSERT_TRUE(ConvertWith(pdf, "docx", dir + "/flow.docx"));
  const auto breaks = [&](const std::string& file) {
    return RunCommand("unzip -p '" + file + "' word/document.xml | grep -o '<w:br />' | wc -l");
  };
  EXPECT_EQ(breaks(dir + "/rows.docx"), "4\n");
  EXPECT_NE(breaks(dir + "/flow.docx"), "4\n");
  const std::string back = LibreOfficePdf(dir, "rows.docx");
  EXPECT_EQ(PageText(back, 1), PageText(pdf, 1));
  // Each row's first word starts a row of the reader's page as well.
  EXPECT_EQ(RunCommand("pdftotext -layout '" + back + "' - | grep -c '[a-z]'"),
            RunCommand("pdftotext -layout '" + pdf + "' - | grep -c '[a-z]'"));
}

TEST(DocumentOptions, WidePagesAreMarkedLandscapeInRtf) {
  // A wide page, then a tall one: RTF marks the wide one landscape (unless
  // Landscape is off), and LibreOffice keeps each page's size and text.
  const std::string dir = MakeScratchDir("doc_options_landscape");
  ASSERT_TRUE(PdfOf(dir, "mixed",
                    "%!PS\n<< /PageSize [792 612] >> setpagedevice\n"
                    "/Times-Roman findfont 12 scalefont setfont 72 500 moveto (Wide page words) show showpage\n"
                    "<< /PageSize [612 792] >> setpagedevice\n"
                    "/Times-Roman findfont 12 scalefont setfont 72 700 moveto (Tall page words) show showpage\n"));
  const std::string pdf = dir + "/mixed.pdf";
  ASSERT_TRUE(ConvertAll(pdf, dir, {{"rtf", "marked.rtf", ""}, {"rtf", "unmarked.rtf", " --set Landscape=0"}}));
  const auto count = [](const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count(ReadBytes(dir + "/marked.rtf"), "\\landscape"), 1u);
  EXPECT_EQ(count(ReadBytes(dir + "/unmarked.rtf"), "\\landscape"), 0u);
  // Page sizes in whole points, page by page.
  const auto sizes = [](const std::string& file) {
    const std::string info = RunCommand("pdfinfo -f 1 -l 2 '" + file + "'");
    const std::regex re("size: +([0-9.]+) x ([0-9.]+)");
    std::string out;
    for (std::sregex_iterator it(info.begin(), info.end(), re), end; it != end; ++it)
      out += std::to_string(std::lround(std::atof((*it)[1].str().c_str()))) + "x" +
             std::to_string(std::lround(std::atof((*it)[2].str().c_str()))) + " ";
    return out;
  };
  EXPECT_EQ(sizes(pdf), "792x612 612x792 ");
  for (const char* file : {"marked.rtf", "unmarked.rtf"}) {
    const std::string back = LibreOfficePdf(dir, file);
    EXPECT_EQ(sizes(back), sizes(pdf)) << file;
    EXPECT_EQ(PageText(back, 1), PageText(pdf, 1)) << file;
    EXPECT_EQ(PageText(back, 2), PageText(pdf, 2)) << file;
  }
}

TEST(DocumentOptions, SmallRaisesStayOnTheBaseline) {
  DocPage page;
  page.lines.emplace_back();
  for (int shift : {1, 2, 3, -3, 8, -4, -12}) {
    page.lines.back().runs.emplace_back();
    page.lines.back().runs.back().shift = shift;
  }
  page.header = page.lines;
  page.tables.emplace_back();
  page.tables.back().cells.push_back(page.lines);
  const auto shifts = [](const std::vector<DocLine>& lines) {
    std::vector<int> out;
    for (const DocRun& run : lines.front().runs)
      out.push_back(run.shift);
    return out;
  };
  DocPage usual = page;
  PDF2Document::DropSmallShifts(usual, 1.5);
  EXPECT_EQ(shifts(usual.lines), (std::vector<int>{0, 0, 3, -3, 8, -4, -12}));
  EXPECT_EQ(shifts(usual.header), shifts(usual.lines));
  EXPECT_EQ(shifts(usual.tables[0].cells[0]), shifts(usual.lines));
  DocPage large = page;
  PDF2Document::DropSmallShifts(large, 5);
  EXPECT_EQ(shifts(large.lines), (std::vector<int>{0, 0, 0, 0, 0, 0, -12}));
  DocPage none = page;
  PDF2Document::DropSmallShifts(none, 0);
  EXPECT_EQ(shifts(none.lines), (std::vector<int>{1, 2, 3, -3, 8, -4, -12}));
  // Through the converter: with MinVertShift 5 the scripts fixture's raised
  // (8 half-points) and lowered (4) figures stand on their line in DOCX.
  const std::string dir = MakeScratchDir("doc_options_shifts");
  const std::string pdf = dir + "/scripts.pdf";
  ASSERT_TRUE(MakeDocFixture(pdf, "--scripts"));
  ASSERT_TRUE(ConvertWith(pdf, "docx", dir + "/usual.docx"));
  ASSERT_TRUE(ConvertWith(pdf, "docx", dir + "/flat.docx", " --set MinVertShift=5"));
  const auto positions = [&](const std::string& file) {
    return RunCommand("unzip -p '" + file + "' word/document.xml | grep -o '<w:position w:val=\"[-0-9]*\"' | wc -l");
  };
  EXPECT_EQ(positions(dir + "/usual.docx"), "2\n");
  EXPECT_EQ(positions(dir + "/flat.docx"), "0\n");
  EXPECT_EQ(PageText(LibreOfficePdf(dir, "flat.docx"), 1), PageText(pdf, 1));
}

TEST(DocumentOptions, CondensedSlideTextIsSetSmaller) {
  // Groups of lines of one size (within a point) in reading order take the
  // factor of their narrowest line: a table of line sizes and how narrow
  // the page sets them, with the factors they get.
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> lines;  // size, condensed
    std::vector<double> factors;
  };
  const Case cases[] = {
      {"one group, its narrowest decides", {{12, 0.98}, {12.5, 0.75}, {12, 1.0}}, {0.85, 0.85, 0.85}},
      {"a new size starts a group", {{12, 0.88}, {18, 0.97}}, {0.93, 1}},
      {"steps of the factor", {{10, 0.7}, {20, 0.8}, {30, 0.9}, {40, 0.95}, {50, 0.96}}, {0.77, 0.85, 0.93, 0.95, 1}},
      {"small print is passed over within a group", {{6.5, 0.9}, {6, 1.0}, {6.5, 1.0}}, {0.93, 0.93, 0.93}},
      {"small print of another size ends it", {{12, 0.9}, {5, 0.5}, {12, 1.0}}, {0.93, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocPage page;
    for (const auto& l : c.lines) {
      page.lines.emplace_back();
      page.lines.back().size = l.first;
      page.lines.back().condensed = l.second;
      page.lines.back().runs.emplace_back();
    }
    PDF2Document::CondensePPTXFontSizes(page);
    std::vector<double> got;
    for (const DocLine& line : page.lines)
      got.push_back(line.sizeFactor);
    EXPECT_EQ(got, c.factors);
  }
  // A slide of a line set at 75 % of its width (Helvetica 18 points high,
  // 13.5 wide) and an 11-point one as wide as its font: the first is
  // written smaller than its size (kept for text typed after it) and
  // closer, the second as it is; LibreOffice then shows the condensed line
  // about as wide as the page has it.
  const std::string dir = MakeScratchDir("doc_options_condensed");
  ASSERT_TRUE(OnePagePdf(dir, "c",
                         "/Helvetica findfont [13.5 0 0 18 0 0] makefont setfont 72 700 moveto (Narrow heading set "
                         "close) show\n/Times-Roman findfont 11 scalefont setfont 72 660 moveto (An ordinary line of "
                         "text below it) show"));
  const std::string pdf = dir + "/c.pdf";
  ASSERT_TRUE(ConvertWith(pdf, "pptx", dir + "/c.pptx"));
  const std::string slide = RunCommand("unzip -p '" + dir + "/c.pptx' ppt/slides/slide1.xml");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(slide, m,
                                std::regex("sz=\"([0-9]+)\" spc=\"-[23]0\" smtClean[\\s\\S]*?endParaRPr lang=\"en-CA\" "
                                           "sz=\"([0-9]+)\""))) << slide;
  const double factor = std::atof(m[1].str().c_str()) / std::atof(m[2].str().c_str());
  EXPECT_GT(factor, 0.76);
  EXPECT_LT(factor, 0.96);
  EXPECT_NE(slide.find("sz=\"1100\" smtClean"), std::string::npos) << slide;
  EXPECT_EQ(slide.find("spc=", slide.find("sz=\"1100\" smtClean")), std::string::npos);
  const std::string back = LibreOfficePdf(dir, "c.pptx");
  EXPECT_EQ(PageText(back, 1), PageText(pdf, 1));
  const WordBox from = BoxOf(pdf, 1, "Narrow"), to = BoxOf(pdf, 1, "close");
  const WordBox shownFrom = BoxOf(back, 1, "Narrow"), shownTo = BoxOf(back, 1, "close");
  const double width = to.xMax - from.xMin, shown = shownTo.xMax - shownFrom.xMin;
  ASSERT_GT(width, 50);
  EXPECT_LT(shown / width, 1.1) << shown << " " << width;
  EXPECT_GT(shown / width, 0.9) << shown << " " << width;
}

TEST(DocumentOptions, SlideRunsTakeTheirSizeLanguageAndWeight) {
  // Lines of one font each, set as wide as their fonts: a bold run is
  // written a tenth of a point larger than its size, a size cut (not
  // rounded) to hundredths of a point, every run and closing paragraph in
  // Canadian English.
  struct Case {
    const char* font;
    const char* size;
    const char* words;
    const char* props;
  };
  const std::vector<Case> cases = {
      {"Helvetica-Bold", "12", "Heavy words here", "lang=\"en-CA\" sz=\"1210\" b=\"1\" smtClean"},
      {"Helvetica", "12", "Plain words here", "lang=\"en-CA\" sz=\"1200\" smtClean"},
      {"Times-Bold", "10", "Serif heavy here", "lang=\"en-CA\" sz=\"1010\" b=\"1\" smtClean"},
      {"Times-Roman", "10", "Serif plain here", "lang=\"en-CA\" sz=\"1000\" smtClean"},
      {"Courier", "10.559", "Fixed words here", "lang=\"en-CA\" sz=\"1055\" smtClean"},
  };
  std::string body;
  int y = 700;
  for (const Case& c : cases) {
    body += "/" + std::string(c.font) + " findfont " + std::string(c.size) + " scalefont setfont 72 " +
            std::to_string(y) + " moveto (" + c.words + ") show\n";
    y -= 80;
  }
  const std::string dir = MakeScratchDir("doc_options_slide_runs");
  ASSERT_TRUE(OnePagePdf(dir, "w", body));
  ASSERT_TRUE(ConvertWith(dir + "/w.pdf", "pptx", dir + "/w.pptx"));
  const std::string slide = RunCommand("unzip -p '" + dir + "/w.pptx' ppt/slides/slide1.xml");
  for (const Case& c : cases) {
    const size_t at = slide.find(std::string(">") + c.words + "<");
    ASSERT_NE(at, std::string::npos) << c.words << "\n" << slide;
    const size_t run = slide.rfind("<a:rPr ", at);
    ASSERT_NE(run, std::string::npos) << c.words;
    EXPECT_EQ(slide.substr(run + 7, std::string(c.props).size()), c.props) << c.words;
  }
  EXPECT_EQ(slide.find("en-US"), std::string::npos);
  EXPECT_NE(slide.find("<a:endParaRPr lang=\"en-CA\""), std::string::npos);
}

TEST(DocumentOptions, TextPackageManifestIsTheFixedListAndNamesThePictures) {
  // A page of text and a picture. The manifest is the same list for every
  // document, less the key bindings and the thumbnail the package has none of
  // (odfpy fails on a named file that is missing); every file it names is
  // stored, and the stored picture is named after it.
  const std::string dir = MakeScratchDir("doc_options_odt_manifest");
  ASSERT_TRUE(OnePagePdf(dir, "m",
                         "/Times-Roman findfont 12 scalefont setfont 72 700 moveto (A line above a picture) show\n"
                         "gsave 72 500 translate 120 90 scale 4 3 8 [4 0 0 -3 0 3] "
                         "{<00ff80c0 40a0e020 10f060b0>} image grestore"));
  ASSERT_TRUE(ConvertWith(dir + "/m.pdf", "odt", dir + "/m.odt"));
  std::istringstream stored(RunCommand("unzip -Z1 '" + dir + "/m.odt'"));
  std::vector<std::string> order;
  std::set<std::string> held;
  for (std::string name; std::getline(stored, name);) {
    order.push_back(name);
    if (name != "mimetype" && name != "META-INF/manifest.xml")
      held.insert(name);
  }
  // The manifest is written as the package opens, the styles before the content.
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(order[0], "mimetype");
  EXPECT_EQ(order[1], "META-INF/manifest.xml");
  const auto at = [&order](const std::string& name) { return std::find(order.begin(), order.end(), name); };
  EXPECT_LT(at("styles.xml"), at("content.xml"));
  const std::string manifest = RunCommand("unzip -p '" + dir + "/m.odt' META-INF/manifest.xml");
  std::set<std::string> listed;
  const std::regex path("manifest:full-path=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(manifest.begin(), manifest.end(), path); it != std::sregex_iterator(); ++it)
    listed.insert((*it)[1]);
  EXPECT_EQ(held.count("Pictures/image1.png"), 1u) << manifest;
  for (const std::string& name : held)
    EXPECT_EQ(listed.count(name), 1u) << name << "\n" << manifest;
  for (const std::string& name : listed)
    if (name.back() != '/')
      EXPECT_EQ(held.count(name), 1u) << name << "\n" << manifest;
  std::string fixed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">\n";
  const char* const entries[][2] = {{"application/vnd.oasis.opendocument.text", "/"},
                                    {"", "Configurations2/statusbar/"},
                                    {"", "Configurations2/accelerator/"},
                                    {"", "Configurations2/floater/"},
                                    {"", "Configurations2/popupmenu/"},
                                    {"", "Configurations2/progressbar/"},
                                    {"", "Configurations2/menubar/"},
                                    {"", "Configurations2/toolbar/"},
                                    {"", "Configurations2/images/Bitmaps/"},
                                    {"", "Configurations2/images/"},
                                    {"application/vnd.sun.xml.ui.configuration", "Configurations2/"},
                                    {"text/xml", "content.xml"},
                                    {"text/xml", "styles.xml"},
                                    {"text/xml", "meta.xml"},
                                    {"", "Thumbnails/"},
                                    {"text/xml", "settings.xml"},
                                    {"image/png", "Pictures/image1.png"}};
  for (const auto& e : entries)
    fixed += std::string("\t\t<manifest:file-entry manifest:media-type=\"") + e[0] + "\" manifest:full-path=\"" + e[1] +
             "\"/>\n";
  EXPECT_EQ(manifest, fixed + "</manifest:manifest>\n");
  // LibreOffice takes the package: its PDF of it holds the line.
  const std::string pdf = LibreOfficePdf(dir, "m.odt");
  EXPECT_NE(RunCommand("pdftotext '" + pdf + "' - 2>/dev/null").find("A line above a picture"), std::string::npos);
}

TEST(DocumentOptions, TextPackageDeclaresEachFaceOnceAndItsStylesNameThem) {
  // Times, bold and plain Helvetica: the three faces every package declares
  // come first and are never repeated, a bold font adds no face of its own,
  // and every text style names a declared face.
  const std::string dir = MakeScratchDir("doc_options_odt_faces");
  ASSERT_TRUE(OnePagePdf(dir, "f",
                         "/Times-Roman findfont 12 scalefont setfont 72 700 moveto (Set in Times) show\n"
                         "/Helvetica-Bold findfont 12 scalefont setfont 72 680 moveto (Set in bold) show\n"
                         "/Helvetica findfont 12 scalefont setfont 72 660 moveto (Set in plain) show"));
  ASSERT_TRUE(ConvertWith(dir + "/f.pdf", "odt", dir + "/f.odt"));
  const std::string content = RunCommand("unzip -p '" + dir + "/f.odt' content.xml");
  const size_t from = content.find("<office:font-face-decls> \n"), to = content.find("</office:font-face-decls>");
  ASSERT_NE(from, std::string::npos) << content;
  ASSERT_NE(to, std::string::npos) << content;
  const std::string decls = content.substr(from, to - from);
  std::vector<std::string> faces;
  const std::regex face("<style:font-face style:name=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(decls.begin(), decls.end(), face); it != std::sregex_iterator(); ++it)
    faces.push_back((*it)[1]);
  ASSERT_GE(faces.size(), 3u) << decls;
  EXPECT_EQ(std::vector<std::string>(faces.begin(), faces.begin() + 3),
            (std::vector<std::string>{"Times New Roman", "Arial", "Tahoma"}));
  const std::set<std::string> distinct(faces.begin(), faces.end());
  EXPECT_EQ(distinct.size(), faces.size()) << decls;
  for (const std::string& name : faces)
    EXPECT_EQ(name.find("Bold"), std::string::npos) << decls;
  const std::regex used("style:font-name=\"([^\"]*)\"");
  size_t styles = 0;
  for (auto it = std::sregex_iterator(content.begin(), content.end(), used); it != std::sregex_iterator();
       ++it, ++styles)
    EXPECT_EQ(distinct.count((*it)[1]), 1u) << (*it)[1] << "\n" << decls;
  EXPECT_GE(styles, 2u) << content;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
