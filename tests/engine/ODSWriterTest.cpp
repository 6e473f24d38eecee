// The ODS and XLSX package writers over the cell store: the package's
// entries, number and cell styles, font sharing, sizes, colours and widths as
// the content part holds them, the style lookup's refusal; for XLSX also the
// style list, the currency codes and what the fixed parts name.
#include "engine/writers/spreadsheet/CMiniExcel.h"
#include "engine/writers/spreadsheet/OOoCalcHelper.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace {

using EngineTest::MakeScratchDir;
using EngineTest::RunCommand;
using EngineTest::ThrownCode;
using EngineTest::WidePath;

std::string OdsWrite(CMiniExcel& store, const std::string& name) {
  const std::string path = MakeScratchDir("ods_writer") + "/" + name;
  OOoCalcHelper(DocInfo(), &store).WriteODS(WidePath(path));
  return path;
}

std::string OdsEntry(const std::string& path, const std::string& entry) {
  return RunCommand("unzip -p '" + path + "' '" + entry + "'");
}

bool Has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

TEST(ODSWriter, PackageEntriesAndManifest) {
  CMiniExcel store(true);
  store.GetCell(0, 2).SetText(u"x");
  const std::string path = OdsWrite(store, "entries.ods");
  // zipinfo: the stored "mimetype" first, then the two parts.
  const std::string listing = RunCommand("zipinfo -1 '" + path + "'");
  EXPECT_EQ(listing, "mimetype\nMETA-INF/manifest.xml\ncontent.xml\n");
  EXPECT_NE(RunCommand("zipinfo -v '" + path + "' mimetype")
                .find("compression method:                             none (stored)"),
            std::string::npos);
  EXPECT_EQ(OdsEntry(path, "mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
  const std::string manifest = OdsEntry(path, "META-INF/manifest.xml");
  EXPECT_TRUE(Has(manifest, "manifest:full-path=\"/\""));
  EXPECT_TRUE(Has(manifest, "manifest:full-path=\"content.xml\""));
  EXPECT_FALSE(Has(manifest, "styles.xml"));
  EXPECT_EQ(RunCommand("unzip -p '" + path + "' content.xml | xmllint --noout - 2>&1"), "");
  // The only cell at column 2: two empty cells repeated, then the string.
  const std::string content = OdsEntry(path, "content.xml");
  // A store without column widths declares no columns.
  EXPECT_FALSE(Has(content, "<table:table-column "));
  EXPECT_TRUE(Has(content, "<table:table-cell table:number-columns-repeated=\"2\"/>\n\t\t<table:table-cell "
                           "table:style-name=\"ce0\" office:value-type=\"string\"><text:p>x</text:p>"));
}

TEST(ODSWriter, NumberStylesAndValues) {
  CMiniExcel store(true);
  struct Case {
    double value;
    const char* code;
    const char* style;
    const char* cell;
  } cases[] = {
      {12.5, "#,##0.0",
       "<number:number number:decimal-places=\"1\" number:min-integer-digits=\"1\" "
       "number:grouping=\"true\"/>",
       "office:value-type=\"float\" office:value=\"12.5\"><text:p>12.5</text:p>"},
      {0.125, "0.0%", "<number:text>%</number:text>",
       "office:value-type=\"percentage\" office:value=\"0.125\"><text:p>0.125</text:p>"},
      {1234.5, "$#,##0.00", "<number:currency-symbol>$</number:currency-symbol>",
       "office:value-type=\"currency\" office:value=\"1234.5\""},
      // Codes of other currency signs, and dates, are plain numbers.
      {100, "\xE2\x82\xAC#,##0", "<number:number-style style:name=\"N4\">",
       "office:value-type=\"float\" office:value=\"100\""},
      {0.1, "0.0", "number:decimal-places=\"1\" number:min-integer-digits=\"1\" number:grouping=\"false\"",
       "office:value=\"0.1\""},
      {45000, "mm/dd/yyyy", "<number:number-style style:name=\"N6\">",
       "office:value-type=\"float\" office:value=\"45000\""},
  };
  uint32_t row = 0;
  for (const Case& c : cases) {
    store.GetCell(row, 0).SetNumber(c.value);
    store.SetCellFormat(row, 0, c.code);
    ++row;
  }
  const std::string content = OdsEntry(OdsWrite(store, "numbers.ods"), "content.xml");
  for (const Case& c : cases) {
    EXPECT_TRUE(Has(content, c.style)) << c.code;
    EXPECT_TRUE(Has(content, c.cell)) << c.code;
  }
  // Every code has its number style, "General" the first.
  EXPECT_TRUE(Has(content, "<number:number-style style:name=\"N0\">"));
  EXPECT_TRUE(Has(content, "style:data-style-name=\"N1\""));
  EXPECT_FALSE(Has(content, "number:date-style"));
  EXPECT_FALSE(Has(content, "<number:currency-symbol>\xE2\x82\xAC"));
  EXPECT_EQ(OOoCalcHelper::ODSNumber(0.1), "0.1");
  EXPECT_EQ(OOoCalcHelper::ODSNumber(1e20), "1e+20");
  EXPECT_EQ(OOoCalcHelper::ODSNumber(100), "100");
  EXPECT_EQ(OOoCalcHelper::ODSNumber(-45), "-45");
  EXPECT_EQ(OOoCalcHelper::ODSNumber(1234.5678), "1234.5678");
  EXPECT_EQ(OOoCalcHelper::ODSNumber(-0.0), "0");
  EXPECT_EQ(OOoCalcHelper::ODSNumber(1.0 / 3), "0.3333333333333333");
  EXPECT_EQ(OOoCalcHelper::ODSNumber(std::numeric_limits<double>::quiet_NaN()), "0");
  EXPECT_EQ(OOoCalcHelper::ODSNumber(std::numeric_limits<double>::infinity()), "0");
}

TEST(ODSWriter, FontsSizesColoursAndWidths) {
  CMiniExcel store(true);
  struct Font {
    const char* name;
    int height;
    int colour;
  } fonts[] = {
      {"Arial", 100, 0},
      {"Arial", 150, 0},
      {"Arial", 200, 0x00FF00},
      {"Arial", 240, 0x00FF00},
      {"Arial Bold", 220, 0xFFFFFF},
      {"Courier", 160, 0xFBFBFB},
      {"Ta<b>le & \"co\"", 200, 0x102030},
  };
  uint32_t row = 0;
  for (const Font& f : fonts) {
    store.GetCell(row, 0).SetText(u"t");
    store.SetCellFont(row, 0, f.name, f.height, 0, f.colour);
    ++row;
  }
  // The widths are the columns: a narrow one keeps its width.
  const int widths[3] = {3900, 5200, 100};
  store.SetColumnWidths(3, widths);
  const std::string content = OdsEntry(OdsWrite(store, "fonts.ods"), "content.xml");
  // Heights 100 and 150 share a style font; 200 and 240 stay apart.
  EXPECT_TRUE(Has(content, "fo:font-size=\"8pt\""));
  EXPECT_FALSE(Has(content, "fo:font-size=\"7pt\""));
  EXPECT_TRUE(Has(content, "fo:font-size=\"10pt\""));
  EXPECT_TRUE(Has(content, "fo:font-size=\"12pt\""));
  EXPECT_TRUE(Has(content, "fo:font-size=\"11pt\""));
  EXPECT_TRUE(Has(content, "fo:color=\"#00ff00\""));
  EXPECT_TRUE(Has(content, "fo:color=\"#102030\""));
  EXPECT_FALSE(Has(content, "#ffffff"));
  EXPECT_FALSE(Has(content, "#fbfbfb"));
  EXPECT_FALSE(Has(content, "#000000"));
  // "Arial Bold" is the face Arial, declared once; a hostile name escaped.
  size_t arial = 0;
  for (size_t at = 0; (at = content.find("<style:font-face style:name=\"Arial\"", at)) != std::string::npos; ++at)
    ++arial;
  EXPECT_EQ(arial, 1u);
  EXPECT_TRUE(Has(content, "style:name=\"Ta&lt;b&gt;le &amp; &quot;co&quot;\""));
  EXPECT_TRUE(Has(content, "style:column-width=\"1.950000in\""));
  EXPECT_TRUE(Has(content, "style:column-width=\"2.200000in\""));
  EXPECT_TRUE(Has(content, "style:column-width=\"0.050000in\""));
  EXPECT_TRUE(Has(content, "<table:table-column table:style-name=\"co3\""));
  EXPECT_FALSE(Has(content, "style:name=\"co4\""));
  // Seven cells of six distinct (font, format) pairs: ce0 to ce5.
  EXPECT_TRUE(Has(content, "style:name=\"ce5\""));
  EXPECT_FALSE(Has(content, "style:name=\"ce6\""));
}

TEST(ODSWriter, RefusalsLeaveNoFile) {
  CMiniExcel store(true);
  store.GetCell(0, 0).SetText(u"a");
  OOoCalcHelper helper(DocInfo(), &store);
  EXPECT_EQ(ThrownCode([&] { helper.WriteODS(L""); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { helper.GetCellStyleNumberAndHandleFonts(0, 0); }), "WRT::inconsistency");
  const std::string dir = MakeScratchDir("ods_refusals");
  // A folder that does not exist: an error, nothing made.
  EXPECT_NE(ThrownCode([&] { helper.WriteODS(WidePath(dir + "/none/a.ods")); }), "");
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "");
  // A cell naming a font the store lacks: the package is abandoned.
  CMiniExcel broken(true);
  broken.GetCell(0, 0).SetText(u"a");
  const_cast<excelCell&>(broken.GetRows()[0][0]).font = 99;
  EXPECT_EQ(ThrownCode([&] { OOoCalcHelper(DocInfo(), &broken).WriteODS(WidePath(dir + "/b.ods")); }),
            "WRT::inconsistency");
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "");
}

TEST(ODSWriter, NumbersInTheCLocaleAndTextsOnlyWithAUTF8Form) {
  // A user's decimal comma must not reach the content part.
  const char* old = setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  if (!setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/install-deps makes it)";
  CMiniExcel store(true);
  store.GetCell(0, 0).SetNumber(12.5);
  const int widths[1] = {3900};
  store.SetColumnWidths(1, widths);
  const std::string content = OdsEntry(OdsWrite(store, "comma.ods"), "content.xml");
  setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_TRUE(Has(content, "style:column-width=\"1.950000in\"")) << content;
  EXPECT_TRUE(Has(content, "office:value=\"12.5\"")) << content;
  // A lone surrogate: the package fails and is not left behind.
  CMiniExcel broken(true);
  broken.GetCell(0, 0).SetText(std::u16string(1, char16_t(0xDC00)));
  const std::string dir = MakeScratchDir("ods_surrogate");
  EXPECT_EQ(ThrownCode([&] { OOoCalcHelper(DocInfo(), &broken).WriteODS(WidePath(dir + "/s.ods")); }),
            "KOB::wrongFormat");
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "");
}

TEST(XLSXWriter, CellReferencesAndTheOneHyperlink) {
  const std::pair<int, int> refs[] = {{1, 1},   {26, 3},  {27, 10},   {52, 1}, {53, 2}, {702, 7},
                                      {703, 4}, {728, 1}, {16384, 9}, {5, 0},  {5, -3}, {0, 2}};
  const char* want[] = {"A1", "Z3", "AA10", "AZ1", "BA2", "ZZ7", "AAA4", "AAZ1", "XFD9", "E1", "E1", "A2"};
  for (size_t i = 0; i < sizeof(want) / sizeof(want[0]); ++i)
    EXPECT_EQ(OOoCalcHelper::MakeCellReference(refs[i].first, refs[i].second), want[i]) << i;
  // A text cell links out and keeps its text; without a row no link is
  // written.
  for (bool linked : {true, false}) {
    CMiniExcel store(true);
    store.GetCell(1, 1).SetText(u"see <here> & there");
    store.GetCell(0, 0).SetText(u"top");
    const std::string dir = MakeScratchDir(linked ? "xlsx_link" : "xlsx_nolink");
    OOoCalcHelper helper(DocInfo(), &store);
    if (linked) {
      helper.hyperlinkRow = 1;
      helper.hyperlinkColumn = 2;
      helper.hyperlinkTarget = "https://example.org/a?b=1&c=2";
    }
    helper.WriteToExcel2007(WidePath(dir + "/l.xlsx"));
    const std::string script = "import openpyxl\n"
                               "ws = openpyxl.load_workbook('" +
                               dir +
                               "/l.xlsx').active\n"
                               "c = ws['B2']\n"
                               "print(repr(c.value), c.hyperlink.target if c.hyperlink else None, "
                               "ws['A1'].hyperlink)\n";
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\""),
              linked ? "'see <here> & there' https://example.org/a?b=1&c=2 None\n"
                     : "'see <here> & there' None None\n");
  }
}

// Asked for, every level cell's style wraps its text, so that the lines of
// a cell show as lines; a turned cell keeps its turn and no wrap. A turn
// of 90 is held downwards (180): "360 less it" would be 270, which no
// reader takes (openpyxl refuses the workbook).
TEST(XLSXWriter, WrappedTextForLevelCellsOnly) {
  for (const bool wrap : {false, true}) {
    CMiniExcel store(true);
    store.GetCell(0, 0).SetText(u"Big\napple");
    store.GetCell(1, 0).SetText(u"up");
    store.GetCell(1, 0).rotation = 90;
    const std::string dir = MakeScratchDir(wrap ? "xlsx_wrap" : "xlsx_nowrap");
    OOoCalcHelper helper(DocInfo(), &store);
    helper.wrapText = wrap;
    helper.WriteToExcel2007(WidePath(dir + "/w.xlsx"));
    const std::string script = "import openpyxl\n"
                               "ws = openpyxl.load_workbook('" +
                               dir +
                               "/w.xlsx').active\n"
                               "for r in ('A1', 'A2'):\n"
                               "    a = ws[r].alignment\n"
                               "    print(r, repr(ws[r].value), bool(a.wrap_text), a.text_rotation)\n";
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\""),
              std::string("A1 'Big\\napple' ") + (wrap ? "True" : "False") + " 0\nA2 'up' False 180\n")
        << wrap;
  }
}

TEST(XLSXWriter, StyleListByFirstUse) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // kind, number, format, font, rotation; then the style index the cell
  // ends with (the cell starts with 7, which a cell left out keeps).
  struct Case {
    int kind;
    double number;
    int format, font, rotation;
    int style;
  } cases[] = {
      {excelCell::text, 0, 0, 4, 0, 0},     // a text with a font
      {excelCell::number, 0, 0, 4, 0, 7},   // a zero without a format is left out
      {excelCell::number, 0, 2, 4, 0, 1},   // a formatted zero takes part
      {excelCell::number, 5, 0, 4, 0, 0},   // the same triple as the first text
      {excelCell::number, nan, 0, 5, 0, 2}, // NaN counts as not zero
      {excelCell::number, 5, 0, -1, 0, 7},  // no font and no format
      {excelCell::text, 0, 0, 4, 90, 3},    // another rotation, another style
      {excelCell::text, 0, 0, 4, 90, 3},    // equal texts share the style
      {excelCell::empty, 0, 0, 4, 0, 7},    // an empty cell with no format
  };
  CMiniExcel store(true);
  uint32_t row = 0;
  for (const Case& c : cases) {
    excelCell& cell = store.GetCell(row++, 0);
    if (c.kind == excelCell::text)
      cell.SetText(u"x");
    else if (c.kind == excelCell::number)
      cell.SetNumber(c.number);
    cell.format = c.format;
    cell.font = c.font;
    cell.rotation = c.rotation;
    cell.style = 7;
  }
  OOoCalcHelper helper(DocInfo(), &store);
  std::vector<int32_t> fonts, formats, rotations;
  int32_t texts = -1;
  helper.CollectCellStyles(fonts, formats, rotations, texts);
  EXPECT_EQ(texts, 3);
  EXPECT_EQ(fonts, (std::vector<int32_t>{4, 4, 5, 4}));
  EXPECT_EQ(formats, (std::vector<int32_t>{0, 2, 0, 0}));
  EXPECT_EQ(rotations, (std::vector<int32_t>{0, 0, 0, 90}));
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    EXPECT_EQ(store.GetRows()[i][0].style, cases[i].style) << i;
}

std::string XlsxEntry(CMiniExcel& store, const std::string& name, const std::string& entry,
                      const std::vector<OOoCalcHelper::Superscript>& superscripts = {}, bool wrap = false);

TEST(XLSXWriter, CurrencyCodesTaggedByTheirSign) {
  const std::pair<std::string, std::string> codes[] = {
      {"$#,##0", "[$$-809]#,##0"},
      {"\xA3#,##0.00", "[$\xC2\xA3-809]#,##0.00"},
      {"\xA5#,##0", "[$\xC2\xA5-809]#,##0"},
      {"E#,##0", "[$\xE2\x82\xAC-2]#,##0"},
      // Only the first byte counts: a sign in UTF-8 stays as it is.
      {"\xC2\xA3#,##0", "\xC2\xA3#,##0"},
      {"\xE2\x82\xAC#,##0.00", "\xE2\x82\xAC#,##0.00"},
      {"0.00%", "0.00%"},
      {"#,##0", "#,##0"},
  };
  CMiniExcel store(true);
  uint32_t row = 0;
  for (const auto& c : codes) {
    store.GetCell(row, 0).SetNumber(1);
    store.SetCellFormat(row++, 0, c.first);
  }
  const std::string styles = XlsxEntry(store, "currency", "xl/styles.xml");
  int id = 164;
  for (const auto& c : codes)
    EXPECT_TRUE(Has(styles, "<numFmt numFmtId=\"" + std::to_string(id++) + "\" formatCode=\"" + c.second + "\"/>"))
        << c.first << "\n" << styles;
}

// What a written package holds, as one text: its entries in order, the
// workbook's relationships, the overridden parts, whether every
// relationship's target is in the package, the properties named, and the
// cells as openpyxl reads them.
std::string XlsxSummary(const std::string& file) {
  const std::string script =
      "import openpyxl, re, sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "names = z.namelist()\n"
      "print(' '.join(names))\n"
      "rels = z.read('xl/_rels/workbook.xml.rels').decode()\n"
      "print(' '.join(i + '=' + t for i, t in re.findall(r'Id=\"(\\w+)\"[^>]*Target=\"([^\"]+)\"', rels)))\n"
      "types = z.read('[Content_Types].xml').decode()\n"
      "print(' '.join(re.findall(r'PartName=\"([^\"]+)\"', types)))\n"
      "print('targets', all('xl/' + t in names for t in re.findall(r'Target=\"([^\"]+)\"', rels)))\n"
      "app = z.read('docProps/app.xml').decode()\n"
      "core = z.read('docProps/core.xml').decode()\n"
      "print(re.search(r'<Company>(.*)</Company>|<Company/>', app).group(0),\n"
      "      re.search(r'<dc:creator>(.*)</dc:creator>', core).group(1),\n"
      "      bool(re.search(r'<dcterms:created xsi:type=\"dcterms:W3CDTF\">'\n"
      "                     r'\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ</dcterms:created>', core)))\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "print(wb.sheetnames, [(c.coordinate, c.value) for r in wb['Sheet1'].iter_rows() for c in r "
      "if c.value is not None])\n";
  return RunCommand("/usr/bin/python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\" '" + file + "' 2>&1");
}

TEST(XLSXWriter, PackagePartsAndWhatTheyName) {
  struct Case {
    const char* name;
    const char16_t* text; // the one text cell's, if any
    bool linked;
    const char* want;
  } cases[] = {
      {"numbers", nullptr, false,
       "docProps/app.xml docProps/core.xml _rels/.rels xl/workbook.xml xl/worksheets/sheet1.xml "
       "xl/worksheets/sheet2.xml xl/worksheets/sheet3.xml xl/styles.xml [Content_Types].xml "
       "xl/_rels/workbook.xml.rels\n"
       "rId3=worksheets/sheet3.xml rId2=worksheets/sheet2.xml rId1=worksheets/sheet1.xml rId5=styles.xml\n"
       "/xl/theme/theme1.xml /xl/styles.xml /xl/workbook.xml /docProps/app.xml /xl/worksheets/sheet2.xml "
       "/xl/worksheets/sheet3.xml /xl/worksheets/sheet1.xml /docProps/core.xml\n"
       "targets True\n"
       "<Company>A &amp; &lt;B&gt;</Company> RIV Adirozivo True\n"
       "['Sheet1', 'Sheet2', 'Sheet3'] [('A1', 12.5), ('B2', 3.0)]\n"},
      // An empty text is a cell of its own with an empty shared string.
      {"empty", u"", false,
       "docProps/app.xml docProps/core.xml _rels/.rels xl/workbook.xml xl/worksheets/sheet1.xml "
       "xl/worksheets/sheet2.xml xl/worksheets/sheet3.xml xl/sharedStrings.xml xl/styles.xml "
       "[Content_Types].xml xl/_rels/workbook.xml.rels\n"
       "rId3=worksheets/sheet3.xml rId2=worksheets/sheet2.xml rId1=worksheets/sheet1.xml "
       "rId6=sharedStrings.xml rId5=styles.xml\n"
       "/xl/theme/theme1.xml /xl/styles.xml /xl/workbook.xml /docProps/app.xml /xl/worksheets/sheet2.xml "
       "/xl/worksheets/sheet3.xml /xl/worksheets/sheet1.xml /xl/sharedStrings.xml /docProps/core.xml\n"
       "targets True\n"
       "<Company>A &amp; &lt;B&gt;</Company> RIV Adirozivo True\n"
       "['Sheet1', 'Sheet2', 'Sheet3'] [('A1', 12.5), ('B2', 3.0), ('C3', '')]\n"},
      {"texts", u"a < b", false,
       "docProps/app.xml docProps/core.xml _rels/.rels xl/workbook.xml xl/worksheets/sheet1.xml "
       "xl/worksheets/sheet2.xml xl/worksheets/sheet3.xml xl/sharedStrings.xml xl/styles.xml "
       "[Content_Types].xml xl/_rels/workbook.xml.rels\n"
       "rId3=worksheets/sheet3.xml rId2=worksheets/sheet2.xml rId1=worksheets/sheet1.xml "
       "rId6=sharedStrings.xml rId5=styles.xml\n"
       "/xl/theme/theme1.xml /xl/styles.xml /xl/workbook.xml /docProps/app.xml /xl/worksheets/sheet2.xml "
       "/xl/worksheets/sheet3.xml /xl/worksheets/sheet1.xml /xl/sharedStrings.xml /docProps/core.xml\n"
       "targets True\n"
       "<Company>A &amp; &lt;B&gt;</Company> RIV Adirozivo True\n"
       "['Sheet1', 'Sheet2', 'Sheet3'] [('A1', 12.5), ('B2', 3.0), ('C3', 'a < b')]\n"},
      {"linked", u"a < b", true,
       "docProps/app.xml docProps/core.xml _rels/.rels xl/workbook.xml xl/worksheets/sheet1.xml "
       "xl/worksheets/sheet2.xml xl/worksheets/sheet3.xml xl/sharedStrings.xml xl/styles.xml "
       "[Content_Types].xml xl/_rels/workbook.xml.rels xl/worksheets/_rels/sheet1.xml.rels\n"
       "rId3=worksheets/sheet3.xml rId2=worksheets/sheet2.xml rId1=worksheets/sheet1.xml "
       "rId6=sharedStrings.xml rId5=styles.xml\n"
       "/xl/theme/theme1.xml /xl/styles.xml /xl/workbook.xml /docProps/app.xml /xl/worksheets/sheet2.xml "
       "/xl/worksheets/sheet3.xml /xl/worksheets/sheet1.xml /xl/sharedStrings.xml /docProps/core.xml\n"
       "targets True\n"
       "<Company>A &amp; &lt;B&gt;</Company> RIV Adirozivo True\n"
       "['Sheet1', 'Sheet2', 'Sheet3'] [('A1', 12.5), ('B2', 3.0), ('C3', 'a < b')]\n"},
  };
  for (const Case& c : cases) {
    CMiniExcel store(true);
    store.GetCell(0, 0).SetNumber(12.5);
    store.GetCell(1, 1).SetNumber(3);
    store.GetCell(1, 1).font = 4;
    // A zero in a default font holds nothing worth a cell.
    store.GetCell(1, 0).SetNumber(0);
    if (c.text)
      store.GetCell(2, 2).SetText(c.text);
    DocInfo info;
    info.Author = L"A & <B>";
    OOoCalcHelper helper(info, &store);
    if (c.linked) {
      helper.hyperlinkRow = 2;
      helper.hyperlinkColumn = 3;
      helper.hyperlinkTarget = "https://example.org/?a=1&b=2";
    }
    const std::string file = MakeScratchDir(std::string("xlsx_parts_") + c.name) + "/p.xlsx";
    helper.WriteToExcel2007(WidePath(file));
    EXPECT_EQ(XlsxSummary(file), c.want) << c.name;
    if (c.linked) {
      EXPECT_EQ(RunCommand("unzip -p '" + file + "' xl/worksheets/_rels/sheet1.xml.rels | tail -n +2"),
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
                " <Relationship Id=\"rId1\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" "
                "Target=\"https://example.org/?a=1&amp;b=2\" TargetMode=\"External\"/>\n"
                "</Relationships>\n");
    }
  }
}

TEST(XLSXWriter, ReplacesAFileOnlyWhenWhole) {
  const std::string dir = MakeScratchDir("xlsx_replace");
  const std::string file = dir + "/r.xlsx";
  RunCommand("printf before > '" + file + "'");
  CMiniExcel store(true);
  store.GetCell(0, 0).SetText(u"new");
  OOoCalcHelper(DocInfo(), &store).WriteToExcel2007(WidePath(file));
  EXPECT_EQ(RunCommand("unzip -p '" + file + "' xl/sharedStrings.xml | grep -c '>new<'"), "1\n");
  // A text that fails half way through the package: the earlier file
  // stays, nothing is left beside it.
  CMiniExcel broken(true);
  broken.GetCell(0, 0).SetText(u"x");
  broken.GetCell(0, 1).SetText(std::u16string(1, static_cast<char16_t>(0xDC00)));
  EXPECT_EQ(ThrownCode([&] { OOoCalcHelper(DocInfo(), &broken).WriteToExcel2007(WidePath(file)); }),
            "KOB::wrongFormat");
  EXPECT_EQ(RunCommand("unzip -p '" + file + "' xl/sharedStrings.xml | grep -c '>new<'"), "1\n");
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "r.xlsx\n");
  EXPECT_EQ(ThrownCode([&] { OOoCalcHelper(DocInfo(), &store).WriteToExcel2007(L""); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { OOoCalcHelper(DocInfo(), nullptr).WriteToExcel2007(WidePath(file)); }),
            "WRT::wrongParam");
}


// A font name beyond ASCII, as the cell store holds it (UTF-8): each XML
// workbook names that font, and the file still reads.
TEST(XLSXWriter, NonAsciiFontNamesInBothXmlWorkbooks) {
  const std::string name = "Schrift\xC3\xA9 \xE2\x80\x94 \xE6\x98\x8E";
  struct Case {
    bool ods;
    const char* entry;
    std::string want;
  } cases[] = {
      {true, "content.xml", "style:font-name=\"" + name + "\""},
      {true, "content.xml", "<style:font-face style:name=\"" + name + "\" svg:font-family=\"" + name + "\""},
      {false, "xl/styles.xml", "<name val=\"" + name + "\"/>"},
  };
  for (const Case& c : cases) {
    CMiniExcel store(true);
    store.GetCell(0, 0).SetText(u"Wort");
    store.SetCellFont(0, 0, name, 200, 0, 0x102030);
    std::string path;
    if (c.ods) {
      path = OdsWrite(store, "font_name.ods");
    } else {
      path = MakeScratchDir("xlsx_font_name") + "/font_name.xlsx";
      OOoCalcHelper(DocInfo(), &store).WriteToExcel2007(WidePath(path));
    }
    const std::string xml = OdsEntry(path, c.entry);
    EXPECT_TRUE(Has(xml, c.want)) << c.entry << "\n" << xml;
    const std::string parsed = RunCommand("/usr/bin/python3 -c \"import sys, zipfile, xml.dom.minidom as m; "
                                          "m.parseString(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2])); "
                                          "print('parsed')\" '" + path + "' '" + c.entry + "' 2>&1");
    EXPECT_TRUE(Has(parsed, "parsed")) << c.entry << ": " << parsed;
  }
}

std::string XlsxEntry(CMiniExcel& store, const std::string& name, const std::string& entry,
                      const std::vector<OOoCalcHelper::Superscript>& superscripts, bool wrap) {
  const std::string path = MakeScratchDir("xlsx_entry_" + name) + "/e.xlsx";
  OOoCalcHelper helper(DocInfo(), &store);
  helper.superscripts = superscripts;
  helper.wrapText = wrap;
  helper.WriteToExcel2007(WidePath(path));
  return OdsEntry(path, entry);
}

const char kSheetHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">\n";

// Every text cell is one item, in the order of the cells; one superscript
// run per cell at most, and the markup characters escaped, the characters
// XML cannot carry left out.
TEST(XLSXWriter, SharedStringItemsWithOneSuperscriptRun) {
  CMiniExcel store(true);
  store.GetCell(0, 0).SetText(u"E=mc2");
  store.GetCell(0, 1).SetText(u"2nd");
  store.GetCell(0, 2).SetText(u"abc");
  store.GetCell(0, 3).SetText(u"");
  store.GetCell(1, 0).SetText(u"a & <b>\x01\x1F");
  store.GetCell(1, 1).SetText(u"x'y\"");
  store.GetCell(1, 2).SetNumber(4);
  // The record of a cell that follows its text's end is not a match.
  // A record whose first position lies past its last marks nothing.
  const std::vector<OOoCalcHelper::Superscript> runs = {{0, 0, 4, 4}, {0, 1, 0, 0}, {0, 2, 1, 3}, {1, 1, 9, 1}};
  const std::string sst = XlsxEntry(store, "sst", "xl/sharedStrings.xml", runs);
  EXPECT_EQ(sst, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                 "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"6\" "
                 "uniqueCount=\"6\">\n"
                 "<si><t>E=mc</t><r><rPr><vertAlign val=\"superscript\"/></rPr><t>2</t></r></si>\n"
                 "<si><t/><r><rPr><vertAlign val=\"superscript\"/></rPr><t>2</t></r><r><t>nd</t></r></si>\n"
                 "<si><t>abc</t></si>\n"
                 "<si><t/></si>\n"
                 "<si><t>a &amp; &lt;b&gt;</t></si>\n"
                 "<si><t>x&apos;y&quot;</t></si>\n"
                 "</sst>\n");
  // A misplaced surrogate is no text: the conversion fails and leaves no file.
  CMiniExcel broken(true);
  broken.GetCell(0, 0).SetText(std::u16string(1, static_cast<char16_t>(0xD800)));
  const std::string dir = MakeScratchDir("xlsx_surrogate");
  EXPECT_EQ(ThrownCode([&] { OOoCalcHelper(DocInfo(), &broken).WriteToExcel2007(WidePath(dir + "/s.xlsx")); }),
            "KOB::wrongFormat");
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "");
}

// Each row of the store is a row element; only cells worth writing are
// cells, numbers with ten decimals, styled cells with their cell format.
// A number out of range (a text such as "1e999" read as infinity) or not a
// number at all is written as 0: "inf" and "nan" are no values a sheet reads.
TEST(XLSXWriter, NumbersThatAreNotFiniteAreWrittenAsZero) {
  CMiniExcel store(true);
  store.GetCell(0, 0).SetNumber(std::numeric_limits<double>::infinity());
  store.GetCell(0, 1).SetNumber(-std::numeric_limits<double>::infinity());
  store.GetCell(0, 2).SetNumber(std::numeric_limits<double>::quiet_NaN());
  const std::string sheet = XlsxEntry(store, "sheet", "xl/worksheets/sheet1.xml");
  EXPECT_EQ(sheet.find("inf"), std::string::npos);
  EXPECT_EQ(sheet.find("nan"), std::string::npos);
  size_t zeros = 0;
  for (size_t at = sheet.find("<v>0.0000000000</v>"); at != std::string::npos;
       at = sheet.find("<v>0.0000000000</v>", at + 1))
    ++zeros;
  EXPECT_EQ(zeros, 3u);
}

TEST(XLSXWriter, FirstSheetRowsCellsAndColumns) {
  CMiniExcel store(true);
  const int widths[] = {0, 1023, 2560, 65280, 70000};
  store.SetColumnWidths(5, widths);
  store.GetCell(0, 0).SetNumber(12.5);
  store.GetCell(0, 1).SetNumber(0); // a zero in a default font: no cell
  store.GetCell(0, 2).SetText(u"t");
  store.GetCell(0, 3).SetNumber(5);
  store.GetCell(0, 3).font = -1; // left out of the style list: no s
  store.GetCell(0, 4).SetNumber(std::numeric_limits<double>::quiet_NaN()); // written, as 0
  store.GetCell(2, 0).SetNumber(0);
  store.GetCell(2, 0).font = 3;
  store.GetCell(3, 0).SetText(u"u");
  EXPECT_EQ(XlsxEntry(store, "sheet", "xl/worksheets/sheet1.xml"),
            std::string(kSheetHead) +
                "<dimension ref=\"A1:E4\"/>\n"
                "<sheetViews>\n"
                "  <sheetView tabSelected=\"1\" workbookViewId=\"0\">\n"
                "    <selection activeCell=\"A1\" sqref=\"A1\"/>\n"
                "  </sheetView>\n"
                "</sheetViews>\n"
                "<sheetFormatPr defaultRowHeight=\"14.25\"/>\n"
                "<cols>\n"
                "  <col min=\"1\" max=\"1\" width=\"3\"/>\n"
                "  <col min=\"2\" max=\"2\" width=\"3\"/>\n"
                "  <col min=\"3\" max=\"3\" width=\"10\"/>\n"
                "  <col min=\"4\" max=\"4\" width=\"255\"/>\n"
                "  <col min=\"5\" max=\"5\" width=\"255\"/>\n"
                "</cols>\n"
                "<sheetData>\n"
                "  <row r=\"1\" spans=\"1:2\">\n"
                "    <c r=\"A1\" s=\"1\">\n"
                "      <v>12.5000000000</v>\n"
                "    </c>\n"
                "    <c r=\"C1\" s=\"1\" t=\"s\">\n"
                "      <v>0</v>\n"
                "    </c>\n"
                "    <c r=\"D1\">\n"
                "      <v>5.0000000000</v>\n"
                "    </c>\n"
                "    <c r=\"E1\" s=\"1\">\n"
                "      <v>0.0000000000</v>\n"
                "    </c>\n"
                "  </row>\n"
                "  <row r=\"2\" spans=\"1:2\"/>\n"
                "  <row r=\"3\" spans=\"1:2\"/>\n"
                "  <row r=\"4\" spans=\"1:2\">\n"
                "    <c r=\"A4\" s=\"1\" t=\"s\">\n"
                "      <v>1</v>\n"
                "    </c>\n"
                "  </row>\n"
                "</sheetData>\n"
                "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
                "footer=\"0.3\"/>\n"
                "</worksheet>\n");
  // No columns: one column of 36.
  CMiniExcel bare(true);
  bare.GetCell(0, 0).SetText(u"only");
  EXPECT_TRUE(Has(XlsxEntry(bare, "bare", "xl/worksheets/sheet1.xml"),
                  "<dimension ref=\"A1\"/>\n<sheetViews>\n  <sheetView tabSelected=\"1\" workbookViewId=\"0\">\n"
                  "    <selection activeCell=\"A1\" sqref=\"A1\"/>\n  </sheetView>\n</sheetViews>\n"
                  "<sheetFormatPr defaultRowHeight=\"14.25\"/>\n<cols>\n  <col min=\"1\" max=\"1\" width=\"36\"/>\n"
                  "</cols>\n"));
}

// The style part: the store's codes from 164 on (currency signs tagged),
// every font with its size, colour (none for near-white and black) and
// name, and a cell format per style with its turn or the wrap.
TEST(XLSXWriter, StylePartFromTheStoreTables) {
  CMiniExcel store(true);
  const struct {
    const char* format;
    int colour;
    int rotation;
  } cells[] = {{"$#,##0", 0xFFFFFF, 0},    {"E#,##0", 0xFBFCFD, 90}, {"0.00%", 0x000000, 270},
               {"\xA3#,##0", 0xFAFAFB, 360}, {nullptr, 0x102030, 45}};
  for (uint32_t i = 0; i < sizeof(cells) / sizeof(cells[0]); ++i) {
    store.GetCell(i, 0).SetNumber(1 + i);
    if (cells[i].format)
      store.SetCellFormat(i, 0, cells[i].format);
    store.SetCellFont(i, 0, i == 4 ? "A&B" : "Arial", 200 + 20 * static_cast<int>(i), 0, cells[i].colour);
    store.SetCellRotation(i, 0, cells[i].rotation);
  }
  for (const bool wrap : {false, true}) {
    const std::string apply = wrap ? " applyAlignment=\"1\"" : "";
    const std::string level = wrap ? "><alignment wrapText=\"1\"/></xf>\n" : "/>\n";
    EXPECT_EQ(XlsxEntry(store, wrap ? "styles_wrap" : "styles", "xl/styles.xml", {}, wrap),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">\n"
              " <numFmts count=\"4\">\n"
              "   <numFmt numFmtId=\"164\" formatCode=\"[$$-809]#,##0\"/>\n"
              "   <numFmt numFmtId=\"165\" formatCode=\"[$\xE2\x82\xAC-2]#,##0\"/>\n"
              "   <numFmt numFmtId=\"166\" formatCode=\"0.00%\"/>\n"
              "   <numFmt numFmtId=\"167\" formatCode=\"[$\xC2\xA3-809]#,##0\"/>\n"
              " </numFmts>\n"
              " <fonts count=\"9\">\n"
              "   <font><sz val=\"10\"/><name val=\"Arial\"/><family val=\"2\"/></font>\n"
              "   <font><sz val=\"10\"/><name val=\"Arial\"/><family val=\"2\"/></font>\n"
              "   <font><sz val=\"10\"/><name val=\"Arial\"/><family val=\"2\"/></font>\n"
              "   <font><sz val=\"10\"/><name val=\"Arial\"/><family val=\"2\"/></font>\n"
              "   <font><sz val=\"10\"/><name val=\"Arial\"/><family val=\"2\"/></font>\n"
              "   <font><sz val=\"11\"/><name val=\"Arial\"/><family val=\"2\"/></font>\n"
              "   <font><sz val=\"12\"/><name val=\"Arial\"/><family val=\"2\"/></font>\n"
              "   <font><sz val=\"13\"/><color rgb=\"FFFAFAFB\"/><name val=\"Arial\"/><family val=\"2\"/></font>\n"
              "   <font><sz val=\"14\"/><color rgb=\"FF102030\"/><name val=\"A&amp;B\"/><family val=\"2\"/></font>\n"
              " </fonts>\n"
              " <fills count=\"1\">\n"
              "   <fill><patternFill patternType=\"none\"/></fill>\n"
              " </fills>\n"
              " <borders count=\"1\">\n"
              "   <border><left/><right/><top/><bottom/><diagonal/></border>\n"
              " </borders>\n"
              " <cellStyleXfs count=\"1\">\n"
              "   <xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>\n"
              " </cellStyleXfs>\n"
              " <cellXfs count=\"6\">\n"
              "   <xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>\n"
              "   <xf numFmtId=\"164\" fontId=\"4\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"" +
                  apply + level +
                  "   <xf numFmtId=\"165\" fontId=\"5\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                  "applyNumberFormat=\"1\"" +
                  apply + "><alignment textRotation=\"180\"/></xf>\n" +
                  "   <xf numFmtId=\"166\" fontId=\"6\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                  "applyNumberFormat=\"1\"" +
                  apply + "><alignment textRotation=\"90\"/></xf>\n" +
                  "   <xf numFmtId=\"167\" fontId=\"7\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                  "applyNumberFormat=\"1\"" +
                  apply + level +
                  "   <xf numFmtId=\"0\" fontId=\"8\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"" +
                  apply + "><alignment textRotation=\"135\"/></xf>\n" +
                  " </cellXfs>\n"
                  " <cellStyles count=\"1\">\n"
                  "   <cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>\n"
                  " </cellStyles>\n"
                  " <dxfs count=\"0\"/>\n"
                  " <tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
                  "defaultPivotStyle=\"PivotStyleLight16\"/>\n"
                  "</styleSheet>\n")
        << wrap;
  }
  // Rotations: 360 less the turn; what the file cannot hold past 180 is the
  // downward turn.
  const std::pair<int, int> turns[] = {{0, 0}, {360, 0}, {270, 90}, {180, 180}, {225, 135},
                                       {90, 180}, {45, 135}, {135, 180}, {720, 0}};
  CMiniExcel turned(true);
  for (uint32_t i = 0; i < sizeof(turns) / sizeof(turns[0]); ++i) {
    turned.GetCell(i, 0).SetText(u"t");
    turned.SetCellRotation(i, 0, turns[i].first);
  }
  std::string got;
  const std::string xml = XlsxEntry(turned, "turns", "xl/styles.xml");
  for (size_t at = xml.find("<cellXfs"); (at = xml.find("\n   <xf ", at)) != std::string::npos; ++at) {
    const size_t end = xml.find('\n', at + 1);
    const size_t r = xml.find("textRotation=\"", at);
    got += r < end ? xml.substr(r + 14, xml.find('"', r + 14) - r - 14) + " " : "0 ";
  }
  // The default format first, then one per stored rotation in the order of use.
  EXPECT_EQ(got, "0 0 0 90 180 135 180 135 180 0 ") << xml;
}

// Characters XML cannot carry (controls in a text, a font name or the
// author; bytes of a font name that are not UTF-8) are left out or become
// "?", the markup characters of a format code are escaped, and a link in
// column 0 names column A: every part still parses, and openpyxl reads the
// workbook with its texts.
TEST(XLSXWriter, HostileTextsStillMakeAWellFormedPackage) {
  CMiniExcel store(true);
  store.GetCell(0, 0).SetText(u"a\x01" u"b & <c>\x1F");
  store.GetCell(1, 0).SetNumber(2);
  store.SetCellFormat(1, 0, "0\" & <kg>\"");
  store.SetCellFont(1, 0, "Bad\xFF\x02" "Font", 200, 0, 0x102030);
  DocInfo info;
  info.Author = L"Ann\x01 & <Bo>";
  const std::string path = MakeScratchDir("xlsx_hostile") + "/h.xlsx";
  OOoCalcHelper helper(info, &store);
  helper.hyperlinkRow = 0;
  helper.hyperlinkColumn = 0;
  helper.hyperlinkTarget = "https://example.org/?a=<1>&b=\"2\"";
  helper.WriteToExcel2007(WidePath(path));
  const std::string script =
      "import openpyxl, sys, zipfile, xml.dom.minidom as m\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "for n in z.namelist():\n"
      "    m.parseString(z.read(n))\n"
      "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
      "print(repr(ws['A1'].value), ws['A1'].hyperlink.target, ws['A2'].number_format, ws['A2'].font.name)\n";
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\" '" + path + "' 2>&1"),
            "'ab & <c>' https://example.org/?a=<1>&b=\"2\" 0\" & <kg>\" Bad?Font\n");
  EXPECT_TRUE(Has(OdsEntry(path, "docProps/app.xml"), "<Company>Ann &amp; &lt;Bo&gt;</Company>"));
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
