/*
 * Exercises the engine's document through TestDocument: page lookup, selections, the lock, option
 * changes, page geometry, and the checks that conversions make before they write. ThrownCode runs
 * a callable and gives the code of the error it threw, or an empty string when it threw none, so
 * refusals and successes are compared the same way. Many tests first put stale data into an output
 * argument or a page cache, then check whether the call dropped it. Page numbers count from 1
 * throughout.
 */
#include "tests/engine/EngineTestSupport.h"

#include "engine/ConversionPages.h"
#include "engine/page/Page.h"

#include <algorithm>
#include <functional>
#include <future>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

TEST(EngineDocument, EmptyDocument) {
  TestDocument doc;
  EXPECT_FALSE(doc.IsAnythingSelected());
  EXPECT_EQ(doc.GetSelectedPagesNum(), 0u);
  EXPECT_TRUE(doc.GetSelectedPageNos().empty());
  // The entry for page 3 is a leftover from the caller. It has to be gone afterwards, because
  // GetSelections replaces the map's content and does not add to it.
  DocSelections selections;
  selections[3] = Selections();
  doc.GetSelections(selections);
  EXPECT_TRUE(selections.empty());
  EXPECT_EQ(ThrownCode([&] { doc.GetPage(1); }), "WRT::outOfRange");
  std::wstring out;
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToTXT(out, nullptr, nullptr); }), "WRT::operationNotAvailable");
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToXLSX(L"x.xlsx", nullptr); }), "WRT::operationNotAvailable");
}

TEST(EngineDocument, TheLockIsRecursiveAndHeldAgainstOtherThreads) {
  TestDocument doc;
  // The host nests its own locked sections.
  doc.Lock();
  // The owning thread succeeds again and now holds the lock twice, so two Unlock calls are needed
  // before another thread can take it.
  EXPECT_TRUE(doc.TryLock());
  const auto tryElsewhere = [&] {
    // std::launch::async forces a separate thread, which a recursive lock needs to show a refusal.
    // get() waits for the answer, and a successful probe releases the lock on the thread that took
    // it, so no probe affects the next one.
    return std::async(std::launch::async, [&] {
             const bool taken = doc.TryLock();
             if (taken)
               doc.Unlock();
             return taken;
           })
        .get();
  };
  EXPECT_FALSE(tryElsewhere());
  doc.Unlock();
  // Two levels minus one Unlock leaves one, so the lock is still closed to others.
  EXPECT_FALSE(tryElsewhere());
  doc.Unlock();
  EXPECT_TRUE(tryElsewhere());
}

TEST(EngineDocument, PagesAndSelections) {
  TestDocument doc;
  for (int i = 0; i < 4; ++i)
    doc.AddPage();
  EXPECT_EQ(doc.GetPagesNum(), 4u);
  // With four pages the valid numbers are 1 to 4. 0 and 5 are the nearest values outside on either
  // side.
  EXPECT_EQ(ThrownCode([&] { doc.GetPage(0); }), "WRT::outOfRange");
  EXPECT_EQ(ThrownCode([&] { doc.GetPage(5); }), "WRT::outOfRange");
  EXPECT_TRUE(doc.GetPage(4));
  doc.Select();
  EXPECT_EQ(doc.GetSelectedPagesNum(), 4u);
  doc.ClearSelections();
  EXPECT_FALSE(doc.IsAnythingSelected());
  // Page 4 is selected before page 2 on purpose: the numbers must come back in ascending order,
  // not in the order of selection.
  doc.GetPage(4)->SetSelections({UnrotatedRect(0, 0, 10, 10)});
  doc.GetPage(2)->SetSelections({UnrotatedRect(1, 1, 2, 2), UnrotatedRect(3, 3, 4, 4)});
  EXPECT_EQ(doc.GetSelectedPageNos(), (std::vector<uint32_t>{2, 4}));
  DocSelections selections;
  doc.GetSelections(selections);
  ASSERT_EQ(selections.size(), 2u);
  EXPECT_EQ(selections[2].size(), 2u);
  // The list starts with an entry for page 1. Two entries afterwards, for pages 2 and 4, show that
  // the conversion empties the list before filling it.
  ConversionPages pages;
  pages.push_back({doc.GetPage(1), Selections()});
  DocSelectionsToConversionPages(&doc, selections, pages);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].page, doc.GetPage(2));
  EXPECT_EQ(pages[1].page, doc.GetPage(4));
  // The copies stay when the page's selection changes afterwards.
  doc.GetPage(2)->ClearSelections();
  EXPECT_EQ(pages[0].selections.size(), 2u);
  // A null document is no error here; it yields an empty list, even though the selections are not
  // empty.
  DocSelectionsToConversionPages(nullptr, selections, pages);
  EXPECT_TRUE(pages.empty());
  // Page 9 does not exist in a document of four pages, so the selections can't be turned into
  // pages and the call throws.
  selections[9] = Selections(1, UnrotatedRect(0, 0, 1, 1));
  EXPECT_EQ(ThrownCode([&] { DocSelectionsToConversionPages(&doc, selections, pages); }), "WRT::outOfRange");
}

TEST(EngineDocument, DocInfoOfTheBaseClass) {
  TestDocument doc;
  DocInfo info;
  // The old title must not survive a call that has nothing to report.
  info.Title = L"old";
  doc.GetDocInfo(info);
  EXPECT_TRUE(info.Title.empty() && info.Author.empty() && info.Producer.empty());
  EXPECT_FALSE(info.CreationDate.Present);
  // The base class sets the date fields to zero, which differs from a newly constructed DocInfo,
  // whose year is 1900 and day is 1. Present is what tells a real date from either.
  EXPECT_EQ(info.CreationDate.Year, 0);
  EXPECT_EQ(info.ModDate.Month, 0);
  DocInfo fresh;
  EXPECT_EQ(fresh.CreationDate.Year, 1900);
  EXPECT_EQ(fresh.CreationDate.Day, 1);
}

TEST(EngineDocument, SetOptions) {
  TestDocument doc;
  auto page = doc.AddPage();
  page->SetSelections({UnrotatedRect(1, 2, 3, 4)});
  page->poiText = L"x";
  // The result is ignored; the call is made for its effect, so that the later calls can tell
  // whether SetOptions dropped the token descriptions.
  DescriptionsHeld(*page);
  doc.SetOptions(Options());
  EXPECT_EQ(page->GetSelections()[0], UnrotatedRect(1, 2, 3, 4));
  EXPECT_EQ(page->poiText, L"x");
  EXPECT_TRUE(DescriptionsHeld(*page));
  // A new scale carries the selections along, so (1, 2, 3, 4) at scale 2 becomes (2, 4, 6, 8). The
  // search text and the descriptions are dropped instead.
  Options doubled;
  doubled.SetScale(2);
  doc.SetOptions(doubled);
  EXPECT_EQ(page->GetSelections()[0], UnrotatedRect(2, 4, 6, 8));
  EXPECT_TRUE(page->poiText.empty());
  EXPECT_FALSE(DescriptionsHeld(*page));
  EXPECT_EQ(doc.GetOptions().GetScale(), 2);
  // Copying the doubled options leaves the forced spaces as the one difference. That change
  // outdates the descriptions but not the search text, which is set again here because the new
  // scale cleared it.
  Options forced = doubled;
  forced.SetForceSpaces(false);
  page->poiText = L"y";
  doc.SetOptions(forced);
  EXPECT_FALSE(DescriptionsHeld(*page));
  EXPECT_EQ(page->poiText, L"y");
  // The setters refuse bad values themselves, before a document is involved.
  EXPECT_EQ(ThrownCode([] { Options().SetScale(0); }), "WRT::outOfRange");
  EXPECT_EQ(ThrownCode([] { Options().SetNumOfSpacesForGlyphGap(3); }), "WRT::outOfRange");
}

// In template mode an option that would turn the pages fails, but only once
// the token descriptions and the search hits it outdates are gone.
TEST(EngineDocument, SetOptionsInTemplateMode) {
  TestDocument doc;
  auto page = doc.AddPage();
  // An empty code means that the call did not throw. The rest of the test has no meaning outside
  // template mode, hence the ASSERT.
  ASSERT_EQ(ThrownCode([&] { doc.EnableCSMode(Document::forecastNone, false, false, false, nullptr); }), "");
  ASSERT_TRUE(doc.IsCSModeEnabled());
  ASSERT_EQ(ThrownCode([&] { DescriptionsHeld(*page); }), "");
  struct Case {
    const char* what;
    // Applied to a copy of the document's current options, so each case differs from them in one
    // setting.
    std::function<void(Options&)> change;
    const char* code; // null: accepted
  };
  // Scale comes last because it is the accepted case and really changes the document; the refused
  // ones leave the options as they were. ConvertInvisibleText is flipped, not set, so it is a
  // change whatever its current value.
  const Case cases[] = {
      {"ConvertInvisibleText", [](Options& o) { o.SetConvertInvisibleText(!o.GetConvertInvisibleText()); },
       "WRT::operationNotAvailable"},
      {"PageAutoRotationThreshold", [](Options& o) { o.SetPageAutoRotationThreshold(0); },
       "WRT::operationNotAvailable"},
      {"Scale", [](Options& o) { o.SetScale(2); }, nullptr},
  };
  for (const Case& c : cases) {
    const Options old = doc.GetOptions();
    Options changed = old;
    c.change(changed);
    page->poiText = L"x";
    DescriptionsHeld(*page);
    if (c.code) {
      EXPECT_EQ(ThrownCode([&] { doc.SetOptions(changed); }), c.code) << c.what;
      // A refused call must not store part of the new options, although it may already have
      // dropped the page's caches.
      EXPECT_EQ(doc.GetOptions().GetConvertInvisibleText(), old.GetConvertInvisibleText()) << c.what;
      EXPECT_EQ(doc.GetOptions().GetPageAutoRotationThreshold(), old.GetPageAutoRotationThreshold()) << c.what;
    } else {
      doc.SetOptions(changed);
      EXPECT_EQ(doc.GetOptions().GetScale(), 2) << c.what;
    }
    // Scale and ConvertInvisibleText drop the descriptions and the hits, also
    // when the call then fails; the rotation threshold drops neither.
    const bool hitsDropped = std::string(c.what) != "PageAutoRotationThreshold";
    EXPECT_EQ(page->poiText.empty(), hitsDropped) << c.what;
    EXPECT_EQ(DescriptionsHeld(*page), !hitsDropped) << c.what;
  }
}

// The footer distance from the page's bottom becomes a position from its top,
// at least a point below the header.
TEST(EngineDocument, InitPageRangePropsTurnsTheFooterIntoAPositionFromTheTop) {
  struct Case {
    double header, footer, y1, y2, expected;
  };
  // The expected value is the larger of height minus footer and header plus one. In the second row
  // 792 - 790 = 2 lies above the header at 12, so 12 + 1 = 13 wins. In the third the height is 892
  // - 100 = 792, which gives 780 again. In the last 0 - 0 = 0 is raised to 1.
  const Case cases[] = {
      {12, 12, 0, 792, 780},   // a letter page
      {12, 790, 0, 792, 13},   // past the header: one point below it
      {12, 12, 100, 892, 780}, // only the height counts
      {0, 0, 0, 0, 1},         // an empty page
  };
  for (const Case& c : cases) {
    PageRangePropsBase defaults;
    defaults.SetUseFooter(true);
    defaults.SetHeaderPos(c.header);
    defaults.SetFooterPos(c.footer);
    PageRangePropsBase props;
    InitPageRangeProps(props, defaults, RectAlt(0, c.y1, 612, c.y2));
    EXPECT_EQ(props.GetFooterPos(), c.expected) << c.footer << " on " << c.y2 - c.y1;
    EXPECT_EQ(props.GetHeaderPos(), c.header);
    EXPECT_TRUE(props.GetUseFooter());
  }
}

TEST(EngineDocument, EntryPointsCheckBeforeTheirWriters) {
  TestDocument doc;
  doc.AddPage();
  // Both outputs start with stale content, so finding them empty shows that a refused call clears
  // them too.
  std::vector<std::wstring> files = {L"stale"};
  KOB::U8String out(reinterpret_cast<const unsigned char*>("stale"));
  // Nothing selected.
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToRTF(out, nullptr); }), "WRT::operationNotAvailable");
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToPNG(L"/tmp", L"a.png", files, nullptr); }), "WRT::operationNotAvailable");
  EXPECT_TRUE(files.empty());
  // Searchable PDF: no OCR, before every other check.
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToSearchablePDF(L"/tmp/x.pdf", nullptr); }), "WRT::featureNotAvailable");
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToSearchablePDF(nullptr); }), "WRT::featureNotAvailable");
  // From here on a page is selected, so the calls below get past the selection check and meet
  // their own.
  doc.Select();
  const std::string dir = MakeScratchDir("entry");
  // Widens the path byte by byte, which is right for ASCII paths only.
  const std::wstring folder(dir.begin(), dir.end());
  // Each entry point with its answer: a file made (""), or the refusal,
  // which comes before anything is written. The test pages are not drawn
  // from a PDF: the picture writers refuse them; the layout XML writes their
  // text and, without a drawing, no background picture.
  struct Call {
    std::function<void()> run;
    const char* code;
    // The names the call leaves in the folder, separated by line breaks; null for a refusal.
    const char* made;
  };
  // All rows write to the same folder, so the names must differ: the XML document is b.xml because
  // the spreadsheet takes a.xml. The XML document also leaves a b_files folder, hence its two
  // names.
  std::vector<Call> calls = {
      {[&] { doc.ConvertToRTF(folder + L"/a.rtf", nullptr, Document::rtfSimple); }, "", "a.rtf"},
      {[&] { doc.ConvertToDWG(folder, L"a.dwg", files, nullptr); }, "WRT::featureNotAvailable", nullptr},
      {[&] { doc.ConvertToHTML(folder + L"/a.html", files, nullptr, Document::PageImages); }, "WRT::wrongParam",
       nullptr},
      {[&] { doc.ConvertToXMLDocument(folder + L"/b.xml", files, nullptr); }, "", "b.xml\nb_files"},
      {[&] { doc.ConvertToODP(folder + L"/a.odp", nullptr); }, "", "a.odp"},
      {[&] { doc.ConvertToXMLSpreadsheet(folder + L"/a.xml", nullptr); }, "", "a.xml"},
      {[&] { doc.ConvertToBMP(folder, L"a.bmp", files, nullptr); }, "WRT::wrongParam", nullptr},
      {[&] { doc.ConvertToTIFFMultipage(folder, L"a.tif", files, nullptr); }, "WRT::wrongParam", nullptr},
      {[&] { doc.ConvertToODS(folder + L"/a.ods", nullptr); }, "", "a.ods"},
  };
  std::string listing;
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(ThrownCode(calls[i].run), calls[i].code) << i;
    // The rows share one file list, so a refusal has to leave it empty whatever an earlier row put
    // there.
    if (calls[i].made)
      listing += std::string(calls[i].made) + "\n";
    else
      EXPECT_TRUE(files.empty()) << i;
  }
  std::vector<std::string> names;
  // Splits at the line breaks, so that a row with two names counts as two before sorting.
  for (size_t at = 0, end; (end = listing.find('\n', at)) != std::string::npos; at = end + 1)
    names.push_back(listing.substr(at, end - at));
  std::sort(names.begin(), names.end());
  std::string sorted;
  for (const std::string& name : names)
    sorted += name + "\n";
  // ls -A also shows names that start with a dot, so anything left behind by a refused call breaks
  // the comparison.
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), sorted);
  // Template previews and the database road need template mode.
  Preview preview(2);
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToStructPreview(preview, nullptr, PageRange{0, 5}); }),
            "WRT::operationNotAvailable");
  // The preview was constructed with 2, so being empty now shows that it was cleared despite the
  // refusal.
  EXPECT_TRUE(preview.empty());
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToDB(nullptr, nullptr); }), "WRT::operationNotAvailable");
}

TEST(EngineDocument, PageGeometryInDisplayRotation) {
  TestDocument doc;
  // An unrotated page of 200 by 100 with a quarter turn is displayed 100 wide and 200 high.
  auto page = doc.AddPage(200, 100, 90);
  EXPECT_EQ(page->GetRect(), RectAlt(0, 0, 100, 200));
  // A point (x, y) goes to (100 - y, x). The y range 20 to 25 becomes the x range 75 to 80, with
  // its ends swapped, and the x range 10 to 30 becomes the y range.
  const UnrotatedRect r(10, 20, 30, 25);
  // A quarter turn clockwise: the unrotated top left goes to the top right.
  EXPECT_EQ(page->GetMatrix().Transform(r), RectAlt(75, 10, 80, 30));
  for (int rotation : {0, 90, 180, 270}) {
    auto p = doc.AddPage(200, 100, rotation);
    EXPECT_EQ(p->GetInvertedMatrix().Transform(p->GetMatrix().Transform(r)), r) << rotation;
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
