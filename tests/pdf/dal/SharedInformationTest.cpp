// Corpus files whose /Info is one object with another structure (the form
// dictionary in 013, the page tree in 023): saving through the document
// model stamps an information dictionary of the document's own, never the
// shared structure.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"

#include <gtest/gtest.h>

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

TEST(DalSharedInformation, SavingStampsAnInformationDictionaryOfItsOwn) {
  for (const char* relative : {"013-reportlab-overlay/reportlab-overlay.pdf", "023-cmyk-image/cmyk-image.pdf"}) {
    SCOPED_TRACE(relative);
    const std::string path = WorkDir("shared-info") + "/in.pdf";
    WriteFile(path, ReadFile(std::string(TOVI_CORPUS_DIR) + "/sample-files/" + relative));
    const COS::ObjID shared(2, 0);
    COS::ObjectPtr before;
    {
      const DAL::Document::Ptr document = OpenDocumentFile(path);
      before = document->GetCore()->GetDocument().GetCOSDocument().GetObject(shared);
      document->SetTitle(u"stamped");
      document->Save(nullptr); // stamps /ModDate and /Producer
    }
    const DAL::Document::Ptr saved = OpenDocumentFile(path);
    const COS::Document& cos = saved->GetCore()->GetDocument().GetCOSDocument();
    EXPECT_TRUE(*cos.GetObject(shared) == *before) << "the shared structure was changed";
    EXPECT_NE(cos.GetInfoObjID(), shared);
    const COS::ObjectPtr info = cos.GetObject(cos.GetInfoObjID());
    EXPECT_TRUE(info->dictionary.Contains("ModDate"));
    EXPECT_FALSE(info->dictionary.Contains("Kids"));
    EXPECT_FALSE(info->dictionary.Contains("NeedAppearances"));
    EXPECT_EQ(saved->GetPagesCount(), 1u);
    EXPECT_EQ(saved->GetTitle(), u"stamped");
    std::string output;
    EXPECT_EQ(AdpTestSupport::Run("qpdf --check " + path, &output), 0) << output;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
