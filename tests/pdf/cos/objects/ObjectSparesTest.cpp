// The spare objects the content reader fills again for the next operands:
// only objects nobody else holds are kept, emptied, few and small; a
// consumer that keeps an operand keeps it as it was delivered.
#include "pdf/cos/ObjectSpares.h"

#include "../ParserTestSupport.h"
#include "pdf/cos/ContentConsumer.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/cos/Object.h"
#include "pdf/io/ConstStringBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace ObjectSparesTestNs {

bool IsEmptied(const Object& object) {
  return object.type == Object::Type::Unset && object.text.empty() && object.array.IsEmpty() &&
         object.dictionary.IsEmpty() && object.id == ObjID();
}

TEST(ObjectSpares, KeepsOnlyUnsharedSmallObjectsEmptied) {
  ObjectSpares spares;
  EXPECT_EQ(spares.Count(), 0u);
  ObjectPtr fresh = spares.Take();
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(IsEmptied(*fresh));

  struct Case {
    const char* what;
    std::function<ObjectPtr()> make;
    bool kept;
  };
  const Case cases[] = {
      {"a number", [] { return std::make_shared<Object>(int64_t(42)); }, true},
      {"a name", [] { return std::make_shared<Object>(std::string("Name"), true); }, true},
      {"a reference", [] { return std::make_shared<Object>(ObjID(12, 0)); }, true},
      {"a long string",
       [] { return std::make_shared<Object>(std::string(ObjectSpares::LargestText + 1, 'x'), false); }, false},
      {"a dictionary with an entry",
       [] {
         auto d = std::make_shared<Object>();
         d->MakeDictionary();
         d->dictionary.Set("K", std::make_shared<Object>(int64_t(1)));
         return d;
       },
       false},
      {"a large array",
       [] {
         auto a = std::make_shared<Object>();
         a->MakeArray();
         for (size_t i = 0; i <= ObjectSpares::LargestArray; ++i)
           a->array.PushBack(std::make_shared<Object>(int64_t(1)));
         return a;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectSpares one;
    ObjectPtr object = c.make();
    const Object* address = object.get();
    one.Give(object);
    EXPECT_FALSE(object) << "given away either way";
    EXPECT_EQ(one.Count(), c.kept ? 1u : 0u);
    if (c.kept) {
      ObjectPtr again = one.Take();
      EXPECT_EQ(again.get(), address) << "the same object filled again";
      EXPECT_TRUE(IsEmptied(*again));
    }
  }

  // Held elsewhere: never kept, never emptied under its other holder.
  ObjectSpares shared;
  ObjectPtr held = std::make_shared<Object>(int64_t(7));
  ObjectPtr given = held;
  shared.Give(given);
  EXPECT_EQ(shared.Count(), 0u);
  EXPECT_EQ(held->text, "7");

  // A small array gives its elements too, one level down, and itself.
  ObjectSpares arrays;
  ObjectPtr array = std::make_shared<Object>();
  array->MakeArray();
  array->array.PushBack(std::make_shared<Object>(std::string("a"), false));
  array->array.PushBack(std::make_shared<Object>(int64_t(-250)));
  ObjectPtr inner = std::make_shared<Object>();
  inner->MakeArray();
  inner->array.PushBack(std::make_shared<Object>(int64_t(1)));
  array->array.PushBack(inner);
  ObjectPtr keptInner = inner; // held by the test: not taken
  inner.reset();
  arrays.Give(array);
  EXPECT_EQ(arrays.Count(), 3u) << "the string, the number and the array itself";
  EXPECT_EQ(keptInner->array.Size(), 1u);
  while (arrays.Count() > 0)
    EXPECT_TRUE(IsEmptied(*arrays.Take()));
}

TEST(ObjectSpares, TheStoreIsBounded) {
  ObjectSpares spares;
  for (size_t i = 0; i < 3 * ObjectSpares::MostKept; ++i) {
    ObjectPtr object = std::make_shared<Object>(int64_t(i));
    spares.Give(object);
  }
  EXPECT_EQ(spares.Count(), ObjectSpares::MostKept);
}

// Keeps every operator's operands (the pointers, not copies) and what they
// were when delivered.
class KeepingConsumer : public Content::Consumer {
public:
  bool Consume(const Content::Operator& op) override {
    for (const ObjectPtr& operand : op.operands) {
      kept.push_back(operand);
      seen.push_back(ParserTests::Describe(operand));
    }
    return true;
  }
  std::vector<ObjectPtr> kept;
  std::vector<std::string> seen;
};

// Copies every operator, as most consumers do.
class CopyingConsumer : public Content::Consumer {
public:
  bool Consume(const Content::Operator& op) override {
    std::string line = op.name;
    for (const ObjectPtr& operand : op.operands)
      line += " " + ParserTests::Describe(operand);
    lines.push_back(line);
    return true;
  }
  std::vector<std::string> lines;
};

std::string SampleContent() {
  std::string content;
  for (int i = 0; i < 2000; ++i)
    content += "q 1 0 0 1 " + std::to_string(i) + " 2.5 cm /F" + std::to_string(i % 7) +
               " 12 Tf [(ab) -250 (c) 3] TJ << /MCID " + std::to_string(i) + " >> BDC (text) Tj EMC Q ";
  return content;
}

TEST(ObjectSpares, OperandsAConsumerKeepsStayAsDelivered) {
  const std::string content = SampleContent();
  Content::Reader reader(std::make_shared<IO::ConstStringBuffer>(content), PDF_1_7, false);
  KeepingConsumer keeping;
  reader.Enumerate(keeping);
  ASSERT_EQ(keeping.kept.size(), keeping.seen.size());
  ASSERT_GT(keeping.kept.size(), 20000u);
  for (size_t i = 0; i < keeping.kept.size(); ++i)
    ASSERT_EQ(ParserTests::Describe(keeping.kept[i]), keeping.seen[i]) << "operand " << i;
}

TEST(ObjectSpares, ReadingWithSparesGivesEveryOperatorAsBefore) {
  // The same stream read twice by one reader and once by another: the
  // spares the first reading left do not show in the second.
  const std::string content = SampleContent();
  Content::Reader reader(std::make_shared<IO::ConstStringBuffer>(content), PDF_1_7, false);
  CopyingConsumer first, second;
  reader.Enumerate(first);
  reader.Enumerate(second);
  EXPECT_EQ(first.lines, second.lines);
  ASSERT_EQ(first.lines.size(), 16000u);
  EXPECT_EQ(first.lines[1], "cm N:1 N:0 N:0 N:1 N:0 N:2.5");
  EXPECT_EQ(first.lines[2], "Tf /F0 N:12");
  EXPECT_EQ(first.lines[3], "TJ [S:ab,N:-250,S:c,N:3]");
  EXPECT_EQ(first.lines[4], "BDC <<MCID=N:0>>");
  EXPECT_EQ(first.lines[8 * 1999 + 1], "cm N:1 N:0 N:0 N:1 N:1999 N:2.5");
  EXPECT_EQ(first.lines[8 * 1999 + 5], "Tj S:text");
}

} // namespace ObjectSparesTestNs
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
