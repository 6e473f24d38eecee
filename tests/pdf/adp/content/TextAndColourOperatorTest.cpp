// The text-state, text-positioning and colour operators: what each takes from
// a content stream, what it writes back, what it refuses and how the reader
// keeps a refused one, and that whatever they write reads back the same.
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/adp/content/Operator_CS.h"
#include "pdf/adp/content/Operator_ET.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_K.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_SC.h"
#include "pdf/adp/content/Operator_SCN.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_Tc.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/adp/content/Operator_Ts.h"
#include "pdf/adp/content/Operator_Tw.h"
#include "pdf/adp/content/Operator_Tz.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/adp/content/Operator_cs.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_k.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operator_sc.h"
#include "pdf/adp/content/Operator_scn.h"
#include "tests/pdf/adp/content/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace TextAndColourOperatorTestNs {

using namespace ContentTestSupport;
using AdpTestSupport::CodeOf;

// The one typed operator the factory makes of text; fails the test otherwise.
std::unique_ptr<AC::Operator> One(const std::string& text, PDFVersion version = PDF_1_7, bool strict = false) {
  // In the non-strict default, bad operands still count as a refusal; strict additionally turns on
  // the version checks.
  std::vector<std::unique_ptr<AC::Operator>> out = Make(text, version, strict);
  // The size is tested before out[0] is read, so an empty result does not index past the end. A
  // null slot counts as failure too, because that is what a refused operator leaves behind. The
  // exception escapes the test body, which the framework reports as a failure with this text.
  if (out.size() != 1 || !out[0])
    throw std::runtime_error("not one operator: " + text);
  // The element is not a local variable, so it has to be moved out explicitly; a unique_ptr cannot
  // be copied.
  return std::move(out[0]);
}

// The cast to a reference throws std::bad_cast when the operator is of another class, so a wrong
// type fails the test instead of reading foreign memory. The result refers into op: with a
// temporary, read the field in the same statement and do not keep the reference.
template <class T> const T& As(const std::unique_ptr<AC::Operator>& op) { return dynamic_cast<const T&>(*op); }

// The written form is what the operator serialises to, not what was read: "0.50 g" comes back as
// "0.5 g". It must itself be stable, since the test reads it again and expects the same text.
struct ValidCase {
  const char* text;
  int32_t type;
  const char* written;
};

// Each case goes through two readings. The first starts from the source spelling, the second from
// the expected written form, so a spelling that changed again on the second pass would show up
// even where the first pass matched.
TEST(TextAndColourOperators, EachKeywordGetsItsClassAndWritesItselfBack) {
  const ValidCase cases[] = {
      {"BT", AC::OP_BT, "BT"},
      {"ET", AC::OP_ET, "ET"},
      {"100 Tz", AC::OP_Tz, "100 Tz"},
      {"50 Tz", AC::OP_Tz, "50 Tz"},
      {"0 Tz", AC::OP_Tz, "0 Tz"},
      {"-14.5 TL", AC::OP_TL, "-14.5 TL"},
      {"/F1 12 Tf", AC::OP_Tf, "/F1 12 Tf"},
      {"/F1 0 Tf", AC::OP_Tf, "/F1 0 Tf"}, // a zero size is kept
      {"/F#202 -9.50 Tf", AC::OP_Tf, "/F#202 -9.5 Tf"},
      {"3 Tr", AC::OP_Tr, "3 Tr"},
      {"1.0 Tr", AC::OP_Tr, "1 Tr"}, // a whole value written as a real
      {"7 Tr", AC::OP_Tr, "7 Tr"},
      {"-2 Ts", AC::OP_Ts, "-2 Ts"},
      {"10 20 Td", AC::OP_Td, "10 20 Td"},
      {"1 0 0 1 72 720 Tm", AC::OP_Tm, "1 0 0 1 72 720 Tm"},
      {"0.333333333333 0 0 1 0 0 Tm", AC::OP_Tm, "0.3333333333 0 0 1 0 0 Tm"}, // ten decimals
      {"0.00000000001 0 0 1 0 0 Tm", AC::OP_Tm, "0 0 0 1 0 0 Tm"},             // below the tenth decimal
      {"123456789.123 Tc", AC::OP_Tc, "123456789.1229999959 Tc"},              // the double's own digits
      {"[(Hello)-250(World)] TJ", AC::OP_TJ, "[ (Hello) -250 (World) ] TJ"},
      {"[120.5] TJ", AC::OP_TJ, "[ 120.5 ] TJ"},
      {"[0] TJ", AC::OP_TJ, "[ 0 ] TJ"},
      {"[] TJ", AC::OP_TJ, "[ ] TJ"},
      {"[()()] TJ", AC::OP_TJ, "[ () () ] TJ"}, // empty strings stay items of their own
      {"/DeviceRGB CS", AC::OP_CS, "/DeviceRGB CS"},
      {"/Pattern cs", AC::OP_cs, "/Pattern cs"},
      {"/ cs", AC::OP_cs, "/ cs"}, // the empty name stays
      {"0.5 SC", AC::OP_SC, "0.5 SC"},
      {"1 0 0 SC", AC::OP_SC, "1 0 0 SC"},
      {"0 0 0 1 sc", AC::OP_sc, "0 0 0 1 sc"},
      {"/P0 scn", AC::OP_scn, "/P0 scn"},
      {"0.2 0.4 0.6 /P1 scn", AC::OP_scn, "0.2 0.4 0.6 /P1 scn"},
      {"0.1 0.2 0.3 0.4 0.5 SCN", AC::OP_SCN, "0.1 0.2 0.3 0.4 0.5 SCN"},
      {"0.25 0.75 SCN", AC::OP_SCN, "0.25 0.75 SCN"},
      {"0.50 g", AC::OP_g, "0.5 g"},
      {"2 G", AC::OP_G, "2 G"}, // no clamping
      {"1 0 0 RG", AC::OP_RG, "1 0 0 RG"},
      {"-1 0 0 rg", AC::OP_rg, "-1 0 0 rg"},
      {"0 0.123456789012 0 1 K", AC::OP_K, "0 0.123456789 0 1 K"},
      {"0 0 0 1 k", AC::OP_k, "0 0 0 1 k"},
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(c.text);
    // One uses PDF_1_7 without strict checks here, so no case depends on the version that
    // introduced its keyword.
    std::unique_ptr<AC::Operator> op = One(c.text);
    EXPECT_EQ(op->GetType(), c.type);
    EXPECT_EQ(Text(*op), c.written);
    // What was written reads back as the same operator.
    std::unique_ptr<AC::Operator> again = One(c.written);
    EXPECT_EQ(again->GetType(), c.type);
    EXPECT_EQ(Text(*again), c.written);
  }
}

// The comparisons are exact, without tolerance: parsing "0.3" has to yield the same double as the
// literal 0.3.
TEST(TextAndColourOperators, FieldsHoldTheOperandValues) {
  // Tz is a percentage in the stream and a fraction in the field: 50 becomes 0.5 and 100 becomes
  // 1.0. Writing multiplies back, which is why the value constructor given 0.5 writes "50 Tz".
  EXPECT_EQ(As<AC::Operator_Tz>(One("50 Tz")).horScaling, 0.5);
  EXPECT_EQ(As<AC::Operator_Tz>(One("100 Tz")).horScaling, 1.0);
  EXPECT_EQ(As<AC::Operator_TL>(One("-14.5 TL")).leading, -14.5);
  EXPECT_EQ(As<AC::Operator_Ts>(One("3 Ts")).rise, 3);
  // Held in a variable because two fields are read from it; the operator must outlive both
  // statements.
  const auto tf = One("/F1 12 Tf");
  EXPECT_EQ(As<AC::Operator_Tf>(tf).fontName, "F1");
  EXPECT_EQ(As<AC::Operator_Tf>(tf).fontSize, 12);
  // The enumerators follow the operand's number: 3 is InvisibleText and 1, also when spelled
  // "1.0", is StrokeText.
  EXPECT_EQ(As<AC::Operator_Tr>(One("3 Tr")).mode, AC::Operator_Tr::InvisibleText);
  EXPECT_EQ(As<AC::Operator_Tr>(One("1.0 Tr")).mode, AC::Operator_Tr::StrokeText);
  const auto td = One("10 20 Td");
  EXPECT_EQ(As<AC::Operator_Td>(td).tx, 10);
  EXPECT_EQ(As<AC::Operator_Td>(td).ty, 20);
  const auto tm = One("2 0.5 -0.5 2 72 720 Tm");
  // Four of the six values differ from all the others, so most mix-ups of position are caught; the
  // first and fourth are both 2 and could be exchanged unnoticed.
  const double expected[6] = {2, 0.5, -0.5, 2, 72, 720};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(As<AC::Operator_Tm>(tm).matrix[i], expected[i]);

  EXPECT_EQ(As<AC::Operator_CS>(One("/CS0 CS")).colorSpaceName, "CS0");
  EXPECT_EQ(As<AC::Operator_cs>(One("/DeviceGray cs")).colorSpaceName, "DeviceGray");
  const auto sc = One("0.1 0.2 0.3 sc");
  // A fatal check, because the next line indexes the third component.
  ASSERT_EQ(As<AC::Operator_sc>(sc).componentCount, 3);
  EXPECT_EQ(As<AC::Operator_sc>(sc).components[2], 0.3);
  // A trailing name goes to patternName and adds nothing to components, so a pattern without an
  // underlying colour leaves the list empty.
  const auto patternOnly = One("/P0 scn");
  EXPECT_TRUE(As<AC::Operator_scn>(patternOnly).components.empty());
  EXPECT_EQ(As<AC::Operator_scn>(patternOnly).patternName, "P0");
  // Five values exceed the four that sc can hold; SCN keeps its components in a vector and takes
  // them.
  const auto five = One("1 2 3 4 5 SCN");
  EXPECT_EQ(As<AC::Operator_SCN>(five).components, (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(As<AC::Operator_SCN>(five).patternName, "");
  // The flag tells "no name was given" from "an empty name was given"; patternName is empty in
  // both cases.
  EXPECT_FALSE(As<AC::Operator_SCN>(five).hasPatternName);
  EXPECT_EQ(As<AC::Operator_g>(One("0.5 g")).gray, 0.5);
  const auto rg = One("1 0.5 0 rg");
  EXPECT_EQ(As<AC::Operator_rg>(rg).green, 0.5);
  const auto k = One("0.1 0.2 0.3 0.4 k");
  EXPECT_EQ(As<AC::Operator_k>(k).cyan, 0.1);
  EXPECT_EQ(As<AC::Operator_k>(k).black, 0.4);
}

// The code is compared as a whole string, so a case fails if the operator is refused for another
// reason than the one listed.
struct BadCase {
  const char* text;
  const char* code;
};

TEST(TextAndColourOperators, MalformedOperandsAreRefusedByTheClass) {
  const BadCase cases[] = {
      {"1 BT", "MUZ::ERR_PDF_SYNTAX"},
      {"/X ET", "MUZ::ERR_PDF_SYNTAX"},
      {"Tz", "MUZ::ERR_PDF_SYNTAX"},
      {"(100) Tz", "MUZ::ERR_PDF_SYNTAX"},
      {"1 2 TL", "MUZ::ERR_PDF_SYNTAX"},
      {"/F1 TL", "MUZ::ERR_PDF_SYNTAX"},
      {"12 /F1 Tf", "MUZ::ERR_PDF_SYNTAX"}, // operands in the wrong order
      {"/F1 Tf", "MUZ::ERR_PDF_SYNTAX"},
      {"/F1 12 1 Tf", "MUZ::ERR_PDF_SYNTAX"},
      {"(F1) 12 Tf", "MUZ::ERR_PDF_SYNTAX"},
      {"8 Tr", "MUZ::ERR_PDF_SYNTAX"},
      {"-1 Tr", "MUZ::ERR_PDF_SYNTAX"},
      {"1.5 Tr", "KOB::wrongFormat"}, // the integer conversion's own error
      {"/Fill Tr", "MUZ::ERR_PDF_SYNTAX"},
      {"1 2 Tr", "MUZ::ERR_PDF_SYNTAX"},
      {"Ts", "MUZ::ERR_PDF_SYNTAX"},
      {"10 Td", "MUZ::ERR_PDF_SYNTAX"},
      {"10 (y) Td", "MUZ::ERR_PDF_SYNTAX"},
      {"10 20 30 Td", "MUZ::ERR_PDF_SYNTAX"},
      {"1 0 0 1 72 Tm", "MUZ::ERR_PDF_SYNTAX"},
      {"1 0 0 1 (x) 0 Tm", "MUZ::ERR_PDF_SYNTAX"},
      {"1 0 0 1 0 0 0 Tm", "MUZ::ERR_PDF_SYNTAX"},
      {"CS", "MUZ::ERR_PDF_SYNTAX"},
      {"(DeviceRGB) cs", "MUZ::ERR_PDF_SYNTAX"},
      {"/A /B cs", "MUZ::ERR_PDF_SYNTAX"},
      {"SC", "MUZ::ERR_PDF_SYNTAX"},
      {"0.5 0.5 SC", "MUZ::ERR_PDF_SYNTAX"}, // a two-component DeviceN colour needs SCN
      {"0.1 0.2 0.3 0.4 0.5 sc", "MUZ::ERR_PDF_SYNTAX"},
      {"/P0 SC", "MUZ::ERR_PDF_SYNTAX"},
      {"0 (x) 0 sc", "MUZ::ERR_PDF_SYNTAX"},
      {"scn", "MUZ::ERR_PDF_SYNTAX"},
      {"/P0 0.5 scn", "MUZ::ERR_PDF_SYNTAX"}, // the name must come last
      {"/P0 /P1 SCN", "MUZ::ERR_PDF_SYNTAX"},
      {"(x) scn", "MUZ::ERR_PDF_SYNTAX"},
      {"0.5 [1] scn", "MUZ::ERR_PDF_SYNTAX"},
      {"g", "MUZ::ERR_PDF_SYNTAX"},
      {"/Gray G", "MUZ::ERR_PDF_SYNTAX"},
      {"1 0 RG", "MUZ::ERR_PDF_SYNTAX"},
      {"1 0 (0) rg", "MUZ::ERR_PDF_SYNTAX"},
      {"0 0 0 K", "MUZ::ERR_PDF_SYNTAX"},
      {"0 0 0 0 0 k", "MUZ::ERR_PDF_SYNTAX"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Parsed outside CodeOf, so that an error in reading the text itself cannot pass for a refusal
    // by the operator class.
    const COS::Content::Operator plain = Plain(c.text);
    std::vector<std::unique_ptr<AC::Operator>> out;
    // Strict is off: leniency lifts the version checks but not the demands on number, kind and
    // order of operands.
    EXPECT_EQ(CodeOf([&] { AC::Operator::Create(plain, PDF_1_7, false, out); }), c.code);
    // A refusal still leaves an entry in the list, holding null. Code calling Create must
    // therefore test the pointer and not take the size as a sign of success.
    EXPECT_TRUE(out.size() == 1 && !out[0]) << "one empty slot";
  }
}

TEST(TextAndColourOperators, TheReaderKeepsRefusedOperatorsAsReadAndReadsOn) {
  // Each refused operator stands between two good ones; the stream reads to
  // its end and the refused ones come back exactly as they were spelled.
  const std::string content = "BT /F1 12 Tf 1.0 Tr 1.5 Tr 9 Tr /CS0 cs 0.1 0.2 sc 0.1 0.2 0.3 0.4 0.5 sc "
                              "0.1 0.2 0.3 sc /P0 0.5 scn 12.0 TL 10 Td 10 20 Td (x) Tj ET";
  // Unlike a direct call of Create, reading a whole stream lets no refusal out as an error: the
  // refused operator enters the list as OP_Undocumented with its operands unchanged.
  AC::Operators list;
  ReadInto(content, list);
  // Accepted operators appear in their normal form, so "1.0 Tr" becomes "1 Tr" and "12.0 TL"
  // becomes "12 TL". "(x) Tj" comes back as a TJ with one string item.
  const std::vector<std::string> expected = {"BT",
                                             "/F1 12 Tf",
                                             "1 Tr",
                                             "1.5 Tr",
                                             "9 Tr",
                                             "/CS0 cs",
                                             "0.1 0.2 sc",
                                             "0.1 0.2 0.3 0.4 0.5 sc",
                                             "0.1 0.2 0.3 sc",
                                             "/P0 0.5 scn",
                                             "12 TL",
                                             "10 Td",
                                             "10 20 Td",
                                             "[ (x) ] TJ",
                                             "ET"};
  EXPECT_EQ(Texts(list), expected);
  // Runs parallel to expected, entry by entry: "1.5 Tr" and "9 Tr" are the fourth and fifth in
  // both. An operator added to the content needs an entry in each list.
  const std::vector<int32_t> types = {
      AC::OP_BT, AC::OP_Tf,           AC::OP_Tr,           AC::OP_Undocumented, AC::OP_Undocumented,
      AC::OP_cs, AC::OP_Undocumented, AC::OP_Undocumented, AC::OP_sc,           AC::OP_Undocumented,
      AC::OP_TL, AC::OP_Undocumented, AC::OP_Td,           AC::OP_TJ,           AC::OP_ET};
  // Fatal, since the loop below indexes types once for each operator in the list.
  ASSERT_EQ(list.size(), types.size());
  size_t i = 0;
  // The index is advanced inside the check, so the message subtracts one to name the operator just
  // compared.
  for (const AC::Operator* op : list)
    EXPECT_EQ(op->GetType(), types[i++]) << "operator #" << i - 1;

  // Written and read again: the same operators.
  const std::string written = Write(list);
  // The refused operators must survive this second pass as well, being refused again and kept with
  // the same text.
  AC::Operators again;
  ReadInto(written, again);
  EXPECT_EQ(Texts(again), expected);
}

// With 11 operands in the pool there are 1 + 11 + 121 + 1331 = 1464 lists, and five longer ones
// make 1469. Before 23 keywords that gives 33787 operators, so each operand added to the pool
// makes the test noticeably longer.
TEST(TextAndColourOperators, EveryOperandListIsTakenSoThatItReadsBackOrRefusedAsSyntax) {
  // Every list of up to three operands from a pool of kinds, and longer
  // lists of numbers, before each keyword: the operator is either refused
  // with a syntax error (the reader then keeps it as read), or made, and
  // what it writes reads back as an operator that writes the same.
  const char* keywords[] = {"BT", "ET", "Tz", "TL",  "Tf",  "Tr", "Ts", "Td", "Tm", "Tc", "Tw", "CS",
                            "cs", "SC", "sc", "SCN", "scn", "G",  "g",  "RG", "rg", "K",  "k"};
  const char* pool[] = {"1", "0.5", "-2", "1.0", "7.5", "/N", "/", "(s)", "[1]", "true", "null"};
  // Starts with the empty list, which covers keywords without operands and from which the lists of
  // one operand are grown.
  std::vector<std::string> lists = {""};
  for (size_t length = 1; length <= 3; ++length) {
    // Collected apart, because adding to lists while the loop walks it would invalidate the
    // iterators. Each operand ends in one space and contains none, so the number of spaces is the
    // length of a list; the count picks the lists exactly one operand shorter. For length 2 these
    // are the 11 with one space.
    std::vector<std::string> longer;
    for (const std::string& list : lists)
      if (std::count(list.begin(), list.end(), ' ') == static_cast<long>(length) - 1)
        for (const char* operand : pool)
          longer.push_back(list + operand + " ");
    lists.insert(lists.end(), longer.begin(), longer.end());
  }
  // Lists longer than three are chosen by hand, as the full set would grow elevenfold with each
  // step. They reach the operators with more operands: four for K, five for SCN, six for Tm, and a
  // name after four numbers.
  lists.push_back("1 2 3 4 ");
  lists.push_back("1 2 3 4 5 ");
  lists.push_back("1 2 3 4 5 6 ");
  lists.push_back("1 2 3 4 /P ");
  // The fifth number lies below the tenth decimal and is written as 0. The operator must still
  // read back with six operands.
  lists.push_back("1 0 0 1 0.000000000001 100000 ");
  size_t made = 0, refused = 0;
  for (const char* keyword : keywords) {
    for (const std::string& list : lists) {
      const std::string text = list + keyword;
      SCOPED_TRACE(text);
      std::vector<std::unique_ptr<AC::Operator>> out;
      // An empty code means that nothing was thrown.
      const std::string code = CodeOf([&] { AC::Operator::Create(Plain(text), PDF_1_7, false, out); });
      if (!code.empty()) {
        // A fractional mode fails in the integer conversion, which passes its
        // error on; every other refusal is a syntax error.
        if (std::string(keyword) == "Tr" && code == "KOB::wrongFormat")
          EXPECT_NE(list.find('.'), std::string::npos);
        else
          EXPECT_EQ(code, "MUZ::ERR_PDF_SYNTAX");
        EXPECT_TRUE(out.size() == 1 && !out[0]) << "one empty slot";
        ++refused;
        continue;
      }
      ASSERT_EQ(out.size(), 1u);
      ++made;
      // The second reading is compared with this text and not with the source, since the first
      // writing may change the spelling: "1.0 Tr" is written "1 Tr".
      const std::string written = Text(*out[0]);
      std::vector<std::unique_ptr<AC::Operator>> again;
      // Fatal, because the checks after it dereference the new operator.
      ASSERT_EQ(CodeOf([&] { AC::Operator::Create(Plain(written), PDF_1_7, false, again); }), "") << written;
      ASSERT_EQ(again.size(), 1u);
      // The type can be required to stay the same here because operators come from text. The one
      // shown to change its keyword on writing, sc or SC with two components, is refused when read
      // and arises from a value constructor.
      EXPECT_EQ(again[0]->GetType(), out[0]->GetType());
      EXPECT_EQ(Text(*again[0]), written);
    }
  }
  // Both outcomes occur: the pool is not vacuous either way.
  EXPECT_GT(made, 100u);
  // The bounds are set low on purpose of stability: they guard against a loop that takes or
  // refuses everything, not for an exact tally.
  EXPECT_GT(refused, 1000u);
}

// Read together, the cases give the thresholds: CS, cs, SC and sc need PDF 1.1, SCN and scn need
// 1.2, and G, RG, K and the text operators listed pass at 1.0. With strict off, the same operators
// are taken at any version tried.
TEST(TextAndColourOperators, VersionChecksApplyOnlyWhenStrictAndAfterTheCount) {
  struct Case {
    const char* text;
    PDFVersion version;
    bool strict;
    const char* code; // empty: accepted
  };
  const Case cases[] = {
      {"/DeviceRGB cs", PDF_1_0, true, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"},
      {"/DeviceRGB CS", PDF_1_0, true, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"},
      {"/DeviceRGB cs", PDF_1_0, false, ""},
      {"/DeviceRGB cs", PDF_1_1, true, ""},
      {"0.5 sc", PDF_1_0, true, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"},
      {"0.5 SC", PDF_1_1, true, ""},
      {"/P0 scn", PDF_1_1, true, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"},
      {"0.5 SCN", PDF_1_1, true, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"},
      {"/P0 scn", PDF_1_2, true, ""},
      {"/P0 scn", PDF_1_0, false, ""},
      {"scn", PDF_1_0, true, "MUZ::ERR_PDF_SYNTAX"},        // the count is tested first
      {"0.5 0.5 sc", PDF_1_0, true, "MUZ::ERR_PDF_SYNTAX"}, // likewise
      {"0.5 G", PDF_1_0, true, ""},
      {"1 0 0 RG", PDF_1_0, true, ""},
      {"0 0 0 1 K", PDF_1_0, true, ""},
      {"BT", PDF_1_0, true, ""},
      {"/F1 12 Tf", PDF_1_0, true, ""},
      {"3 Tr", PDF_1_0, true, ""},
      {"1 0 0 1 0 0 Tm", PDF_1_0, true, ""},
      {"50 Tz", PDF_1_0, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " version " + std::to_string(c.version) + (c.strict ? " strict" : ""));
    const COS::Content::Operator plain = Plain(c.text);
    std::vector<std::unique_ptr<AC::Operator>> out;
    const std::string code = CodeOf([&] { AC::Operator::Create(plain, c.version, c.strict, out); });
    // Tests the first character, so the empty string stands for an accepted case.
    if (*c.code) {
      EXPECT_EQ(code, c.code);
      EXPECT_TRUE(out.size() == 1 && !out[0]) << "one empty slot";
    } else {
      EXPECT_EQ(code, "");
      EXPECT_EQ(out.size(), 1u);
    }
  }
}

// The constructors are called directly, without the factory that picks the class by keyword. The
// operands suit the class in each case, leaving the keyword as the sole reason to refuse; it is
// compared with case, so "cs" does not do for CS. The code differs from a syntax error: the caller
// chose the wrong class.
TEST(TextAndColourOperators, ConstructorsRefuseAnotherKeyword) {
  EXPECT_EQ(CodeOf([] { AC::Operator_Tc(Plain("1 TL"), PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([] { AC::Operator_Tz(Plain("1 tz"), PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([] { AC::Operator_CS(Plain("/DeviceRGB cs"), PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([] { AC::Operator_sc(Plain("0.5 SC"), PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([] { AC::Operator_BT(Plain("ET"), PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([] { AC::Operator_k(Plain("0 0 0 1 K"), PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(TextAndColourOperators, ValueConstructorsWriteWhatReadsBack) {
  struct Case {
    // Returns a new operator that the caller owns; the loop puts it into a unique_ptr at once.
    std::function<AC::Operator*()> make;
    const char* written;
    // Kept apart from the class made, because a two-component sc is written as scn and so reads
    // back as another type.
    int32_t typeReadBack;
  };
  // Several values change scale or digits on the way out. A TJ item of 2.5e-9 is multiplied by
  // -1000 and written as -0.0000025, without an exponent; 1e-11 falls below the tenth decimal and
  // becomes 0; negative zero keeps its sign.
  const Case cases[] = {
      {[] { return new AC::Operator_Tz(0.5); }, "50 Tz", AC::OP_Tz},
      {[] { return new AC::Operator_Tc(1e-11); }, "0 Tc", AC::OP_Tc},
      {[] { return new AC::Operator_Tw(-0.25); }, "-0.25 Tw", AC::OP_Tw},
      {[] { return new AC::Operator_TJ(AC::Operator_TJ::Item(2.5e-9)); }, "[ -0.0000025 ] TJ", AC::OP_TJ},
      {[] { return new AC::Operator_BT(); }, "BT", AC::OP_BT},
      {[] { return new AC::Operator_Tf("F2", 9); }, "/F2 9 Tf", AC::OP_Tf},
      {[] { return new AC::Operator_Tf("", 9); }, "/ 9 Tf", AC::OP_Tf},
      {[] { return new AC::Operator_Tr(AC::Operator_Tr::InvisibleText); }, "3 Tr", AC::OP_Tr},
      {[] { return new AC::Operator_Td(1.5, -2); }, "1.5 -2 Td", AC::OP_Td},
      {[] { return new AC::Operator_TL(-0.0); }, "-0 TL", AC::OP_TL},
      {[] { return new AC::Operator_Tm(1, 0, 0, 1, 1e-11, 0); }, "1 0 0 1 0 0 Tm", AC::OP_Tm},
      {[] { return new AC::Operator_CS(""); }, "/ CS", AC::OP_CS},
      {[] { return new AC::Operator_sc(std::vector<double>{0.5}); }, "0.5 sc", AC::OP_sc},
      // Two components: "sc" cannot carry them; "scn" takes them with the same meaning.
      {[] {
         return new AC::Operator_sc(std::vector<double>{0.25, 0.5});
       },
       "0.25 0.5 scn", AC::OP_scn},
      {[] {
         return new AC::Operator_SC(std::vector<double>{0.25, 0.5});
       },
       "0.25 0.5 SCN", AC::OP_SCN},
      {[] {
         // Four components fit SC, so the keyword stays; the switch to SCN is for counts that SC
         // refuses on reading.
         return new AC::Operator_SC(std::vector<double>{0, 0, 0, 1});
       },
       "0 0 0 1 SC", AC::OP_SC},
      {[] { return new AC::Operator_g(1.0 / 3); }, "0.3333333333 g", AC::OP_g},
      {[] { return new AC::Operator_RG(1, 0, 0); }, "1 0 0 RG", AC::OP_RG},
      {[] { return new AC::Operator_K(0, 0, 0, 1); }, "0 0 0 1 K", AC::OP_K},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    std::unique_ptr<AC::Operator> op(c.make());
    EXPECT_EQ(Text(*op), c.written);
    std::unique_ptr<AC::Operator> again = One(c.written);
    EXPECT_EQ(again->GetType(), c.typeReadBack);
    EXPECT_EQ(Text(*again), c.written);
  }
}

TEST(TextAndColourOperators, ValuesThatCannotBeWrittenAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::function<AC::Operator*()> make;
    // Shows how far writing got. For the matrix, four numbers precede the NaN, so "1 0 0 1 Tm"
    // remains; a caller must not use the target after an error.
    const char* left; // the target after the refusal
  };
  const Case cases[] = {
      // The target is cleared and given the keyword first; the operands made
      // before the bad one stay.
      {[=] { return new AC::Operator_Tm(1, 0, 0, 1, nan, 0); }, "1 0 0 1 Tm"},
      {[=] { return new AC::Operator_Tz(inf); }, "Tz"},
      {[=] { return new AC::Operator_rg(0, nan, 0); }, "0 rg"},
      {[=] { return new AC::Operator_Tf(std::string("F\0", 2), 1); }, "Tf"},
      // A colour of no component has no form a reader takes: refused before
      // the target is touched.
      {[=] { return new AC::Operator_sc(std::vector<double>{}); }, "1 0 0 1 5 5 cm"},
      {[=] {
         // No text gives an scn without operands, as the reader refuses it, so a valid one is made
         // and then emptied. Both fields must be cleared: with the flag left set, the empty name
         // would be written as "/ scn".
         auto* emptied = new AC::Operator_scn(Plain("/P0 scn"), PDF_1_7, false);
         emptied->patternName.clear();
         emptied->hasPatternName = false;
         return emptied;
       },
       "1 0 0 1 5 5 cm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    // Filled with an unrelated operator, so that a target left untouched can be told from one that
    // was cleared.
    COS::Content::Operator target = Plain("1 0 0 1 5 5 cm");
    // Made outside CodeOf: the constructors have to accept these values, and the refusal must come
    // from SaveSerialize.
    std::unique_ptr<AC::Operator> op(c.make());
    EXPECT_EQ(CodeOf([&] { op->SaveSerialize(target); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(PlainText(target), c.left);
  }
  // A mode outside the eight is written as its integer; the reader then keeps
  // the operator as read.
  EXPECT_EQ(Text(AC::Operator_Tr(static_cast<AC::Operator_Tr::TextRenderingMode>(9))), "9 Tr");
  // More than four values are refused when the operator is made, with their count.
  try {
    AC::Operator_sc five(std::vector<double>{1, 2, 3, 4, 5});
    ADD_FAILURE() << "five values accepted";
  } catch (const KOB::Errors& errors) {
    // The code and its data are read from the last error in the collection.
    EXPECT_EQ(errors.back().GetCode(), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(errors.back().GetData1(), L"5");
  }
  // Huge values are written in full and read back as the same value.
  const std::unique_ptr<AC::Operator> huge = One(Text(AC::Operator_Ts(1e300)));
  // This cast does not check the class, unlike As; it relies on the text just written carrying the
  // Ts keyword.
  EXPECT_EQ(static_cast<const AC::Operator_Ts&>(*huge).rise, 1e300);
}

TEST(TextAndColourOperators, SaveSerializeReplacesWhatTheTargetHeld) {
  // The target begins with a name and a dictionary. If writing appended to it, they would stand
  // before the four numbers of k.
  COS::Content::Operator target = Plain("/P <</MCID 3>> BDC");
  AC::Operator_k(0, 0, 0, 1).SaveSerialize(target);
  EXPECT_EQ(PlainText(target), "0 0 0 1 k");
  // The same target is used again, so the four numbers must go as well; ET has no operands of its
  // own to replace them.
  AC::Operator_ET().SaveSerialize(target);
  EXPECT_EQ(PlainText(target), "ET");
}

TEST(TextAndColourOperators, EmptyPatternNameIsWrittenSoThatItReadsBack) {
  // Read with an empty name: written with it, so the operator keeps its one
  // operand and reads back the same.
  std::unique_ptr<AC::Operator> op = One("/ scn");
  // Without the flag this operator would look as if it had no operand at all, and writing it would
  // be refused.
  EXPECT_TRUE(As<AC::Operator_scn>(op).hasPatternName);
  EXPECT_EQ(Text(*op), "/ scn");
  EXPECT_EQ(Text(*One(Text(*op))), "/ scn");
  // A caller setting a name without the flag has it written too.
  AC::Operator_SCN set(Plain("0.5 SCN"), PDF_1_7, false);
  // A non-empty name is enough to have it written, after the components; the flag matters when the
  // name is empty.
  set.patternName = "P2";
  EXPECT_EQ(Text(set), "0.5 /P2 SCN");
}

TEST(TextAndColourOperators, ClonesAreEqualAndIndependent) {
  const char* texts[] = {"/F1 12 Tf",      "3 Tr",       "50 Tz", "1 2 3 4 5 6 Tm", "10 20 Td",  "/CS1 CS",
                         "0.1 0.2 0.3 sc", "1 2 /P SCN", "0.5 g", "1 0 0 rg",       "0 0 0 1 K", "BT"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::unique_ptr<AC::Operator> op = One(text);
    // Clone hands over a new object through a raw pointer, which the unique_ptr takes into
    // ownership.
    std::unique_ptr<AC::Operator> copy(op->Clone());
    EXPECT_EQ(copy->GetType(), op->GetType());
    EXPECT_EQ(Text(*copy), Text(*op));
  }
  std::unique_ptr<AC::Operator> scn = One("1 2 /P SCN");
  std::unique_ptr<AC::Operator> copy(scn->Clone());
  // Changing the copy's vector element and name shows that neither is shared: the source must
  // still write "1 2 /P SCN".
  static_cast<AC::Operator_SCN&>(*copy).components[0] = 9;
  static_cast<AC::Operator_SCN&>(*copy).patternName = "Q";
  EXPECT_EQ(Text(*scn), "1 2 /P SCN");
  EXPECT_EQ(Text(*copy), "9 2 /Q SCN");
}

} // namespace TextAndColourOperatorTestNs
} // namespace MUZ
} // namespace Brevanteclor
