// Copying pages between documents: order and placement, inherited attributes
// written into the copies, objects shared between copies copied once, and
// references to pages left behind cut; saved files pass the peer tools.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Integer.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;
namespace AT = AdpTestSupport;

// Eight pages of widths 201..208 under two leaves; pages 1 and 2 inherit
// resources (with a font used by page 3 as well) and /Rotate 90 from leaf 3,
// page 3 has a link to page 1 and one to page 8.
std::string SourceDocument() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 8 >>");
  b.Add(3, "<< /Type /Pages /Parent 2 0 R /Kids [101 0 R 102 0 R 103 0 R] /Count 3 /Rotate 90 "
           "/Resources << /Font << /F1 9 0 R >> >> >>");
  b.Add(4, "<< /Type /Pages /Parent 2 0 R /Kids [104 0 R 105 0 R 106 0 R 107 0 R 108 0 R] /Count 5 >>");
  b.Add(9, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  b.Add(10, PdfBuilder::Stream("", "BT /F1 12 Tf 10 10 Td (Hello) Tj ET"));
  b.Add(101, PageObject(3, 201, "/Contents 10 0 R"));
  b.Add(102, PageObject(3, 202, "/Contents 10 0 R"));
  b.Add(103, PageObject(3, 203, "/Rotate 0 /Resources << /Font << /F1 9 0 R >> >> /Annots [11 0 R 12 0 R]"));
  b.Add(11, "<< /Type /Annot /Subtype /Link /Rect [0 0 5 5] /Dest [101 0 R /Fit] >>");
  b.Add(12, "<< /Type /Annot /Subtype /Link /Rect [5 5 9 9] /Dest [108 0 R /Fit] >>");
  for (int i = 4; i <= 8; ++i)
    b.Add(static_cast<COS::ObjNo>(100 + i), PageObject(4, 200 + i));
  b.Add(50, "<< /Title (source) >>");
  b.trailer += " /Info 50 0 R";
  return b.Build();
}

TEST(DalCopyPages, OrderPlacesAndInheritedAttributes) {
  struct Case {
    std::vector<unsigned int> list;
    uint32_t position;
    std::vector<int> widths;
  };
  const std::vector<Case> cases = {
      {{3, 1, 3, 1}, 1, {201, 203, 101, 102, 103, 104, 105}},
      {{2}, 6, {101, 102, 103, 104, 105, 202}},
      {{8, 7}, 3, {101, 102, 207, 208, 103, 104, 105}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    std::string sourcePath, path;
    const DAL::Document::Ptr source = OpenDocument(SourceDocument(), sourcePath);
    const DAL::Document::Ptr document = OpenDocument(TwoLeafDocument(), path);
    const std::vector<unsigned int> list = c.list;
    document->TakeSnapshot();
    document->CopyPagesFrom(source, list, c.position, nullptr);
    EXPECT_EQ(list, c.list); // the caller's vector is untouched
    EXPECT_EQ(Widths(*document), c.widths);
    const ADP::Dictionary_PageTreeNodePtr root = document->GetCore()->GetCatalog()->Pages;
    EXPECT_EQ(root->Count, c.widths.size());
    // The copies' own attributes.
    for (const DAL::Page::Ptr& page : document->GetPages()) {
      const ADP::Dictionary_PagePtr& dictionary = page->GetDictionary();
      if (page->GetMediaBox().GetWidth() < 200)
        continue;
      EXPECT_TRUE(dictionary->MediaBox && dictionary->CropBox && dictionary->Rotate);
      const int width = static_cast<int>(page->GetMediaBox().GetWidth());
      EXPECT_EQ(dictionary->Rotate->value, width <= 202 ? 90 : 0) << width;
      EXPECT_EQ(dictionary->CropBox->right.GetDouble(), width);
      if (width <= 203) {
        EXPECT_TRUE(dictionary->Resources);
      }
    }
    EXPECT_EQ(Widths(*source), (std::vector<int>{201, 202, 203, 204, 205, 206, 207, 208}));
    document->Undo(true);
    EXPECT_EQ(Widths(*document), (std::vector<int>{101, 102, 103, 104, 105}));
    document->Redo();
    EXPECT_EQ(Widths(*document), c.widths);

    document->Save(nullptr);
    std::string output;
    EXPECT_TRUE(QpdfCheck(path, &output)) << output;
    EXPECT_EQ(PdfinfoPages(path), static_cast<int>(c.widths.size()));
    EXPECT_EQ(Widths(*OpenDocumentFile(path)), c.widths);
    const std::string full = WorkDir("copyfull") + "/full.pdf";
    document->GetCore()->GetDocument().SetFullSave();
    document->SaveTo(FileStream(full, true), nullptr);
    EXPECT_TRUE(QpdfCheck(full, &output)) << output;
    EXPECT_EQ(Widths(*OpenDocumentFile(full)), c.widths);
  }
}

TEST(DalCopyPages, SharedObjectsAreCopiedOnceAndLinksToPagesLeftBehindAreCut) {
  std::string sourcePath, path;
  const DAL::Document::Ptr source = OpenDocument(SourceDocument(), sourcePath);
  const DAL::Document::Ptr document = OpenDocument(FlatDocument({101}), path);
  document->CopyPagesFrom(source, {1, 2, 3}, 2, nullptr);
  const DAL::Core::PagesADP& pages = document->GetCore()->GetPages();
  ASSERT_EQ(pages.size(), 4u);
  // Pages 1 and 2 inherited one resource dictionary: one copy, shared.
  EXPECT_TRUE(pages[1]->Resources == pages[2]->Resources);
  EXPECT_TRUE(pages[1]->Resources.IsIndirect());
  EXPECT_FALSE(pages[3]->Resources == pages[1]->Resources);
  document->Save(nullptr);
  // One font object in the file (used by both resource dictionaries); the
  // link to page 1 reaches its copy, the one to page 8 lost its page.
  std::string json;
  AT::Run("qpdf --json --json-key=qpdf '" + path + "'", &json);
  size_t fonts = 0;
  for (size_t at = json.find("/Helvetica"); at != std::string::npos; at = json.find("/Helvetica", at + 1))
    ++fonts;
  EXPECT_EQ(fonts, 1u);
  std::string text;
  AT::Run("qpdf --show-object=" + std::to_string(pages[3].GetObjID().number) + " '" + path + "'", &text);
  EXPECT_NE(text.find("/Annots"), std::string::npos);
  EXPECT_TRUE(QpdfCheck(path));
  // The same page copied twice gives two independent copies.
  document->CopyPagesFrom(source, {1}, 1, nullptr);
  document->CopyPagesFrom(source, {1}, 1, nullptr);
  EXPECT_FALSE(document->GetCore()->GetPages()[0] == document->GetCore()->GetPages()[1]);
  EXPECT_FALSE(document->GetCore()->GetPages()[0]->Contents_Stream ==
               document->GetCore()->GetPages()[1]->Contents_Stream);
}

TEST(DalCopyPages, CopyWithinTheSameDocumentAndIntoANewOne) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(TwoLeafDocument(), path);
  document->CopyPagesFrom(document, {5, 1}, 1, nullptr);
  EXPECT_EQ(Widths(*document), (std::vector<int>{101, 105, 101, 102, 103, 104, 105}));

  // The searchable-output way: a new document, copies after its blank page,
  // then the blank page deleted, saved into a stream.
  const DAL::Document::Ptr created = std::make_shared<DAL::Document>(UndoSettings(0));
  created->CopyPagesFrom(document, {2, 3}, 2, nullptr);
  created->DeletePage(1, false);
  const std::string out = WorkDir("created") + "/out.pdf";
  created->SaveTo(FileStream(out, true), nullptr);
  EXPECT_TRUE(QpdfCheck(out));
  EXPECT_EQ(Widths(*OpenDocumentFile(out)), (std::vector<int>{105, 101}));
}

// The first copy goes to the front of the first page's parent's kids and
// the last to their end, whatever else those kids hold; in between, just
// before the page now at the position. A page missing from its parent's kids
// leaves no place there, and the copy is refused before the tree changes.
TEST(DalCopyPages, CopiesTakeTheirPlaceInTheNeighboursKids) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 101 0 R 102 0 R 4 0 R] /Count 2 >>");
  b.Add(3, "<< /Type /Pages /Parent 2 0 R /Kids [] /Count 0 >>");
  b.Add(4, "<< /Type /Pages /Parent 2 0 R /Kids [] /Count 0 >>");
  b.Add(101, PageObject(2, 101));
  b.Add(102, PageObject(2, 102));
  struct Case {
    uint32_t position;
    size_t kid; // where the copy stands in the root's kids
    std::vector<int> widths;
  };
  for (const Case& c : {Case{1, 0, {201, 101, 102}}, Case{2, 2, {101, 201, 102}}, Case{3, 4, {101, 102, 201}}}) {
    SCOPED_TRACE(c.position);
    std::string sourcePath, path;
    const DAL::Document::Ptr source = OpenDocument(SourceDocument(), sourcePath);
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    document->CopyPagesFrom(source, {1}, c.position, nullptr);
    EXPECT_EQ(Widths(*document), c.widths);
    const ADP::Dictionary_PageTreeNodePtr root = document->GetCore()->GetCatalog()->Pages;
    ASSERT_EQ(root->Kids.size(), 5u);
    EXPECT_TRUE(root->Kids[c.kid].second == document->GetCore()->GetPages()[c.position - 1]);
    EXPECT_EQ(root->Count, 3u);
    document->Save(nullptr);
    EXPECT_TRUE(QpdfCheck(path));
  }

  PdfBuilder damaged;
  damaged.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  damaged.Add(2, "<< /Type /Pages /Kids [101 0 R 102 0 R] /Count 2 >>");
  damaged.Add(3, "<< /Type /Pages /Parent 2 0 R /Kids [] /Count 0 >>");
  damaged.Add(101, PageObject(2, 101));
  damaged.Add(102, PageObject(3, 102));
  std::string sourcePath, path;
  const DAL::Document::Ptr source = OpenDocument(SourceDocument(), sourcePath);
  const DAL::Document::Ptr document = OpenDocument(damaged.Build(), path);
  ASSERT_EQ(Widths(*document), (std::vector<int>{101, 102}));
  EXPECT_EQ(CodeOf([&] { document->CopyPagesFrom(source, {1}, 2, nullptr); }), "MUZ::ERR_PDF_STRUCTURE");
  EXPECT_EQ(Widths(*document), (std::vector<int>{101, 102}));
  EXPECT_EQ(document->GetCore()->GetCatalog()->Pages->Kids.size(), 2u);
}

TEST(DalCopyPages, ArgumentErrorsChangeNothing) {
  std::string sourcePath, path;
  const DAL::Document::Ptr source = OpenDocument(SourceDocument(), sourcePath);
  const DAL::Document::Ptr document = OpenDocument(TwoLeafDocument(), path);
  struct Case {
    DAL::Document::ConstPtr from;
    std::vector<unsigned int> list;
    uint32_t position;
    const char* code;
    const char* data1;
  };
  const std::vector<Case> cases = {
      {nullptr, {1}, 1, "MUZ::ERR_WRONG_PARAM", ""},   {source, {}, 1, "MUZ::ERR_WRONG_PARAM", ""},
      {source, {1}, 0, "MUZ::ERR_WRONG_PARAM", "0"},   {source, {1}, 7, "MUZ::ERR_WRONG_PARAM", "7"},
      {source, {0, 2}, 1, "MUZ::ERR_WRONG_PARAM", ""}, {source, {2, 9}, 1, "MUZ::ERR_WRONG_PARAM", "9"},
  };
  for (const Case& c : cases) {
    const auto call = [&] { document->CopyPagesFrom(c.from, c.list, c.position, nullptr); };
    EXPECT_EQ(CodeOf(call), c.code);
    EXPECT_EQ(DataOf(call, 1), c.data1);
  }
  EXPECT_EQ(Widths(*document), (std::vector<int>{101, 102, 103, 104, 105}));
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
