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
// a cell show as lines; a turned cell keeps its turn and no wrap.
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
              std::string("A1 'Big\\napple' ") + (wrap ? "True" : "False") + " 0\nA2 'up' False 90\n")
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

TEST(XLSXWriter, CurrencyCodesTaggedByTheirSign) {
  const std::pair<std::string, std::string> codes[] = {
      {"$#,##0", "[$$-809]#,##0"},
      {"\xA3#,##0.00", "[$\xC2\xA3-809]#,##0.00"},
      {"\xA5#,##0", "[$\xC2\xA5-809]#,##0"},
      {"E#,##0", "[$\xE2\x82\xAC-2]#,##0"},
      {"\xC2\xA3#,##0", "[$\xC2\xA3-809]#,##0"},
      {"\xE2\x82\xAC#,##0.00", "[$\xE2\x82\xAC-2]#,##0.00"},
      {"0.00%", "0.00%"},
      {"#,##0", "#,##0"},
  };
  for (const auto& c : codes)
    EXPECT_EQ(OOoCalcHelper::RewriteFormat(c.first), c.second) << c.first;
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
       "['Sheet1', 'Sheet2', 'Sheet3'] [('A1', 12.5), ('B2', 3)]\n"},
      // The library writes an empty text as no cell at all; the table the
      // workbook names is still there.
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
       "['Sheet1', 'Sheet2', 'Sheet3'] [('A1', 12.5), ('B2', 3)]\n"},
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
       "['Sheet1', 'Sheet2', 'Sheet3'] [('A1', 12.5), ('B2', 3), ('C3', 'a < b')]\n"},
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
       "['Sheet1', 'Sheet2', 'Sheet3'] [('A1', 12.5), ('B2', 3), ('C3', 'a < b')]\n"},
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
  // A text longer than a cell holds: the earlier file stays, nothing is
  // left beside it.
  CMiniExcel wide(true);
  wide.GetCell(0, 0).SetText(u"x");
  wide.GetCell(0, 1).SetText(std::u16string(40000, u'y'));
  EXPECT_EQ(ThrownCode([&] { OOoCalcHelper(DocInfo(), &wide).WriteToExcel2007(WidePath(file)); }),
            "WRT::outDocCannotFitData");
  EXPECT_EQ(RunCommand("unzip -p '" + file + "' xl/sharedStrings.xml | grep -c '>new<'"), "1\n");
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "r.xlsx\n");
  EXPECT_EQ(ThrownCode([&] { OOoCalcHelper(DocInfo(), &store).WriteToExcel2007(L""); }), "WRT::wrongParam");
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

} // namespace
} // namespace WRT
} // namespace Brevanteclor
