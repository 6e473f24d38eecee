// Counted start and stop of the typed object model and its document count.
// The test binary keeps one start of its own; the sequence below takes the
// module down and brings it back, and restores it whatever happens.
#include "pdf/cos/Library.h"
#include "tests/pdf/adp/AdpTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace ModuleTestDetail {

using namespace AdpTestSupport;

KOB::Errors StartAgain() {
  return ADP::Initialize({Wide(Environment::Folder())}, Wide(Environment::Folder() + "/temp"), nullptr);
}

// Brings the module back to the binary's one start when a test leaves it down.
struct Restart {
  ~Restart() {
    if (!COS::IsInitialized())
      StartAgain();
  }
};

TEST(ModuleTest, StartsAndStopsByCountAndWaitsForDocuments) {
  Restart restart;
  // A second start only counts; its stop leaves everything running.
  ASSERT_EQ("", CodeOf(StartAgain()));
  ASSERT_EQ("", CodeOf(ADP::UnInitialize()));
  ASSERT_TRUE(COS::IsInitialized());
  EXPECT_EQ("", CodeOf([] { ADP::Document doc(3); }));

  // The last stop is refused while a document lives, and nothing changes.
  {
    ADP::Document alive(3);
    EXPECT_EQ(Code(ERR_OBJECT_BUSY), CodeOf(ADP::UnInitialize()));
    EXPECT_TRUE(COS::IsInitialized());
    EXPECT_EQ("", CodeOf([] { ADP::Document another(3); }));
    EXPECT_EQ(Code(ERR_OBJECT_BUSY), CodeOf(ADP::UnInitialize()));
  }
  // Without documents it stops the COS module too.
  ASSERT_EQ("", CodeOf(ADP::UnInitialize()));
  EXPECT_FALSE(COS::IsInitialized());

  // Down: every call says so, and no document can be made.
  EXPECT_EQ(Code(ERR_NOT_INITIALIZED), CodeOf(ADP::UnInitialize()));
  EXPECT_EQ(Code(ERR_NOT_INITIALIZED), CodeOf([] { ADP::RegisterDocument(); }));
  EXPECT_EQ(Code(ERR_NOT_INITIALIZED), CodeOf([] { ADP::UnregisterDocument(); }));
  EXPECT_EQ(Code(ERR_NOT_INITIALIZED), CodeOf([] { ADP::Document doc(3); }));
  EXPECT_EQ(Code(ERR_NOT_INITIALIZED), CodeOf([] { OpenTyped(PdfBuilder::WithCatalog().Build()); }));

  // A failed first start leaves the module down, so the next one tries again.
  EXPECT_NE("", CodeOf(ADP::Initialize({}, Wide(Environment::Folder() + "/temp"), nullptr)));
  EXPECT_FALSE(COS::IsInitialized());
  EXPECT_EQ(Code(ERR_NOT_INITIALIZED), CodeOf(ADP::UnInitialize()));
  ASSERT_EQ("", CodeOf(StartAgain()));
  EXPECT_TRUE(COS::IsInitialized());

  // Up again: documents count from zero.
  EXPECT_EQ(Code(ERR_OBJECT_NOT_FOUND), CodeOf([] { ADP::UnregisterDocument(); }));
  EXPECT_EQ("", CodeOf([] { ADP::Document doc(3); }));
  EXPECT_EQ(Code(ERR_OBJECT_NOT_FOUND), CodeOf([] { ADP::UnregisterDocument(); }));
}

TEST(ModuleTest, FailedDocumentConstructionsLeaveNoRegistration) {
  Restart restart;
  // A stream that is no PDF and an empty stream pointer.
  EXPECT_NE("", CodeOf([] { OpenTyped("not a pdf at all"); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([] { ADP::Document doc(IO::Stream::Ptr(), nullptr, 3, nullptr); }));
  EXPECT_EQ(Code(ERR_OBJECT_NOT_FOUND), CodeOf([] { ADP::UnregisterDocument(); }));
}

} // namespace ModuleTestDetail
} // namespace MUZ
} // namespace Brevanteclor
