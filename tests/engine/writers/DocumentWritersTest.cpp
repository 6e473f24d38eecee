#include "engine/tokens/GraphicLine.h"
#include "engine/tokens/TableGrid.h"
#include "engine/tokens/TextToken.h"
#include "engine/Initialization.h"
#include "engine/writers/document/DXFDocumentWriter.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/MarkupText.h"
#include "engine/writers/document/PDF2Document.h"
#include "engine/writers/html/PDF2HTML.h"
#include "fuzz/FuzzRichTextBodies.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PdfInputTestSupport.h"
#include "tests/engine/TokenTestSupport.h"
#include "tests/engine/writers/RtfOfPage.h"
#include "tests/engine/writers/WebPageMarkupProbe.h"
#include "tests/tools/PixelDistance.h"

#include "common/FileSystem.h"
#include "common/StringConversions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

TEST(DocumentWritersMarkup, EscapesAndLinks) {
  // RTF: braces and backslashes escaped, non-ASCII as signed \u with a "?"
  // fallback, a character beyond the first plane as its two surrogates, a
  // lone surrogate as U+FFFD, controls dropped.
  EXPECT_EQ(MarkupText::RTF(u"a\\b{c}\t\u00e9\U0001F600\x01;|\"<>&"),
            "a\\\\b\\{c\\}\\tab \\u233?\\u-10179?\\u-8704?;|\"<>&");
  EXPECT_EQ(MarkupText::RTF(std::u16string(1, char16_t(0xD800)) + u"x"), "\\u-3?x");
  EXPECT_EQ(MarkupText::RTFName(L"Ar{ial}\\;x\u00e9"), "Ar\\{ial\\}\\\\x?");
  // XML: the five entities, controls and illegal code points dropped, a lone
  // surrogate replaced, a pair kept whole.
  EXPECT_EQ(MarkupText::XML(std::u16string(u"<&>\"'\x01\x0B") + char16_t(0xDC00) + u"\U0001F600\uFFFE"),
            "&lt;&amp;&gt;&quot;&apos;\xEF\xBF\xBD\xF0\x9F\x98\x80");
  EXPECT_EQ(MarkupText::XML(L"a\x1F b"), "a b");
  const std::vector<std::pair<std::wstring, std::string>> links = {
      {L"http://example.com/a?b=1&c=2", "http://example.com/a?b=1&c=2"},
      {L"HTTPS://x.org/a b\"}{\\<>", "HTTPS://x.org/a%20b%22%7D%7B%5C%3C%3E"},
      {L"https://d\u00e9.fr/", "https://d%C3%A9.fr/"},
      {L"javascript:alert(1)", ""},
      {L"file:///etc/passwd", ""},
      {L"mailto:a@b.c", ""},
      {L"http:", ""},
      {L"", ""},
  };
  for (const auto& l : links)
    EXPECT_EQ(MarkupText::SafeLink(l.first), l.second);
  EXPECT_EQ(MarkupText::Num(1.5), "1.5");
  EXPECT_EQ(MarkupText::Num(-0.0001), "0");
  EXPECT_EQ(MarkupText::Num(2), "2");
  // Non-finite values are never written (made without dividing by zero,
  // which the sanitized build reports as a fault of the caller).
  for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(MarkupText::Num(bad), "0") << bad;
  EXPECT_EQ(MarkupText::HexColor(0x7F12AB34), "12AB34");
  // Picture bytes: two lower-case digits each, high nibble first, on one
  // line; no bytes is refused and nothing is written.
  std::ostringstream hex;
  MarkupText::HexadecimalEncoding(std::string("\x00\xAB\x0F", 3), hex);
  EXPECT_EQ(hex.str(), "00ab0f");
  std::ostringstream none;
  EXPECT_EQ(ThrownCode([&] { MarkupText::HexadecimalEncoding(std::string(), none); }), "WRT::wrongFormat");
  EXPECT_TRUE(none.str().empty());
}

TEST(DocumentWritersMarkup, DrawingTextColoursStrokesAndHeader) {
  // MTEXT: its codes' characters escaped, Latin-1 as one byte each, others
  // as their code point, controls dropped, beyond the first plane "?".
  EXPECT_EQ(DXFDocumentWriter::Text(u"a\\b{c}^J 50%\u00e9\u20ac\U0001F600\x01\t."),
            "a\\\\b\\{c\\}^ J 50%%%\xE9\\U+20AC? .");
  // Colour numbers: the plain ones, greys, the first of equal distances,
  // black and near-black as the foreground.
  const std::vector<std::pair<uint32_t, int>> colours = {
      {0xFF0000, 1}, {0x00FF00, 3}, {0x0000FF, 5}, {0x808080, 8}, {0xFFFFFF, 7}, {0x000000, 7},
      {0x080808, 7}, {0xFF8000, 30}, {0xA50000, 12}, {0xFF7F7F, 11}, {0xD6D6D6, 254}};
  for (const auto& c : colours)
    EXPECT_EQ(DXFDocumentWriter::NearestAutoCADColorIndex(c.first), c.second) << std::hex << c.first;
  // Strokes: joined end to end (the second turned round), not across a
  // colour, a width or (unless asked) a drawing order; hairlines join too;
  // a chain of 1,500 strokes is two polylines sharing a point.
  auto stroke = [](double x1, double y1, double x2, double y2, int32_t colour = 0, double width = 1, int32_t z = 0) {
    DocShape s;
    s.points = {{x1, y1}, {x2, y2}};
    s.color = colour;
    s.width = width;
    s.z = z;
    return s;
  };
  auto sizes = [](const std::vector<DocShape>& shapes) {
    std::string out;
    for (const DocShape& s : shapes)
      out += std::to_string(s.points.size()) + " ";
    return out;
  };
  const std::vector<DocShape> chain = {stroke(0, 0, 100, 0), stroke(100, 50, 100, 0), stroke(100, 50, 0, 50),
                                       stroke(0, 50, 0, 80, 0xFF0000), stroke(0, 80, 0, 90, 0xFF0000, 2),
                                       stroke(0, 90, 5, 90, 0xFF0000, 2, 7)};
  const std::vector<DocShape> joined = DXFDocumentWriter::JoinStrokes(chain, false);
  EXPECT_EQ(sizes(joined), "4 2 2 2 ");
  EXPECT_EQ(joined[0].points[2], std::make_pair(100.0, 50.0));
  EXPECT_EQ(sizes(DXFDocumentWriter::JoinStrokes(chain, true)), "4 2 3 ");
  EXPECT_EQ(sizes(DXFDocumentWriter::JoinStrokes({stroke(0, 0, 1, 0, 0, 0), stroke(1, 0, 1, 1, 0, 0)}, false)), "3 ");
  std::vector<DocShape> long_;
  for (int i = 0; i < 1500; ++i)
    long_.push_back(stroke(i, 0, i + 1, 0));
  const std::vector<DocShape> two = DXFDocumentWriter::JoinStrokes(long_, false);
  EXPECT_EQ(sizes(two), "1000 502 ");
  EXPECT_EQ(two[1].points.front(), two[0].points.back());
  // A shape of pieces is taken piece by piece; a filled one stays whole.
  DocShape pieces = stroke(0, 0, 10, 0);
  pieces.points.insert(pieces.points.end(), {{20, 20}, {30, 20}});
  pieces.starts = {2};
  DocShape area;
  area.filled = true;
  area.points = {{0, 0}, {5, 0}, {5, 5}};
  EXPECT_EQ(sizes(DXFDocumentWriter::JoinStrokes({pieces, area}, false)), "2 2 3 ");
  // The header: the seed right-aligned in its 8 places, the units and the
  // view where the template has them; too long a seed fails, a view
  // number longer than its field leaves the template's.
  StartedEngine engine;
  std::string header;
  KOB::FileReadContent(GetResourceFullPath(L"DXF/Header", false), header);
  DXFDocumentWriter::Settings inches;
  inches.millimetres = false;
  const std::string patched = DXFDocumentWriter::PatchHeader(header, false, inches, 1234, 612, 792);
  ASSERT_EQ(patched.size(), header.size());
  const size_t seed = patched.find("$HANDSEED");
  EXPECT_EQ(patched.substr(seed, 26), "$HANDSEED\r\n  5\r\n    1234\r\n");
  const size_t units = patched.find("$INSUNITS");
  EXPECT_EQ(patched.substr(units, 24), "$INSUNITS\r\n 70\r\n     1\r\n");
  const size_t view = patched.find("AcDbViewportTableRecord");
  EXPECT_EQ(view, 8161u);
  EXPECT_EQ(patched.substr(view + 97, 17), "4.250000000000000");
  EXPECT_EQ(patched.substr(view + 121, 17), "5.500000000000000");
  EXPECT_EQ(patched.substr(view + 268, 17), "12.38900000000000");
  EXPECT_EQ(ThrownCode([&] { DXFDocumentWriter::PatchHeader(header, false, inches, 123456789, 612, 792); }),
            "WRT::unknown");
  DXFDocumentWriter::Settings far;
  far.shiftX = 1e14;
  const std::string kept = DXFDocumentWriter::PatchHeader(header, false, far, 1, 612, 792);
  EXPECT_EQ(kept.substr(view + 97, 17), "0.000000000000000");
  EXPECT_EQ(kept.substr(units, 24), "$INSUNITS\r\n 70\r\n     4\r\n");
  // The coloured header's view lies elsewhere: the plain header patched as
  // coloured keeps its view.
  EXPECT_EQ(DXFDocumentWriter::PatchHeader(header, true, inches, 1, 612, 792).substr(view + 97, 17),
            "0.000000000000000");
}

TEST(DocumentWritersMarkup, WebPageFontsTakeTheirFaceAndStyleFromTheirNames) {
  StartedEngine engine;
  Options options;
  WebPageMarkupProbe writer(std::make_shared<FontTrackers>(), options);
  // The family: a common face the name holds, else the name quoted as it
  // is (a subset's tag, other scripts, any CSS punctuation). Only a name
  // that could end the quoted string or the style element it stands in
  // ("</style>" would let the document's font name write markup of its own)
  // is no family.
  const std::vector<std::pair<std::wstring, std::wstring>> faces = {
      {L"Arial-BoldItalic", L"Arial,serif"},
      {L"Courier-Oblique", L"Courier New,serif"},
      {L"TimesNewRomanPSMT", L"Times,serif"},
      {L"Tahoma", L"Tahoma,serif"},
      {L"AGaramondPro-Regular", L"Garamond,serif"},
      {L"Verdana", L"\"Verdana\",serif"},
      {L"DejaVu Sans", L"\"DejaVu Sans\",serif"},
      {L"ABCDEF+DejaVuSans-Bold", L"\"ABCDEF+DejaVuSans-Bold\",serif"},
      {L"x';}body{", L"\"x';}body{\",serif"},
      {L"\u660E\u671D", L"\"\u660E\u671D\",serif"},
      {L"Odd\"Name", L"serif"},
      {L"a</style>", L"serif"},
      {L"back\\slash", L"serif"},
      {L"two\nlines", L"serif"},
  };
  for (const auto& f : faces)
    EXPECT_EQ(writer.GetFontFace(f.first), f.second) << KOB::WStrToU8Sys(f.first);
  const std::vector<std::pair<std::wstring, std::wstring>> styles = {
      {L"Arial-BoldItalic", L"italic"}, {L"Courier-Oblique", L"oblique"}, {L"Verdana", L"normal"}};
  for (const auto& f : styles)
    EXPECT_EQ(writer.GetFontStyle(f.first), f.second);
  EXPECT_EQ(ThrownCode([&] { writer.GetFontFace(L""); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { writer.GetFontStyle(L""); }), "WRT::wrongParam");
  EXPECT_EQ(writer.GetClassName(5), L"cls_005");
  EXPECT_EQ(writer.GetClassName(7), L"cls_007");
  EXPECT_EQ(writer.GetClassName(1234), L"cls_1234");
}

// A document of given tokens: two pages of hostile text.
void AddHostilePages(TestDocument& doc) {
  auto page = doc.AddPage(612, 792, 0);
  const std::vector<std::u16string> texts = {
      u"Quote \"<tag>&amp; {brace} back\\slash ;|",
      u"controls \x01\x02\x1B and tab\tend",
      std::u16string(u"astral \U0001F600 lone ") + char16_t(0xD801) + u" \u9FFF \uFFFF",
      u"see http://example.com/a\"}b and javascript:alert(1)",
  };
  for (size_t i = 0; i < texts.size(); ++i) {
    const double y = 72 + 20.0 * static_cast<double>(i);
    page->AddText(texts[i], UnrotatedRect(72, y, 72 + 6.0 * static_cast<double>(texts[i].size()), y + 12),
                  static_cast<int32_t>(i + 1), 1);
  }
  page->Select();
  auto second = doc.AddPage(200, 100, 90);
  second->AddText(u"turned page", UnrotatedRect(10, 10, 76, 22), 1, 1);
  second->Select();
}

std::string PackageProblems(const std::string& path) {
  // Every XML part well-formed (xmllint), the archive sound (zipfile).
  return RunCommand("/usr/bin/python3 -c \"import zipfile,subprocess,sys\nz=zipfile.ZipFile(sys.argv[1])\n"
                    "assert z.testzip() is None\nfor n in z.namelist():\n"
                    " if n.endswith(('.xml','.rels')):\n"
                    "  p=subprocess.run(['xmllint','--noout','-'],input=z.read(n),capture_output=True)\n"
                    "  print(n, p.stderr.decode()[:200]) if p.returncode else None\" '" +
                    path + "' 2>&1");
}

TEST(DocumentWriters, HostileTextInEveryFormat) {
  StartedEngine engine;
  TestDocument doc;
  AddHostilePages(doc);
  const std::string dir = MakeScratchDir("doc_writers_hostile");
  const std::wstring folder = WidePath(dir);
  KOB::U8String memory;
  doc.ConvertToRTF(memory, nullptr);
  const std::string rtf(memory.begin(), memory.end());
  EXPECT_EQ(rtf.compare(0, 6, "{\\rtf1"), 0);
  EXPECT_NE(rtf.find("back\\\\slash ;|"), std::string::npos);
  EXPECT_NE(rtf.find("\\{brace\\}"), std::string::npos);
  // The refused address makes no field; the http one is encoded inside its field.
  EXPECT_EQ(rtf.find("javascript:alert(1)\""), std::string::npos);
  EXPECT_EQ(rtf.find("a\"}b\""), std::string::npos);
  // Every byte is 7-bit, and braces balance.
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    EXPECT_LT(static_cast<unsigned char>(rtf[i]), 0x80u);
    if (rtf[i] == '\\') {
      ++i;
    } else if (rtf[i] == '{') {
      ++depth;
    } else if (rtf[i] == '}') {
      EXPECT_GE(--depth, 0);
    }
  }
  EXPECT_EQ(depth, 0);

  doc.ConvertToRTF(folder + L"/h.rtf", nullptr, Document::rtfStandard);
  EXPECT_EQ(ReadBytes(dir + "/h.rtf"), rtf) << "the in-memory RTF equals the file";
  doc.ConvertToRTF(folder + L"/e.rtf", nullptr, Document::rtfExact);
  // A formatting value beyond the named ones is the standard formatting.
  doc.ConvertToRTF(folder + L"/o.rtf", nullptr, static_cast<Document::RTFFormatting>(3));
  EXPECT_EQ(ReadBytes(dir + "/o.rtf"), rtf);
  for (const char* name : {"h.rtf", "e.rtf"}) {
    int status = -1;
    const std::string text = RunCommand("unrtf --text '" + dir + "/" + name + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << name;
    EXPECT_NE(text.find("back\\slash"), std::string::npos) << name << text;
    EXPECT_NE(text.find("turned page"), std::string::npos) << name;
  }
  doc.ConvertToDOCX(folder + L"/h.docx", nullptr, Document::docxStandard);
  doc.ConvertToDOCX(folder + L"/e.docx", nullptr, Document::docxExact);
  doc.ConvertToODT(folder + L"/h.odt", nullptr);
  doc.ConvertToPPTX(folder + L"/h.pptx", nullptr);
  for (const char* name : {"h.docx", "e.docx", "h.odt", "h.pptx"})
    EXPECT_EQ(PackageProblems(dir + "/" + name), "") << name;
  const std::string docxText = RunCommand("/usr/bin/python3 -c \"import docx,sys\nprint('|'.join(p.text for p in "
                                          "docx.Document(sys.argv[1]).paragraphs))\" '" +
                                          dir + "/h.docx' 2>&1");
  EXPECT_NE(docxText.find("Quote \"<tag>&amp; {brace} back\\slash ;|"), std::string::npos) << docxText;
  EXPECT_NE(docxText.find("\xF0\x9F\x98\x80"), std::string::npos) << docxText;
  // No relationship to a refused scheme.
  const std::string rels = RunCommand("unzip -p '" + dir + "/h.docx' word/_rels/document.xml.rels");
  EXPECT_NE(rels.find("styles.xml"), std::string::npos) << rels;
  EXPECT_EQ(rels.find("javascript"), std::string::npos);
  const std::string odtText =
      RunCommand("/usr/bin/python3 -c \"from odf import opendocument,teletype,text\nimport sys\n"
                 "d=opendocument.load(sys.argv[1])\nprint('|'.join(teletype.extractText(p) "
                 "for p in d.getElementsByType(text.P)))\" '" +
                 dir + "/h.odt' 2>&1");
  EXPECT_NE(odtText.find("turned page"), std::string::npos) << odtText;
  std::vector<std::wstring> files;
  // One drawing per page, numbered; ezdxf reads both without audit errors.
  doc.ConvertToDXF(folder, L"h.dxf", files, nullptr);
  EXPECT_EQ(files, (std::vector<std::wstring>{folder + L"/h-1.dxf", folder + L"/h-2.dxf"}));
  const std::string dxf = RunCommand("/usr/bin/python3 -c \"import ezdxf,sys\nfor f in sys.argv[1:]:\n"
                                     " d=ezdxf.readfile(f)\n a=d.audit()\n print(len(a.errors), '|'.join("
                                     "e.plain_text() for e in d.modelspace().query('MTEXT')))\" '" +
                                     dir + "/h-1.dxf' '" + dir + "/h-2.dxf' 2>&1");
  // The characters MTEXT reads as codes come back as themselves.
  EXPECT_NE(dxf.find("0 Quote \"<tag>&amp; {brace} back\\slash ;|"), std::string::npos) << dxf;
  EXPECT_NE(dxf.find("astral ? lone \\U+FFFD \\U+9FFF |"), std::string::npos) << dxf;
  EXPECT_NE(dxf.find("\n0 turned page\n"), std::string::npos) << dxf;
  // Without a folder the name stands alone: the files land where the process is.
  {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const std::string code = ThrownCode([&] { doc.ConvertToDXF(L"", L"n.dxf", files, nullptr); });
    std::filesystem::current_path(before);
    EXPECT_EQ(code, "");
    EXPECT_EQ(files, (std::vector<std::wstring>{L"n-1.dxf", L"n-2.dxf"}));
    EXPECT_FALSE(ReadBytes(dir + "/n-2.dxf").empty());
  }
  // Names that would leave the folder.
  for (const wchar_t* name : {L"../x.dxf", L"a/b.dxf", L"..", L""})
    EXPECT_EQ(ThrownCode([&] { doc.ConvertToDXF(folder, name, files, nullptr); }), "WRT::wrongParam");
  EXPECT_TRUE(files.empty());
  Options options = doc.GetOptions();
  options.SetMultOutputFileNameDelim(L"..");
  doc.SetOptions(options);
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToDXF(folder, L"y.dxf", files, nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([] { Options().SetMultOutputFileNameDelim(L"/../"); }), "WRT::wrongParam");
  // The web page names its pictures with the separator and its resource
  // folder with the suffix; neither can hold a separator of folders, so a
  // separator or suffix of dots only makes names beside the page.
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToHTML(folder + L"/h.html", files, nullptr, Document::TextAndGraphics); }),
            "");
  EXPECT_EQ(files, (std::vector<std::wstring>{folder + L"/h.html", folder + L"/h_files/"}));
  options.SetMultOutputFileNameDelim(L"-");
  for (const wchar_t* postfix : {L"/../x", L"a\\b"})
    EXPECT_EQ(ThrownCode([&] { Options().SetResDirNamePostfix(postfix); }), "WRT::wrongParam");
  options.SetResDirNamePostfix(L"..");
  doc.SetOptions(options);
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToHTML(folder + L"/d.html", files, nullptr, Document::TextAndGraphics); }),
            "");
  EXPECT_EQ(files, (std::vector<std::wstring>{folder + L"/d.html", folder + L"/d../"}));
  EXPECT_TRUE(KOB::IsDir(WidePath(dir + "/d..")));
  KOB::FileRemove(WidePath(dir + "/h.html"));
  KOB::DirRemove(WidePath(dir + "/h_files"), true);
  options.SetResDirNamePostfix(L"_files");
  doc.SetOptions(options);
  // Pages of given tokens have no background: the page and its (empty) folder.
  doc.ConvertToHTML(folder + L"/h.html", files, nullptr, Document::TextAndGraphics);
  EXPECT_EQ(files, (std::vector<std::wstring>{folder + L"/h.html", folder + L"/h_files/"}));
  EXPECT_EQ(RunCommand("ls -A '" + dir + "/h_files'"), "");
  int status = -1;
  const std::string tidy = RunCommand("tidy -q -e '" + dir + "/h.html' 2>&1", &status);
  EXPECT_LT(WEXITSTATUS(status), 2) << tidy;
  EXPECT_EQ(RunCommand("xmllint --html --noout '" + dir + "/h.html' 2>&1"), "");
}

TEST(DocumentWriters, FailuresKeepExistingTargets) {
  StartedEngine engine;
  TestDocument doc;
  AddHostilePages(doc);
  const std::string dir = MakeScratchDir("doc_writers_failures");
  const std::wstring folder = WidePath(dir);
  std::vector<std::wstring> files;
  struct Case {
    const char* name;
    std::function<void(const std::wstring&, ProgressMonitor*)> convert;
  };
  const std::vector<Case> cases = {
      {"a.rtf", [&](const std::wstring& p, ProgressMonitor* m) { doc.ConvertToRTF(p, m, Document::rtfStandard); }},
      {"b.rtf", [&](const std::wstring& p, ProgressMonitor* m) { doc.ConvertToRTF(p, m, Document::rtfExact); }},
      {"a.docx", [&](const std::wstring& p, ProgressMonitor* m) { doc.ConvertToDOCX(p, m, Document::docxStandard); }},
      {"b.docx", [&](const std::wstring& p, ProgressMonitor* m) { doc.ConvertToDOCX(p, m, Document::docxExact); }},
      {"a.odt", [&](const std::wstring& p, ProgressMonitor* m) { doc.ConvertToODT(p, m); }},
      {"a.pptx", [&](const std::wstring& p, ProgressMonitor* m) { doc.ConvertToPPTX(p, m); }},
      {"a.odp", [&](const std::wstring& p, ProgressMonitor* m) { doc.ConvertToODP(p, m); }},
      {"s.rtf", [&](const std::wstring& p, ProgressMonitor* m) { doc.ConvertToRTF(p, m, Document::rtfSimple); }},
      {"a-1.dxf", [&](const std::wstring& p,
                      ProgressMonitor* m) { doc.ConvertToDXF(p.substr(0, p.rfind(L'/')), L"a.dxf", files, m); }},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "/" + c.name;
    KOB::FileWriteContent(WidePath(path), std::string("old bytes"));
    // Cancelled after the first page: the old file stays as it was.
    RecordingMonitor monitor;
    monitor.abortAtPoll = 2;
    EXPECT_EQ(ThrownCode([&] { c.convert(WidePath(path), &monitor); }), "KOB::aborted") << c.name;
    EXPECT_EQ(ReadBytes(path), "old bytes") << c.name;
    // A folder that does not exist: an error, nothing made.
    EXPECT_NE(ThrownCode([&] { c.convert(WidePath(dir + "/none/" + c.name), nullptr); }), "") << c.name;
    // A finished conversion replaces the file.
    c.convert(WidePath(path), nullptr);
    EXPECT_NE(ReadBytes(path), "old bytes") << c.name;
  }
  // A web page keeps a folder of pictures beside it: an existing page is
  // replaced with its folder once the new one is complete; a folder without
  // its page is refused before anything is drawn, and whatever a failed or
  // cancelled page made goes again.
  auto html = [&](const std::string& name, ProgressMonitor* m) {
    doc.ConvertToHTML(WidePath(dir + "/" + name), files, m, Document::TextAndGraphics);
  };
  KOB::FileWriteContent(WidePath(dir + "/a.html"), std::string("old bytes"));
  {
    RecordingMonitor cancel;
    cancel.abortAtPoll = 2;
    EXPECT_EQ(ThrownCode([&] { html("a.html", &cancel); }), "KOB::aborted");
    EXPECT_EQ(ReadBytes(dir + "/a.html"), "old bytes");
    EXPECT_FALSE(Exists(dir + "/a_files"));
  }
  html("a.html", nullptr);
  EXPECT_NE(ReadBytes(dir + "/a.html").find("turned page"), std::string::npos);
  KOB::FileWriteContent(WidePath(dir + "/a_files/stray.jpg"), std::string("old picture"));
  html("a.html", nullptr);
  EXPECT_EQ(files, (std::vector<std::wstring>{WidePath(dir + "/a.html"), WidePath(dir + "/a_files/")}));
  EXPECT_FALSE(Exists(dir + "/a_files/stray.jpg"));
  KOB::DirCreate(WidePath(dir + "/c_files"));
  KOB::FileWriteContent(WidePath(dir + "/c_files/background.jpg"), std::string("old picture"));
  // A folder left without its page is an earlier conversion's too: the new
  // page and folder replace it whole.
  EXPECT_EQ(ThrownCode([&] { html("c.html", nullptr); }), "");
  EXPECT_EQ(files, (std::vector<std::wstring>{WidePath(dir + "/c.html"), WidePath(dir + "/c_files/")}));
  EXPECT_FALSE(Exists(dir + "/c_files/background.jpg"));
  RecordingMonitor monitor;
  monitor.abortAtPoll = 2;
  EXPECT_EQ(ThrownCode([&] { html("b.html", &monitor); }), "KOB::aborted");
  EXPECT_NE(ThrownCode([&] { html("none/b.html", nullptr); }), "");
  EXPECT_TRUE(files.empty());
  EXPECT_FALSE(Exists(dir + "/b.html"));
  EXPECT_FALSE(Exists(dir + "/b_files"));
  html("b.html", nullptr);
  EXPECT_EQ(files, (std::vector<std::wstring>{WidePath(dir + "/b.html"), WidePath(dir + "/b_files/")}));
  EXPECT_NE(ReadBytes(dir + "/b.html").find("turned page"), std::string::npos);
  const std::string listing = RunCommand("ls -A '" + dir + "'");
  EXPECT_EQ(listing, "a-1.dxf\na-2.dxf\na.docx\na.html\na.odp\na.odt\na.pptx\na.rtf\na_files\nb.docx\nb.html\n"
                     "b.rtf\nb_files\nc.html\nc_files\ns.rtf\n");
  // Not part of the program: refused before anything is written.
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToDWG(folder, L"s.dwg", files, nullptr); }), "WRT::featureNotAvailable");
  // Pages that are not drawn from a PDF have no picture: refused at once.
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToPNG(folder, L"s.png", files, nullptr); }), "WRT::wrongParam");
  EXPECT_TRUE(files.empty());
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), listing);
}

// Word processors place their pages within 31680 twips: a page beyond 1582
// points a side fails RTF and DOCX, file and memory alike, with no file
// left, while the formats without that limit still take it.
TEST(DocumentWriters, PagesBeyondTheWordProcessorsPaperAreRefused) {
  StartedEngine engine;
  const std::string dir = MakeScratchDir("doc_writers_too_large");
  struct Size {
    double width, height;
    bool fits;
  } sizes[] = {{1582, 1582, true}, {1582.5, 792, false}, {1583, 792, false}, {612, 1583, false}, {3000, 3000, false}};
  for (const Size& size : sizes) {
    TestDocument doc;
    auto first = doc.AddPage(612, 792, 0);
    first->AddText(u"first page", UnrotatedRect(72, 72, 150, 84), 1, 1);
    first->Select();
    auto large = doc.AddPage(size.width, size.height, 0);
    large->AddText(u"large page", UnrotatedRect(72, 72, 150, 84), 1, 1);
    large->Select();
    const std::string tag =
        std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
    struct Case {
      const char* name;
      bool limited;
      std::function<void(const std::wstring&)> convert;
    };
    std::vector<std::wstring> files;
    const std::vector<Case> cases = {
        {"a.rtf", true, [&](const std::wstring& p) { doc.ConvertToRTF(p, nullptr, Document::rtfStandard); }},
        {"b.rtf", true, [&](const std::wstring& p) { doc.ConvertToRTF(p, nullptr, Document::rtfExact); }},
        {"a.docx", true, [&](const std::wstring& p) { doc.ConvertToDOCX(p, nullptr, Document::docxStandard); }},
        {"b.docx", true, [&](const std::wstring& p) { doc.ConvertToDOCX(p, nullptr, Document::docxExact); }},
        {"a.odt", false, [&](const std::wstring& p) { doc.ConvertToODT(p, nullptr); }},
        {"a.pptx", false, [&](const std::wstring& p) { doc.ConvertToPPTX(p, nullptr); }},
        {"a-1.dxf", false,
         [&](const std::wstring& p) { doc.ConvertToDXF(p.substr(0, p.rfind(L'/')), L"a.dxf", files, nullptr); }},
    };
    for (const Case& c : cases) {
      const std::string path = dir + "/" + tag + "-" + c.name;
      const std::string want = c.limited && !size.fits ? "WRT::outDocCannotFitData" : "";
      EXPECT_EQ(ThrownCode([&] { c.convert(WidePath(path)); }), want) << tag << " " << c.name;
      if (std::string(c.name).find(".dxf") == std::string::npos) {
        EXPECT_EQ(Exists(path), want.empty()) << tag << " " << c.name;
      }
    }
    const std::string earlier = "earlier text";
    KOB::U8String memory(earlier.begin(), earlier.end());
    const std::string want = size.fits ? "" : "WRT::outDocCannotFitData";
    EXPECT_EQ(ThrownCode([&] { doc.ConvertToRTF(memory, nullptr); }), want) << tag;
    EXPECT_EQ(memory.empty(), !size.fits) << tag;
  }
}

// The converter's own refusals, before anything is drawn: no pages, no
// path (the type asked for as the datum), a page too large for the word
// processors (its number as the datum).
TEST(DocumentWriters, RefusalsNameWhatWasAsked) {
  StartedEngine engine;
  TestDocument doc;
  auto small = doc.AddPage(612, 792, 0);
  auto large = doc.AddPage(1583, 792, 0);
  ConversionPages pages(2);
  pages[0].page = small;
  pages[1].page = large;
  const Options& options = doc.GetOptions();
  const std::string dir = MakeScratchDir("doc_writers_refusals");
  struct Case {
    PDF2Document::ConversionType type;
    bool withPages;
    std::string path;
    std::string error;
  };
  const std::vector<Case> cases = {
      {PDF2Document::DOCX, false, dir + "/a.docx", "WRT::operationNotAvailable||"},
      {PDF2Document::DOCX, true, "", "WRT::wrongParam|6|"},
      {PDF2Document::DOCXExact, true, "", "WRT::wrongParam|7|"},
      {PDF2Document::PPTX, true, "", "WRT::wrongParam|16|"},
      {PDF2Document::ODT, true, "", "WRT::wrongParam|17|"},
      {PDF2Document::RTF, true, "", "WRT::wrongParam|0|"},
      {PDF2Document::RTFExact, true, dir + "/b.rtf", "WRT::outDocCannotFitData|2|"},
      {PDF2Document::DOCX, true, dir + "/b.docx", "WRT::outDocCannotFitData|2|"},
  };
  for (const Case& c : cases) {
    const ConversionPages none;
    EXPECT_EQ(TokenTestSupport::ErrorOf([&] {
                PDF2Document(DocInfo(), c.withPages ? pages : none, options, c.type, WidePath(c.path), nullptr,
                             nullptr);
              }),
              c.error)
        << c.type << " " << c.path;
  }
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "");
}

// A token's natural width is its characters' advances in the conversion's
// fonts at half-point sizes; a character the face cannot measure counts the
// room up to the next character (the token's right edge after the last one,
// the blank's start before a trailing blank left out), a code above 255 one
// and a half times that. The width is kept on the token and given again from
// there; a FontID without a tracker adds nothing.
TEST(DocumentWriters, NaturalWidthsAreMeasuredOnceInTheTokensFonts) {
  StartedEngine engine;
  auto pdf = PdfInputTest::Open(PdfInputTest::OnePage("BT /F1 12 Tf 72 700 Td (Hi) Tj ET"));
  ConversionPages pages(1);
  pages[0].page = pdf->GetPDFPage(1);
  KOB::U8String memory;
  PDF2Document doc(DocInfo(), pages, pdf->GetOptions(), PDF2Document::RTF, L"", &memory, nullptr);
  // FontID 2: the conversion's first tracker, Courier at 12 points.
  std::unique_ptr<TextToken> letter(TokenTestSupport::MakeText(u"H", 100, 10, 100, 10, 2, 12));
  const double twelve = doc.NaturalWidth(*letter);
  EXPECT_GT(twelve, 0);
  // The conversion's rounding makes the size 12.5 half-points of 25.
  Options rounded(pdf->GetOptions());
  rounded.SetFontRoundUpValueRTF(0.5);
  PDF2Document roundedDoc(DocInfo(), pages, rounded, PDF2Document::RTF, L"", &memory, nullptr);
  std::unique_ptr<TextToken> again(TokenTestSupport::MakeText(u"H", 100, 10, 100, 10, 2, 12));
  EXPECT_NEAR(roundedDoc.NaturalWidth(*again), twelve * 12.5 / 12, 1e-9);
  struct Case {
    const char* name;
    std::u16string text;
    FontID font;
    double width;
  } cases[] = {
      {"unmeasured last character", u"\uE000", 2, 30},
      {"unmeasured before a trailing blank", u"\uE000 ", 2, 30},
      {"two unmeasured", u"\uE000\uE000", 2, 60},
      {"no tracker", u"AB", 999, 0},
      {"no font", u"AB", 0, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TextToken> t(TokenTestSupport::MakeText(c.text, 100, 20, 100, 10, c.font, 12));
    EXPECT_NEAR(doc.NaturalWidth(*t), c.width, 1e-9) << c.name;
  }
  // A token placed beyond a float's range has no width to give: 0, never a
  // non-finite width that would reach the written scales.
  std::unique_ptr<TextToken> far(
      TokenTestSupport::MakeText(u"\uE000", std::numeric_limits<float>::infinity(), 20, 100, 10, 2, 12));
  EXPECT_EQ(doc.NaturalWidth(*far), 0);
  // Nor a negative one from glyphs placed right to left, whose fallback
  // advances run backwards.
  std::unique_ptr<TextToken> backwards(TokenTestSupport::MakeText(u"\uE000", 100, -20, 100, 10, 2, 12));
  EXPECT_EQ(doc.NaturalWidth(*backwards), 0);
  // Measured once: moving the characters later changes nothing, and a
  // width already kept is the answer.
  std::unique_ptr<TextToken> kept(TokenTestSupport::MakeText(u"\uE000", 100, 20, 100, 10, 2, 12));
  EXPECT_NEAR(doc.NaturalWidth(*kept), 30, 1e-9);
  EXPECT_NEAR(kept->measuredLength, 30, 1e-9);
  kept->right = 200;
  EXPECT_NEAR(doc.NaturalWidth(*kept), 30, 1e-9);
  kept->measuredLength = 42;
  EXPECT_EQ(doc.NaturalWidth(*kept), 42);
}

// A page too large for the word processors is refused in its turn, before
// its drawing is asked for: a drawing that would fail does not hide the
// refusal, with the pages drawn ahead or one at a time.
TEST(DocumentWriters, ATooLargePageIsRefusedBeforeItIsDrawn) {
  StartedEngine engine;
  for (const bool threaded : {false, true}) {
    Options options;
    options.SetMultithreadedConversion(threaded);
    TestDocument doc(options);
    auto small = doc.AddPage(612, 792, 0);
    small->AddText(u"first page", UnrotatedRect(72, 72, 150, 84), 1, 1);
    small->Select();
    auto large = doc.AddPage(1583, 792, 0);
    large->AddText(u"large page", UnrotatedRect(72, 72, 150, 84), 1, 1);
    large->Select();
    large->SetFailDrawing(true);
    ConversionPages pages(2);
    pages[0].page = small;
    pages[1].page = large;
    const std::string dir = MakeScratchDir("doc_writers_large_undrawn");
    for (const PDF2Document::ConversionType type : {PDF2Document::RTF, PDF2Document::DOCXExact}) {
      EXPECT_EQ(TokenTestSupport::ErrorOf([&] {
                  PDF2Document(DocInfo(), pages, doc.GetOptions(), type, WidePath(dir + "/a.out"), nullptr, nullptr);
                }),
                "WRT::outDocCannotFitData|2|")
          << type << " " << threaded;
    }
    if (!threaded) {
      EXPECT_EQ(large->GetDrawCount(), 0u);
    }
    // The formats without that limit meet the page's failing drawing.
    EXPECT_EQ(TokenTestSupport::ErrorOf([&] {
                PDF2Document(DocInfo(), pages, doc.GetOptions(), PDF2Document::ODT, WidePath(dir + "/a.odt"), nullptr,
                             nullptr);
              }).rfind("WRT::pdfSyntax", 0),
              0u)
        << threaded;
    EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "");
  }
}

// An empty path reaches each writer, which refuses it; the XML document
// is refused before its writer, whose empty path is its in-memory road
// (the text would be dropped and the call end as if a file were written).
TEST(DocumentWriters, EmptyPathsAreRefusedOnEveryFileRoad) {
  StartedEngine engine;
  TestDocument doc;
  auto page = doc.AddPage(612, 792, 0);
  page->AddText(u"plain words", UnrotatedRect(72, 72, 138, 84), 1, 1);
  page->Select();
  std::vector<std::wstring> files;
  const std::vector<std::pair<const char*, std::function<void()>>> roads = {
      {"rtf simple", [&] { doc.ConvertToRTF(L"", nullptr, Document::rtfSimple); }},
      {"rtf", [&] { doc.ConvertToRTF(L"", nullptr, Document::rtfStandard); }},
      {"rtf exact", [&] { doc.ConvertToRTF(L"", nullptr, Document::rtfExact); }},
      {"docx", [&] { doc.ConvertToDOCX(L"", nullptr, Document::docxStandard); }},
      {"odt", [&] { doc.ConvertToODT(L"", nullptr); }},
      {"pptx", [&] { doc.ConvertToPPTX(L"", nullptr); }},
      {"odp", [&] { doc.ConvertToODP(L"", nullptr); }},
      {"html", [&] { doc.ConvertToHTML(L"", files, nullptr, Document::TextAndGraphics); }},
      {"xml", [&] { doc.ConvertToXMLDocument(L"", files, nullptr); }},
  };
  for (const auto& road : roads) {
    files = {L"stale"};
    EXPECT_EQ(ThrownCode(road.second), "WRT::wrongParam") << road.first;
    // The roads that list their files leave the list empty.
    const std::string name = road.first;
    if (name == "html" || name == "xml") {
      EXPECT_TRUE(files.empty()) << road.first;
    }
  }
}

TEST(DocumentWriters, ProgressTakesFourStepsAPageAndNoneForASinglePage) {
  StartedEngine engine;
  struct Case {
    int pages;
    std::vector<int64_t> positions;
  } cases[] = {{1, {}}, {2, {125, 250, 375, 500, 625, 750, 875, 1000}}};
  for (const Case& c : cases) {
    TestDocument doc;
    for (int i = 0; i < c.pages; ++i)
      doc.AddPage(612, 792, 0);
    doc.Select();
    RecordingMonitor monitor;
    KOB::U8String out;
    doc.ConvertToRTF(out, &monitor);
    EXPECT_EQ(monitor.positions, c.positions) << c.pages;
    EXPECT_FALSE(out.empty());
  }
}

std::string Probe() { return std::string(TOVI_BIN_DIR) + "/wrtprobe"; }
std::string Corpus(const std::string& name) { return std::string(TOVI_CORPUS_DIR) + "/sample-files/" + name; }

// What the word-processor RTF marks reaches LibreOffice as marks, not as
// text: each page opens with a bookmark of its number, and a link is a
// field. A text reader that skips what it does
// not know shows no bookmark name.
TEST(DocumentWriters, RichTextMarksReadBackAsMarks) {
  const std::string dir = MakeScratchDir("doc_writers_rtf_marks");
  struct Case {
    const char* source;
    const char* mark;
    const char* found;
  };
  const Case cases[] = {
      {"004-pdflatex-4-pages/pdflatex-4-pages.pdf", "<text:bookmark [^>]*>",
       "<text:bookmark text:name=\"Pg1\"/>\n<text:bookmark text:name=\"Pg2\"/>\n"
       "<text:bookmark text:name=\"Pg3\"/>\n<text:bookmark text:name=\"Pg4\"/>\n"},
      {"016-libre-office-link/libre-office-link.pdf", "<text:a [^>]*>",
       "<text:a xlink:type=\"simple\" xlink:href=\"https://martin-thoma.com/\" text:style-name=\"Default_20_Style\" "
       "text:visited-style-name=\"Default_20_Style\">\n"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = "m" + std::to_string(i);
    int status = -1;
    RunCommand("'" + Probe() + "' convert '" + Corpus(cases[i].source) + "' --to rtf --out '" + dir + "/" + name +
                   ".rtf'",
               &status);
    ASSERT_EQ(status, 0) << cases[i].source;
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to odt " + name + ".rtf >/dev/null 2>&1");
    EXPECT_EQ(RunCommand("unzip -p '" + dir + "/" + name + ".odt' content.xml | grep -o '" + cases[i].mark + "'"),
              cases[i].found)
        << cases[i].source;
    EXPECT_EQ(RunCommand("unrtf --text '" + dir + "/" + name + ".rtf' | grep -c 'Pg[0-9]\\|HYPERLINK'"), "0\n")
        << cases[i].source;
  }
}

// Every relationship id a part uses is one of its relationships, and the ids
// are those that Office's own packages carry: the presentation's slides from
// rId2 and its four property parts after them, every slide on the blank
// layout with its pictures from rId2 and its links after them, the DOCX
// document's five fixed parts under rId1 to rId8 and what the pages add from
// rId9. The slide size is that of the page written last.
TEST(DocumentWriters, PackageRelationshipIdsResolve) {
  StartedEngine engine;
  TestDocument doc;
  AddHostilePages(doc);
  const std::string dir = MakeScratchDir("doc_writers_rels");
  doc.ConvertToPPTX(WidePath(dir) + L"/h.pptx", nullptr);
  {
    std::ofstream script(dir + "/rels.py");
    script << "import posixpath,re,sys,zipfile\n"
              "z=zipfile.ZipFile(sys.argv[1])\n"
              "names=set(z.namelist())\n"
              "def rels(part):\n"
              " d,b=posixpath.split(part)\n"
              " n=posixpath.join(d,'_rels',b+'.rels')\n"
              " if n not in names: return {}\n"
              " t=z.read(n).decode()\n"
              " ids=re.findall(r'Id=\"([^\"]+)\"',t)\n"
              " if len(ids)!=len(set(ids)): print('repeated id in',n)\n"
              " return dict(re.findall(r'Id=\"([^\"]+)\"[^>]*Target=\"([^\"]+)\"',t))\n"
              "for part in sorted(names):\n"
              " if not part.endswith('.xml'): continue\n"
              " known=rels(part)\n"
              " for used in re.findall(r'r:(?:id|embed)=\"([^\"]+)\"',z.read(part).decode()):\n"
              "  if used not in known: print(part,'uses',used)\n"
              "for part in ('ppt/presentation.xml','ppt/slides/slide1.xml','word/document.xml'):\n"
              " if part in names: print(part, sorted(rels(part).items()))\n"
              "if 'ppt/presentation.xml' in names:\n"
              " print(re.search(r'<p:sldSz[^>]*>',z.read('ppt/presentation.xml').decode()).group(0))\n";
  }
  const std::string hostile = RunCommand("/usr/bin/python3 '" + dir + "/rels.py' '" + dir + "/h.pptx' 2>&1");
  EXPECT_NE(hostile.find("ppt/presentation.xml [('rId1', 'slideMasters/slideMaster1.xml'), ('rId2', "
                         "'slides/slide1.xml'), ('rId3', 'slides/slide2.xml'), ('rId4', 'presProps.xml'), ('rId5', "
                         "'viewProps.xml'), ('rId6', 'theme/theme1.xml'), ('rId7', 'tableStyles.xml')]\n"),
            std::string::npos)
      << hostile;
  // The second page is 200 by 100 points, turned: not the first page's letter size.
  std::smatch size;
  ASSERT_TRUE(std::regex_search(hostile, size, std::regex("<p:sldSz cx=\"(\\d+)\" cy=\"(\\d+)\" />"))) << hostile;
  std::array<long long, 2> sides = {std::stoll(size[1]), std::stoll(size[2])};
  std::sort(sides.begin(), sides.end());
  EXPECT_EQ(sides, (std::array<long long, 2>{100 * 12700, 200 * 12700})) << hostile;
  // Created and modified are one reading of the clock, in UTC, every field
  // but the year two digits.
  const std::string core = RunCommand("unzip -p '" + dir + "/h.pptx' docProps/core.xml");
  std::smatch stamps;
  ASSERT_TRUE(std::regex_search(core, stamps,
                                std::regex("<dcterms:created xsi:type=\"dcterms:W3CDTF\">(\\d{4}-\\d\\d-\\d\\dT\\d\\d:"
                                           "\\d\\d:\\d\\dZ)</dcterms:created>\n <dcterms:modified "
                                           "xsi:type=\"dcterms:W3CDTF\">(.*)</dcterms:modified>")))
      << core;
  EXPECT_EQ(stamps[1], stamps[2]);

  struct Case {
    const char* source;
    const char* to;
    const char* relationships;
  };
  const Case cases[] = {
      // Slide runs carry no links: the slide relates its layout alone.
      {"016-libre-office-link/libre-office-link.pdf", "pptx",
       "ppt/slides/slide1.xml [('rId1', '../slideLayouts/slideLayout7.xml')]"},
      {"007-imagemagick-images/imagemagick-images.pdf", "pptx",
       "ppt/slides/slide1.xml [('rId1', '../slideLayouts/slideLayout7.xml'), ('rId2', '../media/image1.png')]"},
      {"016-libre-office-link/libre-office-link.pdf", "docx",
       "word/document.xml [('rId1', 'styles.xml'), ('rId2', 'settings.xml'), ('rId3', 'webSettings.xml'), "
       "('rId7', 'fontTable.xml'), ('rId8', 'theme/theme1.xml'), ('rId9', 'https://martin-thoma.com/')]"},
      {"007-imagemagick-images/imagemagick-images.pdf", "docx",
       "word/document.xml [('rId1', 'styles.xml'), ('rId10', 'media/image2.png'), ('rId2', 'settings.xml'), "
       "('rId3', 'webSettings.xml'), ('rId7', 'fontTable.xml'), ('rId8', 'theme/theme1.xml'), ('rId9', "
       "'media/image1.png')]"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string out = dir + "/c" + std::to_string(i) + "." + cases[i].to;
    int status = -1;
    RunCommand("'" + Probe() + "' convert '" + Corpus(cases[i].source) + "' --to " + cases[i].to + " --out '" + out +
                   "' --pages 1-2",
               &status);
    ASSERT_EQ(status, 0) << cases[i].source;
    const std::string found = RunCommand("/usr/bin/python3 '" + dir + "/rels.py' '" + out + "' 2>&1");
    EXPECT_NE(found.find(std::string(cases[i].relationships) + "\n"), std::string::npos) << out << "\n" << found;
    EXPECT_EQ(found.find(" uses "), std::string::npos) << out << "\n" << found;
    EXPECT_EQ(found.find("repeated"), std::string::npos) << out << "\n" << found;
    EXPECT_EQ(PackageProblems(out), "") << out;
  }
}

// The presentation's own parts: the application properties name the
// document's company (its author text), escaped and without the controls
// XML cannot carry; the slide size is the last page's in whole points; every
// generated part ends with a line feed and holds no carriage return.
TEST(DocumentWriters, PresentationPartsFromDocumentInfo) {
  class InfoDocument : public TestDocument {
  public:
    explicit InfoDocument(std::wstring author) : m_author(std::move(author)) {}
    std::wstring GetAuthor() const override { return m_author; }

  private:
    std::wstring m_author;
  };
  struct Case {
    std::wstring author;
    double width, height;
    const char* company;
    const char* size;
  };
  const Case cases[] = {
      {L"", 612, 792, " <Company></Company>\n", "<p:sldSz cx=\"7772400\" cy=\"10058400\" />"},
      {L"A & <B>\x01 \x00e9t\x00e9", 612.9, 792.99, " <Company>A &amp; &lt;B&gt; \xc3\xa9t\xc3\xa9</Company>\n",
       "<p:sldSz cx=\"7772400\" cy=\"10058400\" />"},
  };
  StartedEngine engine;
  const std::string dir = MakeScratchDir("doc_writers_pptx_parts");
  auto partOf = [](const std::string& package, const std::string& part) {
    return RunCommand("/usr/bin/python3 -c \"import sys,zipfile\nsys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1])"
                      ".read(sys.argv[2]))\" '" +
                      package + "' '" + part + "'");
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    InfoDocument doc(cases[i].author);
    auto page = doc.AddPage(cases[i].width, cases[i].height, 0);
    page->AddText(u"Slide text", UnrotatedRect(72, 72, 132, 84), 1, 1);
    page->Select();
    const std::string out = dir + "/p" + std::to_string(i) + ".pptx";
    doc.ConvertToPPTX(WidePath(out), nullptr);
    const std::string app = partOf(out, "docProps/app.xml");
    EXPECT_NE(app.find(std::string("</TitlesOfParts>\n") + cases[i].company + " <LinksUpToDate>"), std::string::npos)
        << app;
    const std::string presentation = partOf(out, "ppt/presentation.xml");
    EXPECT_NE(presentation.find(cases[i].size), std::string::npos) << presentation;
    // The slide's text box: one element a line, named after its shape id,
    // neither wrapped nor refitted.
    const std::string slide = partOf(out, "ppt/slides/slide1.xml");
    EXPECT_NE(slide.find("    <p:sp>\n      <p:nvSpPr>\n        <p:cNvPr id=\"2\" name=\"TextBox 2\"/>\n"
                         "        <p:cNvSpPr txBox=\"1\" />\n        <p:nvPr />\n      </p:nvSpPr>\n      <p:spPr>\n"
                         "        <a:xfrm>\n          <a:off x=\"914400\" y=\"914400\"/>\n"),
              std::string::npos)
        << slide;
    EXPECT_NE(slide.find("        </a:xfrm>\n        <a:prstGeom prst=\"rect\">\n          <a:avLst/>\n"
                         "        </a:prstGeom>\n        <a:noFill/>\n      </p:spPr>\n      <p:txBody>\n"
                         "        <a:bodyPr vert=\"horz\" wrap=\"none\" lIns=\"0\" tIns=\"0\" rIns=\"0\" bIns=\"0\" "
                         "rtlCol=\"0\">\n          <a:noAutofit/>\n        </a:bodyPr>\n        <a:lstStyle/>\n<a:p>"),
              std::string::npos)
        << slide;
    EXPECT_NE(slide.find("      </p:txBody>\n    </p:sp>\n"), std::string::npos) << slide;
    for (const char* part : {"docProps/app.xml", "docProps/core.xml", "_rels/.rels", "ppt/presentation.xml",
                             "ppt/_rels/presentation.xml.rels", "ppt/slides/_rels/slide1.xml.rels",
                             "[Content_Types].xml", "ppt/slides/slide1.xml"}) {
      const std::string text = partOf(out, part);
      ASSERT_GT(text.size(), 2u) << part;
      EXPECT_EQ(text.substr(text.size() - 2), ">\n") << part;
      EXPECT_EQ(text.find('\r'), std::string::npos) << part;
    }
    EXPECT_EQ(PackageProblems(out), "") << out;
  }
}

// A word-processing part opens with the nine namespaces of its root, on one
// line; the drawing namespaces are declared where pictures and shapes use
// them, so every part stays well-formed.
TEST(DocumentWriters, WordPartsOpenWithTheirNamespaces) {
  StartedEngine engine;
  TestDocument doc;
  AddHostilePages(doc);
  const std::string dir = MakeScratchDir("doc_writers_docx_head");
  const std::string out = dir + "/h.docx";
  doc.ConvertToDOCX(WidePath(out), nullptr, Document::docxStandard);
  const std::string body = RunCommand("unzip -p '" + out + "' word/document.xml");
  const std::string root = "<w:document xmlns:ve=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
                           "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                           "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\" "
                           "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
                           "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
                           "xmlns:w10=\"urn:schemas-microsoft-com:office:word\" "
                           "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                           "xmlns:wne=\"http://schemas.microsoft.com/office/word/2006/wordml\">\n  <w:body>\n";
  EXPECT_EQ(body.compare(0, 56 + root.size(),
                         std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") + root),
            0)
      << body.substr(0, 1200);
  EXPECT_EQ(PackageProblems(out), "") << out;
}

TEST(DocumentWriters, CorpusPagesReadBackByOfficeReaders) {
  struct File {
    const char* path;
    const char* pages;
    double similarity;
  };
  const std::vector<File> files = {
      {"002-trivial-libre-office-writer/002-trivial-libre-office-writer.pdf", "1-1", 0.95},
      {"004-pdflatex-4-pages/pdflatex-4-pages.pdf", "1-3", 0.9},
      {"016-libre-office-link/libre-office-link.pdf", "1-1", 0.9},
      {"026-latex-multicolumn/multicolumn.pdf", "1-3", 0.8},
  };
  const std::string check = std::string(TOVI_SOURCE_DIR) + "/tests/tools/doc_writers_check.py";
  for (const File& f : files) {
    const std::string dir = MakeScratchDir(std::string("doc_writers_corpus_") + f.pages + f.path[2]);
    const std::string out = RunCommand("/usr/bin/python3 '" + check + "' '" + Probe() + "' '" + Corpus(f.path) + "' '" +
                                       dir + "' --pages " + f.pages + " 2>&1");
    size_t lines = 0;
    for (size_t at = 0; at < out.size();) {
      size_t end = out.find('\n', at);
      if (end == std::string::npos)
        end = out.size();
      const std::string line = out.substr(at, end - at);
      at = end + 1;
      if (line.empty())
        continue;
      ++lines;
      EXPECT_NE(line.find("\"errors\": []"), std::string::npos) << f.path << ": " << line;
      const size_t s = line.find("\"similarity\": ");
      ASSERT_NE(s, std::string::npos) << line;
      EXPECT_GE(std::atof(line.c_str() + s + 14), f.similarity) << f.path << ": " << line;
    }
    EXPECT_EQ(lines, 8u) << out;
  }
}

TEST(DocumentWriters, RuledTablesBecomeTables) {
  // Three pages, each a ruled table of 2 rows and 3 columns between prose.
  const std::string dir = MakeScratchDir("doc_writers_tables");
  const std::string pdf = dir + "/report.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' 3 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  std::string expected;
  for (int p = 1; p <= 3; ++p)
    for (int r = 1; r <= 2; ++r) {
      for (int c = 1; c <= 3; ++c)
        expected += (c > 1 ? "|r" : "r") + std::to_string(r) + "c" + std::to_string(c) + " p" + std::to_string(p);
      expected += "\n";
    }
  struct Case {
    const char* format;
    const char* ext;
    // A reader printing every table row as its cells joined by "|".
    const char* reader;
  };
  const char* const docx = "/usr/bin/python3 -c \"import docx,sys\nfor t in docx.Document(sys.argv[1]).tables:\n"
                           " for r in t.rows: print('|'.join(c.text for c in r.cells))\" ";
  const std::vector<Case> cases = {
      {"docx", "docx", docx},
      {"docx-exact", "docx", docx},
      {"odt", "odt",
       "/usr/bin/python3 -c \"from odf import opendocument,table,teletype\nimport sys\n"
       "d=opendocument.load(sys.argv[1])\nfor r in d.getElementsByType(table.TableRow):\n"
       " print('|'.join(teletype.extractText(c) for c in r.getElementsByType(table.TableCell)))\" "},
      // A web page places every cell's text where the page has it: its
      // rows are the positioned texts of one height, left to right.
      {"html", "html",
       "/usr/bin/python3 -c \"import re,sys,html\nfor b in open(sys.argv[1]).read().split('border-style:outset')[1:]:\n"
       " rows={}\n for l,t,x in re.findall(r'left:([0-9.]+)px;top:([0-9.]+)px\\\" class=[^>]*>(.*?)</div>',b):\n"
       "  rows.setdefault(round(float(t)),[]).append((float(l),html.unescape(re.sub('<[^>]*>','',x))))\n"
       " for k in sorted(rows):\n  if len(rows[k])>1: print('|'.join(x for _,x in sorted(rows[k])))\" "},
  };
  for (const Case& c : cases) {
    const std::string out = dir + "/t-" + c.format + "." + c.ext;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + c.format + " --out '" + out + "'", &status);
    ASSERT_EQ(status, 0) << c.format;
    EXPECT_EQ(RunCommand(std::string(c.reader) + "'" + out + "' 2>&1"), expected) << c.format;
  }
  // RTF, file and in memory: six rows of three cells, read by unrtf.
  for (const char* format : {"rtf", "rtf-exact"}) {
    const std::string out = dir + "/t-" + format + ".rtf";
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + out + "'", &status);
    ASSERT_EQ(status, 0);
    const std::string rtf = ReadBytes(out);
    size_t rows = 0, cells = 0;
    for (size_t at = rtf.find("\\row\n"); at != std::string::npos; at = rtf.find("\\row\n", at + 1))
      ++rows;
    for (size_t at = rtf.find("\\cell\n"); at != std::string::npos; at = rtf.find("\\cell\n", at + 1))
      ++cells;
    EXPECT_EQ(rows, 6u) << format;
    EXPECT_EQ(cells, 18u) << format;
    const std::string text = RunCommand("unrtf --text '" + out + "' 2>&1");
    EXPECT_NE(text.find("r2c3 p3"), std::string::npos) << text;
  }
  EXPECT_EQ(RunCommand("'" + Probe() + "' convert '" + pdf + "' --to rtf --out -"), ReadBytes(dir + "/t-rtf.rtf"));
}

TEST(DocumentWriters, DrawingsKeepTheRules) {
  // The report's ruled table: four vertical and three horizontal rules per
  // page come out as polylines where the page has them (millimetres, y up).
  const std::string dir = MakeScratchDir("doc_writers_dxf_rules");
  const std::string pdf = dir + "/report.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' 2 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(RunCommand("'" + Probe() + "' convert '" + pdf + "' --to dxf --out '" + dir + "/r.dxf'", &status),
            dir + "/r-1.dxf\n" + dir + "/r-2.dxf\n");
  const std::string lines =
      RunCommand("/usr/bin/python3 -c \"import ezdxf,sys\nfor f in sys.argv[1:]:\n d=ezdxf.readfile(f)\n"
                 " print(len(d.audit().errors), sorted(tuple(round(v) for p in l.get_points('xy') for v in "
                 "(p[0]*72/25.4, 792-p[1]*72/25.4)) for l in d.modelspace().query('LWPOLYLINE')))\" '" +
                 dir + "/r-1.dxf' '" + dir + "/r-2.dxf' 2>&1");
  const std::string page = "0 [(72, 160, 72, 220), (72, 160, 492, 160), (72, 190, 492, 190), (72, 220, 492, 220), "
                           "(212, 160, 212, 220), (352, 160, 352, 220), (492, 160, 492, 220)]\n";
  EXPECT_EQ(lines, page + page);
}

TEST(DocumentWriters, DrawingsKeepTurnedWordsAsTextWhateverTheBackgroundOption) {
  // The memo page's turned words: a drawing has no background picture to
  // draw them into, so with turned text sent to the background the drawing
  // still holds them, as MTEXT turned as the page shows them.
  const std::string dir = MakeScratchDir("doc_writers_dxf_turned");
  const std::string pdf = dir + "/turned.pdf";
  ASSERT_TRUE(MakeDocFixture(pdf, "--turned"));
  int status = -1;
  std::ofstream(dir + "/read.py") << "import ezdxf,sys\nd=ezdxf.readfile(sys.argv[1])\n"
                                     "print(sorted((e.plain_text(), round(e.dxf.get('rotation', 0))) "
                                     "for e in d.modelspace().query('MTEXT')))\n";
  std::string texts[2];
  for (int on = 0; on < 2; ++on) {
    const std::string out = dir + "/t" + std::to_string(on) + ".dxf";
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to dxf --out '" + out +
                   "' --option RotatedCharsToBkgrnd=" + (on ? "true" : "false"),
               &status);
    ASSERT_EQ(status, 0);
    texts[on] = RunCommand("/usr/bin/python3 '" + dir + "/read.py' '" + out + "' 2>&1");
  }
  EXPECT_NE(texts[1].find("('Confidential', 30)"), std::string::npos) << texts[1];
  EXPECT_NE(texts[1].find("('Margin', 90)"), std::string::npos) << texts[1];
  EXPECT_EQ(texts[1], texts[0]);
}

TEST(DocumentWriters, DrawingsTakeTheirTemplatesColoursAndUnits) {
  // The drawings page (a red box, a blue line 6.5 points wide, a green
  // triangle, a black line 2 points wide, a title): the areas become solid
  // hatches, the lines polylines of their widths, the title MTEXT; the
  // header's handle seed lies above every handle, its units and view follow
  // the options; ezdxf reads each drawing without an audit error.
  const std::string dir = MakeScratchDir("doc_writers_dxf_options");
  const std::string pdf = dir + "/shapes.pdf";
  ASSERT_TRUE(MakeDocFixture(pdf, "--shapes"));
  int status = -1;
  const std::string read =
      "import ezdxf,sys\nd=ezdxf.readfile(sys.argv[1])\nm=d.modelspace()\n"
      "print('errors', len(d.audit().errors), 'units', d.header['$INSUNITS'])\n"
      "seed=int(d.header['$HANDSEED'],16)\n"
      "print('seed above', all(int(e.dxf.handle,16) < seed for e in m))\n"
      "v=d.viewports.get('*Active')[0]\nprint('view', [round(c,1) for c in v.dxf.center][:2], round(v.dxf.height,1))\n"
      "for e in m:\n"
      " c=(e.dxf.get('color'), e.dxf.get('true_color'))\n"
      " if e.dxftype()=='HATCH':\n"
      "  p=e.paths[0]; pts=[(round(g.start[0]), round(g.start[1])) for g in p.edges]\n"
      "  print('HATCH', e.dxf.layer, c, pts)\n"
      " elif e.dxftype()=='LWPOLYLINE':\n"
      "  print('LWPOLYLINE', e.dxf.layer, c, [(round(x), round(y)) for x,y in e.get_points('xy')], "
      "round(e.dxf.const_width,3))\n"
      " else:\n"
      "  print(e.dxftype(), e.dxf.layer, c, e.plain_text(), [round(v) for v in e.dxf.insert][:2], e.dxf.attachment_point)\n";
  auto drawing = [&](const std::string& name, const std::string& options) {
    const std::string out = dir + "/" + name + ".dxf";
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to dxf --out '" + out + "' " + options, &status);
    EXPECT_EQ(status, 0) << name;
    std::ofstream(dir + "/read.py") << read;
    return RunCommand("/usr/bin/python3 '" + dir + "/read.py' '" + out + "' 2>&1");
  };
  // Millimetres by default, plain: no colour groups (the layer's colour).
  EXPECT_EQ(drawing("plain", ""),
            "errors 0 units 4\nseed above True\nview [108.0, 139.7] 314.7\n"
            "HATCH H (None, None) [(106, 138), (35, 138), (35, 174), (106, 174)]\n"
            "LWPOLYLINE P (None, None) [(123, 174), (183, 117)] 2.293\n"
            "LWPOLYLINE P (None, None) [(123, 50), (183, 103)] 0.706\n"
            "HATCH H (None, None) [(71, 50), (35, 103), (106, 103)]\n"
            "MTEXT T (None, None) Drawings of the page [25, 253] 7\n");
  // Coloured, in inches, moved by (10, 20) inches, lines of width 0: a white
  // page behind everything, each entity its nearest colour number and its
  // own colour.
  EXPECT_EQ(drawing("coloured", "--option AutoCADColored=true --option ACADUnitsMM=false --option TransitionX=10 "
                                "--option TransitionY=20 --option ZeroWidthForACADLines=true"),
            "errors 0 units 1\nseed above True\nview [14.2, 25.5] 12.4\n"
            "HATCH B (255, 16777215) [(10, 20), (10, 31), (18, 31), (18, 20)]\n"
            "HATCH H (1, 16711680) [(14, 25), (11, 25), (11, 27), (14, 27)]\n"
            "LWPOLYLINE P (5, 255) [(15, 27), (17, 25)] 0.0\n"
            "LWPOLYLINE P (7, 0) [(15, 22), (17, 24)] 0.0\n"
            "HATCH H (92, 39168) [(13, 22), (11, 24), (14, 24)]\n"
            "MTEXT T (7, 0) Drawings of the page [11, 30] 7\n");
  // The entities' subclass markers and true colours stand behind their
  // group codes as " 100" and " 420" (the template's own sections keep
  // theirs): how many of each the coloured drawing has.
  const std::string coloured = ReadBytes(dir + "/coloured.dxf");
  const size_t entities = coloured.find("ENTITIES");
  ASSERT_NE(entities, std::string::npos);
  const size_t end = coloured.find("ENDSEC", entities);
  ASSERT_NE(end, std::string::npos);
  std::vector<std::string> lines;
  std::istringstream body(coloured.substr(entities, end - entities));
  for (std::string line; std::getline(body, line);)
    lines.push_back(line.size() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
  struct Group {
    const char* value;
    const char* code;
    size_t count;
  };
  const std::vector<Group> groups = {{"AcDbEntity", " 100", 6}, {"AcDbHatch", " 100", 3}, {"AcDbPolyline", " 100", 2},
                                     {"AcDbMText", " 100", 1},  {"16777215", " 420", 1}, {"16711680", " 420", 1}};
  for (const Group& g : groups) {
    size_t found = 0;
    for (size_t i = 1; i < lines.size(); ++i)
      if (lines[i].substr(std::min(lines[i].size(), lines[i].find_first_not_of(' '))) == g.value) {
        EXPECT_EQ(lines[i - 1], g.code) << g.value;
        ++found;
      }
    EXPECT_EQ(found, g.count) << g.value;
  }
  for (const std::string& line : lines) {
    EXPECT_NE(line, "100");
    EXPECT_NE(line, "420");
  }
}

TEST(DocumentWriters, ShapesDrawnBehindTheText) {
  // A page of a title over a red box, a green triangle, a thick blue falling
  // line and a black rising one: every word-processor, presentation and web
  // page file carries them as shapes, and LibreOffice draws each where the
  // page has it, in its colour.
  const std::string dir = MakeScratchDir("doc_writers_shapes");
  const std::string pdf = dir + "/shapes.pdf";
  ASSERT_TRUE(MakeDocFixture(pdf, "--shapes"));
  int status = -1;
  const std::vector<std::pair<std::string, std::string>> outputs = {
      {"docx", "docx"}, {"docx-exact", "docx"}, {"odt", "odt"},  {"rtf", "rtf"},
      {"rtf-exact", "rtf"}, {"pptx", "pptx"}};
  std::string files;
  for (const auto& o : outputs) {
    const std::string out = dir + "/s-" + o.first + "." + o.second;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + o.first + " --out '" + out + "'", &status);
    ASSERT_EQ(status, 0) << o.first;
    files += " '" + out + "'";
    if (o.second != "rtf") {
      EXPECT_EQ(PackageProblems(out), "") << o.first;
    }
  }
  // Two filled areas and two lines, in the page's drawing order.
  const std::string rtf = ReadBytes(dir + "/s-rtf.rtf");
  std::vector<std::string> kinds;
  for (size_t at = rtf.find("{\\sn shapeType}{\\sv "); at != std::string::npos;
       at = rtf.find("{\\sn shapeType}{\\sv ", at + 1))
    kinds.push_back(rtf.substr(at + 20, rtf.find('}', at + 20) - at - 20));
  EXPECT_EQ(kinds, (std::vector<std::string>{"0", "20", "20", "0"}));
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/s-docx.docx' word/document.xml | grep -o '<wps:wsp ' | wc -l"), "4\n");
  EXPECT_EQ(RunCommand("unzip -p '" + dir +
                       "/s-odt.odt' content.xml | grep -o '<draw:\\(line\\|polygon\\) ' | sort | "
                       "uniq -c | tr -s ' '"),
            " 2 <draw:line \n 2 <draw:polygon \n");
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/s-pptx.pptx' ppt/slides/slide1.xml | grep -o '<a:custGeom>' | wc -l"),
            "4\n");
  // The web page, asked to (LinesToRTF), draws them through its drawing
  // library, in drawing order, in whole points of the page, before its text.
  // (Named apart from the layout XML below: both keep a resource folder
  // named after their stem.)
  const std::string html = dir + "/s-html.html";
  EXPECT_EQ(RunCommand("'" + Probe() + "' convert '" + pdf + "' --to html --out '" + html +
                       "' --set LinesToRTF=true | grep -c vectorgraphics.js", &status),
            "1\n");
  // Otherwise they are in the page's background picture: no drawing calls
  // and no script file, the page just the same.
  const std::string plain = dir + "/s-plain.html";
  EXPECT_EQ(RunCommand("'" + Probe() + "' convert '" + pdf + "' --to html --out '" + plain + "' --set ResImageFormat=png"),
            plain + "\n" + dir + "/s-plain_files/\n" + dir + "/s-plain_files/background.png\n");
  EXPECT_EQ(ReadBytes(plain).find("jg."), std::string::npos);
  RunCommand("convert '" + dir + "/s-plain_files/background.png' -crop 1x1+417+729 -format '%[fx:int(255*r)] "
             "%[fx:int(255*g)] %[fx:int(255*b)]' info: > '" + dir + "/red.txt'");
  EXPECT_EQ(ReadBytes(dir + "/red.txt"), "255 0 0");
  // Tidy finds no error (it warns of the plain head and of pictures
  // without a text).
  EXPECT_EQ(RunCommand("tidy -q -e '" + html + "' 2>&1 | grep -v ' - Warning: '"), "");
  EXPECT_EQ(RunCommand("grep '^jg\\.' '" + html + "'"),
            "jg.setColor(\"#ff0000\");\njg.fillRect(100,300,201,101);\njg.paint();\n"
            "jg.setColor(\"#0000ff\");\njg.setStroke(6.50);\njg.drawLine(350,300,520,460);\njg.paint();\n"
            "jg.setColor(\"#000000\");\njg.setStroke(2.00);\njg.drawLine(350,650,520,500);\njg.paint();\n"
            "jg.setColor(\"#009900\");\njg.fillPolygon(new Array(200,100,300,200),new Array(650,500,500,650));\n"
            "jg.paint();\n");
  EXPECT_LT(ReadBytes(html).find("var jg=new jsGraphics();"), ReadBytes(html).find("Drawings of the page"));
  // A browser runs the library: the page gets its canvas, keeps its text,
  // and shows each shape where the page has it.
  const std::string browser = "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars ";
  const std::string dom = RunCommand(browser + "--dump-dom 'file://" + html + "' 2>/dev/null");
  EXPECT_NE(dom.find("<canvas class=\"shapes\""), std::string::npos) << dom.substr(0, 2000);
  EXPECT_NE(dom.find("Drawings of the page"), std::string::npos);
  RunCommand(browser + "--window-size=816,1100 --screenshot='" + dir + "/shot.png' 'file://" + html +
             "' >/dev/null 2>&1 && convert '" + dir + "/shot.png' '" + dir + "/shot.ppm'");
  PixelDistance::Image shot;
  ASSERT_TRUE(PixelDistance::Read(dir + "/shot.ppm", shot));
  struct BrowserSample {
    int x, y;
    uint8_t r, g, b;
  };
  for (const BrowserSample& s : std::vector<BrowserSample>{{200, 350, 255, 0, 0},
                                                           {200, 540, 0, 153, 0},
                                                           {435, 380, 0, 0, 255},
                                                           {435, 575, 0, 0, 0},
                                                           {450, 330, 255, 255, 255},
                                                           {130, 620, 255, 255, 255}}) {
    // A point a pixel; the 612-point page block centred, inside its 3-pixel border.
    const size_t px = static_cast<size_t>(s.x + 816 / 2 - 612 / 2 + 3), py = static_cast<size_t>(s.y + 3);
    ASSERT_LT(px + 1, shot.width);
    ASSERT_LT(py + 1, shot.height);
    // The nearest colour within a pixel of the point: a line two pixels
    // wide has no pixel of its full colour right on its middle.
    int best = 1000;
    for (size_t y = py - 1; y <= py + 1; ++y)
      for (size_t x = px - 1; x <= px + 1; ++x) {
        const uint8_t* p = shot.rgb.data() + (y * shot.width + x) * 3;
        best = std::min(best, std::abs(p[0] - s.r) + std::abs(p[1] - s.g) + std::abs(p[2] - s.b));
      }
    EXPECT_LE(best, 90) << "browser at " << s.x << "," << s.y;
  }
  // The layout XML document lists them after the page's picture, before its
  // text, each by its kind.
  const std::string xml = dir + "/s.xml";
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to xml --out '" + xml + "' --set LinesToRTF=1", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(RunCommand("xmllint --noout '" + xml + "' 2>&1"), "");
  EXPECT_EQ(RunCommand("grep -o '<image type=\"background\"\\|<Type>[A-Za-z]*\\|<para ' '" + xml + "'"),
            "<image type=\"background\"\n<Type>Rectangle\n<Type>Line\n<Type>Line\n<Type>Polygon\n<para \n");
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo" + files + " >/dev/null 2>&1");
  // Points (x, y from the top left, in points) and the colour drawn there
  // (a thin line's middle is smoothed a little).
  struct Sample {
    int x, y;
    uint8_t r, g, b;
  };
  const std::vector<Sample> samples = {
      {200, 350, 255, 0, 0},     // inside the box
      {200, 540, 0, 153, 0},     // inside the triangle
      {435, 380, 0, 0, 255},     // on the falling line
      {435, 575, 0, 0, 0},       // on the rising line
      {450, 330, 255, 255, 255}, // beside the falling line, above the rising one
      {130, 620, 255, 255, 255}, // beside the triangle's point
  };
  RunCommand("pdftoppm -r 72 -singlefile '" + pdf + "' '" + dir + "/source'");
  PixelDistance::Image source;
  ASSERT_TRUE(PixelDistance::Read(dir + "/source.ppm", source));
  for (const auto& o : outputs) {
    const std::string back = dir + "/lo/s-" + o.first;
    RunCommand("pdftoppm -r 72 -singlefile '" + back + ".pdf' '" + back + "'");
    PixelDistance::Image image;
    ASSERT_TRUE(PixelDistance::Read(back + ".ppm", image)) << o.first;
    ASSERT_EQ(image.width, 612u);
    ASSERT_EQ(image.height, 792u);
    for (const Sample& s : samples) {
      const uint8_t* p = image.rgb.data() + (static_cast<size_t>(s.y) * image.width + static_cast<size_t>(s.x)) * 3;
      EXPECT_LE(std::abs(p[0] - s.r) + std::abs(p[1] - s.g) + std::abs(p[2] - s.b), 90)
          << o.first << " at " << s.x << "," << s.y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    }
    // The whole page beside the source's: the shapes' edges and the title's
    // glyphs may move by a pixel, nothing more.
    const PixelDistance::Result diff = PixelDistance::Compare(source, image);
    EXPECT_LT(diff.InkShare(), 3.0) << o.first << " " << PixelDistance::ToJson(diff);
  }
}

TEST(DocumentWriters, HostileTextInHeadersAndFooters) {
  // Bands taken by their place alone (no measurement): lines at the top and
  // at the bottom of three pages hold markup and RTF characters; the header
  // and footer parts stay well-formed, the RTF 7-bit and balanced, and every
  // page gets its own header and footer with its lines, out of the flow.
  const std::string dir = MakeScratchDir("doc_writers_hostile_bands");
  {
    std::ofstream ps(dir + "/bands.ps");
    ps << "%!PS\n<< /PageSize [612 792] >> setpagedevice\n/Helvetica findfont 10 scalefont setfont\n";
    const char* const texts[] = {"Quote \"<tag>&amp; {brace} back\\\\slash ;|", "see http://example.com/a\"}b",
                                 "braces }{ and \\\\par"};
    for (int i = 0; i < 3; ++i)
      ps << "72 762 moveto (" << texts[i] << ") show 72 500 moveto (body text of page " << i + 1
         << ") show 72 30 moveto (" << texts[(i + 1) % 3] << ") show showpage\n";
  }
  int status = -1;
  RunCommand("ps2pdf '" + dir + "/bands.ps' '" + dir + "/bands.pdf' 2>&1", &status);
  ASSERT_EQ(status, 0);
  const std::string pdf = dir + "/bands.pdf", set = " --set AddHeader=1 --set AddFooter=1 --set DrawHeadFootOn1stPage=1";
  const std::string rtf = RunCommand("'" + Probe() + "' convert '" + pdf + "' --to rtf --out -" + set, &status);
  ASSERT_EQ(status, 0);
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    EXPECT_LT(static_cast<unsigned char>(rtf[i]), 0x80u);
    if (rtf[i] == '\\')
      ++i;
    else if (rtf[i] == '{')
      ++depth;
    else if (rtf[i] == '}') {
      EXPECT_GE(--depth, 0);
    }
  }
  EXPECT_EQ(depth, 0);
  size_t headers = 0;
  for (size_t at = rtf.find("{\\header"); at != std::string::npos; at = rtf.find("{\\header", at + 1))
    ++headers;
  EXPECT_EQ(headers, 3u);
  EXPECT_NE(rtf.find("back\\\\slash ;|"), std::string::npos);
  EXPECT_NE(rtf.find("braces \\}\\{ and \\\\par"), std::string::npos);
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to docx --out '" + dir + "/b.docx'" + set, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(PackageProblems(dir + "/b.docx"), "");
  const std::string bands = RunCommand(
      "/usr/bin/python3 -c \"import docx,sys\nd=docx.Document(sys.argv[1])\nfor s in d.sections: "
      "print(' / '.join(p.text for p in s.header.paragraphs)+' | '+' / '.join(p.text for p in s.footer.paragraphs))\n"
      "print('|'.join(p.text for p in d.paragraphs if p.text))\" '" +
      dir + "/b.docx' 2>&1");
  EXPECT_EQ(bands, "Quote \"<tag>&amp; {brace} back\\slash ;| | see http://example.com/a\"}b\n"
                   "see http://example.com/a\"}b | braces }{ and \\par\n"
                   "braces }{ and \\par | Quote \"<tag>&amp; {brace} back\\slash ;|\n"
                   "body text of page 1|body text of page 2|body text of page 3\n");
  // Header parts carry no relationship, so no link either.
  EXPECT_EQ(RunCommand("unzip -l '" + dir + "/b.docx' | grep -c 'header.*rels'"), "0\n");
}

TEST(DocumentWriters, RepeatingLinesBecomeHeadersAndFooters) {
  // Four report pages with a header "Report page N" and a footer
  // "Quarterly report, sheet N" over prose of their own: with headers and
  // footers asked for and measured, each page of the RTF and the DOCX gets
  // its own header and footer holding its lines (the page number differs),
  // the text flow loses them, and LibreOffice shows them where the page has
  // them, every page's text in the source's order.
  const std::string dir = MakeScratchDir("doc_writers_bands");
  const std::string pdf = dir + "/report.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' 4 --bands 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  const std::string bands =
      " --set AddHeader=1 --set AutoHeader=1 --set AddFooter=1 --set AutoFooter=1 --set DrawHeadFootOn1stPage=1";
  for (const char* to : {"docx", "rtf"}) {
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + to + " --out '" + dir + "/b." + to + "'" + bands,
               &status);
    ASSERT_EQ(status, 0) << to;
  }
  EXPECT_EQ(PackageProblems(dir + "/b.docx"), "");
  const std::string sections = RunCommand(
      "/usr/bin/python3 -c \"import docx,sys\nd=docx.Document(sys.argv[1])\nfor s in d.sections: "
      "print(' / '.join(p.text for p in s.header.paragraphs)+' | '+' / '.join(p.text for p in s.footer.paragraphs))\n"
      "print(sum('Report page' in p.text or 'Quarterly' in p.text for p in d.paragraphs))\" '" +
      dir + "/b.docx'");
  EXPECT_EQ(sections, "Report page 1 | Quarterly report, sheet 1\nReport page 2 | Quarterly report, sheet 2\n"
                      "Report page 3 | Quarterly report, sheet 3\nReport page 4 | Quarterly report, sheet 4\n0\n");
  const std::string rtf = ReadBytes(dir + "/b.rtf");
  size_t headers = 0, footers = 0;
  for (size_t at = rtf.find("{\\header"); at != std::string::npos; at = rtf.find("{\\header", at + 1))
    ++headers;
  for (size_t at = rtf.find("{\\footer"); at != std::string::npos; at = rtf.find("{\\footer", at + 1))
    ++footers;
  EXPECT_EQ(headers, 4u);
  EXPECT_EQ(footers, 4u);
  RunCommand("cp '" + dir + "/b.rtf' '" + dir + "/br.rtf' && cd '" + dir + "' && soffice -env:UserInstallation=file://" +
             dir + "/profile --headless --convert-to pdf --outdir lo b.docx br.rtf >/dev/null 2>&1");
  // The word's top (points from the page's top) on page k of a PDF.
  auto top = [](const std::string& file, int k, const std::string& word) {
    const std::string out = RunCommand("pdftotext -bbox -f " + std::to_string(k) + " -l " + std::to_string(k) + " '" +
                                       file + "' - | grep '>" + word + "<' | head -1");
    const size_t at = out.find("yMin=\"");
    return at == std::string::npos ? -1000.0 : std::atof(out.c_str() + at + 6);
  };
  auto text = [](const std::string& file, int k) {
    return RunCommand("pdftotext -f " + std::to_string(k) + " -l " + std::to_string(k) + " '" + file +
                      "' - | tr -d ' \\n\\f'");
  };
  for (const char* back : {"b", "br"}) {
    const std::string file = dir + "/lo/" + back + ".pdf";
    EXPECT_EQ(RunCommand("pdfinfo '" + file + "' | grep '^Pages:' | tr -s ' '"), "Pages: 4\n") << back;
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(text(file, k), text(pdf, k)) << back << " page " << k;
      EXPECT_NEAR(top(file, k, "Report"), top(pdf, k, "Report"), 4.0) << back << " page " << k;
      EXPECT_NEAR(top(file, k, "Quarterly"), top(pdf, k, "Quarterly"), 5.0) << back << " page " << k;
    }
  }
  // Not asked for: no header or footer parts, the lines stay in the flow.
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to docx --out '" + dir + "/plain.docx'", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(RunCommand("unzip -l '" + dir + "/plain.docx' | grep -c 'word/\\(header\\|footer\\)'"), "0\n");
}

TEST(DocumentWriters, PicturesAndShapesOfTheBandsGoWithTheirBands) {
  // Three report pages with a picture beside the header line and one beside
  // the footer line, a rule above the one and under the other: with headers
  // and footers asked for, each page's pictures and rules go into its own
  // header and footer (DOCX: the pictures with relationships of the band's
  // part), none into the body, and LibreOffice shows them where the page
  // has them, on every page.
  const std::string dir = MakeScratchDir("doc_writers_band_pictures");
  const std::string pdf = dir + "/logos.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' 3 --bands --logos 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  const std::string bands =
      " --set AddHeader=1 --set AutoHeader=1 --set AddFooter=1 --set AutoFooter=1 --set DrawHeadFootOn1stPage=1";
  for (const char* to : {"docx", "rtf"}) {
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + to + " --out '" + dir + "/l." + to + "'" + bands,
               &status);
    ASSERT_EQ(status, 0) << to;
  }
  const std::string docx = dir + "/l.docx";
  EXPECT_EQ(PackageProblems(docx), "");
  EXPECT_EQ(RunCommand("unzip -p '" + docx + "' word/document.xml | grep -c '<pic:pic \\|<wps:wsp '"), "0\n");
  for (const char* part : {"header1", "footer1", "header2", "footer2", "header3", "footer3"})
    EXPECT_EQ(RunCommand("unzip -p '" + docx + "' word/" + part + ".xml | grep -o '<wps:wsp ' | wc -l"), "1\n") << part;
  // Each band part names one picture, through its own relationships, to a
  // part the package holds.
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import zipfile,re,sys\nz=zipfile.ZipFile(sys.argv[1])\n"
                       "names=set(z.namelist())\nfor k in range(1,4):\n for b in ('header','footer'):\n"
                       "  part=z.read('word/%s%d.xml'%(b,k)).decode()\n"
                       "  rels=z.read('word/_rels/%s%d.xml.rels'%(b,k)).decode()\n"
                       "  ids=re.findall(r'r:embed=\\\"([^\\\"]+)\\\"',part)\n"
                       "  targets=[re.search(r'Id=\\\"%s\\\"[^>]*Target=\\\"([^\\\"]+)\\\"'%i,rels).group(1) for i in ids]\n"
                       "  print(b,k,len(ids),all('word/'+t in names for t in targets))\" '" + docx + "' 2>&1"),
            "header 1 1 True\nfooter 1 1 True\nheader 2 1 True\nfooter 2 1 True\nheader 3 1 True\nfooter 3 1 True\n");
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import docx,sys\nd=docx.Document(sys.argv[1])\nfor s in d.sections: "
                       "print(' / '.join(p.text for p in s.header.paragraphs if p.text))\" '" + docx + "'"),
            "Report page 1\nReport page 2\nReport page 3\n");
  // RTF: every header and footer group holds one picture of its band.
  const std::string rtf = ReadBytes(dir + "/l.rtf");
  std::string groups;
  for (size_t at = rtf.find("{\\"); at != std::string::npos; at = rtf.find("{\\", at + 1)) {
    const bool header = rtf.compare(at, 8, "{\\header") == 0, footer = rtf.compare(at, 8, "{\\footer") == 0;
    if (!header && !footer)
      continue;
    // The group's end: braces balance again (escaped ones do not count).
    size_t end = at, depth = 0;
    for (; end < rtf.size(); ++end) {
      if (rtf[end] == '\\')
        ++end;
      else if (rtf[end] == '{')
        ++depth;
      else if (rtf[end] == '}' && --depth == 0)
        break;
    }
    const std::string group = rtf.substr(at, end - at);
    size_t pictures = 0, lines = 0;
    for (size_t p = group.find("\\shpinst"); p != std::string::npos; p = group.find("\\shpinst", p + 1)) {
      const std::string shape = group.substr(p, group.find("\\shpinst", p + 1) - p);
      pictures += shape.find("{\\sn shapeType}{\\sv 75}") != std::string::npos;
      lines += shape.find("{\\sn shapeType}{\\sv 20}") != std::string::npos;
    }
    groups += std::string(header ? "header " : "footer ") + std::to_string(pictures) + " " + std::to_string(lines) + "\n";
  }
  EXPECT_EQ(groups, "header 1 1\nfooter 1 1\nheader 1 1\nfooter 1 1\nheader 1 1\nfooter 1 1\n");
  EXPECT_EQ(rtf.find("\\shpfhdr0"), std::string::npos) << "no shape in the body";
  size_t allPictures = 0;
  for (size_t p = rtf.find("{\\sn shapeType}{\\sv 75}"); p != std::string::npos;
       p = rtf.find("{\\sn shapeType}{\\sv 75}", p + 1))
    ++allPictures;
  EXPECT_EQ(allPictures, 6u) << "no picture in the body";
  RunCommand("cp '" + dir + "/l.rtf' '" + dir + "/lr.rtf' && cd '" + dir + "' && soffice -env:UserInstallation=file://" +
             dir + "/profile --headless --convert-to pdf --outdir lo l.docx lr.rtf >/dev/null 2>&1");
  struct Sample {
    int x, y;
    uint8_t r, g, b;
  };
  const std::vector<Sample> samples = {{495, 39, 255, 0, 0}, {525, 39, 0, 0, 255}, {410, 772, 0, 0, 255},
                                       {430, 772, 255, 0, 0}};
  for (const char* back : {"l", "lr"}) {
    const std::string file = dir + "/lo/" + back + ".pdf";
    EXPECT_EQ(RunCommand("pdfinfo '" + file + "' | grep '^Pages:' | tr -s ' '"), "Pages: 3\n") << back;
    for (int k = 1; k <= 3; ++k) {
      const std::string stem = dir + "/lo/" + back + "-" + std::to_string(k);
      RunCommand("pdftoppm -r 72 -singlefile -f " + std::to_string(k) + " -l " + std::to_string(k) + " '" + file +
                 "' '" + stem + "'");
      PixelDistance::Image image;
      ASSERT_TRUE(PixelDistance::Read(stem + ".ppm", image)) << back << " page " << k;
      ASSERT_EQ(image.width, 612u);
      for (const Sample& s : samples) {
        const uint8_t* p =
            image.rgb.data() + (static_cast<size_t>(s.y) * image.width + static_cast<size_t>(s.x)) * 3;
        EXPECT_LE(std::abs(p[0] - s.r) + std::abs(p[1] - s.g) + std::abs(p[2] - s.b), 60)
            << back << " page " << k << " at " << s.x << "," << s.y << ": " << int(p[0]) << " " << int(p[1]) << " "
            << int(p[2]);
      }
      // The rules: a dark row within a pixel of their place.
      for (const int y : {20, 780}) {
        int darkest = 765;
        for (int row = y - 1; row <= y + 1; ++row) {
          const uint8_t* p = image.rgb.data() + (static_cast<size_t>(row) * image.width + 300) * 3;
          darkest = std::min(darkest, p[0] + p[1] + p[2]);
        }
        EXPECT_LT(darkest, 300) << back << " page " << k << " rule at " << y;
      }
    }
  }
}

TEST(DocumentWriters, HeaderBoundaryIsFoundOverEveryTextToken) {
  // The highest text token that begins at or below the smallest position
  // bounds the header band with its lower edge, whether or not it holds
  // text; the line below it is not cut and leaves it alone.
  StartedEngine engine;
  auto pdf = PdfInputTest::Open(PdfInputTest::OnePage("BT /F1 12 Tf 72 700 Td (Hi) Tj ET"));
  ConversionPages one(1);
  one[0].page = pdf->GetPDFPage(1);
  KOB::U8String memory;
  PDF2Document doc(DocInfo(), one, pdf->GetOptions(), PDF2Document::RTF, L"", &memory, nullptr);
  const std::vector<std::shared_ptr<Page>> pages = {pdf->GetPDFPage(1)};
  for (const char16_t* mark : {u"", u"Mark"}) {
    const std::vector<std::shared_ptr<Tokenizer>> tokenizers = {
        std::shared_ptr<Tokenizer>(TokenTestSupport::MakeTokenizer(
            {TokenTestSupport::MakeText(mark, 72, 6, 60, 10), TokenTestSupport::MakeText(u"Body", 72, 6, 112, 12)}))};
    int boundary = 5, pad = 0;
    doc.FindHeadFootTokMinPosY(true, 0, boundary, pad, pages, tokenizers);
    EXPECT_EQ(boundary, 60) << std::u16string(mark).size();
    EXPECT_EQ(pad, 3) << std::u16string(mark).size();
  }
}

TEST(DocumentWriters, HeaderMeasurementFollowsTheRepeatingLines) {
  // The plain report repeats its first prose line on every page: that line
  // joins the header band (a second repeating line below the first). A
  // document of one page besides the first measures nothing, and no line is
  // taken for a header.
  const std::string dir = MakeScratchDir("doc_writers_band_measure");
  int status = -1;
  for (const char* pages : {"3", "2"}) {
    const std::string pdf = dir + "/report" + pages + ".pdf";
    RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                   "' " + pages + " 2>&1",
               &status);
    ASSERT_EQ(status, 0);
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to docx --out '" + dir + "/r" + pages +
                   ".docx' --set AddHeader=1 --set AutoHeader=1 --set DrawHeadFootOn1stPage=1",
               &status);
    ASSERT_EQ(status, 0);
  }
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/r3.docx' word/header2.xml | grep -o '<w:t [^>]*>[^<]*' | sed 's/.*>//'"),
            "Report page 2\nThe quarterly figures below were taken from the branch books and check\n");
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/r3.docx' word/footer2.xml | grep -c '<w:t '"), "0\n");
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/r2.docx' word/header2.xml | grep -c '<w:t '"), "0\n");
  EXPECT_NE(RunCommand("unzip -p '" + dir + "/r2.docx' word/document.xml").find("Report page 2"), std::string::npos);
  // The measurement's steps refuse page lists they cannot pair.
  StartedEngine engine;
  auto pdf = PdfInputTest::Open(PdfInputTest::OnePage("BT /F1 12 Tf 72 700 Td (Hi) Tj ET"));
  ConversionPages one(1);
  one[0].page = pdf->GetPDFPage(1);
  KOB::U8String memory;
  PDF2Document doc(DocInfo(), one, pdf->GetOptions(), PDF2Document::RTF, L"", &memory, nullptr);
  int boundary = 5, pad = 1;
  EXPECT_EQ(ThrownCode([&] { doc.FindHeadFootTokMinPosY(true, 0, boundary, pad, {}, {}); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { doc.CalcHeaderOrFooter(false, 0, boundary, pad, {}, {}); }), "WRT::wrongParam");
  // Only the flowing layout measures: the exact one keeps the heights and
  // lists no band text, the flowing one finds the report's header again.
  Options asked;
  asked.SetAddHeader(true);
  asked.SetAutoHeader(true);
  auto report = PdfInputTest::Open(ReadBytes(dir + "/report3.pdf"), asked);
  ConversionPages three(3);
  for (PageNo k = 1; k <= 3; ++k)
    three[k - 1].page = report->GetPDFPage(k);
  for (const PDF2Document::ConversionType type : {PDF2Document::RTFExact, PDF2Document::RTF}) {
    PDF2Document converter(DocInfo(), three, report->GetOptions(), type, L"", &memory, nullptr);
    converter.HeaderHeight = 50;
    converter.HeaderTexts.clear();
    converter.MeasureHeadersFooters(nullptr, 0, false);
    const bool flowing = type == PDF2Document::RTF;
    EXPECT_EQ(converter.HeaderHeight == 50, !flowing) << converter.HeaderHeight;
    EXPECT_EQ(converter.HeaderTexts.empty(), !flowing);
  }
}

TEST(DocumentWriters, HeaderBandLinesAreListedAsTheyAreFoundAgain) {
  // Three pages whose header band (bottoms at 40 points, boundary 42, pad
  // 3) holds "ACME" and a second word: when every band line comes back on a
  // later page the band passes with its height; when one does not, the
  // band fails, but the lines found again before it stay listed for the
  // tokenizer.
  struct Case {
    std::vector<std::u16string> seconds;
    int boundary;
    double height;
    std::vector<std::u16string> texts;
  };
  const std::vector<Case> cases = {
      {{u"Annual", u"Annual", u"Annual"}, 42, 42 - 12 + 3, {u"ACME", u"Annual"}},
      {{u"Draft", u"Final", u"Other"}, -1, 0, {u"ACME"}},
  };
  StartedEngine engine;
  auto pdf = PdfInputTest::Open(PdfInputTest::OnePage("BT /F1 12 Tf 72 700 Td (Hi) Tj ET"));
  ConversionPages one(1);
  one[0].page = pdf->GetPDFPage(1);
  KOB::U8String memory;
  for (const Case& c : cases) {
    TestDocument doc;
    PDF2Document converter(DocInfo(), one, pdf->GetOptions(), PDF2Document::RTF, L"", &memory, nullptr);
    // The measurement sets the band's height and lists its texts in the
    // converter's own fields.
    converter.HeaderHeight = 0;
    converter.HeaderTexts.clear();
    std::vector<std::shared_ptr<Page>> pages;
    std::vector<std::shared_ptr<Tokenizer>> tokenizers;
    for (const std::u16string& second : c.seconds) {
      pages.push_back(doc.AddPage(612, 792));
      tokenizers.push_back(std::shared_ptr<Tokenizer>(TokenTestSupport::MakeTokenizer(
                                                          {TokenTestSupport::MakeText(u"ACME", 72, 6, 40, 10),
                                                           TokenTestSupport::MakeText(second, 120, 6, 40, 10),
                                                           TokenTestSupport::MakeText(u"Body", 72, 6, 100, 10)})
                                                          .release()));
    }
    int boundary = 42;
    converter.CalcHeaderOrFooter(true, 0, boundary, 3, pages, tokenizers);
    EXPECT_EQ(boundary, c.boundary) << "case " << (&c - cases.data());
    EXPECT_EQ(converter.HeaderHeight, c.height) << "case " << (&c - cases.data());
    EXPECT_EQ(converter.HeaderTexts, c.texts) << "case " << (&c - cases.data());
    EXPECT_TRUE(converter.FooterTexts.empty()) << "case " << (&c - cases.data());
  }
}

TEST(DocumentWriters, SideBySideColumnsBecomeColumnSections) {
  // The two-column paper's first pages: flowing DOCX, RTF and ODT put each set of
  // side-by-side columns into a section of two columns with a column break
  // between them, so that LibreOffice lays them out as the source does: the
  // same pages, every page's words on it (hyphenated ones joined), as many
  // of them in the right half.
  struct Case {
    const char* format;
    const char* columns;
    const char* columnBreak;
  };
  const Case cases[] = {{"docx", "<w:cols w:num=\"2\"", "<w:br w:type=\"column\"/>"},
                        {"rtf", "\\sbknone", "\\column\\par"},
                        {"odt", "<style:columns fo:column-count=\"2\"", "fo:break-before=\"column\""}};
  const std::string pdf = Corpus("026-latex-multicolumn/multicolumn.pdf");
  const std::string dir = MakeScratchDir("doc_writers_columns");
  // Words on page k, and those starting right of the page's middle.
  auto words = [](const std::string& file, int k, bool right) {
    const std::string out = RunCommand("pdftotext -bbox -f " + std::to_string(k) + " -l " + std::to_string(k) + " '" +
                                       file + "' - | grep '<word' | awk -F'\"' '" + (right ? "$2 > 306" : "1") +
                                       "' | wc -l");
    return std::atoi(out.c_str());
  };
  // Where most words of page k's left or right half start (whole points):
  // the left edge of the column's lines.
  auto columnLeft = [](const std::string& file, int k, bool right) {
    const std::string out = RunCommand("pdftotext -bbox -f " + std::to_string(k) + " -l " + std::to_string(k) + " '" +
                                       file + "' - | grep '<word' | awk -F'\"' '" + (right ? "$2 > 300" : "$2 < 300") +
                                       " { printf \"%d\\n\", $2 + 0.5 }' | sort -n | uniq -c | sort -rn | head -1");
    std::istringstream in(out);
    int count = 0, x = -1;
    in >> count >> x;
    return x;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string name = std::string("c.") + c.format;
    int status = -1;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + c.format + " --out '" + dir + "/" + name +
                   "' --pages 1-3",
               &status);
    ASSERT_EQ(status, 0);
    std::string document;
    if (std::string(c.format) == "docx") {
      EXPECT_EQ(PackageProblems(dir + "/" + name), "");
      document = RunCommand("unzip -p '" + dir + "/" + name + "' word/document.xml");
    } else if (std::string(c.format) == "odt") {
      EXPECT_EQ(PackageProblems(dir + "/" + name), "");
      document = RunCommand("unzip -p '" + dir + "/" + name + "' content.xml");
      EXPECT_NE(document.find("<text:section "), std::string::npos);
    } else {
      document = ReadBytes(dir + "/" + name);
      // The continuous section of the set names its column count first.
      const size_t set = document.find("\\sect\\sectd\\sbknone\\cols2\\pgwsxn");
      EXPECT_NE(set, std::string::npos);
      EXPECT_LT(document.find("\\colsx", set), document.find("\\colno1\\colw", set));
    }
    EXPECT_NE(document.find(c.columns), std::string::npos);
    EXPECT_NE(document.find(c.columnBreak), std::string::npos);
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo " + name + " >/dev/null 2>&1");
    const std::string file = dir + "/lo/" + name.substr(0, name.find('.')) + ".pdf";
    EXPECT_EQ(RunCommand("pdfinfo '" + file + "' | grep '^Pages:' | tr -s ' '"), "Pages: 3\n");
    for (int k = 1; k <= 2; ++k) {
      // A word hyphenated at a line end that the writer joins is one word
      // where the source has two.
      const int hyphenated = std::atoi(RunCommand("pdftotext -bbox -f " + std::to_string(k) + " -l " +
                                                  std::to_string(k) + " '" + pdf +
                                                  "' - | grep -c '<word[^>]*>[^<]*-</word>'")
                                           .c_str());
      EXPECT_LE(words(file, k, false), words(pdf, k, false)) << "page " << k;
      EXPECT_GE(words(file, k, false), words(pdf, k, false) - hyphenated) << "page " << k;
      EXPECT_NEAR(words(file, k, true), words(pdf, k, true), words(pdf, k, true) * 0.15) << "page " << k;
      // The columns stand where the page has them, not at the margin (ODT
      // at its own widths, not at equal ones).
      for (const bool right : {false, true}) {
        const int source = columnLeft(pdf, k, right);
        ASSERT_GT(source, 0);
        EXPECT_NEAR(columnLeft(file, k, right), source, 2) << "page " << k << (right ? " right" : "");
      }
    }
    std::filesystem::remove(file);
  }
}

TEST(DocumentWriters, ParagraphsAreOneBoxOrFrameEach) {
  // The preface page of the lecture notes: on slides and in the exact
  // layouts each paragraph becomes one text box or frame whose rows are
  // separated by line breaks at the source's line pitch (not a box per
  // line), and LibreOffice lays it out with every row where the source has
  // it and every word on it (a reader's wider font wraps no row).
  struct Case {
    const char* format;
    const char* name;
    const char* part;
    const char* box;
    const char* rows;
    const char* pitch;
  };
  const Case cases[] = {{"pptx", "s.pptx", "ppt/slides/slide1.xml", "txBox=\"1\"",
                         "Es beinhaltet</a:t>\n</a:r>          <a:br>\n", "<a:spcPts val=\"1355\"/>"},
                        {"docx-exact", "s.docx", "word/document.xml", "<w:framePr ",
                         "Es beinhaltet</w:t></w:r><w:r><w:br /></w:r><w:r>", "w:line=\"271\" w:lineRule=\"exact\""},
                        {"rtf-exact", "s.rtf", nullptr, "\\posx", "Es beinhaltet\\line \\expndtw", "\\sl-271\\slmult0"}};
  const std::string pdf = Corpus("009-pdflatex-geotopo/GeoTopo-komprimiert.pdf");
  const std::string dir = MakeScratchDir("doc_writers_paragraph_blocks");
  // Rows (word baselines) of a page's words.
  auto rows = [](const std::string& file) {
    const std::string out =
        RunCommand("pdftotext -f 1 -l 1 -bbox '" + file + "' - 2>/dev/null | grep '<word' | awk -F'\"' '{print $8}'");
    std::vector<double> values;
    std::istringstream in(out);
    for (double v; in >> v;)
      values.push_back(v);
    return values;
  };
  const std::string source = dir + "/source.pdf";
  RunCommand("pdfseparate -f 2 -l 2 '" + pdf + "' '" + source + "' 2>/dev/null");
  const std::vector<double> want = rows(source);
  std::vector<double> lines = want;
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end(), [](double a, double b) { return b - a < 3; }), lines.end());
  ASSERT_GE(lines.size(), 35u);
  // Words of either whose row lies more than 5 points from every row of the
  // other (a line pitch is 13; superscripts sit a little off their row).
  auto far = [](const std::vector<double>& from, const std::vector<double>& to) {
    size_t n = 0;
    for (double y : from)
      n += std::none_of(to.begin(), to.end(), [y](double z) { return std::fabs(y - z) <= 5; });
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    int status = -1;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + c.format + " --out '" + dir + "/" + c.name +
                   "' --pages 2-2",
               &status);
    ASSERT_EQ(status, 0);
    std::string document;
    if (c.part) {
      EXPECT_EQ(PackageProblems(dir + "/" + c.name), "");
      document = RunCommand("unzip -p '" + dir + "/" + c.name + "' " + c.part);
    } else {
      document = ReadBytes(dir + "/" + c.name);
    }
    // The first paragraph holds its two first rows, one break apart, spaced
    // at the source's 13.5 point pitch.
    const size_t at = document.find(c.rows);
    ASSERT_NE(at, std::string::npos);
    const size_t boxAt = document.rfind(c.box, at);
    ASSERT_NE(boxAt, std::string::npos);
    EXPECT_NE(document.substr(boxAt, at - boxAt).find(c.pitch), std::string::npos)
        << document.substr(boxAt, at - boxAt);
    EXPECT_NE(document.find("die Mitschriften aus der Vorlesung", at), std::string::npos);
    EXPECT_EQ(document.find(c.box, boxAt + 1) < at, false);
    if (std::string(c.format) == "pptx") {
      EXPECT_NE(document.find("<a:endParaRPr lang=\"en-CA\" sz=\"10", at), std::string::npos);
    }
    size_t boxes = 0;
    for (size_t k = document.find(c.box); k != std::string::npos; k = document.find(c.box, k + 1))
      ++boxes;
    EXPECT_LT(boxes * 2, lines.size()) << boxes << " boxes for " << lines.size() << " rows";
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo " + c.name + " >/dev/null 2>&1");
    const std::string file = dir + "/lo/s.pdf";
    EXPECT_EQ(RunCommand("pdfinfo '" + file + "' 2>/dev/null | grep '^Pages:' | tr -s ' '"), "Pages: 1\n");
    const std::vector<double> got = rows(file);
    EXPECT_NEAR(got.size(), want.size(), want.size() * 0.03);
    // But for a few symbols whose fallback font stands higher in
    // LibreOffice's line.
    EXPECT_LE(far(got, want), want.size() * 3 / 100);
    EXPECT_LE(far(want, got), want.size() * 3 / 100);
    std::filesystem::remove(file);
  }
}

TEST(DocumentWriters, MergedCellsSpanTheirArea) {
  // A grid of 3x3 cells whose top row's first two cells are one and whose
  // last column's lower two are one: every format writes each merged area
  // as one cell, readers see its text once, and LibreOffice draws no rule
  // inside it.
  const std::string dir = MakeScratchDir("doc_writers_merged");
  const std::string pdf = dir + "/merged.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --merged 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  const std::vector<std::pair<std::string, std::string>> outputs = {
      {"docx", "docx"}, {"docx-exact", "docx"}, {"odt", "odt"}, {"rtf", "rtf"}, {"rtf-exact", "rtf"}, {"html", "html"}};
  std::string files;
  for (const auto& o : outputs) {
    const std::string out = dir + "/m-" + o.first + "." + o.second;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + o.first + " --out '" + out + "'", &status);
    ASSERT_EQ(status, 0) << o.first;
    if (o.second != "html")
      files += " '" + out + "'";
  }
  // python-docx gives a merged cell at every grid place it covers.
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import docx,sys\nfor t in docx.Document(sys.argv[1]).tables:\n"
                       " for r in t.rows: print('|'.join(c.text for c in r.cells))\" '" +
                       dir + "/m-docx.docx' 2>&1"),
            "wide head|wide head|r1c3\nr2c1|r2c2|tall cell\nr3c1|r3c2|tall cell\n");
  EXPECT_EQ(PackageProblems(dir + "/m-docx.docx"), "");
  EXPECT_EQ(PackageProblems(dir + "/m-odt.odt"), "");
  // The ODT grid keeps its three columns: spanning cells and covered ones.
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"from odf import opendocument,table,teletype\nimport sys\n"
                       "d=opendocument.load(sys.argv[1])\nfor r in d.getElementsByType(table.TableRow):\n"
                       " print('|'.join(teletype.extractText(c) or '-' for c in r.childNodes))\" '" +
                       dir + "/m-odt.odt' 2>&1"),
            "wide head|-|r1c3\nr2c1|r2c2|tall cell\nr3c1|r3c2|-\n");
  // The web page places each merged area's text once, as one token.
  const std::string html = ReadBytes(dir + "/m-html.html");
  for (const char* words : {">wide head</span></div>", ">tall cell</span></div>"}) {
    const size_t at = html.find(words);
    EXPECT_NE(at, std::string::npos) << words;
    EXPECT_EQ(html.find(words, at + 1), std::string::npos) << words;
  }
  const std::string tidy = RunCommand("tidy -q -e '" + dir + "/m-html.html' 2>&1", &status);
  EXPECT_LT(WEXITSTATUS(status), 2) << tidy;
  const std::string rtf = ReadBytes(dir + "/m-rtf.rtf");
  EXPECT_NE(rtf.find("\\clvmgf"), std::string::npos);
  EXPECT_NE(rtf.find("\\clvmrg"), std::string::npos);
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo" + files + " >/dev/null 2>&1");
  // Rule points (x, y in points from the grid's top left corner) inside a
  // merged area (white) and on a rule that stays (dark). The flowing
  // layouts move the grid up, the exact ones keep it where it was.
  struct Sample {
    int x, y;
    bool ink;
  };
  const std::vector<Sample> samples = {{140, 10, false}, {140, 45, true}, {140, 80, true},
                                       {348, 60, false}, {208, 60, true}, {48, 30, true}};
  for (const auto& o : outputs) {
    if (o.second == "html")
      continue;
    const std::string back = dir + "/lo/m-" + o.first;
    const std::string text = RunCommand("pdftotext '" + back + ".pdf' - 2>&1");
    for (const char* word : {"wide head", "tall cell", "r1c3", "r3c2"}) {
      const size_t at = text.find(word);
      EXPECT_NE(at, std::string::npos) << o.first << " " << word;
      EXPECT_EQ(text.find(word, at + 1), std::string::npos) << o.first << " " << word;
    }
    RunCommand("pdftoppm -r 72 -singlefile '" + back + ".pdf' '" + back + "'");
    PixelDistance::Image image;
    ASSERT_TRUE(PixelDistance::Read(back + ".ppm", image)) << o.first;
    ASSERT_EQ(image.width, 612u);
    auto dark = [&image](size_t x, size_t y) { return image.rgb[(y * image.width + x) * 3 + 1] < 160; };
    // The grid's top rule: the first pixel row dark over 400 points.
    size_t top = 0, left = 0;
    for (size_t y = 0; y < image.height && !top; ++y) {
      size_t count = 0, first = SIZE_MAX;
      for (size_t x = 0; x < image.width; ++x)
        if (dark(x, y)) {
          ++count;
          first = std::min(first, x);
        }
      if (count >= 400) {
        top = y;
        left = first;
      }
    }
    ASSERT_GT(top, 0u) << o.first;
    if (o.first.find("exact") != std::string::npos) {
      EXPECT_NEAR(static_cast<double>(top), 160, 2) << o.first;
      EXPECT_NEAR(static_cast<double>(left), 72, 2) << o.first;
    }
    for (const Sample& s : samples) {
      // A rule may fall on either pixel row or column next to the point.
      bool ink = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          ink = ink || dark(left + static_cast<size_t>(s.x + dx), top + static_cast<size_t>(s.y + dy));
      EXPECT_EQ(ink, s.ink) << o.first << " at " << s.x << "," << s.y;
    }
  }
}

TEST(DocumentWriters, MergedCellsFollowTheMissingRules) {
  // Grids of 2x2 cells between rules with the given extents: which cells
  // join, as the owner of each cell row by row.
  struct Case {
    const char* name;
    std::vector<GraphicLine> vertical, horizontal;
    std::vector<size_t> owner;
  };
  auto rule = [](double pos, double from, double to) {
    GraphicLine g;
    g.pos = pos;
    g.from = from;
    g.to = to;
    return g;
  };
  const std::vector<GraphicLine> outerV = {rule(0, 0, 20), rule(20, 0, 20)};
  const std::vector<GraphicLine> outerH = {rule(0, 0, 20), rule(20, 0, 20)};
  auto with = [](std::vector<GraphicLine> v, const std::vector<GraphicLine>& more) {
    v.insert(v.end(), more.begin(), more.end());
    return v;
  };
  const std::vector<Case> cases = {
      {"fully ruled", with(outerV, {rule(10, 0, 20)}), with(outerH, {rule(10, 0, 20)}), {}},
      {"rules in pieces",
       with(outerV, {rule(10, 0, 10), rule(10, 10, 20)}),
       with(outerH, {rule(10, 0, 10), rule(10.5, 10, 20)}),
       {}},
      {"top row joined", with(outerV, {rule(10, 10, 20)}), with(outerH, {rule(10, 0, 20)}), {0, 0, 2, 3}},
      {"left column joined", with(outerV, {rule(10, 0, 20)}), with(outerH, {rule(10, 10, 20)}), {0, 1, 0, 3}},
      {"all one", outerV, outerH, {0, 0, 0, 0}},
      // Only the top row is open downwards on the left and across at the
      // bottom: the area stays a rectangle (the bottom right is its own).
      {"no L shapes", with(outerV, {rule(10, 0, 10)}), with(outerH, {rule(10, 10, 20)}), {0, 1, 0, 3}},
  };
  for (const Case& c : cases) {
    DocTable table;
    table.columns = {0, 10, 20};
    table.rows = {0, 10, 20};
    table.cells.resize(4);
    PDF2Document::MergeUnruledCells(table, c.vertical, c.horizontal);
    EXPECT_EQ(table.owner, c.owner) << c.name;
    for (size_t k = 0; k < 4; ++k)
      EXPECT_LE(table.Owner(k), k) << c.name;
  }
}

TEST(DocumentWriters, RichTextCellsNameTheirMergesRulesAndFills) {
  // Tables of empty cells in the exact layout (cell edges count from the
  // paper's left), each cell's definition as written: merge word, top
  // alignment, the rules top, left, right and bottom (0.7 point wide, in
  // their colours' numbers after the fonts', here none), its fill, then its
  // edge.
  using DT = DocTable;
  auto look = [](int32_t top, int32_t left, int32_t bottom, int32_t right, int32_t fill) {
    DT::Look l;
    l.top = top, l.left = left, l.bottom = bottom, l.right = right, l.fill = fill;
    return l;
  };
  const std::string rule1 = "\\brdrs\\brdrcf1\\brdrw14", rule3 = "\\brdrs\\brdrcf3\\brdrw14";
  struct Case {
    const char* name;
    std::vector<double> columns, rows;
    std::vector<size_t> owner;
    std::vector<DT::Look> looks;
    std::vector<std::string> cells;
  };
  const std::vector<Case> cases = {
      {"ruled all round",
       {72, 172, 272},
       {100, 120},
       {},
       {},
       {"\\clvertalt\\clbrdrt" + rule1 + "\\clbrdrl" + rule1 + "\\clbrdrr" + rule1 + "\\clbrdrb" + rule1 +
            "\\cltxlrtb\\cellx3440\n",
        "\\clvertalt\\clbrdrt" + rule1 + "\\clbrdrl" + rule1 + "\\clbrdrr" + rule1 + "\\clbrdrb" + rule1 +
            "\\cltxlrtb\\cellx5440\n"}},
      {"sides in their colours, a fill, sides without rules",
       {72, 172, 272},
       {100, 120},
       {},
       {look(0x000000, 0x000000, 0x000000, 0x000000, 0xFF0000), look(-1, 0x0000FF, 0x00FF00, -1, -1)},
       {"\\clvertalt\\clbrdrt" + rule1 + "\\clbrdrl" + rule1 + "\\clbrdrr" + rule1 + "\\clbrdrb" + rule1 +
            "\\clcbpat2\\cltxlrtb\\cellx3440\n",
        "\\clvertalt\\clbrdrt\\brdrnone\\clbrdrl" + rule3 +
            "\\clbrdrr\\brdrnone\\clbrdrb\\brdrs\\brdrcf4\\brdrw14\\cltxlrtb\\cellx5440\n"}},
      {"merged down",
       {72, 172},
       {100, 120, 140},
       {0, 0},
       {look(0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00, -1), look(-1, -1, -1, -1, -1)},
       {"\\clvmgf\\clvertalt\\clbrdrt" + rule1 + "\\clbrdrl" + rule1 + "\\clbrdrr" + rule1 + "\\clbrdrb" +
            rule1 + "\\cltxlrtb\\cellx3440\n",
        "\\clvmrg\\clvertalt\\clbrdrt" + rule1 + "\\clbrdrl" + rule1 + "\\clbrdrr" + rule1 + "\\clbrdrb" +
            rule1 + "\\cltxlrtb\\cellx3440\n"}},
  };
  for (const Case& c : cases) {
    DocPage page;
    DocTable table;
    table.columns = c.columns;
    table.rows = c.rows;
    table.cells.resize(table.RowCount() * table.ColumnCount());
    table.owner = c.owner;
    table.looks = c.looks;
    page.tables.push_back(table);
    DocLine line;
    line.table = 0;
    line.left = c.columns.front();
    line.right = c.columns.back();
    line.top = c.rows.front();
    line.RowBaseline = c.rows.back();
    page.lines.push_back(line);
    const std::string rtf = EngineTest::RtfOfPage(page, true);
    std::vector<std::string> got;
    for (size_t at = rtf.find("\\trowd"); at != std::string::npos; at = rtf.find("\\trowd", at + 1)) {
      size_t from = rtf.find('\n', at) + 1;
      for (size_t edge = rtf.find("\\cellx", from); edge != std::string::npos && edge < rtf.find("\\pard", from);
           edge = rtf.find("\\cellx", from)) {
        const size_t stop = rtf.find('\n', edge) + 1;
        got.push_back(rtf.substr(from, stop - from));
        from = stop;
      }
    }
    EXPECT_EQ(got, c.cells) << c.name << "\n" << rtf;
    EXPECT_EQ(rtf.find("\\brdrw10"), std::string::npos) << c.name;
  }
}

TEST(DocumentWriters, InvalidGridsLeaveTheirTextInTheLines) {
  // Tokens that name a table grid without bands, with one rule, with rules
  // at no finite place, a grid that does not exist, or that lie outside
  // their grid's cells: no table is made of them and no word is lost; they
  // stay the page's lines in reading order. A sound grid still gets its table.
  auto rule = [](double pos, double from, double to) {
    GraphicLine g;
    g.pos = pos;
    g.from = from;
    g.to = to;
    return g;
  };
  std::vector<TableGrid> grids(4);
  // 0: no rules; 1: one rule each way.
  grids[1].HorRules = {rule(100, 0, 200)};
  grids[1].VertRules = {rule(100, 0, 200)};
  // 2: rules at no finite place.
  grids[2].HorRules = {rule(std::nan(""), 0, 200), rule(INFINITY, 0, 200)};
  grids[2].VertRules = {rule(-INFINITY, 0, 200), rule(std::nan(""), 0, 200)};
  // 3: a sound 1x1 grid over (300,300)-(400,400).
  grids[3].HorRules = {rule(300, 300, 400), rule(400, 300, 400)};
  grids[3].VertRules = {rule(300, 300, 400), rule(400, 300, 400)};
  struct Word {
    const char16_t* text;
    int grid;
    float left, top;
  };
  const std::vector<Word> words = {{u"none", 0, 72, 72},      {u"single", 1, 72, 100},  {u"nowhere", 2, 72, 130},
                                   {u"missing", 9, 72, 160},  {u"negative", -5, 72, 190}, {u"inside", 3, 320, 340},
                                   {u"outside", 3, 72, 500}};
  std::vector<std::unique_ptr<TextToken>> tokens;
  for (size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    tokens.push_back(std::make_unique<TextToken>(false, w.left, w.top + 10, w.left + 40, w.top));
    TextToken& t = *tokens.back();
    TokenTestSupport::SetTokenText(t, w.text);
    t.fontSize = 10;
    t.selected = true;
    t.wordTable = w.grid;
    t.row = static_cast<int>(i);
    if (i > 0) {
      tokens[i - 1]->next = &t;
      t.prev = tokens[i - 1].get();
    }
  }
  DocPage page;
  PDF2Document::BuildPage(tokens.front().get(), page, &grids);
  ASSERT_EQ(page.tables.size(), 1u);
  ASSERT_EQ(page.tables[0].cells.size(), 1u);
  ASSERT_EQ(page.tables[0].cells[0].size(), 1u);
  EXPECT_EQ(page.tables[0].cells[0][0].runs.at(0).text, u"inside");
  std::u16string lines;
  for (const DocLine& line : page.lines)
    for (const DocRun& run : line.runs)
      lines += run.text + u"|";
  EXPECT_EQ(lines, u"none|single|nowhere|missing|negative|outside|");
}

TEST(DocumentWriters, PagesOfVeryManyShapesStayBounded) {
  // 99,856 filled squares, 96,696 of them on the page: a drawing keeps all
  // of those; a word processor file draws them into one picture behind the
  // text, or asked to keep them as shapes, the first 2,000 (DOCX and RTF as
  // the pieces of one shape), and every format is done in seconds.
  const std::string dir = MakeScratchDir("doc_writers_many_shapes");
  {
    std::ofstream ps(dir + "/many.ps");
    ps << "%!PS\n<< /PageSize [612 792] >> setpagedevice\n0 1 315 { /i exch def 0 1 315 { /j exch def "
          "i 2 mul 1 add j 2 mul 100 add 1 1 rectfill } for } for\n/Times-Roman findfont 12 scalefont setfont "
          "72 72 moveto (Many shapes) show showpage\n";
  }
  int status = -1;
  RunCommand("ps2pdf '" + dir + "/many.ps' '" + dir + "/many.pdf' 2>&1", &status);
  ASSERT_EQ(status, 0);
  const std::string pdf = dir + "/many.pdf";
  const std::string drawn = RunCommand("'" + Probe() + "' convert '" + pdf + "' --to rtf --out -", &status);
  ASSERT_EQ(status, 0);
  size_t pictures = 0;
  for (size_t at = drawn.find("\\shpinst"); at != std::string::npos; at = drawn.find("\\shpinst", at + 1))
    ++pictures;
  EXPECT_EQ(pictures, 1u);
  EXPECT_NE(drawn.find("\\pngblip"), std::string::npos);
  EXPECT_NE(drawn.find("Many shapes"), std::string::npos);
  const std::string asShapes = " --set SmartVectGr=false --set LinesToRTF=true";
  const std::string rtf = RunCommand("'" + Probe() + "' convert '" + pdf + "' --to rtf --out -" + asShapes, &status);
  ASSERT_EQ(status, 0);
  size_t shapes = 0, pieces = 0;
  for (size_t at = rtf.find("{\\shp{"); at != std::string::npos; at = rtf.find("{\\shp{", at + 1))
    ++shapes;
  for (size_t at = rtf.find(";16384;"); at != std::string::npos; at = rtf.find(";16384;", at + 1))
    ++pieces;
  EXPECT_EQ(shapes, 1u);
  EXPECT_EQ(pieces, 2000u);
  EXPECT_NE(rtf.find("Many shapes"), std::string::npos);
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to docx --out '" + dir + "/many.docx'" + asShapes, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(PackageProblems(dir + "/many.docx"), "");
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/many.docx' word/document.xml | grep -o '<wps:wsp ' | wc -l"), "1\n");
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/many.docx' word/document.xml | grep -o '<a:moveTo>' | wc -l"), "2000\n");
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to dxf --out '" + dir + "/many.dxf'", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(RunCommand("grep -c '^HATCH$' '" + dir + "/many.dxf'"), "96696\n");
}

TEST(DocumentWriters, RulesOfWrittenTablesAreNoShapes) {
  // The report's tables draw their own borders: no shape repeats a rule.
  const std::string dir = MakeScratchDir("doc_writers_table_rules");
  const std::string pdf = dir + "/report.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' 1 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  const std::string rtf = RunCommand("'" + Probe() + "' convert '" + pdf + "' --to rtf --out -", &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(rtf.find("\\trowd"), std::string::npos);
  EXPECT_EQ(rtf.find("\\shpinst"), std::string::npos);
  // A table's own rules and bars go, the same shapes elsewhere stay.
  DocPage page;
  page.tables.emplace_back();
  page.tables[0].columns = {72, 212, 352};
  page.tables[0].rows = {160, 190};
  auto line = [](double x1, double y1, double x2, double y2) {
    DocShape s;
    s.points = {{x1, y1}, {x2, y2}};
    return s;
  };
  auto bar = [](double l, double t, double r, double b) {
    DocShape s;
    s.filled = true;
    s.points = {{l, t}, {r, t}, {r, b}, {l, b}};
    return s;
  };
  page.Shapes = {line(72, 160, 352, 160), line(212, 160, 212, 190), bar(71.5, 189.5, 352.5, 190.5),
                 line(72, 300, 352, 300), line(80, 165, 200, 185),  bar(100, 165, 150, 185),
                 bar(72, 250, 352, 251)};
  PDF2Document::DropTableRules(page, 100);
  ASSERT_EQ(page.Shapes.size(), 4u);
  EXPECT_EQ(page.Shapes[0].points[0].second, 300);
  EXPECT_EQ(page.Shapes[1].points[1].first, 200);
  EXPECT_EQ(page.Shapes[2].points[0].first, 100);
  EXPECT_EQ(page.Shapes[3].points[0].second, 250);
  // At most as many shapes as the limit, the first ones kept.
  PDF2Document::DropTableRules(page, 2);
  ASSERT_EQ(page.Shapes.size(), 2u);
  EXPECT_EQ(page.Shapes[1].points[1].first, 200);
}

TEST(DocumentWriters, EmptyRichTextCellsAreEmptyParagraphsAtTheLeft) {
  // Two rows of two cells, the left ones empty, the rows of their drawn
  // heights: each empty cell is a bare paragraph at the left, the table's
  // first in the table's size.
  DocPage page;
  DocTable table;
  table.columns = {72, 172, 272};
  table.rows = {100, 120, 140};
  table.cells.resize(4);
  DocLine text;
  text.left = 180;
  text.right = 220;
  text.top = 104;
  text.RowBaseline = 114;
  text.size = 10;
  DocRun run;
  run.text = u"full";
  text.runs.push_back(run);
  table.cells[1].push_back(text);
  table.cells[3].push_back(text);
  page.tables.push_back(table);
  DocLine line;
  line.table = 0;
  line.left = 72;
  line.right = 272;
  line.top = 100;
  line.RowBaseline = 140;
  page.lines.push_back(line);
  // Rows of their drawn heights (not made by their lines).
  DocumentFonts fonts(nullptr);
  KOB::U8String memory;
  {
    RTFDocumentWriter writer(fonts, true, L"", &memory);
    DocWriterRules rules;
    rules.exactRows = false;
    writer.SetRules(rules);
    writer.WritePage(page);
    writer.Finish();
  }
  const std::string rtf(memory.begin(), memory.end());
  std::vector<std::string> empty;
  for (size_t at = rtf.find("\\pard\\intbl\\li0"); at != std::string::npos; at = rtf.find("\\pard\\intbl\\li0", at + 1))
    empty.push_back(rtf.substr(at, rtf.find('\n', at) + 1 - at));
  EXPECT_EQ(empty,
            (std::vector<std::string>{"\\pard\\intbl\\li0\\sb0\\fs20\\cell\n", "\\pard\\intbl\\li0\\sb0\\cell\n"}))
      << rtf;
  size_t full = 0;
  for (size_t at = rtf.find(" full\\cell"); at != std::string::npos; at = rtf.find(" full\\cell", at + 1))
    ++full;
  EXPECT_EQ(full, 2u) << rtf;
}

TEST(DocumentWriters, TablesPastTheColumnLimitStayText) {
  // One ruled row of 12 cells is a table; one of 70 (past what word
  // processors take) keeps its numbers as positioned text.
  const std::string dir = MakeScratchDir("doc_writers_wide_tables");
  int status = -1;
  for (int columns : {12, 70}) {
    const std::string pdf = dir + "/c" + std::to_string(columns) + ".pdf";
    RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                   "' --columns " + std::to_string(columns) + " 2>&1",
               &status);
    ASSERT_EQ(status, 0);
    const std::string docx = dir + "/c" + std::to_string(columns) + ".docx";
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to docx --out '" + docx + "'", &status);
    ASSERT_EQ(status, 0);
    const std::string read =
        RunCommand("/usr/bin/python3 -c \"import docx,sys\nd=docx.Document(sys.argv[1])\n"
                   "print(len(d.tables), ' '.join(c.text for t in d.tables for r in t.rows for c in r.cells).split() + "
                   "' '.join(p.text for p in d.paragraphs).split())\" '" +
                   docx + "' 2>&1");
    std::string numbers;
    for (int i = 1; i <= columns; ++i)
      numbers += (i > 1 ? ", '" : "'") + std::to_string(i) + "'";
    EXPECT_EQ(read, std::string(columns == 12 ? "1" : "0") + " [" + numbers + "]\n") << columns;
    const std::string rtf = RunCommand("'" + Probe() + "' convert '" + pdf + "' --to rtf --out -", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(rtf.find("\\trowd") != std::string::npos, columns == 12) << columns;
  }
}

TEST(DocumentWriters, PicturesKeptBehindTheText) {
  // A page of text around one 300x200 picture: every format carries the
  // picture as PNG, and LibreOffice draws it from each.
  const std::string dir = MakeScratchDir("doc_writers_pictures");
  const std::string pdf = Corpus("003-pdflatex-image/pdflatex-image.pdf");
  const std::vector<std::pair<std::string, std::string>> outputs = {
      {"docx", "docx"}, {"docx-exact", "docx"}, {"odt", "odt"},  {"rtf", "rtf"},
      {"rtf-exact", "rtf"}, {"pptx", "pptx"}};
  std::string files;
  int status = -1;
  for (const auto& o : outputs) {
    const std::string out = dir + "/p-" + o.first + "." + o.second;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + o.first + " --out '" + out + "'", &status);
    ASSERT_EQ(status, 0) << o.first;
    files += " '" + out + "'";
  }
  // The packages hold the PNG as a part their relationships or manifest name.
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/p-docx.docx' word/media/image1.png | pngcheck - 2>&1 | grep -c OK"),
            "1\n");
  EXPECT_NE(
      RunCommand("unzip -p '" + dir + "/p-docx.docx' word/_rels/document.xml.rels").find("Target=\"media/image1.png\""),
      std::string::npos);
  EXPECT_NE(RunCommand("unzip -p '" + dir + "/p-odt.odt' META-INF/manifest.xml")
                .find("manifest:media-type=\"image/png\" manifest:full-path=\"Pictures/image1.png\""),
            std::string::npos);
  EXPECT_EQ(PackageProblems(dir + "/p-docx.docx"), "");
  EXPECT_EQ(PackageProblems(dir + "/p-odt.odt"), "");
  // The web page draws it into its page's background picture, a file of
  // its resource folder (the picture's own pixels where the page has them,
  // no text); told to keep pictures apart, it saves the picture itself there
  // (300x200, as stored), and the page's background, white apart from it
  // and its text, does not show it. A browser shows either where the page
  // has it, as pdftoppm does.
  const std::string browser = "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars ";
  // Mean colour of a box of a picture, as "r g b".
  auto mean = [](const std::string& file, const std::string& box) {
    return RunCommand("convert '" + file + "' -crop " + box +
                      " -resize '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:");
  };
  auto near = [](const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    int d = 0;
    for (int k = 0; k < 3; ++k) {
      int u = -1000, v = 1000;
      x >> u;
      y >> v;
      d += std::abs(u - v);
    }
    return d <= 12;
  };
  RunCommand("pdftoppm -r 72 -singlefile -png '" + pdf + "' '" + dir + "/source72'");
  RunCommand("pdftoppm -r 150 -singlefile -png '" + pdf + "' '" + dir + "/source150'");
  // The middle of the picture's box at 72 dpi (a point a pixel, as the web
  // page has it), and at 150.
  const std::string inPicture = mean(dir + "/source72.png", "200x130+195+276");
  const std::string inPicture150 = mean(dir + "/source150.png", "500x300+370+530");
  for (const char* name : {"p", "q"}) {
    const std::string page = dir + "/" + name + ".html";
    const std::string set = name[0] == 'q' ? " --set ImagesToBkgrnd=false --set ResImageFormat=png" : "";
    const std::string listed =
        RunCommand("'" + Probe() + "' convert '" + pdf + "' --to html --out '" + page + "'" + set, &status);
    ASSERT_EQ(status, 0) << name;
    const std::string folder = dir + "/" + name + "_files";
    EXPECT_EQ(listed, name[0] == 'p' ? page + "\n" + folder + "/\n" + folder + "/background.jpg\n"
                                     : page + "\n" + folder + "/\n" + folder + "/background.png\n" + folder +
                                           "/image-00000001.png\n");
    const std::string html = ReadBytes(page);
    EXPECT_EQ(html.find("data:"), std::string::npos) << name;
    EXPECT_NE(html.find(std::string("src=\"") + name + "_files/background."), std::string::npos) << name;
    const std::string tidy = RunCommand("tidy -q -e '" + page + "' 2>&1", &status);
    EXPECT_LT(WEXITSTATUS(status), 2) << tidy;
    if (name[0] == 'p') {
      EXPECT_EQ(RunCommand("identify -format '%wx%h' '" + folder + "/background.jpg'"), "1240x1754");
      // The text band above the picture is not in the background.
      EXPECT_EQ(mean(folder + "/background.jpg", "1000x250+120+150"), "255 255 255");
      EXPECT_TRUE(near(mean(folder + "/background.jpg", "500x300+370+530"), inPicture150)) << inPicture150;
    } else {
      // The picture kept apart is not drawn into the background as well.
      EXPECT_EQ(mean(folder + "/background.png", "500x300+370+530"), "255 255 255");
      EXPECT_EQ(RunCommand("pngcheck '" + folder + "/image-00000001.png' 2>&1 | grep -c '(300x200, 24-bit RGB'"),
                "1\n");
      EXPECT_NE(html.find("src=\"q_files/image-00000001.png\""), std::string::npos);
    }
    // The page block (595 points wide) is centred in the 816-pixel window
    // at the top, inside its 3-pixel border.
    RunCommand(browser + "--window-size=816,1100 --screenshot='" + dir + "/shot-" + name + ".png' 'file://" + page +
               "' >/dev/null 2>&1");
    const std::string shotBox = "200x130+" + std::to_string(195 + 816 / 2 - 595 / 2 + 3) + "+" + std::to_string(276 + 3);
    EXPECT_TRUE(near(mean(dir + "/shot-" + name + ".png", shotBox), inPicture)) << name << " " << inPicture;
  }
  // Pictures kept apart are sampled at the web page's resolution (never
  // above the picture's own) and in its colour model; the page's background
  // beside them stays white.
  const std::vector<std::pair<std::string, std::string>> samplings = {
      {"ImageSPI=36", "150x100 TrueColor "},
      {"OutputColorModelSpace=1", "300x200 Grayscale "},
  };
  for (size_t k = 0; k < samplings.size(); ++k) {
    const std::string page = dir + "/s" + std::to_string(k) + ".html";
    const std::string folder = dir + "/s" + std::to_string(k) + "_files";
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to html --out '" + page +
                   "' --set ImagesToBkgrnd=false --set ResImageFormat=png --set " + samplings[k].first,
               &status);
    ASSERT_EQ(status, 0) << samplings[k].first;
    EXPECT_EQ(RunCommand("identify -format '%wx%h %[type] ' '" + folder + "/image-00000001.png'"),
              samplings[k].second);
    EXPECT_EQ(RunCommand("convert '" + folder + "/background.png' -format '%[fx:int(255*minima)]' info:"), "255");
  }
  // LibreOffice draws one 300x200 picture on one page from every file.
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo" + files + " >/dev/null 2>&1");
  for (const auto& o : outputs) {
    const std::string back = dir + "/lo/p-" + o.first + ".pdf";
    EXPECT_EQ(RunCommand("pdfimages -list '" + back + "' | tail -n +3 | awk '{print $4 \"x\" $5}'"), "300x200\n")
        << o.first;
    EXPECT_NE(RunCommand("pdfinfo '" + back + "'").find("Pages:           1\n"), std::string::npos) << o.first;
  }
  // Slides: six pages of one 16x16 picture each, a picture part per slide.
  const std::string six = Corpus("007-imagemagick-images/imagemagick-images.pdf");
  for (const char* format : {"pptx"}) {
    const std::string out = dir + "/six." + format;
    RunCommand("'" + Probe() + "' convert '" + six + "' --to " + format + " --out '" + out + "'", &status);
    ASSERT_EQ(status, 0) << format;
    EXPECT_EQ(PackageProblems(out), "") << format;
    EXPECT_EQ(RunCommand("zipinfo -1 '" + out + "' | grep -c '^ppt/media/image[1-6].png$'"), "6\n")
        << format;
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo-" + format + " '" + out + "' >/dev/null 2>&1");
    EXPECT_EQ(RunCommand("pdfimages -list '" + dir + "/lo-" + format +
                         "/six.pdf' | tail -n +3 | awk '{print $1, $4 \"x\" $5}'"),
              "1 16x16\n2 16x16\n3 16x16\n4 16x16\n5 16x16\n6 16x16\n")
        << format;
  }
}

TEST(DocumentWriters, MultiPageImagesAreWrittenAtTheEnd) {
  // The drawn pages are held and the multi-page file is written once every
  // page is done: a cancel part way leaves no file and no stray beside it,
  // a whole run gives every page to the peers.
  const std::string dir = MakeScratchDir("doc_writers_multipage");
  const std::string pdf = Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  int status = -1;
  for (const char* format : {"tiff-pages", "gif-frames"}) {
    const std::string out = dir + "/a." + (format[0] == 't' ? "tif" : "gif");
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + out + "' --abort-after 2 2>&1",
               &status);
    EXPECT_NE(status, 0) << format;
    EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "") << format;
  }
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to tiff-pages --out '" + dir + "/a.tif'", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(RunCommand("tiffinfo '" + dir + "/a.tif' 2>/dev/null | grep -c 'Image Width: 1240 Image Length: 1754'"),
            "4\n");
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to gif-frames --out '" + dir + "/a.gif'", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(RunCommand("gifsicle --info '" + dir + "/a.gif' | head -3"),
            "* " + dir + "/a.gif 4 images\n  logical screen 1240x1754\n  loop forever\n");
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "a.gif\na.tif\n");
}

TEST(DocumentWriters, ProbePrintsTheInMemoryRTF) {
  const std::string dir = MakeScratchDir("doc_writers_probe");
  const std::string pdf = Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  int status = -1;
  const std::string memory =
      RunCommand("'" + Probe() + "' convert '" + pdf + "' --to rtf --out - --pages 1-2", &status);
  EXPECT_EQ(status, 0);
  // The other helper's form: positional output and --option.
  const std::string listed = RunCommand("'" + Probe() + "' convert '" + pdf + "' --to rtf '" + dir +
                                            "/p.rtf' --pages 1-2 --option MultithreadedConversion=1",
                                        &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(listed, dir + "/p.rtf\n");
  EXPECT_EQ(ReadBytes(dir + "/p.rtf"), memory);
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to docx --out x 2>/dev/null --set NoSuchKey=1", &status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// The ink of an image within a box of the page (pixels of 1 point): its
// extent and, for the left and the right third of it, the mean height of the
// ink (which way a turned word rises).
struct InkSpread {
  int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  double leftY = 0, rightY = 0;
};
InkSpread SpreadOfInk(const PixelDistance::Image& image, int x0, int y0, int x1, int y1) {
  InkSpread s;
  auto dark = [&](int x, int y) {
    const uint8_t* p = image.rgb.data() + (static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 3;
    return p[0] + p[1] + p[2] < 384;
  };
  for (int y = y0; y < y1 && y < static_cast<int>(image.height); ++y)
    for (int x = x0; x < x1 && x < static_cast<int>(image.width); ++x)
      if (dark(x, y)) {
        s.left = std::min(s.left, x);
        s.right = std::max(s.right, x);
        s.top = std::min(s.top, y);
        s.bottom = std::max(s.bottom, y);
      }
  if (s.right < 0)
    return s;
  const int third = std::max(1, (s.right - s.left) / 3);
  double sums[2] = {0, 0}, counts[2] = {0, 0};
  for (int y = s.top; y <= s.bottom; ++y)
    for (int x = s.left; x <= s.right; ++x)
      if (dark(x, y) && (x < s.left + third || x > s.right - third)) {
        const int side = x < s.left + third ? 0 : 1;
        sums[side] += y;
        counts[side] += 1;
      }
  s.leftY = counts[0] ? sums[0] / counts[0] : 0;
  s.rightY = counts[1] ? sums[1] / counts[1] : 0;
  return s;
}

TEST(DocumentWriters, TurnedWordsBecomeTextArtTextBoxesOrTurnedText) {
  // A memo line over a word turned 30 degrees, one turned 90 and a note of
  // markup characters turned 45: RTF carries the rising quarter-turned word
  // as a text box and the others as text art (the upright line stays text)
  // and DOCX as a text box turned as the page
  // turns it, its words text (a quarter turn as the box's text direction);
  // LibreOffice draws the art where the page shows the words, rising the
  // same way, and shows the boxes' words as text; DXF turns the words' text.
  const std::string dir = MakeScratchDir("doc_writers_text_art");
  const std::string pdf = dir + "/turned.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --turned 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  const std::vector<std::pair<std::string, std::string>> outputs = {
      {"rtf", "rtf"}, {"rtf-exact", "rtf"}, {"docx", "docx"}, {"docx-exact", "docx"}};
  std::string files;
  for (const auto& o : outputs) {
    const std::string out = dir + "/t-" + o.first + "." + o.second;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + o.first + " --out '" + out + "'", &status);
    ASSERT_EQ(status, 0) << o.first;
    files += " '" + out + "'";
  }
  // RTF: three shapes of type 136, turned clockwise as shown (past half a
  // circle as a negative turn), the text escaped, 7-bit and balanced.
  const std::string rtf = ReadBytes(dir + "/t-rtf.rtf");
  // The shape properties of the art, in order, each value as written (an
  // escaped brace stays in the value).
  std::string properties;
  for (size_t at = rtf.find("{\\sn "); at != std::string::npos; at = rtf.find("{\\sn ", at + 1)) {
    const size_t name = at + 5, nameEnd = rtf.find('}', name);
    const std::string key = rtf.substr(name, nameEnd - name);
    if (key != "shapeType" && key != "rotation" && key != "gtextUNICODE" && key != "gtextSize")
      continue;
    size_t i = nameEnd + 6; // past "}{\sv "
    std::string value;
    for (; i < rtf.size() && rtf[i] != '}'; ++i) {
      if (rtf[i] == '\\' && i + 1 < rtf.size())
        value += rtf[i++];
      value += rtf[i];
    }
    if (key != "shapeType" || value == "136")
      properties += key + "=" + value + "\n";
  }
  EXPECT_EQ(properties, "shapeType=136\nrotation=-1966080\ngtextUNICODE=Confidential\ngtextSize=2621440\n"
                        "shapeType=136\nrotation=-2949120\ngtextUNICODE=\\{a\\}\\\\b \"<&>\"\ngtextSize=655360\n");
  // The rising word is a text box over its place whose text runs up: text
  // that a reader finds and selects.
  EXPECT_TRUE(std::regex_search(
      rtf, std::regex("\\{\\\\shp \\{\\\\\\*\\\\shpinst\\\\shpleft10947\\\\shptop11293\\\\shpright11267\\\\shpbottom12000"
                      "[^\\n]*\\\\shpz10001\\\\shplid10001\\n\\{\\\\sp\\{\\\\sn shapeType\\}\\{\\\\sv 202\\}\\}"
                      "[^\\n]*\\{\\\\sp\\{\\\\sn txflTextFlow\\}\\{\\\\sv 2\\}\\}"
                      "[^\\n]*\\{\\\\shptxt\\\\pard\\\\plain \\\\qj\\\\sl240 \\\\li0\\\\ri0 [^\\n]* Margin\\{\\\\par\\}\\}\\}\\}\\n")))
      << rtf;
  EXPECT_EQ(ReadBytes(dir + "/t-rtf-exact.rtf").find("{\\sv Confidential}") != std::string::npos, true);
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    ASSERT_LT(static_cast<unsigned char>(rtf[i]), 0x80u);
    if (rtf[i] == '\\')
      ++i;
    else if (rtf[i] == '{')
      ++depth;
    else if (rtf[i] == '}') {
      ASSERT_GE(--depth, 0);
    }
  }
  EXPECT_EQ(depth, 0);
  // The upright line is the body's text; the turned words are in none of
  // its paragraphs.
  EXPECT_EQ(RunCommand("unrtf --text '" + dir + "/t-rtf.rtf' 2>/dev/null | grep -c 'memo below\\|Confidential'"), "1\n");
  // DOCX: text boxes turned clockwise as shown (60000ths of a degree), the
  // quarter turn as the box's text direction, well-formed; python-docx
  // reads the upright line as the body's one paragraph and each turned word,
  // markup characters and all, as the text of a box, in its size.
  for (const char* name : {"t-docx.docx", "t-docx-exact.docx"}) {
    EXPECT_EQ(PackageProblems(dir + "/" + name), "") << name;
    EXPECT_EQ(RunCommand("unzip -p '" + dir + "/" + name +
                         "' word/document.xml | grep -o '<a:xfrm[^>]*>\\|vert=\"[a-z0-9]*\"\\|<v:shape '"),
              "<a:xfrm rot=\"19800000\">\nvert=\"horz\"\n<a:xfrm>\nvert=\"vert270\"\n<a:xfrm rot=\"18900000\">\n"
              "vert=\"horz\"\n")
        << name;
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import docx,sys\nfrom docx.oxml.ns import qn\n"
                         "d=docx.Document(sys.argv[1])\nprint('|'.join(p.text for p in d.paragraphs if p.text))\n"
                         "for box in d.element.body.iter(qn('w:txbxContent')):\n"
                         " for r in box.iter(qn('w:r')):\n"
                         "  print(r.find(qn('w:t')).text, r.find(qn('w:rPr')).find(qn('w:sz')).get(qn('w:val')))\" '" +
                         dir + "/" + name + "' 2>&1"),
              "The memo below is marked across its page.\nConfidential 80\nMargin 24\n{a}\\b \"<&>\" 20\n")
        << name;
  }
  // A drawing turns them as the page does, each hung from the top left of
  // its letters, four fifths of its size above its baseline's start
  // (millimetres, y up: the fixture's origins (150,450), (560,600),
  // (300,720)), and ezdxf's audit finds no error.
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to dxf --out '" + dir + "/t.dxf'", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import ezdxf,sys\nd=ezdxf.readfile(sys.argv[1])\n"
                       "print('errors', len(d.audit().errors))\n"
                       "import math\n"
                       "want={'C':(150,450,40),'M':(560,600,12),'{':(300,720,10)}\n"
                       "for e in d.modelspace().query('MTEXT'):\n"
                       " if e.dxf.get('rotation'):\n"
                       "  t=e.plain_text(); x,y,size=want[t[0]]; a=math.radians(e.dxf.rotation)\n"
                       "  bx=e.dxf.insert[0]*72/25.4+math.sin(a)*0.8*size\n"
                       "  by=e.dxf.insert[1]*72/25.4-math.cos(a)*0.8*size\n"
                       "  near=abs(bx-x)<6 and abs(792-by-y)<6\n"
                       "  print(t, e.dxf.rotation, e.dxf.attachment_point, near)\" '" + dir + "/t.dxf' 2>&1"),
            "errors 0\nConfidential 30.0 1 True\nMargin 90.0 1 True\n{a}\\b \"<&>\" 45.0 1 True\n");
  // LibreOffice draws each word over the same stretch of the page as the
  // source, rising the same way (the art's letters are Arial's, stretched to
  // the box, so only the spread of the ink is compared). It shows a DOCX
  // text box's words as text, but turns only a quarter-turned box's: the
  // words of the others it sets upright from the top left of the turned
  // box's extent.
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo" + files + " >/dev/null 2>&1");
  RunCommand("pdftoppm -r 72 -singlefile '" + pdf + "' '" + dir + "/source'");
  PixelDistance::Image source;
  ASSERT_TRUE(PixelDistance::Read(dir + "/source.ppm", source));
  struct Area {
    const char* word;
    int x0, y0, x1, y1;
  };
  const std::vector<Area> areas = {{"Confidential", 100, 150, 500, 500}, {"Margin", 530, 500, 612, 640},
                                   {"note", 250, 600, 450, 760}};
  for (const auto& o : outputs) {
    const std::string back = dir + "/lo/t-" + o.first;
    if (o.second == "docx") {
      EXPECT_EQ(RunCommand("pdftotext '" + back + ".pdf' - | tr -s '\\n' '|'"),
                "The memo below is marked across its page.|Margin|Confidential|{a}\\b \"<&>\"|\f")
          << o.first;
    }
    RunCommand("pdftoppm -r 72 -singlefile '" + back + ".pdf' '" + back + "'");
    PixelDistance::Image image;
    ASSERT_TRUE(PixelDistance::Read(back + ".ppm", image)) << o.first;
    ASSERT_EQ(image.width, 612u) << o.first;
    for (const Area& a : areas) {
      const InkSpread want = SpreadOfInk(source, a.x0, a.y0, a.x1, a.y1);
      const InkSpread got = SpreadOfInk(image, a.x0, a.y0, a.x1, a.y1);
      ASSERT_GE(want.right, 0) << a.word;
      ASSERT_GE(got.right, 0) << o.first << " draws no " << a.word;
      const std::string where = o.first + " " + a.word + ": " + std::to_string(got.left) + "," +
                                std::to_string(got.top) + " " + std::to_string(got.right) + "," +
                                std::to_string(got.bottom) + " against " + std::to_string(want.left) + "," +
                                std::to_string(want.top) + " " + std::to_string(want.right) + "," +
                                std::to_string(want.bottom);
      const int slack = std::max(6, (want.right - want.left + want.bottom - want.top) / 12);
      if (o.second == "docx" && std::string(a.word) != "Margin") {
        // Upright from the top left of the turned word's extent, as high as
        // its letters.
        EXPECT_NEAR(got.left, want.left, 2 * slack) << where;
        EXPECT_NEAR(got.top, want.top, 2 * slack) << where;
        EXPECT_LT(got.bottom - got.top, want.bottom - want.top) << where;
        continue;
      }
      EXPECT_NEAR(got.right - got.left, want.right - want.left, slack) << where;
      EXPECT_NEAR(got.bottom - got.top, want.bottom - want.top, slack) << where;
      // RTF turns a shape about its centre, but LibreOffice's RTF import
      // turns text art about the box's top left corner, which moves it; the
      // DOCX art it places as the page has it.
      if (o.second == "docx") {
        EXPECT_NEAR(got.left, want.left, slack) << where;
        EXPECT_NEAR(got.top, want.top, slack) << where;
      }
      // Rising to the right as the source does (not mirrored).
      if (want.right - want.left > 40) {
        EXPECT_EQ(got.leftY > got.rightY, want.leftY > want.rightY) << where;
      }
    }
  }
}

TEST(DocumentWriters, TextOfEveryTurnKeepsItsWords) {
  // Lines of a negative size on a page turned half a circle read upright,
  // and every text format writes them; the web page leaves turned words to
  // its background picture.
  const std::string dir = MakeScratchDir("doc_writers_every_turn");
  const std::string upside = dir + "/upside.pdf";
  KOB::FileWriteContent(WidePath(upside),
                        PdfInputTest::OnePage("BT /F1 -12 Tf 540 700 Td (Upside words shown upright) Tj ET "
                                              "BT /F1 -12 Tf 540 680 Td (Second line above them) Tj ET",
                                              "/Rotate 180"));
  int status = -1;
  EXPECT_EQ(RunCommand("pdftotext '" + upside + "' - | tr -s '\\n' ' '"),
            "Second line above them Upside words shown upright \f");
  struct Case {
    const char* format;
    const char* extension;
    const char* part; // the zip part holding the text ("" for a plain file)
  };
  const std::vector<Case> cases = {{"docx", "docx", "word/document.xml"}, {"rtf", "rtf", ""},
                                   {"odt", "odt", "content.xml"},         {"html", "html", ""},
                                   {"xlsx", "xlsx", "xl/sharedStrings.xml"}, {"pptx", "pptx", "ppt/slides/slide1.xml"}};
  const std::string plain = RunCommand("'" + Probe() + "' txt '" + upside + "'", &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(plain.find("Second line above them"), std::string::npos) << plain;
  EXPECT_LT(plain.find("Second line above them"), plain.find("Upside words shown upright")) << plain;
  for (const Case& c : cases) {
    const std::string out = dir + "/u-" + c.format + "." + c.extension;
    RunCommand("'" + Probe() + "' convert '" + upside + "' --to " + c.format + " --out '" + out + "'", &status);
    ASSERT_EQ(status, 0) << c.format;
    const std::string text = *c.part ? RunCommand("unzip -p '" + out + "' " + c.part) : ReadBytes(out);
    for (const char* words : {"Upside words shown upright", "Second line above them"})
      EXPECT_NE(text.find(words), std::string::npos) << c.format << ": " << words;
  }
  const std::string turned = dir + "/turned.pdf";
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + turned +
                 "' --turned 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  RunCommand("'" + Probe() + "' convert '" + turned + "' --to html --out '" + dir + "/t.html'", &status);
  ASSERT_EQ(status, 0);
  // The web page leaves the turned words to its background picture: they
  // are no text of the markup.
  for (const char* word : {"Confidential", "Margin", "opacity:0", "rotate("})
    EXPECT_EQ(ReadBytes(dir + "/t.html").find(word), std::string::npos) << word;
  EXPECT_EQ(RunCommand("ls '" + dir + "/t_files'"), "background.jpg\n");
}

TEST(DocumentWriters, TurnedWordsOfODTLieBehindTheTextTurnedAsThePageShowsThem) {
  // The memo page's turned words go into ODT as shapes holding their text,
  // turned about their centres clockwise as shown (330, 270 and 315
  // degrees) and centred where the page shows them (pdftotext's boxes of
  // the words: (241, 389), (557, 582) and (313, 703) points); the flow holds
  // the upright line alone, and LibreOffice keeps the page one page with
  // every word.
  const std::string dir = MakeScratchDir("doc_writers_odt_text_art");
  const std::string pdf = dir + "/turned.pdf", odt = dir + "/t.odt";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --turned 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to odt --out '" + odt + "'", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(PackageProblems(odt), "");
  const std::string shapes = RunCommand(
      "/usr/bin/python3 -c \"import sys,zipfile,re,math\n"
      "x=zipfile.ZipFile(sys.argv[1]).read('content.xml').decode()\n"
      "for m in re.finditer(r'<draw:custom-shape [^>]*svg:width=.([0-9.]+)pt. svg:height=.([0-9.]+)pt. "
      "draw:transform=.rotate[(]([-0-9.]+)[)] translate[(]([-0-9.]+)pt ([-0-9.]+)pt[)].><text:p[^>]*>"
      "<text:span[^>]*>([^<]*)<',x):\n"
      " w,h,a,tx,ty=map(float,m.groups()[:5]);c,s=math.cos(a),math.sin(a)\n"
      " print(m.group(6),round(-math.degrees(a))%360,round(tx+w/2*c+h/2*s),round(ty-w/2*s+h/2*c))\" '" +
      odt + "' 2>&1");
  struct Art {
    const char* text;
    int angle, x, y;
  } const want[] = {{"Confidential", 330, 241, 389}, {"Margin", 270, 557, 582},
                    {"{a}\\b &quot;&lt;&amp;&gt;&quot;", 315, 313, 703}};
  std::istringstream lines(shapes);
  for (const Art& art : want) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << shapes;
    const size_t end = line.rfind(' ', line.rfind(' ', line.rfind(' ') - 1) - 1);
    ASSERT_NE(end, std::string::npos) << line;
    EXPECT_EQ(line.substr(0, end), art.text);
    int angle = 0, x = 0, y = 0;
    std::istringstream(line.substr(end)) >> angle >> x >> y;
    EXPECT_EQ(angle, art.angle) << line;
    EXPECT_NEAR(x, art.x, 10) << line;
    EXPECT_NEAR(y, art.y, 10) << line;
  }
  std::string more;
  EXPECT_FALSE(std::getline(lines, more)) << shapes;
  // The flow's paragraphs (outside the shapes) hold the memo line only.
  EXPECT_EQ(RunCommand("unzip -p '" + odt + "' content.xml | sed 's/<draw:custom-shape.*<\\/draw:custom-shape>//' | "
                       "grep -o '<text:span[^>]*>[^<]*' | sed 's/<[^>]*>//'"),
            "The memo below is marked across its page.\n");
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
                 "/profile --headless --convert-to pdf t.odt >/dev/null 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(RunCommand("pdfinfo '" + dir + "/t.pdf' | grep -c '^Pages: *1$'"), "1\n");
  // pdftotext reads turned letters out of order, the source's too: the
  // letters are compared as a set with their counts.
  const auto letters = [](const std::string& file) {
    std::string text = RunCommand("pdftotext '" + file + "' - | tr -d ' \\n\\f'");
    std::sort(text.begin(), text.end());
    return text;
  };
  const std::string back = letters(dir + "/t.pdf");
  EXPECT_EQ(back, letters(pdf));
  EXPECT_GT(back.size(), 50u);
}

TEST(DocumentWriters, FontsKeepTheirFamilyWithTheStyleApart) {
  // Each line in a standard font: documents get the substitute's family with
  // bold and italic as run properties; a workbook cell names the substitute
  // as its tracker has it, marked bold when the name says so (italic is an
  // ODS cell's only).
  const std::string dir = MakeScratchDir("doc_writers_font_styles");
  const std::vector<std::string> fonts = {"Times-Bold", "Helvetica-Oblique", "Courier-BoldOblique", "Helvetica"};
  PdfInputTest::PdfObjects pdf;
  std::string content, resources;
  for (size_t i = 0; i < fonts.size(); ++i) {
    const int object = 10 + static_cast<int>(i);
    content += "BT /G" + std::to_string(i) + " 12 Tf 72 " + std::to_string(720 - 30 * i) + " Td (Line" +
               std::to_string(i) + " in its font) Tj ET\n";
    resources += "/G" + std::to_string(i) + " " + std::to_string(object) + " 0 R ";
    pdf.objects[object] = "<< /Type /Font /Subtype /Type1 /BaseFont /" + fonts[i] + " >>";
  }
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
  pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << " +
                   resources + ">> >> >>";
  pdf.objects[4] = PdfInputTest::PdfObjects::Stream("", content);
  const std::string source = dir + "/fonts.pdf";
  KOB::FileWriteContent(WidePath(source), pdf.Build());
  int status = -1;
  for (const char* format : {"docx", "xlsx"}) {
    RunCommand("'" + Probe() + "' convert '" + source + "' --to " + format + " --out '" + dir + "/f." + format + "'",
               &status);
    ASSERT_EQ(status, 0) << format;
  }
  const std::string want = "Line0 Liberation Serif bold\nLine1 Liberation Sans italic\n"
                           "Line2 Liberation Mono bold italic\nLine3 Liberation Sans\n";
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import docx,sys\nfor p in docx.Document(sys.argv[1]).paragraphs:\n"
                       " for r in p.runs:\n"
                       "  if r.text.startswith('Line'):\n"
                       "   print(' '.join([r.text.split()[0], r.font.name] + ['bold']*bool(r.bold) + "
                       "['italic']*bool(r.italic)))\" '" + dir + "/f.docx' 2>&1"),
            want);
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
                       "for row in ws.iter_rows():\n"
                       " for c in row:\n"
                       "  if isinstance(c.value,str) and c.value.startswith('Line'):\n"
                       "   print(' '.join([c.value.split()[0], c.font.name] + ['bold']*bool(c.font.b) + "
                       "['italic']*bool(c.font.i)))\" '" + dir + "/f.xlsx' 2>&1"),
            // A workbook's fonts carry name, size and colour: the style stays in the name.
            "Line0 Liberation Serif Bold\nLine1 Liberation Sans Italic\n"
            "Line2 Liberation Mono Bold Italic\nLine3 Liberation Sans\n");
}

TEST(DocumentWriters, ConnectedStrokesBecomeOnePolylineInDOCXAndRTF) {
  // A zigzag of 600 segments stroked as one path, a red one of 3 beside it,
  // and 10 separate blue ticks: DOCX and RTF have one polyline for each
  // connected stroke of one colour (601 and 4 points) and one shape of ten
  // pieces for the ticks, in drawing order.
  const std::string dir = MakeScratchDir("doc_writers_polylines");
  std::string content = "1 w 0 0 0 RG 72 400 m";
  for (int i = 1; i <= 600; ++i)
    content += " " + std::to_string(72 + i * 0.75) + (i % 2 ? " 420 l" : " 400 l");
  content += " S 1 0 0 RG 100 300 m 150 320 l 200 300 l 250 320 l S 0 0 1 RG";
  for (int i = 0; i < 10; ++i)
    content += " " + std::to_string(100 + 30 * i) + " 200 m " + std::to_string(110 + 30 * i) + " 210 l S";
  content += " BT /F1 12 Tf 72 700 Td (A drawing of strokes) Tj ET";
  const std::string source = dir + "/strokes.pdf";
  KOB::FileWriteContent(WidePath(source), PdfInputTest::OnePage(content));
  int status = -1;
  for (const char* format : {"docx", "rtf"}) {
    RunCommand("'" + Probe() + "' convert '" + source + "' --to " + format + " --out '" + dir + "/s." + format + "'",
               &status);
    ASSERT_EQ(status, 0) << format;
  }
  EXPECT_EQ(PackageProblems(dir + "/s.docx"), "");
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/s.docx' word/document.xml | grep -o '<a:path [^>]*>.*\\?</a:path>' | "
                       "sed 's|</a:path>|&\\n|g' | grep -o '<a:path .*</a:path>' | "
                       "awk '{print gsub(/<a:pt /, \"\")}' | sort -n | uniq -c | sed 's/^ *//'"),
            "1 4\n1 20\n1 601\n");
  EXPECT_EQ(RunCommand("unzip -p '" + dir + "/s.docx' word/document.xml | grep -o '<a:moveTo>' | wc -l"), "12\n");
  // RTF: free forms of the same points, no line shapes; the ticks are ten
  // pieces of a move and a line each.
  EXPECT_EQ(RunCommand("grep -o 'shapeType}{\\\\sv 20}' '" + dir + "/s.rtf' | wc -l"), "0\n");
  EXPECT_EQ(RunCommand("grep -o 'pVerticies}{\\\\sv 8;[0-9]*' '" + dir + "/s.rtf' | cut -d';' -f2 | sort -n | tr '\\n' ' '"),
            "4 20 601 ");
  std::string ticks = "2;21";
  for (int i = 0; i < 10; ++i)
    ticks += ";16384;1";
  EXPECT_NE(ReadBytes(dir + "/s.rtf").find("{\\sp{\\sn pSegmentInfo}{\\sv " + ticks + ";32768}}"), std::string::npos);
  EXPECT_NE(RunCommand("unzip -p '" + dir + "/s.docx' word/document.xml").find("A drawing of strokes"),
            std::string::npos);
}

// The form methods as the options give them, and whether the fields' looks
// (and the values they show) reach the output.
struct FormMethod {
  const char* settings;
  bool pictures;
};
const std::vector<FormMethod>& FormMethods() {
  static const std::vector<FormMethod> methods = {
      {"", true},
      {"--set FormConversionMethod1=ignore", false},
      {"--set FormConversionMethod1=asControl --set FormConversionMethod2=asBitmap", true},
      {"--set FormConversionMethod1=asControl --set FormConversionMethod2=ignore", false}};
  return methods;
}

TEST(DocumentWriters, FormFieldsAreWrittenAsTheOptionsSay) {
  // A form of text fields, check boxes and a list: by default each field's
  // look is a picture of the document where the page shows it; "ignore"
  // leaves them out; controls fall back on the second method.
  const std::string dir = MakeScratchDir("doc_writers_forms");
  const std::string pdf = Corpus("012-libreoffice-form/libreoffice-form.pdf");
  const std::vector<FormMethod>& cases = FormMethods();
  int status = -1;
  for (size_t i = 0; i < cases.size(); ++i) {
    for (const char* format : {"docx", "rtf-exact"}) {
      const std::string out = dir + "/f" + std::to_string(i) + (std::string(format) == "docx" ? ".docx" : ".rtf");
      RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + out + "' " +
                     cases[i].settings,
                 &status);
      ASSERT_EQ(status, 0) << cases[i].settings;
      const std::string count =
          std::string(format) == "docx"
              ? RunCommand("unzip -l '" + out + "' | grep -c 'word/media/'")
              : RunCommand("grep -o 'pngblip' '" + out + "' | wc -l");
      EXPECT_EQ(std::stoi(count) > 0, cases[i].pictures) << format << " " << cases[i].settings << ": " << count;
    }
  }
  EXPECT_EQ(PackageProblems(dir + "/f0.docx"), "");
}

TEST(DocumentWriters, FormFieldValuesAreTextInEveryFormat) {
  // The values the fields show are text in every text format, as pdftotext
  // reads them, unless the options leave the fields out. The corpus form
  // asks for new looks (its stored ones are empty): "Alice" in a line field,
  // "Bob" in a multi-line one. The made form keeps a stored look that shows
  // "Carol" and asks for none.
  const std::string dir = MakeScratchDir("doc_writers_form_values");
  std::ofstream(dir + "/raw.pdf", std::ios::binary)
      << "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R/AcroForm<</Fields[4 0 R]/DR<</Font<</Helv 6 0 R>>>>>>>>endobj\n"
         "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
         "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 200]/Annots[4 0 R]/Contents 7 0 R"
         "/Resources<</Font<</Helv 6 0 R>>>>>>endobj\n"
         "4 0 obj<</Type/Annot/Subtype/Widget/FT/Tx/T(name)/V(Carol)/DA(/Helv 12 Tf 0 g)/Rect[100 100 200 120]"
         "/P 3 0 R/F 4/AP<</N 5 0 R>>>>endobj\n"
         "5 0 obj<</Type/XObject/Subtype/Form/BBox[0 0 100 20]/Resources<</Font<</Helv 6 0 R>>>>/Length 60>>stream\n"
         "0.9 g 0 0 100 20 re f /Tx BMC BT /Helv 12 Tf 0 g 2 5 Td (Carol) Tj ET EMC\nendstream endobj\n"
         "6 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>endobj\n"
         "7 0 obj<</Length 44>>stream\nBT /Helv 12 Tf 20 105 Td (Your name:) Tj ET\nendstream endobj\n"
         "trailer<</Root 1 0 R>>\n%%EOF\n";
  int status = -1;
  // qpdf rebuilds the cross-reference table the hand-written file lacks.
  RunCommand("qpdf --warning-exit-0 '" + dir + "/raw.pdf' '" + dir + "/made.pdf' 2>&1", &status);
  ASSERT_EQ(status, 0);
  ASSERT_NE(RunCommand("pdftotext '" + dir + "/made.pdf' -").find("Carol"), std::string::npos);
  struct File {
    std::string pdf;
    std::vector<std::string> values;
  };
  const std::vector<File> files = {{Corpus("012-libreoffice-form/libreoffice-form.pdf"), {"Alice", "Bob"}},
                                   {dir + "/made.pdf", {"Carol"}}};
  const std::vector<FormMethod>& methods = FormMethods();
  // Each format's text as its readers take it.
  const std::vector<std::pair<std::string, std::string>> readers = {
      {"docx", "/usr/bin/python3 -c \"import docx,sys\nprint('|'.join(p.text for p in "
               "docx.Document(sys.argv[1]).paragraphs))\" "},
      {"odt", "/usr/bin/python3 -c \"from odf import opendocument,teletype,text\nimport sys\n"
              "d=opendocument.load(sys.argv[1])\nprint('|'.join(teletype.extractText(p) "
              "for p in d.getElementsByType(text.P)))\" "},
      {"rtf", "unrtf --text "},
      {"html", "cat "}};
  for (size_t f = 0; f < files.size(); ++f) {
    for (size_t m = 0; m < methods.size(); ++m) {
      std::vector<std::pair<std::string, std::string>> texts;
      for (const auto& reader : readers) {
        const std::string out = dir + "/v" + std::to_string(f) + std::to_string(m) + "." + reader.first;
        RunCommand("'" + Probe() + "' convert '" + files[f].pdf + "' --to " + reader.first + " --out '" + out +
                       "' " + methods[m].settings,
                   &status);
        ASSERT_EQ(status, 0) << reader.first << " " << methods[m].settings;
        texts.emplace_back(reader.first, RunCommand(reader.second + "'" + out + "' 2>&1"));
      }
      texts.emplace_back("txt",
                         RunCommand("'" + Probe() + "' txt '" + files[f].pdf + "' " + methods[m].settings, &status));
      ASSERT_EQ(status, 0) << methods[m].settings;
      for (const auto& text : texts) {
        EXPECT_NE(text.second.find(f == 0 ? "First Name" : "Your name:"), std::string::npos) << text.first;
        for (const std::string& value : files[f].values)
          EXPECT_EQ(text.second.find(value) != std::string::npos, methods[m].pictures)
              << files[f].pdf << " " << text.first << " " << methods[m].settings << " " << value << ": "
              << text.second;
      }
    }
  }
  // A value written as text is left out of the field's picture, or a reader
  // would show it twice: the made form's field is pictured as its grey box
  // alone (no pixel darker than the box's 0.9 grey).
  EXPECT_EQ(PackageProblems(dir + "/v10.docx"), "");
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import zipfile,io,sys\nfrom PIL import Image\n"
                       "z=zipfile.ZipFile(sys.argv[1])\nm=[n for n in z.namelist() if n.startswith('word/media/')]\n"
                       "d=min(min(Image.open(io.BytesIO(z.read(n))).convert('L').getdata()) for n in m)\n"
                       "print(len(m), 'box' if d > 200 else 'dark %d' % d)\" '" +
                       dir + "/v10.docx' 2>&1"),
            "1 box\n");
}

TEST(DocumentWriters, HostileFilesInEveryFormat) {
  // 10,000 nested boxes (as deep in saved states), a form that draws itself,
  // a page tree that holds itself and a truncated copy of the first: every
  // format gives a result or a clean refusal, never a crash or a hang (the
  // timeout only catches a hang), and a result keeps the page's text.
  const std::string dir = MakeScratchDir("doc_writers_hostile_files");
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_hostile_pdfs.py' '" + dir +
                 "' 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  const std::string nested = ReadBytes(dir + "/nested.pdf");
  ASSERT_GT(nested.size(), 1000u);
  std::ofstream(dir + "/truncated.pdf", std::ios::binary) << nested.substr(0, nested.size() / 2);
  const std::vector<std::pair<std::string, std::string>> files = {{"nested", "innermost box"},
                                                                  {"cyclic-form", "a form that draws itself"},
                                                                  {"cyclic-pages", "a page tree that holds itself"},
                                                                  {"truncated", ""}};
  const std::vector<std::pair<std::string, std::string>> formats = {
      {"rtf", "rtf"},   {"rtf-exact", "rtf"}, {"docx", "docx"}, {"docx-exact", "docx"}, {"odt", "odt"},
      {"pptx", "pptx"}, {"dxf", "dxf"},       {"html", "html"}, {"html-images", "html"}, {"bmp", "bmp"},
      {"jpeg", "jpg"},  {"gif", "gif"},       {"gif-frames", "gif"}, {"tiff", "tif"}, {"tiff-pages", "tif"},
      {"png", "png"},
      // The spreadsheet, presentation and layout writers read the same pages.
      {"xls", "xls"},   {"xlsx", "xlsx"},     {"ods", "ods"},   {"xml-spreadsheet", "xml"}, {"dsv", "csv"},
      {"xml", "xml"},   {"odp", "odp"},       {"table", "txt"}};
  for (const auto& f : files)
    for (const auto& t : formats) {
      const std::string out = dir + "/" + f.first + "-" + t.first + "." + t.second;
      const std::string said = RunCommand("timeout 300 '" + Probe() + "' convert '" + dir + "/" + f.first +
                                              ".pdf' --to " + t.first + " --out '" + out + "' 2>&1",
                                          &status);
      ASSERT_TRUE(WIFEXITED(status)) << f.first << " " << t.first << ": " << said;
      const int code = WEXITSTATUS(status);
      // 0: made; 1: refused with the engine's error code.
      ASSERT_TRUE(code == 0 || code == 1) << f.first << " " << t.first << " exit " << code << ": " << said;
      if (code == 1) {
        EXPECT_NE(said.find("::"), std::string::npos) << f.first << " " << t.first << ": " << said;
        continue;
      }
      if (f.second.empty())
        continue;
      if (t.second == "rtf") {
        EXPECT_NE(ReadBytes(out).find(f.second), std::string::npos) << f.first << " " << t.first;
      } else if (t.second == "docx") {
        EXPECT_NE(RunCommand("unzip -p '" + out + "' word/document.xml").find(f.second), std::string::npos)
            << f.first << " " << t.first;
      } else if (t.first == "html") {
        EXPECT_NE(ReadBytes(out).find(f.second), std::string::npos) << f.first << " " << t.first;
      }
    }
}

TEST(DocumentWriters, DamagedFilesToRichText) {
  // Truncated copies of real files: a clean refusal or an RTF, never a crash.
  for (const char* name :
       {"004-pdflatex-4-pages/pdflatex-4-pages.pdf", "016-libre-office-link/libre-office-link.pdf"}) {
    const std::string bytes = ReadBytes(Corpus(name));
    ASSERT_FALSE(bytes.empty());
    StartedEngine engine;
    for (size_t cut : {bytes.size(), bytes.size() * 3 / 4, bytes.size() / 2, size_t(1000)}) {
      const size_t n = std::min(cut, bytes.size());
      const size_t made = FuzzRichTextBodies::RichText(reinterpret_cast<const uint8_t*>(bytes.data()), n);
      if (n == bytes.size()) {
        EXPECT_GT(made, 100u) << name;
      }
    }
  }
}

TEST(DocumentWriters, WordsApartInColumnsStandAtTabStops) {
  // Two columns, each opening with items whose amounts stand apart on their
  // lines: flowing RTF, DOCX and ODT set an amount apart on a paragraph's
  // first line at a tab stop a few twips left of it, one on a later line
  // (RTF, DOCX) at a stop half a size left, each item on a line of its own.
  // LibreOffice lays the amounts out as far right of their items as the
  // source has them; ODT sets a later line's amount after a blank.
  const std::string dir = MakeScratchDir("doc_writers_tabs");
  const std::string pdf = dir + "/figures.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --figures",
             &status);
  ASSERT_EQ(status, 0);
  // x (points) of each word of a file's first page, and its top.
  auto boxes = [](const std::string& file) {
    std::map<std::string, std::pair<double, double>> at;
    std::istringstream in(RunCommand("pdftotext -bbox -f 1 -l 1 '" + file + "' - | grep '<word' | awk -F'\"' "
                                     "'{ split($9, t, \"[<>]\"); print $2, $4, t[2] }'"));
    double x = 0, y = 0;
    std::string word;
    while (in >> x >> y >> word)
      at.emplace(word, std::make_pair(x, y));
    return at;
  };
  const auto source = boxes(pdf);
  ASSERT_EQ(source.count("12.50"), 1u);
  struct Item {
    const char* name;
    const char* amount;
    bool laterLine;
  };
  const Item items[] = {{"Freight", "12.50", false}, {"Wages", "$40", true}, {"Rent", "7.25", false},
                        {"Postage", "3.10", true}};
  for (const char* format : {"rtf", "docx", "odt"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("tabs_") + format + "." + format;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + dir + "/" + name + "'",
               &status);
    ASSERT_EQ(status, 0);
    if (std::string(format) == "docx") {
      EXPECT_EQ(PackageProblems(dir + "/" + name), "");
      // python-docx reads the stops and the tabs of the first item.
      const std::string read = RunCommand(
          "/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
          "p=[q for q in d.paragraphs if 'Freight' in q.text][0]; "
          "print([round(t.position.pt) for t in p.paragraph_format.tab_stops], repr(p.text))\" '" +
          dir + "/" + name + "'");
      EXPECT_NE(read.find("Freight\\t12.50\\nWages\\t$40"), std::string::npos) << read;
      // Stops count from the left margin, a point left of the text (71).
      EXPECT_NE(read.find("[159, 164]"), std::string::npos) << read;
    } else if (std::string(format) == "odt") {
      EXPECT_EQ(PackageProblems(dir + "/" + name), "");
      // python-odf finds the stop of the first item's paragraph style.
      const std::string read = RunCommand(
          "/usr/bin/python3 -c \"from odf.opendocument import load; from odf import style, text, teletype; import sys; "
          "d=load(sys.argv[1]); p=[q for q in d.getElementsByType(text.P) if 'Freight' in teletype.extractText(q)][0]; "
          "s=[x for x in d.automaticstyles.getElementsByType(style.Style) if x.getAttribute('name')==p.getAttribute('stylename')][0]; "
          "print([t.getAttribute('position') for t in s.getElementsByType(style.TabStop)], len(p.getElementsByType(text.Tab)))\" '" +
          dir + "/" + name + "'");
      EXPECT_NE(read.find("['157.75pt'] 1"), std::string::npos) << read;
    } else {
      // unrtf reads the items and their amounts in order.
      const std::string text = RunCommand("unrtf --text '" + dir + "/" + name + "' 2>/dev/null");
      const size_t freight = text.find("Freight"), amount = text.find("12.50"), wages = text.find("Wages");
      ASSERT_NE(wages, std::string::npos) << text;
      EXPECT_LT(freight, amount);
      EXPECT_LT(amount, wages);
    }
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo " + name + " >/dev/null 2>&1");
    const auto laid = boxes(dir + "/lo/" + name.substr(0, name.find('.')) + ".pdf");
    for (const Item& item : items) {
      SCOPED_TRACE(item.amount);
      ASSERT_EQ(laid.count(item.name), 1u);
      ASSERT_EQ(laid.count(item.amount), 1u);
      const double apart = source.at(item.amount).first - source.at(item.name).first;
      const double written = laid.at(item.amount).first - laid.at(item.name).first;
      // Each item on its own line.
      EXPECT_NEAR(laid.at(item.amount).second, laid.at(item.name).second, 2);
      if (item.laterLine && std::string(format) == "odt") {
        EXPECT_LT(written, 60);
        continue;
      }
      // A later line's tab may stop at the first line's stop when that one
      // lies a few points left of its own.
      EXPECT_NEAR(written, apart, item.laterLine ? 8 : 1.5);
    }
    EXPECT_GT(laid.at("Wages").second, laid.at("Freight").second + 10);
  }
}

TEST(DocumentWriters, LibreOfficeKeepsTheTypesetLogoOneWord) {
  // The logo's raised and lowered letters move by their shift in their own
  // size: as superscripts and subscripts LibreOffice sets one apart.
  const std::string dir = MakeScratchDir("rtf-logo-word");
  const std::string pdf = Corpus("009-pdflatex-geotopo/GeoTopo-komprimiert.pdf");
  int status = -1;
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to rtf --out '" + dir + "/logo.rtf' --pages 2-2", &status);
  ASSERT_EQ(status, 0);
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo logo.rtf >/dev/null 2>&1");
  const std::string text = RunCommand("pdftotext '" + dir + "/lo/logo.pdf' - 2>/dev/null");
  EXPECT_NE(text.find("mit LATEX umgesetzt"), std::string::npos) << text;
}

TEST(DocumentWriters, RaisedAndLoweredFiguresKeepTheirPlace) {
  // A raised figure (a square metre) and a lowered one (water's formula):
  // RTF writes them \up and \dn, DOCX as a run position, ODT as a text
  // position, and LibreOffice lays the raised figure above the line's
  // baseline and the lowered one below it.
  const std::string dir = MakeScratchDir("doc_writers_scripts");
  const std::string pdf = dir + "/scripts.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --scripts",
             &status);
  ASSERT_EQ(status, 0);
  for (const char* format : {"rtf", "docx", "odt"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("scripts_") + format + "." + format;
    const std::string path = dir + "/" + name;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + path + "'", &status);
    ASSERT_EQ(status, 0);
    if (std::string(format) == "rtf") {
      const std::string body = ReadBytes(path);
      // Raised and lowered by their shift, back on the baseline after.
      EXPECT_TRUE(std::regex_search(body, std::regex("\\\\up8 2\\\\[^ ]* \\\\up0 "))) << body;
      EXPECT_TRUE(std::regex_search(body, std::regex("\\\\dn4 2\\\\[^ ]* \\\\up0 "))) << body;
      // The lowered figure's descent gets room after its paragraph, asked
      // once, in the paragraph's head before its text.
      EXPECT_TRUE(std::regex_search(body, std::regex("\\\\sl-[0-9]+\\\\slmult0\\\\fs24\\\\sa40 \\\\expndtw")))
          << body;
      EXPECT_EQ(body.find("\\sa40"), body.rfind("\\sa40"));
      const std::string text = RunCommand("unrtf --text '" + path + "' 2>/dev/null");
      EXPECT_NE(text.find("area 40 m2 of floor"), std::string::npos) << text;
    } else if (std::string(format) == "docx") {
      EXPECT_EQ(PackageProblems(path), "");
      // python-docx reads each figure's run and its position.
      const std::string read = RunCommand(
          "/usr/bin/python3 -c \"import docx,sys; from docx.oxml.ns import qn; d=docx.Document(sys.argv[1]); "
          "print([(r.text, r._r.rPr.find(qn('w:position')).get(qn('w:val'))) for p in d.paragraphs for r in p.runs "
          "if r._r.rPr is not None and r._r.rPr.find(qn('w:position')) is not None])\" '" +
          path + "'");
      EXPECT_EQ(read, "[('2', '8'), ('2', '-4')]\n");
    } else {
      EXPECT_EQ(PackageProblems(path), "");
      // python-odf finds the figures' spans and their styles' positions.
      const std::string read = RunCommand(
          "/usr/bin/python3 -c \"from odf.opendocument import load; from odf import style, text, teletype; import sys; "
          "d=load(sys.argv[1]); pos={}\n"
          "for s in d.automaticstyles.getElementsByType(style.Style):\n"
          "  for t in s.getElementsByType(style.TextProperties):\n"
          "    pos[s.getAttribute('name')]=t.getAttribute('textposition')\n"
          "print([(teletype.extractText(x), pos.get(x.getAttribute('stylename'))) for x in d.getElementsByType(text.Span) "
          "if pos.get(x.getAttribute('stylename'))])\" '" +
          path + "'");
      EXPECT_EQ(read, "[('2', '50% 100%'), ('2', '-25% 100%')]\n");
    }
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo " + name + " >/dev/null 2>&1");
    // Bottoms of "m", the raised 2, "H" and the lowered 2 as LibreOffice
    // lays them out.
    const std::string bottoms = RunCommand(
        "pdftotext -bbox '" + dir + "/lo/" + name.substr(0, name.find('.')) +
        ".pdf' - | grep -E '>(m|2|H)</word>' | awk -F'\"' '{ print $8 }'");
    std::istringstream in(bottoms);
    double m = 0, raised = 0, h = 0, lowered = 0;
    ASSERT_TRUE(in >> m >> raised >> h >> lowered) << bottoms;
    // The figures are set in 8 points: their boxes' bottoms lie a little
    // above the line's on its baseline; raised, 3 points and more above.
    EXPECT_LT(raised, m - 3) << bottoms;
    EXPECT_GT(lowered, h) << bottoms;
  }
}

TEST(DocumentWriters, ListItemsAndWiderGapsStartParagraphs) {
  // A lead-in line, three dashed items, two lettered ones after a wider gap
  // and a closing line: each list item is a paragraph of its own, as the
  // line after the wider gap, however the page's reading joined them.
  // LibreOffice's plain text (one line a paragraph) of RTF, DOCX and ODT,
  // python-docx and python-odf read the same seven paragraphs.
  const std::string dir = MakeScratchDir("doc_writers_lists");
  const std::string pdf = dir + "/list.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --list",
             &status);
  ASSERT_EQ(status, 0);
  const std::string expected = "Bring these things along on the trip:\n- a tent and its poles\n- two sleeping bags\n"
                               "- water for a day\na. The map of the hills\nb. The key to the hut\n"
                               "Everything else is there already.\n";
  for (const char* format : {"rtf", "docx", "odt"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("list_") + format + "." + format;
    const std::string path = dir + "/" + name;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + path + "'", &status);
    ASSERT_EQ(status, 0);
    if (std::string(format) == "docx") {
      EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
                           "print(''.join(p.text + chr(10) for p in d.paragraphs if p.text.strip()), end='')\" '" +
                           path + "'"),
                expected);
    }
    if (std::string(format) == "odt") {
      EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"from odf.opendocument import load; from odf import text, teletype; "
                           "import sys; d=load(sys.argv[1]); print(''.join(teletype.extractText(p) + chr(10) for p in "
                           "d.getElementsByType(text.P) if teletype.extractText(p).strip()), end='')\" '" +
                           path + "'"),
                expected);
    }
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to 'txt:Text (encoded):UTF8' --outdir lo " + name + " >/dev/null 2>&1");
    // The export starts with a byte-order mark (on an empty line when the
    // page's text starts below filler lines).
    std::string text = RunCommand("sed '1s/^\\xEF\\xBB\\xBF//' '" + dir + "/lo/" + name.substr(0, name.find('.')) +
                                  ".txt' | grep -v '^[[:space:]]*$' | tr -d '\\r\\f'");
    EXPECT_EQ(text, expected);
  }
}

TEST(DocumentWriters, ContentsLeadersBecomeDottedTabsThatReadersDrawToTheNumber) {
  // A contents list: titles, a run of full stops and page numbers. The
  // word processors set each number at a tab stop whose dot leader draws
  // the dots, each row a paragraph of its own; LibreOffice, printing the
  // RTF, DOCX and ODT to PDF, draws the title, the dots and the number on
  // one line, as the page has them (pdftotext reads both alike).
  const std::string dir = MakeScratchDir("doc_writers_contents");
  const std::string pdf = dir + "/contents.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --contents",
             &status);
  ASSERT_EQ(status, 0);
  const std::regex row("(Chapter one|Chapter two|Closing words) *\\.{20,} *(7|12|31)");
  const auto rows = [&](const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, row))
        found.push_back(m[1].str() + " " + m[2].str());
    return found;
  };
  const std::vector<std::string> expected = {"Chapter one 7", "Chapter two 12", "Closing words 31"};
  ASSERT_EQ(rows(RunCommand("pdftotext -layout '" + pdf + "' -")), expected);
  const struct {
    const char* format;
    const char* part;
    const char* leader;
  } cases[] = {{"rtf", "", "\\tldot\\tx"},
               {"docx", "word/document.xml", "w:leader=\"dot\""},
               {"odt", "content.xml", "style:leader-style=\"dotted\""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string name = std::string("contents_") + c.format + "." + c.format;
    const std::string path = dir + "/" + name;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + c.format + " --out '" + path + "'", &status);
    ASSERT_EQ(status, 0);
    const std::string text = RunCommand(*c.part ? "unzip -p '" + path + "' '" + c.part + "'" : "cat '" + path + "'");
    // One dotted stop a row; the dots are no text of the file.
    size_t leaders = 0;
    for (size_t at = text.find(c.leader); at != std::string::npos; at = text.find(c.leader, at + 1))
      ++leaders;
    EXPECT_EQ(leaders, 3u);
    EXPECT_EQ(text.find("....."), std::string::npos);
    RunCommand("cd '" + dir + "' && rm -rf lo && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo '" + name + "' >/dev/null 2>&1");
    const std::string back = dir + "/lo/" + name.substr(0, name.find('.')) + ".pdf";
    EXPECT_EQ(RunCommand("pdfinfo '" + back + "' | grep '^Pages:' | tr -s ' '"), "Pages: 1\n");
    EXPECT_EQ(rows(RunCommand("pdftotext -layout '" + back + "' -")), expected);
    EXPECT_NE(RunCommand("pdftotext '" + back + "' -").find("The chapters follow."), std::string::npos);
  }
}

TEST(DocumentWriters, RowsOfLabelBulletAndTextKeepTheirRowsAndParagraphs) {
  // Two rows of a label, a bullet and its text, then (unless the rows end
  // the page) a line 20 points below rows 13 apart: each row stays one line
  // of the reader's text, the text after its bullet, and the line below is
  // a paragraph of its own. The bullet and its text stand far right of the
  // label (each a block of its own), or close after it: the tokenizer then
  // gives the first row two blocks and the second one, and a reader that
  // wrapped the rows ran the second row onto the first. python-docx reads
  // the DOCX's paragraphs; LibreOffice's plain text of the DOCX and RTF
  // holds the same lines.
  struct Case {
    const char* what;
    const char* options;
    bool last;
  };
  const Case cases[] = {
      {"far", "", false},
      {"close", " --close", false},
      {"close, ending the page", " --close --last", true},
  };
  // The rows as words and single blanks (tabs and blanks between a row's
  // blocks vary with the format).
  const auto squeezed = [](const std::string& text) {
    std::string out;
    for (char c : text) {
      const bool blank = c == ' ' || c == '\t';
      if (blank && (out.empty() || out.back() == ' ' || out.back() == '\n'))
        continue;
      if (c == '\n' && !out.empty() && out.back() == ' ')
        out.pop_back();
      out += blank ? ' ' : c;
    }
    return out;
  };
  const std::string dir = MakeScratchDir("doc_writers_labelled");
  int status = -1;
  for (size_t n = 0; n < sizeof(cases) / sizeof(cases[0]); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    const std::string stem = "labelled" + std::to_string(n);
    const std::string pdf = dir + "/" + stem + ".pdf";
    RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                   "' --labelled" + c.options,
               &status);
    ASSERT_EQ(status, 0);
    const std::string expected = "Tools \u2022 a saw and a hammer\nPower \u2022 a drill and its bits\n";
    const std::string last = c.last ? "" : "Everything else is there already.\n";
    for (const char* format : {"rtf", "docx"}) {
      SCOPED_TRACE(format);
      const std::string name = stem + "_" + format + "." + format;
      const std::string path = dir + "/" + name;
      RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + path + "'", &status);
      ASSERT_EQ(status, 0);
      if (std::string(format) == "docx") {
        // Each paragraph's text, its lines apart.
        const std::string paragraphs = RunCommand(
            "/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
            "print(''.join('[' + p.text + ']' + chr(10) for p in d.paragraphs if p.text.strip()), end='')\" '" +
            path + "'");
        EXPECT_EQ(squeezed(paragraphs), "[" + expected.substr(0, expected.size() - 1) + "]\n" +
                                            (last.empty() ? "" : "[" + last.substr(0, last.size() - 1) + "]\n"));
      }
      RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
                 "/profile --headless --convert-to 'txt:Text (encoded):UTF8' --outdir lo " + name + " >/dev/null 2>&1");
      const std::string text = RunCommand("sed '1s/^\\xEF\\xBB\\xBF//' '" + dir + "/lo/" +
                                          name.substr(0, name.find('.')) +
                                          ".txt' | grep -v '^[[:space:]]*$' | tr -d '\\r\\f'");
      EXPECT_EQ(squeezed(text), expected + last);
    }
  }
}

TEST(DocumentWriters, ParagraphsPartAtWiderGapsAndListItems) {
  // Lines of one paragraph, 11-point text, baselines given: each case's
  // paragraph numbers after the split (lines of a new paragraph share the
  // next free number).
  struct Case {
    std::vector<double> bottoms;
    std::vector<bool> listItems;
    bool bySize;
    std::vector<int> paragraphs;
    // The lines' lefts (72 when not given).
    std::vector<double> lefts{};
  };
  const Case cases[] = {
      // A line 20 points below lines 13 apart starts a paragraph, and the
      // lines after it stay with it.
      {{100, 113, 126, 146, 159}, {}, false, {0, 0, 0, 1, 1}},
      // Within 15 % of the pitch the paragraph holds.
      {{100, 113, 126, 140.5, 154}, {}, false, {0, 0, 0, 0, 0}},
      // Double-spaced lines keep their flowing paragraph; framed, each line
      // further than one and a half sizes below is one of its own.
      {{100, 126, 152}, {}, false, {0, 0, 0}},
      {{100, 126, 152}, {}, true, {0, 1, 2}},
      // Each list item starts one; a second split goes on numbering.
      {{100, 113, 126, 139}, {false, true, false, true}, false, {0, 1, 1, 2}},
      // Rows indented alike (by more than half the size in points) stay in
      // the paragraph; one indented 4 points differently starts one, and so
      // does a row starting more than 7 sizes left of the one before.
      // (Rows indented alike under an indented row part at the second scan,
      // which knows the paragraph's left.)
      {{100, 113, 126, 139, 152}, {}, false, {0, 0, 0, 1, 1}, {72, 72, 90, 92, 72}},
      {{100, 113, 126, 139, 152}, {}, false, {0, 0, 0, 1, 1}, {72, 72, 90, 94, 72}},
      {{100, 113, 126}, {}, false, {0, 0, 1}, {72, 160, 72}},
      {{100, 113, 126}, {}, false, {0, 0, 0}, {72, 148, 72}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paragraphs.size());
    DocPage page;
    for (size_t i = 0; i < c.bottoms.size(); ++i) {
      DocLine line;
      line.left = i < c.lefts.size() ? c.lefts[i] : 72;
      line.right = 300;
      line.top = c.bottoms[i] - 11;
      line.RowBaseline = c.bottoms[i];
      line.size = 11;
      line.paragraph = 0;
      line.tokens = 5;
      line.halfPoints = 5 * 22;
      line.runs.push_back(DocRun{u"words of a line", 0, std::string()});
      line.listItem = i < c.listItems.size() && c.listItems[i];
      page.lines.push_back(line);
    }
    PDF2Document::DetectParagraphBreaks(page, c.bySize);
    std::vector<int> got;
    for (const DocLine& line : page.lines)
      got.push_back(line.paragraph);
    EXPECT_EQ(got, c.paragraphs);
  }
}

TEST(DocumentWriters, RowsOfBlocksAreMeasuredToTheirLastBlock) {
  // A paragraph of 11-point rows 13 points apart: a label and a block close
  // after it on the first row, one line reaching about as far on the second
  // (a label, a bullet and its text). The first row reaches as far right as
  // its last block, so the second does not set it apart; a second row
  // reaching well past the first row's last block still does.
  struct Case {
    const char* what;
    double secondRight;
    std::vector<int> paragraphs;
  };
  const Case cases[] = {
      {"as far as the first row", 190.4, {0, 0, 0}},
      {"well past it", 260, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocPage page;
    const auto add = [&page](double left, double right, double bottom, const std::u16string& text) {
      DocLine line;
      line.left = left;
      line.right = right;
      line.top = bottom - 11;
      line.RowBaseline = bottom;
      line.size = 11;
      line.paragraph = 0;
      line.tokens = 1;
      line.halfPoints = 22;
      line.runs.push_back(DocRun{text, 0, std::string()});
      page.lines.push_back(line);
    };
    add(72, 97.1, 100, u"Tools");
    add(106, 203.8, 100, u"\u2022 a saw and a hammer");
    add(72, c.secondRight, 113, u"Power \u2022 a drill and its bits");
    PDF2Document::DetectParagraphBreaks(page, false);
    std::vector<int> got;
    for (const DocLine& line : page.lines)
      got.push_back(line.paragraph);
    EXPECT_EQ(got, c.paragraphs);
  }
}

TEST(DocumentWriters, FramedParagraphsPartByTheirRowsEdgesAndGaps) {
  // Rows of one framed paragraph, 11-point text 13 points apart (lefts 72,
  // rights 300 unless given): each case's paragraph numbers after the split.
  struct Case {
    const char* what;
    std::vector<double> lefts, rights;
    std::vector<int> paragraphs;
    // The first row's text stands this much below its first token; the
    // first row is set apart by wide gaps; rows (by index) set apart in
    // columns.
    double raise = 0;
    bool gapped = false;
    std::vector<size_t> split{};
    // The first row's baseline and the rows' pitch.
    double firstBottom = 100, pitch = 13;
  };
  const Case cases[] = {
      {"the page's first row at the top margin (36 points) stands alone above a row 9 points under it",
       {}, {}, {0, 1, 1}, 0, false, {}, 40, 20},
      {"lower on the page the same rows stay", {}, {}, {0, 0, 0}, 0, false, {}, 100, 20},
      {"at the top margin a row 2 points under it stays", {}, {}, {0, 0, 0}, 0, false, {}, 40, 13},
      {"a later row reaching past the rows above by more than a size: the first stands alone",
       {}, {250, 300, 300}, {0, 1, 1}},
      {"within a size it stays", {}, {280, 300, 300}, {0, 0, 0}},
      {"a later row parted by a gap of columns starts a paragraph", {}, {}, {0, 1, 1}, 0, false, {1}},
      {"the first row parted so stays", {}, {}, {0, 0, 0}, 0, false, {0}},
      {"a raised first token: the first row stands alone", {}, {}, {0, 1, 1}, 5},
      {"slightly raised it stays", {}, {}, {0, 0, 0}, 2},
      {"an indented row ends a justified paragraph", {72, 72, 72, 80, 72}, {}, {0, 0, 0, 1, 1}},
      {"a ragged one keeps it", {72, 72, 72, 80, 72}, {300, 260, 300, 300, 300}, {0, 0, 0, 0, 0}},
      {"a justified paragraph of more than 5 rows ends after a short row",
       {}, {300, 300, 300, 300, 300, 280, 300}, {0, 0, 0, 0, 0, 0, 1}},
      {"under a first row parted by gaps, an indented row starts an item", {72, 72, 86}, {}, {0, 0, 1}, 0, true},
      {"without the gaps the row continues", {72, 72, 86}, {}, {0, 0, 0}},
      {"the second scan parts the second indented row under an indented one", {72, 80, 80}, {}, {0, 0, 1}},
      {"one indented row keeps its paragraph", {72, 80, 72}, {}, {0, 0, 0}},
      {"rows a point or two apart stay, also when the first scan ended early",
       {72, 73, 73.5, 72}, {}, {0, 0, 0, 1}, 0, false, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocPage page;
    for (size_t i = 0; i < c.paragraphs.size(); ++i) {
      DocLine line;
      line.left = i < c.lefts.size() ? c.lefts[i] : 72;
      line.right = i < c.rights.size() ? c.rights[i] : 300;
      line.RowBaseline = c.firstBottom + c.pitch * static_cast<double>(i);
      line.top = line.RowBaseline - 11;
      line.size = line.headSize = 11;
      line.paragraph = 0;
      line.tokens = 5;
      line.halfPoints = 5 * 22;
      line.runs.push_back(DocRun{u"words of a line", 0, std::string()});
      line.headRaise = i == 0 ? c.raise : 0;
      line.gapped = i == 0 && c.gapped;
      line.split = std::find(c.split.begin(), c.split.end(), i) != c.split.end();
      page.lines.push_back(line);
    }
    PDF2Document::DetectParagraphBreaks(page, false);
    std::vector<int> got;
    for (const DocLine& line : page.lines)
      got.push_back(line.paragraph);
    EXPECT_EQ(got, c.paragraphs);
  }
}

TEST(DocumentWriters, ARowReachingPastTheRowsAboveIsMeasuredTokenByToken) {
  // Framed 12-point rows 14 points apart, each given by its tokens' right
  // edges: a token more than the mean size of the tokens up to it (half-
  // points) past the furthest edge before it leaves the first row alone.
  struct Case {
    const char* what;
    std::vector<std::vector<double>> rows;
    std::vector<int> paragraphs;
  };
  const Case cases[] = {
      // One token a row: the mean is 24.
      {"25 points past a one-token row", {{300}, {325}, {300}}, {0, 1, 1}},
      {"23 points past it stays", {{300}, {323}, {300}}, {0, 0, 0}},
      // The row's own tokens move the furthest edge: steps of 16 points
      // stay, however far the row ends past the one above.
      {"a row creeping past in steps", {{200, 300}, {290, 306, 322, 338}, {300}}, {0, 0, 0}},
      {"one long step past it", {{200, 300}, {290, 340}, {300}}, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocPage page;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      DocLine line;
      line.left = 72;
      line.right = c.rows[i].back();
      line.RowBaseline = 100 + 14 * static_cast<double>(i);
      line.top = line.RowBaseline - 12;
      line.size = line.headSize = 12;
      line.headRight = c.rows[i].front();
      line.paragraph = 0;
      for (double edge : c.rows[i]) {
        line.tokenEdges.emplace_back(edge, 24);
        ++line.tokens;
        line.halfPoints += 24;
      }
      line.runs.push_back(DocRun{u"words of a line", 0, std::string()});
      page.lines.push_back(line);
    }
    PDF2Document::DetectParagraphBreaks(page, false);
    std::vector<int> got;
    for (const DocLine& line : page.lines)
      got.push_back(line.paragraph);
    EXPECT_EQ(got, c.paragraphs);
  }
}

// A row of the first two-column set (72..272, 300..500 points) in column
// column, its row number row: one run of five tokens of size points in
// font, gap points apart, and whether a dot leader runs past its end.
DocLine ColumnRow(int column, int row, double left, double right, double bottom, double size, FontID font,
                  double gap = 3, bool leader = false) {
  DocLine line;
  line.left = left;
  line.right = right;
  line.RowBaseline = bottom;
  line.top = bottom - size;
  line.size = line.headSize = size;
  line.paragraph = 0;
  line.columnSet = 1;
  line.column = column;
  line.tokens = 5;
  line.halfPoints = 5 * static_cast<int>(2 * size + 0.4);
  line.runs.push_back(DocRun{u"words of a line", font, std::string()});
  line.ends.row = row;
  line.ends.headLeft = left;
  line.ends.tailRight = right;
  line.ends.headBottom = bottom;
  line.ends.headSize = line.ends.tailSize = size;
  line.ends.headFont = line.ends.tailFont = font;
  line.ends.widestGap = gap;
  line.ends.leader = leader;
  return line;
}

std::vector<int> ParagraphsAfterBreaks(DocPage& page) {
  page.columnSets = {{{72, 272}, {300, 500}}};
  PDF2Document::DetectParagraphBreaks(page, false);
  std::vector<int> got;
  for (const DocLine& line : page.lines)
    got.push_back(line.paragraph);
  return got;
}

TEST(DocumentWriters, ColumnParagraphsPartWhereTheirRowsDiffer) {
  // Rows of one paragraph in the first column of a two-column set, 11-point
  // text in font 1 from 72 to 272 points, 13 points apart, five tokens with
  // gaps of 3 points; each case changes some rows (by index) and gives the
  // paragraph numbers after the split.
  struct Row {
    double left = 72, right = 272, size = 11, gap = 3;
    FontID font = 1;
    bool leader = false;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<size_t, Row>> changed;
    std::vector<int> paragraphs;
    int columnSet = 1;
  };
  const auto row = [](const std::function<void(Row&)>& change) {
    Row r;
    change(r);
    return r;
  };
  const Row shortRow = row([](Row& r) { r.right = 172; });
  const Row indented = row([](Row& r) { r.left = 84; });
  const Row larger = row([](Row& r) { r.size = 14; });
  const Row slightlyLarger = row([](Row& r) { r.size = 12.5; });
  const Row otherFont = row([](Row& r) { r.font = 2; });
  const Row noFont = row([](Row& r) { r.font = 0; });
  const Row gapped = row([](Row& r) { r.gap = 20; });
  const Row leader = row([](Row& r) { r.leader = true; });
  const Case cases[] = {
      {"even rows are one paragraph", {}, {0, 0, 0, 0, 0, 0}},
      {"a short row ends its paragraph", {{3, shortRow}}, {0, 0, 0, 0, 1, 1}},
      {"a row indented after the paragraph's third begins one", {{4, indented}}, {0, 0, 0, 0, 1, 1}},
      {"so does the last row indented", {{5, indented}}, {0, 0, 0, 0, 0, 1}},
      {"a larger size begins one", {{2, larger}, {3, larger}, {4, larger}, {5, larger}}, {0, 0, 1, 1, 1, 1}},
      {"within a point and a half the size holds",
       {{2, slightlyLarger}, {3, slightlyLarger}, {4, slightlyLarger}, {5, slightlyLarger}},
       {0, 0, 0, 0, 0, 0}},
      {"another font begins one", {{3, otherFont}, {4, otherFont}, {5, otherFont}}, {0, 0, 0, 1, 1, 1}},
      {"a row of no single font does not", {{3, noFont}, {4, otherFont}, {5, otherFont}}, {0, 0, 0, 0, 0, 0}},
      {"wide gaps in two rows: the paragraph ends before the second", {{3, gapped}, {4, gapped}},
       {0, 0, 0, 0, 1, 1}},
      {"one such row keeps it", {{3, gapped}}, {0, 0, 0, 0, 0, 0}},
      {"after a dot leader each row is one", {{2, leader}}, {0, 0, 0, 1, 2, 3}},
      {"outside column sets the rows keep their paragraph", {{3, otherFont}, {4, otherFont}, {5, otherFont}},
       {0, 0, 0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocPage page;
    for (size_t i = 0; i < c.paragraphs.size(); ++i) {
      Row r;
      for (const auto& change : c.changed)
        if (change.first == i)
          r = change.second;
      page.lines.push_back(ColumnRow(1, static_cast<int>(i) + 1, r.left, r.right, 100 + 13 * static_cast<double>(i),
                                     r.size, r.font, r.gap, r.leader));
      page.lines.back().columnSet = c.columnSet;
    }
    EXPECT_EQ(ParagraphsAfterBreaks(page), c.paragraphs);
  }
}

TEST(DocumentWriters, EachColumnOfASetIsReadOnItsOwn) {
  // Two columns of 11-point rows, each one paragraph of its own, their
  // lines interleaved on the page as the tokenizer orders them (column 1,
  // then 2, then 1 again): the second column's larger size and font do not
  // part the first's rows, whose paragraph runs on after the second's.
  DocPage page;
  const auto add = [&page](int column, int row, double size, FontID font, int paragraph) {
    const double left = column == 1 ? 72 : 300;
    page.lines.push_back(ColumnRow(column, row + 1, left, left + 200, 100 + 13 * row, size, font));
    page.lines.back().paragraph = paragraph;
  };
  for (int i = 0; i < 3; ++i)
    add(1, i, 11, 1, 0);
  for (int i = 0; i < 3; ++i)
    add(2, i, 14, 2, 1);
  for (int i = 3; i < 5; ++i)
    add(1, i, 11, 1, 0);
  EXPECT_EQ(ParagraphsAfterBreaks(page), (std::vector<int>{0, 0, 0, 1, 1, 1, 0, 0}));
}

TEST(DocumentWriters, ListItemStartsAreMarksAndNumbers) {
  // A token's text, the next token's (on its row line, 12 points on) or
  // none, and whether the token starts a list item.
  struct Case {
    const char16_t* text;
    const char16_t* next;
    bool item;
  };
  const Case cases[] = {
      {u"a. ", nullptr, true},        {u"b.", nullptr, true},          {u"12. ", nullptr, true},
      {u"3.", nullptr, false},        {u"3.5", nullptr, true},         {u"(4)", nullptr, true},
      {u"(iv)", nullptr, true},       {u"(12)", nullptr, true},        {u"a)", nullptr, false},
      {u"a) x", nullptr, true},       {u"\u2022item", nullptr, true},  {u"-", nullptr, true},
      {u"*note", nullptr, true},      {u"\u25A0", nullptr, true},      {u"7", u"Chapter", true},
      {u"0", u"Chapter", false},      {u"7", u"chapter", false},       {u"7", u"Cat", false},
      {u"7", nullptr, false},         {u"words", nullptr, false},      {u"1-2", nullptr, true},
      {u"o   item", nullptr, true},   {u"1 Introduction", nullptr, true},
  };
  for (const Case& c : cases) {
    const std::u16string text(c.text);
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    std::unique_ptr<TextToken> t(TokenTestSupport::MakeText(text, 72, 5));
    std::unique_ptr<TextToken> next;
    t->row = 1;
    t->lineY = 700;
    if (c.next) {
      next.reset(TokenTestSupport::MakeText(c.next, 84, 5));
      next->row = 1;
      next->lineY = 700;
      t->next = next.get();
    }
    EXPECT_EQ(PDF2Document::IsListItemStart(*t), c.item);
  }
  // A lone number and a capital word: one row line is what counts.
  for (const int nextLineY : {700, 713}) {
    std::unique_ptr<TextToken> t(TokenTestSupport::MakeText(u"7", 72, 5));
    std::unique_ptr<TextToken> next(TokenTestSupport::MakeText(u"Chapter", 84, 5));
    t->row = 1;
    next->row = 2;
    t->lineY = 700;
    next->lineY = nextLineY;
    t->next = next.get();
    EXPECT_EQ(PDF2Document::IsListItemStart(*t), nextLineY == 700) << nextLineY;
  }
}

TEST(DocumentWriters, ALoneBulletStartsAnItemOnlyAtItsRowsStart) {
  // A label, a bullet and its text on one row, each a block of its own,
  // then the next row's bullet: only the bullet that begins its row starts
  // a list item; a bullet with its text keeps starting one anywhere.
  struct Word {
    const char16_t* text;
    int row, paragraph;
    float left;
  };
  const std::vector<Word> words = {{u"Tools:", 0, 0, 72},         {u"\u2022", 0, 1, 250},
                                   {u"a hammer", 0, 2, 285},      {u"\u2022", 1, 1, 250},
                                   {u"Parts:", 2, 0, 72},         {u"\u2022 a saw", 2, 1, 250}};
  std::vector<std::unique_ptr<TextToken>> tokens;
  for (size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    const float top = 100 + 13.0f * static_cast<float>(w.row);
    tokens.emplace_back(TokenTestSupport::MakeText(w.text, w.left, 5, top + 10));
    tokens.back()->row = w.row;
    tokens.back()->paragraph = w.paragraph;
    if (i > 0) {
      tokens[i - 1]->next = tokens.back().get();
      tokens.back()->prev = tokens[i - 1].get();
    }
  }
  DocPage page;
  PDF2Document::BuildPage(tokens.front().get(), page);
  std::vector<std::pair<std::u16string, bool>> got;
  for (const DocLine& line : page.lines)
    got.emplace_back(line.runs.empty() ? u"" : line.runs.front().text, line.listItem);
  const std::vector<std::pair<std::u16string, bool>> expected = {
      {u"Tools:", false}, {u"\u2022", false}, {u"a hammer", false},
      {u"\u2022", true}, {u"Parts:", false},  {u"\u2022 a saw", true}};
  EXPECT_EQ(got, expected);
}

TEST(DocumentWriters, IndentedLinesAndSpacedWordsOfColumns) {
  // A column paragraph whose first line holds a letter-spaced heading and an
  // amount apart, and whose third line starts 18 points right of the others:
  // the indented line starts on a line of its own at a tab stop at its
  // left, the line after it on its own again at the left; the heading is
  // fitted to its page width on its own (the amount keeps its own fit).
  const std::string dir = MakeScratchDir("doc_writers_words");
  const std::string pdf = dir + "/words.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --words",
             &status);
  ASSERT_EQ(status, 0);
  auto boxes = [](const std::string& file) {
    std::map<std::string, std::array<double, 3>> at;
    std::istringstream in(RunCommand("pdftotext -bbox -f 1 -l 1 '" + file + "' - | grep '<word' | awk -F'\"' "
                                     "'{ split($9, t, \"[<>]\"); print $2, $4, $6, t[2] }'"));
    double x = 0, y = 0, r = 0;
    std::string word;
    while (in >> x >> y >> r >> word)
      at.emplace(word, std::array<double, 3>{x, y, r});
    return at;
  };
  const auto source = boxes(pdf);
  ASSERT_EQ(source.count("indented"), 1u);
  const std::string expected = "Spaced heading words\\t12.50\\nthe second line of the paragraph runs on\\n\\t"
                               "indented continuation of the paragraph here\\nand the fourth line is back at the left.";
  for (const char* format : {"rtf", "docx", "odt", "pptx"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("words_") + format + "." + format;
    const std::string path = dir + "/" + name;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + path + "'", &status);
    ASSERT_EQ(status, 0);
    if (std::string(format) == "rtf") {
      // The heading's run and the amount's carry their own fits.
      const std::string body = ReadBytes(path);
      const size_t heading = body.find("Spaced heading words"), amount = body.find("12.50");
      ASSERT_NE(heading, std::string::npos);
      ASSERT_NE(amount, std::string::npos);
      const size_t headingFit = body.rfind("\\expndtw", heading), amountFit = body.rfind("\\expndtw", amount);
      ASSERT_NE(headingFit, std::string::npos);
      ASSERT_NE(amountFit, std::string::npos);
      const std::string headingRun = body.substr(headingFit, heading - headingFit);
      const std::string amountRun = body.substr(amountFit, amount - amountFit);
      EXPECT_NE(headingRun.find("\\expndtw0\\charscalex100\\"), 0u) << headingRun;
      EXPECT_FALSE(std::regex_search(amountRun, std::regex("\\\\charscalex1(0[1-9]|[1-9][0-9])"))) << amountRun;
      // The indented row starts a paragraph of its own, with no space before.
      EXPECT_TRUE(std::regex_search(body, std::regex("\\\\par\\\\sb0 \\\\expndtw[^ ]* \\\\tab indented"))) << body;
      const std::string text = RunCommand("unrtf --text '" + path + "' 2>/dev/null");
      EXPECT_NE(text.find("indented continuation of the paragraph here"), std::string::npos) << text;
    } else if (std::string(format) == "docx") {
      EXPECT_EQ(PackageProblems(path), "");
      const std::string read = RunCommand(
          "/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
          "print([repr(q.text) for q in d.paragraphs if 'Spaced' in q.text][0])\" '" + path + "'");
      EXPECT_NE(read.find(expected), std::string::npos) << read;
    } else if (std::string(format) == "odt") {
      EXPECT_EQ(PackageProblems(path), "");
      const std::string read = RunCommand(
          "/usr/bin/python3 -c \"from odf.opendocument import load; from odf import text, teletype; import sys; "
          "d=load(sys.argv[1]); print([repr(teletype.extractText(q)) for q in d.getElementsByType(text.P) "
          "if 'Spaced' in teletype.extractText(q)][0])\" '" + path + "'");
      EXPECT_NE(read.find(expected), std::string::npos) << read;
    } else {
      // The slide's box holds the rows as one paragraph, the amount and the
      // indented row after tabs.
      EXPECT_EQ(PackageProblems(path), "");
      const std::string slide = RunCommand("unzip -p '" + path + "' ppt/slides/slide1.xml");
      EXPECT_NE(slide.find("<a:t>\t12.50</a:t>"), std::string::npos);
      EXPECT_NE(slide.find("<a:br>"), std::string::npos);
      EXPECT_NE(slide.find("<a:t>\tindented continuation of the paragraph here</a:t>"), std::string::npos);
    }
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo " + name + " >/dev/null 2>&1");
    const auto laid = boxes(dir + "/lo/" + name.substr(0, name.find('.')) + ".pdf");
    for (const char* word : {"Spaced", "words", "12.50", "second", "indented", "fourth"})
      ASSERT_EQ(laid.count(word), 1u) << word;
    // Positions from the paragraph's left ("Spaced"), as the page has them.
    const auto from = [](const std::map<std::string, std::array<double, 3>>& at, const char* word, int k) {
      return at.at(word)[static_cast<size_t>(k)] - at.at("Spaced")[0];
    };
    EXPECT_NEAR(from(laid, "indented", 0), from(source, "indented", 0), 1.5);
    EXPECT_NEAR(from(laid, "second", 0), from(source, "second", 0), 1.5);
    EXPECT_NEAR(from(laid, "fourth", 0), from(source, "fourth", 0), 1.5);
    EXPECT_NEAR(from(laid, "12.50", 0), from(source, "12.50", 0), 1.5);
    // Unfitted, the heading would end 15 points short, fitted with its line
    // (the amount's fit and its own averaged) 7. Slides are not fitted.
    if (std::string(format) != "pptx") {
      EXPECT_NEAR(from(laid, "words", 2), from(source, "words", 2), 5.5);
    }
    // Each on a line of its own, in the page's order.
    EXPECT_GT(laid.at("indented")[1], laid.at("second")[1] + 8);
    EXPECT_GT(laid.at("fourth")[1], laid.at("indented")[1] + 8);
  }
}

TEST(DocumentWriters, FramedRowsKeepTheirIndentsAndWordsApart) {
  // A paragraph outside columns whose first row holds a term and, 52 points
  // right of it, an amount, and whose third row starts 36 points right of
  // the others: flowing and exact layouts and slides set the amount at a
  // stop at its left and the indented row on a line of its own at a stop at
  // its indent, so that LibreOffice lays both out where the page has them.
  const std::string dir = MakeScratchDir("doc_writers_frames");
  const std::string pdf = dir + "/frames.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --frames",
             &status);
  ASSERT_EQ(status, 0);
  auto boxes = [](const std::string& file) {
    std::map<std::string, std::pair<double, double>> at;
    std::istringstream in(RunCommand("pdftotext -bbox -f 1 -l 1 '" + file + "' - | grep '<word' | awk -F'\"' "
                                     "'{ split($9, t, \"[<>]\"); print $2, $4, t[2] }'"));
    double x = 0, y = 0;
    std::string word;
    while (in >> x >> y >> word)
      at.emplace(word, std::make_pair(x, y));
    return at;
  };
  const auto source = boxes(pdf);
  ASSERT_EQ(source.count("1,250.00"), 1u);
  for (const char* format : {"rtf", "rtf-exact", "docx", "docx-exact", "odt", "pptx"}) {
    SCOPED_TRACE(format);
    std::string base = std::string("frames_") + format;
    std::replace(base.begin(), base.end(), '-', '_');
    const std::string kind = std::string(format).substr(0, std::string(format).find('-'));
    const std::string name = base + "." + kind;
    const std::string path = dir + "/" + name;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + path + "'", &status);
    ASSERT_EQ(status, 0);
    if (kind == "rtf") {
      const std::string text = RunCommand("unrtf --text '" + path + "' 2>/dev/null");
      EXPECT_NE(text.find("an indented row of the paragraph"), std::string::npos) << text;
    } else {
      EXPECT_EQ(PackageProblems(path), "");
    }
    if (kind == "docx") {
      // python-docx reads the tab before the indented row.
      const std::string read = RunCommand(
          "/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
          "print([repr(q.text) for q in d.paragraphs if 'indented' in q.text])\" '" + path + "'");
      EXPECT_NE(read.find("statements\\\\n\\\\tan indented row"), std::string::npos) << read;
    }
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo " + name + " >/dev/null 2>&1");
    const auto laid = boxes(dir + "/lo/" + base + ".pdf");
    for (const char* word : {"Total", "1,250.00", "was", "indented", "last"})
      ASSERT_EQ(laid.count(word), 1u) << word;
    const auto apart = [](const std::map<std::string, std::pair<double, double>>& at, const char* a, const char* b) {
      return at.at(b).first - at.at(a).first;
    };
    EXPECT_NEAR(apart(laid, "Total", "1,250.00"), apart(source, "Total", "1,250.00"), 1.5);
    EXPECT_NEAR(apart(laid, "was", "indented"), apart(source, "was", "indented"), 1.5);
    EXPECT_NEAR(laid.at("1,250.00").second, laid.at("Total").second, 2);
    EXPECT_GT(laid.at("indented").second, laid.at("was").second + 8);
    EXPECT_GT(laid.at("last").second, laid.at("indented").second + 8);
  }
}

TEST(DocumentWriters, AnIndentedRowOfAJustifiedParagraphStartsTheNext) {
  // Two justified paragraphs in one block of the page, the second's first
  // row indented by 8 points (less than the half size that makes a row an
  // indented one of its paragraph): the writers start a paragraph there
  // with a first-line indent, so that LibreOffice sets the row where the
  // page has it (run on, it would start at the left or mid-line).
  const std::string dir = MakeScratchDir("doc_writers_justified");
  const std::string pdf = dir + "/justified.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --justified",
             &status);
  ASSERT_EQ(status, 0);
  // Left and bottom of a word's box.
  auto at = [](const std::string& file, const std::string& word) {
    std::istringstream in(RunCommand("pdftotext -bbox '" + file + "' - | grep '>" + word + "<' | awk -F'\"' " +
                                     "'{ print $2, $8 }'"));
    std::pair<double, double> p(-1, -1);
    in >> p.first >> p.second;
    return p;
  };
  const auto source = at(pdf, "Nothing");
  ASSERT_NEAR(source.first, 80, 0.5);
  for (const char* format : {"rtf", "docx", "odt"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("justified_") + format + "." + format;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + dir + "/" + name + "'",
               &status);
    ASSERT_EQ(status, 0);
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo " + name + " >/dev/null 2>&1");
    const auto laid = at(dir + "/lo/" + name.substr(0, name.find('.')) + ".pdf", "Nothing");
    EXPECT_NEAR(laid.first, source.first, 1.5);
    EXPECT_NEAR(laid.second, source.second, 1.5);
  }
}

// The bottom of each word's box (near its baseline: the fonts' ascents
// differ) by its first occurrence, as pdftotext -bbox gives them.
std::map<std::string, double> WordBottoms(const std::string& file) {
  std::map<std::string, double> at;
  std::istringstream in(RunCommand("pdftotext -bbox '" + file + "' - | grep '<word' | awk -F'\"' "
                                   "'{ split($9, t, \"[<>]\"); print $8, t[2] }'"));
  double y = 0;
  std::string word;
  while (in >> y >> word)
    at.emplace(word, y);
  return at;
}

TEST(DocumentWriters, LinesOfDifferentSizesKeepTheirBaselines) {
  // Lines of Times from 8 to 30 points, each a paragraph of its own: the
  // space before each puts its baseline where the page has it (the line's
  // exact height split 19/23 above the baseline, the line above reaching
  // 4/23 of its own below), so LibreOffice sets every line within 1.5
  // points of its place and the error does not grow down the page (each
  // reader's own line height would push the page's last line 16 points
  // down).
  const std::string dir = MakeScratchDir("doc_writers_sizes");
  const std::string pdf = dir + "/sizes.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --sizes",
             &status);
  ASSERT_EQ(status, 0);
  const auto source = WordBottoms(pdf);
  for (const char* format : {"rtf", "docx", "odt"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("sizes_") + format + "." + format;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + dir + "/" + name + "'",
               &status);
    ASSERT_EQ(status, 0);
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo " + name + " >/dev/null 2>&1");
    const auto laid = WordBottoms(dir + "/lo/" + name.substr(0, name.find('.')) + ".pdf");
    for (const char* word : {"Heading", "A", "Small", "Another", "Closing", "The"}) {
      SCOPED_TRACE(word);
      ASSERT_EQ(laid.count(word), 1u);
      EXPECT_NEAR(laid.at(word), source.at(word), 1.5);
    }
  }
}

TEST(DocumentWriters, WideGapsAreFilledWithEmptyLines) {
  // Text starting far down the page and paragraphs hundreds of points
  // apart: flowing RTF, DOCX and ODT fill the gaps with empty lines, so that
  // LibreOffice lays each paragraph out where the page has it, on one page;
  // a lone line in the bottom margin, far below the text, stays where the
  // page has it as a frame of its own (flowing, it would move up above
  // the margin or onto a page of its own), in RTF in the flow over a bottom
  // margin lowered under it (LibreOffice's text filter leaves frames out).
  const std::string dir = MakeScratchDir("doc_writers_gaps");
  const std::string pdf = dir + "/gaps.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --gaps",
             &status);
  ASSERT_EQ(status, 0);
  const auto source = WordBottoms(pdf);
  for (const char* format : {"rtf", "docx", "odt"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("gaps_") + format + "." + format;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + dir + "/" + name + "'",
               &status);
    ASSERT_EQ(status, 0);
    if (std::string(format) != "rtf") {
      EXPECT_EQ(PackageProblems(dir + "/" + name), "");
    }
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo " + name + " >/dev/null 2>&1");
    const std::string laidPdf = dir + "/lo/" + name.substr(0, name.find('.')) + ".pdf";
    EXPECT_NE(RunCommand("pdfinfo '" + laidPdf + "'").find("Pages:           1\n"), std::string::npos);
    const auto laid = WordBottoms(laidPdf);
    for (const char* word : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}) {
      SCOPED_TRACE(word);
      ASSERT_EQ(laid.count(word), 1u);
      EXPECT_NEAR(laid.at(word), source.at(word), 5);
    }
    ASSERT_EQ(laid.count("Zeta"), 1u);
    EXPECT_NEAR(laid.at("Zeta"), source.at("Zeta"), 2);
    EXPECT_GT(laid.at("Zeta"), laid.at("Epsilon") + 10);
    const std::string document = std::string(format) == "rtf" ? ReadBytes(dir + "/" + name)
                                 : std::string(format) == "docx"
                                     ? RunCommand("unzip -p '" + dir + "/" + name + "' word/document.xml")
                                     : RunCommand("unzip -p '" + dir + "/" + name + "' content.xml");
    const char* frame = std::string(format) == "rtf" ? "\\margbsxn0"
                        : std::string(format) == "docx" ? "<w:framePr "
                                                        : "text:anchor-type=\"page\"";
    EXPECT_NE(document.find(frame), std::string::npos);
  }
}

TEST(DocumentWriters, AParagraphTooCloseUnderTheOneAboveMovesTheFlowDown) {
  // A numbered item of three rows starts only 9 points under a paragraph of
  // 11-point rows 13 points apart: a reader sets it lower (its first row
  // needs its line height), and the line after it counts its space from
  // where the item ended up, so "Omega" stays within 1.5 points of its
  // place (counted from the item's page place it lands 3 points low).
  const std::string dir = MakeScratchDir("doc_writers_crowded");
  const std::string pdf = dir + "/crowded.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --crowded",
             &status);
  ASSERT_EQ(status, 0);
  const auto source = WordBottoms(pdf);
  for (const char* format : {"rtf", "docx", "odt"}) {
    SCOPED_TRACE(format);
    const std::string name = std::string("crowded_") + format + "." + format;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + dir + "/" + name + "'",
               &status);
    ASSERT_EQ(status, 0);
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo " + name + " >/dev/null 2>&1");
    const auto laid = WordBottoms(dir + "/lo/" + name.substr(0, name.find('.')) + ".pdf");
    ASSERT_EQ(laid.count("Omega"), 1u);
    ASSERT_EQ(laid.count("1."), 1u);
    EXPECT_NEAR(laid.at("Omega"), source.at("Omega"), 1.5);
    // The item itself went down: it keeps its line height.
    EXPECT_GT(laid.at("1."), source.at("1.") + 2);
  }
}

TEST(DocumentWriters, ExactFramesOfWidePitchesStartWhereThePageHasThem) {
  // A frame of 11-point rows 16 points apart: a reader puts what the exact
  // pitch exceeds the rows' natural height above the first row, so the
  // frame starts higher by that much and every row's baseline stays within
  // a point of the page's (at the first row's top, 3 points low).
  const std::string dir = MakeScratchDir("doc_writers_pitch");
  const std::string pdf = dir + "/pitch.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --pitch",
             &status);
  ASSERT_EQ(status, 0);
  const auto source = WordBottoms(pdf);
  for (const char* format : {"rtf-exact", "docx-exact"}) {
    SCOPED_TRACE(format);
    const std::string ext = std::string(format).substr(0, std::string(format).find('-'));
    const std::string name = "pitch_" + ext + "." + ext;
    RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + dir + "/" + name + "'",
               &status);
    ASSERT_EQ(status, 0);
    RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo " + name + " >/dev/null 2>&1");
    const std::string laidPdf = dir + "/lo/" + name.substr(0, name.find('.')) + ".pdf";
    EXPECT_NE(RunCommand("pdfinfo '" + laidPdf + "'").find("Pages:           1\n"), std::string::npos);
    const auto laid = WordBottoms(laidPdf);
    for (const char* word : {"Spaced", "at", "them,"}) {
      SCOPED_TRACE(word);
      ASSERT_EQ(laid.count(word), 1u);
      EXPECT_NEAR(laid.at(word), source.at(word), 1.0);
    }
  }
}

TEST(DocumentWriters, LinesNarrowerThanTheirFontsTakeRoomTowardsARule) {
  // Two paragraphs of the same three rows set at 90 % of their width, the
  // first with a vertical rule 20 points right of it: that one's right
  // indent is 3 points (60 twips) smaller, so that a reader's fonts, wider
  // than the page's, do not wrap its rows; the other keeps its own width.
  const std::string dir = MakeScratchDir("doc_writers_ruled");
  const std::string pdf = dir + "/ruled.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --ruled",
             &status);
  ASSERT_EQ(status, 0);
  const std::string docx = dir + "/ruled.docx";
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to docx --out '" + docx + "'", &status);
  ASSERT_EQ(status, 0);
  std::istringstream in(RunCommand(
      "/usr/bin/python3 -c \"import docx,sys\nfor p in docx.Document(sys.argv[1]).paragraphs:\n"
      " if p.text.startswith('The branch books'): print(round(p.paragraph_format.right_indent / 635))\" '" +
      docx + "'"));
  int ruled = -1, plain = -1;
  in >> ruled >> plain;
  ASSERT_GT(plain, 0);
  EXPECT_EQ(ruled, plain - 60);
}

TEST(DocumentWriters, WordsPastThePagesRightEdgeMoveBackOntoIt) {
  // Tokens of 5-point glyphs on a 612-point page: one running past the edge
  // moves left as a whole, its characters with it, to end 0.1 point inside;
  // one that would then overlap the token before it, one in side-by-side
  // columns and one inside the page stay where they are.
  struct Case {
    const char* what;
    float left, previousRight;
    int columns;
    float expectedLeft;
  };
  const Case cases[] = {
      {"past the edge by 8 points", 600, 300, 0, 592.1f},
      {"the token before ends past where the moved one would start", 600, 592.5f, 0, 600},
      {"the token before ends a little left of that", 600, 591, 0, 592.1f},
      {"in side-by-side columns", 600, 300, 1, 600},
      {"within the page", 580, 300, 0, 580},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TextToken> before(TokenTestSupport::MakeText(u"word", c.previousRight - 20, 5));
    std::unique_ptr<TextToken> past(TokenTestSupport::MakeText(u"edges", c.left, 4));
    before->next = past.get();
    past->prev = before.get();
    past->colParIndex = c.columns;
    const float width = past->right - past->left;
    PDF2Document::KeepTokensOnPage(before.get(), 612);
    EXPECT_NEAR(past->left, c.expectedLeft, 1e-3);
    EXPECT_NEAR(past->right - past->left, width, 1e-3);
    EXPECT_NEAR(past->textEnd, past->right, 1e-3);
    const XPoses& xs = past->GetXPoses();
    ASSERT_EQ(xs.size(), 5u);
    for (size_t i = 0; i < xs.size(); ++i)
      EXPECT_NEAR(xs[i], past->left + 4.0f * static_cast<float>(i), 1e-3);
    EXPECT_NEAR(before->left, c.previousRight - 20, 1e-3);
  }
}

TEST(DocumentWriters, FlippedAndTurnedPicturesLookAsOnThePage) {
  // Pictures of the same samples (red over blue, a green left edge):
  // upright, drawn upside down and turned a quarter clockwise, and the last
  // two clipped to a half of them. Each format writes each picture as the
  // page shows it (the visible part cut from the samples before they are
  // turned), so that LibreOffice's page has the page's colours at points in
  // each picture.
  struct Case {
    const char* fixture;
    std::vector<std::pair<int, int>> points;
  };
  const Case cases[] = {
      {"--flipped",
       {{80, 160}, {160, 160}, {80, 240}, {160, 240}, {230, 160}, {310, 160}, {230, 240}, {310, 240},
        {380, 160}, {460, 160}, {380, 240}, {460, 240}}},
      {"--clipped", {{230, 158}, {310, 158}, {230, 192}, {310, 192}, {380, 160}, {414, 160}, {380, 240}, {414, 240}}},
  };
  const std::string dir = MakeScratchDir("doc_writers_flipped");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string stem = std::string(c.fixture).substr(2);
    const std::string pdf = dir + "/" + stem + ".pdf";
    int status = -1;
    RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                   "' " + c.fixture,
               &status);
    ASSERT_EQ(status, 0);
    // The colours at the points, as pdftoppm draws the page at 72 dpi.
    const auto colours = [&](const std::string& file) {
      const std::string png = file.substr(0, file.size() - 4);
      RunCommand("pdftoppm -r 72 -f 1 -l 1 -singlefile -png '" + file + "' '" + png + "'");
      std::string out;
      for (const auto& p : c.points)
        out += RunCommand("convert '" + png + ".png' -format '%[pixel:p{" + std::to_string(p.first) + "," +
                          std::to_string(p.second) + "}] ' info:");
      return out;
    };
    const std::string source = colours(pdf);
    ASSERT_NE(source.find("srgb(0,0,255)"), std::string::npos) << source;
    for (const char* format : {"docx", "odt", "rtf", "pptx"}) {
      SCOPED_TRACE(format);
      const std::string name = stem + "_" + format + "." + format;
      RunCommand("'" + Probe() + "' convert '" + pdf + "' --to " + format + " --out '" + dir + "/" + name + "'",
                 &status);
      ASSERT_EQ(status, 0);
      RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
                 "/profile --headless --convert-to pdf --outdir lo " + name + " >/dev/null 2>&1");
      EXPECT_EQ(colours(dir + "/lo/" + name.substr(0, name.find('.')) + ".pdf"), source);
    }
  }
}

TEST(DocumentWriters, RaisedAndLoweredFiguresAreScriptsOnWebPages) {
  // The raised figure of a square metre is a superscript of the web page,
  // the lowered one of water's formula a subscript; the page stays valid and
  // a browser builds them as such, the text in order.
  const std::string dir = MakeScratchDir("doc_writers_html_scripts");
  const std::string pdf = dir + "/scripts.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --scripts",
             &status);
  ASSERT_EQ(status, 0);
  const std::string html = dir + "/scripts.html";
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to html --out '" + html + "'", &status);
  ASSERT_EQ(status, 0);
  const std::string page = ReadBytes(html);
  EXPECT_EQ(RunCommand("grep -o '<span[^>]*><sup>2</sup></span>\\|<span[^>]*><sub>2</sub></span>' '" + html +
                       "' | grep -o '<su[pb]>'"),
            "<sup>\n<sub>\n")
      << page;
  const std::string tidy = RunCommand("tidy -q -e '" + html + "' 2>&1", &status);
  EXPECT_LT(WEXITSTATUS(status), 2) << tidy;
  const std::string dom =
      RunCommand("chromium --headless --no-sandbox --disable-gpu --dump-dom 'file://" + html + "' 2>/dev/null");
  std::string text;
  for (size_t i = 0; i < dom.size(); ++i) {
    if (dom[i] == '<') {
      const size_t end = dom.find('>', i);
      const std::string tag = dom.substr(i, end == std::string::npos ? 0 : end - i + 1);
      if (tag == "<sup>" || tag == "<sub>")
        text += tag == "<sup>" ? "^" : "_";
      i = end == std::string::npos ? dom.size() : end;
      continue;
    }
    text += dom[i];
  }
  EXPECT_NE(text.find("m^2"), std::string::npos) << text;
  EXPECT_NE(text.find("H_2"), std::string::npos) << text;
}

TEST(DocumentWriters, WebPageRunsTakeTheirFontFromOneClassEach) {
  // Every run names its font's class; each class has one rule in the page's
  // style sheet however many runs use it, and a browser applies it: the
  // raised and lowered figures (8 points) come out smaller than the line
  // (12 points), all in the page's family (not the browser's default); the
  // spans are inside the positioned divs of their tokens.
  const std::string dir = MakeScratchDir("doc_writers_html_classes");
  const std::string pdf = dir + "/scripts.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + pdf +
                 "' --scripts",
             &status);
  ASSERT_EQ(status, 0);
  const std::string html = dir + "/classes.html";
  RunCommand("'" + Probe() + "' convert '" + pdf + "' --to html --out '" + html + "'", &status);
  ASSERT_EQ(status, 0);
  const std::string page = ReadBytes(html);
  EXPECT_EQ(page.find("<span style="), std::string::npos);
  const std::string used = RunCommand("grep -o '<span class=\"[^\"]*\"' '" + html + "' | sort -u | cut -d'\"' -f2");
  const std::string ruled = RunCommand("grep -o '^span\\.[^{]*{' '" + html + "' | cut -c6- | tr -d '{' | sort");
  EXPECT_EQ(used, ruled);
  EXPECT_EQ(RunCommand("printf '%s' '" + used + "' | grep -cv '^cls_[0-9][0-9][0-9]$'"), "0\n") << used;
  EXPECT_GE(std::count(used.begin(), used.end(), '\n'), 2) << used;
  const std::string tidy = RunCommand("tidy -q -e '" + html + "' 2>&1", &status);
  EXPECT_LT(WEXITSTATUS(status), 2) << tidy;
  // The browser's computed size and family of each span, written into the
  // page it dumps.
  std::string probe = page;
  const size_t end = probe.rfind("</body>");
  ASSERT_NE(end, std::string::npos);
  probe.insert(end, "<script>for(const s of document.querySelectorAll('span')){const c=getComputedStyle(s);"
                    "s.setAttribute('data-font',c.fontSize+'|'+c.fontFamily);}</script>\n");
  {
    std::ofstream out(dir + "/probe.html", std::ios::binary);
    out << probe;
  }
  const std::string dom = RunCommand("chromium --headless --no-sandbox --disable-gpu --dump-dom 'file://" + dir +
                                     "/probe.html' 2>/dev/null");
  std::map<std::string, std::string> fontOf;
  for (size_t at = dom.find("<span "); at != std::string::npos; at = dom.find("<span ", at + 1)) {
    const size_t close = dom.find("</span>", at);
    const size_t text = dom.find('>', at);
    const size_t font = dom.find("data-font=\"", at);
    if (close == std::string::npos || font == std::string::npos || font > text)
      continue;
    // The span's own text, without the script tags inside it.
    const std::string inner =
        std::regex_replace(dom.substr(text + 1, close - text - 1), std::regex("</?su[pb]>"), "");
    fontOf[inner] = dom.substr(font + 11, dom.find('"', font + 11) - font - 11);
  }
  ASSERT_TRUE(fontOf.count("2")) << dom.substr(0, 3000);
  ASSERT_FALSE(fontOf.empty());
  size_t checked = 0;
  for (const auto& f : fontOf) {
    EXPECT_NE(f.second.find("|&quot;Liberation Serif&quot;, serif"), std::string::npos) << f.first << ": " << f.second;
    const double px = std::atof(f.second.c_str());
    // A point of the page is a pixel of the web page.
    if (f.first == "2")
      EXPECT_NEAR(px, 8, 0.2) << f.second;
    else
      EXPECT_NEAR(px, 12, 0.2) << f.first << ": " << f.second;
    ++checked;
  }
  EXPECT_GE(checked, 3u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
