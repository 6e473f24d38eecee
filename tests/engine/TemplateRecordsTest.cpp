// Template records through their property trees: table structures, sections,
// page group data and page groups, saved, loaded and compared, with the
// older texts and records they are read from.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PropertyTreeSupport.h"

#include "engine/properties/Property.h"
#include "engine/templates/CSData.h"
#include "engine/templates/G8PageRangePropsBase.h"
#include "engine/templates/G8Section.h"
#include "engine/templates/G9Records.h"
#include "engine/templates/PageGroup.h"
#include "engine/templates/Spreadsheet.h"
#include "engine/templates/TableStructure.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>

namespace Brevanteclor {
namespace WRT {
namespace TemplateRecordsTest {

using namespace EngineTest;
using namespace PropertyTreeSupport;

// A tree built in place: N(name, value) a leaf, N(name, {children}) a node.
struct N {
  // The tree is held by value: a child's p is copied into its parent's subs, so the temporaries of
  // a nested N(...) expression may end as soon as the outer one is built.
  Property p;
  N(const std::wstring& name, const std::wstring& value) {
    p.name = name;
    p.value = value;
  }
  // An empty brace list selects this constructor rather than the text one, because it converts to
  // an initializer_list without a user conversion. N(L"Col", {}) is therefore a node with no
  // children and an empty value.
  N(const std::wstring& name, std::initializer_list<N> children) {
    p.name = name;
    for (const N& c : children)
      p.subs.push_back(c.p);
  }
  // Lets an N be passed straight to a loader taking const Property&. The reference points into the
  // N, so it holds for a temporary until the end of the full expression, which covers the Load
  // call, but it must not be kept longer.
  operator const Property&() const { return p; }
};

// The codes of what body threw, oldest first, and the first record's data.
struct Failure {
  // codes and functions run in parallel, one entry per record. In the expected lists a cause comes
  // first and the enclosing loads add their records after it: a line at X1 = -3 inside a structure
  // gives outOfRange from the setter, then wrongFormat from the line and wrongFormat from the
  // structure.
  std::vector<std::string> codes;
  std::wstring data1;
  // The same text as functions.front() when something was thrown; empty otherwise.
  std::string firstFunction;
  std::vector<std::string> functions;
};
// Runs body and turns a thrown KOB::Errors into plain values that can be compared. With no throw
// the Failure stays empty, so empty codes mean success. An exception of another type is not caught
// here and ends the test as a failure.
template <class Body> Failure Fails(Body body) {
  Failure f;
  try {
    body();
  } catch (const KOB::Errors& errors) {
    for (const auto& e : errors) {
      f.codes.push_back(e.GetCode());
      // GetFunction may give null, and building a std::string from null is undefined, so null is
      // turned into empty text.
      f.functions.push_back(e.GetFunction() ? e.GetFunction() : "");
    }
    // front() on an empty container is undefined, hence the guard before the first record is read.
    if (!errors.empty()) {
      f.data1 = errors.front().GetData1();
      f.firstFunction = errors.front().GetFunction() ? errors.front().GetFunction() : "";
    }
  }
  return f;
}
typedef std::vector<std::string> Codes;
const std::string wrongFormat = "WRT::wrongFormat";

// Keeps order and repeats, so a comparison against it checks the exact sequence of children and
// not merely their presence. It serves Property and ExProperty alike, as both have subs with a
// name.
template <class Node> std::vector<std::wstring> Names(const Node& node) {
  std::vector<std::wstring> out;
  for (const auto& sub : node.subs)
    out.push_back(sub.name);
  return out;
}

// N has no subs of its own, so the template cannot take it. As a non-template with an equally good
// match, this overload wins and forwards the tree inside.
std::vector<std::wstring> Names(const N& node) { return Names(node.p); }

// Searches direct children and returns the first match, which matters where a name such as "Col"
// repeats. The calls here pass ExProperty nodes; the fallback below needs a constructor taking the
// two flags and Attrs.
template <class Node> const Node& Child(const Node& node, const std::wstring& name) {
  for (const auto& sub : node.subs)
    if (sub.name == name)
      return sub;
  // A missing child is reported as a non-fatal failure and the caller still gets a valid
  // reference. The node is static so that the reference outlives the call; its empty value then
  // makes the caller's own comparison fail as well.
  static const Node none(L"none", true, false, Attrs());
  ADD_FAILURE() << "no child";
  return none;
}

// Saves into a fresh node. With all set, values at their defaults are written too and marked
// isDefault; without it they are left out.
ExProperty Saved(const TableStructure& ts, bool all) {
  ExProperty node(L"TS", true, false, L"", Attrs());
  ts.Save(node, all);
  return node;
}

// A structure with the name, modes, offsets and calculation settings moved away from their
// defaults, so that a value lost in a copy, save or load shows up as an inequality.
TableStructure Full() {
  TableStructure ts;
  ts.SetName(L"Invoice lines");
  // This line has the default position, kind and texts, so it saves as an empty "Col". A line at 0
  // is also required by the loader, which refuses a structure whose first line lies further right.
  ts.GetCols().push_back(VertLine(0, VertLine::automatic, L"", L""));
  // Here position, kind, name and default value all differ from the defaults, so the saved "Col"
  // has its four children.
  ts.GetCols().push_back(VertLine(72.5, VertLine::text, L"Item", L"none"));
  ts.GetCols().push_back(VertLine(300, VertLine::skipped, L"", L""));
  // Key column 1 names the second line. In key-column mode the number must stay below the count of
  // lines, here 3, or the saved structure would not load again.
  ts.GetHLsCalcParams() = HLsCalcParams(HLsCalcParams::modeKeyCol, 1, 2.5);
  ts.SetHeaderOffset(14);
  // The two offsets have opposite signs: the header offset may not go below 0 and the footer
  // offset may not go above it.
  ts.SetFooterOffset(-9.25);
  ts.SetHeaderMode(TableStructure::keepMain);
  ts.SetFooterMode(TableStructure::cutMain);
  return ts;
}

// As Full, without the column default value that a load refuses.
TableStructure Loadable() {
  TableStructure ts = Full();
  // An empty default value is accepted on loading, so this structure reads back even when saved
  // with everything, where "DefVal" is written as empty text.
  ts.GetCols()[1].SetDefVal(L"");
  return ts;
}

// --- table structures ---

TEST(EngineTemplateRecords, TableStructureFieldsAndLimits) {
  TableStructure ts;
  EXPECT_EQ(ts.GetHeaderOffset(), 0);
  EXPECT_EQ(ts.GetFooterOffset(), 0);
  EXPECT_EQ(ts.GetHeaderMode(), TableStructure::cutAll);
  EXPECT_EQ(ts.GetFooterMode(), TableStructure::cutAll);
  const double big = std::numeric_limits<double>::max();
  ts.SetHeaderOffset(big);
  // lowest() is the most negative double; min() would be the smallest positive normal one and so
  // lie on the wrong side of the footer limit.
  ts.SetFooterOffset(std::numeric_limits<double>::lowest());
  // The setters are tried just outside their limits: a thousandth on the wrong side of 0, the
  // infinity beyond the largest magnitude, and mode numbers -1 and 3. The checks after the loop
  // show that a refused call left the earlier value in place.
  for (auto set : std::vector<std::function<void()>>{
           [&] { ts.SetHeaderOffset(-0.001); },
           [&] { ts.SetHeaderOffset(std::numeric_limits<double>::infinity()); }, [&] { ts.SetFooterOffset(0.001); },
           [&] { ts.SetFooterOffset(-std::numeric_limits<double>::infinity()); },
           [&] { ts.SetHeaderMode(static_cast<TableStructure::HeaderFooterMode>(3)); },
           [&] { ts.SetFooterMode(static_cast<TableStructure::HeaderFooterMode>(-1)); }})
    EXPECT_EQ(ThrownCode(set), "WRT::outOfRange");
  EXPECT_EQ(ts.GetHeaderOffset(), big);
  EXPECT_EQ(ts.GetFooterMode(), TableStructure::cutAll);
  // A NaN lies below no limit and above none: it is stored, and the
  // structure then equals no structure, itself included.
  {
    TableStructure withNaN;
    withNaN.SetHeaderOffset(std::nan(""));
    EXPECT_TRUE(std::isnan(withNaN.GetHeaderOffset()));
    EXPECT_FALSE(withNaN == withNaN);
    // Clears the NaN in the header offset first. Without this step the later inequality could
    // still come from the header and would say nothing about the footer.
    withNaN.SetDefaults();
    withNaN.SetFooterOffset(std::nan(""));
    EXPECT_TRUE(std::isnan(withNaN.GetFooterOffset()));
    EXPECT_FALSE(withNaN == withNaN);
  }
  VertLine line(5, VertLine::text, L"", L"");
  EXPECT_EQ(ThrownCode([&] { line.SetX1(-1); }), "WRT::outOfRange");
  EXPECT_EQ(ThrownCode([&] { line.SetType(static_cast<VertLine::Type>(3)); }), "WRT::outOfRange");
  EXPECT_EQ(line.GetX1(), 5);
  EXPECT_EQ(line.GetType(), VertLine::text);

  // Loads in place, from the defaults; the last of a repeated key wins.
  const struct {
    // A row gives the node, the expected records and first data, then the state the line is left
    // in. For X1 = 7, Width, Name the position 7 is applied, Width is refused, and the name stays
    // empty because the load stops before reaching it.
    N node;
    Codes codes;
    std::wstring data;
    double x;
    VertLine::Type type;
    std::wstring name;
  } loads[] = {
      {N(L"Col", {N(L"X1", L"12.5"), N(L"Type", L"skipped")}), {}, L"", 12.5, VertLine::skipped, L""},
      {N(L"Col", {N(L"Name", L"a"), N(L"Name", L"b"), N(L"DefVal", L"")}), {}, L"", 0, VertLine::automatic, L"b"},
      {N(L"Col", {}), {}, L"", 0, VertLine::automatic, L""},
      {N(L"Col", {N(L"X1", L"7"), N(L"Width", L"1"), N(L"Name", L"late")}),
       {wrongFormat, wrongFormat},
       L"Width",
       7,
       VertLine::automatic,
       L""},
      {N(L"Col", {N(L"X1", L"-3")}), {"WRT::outOfRange", wrongFormat}, L"", 0, VertLine::automatic, L""},
      {N(L"Col", {N(L"Type", L"number")}), {"WRT::inconsistency", wrongFormat}, L"number", 0, VertLine::automatic,
       L""},
      {N(L"Col", {N(L"Name", {N(L"x", L"1")})}), {wrongFormat, wrongFormat}, L"Name", 0, VertLine::automatic, L""},
      // A default value is not read back; what came before it is kept.
      {N(L"Col", {N(L"X1", L"4"), N(L"DefVal", L"0")}), {"WRT::notImplemented"}, L"", 4, VertLine::automatic, L""},
  };
  for (const auto& c : loads) {
    // The line starts with a position, kind and name that differ from the defaults. A load that
    // did not reset first would leave 30, text or "old" behind in the rows that do not set those
    // fields.
    VertLine read(30, VertLine::text, L"old", L"");
    const Failure f = Fails([&] { read.Load(c.node); });
    // The streamed number is the count of children in the row's node, a small hint to which row
    // failed.
    EXPECT_EQ(f.codes, c.codes) << Names(c.node).size();
    EXPECT_EQ(f.data1, c.data);
    EXPECT_EQ(read.GetX1(), c.x);
    EXPECT_EQ(read.GetType(), c.type);
    EXPECT_EQ(read.GetName(), c.name);
  }

  // The table's outer lines are the first and last that are not skipped.
  TableStructure cols;
  // With no lines there is no outer line and no meaningful answer to whether the table is skipped,
  // so the questions are refused rather than answered with a default.
  EXPECT_EQ(ThrownCode([&] { cols.IsSkipped(); }), "WRT::inconsistency");
  EXPECT_EQ(ThrownCode([&] { cols.GetTableLeftVLNo(); }), "WRT::inconsistency");
  cols.GetCols() = {VertLine(0, VertLine::skipped, L"", L""), VertLine(10, VertLine::text, L"", L""),
                       VertLine(20, VertLine::automatic, L"", L""), VertLine(30, VertLine::skipped, L"", L"")};
  // Both numbers are zero-based, and the right one is one past the last line that is not skipped,
  // since that column ends at the next line. For skipped, text, automatic, skipped the left number
  // is 1 and the right is 3.
  EXPECT_EQ(cols.GetTableLeftVLNo(), 1u);
  EXPECT_EQ(cols.GetTableRightVLNo(), 3u);
  EXPECT_FALSE(cols.IsSkipped());
  cols.GetCols().back().type = VertLine::text;
  // With the last line no longer skipped the right number becomes 4, equal to the count of lines.
  // It is then not a valid index into GetCols().
  EXPECT_EQ(cols.GetTableRightVLNo(), 4u);
  for (auto& l : cols.GetCols())
    l.type = VertLine::skipped;
  EXPECT_TRUE(cols.IsSkipped());
  // When the whole table is skipped IsSkipped still answers, but the outer line numbers do not
  // exist and asking for them throws. Callers have to test IsSkipped first.
  EXPECT_EQ(ThrownCode([&] { cols.GetTableRightVLNo(); }), "WRT::inconsistency");
}

TEST(EngineTemplateRecords, ColumnLineLimitsTypeTextsAndSavedChildren) {
  // The position is a plain length in points, held and handed out as such.
  static_assert(std::is_same<VertLine::X1, KOB::Points>::value, "a column position is a length in points");
  // Because the position is a bare double, NaN and the infinities can reach the constructor and
  // the setter; the cases below fix what happens to them.
  static_assert(std::is_same<KOB::Points, double>::value, "a length in points is one double");
  static_assert(std::is_same<decltype(VertLine().GetX1()), VertLine::X1>::value, "GetX1 gives the position");
  static_assert(std::is_constructible<VertLine, KOB::Points, VertLine::Type, std::wstring, std::wstring>::value,
                "the four-argument constructor takes the position in points");
  const double inf = std::numeric_limits<double>::infinity();
  const double big = std::numeric_limits<double>::max();

  // Only a negative position is refused by the constructor; a NaN is kept
  // and then equals no line, itself included.
  const Failure negative = Fails([] { VertLine(-1, VertLine::text, L"", L""); });
  // The constructor reports a negative position as wrongParam with the value as data, while SetX1
  // reports the same position as outOfRange with no data.
  EXPECT_EQ(negative.codes, Codes{"WRT::wrongParam"});
  ASSERT_FALSE(negative.data1.empty());
  // Parsed back to a number, so the check does not depend on how many digits the text has.
  // std::stod throws on empty text, which is why the ASSERT comes first.
  EXPECT_EQ(std::stod(negative.data1), -1.0);
  EXPECT_NE(negative.firstFunction.find("VertLine::VertLine("), std::string::npos);
  EXPECT_TRUE(Fails([] { VertLine(0, VertLine::text, L"", L""); }).codes.empty());
  const VertLine unplaced(std::nan(""), VertLine::skipped, L"n", L"");
  EXPECT_TRUE(std::isnan(unplaced.GetX1()));
  EXPECT_FALSE(unplaced == unplaced);

  // SetX1 refuses what lies below 0 or above the largest double, keeping the
  // old position; a NaN is outside neither limit and is stored.
  const struct {
    double value;
    bool refused;
  } positions[] = {{-0.5, true}, {inf, true}, {-inf, true}, {big, false}, {0, false}, {12.25, false}};
  for (const auto& c : positions) {
    // Starting at 5, a value that occurs in no row, makes an unchanged position distinguishable
    // from a stored one. Infinity is refused because it exceeds the largest double, while that
    // largest double itself is accepted.
    VertLine line(5, VertLine::text, L"", L"");
    const Failure f = Fails([&] { line.SetX1(c.value); });
    EXPECT_EQ(f.codes, c.refused ? Codes{"WRT::outOfRange"} : Codes{}) << c.value;
    EXPECT_TRUE(f.data1.empty());
    EXPECT_EQ(line.GetX1(), c.refused ? 5 : c.value) << c.value;
  }
  VertLine line(5, VertLine::text, L"", L"");
  EXPECT_TRUE(Fails([&] { line.SetX1(std::nan("")); }).codes.empty());
  EXPECT_TRUE(std::isnan(line.GetX1()));
  // The line holds NaN at this point, and the setter still tests the new value alone, so -1 is
  // refused as usual.
  EXPECT_NE(Fails([&] { line.SetX1(-1); }).firstFunction.find("VertLine::SetX1("), std::string::npos);
  for (int t : {-1, 3})
    EXPECT_EQ(Fails([&] { line.SetType(static_cast<VertLine::Type>(t)); }).codes, Codes{"WRT::outOfRange"});
  line.SetType(VertLine::skipped);
  EXPECT_EQ(line.GetType(), VertLine::skipped);

  // The kind's texts are compared whole, letter case included.
  for (const std::wstring text : {L"Auto", L" auto", L"auto ", L""}) {
    // Starts at text, which none of the refused strings spells, so the last check in the loop
    // shows that a failed conversion does not write to its output.
    VertLine::Type type = VertLine::text;
    const Failure f = Fails([&] { StrToProp(text, type); });
    EXPECT_EQ(f.codes, Codes{"WRT::inconsistency"});
    EXPECT_EQ(f.data1, text);
    EXPECT_EQ(type, VertLine::text);
  }
  EXPECT_EQ(PropToStr(VertLine::automatic), L"auto");
  // A kind outside the enumeration has no text, so it is refused and its number is given as the
  // record's data.
  EXPECT_EQ(Fails([] { PropToStr(static_cast<VertLine::Type>(7)); }).data1, L"7");

  // Left out at their defaults unless everything is asked for.
  ExProperty none(L"Col", true, false, Attrs());
  // A default line differs from the defaults in nothing, so no child is added. The load
  // counterpart is an empty "Col", which is read as such a line.
  VertLine().Save(none, false);
  EXPECT_TRUE(none.subs.empty());
  ExProperty all(L"Col", true, false, Attrs());
  VertLine().Save(all, true);
  std::vector<std::wstring> names, values;
  // The flags are checked beside the names: written because everything was asked for, a child at
  // its default must still be marked isDefault and remain applicable.
  for (const ExProperty& sub : all.subs) {
    names.push_back(sub.name);
    values.push_back(sub.value);
    EXPECT_TRUE(sub.isDefault);
    EXPECT_TRUE(sub.applicable);
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"X1", L"Type", L"Name", L"DefVal"}));
  // Index 1 is "Type", by the order of names just checked.
  EXPECT_EQ(values[1], L"auto");
  ExProperty amount(L"Col", true, false, Attrs());
  VertLine(36, VertLine::text, L"Amount", L"").Save(amount, false);
  names.clear();
  // A star would mark a child flagged as default. The expected list has none and lacks DefVal, so
  // a value at its default is left out rather than written with a flag.
  for (const ExProperty& sub : amount.subs)
    names.push_back(sub.name + L"=" + sub.value + (sub.isDefault ? L"*" : L""));
  // The position's text is built with PropToStr, so this check follows the number format instead
  // of fixing it.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"X1=" + PropToStr(36.0), L"Type=text", L"Name=Amount"}));
}

// Each record names its raising function by the same fixed text, whatever the
// compiler would spell for the types.
TEST(EngineTemplateRecords, ColumnLineRecordsNameTheirRaisingFunctions) {
  // The load's signature appears twice when the load itself refuses a key: once for the refusal
  // and once for the record added on the way out. With a cause from a setter or StrToProp it
  // appears once, after that function.
  const std::string load = "void Brevanteclor::WRT::VertLine::Load(const Brevanteclor::WRT::Property&)";
  const struct {
    std::function<void()> body;
    // One signature per record, in the order of the codes. Building a line from an older G8 or G9
    // record with an unusable kind is expected to name operator=, not the constructor, so the
    // constructors must go on raising through the assignment.
    std::vector<std::string> functions;
  } cases[] = {
      {[] { VertLine(-1, VertLine::text, L"", L""); },
       {"Brevanteclor::WRT::VertLine::VertLine(Brevanteclor::KOB::Points, Brevanteclor::WRT::VertLine::Type, "
        "const wstring&, const wstring&)"}},
      {[] { VertLine().SetX1(-1); }, {"void Brevanteclor::WRT::VertLine::SetX1(Brevanteclor::WRT::VertLine::X1)"}},
      {[] { VertLine().SetType(static_cast<VertLine::Type>(3)); },
       {"void Brevanteclor::WRT::VertLine::SetType(Brevanteclor::WRT::VertLine::Type)"}},
      {[] {
         VertLine::Type t;
         StrToProp(L"Auto", t);
       },
       {"void Brevanteclor::WRT::StrToProp(const wstring&, Brevanteclor::WRT::VertLine::Type&)"}},
      {[] { PropToStr(static_cast<VertLine::Type>(-1)); },
       {"std::wstring Brevanteclor::WRT::PropToStr(Brevanteclor::WRT::VertLine::Type)"}},
      {[] { VertLine().Load(N(L"Col", {N(L"Width", L"1")})); }, {load, load}},
      {[] { VertLine().Load(N(L"Col", {N(L"Type", L"number")})); },
       {"void Brevanteclor::WRT::StrToProp(const wstring&, Brevanteclor::WRT::VertLine::Type&)", load}},
      {[] { VertLine().Load(N(L"Col", {N(L"X1", L"-3")})); },
       {"void Brevanteclor::WRT::VertLine::SetX1(Brevanteclor::WRT::VertLine::X1)", load}},
      {[] { VertLine().Load(N(L"Col", {N(L"DefVal", L"0")})); }, {load}},
      {[] { VertLine line(G8::VertLine(72, 3)); },
       {"Brevanteclor::WRT::VertLine& Brevanteclor::WRT::VertLine::operator=(const Brevanteclor::WRT::G8::VertLine&)"}},
      {[] { VertLine line(G9::VertLine(KOB::Points(5), static_cast<G9::VertLine::ColumnType>(0), L"a")); },
       {"Brevanteclor::WRT::VertLine& Brevanteclor::WRT::VertLine::operator=(const Brevanteclor::WRT::G9::VertLine&)"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Fails(c.body).functions, c.functions);
}

TEST(EngineTemplateRecords, TableStructureEqualityCountsModesOfBandsOnly) {
  TableStructure a, b;
  // Both header offsets are 0, so there is no header band and its mode has no effect; the two
  // still compare equal.
  b.SetHeaderMode(TableStructure::keepMain);
  EXPECT_EQ(a, b);
  a.SetHeaderOffset(3);
  b.SetHeaderOffset(3);
  // With an offset of 3 on both sides the header band exists, and keepMain against cutAll now
  // makes the structures differ.
  EXPECT_NE(a, b);
  b.SetHeaderMode(TableStructure::cutAll);
  EXPECT_EQ(a, b);
  // The calculation settings take part in the comparison without such a condition.
  b.GetHLsCalcParams().SetShift(1);
  EXPECT_NE(a, b);
  EXPECT_NE(Full(), TableStructure());
  EXPECT_EQ(Full(), Full());
}

TEST(EngineTemplateRecords, TableStructureSavedAndLoaded) {
  EXPECT_TRUE(Saved(TableStructure(), false).subs.empty());
  const ExProperty all = Saved(TableStructure(), true);
  // The order of children is part of the check. There is no "Col", since the lines are a list and
  // a default structure has none to write even when everything is asked for.
  EXPECT_EQ(Names(all), (std::vector<std::wstring>{L"Name", L"HLsCalcParams", L"HeaderOffset", L"HeaderMode",
                                                   L"FooterOffset", L"FooterMode"}));
  EXPECT_EQ(Child(all, L"HeaderMode").value, L"cutAll");
  EXPECT_TRUE(Child(all, L"FooterOffset").isDefault);
  for (const ExProperty& sub : all.subs)
    EXPECT_TRUE(sub.applicable && sub.isDefault);

  const TableStructure full = Full();
  const ExProperty node = Saved(full, false);
  // Name, the three lines and the calculation settings come first, so the lines are subs 1 to 3 in
  // the checks below. Each offset is written before the mode that depends on it.
  EXPECT_EQ(Names(node), (std::vector<std::wstring>{L"Name", L"Col", L"Col", L"Col", L"HLsCalcParams", L"HeaderOffset",
                                                    L"HeaderMode", L"FooterOffset", L"FooterMode"}));
  // A line at its defaults is an empty "Col"; the others write what differs.
  EXPECT_TRUE(At(node.subs, 1).subs.empty());
  // The empty "Col" is not marked as default: its presence alone says that there is a line at 0,
  // and dropping it would change the number of columns.
  EXPECT_FALSE(At(node.subs, 1).isDefault);
  EXPECT_EQ(Names(At(node.subs, 2)), (std::vector<std::wstring>{L"X1", L"Type", L"Name", L"DefVal"}));
  EXPECT_EQ(Child(At(node.subs, 2), L"X1").value, L"72.5");
  EXPECT_EQ(Child(At(node.subs, 3), L"Type").value, L"skipped");
  EXPECT_EQ(Child(node, L"FooterOffset").value, L"-9.25");
  const TableStructure plain = Loadable();
  for (bool everything : {false, true}) {
    TableStructure back;
    // A column's default value is saved but not read back.
    EXPECT_EQ(Fails([&] { back.Load(ToProperty(Saved(full, everything))); }).codes,
              (Codes{"WRT::notImplemented", wrongFormat}))
        << everything;
    // back has just been through a refused load that left some content behind. Loading again into
    // the same object works because a load resets it first.
    back.Load(ToProperty(Saved(plain, everything)));
    EXPECT_EQ(back, plain) << everything;
    EXPECT_EQ(back.GetFooterMode(), TableStructure::cutMain);
  }
  // A load starts from the defaults and sorts the lines.
  TableStructure again = full;
  // Lines are given as 100 and then an empty "Col" at 0, and come out as 0 and 100. The name, the
  // third line and the footer settings of full are gone, because the node does not mention them.
  again.Load(N(L"TS", {N(L"Col", {N(L"X1", L"100")}), N(L"HeaderOffset", L"2"), N(L"Col", {})}));
  EXPECT_EQ(again.GetName(), L"");
  ASSERT_EQ(again.GetCols().size(), 2u);
  EXPECT_EQ(again.GetCols()[0].GetX1(), 0);
  EXPECT_EQ(again.GetCols()[1].GetX1(), 100);
  EXPECT_EQ(again.GetHeaderOffset(), 2);
  // Without key-column mode a key column past the lines becomes 0.
  again.Load(N(L"TS", {N(L"Col", {}), N(L"HLsCalcParams", {N(L"Mode", L"std"), N(L"KeyColNo", L"7")})}));
  // Key column 7 lies past the single line. In std mode the number is unused and is reset to 0;
  // with keyCol the same situation is refused, as the last row of the failed loads shows.
  EXPECT_EQ(again.GetHLsCalcParams().GetKeyColNo(), 0u);
}

TEST(EngineTemplateRecords, TableStructureFailedLoadsKeepWhatWasRead) {
  struct Case {
    N node;
    Codes codes;
    std::wstring data;
    // Read in place from the defaults: the lines applied before the failure
    // (a line whose own load failed included) stay.
    size_t linesLeft;
  };
  // An empty "Col" is a line at 0, the shortest way to meet the rule that the first line stands
  // there.
  const N col0(L"Col", {});
  // The count of records tells how deep the cause lies: three when a line or the calculation
  // settings failed inside the structure, two for the structure's own children, one for the checks
  // made after reading. Those final checks want at least one line, the first at 0, no two at the
  // same position, and a key column below the count.
  const std::vector<Case> cases = {
      {N(L"TS", {N(L"Comment", L"x")}), {wrongFormat, wrongFormat}, L"Comment", 0},
      {N(L"TS", {N(L"Cols", {})}), {wrongFormat, wrongFormat}, L"Cols", 0},
      {N(L"TS", {N(L"HeaderOffset", {N(L"Deep", L"1")})}), {wrongFormat, wrongFormat}, L"HeaderOffset", 0},
      {N(L"TS", {N(L"HeaderOffset", L"-1")}), {"WRT::outOfRange", wrongFormat}, L"", 0},
      {N(L"TS", {N(L"FooterOffset", L"0.5")}), {"WRT::outOfRange", wrongFormat}, L"", 0},
      {N(L"TS", {N(L"HeaderMode", L"CutAll")}), {"WRT::inconsistency", wrongFormat}, L"CutAll", 0},
      {N(L"TS", {N(L"Name", L" lead")}), {"WRT::wrongParam", wrongFormat}, L" lead", 0},
      {N(L"TS", {N(L"Col", {N(L"X1", L"-3")})}), {"WRT::outOfRange", wrongFormat, wrongFormat}, L"", 1},
      {N(L"TS", {N(L"Col", {N(L"X1", L"3"), N(L"Width", L"1")})}), {wrongFormat, wrongFormat, wrongFormat}, L"Width", 1},
      {N(L"TS", {N(L"Col", {N(L"Type", L"number")})}), {"WRT::inconsistency", wrongFormat, wrongFormat}, L"number", 1},
      {N(L"TS", {N(L"Col", {N(L"Name", {N(L"x", L"1")})})}), {wrongFormat, wrongFormat, wrongFormat}, L"Name", 1},
      {N(L"TS", {N(L"HLsCalcParams", {N(L"Mode", L"diagonal")})}),
       {"WRT::inconsistency", wrongFormat, wrongFormat},
       L"diagonal", 0},
      // The checks after the children stand alone.
      {N(L"TS", {N(L"Name", L"x")}), {wrongFormat}, L"", 0},
      {N(L"TS", {col0, N(L"Col", {N(L"X1", L"0")})}), {wrongFormat}, L"0", 2},
      {N(L"TS", {N(L"Col", {N(L"X1", L"10")}), N(L"Col", {N(L"X1", L"20")})}), {wrongFormat}, L"", 2},
      {N(L"TS", {col0, N(L"Col", {N(L"X1", L"5")}), N(L"Col", {N(L"X1", L"9")}),
                 N(L"HLsCalcParams", {N(L"Mode", L"keyCol"), N(L"KeyColNo", L"3")})}),
       {wrongFormat},
       L"3", 3},
  };
  for (const Case& c : cases) {
    // Starting from a full structure makes leftovers visible: three lines, a name and a footer
    // offset that would survive if the load did not reset.
    TableStructure ts = Full();
    const Failure f = Fails([&] { ts.Load(c.node); });
    EXPECT_EQ(f.codes, c.codes) << Names(c.node).front();
    EXPECT_EQ(f.data1, c.data) << Names(c.node).front();
    EXPECT_EQ(ts.GetCols().size(), c.linesLeft) << Names(c.node).front();
    // The name may be one the load itself applied, such as "x" in the row without lines, so the
    // check is that the old name is gone rather than that the name is empty.
    EXPECT_NE(ts.GetName(), Full().GetName());
    EXPECT_EQ(ts.GetFooterOffset(), 0) << "started from the defaults";
  }
}

TEST(EngineTemplateRecords, TableStructureOlderTexts) {
  TableStructure cl;
  // Positions are split at runs of spaces, with leading and trailing ones ignored, so " 0 72  144
  // " gives three lines. The type marks are matched by index: "-" is skipped, "D" automatic and
  // "@" text. The other keys do not concern this loader.
  cl.Load_7_0_CL(N(L"T", {N(L"YHLine1", L"20"), N(L"aVLines", L" 0 72  144 "), N(L"aVLineTypes", L"- D @"),
                          N(L"Other", L"skipped")}));
  ASSERT_EQ(cl.GetCols().size(), 3u);
  EXPECT_EQ(cl.GetCols()[0].GetType(), VertLine::skipped);
  EXPECT_EQ(cl.GetCols()[1].GetX1(), 72);
  EXPECT_EQ(cl.GetCols()[1].GetType(), VertLine::automatic);
  EXPECT_EQ(cl.GetCols()[2].GetX1(), 144);
  EXPECT_EQ(cl.GetCols()[2].GetType(), VertLine::text);
  // Types follow the sorted positions; an unknown piece leaves auto.
  TableStructure server;
  // "72 0" is sorted to 0 and 72 before the marks are applied, so the unknown "X" goes to the line
  // at 0, which stays automatic, and "-" skips the line at 72.
  server.Load_7_0_Server(N(L"T", {N(L"aVLines", L"72 0"), N(L"aVLineTypes", L"X -")}));
  ASSERT_EQ(server.GetCols().size(), 2u);
  EXPECT_EQ(server.GetCols()[0].GetType(), VertLine::automatic);
  EXPECT_EQ(server.GetCols()[1].GetType(), VertLine::skipped);
  TableStructure none;
  // A missing "aVLines" is accepted and gives no lines, unlike a present but blank one, which is
  // refused below.
  none.Load_7_0_CL(N(L"T", {N(L"YHLine1", L"20")}));
  EXPECT_TRUE(none.GetCols().empty());
  struct Case {
    N node;
    std::wstring data;
  };
  struct Left {
    // data is the first record's data and linesLeft the number of lines in the structure after the
    // refusal.
    N node;
    std::wstring data;
    size_t linesLeft;
  };
  // Older positions are whole numbers, so 72.5 is refused before a line is stored. Three positions
  // with two marks fail with the count of marks, 2, after the three lines were added. Equal
  // positions and a first line not at 0 are found after reading, so their lines stay as well. A
  // repeated "aVLines" is refused, where a tree load of a line lets the last key win.
  for (const Left& c : std::vector<Left>{{N(L"T", {N(L"aVLines", L"0 72.5")}), L"", 0},
                                         {N(L"T", {N(L"aVLines", L"  ")}), L"", 0},
                                         {N(L"T", {N(L"aVLines", L"0 10 20"), N(L"aVLineTypes", L"D D")}), L"2", 3},
                                         {N(L"T", {N(L"aVLines", L"0 10 10")}), L"10", 3},
                                         {N(L"T", {N(L"aVLines", L"5 10")}), L"", 2},
                                         {N(L"T", {N(L"aVLines", L"0"), N(L"aVLines", L"0")}), L"aVLines", 0}}) {
    // Read in place from the defaults: what was read before the failure stays.
    TableStructure partly = cl;
    const Failure f = Fails([&] { partly.Load_7_0_CL(c.node); });
    EXPECT_FALSE(f.codes.empty());
    EXPECT_EQ(f.data1, c.data);
    EXPECT_EQ(partly.GetCols().size(), c.linesLeft) << c.data;
  }
  // A negative position fails with a single outOfRange record: this loader does not add a
  // wrongFormat record of its own around it.
  EXPECT_EQ(Fails([&] { server.Load_7_0_Server(N(L"T", {N(L"aVLines", L"0 -5")})); }).codes,
            (Codes{"WRT::outOfRange"}));
  // Each loader's own refusals carry that loader's signature.
  for (const N& node : std::vector<N>{N(L"T", {N(L"aVLines", L"  ")}),
                                      N(L"T", {N(L"aVLines", L"0 10"), N(L"aVLineTypes", L"D")}),
                                      N(L"T", {N(L"aVLines", L"0 10 10")}), N(L"T", {N(L"aVLines", L"5 10")})}) {
    // One structure serves both loaders in turn. The second starts from the defaults again, so
    // what the first left behind does not influence it.
    TableStructure t;
    const Failure asCL = Fails([&] { t.Load_7_0_CL(node); });
    const Failure asServer = Fails([&] { t.Load_7_0_Server(node); });
    EXPECT_EQ(asCL.codes, (Codes{wrongFormat}));
    EXPECT_NE(asCL.firstFunction.find("TableStructure::Load_7_0_CL("), std::string::npos) << asCL.firstFunction;
    EXPECT_NE(asServer.firstFunction.find("TableStructure::Load_7_0_Server("), std::string::npos)
        << asServer.firstFunction;
  }
  std::vector<int> numbers;
  // The numbers are signed and separated by spaces only; commas and tabs are refused below.
  StrToArr(L"1  -2 3", numbers);
  EXPECT_EQ(numbers, (std::vector<int>{1, -2, 3}));
  // Blank text is a valid empty list here and clears what the vector held. Refusing a blank
  // "aVLines" is a rule of the loaders, not of this conversion.
  StrToArr(L"   ", numbers);
  EXPECT_TRUE(numbers.empty());
  EXPECT_EQ(ThrownCode([&] { StrToArr(L"1,2", numbers); }), wrongFormat);
  EXPECT_EQ(ThrownCode([&] { StrToArr(L"1\t", numbers); }), wrongFormat);
}

TEST(EngineTemplateRecords, RemoveCloseLines) {
  // Builds lines that differ in position alone, so comparing the vectors afterwards compares which
  // positions survived.
  auto at = [](std::initializer_list<double> xs) {
    std::vector<VertLine> lines;
    for (double x : xs)
      lines.push_back(VertLine(x, VertLine::automatic, L"", L""));
    return lines;
  };
  TableStructure ts;
  ts.SetCols(at({0, 0.5, 1.0, 1.6}));
  // Distances are measured from the last line kept, not from the neighbour. 0.5 and 1.0 lie within
  // 1 of the line at 0 and go; 1.6 is compared with 0 and stays, though it was only 0.6 from the
  // removed 1.0.
  ts.RemoveCloseVLs(1);
  EXPECT_EQ(ts.GetCols(), at({0, 1.6}));
  // A gap of exactly the distance is too close; a removal at or before the
  // key column ends the key-column mode, the number stays.
  for (uint32_t key : {2u, 0u}) {
    // The line at index 1 is the one removed. That is not after key 2, so the mode falls back to
    // std, but it is after key 0, which still names the same line and keeps its mode.
    ts.SetCols(at({0, 1, 2.5}));
    ts.SetHLsCalcParams(HLsCalcParams(HLsCalcParams::modeKeyCol, key, 0));
    ts.RemoveCloseVLs(1);
    EXPECT_EQ(ts.GetCols(), at({0, 2.5}));
    EXPECT_EQ(ts.GetHLsCalcParams().GetMode(), key ? HLsCalcParams::modeStd : HLsCalcParams::modeKeyCol);
    // The number is left as it was even where it no longer fits: 2 stays although two lines
    // remain. It may be used as an index only in key-column mode.
    EXPECT_EQ(ts.GetHLsCalcParams().GetKeyColNo(), key);
  }
  // 300 lines a quarter point apart: one pass.
  std::vector<VertLine> many;
  // Kept lines must be more than 1 apart, and at steps of 0.25 the next one is five steps on, at
  // 1.25. Indexes 0, 5, ..., 295 survive, which makes 300 / 5 = 60.
  for (int i = 0; i < 300; ++i)
    many.push_back(VertLine(i * 0.25, VertLine::automatic, L"", L""));
  ts.SetCols(many);
  ts.RemoveCloseVLs(1);
  EXPECT_EQ(ts.GetCols().size(), 60u);
}

// --- sections ---

ExProperty Saved(const Section& s, bool all) {
  ExProperty node(L"Table", true, false, L"", Attrs());
  s.Save(node, all);
  return node;
}

TEST(EngineTemplateRecords, SectionConstructionAndCopies) {
  const Section open;
  // The default band is -1 to 0, which the two-argument constructor would not accept. A bottom of
  // 0 means open, and -1 is the top of a section that was given none.
  EXPECT_EQ(open.GetRect().Y1, -1);
  EXPECT_EQ(open.GetRect().Y2, 0);
  // A new section already has a structure of its own, so GetTS() can be dereferenced without a
  // name or SetTS call.
  EXPECT_TRUE(open.GetTS() && *open.GetTS() == TableStructure());
  EXPECT_NO_THROW(Section(0, 1));
  EXPECT_EQ(Fails([] { Section(-0.5, 1); }).data1, L"-0.5");
  EXPECT_EQ(Fails([] { Section(3, 3); }).codes, (Codes{"WRT::wrongParam"}));
  // The band is taken in order, then the arguments must give a height.
  EXPECT_EQ(Fails([] { Section(200, 100); }).data1, L"100");

  Section named(10, 20);
  auto shared = std::make_shared<TableStructure>(Full());
  named.SetTSName(shared->GetName());
  // The section holds the structure through a shared pointer. The template's list and several
  // sections can refer to one object, and a copy of a named section keeps referring to it.
  named.SetTS(shared);
  const Section namedCopy(named);
  EXPECT_EQ(namedCopy.GetTS(), shared);
  EXPECT_EQ(namedCopy, named);
  Section unnamed(10, 20);
  unnamed.GetTS()->GetCols().push_back(VertLine(4, VertLine::text, L"", L""));
  Section unnamedCopy(30, 40);
  // Assignment of an unnamed section copies the structure itself. Sharing it would let the clear()
  // below empty the source's columns as well.
  unnamedCopy = unnamed;
  EXPECT_NE(unnamedCopy.GetTS(), unnamed.GetTS());
  EXPECT_EQ(unnamedCopy, unnamed);
  unnamedCopy.GetTS()->GetCols().clear();
  EXPECT_NE(unnamedCopy, unnamed);
  EXPECT_EQ(unnamed.GetTS()->GetCols().size(), 1u);
  // Named structures compare by identity.
  Section otherNamed(10, 20);
  otherNamed.SetTSName(shared->GetName());
  // Name, band and the content of the structure are equal here; being a separate object is enough
  // to make the sections differ.
  otherNamed.SetTS(std::make_shared<TableStructure>(*shared));
  EXPECT_NE(otherNamed, named);
}

TEST(EngineTemplateRecords, SectionSavedAndLoaded) {
  Section named(72, 150);
  named.SetTSName(L"Lines");
  // Opens the bottom. As 0 is the default for Y2 it is not written, and "Rect" carries Y1 alone.
  named.GetRect().Y2 = 0;
  ExProperty node = Saved(named, false);
  // A named section writes the name and leaves out the structure, which is saved elsewhere by its
  // owner. "TSName" and "TS" are alternatives.
  EXPECT_EQ(Names(node), (std::vector<std::wstring>{L"TSName", L"Rect"}));
  EXPECT_EQ(Names(Child(node, L"Rect")), (std::vector<std::wstring>{L"Y1"}));
  Section back;
  back.Load(ToProperty(node));
  EXPECT_EQ(back.GetTSName(), L"Lines");
  EXPECT_EQ(back.GetRect().Y1, 72);
  EXPECT_EQ(back.GetRect().Y2, 0);

  // An unnamed section writes its structure even while it is the default
  // one: a section without "TSName" or "TS" could not be read back.
  Section unnamed(10, 20.5);
  EXPECT_EQ(Names(Saved(unnamed, false)), (std::vector<std::wstring>{L"TS", L"Rect"}));
  // back still holds the name "Lines" from the load before. The equality that follows also shows
  // that the load cleared it.
  back.Load(ToProperty(Saved(unnamed, false)));
  EXPECT_EQ(back, unnamed);
  *unnamed.GetTS() = Loadable();
  // Loadable() brings a name along; it is emptied because this structure belongs to a section
  // without a name.
  unnamed.GetTS()->SetName(L"");
  for (bool all : {false, true}) {
    const ExProperty saved = Saved(unnamed, all);
    // Saving everything writes an empty "TSName" beside "TS". The loader has to take the empty
    // name as absent, since a real name together with a structure is refused.
    EXPECT_EQ(Names(saved), all ? (std::vector<std::wstring>{L"TSName", L"TS", L"Rect"})
                                : (std::vector<std::wstring>{L"TS", L"Rect"}));
    Section read;
    read.Load(ToProperty(saved));
    EXPECT_EQ(read, unnamed) << all;
  }
  // X1 and X2 appear only when everything is written. The loader accepts them at their defaults,
  // -1 and 0, and reports other values as not implemented.
  EXPECT_EQ(Names(Child(Saved(unnamed, true), L"Rect")), (std::vector<std::wstring>{L"X1", L"Y1", L"X2", L"Y2"}));
}

TEST(EngineTemplateRecords, SectionRefusedLoads) {
  // Shortens the rows; the children keep their order inside "Rect".
  auto rect = [](std::initializer_list<N> values) { return N(L"Rect", values); };
  struct Case {
    N node;
    Codes codes;
    std::wstring data;
    // Refused before anything changes: the choice of "TSName" and "TS".
    bool unchanged = false;
  };
  // A section needs exactly one of "TSName" and "TS": with both the data is "true", with neither
  // "false". A top is then required, so a missing "Rect" or one with only Y2 is refused with no
  // data. A bottom other than 0 has to lie below the top, so 10 to 10 and 10 to 5 both fail,
  // naming the bottom.
  const std::vector<Case> cases = {
      {N(L"Table", {N(L"TSName", L"A"), N(L"TS", {}), rect({N(L"Y1", L"0")})}), {wrongFormat}, L"true", true},
      {N(L"Table", {rect({N(L"Y1", L"0")})}), {wrongFormat}, L"false", true},
      {N(L"Table", {N(L"TSName", L"A")}), {wrongFormat}, L""},
      {N(L"Table", {N(L"TSName", L"A"), rect({N(L"Y2", L"30")})}), {wrongFormat}, L""},
      {N(L"Table", {N(L"TSName", L"A"), rect({N(L"X1", L"0"), N(L"Y1", L"1")})}), {"WRT::notImplemented"}, L"0"},
      {N(L"Table", {N(L"TSName", L"A"), rect({N(L"X2", L"5"), N(L"Y1", L"1")})}), {"WRT::notImplemented"}, L"5"},
      {N(L"Table", {N(L"TSName", L"A"), rect({N(L"Y1", L"-2")})}), {wrongFormat}, L"-2"},
      {N(L"Table", {N(L"TSName", L"A"), rect({N(L"Y1", L"10"), N(L"Y2", L"10")})}), {wrongFormat}, L"10"},
      {N(L"Table", {N(L"TSName", L"A"), rect({N(L"Y1", L"10"), N(L"Y2", L"5")})}), {wrongFormat}, L"5"},
      {N(L"Table", {N(L"TSName", {N(L"X", L"1")}), rect({N(L"Y1", L"1")})}), {wrongFormat, wrongFormat}, L"TSName"},
      {N(L"Table", {N(L"TSName", L"A"), rect({N(L"Top", L"1")})}), {wrongFormat, wrongFormat}, L"Rect"},
      {N(L"Table", {N(L"TSName", L"A"), rect({N(L"Y1", L"one")})}), {wrongFormat, wrongFormat}, L"one"},
      // Heights no page has: not finite, or beyond a million units.
      {N(L"Table", {N(L"TSName", L"A"), rect({N(L"Y1", L"inf")})}), {wrongFormat, wrongFormat}, L"inf"},
      {N(L"Table", {N(L"TSName", L"A"), rect({N(L"Y1", L"2e6")})}), {wrongFormat, wrongFormat}, L"2e6"},
      {N(L"Table", {N(L"TSName", L"A"), rect({N(L"Y1", L"1"), N(L"Y2", L"-1e7")})}),
       {wrongFormat, wrongFormat},
       L"-1e7"},
      {N(L"Table", {N(L"TSName", L"A"), N(L"Band", L"1"), rect({N(L"Y1", L"1")})}),
       {wrongFormat, wrongFormat},
       L"Band"},
      {N(L"Table", {N(L"TS", {N(L"HeaderMode", L"x")}), rect({N(L"Y1", L"1")})}),
       {"WRT::inconsistency", wrongFormat, wrongFormat},
       L"x"},
  };
  for (const Case& c : cases) {
    // The band 40 to 60 and the name "Kept" occur in no row, so finding them afterwards proves
    // that the section was not touched.
    Section s(40, 60);
    s.SetTSName(L"Kept");
    const Failure f = Fails([&] { s.Load(c.node); });
    EXPECT_EQ(f.codes, c.codes) << Names(c.node).size();
    EXPECT_EQ(f.data1, c.data);
    // Otherwise the section was cleared and read until the failure.
    EXPECT_EQ(s.GetTSName() == L"Kept", c.unchanged) << Names(c.node).size();
    EXPECT_EQ(s.GetRect().Y1 == 40 && s.GetRect().Y2 == 60, c.unchanged) << Names(c.node).size();
  }
  // Accepted: the default horizontal limits and an open bottom.
  Section s;
  // The name comes after the band here, so the order of the children does not matter, and a top of
  // exactly 0 is the smallest one accepted.
  s.Load(N(L"Table", {rect({N(L"X1", L"-1"), N(L"Y1", L"0"), N(L"X2", L"0")}), N(L"TSName", L"A")}));
  EXPECT_EQ(s.GetRect().Y1, 0);
  EXPECT_EQ(s.GetRect().Y2, 0);
}

// --- page group data ---

std::shared_ptr<Section> Band(double y1, double y2, const std::wstring& name = L"") {
  // The two-argument constructor checks the band, so y1 must not be negative and y2 must lie below
  // it on the page.
  auto s = std::make_shared<Section>(y1, y2);
  // With an empty name the section stays unnamed and saves its own structure; with a name it saves
  // the name instead.
  s->SetTSName(name);
  return s;
}

// A y2 of 0 leaves "Y2" out, which loads as an open bottom. The fixed name "T" is there because a
// table without "TSName" or "TS" is refused before its band is read.
N TableNode(double y1, double y2 = 0) {
  if (y2 == 0)
    return N(L"Table", {N(L"TSName", L"T"), N(L"Rect", {N(L"Y1", PropToStr(y1))})});
  return N(L"Table", {N(L"TSName", L"T"), N(L"Rect", {N(L"Y1", PropToStr(y1)), N(L"Y2", PropToStr(y2))})});
}

// Lists top and bottom in the order of the group's tables, so one comparison checks sorting and
// closed ends together.
std::vector<std::pair<double, double>> Bands(const PageGroupData& g) {
  std::vector<std::pair<double, double>> out;
  for (const auto& s : g.GetTables())
    out.push_back({s->GetRect().Y1, s->GetRect().Y2});
  return out;
}

typedef std::vector<std::pair<double, double>> BandList;

TEST(EngineTemplateRecords, GroupDataSaved) {
  PageGroupData defaults;
  ExProperty none(L"PageGroup", true, false, L"", Attrs());
  defaults.Save(none, false);
  EXPECT_TRUE(none.subs.empty());
  ExProperty all(L"PageGroup", true, false, L"", Attrs());
  defaults.Save(all, true);
  EXPECT_EQ(Names(all), (std::vector<std::wstring>{L"PageRangeProps", L"IsElastic"}));
  // The page range settings are written as a node with all eight of its values; without a request
  // for everything, that node is missing when none differs.
  EXPECT_EQ(At(all.subs, 0).subs.size(), 8u);
  EXPECT_EQ(At(all.subs, 1).value, L"false");

  PageGroupData two;
  two.GetTables() = {Band(0, 50, L"A"), Band(100, 200, L"B")};
  ExProperty node(L"PageGroup", true, false, L"", Attrs());
  two.Save(node, false);
  // Settings and the elastic flag are at their defaults and left out, so the tables are the
  // group's only children.
  EXPECT_EQ(Names(node), (std::vector<std::wstring>{L"Table", L"Table"}));
  EXPECT_EQ(Child(At(node.subs, 1), L"TSName").value, L"B");

  two.SetIsElastic(true);
  two.GetPageRangeProps().SetUseHeader(true);
  ExProperty more(L"PageGroup", true, false, L"", Attrs());
  two.Save(more, false);
  // The order is fixed: settings, tables, then the elastic flag. Inside the settings only the
  // value that differs is written.
  EXPECT_EQ(Names(more), (std::vector<std::wstring>{L"PageRangeProps", L"Table", L"Table", L"IsElastic"}));
  EXPECT_EQ(Names(At(more.subs, 0)), (std::vector<std::wstring>{L"UseHeader"}));
  PageGroupData back;
  back.Load(ToProperty(more));
  EXPECT_EQ(back, two);
}

TEST(EngineTemplateRecords, GroupDataLoadSortsAndClosesOpenEnds) {
  PageGroupData g;
  // Tables are given lower first and come out sorted by their top. An unknown key in group data is
  // passed over, whereas an unknown key in a table structure or section is refused.
  g.Load(N(L"PageGroup", {TableNode(100, 200), N(L"Comment", L"ignored"), TableNode(0, 50)}));
  EXPECT_EQ(Bands(g), (BandList{{0, 50}, {100, 200}}));
  // After sorting, an open bottom is closed one unit above the next top: 150 - 1 = 149. The last
  // table has no successor and keeps 0.
  g.Load(N(L"PageGroup", {TableNode(150), TableNode(100)}));
  EXPECT_EQ(Bands(g), (BandList{{100, 149}, {150, 0}}));
  EXPECT_FALSE(g.IsElastic());
  // The text of the flag is accepted in capitals. The tables of the previous load are gone, since
  // this node has none.
  g.Load(N(L"PageGroup", {N(L"IsElastic", L"TRUE")}));
  EXPECT_TRUE(g.IsElastic());
  EXPECT_TRUE(g.GetTables().empty());
}

// A refused load starts from the defaults and keeps what it read before the
// failure.
TEST(EngineTemplateRecords, GroupDataRefusedLoadsStartFromTheDefaults) {
  struct Case {
    N node;
    Codes codes;
    std::wstring data;
  };
  // Neighbours are checked after sorting. Tables 0 to 120 and 100 to 200 overlap and the lower
  // top, 100, is the data; equal tops are refused too. For open tables at 100 and 100.5 the closed
  // end would be 99.5, above the top, and the data is the open bottom, 0.
  const std::vector<Case> cases = {
      {N(L"G", {TableNode(0, 120), TableNode(100, 200)}), {wrongFormat}, L"100"},
      {N(L"G", {TableNode(50, 60), TableNode(50, 70)}), {wrongFormat}, L"50"},
      {N(L"G", {TableNode(50), TableNode(50)}), {wrongFormat}, L"50"},
      // The open end would leave the first table no height.
      {N(L"G", {TableNode(100), TableNode(100.5)}), {wrongFormat}, L"0"},
      {N(L"G", {N(L"IsElastic", {N(L"X", L"1")})}), {wrongFormat, wrongFormat}, L"IsElastic"},
      {N(L"G", {N(L"IsElastic", L"yes")}), {wrongFormat, wrongFormat}, L"yes"},
      {N(L"G", {N(L"PageRangeProps", {N(L"Comment", L"x")})}), {wrongFormat, wrongFormat, wrongFormat}, L"Comment"},
      {N(L"G", {N(L"Table", {N(L"TSName", L"A")})}), {wrongFormat, wrongFormat}, L""},
  };
  for (const Case& c : cases) {
    PageGroupData g;
    // A table at 5 and a set elastic flag serve as markers: no row contains either, so their
    // absence shows that the refused load had reset the group.
    g.GetTables() = {Band(5, 6)};
    g.SetIsElastic(true);
    const Failure f = Fails([&] { g.Load(c.node); });
    EXPECT_EQ(f.codes, c.codes) << Names(c.node).size();
    EXPECT_EQ(f.data1, c.data);
    EXPECT_FALSE(g.IsElastic());
    for (const auto& t : g.GetTables())
      EXPECT_NE(t->GetRect().Y1, 5);
  }
  PageGroupData partly;
  // The table is read before the bad flag is reached, and it stays with its band.
  EXPECT_FALSE(Fails([&] { partly.Load(N(L"G", {TableNode(0, 50), N(L"IsElastic", L"yes")})); }).codes.empty());
  ASSERT_EQ(partly.GetTables().size(), 1u);
  EXPECT_EQ(partly.GetTables()[0]->GetRect().Y2, 50);
}

TEST(EngineTemplateRecords, GroupDataCopiesAndEquality) {
  PageGroupData g;
  auto named = Band(0, 10, L"N");
  // A named section is given a structure of the same name, as a template would bind it, so the
  // copy checks can tell a shared structure from a copied one.
  named->SetTS(std::make_shared<TableStructure>());
  named->GetTS()->SetName(L"N");
  g.GetTables() = {named, Band(20, 30)};
  // The copy has new sections. The named one still points to the same structure, and the unnamed
  // one receives a structure of its own.
  const PageGroupData copy(g);
  EXPECT_EQ(copy, g);
  EXPECT_NE(copy.GetTables()[0], g.GetTables()[0]);
  EXPECT_EQ(copy.GetTables()[0]->GetTS(), named->GetTS());
  EXPECT_NE(copy.GetTables()[1]->GetTS(), g.GetTables()[1]->GetTS());
  PageGroupData assigned;
  assigned = g;
  EXPECT_EQ(assigned, g);
  PageGroupData sharing;
  // SetTables takes over the pointers, unlike a copy of the group: a change to a section is then
  // seen through both groups.
  sharing.SetTables(g.GetTables());
  EXPECT_EQ(sharing.GetTables()[1], g.GetTables()[1]);
  // A null entry is refused as a parameter error, so the code walking the tables need not test the
  // pointers that come through this setter.
  EXPECT_EQ(ThrownCode([&] { sharing.SetTables({g.GetTables()[0], nullptr}); }), "WRT::wrongParam");
  EXPECT_EQ(sharing.GetTables().size(), 2u);
  PageGroupData reversed;
  // The same sections in another order make a different group; the comparison goes by position and
  // does not sort.
  reversed.SetTables({g.GetTables()[1], g.GetTables()[0]});
  EXPECT_NE(reversed, g);
  PageGroupData other(g);
  other.GetPageRangeProps().SetKeepLastFooter(true);
  EXPECT_NE(other, g);
}

G8::Section Section8(int32_t top, std::vector<int32_t> types) {
  G8::Section s;
  s.PosTop = top;
  int32_t x = 0;
  for (int32_t t : types) {
    s.VertLines.push_back(G8::VertLine(x, t));
    x += 50;
  }
  return s;
}

N Section8Node(int32_t top, const std::vector<int32_t>& types) {
  N node(L"Section", {N(L"PosTop", std::to_wstring(top))});
  int32_t x = 0;
  for (int32_t t : types) {
    // Indexed directly by the type: 0 is Default, 1 Text and 2 Skip. Other numbers would read past
    // the array.
    static const wchar_t* const words[] = {L"Default", L"Text", L"Skip"};
    node.p.subs.push_back(N(L"VertLine", {N(L"Pos", std::to_wstring(x)), N(L"ColumnType", words[t])}));
    x += 50;
  }
  return node;
}

TEST(EngineTemplateRecords, GroupDataOlderFormats) {
  PageGroupData g;
  // Sorted by top, the section at 0 ends at 72 - 1 = 71 and the one at 72 stays open. Keys the
  // reader does not know are skipped.
  g.Load_8_0(N(L"PageGroup", {Section8Node(72, {0, 1}), N(L"Other", L"1"), Section8Node(0, {1})}));
  EXPECT_EQ(Bands(g), (BandList{{0, 71}, {72, 0}}));
  EXPECT_EQ(g.GetTables()[1]->GetTS()->GetCols().size(), 2u);
  EXPECT_EQ(g.GetTables()[1]->GetTS()->GetCols()[1].GetX1(), 50);
  // The section at 0 has only skipped columns and produces no table. It still counts for the rule
  // that the first section starts at 0, which is why 300 is accepted here while a first top of 10
  // is refused below.
  g.Load_8_0(N(L"PageGroup", {Section8Node(0, {2, 2}), Section8Node(300, {1})}));
  EXPECT_EQ(Bands(g), (BandList{{300, 0}}));
  // The older split setting is a pair: mode 1 together with one space becomes ifMoreThan1Space.
  g.Load_8_0(N(L"PageGroup", {N(L"PageRangeProps", {N(L"UseHeader", L"true"), N(L"HeaderPos", L"30"),
                                                    N(L"SplitMode", L"1"), N(L"NumOfSpacesToCutTokens", L"1")}),
                              Section8Node(0, {0})}));
  EXPECT_TRUE(g.GetPageRangeProps().GetUseHeader());
  EXPECT_EQ(g.GetPageRangeProps().GetHeaderPos(), 30);
  EXPECT_EQ(g.GetPageRangeProps().GetSplitMode(), PageRangePropsBase::ifMoreThan1Space);

  struct Case {
    N node;
    Codes codes;
    std::wstring data;
  };
  // A group needs at least one section, so settings alone or an empty node are refused. With tops
  // 0 and 1 the upper table would end at 1 - 1 = 0, which is no height and also the mark of an
  // open bottom.
  const std::vector<Case> refused = {
      {N(L"G", {Section8Node(10, {0}), Section8Node(72, {0})}), {wrongFormat}, L"10"},
      {N(L"G", {N(L"PageRangeProps", {})}), {wrongFormat}, L""},
      {N(L"G", {}), {wrongFormat}, L""},
      {N(L"G", {Section8Node(0, {0}), Section8Node(0, {1})}), {wrongFormat}, L"0"},
      // Tops a point apart leave the upper table no height.
      {N(L"G", {Section8Node(0, {0}), Section8Node(1, {1})}), {wrongFormat}, L"0"},
      {N(L"G", {N(L"Section", {N(L"PosTop", L"1.5")})}), {wrongFormat, wrongFormat, wrongFormat}, L"1.5"},
      // Unknown keys are skipped; a section without columns is refused.
      {N(L"G", {N(L"Section", {N(L"Width", L"1")})}), {wrongFormat, wrongFormat}, L""},
      {N(L"G", {N(L"PageRangeProps", {N(L"SplitMode", L"7")}), Section8Node(0, {0})}), {"WRT::inconsistency"}, L"7"},
  };
  for (const Case& c : refused) {
    PageGroupData before;
    before.GetTables() = {Band(5, 6)};
    // Takes its table by copy, so a load that kept the old table would be seen by its top of 5.
    PageGroupData h(before);
    const Failure f = Fails([&] { h.Load_8_0(c.node); });
    EXPECT_EQ(f.codes, c.codes) << Names(c.node).size();
    EXPECT_EQ(f.data1, c.data);
    // Started from the defaults: the old table is gone.
    for (const auto& t : h.GetTables())
      EXPECT_NE(t->GetRect().Y1, 5);
  }

  // 7.0: one table from the whole node unless all skipped; the lines still read.
  const N skipped(L"T", {N(L"aVLines", L"0"), N(L"aVLineTypes", L"-"), N(L"YHLine1", L"40"), N(L"YHLine2", L"700")});
  PageGroupData s7;
  // The single column is skipped, so no table is made, but the two lines are still read: "YHLine1"
  // and "YHLine2" switch on header and footer, and the second gives the footer position 700.
  s7.Load_7_0_Server(ToProperty(skipped));
  EXPECT_TRUE(s7.GetTables().empty());
  EXPECT_TRUE(s7.GetPageRangeProps().GetUseHeader() && s7.GetPageRangeProps().GetUseFooter());
  EXPECT_EQ(s7.GetPageRangeProps().GetFooterPos(), 700);
  PageGroupData c7;
  c7.Load_7_0_CL(N(L"T", {N(L"aVLines", L"0"), N(L"aVLineTypes", L"@"), N(L"XShiftEvenPages", L"500")}));
  ASSERT_EQ(c7.GetTables().size(), 1u);
  // A 7.0 table covers the whole page height, which is the section's default band of -1 to 0.
  EXPECT_EQ(c7.GetTables()[0]->GetRect().Y1, -1);
  EXPECT_EQ(c7.GetTables()[0]->GetRect().Y2, 0);
  // The shift of 500 is cut to today's limit of 200 instead of being refused.
  EXPECT_EQ(c7.GetPageRangeProps().GetEvenPagesShift(), 200);
}

// --- page groups ---

TEST(EngineTemplateRecords, PageGroupSavedAndLoaded) {
  PageGroup empty;
  ExProperty node(L"PageGroup", true, false, L"", Attrs());
  empty.Save(node, false);
  // The page range is written even for a group at its defaults, because the loader requires it.
  // The range 0-0 of an unset group saves but does not load: pages count from 1.
  EXPECT_EQ(Names(node), (std::vector<std::wstring>{L"PageRange"}));
  EXPECT_EQ(At(node.subs, 0).value, L"0-0");
  PageGroup back;
  const Failure f = Fails([&] { back.Load(ToProperty(node)); });
  EXPECT_EQ(f.codes, (Codes{wrongFormat, wrongFormat}));
  EXPECT_EQ(f.data1, L"0");

  PageGroup g;
  g.SetPageRange(PageRange{2, 2});
  g.GetTables() = {Band(0, 50, L"A"), Band(60, 200)};
  g.GetPageRangeProps().SetSplitMode(PageRangePropsBase::always);
  for (bool all : {false, true}) {
    ExProperty saved(L"PageGroup", true, false, L"", Attrs());
    g.Save(saved, all);
    // The range comes after the group's other children in both forms, so it is found at the back.
    EXPECT_EQ(saved.subs.back().value, L"2-2");
    PageGroup read;
    read.Load(ToProperty(saved));
    EXPECT_EQ(read, g) << all;
  }
  PageGroup only;
  only.Load(N(L"PageGroup", {N(L"PageRange", L"4-9")}));
  EXPECT_EQ(only.GetPageRange(), (PageRange{4, 9}));
  EXPECT_TRUE(only.GetTables().empty());
  EXPECT_EQ(only.GetPageRangeProps(), PageRangePropsBase());

  // Refused loads start from the defaults and keep what they read.
  const PageGroup before(g);
  // tables and range describe what a refused load leaves behind. "1-x" leaves 1 as the first page
  // because it is stored before the second half is read. In the last row the range 3-4 is absent
  // although its key comes first: the tables are read and checked before the range.
  const struct {
    N node;
    size_t tables;
    PageRange range;
  } refused[] = {{N(L"PageGroup", {TableNode(0, 10)}), 1, PageRange{0, 0}},
                 {N(L"PageGroup", {N(L"PageRange", L"1-x")}), 0, PageRange{1, 0}},
                 {N(L"PageGroup", {N(L"PageRange", L"1-2"), N(L"Scripts", L"")}), 0, PageRange{1, 2}},
                 {N(L"PageGroup", {N(L"PageRange", L"3-4"), TableNode(0, 120), TableNode(100, 200)}), 2,
                  PageRange{0, 0}}};
  for (const auto& r : refused) {
    // Puts tables, settings and the range 2-2 back before each row, so leftovers from the group
    // before the load would show in the counts.
    g = before;
    EXPECT_FALSE(Fails([&] { g.Load(ToProperty(r.node)); }).codes.empty());
    EXPECT_EQ(g.GetTables().size(), r.tables) << r.range.first;
    EXPECT_EQ(g.GetPageRange(), r.range);
  }
  g = before;
  EXPECT_EQ(Fails([&] {
              g.Load(N(L"PageGroup", {N(L"PageRange", L"1-2"), N(L"Scripts", L"")}));
            }).codes,
            (Codes{"WRT::notImplemented", wrongFormat}));
  PageGroup other(g);
  other.SetPageRange(PageRange{2, 3});
  EXPECT_NE(other, g);
}

TEST(EngineTemplateRecords, PageGroupOlderFormats) {
  PageGroup g;
  // The 7.0 form has no page range, so its group applies from page 1 to the open end. The unknown
  // key is passed over.
  g.Load_7_0_Server(N(L"T", {N(L"Anything", L"1")}));
  EXPECT_EQ(g.GetPageRange(), (PageRange{1, PageGroup::openEnd}));
  g.Load_7_0_CL(N(L"T", {N(L"aVLines", L"0 3")}));
  EXPECT_EQ(g.GetPageRange(), (PageRange{1, PageGroup::openEnd}));
  EXPECT_EQ(g.GetTables().size(), 1u);
  // A range with nothing after the dash is open.
  g.Load_8_0(N(L"PageGroup", {Section8Node(0, {0}), N(L"PageRange", L"3-")}));
  EXPECT_EQ(g.GetPageRange(), (PageRange{3, PageGroup::openEnd}));
  EXPECT_EQ(g.GetTables().size(), 1u);
  // Page 0 is refused. The table was read before the range and stays, while the range remains at
  // its default 0-0, not at the 3- of the previous load.
  EXPECT_EQ(Fails([&] { g.Load_8_0(N(L"PageGroup", {Section8Node(0, {0}), N(L"PageRange", L"0-4")})); }).data1, L"0");
  EXPECT_EQ(g.GetTables().size(), 1u);
  EXPECT_EQ(g.GetPageRange(), (PageRange{0, 0}));
  // Loads the group again, since the refused load above left it without a usable range and it
  // could not be saved and read back.
  g.Load_8_0(N(L"PageGroup", {Section8Node(0, {0}), N(L"PageRange", L"3-")}));
  // An open range written today reads back.
  ExProperty saved(L"PageGroup", true, false, L"", Attrs());
  g.Save(saved, false);
  PageGroup read;
  read.Load(ToProperty(saved));
  EXPECT_EQ(read.GetPageRange(), (PageRange{3, PageGroup::openEnd}));
}

TEST(EngineTemplateRecords, RangeDataLoadsResetTheirOwnState) {
  CSData d;
  EXPECT_FALSE(d.custHorLinesEnabled || d.custHorLinesComputed);
  EXPECT_TRUE(d.rotationEnabled);
  EXPECT_EQ(d.rangeRotation.degrees, 0);
  EXPECT_TRUE(d.GetTables().empty());
  EXPECT_TRUE(d.GetPageRangeProps() == PageRangePropsBase());
  // Moves the members that CSData adds to the group data away from their defaults, so that the
  // load has something to reset.
  d.rotationEnabled = false;
  d.rangeRotation = KOB::RightAnglesDegs(90, true);
  d.custHorLinesEnabled = d.custHorLinesComputed = true;
  // The node mentions none of these members; they return to their defaults because the load resets
  // them before it reads the tables.
  d.Load(N(L"G", {TableNode(10, 20)}));
  EXPECT_TRUE(d.rotationEnabled);
  EXPECT_EQ(d.rangeRotation.degrees, 0);
  EXPECT_FALSE(d.custHorLinesEnabled || d.custHorLinesComputed);
  EXPECT_EQ(Bands(d), (BandList{{10, 20}}));
  // A refused load has started from the defaults too.
  d.rotationEnabled = false;
  // A top of -1 is refused within the table. The flag is true again afterwards, so the reset
  // happens before the failure and not at the end of a successful load.
  EXPECT_FALSE(Fails([&] { d.Load(N(L"G", {TableNode(-1, 20)})); }).codes.empty());
  EXPECT_TRUE(d.rotationEnabled);
}

// --- older records ---

TEST(EngineTemplateRecords, PropertiesFromOlderRecords) {
  G8::PageRangePropsBase r8(false);
  r8.UseFooter = true;
  r8.ShowFirstHeader = true;
  r8.HeaderPos = -30;
  r8.FooterPos = 700;
  r8.ShiftEvenPages = 500;
  struct Split {
    int32_t mode, spaces;
    int expected;
  };
  // Mode and number of spaces together select today's setting. Modes 0 and 2 give 0 and 1, and the
  // space count in those rows does not matter; mode 1 gives 2 plus the spaces, so 0, 1 and 2
  // spaces become 2, 3 and 4.
  for (const Split& s : std::vector<Split>{{0, 2, 0}, {2, 0, 1}, {1, 0, 2}, {1, 1, 3}, {1, 2, 4}}) {
    r8.SplitMode = s.mode;
    r8.NumOfSpacesToCutTokens = s.spaces;
    const PageRangePropsBase p(r8);
    EXPECT_EQ(p.GetSplitMode(), s.expected);
    EXPECT_TRUE(p.GetUseFooter() && p.GetKeepFirstHeader() && !p.GetUseHeader() && !p.GetKeepLastFooter());
    // Positions keep today's limits.
    EXPECT_EQ(p.GetHeaderPos(), 0);
    EXPECT_EQ(p.GetFooterPos(), 700);
    // Out-of-range positions are pulled to the nearest limit: the header from -30 to 0 and the
    // shift from 500 to 200. The footer at 700 lies within and is kept.
    EXPECT_EQ(p.GetEvenPagesShift(), 200);
  }
  // A refused split setting comes after the flags and positions are copied.
  PageRangePropsBase kept;
  kept.SetUseHeader(true);
  kept.SetSplitMode(PageRangePropsBase::always);
  r8.SplitMode = 1;
  r8.NumOfSpacesToCutTokens = 3;
  // Mode 1 with three spaces has no counterpart today, and the number of spaces is the record's
  // data.
  EXPECT_EQ(Fails([&] { kept = r8; }).data1, L"3");
  EXPECT_TRUE(!kept.GetUseHeader() && kept.GetUseFooter() && kept.GetKeepFirstHeader());
  EXPECT_EQ(kept.GetFooterPos(), 700);
  // It was set to always before, so the assignment put the setting back to never before it reached
  // the value it refused.
  EXPECT_EQ(kept.GetSplitMode(), PageRangePropsBase::never);

  G9::PageRangePropsBase r9;
  r9.SetKeepLastFooter(true);
  r9.SetHeaderPos(20.5);
  r9.SetEvenPagesShift(-200);
  // The 9.0 enumeration counts from 1 and today's from 0, so the conversion takes one off; the
  // cast runs through its five values.
  for (int32_t split = 1; split <= 5; ++split) {
    r9.SetSplitMode(static_cast<G9::PageRangePropsBase::SplitMode>(split));
    const PageRangePropsBase p(r9);
    EXPECT_EQ(p.GetSplitMode(), split - 1);
    EXPECT_EQ(p.GetHeaderPos(), 20.5);
    EXPECT_EQ(p.GetEvenPagesShift(), -200);
    EXPECT_TRUE(p.GetKeepLastFooter());
  }

  // The 8.0 reader keeps its values without "PageRangeProps" and refuses a bad value.
  G8::PageRangePropsBase read(false);
  // Without the settings node the record is left as constructed, here with a header position of
  // 12, and no failure is raised.
  read.Load(N(L"G", {N(L"Section", {})}));
  EXPECT_EQ(read.HeaderPos, 12);
  EXPECT_EQ(Fails([&] { read.Load(N(L"G", {N(L"PageRangeProps", {N(L"UseFooter", L"maybe")})})); }).codes,
            (Codes{wrongFormat, wrongFormat}));
  // The record is read in place over the (true) values: the footer flag is
  // the construction's, the bad text stored nothing.
  EXPECT_TRUE(read.UseFooter);
}

TEST(EngineTemplateRecords, GroupsFromNineRecords) {
  G9::PageGroup g9;
  g9.Props.SetUseHeader(true);
  g9.Props.SetSplitMode(G9::PageRangePropsBase::betweenWords);
  g9.IsElastic = true;
  g9.First = 2;
  g9.Last = PageGroup::openEnd;
  // Belongs to an unnamed section, so the conversion has to bring its lines along; the two lines
  // differ in kind and name to show that these are carried over.
  auto privateTS = std::make_shared<G9::TableStructure>();
  privateTS->SetVertLines(
      {G9::VertLine(KOB::Points(0), G9::VertLine::skipped, L"A"), G9::VertLine(KOB::Points(40), G9::VertLine::automatic, L"")});
  // Gets one line of its own, so that a conversion which bound it at once would differ from the
  // default structure expected below.
  auto namedTS = std::make_shared<G9::TableStructure>(L"Shared");
  namedTS->SetVertLines({G9::VertLine()});
  g9.Sections = {std::make_shared<G9::Section>(G9::Section{L"", 10, 100, privateTS}),
                 std::make_shared<G9::Section>(G9::Section{L"Shared", 150, 0, namedTS})};
  const PageGroup g(g9);
  EXPECT_EQ(g.GetPageRange(), (PageRange{2, PageGroup::openEnd}));
  EXPECT_TRUE(g.IsElastic());
  EXPECT_EQ(g.GetPageRangeProps().GetSplitMode(), PageRangePropsBase::betweenWords);
  // Bands are taken as given. The first keeps its bottom at 100 although the next begins at 150;
  // the ends are not stretched to meet.
  EXPECT_EQ(Bands(g), (BandList{{10, 100}, {150, 0}}));
  const TableStructure& ts = *g.GetTables()[0]->GetTS();
  ASSERT_EQ(ts.GetCols().size(), 2u);
  EXPECT_EQ(ts.GetCols()[0].GetX1(), 0);
  EXPECT_EQ(ts.GetCols()[0].GetType(), VertLine::skipped);
  EXPECT_EQ(ts.GetCols()[0].GetName(), L"A");
  EXPECT_EQ(ts.GetCols()[1].GetType(), VertLine::automatic);
  // A named structure is bound later by its owner: a default one until then.
  EXPECT_EQ(g.GetTables()[1]->GetTSName(), L"Shared");
  EXPECT_EQ(*g.GetTables()[1]->GetTS(), TableStructure());

  PageGroup kept;
  // A range unlike the default, so the later 0-0 shows that the assignment cleared the group
  // before it converted the sections.
  kept.SetPageRange(PageRange{7, 8});
  // A bottom above the top, or a height no page has, is refused, after the
  // group was reset.
  for (const std::pair<double, double>& band : std::vector<std::pair<double, double>>{
           {10, 5}, {10, std::numeric_limits<double>::infinity()}, {2e6, 0}, {std::nan(""), 0}}) {
    // Changes the shared 9.0 section in place. The group converted earlier holds its own sections
    // and is not affected. A NaN top is refused here, though the setters of the structures store
    // one.
    g9.Sections[0]->Y1 = band.first;
    g9.Sections[0]->Y2 = band.second;
    EXPECT_EQ(ThrownCode([&] { kept = g9; }), wrongFormat) << band.first << " " << band.second;
    EXPECT_EQ(kept.GetPageRange(), (PageRange{0, 0}));
    EXPECT_TRUE(kept.GetTables().empty());
  }
}

TEST(EngineTemplateRecords, TokenStoreBands) {
  PageRangePropsBase p;
  p.HeaderPos = 50;
  p.FooterPos = 700;
  // With the flags off nothing is header or footer text, wherever it lies.
  EXPECT_FALSE(p.IsHeaderText(10));
  EXPECT_FALSE(p.IsFooterText(750, 760));
  p.UseHeader = p.UseFooter = true;
  // The header line itself still belongs to the header: 50 counts and 50.5 does not.
  EXPECT_TRUE(p.IsHeaderText(50));
  EXPECT_FALSE(p.IsHeaderText(50.5));
  // The point 80 % of the way down: 0.2 x 600 + 0.8 x 725 = 700.
  EXPECT_TRUE(p.IsFooterText(600, 725));
  // 0.2 x 600 + 0.8 x 724.9 = 699.92, which lies just above the footer line at 700.
  EXPECT_FALSE(p.IsFooterText(600, 724.9));
  // A tall token whose top sits above the footer line still counts.
  EXPECT_TRUE(p.IsFooterText(650, 800));
}

// --- spreadsheet templates ---

N GroupNode(const std::wstring& range, std::initializer_list<N> more = {}, bool elastic = false) {
  // The range is appended last, after the extra children and the flag, in the order a saved group
  // has. The loader does not depend on it, but requires that the range be there.
  N node(L"PageGroup", more);
  if (elastic)
    node.p.subs.push_back(N(L"IsElastic", L"true"));
  node.p.subs.push_back(N(L"PageRange", range));
  return node;
}

TEST(EngineTemplateRecords, SpreadsheetCopiesAndNineTemplates) {
  Spreadsheet ss;
  ss.SetName(L"T");
  auto ts = std::make_shared<TableStructure>(L"A");
  // The template's list and the section below share this one object, as they do when a template
  // has bound its named sections.
  ss.GetTSs().push_back(ts);
  auto group = std::make_shared<PageGroup>();
  group->SetPageRange(PageRange{1, 1});
  auto named = std::make_shared<Section>(10, 20);
  named->SetTSName(L"A");
  named->SetTS(ts);
  group->GetTables() = {named};
  ss.SetPageGroups({group});
  // New groups and structures; a named section keeps its source's structure.
  Spreadsheet copy(ss);
  ASSERT_EQ(copy.GetTSs().size(), 1u);
  EXPECT_NE(copy.GetTSs()[0], ts);
  EXPECT_EQ(*copy.GetTSs()[0], *ts);
  ASSERT_EQ(copy.GetPageGroups().size(), 1u);
  EXPECT_NE(copy.GetPageGroups()[0], group);
  // The copied section still refers to the source's structure and not to the new one in copy's own
  // list. Code that edits a copy's structures must not expect its named sections to follow until
  // they are bound again.
  EXPECT_EQ(copy.GetPageGroups()[0]->GetTables()[0]->GetTS(), ts);
  const Spreadsheet& self = copy;
  // Self-assignment must keep the content. An assignment that emptied the target before reading
  // the source would lose the name, structures and groups checked below.
  copy = self;
  EXPECT_EQ(copy.GetName(), L"T");
  EXPECT_EQ(copy.GetTSNames(), std::vector<std::wstring>{L"A"});
  EXPECT_EQ(copy.GetPageGroups().size(), 1u);
  // A 9.0 template: its name, groups and structures, no matchers.
  G9::Template nine;
  nine.Name = L"Nine";
  auto nineGroup = std::make_shared<G9::PageGroup>();
  nineGroup->First = 1;
  nineGroup->Last = 2;
  nine.PageGroups = {nineGroup};
  nine.TSs = {std::make_shared<G9::TableStructure>(L"S")};
  // Conversion goes through the group and structure conversions tested above; the template adds
  // its name and lists.
  const Spreadsheet fromNine(nine);
  EXPECT_EQ(fromNine.GetName(), L"Nine");
  EXPECT_EQ(fromNine.GetTSNames(), std::vector<std::wstring>{L"S"});
  EXPECT_TRUE(fromNine.GetMatchers().empty());
  ASSERT_EQ(fromNine.GetPageGroups().size(), 1u);
  EXPECT_EQ(fromNine.GetPageGroups()[0]->GetPageRange(), (PageRange{1, 2}));
}

TEST(EngineTemplateRecords, SpreadsheetSavedAndLoaded) {
  Spreadsheet ss;
  ss.SetName(L"Statements");
  // Its name, "Invoice lines", is the one the first table of the second group refers to.
  auto lines = std::make_shared<TableStructure>(Loadable());
  ss.GetTSs().push_back(lines);
  auto single = std::make_shared<PageGroup>();
  single->SetPageRange(PageRange{1, 1});
  auto tables = std::make_shared<PageGroup>();
  tables->SetPageRange(PageRange{2, 4});
  tables->GetTables() = {Band(0, 50, L"Invoice lines"), Band(60, 200)};
  auto lone = std::make_shared<PageGroup>();
  lone->SetPageRange(PageRange{5, 5});
  ss.SetPageGroups({single, tables, lone});
  ExProperty node(L"Template", true, false, L"", Attrs());
  ss.Save(node, false, false, nullptr);
  // Single pages without tables before any elastic group are left out.
  EXPECT_EQ(Names(node), (std::vector<std::wstring>{L"Name", L"PageGroup", L"TS"}));
  // Once 2-4 is elastic, the empty group 5-5 that follows it has to be written, while 1-1 before
  // it can still be dropped. This is why two groups come back from the load.
  tables->SetIsElastic(true);
  ExProperty withElastic(L"Template", true, false, L"", Attrs());
  ss.Save(withElastic, false, false, nullptr);
  EXPECT_EQ(Names(withElastic), (std::vector<std::wstring>{L"Name", L"PageGroup", L"PageGroup", L"TS"}));
  Spreadsheet back;
  back.Load(ToProperty(withElastic), nullptr);
  EXPECT_EQ(back.GetName(), L"Statements");
  ASSERT_EQ(back.GetPageGroups().size(), 2u);
  EXPECT_EQ(back.GetPageGroups()[0]->GetPageRange(), (PageRange{2, 4}));
  EXPECT_EQ(back.GetPageGroups()[1]->GetPageRange(), (PageRange{5, 5}));
  EXPECT_EQ(Bands(*back.GetPageGroups()[0]), (BandList{{0, 50}, {60, 200}}));
  ASSERT_EQ(back.GetTSs().size(), 1u);
  EXPECT_EQ(*back.GetTSs()[0], *lines);
  // An empty name is written only with every key.
  Spreadsheet unnamed;
  // This template has no structure for the name its first table uses, and its pages begin at 2.
  // The load below accepts both.
  unnamed.SetPageGroups({tables});
  ExProperty bare(L"Template", true, false, L"", Attrs());
  unnamed.Save(bare, false, false, nullptr);
  EXPECT_EQ(Names(bare), (std::vector<std::wstring>{L"PageGroup"}));
  ExProperty all(L"Template", true, false, L"", Attrs());
  // The third argument asks for every key, so the empty name is written and read back as an empty
  // name.
  unnamed.Save(all, false, true, nullptr);
  EXPECT_EQ(Names(all).front(), L"Name");
  EXPECT_EQ(all.subs.front().value, L"");
  Spreadsheet allBack;
  allBack.Load(ToProperty(all), nullptr);
  EXPECT_EQ(*allBack.GetPageGroups()[0], *tables);
  // Matchers follow the structures, each under "Matcher".
  unnamed.GetMatchers().push_back(std::make_shared<ML::TableMatcher>(L"M", ML::TableMatcher::Datas(), 1, nullptr));
  ExProperty withMatcher(L"Template", true, false, L"", Attrs());
  unnamed.Save(withMatcher, false, false, nullptr);
  EXPECT_EQ(Names(withMatcher), (std::vector<std::wstring>{L"PageGroup", L"Matcher"}));
}

TEST(EngineTemplateRecords, SpreadsheetLoadChecks) {
  Spreadsheet sorted;
  // Groups are sorted by their pages after reading, and the name may stand between them.
  sorted.Load(N(L"T", {GroupNode(L"4-5"), N(L"Name", L"A"), GroupNode(L"1-3")}), nullptr);
  ASSERT_EQ(sorted.GetPageGroups().size(), 2u);
  EXPECT_EQ(sorted.GetPageGroups()[0]->GetPageRange(), (PageRange{1, 3}));
  struct Case {
    N node;
    Codes codes;
    std::wstring data;
    // What the failed load leaves: the groups read so far and the name.
    size_t groupsLeft;
    // Rows that leave this out expect an empty name, the state after the reset.
    std::wstring nameLeft;
  };
  // A template needs a group, pages that do not overlap and at most one elastic group: 1-3 and 3-5
  // share page 3, which is the data. Structures need distinct, non-empty names. These checks
  // follow the reading, so the groups stay. A group whose own load fails is not added, as the last
  // row shows with 0 left.
  const std::vector<Case> cases = {
      {N(L"T", {N(L"Name", L"A")}), {wrongFormat}, L"", 0, L"A"},
      {N(L"T", {GroupNode(L"3-5"), GroupNode(L"1-3")}), {wrongFormat}, L"3", 2},
      {N(L"T", {GroupNode(L"1-3", {}, true), GroupNode(L"4-5", {}, true)}), {wrongFormat}, L"", 2},
      {N(L"T",
         {GroupNode(L"1-3"), N(L"TS", {N(L"Name", L"A"), N(L"Col", {})}), N(L"TS", {N(L"Name", L"A"), N(L"Col", {})})}),
       {wrongFormat},
       L"A",
       1},
      {N(L"T", {GroupNode(L"1-3"), N(L"TS", {N(L"Col", {})})}), {wrongFormat}, L"", 1},
      // A structure without lines does not load.
      {N(L"T", {GroupNode(L"1-3"), N(L"TS", {N(L"Name", L"B")})}), {wrongFormat, wrongFormat}, L"", 1},
      {N(L"T", {GroupNode(L"1-3"), N(L"XTData", L"")}), {"WRT::notImplemented", wrongFormat}, L"", 1},
      // A matcher without its halves.
      {N(L"T", {GroupNode(L"1-3"), N(L"Matcher", {N(L"Type", L"Table"), N(L"Name", L"M")})}),
       {wrongFormat, wrongFormat},
       L"",
       1},
      {N(L"T", {GroupNode(L"1-3"), N(L"Matcher", {N(L"Type", L"Y1")})}), {wrongFormat, wrongFormat}, L"Y1", 1},
      {N(L"T", {GroupNode(L"1-3"), N(L"Options", L"")}), {wrongFormat, wrongFormat}, L"Options", 1},
      {N(L"T", {GroupNode(L"1-3"), N(L"Name", L" lead")}), {"WRT::wrongParam", wrongFormat}, L" lead", 1},
      {N(L"T", {GroupNode(L"1-3"), N(L"Name", {N(L"Inner", L"x")})}), {wrongFormat, wrongFormat}, L"Name", 1},
      {N(L"T", {GroupNode(L"0-3")}), {wrongFormat, wrongFormat, wrongFormat}, L"0", 0},
  };
  for (const Case& c : cases) {
    // Starts with two groups and the name "A". Only the first row may end with that name, and
    // there it was read from the node.
    Spreadsheet ss = sorted;
    const Failure f = Fails([&] { ss.Load(c.node, nullptr); });
    EXPECT_EQ(f.codes, c.codes) << Names(c.node).size();
    EXPECT_EQ(f.data1, c.data);
    EXPECT_EQ(ss.GetName(), c.nameLeft);
    EXPECT_EQ(ss.GetPageGroups().size(), c.groupsLeft);
  }
  // A "Name" holding children is refused by the template's own loader.
  Spreadsheet named;
  const Failure nested = Fails([&] { named.Load(N(L"T", {N(L"Name", {N(L"Inner", L"x")})}), nullptr); });
  EXPECT_NE(nested.firstFunction.find("Spreadsheet::Load"), std::string::npos) << nested.firstFunction;
}

TEST(EngineTemplateRecords, SpreadsheetOlderForms) {
  // An 8.0 group with one section at 0 and one default column, the least that format accepts, so
  // that the rows below fail on their page ranges alone.
  auto group8 = [](const std::wstring& range) {
    return N(L"PageGroup", {Section8Node(0, {0}), N(L"PageRange", range)});
  };
  Spreadsheet ss;
  // "Options" is passed over in this form, while today's loader refuses it.
  ss.Load_8_0(N(L"T", {group8(L"4-"), N(L"Options", L"ignored"), group8(L"1-3")}), nullptr);
  ASSERT_EQ(ss.GetPageGroups().size(), 2u);
  EXPECT_EQ(ss.GetPageGroups()[1]->GetPageRange(), (PageRange{4, PageGroup::openEnd}));
  struct Case {
    N node;
    std::wstring data;
    size_t groupsLeft;
  };
  // The 8.0 form wants pages without gaps from page 1 on. A start at 2 is refused with 2; 1-3
  // followed by 5-9 leaves out page 4 and is refused with 5; an open range cannot be followed by
  // another. A template without groups is refused with no data.
  for (const Case& c : std::vector<Case>{{N(L"T", {group8(L"2-5")}), L"2", 1},
                                         {N(L"T", {group8(L"5-9"), group8(L"1-3")}), L"5", 2},
                                         {N(L"T", {group8(L"1-"), group8(L"5-9")}), L"5", 2},
                                         {N(L"T", {N(L"Options", L"")}), L"", 0}}) {
    Spreadsheet partly = ss;
    // The name is not part of the nodes below, so finding it empty afterwards shows the reset.
    partly.SetName(L"Earlier");
    const Failure f = Fails([&] { partly.Load_8_0(c.node, nullptr); });
    EXPECT_EQ(f.codes, (Codes{wrongFormat}));
    EXPECT_EQ(f.data1, c.data);
    // Read in place from an empty template: what was read stays, sorted.
    EXPECT_EQ(partly.GetName(), L"");
    ASSERT_EQ(partly.GetPageGroups().size(), c.groupsLeft);
    // Two groups remain when the failure was in how their ranges meet. They were given in either
    // order and must already be sorted, since the check works on neighbours.
    if (c.groupsLeft == 2) {
      EXPECT_LT(partly.GetPageGroups()[0]->GetPageRange().first, partly.GetPageGroups()[1]->GetPageRange().first);
    }
  }
  Spreadsheet old;
  old.SetName(L"Gone");
  // A 7.0 node describes one layout for the whole document. It becomes a single open group, and
  // the earlier name is dropped.
  old.Load_7_0_Server(N(L"T", {N(L"aVLines", L"0"), N(L"YHLine1", L"30")}));
  EXPECT_EQ(old.GetName(), L"");
  ASSERT_EQ(old.GetPageGroups().size(), 1u);
  EXPECT_EQ(old.GetPageGroups()[0]->GetPageRange(), (PageRange{1, PageGroup::openEnd}));
  EXPECT_EQ(old.GetPageGroups()[0]->GetTables().size(), 1u);
  // Without column lines there is still a group, but no table in it.
  old.Load_7_0_CL(N(L"T", {}));
  EXPECT_TRUE(old.GetPageGroups()[0]->GetTables().empty());
}

// --- hostile ---

TEST(EngineTemplateRecords, HostileTrees) {
  // 12,000 tables given bottom first, every other one without a bottom.
  N many(L"PageGroup", {});
  // Tops run from 119990 down to 0, so sorting has to reverse the whole list. Odd tables have no
  // bottom and must be closed from their neighbour.
  for (int i = 12000; i-- > 0;)
    many.p.subs.push_back(i % 2 ? TableNode(i * 10.0) : TableNode(i * 10.0, i * 10.0 + 5));
  PageGroup g;
  // The second number is the largest that 32 unsigned bits hold.
  many.p.subs.push_back(N(L"PageRange", L"1-4294967295"));
  g.Load(ToProperty(many));
  ASSERT_EQ(g.GetTables().size(), 12000u);
  EXPECT_EQ(g.GetTables()[0]->GetRect().Y2, 5);
  // Table 1 starts at 10 without a bottom and ends one unit above table 2: 20 - 1 = 19. The last
  // table, number 11999, is open and has no neighbour below, so it keeps 0.
  EXPECT_EQ(g.GetTables()[1]->GetRect().Y2, 19);
  EXPECT_EQ(g.GetTables().back()->GetRect().Y2, 0);
  ExProperty saved(L"PageGroup", true, false, L"", Attrs());
  g.Save(saved, false);
  PageGroup back;
  back.Load(ToProperty(saved));
  EXPECT_EQ(back, g);

  // 1,500 columns and extreme values in a structure.
  N ts(L"TS", {});
  // "0e300" is 0, which gives the required first line. The others stay finite, up to 1.499e303,
  // and distinct, so sorting and the check for equal positions work at this scale.
  for (int i = 0; i < 1500; ++i)
    ts.p.subs.push_back(N(L"Col", {N(L"X1", std::to_wstring(i) + L"e300"), N(L"Type", L"text")}));
  ts.p.subs.push_back(N(L"HeaderOffset", L"1e308"));
  ts.p.subs.push_back(N(L"FooterOffset", L"-1e308"));
  TableStructure wide;
  wide.Load(ToProperty(ts));
  EXPECT_EQ(wide.GetCols().size(), 1500u);
  EXPECT_EQ(wide.GetHeaderOffset(), 1e308);
  // No line is skipped, so the right number equals the count of lines.
  EXPECT_EQ(wide.GetTableRightVLNo(), 1500u);
  TableStructure wideBack;
  // The equality is exact, so the saved texts must carry enough digits to restore the same
  // doubles.
  wideBack.Load(ToProperty(Saved(wide, true)));
  EXPECT_EQ(wideBack, wide);

  // Bands at the ends of page scale; beyond it, and at the ends of the doubles, none.
  PageGroupData edge;
  // A million is still accepted as a bottom; 1000000.5 in the list below is not.
  edge.Load(N(L"G", {TableNode(0, 1e6)}));
  EXPECT_EQ(edge.GetTables()[0]->GetRect().Y2, 1e6);
  // The texts cover what a number parser may let through: infinity, NaN, a value just below 0, one
  // too large for a double, and finite ones beyond page scale. Each has to be refused as a top.
  for (const std::wstring bad : {L"inf", L"nan", L"-0.0001", L"1e309", L"1e308", L"1000000.5"})
    EXPECT_FALSE(Fails([&] {
                   edge.Load(N(L"G", {N(L"Table", {N(L"TSName", L"T"), N(L"Rect", {N(L"Y1", bad)})})}));
                 }).codes.empty())
        << std::string(bad.begin(), bad.end());
  // 8.0 tops at the ends of 32 bits.
  PageGroupData tops;
  // The limit of a million units does not apply to 8.0 tops. The upper table ends at 2147483647 -
  // 1 = 2147483646.
  tops.Load_8_0(N(L"G", {Section8Node(0, {0}), Section8Node(2147483647, {0})}));
  EXPECT_EQ(Bands(tops), (BandList{{0, 2147483646.0}, {2147483647.0, 0}}));
  EXPECT_FALSE(Fails([&] {
                 // 2147483648 is one more than a signed 32-bit number holds, so it must be refused
                 // and not wrap to a negative top.
                 tops.Load_8_0(N(L"G", {Section8Node(0, {0}), N(L"Section", {N(L"PosTop", L"2147483648")})}));
               }).codes.empty());
}

} // namespace TemplateRecordsTest
} // namespace WRT
} // namespace Brevanteclor
