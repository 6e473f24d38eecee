// The page list read as far as it is needed: page 1 of a document reads the
// page tree only on the way to it, and whatever reads on (a later page, the
// count, an edit, undo, a save) finds the pages, warnings and errors one walk
// over the whole tree gives (the damaged trees of the core's tests are read
// page by page there too).
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Rectangle.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

int Width(const DAL::Page& page) { return static_cast<int>(page.GetMediaBox().GetWidth() + 0.5); }

// A root whose first kid holds page 1 (width 300, object 1000, clear of the
// chain's numbers) and whose second kid is a chain of nodes deeper than the
// bound, with a page at its end.
std::string DeepAfterPageOne() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  b.Add(3, "<< /Type /Pages /Parent 2 0 R /Kids [1000 0 R] /Count 1 >>");
  const COS::ObjNo depth = static_cast<COS::ObjNo>(DAL::Core::MaxPageTreeDepth + 5);
  for (COS::ObjNo n = 4; n < 4 + depth; ++n)
    b.Add(n, "<< /Type /Pages /Kids [" + std::to_string(n + 1) + " 0 R] /Count 1 >>");
  b.Add(4 + depth, PageObject(3 + depth, 301));
  b.Add(1000, PageObject(3, 300));
  return b.Build();
}

TEST(DalPageTreeWalk, PageOneNeedsOnlyThePathToIt) {
  std::string path;
  DAL::Document::Ptr document;
  // The hostile part comes after page 1: the file opens and page 1 draws.
  ASSERT_EQ(CodeOf([&] { document = OpenDocument(DeepAfterPageOne(), path); }), "");
  EXPECT_FALSE(document->GetCore()->AreAllPagesRead());
  EXPECT_EQ(Width(*document->GetPage(1)), 300);
  EXPECT_EQ(document->GetPage(1)->GetPageNo(), 1u);
  EXPECT_FALSE(document->GetCore()->AreAllPagesRead());
  // Whatever needs the rest meets the error, each time it asks.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(CodeOf([&] { document->GetPagesCount(); }), "MUZ::ERR_PDF_STRUCTURE");
    EXPECT_EQ(CodeOf([&] { document->GetPage(2); }), "MUZ::ERR_PDF_STRUCTURE");
    EXPECT_EQ(CodeOf([&] { document->TakeSnapshot(); }), "MUZ::ERR_PDF_STRUCTURE");
  }
  EXPECT_EQ(Width(*document->GetPage(1)), 300);

  // The same chain on the way to page 1 fails the open, as before.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  const COS::ObjNo depth = static_cast<COS::ObjNo>(DAL::Core::MaxPageTreeDepth + 5);
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 1000 0 R] /Count 2 >>");
  for (COS::ObjNo n = 3; n < 3 + depth; ++n)
    b.Add(n, "<< /Type /Pages /Kids [" + std::to_string(n + 1) + " 0 R] /Count 1 >>");
  b.Add(3 + depth, PageObject(2 + depth, 301));
  b.Add(1000, PageObject(2, 300));
  EXPECT_EQ(CodeOf([&] { OpenDocument(b.Build(), path); }), "MUZ::ERR_PDF_STRUCTURE");
}

// Edits, undo and saving on a document of which only page 1 was read: each
// works on the whole list, no page is lost or listed twice.
TEST(DalPageTreeWalk, EditsUndoAndSavesOfAPartlyReadListSeeEveryPage) {
  const std::vector<int> five = {101, 102, 103, 104, 105};
  {
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(TwoLeafDocument(), path);
    EXPECT_EQ(Width(*document->GetPage(1)), 101);
    document->TakeSnapshot();
    EXPECT_TRUE(document->GetCore()->AreAllPagesRead());
    document->AddPage(6);
    EXPECT_EQ(Widths(*document), (std::vector<int>{101, 102, 103, 104, 105, 612}));
    document->Undo(true);
    EXPECT_EQ(Widths(*document), five);
  }
  {
    // Undo off: the edit itself reads the list whole first.
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(TwoLeafDocument(), path, 0);
    EXPECT_EQ(Width(*document->GetPage(1)), 101);
    document->DeletePage(4, true);
    EXPECT_EQ(Widths(*document), (std::vector<int>{101, 102, 103, 105}));
  }
  {
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(TwoLeafDocument(), path);
    EXPECT_EQ(Width(*document->GetPage(2)), 102);
    EXPECT_FALSE(document->GetCore()->AreAllPagesRead());
    const std::string full = WorkDir("walk") + "/full.pdf";
    document->GetCore()->GetDocument().SetFullSave();
    document->SaveTo(FileStream(full, true), nullptr);
    EXPECT_EQ(PdfinfoPages(full), 5);
    EXPECT_EQ(Widths(*OpenDocumentFile(full)), five);
  }
  {
    // No tree at all: the pages found by scanning are the whole list at once.
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog >>");
    b.Add(100, PageObject(2, 200));
    b.Add(101, PageObject(2, 201));
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    EXPECT_TRUE(document->GetCore()->AreAllPagesRead());
    EXPECT_TRUE(document->GetCore()->ArePagesFromScan());
    EXPECT_EQ(Widths(*document), (std::vector<int>{200, 201}));
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
