// Number tree nodes as the page labels use them: entries kept in file order,
// keys keeping their integer or real form, children and values of kinds the classes do not
// take kept as read in their places, and the strict checks of the node.
#include "pdf/adp/Dictionary_NumberTreeNode.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace NumberTreeNodeTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::TestDictionaryPtr;
using AccessTestSupport::Text;

typedef ADP::Dictionary_NumberTreeNode<TestDictionaryPtr> Node;

class NumberTreeNodeTest : public ::testing::Test {
protected:
  // 3, 4: values; 5: a child; 6: an array of kids; 7: a number; 8: a string.
  void SetUp() override {
    doc =
        DocumentWith({{3, "<< /S /D >>"}, {4, "<< /S /r >>"}, {5, "<< /Nums [0 3 0 R] >>"}, {6, "[5 0 R]"}, {7, "7"}, {8, "(s)"}});
  }
  std::unique_ptr<ADP::Document> doc;
};

TEST_F(NumberTreeNodeTest, EntriesRoundTrip) {
  struct Case {
    const char* text;
    size_t pairs, kids;
    const char* written;
  };
  const Case cases[] = {
      {"<< /Nums [1 3 0 R 5 << /S /R >> 9] >>", 2, 0, "<< /Nums [1 3 0 R 5 << /S /R >>] >>"},
      {"<< /Nums [10 3 0 R 2 4 0 R] >>", 2, 0, "<< /Nums [10 3 0 R 2 4 0 R] >>"},
      {"<< /Nums [1.0 3 0 R 4.00 4 0 R] >>", 2, 0, "<< /Nums [1 3 0 R 4 4 0 R] >>"},
      {"<< /Nums [2.5 3 0 R] >>", 1, 0, "<< /Nums [2.5 3 0 R] >>"},
      {"<< /Nums [7 0 R 3 0 R] >>", 1, 0, "<< /Nums [7 3 0 R] >>"},
      // A value the value class does not take is kept as read.
      {"<< /Nums [0 7 3 (x)] >>", 2, 0, "<< /Nums [0 7 3 (x)] >>"},
      {"<< /Nums [] >>", 0, 0, "<< >>"},
      {"<< /Nums [0] >>", 0, 0, "<< >>"},
      // A child of another kind too.
      {"<< /Kids [5 0 R 7] >>", 0, 2, "<< /Kids [5 0 R 7] >>"},
      {"<< /Kids 6 0 R >>", 0, 1, "<< /Kids [5 0 R] >>"},
      {"<< /Kids [<< /Nums [3 3 0 R] >>] /Limits [3 3] >>", 0, 1, "<< /Kids [<< /Nums [3 3 0 R] >>] /Limits [3 3] >>"},
      {"<< >>", 0, 0, "<< >>"},
      // Other entries, /Type included, are kept.
      {"<< /Type /Pages /Nums [0 3 0 R] >>", 1, 0, "<< /Nums [0 3 0 R] /Type /Pages >>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Node node(*doc, Parse(c.text));
    EXPECT_EQ(c.pairs, node.Nums.size());
    EXPECT_EQ(c.kids, node.Kids.size());
    EXPECT_EQ(c.written, Text(node.SaveSerialize()));
  }

  const Node refused(*doc, Parse("<< /Nums [0 7 3 3 0 R] /Kids [5 0 R 7] >>"));
  EXPECT_TRUE(refused.Nums[0].Value.IsEmpty());
  EXPECT_FALSE(refused.Nums[1].Value.IsEmpty());
  EXPECT_TRUE(refused.Kids[1].IsEmpty());

  // A key keeps its form (an integer stays an integer, a real a real, also
  // one given by reference); the limits are held as floats.
  const Node held(*doc, Parse("<< /Nums [1 3 0 R 2.5 4 0 R 7 0 R 3 0 R] /Limits [1 2] >>"));
  ASSERT_EQ(3u, held.Nums.size());
  EXPECT_FALSE(held.Nums[0].Key.IsReal());
  EXPECT_EQ(1, held.Nums[0].Key.GetInteger());
  EXPECT_TRUE(held.Nums[1].Key.IsReal());
  EXPECT_EQ(2.5, held.Nums[1].Key.GetDouble());
  EXPECT_FALSE(held.Nums[2].Key.IsReal());
  EXPECT_EQ(7, held.Nums[2].Key.GetInteger());
  ASSERT_EQ(2u, held.Limits.size());
  EXPECT_TRUE(held.Limits[1].IsReal());
  EXPECT_EQ("<< /Nums [1 3 0 R 2.5 4 0 R 7 3 0 R] /Limits [1 2] >>", Text(held.SaveSerialize()));

  // A node made by the program starts empty and is written as an empty
  // dictionary.
  const Node made;
  EXPECT_TRUE(made.Kids.empty());
  EXPECT_TRUE(made.Nums.empty());
  EXPECT_TRUE(made.Limits.empty());
  EXPECT_EQ("<< >>", Text(made.SaveSerialize()));
}

TEST_F(NumberTreeNodeTest, ChangedEntries) {
  // Once entries are added or removed, places no longer match what was read:
  // a refused child becomes null, a refused value cannot be written.
  Node kids(*doc, Parse("<< /Kids [5 0 R 7] >>"));
  kids.Kids.push_back(kids.Kids[0]);
  EXPECT_EQ("<< /Kids [5 0 R null 5 0 R] >>", Text(kids.SaveSerialize()));

  Node values(*doc, Parse("<< /Nums [0 7 1 3 0 R] >>"));
  values.Nums.push_back(values.Nums[1]);
  values.Nums.back().Key = ADP::Number(int64_t(2));
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { values.SaveSerialize(); }));
  values.Nums.erase(values.Nums.begin());
  EXPECT_EQ("<< /Nums [1 3 0 R 2 3 0 R] >>", Text(values.SaveSerialize()));
}

TEST_F(NumberTreeNodeTest, NodeSyntaxErrors) {
  const struct {
    const char* text;
    ErrorCode code;
  } cases[] = {
      {"<< /Kids 12 >>", ERR_PDF_SYNTAX},
      {"<< /Nums (x) >>", ERR_PDF_SYNTAX},
      {"<< /Nums [(one) 3 0 R] >>", ERR_PDF_SYNTAX},
      {"<< /Nums 99 0 R >>", ERR_OBJECT_NOT_FOUND},
      {"<< /Kids 99 0 R >>", ERR_OBJECT_NOT_FOUND},
      {"<< /Nums [8 0 R 3 0 R] >>", ERR_INCONSISTENCY}, // a key by reference to a string
  };
  for (const auto& c : cases) {
    try {
      Node(*doc, Parse(c.text));
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const KOB::Errors& errors) {
      EXPECT_EQ(Code(c.code), errors.back().GetCode()) << c.text;
      // The node's own errors carry no data (the document's pass as reported).
      if (c.code != ERR_OBJECT_NOT_FOUND) {
        EXPECT_EQ(L"", errors.back().GetData1()) << c.text;
      }
    }
  }
}

} // namespace NumberTreeNodeTestDetail
} // namespace MUZ
} // namespace Brevanteclor
