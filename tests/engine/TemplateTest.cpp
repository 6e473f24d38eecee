/*
 * Builds spreadsheet templates in memory, lays them over documents of synthetic pages, and checks
 * how the document is edited, verified, converted and saved in that state. LoadSpreadsheet or
 * CreateCSStructs switches template mode on, which the range, structure and matcher calls need,
 * and ClearCSStructs switches it off so that another template can be loaded. In that mode the
 * pages fall into consecutive ranges, and the pages of one range share their tables. Small helpers
 * compose the templates and read the ranges back, so the tests can compare whole page layouts at
 * once.
 */
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PropertyTreeSupport.h"

#include "engine/page/Page.h"
#include "engine/properties/Property.h"
#include "engine/templates/Spreadsheet.h"
#include "tests/engine/GivenTokensPage.h"

#include <functional>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;
using namespace PropertyTreeSupport;

// The vertical extent of one table and the name of the structure it refers to. An empty name makes
// the table unnamed, so Template() binds no registered structure to it.
struct TableSpec {
  double y1, y2;
  std::wstring name;
};

// The range is inclusive at both ends and is passed on unchecked, because the refusal tests need
// groups that are reversed or start at page 0.
std::shared_ptr<PageGroup> Group(uint32_t first, uint32_t last, const std::vector<TableSpec>& tables = {},
                                 bool elastic = false) {
  PageRange range;
  range.first = first;
  range.last = last;
  auto group = std::make_shared<PageGroup>(PageGroupData(), range);
  for (const TableSpec& t : tables) {
    auto section = std::make_shared<Section>(t.y1, t.y2);
    section->SetTSName(t.name);
    group->GetTables().push_back(section);
  }
  group->SetIsElastic(elastic);
  return group;
}

// A template of unnamed tables, or with its named structures registered.
Spreadsheet Template(const std::vector<std::shared_ptr<PageGroup>>& groups,
                     const std::vector<std::wstring>& names = {}) {
  Spreadsheet ss;
  ss.SetPageGroups(groups);
  for (const std::wstring& name : names) {
    auto ts = std::make_shared<TableStructure>();
    ts->SetName(name);
    ss.GetTSs().push_back(ts);
    // Tables with the same name get the same structure object, not equal copies. A name that is
    // missing from the list leaves its tables unbound, which is how the unknown structure case is
    // made.
    for (const auto& g : groups)
      for (const auto& t : g->GetTables())
        if (t->GetTSName() == name)
          t->SetTS(ts);
  }
  return ss;
}

void MakePages(TestDocument& doc, int n) {
  for (int i = 0; i < n; ++i)
    doc.AddPage(600, 800, 0);
}

// Collects the page ranges in order by jumping from the end of one to the page after it. With
// ranges 1-2 and 3-5 it asks for page 1, then page 3, and stops at 6. It needs template mode,
// since GetPageRange throws without it, and each range must end at or after the page asked for, or
// the loop would not move on.
std::vector<std::pair<uint32_t, uint32_t>> Ranges(const Document& doc) {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  for (PageNo p = 1; p <= doc.GetPagesNum();) {
    const PageRange r = doc.GetPageRange(p);
    out.push_back({r.first, r.last});
    p = r.last + 1;
  }
  return out;
}

TEST(EngineTemplates, TheListsAreSetAsCopiesOfSharedElements) {
  std::vector<std::shared_ptr<PageGroup>> groups{Group(1, 2)};
  Spreadsheet ss;
  ss.SetPageGroups(groups);
  groups.push_back(Group(3, 4));
  // An assertion that stops the test, because the next line indexes the list.
  ASSERT_EQ(ss.GetPageGroups().size(), 1u) << "the template holds its own list";
  EXPECT_EQ(ss.GetPageGroups()[0], groups[0]) << "the group itself is shared";
  auto ts = std::make_shared<TableStructure>();
  // The same structure is passed twice on purpose: the setter keeps duplicates and does not merge
  // them.
  ss.SetTSs({ts, ts});
  EXPECT_EQ(ss.GetTSs().size(), 2u);
  EXPECT_EQ(ss.GetTSs()[1], ts);
  ss.SetMatchers({});
  EXPECT_TRUE(ss.GetMatchers().empty());
  const Spreadsheet& view = ss;
  EXPECT_EQ(view.GetPageGroups().size(), 1u);
  EXPECT_EQ(view.GetTSs().size(), 2u);
  ss.SetName(L"Report");
  EXPECT_EQ(ThrownCode([&] { ss.SetName(L" padded"); }), "WRT::wrongParam");
  EXPECT_EQ(view.GetName(), L"Report") << "a refused name leaves the old one";
  ss.SetName(L"");
  EXPECT_EQ(view.GetName(), L"");
}

TEST(EngineTemplates, LoadFormat2AndEveryPageItsOwnRange) {
  TestDocument doc;
  MakePages(doc, 2);
  EXPECT_EQ(ThrownCode([&] { doc.GetPageRange(1); }), "WRT::operationNotAvailable");
  // The group ends at page 3 but the document has two pages, so the range expected below is cut to
  // 1-2.
  const Spreadsheet ss = Template({Group(1, 3, {{100, 200, L""}})});
  // The returned set holds the codes of what could not be applied, so an empty set means the whole
  // template was used. Harder failures are thrown instead.
  EXPECT_TRUE(doc.LoadSpreadsheet(ss, 2, nullptr).empty());
  EXPECT_TRUE(doc.IsCSModeEnabled());
  EXPECT_EQ(Ranges(doc), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}}));
  EXPECT_EQ(doc.GetPage(1)->GetTablesNum(), 1u);
  EXPECT_FALSE(doc.GetPage(1)->IsRotationEnabled());
  // The orientation of the range's first page was detected (drawn once)
  // before the range froze it.
  EXPECT_EQ(static_cast<GivenTokensPage&>(*doc.GetPage(1)).GetDrawCount(), 1u);
  EXPECT_EQ(static_cast<GivenTokensPage&>(*doc.GetPage(2)).GetDrawCount(), 0u);
  // A page whose drawing fails for it leaves template mode off.
  TestDocument broken;
  MakePages(broken, 2);
  static_cast<GivenTokensPage&>(*broken.GetPage(1)).SetFailDrawing(true);
  EXPECT_EQ(ThrownCode([&] { broken.LoadSpreadsheet(ss, 2, nullptr); }), "WRT::pdfSyntax");
  EXPECT_FALSE(broken.IsCSModeEnabled());
  // Selection operations refuse; the spreadsheet road sees the tables.
  EXPECT_EQ(ThrownCode([&] { doc.Select(); }), "WRT::operationNotAvailable");
  std::wstring text;
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToTXT(text, nullptr, nullptr); }), "WRT::operationNotAvailable");
  // The test pages hold no text: no cell.
  KOB::U8String table(reinterpret_cast<const unsigned char*>("stale"));
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToDSV(table, nullptr); }), "");
  EXPECT_TRUE(table.empty());
  DocSelections selections;
  doc.CSToDocSelections(selections);
  ASSERT_EQ(selections.size(), 2u);
  // The selections are indexed from 0, so entry 1 is page 2. A table stores just its vertical
  // extent 100-200, and the full page width 0-600 is added here.
  EXPECT_EQ(selections[1][0], UnrotatedRect(0, 100, 600, 200));
  // A second load is refused while template mode is on. ClearCSStructs has to come first, and
  // calling that twice is an error as well.
  EXPECT_EQ(ThrownCode([&] { doc.LoadSpreadsheet(ss, 2, nullptr); }), "WRT::operationNotAvailable");
  doc.ClearCSStructs();
  EXPECT_FALSE(doc.IsCSModeEnabled());
  EXPECT_FALSE(doc.GetPage(1)->GetCSData());
  EXPECT_EQ(ThrownCode([&] { doc.ClearCSStructs(); }), "WRT::inconsistency");
  // A template without tables: every page its own range, nothing applied.
  EXPECT_EQ(doc.LoadSpreadsheet(Template({}), 2, nullptr), std::set<ErrorCode>{itemNotFound});
  EXPECT_EQ(Ranges(doc), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 2}}));
  // ... and the spreadsheet road converts an empty page list: no file, no
  // text, no error.
  const std::string folder = MakeScratchDir("template-without-tables");
  const std::vector<std::pair<const char*, std::function<void(const std::wstring&)>>> roads = {
      {"none.xlsx", [&](const std::wstring& p) { doc.ConvertToXLSX(p, nullptr); }},
      {"none.ods", [&](const std::wstring& p) { doc.ConvertToODS(p, nullptr); }},
      {"none.xls", [&](const std::wstring& p) { doc.ConvertToMSExcel21(p, nullptr); }},
      {"none.csv", [&](const std::wstring& p) { doc.ConvertToDSV(p, nullptr); }},
  };
  for (const auto& road : roads) {
    const std::string path = folder + "/" + road.first;
    EXPECT_EQ(ThrownCode([&] { road.second(WidePath(path)); }), "") << road.first;
    EXPECT_FALSE(Exists(path)) << road.first;
  }
  KOB::U8String none(reinterpret_cast<const unsigned char*>("stale"));
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToDSV(none, nullptr); }), "");
  EXPECT_TRUE(none.empty());
}

// One document serves all the refused templates in turn, so each refusal must leave it as it was.
// Any state left behind would show in the checks of pages and structures or spoil the next case.
TEST(EngineTemplates, HostileGroupsAreRefusedAndTemplateModeStaysOff) {
  TestDocument doc;
  MakePages(doc, 6);
  const std::vector<std::vector<std::shared_ptr<PageGroup>>> hostile = {
      {Group(3, 1, {{10, 20, L""}})},                               // reversed
      {Group(1, 3, {{10, 20, L""}}), Group(2, 4, {{10, 20, L""}})}, // overlapping
      {Group(4, 5, {{10, 20, L""}}), Group(1, 2, {{10, 20, L""}})}, // out of order
      {Group(0, 2, {{10, 20, L""}})},                               // page 0
      {Group(1, 2, {{10, 20, L""}, {15, 30, L""}})},                // overlapping tables
      {Group(1, 2, {{10, 20, L"Missing"}})},                        // unknown structure
  };
  for (size_t i = 0; i < hostile.size(); ++i) {
    for (int format : {2, 3}) {
      const std::string code = ThrownCode([&] { doc.LoadSpreadsheet(Template(hostile[i]), format, nullptr); });
      EXPECT_FALSE(code.empty()) << i << " format " << format;
      EXPECT_FALSE(doc.IsCSModeEnabled()) << i;
      for (PageNo p = 1; p <= 6; ++p)
        EXPECT_FALSE(doc.GetPage(p)->GetCSData()) << i;
      // The structures of the refused template must not stay registered either, even when the
      // fault is in a later group or table.
      EXPECT_TRUE(doc.GetXT().GetTSs().empty());
    }
  }
  // The caller's template is not touched by the elastic adjustment.
  const Spreadsheet elastic = Template({Group(2, 3, {{10, 20, L""}}, true), Group(4, 4, {{10, 20, L""}})});
  EXPECT_TRUE(doc.LoadSpreadsheet(elastic, 3, nullptr).empty());
  EXPECT_EQ(elastic.GetPageGroups()[0]->GetPageRange().last, 3u);
  // In format 3 the elastic group absorbs the difference in length. The template ends at page 4
  // and the document has 6 pages, so group 2-3 grows by two to 2-5 and the group after it moves
  // from 4 to 6. Page 1, which no group covers, becomes a range of its own.
  EXPECT_EQ(Ranges(doc), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 5}, {6, 6}}));
  doc.ClearCSStructs();
  TestDocument small;
  MakePages(small, 3);
  EXPECT_TRUE(small.LoadSpreadsheet(elastic, 3, nullptr).empty());
  // The same rule shrinks the group: with 3 pages the template is one page too long, so 2-3
  // becomes 2-2 and the last group moves from 4 to 3.
  EXPECT_EQ(Ranges(small), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 2}, {3, 3}}));
  // Formats 0 and 1: the first group's table on the selection's first range,
  // across the whole page.
  TestDocument other;
  MakePages(other, 4);
  // Pages 2 and 3 form the selection's first range. Formats 0 and 1 take the position from it, so
  // the group's own page numbers do not count.
  other.GetPage(2)->Select();
  other.GetPage(3)->Select();
  EXPECT_TRUE(other.LoadSpreadsheet(elastic, 0, nullptr).empty());
  EXPECT_EQ(Ranges(other), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 3}, {4, 4}}));
  // The table's own extent of 10-20 is dropped in favour of the full page height of 800.
  EXPECT_EQ(other.GetPage(2)->GetTableRectRaw(0), RectAlt(0, 0, 600, 800));
  other.ClearCSStructs();
  EXPECT_EQ(other.LoadSpreadsheet(Template({Group(1, 1)}), 1, nullptr), std::set<ErrorCode>{itemNotFound});
}

// Shows how each forecast type turns the selected pages into ranges. Page 6 stays apart from 2-4
// because page 5 is not selected, and under forecastSimilarPages page 4 is split off too, as it is
// 700 high and its neighbours are 800.
TEST(EngineTemplates, CreateCSStructs) {
  struct Case {
    Document::CSForecastType type;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
  };
  // Pages 2, 3, 4 and 6 selected; page 4 is smaller than page 3.
  const Case cases[] = {
      {Document::forecastNone, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
      {Document::forecastConsecutivePages, {{1, 1}, {2, 4}, {5, 5}, {6, 6}}},
      {Document::forecastSimilarPages, {{1, 1}, {2, 3}, {4, 4}, {5, 5}, {6, 6}}},
      {Document::forecastSinglePages, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
  };
  for (const Case& c : cases) {
    TestDocument doc;
    for (int i = 1; i <= 6; ++i)
      doc.AddPage(600, i == 4 ? 700 : 800, 0);
    for (PageNo p : {2u, 3u, 4u, 6u})
      doc.GetPage(p)->Select();
    doc.CreateCSStructs(c.type, true);
    EXPECT_TRUE(doc.IsCSModeEnabled());
    EXPECT_EQ(Ranges(doc), c.ranges) << c.type;
    // Template mode is already on, so the structures cannot be created a second time without
    // clearing them.
    EXPECT_EQ(ThrownCode([&] { doc.CreateCSStructs(c.type, false); }), "WRT::inconsistency");
    if (c.type != Document::forecastNone) {
      ASSERT_EQ(doc.GetPage(2)->GetTablesNum(), 1u);
      EXPECT_EQ(doc.GetPage(2)->GetTableRectRaw(0), RectAlt(0, 0, 600, 800));
      EXPECT_EQ(doc.GetPage(2)->GetCSData()->GetTables()[0]->GetTS()->GetCols().size(), 1u);
    } else {
      // forecastNone yields the same ranges as forecastSinglePages here. The difference is that
      // its pages get no table, while the other types place one over the whole page.
      EXPECT_EQ(doc.GetPage(2)->GetTablesNum(), 0u);
    }
  }
}

TEST(EngineTemplates, RangesExtendAndSplit) {
  TestDocument doc;
  MakePages(doc, 8);
  ASSERT_TRUE(doc.LoadSpreadsheet(Template({Group(1, 4, {{10, 20, L""}}), Group(5, 8)}), 2, nullptr).empty());
  EXPECT_EQ(Ranges(doc), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 4}, {5, 8}}));
  // Asking for the range the page already has changes nothing and returns false. The three calls
  // after it throw: 5-5 is smaller than the current 5-8, 7-8 is cut off from 1-4 by pages 5 and 6,
  // and page 0 does not exist.
  EXPECT_FALSE(doc.ExtendRange(2, PageRange{1, 4}));
  EXPECT_EQ(ThrownCode([&] { doc.ExtendRange(5, PageRange{5, 5}); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { doc.ExtendRange(2, PageRange{7, 8}); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { doc.ExtendRange(2, PageRange{0, 1}); }), "WRT::wrongParam");
  // The new range is joined with the old one: 1-4 and 3-6 give 1-6. The neighbour 5-8 loses the
  // pages that were taken and is left with 7-8.
  EXPECT_TRUE(doc.ExtendRange(4, PageRange{3, 6}));
  EXPECT_EQ(Ranges(doc), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 6}, {7, 8}}));
  // Row lines: the page that leaves without its data loses its own, the
  // others keep theirs.
  doc.GetPage(3)->GetAutoRowLines().push_back(50);
  doc.GetPage(3)->GetCustHorLines().push_back(100);
  doc.GetPage(2)->GetCustHorLines().push_back(120);
  // Taking a page out of the middle splits the range in three: 1-6 becomes 1-2, 3-3 and 4-6. With
  // false the page leaves without tables or row lines.
  EXPECT_TRUE(doc.ExcludePageFromTheRange(3, false));
  EXPECT_EQ(Ranges(doc), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}, {3, 3}, {4, 6}, {7, 8}}));
  EXPECT_TRUE(doc.GetPage(3)->GetAutoRowLines().empty());
  EXPECT_TRUE(doc.GetPage(3)->GetCustHorLines().empty());
  EXPECT_EQ(doc.GetPage(2)->GetCustHorLines(), std::vector<double>{120});
  EXPECT_EQ(doc.GetPage(3)->GetTablesNum(), 0u);
  EXPECT_EQ(doc.GetPage(4)->GetTablesNum(), 1u);
  // After the split the two sides must hold separate structure objects. If they still shared one,
  // a column change on pages 1-2 would also alter pages 4-6.
  EXPECT_NE(doc.GetPage(4)->GetCSData()->GetTables()[0]->GetTS(), doc.GetPage(1)->GetCSData()->GetTables()[0]->GetTS());
  // Page 3 is already a range by itself, so there is nothing to split and the call returns false.
  EXPECT_FALSE(doc.ExcludePageFromTheRange(3, true));
  EXPECT_TRUE(doc.ExcludePageFromTheRange(1, true));
  EXPECT_EQ(Ranges(doc), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 2}, {3, 3}, {4, 6}, {7, 8}}));
  // The page without tables has its rotation enabled again; the ones with tables not.
  EXPECT_TRUE(doc.GetPage(3)->IsRotationEnabled());
  doc.VerifyCSDatas();
  EXPECT_EQ(ThrownCode([&] { doc.ExcludePageFromTheRange(9, true); }), "WRT::outOfRange");
}

TEST(EngineTemplates, NamedStructures) {
  TestDocument doc;
  MakePages(doc, 5);
  const Spreadsheet ss =
      Template({Group(1, 2, {{10, 20, L"A"}, {30, 40, L"A"}}), Group(3, 5, {{10, 20, L""}, {30, 40, L"A"}})}, {L"A"});
  ASSERT_TRUE(doc.LoadSpreadsheet(ss, 3, nullptr).empty());
  EXPECT_TRUE(doc.HasNamedTS(L"A"));
  EXPECT_FALSE(doc.HasNamedTS(L"a"));
  EXPECT_EQ(ThrownCode([&] { doc.HasNamedTS(L""); }), "WRT::wrongParam");
  std::vector<std::pair<uint32_t, std::vector<size_t>>> refs;
  doc.GetNamedTSRefs(L"A", refs);
  ASSERT_EQ(refs.size(), 2u);
  // A reference is the first page of a range with the indexes, from 0, of the tables in it that
  // use the name. Range 1-2 uses A in both tables, range 3-5 just in its second.
  EXPECT_EQ(refs[0], (std::pair<uint32_t, std::vector<size_t>>{1, {0, 1}}));
  EXPECT_EQ(refs[1], (std::pair<uint32_t, std::vector<size_t>>{3, {1}}));
  std::vector<std::pair<std::pair<uint32_t, uint32_t>, std::vector<size_t>>> ranged;
  doc.GetNamedTSRefs(L"A", ranged);
  // The other overload gives the same references, keyed by the first and last page of the range.
  EXPECT_EQ(ranged[1].first, (std::pair<uint32_t, uint32_t>{3, 5}));
  // Names may not be empty, start or end with a space, a no-break space included, or contain a
  // tab. A plain space inside is fine, as "My Items" shows.
  for (const std::wstring bad : {L" lead", L"trail\u00a0", L"tab\there", L""})
    EXPECT_EQ(ThrownCode([&] { doc.AddNamedTS(bad, std::make_shared<TableStructure>()); }), "WRT::wrongParam");
  doc.AddNamedTS(L"My Items", std::make_shared<TableStructure>());
  EXPECT_EQ(ThrownCode([&] { doc.AddNamedTS(L"My Items", std::make_shared<TableStructure>()); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { doc.GetNamedTS(L"Nope"); }), "WRT::itemNotFound");
  EXPECT_EQ(ThrownCode([&] { doc.RenameNamedTS(L"A", L"A"); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { doc.RenameNamedTS(L"Missing", L"B"); }), "WRT::wrongParam");
  doc.RenameNamedTS(L"A", L"B");
  EXPECT_EQ(doc.GetNamedTSs(), (Names{L"B", L"My Items"}));
  // Renaming must also reach the tables that refer to the structure, or they would keep a name
  // that no longer exists.
  EXPECT_EQ(doc.GetPage(4)->GetTSName(1), L"B");
  doc.VerifyCSDatas();
  doc.RemoveNamedTS(L"B");
  EXPECT_EQ(doc.GetNamedTSs(), (Names{L"My Items"}));
  const auto& t1 = doc.GetPage(1)->GetCSData()->GetTables();
  EXPECT_TRUE(t1[0]->GetTSName().empty());
  // Removing the name keeps the tables but makes them unnamed. The two that shared A must then get
  // a structure each, because VerifyCSDatas rejects unnamed tables that share one.
  EXPECT_NE(t1[0]->GetTS(), t1[1]->GetTS());
  doc.VerifyCSDatas();
}

TEST(EngineTemplates, VerifyFindsBrokenState) {
  TestDocument doc;
  MakePages(doc, 4);
  ASSERT_TRUE(doc.LoadSpreadsheet(Template({Group(3, 4, {{100, 200, L""}, {201, 300, L""}})}), 2, nullptr).empty());
  doc.VerifyCSDatas();
  // A reference to the live tables, so the edits below bypass the checks of the document's own
  // calls and break its state directly.
  auto& tables = doc.GetPage(3)->GetCSData()->GetTables();
  // The tables do not overlap at 200.5, yet half a unit after the previous end at 200 is too
  // close. The gap of 1 at 201 passes.
  tables[1]->GetRect().Y1 = 200.5;
  // Caught by hand because the test also reads the two clashing positions from the error, which
  // ThrownCode does not return.
  try {
    doc.VerifyCSDatas();
    ADD_FAILURE();
  } catch (const KOB::Errors& e) {
    EXPECT_EQ(CodeOf(e), "WRT::inconsistency");
    EXPECT_EQ(e.back().GetData1(), L"200.5");
    EXPECT_EQ(e.back().GetData2(), L"200");
  }
  tables[1]->GetRect().Y1 = 201;
  tables[1]->SetTS(tables[0]->GetTS());
  EXPECT_EQ(ThrownCode([&] { doc.VerifyCSDatas(); }), "WRT::inconsistency");
  tables[1]->SetTS(std::make_shared<TableStructure>());
  tables[1]->GetTS()->GetCols().push_back(VertLine(72, VertLine::automatic, L"", L""));
  // Column lines have a minimum distance too: 72.5 is refused next to 72, and removing it makes
  // the state valid again.
  tables[1]->GetTS()->GetCols().push_back(VertLine(72.5, VertLine::automatic, L"", L""));
  EXPECT_EQ(ThrownCode([&] { doc.VerifyCSDatas(); }), "WRT::inconsistency");
  tables[1]->GetTS()->GetCols().pop_back();
  doc.VerifyCSDatas();
  // A CSData shared by pages that are not consecutive.
  doc.GetPage(1)->SetCSData(doc.GetPage(3)->GetCSData());
  EXPECT_EQ(ThrownCode([&] { doc.VerifyCSDatas(); }), "WRT::inconsistency");
  EXPECT_FALSE(doc.IsXTFinalized());
  DocSelections out;
  EXPECT_EQ(ThrownCode([&] { doc.CSToDocSelections(PageRange{4, 4}, out); }), "WRT::wrongParam");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace {

// The reopened unnamed namespace is the same one as above within this source file, so the helpers
// and using directives still apply.
TEST(EngineTemplates, Matchers) {
  EngineTest::TestDocument doc;
  doc.AddPage();
  EXPECT_EQ(EngineTest::ThrownCode([&] { doc.GetMatchers(); }), "WRT::inconsistency");
  // An empty template is enough: it reports itemNotFound but switches on template mode, without
  // which the matcher calls throw.
  ASSERT_EQ(doc.LoadSpreadsheet(Spreadsheet(), 3, nullptr), std::set<ErrorCode>{itemNotFound});
  EXPECT_FALSE(doc.HasMatcher(L"A"));
  doc.AddMatcher(L"A", 1);
  // The second argument must lie between 1 and 0xF; 0 and 0x10 are refused just below. No
  // structure called A or B has to exist for a matcher to be added.
  doc.AddMatcher(L"B", 0xF);
  EXPECT_EQ(EngineTest::ThrownCode([&] { doc.AddMatcher(L"C", 0); }), "WRT::wrongParam");
  EXPECT_EQ(EngineTest::ThrownCode([&] { doc.AddMatcher(L"C", 0x10); }), "WRT::wrongParam");
  EXPECT_EQ(EngineTest::ThrownCode([&] { doc.AddMatcher(L"A", 1); }), "WRT::wrongParam");
  EXPECT_EQ(EngineTest::ThrownCode([&] { doc.AddMatcher(L" A", 1); }), "WRT::wrongParam");
  EXPECT_EQ(EngineTest::ThrownCode([&] { doc.RenameMatcher(L"A", L"A"); }), "WRT::wrongParam");
  doc.RenameMatcher(L"A", L"C");
  EXPECT_EQ(doc.GetMatchers(), (Names{L"C", L"B"}));
  doc.RemoveMatcher(L"C");
  EXPECT_EQ(doc.GetMatchers(), (Names{L"B"}));
  EXPECT_EQ(EngineTest::ThrownCode([&] { doc.RemoveMatcher(L"C"); }), "WRT::wrongParam");
  EXPECT_FALSE(doc.IsXTFinalized());
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace {

TEST(EngineTemplates, SaveAndLoadAgain) {
  EngineTest::TestDocument doc;
  for (int i = 0; i < 5; ++i) {
    auto page = doc.AddPage(600, 800, 0);
    // A heading over the table and a totals line under it: what the matcher learns.
    page->AddText(u"Amount", UnrotatedRect(10, 20, 60, 30), 0, 0);
    page->AddText(u"Total", UnrotatedRect(10, 36, 60, 44), 1, 0);
  }
  EXPECT_EQ(EngineTest::ThrownCode([&] { doc.SaveSpreadsheet(nullptr); }), "WRT::operationNotAvailable");
  const Spreadsheet ss =
      Template({Group(1, 2, {{10, 20, L"A"}}), Group(3, 5, {{10, 20, L""}, {30, 40, L"B"}})}, {L"A", L"B"});
  ASSERT_TRUE(doc.LoadSpreadsheet(ss, 3, nullptr).empty());
  doc.AddMatcher(L"B", 3);
  EngineTest::RecordingMonitor monitor;
  // Saving trains the matchers on the tables that bear their name and returns a new template. The
  // document's own matcher stays untrained, as the check of its data further down shows.
  const std::shared_ptr<Spreadsheet> saved = doc.SaveSpreadsheet(&monitor);
  EXPECT_EQ(monitor.shows, monitor.ends);
  // The matcher of B learned the table of range {3, 5}; that table is left to it.
  ASSERT_EQ(saved->GetMatchers().size(), 1u);
  ML::TableMatcher::Datas learnt;
  saved->GetMatchers()[0]->GetDatas(learnt);
  // One sample is learned for the range 3-5, not one for each of its three pages.
  ASSERT_EQ(learnt.size(), 1u);
  EXPECT_EQ(learnt[0].y1Data.Ys, std::vector<double>{30});
  EXPECT_EQ(learnt[0].y2Data.Ys, std::vector<double>{40});
  EXPECT_EQ(saved->GetMatchers()[0]->GetState(), ML::Matcher::Trained);
  ML::TableMatcher::Datas untouched;
  doc.GetXT().GetMatchers()[0]->GetDatas(untouched);
  EXPECT_TRUE(untouched.empty());
  ASSERT_EQ(saved->GetPageGroups().size(), 2u);
  // The range had two tables. The one from 30 to 40 belongs to the matcher now, so just the
  // unnamed one from 10 to 20 is stored.
  EXPECT_EQ(saved->GetPageGroups()[1]->GetTables().size(), 1u);
  EXPECT_EQ(saved->GetPageGroups()[1]->GetPageRange(), (PageRange{3, 5}));
  EXPECT_TRUE(doc.CheckXTAccuracy(nullptr));
  // The saved template loads onto another document.
  EngineTest::TestDocument other;
  for (int i = 0; i < 5; ++i)
    other.AddPage(600, 800, 0);
  EXPECT_TRUE(other.LoadSpreadsheet(*saved, 3, nullptr).empty());
  EXPECT_EQ(Ranges(other), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}, {3, 5}}));
  // The structure B is still saved and loaded, although its table was handed to the matcher.
  EXPECT_EQ(other.GetNamedTSs(), (Names{L"A", L"B"}));
  other.VerifyCSDatas();
}

TEST(EngineTemplates, GroupsReadBackThroughPropertyTrees) {
  // A document's template data, written as page groups and named
  // structures, read back and laid onto another document.
  EngineTest::TestDocument doc;
  MakePages(doc, 3);
  doc.CreateCSStructs(Document::forecastNone, false);
  Page& page = *doc.GetPage(1);
  // forecastNone gave each page its own range without tables. Joining pages 1 and 2 first means
  // that everything set on page 1 below holds for page 2 as well.
  page.ExtendRange(PageRange{1, 2});
  ASSERT_EQ(page.AddTableRaw(100, 300), 0u);
  ASSERT_EQ(page.AddTableRaw(400, 600), 1u);
  // The line at 150 splits table 0 into two columns, so the name set next goes to column 1, the
  // one that starts there.
  page.AddVLRaw(0, 150, VertLine::text);
  page.SetColNameRaw(0, 1, L"Amount");
  page.SetTSName(1, L"Totals");
  page.SetHeaderPos(0, Position(120, false));
  page.SetFooterPos(1, Position(590, false));
  page.SetFooterMode(1, TableStructure::keepMain);
  // Without a table index these calls set the header and footer of the page range, not those of a
  // table.
  page.SetFooterPos(750);
  page.SetHeaderPos(40);
  page.SetUseHeader(true);
  page.SetSplitMode(PageRangePropsBase::ifMoreThan1Space);
  const std::shared_ptr<Spreadsheet> saved = doc.SaveSpreadsheet(nullptr);

  Spreadsheet read;
  for (const auto& group : saved->GetPageGroups()) {
    ExProperty node(L"PageGroup", true, false, L"", Attrs());
    group->Save(node, false);
    auto back = std::make_shared<PageGroup>();
    // The tree that was written is turned into the kind that Load reads, so both directions are
    // exercised without a file.
    back->Load(ToProperty(node));
    read.GetPageGroups().push_back(back);
  }
  for (const auto& ts : saved->GetTSs()) {
    ExProperty node(L"TS", true, false, L"", Attrs());
    ts->Save(node, false);
    auto back = std::make_shared<TableStructure>();
    back->Load(ToProperty(node));
    EXPECT_EQ(*back, *ts);
    read.GetTSs().push_back(back);
  }
  // Named tables are bound to the structures read beside them.
  for (const auto& group : read.GetPageGroups())
    for (const auto& table : group->GetTables())
      for (const auto& ts : read.GetTSs())
        if (!table->GetTSName().empty() && table->GetTSName() == ts->GetName())
          table->SetTS(ts);
  // Equal but for the identity of the named structures, which compare by it.
  ASSERT_EQ(read.GetPageGroups().size(), saved->GetPageGroups().size());
  for (size_t i = 0; i < read.GetPageGroups().size(); ++i) {
    const PageGroup &r = *read.GetPageGroups()[i], &w = *saved->GetPageGroups()[i];
    EXPECT_EQ(r.GetPageRange(), w.GetPageRange());
    EXPECT_EQ(r.GetPageRangeProps(), w.GetPageRangeProps());
    ASSERT_EQ(r.GetTables().size(), w.GetTables().size());
    for (size_t t = 0; t < r.GetTables().size(); ++t) {
      EXPECT_EQ(r.GetTables()[t]->GetTSName(), w.GetTables()[t]->GetTSName());
      EXPECT_EQ(r.GetTables()[t]->GetRect().Y1, w.GetTables()[t]->GetRect().Y1);
      EXPECT_EQ(r.GetTables()[t]->GetRect().Y2, w.GetTables()[t]->GetRect().Y2);
      // The structures are compared by content, since reading has created new objects.
      EXPECT_EQ(*r.GetTables()[t]->GetTS(), *w.GetTables()[t]->GetTS());
    }
  }

  EngineTest::TestDocument other;
  MakePages(other, 3);
  EXPECT_TRUE(other.LoadSpreadsheet(read, 3, nullptr).empty());
  EXPECT_EQ(Ranges(other), Ranges(doc));
  // Page 2 is checked although the values were set on page 1: they must come back for the whole
  // range 1-2.
  Page& p2 = *other.GetPage(2);
  ASSERT_EQ(p2.GetTablesNum(), 2u);
  EXPECT_EQ(p2.GetTableY1(1), 400);
  EXPECT_EQ(p2.GetTableY2(1), 600);
  EXPECT_EQ(p2.GetVLsNumRaw(0), 2u);
  EXPECT_EQ(p2.GetColNameRaw(0, 1), L"Amount");
  EXPECT_EQ(p2.GetColTypeRaw(0, 1), VertLine::text);
  EXPECT_EQ(p2.GetTSName(1), L"Totals");
  EXPECT_EQ(p2.GetHeaderPos(0).value, 120);
  EXPECT_EQ(p2.GetFooterPos(1).value, 590);
  EXPECT_EQ(p2.GetFooterMode(1), TableStructure::keepMain);
  EXPECT_TRUE(p2.GetUseHeader());
  EXPECT_EQ(p2.GetHeaderPos(), 40);
  EXPECT_EQ(p2.GetFooterPos(), 750);
  EXPECT_EQ(p2.GetSplitMode(), PageRangePropsBase::ifMoreThan1Space);
  other.VerifyCSDatas();
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
