// A clean typed object let go on request: it comes back from the file as it
// was read, and the request is refused whenever letting it go could lose a
// change or cut a holder of one of its direct members off from it.
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "tests/pdf/adp/AdpTestSupport.h"

#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace UnloadTestDetail {

using namespace AdpTestSupport;
using ADP::Document;
using COS::ObjID;
typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Page> PagePtr;

std::string PageFile() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Rotate 90"
           " /Resources << /Font << /F1 4 0 R >> >> /Extra [1 2 3] >>");
  b.Add(4, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  return b.Build();
}

PagePtr PageOf(Document& doc) { return PagePtr(doc.GetObjectPtr(ObjID(3, 0))); }

TEST(TypedUnload, ACleanPageLeavesMemoryAndComesBackAsRead) {
  std::unique_ptr<Document> doc = OpenTyped(PageFile());
  PagePtr page = PageOf(*doc);
  EXPECT_FALSE(doc->Unload(page)); // not loaded: nothing to let go
  ASSERT_EQ(400, page->MediaBox->top.GetDouble());
  const COS::ObjectPtr before = doc->GetCOSObject(ObjID(3, 0), false);
  ASSERT_TRUE(page.IsLoaded());

  EXPECT_TRUE(doc->Unload(page));
  EXPECT_FALSE(page.IsLoaded());
  PagePtr other = PageOf(*doc); // every holder of the record sees it go
  EXPECT_FALSE(other.IsLoaded());

  EXPECT_EQ(300, other->MediaBox->right.GetDouble());
  EXPECT_EQ(90, page->Rotate->value);
  EXPECT_EQ(1u, page->Resources->Font.items.count("F1"));
  EXPECT_EQ("Helvetica", page->Resources->Font.items.at("F1")->BaseFont);
  EXPECT_TRUE(*doc->GetCOSObject(ObjID(3, 0), false) == *before);
}

// Each case holds something while the page is asked to go: the request is
// refused and the page, with what was held, stays as it was.
TEST(TypedUnload, RefusedWhileItCouldLoseAChangeOrCutAHolderOff) {
  struct Case {
    const char* name;
    std::function<void(Document&, PagePtr&, std::vector<std::shared_ptr<void>>&)> hold;
  };
  const std::vector<Case> cases = {
      {"a direct member shared",
       [](Document&, PagePtr& page, std::vector<std::shared_ptr<void>>& held) {
         held.push_back(std::make_shared<ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>>(page->Resources));
       }},
      {"a member of a direct member shared",
       [](Document&, PagePtr& page, std::vector<std::shared_ptr<void>>& held) {
         held.push_back(std::make_shared<ADP::Memory::SwapablePtr<ADP::Rectangle>>(page->MediaBox));
       }},
      {"pinned",
       [](Document&, PagePtr& page, std::vector<std::shared_ptr<void>>& held) {
         held.push_back(std::make_shared<ADP::Memory::AutoLockPtr>(page));
       }},
      {"changed",
       [](Document&, PagePtr& page, std::vector<std::shared_ptr<void>>&) {
         page.MarkModified();
         page->UserUnit = 2.0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Document> doc = OpenTyped(PageFile());
    PagePtr page = PageOf(*doc);
    ASSERT_EQ(300, page->MediaBox->right.GetDouble());
    std::vector<std::shared_ptr<void>> held;
    c.hold(*doc, page, held);
    EXPECT_FALSE(doc->Unload(page));
    EXPECT_TRUE(page.IsLoaded());
    EXPECT_EQ(400, page->MediaBox->top.GetDouble());
    if (std::string(c.name) == "changed") {
      EXPECT_EQ(2.0, page->UserUnit);
    } else {
      held.clear(); // once let go of, the page may leave
      EXPECT_TRUE(doc->Unload(page));
    }
  }
}

TEST(TypedUnload, DirectEmptyAndForeignRecordsAreRefused) {
  std::unique_ptr<Document> doc = OpenTyped(PageFile());
  std::unique_ptr<Document> otherDoc = OpenTyped(PageFile());
  PagePtr direct;
  direct.New();
  EXPECT_FALSE(doc->Unload(direct));
  EXPECT_FALSE(doc->Unload(PagePtr()));
  PagePtr foreign = PageOf(*otherDoc);
  ASSERT_EQ(400, foreign->MediaBox->top.GetDouble());
  EXPECT_FALSE(doc->Unload(foreign));
  EXPECT_TRUE(foreign.IsLoaded());
}

} // namespace UnloadTestDetail
} // namespace MUZ
} // namespace Brevanteclor
