#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PropertyTreeSupport.h"

#include "engine/images/QuantizedColor.h"
#include "engine/properties/Property.h"
#include "engine/templates/G8PageRangePropsBase.h"
#include "engine/templates/G8Section.h"
#include "engine/templates/G9Records.h"
#include "engine/templates/TableStructure.h"
#include "fuzz/FuzzSettingsBodies.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {
namespace OlderPiecesTest {

using namespace EngineTest;

// A tree built in place: T(name, value) a leaf, T(name, {children}) a node.
struct T {
  Property p;
  T(const std::wstring& name, const std::wstring& value) {
    p.name = name;
    p.value = value;
  }
  T(const std::wstring& name, std::initializer_list<T> children) {
    p.name = name;
    for (const T& c : children)
      p.subs.push_back(c.p);
  }
  operator const Property&() const { return p; }
};

typedef std::vector<std::string> Codes;
const std::string wrongFormat = "WRT::wrongFormat";

template <class Body> std::pair<Codes, std::wstring> Fails(Body body) {
  Codes codes;
  std::wstring data;
  try {
    body();
  } catch (const KOB::Errors& errors) {
    for (const auto& e : errors)
      codes.push_back(e.GetCode());
    data = errors.front().GetData1();
  }
  return {codes, data};
}

T Line8(const std::wstring& pos, const std::wstring& type) {
  return T(L"VertLine", {T(L"Pos", pos), T(L"ColumnType", type)});
}

TEST(EngineOlderPieces, EightSections) {
  G8::Section s;
  s.Load(T(L"Section", {T(L"PosTop", L"40"), Line8(L"100", L"Text"), Line8(L"0", L"Default"), Line8(L"50", L"Skip"),
                        T(L"Unknown", L"x"), T(L"HorLinesCalcMode", L"2"), T(L"HorLinesCalcKeyColumn", L"2"),
                        T(L"HorLinesShift", L"3")}));
  ASSERT_EQ(s.VertLines.size(), 3u);
  EXPECT_EQ(s.VertLines[0], G8::VertLine(0, 0));
  EXPECT_EQ(s.VertLines[1], G8::VertLine(50, 2));
  EXPECT_EQ(s.VertLines[2], G8::VertLine(100, 1));
  EXPECT_FALSE(s.IsSkipped());
  const TableStructure ts(s);
  ASSERT_EQ(ts.GetCols().size(), 3u);
  EXPECT_EQ(ts.GetCols()[1].GetType(), VertLine::skipped);
  EXPECT_EQ(ts.GetCols()[2].GetX1(), 100);
  EXPECT_EQ(ts.GetHLsCalcParams().GetMode(), HLsCalcParams::modeKeyCol);
  EXPECT_EQ(ts.GetHLsCalcParams().GetKeyColNo(), 2u);
  EXPECT_EQ(ts.GetHLsCalcParams().GetShift(), 3);
  EXPECT_EQ(ts.GetName(), L"");

  // A doubled left edge is repaired.
  G8::Section edge;
  edge.Load(T(L"S", {Line8(L"0", L"Skip"), Line8(L"0", L"Text"), Line8(L"40", L"Default")}));
  EXPECT_EQ(edge.VertLines[1].Pos, 2);

  struct Case {
    T node;
    Codes codes;
    std::wstring data;
    // Read in place: the columns read before the failure stay.
    size_t columnsLeft;
  };
  const std::vector<Case> refused = {
      {T(L"S", {Line8(L"0", L"Default"), Line8(L"50", L"Default"), Line8(L"50", L"Default")}), {wrongFormat}, L"50", 3},
      {T(L"S", {Line8(L"10", L"Default"), Line8(L"50", L"Default")}), {wrongFormat}, L"", 2},
      {T(L"S", {Line8(L"0", L"Skip"), Line8(L"0", L"Text"), Line8(L"2", L"Default")}), {wrongFormat}, L"0", 3},
      {T(L"S", {Line8(L"0", L"Default"), Line8(L"50", L"Default"), T(L"HorLinesCalcKeyColumn", L"2")}),
       {wrongFormat},
       L"2",
       2},
      {T(L"S", {T(L"HorLinesCalcMode", L"3")}), {wrongFormat, wrongFormat}, L"3", 0},
      {T(L"S", {T(L"PosTop", L"0")}), {wrongFormat}, L"", 0},
      {T(L"S", {Line8(L"0", L"Skipped")}), {wrongFormat, wrongFormat, wrongFormat}, L"", 1},
      {T(L"S", {Line8(L"-4", L"Skip")}), {wrongFormat, wrongFormat}, L"-4", 1},
      {T(L"S", {T(L"PosTop", L"-1"), Line8(L"0", L"Skip")}), {wrongFormat}, L"-1", 1},
      {T(L"S", {Line8(L"nan", L"Skip")}), {wrongFormat, wrongFormat, wrongFormat}, L"nan", 1},
  };
  for (const Case& c : refused) {
    G8::Section partly = s;
    const auto f = Fails([&] { partly.Load(c.node); });
    EXPECT_EQ(f.first, c.codes) << c.node.p.subs.size();
    EXPECT_EQ(f.second, c.data) << c.node.p.subs.size();
    EXPECT_EQ(partly.VertLines.size(), c.columnsLeft) << c.node.p.subs.size();
    EXPECT_EQ(partly.HorLinesShift, 0) << "cleared first";
  }
  // A column whose own load failed stays as far as it was read.
  G8::Section partly = s;
  Fails([&] { partly.Load(T(L"S", {Line8(L"0", L"Text"), Line8(L"30", L"Skipped")})); });
  ASSERT_EQ(partly.VertLines.size(), 2u);
  EXPECT_EQ(partly.VertLines[1], G8::VertLine(30, 0));
  EXPECT_EQ(Fails([] { G8::Section().IsSkipped(); }), std::make_pair(Codes{"WRT::inconsistency"}, std::wstring()));
  // The key column counts only in mode 2; sections order by their tops.
  G8::Section a = s, b = s;
  a.HorLinesCalcMode = b.HorLinesCalcMode = 1;
  b.HorLinesCalcKeyColumn = a.HorLinesCalcKeyColumn + 1;
  EXPECT_TRUE(a == b);
  a.HorLinesCalcMode = b.HorLinesCalcMode = 2;
  EXPECT_TRUE(a != b);
  b.PosTop = a.PosTop + 1;
  EXPECT_TRUE(G8::LessByPosTop(std::make_shared<G8::Section>(a), std::make_shared<G8::Section>(b)));
  EXPECT_FALSE(G8::LessByPosTop(std::make_shared<G8::Section>(b), std::make_shared<G8::Section>(a)));
  // A column's unknown keys are skipped; without a type it is of type 0.
  G8::VertLine unknownKeys;
  unknownKeys.Load(T(L"VertLine", {T(L"Pos", L"12"), T(L"Width", L"x")}));
  EXPECT_EQ(unknownKeys, G8::VertLine(12, 0));
  G8::Section allSkipped;
  allSkipped.Load(T(L"S", {Line8(L"0", L"Skip"), Line8(L"30", L"Skip")}));
  EXPECT_TRUE(allSkipped.IsSkipped());
  EXPECT_EQ(ThrownCode([] { G8::Section(-1); }), "WRT::wrongParam");
  G8::Section five = s;
  five.HorLinesCalcMode = 5;
  EXPECT_EQ(Fails([&] { TableStructure t(five); }).second, L"5");
  G8::VertLine bad(72, 3);
  EXPECT_EQ(Fails([&] { VertLine l(bad); }).second, L"3");
  const VertLine skip(G8::VertLine(72, 2));
  EXPECT_EQ(skip, VertLine(72, VertLine::skipped, L"", L""));
}

TEST(EngineOlderPieces, EightPageRanges) {
  G8::PageRangePropsBase page(false);
  page.Load(T(L"G", {T(L"Section", {})}));
  EXPECT_EQ(page, G8::PageRangePropsBase(false));
  // A record without keys takes the values of the (true) construction,
  // whatever the record held and was built from.
  page.HeaderPos = 40;
  page.Load(T(L"G", {T(L"PageRangeProps", {})}));
  EXPECT_EQ(page, G8::PageRangePropsBase(true));
  page.Load(T(L"G", {T(L"PageRangeProps", {T(L"SplitMode", L"1"), T(L"NumOfSpacesToCutTokens", L"2"),
                                           T(L"ShiftEvenPages", L"-500"), T(L"Other", L"x")})}));
  EXPECT_EQ(page.GetSplitMode(), G8::PageRangePropsBase::ifMoreThan2Spaces);
  EXPECT_EQ(page.ShiftEvenPages, -500);
  // Two records: refused before anything changes.
  const G8::PageRangePropsBase before = page;
  EXPECT_EQ(Fails([&] {
              page.Load(T(L"G", {T(L"PageRangeProps", {}), T(L"PageRangeProps", {})}));
            }),
            std::make_pair(Codes{"WRT::operationNotAvailable"}, std::wstring(L"PageRangeProps")));
  EXPECT_EQ(page, before);
  // Read in place: a failure keeps the keys read before it and the (true)
  // values of the rest.
  EXPECT_EQ(Fails([&] { page.Load(T(L"G", {T(L"PageRangeProps", {T(L"ShiftEvenPages", L"201")})})); }),
            std::make_pair(Codes{"WRT::outOfRange"}, std::wstring(L"201")));
  EXPECT_EQ(page.ShiftEvenPages, 201);
  EXPECT_EQ(page.NumOfSpacesToCutTokens, 1);
  EXPECT_EQ(Fails([&] {
              page.Load(T(L"G", {T(L"PageRangeProps", {T(L"UseHeader", L"false"), T(L"HeaderPos", L"30"),
                                                      T(L"UseFooter", L"yes"), T(L"FooterPos", L"31")})}));
            }).first,
            (Codes{wrongFormat, wrongFormat}));
  EXPECT_FALSE(page.UseHeader);
  EXPECT_EQ(page.HeaderPos, 30);
  EXPECT_TRUE(page.UseFooter);
  EXPECT_EQ(page.FooterPos, 12);
  EXPECT_EQ(page.ShiftEvenPages, 0);
  page.Load(T(L"G", {T(L"PageRangeProps", {T(L"ShiftEvenPages", L"200")})}));
  EXPECT_EQ(page.ShiftEvenPages, 200);
  G8::PageRangePropsBase split(true);
  split.NumOfSpacesToCutTokens = 2;
  split.SetSplitMode(G8::PageRangePropsBase::always);
  EXPECT_EQ(split.SplitMode, 2);
  EXPECT_EQ(split.NumOfSpacesToCutTokens, 2);
  EXPECT_EQ(split.GetSplitMode(), G8::PageRangePropsBase::always);
  EXPECT_EQ(Fails([&] { split.SetSplitMode(static_cast<enum G8::PageRangePropsBase::SplitMode>(5)); }).second, L"5");
  split.SplitMode = 7;
  EXPECT_EQ(Fails([&] { split.GetSplitMode(); }), std::make_pair(Codes{"WRT::inconsistency"}, std::wstring(L"7")));
}

T Line9(const std::wstring& pos, const std::wstring& type, const std::wstring& name = L"") {
  T line(L"VertLine", {T(L"Pos", pos), T(L"ColumnType", type)});
  if (!name.empty())
    line.p.subs.push_back(T(L"ColumnName", name).p);
  return line;
}

TEST(EngineOlderPieces, NineTableStructures) {
  G9::TableStructure invoice;
  invoice.Load(T(L"TS", {T(L"Name", L"Invoice"), Line9(L"72", L"2"), Line9(L"0", L"1", L"Date"),
                         T(L"HorLinesCalcMode", L"2"), T(L"HorLinesCalcKeyColumn", L"1")}));
  EXPECT_EQ(invoice.GetName(), L"Invoice");
  ASSERT_EQ(invoice.GetVertLines().size(), 2u);
  EXPECT_EQ(invoice.GetVertLines()[0], G9::VertLine(KOB::Points(0), G9::VertLine::automatic, L"Date"));
  EXPECT_EQ(invoice.GetVertLines()[1], G9::VertLine(KOB::Points(72), G9::VertLine::text, L""));
  EXPECT_EQ(invoice.GetHorLinesCalcMode(), G9::TableStructure::modeKeyCol);
  const TableStructure ts(invoice);
  EXPECT_EQ(ts.GetName(), L"Invoice");
  EXPECT_EQ(ts.GetCols()[0], VertLine(0, VertLine::automatic, L"Date", L""));
  EXPECT_EQ(ts.GetCols()[1].GetType(), VertLine::text);
  EXPECT_EQ(ts.GetHLsCalcParams(), HLsCalcParams(HLsCalcParams::modeKeyCol, 1, 0));

  struct Case {
    T node;
    Codes codes;
    std::wstring data;
  };
  const std::vector<Case> refused = {
      {T(L"TS", {}), {wrongFormat}, L""},
      {T(L"TS", {Line9(L"0", L"4")}), {"WRT::inconsistency", wrongFormat, wrongFormat}, L"4"},
      {T(L"TS", {Line9(L"0", L"1"), Line9(L"60", L"1"), Line9(L"60", L"1")}), {wrongFormat}, L"60"},
      {T(L"TS", {Line9(L"10", L"1"), Line9(L"60", L"1")}), {wrongFormat}, L""},
      {T(L"TS", {Line9(L"0", L"1"), T(L"HorLinesCalcMode", L"2"), T(L"HorLinesCalcKeyColumn", L"1")}),
       {wrongFormat},
       L"2"},
      {T(L"TS", {T(L"Name", L"\tx")}), {"WRT::wrongParam", wrongFormat}, L"\tx"},
      {T(L"TS", {T(L"HorLinesShift", L"-1")}), {"WRT::outOfRange", wrongFormat}, L""},
      {T(L"TS", {T(L"Name", {T(L"x", L"1")})}), {wrongFormat, wrongFormat}, L"Name"},
      {T(L"TS", {Line9(L"1e400", L"1")}), {"WRT::outOfRange", wrongFormat, wrongFormat}, L""},
  };
  for (const Case& c : refused) {
    // A load starts from the defaults: nothing of the earlier content stays.
    G9::TableStructure read = invoice;
    const auto f = Fails([&] { read.Load(c.node); });
    EXPECT_EQ(f.first, c.codes) << c.node.p.subs.size();
    EXPECT_EQ(f.second, c.data);
    EXPECT_TRUE(read.GetName().empty()) << c.node.p.subs.size();
  }
  // A line that fails stays in the list as far as it was read.
  G9::TableStructure partial;
  EXPECT_EQ(Fails([&] { partial.Load(T(L"TS", {Line9(L"7", L"4")})); }).first,
            (Codes{"WRT::inconsistency", wrongFormat, wrongFormat}));
  ASSERT_EQ(partial.GetVertLines().size(), 1u);
  EXPECT_EQ(partial.GetVertLines()[0].GetPos(), 7);
  // A NaN shift is stored, and the structure then equals nothing, itself included.
  G9::TableStructure notANumber;
  notANumber.Load(T(L"TS", {Line9(L"0", L"1"), T(L"HorLinesShift", L"nan")}));
  EXPECT_FALSE(notANumber == notANumber);
  // A NaN position is refused: the lines could not be put in order.
  EXPECT_EQ(Fails([&] { G9::VertLine().SetPos(std::nan("")); }).first, Codes{"WRT::outOfRange"});
  // Other modes drop a key column past the lines; lines named "VertLines" are unknown.
  G9::TableStructure vg;
  vg.Load(T(L"TS", {Line9(L"0", L"3"), T(L"VertLines", L"x"), T(L"HorLinesCalcMode", L"1"),
                    T(L"HorLinesCalcKeyColumn", L"3")}));
  EXPECT_EQ(vg.GetHorLinesCalcKeyColumn(), 0u);
  EXPECT_TRUE(vg.IsSkipped());
  EXPECT_EQ(ThrownCode([&] { vg.GetTableLeftVLNo(); }), "WRT::inconsistency");
  G9::TableStructure lines;
  lines.SetVertLines({G9::VertLine(KOB::Points(0), G9::VertLine::skipped, L""), G9::VertLine(KOB::Points(10), G9::VertLine::automatic, L""),
                      G9::VertLine(KOB::Points(20), G9::VertLine::skipped, L"")});
  EXPECT_EQ(lines.GetTableLeftVLNo(), 1u);
  EXPECT_EQ(lines.GetTableRightVLNo(), 2u);
  G9::TableStructure close;
  close.SetVertLines({G9::VertLine(KOB::Points(0), G9::VertLine::automatic, L""), G9::VertLine(KOB::Points(0.5), G9::VertLine::automatic, L""),
                      G9::VertLine(KOB::Points(1.2), G9::VertLine::automatic, L""), G9::VertLine(KOB::Points(5), G9::VertLine::automatic, L"")});
  close.SetHorLinesCalcMode(G9::TableStructure::modeKeyCol);
  close.SetHorLinesCalcKeyColumn(2);
  close.RemoveCloseVLs(1);
  EXPECT_EQ(close.GetVertLines().size(), 3u);
  EXPECT_EQ(close.GetHorLinesCalcMode(), G9::TableStructure::modeStd);
  EXPECT_EQ(Fails([] { G9::VertLine(KOB::Points(-0.5), G9::VertLine::automatic, L""); }),
            std::make_pair(Codes{"WRT::wrongParam"}, std::wstring(L"-0.5")));
  // The constructor refuses only a position below 0, and stores the type as given.
  const G9::VertLine unordered(KOB::Points(std::nan("")), static_cast<G9::VertLine::ColumnType>(9), L"n");
  EXPECT_TRUE(std::isnan(unordered.GetPos()));
  EXPECT_EQ(static_cast<int>(unordered.GetColumnType()), 9);
  const G9::VertLine seven(KOB::Points(0), static_cast<G9::VertLine::ColumnType>(7), L"");
  EXPECT_EQ(Fails([&] { VertLine l(seven); }).second, L"7");
  // A failed column conversion keeps the position it took, kind auto and empty
  // texts; a 9.0 name is not copied.
  VertLine target(5, VertLine::text, L"old", L"d");
  EXPECT_EQ(Fails([&] { target = G9::VertLine(KOB::Points(36.5), static_cast<G9::VertLine::ColumnType>(0), L"Named"); }),
            std::make_pair(Codes{"WRT::inconsistency"}, std::wstring(L"0")));
  EXPECT_EQ(target, VertLine(36.5, VertLine::automatic, L"", L""));
  EXPECT_EQ(Fails([&] { target = G8::VertLine(72, 3); }), std::make_pair(Codes{"WRT::inconsistency"}, std::wstring(L"3")));
  EXPECT_EQ(target, VertLine(72, VertLine::automatic, L"", L""));
  target = G9::VertLine(KOB::Points(10), G9::VertLine::automatic, L"Kept");
  EXPECT_EQ(target, VertLine(10, VertLine::automatic, L"Kept", L""));
  // A failed structure conversion holds the defaults and the converted lines.
  G8::Section five;
  five.VertLines = {G8::VertLine(0, 1), G8::VertLine(40, 2)};
  five.HorLinesCalcMode = 5;
  five.HorLinesShift = 7;
  TableStructure converted(L"Earlier");
  EXPECT_EQ(Fails([&] { converted = five; }), std::make_pair(Codes{"WRT::inconsistency"}, std::wstring(L"5")));
  EXPECT_EQ(converted.GetName(), L"");
  ASSERT_EQ(converted.GetCols().size(), 2u);
  EXPECT_EQ(converted.GetCols()[1], VertLine(40, VertLine::skipped, L"", L""));
  EXPECT_EQ(converted.GetHLsCalcParams(), HLsCalcParams());
}

TEST(EngineOlderPieces, NinePageRanges) {
  G9::PageRangePropsBase p;
  p.Load(T(L"PR", {}));
  EXPECT_EQ(p, G9::PageRangePropsBase());
  EXPECT_EQ(p.GetSplitMode(), G9::PageRangePropsBase::never);
  p.Load(T(L"PR", {T(L"UseHeader", L"true"), T(L"EvenPagesShift", L"-200"), T(L"SplitMode", L"5"),
                   T(L"HeaderPos", L"1e308"), T(L"usefooter", L"true")}));
  EXPECT_TRUE(p.GetUseHeader());
  EXPECT_FALSE(p.GetUseFooter());
  EXPECT_EQ(p.GetSplitMode(), G9::PageRangePropsBase::ifMoreThan2Spaces);
  const G9::PageRangePropsBase before = p;
  struct Case {
    T node;
    Codes codes;
    std::wstring data;
  };
  for (const Case& c : std::vector<Case>{
           {T(L"PR", {T(L"SplitMode", L"0")}), {"WRT::inconsistency", wrongFormat}, L"0"},
           {T(L"PR", {T(L"SplitMode", L"6")}), {"WRT::inconsistency", wrongFormat}, L"6"},
           {T(L"PR", {T(L"HeaderPos", L"-1")}), {"WRT::outOfRange", wrongFormat}, L""},
           {T(L"PR", {T(L"EvenPagesShift", L"-200.5")}), {"WRT::outOfRange", wrongFormat}, L""},
           {T(L"PR", {T(L"UseHeader", {T(L"x", L"1")})}), {wrongFormat, wrongFormat}, L"UseHeader"},
       }) {
    const auto f = Fails([&] { p.Load(c.node); });
    EXPECT_EQ(f.first, c.codes);
    EXPECT_EQ(f.second, c.data);
    // Read from the defaults: what came before the load is gone.
    EXPECT_EQ(p, G9::PageRangePropsBase());
  }
  EXPECT_NE(before, G9::PageRangePropsBase());
  // The children before a failing one stay; a NaN position is stored.
  EXPECT_EQ(Fails([&] { p.Load(T(L"PR", {T(L"UseHeader", L"true"), T(L"SplitMode", L"9")})); }).first,
            (Codes{"WRT::inconsistency", wrongFormat}));
  EXPECT_TRUE(p.GetUseHeader());
  p.Load(T(L"PR", {T(L"HeaderPos", L"nan")}));
  EXPECT_FALSE(p == p);
  const PageRangePropsBase current(before);
  EXPECT_EQ(current.GetSplitMode(), PageRangePropsBase::ifMoreThan2Spaces);
  EXPECT_EQ(current.GetEvenPagesShift(), -200);
}

TEST(EngineOlderPieces, PaletteOrderByTheCutsChannel) {
  std::vector<QuantizedColor> cells(6);
  for (size_t i = 0; i < cells.size(); ++i) {
    cells[i].channel[0] = static_cast<uint8_t>(i);
    cells[i].channel[1] = static_cast<uint8_t>(31 - i * 5);
    cells[i].channel[2] = static_cast<uint8_t>((i * 7) % 4);
  }
  std::vector<QuantizedColor*> order;
  for (QuantizedColor& c : cells)
    order.push_back(&c);
  auto compare = [](const void* a, const void* b) { return static_cast<int>(CompareQuantizedColors(a, b)); };
  sortChannel = 1;
  std::qsort(order.data(), order.size(), sizeof(QuantizedColor*), compare);
  for (size_t i = 1; i < order.size(); ++i)
    EXPECT_LE(order[i - 1]->channel[1], order[i]->channel[1]);
  EXPECT_EQ(order.front(), &cells.back());
  QuantizedColor a, b;
  a.channel[2] = 255;
  b.channel[2] = 0;
  a.channel[0] = 1;
  const QuantizedColor *pa = &a, *pb = &b;
  sortChannel = 2;
  EXPECT_EQ(CompareQuantizedColors(&pa, &pb), 255);
  EXPECT_EQ(CompareQuantizedColors(&pb, &pa), -255);
  sortChannel = 1;
  EXPECT_EQ(CompareQuantizedColors(&pa, &pb), 0) << "other channels play no part";
  sortChannel = 0;
}

TEST(EngineOlderPieces, FuzzBodyOnSamples) {
  const std::vector<std::string> samples = {
      "<TS><Name>A</Name><Col/><Col><X1>72</X1><Type>text</Type></Col></TS>",
      "<T><aVLines> 0 72  144 </aVLines><aVLineTypes>- D @</aVLineTypes></T>",
      "<S><PosTop>0</PosTop><VertLine><Pos>0</Pos><ColumnType>Text</ColumnType></VertLine></S>",
      "<TS><Name>Invoice</Name><VertLine><Pos>0</Pos></VertLine><HorLinesShift>1e308</HorLinesShift></TS>",
      "<x>",
      "",
  };
  size_t accepted = 0;
  for (const std::string& s : samples)
    accepted += FuzzSettingsBodies::ReadSettings(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  EXPECT_GE(accepted, 4u);
}

} // namespace OlderPiecesTest
} // namespace WRT
} // namespace Brevanteclor
