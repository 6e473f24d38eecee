/*
 * Tests how a small parameter object with a mode, a key column and a shift checks its setters,
 * compares itself and travels through a property tree. Saving fills an ExProperty node with
 * leaves, ToProperty turns that node into the Property that loading reads, and equality then
 * compares the two ends. Failure cases build their trees by hand and check both the error entries
 * and the state left behind. The last test covers the tree's own rules for adding children and the
 * number-to-text conversions.
 */
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PropertyTreeSupport.h"

#include "engine/HLsCalcParams.h"

#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;
using namespace PropertyTreeSupport;

Property Leaf(const std::wstring& name, const std::wstring& value) {
  Property p;
  p.name = name;
  p.value = value;
  return p;
}

TEST(EngineHLsCalcParams, SettersAndEquality) {
  HLsCalcParams p;
  // Only a cast can bring in a value outside the enumeration. The mode is still modeStd at the
  // end, so a refused call changes nothing.
  EXPECT_EQ(ThrownCode([&] { p.SetMode(static_cast<HLsCalcParams::Mode>(3)); }), "WRT::outOfRange");
  EXPECT_EQ(ThrownCode([&] { p.SetMode(static_cast<HLsCalcParams::Mode>(-1)); }), "WRT::outOfRange");
  p.SetKeyColNo(4294967295u);
  EXPECT_EQ(p.GetKeyColNo(), 4294967295u);
  EXPECT_EQ(ThrownCode([&] { p.SetShift(-0.5); }), "WRT::outOfRange");
  EXPECT_EQ(ThrownCode([&] { p.SetShift(std::numeric_limits<double>::infinity()); }), "WRT::outOfRange");
  // NaN needs its own case: it compares false with everything, so a bare "less than zero" test
  // would let it through.
  EXPECT_EQ(ThrownCode([&] { p.SetShift(std::nan("")); }), "WRT::outOfRange");
  p.SetShift(0.0);
  EXPECT_EQ(p.GetMode(), HLsCalcParams::modeStd);
  // The key column counts in modeKeyCol but not in modeStd: 5 and 7 are equal here and differ on
  // the next line.
  EXPECT_TRUE(HLsCalcParams(HLsCalcParams::modeStd, 5, 1.0) == HLsCalcParams(HLsCalcParams::modeStd, 7, 1.0));
  EXPECT_TRUE(HLsCalcParams(HLsCalcParams::modeKeyCol, 5, 1.0) != HLsCalcParams(HLsCalcParams::modeKeyCol, 7, 1.0));
  EXPECT_TRUE(HLsCalcParams(HLsCalcParams::modeVG, 5, 1.0) != HLsCalcParams(HLsCalcParams::modeVG, 5, 1.5));
}

TEST(EngineHLsCalcParams, SaveAndLoad) {
  ExProperty none(L"HLsCalcParams", true, false, L"", Attrs());
  // With false, Save leaves out values equal to their defaults, so a default object adds no leaf;
  // with true it writes all three and flags them as defaults.
  HLsCalcParams().Save(none, false);
  EXPECT_TRUE(none.subs.empty());
  ExProperty all(L"HLsCalcParams", true, false, L"", Attrs());
  HLsCalcParams().Save(all, true);
  ASSERT_EQ(all.subs.size(), 3u);
  EXPECT_EQ(At(all.subs, 0).name, L"Mode");
  EXPECT_EQ(At(all.subs, 0).value, L"std");
  EXPECT_EQ(At(all.subs, 1).value, L"0");
  EXPECT_EQ(At(all.subs, 2).name, L"Shift");
  for (const auto& s : all.subs)
    EXPECT_TRUE(s.applicable && s.isDefault);
  ExProperty vg(L"HLsCalcParams", true, false, L"", Attrs());
  HLsCalcParams(HLsCalcParams::modeVG, 0, 0).Save(vg, false);
  ASSERT_EQ(vg.subs.size(), 1u);
  EXPECT_EQ(At(vg.subs, 0).value, L"vg");
  EXPECT_FALSE(At(vg.subs, 0).isDefault);
  // Round trip: the test above shows the texts; the load reads the same leaves back.
  ExProperty saved(L"HLsCalcParams", true, false, L"", Attrs());
  const HLsCalcParams original(HLsCalcParams::modeKeyCol, 3, 2.25);
  original.Save(saved, false);
  // Starts with values unlike the original's, so a field that Load skipped would show up in the
  // comparison.
  HLsCalcParams loaded(HLsCalcParams::modeVG, 9, 9);
  ASSERT_EQ(saved.subs.size(), 3u) << "mode, key column and shift differ from the defaults";
  loaded.Load(ToProperty(saved));
  EXPECT_TRUE(loaded == original);
  EXPECT_EQ(loaded.GetKeyColNo(), 3u);
  // A node without leaves is valid input and resets each field to its default.
  loaded.Load(Property());
  EXPECT_TRUE(loaded == HLsCalcParams());
  // Every value the setters take is saved in a form the load takes back: the
  // key column's whole unsigned range and the largest finite shift.
  for (const HLsCalcParams& ends :
       {HLsCalcParams(HLsCalcParams::modeKeyCol, 4294967295u, std::numeric_limits<double>::max()),
        HLsCalcParams(HLsCalcParams::modeKeyCol, 2147483648u, std::numeric_limits<double>::denorm_min())}) {
    ExProperty node(L"HLsCalcParams", true, false, L"", Attrs());
    ends.Save(node, false);
    HLsCalcParams back;
    // 2147483648 is one past the signed 32-bit range, so a conversion through a signed int would
    // fail here.
    back.Load(ToProperty(node));
    EXPECT_TRUE(back == ends) << ends.GetKeyColNo();
    EXPECT_EQ(back.GetKeyColNo(), ends.GetKeyColNo());
  }
}

TEST(EngineHLsCalcParams, LoadFailures) {
  struct Case {
    Property node;
    // Code of the first entry, the specific cause.
    std::string first;
    // First datum of that same entry; empty where the cause carries none.
    std::wstring datum;
  };
  Property badMode;
  // Mode texts are case-sensitive: Save writes "vg", and "VG" is refused.
  badMode.subs.push_back(Leaf(L"Mode", L"VG"));
  Property badName;
  badName.subs.push_back(Leaf(L"Name", L"x"));
  Property nested;
  nested.subs.push_back(Leaf(L"Shift", L""));
  // A child under Shift makes the leaf malformed, and the error names the leaf.
  At(nested.subs, 0).subs.push_back(Leaf(L"Inner", L"1"));
  Property negative;
  negative.subs.push_back(Leaf(L"Shift", L"-1"));
  Property text;
  text.subs.push_back(Leaf(L"KeyColNo", L"12x"));
  const Case cases[] = {{badMode, "WRT::inconsistency", L"VG"},
                        {badName, "WRT::wrongFormat", L"Name"},
                        {nested, "WRT::wrongFormat", L"Shift"},
                        {negative, "WRT::outOfRange", L""},
                        {text, "WRT::wrongFormat", L"12x"}};
  for (const Case& c : cases) {
    HLsCalcParams p;
    try {
      p.Load(c.node);
      ADD_FAILURE() << c.first;
    } catch (const KOB::Errors& e) {
      // The specific cause comes first, followed by a general wrongFormat entry without a datum.
      ASSERT_EQ(e.size(), 2u);
      EXPECT_EQ(e[0].GetCode(), c.first);
      EXPECT_EQ(e[0].GetData1(), c.datum);
      EXPECT_EQ(e[1].GetCode(), "WRT::wrongFormat");
      EXPECT_TRUE(e[1].GetData1().empty());
    }
  }
  // A failed load keeps what it read before the failing leaf; the rest is
  // back at the defaults, whatever the object held.
  Property partly;
  partly.subs.push_back(Leaf(L"Mode", L"vg"));
  partly.subs.push_back(Leaf(L"Shift", L"-1"));
  partly.subs.push_back(Leaf(L"KeyColNo", L"9"));
  HLsCalcParams held(HLsCalcParams::modeKeyCol, 5, 2.5);
  // The shift's own cause is outOfRange; the code seen here is that of the enclosing wrongFormat
  // entry.
  EXPECT_EQ(ThrownCode([&] { held.Load(partly); }), "WRT::wrongFormat");
  EXPECT_EQ(held.GetMode(), HLsCalcParams::modeVG);
  // Neither the 5 held before nor the 9 that follows the failing Shift.
  EXPECT_EQ(held.GetKeyColNo(), 0u);
  EXPECT_EQ(held.GetShift(), 0.0);
}

TEST(EngineProperty, AddSub) {
  EXPECT_EQ(ThrownCode([] { ExProperty(L"", true, false, L"", Attrs()); }), "WRT::wrongParam");
  ExProperty leaf(L"leaf", true, false, L"x", Attrs());
  try {
    // A node that has a value cannot take children; the error carries that value and the refused
    // child's name.
    leaf.AddSub(L"child", true, false, L"", Attrs());
    ADD_FAILURE();
  } catch (const KOB::Errors& e) {
    EXPECT_EQ(CodeOf(e), "WRT::operationNotAvailable");
    EXPECT_EQ(e.back().GetData1(), L"x");
    EXPECT_EQ(e.back().GetData2(), L"child");
  }
  EXPECT_TRUE(leaf.subs.empty());
  ExProperty node(L"node", true, false, L"", Attrs());
  EXPECT_EQ(ThrownCode([&] { node.AddSub(L"", true, false, L"", Attrs()); }), "WRT::wrongParam");
  node.AddSub(L"a", true, false, L"1", {{L"k1", L"v1"}, {L"k2", L"v2"}});
  ASSERT_EQ(node.subs.size(), 1u);
  EXPECT_EQ(At(node.subs, 0).attrs, (Attrs{{L"k1", L"v1"}, {L"k2", L"v2"}}));
  // The 7 shows that a failed conversion leaves its target untouched, and that "-1" does not wrap
  // round to 4294967295.
  uint32_t u = 7;
  EXPECT_EQ(ThrownCode([&] { StrToProp(L"-1", u); }), "WRT::wrongFormat");
  EXPECT_EQ(u, 7u);
  double d = 0;
  StrToProp(L"1.5", d);
  EXPECT_EQ(d, 1.5);
  // Seventeen digits would give 0.10000000000000001; fifteen already read back exactly, so the
  // short form stays.
  EXPECT_EQ(PropToStr(0.1), L"0.1");
  EXPECT_EQ(PropToStr(1234567u), L"1234567");
  // Doubles in general notation with 15 digits; 17 only for one that 15 do
  // not give back exactly (the largest reads back as infinity from 15).
  EXPECT_EQ(PropToStr(100000.0), L"100000");
  EXPECT_EQ(PropToStr(0.0001), L"0.0001");
  EXPECT_EQ(PropToStr(1e20), L"1e+20");
  EXPECT_EQ(PropToStr(0.5), L"0.5");
  // Fifteen digits, 0.333333333333333, read back as a different double, so two more are written.
  EXPECT_EQ(PropToStr(1.0 / 3), L"0.33333333333333331");
  const double largest = std::numeric_limits<double>::max();
  double back = 0;
  // Rounded to fifteen digits this would be 1.79769313486232e+308, just above the largest double.
  StrToProp(PropToStr(largest), back);
  EXPECT_EQ(back, largest);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
