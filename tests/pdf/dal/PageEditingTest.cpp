// Page-tree bookkeeping, inherited attributes, and adding, deleting and
// moving pages: the page list and the tree stay in step, every edit can be
// undone and redone, and what is saved (incrementally and fully) passes the
// peer tools.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Integer.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/PageTree.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;
namespace AT = AdpTestSupport;

ADP::Dictionary_PageTreeNodePtr TreeRoot(const DAL::Document& document) { return document.GetCore()->GetCatalog()->Pages; }

ADP::Dictionary_PageTreeNodePtr Node(const DAL::Document& document, size_t kid) {
  return TreeRoot(document)->Kids[kid].first;
}

// Saves incrementally in place and fully into a second file; both must pass
// qpdf --check and show the expected page count to pdfinfo and to a reopen.
void ExpectSavesCleanly(DAL::Document& document, const std::string& path, const std::vector<int>& widths) {
  const std::string full = WorkDir("full") + "/full.pdf";
  document.Save(nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(path, &output)) << output;
  EXPECT_EQ(PdfinfoPages(path), static_cast<int>(widths.size()));
  EXPECT_EQ(Widths(*OpenDocumentFile(path)), widths);
  document.GetCore()->GetDocument().SetFullSave();
  document.SaveTo(FileStream(full, true), nullptr);
  EXPECT_TRUE(QpdfCheck(full, &output)) << output;
  EXPECT_EQ(PdfinfoPages(full), static_cast<int>(widths.size()));
  EXPECT_EQ(Widths(*OpenDocumentFile(full)), widths);
}

TEST(DalPageTree, CountsUpdatesAndEmptyNodes) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(TwoLeafDocument(), path);
  const DAL::Core::Ptr core = document->GetCore();
  EXPECT_EQ(DAL::GetPagesCount(TreeRoot(*document)), 5u);
  EXPECT_EQ(DAL::GetPagesCount(Node(*document, 1)), 3u);
  EXPECT_EQ(CodeOf([&] { DAL::GetPagesCount(ADP::Dictionary_PageTreeNodePtr()); }), "MUZ::ERR_WRONG_PARAM");
  {
    // A kid that is neither node nor page: the damaged node is named.
    ADP::Dictionary_PageTreeNodePtr damaged = Node(*document, 1);
    damaged->Kids.push_back(ADP::Dictionary_PageTreeNode::KidList::value_type());
    const COS::ObjID id = damaged.GetObjID();
    try {
      DAL::GetPagesCount(TreeRoot(*document));
      ADD_FAILURE() << "a kid that is neither node nor page was counted";
    } catch (const KOB::Errors& errors) {
      ASSERT_FALSE(errors.empty());
      EXPECT_EQ(errors.back().GetCode(), "MUZ::ERR_PDF_STRUCTURE");
      EXPECT_EQ(errors.back().GetData1(), std::to_wstring(id.number));
      EXPECT_EQ(errors.back().GetData2(), std::to_wstring(id.generation));
    }
    damaged->Kids.pop_back();
  }

  // Delta 0 does nothing, even without a node; the stop node stops at once.
  EXPECT_EQ(CodeOf([&] { DAL::UpdatePageTreeCounts(core, 0, ADP::Dictionary_PageTreeNodePtr(), {}); }), "");
  EXPECT_EQ(CodeOf([&] { DAL::UpdatePageTreeCounts(nullptr, 1, Node(*document, 0), {}); }), "MUZ::ERR_WRONG_PARAM");
  DAL::UpdatePageTreeCounts(core, 1, Node(*document, 0), Node(*document, 0));
  EXPECT_EQ(Node(*document, 0)->Count, 2u);
  DAL::UpdatePageTreeCounts(core, 1, Node(*document, 0), {});
  EXPECT_EQ(Node(*document, 0)->Count, 3u);
  EXPECT_EQ(TreeRoot(*document)->Count, 6u);
  EXPECT_TRUE(document->IsModified());
  // A count that would drop below 0 is recounted; ancestors still drop.
  Node(*document, 1)->Count = 0;
  DAL::UpdatePageTreeCounts(core, -1, Node(*document, 1), {});
  EXPECT_EQ(Node(*document, 1)->Count, 3u);
  EXPECT_EQ(TreeRoot(*document)->Count, 5u);

  // A node with kids stays; an emptied one goes; an empty root cannot.
  document->DeleteEmptyNodes(Node(*document, 0));
  EXPECT_EQ(TreeRoot(*document)->Kids.size(), 2u);
  ADP::Dictionary_PageTreeNodePtr leaf = Node(*document, 0);
  leaf->Kids.clear();
  document->DeleteEmptyNodes(leaf);
  EXPECT_EQ(TreeRoot(*document)->Kids.size(), 1u);
  ADP::Dictionary_PageTreeNodePtr root = TreeRoot(*document);
  root->Kids.clear();
  EXPECT_EQ(CodeOf([&] { document->DeleteEmptyNodes(root); }), "MUZ::ERR_INCONSISTENCY");
}

TEST(DalInheritedAttributes, NearestAncestorWinsAndTheDefaultIsFresh) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 3 /Rotate 180 /Resources << /Font << >> >> >>");
  b.Add(3, "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R] /Count 3 /Resources 9 0 R /CropBox [1 1 50 50] >>");
  b.Add(4, "<< /Type /Pages /Parent 3 0 R /Kids [10 0 R 11 0 R 12 0 R] /Count 3 >>");
  b.Add(9, "<< /XObject << >> >>");
  b.Add(10, "<< /Type /Page /Parent 4 0 R /Rotate 90 >>");
  b.Add(11, "<< /Type /Page /Parent 4 0 R /MediaBox [0 0 300 400] /CropBox [0 0 10 10] >>");
  b.Add(12, "<< /Type /Page >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Core::PagesADP& pages = document->GetCore()->GetPages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(DAL::GetInheritedRotate(pages[0])->value, 90);
  EXPECT_EQ(DAL::GetInheritedRotate(pages[1])->value, 180);
  // The grandparent's resources, not the root's; shared, not copied.
  EXPECT_TRUE(DAL::GetInheritedResources(pages[0]) == Node(*document, 0)->Resources);
  EXPECT_EQ(DAL::GetInheritedCropBox(pages[0])->right.GetDouble(), 50);
  EXPECT_EQ(DAL::GetInheritedCropBox(pages[1])->right.GetDouble(), 10);
  const ADP::RectanglePtr first = DAL::GetInheritedMediaBox(pages[0]);
  const ADP::RectanglePtr second = DAL::GetInheritedMediaBox(pages[0]);
  EXPECT_EQ(first->right.GetDouble(), 612);
  EXPECT_EQ(first->top.GetDouble(), 792);
  EXPECT_FALSE(first == second);
  // No parent: nothing inherited.
  EXPECT_FALSE(DAL::GetInheritedResources(pages[2]));
  EXPECT_FALSE(DAL::GetInheritedCropBox(pages[2]));
  EXPECT_FALSE(DAL::GetInheritedRotate(pages[2]));
  EXPECT_FALSE(document->IsModified() && document->GetCore()->GetDocument().GetUndoSteps() > 0);
}

TEST(DalInheritedAttributes, ParentChainThatLoopsEnds) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Parent 3 0 R /Kids [10 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Pages /Parent 2 0 R /Kids [] /Count 0 >>");
  b.Add(10, "<< /Type /Page /Parent 2 0 R >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  ASSERT_EQ(document->GetPagesCount(), 1u);
  EXPECT_FALSE(DAL::GetInheritedRotate(document->GetCore()->GetPages()[0]));
  EXPECT_EQ(DAL::GetInheritedMediaBox(document->GetCore()->GetPages()[0])->right.GetDouble(), 612);
}

TEST(DalAddPage, PlacesAndRangeErrors) {
  struct Case {
    uint32_t at;
    std::vector<int> widths;
    size_t node;      // leaf node that must hold the new page
    size_t leafCount; // its count afterwards
  };
  const std::vector<Case> cases = {
      {1, {612, 101, 102, 103, 104, 105}, 0, 3},
      {3, {101, 102, 612, 103, 104, 105}, 1, 4},
      {5, {101, 102, 103, 104, 612, 105}, 1, 4},
      {6, {101, 102, 103, 104, 105, 612}, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(TwoLeafDocument(), path);
    document->TakeSnapshot();
    const DAL::Page::Ptr page = document->AddPage(c.at);
    EXPECT_EQ(page->GetPageNo(), c.at);
    EXPECT_EQ(Widths(*document), c.widths);
    EXPECT_TRUE(page->GetDictionary()->Parent == Node(*document, c.node));
    EXPECT_EQ(Node(*document, c.node)->Count, c.leafCount);
    EXPECT_EQ(TreeRoot(*document)->Count, 6u);
    // What a blank page holds.
    const ADP::Dictionary_PagePtr& dictionary = page->GetDictionary();
    EXPECT_TRUE(dictionary.IsIndirect());
    EXPECT_TRUE(dictionary->Contents_Stream.IsIndirect());
    EXPECT_TRUE(dictionary->Resources && dictionary->Resources.IsDirect());
    EXPECT_EQ(dictionary->CropBox->top.GetDouble(), 792);
    EXPECT_EQ(dictionary->Rotate->value, 0);
    document->Undo(true);
    EXPECT_EQ(Widths(*document), (std::vector<int>{101, 102, 103, 104, 105}));
    EXPECT_EQ(TreeRoot(*document)->Count, 5u);
    document->Redo();
    ExpectSavesCleanly(*document, path, c.widths);
  }
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FlatDocument({300}), path);
  EXPECT_EQ(CodeOf([&] { document->AddPage(3); }), "MUZ::ERR_OUT_OF_RANGE");
  EXPECT_EQ(DataOf([&] { document->AddPage(3); }, 1), "3");
  EXPECT_EQ(DataOf([&] { document->AddPage(0); }, 1), "0");
  EXPECT_EQ(document->GetPagesCount(), 1u);
}

// A page added first goes before every kid of the first page's node, one
// added last after every kid of the last page's node, whatever else those
// kids hold (here empty nodes).
TEST(DalAddPage, EndsGoBeforeOrAfterAllKidsOfTheirNode) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 101 0 R 102 0 R 4 0 R] /Count 2 >>");
  b.Add(3, "<< /Type /Pages /Parent 2 0 R /Kids [] /Count 0 >>");
  b.Add(4, "<< /Type /Pages /Parent 2 0 R /Kids [] /Count 0 >>");
  b.Add(101, PageObject(2, 101));
  b.Add(102, PageObject(2, 102));
  struct Case {
    uint32_t at;
    size_t kid;
    std::vector<int> widths;
  };
  for (const Case& c : {Case{1, 0, {612, 101, 102}}, Case{2, 2, {101, 612, 102}}, Case{3, 4, {101, 102, 612}}}) {
    SCOPED_TRACE(c.at);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const DAL::Page::Ptr page = document->AddPage(c.at);
    EXPECT_EQ(Widths(*document), c.widths);
    ASSERT_EQ(TreeRoot(*document)->Kids.size(), 5u);
    EXPECT_TRUE(TreeRoot(*document)->Kids[c.kid].second == page->GetDictionary());
    EXPECT_EQ(TreeRoot(*document)->Count, 3u);
    ExpectSavesCleanly(*document, path, c.widths);
  }
}

TEST(DalMovePage, OrdersAndRanges) {
  struct Case {
    uint32_t from;
    uint32_t to;
    std::vector<int> widths;
  };
  const std::vector<Case> cases = {
      {1, 4, {102, 103, 104, 101, 105}}, {4, 2, {101, 104, 102, 103, 105}}, {3, 3, {101, 102, 103, 104, 105}},
      {5, 1, {105, 101, 102, 103, 104}}, {1, 5, {102, 103, 104, 105, 101}}, {2, 3, {101, 103, 102, 104, 105}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(TwoLeafDocument(), path);
    document->TakeSnapshot();
    document->MovePage(c.from, c.to);
    EXPECT_EQ(Widths(*document), c.widths);
    EXPECT_EQ(DAL::GetPagesCount(TreeRoot(*document)), 5u);
    EXPECT_EQ(TreeRoot(*document)->Count, 5u);
    for (size_t i = 0; i < TreeRoot(*document)->Kids.size(); ++i)
      EXPECT_EQ(Node(*document, i)->Count, DAL::GetPagesCount(Node(*document, i)));
    if (c.from != c.to) {
      document->Undo(true);
      EXPECT_EQ(Widths(*document), (std::vector<int>{101, 102, 103, 104, 105}));
      document->Redo();
    }
    ExpectSavesCleanly(*document, path, c.widths);
  }
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(TwoLeafDocument(), path);
  EXPECT_EQ(DataOf([&] { document->MovePage(2, 6); }, 1), "6");
  EXPECT_EQ(DataOf([&] { document->MovePage(0, 2); }, 1), "0");
  EXPECT_EQ(CodeOf([&] { document->MovePage(7, 9); }), "MUZ::ERR_OUT_OF_RANGE");
}

// Moved first, a page goes before every kid of the first page's node; moved
// last, after every kid of the last page's node (here empty nodes).
TEST(DalMovePage, EndsGoBeforeOrAfterAllKidsOfTheirNode) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 101 0 R 102 0 R 103 0 R 4 0 R] /Count 3 >>");
  b.Add(3, "<< /Type /Pages /Parent 2 0 R /Kids [] /Count 0 >>");
  b.Add(4, "<< /Type /Pages /Parent 2 0 R /Kids [] /Count 0 >>");
  for (int i = 1; i <= 3; ++i)
    b.Add(static_cast<COS::ObjNo>(100 + i), PageObject(2, 100 + i));
  struct Case {
    uint32_t from, to;
    size_t kid;
    std::vector<int> widths;
  };
  for (const Case& c : {Case{2, 1, 0, {102, 101, 103}}, Case{2, 3, 4, {101, 103, 102}}}) {
    SCOPED_TRACE(c.to);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const ADP::Dictionary_PagePtr page = document->GetCore()->GetPages()[c.from - 1];
    document->MovePage(c.from, c.to);
    EXPECT_EQ(Widths(*document), c.widths);
    ASSERT_EQ(TreeRoot(*document)->Kids.size(), 5u);
    EXPECT_TRUE(TreeRoot(*document)->Kids[c.kid].second == page);
    ExpectSavesCleanly(*document, path, c.widths);
  }
}

TEST(DalMovePage, PageTakesWhatItInheritedAtItsOldPlace) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 >>");
  b.Add(3, "<< /Type /Pages /Parent 2 0 R /Kids [10 0 R] /Count 1 /MediaBox [0 0 222 333] /Rotate 90 "
           "/Resources << /ProcSet [/PDF] >> >>");
  b.Add(4, "<< /Type /Pages /Parent 2 0 R /Kids [11 0 R 12 0 R] /Count 2 >>");
  b.Add(10, "<< /Type /Page /Parent 3 0 R >>");
  b.Add(11, PageObject(4, 101));
  b.Add(12, PageObject(4, 102));
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  document->TakeSnapshot();
  document->MovePage(1, 3);
  EXPECT_EQ(Widths(*document), (std::vector<int>{101, 102, 222}));
  // The only page of its leaf: the leaf is gone.
  EXPECT_EQ(TreeRoot(*document)->Kids.size(), 1u);
  const ADP::Dictionary_PagePtr moved = document->GetCore()->GetPages()[2];
  ASSERT_TRUE(moved->MediaBox);
  EXPECT_EQ(moved->MediaBox->top.GetDouble(), 333);
  EXPECT_EQ(moved->CropBox->top.GetDouble(), 333);
  EXPECT_EQ(moved->Rotate->value, 90);
  ASSERT_TRUE(moved->Resources);
  // A new dictionary of its own holding the same entries.
  EXPECT_TRUE(moved->Resources.IsDirect());
  EXPECT_FALSE(moved->Resources->ProcSet.empty());
  EXPECT_EQ(document->GetPage(3)->GetRotate(), 90);
  ExpectSavesCleanly(*document, path, {101, 102, 222});
  std::string info;
  AT::Run("pdfinfo -f 3 -l 3 '" + path + "'", &info);
  const size_t rot = info.find("rot:");
  ASSERT_NE(rot, std::string::npos) << info;
  EXPECT_EQ(info.substr(rot, info.find('\n', rot) - rot).find("90") != std::string::npos, true) << info;
}

// A page with content, an image used by it alone and one shared with page 2,
// a link annotation, a widget of a field, and outline items pointing at it.
std::string DocumentForDeletion(bool signedForm) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /Outlines 30 0 R /AcroForm << /Fields [40 0 R 42 0 R] " +
               std::string(signedForm ? "/SigFlags 3 " : "") + ">> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 >>");
  b.Add(3, "<< /Type /Pages /Parent 2 0 R /Kids [10 0 R 11 0 R] /Count 2 >>");
  b.Add(4, "<< /Type /Pages /Parent 2 0 R /Kids [12 0 R] /Count 1 >>");
  b.Add(10, "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 101 100] /Contents 20 0 R "
            "/Resources << /XObject << /Own 21 0 R /Shared 22 0 R /OwnForm 25 0 R /SharingForm 27 0 R >> >> "
            "/Annots [23 0 R 41 0 R] >>");
  b.Add(11, "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 102 100] /Contents 24 0 R "
            "/Resources << /XObject << /Shared 22 0 R >> >> /Annots [42 0 R 43 0 R] >>");
  b.Add(12, PageObject(4, 103));
  b.Add(20, PdfBuilder::Stream("", "q 10 0 0 10 0 0 cm /Own Do Q q /Shared Do Q"));
  b.Add(21, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
                               "/BitsPerComponent 8",
                               "A"));
  b.Add(22, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
                               "/BitsPerComponent 8",
                               "B"));
  b.Add(23, "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Dest [11 0 R /Fit] >>");
  b.Add(24, PdfBuilder::Stream("", "/Shared Do"));
  // A form using an image of its own, and one using the image page 2 draws.
  b.Add(25, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /XObject << /In 26 0 R >> >>",
                               "/In Do"));
  b.Add(26, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
                               "/BitsPerComponent 8",
                               "C"));
  b.Add(27, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /XObject << /S 22 0 R >> >>",
                               "/S Do"));
  b.Add(30, "<< /Type /Outlines /First 31 0 R /Last 35 0 R /Count 5 >>");
  b.Add(31, "<< /Title (to page 1) /Parent 30 0 R /Next 32 0 R /Dest [10 0 R /Fit] >>");
  b.Add(32, "<< /Title (to page 2) /Parent 30 0 R /Prev 31 0 R /Next 33 0 R /Dest [11 0 R /Fit] >>");
  b.Add(33, "<< /Title (no target) /Parent 30 0 R /Prev 32 0 R /Next 34 0 R >>");
  b.Add(34, "<< /Title (action to page 1) /Parent 30 0 R /Prev 33 0 R /Next 35 0 R "
            "/A << /S /GoTo /D [10 0 R /Fit] >> >>");
  b.Add(35, "<< /Title (web link) /Parent 30 0 R /Prev 34 0 R /A << /S /URI /URI (https://example.org/) >> >>");
  b.Add(40, "<< /FT /Tx /T (field1) /Kids [41 0 R] >>");
  b.Add(41, "<< /Type /Annot /Subtype /Widget /Parent 40 0 R /Rect [0 0 10 10] /P 10 0 R >>");
  b.Add(42, "<< /FT /Tx /T (field2) /Type /Annot /Subtype /Widget /Rect [0 0 10 10] /P 11 0 R >>");
  b.Add(43, "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>");
  b.Add(50, "<< /Title (t) >>");
  b.trailer += " /Info 50 0 R";
  return b.Build();
}

TEST(DalDeletePage, TakesItsOwnThingsAndKeepsWhatOthersUse) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(DocumentForDeletion(false), path);
  document->GetCore()->GetContent(document->GetCore()->GetPages()[0]);
  document->TakeSnapshot();
  document->DeletePage(1, true);
  EXPECT_EQ(Widths(*document), (std::vector<int>{102, 103}));
  EXPECT_EQ(Node(*document, 0)->Count, 1u);
  EXPECT_EQ(TreeRoot(*document)->Count, 2u);
  // The form is left as it was: both fields stay, field1 with its widget.
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = document->GetCore()->GetCatalog();
  ASSERT_TRUE(catalog->AcroForm);
  EXPECT_EQ(catalog->AcroForm->Fields.size(), 2u);
  ExpectSavesCleanly(*document, path, {102, 103});

  // In the file: the shared image stays, the page's own goes, and so does
  // its link; the outline keeps "to page 2", the item without target and
  // the web link; field1 and its widget stay objects of the file (qpdf lists
  // only fields with a widget on a page).
  std::string json;
  AT::Run("qpdf --json --json-key=outlines --json-key=acroform '" + path + "'", &json);
  EXPECT_NE(json.find("to page 2"), std::string::npos);
  EXPECT_NE(json.find("no target"), std::string::npos);
  EXPECT_NE(json.find("web link"), std::string::npos);
  EXPECT_EQ(json.find("action to page 1"), std::string::npos);
  EXPECT_EQ(json.find("to page 1\""), std::string::npos);
  EXPECT_NE(json.find("field2"), std::string::npos);
  AT::Run("qpdf --json --json-key=qpdf '" + path + "'", &json);
  EXPECT_NE(json.find("\"obj:22 0 R\""), std::string::npos);
  EXPECT_EQ(json.find("\"obj:21 0 R\""), std::string::npos);
  EXPECT_EQ(json.find("\"obj:20 0 R\""), std::string::npos);
  EXPECT_EQ(json.find("\"obj:23 0 R\""), std::string::npos);
  // The page's own form goes with its image; the form using page 2's image
  // stays whole, since deleting it would take that image too.
  EXPECT_EQ(json.find("\"obj:25 0 R\""), std::string::npos);
  EXPECT_EQ(json.find("\"obj:26 0 R\""), std::string::npos);
  EXPECT_NE(json.find("\"obj:27 0 R\""), std::string::npos);
  EXPECT_NE(json.find("\"obj:40 0 R\""), std::string::npos);
  EXPECT_NE(json.find("\"obj:41 0 R\""), std::string::npos);
}

TEST(DalDeletePage, UndoRedoAndTheLastPage) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(DocumentForDeletion(false), path);
  document->TakeSnapshot();
  document->DeletePage(3, false);
  // The only page of its leaf: the leaf goes too.
  EXPECT_EQ(TreeRoot(*document)->Kids.size(), 1u);
  document->Undo(true);
  EXPECT_EQ(Widths(*document), (std::vector<int>{101, 102, 103}));
  EXPECT_EQ(TreeRoot(*document)->Kids.size(), 2u);
  EXPECT_EQ(TreeRoot(*document)->Count, 3u);
  document->Redo();
  EXPECT_EQ(Widths(*document), (std::vector<int>{101, 102}));
  document->TakeSnapshot();
  document->DeletePage(1, false);
  EXPECT_EQ(CodeOf([&] { document->DeletePage(1, false); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(DataOf([&] { document->DeletePage(2, false); }, 1), "2");
  EXPECT_EQ(Widths(*document), (std::vector<int>{102}));
  ExpectSavesCleanly(*document, path, {102});
}

TEST(DalDeletePage, SignedDocumentStaysIncremental) {
  std::string path;
  const std::string bytes = DocumentForDeletion(true);
  const DAL::Document::Ptr document = OpenDocument(bytes, path);
  document->DeletePage(2, true);
  document->Save(nullptr);
  // The signed revision is still the start of the file.
  const std::string saved = ReadFile(path);
  ASSERT_GT(saved.size(), bytes.size());
  EXPECT_EQ(saved.substr(0, bytes.size()), bytes);
  EXPECT_TRUE(QpdfCheck(path));
  EXPECT_EQ(PdfinfoPages(path), 2);
}

// Without a signature a deletion that takes the page's things rewrites the
// file, so they leave it; keeping the things leaves the update incremental
// and its streams in the file. A content read before is not written back.
TEST(DalDeletePage, TakingThingsRewritesKeepingThemLeavesThem) {
  struct Case {
    bool deleteContents;
    bool rewritten;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.deleteContents);
    std::string path;
    const std::string bytes = DocumentForDeletion(false);
    const DAL::Document::Ptr document = OpenDocument(bytes, path);
    const auto content = document->GetCore()->GetContent(document->GetCore()->GetPages()[0]);
    document->DeletePage(1, c.deleteContents);
    EXPECT_EQ(content->IsDeleted(), c.deleteContents);
    document->Save(nullptr);
    const std::string saved = ReadFile(path);
    EXPECT_EQ(saved.compare(0, bytes.size(), bytes) != 0, c.rewritten);
    EXPECT_TRUE(QpdfCheck(path));
    EXPECT_EQ(PdfinfoPages(path), 2);
    std::string json;
    AT::Run("qpdf --json --json-key=qpdf '" + path + "'", &json);
    EXPECT_EQ(json.find("\"obj:20 0 R\"") != std::string::npos, !c.deleteContents);
    EXPECT_EQ(json.find("\"obj:21 0 R\"") != std::string::npos, !c.deleteContents);
  }
}

// An outline group whose kids all led to the deleted page is then judged by
// its own target: it goes when that is the page too, else it stays.
TEST(DalDeletePage, EmptiedOutlineGroupJudgedByItsOwnTarget) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /Outlines 30 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R 11 0 R] /Count 2 >>");
  b.Add(10, PageObject(2, 101));
  b.Add(11, PageObject(2, 102));
  b.Add(30, "<< /Type /Outlines /First 31 0 R /Last 33 0 R /Count 4 >>");
  b.Add(31, "<< /Title (group one) /Parent 30 0 R /Next 33 0 R /First 32 0 R /Last 32 0 R /Count 1 "
            "/Dest [10 0 R /Fit] >>");
  b.Add(32, "<< /Title (kid a) /Parent 31 0 R /Dest [10 0 R /Fit] >>");
  b.Add(33, "<< /Title (group two) /Parent 30 0 R /Prev 31 0 R /First 34 0 R /Last 34 0 R /Count 1 "
            "/Dest [11 0 R /Fit] >>");
  b.Add(34, "<< /Title (kid b) /Parent 33 0 R /Dest [10 0 R /Fit] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  document->DeletePage(1, false);
  document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(path));
  std::string json;
  AT::Run("qpdf --json --json-key=outlines '" + path + "'", &json);
  EXPECT_EQ(json.find("group one"), std::string::npos) << json;
  EXPECT_EQ(json.find("kid a"), std::string::npos) << json;
  EXPECT_EQ(json.find("kid b"), std::string::npos) << json;
  EXPECT_NE(json.find("group two"), std::string::npos) << json;
}

// A move inside one node keeps inheriting: nothing is copied onto the page.
TEST(DalMovePage, MoveInsideItsNodeAddsNothing) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R 11 0 R 12 0 R] /Count 3 /MediaBox [0 0 222 333] /Rotate 90 "
           "/Resources << /ProcSet [/PDF] >> >>");
  b.Add(10, "<< /Type /Page /Parent 2 0 R >>");
  b.Add(11, "<< /Type /Page /Parent 2 0 R >>");
  b.Add(12, "<< /Type /Page /Parent 2 0 R >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const ADP::Dictionary_PagePtr page = document->GetCore()->GetPages()[0];
  document->MovePage(1, 3);
  ASSERT_TRUE(document->GetCore()->GetPages()[2] == page);
  EXPECT_FALSE(page->MediaBox);
  EXPECT_FALSE(page->CropBox);
  EXPECT_FALSE(page->Rotate);
  EXPECT_FALSE(page->Resources);
  EXPECT_EQ(document->GetPage(3)->GetRotate(), 90);
  ExpectSavesCleanly(*document, path, {222, 222, 222});
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
