// The name dictionary: each tree's root bound or built, written in key order
// with other entries kept, a damaged root kept as read without costing the
// other trees, and leaves whose values did not bind still saved.
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Destination.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_Name.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Rendition.h"
#include "pdf/adp/Dictionary_Slideshow.h"
#include "pdf/adp/Dictionary_WebCapture_ContentSet.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace NameDictionaryTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Name;
using ADP::Document;

struct WarningCapture {
  WarningCapture() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~WarningCapture() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

class NameDictionaryTest : public ::testing::Test {
protected:
  // 3: a page; 4: a destinations leaf; 5: a file specification; 6: an
  // embedded-files leaf; 7: a page template leaf.
  void SetUp() override {
    doc = DocumentWith({{3, "<< /Type /Page /Parent 2 0 R >>"},
                        {4, "<< /Names [(intro) [3 0 R /Fit] (end) << /D [3 0 R /XYZ 0 0 0] >>] >>"},
                        {5, "<< /Type /Filespec /F (a.txt) >>"},
                        {6, "<< /Names [(a.txt) 5 0 R] >>"},
                        {7, "<< /Names [(form) 3 0 R] >>"}});
  }
  std::unique_ptr<Dictionary_Name> Read(const std::string& text) {
    return std::make_unique<Dictionary_Name>(*doc, Parse(text));
  }

  std::unique_ptr<Document> doc;
  WarningCapture warnings;
};

TEST_F(NameDictionaryTest, TreesAreBoundOrBuiltAndWrittenInKeyOrder) {
  Dictionary_Name fresh;
  EXPECT_EQ("<< >>", Text(fresh.SaveSerialize()));

  auto names = Read("<< /Type /Names /EmbeddedFiles 6 0 R /Templates 7 0 R /Dests 4 0 R /Pages << /Names [(p) 3 0 R] "
                    ">> /Extra 1 >>");
  EXPECT_TRUE(names->Dests.IsIndirect());
  EXPECT_FALSE(names->Dests.IsLoaded());
  EXPECT_TRUE(names->Pages.IsDirect());
  EXPECT_TRUE(names->IDS.IsEmpty());
  EXPECT_EQ("<< /Dests 4 0 R /Pages << /Names [(p) 3 0 R] >> /Templates 7 0 R /EmbeddedFiles 6 0 R /Type /Names "
            "/Extra 1 >>",
            Text(names->SaveSerialize()));
  // Following the trees: destinations of both kinds, files, templates.
  ASSERT_EQ(2u, names->Dests->Names.size());
  EXPECT_FALSE(names->Dests->Names[0].Value1.IsEmpty());
  EXPECT_FALSE(names->Dests->Names[1].Value2.IsEmpty());
  EXPECT_EQ("a.txt", names->EmbeddedFiles->Names[0].Key);
  EXPECT_FALSE(names->EmbeddedFiles->Names[0].Value.IsEmpty());
  EXPECT_TRUE(names->Templates->Names[0].Value.IsIndirect());
  // Pages and Templates are separate members of one node class.
  names->Templates.Reset();
  EXPECT_FALSE(names->Pages.IsEmpty());
}

TEST_F(NameDictionaryTest, ADamagedTreeCostsOnlyItself) {
  // An odd /Names in a direct root: that tree is kept as read, the others read.
  auto names = Read("<< /Dests << /Names [(a) [3 0 R /Fit] (b)] >> /EmbeddedFiles 6 0 R /AP 12 >>");
  EXPECT_TRUE(names->Dests.IsEmpty());
  EXPECT_TRUE(names->AP.IsEmpty());
  EXPECT_FALSE(names->EmbeddedFiles.IsEmpty());
  EXPECT_FALSE(warnings.texts.empty());
  EXPECT_EQ("<< /Dests << /Names [(a) [3 0 R /Fit] (b)] >> /AP 12 /EmbeddedFiles 6 0 R >>",
            Text(names->SaveSerialize()));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read("(not a dictionary)"); }));
}

TEST_F(NameDictionaryTest, LeafValuesThatDidNotBindAreSaved) {
  // A number among the files and among the
  // scripts, a destination that is neither an array nor a dictionary.
  auto names = Read("<< /Dests << /Names [(x) 12 (y) [3 0 R /Fit]] >> /JavaScript << /Names [(js) 7] >> "
                    "/EmbeddedFiles << /Names [(plain) 12 (real) 5 0 R] >> >>");
  ASSERT_FALSE(names->Dests.IsEmpty());
  EXPECT_TRUE(names->Dests->Names[0].Value1.IsEmpty() && names->Dests->Names[0].Value2.IsEmpty());
  ASSERT_FALSE(names->EmbeddedFiles.IsEmpty());
  EXPECT_TRUE(names->EmbeddedFiles->Names[0].Value.IsEmpty());
  EXPECT_FALSE(names->EmbeddedFiles->Names[1].Value.IsEmpty());
  EXPECT_TRUE(names->JavaScript->Names[0].Value.IsEmpty());
  EXPECT_EQ("<< /Dests << /Names [(x) 12 (y) [3 0 R /Fit]] >> /JavaScript << /Names [(js) 7] >> /EmbeddedFiles << "
            "/Names [(plain) 12 (real) 5 0 R] >> >>",
            Text(names->SaveSerialize()));
  // After an edit of another tree the leaves are still written whole.
  names->AP.New();
  EXPECT_EQ("<< /Dests << /Names [(x) 12 (y) [3 0 R /Fit]] >> /AP << >> /JavaScript << /Names [(js) 7] >> "
            "/EmbeddedFiles << /Names [(plain) 12 (real) 5 0 R] >> >>",
            Text(names->SaveSerialize()));
}

} // namespace NameDictionaryTestDetail
} // namespace MUZ
} // namespace Brevanteclor
