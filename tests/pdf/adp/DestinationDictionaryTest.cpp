// Named destinations given as dictionaries (<< /D [page /Fit] >>): the
// explicit destination built at once or bound, other values and keys kept as
// read, and the creator's kind test.
#include "pdf/adp/Dictionary_Destination.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace DestinationDictionaryTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Destination;
using ADP::Dictionary_Destination;
using ADP::Dictionary_DestinationPtr;

struct DestinationWarnings {
  DestinationWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~DestinationWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

class DestinationDictionaryTest : public ::testing::Test {
protected:
  void SetUp() override {
    doc = DocumentWith({{10, "[12 0 R /XYZ 0 792 0]"},
                        {11, "<< /D [12 0 R /Fit] >>"},
                        {12, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"}});
  }
  std::unique_ptr<Dictionary_Destination> Read(const std::string& text) {
    return std::make_unique<Dictionary_Destination>(*doc, Parse(text));
  }

  std::unique_ptr<ADP::Document> doc;
  DestinationWarnings warnings;
};

TEST_F(DestinationDictionaryTest, ReadsAndWritesD) {
  struct Case {
    const char* text;
    bool bound;   // D holds a destination
    bool direct;  // ... built at once
    bool refused; // kept as read with a warning
  };
  const Case cases[] = {
      {"<< /D [12 0 R /Fit] >>", true, true, false},
      {"<< /D [12 0 R /FitH 700] /Type /Foo >>", true, true, false}, // any /Type is an ordinary entry
      {"<< /D 10 0 R >>", true, false, false},
      {"<< /D /Chapter1 >>", false, false, true}, // a name of another destination is no destination
      {"<< /D (Chapter1) >>", false, false, true},
      {"<< /D [12 0 R /Nowhere] >>", false, false, true}, // a direct array the destination refuses
      {"<< /D [] >>", false, false, true},
      {"<< >>", false, false, false},
      {"<< /SD [1] /XPriv 2 >>", false, false, false},
  };
  for (const Case& c : cases) {
    warnings.texts.clear();
    std::unique_ptr<Dictionary_Destination> destination;
    ASSERT_EQ("", CodeOf([&] { destination = Read(c.text); })) << c.text;
    EXPECT_EQ(c.bound, !destination->D.IsEmpty()) << c.text;
    if (c.bound) {
      EXPECT_EQ(c.direct, destination->D.IsDirect()) << c.text;
    }
    EXPECT_EQ(c.refused, !warnings.texts.empty()) << c.text;
    EXPECT_EQ(Text(Parse(c.text)), Text(destination->SaveSerialize())) << c.text;
  }
}

TEST_F(DestinationDictionaryTest, IndirectDestinationIsBoundUnread) {
  auto destination = Read("<< /D 10 0 R >>");
  EXPECT_FALSE(destination->D.IsLoaded());
  EXPECT_EQ(10u, destination->D.GetObjID().number);
  EXPECT_EQ(Destination::XYZ, destination->D->type);
  EXPECT_EQ(792, destination->D->top);
}

TEST_F(DestinationDictionaryTest, WritingFromMembers) {
  Dictionary_Destination destination;
  EXPECT_EQ("<< >>", Text(destination.SaveSerialize()));
  destination.D = ADP::Memory::SwapablePtr<Destination>(*doc, Parse("[12 0 R /FitV 30]"), false);
  EXPECT_EQ("<< /D [12 0 R /FitV 30] >>", Text(destination.SaveSerialize()));
  // An edited destination replaces the array read; other keys stay.
  auto read = Read("<< /XPriv 1 /D [12 0 R /Fit] >>");
  read->D->type = Destination::FitB;
  EXPECT_EQ("<< /D [12 0 R /FitB] /XPriv 1 >>", Text(read->SaveSerialize()));
}

TEST_F(DestinationDictionaryTest, CreatorKindTest) {
  EXPECT_FALSE(Dictionary_DestinationPtr(*doc, RefTo(11), true).IsEmpty());
  EXPECT_TRUE(Dictionary_DestinationPtr(*doc, RefTo(10), true).IsEmpty()); // an array
  EXPECT_TRUE(Dictionary_DestinationPtr(*doc, RefTo(99), true).IsEmpty()); // missing
  EXPECT_FALSE(Dictionary_DestinationPtr(*doc, RefTo(99), false).IsEmpty());
  EXPECT_FALSE(Dictionary_DestinationPtr(*doc, Parse("<< /D [12 0 R /Fit] >>"), false).IsEmpty());
  EXPECT_TRUE(Dictionary_DestinationPtr(*doc, Parse("[12 0 R /Fit]"), false).IsEmpty());
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read("[12 0 R /Fit]"); }));
  Dictionary_DestinationPtr bound(*doc, RefTo(11), true);
  EXPECT_EQ(Destination::Fit, bound->D->type);
}

} // namespace DestinationDictionaryTestDetail
} // namespace MUZ
} // namespace Brevanteclor
