// Our icon artwork looked up by the typed dictionary's subtype: the file's
// document, and its first page's content and box; the arguments refused,
// in the order a caller meets them.
#include "tests/pdf/adp/AdpTestSupport.h"

#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Annotation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace {

// Checks two lookups of icon artwork by subtype, icon name and appearance: one returns the
// artwork's document, the other fills in the operators and box of its first page. The first test
// gives both the same bad arguments and expects the same error code from each, with the outputs
// cleared. The second uses the document from one call to check the box from the other, and
// compares the rollover and down results with the normal one.
typedef enum ADP::Dictionary_Annotation::Subtype Subtype;

// The code and first datum of what f raises.
std::pair<std::string, std::wstring> FailureOf(const std::function<void()>& f) {
  // Only KOB::Errors is turned into a result; another exception leaves the function and fails the
  // test. A pair of empty strings means that nothing was raised.
  try {
    f();
  } catch (const KOB::Errors& errors) {
    // back() needs at least one record, so an empty list gets a text of its own that matches no
    // expected code.
    if (errors.empty())
      return {"<empty list>", L""};
    return {errors.back().GetCode(), errors.back().GetData1()};
  }
  return {"", L""};
}

TEST(DalAnnotationArtwork, RefusedArgumentsAreToldInOrder) {
  struct Case {
    const char* what;
    // A plain integer, so that the table can hold values outside the enumeration, such as 24 and
    // -1.
    int32_t subtype;
    std::string icon;
    int appearance;
    std::string code;
    std::wstring datum;
  };
  // The first row is wrong twice. Its empty datum, where the next row has "24", shows that the
  // name is checked before the subtype. The last row passes the checks and fails on the file,
  // whose name is put together from the subtype 3D, the icon X and the appearance N.
  const Case cases[] = {
      {"empty name before a bad subtype", 24, "", 0, "MUZ::ERR_WRONG_PARAM", L""},
      {"subtype past the last", 24, "P", 0, "MUZ::ERR_WRONG_PARAM", L"24"},
      {"negative subtype", -1, "P", 0, "MUZ::ERR_WRONG_PARAM", L"-1"},
      {"appearance none of the three", 13, "P", 7, "MUZ::ERR_WRONG_PARAM", L"7"},
      {"no such artwork", 23, "X", 0, "KOB::externalResourceNotFound", L"Annots/3D-X-N.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto doc = FailureOf([&] {
      DAL::Annotation::GetExtPDFResDoc(static_cast<Subtype>(c.subtype), c.icon,
                                       static_cast<DAL::Annotation::Appearance>(c.appearance));
    });
    EXPECT_EQ(doc.first, c.code);
    EXPECT_EQ(doc.second, c.datum);
    ADP::Content::Operators operators;
    // The corners start non-zero, with a sum of 10, so the sum of 0 below shows that the call
    // cleared the box even when it refused the arguments.
    RectAltUS box(1, 2, 3, 4);
    const auto content = FailureOf([&] {
      DAL::Annotation::GetExtPDFResContent(static_cast<Subtype>(c.subtype), c.icon,
                                           static_cast<DAL::Annotation::Appearance>(c.appearance), operators, box);
    });
    EXPECT_EQ(content.first, c.code);
    EXPECT_TRUE(operators.empty());
    EXPECT_EQ(box.x1 + box.y1 + box.x2 + box.y2, 0) << "the box is zeroed first";
  }
}

TEST(DalAnnotationArtwork, TheCaretsArtworkGivesItsPageContentAndBoxWithRolloverAndDownFallingBack) {
  RectAltUS normalBox;
  size_t normalCount = 0;
  // N has to come first: its round stores the box and the operator count that the R and D rounds
  // are compared with.
  for (DAL::Annotation::Appearance appearance : {DAL::Annotation::N, DAL::Annotation::R, DAL::Annotation::D}) {
    SCOPED_TRACE(int(appearance));
    const std::shared_ptr<DAL::Document> document = DAL::Annotation::GetExtPDFResDoc(Subtype::Caret, "P", appearance);
    ASSERT_TRUE(document);
    // The box expected is the media box of page 1, read from the document the other lookup
    // returned.
    const RectAltUS media = document->GetPage(1)->GetMediaBox();
    ADP::Content::Operators operators;
    RectAltUS box;
    DAL::Annotation::GetExtPDFResContent(Subtype::Caret, "P", appearance, operators, box);
    EXPECT_FALSE(operators.empty());
    EXPECT_EQ(box.x1, media.x1);
    EXPECT_EQ(box.y1, media.y1);
    EXPECT_EQ(box.x2, media.x2);
    EXPECT_EQ(box.y2, media.y2);
    // Two zeroed boxes would also be equal, so the width must be shown to be positive.
    EXPECT_LT(box.x1, box.x2);
    if (appearance == DAL::Annotation::N) {
      normalBox = box;
      normalCount = operators.size();
    } else {
      // We ship no rollover or down caret: the normal artwork stands in.
      EXPECT_EQ(operators.size(), normalCount);
      EXPECT_EQ(box.x2, normalBox.x2);
      EXPECT_EQ(box.y2, normalBox.y2);
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
