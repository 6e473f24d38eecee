#include "tests/engine/EngineTestSupport.h"

#include "engine/page/Page.h"

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

const std::wstring kDelimiters = L" ,.:;<>{}[]()-";

// Each word one token on its own row; 10 points per character, 20 points high.
std::shared_ptr<GivenTokensPage> AddWords(TestDocument& doc, const std::vector<std::u16string>& words, int rotation = 0) {
  auto page = doc.AddPage(600, 800, rotation);
  int32_t row = 1;
  for (const std::u16string& w : words) {
    const double y = 20.0 * row;
    page->AddText(w, UnrotatedRect(100, y, 100 + 10.0 * static_cast<double>(w.size()), y + 20), row, 1);
    ++row;
  }
  return page;
}

struct Hit {
  PageNo page;
  RectAlt rect;
};

// One full run from page, as the search thread makes it.
std::vector<Hit> FullRun(TestDocument& doc, PageNo page, const std::wstring& query, bool matchCase = false,
                         bool wholeWords = false, bool contentOrder = true) {
  std::vector<Hit> hits;
  for (int guard = 0; guard < 1000; ++guard) {
    const RectAlt r = doc.Search(page, query, matchCase, wholeWords, contentOrder, kDelimiters, nullptr);
    if (r == RectAlt())
      break;
    hits.push_back({page, r});
  }
  return hits;
}

TEST(EngineSearch, RefusedArguments) {
  TestDocument doc;
  AddWords(doc, {u"abc"});
  PageNo page = 0;
  try {
    doc.Search(page, L"a", false, false, true, kDelimiters, nullptr);
    ADD_FAILURE();
  } catch (const KOB::Errors& e) {
    EXPECT_EQ(CodeOf(e), "WRT::wrongParam");
    EXPECT_EQ(e.back().GetData1(), L"0");
  }
  page = 2;
  EXPECT_EQ(ThrownCode([&] { doc.Search(page, L"a", false, false, true, kDelimiters, nullptr); }), "WRT::wrongParam");
  page = 1;
  EXPECT_EQ(ThrownCode([&] { doc.Search(page, L"", false, false, true, kDelimiters, nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { doc.LoadPagePOIs(2, L"a", false, false, true, kDelimiters, nullptr); }),
            "WRT::wrongParam");
}

TEST(EngineSearch, OverlappingHitsAndTheirBoxes) {
  TestDocument doc;
  AddWords(doc, {u"aaaa", u"xaay"});
  const std::vector<Hit> hits = FullRun(doc, 1, L"aa");
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].rect, RectAlt(100, 20, 120, 40));
  EXPECT_EQ(hits[1].rect, RectAlt(110, 20, 130, 40));
  EXPECT_EQ(hits[2].rect, RectAlt(120, 20, 140, 40));
  EXPECT_EQ(hits[3].rect, RectAlt(110, 40, 130, 60));
}

TEST(EngineSearch, CaseWholeWordsAndUnicodeFolding) {
  TestDocument doc;
  AddWords(doc, {u"ABC", u"abc", u"(cat)", u"cats", u"cat", u"\u00c9t\u00e9", u"a b"});
  EXPECT_EQ(FullRun(doc, 1, L"abc").size(), 2u);
  EXPECT_EQ(FullRun(doc, 1, L"abc", true).size(), 1u);
  EXPECT_EQ(FullRun(doc, 1, L"cat", false, true).size(), 2u);
  EXPECT_EQ(FullRun(doc, 1, L"cat", false, false).size(), 3u);
  // 'é' finds 'É' and 'é', whatever the process's locale.
  EXPECT_EQ(FullRun(doc, 1, L"\u00e9").size(), 2u);
  EXPECT_EQ(FullRun(doc, 1, L"\u00e9", true).size(), 1u);
  // Matching stays inside one token: the blank must be in the token.
  EXPECT_EQ(FullRun(doc, 1, L"a b").size(), 1u);
  EXPECT_EQ(FullRun(doc, 1, L"abc cat").size(), 0u);
}

TEST(EngineSearch, WrapsOnceWithOneEmptyRectangle) {
  TestDocument doc;
  AddWords(doc, {u"one hit"});
  AddWords(doc, {u"nothing"});
  auto third = AddWords(doc, {u"hit", u"hit"});
  PageNo page = 2;
  std::vector<PageNo> pages;
  RectAlt r;
  for (int i = 0; i < 4; ++i) {
    r = doc.Search(page, L"hit", false, false, true, kDelimiters, nullptr);
    pages.push_back(page);
    if (r == RectAlt())
      break;
  }
  // Page 3 twice, then page 1 after the wrap, then the empty rectangle back at the start.
  EXPECT_EQ(pages, (std::vector<PageNo>{3, 3, 1, 2}));
  EXPECT_EQ(r, RectAlt());
  // The next call starts over on the start page.
  r = doc.Search(page, L"hit", false, false, true, kDelimiters, nullptr);
  EXPECT_EQ(page, 3u);
  EXPECT_NE(r, RectAlt());
  // Each page was drawn once for the query.
  EXPECT_EQ(third->GetDrawCount(), 1u);
}

TEST(EngineSearch, OnePageDocument) {
  TestDocument doc;
  AddWords(doc, {u"xx", u"xx"});
  PageNo page = 1;
  std::vector<bool> found;
  for (int i = 0; i < 4; ++i)
    found.push_back(doc.Search(page, L"xx", false, false, true, kDelimiters, nullptr) != RectAlt());
  EXPECT_EQ(found, (std::vector<bool>{true, true, false, true}));
}

TEST(EngineSearch, PagePassedOutOfTurnStartsThere) {
  TestDocument doc;
  AddWords(doc, {u"q1", u"q2"});
  AddWords(doc, {u"q3"});
  AddWords(doc, {u"q4", u"q5"});
  PageNo page = 1;
  RectAlt first = doc.Search(page, L"q", false, false, true, kDelimiters, nullptr);
  EXPECT_EQ(first.y1, 20);
  // The caller jumps to page 3: its first hit, not the second, and the run now starts there.
  page = 3;
  RectAlt jumped = doc.Search(page, L"q", false, false, true, kDelimiters, nullptr);
  EXPECT_EQ(page, 3u);
  EXPECT_EQ(jumped.y1, 20);
  std::vector<PageNo> pages;
  for (int i = 0; i < 10; ++i) {
    if (doc.Search(page, L"q", false, false, true, kDelimiters, nullptr) == RectAlt())
      break;
    pages.push_back(page);
  }
  EXPECT_EQ(pages, (std::vector<PageNo>{3, 1, 1, 2}));
  EXPECT_EQ(page, 3u);
  EXPECT_EQ(doc.GetSearchProgress(3), 1u);
  EXPECT_EQ(doc.GetSearchProgress(1), 2u);
  // Every page holds its hits now. Two hits taken on page 1, then a jump to
  // page 3: its first hit, not the third (which it does not have, so that
  // the count of page 1 would skip both of its hits).
  page = 1;
  EXPECT_EQ(doc.Search(page, L"q", false, false, true, kDelimiters, nullptr).y1, 20);
  EXPECT_EQ(doc.Search(page, L"q", false, false, true, kDelimiters, nullptr).y1, 40);
  EXPECT_EQ(page, 1u);
  page = 3;
  const RectAlt again = doc.Search(page, L"q", false, false, true, kDelimiters, nullptr);
  EXPECT_EQ(page, 3u);
  EXPECT_EQ(again.y1, 20);
}

TEST(EngineSearch, RotationAndContentOrder) {
  TestDocument doc;
  auto page = AddWords(doc, {u"find"});
  PageNo n = 1;
  const RectAlt upright = doc.Search(n, L"find", false, false, true, kDelimiters, nullptr);
  EXPECT_EQ(upright, RectAlt(100, 20, 140, 40));
  // Content order: the cache stays, only the returned rectangle turns.
  page->Rotate(KOB::RightAnglesDegs(90, true));
  EXPECT_EQ(page->poiText, L"find");
  EXPECT_EQ(doc.Search(n, L"find", false, false, true, kDelimiters, nullptr), RectAlt());
  const RectAlt turned = doc.Search(n, L"find", false, false, true, kDelimiters, nullptr);
  EXPECT_EQ(turned, RectAlt(800 - 40, 100, 800 - 20, 140));
  EXPECT_EQ(page->GetDrawCount(), 1u);
  // Reading order: a rotation drops the cache and the page is drawn again.
  n = 1;
  doc.Search(n, L"find", false, false, false, kDelimiters, nullptr);
  const unsigned draws = page->GetDrawCount();
  page->Rotate(KOB::RightAnglesDegs(90, true));
  EXPECT_EQ(page->GetRotation().degrees, 180);
  EXPECT_TRUE(page->poiText.empty());
  n = 1;
  const RectAlt half = doc.Search(n, L"find", false, false, false, kDelimiters, nullptr);
  EXPECT_EQ(page->GetDrawCount(), draws + 1);
  EXPECT_EQ(half, RectAlt(600 - 140, 800 - 40, 600 - 100, 800 - 20));
}

TEST(EngineSearch, FailuresAndCancellationResetThePage) {
  TestDocument doc;
  AddWords(doc, {u"a"});
  auto failing = AddWords(doc, {u"a"});
  failing->SetFailDrawing(true);
  PageNo page = 1;
  EXPECT_NE(doc.Search(page, L"a", false, false, true, kDelimiters, nullptr), RectAlt());
  EXPECT_EQ(ThrownCode([&] { doc.Search(page, L"a", false, false, true, kDelimiters, nullptr); }), "WRT::pdfSyntax");
  EXPECT_TRUE(failing->poiText.empty());
  failing->SetFailDrawing(false);
  RecordingMonitor monitor;
  monitor.abortAtPoll = 1;
  page = 2;
  EXPECT_EQ(ThrownCode([&] { doc.Search(page, L"a", false, false, true, kDelimiters, &monitor); }), "KOB::aborted");
  EXPECT_EQ(monitor.shows, monitor.ends);
  EXPECT_TRUE(failing->poiText.empty());
  EXPECT_NE(doc.Search(page, L"a", false, false, true, kDelimiters, nullptr), RectAlt());
}

TEST(EngineSearch, ResetSearchStartsANewRun) {
  TestDocument doc;
  for (int i = 0; i < 6; ++i)
    AddWords(doc, {u"w"});
  PageNo page = 1;
  doc.Search(page, L"w", false, false, true, kDelimiters, nullptr);
  doc.ResetSearch();
  for (PageNo p = 1; p <= 6; ++p)
    EXPECT_TRUE(doc.GetPage(p)->poiText.empty());
  page = 5;
  doc.Search(page, L"w", false, false, true, kDelimiters, nullptr);
  EXPECT_EQ(page, 5u);
  EXPECT_EQ(doc.GetSearchProgress(5), 1u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
