/*
 * Checks how the header, footer, shift and split settings of a page range, and the range of a page
 * group, are read from property trees, limited, saved and compared. Node builds the small trees
 * that serve as input, and Codes turns a failed load into its list of error codes, with the cause
 * at the front and the loader's own record at the back. The settings can be read by three loaders
 * that fill the same type but differ in child names and in how they treat values beyond the
 * limits. Saved trees go through ToProperty before they are loaded again, so a round trip tests
 * writer and reader together.
 */
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PropertyTreeSupport.h"

#include "engine/properties/Property.h"
#include "engine/templates/PageGroup.h"
#include "engine/templates/PageRangePropsBase.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;
using namespace PropertyTreeSupport;

// Children keep the order given and repeated names stay separate, which the tests on duplicates
// and on partly read trees rely on. The root is named PageRangeProps even when the tree goes to a
// PageGroup loader; those loads succeed too, so the root's name does not matter to them.
Property Node(const std::vector<std::pair<std::wstring, std::wstring>>& children) {
  Property node;
  node.name = L"PageRangeProps";
  for (const auto& c : children) {
    Property sub;
    sub.name = c.first;
    sub.value = c.second;
    node.subs.push_back(sub);
  }
  return node;
}

// The codes of what body threw, oldest first.
template <class Body> std::vector<std::string> Codes(Body body) {
  std::vector<std::string> codes;
  // Only KOB::Errors is caught. An empty result is how the tests recognise a load that succeeded;
  // an exception of another type leaves this function and fails the test.
  try {
    body();
  } catch (const KOB::Errors& errors) {
    for (const auto& e : errors)
      codes.push_back(e.GetCode());
  }
  return codes;
}

TEST(EnginePageRangeProps, SavedLoadedAndCompared) {
  PageRangePropsBase defaults;
  ExProperty none(L"PageRangeProps", true, false, L"", Attrs());
  // With false, a field equal to its default is left out, so an untouched object writes no
  // children at all. With true, all eight fields are written.
  defaults.Save(none, false);
  EXPECT_TRUE(none.subs.empty());
  ExProperty all(L"PageRangeProps", true, false, L"", Attrs());
  defaults.Save(all, true);
  std::vector<std::pair<std::wstring, std::wstring>> written;
  for (const auto& p : all.subs)
    written.push_back({p.name, p.value});
  // Comparing whole vectors fixes the order of the children as well as their texts: 12 is written
  // without decimals and the split mode as a word, not a number.
  EXPECT_EQ(written, (std::vector<std::pair<std::wstring, std::wstring>>{{L"UseHeader", L"false"},
                                                                         {L"UseFooter", L"false"},
                                                                         {L"KeepFirstHeader", L"false"},
                                                                         {L"KeepLastFooter", L"false"},
                                                                         {L"HeaderPos", L"12"},
                                                                         {L"FooterPos", L"12"},
                                                                         {L"EvenPagesShift", L"0"},
                                                                         {L"SplitMode", L"never"}}));
  // Every field away from its default goes round.
  PageRangePropsBase p;
  p.SetUseHeader(true);
  p.SetKeepLastFooter(true);
  // 30.25 and -12.5 have exact binary forms, so the exact comparison after the round trip cannot
  // fail on rounding alone.
  p.SetHeaderPos(30.25);
  p.SetFooterPos(760);
  p.SetEvenPagesShift(-12.5);
  p.SetSplitMode(PageRangePropsBase::ifMoreThan2Spaces);
  // With false, the fields still at their defaults are not in the tree, so the loaded object has
  // to supply them itself and still compare equal.
  for (bool everything : {false, true}) {
    ExProperty node(L"PageRangeProps", true, false, L"", Attrs());
    p.Save(node, everything);
    PageRangePropsBase back;
    back.Load(ToProperty(node));
    EXPECT_EQ(back, p) << everything;
  }
  PageRangePropsBase q = p;
  q.SetKeepLastFooter(false);
  EXPECT_NE(q, p);
}

TEST(EnginePageRangeProps, LimitsOfTheSetters) {
  PageRangePropsBase p;
  // All cases act on the same p, in order, so a refused call runs against the value that the
  // accepted one before it left. The limits themselves are allowed: 200 and -200 pass, 200.5 and
  // -200.5 do not.
  const struct {
    std::function<void()> set;
    bool ok;
  } cases[] = {{[&] { p.SetEvenPagesShift(-200); }, true},
               {[&] { p.SetEvenPagesShift(200); }, true},
               {[&] { p.SetEvenPagesShift(200.5); }, false},
               {[&] { p.SetEvenPagesShift(-200.5); }, false},
               {[&] { p.SetHeaderPos(0); }, true},
               {[&] { p.SetHeaderPos(-0.001); }, false},
               {[&] { p.SetFooterPos(NAN); }, false},
               {[&] { p.SetSplitMode(PageRangePropsBase::never); }, true},
               {[&] { p.SetSplitMode(PageRangePropsBase::ifMoreThan2Spaces); }, true},
               {[&] { p.SetSplitMode(static_cast<enum PageRangePropsBase::SplitMode>(-1)); }, false},
               {[&] { p.SetSplitMode(static_cast<enum PageRangePropsBase::SplitMode>(5)); }, false}};
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    EXPECT_EQ(ThrownCode(cases[i].set), cases[i].ok ? "" : "WRT::outOfRange") << i;
  // The 200 accepted by the second case outlives the two refused calls after it. FooterPos still
  // has its default of 12, because the only call made on it passed NAN.
  EXPECT_EQ(p.GetEvenPagesShift(), 200);
  EXPECT_EQ(p.GetFooterPos(), 12);
}

TEST(EnginePageRangeProps, LoadRefusesBadChildren) {
  const struct {
    std::vector<std::pair<std::wstring, std::wstring>> children;
    // Each refused child leaves two codes: first what was wrong with the value, then the
    // wrongFormat that the loader adds. "500" is a readable number, so its first code is
    // outOfRange, from the limit of 200. Split words depend on case, "Always" being refused and
    // "always" taken, while booleans accept "TRUE", "True" and "1".
    std::vector<std::string> codes;
  } cases[] = {
      {{{L"SplitMode", L"Always"}}, {"WRT::inconsistency", "WRT::wrongFormat"}},
      {{{L"UseHeader", L"yes"}}, {"WRT::wrongFormat", "WRT::wrongFormat"}},
      {{{L"Comment", L"x"}}, {"WRT::wrongFormat", "WRT::wrongFormat"}},
      {{{L"EvenPagesShift", L"500"}}, {"WRT::outOfRange", "WRT::wrongFormat"}},
      {{{L"UseHeader", L"TRUE"}, {L"UseFooter", L"1"}, {L"KeepFirstHeader", L"True"}}, {}},
      {{{L"SplitMode", L"always"}}, {}},
  };
  for (const auto& c : cases) {
    PageRangePropsBase p;
    EXPECT_EQ(Codes([&] { p.Load(Node(c.children)); }), c.codes) << c.children.front().first;
  }
  PageRangePropsBase p;
  p.Load(Node({{L"UseHeader", L"TRUE"}, {L"UseFooter", L"1"}, {L"SplitMode", L"always"}}));
  EXPECT_TRUE(p.GetUseHeader() && p.GetUseFooter());
  EXPECT_EQ(p.GetSplitMode(), PageRangePropsBase::always);
  // A failed load of any form starts from the defaults, and the children
  // read before the failure keep their effect.
  EXPECT_FALSE(Codes([&] { p.Load(Node({{L"HeaderPos", L"30"}, {L"Comment", L"x"}})); }).empty());
  // Only HeaderPos differs from the defaults here, so the comparison also proves that the flags
  // set by the earlier successful load are gone.
  PageRangePropsBase expected;
  expected.HeaderPos = 30;
  EXPECT_EQ(p, expected);
  // In the 7.0 forms a header line carries two facts: YHLine1 of 40 gives the position and also
  // switches the header on, so both fields are expected.
  expected = PageRangePropsBase();
  expected.UseHeader = true;
  expected.HeaderPos = 40;
  EXPECT_FALSE(Codes([&] { p.Load_7_0_CL(Node({{L"YHLine1", L"40"}, {L"iVLinesSplit", L"9"}})); }).empty());
  EXPECT_EQ(p, expected);
  // After the previous check p already equals expected. Without this reset the next comparison
  // would pass even if Load_7_0_Server changed nothing.
  p = PageRangePropsBase();
  EXPECT_FALSE(Codes([&] { p.Load_7_0_Server(Node({{L"YHLine1", L"40"}, {L"YHLine2", L"x"}})); }).empty());
  EXPECT_EQ(p, expected);
  // A child with children of its own.
  Property nested = Node({{L"HeaderPos", L"5"}});
  // The child's own value "5" is valid, so the nested, empty Property is the only reason for the
  // refusal.
  At(nested.subs, 0).subs.push_back(Property());
  EXPECT_EQ(Codes([&] { p.Load(ToProperty(nested)); }),
            (std::vector<std::string>{"WRT::wrongFormat", "WRT::wrongFormat"}));
}

TEST(EnginePageRangeProps, TheLoadersOwnRecordNamesTheLoader) {
  // The record a loader adds to a child's failure says which of the three
  // forms was being read.
  const struct {
    std::function<void(PageRangePropsBase&)> load;
    // The opening parenthesis is part of the search text so that "::Load(" cannot match the longer
    // names "::Load_7_0_Server(" and "::Load_7_0_CL(".
    const char* name;
  } cases[] = {
      {[](PageRangePropsBase& p) { p.Load(Node({{L"Comment", L"x"}})); }, "::Load("},
      {[](PageRangePropsBase& p) { p.Load_7_0_Server(Node({{L"YHLine1", L"x"}})); }, "::Load_7_0_Server("},
      {[](PageRangePropsBase& p) { p.Load_7_0_CL(Node({{L"iVLinesSplit", L"5"}})); }, "::Load_7_0_CL("},
  };
  for (const auto& c : cases) {
    PageRangePropsBase p;
    // Stays empty if the load throws nothing, and then the search below finds no name and the test
    // fails, so a load that wrongly succeeds is noticed.
    std::string function;
    try {
      c.load(p);
    } catch (const KOB::Errors& errors) {
      ASSERT_EQ(errors.back().GetCode(), "WRT::wrongFormat") << c.name;
      function = errors.back().GetFunction();
    }
    EXPECT_NE(function.find(c.name), std::string::npos) << function;
  }
}

TEST(EnginePageRangeProps, AssignCopiesEveryField) {
  PageRangePropsBase from;
  // All eight fields are moved off their defaults, since a field left at its default would look
  // copied even if Assign skipped it.
  from.SetUseHeader(true);
  from.SetUseFooter(true);
  from.SetKeepFirstHeader(true);
  from.SetKeepLastFooter(true);
  from.SetHeaderPos(40);
  from.SetFooterPos(700);
  from.SetEvenPagesShift(-3);
  from.SetSplitMode(PageRangePropsBase::betweenWords);
  PageRangePropsBase to;
  to.Assign(from);
  EXPECT_EQ(to, from);
  // These getters are asked directly because a field forgotten by both Assign and the comparison
  // would slip through the equality check above.
  EXPECT_TRUE(to.GetKeepFirstHeader() && to.GetKeepLastFooter());
  EXPECT_EQ(to.GetFooterPos(), 700);
  EXPECT_EQ(to.GetSplitMode(), PageRangePropsBase::betweenWords);
}

TEST(EnginePageRangeProps, LegacyTexts) {
  PageRangePropsBase p;
  // The presence of YHLine1 switches the header on, not its value: 0 is a valid position. The
  // Server form accepts XShiftEvenPages without applying it, so the shift stays 0 despite the 9.
  p.Load_7_0_Server(Node({{L"YHLine1", L"0"}, {L"YHLine2", L"700"}, {L"XShiftEvenPages", L"9"}}));
  EXPECT_TRUE(p.GetUseHeader());
  EXPECT_EQ(p.GetHeaderPos(), 0);
  EXPECT_TRUE(p.GetUseFooter());
  EXPECT_EQ(p.GetFooterPos(), 700);
  EXPECT_EQ(p.GetEvenPagesShift(), 0);
  // Values beyond today's limits are brought into them.
  p.Load_7_0_CL(Node({{L"XShiftEvenPages", L"500"}, {L"YHLine1", L"-4"}}));
  EXPECT_EQ(p.GetEvenPagesShift(), 200);
  EXPECT_EQ(p.GetHeaderPos(), 0);
  // So a template read from the old text saves into one that reads back.
  {
    ExProperty node(L"PageRangeProps", true, false, L"", Attrs());
    p.Save(node, true);
    PageRangePropsBase back;
    EXPECT_TRUE(Codes([&] { back.Load(ToProperty(node)); }).empty());
    EXPECT_EQ(back, p);
  }
  // iVLinesSplit decides first: 0 is never, 2 is always, and 1 leaves the choice to
  // iKSpacesToCutTokens, where 0 means betweenWords, 2 means ifMoreThan2Spaces and no such child
  // means never. The two may come in either order. Fractions of iVLinesSplit are cut off, so 1.9
  // counts as 1, and 1e300 is held at 2147483647 before it is refused.
  const struct {
    std::vector<std::pair<std::wstring, std::wstring>> children;
    enum PageRangePropsBase::SplitMode mode;
    std::string code;
    // The value the first error record reports. In rows with a code, mode is only a filler, since
    // the mode is compared only after a load without errors.
    std::wstring datum;
  } splits[] = {
      {{{L"iVLinesSplit", L"0"}}, PageRangePropsBase::never, "", L""},
      {{{L"iVLinesSplit", L"2"}}, PageRangePropsBase::always, "", L""},
      {{{L"iVLinesSplit", L"1"}}, PageRangePropsBase::never, "", L""},
      {{{L"iVLinesSplit", L"1.9"}, {L"iKSpacesToCutTokens", L"2"}}, PageRangePropsBase::ifMoreThan2Spaces, "", L""},
      {{{L"iKSpacesToCutTokens", L"0"}, {L"iVLinesSplit", L"1"}}, PageRangePropsBase::betweenWords, "", L""},
      {{{L"iVLinesSplit", L"1"}, {L"iKSpacesToCutTokens", L"3"}},
       PageRangePropsBase::never,
       "WRT::inconsistency",
       L"3"},
      {{{L"iVLinesSplit", L"7"}}, PageRangePropsBase::never, "WRT::inconsistency", L"7"},
      {{{L"iVLinesSplit", L"1"}, {L"iKSpacesToCutTokens", L"1"}, {L"iKSpacesToCutTokens", L"1"}},
       PageRangePropsBase::never,
       "WRT::operationNotAvailable",
       L"iKSpacesToCutTokens"},
      {{{L"iVLinesSplit", L"1e300"}}, PageRangePropsBase::never, "WRT::inconsistency", L"2147483647"},
      // The count of spaces is a whole number.
      {{{L"iVLinesSplit", L"1"}, {L"iKSpacesToCutTokens", L"1.5"}},
       PageRangePropsBase::never,
       "WRT::wrongFormat",
       L"1.5"},
      {{{L"iVLinesSplit", L"1"}, {L"iKSpacesToCutTokens", L"-0"}}, PageRangePropsBase::betweenWords, "", L""},
      {{{L"iVLinesSplit", L"1"}, {L"iKSpacesToCutTokens", L"99999999999"}},
       PageRangePropsBase::never,
       "WRT::wrongFormat",
       L"99999999999"},
  };
  for (const auto& s : splits) {
    PageRangePropsBase q;
    std::string code;
    std::wstring datum;
    try {
      q.Load_7_0_CL(Node(s.children));
    } catch (const KOB::Errors& errors) {
      // The front record names the cause and carries the offending text or name; the back one is
      // the loader's general wrongFormat.
      code = errors.front().GetCode();
      datum = errors.front().GetData1();
      EXPECT_EQ(errors.back().GetCode(), "WRT::wrongFormat");
    }
    EXPECT_EQ(code, s.code) << s.children.front().second;
    EXPECT_EQ(datum, s.datum) << s.children.front().second;
    if (code.empty()) {
      EXPECT_EQ(q.GetSplitMode(), s.mode) << s.children.front().second;
    }
  }
  // Unlike 500 or -4, a NaN has no nearest limit to be brought to, so the text is refused.
  EXPECT_EQ(Codes([&] {
              p.Load_7_0_Server(Node({{L"YHLine1", L"nan"}}));
            }),
            (std::vector<std::string>{"WRT::wrongFormat", "WRT::wrongFormat"}));
}

TEST(EnginePageRangeProps, SplitModeWords) {
  // The modes run from 0 to 4, and each must survive the trip to its word and back. 5 is the first
  // number without a word.
  for (int i = 0; i <= 4; ++i) {
    const auto mode = static_cast<enum PageRangePropsBase::SplitMode>(i);
    enum PageRangePropsBase::SplitMode back = PageRangePropsBase::never;
    StrToProp(PropToStr(mode), back);
    EXPECT_EQ(back, mode);
  }
  EXPECT_EQ(ThrownCode([] { PropToStr(static_cast<enum PageRangePropsBase::SplitMode>(5)); }), "WRT::inconsistency");
}

TEST(EnginePageGroupRange, TextsOfTheTwoForms) {
  const uint32_t open = PageGroup::openEnd;
  // Both readers agree on a full range but not on the short forms. LoadPageRange takes "5" as page
  // 5 alone, while LoadPageRange_8_0 takes it as page 5 to the end, and also reads "-7" as 1 to 7
  // and "-" as all pages. Page 0, reversed ends, a sign and numbers above 32 bits are refused by
  // both.
  const struct {
    std::wstring text;
    std::string code;
    uint32_t first, last;
    std::string code8;
    uint32_t first8, last8;
  } cases[] = {
      {L"3-7", "", 3, 7, "", 3, 7},
      {L"5", "", 5, 5, "", 5, open},
      {L"3-", "WRT::wrongFormat", 0, 0, "", 3, open},
      {L"-7", "WRT::wrongFormat", 0, 0, "", 1, 7},
      {L"-", "WRT::wrongFormat", 0, 0, "", 1, open},
      {L"0-4", "WRT::wrongFormat", 0, 0, "WRT::wrongFormat", 0, 0},
      {L"7-3", "WRT::wrongFormat", 0, 0, "WRT::wrongFormat", 0, 0},
      {L"1-x", "WRT::wrongFormat", 0, 0, "WRT::wrongFormat", 0, 0},
      {L"", "WRT::wrongFormat", 0, 0, "WRT::wrongFormat", 0, 0},
      // Page numbers are unsigned 32-bit: an open range reads back.
      {L"4-4294967295", "", 4, open, "", 4, open},
      {L"4-4294967296", "WRT::wrongFormat", 0, 0, "WRT::wrongFormat", 0, 0},
      {L"+4-9", "WRT::wrongFormat", 0, 0, "WRT::wrongFormat", 0, 0},
  };
  for (const auto& c : cases) {
    const Property node = Node({{L"PageRange", c.text}});
    // Each reader gets its own group, so a range read by one cannot hide a failure of the other.
    PageGroup g, g8;
    EXPECT_EQ(ThrownCode([&] { g.LoadPageRange(ToProperty(node)); }), c.code) << c.text;
    EXPECT_EQ(ThrownCode([&] { g8.LoadPageRange_8_0(ToProperty(node)); }), c.code8) << c.text;
    if (c.code.empty()) {
      EXPECT_EQ(g.GetPageRange().first, c.first) << c.text;
      EXPECT_EQ(g.GetPageRange().last, c.last) << c.text;
    }
    if (c.code8.empty()) {
      EXPECT_EQ(g8.GetPageRange().first, c.first8) << c.text;
      EXPECT_EQ(g8.GetPageRange().last, c.last8) << c.text;
    }
  }
}

TEST(EnginePageGroupRange, SavedAndReadBack) {
  // Covers a single page, 2-2, and a range without an end, which is saved as an ordinary number
  // and so can be read by the strict form.
  for (uint32_t last : {2u, PageGroup::openEnd}) {
    PageGroup g;
    PageRange r;
    r.first = 2;
    r.last = last;
    g.SetPageRange(r);
    ExProperty node(L"PageGroup", true, false, L"", Attrs());
    g.SavePageRange(node);
    ASSERT_EQ(node.subs.size(), 1u);
    PageGroup back;
    back.LoadPageRange(ToProperty(node));
    EXPECT_EQ(back.GetPageRange(), r);
  }
  // The default range 0-0 is written, and refused when read.
  PageGroup empty;
  ExProperty node(L"PageGroup", true, false, L"", Attrs());
  empty.SavePageRange(node);
  EXPECT_EQ(At(node.subs, 0).value, L"0-0");
  PageGroup back;
  EXPECT_EQ(Codes([&] { back.LoadPageRange(ToProperty(node)); }),
            (std::vector<std::string>{"WRT::wrongFormat", "WRT::wrongFormat"}));
  // A child with an unknown name leaves one record, while a known child with a bad value leaves
  // two.
  EXPECT_EQ(Codes([&] {
              back.LoadPageRange(Node({{L"Other", L"1"}}));
            }),
            (std::vector<std::string>{"WRT::wrongFormat"}));
  // Scripts is a known name that this loader does not handle, so it gets a code of its own, even
  // with an empty value and after a good range.
  EXPECT_EQ(Codes([&] {
              back.LoadPageRange(Node({{L"PageRange", L"1-2"}, {L"Scripts", L""}}));
            }),
            (std::vector<std::string>{"WRT::notImplemented", "WRT::wrongFormat"}));
  // A failed read keeps the range it had.
  back.LoadPageRange(Node({{L"PageRange", L"3-4"}}));
  EXPECT_FALSE(Codes([&] { back.LoadPageRange(Node({{L"PageRange", L"7-5"}})); }).empty());
  EXPECT_EQ(back.GetPageRange().first, 3u);
  // A later child wins.
  back.LoadPageRange(Node({{L"PageRange", L"1-2"}, {L"PageRange", L"5-6"}}));
  EXPECT_EQ(back.GetPageRange().first, 5u);
}

TEST(EnginePageGroupRange, GroupsSortByRange) {
  std::vector<std::shared_ptr<PageGroup>> groups;
  for (auto r : {std::make_pair(5u, 9u), std::make_pair(1u, 3u), std::make_pair(1u, 2u)}) {
    PageRange range;
    range.first = r.first;
    range.last = r.second;
    groups.push_back(std::make_shared<PageGroup>(PageGroupData(), range));
  }
  // Groups that share their first page order by their last one; the
  // comparison is on the ranges, not on where the groups live.
  EXPECT_TRUE(groups[2] < groups[1]);
  EXPECT_FALSE(groups[1] < groups[2]);
  // std::sort requires that nothing is less than itself; a comparison that also accepted equal
  // ranges would break it.
  EXPECT_FALSE(groups[1] < groups[1]);
  EXPECT_TRUE(groups[1] < groups[0]);
  // No comparator is passed, so the sort uses < on the shared_ptr itself. The standard library's
  // own < compares addresses; the one for page groups has to be chosen instead to give 1-2, 1-3,
  // 5-9.
  std::sort(groups.begin(), groups.end());
  EXPECT_EQ(groups[0]->GetPageRange().last, 2u);
  EXPECT_EQ(groups[1]->GetPageRange().last, 3u);
  EXPECT_EQ(groups[2]->GetPageRange().first, 5u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
