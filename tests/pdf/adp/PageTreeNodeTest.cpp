// The page tree node: recognised by the page tree's rule, its required keys,
// kids read as nodes or pages (others kept as read, never turned into null
// kids), and /Count values that cannot be right recounted when written.
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_PageTreeNode.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/TypedWalker.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace PageTreeNodeTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_PageTreeNode;
using ADP::Dictionary_PageTreeNodePtr;
using ADP::Document;

struct PageTreeWarnings {
  PageTreeWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~PageTreeWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

// The class names of the pointers a walk reaches, in order.
struct PageTreeClassRecorder : ADP::TypedWalker {
  void Reach(const ADP::Memory::SwapablePtrBase&, const ADP::TypedOps& ops) override {
    names.push_back(ADP::TypedClassName(ops.type));
  }
  std::vector<std::string> names;
};

class PageTreeNodeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 3, 4: pages; 5: a node of two pages; 6: a catalog-like dictionary;
    // 7: a number; 8: the array of kids 3 and 4; 9, 10: nodes that hold
    // each other with counts that cannot be right.
    doc = DocumentWith({{3, "<< /Type /Page /Parent 5 0 R >>"},
                        {4, "<< /Type /Page /Parent 5 0 R >>"},
                        {5, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>"},
                        {6, "<< /Type /Outlines >>"},
                        {7, "12"},
                        {8, "[3 0 R 4 0 R]"},
                        {9, "<< /Type /Pages /Kids [10 0 R 3 0 R] /Count -1 >>"},
                        {10, "<< /Type /Pages /Kids [9 0 R 4 0 R] /Count -7 >>"},
                        {11, "<< /Kids [3 0 R] /Count 1 >>"},
                        {12, "<< /MediaBox [0 0 1 1] >>"}});
    warnings.texts.clear();
  }
  std::unique_ptr<Dictionary_PageTreeNode> Read(const std::string& text) {
    return std::make_unique<Dictionary_PageTreeNode>(*doc, Parse(text));
  }
  // The code text; any data in the record shows as "+data".
  std::string ReadError(const std::string& text) {
    return CodeAndDataOf([&] { Read(text); });
  }

  std::unique_ptr<Document> doc;
  PageTreeWarnings warnings;
};

TEST_F(PageTreeNodeTest, EmptyNodeWritesTypeKidsAndCount) {
  auto node = Read("<< /Type /Pages /Kids [] /Count 0 >>");
  EXPECT_TRUE(node->Kids.empty());
  EXPECT_EQ(0u, node->Count);
  EXPECT_TRUE(node->Parent.IsEmpty());
  EXPECT_EQ("<< /Type /Pages /Kids [] /Count 0 >>", Text(node->SaveSerialize()));

  Dictionary_PageTreeNode fresh;
  EXPECT_EQ("<< /Type /Pages /Kids [] /Count 0 >>", Text(fresh.SaveSerialize()));
  EXPECT_TRUE(warnings.texts.empty());
}

TEST_F(PageTreeNodeTest, DictionariesThatAreNoUsableNodeFail) {
  const struct {
    const char* text;
    const char* code;
  } cases[] = {
      {"<< /Type /Pages /Kids [] >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"<< /Type /Pages /Count 0 >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"<< /Type /Pages /Kids [] /Count [1] >>", "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Type /Pages /Kids [] /Count (2) >>", "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Type /Pages /Kids 3 /Count 0 >>", "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Type /Pages /Kids 7 0 R /Count 0 >>", "MUZ::ERR_PDF_SYNTAX"},
      // A /Contents makes a /Pages a page; kids given by reference do not
      // make a /Page a node; another /Type is neither.
      {"<< /Type /Pages /Kids [] /Count 0 /Contents 3 0 R >>", "MUZ::ERR_INCONSISTENCY"},
      {"<< /Type /Page /Kids 8 0 R /Count 2 >>", "MUZ::ERR_INCONSISTENCY"},
      {"<< /Type /Catalog /Kids [] /Count 0 >>", "MUZ::ERR_INCONSISTENCY"},
      {"<< /Type /Outlines /Kids [] /Count 0 >>", "MUZ::ERR_INCONSISTENCY"},
      {"<< /Count 0 >>", "MUZ::ERR_INCONSISTENCY"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.code, ReadError(c.text)) << c.text;
  EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", CodeOf([&] { Dictionary_PageTreeNode(*doc, Parse("[1 2]")); }));
}

TEST_F(PageTreeNodeTest, NodesAreRecognisedByThePageTreeRule) {
  // A /Page with direct kids is a node; so is a dictionary that misspells
  // the key as /Types. Both are written with /Type first.
  auto page = Read("<< /Type /Page /Kids [3 0 R] /Count 1 >>");
  ASSERT_EQ(1u, page->Kids.size());
  EXPECT_EQ("<< /Type /Page /Kids [3 0 R] /Count 1 >>", Text(page->SaveSerialize())); // /Type kept as read
  auto misspelt = Read("<< /Types /Pages /Kids [4 0 R] /Count 1 >>");
  EXPECT_EQ("<< /Type /Pages /Kids [4 0 R] /Count 1 /Types /Pages >>", Text(misspelt->SaveSerialize()));
  // Without a usable /Type, kids make a node (a page takes the others).
  auto untyped = Read("<< /Kids [3 0 R] /Count 1 >>");
  EXPECT_EQ("<< /Type /Pages /Kids [3 0 R] /Count 1 >>", Text(untyped->SaveSerialize()));
  auto typeNotName = Read("<< /Type (Pages) /Kids [3 0 R] /Count 1 >>");
  EXPECT_EQ("<< /Type (Pages) /Kids [3 0 R] /Count 1 >>", Text(typeNotName->SaveSerialize()));

  // The creator binds only what the rule calls a node.
  const struct {
    COS::ConstObjectPtr value;
    bool bound;
  } creator[] = {
      {Parse("<< /Type /Pages /Kids [] /Count 0 >>"), true},
      {Parse("<< /Type /Pages /Kids [] /Count 0 /Contents 3 0 R >>"), false},
      {Parse("<< /Type /Page >>"), false},
      {Parse("<< /Count 0 >>"), false},
      {Parse("<< /Kids [] /Count 0 >>"), true},
      {Parse("<< /Type /Outlines /Kids [] >>"), false},
      {Parse("12"), false},
      {RefTo(5), true},
      {RefTo(6), true}, // unread with the check off: fails on first use
  };
  for (const auto& c : creator)
    EXPECT_EQ(c.bound, !Dictionary_PageTreeNodePtr(*doc, c.value, false).IsEmpty()) << Text(c.value);
  EXPECT_FALSE(Dictionary_PageTreeNodePtr(*doc, RefTo(5), true).IsEmpty());
  EXPECT_TRUE(Dictionary_PageTreeNodePtr(*doc, RefTo(3), true).IsEmpty());
  EXPECT_TRUE(Dictionary_PageTreeNodePtr(*doc, RefTo(6), true).IsEmpty());
  Dictionary_PageTreeNodePtr outlines(*doc, RefTo(6), false);
  EXPECT_EQ("MUZ::ERR_INCONSISTENCY", CodeOf([&] { (void)outlines->Count; }));
}

TEST_F(PageTreeNodeTest, KidsAreNodesOrPagesAndOthersAreKeptAsRead) {
  auto node = Read("<< /Type /Pages /Parent 9 0 R /Kids [3 0 R 5 0 R 99 0 R 6 0 R 7 /X] /Count 3 /Private (p) >>");
  ASSERT_EQ(6u, node->Kids.size());
  EXPECT_TRUE(node->Kids[0].first.IsEmpty());
  EXPECT_FALSE(node->Kids[0].second.IsEmpty()); // a page
  EXPECT_FALSE(node->Kids[1].first.IsEmpty());  // a node
  EXPECT_FALSE(node->Kids[1].first.IsLoaded()); // classified, not built
  for (size_t i = 2; i < 6; ++i)
    EXPECT_TRUE(node->Kids[i].first.IsEmpty() && node->Kids[i].second.IsEmpty()) << i;
  EXPECT_EQ(9u, node->Parent.GetObjID().number);
  // Unchanged: everything as read, the missing object and the others included.
  EXPECT_EQ("<< /Type /Pages /Parent 9 0 R /Kids [3 0 R 5 0 R 99 0 R 6 0 R 7 /X] /Count 3 /Private (p) >>",
            Text(node->SaveSerialize()));

  // Removing a kid: the elements that are no kids are left out, never
  // written as null; the private key stays.
  node->Kids.erase(node->Kids.begin() + 1);
  node->Count = 1;
  EXPECT_EQ("<< /Type /Pages /Parent 9 0 R /Kids [3 0 R] /Count 1 /Private (p) >>", Text(node->SaveSerialize()));

  // Kids without /Type are told apart by their keys.
  auto untyped = Read("<< /Type /Pages /Kids [11 0 R 12 0 R] /Count 2 >>");
  ASSERT_EQ(2u, untyped->Kids.size());
  EXPECT_FALSE(untyped->Kids[0].first.IsEmpty());
  EXPECT_FALSE(untyped->Kids[1].second.IsEmpty());

  // Kids given as a reference to an array are read through it.
  auto byReference = Read("<< /Type /Pages /Kids 8 0 R /Count 2 >>");
  ASSERT_EQ(2u, byReference->Kids.size());
  EXPECT_FALSE(byReference->Kids[1].second.IsEmpty());
  EXPECT_EQ("<< /Type /Pages /Kids 8 0 R /Count 2 >>", Text(byReference->SaveSerialize()));
}

TEST_F(PageTreeNodeTest, AddedKidsAreWrittenInOrder) {
  Dictionary_PageTreeNode node;
  Dictionary_PageTreeNode::KidList::value_type page{{},
                                              ADP::Memory::SwapablePtr<ADP::Dictionary_Page>(*doc, RefTo(4), false)};
  Dictionary_PageTreeNode::KidList::value_type inner{Dictionary_PageTreeNodePtr(*doc, RefTo(5), false), {}};
  Dictionary_PageTreeNode::KidList::value_type empty{};
  node.Kids.push_back(page);
  node.Kids.push_back(empty); // an item the program left empty is no kid
  node.Kids.push_back(inner);
  node.Count = 3;
  EXPECT_EQ("<< /Type /Pages /Kids [4 0 R 5 0 R] /Count 3 >>", Text(node.SaveSerialize()));
}

TEST_F(PageTreeNodeTest, CountsThatCannotBeRightAreRecountedOnWrite) {
  const struct {
    const char* text;
    uint32_t stored;
    const char* written;
  } cases[] = {
      // Unchanged plausible counts come back as read.
      {"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", 2, "2"},
      {"<< /Type /Pages /Kids [5 0 R] /Count 2 >>", 2, "2"},
      // Negative: the low 32 bits are kept in the member; written recounted.
      {"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count -1 >>", 4294967295u, "2"},
      {"<< /Type /Pages /Kids [3 0 R 5 0 R] /Count -5 >>", 4294967291u, "3"},
      // More pages than the file has objects.
      {"<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2000000000 >>", 2000000000u, "3"},
      {"<< /Type /Pages /Kids [5 0 R] /Count 99999999999 >>", static_cast<uint32_t>(99999999999ull & 0xFFFFFFFF), "2"},
      // Fewer pages than its own page kids.
      {"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 1 >>", 1, "2"},
      // A kid whose count is wrong too is counted through its own kids.
      {"<< /Type /Pages /Kids [9 0 R] /Count -3 >>", 4294967293u, "2"},
  };
  for (const auto& c : cases) {
    auto node = Read(c.text);
    EXPECT_EQ(c.stored, node->Count) << c.text;
    COS::ConstObjectPtr written = node->SaveSerialize();
    EXPECT_EQ(c.written, Text(written->dictionary.Get("Count"))) << c.text;
  }

  // A count the program sets is written as set when it can be right.
  auto node = Read("<< /Type /Pages /Kids [3 0 R 5 0 R] /Count -1 >>");
  node->Count = 7;
  EXPECT_FALSE(node->IsCountImplausible());
  EXPECT_EQ("7", Text(node->SaveSerialize()->dictionary.Get("Count")));
  node->Count = static_cast<uint32_t>(-2);
  EXPECT_EQ("3", Text(node->SaveSerialize()->dictionary.Get("Count")));
  EXPECT_FALSE(warnings.texts.empty());
}

TEST_F(PageTreeNodeTest, RecountingStopsAtCycles) {
  // 9 and 10 hold each other, both with wrong counts: each counts its page
  // and what the other holds below it without going round.
  Dictionary_PageTreeNodePtr nine(*doc, RefTo(9), false);
  EXPECT_TRUE(nine->IsCountImplausible());
  EXPECT_EQ(2u, nine->CountPages());
  auto self = Read("<< /Type /Pages /Kids [9 0 R 10 0 R] /Count -1 >>");
  EXPECT_EQ(4u, self->CountPages());
}

TEST(PageTreeNodeSharedTest, RecountingOfATreeSharingNodesAtEveryLevelEnds) {
  // Node k lists node k+1 twice, 40 levels deep, every count wrong: a full
  // walk would visit 2^40 nodes. The recount ends within its visit bound.
  std::map<COS::ObjNo, std::string> objects;
  const COS::ObjNo first = 20, levels = 40;
  for (COS::ObjNo k = first; k < first + levels; ++k) {
    const std::string kid = std::to_string(k + 1) + " 0 R";
    objects[k] = "<< /Type /Pages /Kids [" + kid + " " + kid + "] /Count -1 >>";
  }
  objects[first + levels] = "<< /Type /Page >>";
  auto doc = DocumentWith(objects);
  Dictionary_PageTreeNodePtr top(*doc, RefTo(first), false);
  ASSERT_TRUE(top->IsCountImplausible());
  const uint32_t counted = top->CountPages();
  EXPECT_GT(counted, 0u);
  EXPECT_LE(counted, uint32_t(1) << 20);
}

TEST_F(PageTreeNodeTest, InheritableAttributesAreReadLeniently) {
  auto node = Read("<< /Type /Pages /Kids [] /Count 0 /MediaBox [0 0 612] /CropBox [0 0 100 200] /Rotate 90 "
                   "/Resources << /ProcSet [/PDF] >> >>");
  EXPECT_TRUE(node->MediaBox.IsEmpty()); // three numbers: refused
  EXPECT_FALSE(node->CropBox.IsEmpty());
  EXPECT_FALSE(node->Rotate.IsEmpty());
  EXPECT_FALSE(node->Resources.IsEmpty());
  EXPECT_EQ(1u, warnings.texts.size());
  // Keys in the class's order; the refused box written back as read.
  EXPECT_EQ("<< /Type /Pages /Kids [] /Count 0 /Resources << /ProcSet [/PDF] >> /MediaBox [0 0 612] "
            "/CropBox [0 0 100 200] /Rotate 90 >>",
            Text(node->SaveSerialize()));
}

TEST_F(PageTreeNodeTest, WalkReachesEveryTypedMember) {
  auto node = Read("<< /Type /Pages /Parent 5 0 R /Kids [3 0 R 5 0 R 99 0 R] /Count 3 /MediaBox [0 0 1 1] "
                   "/Resources << /Font << /F1 << /Subtype /Type1 /BaseFont /Courier >> >> >> /Rotate 0 >>");
  PageTreeClassRecorder recorder;
  ADP::WalkTypedMembers(*node, recorder);
  const std::vector<std::string> expected = {"Dictionary_PageTreeNode", "Dictionary_Page", "Dictionary_PageTreeNode",
                                             "Dictionary_Resource",     "Rectangle",       "Integer"};
  EXPECT_EQ(expected, recorder.names);

  PageTreeClassRecorder inner;
  ADP::WalkTypedMembers(*node->Resources, inner);
  EXPECT_EQ(std::vector<std::string>{"Dictionary_Font"}, inner.names);
}

TEST(PageTreeNodeFileTest, SavedTreeHasAUsableCountAndNoNullKids) {
  if (AdpTestSupport::Run("qpdf --version") != 0) {
    GTEST_SKIP() << "qpdf not installed";
  }
  // The root counts -1 pages and holds an object that is no kid; page 5 is
  // not in the tree yet.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count -1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>");
  b.Add(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  b.Add(5, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>");
  const std::string folder = WorkDir("pagetree");
  const std::string source = folder + "/tree.pdf";
  const std::string target = folder + "/saved.pdf";
  WriteFile(source, b.Build());

  auto doc = OpenTypedFile(source, 10, nullptr, true);
  Dictionary_PageTreeNodePtr root(doc->GetObjectPtr(COS::ObjID(2, 0)));
  root.MarkModified();
  ASSERT_EQ(2u, root->Kids.size());
  Dictionary_PageTreeNode::KidList::value_type added{{},
                                               ADP::Memory::SwapablePtr<ADP::Dictionary_Page>(*doc, RefTo(5), false)};
  root->Kids.push_back(added);
  root->Kids.push_back(Dictionary_PageTreeNode::KidList::value_type{}); // left empty by mistake
  doc->SetFullSave();
  doc->SaveToFile(Wide(target), nullptr);

  EXPECT_EQ(0, AdpTestSupport::Run("qpdf --check '" + target + "'"));
  std::string pages;
  AdpTestSupport::Run("qpdf --show-npages '" + target + "'", &pages);
  EXPECT_EQ("3\n", pages);
  std::string object;
  AdpTestSupport::Run("qpdf --show-object=2 '" + target + "'", &object);
  EXPECT_NE(std::string::npos, object.find("/Count 3")) << object;
  EXPECT_EQ(std::string::npos, object.find("null")) << object;
}

} // namespace PageTreeNodeTestDetail
} // namespace MUZ
} // namespace Brevanteclor
