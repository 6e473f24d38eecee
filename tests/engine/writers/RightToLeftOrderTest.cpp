// Right-to-left text drawn glyph by glyph from left to right is stored in
// reading order by the RTF, DOCX, ODT and slide writers, by plain text,
// web pages, delimited text and the copied table (as pdftotext reads it),
// DOCX marking its runs and paragraphs right to left; text the page gives
// in reading order and the options switched off keep the text as the
// tokens have it.
#include "engine/writers/document/RightToLeftOrder.h"
#include "tests/engine/EngineTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

std::u16string RtlReordered(const std::u16string& text, const std::vector<int>& spans = {}) {
  std::vector<bool> alone;
  const std::vector<size_t> order = ReadingOrderOfDrawnText(text, spans, &alone);
  std::u16string out;
  for (size_t k : order)
    out += alone[k] ? MirroredBracket(text[k]) : text[k];
  return out;
}

TEST(RightToLeftOrder, DrawnTextInReadingOrder) {
  struct RtlCase {
    const char* what;
    std::u16string drawn;
    std::vector<int> spans;
    std::u16string reading;
  };
  const RtlCase cases[] = {
      {"Latin only", u"Hello 2026 (x)", {}, u"Hello 2026 (x)"},
      {"Hebrew words", u"\u05DD\u05DC\u05D5\u05E2 \u05DD\u05D5\u05DC\u05E9", {},
       u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"},
      {"a number among Hebrew", u"\u05DC\u05E7\u05E9 120 \u05E8\u05D9\u05D7\u05DE", {},
       u"\u05DE\u05D7\u05D9\u05E8 120 \u05E9\u05E7\u05DC"},
      {"Arabic with Latin words", u"\u0645\u0627\u0644\u0633 Ab cd", {}, u"Ab cd \u0633\u0644\u0627\u0645"},
      {"brackets face the reading", u"ABC (\u05DD\u05D5\u05DC\u05E9)", {}, u"(\u05E9\u05DC\u05D5\u05DD) ABC"},
      {"a span keeps its order", u"\u05D0\u05D1 \u05D2", {1, 1, 0, 0}, u"\u05D2 \u05D0\u05D1"},
      {"one span is left alone", u"\u062D\u064E\u0628 h", {1, 1, 1, 1, 1}, u"\u062D\u064E\u0628 h"},
      {"decimal amount kept", u"\u05D7 3.50 \u05D0", {}, u"\u05D0 3.50 \u05D7"},
  };
  for (const RtlCase& c : cases) {
    EXPECT_EQ(RtlReordered(c.drawn, c.spans), c.reading) << c.what;
    EXPECT_EQ(ReadingOrderOfDrawnText(c.drawn, c.spans).size(), c.drawn.size()) << c.what;
  }
}

std::string RtlProbe() { return std::string(TOVI_BIN_DIR) + "/wrtprobe"; }

// The text of an RTF, ODT, ODS, PPTX, XLSX or DOCX file as its readers give
// it (LibreOffice for RTF, odfpy, the slide XML, openpyxl, python-docx), one
// paragraph or cell a line; the direction marks pdftotext puts around runs
// dropped from a PDF's.
std::string RtlTextOf(const std::string& dir, const std::string& file) {
  const std::string script = dir + "/read.py";
  {
    std::ofstream out(script);
    out << "import sys, re, zipfile, subprocess, os, html\n"
           "f = sys.argv[1]\n"
           "if f.endswith('.pdf'):\n"
           "    t = subprocess.run(['pdftotext', f, '-'], capture_output=True).stdout.decode()\n"
           "elif f.endswith('.rtf'):\n"
           "    d = os.path.dirname(f)\n"
           "    subprocess.run(['soffice', '-env:UserInstallation=file://' + d + '/profile', '--headless',\n"
           "                    '--convert-to', 'txt:Text (encoded):UTF8', '--outdir', d + '/txt', f],\n"
           "                   capture_output=True)\n"
           "    t = open(d + '/txt/' + os.path.basename(f)[:-4] + '.txt', encoding='utf-8-sig').read()\n"
           "elif f.endswith(('.odt', '.ods')):\n"
           "    from odf import opendocument, teletype, text\n"
           "    t = '\\n'.join(teletype.extractText(p) for p in\n"
           "                  opendocument.load(f).getElementsByType(text.P))\n"
           "elif f.endswith('.pptx'):\n"
           "    z = zipfile.ZipFile(f)\n"
           "    t = '\\n'.join(html.unescape(x) for n in sorted(z.namelist()) if re.match(r'ppt/slides/slide\\d+.xml$', n)\n"
           "                  for x in re.findall(r'<a:t>([^<]*)</a:t>', z.read(n).decode()))\n"
           "elif f.endswith('.xlsx'):\n"
           "    import openpyxl\n"
           "    book = openpyxl.load_workbook(f)\n"
           "    t = '\\n'.join(str(c.value) for s in book.worksheets for r in s.iter_rows() for c in r\n"
           "                    if c.value is not None)\n"
           "elif f.endswith(('.txt', '.csv', '.tsv')):\n"
           "    t = open(f, encoding='utf-8-sig').read()\n"
           "elif f.endswith('.html'):\n"
           "    d = open(f, encoding='utf-8').read()\n"
           "    d = re.sub(r'(?s)<(script|style)\\b.*?</\\1>', '', d)\n"
           "    t = html.unescape(re.sub(r'<[^>]+>', '\\n', d))\n"
           "else:\n"
           "    import docx\n"
           "    t = '\\n'.join(p.text for p in docx.Document(f).paragraphs)\n"
           "t = re.sub('[\\u202a-\\u202e]', '', t)\n"
           "sys.stdout.write(t)\n";
  }
  return RunCommand("/usr/bin/python3 '" + script + "' '" + dir + "/" + file + "' 2>/dev/null");
}

// The probe's format for a file ending: plain text through the engine's
// text export, ".csv" delimited text, ".tsv" the table as copied.
bool RtlConvert(const std::string& pdf, const std::string& out, const std::string& settings = "") {
  const std::string ending = out.substr(out.rfind('.') + 1);
  int status = -1;
  if (ending == "txt") {
    RunCommand("'" + RtlProbe() + "' txt '" + pdf + "'" + settings + " > '" + out + "' 2>/dev/null", &status);
    return status == 0;
  }
  const std::string format = ending == "csv" ? "dsv" : ending == "tsv" ? "table" : ending;
  RunCommand("'" + RtlProbe() + "' convert '" + pdf + "' --to " + format + " --out '" + out + "'" + settings +
                 " >/dev/null 2>&1",
             &status);
  return status == 0;
}

// Lines in reading order, each as the tokens hold it (as the page draws it
// from left to right), and whether pdftotext reads it so: it reverses the
// two letters of the lam-alef ligature ("سالم").
struct RtlLine {
  const char* reading;
  const char* drawn;
  bool peerAgrees;
};
const RtlLine kRtlLines[] = {
    {"שלום עולם", "םלוע םולש", true},
    {"מחיר 120 שקל", "לקש 120 ריחמ", true},
    {"سلام عليكم", "مكيلع ملاس", false},
    {"صباح الخير", "ريخلا حابص", true},
    {"Hello 2026", "Hello 2026", true},
};

TEST(RightToLeftOrder, WritersStoreDrawnRightToLeftTextAsItReads) {
  const std::string dir = MakeScratchDir("rtl-order");
  const std::string pdf = dir + "/drawn.pdf";
  std::string arguments;
  for (const RtlLine& line : kRtlLines)
    arguments += std::string(" '") + line.reading + "'";
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_rtl_fixture.py' '" + pdf + "'" +
             arguments + " '(שלום) ABC'");
  ASSERT_TRUE(Exists(pdf));
  // pdftotext reads the drawn lines in reading order (blanks aside: it
  // moves the one before a number into the number's run).
  const auto blankless = [](std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
  };
  const std::string peer = blankless(RtlTextOf(dir, "drawn.pdf"));
  for (const RtlLine& line : kRtlLines)
    if (line.peerAgrees) {
      ASSERT_NE(peer.find(blankless(line.reading)), std::string::npos) << line.reading << " in\n" << peer;
    }
  // Each format and the option that switches its reordering off (the
  // delimited texts follow the workbooks' option).
  struct RtlFormat {
    const char* ending;
    const char* option;
  };
  const RtlFormat formats[] = {{"rtf", "ReverseArabicInRtfPPT"},  {"odt", "ReverseArabicInRtfPPT"},
                               {"pptx", "ReverseArabicInRtfPPT"}, {"docx", "ReverseArabicInRtfPPT"},
                               {"txt", "ReverseArabicInRtfPPT"},  {"html", "ReverseArabicInRtfPPT"},
                               {"csv", "ReverseArabicInExcel"},   {"tsv", "ReverseArabicInExcel"},
                               {"xlsx", "ReverseArabicInExcel"},  {"ods", "ReverseArabicInExcel"}};
  for (const RtlFormat& f : formats) {
    const std::string format = f.ending;
    SCOPED_TRACE(format);
    const std::string on = "on." + format, off = "off." + format;
    ASSERT_TRUE(RtlConvert(pdf, dir + "/" + on));
    ASSERT_TRUE(RtlConvert(pdf, dir + "/" + off, std::string(" --set ") + f.option + "=0"));
    const std::string reordered = RtlTextOf(dir, on), kept = RtlTextOf(dir, off);
    for (const RtlLine& line : kRtlLines) {
      EXPECT_NE(reordered.find(line.reading), std::string::npos) << line.reading << " in\n" << reordered;
      EXPECT_NE(kept.find(line.drawn), std::string::npos) << line.drawn << " in\n" << kept;
    }
    // Brackets drawn around reversed text face the way it reads (pdftotext
    // leaves them as drawn: ")שלום(").
    EXPECT_NE(reordered.find("(שלום) ABC"), std::string::npos) << reordered;
  }
  // The DOCX runs of right-to-left text are marked so, and their
  // paragraphs read from the right; a Latin-only run is not marked.
  const std::string xml = RunCommand("/usr/bin/python3 -c \"import sys, zipfile; sys.stdout.write(zipfile.ZipFile("
                                     "sys.argv[1]).read('word/document.xml').decode())\" '" +
                                     dir + "/on.docx'");
  const auto runOf = [&xml](const std::string& text) {
    const size_t at = xml.find(">" + text + "</w:t>");
    const size_t start = at == std::string::npos ? at : xml.rfind("<w:r>", at);
    return start == std::string::npos ? std::string() : xml.substr(start, at - start);
  };
  const auto paragraphOf = [&xml](const std::string& text) {
    const size_t at = xml.find(">" + text + "</w:t>");
    const size_t start = at == std::string::npos ? at : xml.rfind("<w:p>", at);
    return start == std::string::npos ? std::string() : xml.substr(start, at - start);
  };
  for (const RtlLine& line : kRtlLines) {
    const bool rtl = std::string(line.reading) != "Hello 2026";
    ASSERT_FALSE(runOf(line.reading).empty()) << line.reading << " in\n" << xml;
    EXPECT_EQ(runOf(line.reading).find("<w:rtl/>") != std::string::npos, rtl) << runOf(line.reading);
    if (rtl) {
      EXPECT_NE(paragraphOf(line.reading).find("<w:bidi/>"), std::string::npos) << paragraphOf(line.reading);
    }
  }
}

TEST(RightToLeftOrder, RightToLeftLinesStandWhereThePageHasThem) {
  // LibreOffice lays the DOCX, ODT and RTF out: each line's words stand in
  // the order and at the side of the page the PDF draws them (a Latin word
  // on the left of Hebrew stays on its left; a left-aligned line stays on
  // the left; words drawn apart on one row keep their sides, Hebrew or
  // Latin). Words apart by less than a stop's gap are set after a blank,
  // so the gap closes: those keep their sides, not their places (and the
  // DOCX alone is held to its places). ODT and RTF paragraphs are set from
  // the left: there a row of pieces apart is held to its sides when it
  // stands alone (a reader that runs the row before on into it reads the
  // two as one), and a line that reads from Latin on into Hebrew is not.
  struct LayoutLine {
    const char* reading;
    bool keepsPlaces, everyFormat;
  };
  const LayoutLine lines[] = {
      {"שלום עולם", true, false},
      {"ABC שלום", true, false},
      {"מחיר 120 שקל", true, false},
      {"שלום          עולם", false, true},
      {"DEF          ABC          שלום", false, false},
  };
  const std::string dir = MakeScratchDir("rtl-docx-layout");
  // Words with their left and top edges, as pdftotext reads each PDF, in
  // rows from the top (the fixture draws its lines 40 points apart).
  struct Word {
    double x, y;
    std::string text;
  };
  const auto rowsOf = [](const std::string& file) {
    const std::string bbox = RunCommand("pdftotext -bbox '" + file + "' - 2>/dev/null");
    std::vector<Word> words;
    for (size_t at = bbox.find("<word xMin=\""); at != std::string::npos; at = bbox.find("<word xMin=\"", at + 1)) {
      const size_t y = bbox.find("yMin=\"", at), open = bbox.find('>', at), close = bbox.find("</word>", at);
      if (y != std::string::npos && open != std::string::npos && close != std::string::npos)
        words.push_back({std::atof(bbox.c_str() + at + 12), std::atof(bbox.c_str() + y + 6),
                         bbox.substr(open + 1, close - open - 1)});
    }
    std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.y < b.y; });
    std::vector<std::vector<Word>> rows;
    for (size_t i = 0; i < words.size(); ++i)
      if (i == 0 || words[i].y - words[i - 1].y >= 10)
        rows.push_back({words[i]});
      else
        rows.back().push_back(words[i]);
    return rows;
  };
  // Each format's fixture: the lines it is held to.
  const char* const formats[] = {"docx", "odt", "rtf"};
  std::string outputs;
  std::vector<std::vector<const LayoutLine*>> held;
  for (const std::string format : formats) {
    std::string arguments;
    held.emplace_back();
    for (const LayoutLine& line : lines)
      if (line.everyFormat || format == "docx") {
        arguments += std::string(" '") + line.reading + "'";
        held.back().push_back(&line);
      }
    const std::string pdf = dir + "/" + format + ".pdf";
    RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_rtl_fixture.py' '" + pdf + "'" +
               arguments);
    ASSERT_TRUE(Exists(pdf)) << format;
    ASSERT_TRUE(RtlConvert(pdf, dir + "/" + format + "." + format)) << format;
    outputs += " " + format + "." + format;
  }
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir '" + dir + "/back'" + outputs + " >/dev/null 2>&1");
  for (size_t f = 0; f < std::size(formats); ++f) {
    const std::string format = formats[f];
    SCOPED_TRACE(format);
    ASSERT_TRUE(Exists(dir + "/back/" + format + ".pdf"));
    const std::vector<std::vector<Word>> page = rowsOf(dir + "/" + format + ".pdf"),
                                         back = rowsOf(dir + "/back/" + format + ".pdf");
    ASSERT_EQ(page.size(), held[f].size());
    ASSERT_EQ(back.size(), page.size());
    for (size_t r = 0; r < page.size(); ++r) {
      SCOPED_TRACE(held[f][r]->reading);
      // Each word of the page's row found in the row read back.
      ASSERT_EQ(back[r].size(), page[r].size());
      std::vector<const Word*> found;
      std::vector<bool> used(back[r].size(), false);
      for (const Word& w : page[r]) {
        size_t k = 0;
        while (k < back[r].size() && (used[k] || back[r][k].text != w.text))
          ++k;
        ASSERT_LT(k, back[r].size()) << w.text << " not read back";
        used[k] = true;
        found.push_back(&back[r][k]);
      }
      for (size_t i = 0; i < page[r].size(); ++i) {
        if (held[f][r]->keepsPlaces && format == "docx") {
          EXPECT_NEAR(found[i]->x, page[r][i].x, 36) << page[r][i].text;
        }
        for (size_t j = i + 1; j < page[r].size(); ++j)
          if ((page[r][i].x < page[r][j].x) != (found[i]->x < found[j]->x))
            ADD_FAILURE() << page[r][i].text << " and " << page[r][j].text << " swap sides";
      }
    }
  }
}

TEST(RightToLeftOrder, TextGivenInReadingOrderStaysAsItIs) {
  // One glyph of the page stands for a whole Arabic word and a blank: the
  // page gives it in reading order ("حَبيبي habibi", as mutool reads it;
  // pdftotext reverses the word).
  const std::string dir = MakeScratchDir("rtl-given");
  const std::string pdf = std::string(TOVI_CORPUS_DIR) + "/sample-files/015-arabic/habibi.pdf";
  // Workbooks too: their cells once reversed every text that held a
  // right-to-left letter, given in reading order or not, and set the Latin
  // word against the Arabic one turned back to front ("habibiيبيبَح").
  for (const char* format : {"rtf", "odt", "pptx", "docx", "xlsx", "ods"}) {
    SCOPED_TRACE(format);
    const std::string out = std::string("habibi.") + format;
    ASSERT_TRUE(RtlConvert(pdf, dir + "/" + out));
    EXPECT_NE(RtlTextOf(dir, out).find("حَبيبي habibi"), std::string::npos) << RtlTextOf(dir, out);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
