/*
 * Tests the engine page: sizes and matrices in its coordinate spaces, selections, the search
 * cache, numbering, the keeper of row lines, and the buffer for page pictures. SizedPage provides
 * a size and a rotation without any drawing, so geometry can be checked without a PDF, while the
 * tests of drawing and renumbering open a one-page PDF. The unrotated space ignores rotation, the
 * original space includes the declared one, and the displayed space includes the turns added by
 * Rotate as well.
 */
#include "tests/engine/EngineTestSupport.h"

#include "engine/page/AutoHorLinesKeeper.h"
#include "engine/page/Page.h"
#include "engine/pdf/Document.h"
#include "engine/pdf/Page.h"
#include "engine/pdf/PageBuffer.h"
#include "tests/engine/PdfInputTestSupport.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// A page of a document with a given size and rotation; it never draws.
class SizedPage : public Page {
public:
  SizedPage(Document* document, PageNo no, double width, double height, int rotation)
      : Page(document, no), m_size(width, height) {
    // The page starts out displayed as declared. Rotate later moves the current rotation away from
    // the base one, and the two size methods below depend on that difference.
    baseRotation = KOB::RightAnglesDegs(static_cast<uint16_t>(rotation), true);
    this->rotation = baseRotation;
  }
  std::shared_ptr<Draw> CreateDraw() const override { return nullptr; }
  std::shared_ptr<TrivialDrawer> CreateTrivialDrawer(bool, bool, TrivialDrawer::Sink*) const override {
    return nullptr;
  }
  boost::shared_array<unsigned char> Render(const RectAlt&, const KOB::SPP&, ColorModelSpace, uint32_t&,
                                               uint32_t&, uint32_t&, ProgressMonitor*) const override {
    return nullptr;
  }
  KOB::Size<UnrotatedSpace> GetUnrotatedSize() const override { return m_size; }
  // Swaps the sides by the declared rotation only, so a 200 by 100 page declared at 90 stays 100
  // by 200 here however it is turned later.
  KOB::Size<OriginalSpace> GetOriginalSize() const override {
    return baseRotation.IsQuarterTurn() ? KOB::Size<OriginalSpace>(m_size.height, m_size.width)
                                        : KOB::Size<OriginalSpace>(m_size.width, m_size.height);
  }
  // Swaps by the current rotation, so this size does follow Rotate.
  KOB::Size<Space> GetSize() const override {
    return GetRotation().IsQuarterTurn() ? KOB::Size<Space>(m_size.height, m_size.width)
                                         : KOB::Size<Space>(m_size.width, m_size.height);
  }

private:
  KOB::Size<UnrotatedSpace> m_size;
};

class PageDocument : public TestDocument {
public:
  // Appends without assigning a number; the caller must construct the page with the number that
  // matches its position, 1 for the first.
  void Add(std::shared_ptr<Page> page) { Pages.push_back(std::move(page)); }
};

// Counts the text runs and outlines a trivial drawer reports.
struct PageTrivialSink : TrivialDrawer::Sink {
  std::wstring text;
  size_t outlines = 0;
  void AddText(const std::wstring& t, const PointO&, const PointO&, const PointO&, const PointO&, const PointO&,
               const PointO&) override {
    // Runs are joined without a separator, so the text compares the same whether it arrives in one
    // call or several.
    text += t;
  }
  void AddVG(const std::vector<KOB::Segment<OriginalSpace>>&, ARGB, OriginalSpace::Unit) override { ++outlines; }
};

TEST(EnginePage, TrivialDrawerThroughTheEnginePage) {
  PageTrivialSink sink;
  // The PDF page answers through the engine page's slot.
  PdfInputTest::Engine engine;
  // The content shows one word and strokes one rectangle, which is why one outline is expected
  // below.
  auto pdf = PdfInputTest::Open(PdfInputTest::OnePage("BT /F1 12 Tf 72 700 Td (Hello) Tj ET 10 10 50 20 re S"));
  const Page& page = *pdf->GetPDFPage(1);
  page.CreateTrivialDrawer(true, true, &sink)->Draw(nullptr);
  EXPECT_EQ(sink.text, L"Hello");
  EXPECT_EQ(sink.outlines, 1u);
  PageTrivialSink textOnly;
  // The second flag switches the outlines off; the text must still arrive unchanged.
  page.CreateTrivialDrawer(true, false, &textOnly)->Draw(nullptr);
  EXPECT_EQ(textOnly.text, L"Hello");
  EXPECT_EQ(textOnly.outlines, 0u);
}

TEST(EnginePage, ConstructionChecksDocumentThenNumber) {
  TestDocument doc;
  // The number 3 is acceptable, so the missing document alone causes this refusal. The next line
  // turns it round, with a document and the number 0.
  EXPECT_EQ(ThrownCode([] { SizedPage(nullptr, 3, 10, 10, 0); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { SizedPage(&doc, 0, 10, 10, 0); }), "WRT::wrongParam");
  SizedPage page(&doc, 7, 200, 100, 0);
  EXPECT_EQ(page.GetDocument(), &doc);
  EXPECT_EQ(page.GetNo(), 7u);
  EXPECT_FALSE(page.IsSelected());
  EXPECT_TRUE(page.poiText.empty());
  EXPECT_EQ(page.poiSeparators, L" ,.:;<>{}[]()-");
}

TEST(EnginePage, RenumberingStaysAboveZero) {
  // The PDF page moves its number; the engine page reports it.
  PdfInputTest::Engine engine;
  auto pdf = PdfInputTest::Open(PdfInputTest::OnePage("BT /F1 12 Tf 72 700 Td (Hello) Tj ET"));
  PDF::Page& page = *pdf->GetPDFPage(1);
  const Page& engined = page;
  // 1 - 1 would give page 0, which is not a valid number. The refused move must leave the number
  // at 1.
  EXPECT_EQ(ThrownCode([&] { page.UpdateNo(-1); }), "WRT::wrongParam");
  EXPECT_EQ(engined.GetNo(), 1u);
  // UpdateNo takes a signed offset, so it needs two steps to reach the top of the 32-bit range: 1
  // + 2 * 2147483647 = 4294967295. One more would wrap round to 0 and is refused.
  page.UpdateNo(INT32_MAX);
  page.UpdateNo(INT32_MAX);
  EXPECT_EQ(engined.GetNo(), 0xFFFFFFFFu);
  EXPECT_EQ(ThrownCode([&] { page.UpdateNo(1); }), "WRT::wrongParam");
  EXPECT_EQ(engined.GetNo(), 0xFFFFFFFFu);
  // The most negative offset has no positive counterpart in 32 bits, so it must be applied without
  // negating it as an int. The result is 0x7FFFFFFF.
  page.UpdateNo(INT32_MIN);
  EXPECT_EQ(engined.GetNo(), 0xFFFFFFFFu - 0x80000000u);
}

TEST(EnginePage, SizesInTheThreeSpaces) {
  TestDocument doc;
  const struct {
    // base is the declared rotation and turn the final one, not the step between them. For base 90
    // and turn 0 the step is (0 - 90 + 360) % 360 = 270; adding 360 keeps the value from going
    // negative before the cast to an unsigned type.
    int base, turn;
    // w and h are the displayed size, ow and oh the original one. They differ in the rows where
    // base and turn are a quarter turn apart.
    double w, h, ow, oh;
  } cases[] = {{0, 0, 200, 100, 200, 100},   {90, 90, 100, 200, 100, 200}, {90, 0, 200, 100, 100, 200},
               {0, 270, 100, 200, 200, 100}, {180, 180, 200, 100, 200, 100}};
  for (const auto& c : cases) {
    SizedPage page(&doc, 1, 200, 100, c.base);
    // Rotate adds a turn to the base rotation.
    page.Rotate(KOB::RightAnglesDegs(static_cast<uint16_t>((c.turn - c.base + 360) % 360), true));
    SCOPED_TRACE(std::to_string(c.base) + "/" + std::to_string(c.turn));
    EXPECT_EQ(page.GetUnrotatedSize(), (KOB::Size<UnrotatedSpace>(200, 100)));
    EXPECT_EQ(page.GetOriginalSize(), (KOB::Size<OriginalSpace>(c.ow, c.oh)));
    EXPECT_EQ(page.GetSize(), (KOB::Size<Space>(c.w, c.h)));
    EXPECT_EQ(page.GetWidth(), c.w);
    EXPECT_EQ(page.GetHeight(), c.h);
    EXPECT_EQ(page.GetRect().x2, c.w);
  }
}

TEST(EnginePage, MatricesBetweenTheSpaces) {
  TestDocument doc;
  SizedPage plain(&doc, 1, 600, 800, 0);
  plain.Rotate(KOB::RightAnglesDegs(90, true));
  // At 90 degrees (x, y) goes to (800 - y, x), so the origin lands at x = 800 and the far corner
  // at y = 600.
  const KOB::Point<UnrotatedSpace> origin(0, 0), corner(600, 800);
  EXPECT_EQ(plain.GetMatrix().Transform(origin).x, 800);
  EXPECT_EQ(plain.GetMatrix().Transform(corner).y, 600);
  for (int base : {0, 90, 180, 270})
    for (int turn : {0, 90, 180, 270}) {
      SCOPED_TRACE(std::to_string(base) + "/" + std::to_string(turn));
      SizedPage page(&doc, 1, 200, 100, base);
      page.Rotate(KOB::RightAnglesDegs(static_cast<uint16_t>((turn - base + 360) % 360), true));
      // Without an added turn the page is displayed as declared, so there is nothing left for the
      // original matrix to do.
      if (base == turn) {
        EXPECT_TRUE(page.GetOriginalMatrix().IsIdentity());
      }
      // Unrotated to original (the declared turn), then to displayed, is the
      // page's own matrix; and the inverted original matrix goes back.
      const KOB::Size<UnrotatedSpace> u = page.GetUnrotatedSize();
      const double w = u.width, h = u.height;
      // Three corners and an inner point. The inner one, (30, 70), is off centre in both
      // directions, so a mirrored or swapped axis shows up.
      const double ox[4] = {0, 200, 30, 200}, oy[4] = {0, 100, 70, 0};
      for (int i = 0; i < 4; ++i) {
        const KOB::Point<UnrotatedSpace> p(ox[i], oy[i]);
        // x and y become the point in the original space. For (30, 70) on this 200 by 100 page a
        // base of 90 gives (30, 30), 180 gives (170, 30) and 270 gives (70, 170).
        double x = p.x, y = p.y;
        // The declared turn by hand.
        if (base == 90) { const double t = x; x = h - y; y = t; }
        if (base == 180) { x = w - x; y = h - y; }
        if (base == 270) { const double t = x; x = y; y = w - t; }
        const KOB::Point<Space> shown = page.GetOriginalMatrix().Transform(KOB::Point<OriginalSpace>(x, y));
        const KOB::Point<Space> direct = page.GetMatrix().Transform(p);
        // The two routes use different matrices, so rounding may differ slightly; hence a
        // tolerance and not equality.
        EXPECT_NEAR(shown.x, direct.x, 1e-9);
        EXPECT_NEAR(shown.y, direct.y, 1e-9);
        const KOB::Point<OriginalSpace> back = page.GetInvertedOriginalMatrix().Transform(shown);
        EXPECT_NEAR(back.x, x, 1e-9);
        EXPECT_NEAR(back.y, y, 1e-9);
      }
    }
}

TEST(EnginePage, SelectTakesTheUnrotatedPageOnce) {
  TestDocument doc;
  SizedPage page(&doc, 1, 200, 100, 90);
  page.Select();
  // A second Select must not add the same rectangle again.
  page.Select();
  ASSERT_EQ(page.GetSelections().size(), 1u);
  // Selections are kept in the unrotated space, so the rectangle is 200 by 100 although this page
  // is displayed 100 by 200.
  const UnrotatedRect r = page.GetSelections().front();
  EXPECT_EQ(r.x1, 0);
  EXPECT_EQ(r.y1, 0);
  EXPECT_EQ(r.x2, 200);
  EXPECT_EQ(r.y2, 100);
  page.SetSelections({});
  EXPECT_FALSE(page.IsSelected());
}

TEST(EnginePage, SelectionsRefusedInTemplateMode) {
  PageDocument doc;
  auto page = std::make_shared<SizedPage>(&doc, 1, 200, 100, 0);
  doc.Add(page);
  // Selected before template mode starts, so the test can show that the selection survives.
  // Afterwards even reading the rectangles is refused, while IsSelected still answers.
  page->Select();
  doc.CreateCSStructs(Document::forecastNone, false);
  ASSERT_TRUE(doc.IsCSModeEnabled());
  EXPECT_TRUE(page->IsSelected());
  EXPECT_EQ(ThrownCode([&] { page->Select(); }), "WRT::operationNotAvailable");
  EXPECT_EQ(ThrownCode([&] { page->ClearSelections(); }), "WRT::operationNotAvailable");
  EXPECT_EQ(ThrownCode([&] { page->GetSelections(); }), "WRT::operationNotAvailable");
  EXPECT_EQ(ThrownCode([&] { page->SetSelections({}); }), "WRT::operationNotAvailable");
  EXPECT_TRUE(page->IsSelected());
}

TEST(EnginePage, SearchCacheResetRestoresSeparators) {
  TestDocument doc;
  SizedPage page(&doc, 1, 200, 100, 0);
  page.poiText = L"x";
  // Changed so that the reset has something to restore: the separators go back to their default,
  // while the text and the hits are emptied.
  page.poiSeparators = L"|";
  page.pois.push_back(UnrotatedRect(0, 0, 1, 1));
  page.ResetPOIs();
  EXPECT_TRUE(page.poiText.empty());
  EXPECT_TRUE(page.pois.empty());
  EXPECT_EQ(page.poiSeparators, L" ,.:;<>{}[]()-");
}

TEST(EnginePage, AutoHorLinesKeeperRestores) {
  TestDocument doc;
  auto page = std::make_shared<SizedPage>(&doc, 1, 200, 100, 0);
  page->GetAutoRowLines() = {10, 20};
  {
    // The keeper remembers the row lines here and puts them back at the end of the scope, together
    // with the flag that says whether they were computed. Both are changed in between.
    AutoHorLinesKeeper keeper(page);
    page->GetAutoRowLines() = {5};
    page->SetAutoRowLinesComputed(true);
  }
  EXPECT_EQ(page->GetAutoRowLines(), (std::vector<double>{10, 20}));
  EXPECT_FALSE(page->AreAutoRowLinesComputed());
  EXPECT_EQ(ThrownCode([] { AutoHorLinesKeeper keeper(nullptr); }), "WRT::wrongParam");
}

// A page picture's buffer holds exactly its bytes, each the value asked for,
// whatever part of it the system backs with large pages or fills ahead.
TEST(EnginePage, PageBufferHoldsTheValueInEveryByte) {
  struct BufferCase {
    // The sizes are in bytes: 4u << 20 is 4 MiB, and 1240 * 1754 * 3 is 6524880, a little over 6
    // MiB.
    size_t bytes;
    uint8_t value;
  };
  // Below the advice's threshold, at it, and sizes that end inside a large
  // page and inside a small one (an A4 page at 150 dpi in RGB).
  const BufferCase cases[] = {
      {0, 0xFF},     {1, 0xFF}, {4095, 0}, {4u << 20, 0xFF}, {(4u << 20) + 3, 0x7F}, {1240u * 1754 * 3, 0xFF},
      {6u << 20, 0},
  };
  for (const BufferCase& c : cases) {
    const std::vector<uint8_t> buffer = PDF::MakePageBuffer(c.bytes, c.value);
    // For the empty buffer this is the check that counts, since all_of is true for an empty range.
    ASSERT_EQ(buffer.size(), c.bytes);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [&c](uint8_t b) { return b == c.value; })) << c.bytes;
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
