/*
 * Runs gtest cases over the pages of a document: rotation, content decisions, page ranges, tables,
 * column lines, row lines, header and footer bands, and token descriptions. Many tests build a
 * TemplateDoc, change something through one page and read it back through another page of the same
 * range, since a range shares its tables and settings. Refusals are compared as error codes by
 * ThrownCode or Thrown, often followed by a check that the state is as before. Draw counts show
 * whether a result came from a cache. Within a test the order of calls counts, because later
 * expectations build on the tables, lines and flags left by earlier ones.
 */
#include "tests/engine/EngineTestSupport.h"

#include "engine/HLsCalcParams.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/TableStructure.h"
#include "engine/tokens/Token.h"

#include <cmath>
#include <functional>
#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// The code and first datum of what body threw.
template <class Body> std::pair<std::string, std::wstring> Thrown(Body body) {
  // Only KOB::Errors is turned into a result. Another exception type passes through and fails the
  // calling test.
  try {
    body();
  } catch (const KOB::Errors& errors) {
    // back() on an empty list is undefined, so an exception without entries gives an empty datum.
    return {CodeOf(errors), errors.empty() ? std::wstring() : errors.back().GetData1()};
  }
  // A body that returns normally gives two empty strings, so comparing with a real code fails and
  // shows that nothing was thrown.
  return {};
}

// The cast makes the angle unsigned, so -90 would become 65446. Pass turns such as 0, 90, 180 or
// 270.
KOB::RightAnglesDegs Degs(int d) { return KOB::RightAnglesDegs(static_cast<uint16_t>(d), true); }

// A document of pages 600 x 792 in template mode: ranges as given.
struct TemplateDoc {
  TestDocument doc;
  // Builds in a fixed order: first the pages, which are numbered from 1, then the range data, then
  // the joined ranges. ExtendRange works in template mode only, so it has to follow
  // CreateCSStructs. A range with equal ends is skipped, as its page already stands alone: with 6
  // pages and ranges 1-2 and 3-5, page 6 keeps a range of its own.
  explicit TemplateDoc(int pages, const std::vector<PageRange>& ranges = {}, double height = 792) {
    for (int i = 0; i < pages; ++i)
      doc.AddPage(600, height, 0);
    // Puts the document into template mode and gives its pages the range data that the table and
    // range calls need. Tests of the other mode use a plain TestDocument and leave this call out.
    doc.CreateCSStructs(Document::forecastNone, false);
    for (const PageRange& r : ranges)
      if (r.first != r.last)
        doc.GetPage(r.first)->ExtendRange(r);
  }
  // Tests often bind a reference to *P(n) and drop the pointer, so such a reference relies on doc
  // keeping the page alive.
  std::shared_ptr<Page> P(PageNo n) { return doc.GetPage(n); }
};

// Both ends belong to the range: Range(3, 5) is pages 3, 4 and 5.
PageRange Range(uint32_t first, uint32_t last) {
  PageRange r;
  r.first = first;
  r.last = last;
  return r;
}

// Collects the top and bottom of each table in index order, so one comparison shows both the count
// and the limits. It reads through GetTablesNum, which refuses outside template mode; tests of
// that mode go through GetCSData instead.
std::vector<std::pair<double, double>> Bands(Page& page) {
  std::vector<std::pair<double, double>> out;
  for (size_t t = 0; t < page.GetTablesNum(); ++t)
    out.push_back({page.GetTableY1(t), page.GetTableY2(t)});
  return out;
}

// --- construction and caches ---

TEST(EnginePageBasics, ConstructionAndTheSearchCache) {
  TestDocument doc;
  EXPECT_EQ(Thrown([&] { GivenTokensPage(nullptr, 1, 600, 800, 0); }), std::make_pair(std::string("WRT::wrongParam"), std::wstring()));
  EXPECT_EQ(Thrown([&] { GivenTokensPage(&doc, 0, 600, 800, 0); }), std::make_pair(std::string("WRT::wrongParam"), std::wstring()));
  // The null document is named first.
  EXPECT_EQ(ThrownCode([&] { GivenTokensPage(nullptr, 0, 600, 800, 0); }), "WRT::wrongParam");
  GivenTokensPage page(&doc, 3, 600, 800, 0);
  EXPECT_EQ(page.GetNo(), 3u);
  EXPECT_EQ(page.GetDocument(), &doc);
  EXPECT_FALSE(page.IsSelected());
  EXPECT_TRUE(page.pois.empty());
  EXPECT_TRUE(page.poiText.empty());
  EXPECT_EQ(page.poiSeparators, L" ,.:;<>{}[]()-");
  // Each search field is moved away from its default first, so that ResetPOIs has to restore every
  // one of them for the checks below to hold.
  page.pois.push_back(UnrotatedRect(1, 2, 3, 4));
  page.poiText = L"x";
  page.poiMatchCase = page.poiWholeWords = page.poiDrawingOrder = true;
  page.poiSeparators = L";";
  page.ResetPOIs();
  EXPECT_TRUE(page.pois.empty() && page.poiText.empty());
  EXPECT_FALSE(page.poiMatchCase || page.poiWholeWords || page.poiDrawingOrder);
  EXPECT_EQ(page.poiSeparators, L" ,.:;<>{}[]()-");
  // A page built at 90 degrees reports its size as turned: 600 x 800 becomes 800 x 600.
  GivenTokensPage turned(&doc, 1, 600, 800, 90);
  EXPECT_EQ(turned.GetWidth(), 800);
  EXPECT_EQ(turned.GetHeight(), 600);
}

// --- rotation ---

TEST(EnginePageRotation, TurnsAddUpAndRefuseOnceDetermined) {
  TestDocument doc;
  auto page = doc.AddPage(600, 800, 270);
  // DescriptionsHeld changes what it looks at: it tells whether descriptions were still there and
  // leaves some in place. The first call on a page is therefore false, and a later one tells
  // whether they outlived the step between.
  EXPECT_FALSE(DescriptionsHeld(*page));
  // 270 + 90 is a full turn, so the rotation comes out as 0, not 360. The page has still turned,
  // and its descriptions are dropped.
  page->Rotate(Degs(90));
  EXPECT_EQ(page->GetRotation().degrees, 0);
  EXPECT_FALSE(DescriptionsHeld(*page));
  // A turn by 0 changes no coordinates and so keeps the descriptions.
  page->Rotate(Degs(0));
  EXPECT_TRUE(DescriptionsHeld(*page));
  page->SetRotationDetermined(true);
  // Once the rotation is determined even a turn by 0 is refused, so callers cannot use it as a
  // harmless no-op.
  for (int angle : {0, 90})
    EXPECT_EQ(ThrownCode([&] { page->Rotate(Degs(angle)); }), "WRT::inconsistency") << angle;
  EXPECT_EQ(page->GetRotation().degrees, 0);
}

TEST(EnginePageRotation, AutomaticRotationOff) {
  Options options;
  // A threshold of 0 switches automatic rotation off for the document. Rotate then refuses, and
  // DetermineRotation returns without drawing and without marking the rotation as determined.
  options.SetPageAutoRotationThreshold(0);
  TestDocument doc(options);
  auto page = doc.AddPage();
  EXPECT_EQ(ThrownCode([&] { page->Rotate(Degs(90)); }), "WRT::inconsistency");
  page->DetermineRotation(nullptr);
  EXPECT_EQ(page->GetDrawCount(), 0u);
  EXPECT_FALSE(page->IsRotationDetermined());
}

TEST(EnginePageRotation, DetermineRotationDrawsOnce) {
  TestDocument doc;
  auto page = doc.AddPage();
  // With the flag already set there is nothing to find out, so the page is not drawn. Clearing it
  // below brings on exactly one drawing.
  page->SetRotationDetermined(true);
  page->DetermineRotation(nullptr);
  EXPECT_EQ(page->GetDrawCount(), 0u);
  page->SetRotationDetermined(false);
  page->DetermineRotation(nullptr);
  EXPECT_EQ(page->GetDrawCount(), 1u);
}

TEST(EnginePageRotation, ResetRotation) {
  TestDocument doc;
  // Determined and never turned: stays determined.
  auto kept = doc.AddPage(600, 800, 90);
  kept->SetRotationDetermined(true);
  kept->ResetRotation();
  EXPECT_TRUE(kept->IsRotationDetermined());
  // Turned by 180 from 90: back to 90; reading-order hits go, drawing-order ones stay.
  for (bool contentOrder : {false, true}) {
    // The page starts at 90 and is turned to 270, so a result of 90 shows that the reset goes back
    // to the page's own starting rotation and not to 0.
    auto page = doc.AddPage(600, 800, 90);
    page->Rotate(Degs(180));
    page->SetRotationDetermined(true);
    page->poiText = L"x";
    page->poiDrawingOrder = contentOrder;
    // Called for its effect: it puts descriptions in place, so that the false after the reset
    // means they were dropped.
    DescriptionsHeld(*page);
    page->ResetRotation();
    EXPECT_EQ(page->GetRotation().degrees, 90);
    EXPECT_FALSE(page->IsRotationDetermined());
    EXPECT_FALSE(DescriptionsHeld(*page));
    EXPECT_EQ(page->poiText.empty(), !contentOrder);
  }
}

TEST(EnginePageRotation, FreezingARange) {
  TemplateDoc t(3, {Range(1, 3)});
  // Page 2 alone is turned to 90, while pages 1 and 3 stay at 0. The range is thus mixed when it
  // gets frozen.
  t.P(2)->Rotate(Degs(90));
  // Gives each page descriptions to lose, so that the checks after freezing can tell the pages
  // apart.
  for (PageNo n = 1; n <= 3; ++n)
    DescriptionsHeld(*t.P(n));
  // Freezing takes the rotation of the page it is called on, here 0 from page 1, for the whole
  // range. Only page 2 changes by that, from 90 to 0, and only it loses its descriptions.
  t.P(1)->SetRotationEnabled(false);
  for (PageNo n = 1; n <= 3; ++n) {
    EXPECT_EQ(t.P(n)->GetRotation().degrees, 0) << n;
    EXPECT_FALSE(t.P(n)->IsRotationEnabled());
  }
  EXPECT_TRUE(DescriptionsHeld(*t.P(1)));
  EXPECT_FALSE(DescriptionsHeld(*t.P(2)));
  EXPECT_TRUE(DescriptionsHeld(*t.P(3)));
  // The frozen size and matrices follow the range's rotation.
  EXPECT_EQ(t.P(2)->GetWidth(), 600);
  EXPECT_TRUE(t.P(2)->GetMatrix().IsIdentity());
  // While the range is frozen both ways of changing one page's rotation are refused, with
  // different codes: Rotate as inconsistent, ResetRotation as not available.
  EXPECT_EQ(ThrownCode([&] { t.P(2)->Rotate(Degs(90)); }), "WRT::inconsistency");
  EXPECT_EQ(ThrownCode([&] { t.P(2)->ResetRotation(); }), "WRT::operationNotAvailable");
  // Unfreezing works from any page of the range, here the third. Page 2 gets back its own 90
  // degrees, which the freeze had only covered, and turning from 0 to 90 drops its descriptions
  // again.
  t.P(3)->SetRotationEnabled(true);
  EXPECT_TRUE(t.P(1)->GetCSData()->rotationEnabled);
  EXPECT_EQ(t.P(1)->GetCSData()->rangeRotation.degrees, 0);
  EXPECT_EQ(t.P(2)->GetRotation().degrees, 90);
  EXPECT_FALSE(DescriptionsHeld(*t.P(2)));
  EXPECT_TRUE(DescriptionsHeld(*t.P(1)));
  // Freezing at a turned page's rotation.
  t.P(2)->SetRotationEnabled(false);
  // Page 2 passes its 90 degrees on to the range, so page 3, never turned itself, now reports a
  // width of 792, its unturned height.
  EXPECT_EQ(t.P(3)->GetCSData()->rangeRotation.degrees, 90);
  EXPECT_EQ(t.P(3)->GetRotation().degrees, 90);
  EXPECT_EQ(t.P(3)->GetWidth(), 792);
}

TEST(EnginePageRotation, OutsideTemplateMode) {
  TestDocument doc;
  auto page = doc.AddPage(600, 800, 0);
  EXPECT_TRUE(page->IsRotationEnabled());
  EXPECT_EQ(ThrownCode([&] { page->SetRotationEnabled(false); }), "WRT::operationNotAvailable");
  page->Rotate(Degs(90));
  const KOB::Point<UnrotatedSpace> origin(0, 0), corner(600, 800);
  // At 90 degrees a point goes to x = 800 - y, y = x. The origin lands at (800, 0) and the corner
  // (600, 800) at (0, 600); the inverted matrix must bring the latter back to (600, 800).
  const KOB::Point<Space> a = page->GetMatrix().Transform(origin), b = page->GetMatrix().Transform(corner);
  EXPECT_EQ(a.x, 800);
  EXPECT_EQ(a.y, 0);
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.y, 600);
  const KOB::Point<UnrotatedSpace> back = page->GetInvertedMatrix().Transform(b);
  EXPECT_EQ(back.x, 600);
  EXPECT_EQ(back.y, 800);
}

TEST(EnginePageRotation, TemplatePageWithoutDataIsInconsistent) {
  TemplateDoc t(1);
  // Taking the range data away from a page in template mode breaks a rule the rotation depends on:
  // the range may hold a frozen rotation. Even reading the rotation is then refused.
  t.P(1)->SetCSData(nullptr);
  EXPECT_EQ(ThrownCode([&] { t.P(1)->GetRotation(); }), "WRT::inconsistency");
}

// --- content decisions ---

class ContentPage : public GivenTokensPage {
public:
  // Stores the flags before the tests ask, so the decisions come from the given bits and not from
  // the page's tokens. With flags 0 the page counts as not analysed.
  ContentPage(Document* doc, uint8_t flags) : GivenTokensPage(doc, 1, 600, 800, 0) {
    ContentInfo info;
    info.flags = flags;
    SetContentInfo(info);
  }
};

// A document whose opening found it may need recognition and raster-to-vector
// work, or not.
class CandidateDocument : public TestDocument {
public:
  // Sets both candidate marks alike, so a test can vary the page's flags while the document's part
  // in the decision stays fixed.
  explicit CandidateDocument(bool candidate) {
    OCRCandidate = candidate;
    R2VCandidate = candidate;
  }
};

TEST(EnginePageContent, DecisionsFromTheFlags) {
  CandidateDocument doc(true), without(false);
  // A new document is a candidate for neither.
  EXPECT_FALSE(TestDocument().IsOCRCandidate() || TestDocument().IsR2VCandidate());
  const Options::_OCR::Mode automatic = Options::_OCR::automatic;
  const struct {
    uint8_t flags;
    // Pairs of rows show what one bit does. Adding 0x02 or 0x20 to 0x05 turns both answers to no;
    // adding 0x08, which gives 0x0D, turns off only the R2V one; adding 0x10 to 0x09 turns off the
    // OCR one.
    bool ocr, r2v;
  } cases[] = {{0x01, false, false}, {0x05, true, true},   {0x07, false, false}, {0x25, false, false},
               {0x09, true, false},  {0x19, false, false}, {0x0D, true, false}};
  for (const auto& c : cases) {
    ContentPage page(&doc, c.flags);
    EXPECT_EQ(page.NeedsOCR(automatic, false, nullptr), c.ocr) << int(c.flags);
    EXPECT_EQ(page.NeedsR2V(Options::_R2V::automatic, nullptr), c.r2v) << int(c.flags);
    // The second argument set to true turns the automatic answer to no whatever the flags say. The
    // enabled mode overrides it, and the disabled mode says no regardless of flags.
    EXPECT_FALSE(page.NeedsOCR(automatic, true, nullptr));
    EXPECT_TRUE(page.NeedsOCR(Options::_OCR::enabled, true, nullptr));
    EXPECT_FALSE(page.NeedsOCR(Options::_OCR::disabled, false, nullptr));
    EXPECT_TRUE(page.NeedsR2V(Options::_R2V::enabled, nullptr));
    EXPECT_FALSE(page.NeedsR2V(Options::_R2V::disabled, nullptr));
  }
  // A document that is no candidate answers no in automatic mode, before any
  // analysis of the page.
  ContentPage none(&without, 0);
  EXPECT_FALSE(none.NeedsOCR(automatic, false, nullptr));
  EXPECT_FALSE(none.NeedsR2V(Options::_R2V::automatic, nullptr));
  EXPECT_TRUE(none.NeedsOCR(Options::_OCR::enabled, false, nullptr));
}

TEST(EnginePageContent, UnanalysedAndBrokenFlags) {
  CandidateDocument doc(true);
  ContentPage nothing(&doc, 0);
  EXPECT_EQ(ThrownCode([&] { nothing.GetContentInfo(nullptr); }), "WRT::inconsistency");
  EXPECT_EQ(ThrownCode([&] { nothing.NeedsOCR(Options::_OCR::automatic, false, nullptr); }), "WRT::inconsistency");
  // 0x02 lacks bit 0x01, without which other bits contradict themselves. The flag value goes into
  // the error as its datum, here "2".
  ContentPage broken(&doc, 0x02);
  EXPECT_EQ(Thrown([&] { broken.GetContentInfo(nullptr); }), std::make_pair(std::string("WRT::inconsistency"), std::wstring(L"2")));
  // The flag byte itself: 0 is simply not valid, and only its queries refuse.
  ContentInfo none;
  EXPECT_FALSE(none.IsValid());
  const struct {
    std::function<bool()> query;
    const char* name;
  } queries[] = {{[&] { return none.HasText(); }, "HasText"},
                 {[&] { return none.HasBitmap(); }, "HasBitmap"},
                 {[&] { return none.HasVG(); }, "HasVG"},
                 {[&] { return none.HasVGPattern(); }, "HasVGPattern"},
                 {[&] { return none.HasForm(); }, "HasForm"}};
  // Flags of 0 must not read as "no text, no bitmap": each query throws, so a caller that forgot
  // the analysis cannot take the silence for an empty page.
  for (const auto& q : queries) {
    SCOPED_TRACE(q.name);
    EXPECT_EQ(ThrownCode(q.query), "WRT::notInitialized");
    // The refusal names the query that was asked.
    std::string function;
    // ThrownCode returns only the code, so the query runs a second time to read the function name
    // from the error.
    try {
      q.query();
    } catch (const KOB::Errors& errors) {
      function = errors.empty() ? std::string() : errors.back().GetFunction();
    }
    // The text is the full signature with its namespaces. Renaming ContentInfo, a namespace or a
    // query changes it, and the names in the table above must match the methods.
    EXPECT_EQ(function, std::string("bool Brevanteclor::WRT::ContentInfo::") + q.name + "() const");
  }
  ContentInfo textOnly;
  textOnly.flags = 0x02;
  // IsValid tells two bad states apart: 0 gives false, while 0x02 without 0x01 throws.
  EXPECT_EQ(Thrown([&] { textOnly.IsValid(); }), std::make_pair(std::string("WRT::inconsistency"), std::wstring(L"2")));
  ContentInfo empty;
  // Bit 0x01 alone is a valid result for a page with no content, and every query answers no
  // without refusing.
  empty.flags = 0x01;
  EXPECT_TRUE(empty.IsValid());
  EXPECT_FALSE(empty.HasText() || empty.HasBitmap() || empty.HasVG() || empty.HasVGPattern() || empty.HasForm());
}

// --- range membership ---

TEST(EnginePageRange, Membership) {
  TemplateDoc t(5, {Range(1, 2), Range(3, 5)});
  EXPECT_EQ(t.P(4)->GetPageRange(), Range(3, 5));
  EXPECT_TRUE(t.P(3)->IsFirstInRange());
  EXPECT_FALSE(t.P(4)->IsFirstInRange());
  EXPECT_TRUE(t.P(5)->IsLastInRange());
  EXPECT_EQ(t.P(4)->GetFirstPageRect(), RectAlt(0, 0, 600, 792));
  // An excluded page becomes a range of its own, so page 5 is at once the first and the last in
  // its range.
  EXPECT_TRUE(t.P(5)->ExcludeFromTheRange(false));
  EXPECT_TRUE(t.P(5)->IsFirstInRange());
  EXPECT_TRUE(t.P(5)->IsLastInRange());
  // ExtendRange is given the complete range wanted, not just the page to add; called on page 4 it
  // brings page 5 back in.
  EXPECT_TRUE(t.P(4)->ExtendRange(Range(3, 5)));
  EXPECT_EQ(t.P(5)->GetPageRange(), Range(3, 5));
  // One elastic range at most.
  t.P(1)->SetElastic(true);
  // Making range 3-5 elastic through page 4 takes the property away from range 1-2. Clearing it
  // afterwards on range 1-2, which no longer has it, leaves range 3-5 elastic.
  t.P(4)->SetElastic(true);
  EXPECT_FALSE(t.P(1)->IsElastic());
  EXPECT_TRUE(t.P(3)->IsElastic());
  t.P(1)->SetElastic(false);
  EXPECT_TRUE(t.P(3)->IsElastic());
}

TEST(EnginePageRange, RefusedOutsideTemplateMode) {
  TestDocument doc;
  auto page = doc.AddPage();
  // The calls cover reads as well as changes. The index printed on failure is the position in this
  // list.
  const std::vector<std::function<void()>> calls = {
      [&] { page->GetPageRange(); },        [&] { page->IsFirstInRange(); },
      [&] { page->IsLastInRange(); },       [&] { page->IsElastic(); },
      [&] { page->SetElastic(true); },      [&] { page->ExtendRange(Range(1, 1)); },
      [&] { page->ExcludeFromTheRange(true); }, [&] { page->GetFirstPageRect(); },
      [&] { page->GetTablesNum(); },        [&] { page->AddTable(RectAlt(0, 0, 10, 10), nullptr); },
      [&] { page->ClearHorLinesAutoRange(); }, [&] { page->DeleteAllTables(); }};
  for (size_t i = 0; i < calls.size(); ++i)
    EXPECT_EQ(ThrownCode(calls[i]), "WRT::operationNotAvailable") << i;
}

// --- tables ---

TEST(EnginePageTables, AddTableRawPlacesAndShortensNeighbours) {
  using Bands_ = std::vector<std::pair<double, double>>;
  // Each row gives the tables before the call, the new top and bottom, the expected code, the
  // returned index and the tables after it. A bottom of 0 means open: the table then runs to the
  // next table's top, as 30 to 50, or to the page bottom, 792. A given bottom beyond the next top
  // is cut back to it, as 70 to 50.
  const struct {
    // A top equal to an existing one is special: with an open or the same bottom the existing
    // table is returned unchanged, while 50 to 80 in a table 50 to 100 splits it at 80. A top
    // inside the table above ends that one a point higher, so 60 gives 59; with a top of 10.5 it
    // would end at 9.5, above its own top of 10.
    std::vector<std::pair<double, double>> before;
    double y1, y2;
    std::string code;
    size_t at;
    Bands_ after;
  } cases[] = {
      {{{50, 100}}, 50, 0, "", 0, {{50, 100}}},
      {{{50, 100}}, 50, 100, "", 0, {{50, 100}}},
      {{{50, 100}}, 50, 80, "", 0, {{50, 80}, {80, 100}}},
      {{{50, 100}}, 50, 120, "WRT::wrongParam", 0, {{50, 100}}},
      {{{50, 100}}, 30, 0, "", 0, {{30, 50}, {50, 100}}},
      {{{50, 100}}, 30, 70, "", 0, {{30, 50}, {50, 100}}},
      {{{50, 100}}, 30, 120, "WRT::wrongParam", 0, {{50, 100}}},
      {{{10, 80}}, 60, 0, "", 1, {{10, 59}, {60, 792}}},
      {{{10, 40}, {70, 100}}, 60, 90, "", 1, {{10, 40}, {60, 70}, {70, 100}}},
      // The last table would end above its own top: refused, nothing changes.
      {{{10, 80}}, 10.5, 0, "WRT::wrongParam", 0, {{10, 80}}},
      {{{10, 80}}, -1, 0, "WRT::wrongParam", 0, {{10, 80}}},
      {{{10, 80}}, 90, 85, "WRT::wrongParam", 0, {{10, 80}}},
      // A new table that would enclose the next one is refused before the
      // one above it gives way: a refused call shortens no table.
      {{{10, 40}, {50, 60}}, 30, 70, "WRT::wrongParam", 0, {{10, 40}, {50, 60}}},
      {{{10, 80}}, std::nan(""), 0, "WRT::wrongParam", 0, {{10, 80}}},
  };
  for (const auto& c : cases) {
    TemplateDoc t(1);
    Page& page = *t.P(1);
    for (const auto& b : c.before)
      page.AddTableRaw(b.first, b.second);
    // The starting tables are placed by the method under test, so their limits are confirmed
    // before the measured call.
    ASSERT_EQ(Bands(page), c.before);
    // The index keeps its 0 when the call throws, which is why it is compared only for accepted
    // rows.
    size_t at = 0;
    const std::string code = ThrownCode([&] { at = page.AddTableRaw(c.y1, c.y2); });
    EXPECT_EQ(code, c.code) << c.y1 << " " << c.y2;
    if (code.empty()) {
      EXPECT_EQ(at, c.at) << c.y1 << " " << c.y2;
    }
    EXPECT_EQ(Bands(page), c.after) << c.y1 << " " << c.y2;
  }
}

TEST(EnginePageTables, AddTableRawFreezesRotationAndNeedsRangeData) {
  TemplateDoc t(1);
  // A raw table begins with a single column line of type automatic. Adding it freezes the range's
  // rotation, because table coordinates hold for one orientation only.
  t.P(1)->AddTableRaw(10, 20);
  EXPECT_FALSE(t.P(1)->IsRotationEnabled());
  EXPECT_EQ(t.P(1)->GetVLsNumRaw(0), 1u);
  EXPECT_EQ(t.P(1)->GetColTypeRaw(0, 0), VertLine::automatic);
  t.P(1)->SetCSData(nullptr);
  EXPECT_EQ(ThrownCode([&] { t.P(1)->AddTableRaw(30, 40); }), "WRT::inconsistency");
}

// The first table of a range freezes the rotation before anything else is
// checked: a table that then finds no room leaves it frozen.
TEST(EnginePageTables, AddTableRawFreezesRotationEvenWhenRefused) {
  TemplateDoc t(1);
  // A top of 800 lies below the page height of 792, so an open bottom leaves the table no height.
  EXPECT_EQ(ThrownCode([&] { t.P(1)->AddTableRaw(800, 0); }), "WRT::wrongParam");
  EXPECT_EQ(t.P(1)->GetTablesNum(), 0u);
  EXPECT_FALSE(t.P(1)->IsRotationEnabled());
}

// The structure passes add tables outside template mode to pages that carry
// range data; an open bottom there, which needs the range's first page, is
// refused, and the table above keeps its bottom.
TEST(EnginePageTables, AddTableRawOutsideTemplateMode) {
  TestDocument doc;
  auto page = doc.AddPage(600, 792, 0);
  // Range data is attached by hand because this document is not put into template mode. The tables
  // are then read through GetCSData, since the page's own getters refuse here.
  page->SetCSData(std::make_shared<CSData>());
  EXPECT_EQ(page->AddTableRaw(10, 80), 0u);
  EXPECT_EQ(ThrownCode([&] { page->AddTableRaw(60, 0); }), "WRT::operationNotAvailable");
  ASSERT_EQ(page->GetCSData()->GetTables().size(), 1u);
  EXPECT_EQ(page->GetCSData()->GetTables()[0]->GetRect().Y2, 80);
  // With a given bottom the first page is not needed and the table goes in. Only now is the one
  // above cut from 80 to 59, a point over the new top.
  EXPECT_EQ(page->AddTableRaw(60, 90), 1u);
  EXPECT_EQ(page->GetCSData()->GetTables()[0]->GetRect().Y2, 59);
  EXPECT_EQ(page->GetCSData()->GetTables()[1]->GetRect().Y2, 90);
}

// Outside template mode the structure passes may still add and name tables,
// but every read of them, through any page operation, is refused.
TEST(EnginePageTables, ReadsNeedTemplateMode) {
  TestDocument doc;
  auto page = doc.AddPage(600, 792, 0);
  page->SetCSData(std::make_shared<CSData>());
  ASSERT_EQ(page->AddTableRaw(10, 80), 0u);
  // A raw name must not be empty, as the next line shows; taking a name away is left to SetTSName.
  page->SetTSNameRaw(0, L"Shared1");
  EXPECT_EQ(ThrownCode([&] { page->SetTSNameRaw(0, L""); }), "WRT::wrongParam");
  // Table 0 and its first column line exist, so a refusal here is due to the mode and not to a bad
  // index.
  const std::function<void()> reads[] = {
      [&] { page->GetTablesNum(); },
      [&] { page->GetTableY1(0); },
      [&] { page->GetTableY2(0); },
      [&] { page->GetTableY1Alt(0); },
      [&] { page->GetTableY2Alt(0); },
      [&] { page->GetTableRect(0); },
      [&] { page->GetTableRectRaw(0); },
      [&] { page->CSToSelections(); },
      [&] { page->GetTSName(0); },
      [&] { page->GetVLsNumRaw(0); },
      [&] { page->GetVertLinesMaxNum(); },
      [&] { page->GetVLPosRaw(0, 0); },
      [&] { page->GetColNameRaw(0, 0); },
      [&] { page->GetColDefValRaw(0, 0); },
      [&] { page->GetColTypeRaw(0, 0); },
  };
  for (size_t i = 0; i < sizeof(reads) / sizeof(reads[0]); ++i)
    EXPECT_EQ(ThrownCode(reads[i]), "WRT::operationNotAvailable") << i;
  // Reads the range data directly to show that the refused calls left both the table and its name
  // in place.
  ASSERT_EQ(page->GetCSData()->GetTables().size(), 1u);
  EXPECT_EQ(page->GetCSData()->GetTables()[0]->GetTSName(), L"Shared1");
}

TEST(EnginePageTables, AddTableByRectangle) {
  TemplateDoc t(1);
  Page& page = *t.P(1);
  // A width of 0.5 is too narrow for a table.
  EXPECT_EQ(Thrown([&] { page.AddTable(RectAlt(10, 10, 10.5, 50), nullptr); }),
            std::make_pair(std::string("WRT::wrongParam"), std::wstring()));
  EXPECT_EQ(ThrownCode([&] { page.AddTable(RectAlt(-1, 10, 100, 50), nullptr); }), "WRT::wrongParam");
  // The rectangle is checked before the rotation is frozen, so a refusal leaves rotation enabled.
  // AddTableRaw does it the other way round.
  EXPECT_TRUE(page.IsRotationEnabled());
  EXPECT_EQ(page.AddTable(RectAlt(100, 10, 300, 50), nullptr), 0u);
  EXPECT_FALSE(page.IsRotationEnabled());
  // The rectangle becomes three column lines: 0 skipped, 100 automatic, 300 skipped. A column runs
  // from its line to the next, so the skipped ones on both sides mark what lies outside the table,
  // and its rectangle comes back as 100 to 300.
  ASSERT_EQ(page.GetVLsNumRaw(0), 3u);
  const VertLine::Type types[] = {VertLine::skipped, VertLine::automatic, VertLine::skipped};
  const double xs[] = {0, 100, 300};
  for (size_t c = 0; c < 3; ++c) {
    EXPECT_EQ(page.GetVLPosRaw(0, c), xs[c]);
    EXPECT_EQ(page.GetColTypeRaw(0, c), types[c]);
  }
  EXPECT_EQ(page.GetTableRect(0), RectAlt(100, 10, 300, 50));
  // One point of clearance to the neighbours.
  EXPECT_EQ(ThrownCode([&] { page.AddTable(RectAlt(100, 50.5, 300, 80), nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(Bands(page).size(), 1u);
  // 50.5 was only half a point below the bottom at 50 and was refused; 51 keeps the full point.
  EXPECT_EQ(page.AddTable(RectAlt(100, 51, 300, 80), nullptr), 1u);
  // At the left edge the table still has a column of its own.
  EXPECT_EQ(page.AddTable(RectAlt(0, 100, 200, 150), nullptr), 2u);
  // A left edge at 0 would put the skipped line and the table's first line in the same place, so
  // there are only two: 0 automatic and 200 skipped.
  EXPECT_EQ(page.GetVLsNumRaw(2), 2u);
  EXPECT_EQ(page.GetColTypeRaw(2, 0), VertLine::automatic);
  EXPECT_EQ(page.GetTableRect(2), RectAlt(0, 100, 200, 150));
  // A table whose last line is not skipped reaches the page's right edge.
  page.DeleteVLRaw(2, 1);
  EXPECT_EQ(page.GetTableRect(2), RectAlt(0, 100, 600, 150));
}

TEST(EnginePageTables, MovingTopsAndBottoms) {
  TemplateDoc t(1);
  Page& page = *t.P(1);
  page.AddTableRaw(10, 50);
  page.AddTableRaw(60, 90);
  // Row lines are given by hand and marked as computed, so that the flag shows which moves make
  // them stale.
  page.GetAutoRowLines() = {70};
  page.SetAutoRowLinesComputed(true);
  EXPECT_EQ(ThrownCode([&] { page.SetTableY1(1, 49); }), "WRT::wrongParam");
  // Touching is allowed when moving a top: 50 equals the bottom of table 0, while 49 would overlap
  // it. AddTable asks for a point of clearance, this call does not.
  page.SetTableY1(1, 50);
  EXPECT_FALSE(page.AreAutoRowLinesComputed());
  // A top or bottom that is no number would be kept and written out.
  EXPECT_EQ(ThrownCode([&] { page.SetTableY1(0, std::nan("")); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { page.SetTableY2(0, std::nan("")); }), "WRT::wrongParam");
  EXPECT_EQ(page.GetTableY1(0), 10);
  EXPECT_EQ(page.GetTableY2(0), 50);
  // A table must keep some height, so its top may not reach its own bottom. The bottom in turn may
  // not pass 50, where table 1 now starts, nor fall to its own top at 10.
  EXPECT_EQ(ThrownCode([&] { page.SetTableY1(0, 50); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { page.SetTableY2(0, 51); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { page.SetTableY2(0, 10); }), "WRT::wrongParam");
  page.SetAutoRowLinesComputed(true);
  // Setting the value it already has is no change and keeps the computed row lines.
  page.SetTableY2(0, 50);
  EXPECT_TRUE(page.AreAutoRowLinesComputed());
  // A position carries its axis. One marked as horizontal is refused for a top, even though the
  // number 5 would fit.
  EXPECT_EQ(ThrownCode([&] { page.SetTableY1Alt(0, Position(5, true)); }), "WRT::wrongParam");
  page.SetTableY1Alt(0, Position(5, false));
  EXPECT_EQ(page.GetTableY1Alt(0).value, 5);
  EXPECT_FALSE(page.GetTableY1Alt(0).isX);
  EXPECT_EQ(Thrown([&] { page.GetTableY1(2); }), std::make_pair(std::string("WRT::wrongParam"), std::wstring(L"2")));
}

TEST(EnginePageTables, DeletingResetsTheRangeProperties) {
  const struct {
    int pages;
    // The default footer position is a distance from the page bottom: 792 - 12 = 780. On the page
    // of height 20 that gives 8, above the header at 12, so the footer is put at 13, a point below
    // the header.
    double height, footer;
  } cases[] = {{1, 792, 780}, {1, 20, 13}, {2, 792, 780}};
  for (const auto& c : cases) {
    Options options;
    PageRangePropsBase forPage, forRange;
    // The two sets of defaults differ in which band they switch on, so the result tells which set
    // was applied: the page set for a range of one page, the range set for a longer one.
    forPage.UseHeader = true;
    forRange.UseFooter = true;
    forPage.HeaderPos = forRange.HeaderPos = 12;
    forPage.FooterPos = forRange.FooterPos = 12;
    options.SetDefPageRangePropForPage(forPage);
    options.SetDefPageRangePropForRange(forRange);
    TestDocument doc(options);
    for (int i = 0; i < c.pages; ++i)
      doc.AddPage(600, c.height, 0);
    doc.CreateCSStructs(Document::forecastNone, false);
    if (c.pages > 1)
      doc.GetPage(1)->ExtendRange(Range(1, 2));
    auto page = doc.GetPage(1);
    page->AddTableRaw(1, 5);
    // Changes the settings that deletion has to put back: custom row lines, their switch and the
    // header flag. The table added just before has also frozen the rotation.
    page->GetCSData()->custHorLinesEnabled = true;
    page->GetCustHorLines() = {3};
    page->GetCSData()->GetPageRangeProps().UseHeader = false;
    // Table 0 is the only one, so this leaves the range without tables, and with them go the
    // reasons for a frozen rotation and custom row lines.
    page->DeleteTable(0);
    const PageRangePropsBase& props = page->GetCSData()->GetPageRangeProps();
    EXPECT_EQ(props.UseHeader, c.pages == 1);
    EXPECT_EQ(props.UseFooter, c.pages > 1);
    EXPECT_EQ(props.FooterPos, c.footer);
    EXPECT_TRUE(page->IsRotationEnabled());
    EXPECT_FALSE(page->GetCSData()->custHorLinesEnabled);
    EXPECT_TRUE(page->GetCustHorLines().empty());
  }
}

TEST(EnginePageTables, CSToSelections) {
  TemplateDoc t(1);
  Page& page = *t.P(1);
  EXPECT_TRUE(page.CSToSelections().empty());
  page.AddTable(RectAlt(100, 10, 300, 50), nullptr);
  // The open bottom runs to 792, so table 1 covers x 0 to 600 and y 51 to 792.
  page.AddTableRaw(51, 0);
  // Table 1 (x 0 to the page width) does not touch table 0 and differs in x.
  page.SetVLPosRaw(0, 1, 0.5);
  page.DeleteVLRaw(0, 2);
  page.SetColTypeRaw(0, 0, VertLine::automatic);
  page.DeleteVLRaw(0, 1);
  // Merging needs equal x limits and touching edges: 10 to 51 and 51 to 792 join into 10 to 792.
  // The bottom set back to 50 leaves a gap of one point and gives two rectangles again.
  page.SetTableY2(0, 51);
  // Now both span 0..600 and touch: one rectangle.
  EXPECT_EQ(page.CSToSelections(), (Selections{UnrotatedRect(0, 10, 600, 792)}));
  page.SetTableY2(0, 50);
  EXPECT_EQ(page.CSToSelections().size(), 2u);
  // A table without column lines has no rectangle of its own: it spans the page.
  page.GetCSData()->GetTables()[1]->GetTS()->GetCols().clear();
  EXPECT_EQ(ThrownCode([&] { page.GetTableRect(1); }), "WRT::inconsistency");
  EXPECT_EQ(page.CSToSelections(), (Selections{UnrotatedRect(0, 10, 600, 50), UnrotatedRect(0, 51, 600, 792)}));
}

TEST(EnginePageTables, NamesOfStructures) {
  TemplateDoc t(2);
  Page& a = *t.P(1);
  Page& b = *t.P(2);
  a.AddTableRaw(10, 50);
  b.AddTableRaw(10, 50);
  // Gives the first table a second column line, so that its structure can be told from the one of
  // page 2, which has one.
  a.AddVLRaw(0, 100, VertLine::text);
  a.SetTSName(0, L"Shared");
  EXPECT_EQ(a.GetTSName(0), L"Shared");
  b.GetAutoRowLines() = {20};
  b.SetAutoRowLinesComputed(true);
  // The name is already taken, so the table on page 2 gives up its own structure for the shared
  // one: its line count goes from 1 to 2, and row lines computed from the old columns are dropped.
  b.SetTSName(0, L"Shared");
  EXPECT_FALSE(b.AreAutoRowLinesComputed());
  EXPECT_EQ(b.GetVLsNumRaw(0), 2u);
  // A column line added through one table shows in the other.
  a.AddVLRaw(0, 200, VertLine::automatic);
  EXPECT_EQ(b.GetVLsNumRaw(0), 3u);
  // Unnaming gives a private copy; the other keeps the named structure.
  b.SetTSName(0, L"");
  EXPECT_EQ(b.GetTSName(0), L"");
  EXPECT_EQ(b.GetVLsNumRaw(0), 3u);
  a.AddVLRaw(0, 300, VertLine::automatic);
  EXPECT_EQ(b.GetVLsNumRaw(0), 3u);
  EXPECT_EQ(a.GetTSName(0), L"Shared");
  // A bad name changes nothing.
  EXPECT_EQ(ThrownCode([&] { a.SetTSName(0, L" bad"); }), "WRT::wrongParam");
  EXPECT_EQ(a.GetTSName(0), L"Shared");
  // Renaming publishes a copy under the new name.
  a.SetTSName(0, L"Other");
  EXPECT_TRUE(t.doc.HasNamedTS(L"Shared"));
  EXPECT_TRUE(t.doc.HasNamedTS(L"Other"));
  EXPECT_EQ(Thrown([&] { a.SetTSNameRaw(0, L""); }), std::make_pair(std::string("WRT::wrongParam"), std::wstring()));
}

// A section can be left without a structure (binding one is open to every
// caller): its name is read as that of no structure, empty, instead of
// through a null structure, and a stored name then disagrees with it.
TEST(EnginePageTables, TableWithoutAStructure) {
  TemplateDoc t(1);
  Page& page = *t.P(1);
  page.AddTableRaw(10, 50);
  // Shares the section with the page, so changes made here show in the page's next read.
  const std::shared_ptr<Section> section = page.GetCSData()->GetTables()[0];
  section->SetTS(nullptr);
  EXPECT_EQ(page.GetTSName(0), L"");
  section->SetTSName(L"Gone");
  EXPECT_EQ(Thrown([&] { page.GetTSName(0); }),
            std::make_pair(std::string("WRT::inconsistency"), std::wstring(L"Gone")));
}

// --- column lines ---

struct ColumnFixture {
  TemplateDoc t{1};
  Page& page = *t.P(1);
  ColumnFixture() { page.AddTable(RectAlt(100, 10, 300, 50), nullptr); }
};

TEST(EnginePageColumns, EditsOfTheLines) {
  ColumnFixture f;
  Page& page = f.page;
  const struct {
    std::function<void()> call;
    std::string code;
  } refused[] = {
      {[&] { page.SetVLPosRaw(0, 0, 5); }, "WRT::wrongParam"},
      {[&] { page.SetVLPosRaw(0, 1, 300); }, "WRT::wrongParam"},
      {[&] { page.SetVLPosRaw(0, 1, 0); }, "WRT::wrongParam"},
      {[&] { page.SetVLPosRaw(0, 1, -1); }, "WRT::wrongParam"},
      {[&] { page.SetVLPosRaw(0, 3, 400); }, "WRT::wrongParam"},
      {[&] { page.SetVLPosRaw2(0, 1, Position(150, false)); }, "WRT::wrongParam"},
      {[&] { page.SetColTypeRaw(0, 1, VertLine::skipped); }, "WRT::operationNotAvailable"},
      {[&] { page.DeleteVLRaw(0, 1); }, "WRT::operationNotAvailable"},
      {[&] { page.DeleteVLRaw(0, 0); }, "WRT::wrongParam"},
      {[&] { page.AddVLRaw(0, -5, VertLine::automatic); }, "WRT::wrongParam"},
      {[&] { page.GetVLPosRaw(0, std::numeric_limits<size_t>::max()); }, "WRT::wrongParam"},
      {[&] { page.GetVLPosRaw(1, 0); }, "WRT::wrongParam"},
  };
  for (size_t i = 0; i < sizeof(refused) / sizeof(refused[0]); ++i) {
    EXPECT_EQ(ThrownCode(refused[i].call), refused[i].code) << i;
    EXPECT_EQ(page.GetVLsNumRaw(0), 3u) << i;
    EXPECT_EQ(page.GetVLPosRaw(0, 1), 100) << i;
  }
  // 299.5 is still left of the next line at 300, so no minimum gap of a point applies to columns.
  page.SetVLPosRaw(0, 1, 299.5);
  EXPECT_EQ(page.GetVLPosRaw2(0, 1).value, 299.5);
  page.SetVLPosRaw(0, 1, 100);
  // A line already stands at 100, so its index comes back, and its type stays automatic although
  // text was asked for.
  EXPECT_EQ(page.AddVLRaw(0, 100, VertLine::text), 1u);
  EXPECT_EQ(page.GetColTypeRaw(0, 1), VertLine::automatic);
  EXPECT_EQ(page.AddVLRaw(0, 200, VertLine::automatic), 2u);
  std::vector<double> xs;
  for (size_t c = 0; c < page.GetVLsNumRaw(0); ++c)
    xs.push_back(page.GetVLPosRaw(0, c));
  EXPECT_EQ(xs, (std::vector<double>{0, 100, 200, 300}));
  // Deleting the last line is accepted. The column before it then reaches the page edge.
  page.DeleteVLRaw(0, 3);
  EXPECT_EQ(page.GetVLsNumRaw(0), 3u);
  EXPECT_EQ(page.GetVertLinesMaxNum(), 3u);
}

// Positions and types outside a column line's limits are the line's own
// refusals, and nothing changes.
TEST(EnginePageColumns, LimitsOfTheLine) {
  ColumnFixture f;
  Page& page = f.page;
  page.DeleteVLRaw(0, 2);
  page.GetAutoRowLines() = {20};
  page.SetAutoRowLinesComputed(true);
  const double inf = std::numeric_limits<double>::infinity();
  // A value outside the enumeration, made by a cast as a damaged input might supply it.
  const VertLine::Type bad = static_cast<VertLine::Type>(7);
  const std::function<void()> calls[] = {
      [&] { page.SetVLPosRaw(0, 1, inf); }, [&] { page.AddVLRaw(0, inf, VertLine::automatic); },
      [&] { page.AddVLRaw(0, 200, bad); }, [&] { page.SetColTypeRaw(0, 0, bad); },
      [&] { page.SetColTypeRaw(0, 1, bad); }};
  for (size_t i = 0; i < std::size(calls); ++i)
    EXPECT_EQ(ThrownCode(calls[i]), "WRT::outOfRange") << i;
  // A key column at its largest number cannot follow a line added before it.
  HLsCalcParams& hls = page.GetCSData()->GetTables()[0]->GetTS()->GetHLsCalcParams();
  hls.SetMode(HLsCalcParams::modeKeyCol);
  hls.SetKeyColNo(HLsCalcParams::KeyColNoMax());
  // The new line would get index 2, below the key column's number, so that number would have to
  // grow past its maximum. The line is refused before it goes in.
  EXPECT_EQ(ThrownCode([&] { page.AddVLRaw(0, 200, VertLine::automatic); }), "WRT::outOfRange");
  EXPECT_EQ(hls.GetKeyColNo(), HLsCalcParams::KeyColNoMax());
  hls.SetMode(HLsCalcParams::modeStd);
  EXPECT_EQ(page.GetVLsNumRaw(0), 2u);
  EXPECT_EQ(page.GetVLPosRaw(0, 1), 100);
  EXPECT_EQ(page.GetColTypeRaw(0, 0), VertLine::skipped);
  EXPECT_EQ(page.GetColTypeRaw(0, 1), VertLine::automatic);
  // None of the refused calls may have dropped the row lines on its way to the refusal.
  EXPECT_TRUE(page.AreAutoRowLinesComputed());
}

TEST(EnginePageColumns, LinesLeftOfLineZero) {
  TemplateDoc t(1);
  Page& page = *t.P(1);
  page.AddTableRaw(10, 50);
  // Line 0 moved right by a loaded structure: nothing may go left of it.
  page.GetCSData()->GetTables()[0]->GetTS()->GetCols()[0].x = 50;
  EXPECT_EQ(ThrownCode([&] { page.AddVLRaw(0, 20, VertLine::automatic); }), "WRT::wrongParam");
  EXPECT_EQ(page.GetVLsNumRaw(0), 1u);
  EXPECT_EQ(page.AddVLRaw(0, 60, VertLine::automatic), 1u);
}

TEST(EnginePageColumns, KeyColumnFollowsTheEdits) {
  ColumnFixture f;
  Page& page = f.page;
  page.AddVLRaw(0, 200, VertLine::automatic);
  HLsCalcParams& hls = page.GetCSData()->GetTables()[0]->GetTS()->GetHLsCalcParams();
  hls.SetMode(HLsCalcParams::modeKeyCol);
  // The key is the line at 200, index 2. The line at 150 takes that index, so the key number grows
  // to 3 and still points to 200.
  hls.SetKeyColNo(2);
  page.AddVLRaw(0, 150, VertLine::automatic);
  EXPECT_EQ(hls.GetKeyColNo(), 3u);
  // Deletes the key column itself. With nothing left to follow, the calculation goes back to the
  // standard mode.
  page.DeleteVLRaw(0, 3);
  EXPECT_EQ(hls.GetMode(), HLsCalcParams::modeStd);
}

TEST(EnginePageColumns, NamesAndDefaults) {
  ColumnFixture f;
  Page& page = f.page;
  page.SetColNameRaw(0, 1, L"Amount");
  // Names must be unique within a structure, and the refusal carries the name. Empty names are
  // exempt: the next two lines give one to columns 2 and 0 alike.
  EXPECT_EQ(Thrown([&] { page.SetColNameRaw(0, 2, L"Amount"); }),
            std::make_pair(std::string("WRT::wrongParam"), std::wstring(L"Amount")));
  page.SetColNameRaw(0, 2, L"");
  page.SetColNameRaw(0, 0, L"");
  EXPECT_EQ(page.GetColNameRaw(0, 1), L"Amount");
  page.SetColDefValRaw(0, 1, L"0");
  EXPECT_EQ(page.GetColDefValRaw(0, 1), L"0");
}

TEST(EnginePageColumns, TypeChangesInvalidateByMode) {
  // Row lines are dropped only when the changed column takes part in their calculation. The
  // standard mode cares whether a column is skipped, not whether it is text or automatic; the key
  // mode looks at the key column alone; modeVG does not look at column types.
  const struct {
    HLsCalcParams::Mode mode;
    uint32_t key;
    VertLine::Type from, to;
    bool invalidates;
  } cases[] = {
      {HLsCalcParams::modeStd, 0, VertLine::automatic, VertLine::text, false},
      {HLsCalcParams::modeStd, 0, VertLine::automatic, VertLine::skipped, true},
      {HLsCalcParams::modeKeyCol, 2, VertLine::automatic, VertLine::skipped, true},
      {HLsCalcParams::modeKeyCol, 1, VertLine::automatic, VertLine::skipped, false},
      {HLsCalcParams::modeVG, 0, VertLine::automatic, VertLine::skipped, false},
  };
  for (const auto& c : cases) {
    ColumnFixture f;
    Page& page = f.page;
    // The new line gets index 2, so key 2 is the changed column and key 1 another one.
    page.AddVLRaw(0, 200, c.from);
    HLsCalcParams& hls = page.GetCSData()->GetTables()[0]->GetTS()->GetHLsCalcParams();
    hls.SetMode(c.mode);
    hls.SetKeyColNo(c.key);
    page.SetAutoRowLinesComputed(true);
    page.SetColTypeRaw(0, 2, c.to);
    EXPECT_EQ(page.GetColTypeRaw(0, 2), c.to);
    EXPECT_EQ(!page.AreAutoRowLinesComputed(), c.invalidates) << int(c.mode) << " " << c.key;
  }
}

// --- row-line invalidation ---

TEST(EnginePageRowLines, ClearingRangesAndNamedStructures) {
  // Three ranges, pages 1-2, 3-5 and 6, so that a call that reaches too far or not far enough
  // shows up.
  TemplateDoc t(6, {Range(1, 2), Range(3, 5)});
  for (PageNo n = 1; n <= 6; ++n) {
    t.P(n)->GetAutoRowLines() = {1, 2};
    t.P(n)->SetAutoRowLinesComputed(true);
    t.P(n)->GetCustHorLines() = {3};
  }
  // Called on the middle page of 3-5, it marks the whole range as not computed and stops at its
  // ends.
  t.P(4)->ClearHorLinesAutoRange();
  for (PageNo n = 1; n <= 6; ++n)
    EXPECT_EQ(t.P(n)->AreAutoRowLinesComputed(), n < 3 || n > 5) << n;
  // Custom lines go, automatic ones stay.
  t.P(1)->GetCSData()->custHorLinesEnabled = true;
  t.P(1)->ClearDisableHLsCustRange();
  EXPECT_TRUE(t.P(2)->GetCustHorLines().empty());
  EXPECT_EQ(t.P(3)->GetCustHorLines(), std::vector<double>{3});
  EXPECT_TRUE(t.P(2)->AreAutoRowLinesComputed());
  EXPECT_FALSE(t.P(1)->GetCSData()->custHorLinesEnabled);
  // A structure shared by ranges 1-2 and 6.
  t.P(1)->AddTableRaw(10, 50);
  t.P(6)->AddTableRaw(10, 50);
  t.P(1)->SetTSName(0, L"S");
  t.P(6)->SetTSName(0, L"S");
  // Sets the flags again on all pages, since the steps above have cleared some of them.
  for (PageNo n = 1; n <= 6; ++n)
    t.P(n)->SetAutoRowLinesComputed(true);
  // Goes by the name and not by the range: pages 1, 2 and 6 lose their row lines through structure
  // S, while 3-5 have no table and keep theirs.
  t.P(1)->ClearHLsAutoNamedTSRefs(0);
  for (PageNo n = 1; n <= 6; ++n)
    EXPECT_EQ(t.P(n)->AreAutoRowLinesComputed(), n >= 3 && n <= 5) << n;
}

TEST(EnginePageRowLines, AfterAColumnLineEdit) {
  // The column index stands for the pair of columns c and c + 1 on both sides of an edited line.
  // In the standard mode it matters that one is skipped and the other not; in the key mode both
  // edges of key column 1 count, c = 0 and c = 1. In the fifth row the key column is itself
  // skipped, and nothing is dropped.
  const struct {
    HLsCalcParams::Mode mode;
    uint32_t key;
    std::vector<VertLine::Type> types;
    size_t c;
    bool invalidates;
  } cases[] = {
      {HLsCalcParams::modeStd, 0, {VertLine::skipped, VertLine::automatic, VertLine::skipped}, 0, true},
      {HLsCalcParams::modeStd, 0, {VertLine::automatic, VertLine::text}, 0, false},
      {HLsCalcParams::modeKeyCol, 1, {VertLine::skipped, VertLine::automatic, VertLine::automatic}, 0, true},
      {HLsCalcParams::modeKeyCol, 1, {VertLine::skipped, VertLine::automatic, VertLine::automatic}, 1, true},
      {HLsCalcParams::modeKeyCol, 2, {VertLine::automatic, VertLine::automatic, VertLine::skipped}, 1, false},
      {HLsCalcParams::modeVG, 0, {VertLine::skipped, VertLine::automatic}, 0, false},
  };
  for (const auto& c : cases) {
    TemplateDoc t(1);
    Page& page = *t.P(1);
    page.AddTableRaw(10, 50);
    // The structure's own list is replaced, so that each row can start from column types that the
    // page's calls would refuse or order differently.
    auto& lines = page.GetCSData()->GetTables()[0]->GetTS()->GetCols();
    lines.clear();
    for (size_t i = 0; i < c.types.size(); ++i)
      lines.emplace_back(100.0 * i, c.types[i], L"", L"");
    HLsCalcParams& hls = page.GetCSData()->GetTables()[0]->GetTS()->GetHLsCalcParams();
    hls.SetMode(c.mode);
    hls.SetKeyColNo(c.key);
    page.SetAutoRowLinesComputed(true);
    page.ClearHLsAutoRangeAfterVLEdit(0, c.c);
    EXPECT_EQ(!page.AreAutoRowLinesComputed(), c.invalidates) << int(c.mode) << " " << c.c;
    // The last line has no column to its right, so there is no pair: with three lines, index 2 is
    // refused and "2" is the datum.
    EXPECT_EQ(Thrown([&] { page.ClearHLsAutoRangeAfterVLEdit(0, c.types.size() - 1); }),
              std::make_pair(std::string("WRT::wrongParam"), std::to_wstring(c.types.size() - 1)));
  }
}

// --- row lines ---

// One range of `pages` pages with a table 100..300 and text rows standing
// on 110, 130 and 150 on each: automatic lines 119, 139, 150.
struct RowDoc : TemplateDoc {
  explicit RowDoc(int pages) : TemplateDoc(pages, {Range(1, static_cast<uint32_t>(pages))}) {
    P(1)->AddTableRaw(100, 300);
    for (PageNo n = 1; n <= static_cast<PageNo>(pages); ++n) {
      // The rows cover 100-110, 120-130 and 140-150. The first two lines lie a point above the
      // next row, 120 - 1 = 119 and 140 - 1 = 139, and the last on the bottom of the last row,
      // 150.
      S(n).AddText(u"a", UnrotatedRect(10, 100, 50, 110), 1, 1);
      S(n).AddText(u"b", UnrotatedRect(10, 120, 50, 130), 2, 1);
      S(n).AddText(u"c", UnrotatedRect(10, 140, 50, 150), 3, 1);
    }
  }
  // The cast is unchecked and relies on TestDocument making its pages as GivenTokensPage.
  GivenTokensPage& S(PageNo n) { return static_cast<GivenTokensPage&>(*P(n)); }
};

TEST(EnginePageHorLines, AutomaticLinesOnDemand) {
  RowDoc d(1);
  Page& page = *d.P(1);
  EXPECT_EQ(Thrown([&] { page.GetHorLinePos(0); }), std::make_pair(std::string("WRT::wrongParam"), std::wstring(L"0")));
  EXPECT_EQ(page.GetHLsNum(nullptr), 3u);
  EXPECT_EQ(d.S(1).GetDrawCount(), 1u);
  EXPECT_EQ(page.GetHorLinePos(1), 139);
  // With two arguments the first is the table and the second the line within it.
  EXPECT_EQ(page.GetHorLinePos(0, 2), 150);
  EXPECT_EQ(page.GetHorLinePos2(0).isX, false);
  EXPECT_EQ(page.GetHLsNum(0, nullptr), 3u);
  // The lines are valid, so neither form of the call draws the page again.
  page.CalcHLsAuto(false, {}, false, nullptr);
  page.CalcHLsAuto(true, {}, false, nullptr);
  EXPECT_EQ(d.S(1).GetDrawCount(), 1u);
  // Automatic lines cannot be edited by hand; custom lines have to be switched on first.
  EXPECT_EQ(ThrownCode([&] { page.AddHorLine(200); }), "WRT::operationNotAvailable");
  EXPECT_EQ(ThrownCode([&] { page.RecalculateCustHorLines(false, {}, {}, nullptr); }), "WRT::inconsistency");
  EXPECT_EQ(ThrownCode([&] { page.GetHLsNum(1, nullptr); }), "WRT::wrongParam");
}

TEST(EnginePageHorLines, RangeCountsCalculateEveryPage) {
  RowDoc d(3);
  // Page 2 is calculated ahead of the others. Its draw count staying at 1 shows that the count
  // over the range, asked through page 3, uses what is there.
  d.P(2)->CalcHLsAuto(false, {}, false, nullptr);
  EXPECT_EQ(d.P(3)->GetHLsNums(nullptr), (std::vector<size_t>{3, 3, 3}));
  for (PageNo n = 1; n <= 3; ++n)
    EXPECT_EQ(d.S(n).GetDrawCount(), 1u) << n;
}

TEST(EnginePageHorLines, CustomLinesEdited) {
  RowDoc d(1);
  Page& page = *d.P(1);
  page.GetHLsNum(nullptr);
  page.EnableCustHorLines({}, nullptr);
  EXPECT_TRUE(page.IsCustHorLinesEnabled());
  // The valid automatic lines are copied, nothing drawn.
  EXPECT_EQ(d.S(1).GetDrawCount(), 1u);
  EXPECT_EQ(page.GetCustHorLines(), (std::vector<double>{119, 139, 150}));
  EXPECT_EQ(ThrownCode([&] { page.CalcHLsAuto(false, {}, false, nullptr); }), "WRT::inconsistency");
  EXPECT_EQ(ThrownCode([&] { page.GetHorLinesCalcParams(0); }), "WRT::operationNotAvailable");
  // A line is added to a table from its top to its bottom, both included.
  const struct {
    // The table covers 100 to 300. Values outside it are out of range for the table, while -1 is
    // refused as a bad parameter.
    double y;
    std::string code;
  } adds[] = {{300.01, "WRT::outOfRange"}, {99, "WRT::outOfRange"}, {-1, "WRT::wrongParam"}, {300, ""}};
  for (const auto& a : adds)
    EXPECT_EQ(ThrownCode([&] { page.AddHorLine(0, a.y); }), a.code) << a.y;
  // A line on the bottom is no longer the table's.
  EXPECT_EQ(page.GetHLsNum(0, nullptr), 3u);
  // 139.5 is too close to the line at 139 to become a line of its own: that line's index comes
  // back and the list does not grow.
  EXPECT_EQ(page.AddHorLine(139.5), 1u);
  EXPECT_EQ(page.AddHorLine2(Position(200, false)), 3u);
  EXPECT_EQ(ThrownCode([&] { page.AddHorLine2(Position(200, true)); }), "WRT::wrongParam");
  EXPECT_EQ(page.GetCustHorLines(), (std::vector<double>{119, 139, 150, 200, 300}));
  // Moved out of the table and out of order: counted where it is now.
  page.SetHorLinePos(0, 350);
  EXPECT_EQ(page.GetHLsNum(0, nullptr), 3u);
  page.DeleteHorLine(0, 0);
  EXPECT_EQ(page.GetCustHorLines(), (std::vector<double>{350, 150, 200, 300}));
  page.SetHorLinePos(0, 0, 150);
  EXPECT_EQ(page.GetHorLinePos(0, 0), 150);
  EXPECT_EQ(ThrownCode([&] { page.SetHorLinePos(0, 9, 150); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { page.SetHorLinePos(0, -5); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { page.DeleteHorLine(4); }), "WRT::wrongParam");
  // Off and on again: the kept lines come back; a list of the wrong length
  // is looked at only while they are off.
  const std::vector<double> kept = page.GetCustHorLines();
  page.EnableCustHorLines({HLsCalcParams(), HLsCalcParams()}, nullptr);
  page.DisableCustHorLines();
  EXPECT_EQ(ThrownCode([&] { page.EnableCustHorLines({HLsCalcParams(), HLsCalcParams()}, nullptr); }),
            "WRT::wrongParam");
  EXPECT_FALSE(page.IsCustHorLinesEnabled());
  page.EnableCustHorLines({HLsCalcParams()}, nullptr);
  EXPECT_EQ(page.GetCustHorLines(), kept);
  // Unlike switching on again, recalculating throws away the edits: 350, 150, 200 and 300 give way
  // to lines worked out from the text.
  page.RecalculateCustHorLines(false, {}, {HLsCalcParams()}, nullptr);
  EXPECT_EQ(page.GetCustHorLines(), (std::vector<double>{119, 139, 150}));
}

// A failed calculation leaves the custom lines on but not calculated; a
// recalculation completes them.
TEST(EnginePageHorLines, FailedSwitchLeavesCustomLinesUncalculated) {
  RowDoc d(2);
  // The second page fails, so the switch breaks off with the range only partly calculated.
  d.S(2).SetFailDrawing(true);
  EXPECT_EQ(ThrownCode([&] { d.P(1)->EnableCustHorLines({}, nullptr); }), "WRT::pdfSyntax");
  EXPECT_TRUE(d.P(1)->IsCustHorLinesEnabled());
  EXPECT_FALSE(d.P(1)->GetCSData()->custHorLinesComputed);
  d.S(2).SetFailDrawing(false);
  // One set of parameters per table of the range, because a list of another length is refused.
  const std::vector<HLsCalcParams> params(d.P(1)->GetTablesNum(), HLsCalcParams());
  d.P(1)->RecalculateCustHorLines(true, {}, params, nullptr);
  EXPECT_EQ(d.P(2)->GetCustHorLines(), (std::vector<double>{119, 139, 150}));
}

TEST(EnginePageHorLines, CalculationParameters) {
  RowDoc d(1);
  Page& page = *d.P(1);
  // Adds column 1, so that key number 1 is valid and 2 is the first one out of range.
  page.AddVLRaw(0, 100, VertLine::automatic);
  HLsCalcParams& stored = page.GetCSData()->GetTables()[0]->GetTS()->GetHLsCalcParams();
  stored.SetMode(HLsCalcParams::modeVG);
  stored.SetKeyColNo(1);
  // The key number means nothing outside the key mode and is read as 0, although 1 is stored. That
  // is why the parameters with key 0 below count as equal and keep the row lines.
  EXPECT_EQ(page.GetHorLinesCalcParams(0).GetKeyColNo(), 0u);
  page.GetHLsNum(nullptr);
  // Equal parameters throw nothing away.
  page.SetHorLinesCalcParams(0, HLsCalcParams(HLsCalcParams::modeVG, 0, 0));
  EXPECT_TRUE(page.AreAutoRowLinesComputed());
  // The key 5 does not matter in the standard mode and is stored as 0, not refused.
  page.SetHorLinesCalcParams(0, HLsCalcParams(HLsCalcParams::modeStd, 5, 0));
  EXPECT_EQ(stored.GetKeyColNo(), 0u);
  EXPECT_FALSE(page.AreAutoRowLinesComputed());
  // In the key mode the number must name an existing column: there are two, 0 and 1. The refusal
  // comes before the mode is changed.
  EXPECT_EQ(Thrown([&] { page.SetHorLinesCalcParams(0, HLsCalcParams(HLsCalcParams::modeKeyCol, 2, 0)); }),
            std::make_pair(std::string("WRT::wrongParam"), std::wstring(L"2")));
  EXPECT_EQ(stored.GetMode(), HLsCalcParams::modeStd);
  page.SetHorLinesCalcParams(0, HLsCalcParams(HLsCalcParams::modeKeyCol, 1, 0));
  EXPECT_EQ(page.GetHorLinesCalcParams(0).GetKeyColNo(), 1u);
}

// --- header, footer and split ---

TEST(EnginePageHeaderFooter, RangeSettings) {
  TemplateDoc t(2, {Range(1, 2)});
  Page& a = *t.P(1);
  Page& b = *t.P(2);
  a.SetFooterPos(700);
  // The header must lie strictly above the footer: 700 against 700 is refused, 699.5 is accepted.
  // The same holds from the footer's side below.
  EXPECT_EQ(ThrownCode([&] { a.SetHeaderPos(700); }), "WRT::wrongParam");
  a.SetHeaderPos(699.5);
  EXPECT_EQ(b.GetHeaderPos(), 699.5);
  EXPECT_EQ(ThrownCode([&] { a.SetFooterPos(699.5); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { a.SetHeaderPos(-1); }), "WRT::wrongParam");
  a.SetHeaderPos2(Position(50, false));
  EXPECT_EQ(b.GetHeaderPos2().value, 50);
  a.SetUseHeader(true);
  a.SetUseFooter(true);
  a.SetKeepFirstHeader(true);
  a.SetKeepLastFooter(true);
  EXPECT_TRUE(b.GetUseHeader() && b.GetUseFooter() && b.GetKeepFirstHeader() && b.GetKeepLastFooter());
  a.SetEvenPagesShift(-12);
  EXPECT_EQ(b.GetEvenPagesShift(), -12);
  // The split mode empties the automatic lines, also when it stays.
  for (PageNo n : {1u, 2u})
    t.P(n)->SetAutoRowLinesComputed(true);
  a.SetSplitMode(a.GetSplitMode());
  EXPECT_FALSE(b.AreAutoRowLinesComputed());
  b.SetAutoRowLinesComputed(true);
  // The mode is checked before the lines are dropped, so a bad value leaves them computed.
  EXPECT_EQ(ThrownCode([&] { a.SetSplitMode(static_cast<enum PageRangePropsBase::SplitMode>(9)); }), "WRT::outOfRange");
  EXPECT_TRUE(b.AreAutoRowLinesComputed());
  a.SetSplitMode(PageRangePropsBase::betweenWords);
  EXPECT_EQ(b.GetSplitMode(), PageRangePropsBase::betweenWords);
  TestDocument plain;
  auto outside = plain.AddPage();
  // The page-wide setter checks the axis before the mode, so a wrong axis gives WRT::wrongParam
  // even outside template mode. The setter for a table's band checks the mode first.
  EXPECT_EQ(ThrownCode([&] { outside->SetHeaderPos2(Position(5, true)); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { outside->SetHeaderPos2(Position(5, false)); }), "WRT::operationNotAvailable");
  EXPECT_EQ(ThrownCode([&] { outside->GetUseHeader(); }), "WRT::operationNotAvailable");
}

TEST(EnginePageHeaderFooter, TableBands) {
  TemplateDoc t(4, {Range(1, 2), Range(3, 4)});
  Page& a = *t.P(1);
  Page& b = *t.P(2);
  Page& c = *t.P(3);
  ASSERT_EQ(a.AddTableRaw(100, 300), 0u);
  // With offsets 0 the bands end at the table's top and start at its bottom.
  EXPECT_EQ(a.GetHeaderPos(0).value, 100);
  EXPECT_FALSE(a.GetHeaderPos(0).isX);
  EXPECT_EQ(b.GetFooterPos(0).value, 300);
  EXPECT_FALSE(b.GetFooterPos(0).isX);
  a.SetHeaderPos(0, Position(100, false));
  EXPECT_EQ(a.GetCSData()->GetTables()[0]->GetTS()->GetHeaderOffset(), 0);
  // Bands are stored as offsets from the table's edges, the footer from its bottom: 290 - 300 =
  // -10. A footer at 301 would lie below the table and is refused, as is a header above its top.
  a.SetFooterPos(0, Position(290, false));
  EXPECT_EQ(b.GetFooterPos(0).value, 290);
  EXPECT_EQ(a.GetCSData()->GetTables()[0]->GetTS()->GetFooterOffset(), -10);
  EXPECT_EQ(Thrown([&] { a.SetFooterPos(0, Position(301, false)); }),
            (std::pair<std::string, std::wstring>{"WRT::wrongParam", L"301"}));
  EXPECT_EQ(ThrownCode([&] { a.SetHeaderPos(0, Position(99.5, false)); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { a.SetHeaderPos(0, Position(std::nan(""), false)); }), "WRT::wrongParam");
  a.SetHeaderPos(0, Position(130, false));
  EXPECT_EQ(b.GetHeaderPos(0).value, 130);
  // Moving the table down by 20 points moves both bands with it.
  a.SetTableY2(0, 320);
  // The table is now 120 to 320. The stored offsets 30 and -10 give 120 + 30 = 150 and 320 - 10 =
  // 310.
  a.SetTableY1(0, 120);
  EXPECT_EQ(a.GetHeaderPos(0).value, 150);
  EXPECT_EQ(a.GetFooterPos(0).value, 310);
  // A wrong axis, then a bad table number (checked first, with the count).
  EXPECT_EQ(Thrown([&] { a.SetHeaderPos(0, Position(5, true)); }),
            (std::pair<std::string, std::wstring>{"WRT::wrongParam", L"5"}));
  // Thrown gives only the first datum, so this check catches the error itself to read the table
  // number and the number of tables. ADD_FAILURE covers the case where nothing is thrown.
  try {
    a.SetFooterPos(1, Position(5, true));
    ADD_FAILURE();
  } catch (const KOB::Errors& errors) {
    EXPECT_EQ(errors.back().GetData1(), L"1");
    EXPECT_EQ(errors.back().GetData2(), L"1");
  }
  EXPECT_EQ(ThrownCode([&] { a.GetHeaderMode(1); }), "WRT::wrongParam");
  // Modes, checked and shared by the range.
  EXPECT_EQ(a.GetHeaderMode(0), TableStructure::cutAll);
  a.SetHeaderMode(0, TableStructure::keepMain);
  a.SetFooterMode(0, TableStructure::cutMain);
  EXPECT_EQ(b.GetHeaderMode(0), TableStructure::keepMain);
  EXPECT_EQ(b.GetFooterMode(0), TableStructure::cutMain);
  EXPECT_EQ(ThrownCode([&] { a.SetFooterMode(0, static_cast<TableStructure::HeaderFooterMode>(3)); }),
            "WRT::outOfRange");
  EXPECT_EQ(b.GetFooterMode(0), TableStructure::cutMain);
  // A structure shared by name carries its bands to another range's table.
  a.SetTSName(0, L"Shared");
  // This table has other limits, 50 to 150, so the shared offsets land elsewhere: the footer at
  // 315 - 320 = -5 gives 145, and the header offset 30 gives 80.
  ASSERT_EQ(c.AddTableRaw(50, 150), 0u);
  c.SetTSName(0, L"Shared");
  a.SetFooterPos(0, Position(315, false));
  EXPECT_EQ(c.GetFooterPos(0).value, 145);
  EXPECT_EQ(c.GetHeaderPos(0).value, 80);
  // Bands as far as the doubles go stay where they were put.
  const double big = std::numeric_limits<double>::max();
  // At this size a double cannot show a difference of 50 or 120, so taking the offset and adding
  // another table's top gives the same value back. Infinity is refused below.
  a.SetHeaderPos(0, Position(big, false));
  EXPECT_EQ(c.GetHeaderPos(0).value, big);
  a.SetFooterPos(0, Position(std::numeric_limits<double>::lowest(), false));
  EXPECT_EQ(a.GetFooterPos(0).value, std::numeric_limits<double>::lowest());
  EXPECT_EQ(ThrownCode([&] { a.SetFooterPos(0, Position(-std::numeric_limits<double>::infinity(), false)); }),
            "WRT::outOfRange");
  // Outside template mode every form refuses, the axis not looked at.
  TestDocument plain;
  auto outside = plain.AddPage();
  EXPECT_EQ(ThrownCode([&] { outside->GetHeaderPos(0); }), "WRT::operationNotAvailable");
  EXPECT_EQ(ThrownCode([&] { outside->SetHeaderPos(0, Position(5, true)); }), "WRT::operationNotAvailable");
  EXPECT_EQ(ThrownCode([&] { outside->SetFooterMode(0, TableStructure::cutAll); }), "WRT::operationNotAvailable");
}

// --- token descriptions ---

TEST(EnginePageTokenInfos, CachedUntilTheTokensMove) {
  TestDocument doc;
  auto blank = doc.AddPage(600, 800, 0);
  // Starts with three entries, so that an empty result proves the list was cleared and not just
  // left alone.
  TokenInfos out(3);
  blank->GetTokenInfos(out, nullptr);
  EXPECT_TRUE(out.empty());
  // An empty result is cached too: the blank page is not drawn a second time.
  blank->GetTokenInfos(out, nullptr);
  EXPECT_EQ(blank->GetDrawCount(), 1u);

  auto page = doc.AddPage(600, 800, 0);
  page->AddText(u"ab", UnrotatedRect(100, 20, 140, 40), 1, 1);
  page->AddToken(Token::Bitmap, UnrotatedRect(10, 500, 60, 550));
  page->GetTokenInfos(out, nullptr);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, Token::Text);
  EXPECT_EQ(out[0].rect, RectAlt(100, 20, 140, 40));
  EXPECT_EQ(out[1].kind, Token::Bitmap);
  // A token that is not text has no separate glyph area, so both rectangles are the same.
  EXPECT_EQ(out[1].glyphRect, out[1].rect);
  page->GetTokenInfos(out, nullptr);
  EXPECT_EQ(page->GetDrawCount(), 1u);
  // Turned: drawn again, in the turned space.
  page->Rotate(Degs(90));
  page->GetTokenInfos(out, nullptr);
  EXPECT_EQ(page->GetDrawCount(), 2u);
  ASSERT_EQ(out.size(), 2u);
  // Turned by 90 degrees, x = 800 - y and y = x: the y limits 20 and 40 become x 760 to 780, and
  // the x limits 100 and 140 become y.
  EXPECT_EQ(out[0].rect, RectAlt(800 - 40, 100, 800 - 20, 140));
}

TEST(EnginePageTokenInfos, ReversedEdgesComeOutInOrder) {
  TestDocument doc;
  auto page = doc.AddPage(600, 800, 0);
  // Stored right of left and top below bottom: the description puts the
  // smaller value first, in both rectangles.
  page->AddReversedToken(Token::Control, UnrotatedRect(300, 500, 360, 540));
  page->AddReversedToken(Token::Bitmap, UnrotatedRect(10, 60, 50, 90));
  TokenInfos out;
  page->GetTokenInfos(out, nullptr);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, Token::Control);
  EXPECT_EQ(out[0].rect, RectAlt(300, 500, 360, 540));
  EXPECT_EQ(out[0].glyphRect, out[0].rect);
  EXPECT_EQ(out[1].rect, RectAlt(10, 60, 50, 90));
  // And a selection finds the token by its ordered edges.
  page->SetSelections({UnrotatedRect(320, 510, 330, 520)});
  page->GetSelectedTokenInfos(out, nullptr);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Token::Control);
}

TEST(EnginePageTokenInfos, SelectedOnly) {
  TestDocument doc;
  auto page = doc.AddPage(600, 800, 0);
  page->AddText(u"in", UnrotatedRect(100, 20, 140, 40), 1, 1);
  page->AddText(u"edge", UnrotatedRect(200, 20, 240, 40), 1, 2);
  TokenInfos out;
  // Without a selection the answer is known to be empty, so the page is not drawn.
  page->GetSelectedTokenInfos(out, nullptr);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(page->GetDrawCount(), 0u);
  // The selection touches the second token's left edge only.
  page->SetSelections({UnrotatedRect(90, 10, 200, 50)});
  page->GetSelectedTokenInfos(out, nullptr);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].rect, RectAlt(100, 20, 140, 40));
}

TEST(EnginePageTokenInfos, RoomGrowsInHundreds) {
  TestDocument doc;
  auto page = doc.AddPage(600, 800, 0);
  // Lays the tokens out 50 to a row, so that none overlap: number 249 is column 49 of row 4, at x
  // 490 and y 80.
  for (int i = 0; i < 250; ++i)
    page->AddToken(Token::Bitmap, UnrotatedRect(i % 50 * 10, i / 50 * 20, i % 50 * 10 + 5, i / 50 * 20 + 5));
  TokenInfos out;
  page->GetTokenInfos(out, nullptr);
  EXPECT_EQ(out.size(), 250u);
  // 250 entries need three steps of 100. The standard promises only at least the reserved room, so
  // the exact 300 also depends on the library reserving no more.
  EXPECT_EQ(out.capacity(), 300u);
}

// --- hostile ---

TEST(EnginePageHostile, ManySectionsAndColumns) {
  // The height of 1e6 leaves room for 12000 tables at steps of 10, which end near 120000.
  TemplateDoc t(1, {}, 1e6);
  Page& page = *t.P(1);
  for (int i = 0; i < 12000; ++i)
    ASSERT_EQ(page.AddTableRaw(10.0 * i, 10.0 * i + 5), static_cast<size_t>(i));
  EXPECT_EQ(page.GetTablesNum(), 12000u);
  // Each table is 5 high with a gap of 5 after it, so none merge and there are as many rectangles
  // as tables.
  EXPECT_EQ(page.CSToSelections().size(), 12000u);
  page.DeleteAllTables();
  EXPECT_EQ(page.GetTablesNum(), 0u);
  page.AddTable(RectAlt(0, 0, 5000, 50), nullptr);
  // The lines run from 3 to 4500, left of the edge line at 5000. With the two lines the table
  // starts with, at 0 and 5000, that makes 1502.
  for (int c = 1; c <= 1500; ++c)
    page.AddVLRaw(0, 3.0 * c, VertLine::automatic);
  EXPECT_EQ(page.GetVLsNumRaw(0), 1502u);
  EXPECT_EQ(page.GetVertLinesMaxNum(), 1502u);
  for (size_t c = page.GetVLsNumRaw(0) - 1; c >= 1; --c)
    page.DeleteVLRaw(0, c);
  EXPECT_EQ(page.GetVLsNumRaw(0), 1u);
  EXPECT_EQ(ThrownCode([&] { page.DeleteVLRaw(0, 0); }), "WRT::wrongParam");
  // Empty entries in the range's table list (or a table without a
  // structure) are passed over by the widest-table count.
  auto& tables = page.GetCSData()->GetTables();
  tables.insert(tables.begin(), nullptr);
  auto bare = std::make_shared<Section>(900, 950);
  bare->SetTS(nullptr);
  tables.push_back(bare);
  // Only the ordinary table counts, with the one line left to it; the null entry and the section
  // without a structure add nothing.
  EXPECT_EQ(page.GetVertLinesMaxNum(), 1u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
