#include "engine/pdf/TrivialDrawer.h"
#include "tests/engine/PdfInputTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace PdfInputTest;

// Records what the drawer reports.
struct Recorder : TrivialDrawer::Sink {
  struct Text {
    std::wstring text;
    PointO points[6];
  };
  struct Outline {
    std::vector<KOB::Segment<OriginalSpace>> segments;
    ARGB color = 0;
    double width = 0;
  };
  std::vector<Text> texts;
  std::vector<Outline> outlines;

  void AddText(const std::wstring& text, const PointO& a, const PointO& b, const PointO& c, const PointO& d,
               const PointO& e, const PointO& f) override {
    texts.push_back({text, {a, b, c, d, e, f}});
  }
  void AddVG(const std::vector<KOB::Segment<OriginalSpace>>& outline, ARGB color,
             OriginalSpace::Unit width) override {
    outlines.push_back({outline, color, width});
  }
  std::wstring AllText() const {
    std::wstring all;
    for (const Text& t : texts)
      all += t.text;
    return all;
  }
};

struct TrivialRun {
  std::shared_ptr<PDF::Document> doc;
  Recorder sink;
};

std::unique_ptr<TrivialRun> DrawTrivially(const std::string& pdf, bool text, bool vg) {
  auto run = std::make_unique<TrivialRun>();
  run->doc = Open(pdf);
  auto drawer = run->doc->GetPDFPage(1)->CreateTrivialDrawer(text, vg, &run->sink);
  drawer->Draw(nullptr);
  return run;
}

// The box of an outline: x1, y1, x2, y2.
std::array<double, 4> BoxOf(const Recorder::Outline& o) {
  std::array<double, 4> b{{1e9, 1e9, -1e9, -1e9}};
  for (const auto& s : o.segments)
    for (const PointO& p : {s.start, s.end}) {
      b[0] = std::min(b[0], p.x);
      b[1] = std::min(b[1], p.y);
      b[2] = std::max(b[2], p.x);
      b[3] = std::max(b[3], p.y);
    }
  return b;
}

TEST(EngineTrivialDrawer, RefusesWrongArguments) {
  Engine engine;
  auto doc = Open(OnePage(""));
  Recorder sink;
  auto page = doc->GetPDFPage(1);
  EXPECT_EQ(EngineTest::ThrownCode([&] { page->CreateTrivialDrawer(false, false, &sink); }), "WRT::wrongParam");
  EXPECT_EQ(EngineTest::ThrownCode([&] { page->CreateTrivialDrawer(true, true, nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(EngineTest::ThrownCode([&] { PDF::TrivialDrawer(nullptr, page, true, true, &sink); }),
            "WRT::wrongParam");
  // Without a page there is nothing to walk: refused before Draw could reach it.
  EXPECT_EQ(EngineTest::ThrownCode([&] { PDF::TrivialDrawer(doc.get(), nullptr, true, true, &sink); }),
            "WRT::wrongParam");
}

// A standard exception from the table matcher's side ends the drawing with a
// common error that names it; any other exception is "WRT::unknown".
TEST(EngineTrivialDrawer, ForeignExceptionsBecomeCommonErrors) {
  Engine engine;
  struct Throwing : Recorder {
    int kind = 0;
    void AddText(const std::wstring&, const PointO&, const PointO&, const PointO&, const PointO&, const PointO&,
                 const PointO&) override {
      if (kind == 0)
        throw std::out_of_range("cell 9");
      if (kind == 1)
        throw std::bad_alloc();
      throw 7;
    }
  };
  const std::pair<int, const char*> cases[] = {{0, "std::out_of_range"}, {1, "std::bad_alloc"}, {2, "WRT::unknown"}};
  auto doc = Open(OnePage("BT /F1 10 Tf 100 700 Td (ABC) Tj ET"));
  for (const auto& c : cases) {
    Throwing sink;
    sink.kind = c.first;
    auto drawer = doc->GetPDFPage(1)->CreateTrivialDrawer(true, false, &sink);
    EXPECT_EQ(EngineTest::ThrownCode([&] { drawer->Draw(nullptr); }), c.second);
  }
}

TEST(EngineTrivialDrawer, StrokedOutlinesInsideTheClip) {
  Engine engine;
  struct Case {
    std::string content;
    size_t outlines;
    size_t segments;
    std::array<double, 4> box; // in original space (y down from the top)
  };
  const std::vector<Case> cases = {
      {"2 w 10 10 50 20 re S", 1, 4, {{10, 762, 60, 782}}},
      {"10 10 50 20 re f", 0, 0, {{0, 0, 0, 0}}},
      {"10 10 50 20 re B", 1, 4, {{10, 762, 60, 782}}},
      // An open line of two points encloses no area: its outline is empty.
      {"10 10 m 100 10 l S", 1, 0, {{0, 0, 0, 0}}},
      {"0 0 50 50 re W n 10 10 m 100 10 l S", 1, 0, {{0, 0, 0, 0}}},
      {"2 w 10 10 m 100 10 l 10 10 50 20 re S", 1, 4, {{10, 762, 60, 782}}},
      {"0 0 20 20 re W n 10 10 20 20 re S", 1, 4, {{10, 772, 20, 782}}},
      {"0 0 20 20 re W S 10 10 20 20 re S", 1, 4, {{10, 772, 20, 782}}},
      {"q 0 0 20 20 re W n Q 10 10 20 20 re S", 1, 4, {{10, 762, 30, 782}}},
      {"10 10 m 20 10 l 30 10 l S", 1, 0, {{0, 0, 0, 0}}},
      {"2 0 0 2 5 5 cm 0 0 10 10 re s", 1, 4, {{5, 767, 25, 787}}},
  };
  for (const Case& c : cases) {
    auto run = DrawTrivially(OnePage(c.content), false, true);
    ASSERT_EQ(run->sink.outlines.size(), c.outlines) << c.content;
    EXPECT_TRUE(run->sink.texts.empty());
    if (c.outlines == 0)
      continue;
    const Recorder::Outline& o = run->sink.outlines[0];
    EXPECT_EQ(o.segments.size(), c.segments) << c.content;
    EXPECT_EQ(o.color, 0xFF000000u);
    if (c.segments == 0)
      continue;
    const auto box = BoxOf(o);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(box[i], c.box[i], 0.011) << c.content << " side " << i;
  }
  // The line width as set, not mapped by the matrix.
  auto wide = DrawTrivially(OnePage("3 w 2 0 0 2 0 0 cm 10 10 50 20 re S"), false, true);
  ASSERT_EQ(wide->sink.outlines.size(), 1u);
  EXPECT_EQ(wide->sink.outlines[0].width, 3.0);
  // A curve is flattened into many edges.
  auto round = DrawTrivially(OnePage("100 100 m 200 100 200 200 100 200 c h S"), false, true);
  ASSERT_EQ(round->sink.outlines.size(), 1u);
  EXPECT_GT(round->sink.outlines[0].segments.size(), 6u);
  // A curve on an empty path starts at the origin but adds only the points
  // after it: the origin is no corner of the outline.
  auto loose = DrawTrivially(OnePage("100 100 200 100 200 200 c h S"), false, true);
  ASSERT_EQ(loose->sink.outlines.size(), 1u);
  ASSERT_FALSE(loose->sink.outlines[0].segments.empty());
  for (const auto& segment : loose->sink.outlines[0].segments)
    EXPECT_FALSE(segment.start.x == 0 && segment.start.y == 792);
}

TEST(EngineTrivialDrawer, StrokeColours) {
  Engine engine;
  struct Case {
    std::string content;
    ARGB color;
  };
  const std::vector<Case> cases = {
      {"1 0 0 RG", 0xFFFF0000u},
      {"0.5 G", 0xFF7F7F7Fu},
      {"/Pattern CS", 0xFF808080u},
      {"/Pattern CS /P1 SCN", 0xFF808080u},
      {"0 0 1 RG /DeviceRGB CS", 0xFF000000u},
      {"0 1 0 RG 2 G 5 0 -1 RG", 0xFFFF0000u},
      {"1 0 0 RG /Nope CS", 0xFF000000u},
      {"1 0 0 RG /Nope CS 0.5 SC", 0xFF7F7F7Fu},
      {"1 0 0 RG /G CS 0.5 SC", 0xFF7F7F7Fu},
  };
  for (const Case& c : cases) {
    auto run = DrawTrivially(OnePage(c.content + " 10 10 50 20 re S"), false, true);
    ASSERT_EQ(run->sink.outlines.size(), 1u) << c.content;
    EXPECT_EQ(run->sink.outlines[0].color, c.color) << c.content;
  }
  // Components that are not 0..1 by nature reach the colour service as they
  // are: index 2 of a palette, and Lab lightness 100 (white).
  const std::string spaces = "/ColorSpace << /Ix [/Indexed /DeviceRGB 2 <FF000000FF000000FF>] "
                             "/Lb [/Lab << /WhitePoint [0.9505 1 1.089] /Range [-100 100 -100 100] >>] >>";
  const std::vector<Case> outside = {
      {"/Ix CS 2 SC", 0xFF0000FFu},
      {"/Ix CS 1 SC", 0xFF00FF00u},
      {"/Lb CS 100 0 0 SC", 0xFFFFFFFFu},
  };
  for (const Case& c : outside) {
    auto run = DrawTrivially(OnePage(c.content + " 10 10 50 20 re S", "", spaces), false, true);
    ASSERT_EQ(run->sink.outlines.size(), 1u) << c.content;
    const ARGB got = run->sink.outlines[0].color;
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((c.color >> shift) & 0xFF), 3)
          << c.content << std::hex << " " << got;
  }
  // CMYK black through the document's colour service: dark, opaque.
  auto cmyk = DrawTrivially(OnePage("0 0 0 1 K 10 10 50 20 re S"), false, true);
  ASSERT_EQ(cmyk->sink.outlines.size(), 1u);
  const ARGB black = cmyk->sink.outlines[0].color;
  EXPECT_EQ(black >> 24, 0xFFu);
  for (int shift : {0, 8, 16})
    EXPECT_LT((black >> shift) & 0xFF, 0x50u);
}

TEST(EngineTrivialDrawer, TextRuns) {
  Engine engine;
  // Courier: every glyph 0.6 em; size 10; the number -1000 moves by 10.
  auto run = DrawTrivially(OnePage("BT /F1 10 Tf 100 700 Td [(AB) -1000 (C)] TJ ET 10 10 50 20 re S"), true, false);
  ASSERT_EQ(run->sink.texts.size(), 1u);
  EXPECT_TRUE(run->sink.outlines.empty());
  const Recorder::Text& t = run->sink.texts[0];
  EXPECT_EQ(t.text, L"ABC");
  EXPECT_NEAR(t.points[4].x, 100, 1e-6);
  EXPECT_NEAR(t.points[4].y, 92, 1e-6);
  EXPECT_NEAR(t.points[5].x - t.points[4].x, 28, 1e-6);
  // Top above the baseline, bottom below or on it (y grows downwards).
  EXPECT_LT(t.points[0].y, t.points[4].y);
  EXPECT_GE(t.points[2].y, t.points[4].y);
  EXPECT_NEAR(t.points[1].x, t.points[5].x, 1e-6);

  // Invisible text is reported; a missing font reports nothing; spacing, scaling and rise move the points.
  struct Case {
    std::string content;
    std::wstring text;
    double advance;
    double baseline;
  };
  const std::vector<Case> cases = {
      {"BT 3 Tr /F1 10 Tf 100 700 Td (AB) Tj ET", L"AB", 12, 92},
      {"BT /F1 10 Tf 1 Tc 100 700 Td (AB) Tj ET", L"AB", 14, 92},
      {"BT /F1 10 Tf 5 Tw 100 700 Td (A B) Tj ET", L"A B", 23, 92},
      {"BT /F1 10 Tf 50 Tz 100 700 Td (AB) Tj ET", L"AB", 6, 92},
      {"BT /F1 10 Tf 3 Ts 100 700 Td (AB) Tj ET", L"AB", 12, 89},
      {"BT /F1 10 Tf 12 TL 100 700 Td T* (AB) Tj ET", L"AB", 12, 104},
      {"BT /F1 10 Tf 1 0 0 1 50 600 Tm (AB) Tj ET", L"AB", 12, 192},
  };
  for (const Case& c : cases) {
    auto r = DrawTrivially(OnePage(c.content), true, true);
    ASSERT_EQ(r->sink.texts.size(), 1u) << c.content;
    EXPECT_EQ(r->sink.texts[0].text, c.text) << c.content;
    EXPECT_NEAR(r->sink.texts[0].points[5].x - r->sink.texts[0].points[4].x, c.advance, 1e-6) << c.content;
    EXPECT_NEAR(r->sink.texts[0].points[4].y, c.baseline, 1e-6) << c.content;
  }
  // A parameter set's font and size serve like Tf.
  auto viaGs = DrawTrivially(
      OnePage("BT /GF gs 100 700 Td (AB) Tj ET", "", "/ExtGState << /GF << /Font [5 0 R 10] >> >>"), true, true);
  ASSERT_EQ(viaGs->sink.texts.size(), 1u);
  EXPECT_EQ(viaGs->sink.texts[0].text, L"AB");
  EXPECT_NEAR(viaGs->sink.texts[0].points[5].x - viaGs->sink.texts[0].points[4].x, 12, 1e-6);
  auto missing = DrawTrivially(OnePage("BT /F9 10 Tf 100 700 Td (AB) Tj ET"), true, true);
  EXPECT_TRUE(missing->sink.texts.empty());
  auto noSwitch = DrawTrivially(OnePage("BT /F1 10 Tf 100 700 Td (AB) Tj ET"), false, true);
  EXPECT_TRUE(noSwitch->sink.texts.empty());
}

// The run's top and bottom come from the font's own box only when the font
// answers for its glyphs; a box it takes from its description frames the run
// from the baseline to one em above it.
TEST(EngineTrivialDrawer, TextRunsFramedByTheFontBox) {
  Engine engine;
  const std::string type3 = "<< /Type /Font /Subtype /Type3 /FontBBox [0 -200 1000 800] "
                            "/FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << /A 6 0 R >> "
                            "/Encoding << /Type /Encoding /Differences [65 /A] >> /FirstChar 65 /LastChar 65 "
                            "/Widths [500] /Resources << >> >>";
  auto run = DrawTrivially(
      OnePageOfFont("BT /F1 10 Tf 100 700 Td (A) Tj ET", type3, {{6, PdfObjects::Stream("", "500 0 d0")}}), true,
      false);
  ASSERT_EQ(run->sink.texts.size(), 1u);
  const Recorder::Text& t = run->sink.texts[0];
  EXPECT_EQ(t.text, L"A");
  EXPECT_NEAR(t.points[5].x - t.points[4].x, 5, 1e-6);
  EXPECT_NEAR(t.points[4].y, 92, 1e-6);
  EXPECT_NEAR(t.points[0].y, 82, 1e-6); // ascent 1
  EXPECT_NEAR(t.points[1].y, 82, 1e-6);
  EXPECT_NEAR(t.points[2].y, 92, 1e-6); // descent 0
  EXPECT_NEAR(t.points[3].y, 92, 1e-6);
}

// A page drawing form /X0 (object 10) with the given content and entries.
std::string FormPage(const std::string& page, const std::string& form, const std::string& entries = "") {
  return OnePage(page, "", "/XObject << /X0 10 0 R >>",
                 {{10, PdfObjects::Stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] " + entries +
                                              " /Resources << /Font << /F1 5 0 R >> /XObject << /X0 10 0 R >> >>",
                                          form)}});
}

TEST(EngineTrivialDrawer, Forms) {
  Engine engine;
  // The form's matrix applies inside; states it leaves pushed do not leak.
  auto moved = DrawTrivially(
      FormPage("/X0 Do 10 10 50 20 re S", "q q 1 0 0 1 100 0 cm 10 10 50 20 re S", "/Matrix [1 0 0 1 0 100]"),
      false, true);
  ASSERT_EQ(moved->sink.outlines.size(), 2u);
  EXPECT_NEAR(BoxOf(moved->sink.outlines[0])[0], 110, 0.011);
  EXPECT_NEAR(BoxOf(moved->sink.outlines[0])[1], 662, 0.011);
  EXPECT_NEAR(BoxOf(moved->sink.outlines[1])[0], 10, 0.011);
  EXPECT_NEAR(BoxOf(moved->sink.outlines[1])[1], 762, 0.011);
  // A form marked as a placed page's leftover draws nothing.
  auto skipped = DrawTrivially(FormPage("/X0 Do", "10 10 50 20 re S", "/Ref 5 0 R /Metadata 5 0 R /PieceInfo << >>"),
                               false, true);
  EXPECT_TRUE(skipped->sink.outlines.empty());
  // A form invoking itself is walked once.
  auto self = DrawTrivially(FormPage("/X0 Do /X0 Do", "BT /F1 10 Tf 100 700 Td (A) Tj ET /X0 Do"), true, true);
  EXPECT_EQ(self->sink.texts.size(), 2u);
}

TEST(EngineTrivialDrawer, HostilePages) {
  Engine engine;
  // A 14400-point page with far-out coordinates and a huge curve.
  PdfObjects pdf;
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
  pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] /Contents 4 0 R /Resources << >> >>";
  pdf.objects[4] = PdfObjects::Stream(
      "", "1e30 1e30 m -1e30 5 l 10 10 1e38 -1e38 re S 0 0 m 1e20 1e20 -1e20 1e20 0 0 c S 100 100 14000 14000 re S");
  std::unique_ptr<TrivialRun> run;
  ASSERT_EQ(EngineTest::ThrownCode([&] { run = DrawTrivially(pdf.Build(), true, true); }), "");
  ASSERT_EQ(run->sink.outlines.size(), 3u);
  const auto box = BoxOf(run->sink.outlines[2]);
  EXPECT_NEAR(box[2], 14100, 0.011);
  // Operators of unexpected kinds, and names missing or empty: one bad
  // operator costs the page nothing.
  std::unique_ptr<TrivialRun> odd;
  ASSERT_EQ(EngineTest::ThrownCode([&] {
              odd = DrawTrivially(OnePage("/Nope gs / gs / cs / CS /Nope cs /Nope CS 1 0 0 RG [3] 0 d 0 J BI /W 1 /H 1 "
                                          "/CS /G /BPC 8 ID x EI 10 10 50 20 re S"),
                                  true, true);
            }),
            "");
  ASSERT_EQ(odd->sink.outlines.size(), 1u);
}

// The text of the full drawer and of the trivial drawer agree on corpus pages
// (white space aside; the trivial drawer follows no marked content).
TEST(EngineTrivialDrawer, AgreesWithTheFullDrawerOnTheCorpus) {
  const char* dir = std::getenv("TOVI_CORPUS_DIR");
  const std::string corpus = dir ? dir : "/work/shared/corpus/sample-files";
  const std::vector<std::string> files = {"001-trivial/minimal-document.pdf",
                                          "002-trivial-libre-office-writer/002-trivial-libre-office-writer.pdf",
                                          "004-pdflatex-4-pages/pdflatex-4-pages.pdf",
                                          "011-google-doc-document/google-doc-document.pdf"};
  std::ifstream probe(corpus + "/" + files[0], std::ios::binary);
  if (!probe)
    GTEST_SKIP() << "corpus not found";
  Engine engine;
  for (const std::string& name : files) {
    std::ifstream in(corpus + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto doc = Open(bytes.str());
    for (PageNo p = 1; p <= doc->GetPagesNum(); ++p) {
      Recorder sink;
      doc->GetPDFPage(p)->CreateTrivialDrawer(true, false, &sink)->Draw(nullptr);
      DrawParams params = TextParams();
      Options options = NoTurn();
      options.SetConvertInvisibleText(true);
      Drawn full = DrawPage(*doc, p, options, params);
      std::wstring trivial, drawn;
      // Characters beyond the basic plane are left out: the full drawer's
      // glyph list keeps one UTF-16 unit a glyph, and the flags of 011 come
      // from marked-content replacement text, which only the full drawer reads.
      for (wchar_t c : sink.AllText())
        if (!iswspace(static_cast<wint_t>(c)) && c <= 0xFFFF && !(c >= 0xD800 && c < 0xE000))
          trivial += c;
      for (char16_t c : full.Text())
        if (!iswspace(static_cast<wint_t>(c)) && !(c >= 0xD800 && c < 0xE000))
          drawn += static_cast<wchar_t>(c);
      EXPECT_FALSE(trivial.empty()) << name << " page " << p;
      EXPECT_EQ(trivial, drawn) << name << " page " << p;
    }
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
