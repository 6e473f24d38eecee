// The object a kind test looks at is read once from the file: anything but a
// stream exactly as a full read gives it, a stream as its skeleton (strings
// blank, no data), so that no test sees more or less than it always did.
#include "AdpTestSupport.h"

#include "pdf/adp/Document.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace KindTestReadTestDetail {

using namespace AdpTestSupport;

TEST(KindTestRead, DictionariesWholeStreamsAsSkeletonsMissingAsNull) {
  PdfBuilder builder = PdfBuilder::WithCatalog();
  builder.Add(10, "<< /Type /Annot /Subtype /Link /T (title) /H <4142> /A [(x) << /S (deep) >>] >>");
  builder.Add(11, "<< /Type /XObject /Subtype /Form /Name (form) /Length 4 >>\nstream\nabcd\nendstream");
  builder.Add(12, "[(one) 2 /three]");
  const std::unique_ptr<ADP::Document> document = OpenTyped(builder.Build());
  for (COS::ObjNo number : {10, 12}) {
    const COS::ConstObjectPtr tested = document->GetCOSObjectForKindTest(COS::Object(COS::ObjID(number, 0)));
    COS::ObjectPtr full;
    ASSERT_TRUE(document->GetCOSObjectUndecoded(COS::Object(COS::ObjID(number, 0)), full).empty());
    ASSERT_TRUE(tested) << number;
    EXPECT_TRUE(tested->IsEqual(*full)) << number;
  }
  const COS::ConstObjectPtr stream = document->GetCOSObjectForKindTest(COS::Object(COS::ObjID(11, 0)));
  COS::ObjectPtr skeleton;
  ASSERT_TRUE(document->GetCOSObjectSkeleton(COS::ObjID(11, 0), skeleton).empty());
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->type, COS::Object::Type::Stream);
  EXPECT_EQ(stream->text, "");
  EXPECT_EQ(stream->dictionary.Get("Name")->text, "");
  EXPECT_TRUE(stream->IsEqual(*skeleton));
  EXPECT_FALSE(document->GetCOSObjectForKindTest(COS::Object(COS::ObjID(99, 0))));
}

} // namespace KindTestReadTestDetail
} // namespace MUZ
} // namespace Brevanteclor
