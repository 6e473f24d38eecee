// The table structure calculator: construction, the one renumbering of set
// references, column set editing and folding, segment registration, token
// column lookups, line tests and the single-row column check.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;

ColumnData Set(std::vector<std::pair<int, int>> columns, int align = -1, int flag = 0) {
  ColumnData s;
  for (const auto& c : columns) {
    s.Lefts.push_back(c.first);
    s.Rights.push_back(c.second);
    s.Aligns.push_back(align);
    s.Flags.push_back(flag);
    s.Lows.push_back(c.first);
    s.Highs.push_back(c.second);
  }
  return s;
}

TableSegment Seg(int top, int bottom, int lines, int set, int page) {
  TableSegment t;
  t.Top = top;
  t.Bottom = bottom;
  t.LineCount = lines;
  t.FirstLineY = top + 1;
  t.ColSet = set;
  t.PageNo = page;
  return t;
}

std::vector<int> ColSetsOf(const std::vector<TableSegment>& segments) {
  std::vector<int> out;
  for (const TableSegment& s : segments)
    out.push_back(s.ColSet);
  return out;
}

// A tokenizer over a 600 x 800 page (number 1) whose reading-order list is
// the given tokens.
std::unique_ptr<Tokenizer> OnPage(const std::vector<Token*>& chain) {
  auto tz = SequentialOf(chain);
  tz->Page = EngineTest::DocumentPage(600, 800, 0);
  return tz;
}

// A text token on line `line` (row) at y = 20 * line.
TextToken* Word(const std::u16string& text, float x, int line, float step = 5, bool number = false) {
  TextToken* t = MakeText(text, x, step, 20.0f * line, 8);
  t->row = line;
  t->lineY = 20 * line;
  t->isNumber = number;
  return t;
}

TEST(ForecastStructCalc, ConstructionAndStartValues) {
  Options options;
  EXPECT_EQ(ErrorOf([&] { ForecastStructCalc calc(nullptr, options); }).substr(0, 15), "WRT::wrongParam");
  try {
    ForecastStructCalc calc(nullptr, options);
    ADD_FAILURE() << "a null tokenizer was taken";
  } catch (const KOB::Errors& e) {
    ASSERT_EQ(e.size(), 1u);
    EXPECT_TRUE(e.IsLastErrorText("WRT::wrongParam"));
    EXPECT_STREQ(e[0].GetFunction(), "Brevanteclor::WRT::ForecastStructCalc::ForecastStructCalc(Brevanteclor::WRT::"
                                     "Tokenizer*, const Brevanteclor::WRT::Options&)");
    EXPECT_EQ(e[0].GetLine(), 42);
  }
  options.SetEuropNumbers(true);
  auto tz = MakeTokenizer({});
  ForecastStructCalc calc(tz.get(), options);
  options.SetEuropNumbers(false); // read once, at construction
  EXPECT_TRUE(calc.EuropNumbers);
  EXPECT_TRUE(calc.ColSets.empty() && calc.Segments.empty() && calc.Bands.empty() && calc.BandGroups.empty() &&
              calc.Bands2.empty() && calc.BandGroups2.empty() && calc.TotalsSegments.empty() &&
              calc.LooseTotalsSegments.empty() && calc.TableExtents.empty() && calc.SavedRows.empty() &&
              calc.CollectedSegments.empty());
  EXPECT_EQ(calc.GridUnitsPerPoint, 10);
  EXPECT_EQ(calc.GapUnit, 90);
  EXPECT_EQ(calc.MinSegmentLines, 5);
  EXPECT_EQ(calc.NearFactor, 2.25);
  EXPECT_EQ(calc.MaxPagesBack, 50);
  EXPECT_EQ(calc.MaxPagesBackShort, 5);
  EXPECT_EQ(calc.GapLinesAllowance, 4.0);
  EXPECT_EQ(calc.SegmentLookAhead, 3);
  EXPECT_EQ(calc.XTolerance, 2);
  EXPECT_EQ(calc.LastStructEndY, -1);
  EXPECT_EQ(calc.FittedSegment, -1);
  EXPECT_EQ(calc.GapMark, -1);
  EXPECT_EQ(calc.TopLimitY, 0);
  EXPECT_TRUE(calc.MayBuildStruct);
  EXPECT_EQ(calc.CalcMode, 1);
  EXPECT_FALSE(calc.UseTokenBoxWidths || calc.RaiseTableTops || calc.TextLayout || calc.CalcVariant);
  EXPECT_EQ(calc.SearchTarget, nullptr);
  calc.SetTextLayout(1);
  EXPECT_TRUE(calc.TextLayout);
  // A fresh column set.
  const ColumnData fresh;
  EXPECT_EQ(fresh.LineHeight, 50);
  EXPECT_EQ(fresh.LinkedSet, -1);
  EXPECT_EQ(fresh.TwinSet, -1);
  EXPECT_EQ(fresh.FirstPageNo, -1);
}

TEST(ForecastStructCalc, GridArithmetic) {
  struct Case {
    float x;
    int grid;
  } cases[] = {
      {12.34f, 123},
      {-12.34f, -123},
      {0.05f, 0},
      {-0.05f, 0},
      {1e30f, 2000000000},
      {-1e30f, -2000000000},
      {std::numeric_limits<float>::infinity(), 2000000000},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ForecastStructCalc::GridX(c.x), c.grid) << c.x;
  EXPECT_EQ(ForecastStructCalc::Half(7), 3);
  EXPECT_EQ(ForecastStructCalc::Half(-7), -3);
  EXPECT_EQ(ForecastStructCalc::Mid(2000000000, 2000000000), 2000000000);
  EXPECT_TRUE(ForecastStructCalc::InRange(5, 9, 1));
  EXPECT_FALSE(ForecastStructCalc::InRange(10, 9, 1));
}

TEST(ForecastStructCalc, MergingSetsRenumbersSegmentsAndRedirectsLinks) {
  struct Case {
    const char* name;
    int a, b;
    std::vector<int> before, after;
  } cases[] = {
      {"kept below removed", 2, 5, {5, 6, 1}, {2, 5, 1}},
      {"kept above removed", 5, 2, {2, 6, 1}, {4, 5, 1}},
  };
  for (const Case& c : cases) {
    std::vector<ColumnData> sets(7);
    for (size_t i = 0; i < sets.size(); ++i)
      sets[i].LineCount = static_cast<int>(i) + 1;
    // Links held by the merged list itself are the caller's business.
    sets[0].LinkedSet = 6;
    sets[1].TwinSet = 6;
    std::vector<ColumnData> refs(3);
    refs[0].LinkedSet = c.b; // redirected to the kept set
    refs[1].LinkedSet = 6;   // above the removed set: left as it is
    refs[2].LinkedSet = 1;
    std::vector<TableSegment> segments;
    for (int s : c.before)
      segments.push_back(Seg(0, 10, 1, s, 1));
    ForecastStructCalc::MergeColSets(c.a, c.b, refs, segments, sets);
    EXPECT_EQ(ColSetsOf(segments), c.after) << c.name;
    ASSERT_EQ(sets.size(), 6u) << c.name;
    const int kept = c.a > c.b ? c.a - 1 : c.a;
    EXPECT_EQ(sets[static_cast<size_t>(kept)].LineCount, c.a + 1 + c.b + 1) << c.name;
    EXPECT_EQ(refs[0].LinkedSet, c.a) << c.name;
    EXPECT_EQ(refs[1].LinkedSet, 6) << c.name;
    EXPECT_EQ(refs[2].LinkedSet, 1) << c.name;
    EXPECT_EQ(sets[0].LinkedSet, 6) << c.name;
    EXPECT_EQ(sets[1].TwinSet, 6) << c.name;
  }
  // Without a replacement the removed set's segments go, and tried pairs
  // naming it too.
  std::vector<ColumnData> sets(3);
  std::vector<TableSegment> segments = {Seg(0, 10, 1, 0, 1), Seg(10, 20, 1, 1, 1), Seg(20, 30, 1, 2, 1)};
  std::vector<TableSegment> bands = {Seg(0, 10, 1, 2, 1)};
  std::vector<std::pair<int, int>> tried = {{0, 1}, {0, 2}, {2, 1}};
  ForecastStructCalc::RemoveColSet(sets, 1, -1, {&segments, &bands}, &tried);
  EXPECT_EQ(ColSetsOf(segments), (std::vector<int>{0, 1}));
  EXPECT_EQ(ColSetsOf(bands), (std::vector<int>{1}));
  EXPECT_EQ(tried, (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST(ForecastStructCalc, ListChecker) {
  std::vector<ColumnData> sets(2);
  EXPECT_EQ(ForecastStructCalc::CheckLists(sets, {Seg(0, 10, 1, 0, 1), Seg(10, 20, 1, 1, 2)}), "");
  struct Case {
    const char* name;
    std::function<void(std::vector<ColumnData>&, std::vector<TableSegment>&)> spoil;
  } cases[] = {
      {"lists of different lengths", [](auto& s, auto&) { s[0].Lefts.push_back(1); }},
      {"linked set 2 out of range", [](auto& s, auto&) { s[1].LinkedSet = 2; }},
      {"twin set -2 out of range", [](auto& s, auto&) { s[1].TwinSet = -2; }},
      {"set 2 out of range", [](auto&, auto& g) { g[0].ColSet = 2; }},
      {"out of page and top order", [](auto&, auto& g) { g[1].PageNo = 0; }},
  };
  for (const Case& c : cases) {
    std::vector<ColumnData> s(2);
    std::vector<TableSegment> g = {Seg(0, 10, 1, 0, 1), Seg(10, 20, 1, 1, 2)};
    c.spoil(s, g);
    EXPECT_NE(ForecastStructCalc::CheckLists(s, g).find(c.name), std::string::npos) << c.name;
  }
}

TEST(ForecastStructCalc, DebugBuildsCheckTheListsAfterAPass) {
  Options options;
  auto tz = MakeTokenizer({});
  ForecastStructCalc calc(tz.get(), options);
  calc.ColSets.resize(1);
  calc.Segments = {Seg(0, 10, 1, 0, 1)};
  EXPECT_EQ(ErrorOf([&] { calc.VerifyLists("pass"); }), "");
  calc.Segments[0].ColSet = 3;
#ifndef NDEBUG
  EXPECT_EQ(ErrorOf([&] { calc.VerifyLists("pass"); }).substr(0, 18), "WRT::inconsistency");
#else
  EXPECT_EQ(ErrorOf([&] { calc.VerifyLists("pass"); }), "");
#endif
}

TEST(ForecastStructCalc, ColumnEditing) {
  ColumnData s = Set({{100, 200}}, 3, 1);
  ForecastStructCalc::AddOrWidenColumn(s, 0, 50, 250, 40, 260, 1, 0, false);
  EXPECT_EQ(s.Lefts[0], 50);
  EXPECT_EQ(s.Rights[0], 250);
  EXPECT_EQ(s.Aligns[0], 3); // widening keeps alignment and flag
  EXPECT_EQ(s.Flags[0], 1);
  ForecastStructCalc::AddOrWidenColumn(s, 1, 300, 400, 300, 400, 2, 0, true); // index == count appends
  EXPECT_EQ(s.Count(), 2u);
  EXPECT_TRUE(s.IsConsistent());
  ForecastStructCalc::InsertColumn(s, 0, 0, 10, 0, 10, 0);
  EXPECT_FALSE(s.IsConsistent()); // the caller inserts the alignment
  ForecastStructCalc::WorkColumns r;
  r.Set = Set({{100, 200}});
  r.Extra = {150};
  ForecastStructCalc::AddOrWidenColumnEx(r, 0, 90, 210, 120, 220, -1, 0, false);
  EXPECT_EQ(r.Extra[0], 150);
  EXPECT_EQ(r.Set.Lows[0], 100);
  ForecastStructCalc::AddOrWidenColumnEx(r, 0, 90, 210, 170, 220, -1, 0, false);
  EXPECT_EQ(r.Extra[0], 170);
  EXPECT_EQ(r.Set.Lows[0], 100);
  ColumnData j = Set({{0, 10}, {20, 30}, {40, 50}}, 3, 1);
  j.MergeWithNextColumn(1);
  EXPECT_EQ(j.Lefts, (std::vector<int32_t>{0, 20}));
  EXPECT_EQ(j.Rights, (std::vector<int32_t>{10, 50}));
  EXPECT_EQ(j.Aligns, (std::vector<int32_t>{3, 0}));
  EXPECT_EQ(j.Flags, (std::vector<int32_t>{1, 0}));
  j.MergeWithNextColumn(1); // no next column: nothing
  EXPECT_EQ(j.Count(), 2u);
  j.MergeWithNextColumn(-1); // no column -1: nothing
  EXPECT_EQ(j.Count(), 2u);
}

// A record emptied for the next line is a fresh record in every value,
// whatever it held, so no line takes over what the line before left.
TEST(ForecastStructCalc, ResetRecordIsAFreshRecord) {
  const ColumnData fresh;
  ForecastStructCalc::WorkColumns r;
  r.Set = Set({{100, 200}, {300, 400}}, 3, 1);
  r.Set.LineHeight = 120;
  r.Set.LinkedSet = 4;
  r.Set.TwinSet = 2;
  r.Set.LineCount = 9;
  r.Set.FirstPageNo = 3;
  r.Set.Zone = 1;
  r.Set.TextWidth = 5000;
  r.Extra = {150, 350};
  r.Reset();
  EXPECT_EQ(r.Set.Count(), 0u);
  EXPECT_TRUE(r.Set.IsConsistent());
  EXPECT_TRUE(r.Set.Rights.empty() && r.Set.Aligns.empty() && r.Set.Flags.empty() && r.Set.Lows.empty() &&
              r.Set.Highs.empty());
  EXPECT_TRUE(r.Extra.empty());
  EXPECT_EQ(r.Set.LineHeight, fresh.LineHeight);
  EXPECT_EQ(r.Set.LinkedSet, fresh.LinkedSet);
  EXPECT_EQ(r.Set.TwinSet, fresh.TwinSet);
  EXPECT_EQ(r.Set.LineCount, fresh.LineCount);
  EXPECT_EQ(r.Set.FirstPageNo, fresh.FirstPageNo);
  EXPECT_EQ(r.Set.Zone, fresh.Zone);
  EXPECT_EQ(r.Set.TextWidth, fresh.TextWidth);
  // Filled again, it holds only the new columns.
  ForecastStructCalc::AddOrWidenColumnEx(r, 0, 10, 20, 10, 20, -1, 0, true);
  EXPECT_EQ(r.Set.Lefts, (std::vector<int32_t>{10}));
  EXPECT_EQ(r.Extra, (std::vector<int32_t>{10}));
}

TEST(ForecastStructCalc, FoldColumnIntoSet) {
  auto tz = MakeTokenizer({});
  Options options;
  ForecastStructCalc calc(tz.get(), options);
  struct Case {
    const char* name;
    ColumnData target, source;
    int result, align;
  } cases[] = {
      {"undetermined edges agree: merged, undetermined", Set({{100, 300}}), Set({{102, 298}}), 1, -1},
      {"left edges agree: left aligned", Set({{100, 300}}), Set({{102, 600}}), 1, 1},
      {"right edges agree: right aligned", Set({{100, 300}}), Set({{150, 302}}), 1, 3},
      {"in front: inserted", Set({{500, 700}}), Set({{100, 300}}), 2, -1},
      {"left agrees but reaches the next column: conflict", Set({{100, 300}, {400, 600}}), Set({{100, 420}}), -1, -1},
      {"centred columns with different flags: conflict", Set({{100, 300}}, 2, 1), Set({{110, 290}}, 2, 0), -1, 2},
      {"nothing agrees", Set({{100, 300}}, 2), Set({{250, 500}}, 1), 0, 2},
  };
  for (Case& c : cases) {
    int p = 0, merges = 0, right = 0;
    const int r = calc.FoldColumnIntoSet(c.source, c.target, 0, p, merges, right, 2, 50, false, true);
    EXPECT_EQ(r, c.result) << c.name;
    if (r == 1) {
      EXPECT_EQ(c.target.Aligns[0], c.align) << c.name;
    }
  }
  // Flag mismatch refused unless accepted.
  ColumnData t = Set({{100, 300}}, -1, 1), s = Set({{102, 600}}, -1, 0);
  int p = 0, m = 0, rm = 0;
  EXPECT_EQ(calc.FoldColumnIntoSet(s, t, 0, p, m, rm, 2, 50, false, false), -1);
}

TEST(ForecastStructCalc, FoldColSetIntoSet) {
  auto tz = MakeTokenizer({});
  Options options;
  ForecastStructCalc calc(tz.get(), options);
  const TableSegment seg = Seg(100, 200, 5, -1, 1);
  auto fold = [&](ColumnData S, ColumnData L, int f, bool lone, int minimum, int& shared) {
    std::vector<ColumnData> sets = {L};
    std::vector<TableSegment> segments;
    std::vector<bool> tried;
    ColumnData T = L;
    int right = 0;
    shared = 0;
    return calc.FoldColSetIntoSet(false, 0, shared, right, 0, -1, -1, 2, f, tried, sets, segments, seg, S, T, false,
                                  true, lone, minimum);
  };
  int shared = 0;
  // A single-column source folds only with lone acceptance.
  EXPECT_FALSE(fold(Set({{100, 300}}), Set({{100, 300}}), 0, false, 4, shared));
  EXPECT_TRUE(fold(Set({{100, 300}}), Set({{100, 300}}), 0, true, 4, shared));
  // Line heights: 50 accepts 38 and refuses 37.
  ColumnData S = Set({{100, 300}, {400, 600}}), L = Set({{100, 300}, {400, 600}});
  S.LineHeight = 38;
  EXPECT_TRUE(fold(S, L, 0, false, 4, shared));
  EXPECT_EQ(shared, 2);
  S.LineHeight = 37;
  EXPECT_FALSE(fold(S, L, 0, false, 4, shared));
  // Layout veto while the target lies below the layout bound.
  ColumnData halves = Set({{100, 2900}, {3100, 5900}});
  halves.TextWidth = 6000;
  EXPECT_FALSE(fold(halves, halves, 1, false, 4, shared));
  EXPECT_TRUE(fold(halves, halves, 0, false, 4, shared));
  ColumnData narrow = Set({{100, 400}, {500, 5000}});
  narrow.TextWidth = 6000;
  EXPECT_FALSE(fold(narrow, narrow, 1, false, 4, shared));
  // A five-column source whose first column lies in front of a four-column
  // target: one insertion, shared count 4 less the insertion.
  ColumnData four = Set({{1000, 1200}, {1500, 1700}, {2000, 2200}, {2500, 2700}});
  ColumnData five = Set({{100, 300}, {1000, 1200}, {1500, 1700}, {2000, 2200}, {2500, 2700}});
  EXPECT_TRUE(fold(five, four, 0, false, 4, shared));
  EXPECT_EQ(shared, 3);
  EXPECT_FALSE(fold(five, four, 0, false, 5, shared));
  // Counting changes neither list.
  std::vector<ColumnData> sets = {four};
  std::vector<TableSegment> segments = {Seg(0, 50, 3, 0, 1)};
  EXPECT_EQ(calc.CountSharedColumns(0, -1, -1, 2, four, seg, sets, segments, false, false), 4);
  EXPECT_EQ(sets[0].Lefts, four.Lefts);
  EXPECT_EQ(calc.CountSegmentSharedColumns(0, 0, -1, -1, 2, sets, segments, false, false), 4);
  EXPECT_EQ(calc.CountSegmentSharedColumns(0, 7, -1, -1, 2, sets, segments, false, false), 0);
  EXPECT_EQ(ForecastStructCalc::FindColumnOrderError({0, 50}, {40, 50}), 1);
  EXPECT_EQ(ForecastStructCalc::FindColumnOrderError({0, 40}, {40, 90}), 1);
  EXPECT_EQ(ForecastStructCalc::FindColumnOrderError({}, {}), -1);
}

TEST(ForecastStructCalc, SegmentRegistration) {
  Options options;
  auto tz = OnPage({Word(u"wide text", 50, 1), Word(u"x", 450, 2)});
  ForecastStructCalc calc(tz.get(), options);
  const ColumnData three = Set({{1000, 1500}, {2000, 2500}, {3000, 3500}});
  ForecastStructCalc::WorkColumns current, pending;
  TableSegment segment = Seg(50, 100, 6, -1, 1);
  // The first table: set 0, segment 0, zone by the header limit.
  current.Set = three;
  calc.CloseSegment(calc.ColSets, calc.Segments, current, pending, segment, 2, false, 0, 120, -1);
  ASSERT_EQ(calc.ColSets.size(), 1u);
  ASSERT_EQ(calc.Segments.size(), 1u);
  EXPECT_EQ(calc.ColSets[0].Zone, -1);
  EXPECT_EQ(calc.ColSets[0].LineCount, 6);
  EXPECT_EQ(calc.ColSets[0].FirstPageNo, 1);
  EXPECT_EQ(calc.ColSets[0].TextWidth, ForecastStructCalc::GridX(455.0f - 50.0f));
  EXPECT_EQ(current.Set.Count(), 0u); // reset
  EXPECT_EQ(segment.Top, -1);
  calc.ColSets[0].Zone = 0;
  // Asking changes nothing.
  const auto setsBefore = calc.ColSets.size();
  EXPECT_EQ(calc.RegisterSegment(calc.ColSets, Set({{100, 200}, {5000, 5200}}), calc.Segments, 2, 0,
                                 Seg(110, 150, 4, -1, 1), -1, -1, true),
            -1);
  EXPECT_EQ(calc.ColSets.size(), setsBefore);
  EXPECT_EQ(calc.Segments.size(), 1u);
  // A table that folds into the same set extends the segment.
  current.Set = three;
  segment = Seg(105, 160, 5, -1, 1);
  segment.FirstLineY = 106;
  calc.CloseSegment(calc.ColSets, calc.Segments, current, pending, segment, 2, false, 0, -1, -1);
  ASSERT_EQ(calc.Segments.size(), 1u);
  EXPECT_EQ(calc.Segments[0].Bottom, 160);
  EXPECT_EQ(calc.Segments[0].LineCount, 11);
  EXPECT_EQ(calc.ColSets[0].LineCount, 11);
  // A table of another layout: a new set and a segment right below.
  current.Set = Set({{100, 200}, {5000, 5200}});
  segment = Seg(300, 400, 4, -1, 1);
  calc.CloseSegment(calc.ColSets, calc.Segments, current, pending, segment, 2, false, 0, -1, -1);
  ASSERT_EQ(calc.Segments.size(), 2u);
  EXPECT_EQ(calc.Segments[1].Top, 161);
  EXPECT_EQ(calc.Segments[1].ColSet, 1);
  EXPECT_EQ(ForecastStructCalc::CheckLists(calc.ColSets, calc.Segments), "");
  // Take pending with an empty pending record keeps the current one.
  current.Set = three;
  pending = ForecastStructCalc::WorkColumns();
  segment = Seg(500, 600, 3, -1, 2);
  calc.CloseSegment(calc.ColSets, calc.Segments, current, pending, segment, 2, true, 0, -1, -1);
  EXPECT_EQ(calc.Segments.back().PageNo, 2);
  EXPECT_EQ(calc.ColSets[static_cast<size_t>(calc.Segments.back().ColSet)].Count(), 3u);
}

TEST(ForecastStructCalc, AskingRegistersASegmentTheHeaderZoneNames) {
  // A header-zone table of page 1 with the same rows as the new one on
  // page 2: the header path takes its set, and registers the new segment
  // though the caller only asks.
  Options options;
  auto tz = OnPage({});
  ForecastStructCalc calc(tz.get(), options);
  ColumnData head = Set({{1000, 1500}, {2000, 2500}});
  head.Zone = -1;
  calc.ColSets = {head};
  calc.Segments = {Seg(20, 50, 2, 0, 1)};
  EXPECT_EQ(calc.RegisterSegment(calc.ColSets, Set({{1000, 1500}, {2000, 2500}}), calc.Segments, 2, 0,
                                 Seg(20, 50, 2, -1, 2), 60, -1, true),
            -1);
  ASSERT_EQ(calc.Segments.size(), 2u);
  EXPECT_EQ(calc.Segments[1].ColSet, 0);
  EXPECT_EQ(calc.Segments[1].PageNo, 2);
  EXPECT_EQ(calc.ColSets.size(), 1u);
  EXPECT_EQ(calc.ColSets[0].LineCount, head.LineCount + 2);
}

TEST(ForecastStructCalc, SingleColumnSetNotFoldedOverAGap) {
  Options options;
  auto tz = OnPage({});
  ForecastStructCalc calc(tz.get(), options);
  calc.ColSets = {Set({{1000, 3000}})};
  calc.Segments = {Seg(50, 100, 6, 0, 1)};
  calc.GapMark = 120;
  calc.RegisterSegment(calc.ColSets, Set({{1000, 3000}}), calc.Segments, 2, 0, Seg(130, 160, 3, -1, 1), -1, -1, false);
  EXPECT_EQ(calc.ColSets.size(), 2u);
  calc.GapMark = -1;
  calc.RegisterSegment(calc.ColSets, Set({{1000, 3000}}), calc.Segments, 2, 0, Seg(200, 260, 3, -1, 1), -1, -1, false);
  EXPECT_EQ(calc.ColSets.size(), 3u); // a lone column folds only with lone acceptance
}

TEST(ForecastStructCalc, TokenColumnLookup) {
  Options options;
  TextToken* onTop = Word(u"abc", 100, 5);     // lineY 100 == Top: outside
  TextToken* onBottom = Word(u"abc", 100, 10); // lineY 200 == Bottom: inside
  TextToken* right = Word(u"12.50", 275, 8, 5, true);
  auto tz = OnPage({onTop, onBottom, right});
  ForecastStructCalc calc(tz.get(), options);
  ColumnData s = Set({{1000, 1150}, {2700, 3000}});
  s.Aligns = {1, 3};
  s.Flags = {0, 1};
  calc.ColSets = {s};
  calc.Segments = {Seg(100, 200, 5, 0, 1)};
  int column = 0, filter = -1, cursor = -1;
  EXPECT_EQ(calc.LocateTokenColumn(onTop, column, filter, &cursor), -1);
  EXPECT_EQ(column, -1);
  EXPECT_EQ(cursor, -1);
  EXPECT_EQ(calc.LocateTokenColumn(onBottom, column, filter, &cursor), 0);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(filter, 1);
  EXPECT_EQ(cursor, 0);
  // Filter 1 never takes a number column by its right edge.
  filter = 1;
  EXPECT_EQ(calc.LocateTokenColumn(right, column, filter, nullptr), -1);
  filter = 13;
  EXPECT_EQ(calc.LocateTokenColumn(right, column, filter, nullptr), 0);
  EXPECT_EQ(column, 1);
  // A line y one page height + 12 looks on the next page.
  TextToken* next = Word(u"abc", 100, 1);
  next->lineY = 800 + 150;
  calc.Segments.push_back(Seg(100, 200, 5, 0, 2));
  filter = -1;
  EXPECT_EQ(calc.LocateTokenColumn(next, column, filter, nullptr), 0);
  delete next;
  // Segment lookups.
  int c2 = -1;
  EXPECT_TRUE(calc.FindSegmentAtLine(c2, 150));
  EXPECT_EQ(c2, 0);
  EXPECT_FALSE(calc.FindSegmentAtLine(c2, 250));
  EXPECT_EQ(c2, -1);
  EXPECT_TRUE(calc.FindTokenInColumn(nullptr, 0, 1000, 0, 1, 0, true));
  // A number span snaps to its column; a span over two columns stays.
  int x0 = 2800, x1 = 2950, low = -1;
  cursor = -1;
  calc.SnapToNumberColumn(cursor, x0, x1, low, 150);
  EXPECT_EQ(x0, 2700);
  EXPECT_EQ(x1, 3000);
  x0 = 1100;
  x1 = 2800;
  calc.SnapToNumberColumn(cursor, x0, x1, low, 150);
  EXPECT_EQ(x0, 1100);
  EXPECT_EQ(ForecastStructCalc::SpansThreeColumns(onBottom, s.Lefts, s.Rights), false);
  EXPECT_EQ(calc.CheckTextAcrossBoundary(6, 0, 1000, 0, 1000, 5000), 2);
  // The template forecast's names for the segment lookup and the point snap.
  const struct {
    int cursor, y;
    bool found;
    int cursorAfter;
  } lookups[] = {{-1, 150, true, 0}, {0, 100, false, -1}, {-5, 200, true, 0}, {0, 201, false, -1}, {-1, 0, false, -1}};
  for (const auto& c : lookups) {
    int k = c.cursor;
    EXPECT_EQ(calc.FindColumnSet(k, c.y), c.found) << c.y;
    EXPECT_EQ(k, c.cursorAfter) << c.y;
  }
  float pl = 280.0f, pr = 295.0f;
  cursor = -1;
  calc.SnapToColumnSet(cursor, pl, pr, 150);
  EXPECT_FLOAT_EQ(pl, 270.0f);
  EXPECT_FLOAT_EQ(pr, 300.0f);
  pl = 110.0f;
  pr = 280.0f;
  calc.SnapToColumnSet(cursor, pl, pr, 150);
  EXPECT_FLOAT_EQ(pl, 110.0f) << "a span over two columns stays";
  EXPECT_FLOAT_EQ(pr, 280.0f);
}

TEST(ForecastStructCalc, LineTests) {
  Options options;
  auto tz = MakeTokenizer({});
  ForecastStructCalc calc(tz.get(), options);
  EXPECT_TRUE(calc.IsClearOfGap(11, 10, 10, 0));
  EXPECT_FALSE(calc.IsClearOfGap(10, 10, 10, 0));
  EXPECT_TRUE(calc.IsClearOfHalfGap(146, 100, 100, 1)); // 100 + 45 < 146
  EXPECT_FALSE(calc.IsClearOfHalfGap(145, 100, 100, 1));
  calc.GapUnit = 91;                                    // an odd gap: the half rounds toward zero
  EXPECT_TRUE(calc.IsClearOfHalfGap(146, 100, 100, 1)); // 100 + 45 < 146
  EXPECT_TRUE(calc.IsClearOfWideGap(220, 100, 100, 1)); // 118.3 + 100 < 220
  EXPECT_FALSE(calc.IsClearOfWideGap(218, 100, 100, 1));
  const std::vector<int32_t> l = {0, 1000, 2000}, r = {400, 1400, 2400};
  EXPECT_EQ(ForecastStructCalc::CountCentredColumns(l, r, l, r), 3);
  EXPECT_EQ(ForecastStructCalc::CountCentredColumns({0}, {40}, {0}, {400}), 0); // centre in the outer quarter
  EXPECT_FALSE(calc.IsPlainTextPage({0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, std::vector<int32_t>(11),
                                    std::vector<int32_t>(11), 0, 0, 0, 0, nullptr));
}

TEST(ForecastStructCalc, RightAlignedColumnNeedsMoreThanThreeLines) {
  Options options;
  TextToken* t = Word(u"9.99", 100, 5, 5, true);
  auto tz = OnPage({t});
  ForecastStructCalc calc(tz.get(), options);
  ColumnData s = Set({{1000, 1200}}, 13);
  calc.ColSets = {s};
  calc.Segments = {Seg(50, 150, 3, 0, 1)};
  int cache = -1;
  EXPECT_FALSE(calc.IsInRightAlignedColumn(t, 1, 800, cache, 110));
  calc.Segments[0].LineCount = 4;
  EXPECT_TRUE(calc.IsInRightAlignedColumn(t, 1, 800, cache, 110));
  EXPECT_FALSE(calc.IsInRightAlignedColumn(t, 1, 0, cache, 110)); // no page height: no answer
}

TEST(ForecastStructCalc, NumberColumns) {
  Options options;
  auto tz = OnPage({Word(u"12.50", 100, 1, 5, true), Word(u"3.25", 105, 2, 5, true), Word(u"7", 300, 2, 5, true),
                    Word(u"8", 400, 2, 5, true)});
  ForecastStructCalc calc(tz.get(), options);
  std::vector<int32_t> out;
  EXPECT_EQ(calc.CollectNumberColumns(out, 0, 1000), 1);
  EXPECT_EQ(out, (std::vector<int32_t>{1250}));
}

// Lines of running text over the columns of one row: each line starts at
// x 50 and runs to 50 + width.
std::vector<Token*> Paragraph(int lines, float width) {
  std::vector<Token*> chain;
  for (int i = 1; i <= lines; ++i)
    chain.push_back(Word(std::u16string(static_cast<size_t>(width / 5), u'a'), 50, i));
  return chain;
}

TEST(ForecastStructCalc, SingleRowColumnCheck) {
  Options options;
  struct Case {
    const char* name;
    std::vector<Token*> chain;
    std::vector<ColumnRow::Column> columns;
    int from, to;
    std::vector<ColumnRow::Column> expected;
  };
  std::vector<Case> cases;
  cases.push_back({"one column stays", Paragraph(5, 300), {{500, 3000}}, -10000, 10000, {{500, 3000}}});
  cases.push_back({"no text in the range",
                   Paragraph(5, 300),
                   {{500, 1000}, {2000, 1000}},
                   5000,
                   10000,
                   {{500, 1000}, {2000, 1000}}});
  // Lines that start in column p and end past the middle of column k join
  // the two; the next sweep keeps the boundary the lines stop short of.
  cases.push_back({"running text joins the columns it runs over",
                   Paragraph(8, 170),
                   {{500, 900}, {1500, 900}, {2500, 900}},
                   -10000,
                   10000,
                   {{500, 1900}, {2500, 900}}});
  cases.push_back({"running text over two columns ends as one",
                   Paragraph(8, 170),
                   {{500, 900}, {1500, 900}},
                   -10000,
                   10000,
                   {{500, 1900}}});
  // Lines reaching through three columns are not deep crossers of the
  // middle one: the boundaries stay.
  cases.push_back({"lines across all three columns",
                   Paragraph(8, 290),
                   {{500, 900}, {1500, 900}, {2500, 900}},
                   -10000,
                   10000,
                   {{500, 900}, {1500, 900}, {2500, 900}}});
  {
    // Two numbers side by side on each line keep the boundary.
    std::vector<Token*> chain;
    for (int i = 1; i <= 6; ++i) {
      chain.push_back(Word(u"1234567890123456789", 50, i, 5, true));
      chain.push_back(Word(u"99", 160, i, 5, true));
    }
    cases.push_back({"a number pair keeps the boundary",
                     chain,
                     {{500, 1000}, {1550, 500}},
                     -10000,
                     10000,
                     {{500, 1000}, {1550, 500}}});
  }
  {
    // A word far to the right of the short words confirms the boundary.
    std::vector<Token*> chain;
    for (int i = 1; i <= 6; ++i) {
      chain.push_back(Word(u"ab", 50, i));
      chain.push_back(Word(u"far", 200, i));
    }
    cases.push_back({"a far word in column k keeps the boundary",
                     chain,
                     {{500, 500}, {1990, 500}},
                     -10000,
                     10000,
                     {{500, 500}, {1990, 500}}});
  }
  {
    // Twenty lines of running text over both columns, and one line of a
    // short word with a far word after it: a far word ending within column
    // k keeps the boundary; one ending 0.15 pt past the column's right edge
    // plus a tenth of a point does not, and the running text joins the two.
    for (const float farRight : {249.0f, 249.15f}) {
      std::vector<Token*> chain = Paragraph(20, 200);
      chain.push_back(Word(u"ab", 50, 21));
      chain.push_back(Word(u"far", farRight - 15.0f, 21));
      const bool keeps = farRight < 249.1f;
      cases.push_back({keeps ? "a far word ending in column k keeps the boundary"
                             : "a far word ending a fraction past column k does not keep the boundary",
                       chain,
                       {{500, 500}, {1990, 500}},
                       -10000,
                       10000,
                       keeps ? std::vector<ColumnRow::Column>{{500, 500}, {1990, 500}}
                             : std::vector<ColumnRow::Column>{{500, 1990}}});
    }
  }
  for (Case& c : cases) {
    auto tz = std::shared_ptr<Tokenizer>(OnPage(c.chain).release());
    tz->tableRows.resize(1);
    tz->tableRows[0].Columns = c.columns;
    ForecastStructCalc calc(tz.get(), options);
    calc.CheckTokensAcrossVertLines(tz, c.from, c.to);
    EXPECT_EQ(tz->tableRows[0].Columns, c.expected) << c.name;
  }
  // Running text over both columns, too few deep crossers for the first
  // join, and one word starting in the left half of column k: the boundary
  // goes only when that word lies in a narrow split between two parts of a
  // wide table (segments above and below share a set of more than ten lines).
  for (const bool inSplit : {true, false}) {
    std::vector<Token*> chain = Paragraph(6, 200); // 50 .. 250 pt: deep into column k
    for (int line = 7; line <= 8; ++line)
      chain.push_back(Word(std::u16string(32, u'a'), 50, line)); // 50 .. 210 pt: into column k, not deep
    chain.push_back(Word(u"xx", 200, 9));                       // 200 .. 210 pt on line y 180
    auto tz = std::shared_ptr<Tokenizer>(OnPage(chain).release());
    tz->tableRows.resize(1);
    tz->tableRows[0].Columns = {{500, 500}, {1990, 500}};
    ForecastStructCalc calc(tz.get(), options);
    if (inSplit) {
      calc.ColSets = {Set({{500, 2200}}, 1), Set({{500, 1800}, {2000, 2400}}, 1)};
      calc.Segments = {Seg(0, 160, 8, 0, 1), Seg(170, 190, 1, 1, 1), Seg(190, 400, 5, 0, 1)};
    }
    calc.CheckTokensAcrossVertLines(tz, -10000, 10000);
    const std::vector<ColumnRow::Column> expected =
        inSplit ? std::vector<ColumnRow::Column>{{500, 1990}} : std::vector<ColumnRow::Column>{{500, 500}, {1990, 500}};
    EXPECT_EQ(tz->tableRows[0].Columns, expected)
        << (inSplit ? "a narrow split joins the columns" : "without a narrow split the boundary stays");
  }
}

TEST(ForecastStructCalc, RowCopiesAndTouchingTokens) {
  Options options;
  TextToken* a = Word(u"abc", 100, 1);        // 100 .. 115
  TextToken* b = Word(u"def", 116.5f, 1);     // 1.5 points after a
  TextToken* c = Word(u"g", 200, 1, 1.0f);    // 200 .. 201
  TextToken* d = Word(u"h", 201.5f, 1, 1.0f); // 0.5 after a one-point token
  auto tz = OnPage({a, b, c, d});
  ForecastStructCalc calc(tz.get(), options);
  calc.SeparateTouchingTokens(2.0f);
  EXPECT_FLOAT_EQ(b->left - a->right, 2.0f);
  EXPECT_FLOAT_EQ(b->AsText().GetXPoses()[0], b->left);
  EXPECT_FLOAT_EQ(a->textEnd, a->right);
  // No edge moves past the middle of the left token or the right token's
  // first character.
  EXPECT_GE(c->right, 200.5f);
  EXPECT_LE(d->left, 201.5f + 0.5f);
  // Saved copies stay sorted by Bottom, then Top; an equal row replaces.
  ColumnRow r1, r2;
  r1.Top = 0;
  r1.Bottom = 100;
  r1.Columns = {{0, 10}};
  r2.Top = 100;
  r2.Bottom = 200;
  tz->tableRows = {r1, r2};
  calc.SaveRowCopy(0);
  EXPECT_TRUE(calc.SavedRows.empty()); // the structure pass stores the first copy itself
  calc.SavedRows.push_back(r2);
  calc.SaveRowCopy(0);
  ASSERT_EQ(calc.SavedRows.size(), 2u);
  EXPECT_EQ(calc.SavedRows[0].Bottom, 100);
  tz->tableRows[0].Columns = {{5, 5}};
  tz->tableRows[0].Flag = 1;
  calc.SaveRowCopy(0);
  calc.SaveRowCopy(1);
  ASSERT_EQ(calc.SavedRows.size(), 2u);
  EXPECT_EQ(calc.SavedRows[0].Columns[0].x, 5);
  EXPECT_EQ(calc.SavedRows[1].Flag, 1); // the row above is flagged
}

TEST(ForecastStructCalc, SpilledAndEmptyColumns) {
  Options options;
  struct Case {
    const char* name;
    std::vector<Token*> chain;
    std::vector<int32_t> lefts, rights, outLefts, outRights;
  };
  std::vector<Case> cases;
  {
    // Text starting in column 0 ends past the middle of column 1 on every line.
    std::vector<Token*> chain;
    for (int i = 1; i <= 4; ++i)
      chain.push_back(Word(u"spilled words here", 100, i)); // 100 .. 190
    // The joined column starts halfway between the text's edge and its start.
    cases.push_back({"spilling text joins the next column", chain, {1000, 1500}, {1400, 1800}, {-1}, {1800}});
  }
  {
    std::vector<Token*> chain;
    for (int i = 1; i <= 4; ++i)
      chain.push_back(Word(u"12345678901234567", 100, i, 5, true));
    cases.push_back({"a number column never joins", chain, {1000, 1500}, {1400, 1800}, {1000, 1500}, {1400, 1800}});
  }
  {
    std::vector<Token*> chain;
    for (int i = 1; i <= 4; ++i) {
      chain.push_back(Word(u"ab", 100, i));
      chain.push_back(Word(u"cd", 300, i));
    }
    cases.push_back({"a column where nothing starts goes",
                     chain,
                     {1000, 2000, 3000},
                     {1100, 2100, 3100},
                     {1000, 3000},
                     {1100, 3100}});
  }
  for (Case& c : cases) {
    auto tz = OnPage(c.chain);
    ForecastStructCalc calc(tz.get(), options);
    int out = static_cast<int>(c.lefts.size());
    calc.MergeSpilledColumns(c.lefts, c.rights, out, 0, 1000, nullptr);
    if (c.outLefts == std::vector<int32_t>{-1})
      c.outLefts = {ForecastStructCalc::Mid(1000, calc.TokenStart(c.chain[0]))};
    EXPECT_EQ(out, static_cast<int>(c.outRights.size())) << c.name;
    EXPECT_EQ(c.lefts, c.outLefts) << c.name;
    EXPECT_EQ(c.rights, c.outRights) << c.name;
  }
  // A removed last column hands its right edge to the column before it.
  auto tz = OnPage({Word(u"abcdefghij", 100, 1)}); // 100 .. 150
  ForecastStructCalc calc(tz.get(), options);
  std::vector<int32_t> L = {1000, 2000}, R = {1200, 2200};
  EXPECT_EQ(calc.FindEmptyColumn(L, R, 0, 1000, 0, false), 1);
  EXPECT_EQ(calc.FindEmptyColumn(L, R, 0, 1000, 0, true), 1);
  EXPECT_EQ(L, (std::vector<int32_t>{1000}));
  EXPECT_EQ(R, (std::vector<int32_t>{1500}));
  EXPECT_EQ(calc.FindEmptyColumn(L, R, 0, 1000, 0, false), -1); // one column left
}

TEST(ForecastStructCalc, TemplateColumnSearchReplacesTheLayout) {
  Options options;
  // Four rows of a label and two amounts; the pending layout is one column
  // over all of them.
  std::vector<Token*> chain;
  const char16_t* labels[] = {u"Alpha", u"Beta", u"Gamma", u"Delta"};
  const char16_t* amounts[] = {u"12.50", u"7.25", u"101.00", u"3.75"};
  for (int line = 1; line <= 4; ++line) {
    chain.push_back(Word(labels[line - 1], 100, line));
    chain.push_back(Word(amounts[line - 1], 250, line, 5, true));
    chain.push_back(Word(amounts[4 - line], 400, line, 5, true));
  }
  auto tz = OnPage(chain);
  ForecastStructCalc calc(tz.get(), options);
  std::vector<int32_t> L = {900}, R = {4500};
  int out = 1;
  calc.ApplyCustomColumns(out, L, R, 0, 100, 0);
  ASSERT_EQ(out, 3);
  ASSERT_EQ(L.size(), 3u);
  ASSERT_EQ(R.size(), 3u);
  for (size_t j = 0; j < 3; ++j) {
    EXPECT_LT(L[j], R[j]) << j;
    if (j + 1 < 3) {
      EXPECT_LT(R[j], L[j + 1]) << j;
    }
  }
  // Every token lies in the column of its x.
  for (const Token* t : chain) {
    const size_t j = t->left < 200 ? 0 : (t->left < 350 ? 1 : 2);
    EXPECT_LE(L[j], ForecastStructCalc::GridX(t->left)) << j;
    EXPECT_GE(R[j], ForecastStructCalc::GridX(t->right)) << j;
  }
  // A tokenizer without a page has nothing to search: the layout stays.
  auto bare = MakeTokenizer({});
  ForecastStructCalc none(bare.get(), options);
  std::vector<int32_t> l2 = {1000, 2000}, r2 = {1200, 2200};
  int out2 = 2;
  none.ApplyCustomColumns(out2, l2, r2, 0, 1000, 0);
  EXPECT_EQ(l2, (std::vector<int32_t>{1000, 2000}));
  EXPECT_EQ(r2, (std::vector<int32_t>{1200, 2200}));
  EXPECT_EQ(out2, 2);
}

TEST(ForecastStructCalc, AddressWordsAndDigits) {
  struct Case {
    const char16_t* text;
    bool digits, address;
  } cases[] = {{u"123", true, false},     {u"12.5", false, false},        {u"", false, false},
               {u"Main ST", false, true}, {u"Elm Ave.", false, true},     {u"Plaza", false, true},
               {u"Lot 4", false, true},   {u"East Broad", false, true},   {u"Mainstreet", false, false},
               {u"Stage", false, false},  {u"10 Downing, st", false, true}, {u"Stra\u00dfe", false, false}};
  for (const Case& c : cases) {
    std::unique_ptr<TextToken> t(Word(c.text, 100, 1));
    EXPECT_EQ(Tokenizer::IsAllDigits(t.get()), c.digits) << "digits";
    EXPECT_EQ(Tokenizer::IsAddressText(t.get()), c.address) << "address";
  }
  EXPECT_FALSE(Tokenizer::IsAddressText(nullptr));
}

// Every street word in every case form, alone, with a closing stop and among
// other words, is an address; the same letters one step off are not.
TEST(ForecastStructCalc, AddressWordsInEveryForm) {
  const std::vector<std::string> words = {
      "st",    "street", "ave",     "av",     "avenue",  "blvd",    "boulevard", "rd",     "road",   "dr",
      "drive", "ln",     "lane",    "ct",     "court",   "pl",      "place",     "plaza",  "sq",     "square",
      "way",   "pkwy",   "parkway", "hwy",    "highway", "ter",     "terrace",   "cir",    "circle", "lot",
      "suite", "ste",    "apt",     "unit",   "north",   "south",   "east",      "west",   "trail",  "trl",
      "pike",  "alley",  "row",     "crescent"};
  const auto isWord = [&](std::string w) {
    for (char& c : w)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::find(words.begin(), words.end(), w) != words.end();
  };
  const auto address = [](const std::string& text) {
    std::unique_ptr<TextToken> t(Word(std::u16string(text.begin(), text.end()), 100, 1));
    return Tokenizer::IsAddressText(t.get());
  };
  for (const std::string& w : words) {
    std::string upper = w, capital = w;
    for (char& c : upper)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
    for (const std::string& form : {w, upper, capital}) {
      for (const std::string& text : {form, form + ".", "12 " + form, "12 Oak " + form + ".", "Oak," + form + ",",
                                      ",, " + form + " ,"})
        EXPECT_TRUE(address(text)) << text;
      // One letter more, one letter less, a stop inside or twice, a non-ASCII
      // letter, or a long word ending in the street word.
      std::vector<std::string> misses = {form + "q", "q" + form, form + "..", form.substr(0, 1) + "." + form.substr(1),
                                         "xxxxxxxxxxxxxxxxxx" + form};
      if (!isWord(form.substr(0, form.size() - 1)))
        misses.push_back(form.substr(0, form.size() - 1));
      for (const std::string& text : misses)
        EXPECT_FALSE(address(text)) << text;
      std::unique_ptr<TextToken> accented(Word(std::u16string(form.begin(), form.end()) + u"\u00e9", 100, 1));
      EXPECT_FALSE(Tokenizer::IsAddressText(accented.get())) << form;
    }
  }
  // Words that are not street words, however they are cut, and texts with
  // nothing but separators.
  for (const char* text : {"", " ", ",", ".", " , ", "Main", "12 Main", "Streets", "Avenues.", "Stq", "s t"})
    EXPECT_FALSE(address(text)) << text;
}

// House numbers at x 100 before street texts at 120 on lines 1..n (with
// streetLine, line 0 holds a long street text at 100), then a line of two
// numbers.
struct AddressPage {
  std::vector<Token*> chain;
  std::unique_ptr<Tokenizer> tz;
  AddressPage(const std::vector<std::pair<const char16_t*, const char16_t*>>& lines, bool streetLine) {
    if (streetLine)
      chain.push_back(Word(u"Harbour Plaza", 100, 0));
    int line = 1;
    for (const auto& l : lines) {
      chain.push_back(Word(l.first, 100, line, 5, true));
      chain.push_back(Word(l.second, 120, line, 5, false));
      ++line;
    }
    chain.push_back(Word(u"17", 100, line, 5, true));
    chain.push_back(Word(u"25", 120, line, 5, true));
    tz = OnPage(chain);
  }
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> out;
    for (const Token* t = tz->sequentialTokens; t; t = t->next)
      out.push_back(t->AsText().GetText());
    return out;
  }
};

TEST(ForecastStructCalc, HouseNumbersJoinTheirStreets) {
  Options options;
  const std::vector<std::pair<const char16_t*, const char16_t*>> three = {
      {u"123", u"Main ST"}, {u"45", u"Elm Ave"}, {u"9", u"Oak Plaza"}};
  {
    AddressPage p(three, true);
    ForecastStructCalc calc(p.tz.get(), options);
    std::vector<float> positions;
    EXPECT_EQ(calc.JoinAddressNumbers(-100, 1000, positions), 3);
    const std::vector<std::u16string> texts = p.Texts();
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], u"Harbour Plaza");
    EXPECT_EQ(texts[1].substr(0, 3), u"123");
    EXPECT_NE(texts[1].find(u"Main ST"), std::u16string::npos);
    EXPECT_NE(texts[3].find(u"Oak Plaza"), std::u16string::npos);
    // A number followed by a number is never merged.
    EXPECT_EQ(texts[4], u"17");
    EXPECT_EQ(texts[5], u"25");
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_FLOAT_EQ(positions[0], 100.0f);
  }
  {
    // Two address lines are too few, even where the previous page had them.
    AddressPage p({{u"123", u"Main ST"}, {u"45", u"Elm Ave"}}, false);
    ForecastStructCalc calc(p.tz.get(), options);
    std::vector<float> positions = {100.0f};
    EXPECT_EQ(calc.JoinAddressNumbers(-100, 1000, positions), 0);
    EXPECT_EQ(p.Texts().size(), 6u);
  }
  {
    // Lines on the row bounds (y 20 and 80) are not merged; the lines are
    // counted over the whole page.
    AddressPage p({{u"123", u"Main ST"}, {u"45", u"Elm Ave"}, {u"9", u"Oak Plaza"}, {u"7", u"Pine Rd"}}, false);
    ForecastStructCalc calc(p.tz.get(), options);
    std::vector<float> positions = {100.0f};
    EXPECT_EQ(calc.JoinAddressNumbers(20, 80, positions), 2);
    const std::vector<std::u16string> texts = p.Texts();
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0], u"123");
    EXPECT_EQ(texts[1], u"Main ST");
    EXPECT_EQ(texts[4], u"7");
    EXPECT_EQ(texts[5], u"Pine Rd");
  }
  // Without a long street text the lines merge only where the previous page
  // had its address column (within a font size).
  for (const auto& c : std::vector<std::pair<std::vector<float>, int>>{{{}, 0}, {{300.0f}, 0}, {{103.0f}, 3}}) {
    AddressPage p(three, false);
    ForecastStructCalc calc(p.tz.get(), options);
    std::vector<float> positions = c.first;
    EXPECT_EQ(calc.JoinAddressNumbers(-100, 1000, positions), c.second);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
