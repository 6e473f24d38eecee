// The page list read as far as it is needed: page 1 of a document reads the
// page tree only on the way to it, and whatever reads on (a later page, the
// count, an edit, undo, a save) finds the pages, warnings and errors one walk
// over the whole tree gives, damaged trees included.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Rectangle.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

int Width(const DAL::Page& page) { return static_cast<int>(page.GetMediaBox().GetWidth() + 0.5); }

// The widths of pages 1, 2, ... asked for one at a time, up to the first
// page number the document refuses (its error code in refused).
std::vector<int> WidthsOneByOne(const DAL::Document& document, std::string& refused) {
  std::vector<int> widths;
  for (uint32_t n = 1; n < 100; ++n) {
    DAL::Page::Ptr page;
    refused = CodeOf([&] { page = document.GetPage(n); });
    if (!refused.empty())
      break;
    widths.push_back(Width(*page));
  }
  return widths;
}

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

// Pages asked for one by one, the page numbers of pages found late, and the
// whole list give the same pages in the same order on damaged trees.
TEST(DalPageTreeWalk, PagesAskedOneByOneAreThoseOfTheWholeWalk) {
  struct Case {
    const char* name;
    std::vector<std::pair<COS::ObjNo, std::string>> objects;
    std::vector<int> widths;
  };
  // Pages 100 to 103 have widths 200 to 203; node 2 is the root.
  const std::vector<Case> cases = {
      {"empty nodes before page 1",
       {{2, "<< /Type /Pages /Kids [3 0 R 4 0 R 101 0 R] /Count 1 >>"},
        {3, "<< /Type /Pages /Kids [] /Count 0 >>"},
        {4, "<< /Type /Pages /Kids [5 0 R 100 0 R] /Count 0 >>"},
        {5, "<< /Type /Pages /Kids [] /Count 7 >>"}},
       {200, 201}},
      {"kid leading back to the root after page 1",
       {{2, "<< /Type /Pages /Kids [100 0 R 3 0 R 103 0 R] /Count 3 >>"},
        {3, "<< /Type /Pages /Parent 2 0 R /Kids [101 0 R 2 0 R 102 0 R] /Count 2 >>"}},
       {200, 201, 202, 203}},
      {"subtree listed twice",
       {{2, "<< /Type /Pages /Kids [3 0 R 100 0 R 3 0 R 103 0 R] /Count 9 >>"},
        {3, "<< /Type /Pages /Parent 2 0 R /Kids [101 0 R 102 0 R] /Count 2 >>"}},
       {201, 202, 200, 203}},
      {"kids that are neither page nor node",
       {{2, "<< /Type /Pages /Kids [4 0 R 100 0 R 42 3 0 R] /Count 2 >>"},
        {3, "<< /Type /Pages /Kids [(text) 101 0 R] /Count 1 >>"},
        {4, "(text)"}},
       {200, 201}},
      {"a count that says less than the kids hold",
       {{2, "<< /Type /Pages /Kids [3 0 R 102 0 R 103 0 R] /Count 1 >>"},
        {3, "<< /Type /Pages /Kids [100 0 R 101 0 R] /Count 1 >>"}},
       {200, 201, 202, 203}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    for (const auto& object : c.objects)
      b.Add(object.first, object.second);
    for (int i = 0; i < 4; ++i)
      b.Add(static_cast<COS::ObjNo>(100 + i), PageObject(2, 200 + i));
    const std::string bytes = b.Build();
    std::string path;
    std::string refused;
    EXPECT_EQ(WidthsOneByOne(*OpenDocument(bytes, path), refused), c.widths);
    EXPECT_EQ(refused, "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(Widths(*OpenDocument(bytes, path)), c.widths);
    // The page number of the last page, asked before anything else read on.
    const DAL::Document::Ptr fresh = OpenDocument(bytes, path);
    const DAL::Page::Ptr last = OpenDocument(bytes, path)->GetPage(static_cast<uint32_t>(c.widths.size()));
    const ADP::Dictionary_PagePtr dictionary(
        fresh->GetCore()->GetDocument().GetObjectPtr(last->GetDictionary().GetObjID()));
    const DAL::Page::Ptr same = std::make_shared<DAL::Page>(fresh->GetCore(), dictionary);
    EXPECT_EQ(same->GetPageNo(), c.widths.size());
    EXPECT_EQ(fresh->GetPagesCount(), c.widths.size());
    EXPECT_TRUE(fresh->GetCore()->AreAllPagesRead());
  }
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
