// Name and number tree nodes: children and values bound unread, entries read
// and written in order, the strict checks of the node syntax, the kept /Limits
// of damaged files, and whole-tree walks that stop cycles and deep chains.
#include "pdf/adp/Dictionary_NameTreeNode.h"
#include "pdf/adp/Dictionary_NameTreeNode2.h"
#include "pdf/adp/Dictionary_NumberTreeNode.h"
#include "pdf/adp/TreeWalk.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace TreeNodesTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::TestArrayPtr;
using AccessTestSupport::TestDictionary;
using AccessTestSupport::TestDictionaryPtr;
using AccessTestSupport::Text;
using ADP::Document;

typedef ADP::Dictionary_NameTreeNode<TestDictionaryPtr> NameNode;
typedef ADP::Dictionary_NameTreeNode2<TestArrayPtr, TestDictionaryPtr> DestNode;
typedef ADP::Dictionary_NumberTreeNode<TestDictionaryPtr> NumberNode;

class TreeNodesTest : public ::testing::Test {
protected:
  // 3, 4: values; 5, 6: leaves; 7: an array of kids; 8: a string key; 9: a number.
  void SetUp() override {
    doc = DocumentWith({{3, "<< /V 3 >>"},
                        {4, "<< /V 4 >>"},
                        {5, "<< /Names [(a) 3 0 R] /Limits [(a) (a)] >>"},
                        {6, "<< /Names [(b) 4 0 R] /Limits [(b) (b)] >>"},
                        {7, "[5 0 R 6 0 R]"},
                        {8, "(keyed)"},
                        {9, "9"}});
  }
  std::unique_ptr<Document> doc;
};

TEST_F(TreeNodesTest, ALeafIsReadAndWrittenAsItStands) {
  NameNode leaf(*doc, Parse("<< /Names [(a) 3 0 R (b) 4 0 R] /Limits [(a) (b)] >>"));
  ASSERT_EQ(2u, leaf.Names.size());
  EXPECT_EQ("a", leaf.Names[0].Key);
  EXPECT_EQ(COS::ObjID(4, 0), leaf.Names[1].Value.GetObjID());
  EXPECT_FALSE(leaf.Names[0].Value.IsLoaded());
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), leaf.Limits);
  EXPECT_TRUE(leaf.Kids.empty());
  EXPECT_EQ("<< /Names [(a) 3 0 R (b) 4 0 R] /Limits [(a) (b)] >>", Text(leaf.SaveSerialize()));
}

TEST_F(TreeNodesTest, ARootBindsItsChildrenUnread) {
  NameNode root(*doc, Parse("<< /Kids [5 0 R 6 0 R] >>"));
  ASSERT_EQ(2u, root.Kids.size());
  EXPECT_FALSE(root.Kids[0].IsLoaded());
  EXPECT_EQ("<< /Kids [5 0 R 6 0 R] >>", Text(root.SaveSerialize()));
  // /Kids given by reference is followed; a direct child is built at once.
  NameNode viaReference(*doc, Parse("<< /Kids 7 0 R >>"));
  EXPECT_EQ(2u, viaReference.Kids.size());
  NameNode direct(*doc, Parse("<< /Kids [<< /Names [(z) 3 0 R] >> 12] >>"));
  ASSERT_EQ(2u, direct.Kids.size());
  EXPECT_TRUE(direct.Kids[0].IsLoaded());
  EXPECT_EQ("z", direct.Kids[0]->Names[0].Key);
  EXPECT_TRUE(direct.Kids[1].IsEmpty());
  // A child of another kind keeps its place as read.
  EXPECT_EQ("<< /Kids [<< /Names [(z) 3 0 R] >> 12] >>", Text(direct.SaveSerialize()));
}

TEST_F(TreeNodesTest, NodeSyntaxIsChecked) {
  const struct {
    const char* node;
    const char* code;
  } cases[] = {
      {"<< /Names [(a) 3 0 R (b)] >>", "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Names [/a 3 0 R] >>", "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Names (a) >>", "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Kids << >> >>", "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Kids 9 0 R >>", "MUZ::ERR_PDF_SYNTAX"},
      {"[ ]", "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Names [8 0 R 3 0 R] >>", ""}, // a key by reference: its text
      {"<< >>", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.code, CodeOf([&] { NameNode(*doc, Parse(c.node)); })) << c.node;
  }
  NameNode keyed(*doc, Parse("<< /Names [8 0 R 3 0 R] >>"));
  EXPECT_EQ("keyed", keyed.Names[0].Key);
  NameNode empty(*doc, Parse("<< >>"));
  EXPECT_TRUE(empty.Kids.empty() && empty.Names.empty() && empty.Limits.empty());
  EXPECT_EQ("<< >>", Text(empty.SaveSerialize()));
}

TEST_F(TreeNodesTest, DamagedLimitsAreKeptAsRead) {
  // The range is only a shortcut for searches; one bad /Limits must not
  // make the names below it unreachable.
  for (const char* limits : {"[(a)]", "[/a /b]", "(a)", "[(a) (b) (c)]"}) {
    NameNode node(*doc, Parse(std::string("<< /Names [(a) 3 0 R] /Limits ") + limits + " >>"));
    EXPECT_TRUE(node.Limits.empty()) << limits;
    EXPECT_EQ(1u, node.Names.size());
    EXPECT_EQ(std::string("<< /Names [(a) 3 0 R] /Limits ") + Text(Parse(limits)) + " >>", Text(node.SaveSerialize()))
        << limits;
  }
  // Setting limits replaces the kept value.
  NameNode node(*doc, Parse("<< /Names [(a) 3 0 R] /Limits [(a)] >>"));
  node.Limits = {"a", "a"};
  EXPECT_EQ("<< /Names [(a) 3 0 R] /Limits [(a) (a)] >>", Text(node.SaveSerialize()));
  node.Limits = {"a"};
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { node.SaveSerialize(); }));
}

TEST_F(TreeNodesTest, AnEntryWhoseValueDidNotBindIsWrittenAsRead) {
  // A number, and a direct dictionary its class refuses to build, among good
  // entries: the node reads, and saving gives back what was read.
  NameNode node(*doc, Parse("<< /Names [(a) 12 (b) 3 0 R (c) [1 2]] >>"));
  ASSERT_EQ(3u, node.Names.size());
  EXPECT_TRUE(node.Names[0].Value.IsEmpty());
  EXPECT_FALSE(node.Names[1].Value.IsEmpty());
  EXPECT_TRUE(node.Names[2].Value.IsEmpty());
  EXPECT_EQ("<< /Names [(a) 12 (b) 3 0 R (c) [1 2]] >>", Text(node.SaveSerialize()));
  // A value the program sets replaces the kept one.
  node.Names[0].Value = TestDictionaryPtr(*doc, RefTo(4), false);
  EXPECT_EQ("<< /Names [(a) 4 0 R (b) 3 0 R (c) [1 2]] >>", Text(node.SaveSerialize()));
  // Once entries are added the positions no longer hold: an entry without a
  // value then has nothing to write.
  node.Names.push_back({"d", TestDictionaryPtr()});
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { node.SaveSerialize(); }));
  NameNode fresh;
  fresh.Names.push_back({"x", TestDictionaryPtr()});
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { fresh.SaveSerialize(); }));
}

TEST_F(TreeNodesTest, OtherEntriesOfANodeAreKept) {
  NameNode node(*doc, Parse("<< /Type /Names /Names [(a) 3 0 R] /Extra [1] >>"));
  EXPECT_EQ("<< /Names [(a) 3 0 R] /Type /Names /Extra [1] >>", Text(node.SaveSerialize()));
}

TEST_F(TreeNodesTest, DestinationNodesTakeEitherClass) {
  DestNode node(*doc, Parse("<< /Names [(d1) [3 0 R /Fit] (d2) << /D [3 0 R /Fit] >> (d3) 7 0 R] >>"));
  ASSERT_EQ(3u, node.Names.size());
  EXPECT_FALSE(node.Names[0].Value1.IsEmpty());
  EXPECT_TRUE(node.Names[0].Value2.IsEmpty());
  EXPECT_TRUE(node.Names[1].Value1.IsEmpty());
  EXPECT_FALSE(node.Names[1].Value2.IsEmpty());
  EXPECT_TRUE(node.Names[2].Value1.IsIndirect()); // a reference to an array
  EXPECT_EQ("<< /Names [(d1) [3 0 R /Fit] (d2) << /D [3 0 R /Fit] >> (d3) 7 0 R] >>", Text(node.SaveSerialize()));
  // A value neither class takes (a number, a reference to nothing) keeps the
  // tree readable and is written back as read.
  DestNode damaged(*doc, Parse("<< /Names [(d) 5 (e) 99 0 R (f) [3 0 R /Fit]] >>"));
  ASSERT_EQ(3u, damaged.Names.size());
  EXPECT_TRUE(damaged.Names[0].Value1.IsEmpty() && damaged.Names[0].Value2.IsEmpty());
  EXPECT_TRUE(damaged.Names[1].Value1.IsEmpty() && damaged.Names[1].Value2.IsEmpty());
  EXPECT_FALSE(damaged.Names[2].Value1.IsEmpty());
  EXPECT_EQ("<< /Names [(d) 5 (e) 99 0 R (f) [3 0 R /Fit]] >>", Text(damaged.SaveSerialize()));
}

TEST_F(TreeNodesTest, NumberTreeNodes) {
  NumberNode node(*doc, Parse("<< /Nums [0 << /S /D >> 5 3 0 R 7] /Limits [0 5.5] >>"));
  ASSERT_EQ(2u, node.Nums.size()); // the odd last element is ignored
  EXPECT_EQ(5, node.Nums[1].Key.GetInteger());
  EXPECT_FALSE(node.Nums[1].Value.IsLoaded());
  ASSERT_EQ(2u, node.Limits.size());
  EXPECT_TRUE(node.Limits[0].IsReal()); // held as a float; an integral one is written as an integer
  EXPECT_EQ("<< /Nums [0 << /S /D >> 5 3 0 R] /Limits [0 5.5] >>", Text(node.SaveSerialize()));

  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { NumberNode(*doc, Parse("<< /Nums [(0) 3 0 R] >>")); }));
  NumberNode keyByReference(*doc, Parse("<< /Nums [9 0 R 3 0 R] >>"));
  EXPECT_EQ(9, keyByReference.Nums[0].Key.GetInteger());
  EXPECT_FALSE(keyByReference.Nums[0].Key.IsReal());
  // A key by reference to a string fails the number conversion, not the
  // syntax of the array.
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { NumberNode(*doc, Parse("<< /Nums [8 0 R 3 0 R] >>")); }));

  NumberNode badLimits(*doc, Parse("<< /Nums [1 3 0 R] /Limits [(1) 2] >>"));
  EXPECT_TRUE(badLimits.Limits.empty());
  EXPECT_EQ("<< /Nums [1 3 0 R] /Limits [(1) 2] >>", Text(badLimits.SaveSerialize()));
  badLimits.Nums[0].Value = TestDictionaryPtr();
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { badLimits.SaveSerialize(); }));
}

// ---- walks over whole trees ----

std::vector<std::string> KeysInWalkOrder(const ADP::Memory::SwapablePtr<NameNode>& root) {
  std::vector<std::string> keys;
  ADP::WalkTree(root, [&](const ADP::Memory::SwapablePtr<NameNode>& node, size_t) {
    for (const NameNode::Entry& entry : node->Names)
      keys.push_back(entry.Key);
    return true;
  });
  return keys;
}

TEST(TreeWalkTest, VisitsEveryNodeOnceInOrder) {
  auto doc = DocumentWith({{3, "<< /Kids [4 0 R 5 0 R] >>"},
                           {4, "<< /Kids [6 0 R 7 0 R] >>"},
                           {5, "<< /Names [(e) 9 0 R] >>"},
                           {6, "<< /Names [(a) 9 0 R (b) 9 0 R] >>"},
                           {7, "<< /Names [(c) 9 0 R] /Kids [<< /Names [(d) 9 0 R] >>] >>"},
                           {9, "<< >>"}});
  const ADP::Memory::SwapablePtr<NameNode> root(*doc, RefTo(3), false);
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d", "e"}), KeysInWalkOrder(root));
  // Ending early.
  size_t visited = 0;
  EXPECT_FALSE(ADP::WalkTree(root, [&](const ADP::Memory::SwapablePtr<NameNode>&, size_t) { return ++visited < 2; }));
  EXPECT_EQ(2u, visited);
  EXPECT_TRUE(ADP::WalkTree(ADP::Memory::SwapablePtr<NameNode>(), [](const ADP::Memory::SwapablePtr<NameNode>&, size_t) { return true; }));
}

TEST(TreeWalkTest, CyclesAndSharedNodesAreRefused) {
  auto doc = DocumentWith({{3, "<< /Kids [4 0 R] >>"},
                           {4, "<< /Kids [3 0 R] >>"},
                           {5, "<< /Kids [6 0 R 6 0 R] >>"},
                           {6, "<< /Names [(a) 3 0 R] >>"}});
  EXPECT_EQ(Code(ERR_PDF_STRUCTURE), CodeOf([&] { KeysInWalkOrder(ADP::Memory::SwapablePtr<NameNode>(*doc, RefTo(3), false)); }));
  EXPECT_EQ(Code(ERR_PDF_STRUCTURE), CodeOf([&] { KeysInWalkOrder(ADP::Memory::SwapablePtr<NameNode>(*doc, RefTo(5), false)); }));
}

TEST(TreeWalkTest, DeepChainsEndInAnError) {
  std::map<COS::ObjNo, std::string> chain;
  const COS::ObjNo depth = ADP::MaxTreeDepth + 10;
  for (COS::ObjNo n = 3; n < 3 + depth; ++n)
    chain[n] = "<< /Kids [" + std::to_string(n + 1) + " 0 R] >>";
  chain[3 + depth] = "<< /Names [(deep) 3 0 R] >>";
  auto doc = DocumentWith(chain);
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { KeysInWalkOrder(ADP::Memory::SwapablePtr<NameNode>(*doc, RefTo(3), false)); }));
  // Within the bound the same chain is walked to its leaf.
  const ADP::Memory::SwapablePtr<NameNode> shallow(*doc, RefTo(3 + depth - ADP::MaxTreeDepth), false);
  EXPECT_EQ((std::vector<std::string>{"deep"}), KeysInWalkOrder(shallow));
}

TEST(TreeWalkTest, NumberTreesWalkTheSameWay) {
  auto doc = DocumentWith({{3, "<< /Kids [4 0 R] >>"}, {4, "<< /Nums [0 5 0 R 3 5 0 R] >>"}, {5, "<< /S /D >>"}});
  std::vector<int64_t> keys;
  ADP::WalkTree(ADP::Memory::SwapablePtr<NumberNode>(*doc, RefTo(3), false), [&](const ADP::Memory::SwapablePtr<NumberNode>& node, size_t depth) {
    for (const NumberNode::Entry& entry : node->Nums)
      keys.push_back(entry.Key.GetInteger() + int64_t(depth) * 100);
    return true;
  });
  EXPECT_EQ((std::vector<int64_t>{100, 103}), keys);
}

} // namespace TreeNodesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
