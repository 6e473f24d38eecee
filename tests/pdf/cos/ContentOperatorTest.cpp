// Content operators as generic records: builders, deep copies, and the flow of
// operators through lists and consumers.
#include "pdf/cos/ContentOperators.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/cos/io/IoTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace ContentOperatorTestNs {

using COS::Object;
using COS::Content::Operator;
using COS::Content::Operators;
using IoTestSupport::Code;
using IoTestSupport::CodeOf;
typedef Object::Type T;

// Expected kind and text of one operand; numbers too are compared as text, which pins their
// formatting.
struct Operand {
  T type;
  std::string text;
};

// Keyword and operand kinds and texts, in order.
void ExpectOperator(const Operator &op, const std::string &name, const std::vector<Operand> &expected) {
  EXPECT_EQ(op.name, name);
  // Ends the helper before the loop could index past the operands; being an ASSERT inside a
  // helper, it doesn't end the calling test.
  ASSERT_EQ(op.operands.size(), expected.size()) << name;
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_TRUE(op.operands[i]) << name << " #" << i;
    EXPECT_EQ(op.operands[i]->type, expected[i].type) << name << " #" << i;
    EXPECT_EQ(op.operands[i]->text, expected[i].text) << name << " #" << i;
  }
}

struct BuilderCase {
  std::function<void(Operator &)> build;
  std::string name;
  std::vector<Operand> operands;
};

TEST(ContentOperatorTest, BuildersSetTheKeywordAndOperands) {
  // Six different values, so that two operands in swapped places would show up.
  const double matrix[6] = {2, 0.5, -0.25, 3, 100.125, -7};
  // Whole doubles are expected without a decimal point (12.0 gives "12"), and strings as raw bytes
  // without escapes: the Tj case passes its length, 6, because a plain literal would end at the
  // NUL after "a(b)".
  const BuilderCase cases[] = {
      {[](Operator &op) { op.Make_q(); }, "q", {}},
      {[](Operator &op) { op.Make_Q(); }, "Q", {}},
      {[](Operator &op) { op.Make_BT(); }, "BT", {}},
      {[](Operator &op) { op.Make_ET(); }, "ET", {}},
      {[](Operator &op) { op.Make_T_star(); }, "T*", {}},
      {[](Operator &op) { op.Make_cm(1, 0, 0, 1, 0, 0); },
       "cm",
       {{T::Number, "1"}, {T::Number, "0"}, {T::Number, "0"}, {T::Number, "1"}, {T::Number, "0"}, {T::Number, "0"}}},
      {[&](Operator &op) { op.Make_cm(matrix); },
       "cm",
       {{T::Number, "2"},
        {T::Number, "0.5"},
        {T::Number, "-0.25"},
        {T::Number, "3"},
        {T::Number, "100.125"},
        {T::Number, "-7"}}},
      {[&](Operator &op) { op.Make_Tm(matrix); },
       "Tm",
       {{T::Number, "2"},
        {T::Number, "0.5"},
        {T::Number, "-0.25"},
        {T::Number, "3"},
        {T::Number, "100.125"},
        {T::Number, "-7"}}},
      {[](Operator &op) { op.Make_Tm(12.0, 0, 0, 12.0, 72, 720); },
       "Tm",
       {{T::Number, "12"},
        {T::Number, "0"},
        {T::Number, "0"},
        {T::Number, "12"},
        {T::Number, "72"},
        {T::Number, "720"}}},
      {[](Operator &op) { op.Make_Tw(0.5); }, "Tw", {{T::Number, "0.5"}}},
      {[](Operator &op) { op.Make_TL(14.0); }, "TL", {{T::Number, "14"}}},
      {[](Operator &op) { op.Make_Ts(-3.0); }, "Ts", {{T::Number, "-3"}}},
      {[](Operator &op) { op.Make_Tz(100.0); }, "Tz", {{T::Number, "100"}}},
      {[](Operator &op) { op.Make_Tc(0.1); }, "Tc", {{T::Number, "0.1"}}},
      {[](Operator &op) { op.Make_Tr(7); }, "Tr", {{T::Number, "7"}}},
      {[](Operator &op) { op.Make_Tj(std::string("a(b)\0c", 6)); }, "Tj", {{T::String, std::string("a(b)\0c", 6)}}},
      {[](Operator &op) { op.Make_Quote("line"); }, "'", {{T::String, "line"}}},
      {[](Operator &op) { op.Make_DoubleQuote(1.0, 2.5, "x"); },
       "\"",
       {{T::Number, "1"}, {T::Number, "2.5"}, {T::String, "x"}}},
      {[](Operator &op) { op.Make_Do("Im1"); }, "Do", {{T::Name, "Im1"}}},
      {[](Operator &op) { op.Make_Tf("F1", 12.0); }, "Tf", {{T::Name, "F1"}, {T::Number, "12"}}},
  };
  for (const BuilderCase &c : cases) {
    Operator op;
    op.Make_Tf("Old", 9); // every builder starts from a cleared operator
    c.build(op);
    ExpectOperator(op, c.name, c.operands);
  }
}

// An empty font name is refused before the operator is touched; any other
// builder clears the operator first, so a refused operand leaves it with the
// new keyword and no operands.
TEST(ContentOperatorTest, RefusedBuilders) {
  Operator op;
  // Six operands to start with, so that the refused empty font name can be seen to have changed
  // nothing.
  op.Make_cm(1, 2, 3, 4, 5, 6);
  const std::string wrong = Code(ERR_WRONG_PARAM);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(CodeOf([&] { op.Make_Tf("", 12); }), wrong);
  ExpectOperator(
      op, "cm",
      {{T::Number, "1"}, {T::Number, "2"}, {T::Number, "3"}, {T::Number, "4"}, {T::Number, "5"}, {T::Number, "6"}});
  // Each entry pairs a refused call with the keyword it still leaves behind. The infinite value is
  // the sixth cm operand, so the five good ones before it must not stay either.
  const struct {
    std::function<void(Operator &)> make;
    const char *name;
  } refused[] = {
      {[](Operator &o) { o.Make_Do(std::string("a\0b", 3)); }, "Do"}, // a name may not hold NUL
      {[](Operator &o) { o.Make_Tf(std::string("F\0", 2), 12); }, "Tf"},
      {[&](Operator &o) { o.Make_Tw(nan); }, "Tw"},
      {[](Operator &o) { o.Make_cm(1, 0, 0, 1, 0, std::numeric_limits<double>::infinity()); }, "cm"},
  };
  for (const auto &c : refused) {
    SCOPED_TRACE(c.name);
    // Filled again for each case, so the empty operand list is the work of the call under test and
    // not left from the case before.
    op.Make_cm(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(CodeOf([&] { c.make(op); }), wrong);
    EXPECT_EQ(op.name, c.name);
    EXPECT_TRUE(op.operands.empty());
  }
  op.Clear();
  EXPECT_TRUE(op.name.empty());
  EXPECT_TRUE(op.operands.empty());
}

// An inline image is a single operator: its name joins BI, ID and EI, the first operand is the
// dictionary and the second the data. The data is built with an explicit length because it starts
// with a NUL. W is 2 here, the value the tests look for after setting another one elsewhere.
Operator MakeInlineImage() {
  Operator op;
  op.name = "BI ID EI";
  auto dict = std::make_shared<Object>();
  dict->MakeDictionary();
  dict->dictionary.Set("W", std::make_shared<Object>(int64_t(2)));
  dict->dictionary.Set("CS", std::make_shared<Object>(std::string("G"), true));
  op.operands.push_back(dict);
  op.operands.push_back(std::make_shared<Object>(std::string("\x00\xff", 2), false));
  return op;
}

TEST(ContentOperatorTest, CopiesNeverShareOperands) {
  const Operator image = MakeInlineImage();
  Operator copy(image);
  ASSERT_EQ(copy.operands.size(), 2u);
  EXPECT_EQ(copy.name, "BI ID EI");
  EXPECT_NE(copy.operands[0].get(), image.operands[0].get());
  EXPECT_TRUE(copy.operands[0]->IsEqual(*image.operands[0]));
  EXPECT_EQ(copy.operands[1]->text, std::string("\x00\xff", 2));
  // Changes the copy in two ways, a replaced dictionary entry and a text edited in place; either
  // would reach the original if the operand objects were shared.
  copy.operands[0]->dictionary.Set("W", std::make_shared<Object>(int64_t(99)));
  copy.operands[1]->text = "changed";
  EXPECT_EQ(image.operands[0]->dictionary.Get("W")->text, "2");
  EXPECT_EQ(image.operands[1]->text, std::string("\x00\xff", 2));

  Operator assigned;
  // Gives the target a keyword of its own, which the assignment has to replace.
  assigned.Make_q();
  assigned = image;
  EXPECT_EQ(assigned.name, "BI ID EI");
  EXPECT_NE(assigned.operands[1].get(), image.operands[1].get());
  // Remembered to show that self-assignment keeps the very same operand object: clearing first
  // would lose the operands, and cloning would put a new object in its place.
  const Object *before = assigned.operands[0].get();
  Operator &self = assigned;
  assigned = self; // self-assignment does nothing
  EXPECT_EQ(assigned.operands[0].get(), before);
  EXPECT_EQ(assigned.operands.size(), 2u);
}

// Counts calls and answers false on the given call (0: never).
struct CountingConsumer : COS::Content::Consumer {
  explicit CountingConsumer(int stopAt) : stopAt(stopAt) {}
  bool Consume(const Operator &op) override {
    names.push_back(op.name);
    // The name is stored before this comparison, so the size counts the current call: with stopAt
    // 3 the third call answers false and its name is still recorded. With 0 the size, at least 1
    // by now, never matches.
    return static_cast<int>(names.size()) != stopAt;
  }
  int stopAt;
  std::vector<std::string> names;
};

TEST(ContentOperatorTest, EnumerateStopsWhenTheConsumerSaysSo) {
  Operators empty;
  CountingConsumer none(0);
  empty.Enumerate(none);
  EXPECT_TRUE(none.names.empty());

  Operators list;
  const char *keywords[] = {"q", "BT", "ET", "Q", "n"};
  for (const char *k : keywords) {
    Operator op;
    op.name = k;
    // op goes away at the end of each round, so the list has to hold its own copy.
    list.Consume(op);
  }
  CountingConsumer third(3);
  list.Enumerate(third);
  // ET is included because the consumer had already received it when it answered false; Q and n
  // were not delivered.
  EXPECT_EQ(third.names, (std::vector<std::string>{"q", "BT", "ET"}));
  CountingConsumer all(0);
  list.Enumerate(all);
  EXPECT_EQ(all.names.size(), 5u);
  EXPECT_EQ(list.size(), 5u); // enumerating leaves the list as it was
}

TEST(ContentOperatorTest, ListsCollectDeepCopiesAndReplayThem) {
  Operator cm;
  cm.Make_cm(1, 0, 0, 1, 10, 20);
  Operator image = MakeInlineImage();
  Operator tf;
  tf.Make_Tf("F1", 9.5);
  Operators list;
  EXPECT_TRUE(list.Consume(cm));
  EXPECT_TRUE(list.Consume(image));
  EXPECT_TRUE(list.Consume(tf));
  image.operands[0]->dictionary.Set("W", std::make_shared<Object>(int64_t(5))); // after it was consumed
  Operators replay;
  // A list is itself a consumer, so replaying into another one copies the operators a second time.
  list.Enumerate(replay);
  // Equal sizes let the loop below move b in step with a while testing only a against its end.
  ASSERT_EQ(replay.size(), 3u);
  auto a = list.begin();
  auto b = replay.begin();
  for (; a != list.end(); ++a, ++b) {
    EXPECT_EQ(a->name, b->name);
    ASSERT_EQ(a->operands.size(), b->operands.size());
    for (size_t i = 0; i < a->operands.size(); ++i) {
      EXPECT_TRUE(a->operands[i]->IsEqual(*b->operands[i]));
      EXPECT_NE(a->operands[i].get(), b->operands[i].get());
    }
  }
  // The second entry is the image: its width is still the 2 it had when consumed, not the 5 set
  // afterwards.
  EXPECT_EQ(std::next(list.begin())->operands[0]->dictionary.Get("W")->text, "2");
}

TEST(ContentOperatorTest, AListEnumeratedIntoItselfEnds) {
  Operators list;
  Operator op;
  op.Make_q();
  list.Consume(op);
  // op can be reused, since the list copied q when it consumed it.
  op.Make_Q();
  list.Consume(op);
  list.Enumerate(list); // would never end if the walk followed the appended copies
  // Two entries at the start plus one copy of each, in the order q Q q Q.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(std::prev(list.end())->name, "Q");
}

} // namespace ContentOperatorTestNs
} // namespace MUZ
} // namespace Brevanteclor
