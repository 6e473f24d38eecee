// The searchable PDF of a scan: a text page rendered to a picture and wrapped
// as an image-only PDF, given the original's pdftotext -bbox words through
// the recognition seam, checked with qpdf, pdffonts, pdftotext and pdftoppm.
#include "engine/input/OCRWords.h"
#include "engine/pdf/Document.h"
#include "engine/writers/pdf/PDF2SearchablePDF.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Document.h"
#include "pdf/io/File.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/tools/PixelDistance.h"
#include "tests/tools/WrtprobeOCRWords.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace SearchablePDFTestDetail {

using namespace EngineTest;

struct Scan {
  std::string dir, text, scan, words;
  bool ok = false;
};

// Made once: tools run only here.
const Scan& TheScan() {
  static Scan s = [] {
    Scan m;
    m.dir = MakeScratchDir("searchable-scan");
    m.text = m.dir + "/text.pdf";
    m.scan = m.dir + "/scan.pdf";
    m.words = m.dir + "/words.html";
    {
      std::ofstream ps(m.dir + "/text.ps");
      ps << "%!PS\n<< /PageSize [300 200] >> setpagedevice\n/Helvetica findfont 18 scalefont setfont\n"
            "20 150 moveto (Searchable scan text) show\n20 110 moveto (Second line here) show\n"
            "/Times-Roman findfont 12 scalefont setfont\n20 60 moveto (Small words at the foot) show\nshowpage\n";
    }
    int rc = -1;
    RunCommand("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -o '" + m.text + "' '" + m.dir + "/text.ps'", &rc);
    if (rc != 0)
      return m;
    RunCommand("pdftoppm -r 150 -singlefile '" + m.text + "' '" + m.dir + "/picture'", &rc);
    PixelDistance::Image picture;
    if (rc != 0 || !PixelDistance::Read(m.dir + "/picture.ppm", picture))
      return m;
    // The picture as the only content of a page of the same size, kept
    // lossless so that the scan renders as the picture.
    {
      std::ofstream ps(m.dir + "/scan.ps", std::ios::binary);
      ps << "%!PS\n<< /PageSize [300 200] >> setpagedevice\n300 200 scale\n"
         << picture.width << " " << picture.height << " 8 [" << picture.width << " 0 0 -" << picture.height << " 0 "
         << picture.height << "] currentfile /ASCIIHexDecode filter false 3 colorimage\n";
      static const char kHex[] = "0123456789abcdef";
      std::string hex;
      hex.reserve(picture.rgb.size() * 2);
      for (uint8_t b : picture.rgb) {
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
      }
      ps << hex << ">\nshowpage\n";
    }
    RunCommand("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -dAutoFilterColorImages=false "
               "-dColorImageFilter=/FlateEncode -dDownsampleColorImages=false -o '" +
                   m.scan + "' '" + m.dir + "/scan.ps'",
               &rc);
    if (rc != 0)
      return m;
    RunCommand("pdftotext -bbox '" + m.text + "' '" + m.words + "'", &rc);
    m.ok = rc == 0;
    return m;
  }();
  return s;
}

// The words of the seam for one test, and none after it.
struct WordsInstalled {
  explicit WordsInstalled(const std::string& path) { ok = WrtprobeOCRWords::Install(path); }
  ~WordsInstalled() { OCRWords::SetProvider(nullptr); }
  bool ok = false;
};

std::shared_ptr<PDF::Document> Open(const std::string& path) {
  auto file = std::make_shared<MUZ::IO::File>(WidePath(path), false, true);
  auto pdf = std::make_shared<MUZ::DAL::Document>(file, nullptr, MUZ::DAL::Core::Settings(), nullptr);
  auto doc = std::make_shared<PDF::Document>(Options(), pdf, false, nullptr);
  for (uint32_t p = 1; p <= doc->GetPagesNum(); ++p)
    doc->GetPage(p)->Select();
  return doc;
}

void SaveInPlace(PDF::Document& doc, const std::string& path) {
  const auto pdf = doc.GetDocumentMUZ();
  MUZ::DAL::Core::AutoLock lock(pdf->GetCore());
  pdf->SaveTo(std::make_shared<MUZ::IO::File>(WidePath(path), true, false), nullptr);
}

std::vector<OCRWords::Word> Words(const std::string& bbox) {
  std::map<uint32_t, std::vector<OCRWords::Word>> pages;
  WrtprobeOCRWords::Load(bbox, pages);
  return pages[1];
}

std::vector<std::string> PartFiles(const std::string& dir) {
  std::vector<std::string> parts;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".part")
      parts.push_back(e.path().string());
  return parts;
}

// Everything a reader sees of the result: a sound file, the font (ArialMT in
// a copy, Helvetica in place), the words where the picture has them, and the
// very same picture.
void ExpectSearchable(const Scan& scan, const std::string& out, const std::string& font) {
  int rc = -1;
  const std::string check = RunCommand("qpdf --check '" + out + "' 2>&1", &rc);
  EXPECT_EQ(rc, 0) << check;
  EXPECT_NE(RunCommand("pdffonts '" + out + "'").find(font), std::string::npos) << font;
  RunCommand("pdftotext -bbox '" + out + "' '" + out + ".html'");
  const std::vector<OCRWords::Word> want = Words(scan.words);
  const std::vector<OCRWords::Word> got = Words(out + ".html");
  ASSERT_EQ(got.size(), want.size());
  ASSERT_EQ(want.size(), 11u);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_TRUE(got[i].text == want[i].text) << i;
    EXPECT_NEAR(got[i].left, want[i].left, 1.0) << i;
    EXPECT_NEAR(got[i].right, want[i].right, 1.0) << i;
  }
  RunCommand("pdftoppm -r 150 -singlefile '" + scan.scan + "' '" + out + ".before'");
  RunCommand("pdftoppm -r 150 -singlefile '" + out + "' '" + out + ".after'");
  PixelDistance::Image before, after;
  ASSERT_TRUE(PixelDistance::Read(out + ".before.ppm", before));
  ASSERT_TRUE(PixelDistance::Read(out + ".after.ppm", after));
  const PixelDistance::Result diff = PixelDistance::Compare(before, after);
  EXPECT_TRUE(diff.sameSize);
  EXPECT_EQ(diff.differing, 0u) << PixelDistance::ToJson(diff);
}

// Whitespace runs as one blank, so that qpdf's layout of arrays and
// dictionaries does not matter.
std::string Collapsed(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      blank = true;
      continue;
    }
    if (blank && !out.empty())
      out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
    ++n;
  return n;
}

// Arial's advance widths of WinAnsi codes 32 to 255, as Arial's metrics give them.
const int kArialWidths[224] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  556, 556, 556, 556, 556, 556,
    556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667,
    556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, 333, 556,
    556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722,
    500, 500, 500, 334, 260, 334, 584, 0,    556, 0,   222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0,
    611, 0,   0,   222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 0,   500, 667, 0,   333, 556, 556,
    556, 556, 260, 556, 333, 737, 370, 556, 584, 0,   737, 333, 400, 549, 333, 333, 333, 576, 537, 278, 333, 333,
    365, 556, 834, 834, 834, 611, 667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611, 556, 556, 556, 556, 556, 556,
    889, 500, 556, 556, 556, 556, 278, 278, 278, 278, 556, 556, 556, 556, 556, 556, 556, 549, 611, 556, 556, 556,
    556, 500, 556, 500};

// The copy's font as a qpdf --qdf listing (collapsed) shows it: every entry
// of the font dictionary and of its descriptor.
void ExpectArialFont(const std::string& qdf) {
  std::string widths = "/Widths [";
  for (int w : kArialWidths)
    widths += " " + std::to_string(w);
  widths += " ]";
  for (const std::string& entry :
       {std::string("/Type /Font"), std::string("/Subtype /TrueType"), std::string("/BaseFont /ArialMT"),
        std::string("/Encoding /WinAnsiEncoding"), std::string("/FirstChar 32"), std::string("/LastChar 255"), widths,
        std::string("/Type /FontDescriptor"), std::string("/Ascent 905"), std::string("/CapHeight 718"),
        std::string("/Descent -211"), std::string("/Flags 32"), std::string("/FontBBox [ -665 -325 2000 1006 ]"),
        std::string("/FontName /ArialMT"), std::string("/ItalicAngle 0"), std::string("/StemV 88"),
        std::string("/XHeight 515"), std::string("/FontFamily (Arial)"), std::string("/FontStretch /Normal"),
        std::string("/FontWeight 400")})
    EXPECT_NE(qdf.find(entry), std::string::npos) << entry;
  EXPECT_NE(qdf.find("/FontDescriptor "), std::string::npos);
  // Not embedded: a reader takes Arial or its metric twin.
  EXPECT_EQ(qdf.find("/FontFile"), std::string::npos);
}

TEST(SearchablePDF, CopyOfTheScanCarriesTheWords) {
  const Scan& scan = TheScan();
  ASSERT_TRUE(scan.ok);
  StartedEngine engine;
  WordsInstalled words(scan.words);
  ASSERT_TRUE(words.ok);
  const std::string out = scan.dir + "/copy.pdf";
  std::filesystem::remove(out);
  auto doc = Open(scan.scan);
  doc->ConvertToSearchablePDF(WidePath(out), nullptr);
  ExpectSearchable(scan, out, "ArialMT");
  EXPECT_TRUE(PartFiles(scan.dir).empty());
  // The layer is never painted, and its font is the one Arial dictionary
  // with Arial's own widths and descriptor, named in the page's resources.
  const std::string qdf = Collapsed(RunCommand("qpdf --qdf --object-streams=disable '" + out + "' -"));
  EXPECT_NE(qdf.find("BT 3 Tr /KembrWRTP2SPF1 -"), std::string::npos);
  ExpectArialFont(qdf);
  EXPECT_NE(qdf.find("/Font << /KembrWRTP2SPF1 "), std::string::npos);
  EXPECT_EQ(qdf.find("/Helvetica"), std::string::npos);
  EXPECT_EQ(Count(qdf, "/Type /FontDescriptor"), 1u);
  const std::string fonts = RunCommand("pdffonts '" + out + "'");
  EXPECT_NE(fonts.find("ArialMT                              TrueType          WinAnsi"), std::string::npos)
      << fonts;
}

TEST(SearchablePDF, InPlaceChangesTheOpenDocument) {
  const Scan& scan = TheScan();
  ASSERT_TRUE(scan.ok);
  StartedEngine engine;
  WordsInstalled words(scan.words);
  ASSERT_TRUE(words.ok);
  auto doc = Open(scan.scan);
  doc->ConvertToSearchablePDF(nullptr);
  const std::string out = scan.dir + "/inplace.pdf";
  std::filesystem::remove(out);
  SaveInPlace(*doc, out);
  ExpectSearchable(scan, out, "Helvetica");
  const std::string qdf = RunCommand("qpdf --qdf --object-streams=disable '" + out + "' -");
  const size_t begin = qdf.find("/WRT::ConvertInvisibleText BMC");
  ASSERT_NE(begin, std::string::npos);
  EXPECT_NE(qdf.find("EMC", begin), std::string::npos);
  // The whole page was selected: the scan itself is marked for later
  // conversions to skip, closed before the text layer begins.
  const size_t skip = qdf.find("/WRT::DoNotConvert BMC");
  ASSERT_NE(skip, std::string::npos);
  const size_t closed = qdf.find("EMC", skip);
  EXPECT_LT(closed, begin);
}

// Only a whole-page selection marks the scan; a part of it, or two parts, do not.
TEST(SearchablePDF, InPlacePartialSelectionLeavesTheScanUnmarked) {
  const Scan& scan = TheScan();
  ASSERT_TRUE(scan.ok);
  StartedEngine engine;
  WordsInstalled words(scan.words);
  ASSERT_TRUE(words.ok);
  for (int parts : {1, 2}) {
    auto doc = Open(scan.scan);
    const UnrotatedRect whole = doc->GetPage(1)->GetUnrotatedRect();
    UnrotatedRect part = whole;
    part.x2 = whole.x1 + whole.GetWidth() / 2;
    Selections selections{parts == 1 ? part : whole};
    if (parts == 2)
      selections.push_back(part);
    doc->GetPage(1)->SetSelections(selections);
    doc->ConvertToSearchablePDF(nullptr);
    const std::string out = scan.dir + "/partial" + std::to_string(parts) + ".pdf";
    std::filesystem::remove(out);
    SaveInPlace(*doc, out);
    const std::string qdf = RunCommand("qpdf --qdf --object-streams=disable '" + out + "' -");
    EXPECT_NE(qdf.find("/WRT::ConvertInvisibleText BMC"), std::string::npos) << parts;
    EXPECT_EQ(qdf.find("/WRT::DoNotConvert"), std::string::npos) << parts;
  }
}

// A scan stored turned, as scanners write pages fed sideways, with the
// /Rotate that shows it upright: the page shows the scan of the text page,
// whose pdftotext words the seam gives. The layer's words come out where the
// shown words are, read along them, in the copy and in place.
TEST(SearchablePDF, TurnedPagesCarryTheWordsWhereTheyAreShown) {
  const Scan& scan = TheScan();
  ASSERT_TRUE(scan.ok);
  StartedEngine engine;
  PixelDistance::Image picture;
  ASSERT_TRUE(PixelDistance::Read(scan.dir + "/picture.ppm", picture));
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : picture.rgb) {
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  struct Case {
    int rotation;
    const char* size;
    // Stores the 300 x 200 picture turned back by the rotation.
    const char* place;
  };
  const Case cases[] = {{90, "200 300", "200 0 translate 90 rotate"},
                        {180, "300 200", "300 200 translate 180 rotate"},
                        {270, "200 300", "0 300 translate -90 rotate"}};
  WordsInstalled words(scan.words);
  ASSERT_TRUE(words.ok);
  for (const Case& c : cases) {
    Scan turned = scan;
    const std::string stem = scan.dir + "/turned" + std::to_string(c.rotation);
    turned.scan = stem + "-scan.pdf";
    {
      std::ofstream ps(stem + ".ps", std::ios::binary);
      ps << "%!PS\n<< /PageSize [" << c.size << "] >> setpagedevice\n"
         << c.place << "\n300 200 scale\n"
         << picture.width << " " << picture.height << " 8 [" << picture.width << " 0 0 -" << picture.height << " 0 "
         << picture.height << "] currentfile /ASCIIHexDecode filter false 3 colorimage\n"
         << hex << ">\nshowpage\n";
    }
    int rc = -1;
    RunCommand("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -dAutoRotatePages=/None "
               "-dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode -dDownsampleColorImages=false -o '" +
                   stem + "-stored.pdf' '" + stem + ".ps'",
               &rc);
    ASSERT_EQ(rc, 0);
    RunCommand("qpdf --rotate=+" + std::to_string(c.rotation) + " '" + stem + "-stored.pdf' '" + turned.scan + "'",
               &rc);
    ASSERT_EQ(rc, 0);
    for (bool inPlace : {false, true}) {
      SCOPED_TRACE(std::to_string(c.rotation) + (inPlace ? " in place" : " copy"));
      const std::string out = stem + (inPlace ? "-inplace.pdf" : "-copy.pdf");
      std::filesystem::remove(out);
      auto doc = Open(turned.scan);
      if (inPlace) {
        doc->ConvertToSearchablePDF(nullptr);
        SaveInPlace(*doc, out);
      } else {
        doc->ConvertToSearchablePDF(WidePath(out), nullptr);
      }
      ExpectSearchable(turned, out, inPlace ? "Helvetica" : "ArialMT");
      // Up and down too: each word's middle lies within the shown word (its
      // height follows the font's own ascent and descent).
      RunCommand("pdftotext -bbox '" + out + "' '" + out + ".html'");
      const std::vector<OCRWords::Word> want = Words(scan.words);
      const std::vector<OCRWords::Word> got = Words(out + ".html");
      ASSERT_EQ(got.size(), want.size());
      for (size_t i = 0; i < want.size(); ++i) {
        const double middle = (got[i].top + got[i].bottom) / 2;
        EXPECT_GT(middle, want[i].top) << i;
        EXPECT_LT(middle, want[i].bottom) << i;
      }
    }
  }
}

// Without words the product's answer: refused, no file, nothing changed.
TEST(SearchablePDF, WithoutTheSeamRefusedAndNoFile) {
  const Scan& scan = TheScan();
  ASSERT_TRUE(scan.ok);
  StartedEngine engine;
  OCRWords::SetProvider(nullptr);
  const std::string out = scan.dir + "/refused.pdf";
  std::filesystem::remove(out);
  auto doc = Open(scan.scan);
  EXPECT_EQ(ThrownCode([&] { doc->ConvertToSearchablePDF(WidePath(out), nullptr); }), "WRT::featureNotAvailable");
  EXPECT_FALSE(Exists(out));
  EXPECT_EQ(ThrownCode([&] { doc->ConvertToSearchablePDF(nullptr); }), "WRT::featureNotAvailable");
  SaveInPlace(*doc, out);
  EXPECT_EQ(RunCommand("pdftotext '" + out + "' - | tr -d ' \\n\\f'"), "");
  EXPECT_TRUE(PartFiles(scan.dir).empty());
}

TEST(SearchablePDF, CancelLeavesTheTargetAndRestoresThePages) {
  const Scan& scan = TheScan();
  ASSERT_TRUE(scan.ok);
  StartedEngine engine;
  WordsInstalled words(scan.words);
  ASSERT_TRUE(words.ok);
  const std::string dir = MakeScratchDir("searchable-cancel");
  const std::string out = dir + "/user.pdf";
  {
    std::ofstream user(out, std::ios::binary);
    user << "the user's own file";
  }
  auto doc = Open(scan.scan);
  // Polls: before the page, after the pages, after the file was written
  // beside the target (the last only in the file form).
  for (int poll : {1, 2, 3}) {
    RecordingMonitor monitor;
    monitor.abortAtPoll = poll;
    EXPECT_EQ(ThrownCode([&] { doc->ConvertToSearchablePDF(WidePath(out), &monitor); }), "WRT::aborted") << poll;
    EXPECT_EQ(ReadBytes(out), "the user's own file") << poll;
    EXPECT_TRUE(PartFiles(dir).empty()) << poll;
    if (poll == 3)
      continue;
    // In place, the page that already had its layer gets its content back.
    RecordingMonitor inPlace;
    inPlace.abortAtPoll = poll;
    EXPECT_EQ(ThrownCode([&] { doc->ConvertToSearchablePDF(&inPlace); }), "WRT::aborted") << poll;
  }
  const std::string saved = dir + "/after-cancel.pdf";
  SaveInPlace(*doc, saved);
  EXPECT_EQ(RunCommand("pdftotext '" + saved + "' - | tr -d ' \\n\\f'"), "");
  const std::string qdf = RunCommand("qpdf --qdf --object-streams=disable '" + saved + "' -");
  EXPECT_EQ(qdf.find("BMC"), std::string::npos);
  // An existing target is replaced only by a complete result.
  doc->ConvertToSearchablePDF(WidePath(out), nullptr);
  ExpectSearchable(scan, out, "ArialMT");
}

// A page whose content is split over two streams, the first ending right at
// an operator: the parts stay apart (no "fQ"), the picture stays the same and
// the words land on top.
TEST(SearchablePDF, ContentsArrayKeepsItsParts) {
  const Scan& scan = TheScan();
  ASSERT_TRUE(scan.ok);
  StartedEngine engine;
  WordsInstalled words(scan.words);
  ASSERT_TRUE(words.ok);
  const std::string dir = MakeScratchDir("searchable-array");
  const std::string in = dir + "/array.pdf", out = dir + "/array-out.pdf";
  {
    const std::string a = "q 0 0 1 rg 10 10 50 50 re f", b = "Q";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents [4 0 R 5 0 R] >>",
        "<< /Length " + std::to_string(a.size()) + " >>\nstream\n" + a + "\nendstream",
        "<< /Length " + std::to_string(b.size()) + " >>\nstream\n" + b + "\nendstream"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
      offsets.push_back(pdf.size());
      pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    for (size_t o : offsets) {
      char line[32];
      std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
      pdf += line;
    }
    pdf += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    std::ofstream(in, std::ios::binary) << pdf;
  }
  auto doc = Open(in);
  doc->ConvertToSearchablePDF(WidePath(out), nullptr);
  int rc = -1;
  RunCommand("qpdf --check '" + out + "' 2>&1", &rc);
  EXPECT_EQ(rc, 0);
  const std::string qdf = RunCommand("qpdf --qdf --object-streams=disable '" + out + "' -");
  EXPECT_EQ(qdf.find("fQ"), std::string::npos);
  EXPECT_NE(qdf.find("re f"), std::string::npos);
  EXPECT_NE(RunCommand("pdftotext '" + out + "' -").find("Searchable scan text"), std::string::npos);
  RunCommand("pdftoppm -r 72 -singlefile '" + in + "' '" + dir + "/before'");
  RunCommand("pdftoppm -r 72 -singlefile '" + out + "' '" + dir + "/after'");
  PixelDistance::Image before, after;
  ASSERT_TRUE(PixelDistance::Read(dir + "/before.ppm", before));
  ASSERT_TRUE(PixelDistance::Read(dir + "/after.ppm", after));
  const PixelDistance::Result diff = PixelDistance::Compare(before, after);
  EXPECT_GT(diff.ink, 0u);
  EXPECT_EQ(diff.differing, 0u) << PixelDistance::ToJson(diff);
}

// A seam of the test's own words for page 1, and none after the test.
struct ProviderInstalled {
  explicit ProviderInstalled(std::vector<OCRWords::Word> words) {
    OCRWords::SetProvider([words](uint32_t no) { return no == 1 ? words : std::vector<OCRWords::Word>(); });
  }
  ~ProviderInstalled() { OCRWords::SetProvider(nullptr); }
};

OCRWords::Word MakeWord(double left, double top, double right, double bottom, const std::u16string& text) {
  OCRWords::Word w;
  w.left = left;
  w.top = top;
  w.right = right;
  w.bottom = bottom;
  w.text = text;
  return w;
}

// Widths at size 1 are Arial's, summed per byte; control codes are refused.
TEST(SearchablePDF, TextWidthAtSizeOne) {
  struct Case {
    std::string bytes;
    double width;
  };
  const Case cases[] = {{"", 0},
                        {" ", 0.278},
                        {"AW", 0.667 + 0.944},
                        {"@", 1.015},
                        {"caf\xe9", 0.5 + 0.556 + 0.278 + 0.556},
                        {"\x80\x81\xff", 0.556 + 0 + 0.5},
                        {"|~", 0.26 + 0.584}};
  for (const Case& c : cases) {
    const MUZ::RectAltUS r = PDF2SearchablePDF::CalcRectUS(c.bytes);
    EXPECT_NEAR(r.x1, 0, 1e-12) << c.bytes;
    EXPECT_NEAR(r.x2, c.width, 1e-12) << c.bytes;
    EXPECT_EQ(r.y1, 0);
    EXPECT_EQ(r.y2, 0);
  }
  for (const std::string& bad : {std::string("a\x1f"), std::string(1, '\0'), std::string("\t")})
    EXPECT_EQ(ThrownCode([&] { PDF2SearchablePDF::CalcRectUS(bad); }), "WRT::wrongParam");
}

// A page that gets no words: the copy is the copied pages alone (no font
// added), unless the user asked for a refusal, which leaves no file and no
// change in place.
TEST(SearchablePDF, NoTextRefusedOnlyWhenAsked) {
  const Scan& scan = TheScan();
  ASSERT_TRUE(scan.ok);
  StartedEngine engine;
  ProviderInstalled none({});
  const std::string dir = MakeScratchDir("searchable-nochange");
  for (bool abort : {false, true}) {
    SCOPED_TRACE(abort);
    const std::string out = dir + (abort ? "/refused.pdf" : "/plain.pdf");
    auto doc = Open(scan.scan);
    Options options;
    options.SetP2SPAbortIfNoChange(abort);
    doc->SetOptions(options);
    for (uint32_t p = 1; p <= doc->GetPagesNum(); ++p)
      doc->GetPage(p)->Select();
    if (abort) {
      EXPECT_EQ(ThrownCode([&] { doc->ConvertToSearchablePDF(WidePath(out), nullptr); }), "WRT::nothingToConvert");
      EXPECT_FALSE(Exists(out));
      EXPECT_EQ(ThrownCode([&] { doc->ConvertToSearchablePDF(nullptr); }), "WRT::nothingToConvert");
      SaveInPlace(*doc, out);
      EXPECT_EQ(RunCommand("qpdf --qdf --object-streams=disable '" + out + "' -").find("BMC"), std::string::npos);
    } else {
      doc->ConvertToSearchablePDF(WidePath(out), nullptr);
      int rc = -1;
      RunCommand("qpdf --check '" + out + "' 2>&1", &rc);
      EXPECT_EQ(rc, 0);
      const std::string qdf = RunCommand("qpdf --qdf --object-streams=disable '" + out + "' -");
      EXPECT_EQ(qdf.find("ArialMT"), std::string::npos);
      EXPECT_EQ(qdf.find(" Tf"), std::string::npos);
      doc->ConvertToSearchablePDF(nullptr);
    }
    EXPECT_TRUE(PartFiles(dir).empty());
  }
}

// A character WinAnsi has no code for is a blank when mapping errors are
// ignored (the default), and refuses the copy when they are not; the other
// characters keep their own codes (é as 233).
TEST(SearchablePDF, CharactersWithoutWinAnsiCode) {
  const Scan& scan = TheScan();
  ASSERT_TRUE(scan.ok);
  StartedEngine engine;
  ProviderInstalled words({MakeWord(20, 30, 120, 48, u"caf\u00e9\u4e2dX"), MakeWord(140, 30, 200, 48, u"\u4e2d")});
  const std::string dir = MakeScratchDir("searchable-charmap");
  for (bool ignore : {true, false}) {
    SCOPED_TRACE(ignore);
    const std::string out = dir + (ignore ? "/blank.pdf" : "/refused.pdf");
    auto doc = Open(scan.scan);
    Options options;
    options.SetP2SPIgnoreCharMapErrors(ignore);
    doc->SetOptions(options);
    for (uint32_t p = 1; p <= doc->GetPagesNum(); ++p)
      doc->GetPage(p)->Select();
    if (!ignore) {
      EXPECT_EQ(ThrownCode([&] { doc->ConvertToSearchablePDF(WidePath(out), nullptr); }),
                "WRT::featureNotAvailable");
      EXPECT_FALSE(Exists(out));
      continue;
    }
    doc->ConvertToSearchablePDF(WidePath(out), nullptr);
    int rc = -1;
    RunCommand("qpdf --check '" + out + "' 2>&1", &rc);
    EXPECT_EQ(rc, 0);
    const std::string qdf = RunCommand("qpdf --qdf --object-streams=disable '" + out + "' -");
    EXPECT_NE(qdf.find("caf\xe9 X"), std::string::npos);
    EXPECT_NE(qdf.find("[ ( ) ] TJ"), std::string::npos);
    EXPECT_NE(RunCommand("pdftotext '" + out + "' -").find("caf\xc3\xa9 X"), std::string::npos);
  }
  EXPECT_TRUE(PartFiles(dir).empty());
}

// The text state is written only when it changes: two words of one height
// on one baseline share their Tf, the next line of another height gets its
// own; every word gets its Td and its own Tz.
TEST(SearchablePDF, TextStateWrittenWhenItChanges) {
  const Scan& scan = TheScan();
  ASSERT_TRUE(scan.ok);
  StartedEngine engine;
  ProviderInstalled words({MakeWord(20, 30, 100, 48, u"Searchable"), MakeWord(110, 30, 150, 48, u"scan"),
                           MakeWord(20, 70, 60, 82, u"Second")});
  const std::string dir = MakeScratchDir("searchable-state");
  const std::string out = dir + "/state.pdf";
  auto doc = Open(scan.scan);
  doc->ConvertToSearchablePDF(WidePath(out), nullptr);
  const std::string qdf = Collapsed(RunCommand("qpdf --qdf --object-streams=disable '" + out + "' -"));
  EXPECT_EQ(Count(qdf, " Tf "), 2u);
  EXPECT_NE(qdf.find("/KembrWRTP2SPF1 -18 Tf"), std::string::npos);
  EXPECT_NE(qdf.find("/KembrWRTP2SPF1 -12 Tf"), std::string::npos);
  EXPECT_EQ(Count(qdf, " Td "), 3u);
  EXPECT_EQ(Count(qdf, " Tz "), 3u);
  EXPECT_EQ(Count(qdf, " TJ "), 3u);
  // The page turned into the words' downward space, once.
  EXPECT_NE(qdf.find("1 0 0 -1 0 200 cm BT 3 Tr"), std::string::npos);
  RunCommand("pdftotext -bbox '" + out + "' '" + out + ".html'");
  const std::vector<OCRWords::Word> got = Words(out + ".html");
  ASSERT_EQ(got.size(), 3u);
  const double edges[3][2] = {{20, 100}, {110, 150}, {20, 60}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(got[i].left, edges[i][0], 0.05) << i;
    EXPECT_NEAR(got[i].right, edges[i][1], 0.05) << i;
  }
}

} // namespace SearchablePDFTestDetail
} // namespace WRT
} // namespace Brevanteclor
