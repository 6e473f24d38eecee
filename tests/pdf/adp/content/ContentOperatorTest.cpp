// The typed content operators this layer builds on: the factory's choice of
// class and expansion of shorthand keywords, the checks of each class, what
// each writes back, and copying through Clone.
#include "pdf/adp/content/DrawingOperator.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_q.h"
#include "tests/pdf/adp/content/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace ContentOperatorTestNs {

using namespace ContentTestSupport;
using AdpTestSupport::CodeOf;

// Runs PDF content text through the typed operators and compares what comes out by type code,
// class and written text. Most tests turn text into a plain operator with Plain, or straight into
// typed ones with Make, then check what Create or a parse constructor builds, what SaveSerialize
// writes and what Clone copies. Failures are told apart by error code: bad operands of a known
// keyword are syntax errors, while a misuse of the interface, such as the wrong class for a
// keyword, is a parameter error. The tests share no state, so they can run in whatever order.
struct FactoryCase {
  const char* text;    // one plain operator
  int32_t type;        // type code of the single typed operator
  bool drawing;        // has the DrawingOperator part
  const char* written; // what it writes back
};

// Two kinds of number handling show in the rows. A class with numeric operands writes its values
// afresh, so "2.0 0 0 3.50 10 -20 cm" comes back as "2 0 0 3.5 10 -20 cm", while a keyword without
// a class keeps "12.00" as it was spelled.
TEST(ContentOperatorFactory, EachKeywordGetsItsClassAndWritesItselfBack) {
  const FactoryCase cases[] = {
      {"q", AC::OP_q, false, "q"},
      {"Q", AC::OP_Q, false, "Q"},
      {"2.0 0 0 3.50 10 -20 cm", AC::OP_cm, false, "2 0 0 3.5 10 -20 cm"},
      {"S", AC::OP_S, true, "S"},
      {"s", AC::OP_s, true, "s"},
      {"f", AC::OP_f, true, "f"},
      {"F", AC::OP_f, true, "f"}, // the obsolete spelling is written in its long form
      {"f*", AC::OP_f_star, true, "f*"},
      {"B", AC::OP_B, true, "B"},
      {"B*", AC::OP_B_star, true, "B*"},
      {"b", AC::OP_b, true, "b"},
      {"b*", AC::OP_b_star, true, "b*"},
      {"n", AC::OP_n, true, "n"},
      {"/Im1 Do", AC::OP_Do, true, "/Im1 Do"},
      {"[(Hello)-250(World)] TJ", AC::OP_TJ, true, "[ (Hello) -250 (World) ] TJ"},
      {"(Hi) Tj", AC::OP_TJ, true, "[ (Hi) ] TJ"}, // text always arrives as TJ
      {"T*", AC::OP_T_star, false, "T*"},
      {"2 Tc", AC::OP_Tc, false, "2 Tc"},
      {"-0.250 Tw", AC::OP_Tw, false, "-0.25 Tw"},
      {"BX", AC::OP_BX, false, "BX"},
      {"EX", AC::OP_EX, false, "EX"},
      // No class: kept as read, numbers spelled as they were.
      {"/F1 12.00 Tff", AC::OP_Undocumented, false, "/F1 12.00 Tff"},
      {"0.5 0 0 rgb", AC::OP_Undocumented, false, "0.5 0 0 rgb"},
      {"/P <</MCID 3>> BDc", AC::OP_Undocumented, false, "/P << /MCID 3 >> BDc"},
      {"1 0 0 1 0 0 TM", AC::OP_Undocumented, false, "1 0 0 1 0 0 TM"},
      {"sH", AC::OP_Undocumented, false, "sH"}, // keywords are case-sensitive
  };
  for (const FactoryCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Strict reading of a PDF 1.0 file changes nothing for these classes.
    for (bool strict : {false, true}) {
      std::vector<std::unique_ptr<AC::Operator>> out = Make(c.text, PDF_1_0, strict);
      // These two checks must be fatal, because the lines after them dereference out[0].
      ASSERT_EQ(out.size(), 1u);
      ASSERT_TRUE(out[0]);
      EXPECT_EQ(out[0]->GetType(), c.type);
      // The cast asks the object itself, independently of its type code. Having text in the name
      // is not enough for the drawing part: TJ has it, while T*, Tc and Tw do not.
      EXPECT_EQ(dynamic_cast<AC::DrawingOperator*>(out[0].get()) != nullptr, c.drawing);
      EXPECT_EQ(Text(*out[0]), c.written);
    }
  }
}

// A known keyword with a wrong count or kind of operand does not fall back to the class for
// unrecognised operators, which would accept it. The rows cover too few, too many and wrongly
// typed operands, also inside the TJ array. The aliases F and Tj are held to the same rules as the
// keywords they turn into.
TEST(ContentOperatorFactory, WrongOperandsOfKnownKeywordsAreSyntaxErrors) {
  const char* bad[] = {
      "1 q",   "/X Q",       "1 0 0 1 0 cm", "1 0 0 1 0 0 0 cm", "1 0 (x) 1 0 0 cm", "0 f",    "1 2 S",
      "(x) n", "0 F",        "Do",           "(Im1) Do",         "/A /B Do",         "(x) TJ", "[(a)] [(b)] TJ",
      "TJ",    "[/Name] TJ", "[true] TJ",    "[null] TJ",        "[[(a)]] TJ",       "/X Tj",  "(a) (b) Tj",
      "Tj",    "1 BX",       "1 EX",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    std::vector<std::unique_ptr<AC::Operator>> out;
    // Tokenizing happens outside the lambda, so the error caught below can come only from Create.
    const COS::Content::Operator plain = Plain(text);
    EXPECT_EQ(CodeOf([&] { AC::Operator::Create(plain, PDF_1_7, false, out); }), "MUZ::ERR_PDF_SYNTAX");
    // One slot, empty: nothing half-made is handed out.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0]);
  }
}

// One plain operator can become several typed ones, and their order matters: spacing and the line
// move must take effect before the string is shown. For 1 2.5 (x) " the first number becomes Tw
// and the second Tc, then T* moves to the next line and TJ shows (x).
TEST(ContentOperatorFactory, TextShorthandsExpandIntoTheirLongForms) {
  struct Case {
    const char* text;
    std::vector<int32_t> types;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {"(Hello) '", {AC::OP_T_star, AC::OP_TJ}, {"T*", "[ (Hello) ] TJ"}},
      {"1 2.5 (x) \"", {AC::OP_Tw, AC::OP_Tc, AC::OP_T_star, AC::OP_TJ}, {"1 Tw", "2.5 Tc", "T*", "[ (x) ] TJ"}},
      {"() Tj", {AC::OP_TJ}, {"[ () ] TJ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Also in a PDF 1.0 file read strictly.
    for (bool strict : {false, true}) {
      std::vector<std::unique_ptr<AC::Operator>> out = Make(c.text, PDF_1_0, strict);
      // The size check is fatal because the loop indexes types and written by the position in out.
      ASSERT_EQ(out.size(), c.types.size());
      for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_TRUE(out[i]);
        EXPECT_EQ(out[i]->GetType(), c.types[i]);
        EXPECT_EQ(Text(*out[i]), c.written[i]);
      }
      // The string item holds the bytes, no adjustment.
      const auto& tj = static_cast<const AC::Operator_TJ&>(*out.back());
      // tj comes from an unchecked cast of the last operator. That holds because each row's
      // expansion ends in a TJ; a new row ending in something else could not use this block.
      ASSERT_EQ(tj.items.size(), 1u);
      EXPECT_FALSE(tj.items[0].isAdjustment);
      EXPECT_EQ(tj.items[0].adjTS, 0);
    }
  }
}

// Create refuses a list that already holds something instead of appending to it or clearing it.
// The caller's entry must survive the refusal, and the error's data is "1", matching the one
// operator already in the list.
TEST(ContentOperatorFactory, OutputMustStartEmpty) {
  std::vector<std::unique_ptr<AC::Operator>> out;
  out.emplace_back(new AC::Operator_q());
  try {
    AC::Operator::Create(Plain("Q"), PDF_1_7, false, out);
    FAIL() << "no error";
  } catch (const KOB::Errors& errors) {
    EXPECT_EQ(errors.back().GetCode(), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(errors.back().GetData1(), L"1");
  }
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->GetType(), AC::OP_q);
}

// Constructing a class directly bypasses the factory's choice, so each constructor has to reject a
// foreign keyword itself. Near misses count as foreign: f* is not f, DO is not Do, and Tj is
// refused by the TJ class although the factory turns it into one.
TEST(ContentOperatorClasses, ParseConstructorsCheckTheirKeyword) {
  EXPECT_EQ(CodeOf([] { AC::Operator_q(Plain("Q"), PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([] { AC::Operator_cm(Plain("1 0 0 1 0 0 Tm"), PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([] { AC::Operator_f(Plain("f*"), PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([] { AC::Operator_Do(Plain("/X DO"), PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([] { AC::Operator_TJ(Plain("(x) Tj"), PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
  // The keyword is checked before the operands.
  EXPECT_EQ(CodeOf([] { AC::Operator_q(Plain("1 Q"), PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
}

// The target starts with four operands, so a writer that only appended would leave "1 2 3 4 q".
// The second half repeats this with a class that has an operand of its own to write.
TEST(ContentOperatorClasses, SaveSerializeReplacesWhatTheTargetHeld) {
  COS::Content::Operator target = Plain("1 2 3 4 re");
  AC::Operator_q().SaveSerialize(target);
  EXPECT_EQ(target.name, "q");
  EXPECT_TRUE(target.operands.empty());
  target = Plain("1 2 3 4 re");
  AC::Operator_Do("Fm0").SaveSerialize(target);
  EXPECT_EQ(PlainText(target), "/Fm0 Do");
}

TEST(ContentOperatorClasses, GroupPredicatesFollowTheTypeCodes) {
  // Lets the test give the base class an arbitrary code, including ones that belong to no real
  // operator. Writing is stubbed out since only the predicates are asked.
  struct Probe : AC::Operator {
    explicit Probe(int32_t code) : AC::Operator(static_cast<AC::OperatorType>(code)) {}
    void SaveSerialize(COS::Content::Operator&) const override {}
  };
  // The flags stand in the order of the checks below, and the rows are filled by position, so a
  // new member must go into the same place in each row. Row 10 sets only the first flag, special;
  // row 140 sets only the last, imageOrXObject.
  struct Row {
    int32_t code;
    bool special, pathConstruction, pathPainting, clipping, textObject, textState, textPositioning, tj, type3, setColor,
        marked, compatibility, imageOrXObject;
  };
  const Row rows[] = {
      {10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  {12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  {36, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {40, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  {49, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {51, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},  {60, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {76, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},  {83, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
      {93, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},  {101, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
      {111, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {112, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {121, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, {140, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {145, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {150, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
      {164, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, {171, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
      {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  {-150, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  // Each row checks all predicates, so a code that slips into a second group fails as well. The
  // groups need not be contiguous: 140 and 150 count as images or XObjects but 145 does not.
  // Negative codes belong to no group, so -150 is not treated like 150.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    const Probe p(r.code);
    EXPECT_EQ(p.IsSpecialGraphicsState(), r.special);
    EXPECT_EQ(p.IsPathConstruction(), r.pathConstruction);
    EXPECT_EQ(p.IsPathPainting(), r.pathPainting);
    EXPECT_EQ(p.IsClipping(), r.clipping);
    EXPECT_EQ(p.IsTextObject(), r.textObject);
    EXPECT_EQ(p.IsTextState(), r.textState);
    EXPECT_EQ(p.IsTextPositioning(), r.textPositioning);
    EXPECT_EQ(p.IsTJ(), r.tj);
    EXPECT_EQ(p.IsType3Font(), r.type3);
    EXPECT_EQ(p.IsSetColor(), r.setColor);
    EXPECT_EQ(p.IsMarkedContent(), r.marked);
    EXPECT_EQ(p.IsCompatibility(), r.compatibility);
    EXPECT_EQ(p.IsInlineImageOrXObject(), r.imageOrXObject);
  }
}

TEST(ContentOperatorClasses, CloneRefusesATypeCodeOutsideTheTable) {
  // Code 43 lies between 40 and 49, which the predicates count as path painting. Passing a group
  // predicate is therefore no sign that Clone knows the type.
  struct Stray : AC::Operator {
    Stray() : AC::Operator(static_cast<AC::OperatorType>(43)) {}
    void SaveSerialize(COS::Content::Operator&) const override {}
  };
  try {
    // Clone hands back a raw pointer that the caller owns; the delete frees it should the call
    // return instead of throwing.
    delete Stray().Clone();
    FAIL() << "no error";
  } catch (const KOB::Errors& errors) {
    EXPECT_EQ(errors.back().GetCode(), "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(errors.back().GetData1(), L"43");
  }
}

TEST(ContentOperatorClasses, ClonesAreIndependentCopiesWithTheirCaches) {
  // A painting operator keeps all 13 numbers of its placement.
  AC::Operator_f fill;
  // Each value set here differs from the identity default, so a member that Clone failed to copy
  // would show up in the comparison. The members c, d and f keep their defaults.
  fill.CTMCache.a = 0.5, fill.CTMCache.b = 0.25, fill.CTMCache.e = 7, fill.CTMCache.translateX = 10;
  fill.CTMCache.translateY = 20, fill.CTMCache.scaleX = 2, fill.CTMCache.scaleY = -3, fill.CTMCache.rotation = 90;
  fill.CTMCache.skewX = 0.1, fill.CTMCache.skewY = 0.2;
  std::unique_ptr<AC::Operator> copy(fill.Clone());
  ASSERT_EQ(copy->GetType(), AC::OP_f);
  auto* copied = dynamic_cast<AC::DrawingOperator*>(copy.get());
  ASSERT_TRUE(copied);
  EXPECT_TRUE(copied->CTMCache == fill.CTMCache);
  copied->CTMCache.rotation = 180;
  EXPECT_EQ(fill.CTMCache.rotation, 90);

  // TJ: placement, text cache and its flag, items; changing the copy's items
  // leaves the source alone.
  AC::Operator_TJ text(Plain("[(ab) 120 (c)] TJ"), PDF_1_7, false);
  // The placement, the text cache and the flag are separate members, so each gets a value other
  // than its default before the copy is made.
  text.CTMCache.translateX = 3;
  text.TMCTMCache.scaleY = 12;
  text.TMCTMCacheInitialized = true;
  std::unique_ptr<AC::Operator> textCopy(text.Clone());
  auto& tj = static_cast<AC::Operator_TJ&>(*textCopy);
  EXPECT_TRUE(tj.CTMCache == text.CTMCache);
  EXPECT_TRUE(tj.TMCTMCache == text.TMCTMCache);
  EXPECT_TRUE(tj.TMCTMCacheInitialized);
  EXPECT_TRUE(tj.items == text.items);
  // AsStr returns a reference, so this assignment changes the copy's item in place; a shared item
  // list would show "zz" in the source too.
  tj.items[0].AsStr() = "zz";
  EXPECT_EQ(text.items[0].str, "ab");

  // An unrecognised operator: the operands are deep copies.
  AC::Operator_Undocumented odd(Plain("[1 [2]] <</K 3>> xyz"), PDF_1_7, false);
  std::unique_ptr<AC::Operator> oddCopy(odd.Clone());
  auto& other = static_cast<AC::Operator_Undocumented&>(*oddCopy);
  EXPECT_EQ(other.keyword, "xyz");
  ASSERT_EQ(other.operands.size(), 2u);
  // Differing pointers prove only that the top-level operand was copied. The next step changes a
  // number two levels down, the 2 inside [1 [2]], because a copy that shared nested objects would
  // turn it into 9 in the source as well.
  EXPECT_NE(other.operands[0].get(), odd.operands[0].get());
  other.operands[0]->array[1]->array[0]->MakeNumber(int64_t(9));
  EXPECT_EQ(Text(odd), "[ 1 [ 2 ] ] << /K 3 >> xyz");
  EXPECT_EQ(Text(other), "[ 1 [ 9 ] ] << /K 3 >> xyz");

  // Do and cm keep their values.
  AC::Operator_Do paint("Im7");
  std::unique_ptr<AC::Operator> paintCopy(paint.Clone());
  EXPECT_EQ(static_cast<AC::Operator_Do&>(*paintCopy).xObjectName, "Im7");
  AC::Operator_cm cm(1, 2, 3, 4, 5, 6);
  std::unique_ptr<AC::Operator> cmCopy(cm.Clone());
  EXPECT_EQ(Text(*cmCopy), "1 2 3 4 5 6 cm");
}

TEST(ContentOperatorClasses, FreshDrawingOperatorsHoldTheIdentityPlacement) {
  const MUZ::DecomposedMatrixC2US identity;
  EXPECT_EQ(identity.a, 1);
  EXPECT_EQ(identity.d, 1);
  EXPECT_EQ(identity.scaleX, 1);
  EXPECT_EQ(identity.scaleY, 1);
  // The nine members that must be zero are checked in one sum; together with the four ones above,
  // that covers all 13.
  EXPECT_EQ(identity.b + identity.c + identity.e + identity.f + identity.translateX + identity.translateY +
                identity.rotation + identity.skewX + identity.skewY,
            0);
  // Operators made by the factory must start with the same placement as default-built ones, also
  // when a shorthand such as Tj was expanded.
  for (const char* text : {"S", "/X Do", "[(a)] TJ", "(a) Tj"}) {
    SCOPED_TRACE(text);
    std::vector<std::unique_ptr<AC::Operator>> out = Make(text);
    auto* drawing = dynamic_cast<AC::DrawingOperator*>(out.at(0).get());
    ASSERT_TRUE(drawing);
    EXPECT_TRUE(drawing->CTMCache == identity);
  }
  AC::Operator_TJ tj;
  // The text cache starts at its default value, so only the flag tells a fresh cache from one
  // filled with that same value.
  EXPECT_FALSE(tj.TMCTMCacheInitialized);
  EXPECT_TRUE(tj.TMCTMCache == MUZ::DecomposedMatrixUTS2US());
}

TEST(ContentOperatorTJ, ItemsHoldStringsAndAdjustments) {
  AC::Operator_TJ tj(Plain("[(Hello) -250 (World) 120.5 0 () ()] TJ"), PDF_1_7, false);
  ASSERT_EQ(tj.items.size(), 7u);
  EXPECT_FALSE(tj.items[0].isAdjustment);
  EXPECT_EQ(tj.items[0].AsStr(), "Hello");
  EXPECT_TRUE(tj.items[1].isAdjustment);
  EXPECT_DOUBLE_EQ(tj.items[1].AsAdjTS(), 0.25);
  EXPECT_EQ(tj.items[2].AsStr(), "World");
  EXPECT_DOUBLE_EQ(tj.items[3].AsAdjTS(), -0.1205);
  EXPECT_EQ(tj.items[4].AsAdjTS(), 0);
  // Empty strings stay items of their own.
  EXPECT_EQ(tj.items[5].AsStr(), "");
  EXPECT_EQ(tj.items[6].AsStr(), "");
  EXPECT_EQ(Text(tj), "[ (Hello) -250 (World) 120.5 0 () () ] TJ");

  // The const and the non-const accessors are separate overloads, so the refusal of the wrong kind
  // of item is checked through both.
  const AC::Operator_TJ& constant = tj;
  EXPECT_EQ(CodeOf([&] { constant.items[1].AsStr(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { constant.items[0].AsAdjTS(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { tj.items[1].AsStr(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { tj.items[0].AsAdjTS(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");

  // Edits through the accessors are what gets written.
  tj.items[0].AsStr() = "Bye";
  // The accessor takes the stored scale, not the number seen in the file: -0.5 is written as 500.
  tj.items[1].AsAdjTS() = -0.5;
  EXPECT_EQ(Text(tj), "[ (Bye) 500 (World) 120.5 0 () () ] TJ");

  EXPECT_EQ(Text(AC::Operator_TJ(Plain("[] TJ"), PDF_1_7, false)), "[ ] TJ");
  EXPECT_EQ(Text(AC::Operator_TJ(AC::Operator_TJ::Item(std::string("x")))), "[ (x) ] TJ");
  // A value no reader could take back is refused; the target then holds the
  // keyword and the array as far as it was filled.
  AC::Operator_TJ broken(AC::Operator_TJ::Item(std::string("a")));
  // A double builds an adjustment item. The bad value stands second, so the string before it has
  // already been written when the save fails.
  broken.items.emplace_back(std::nan(""));
  COS::Content::Operator target = Plain("q");
  EXPECT_EQ(CodeOf([&] { broken.SaveSerialize(target); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(PlainText(target), "[ (a) ] TJ");
}

// Built directly, this class takes keywords the factory would treat otherwise: the " operator
// stays one operator with three operands here instead of being expanded.
TEST(ContentOperatorUndocumented, KeepsKeywordAndOperandsAsRead) {
  const char* texts[] = {
      "/GS1 gs", "1 0 0 1 0 0 Tm", "[3 2] 0 d", "/Span <</ActualText (\\376\\377\\000A)>> BDC", "EMC",
      "1 j",     "10 20 (abc) \"",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const COS::Content::Operator plain = Tokenize(text).front();
    AC::Operator_Undocumented op(plain, PDF_1_7, true);
    EXPECT_EQ(op.keyword, plain.name);
    EXPECT_EQ(Text(op), PlainText(plain));
    // Writing twice gives fresh operands each time.
    COS::Content::Operator first, second;
    // If the written operands were shared, editing one target would change the operator itself or
    // the other target. The pointers of both targets and of op must therefore all differ. EMC has
    // no operands, so the loop does nothing for it.
    op.SaveSerialize(first);
    op.SaveSerialize(second);
    for (size_t i = 0; i < first.operands.size(); ++i) {
      EXPECT_NE(first.operands[i].get(), second.operands[i].get());
      EXPECT_NE(first.operands[i].get(), op.operands[i].get());
    }
  }
  // Operands that no keyword followed arrive with an empty keyword and are
  // kept too.
  COS::Content::Operators tail = Tokenize("q 1 2");
  // q forms the first operator, and the leftover 1 2 forms a second one without a name.
  ASSERT_EQ(tail.size(), 2u);
  AC::Operator_Undocumented rest(tail.back(), PDF_1_7, false);
  EXPECT_EQ(rest.keyword, "");
  EXPECT_EQ(rest.operands.size(), 2u);
}

} // namespace ContentOperatorTestNs
} // namespace MUZ
} // namespace Brevanteclor
