/*
 * Exercises property trees in four steps: finding subs by name, building a tree with AddSub,
 * turning it into dotted flat names and back, and converting single values to and from text.
 * Refusals are checked as closely as results: Thrown and ThrownCode turn a raised KOB::Errors into
 * plain data, so one comparison covers both the code and, where it matters, the datum. Several
 * tests reuse one output object from call to call on purpose, so that anything left behind by an
 * earlier call shows up in a later check. The value tests run a table of texts through one reader
 * per type, then compare the lines errors are raised from.
 */
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PropertyTreeSupport.h"

#include "engine/properties/Property.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace PropertyTreeTest {

using namespace EngineTest;
using namespace PropertyTreeSupport;

Property Leaf(const std::wstring& name, const std::wstring& value) {
  Property p;
  p.name = name;
  p.value = value;
  return p;
}

// The code and first datum of what body threw.
template <class Body> std::pair<std::string, std::wstring> Thrown(Body body) {
  // Only KOB::Errors is turned into a result; an exception of another type leaves the helper and
  // fails the test by itself.
  try {
    body();
  } catch (const KOB::Errors& errors) {
    return {errors.back().GetCode(), errors.back().GetData1()};
  }
  // Nothing was thrown: the empty code differs from the codes expected here, so a missing refusal
  // fails the comparison.
  return {"", L""};
}

TEST(EngineProperty, LookupsByName) {
  Property node;
  node.subs = {Leaf(L"A", L"1"), Leaf(L"B", L"2"), Leaf(L"A", L"3")};
  // A occurs twice, so a lookup that must give one sub refuses it instead of picking the first. A
  // name that is not there is refused too, as the last check shows, again with the name as datum.
  EXPECT_EQ(Thrown([&] { node.GetSub(L"A"); }),
            std::make_pair(std::string("WRT::operationNotAvailable"), std::wstring(L"A")));
  EXPECT_EQ(node.GetSub(L"B").value, L"2");
  EXPECT_TRUE(node.HasSub(L"A"));
  // Names are compared with case.
  EXPECT_FALSE(node.HasSub(L"a"));
  EXPECT_EQ(node.CountSubs(L"A"), 2u);
  EXPECT_EQ(node.CountSubs(L"C"), 0u);
  std::vector<std::wstring> seen;
  Property::NamedConstIterator it(node, L"A");
  for (; it != node.subs.end(); ++it)
    seen.push_back(it->value);
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"1", L"3"}));
  // The loop has left the iterator at the end, and stepping on from there raises an error.
  EXPECT_EQ(ThrownCode([&] { ++it; }), "WRT::operationNotAvailable");
  Property::NamedConstIterator none(node, L"Z");
  EXPECT_TRUE(none == node.subs.end());
  EXPECT_EQ(Thrown([&] { Property().GetSub(L"X"); }).second, L"X");
}

TEST(EngineProperty, BothAddSubForms) {
  // The two constructors differ in taking a value or not; both refuse an empty name.
  EXPECT_EQ(ThrownCode([] { ExProperty(L"", true, false, L"", Attrs()); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([] { ExProperty(L"", true, false, Attrs()); }), "WRT::wrongParam");
  // A node holding a value takes no subs. The error carries that value first and the refused sub's
  // name second.
  ExProperty leaf(L"leaf", true, false, L"x", Attrs());
  try {
    leaf.AddSub(L"child", true, false, Attrs());
    ADD_FAILURE();
  } catch (const KOB::Errors& e) {
    EXPECT_EQ(e.back().GetCode(), "WRT::operationNotAvailable");
    EXPECT_EQ(e.back().GetData1(), L"x");
    EXPECT_EQ(e.back().GetData2(), L"child");
  }
  EXPECT_TRUE(leaf.subs.empty());
  ExProperty node(L"node", false, true, Attrs{{L"k", L"v"}});
  EXPECT_FALSE(node.applicable);
  EXPECT_TRUE(node.isDefault);
  // This refusal must also add nothing: the count of 1001 below is first plus the 1000 of the
  // loop.
  EXPECT_EQ(ThrownCode([&] { node.AddSub(L"", true, false, L"1", Attrs()); }), "WRT::wrongParam");
  // A reference from AddSub stays valid while more subs are added.
  ExProperty& first = node.AddSub(L"first", true, false, Attrs());
  for (int i = 0; i < 1000; ++i)
    node.AddSub(L"n" + std::to_wstring(i), true, i % 2 == 0, std::to_wstring(i), Attrs());
  // Uses the reference taken before 1000 further additions; a container that moves its elements
  // when growing would leave it dangling.
  first.AddSub(L"inner", false, true, L"deep", Attrs{{L"k1", L"v1"}, {L"k2", L"v2"}});
  ASSERT_EQ(node.subs.size(), 1001u);
  EXPECT_EQ(node.subs.front().subs.front().value, L"deep");
  EXPECT_EQ(node.subs.front().subs.front().attrs, (Attrs{{L"k1", L"v1"}, {L"k2", L"v2"}}));
  // Index 2 is n1, after first and n0; its i is odd, so it was added with isDefault false.
  EXPECT_TRUE(At(node.subs, 2).applicable && !At(node.subs, 2).isDefault);
}

TEST(EngineProperty, FlatForm) {
  ExProperty root(L"Root", true, false, L"", Attrs{{L"ver", L"1"}});
  ExProperty& x = root.AddSub(L"X", true, false, Attrs());
  x.AddSub(L"A", true, true, L"1", Attrs());
  x.AddSub(L"B", true, false, Attrs()).AddSub(L"C", false, false, L"2", Attrs());
  root.AddSub(L"Y", true, false, L"3", Attrs());
  std::vector<FlatExProperty> flat;
  PropToFlatProps(root, flat);
  // Only the ends of the branches give entries: X and X.B appear just as prefixes, and the root's
  // own name is not part of a path.
  ASSERT_EQ(flat.size(), 3u);
  EXPECT_EQ(flat[0].name, L"X.A");
  EXPECT_TRUE(flat[0].isDefault);
  EXPECT_EQ(flat[1].name, L"X.B.C");
  EXPECT_EQ(flat[1].value, L"2");
  EXPECT_FALSE(flat[1].applicable);
  EXPECT_EQ(flat[2].name, L"Y");

  // The root itself is not examined: its value and attributes are no refusal.
  ExProperty valued(L"R", true, false, L"v", Attrs{{L"a", L"b"}});
  PropToFlatProps(valued, flat);
  // flat still held the three entries of the call before, so an empty result shows that old
  // content is dropped.
  EXPECT_TRUE(flat.empty());
  // A sub with attributes is refused, without data; what came before it stays.
  ExProperty attrs(L"R", true, false, Attrs());
  attrs.AddSub(L"T", true, false, L"0", Attrs());
  attrs.AddSub(L"S", true, false, L"1", Attrs{{L"a", L"b"}});
  EXPECT_EQ(Thrown([&] { PropToFlatProps(attrs, flat); }),
            std::make_pair(std::string("WRT::operationNotAvailable"), std::wstring()));
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_EQ(flat[0].name, L"T");
  // Two parents of one name each give their own paths, in order.
  ExProperty twice(L"R", true, false, Attrs());
  twice.AddSub(L"P", true, false, Attrs()).AddSub(L"a", true, false, L"1", Attrs());
  twice.AddSub(L"P", true, false, Attrs()).AddSub(L"b", true, false, L"2", Attrs());
  PropToFlatProps(twice, flat);
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_EQ(flat[0].name, L"P.a");
  EXPECT_EQ(flat[1].name, L"P.b");

  Property back;
  // The name set here has to survive, as FlatPropsToProp fills in the subs only.
  back.name = L"Kept";
  FlatPropsToProp(
      {FlatProperty(L"x.b", L"1"), FlatProperty(L"y", L"2"), FlatProperty(L"x.a", L"3"), FlatProperty(L"a.c", L"4")},
      back);
  EXPECT_EQ(back.name, L"Kept");
  // The subs come out as y, a, x: the undotted name first, then the dotted groups by name,
  // although x came before a in the input. Inside x the input order b, a is kept.
  ASSERT_EQ(back.subs.size(), 3u);
  EXPECT_EQ(At(back.subs, 0).name, L"y");
  EXPECT_EQ(At(back.subs, 1).name, L"a");
  EXPECT_EQ(At(back.subs, 1).GetSub(L"c").value, L"4");
  EXPECT_EQ(At(back.subs, 2).name, L"x");
  EXPECT_EQ(At(At(back.subs, 2).subs, 0).name, L"b");
  EXPECT_EQ(At(At(back.subs, 2).subs, 1).value, L"3");
  // The split at the first dot gives a and .b; the rest starts with a dot, so it is the rest, not
  // the whole name, that is reported.
  EXPECT_EQ(Thrown([&] { FlatPropsToProp({FlatProperty(L"a..b", L"")}, back); }),
            std::make_pair(std::string("WRT::wrongFormat"), std::wstring(L".b")));
  for (const wchar_t* bad : {L".a", L"a."})
    EXPECT_EQ(Thrown([&] { FlatPropsToProp({FlatProperty(bad, L"")}, back); }).second, bad);
  // Only the first dot is looked at here: a later one ending the name is the
  // rest's own fault, told by the level below.
  EXPECT_EQ(Thrown([&] { FlatPropsToProp({FlatProperty(L"a.b.", L"")}, back); }),
            std::make_pair(std::string("WRT::wrongFormat"), std::wstring(L"b.")));
  EXPECT_EQ(ThrownCode([] { FlatProperty(L"", L"1"); }), "WRT::wrongParam");
  // An empty list is valid input and leaves no subs from earlier calls.
  FlatPropsToProp({}, back);
  EXPECT_TRUE(back.subs.empty());
  // A path deeper than the readers take is refused, not a deep recursion.
  std::wstring deep = L"a";
  // Gives a name of 100001 parts.
  for (int i = 0; i < 100000; ++i)
    deep += L".a";
  EXPECT_EQ(ThrownCode([&] { FlatPropsToProp({FlatProperty(deep, L"1")}, back); }), "WRT::wrongFormat");
}

TEST(EngineProperty, ValueTexts) {
  // One row a text and a type: the value read, or the code refused with.
  struct Row {
    std::wstring text;
    std::function<std::string(const std::wstring&)> read;
    std::string expected;
  };
  // Makes a reader for the type of its argument, which is also the value the target starts from.
  auto as = [](auto zero) {
    return [zero](const std::wstring& text) -> std::string {
      auto v = zero;
      try {
        StrToProp(text, v);
      } catch (const KOB::Errors& e) {
        // A refused text must leave the target untouched; this answer matches no row, so a changed
        // target fails the test.
        if (v != zero)
          return "changed on failure";
        return e.back().GetCode();
      }
      // Writing the value back lets one string column serve all the types, and tests PropToStr
      // along the way. Copying character by character is enough, since the expected texts are
      // ASCII.
      std::wstring w = PropToStr(v);
      return std::string(w.begin(), w.end());
    };
  };
  // Each call of as with another type gives a closure of another type; std::function makes them
  // fit one Row.
  typedef std::function<std::string(const std::wstring&)> Reader;
  const Reader i8 = as(int8_t(0)), i16 = as(int16_t(0)), i32 = as(int32_t(0));
  const Reader u8 = as(uint8_t(0)), u16 = as(uint16_t(0)), u32 = as(uint32_t(0));
  const Reader f = as(0.0f), d = as(0.0), b = as(false);
  const std::string bad = "WRT::wrongFormat", empty = "KOB::wrongParam";
  // Blanks are accepted before a number but not after it. The text of length 2 carries a real null
  // character, which must not end the parse early. For u32, -0 reads as 0 while -1 is refused.
  // Overflow depends on the type: 3.5e38 is beyond float and refused, whereas 1e400 reads as inf
  // for double.
  const std::vector<Row> rows = {
      {L"127", i8, "127"},
      {L"128", i8, bad},
      {L"-129", i8, bad},
      {L"-128", i8, "-128"},
      {L" 12", i8, "12"},
      {L"+5", i8, "5"},
      {L"12 ", i8, bad},
      {L"0x10", i8, bad},
      {L"", i8, empty},
      {std::wstring(L"1\0", 2), i32, bad},
      {L"-32769", i16, bad},
      {L"32767", i16, "32767"},
      {L"2147483647", i32, "2147483647"},
      {L"2147483648", i32, bad},
      {L"-2147483648", i32, "-2147483648"},
      {L"12345678901234567890", i32, bad},
      {L"\t\n7", i32, "7"},
      {L"255", u8, "255"},
      {L"256", u8, bad},
      {L"-1", u8, bad},
      {L"65535", u16, "65535"},
      {L"2147483648", u32, "2147483648"},
      {L"4294967295", u32, "4294967295"},
      {L"4294967296", u32, bad},
      {L"-1", u32, bad},
      {L"-0", u32, "0"},
      {L" +17", u32, "17"},
      {L"", u32, empty},
      {L"3.5e38", f, bad},
      {L"inf", f, bad},
      {L"nan", f, "nan"},
      {L"3.4028234e38", f, "3.402823e+38"},
      {L"3.14159265", f, "3.141593"},
      {L"0.1", d, "0.1"},
      {L"1e20", d, "1e+20"},
      {L"125", d, "125"},
      {L"1.5e-05", d, "1.5e-05"},
      {L"0x1p-2", d, "0.25"},
      {L"inf", d, "inf"},
      {L"-Infinity", d, "-inf"},
      {L"1e400", d, "inf"},
      {L"1,5", d, bad},
      {L"1.5 ", d, bad},
      {L"", d, empty},
      {L"1.7976931348623157e308", d, "1.7976931348623157e+308"},
      {L"TRUE", b, "true"},
      {L"False", b, "false"},
      {L"1", b, "true"},
      {L"0", b, "false"},
      {L" true", b, bad},
      {L"yes", b, bad},
      {L"2", b, bad},
      // No letter outside ASCII folds to a boolean word.
      {L"TRU\u0130", b, bad},
      {L"tru\u212A", b, bad},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.read(r.text), r.expected) << std::string(r.text.begin(), r.text.end());
  // An unparsable text and a value out of range raise from lines of their own.
  auto line = [](const std::function<void()>& read) {
    // Gives the source line the error was raised from, or -1 if there was none.
    try {
      read();
    } catch (const KOB::Errors& e) {
      return e.back().GetLine();
    }
    return -1;
  };
  int8_t i8v = 0;
  uint32_t u32v = 0;
  float fv = 0;
  const int unparsable8 = line([&] { StrToProp(L"x", i8v); }), range8 = line([&] { StrToProp(L"128", i8v); });
  EXPECT_NE(unparsable8, range8);
  // Parsing stops at the x, so this counts as unparsable text, not as a number out of range.
  EXPECT_EQ(line([&] { StrToProp(L"0x10", i8v); }), unparsable8);
  EXPECT_EQ(line([&] { StrToProp(L"-129", i8v); }), range8);
  EXPECT_NE(line([&] { StrToProp(L"1 ", u32v); }), line([&] { StrToProp(L"99999999999", u32v); }));
  // For an unsigned type a negative number is out of range, just like one that is too large.
  EXPECT_EQ(line([&] { StrToProp(L"-1", u32v); }), line([&] { StrToProp(L"4294967296", u32v); }));
  EXPECT_NE(line([&] { StrToProp(L"1e", fv); }), line([&] { StrToProp(L"inf", fv); }));
  // The empty text is the common library's own refusal.
  for (const auto& refuse : std::vector<std::function<void()>>{[] { int32_t v = 0; StrToProp(L"", v); },
                                                              [] { uint32_t v = 0; StrToProp(L"", v); },
                                                              [] { double v = 0; StrToProp(L"", v); }}) {
    try {
      refuse();
      ADD_FAILURE();
    } catch (const KOB::Errors& e) {
      // The function text has five characters, room for a return type and a blank, before the
      // qualified name. Matching only up to Str2 covers the conversions of all three types.
      EXPECT_EQ(std::string(e.back().GetFunction()).find("Brevanteclor::KOB::Str2"), 5u) << e.back().GetFunction();
    }
  }
  // The 8-bit types are usually character types, so a plain stream would write a character here
  // instead of the number.
  EXPECT_EQ(PropToStr(int8_t(-5)), L"-5");
  EXPECT_EQ(PropToStr(uint8_t(200)), L"200");
  EXPECT_EQ(PropToStr(true), L"true");
  // Needs 17 significant digits; with fewer, the text would read back as a neighbouring double.
  EXPECT_EQ(PropToStr(0.1 + 0.2), L"0.30000000000000004");
  // Every double written reads back as the same double.
  for (double v : {0.1 + 0.2, 1.0 / 3, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                   std::numeric_limits<double>::denorm_min(), -2.5e-300, 4294967295.0, 123456789.123456789}) {
    double back = 0;
    StrToProp(PropToStr(v), back);
    // The comparison is exact on purpose: a tolerance would hide a lost last digit, and would say
    // nothing for values as small as denorm_min.
    EXPECT_EQ(back, v) << v;
  }
}

} // namespace PropertyTreeTest
} // namespace WRT
} // namespace Brevanteclor
