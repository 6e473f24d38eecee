// The array getters: exact counts of the fixed-size forms, what a failure
// leaves in the output, references to arrays and to elements followed.
#include "pdf/adp/ArrayAccessors.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace ArrayAccessorsTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using ADP::Document;

class ArrayAccessorsTest : public ::testing::Test {
protected:
  // 3: an array, 4: a number, 5: an array with a reference element.
  void SetUp() override { doc = DocumentWith({{3, "[0 0 612 792]"}, {4, "612"}, {5, "[1 4 0 R]"}}); }
  std::unique_ptr<Document> doc;
};

TEST_F(ArrayAccessorsTest, FixedSizeReals) {
  double box[4] = {9, 9, 9, 9};
  EXPECT_TRUE(ADP::GetArrayOfDouble(*doc, Parse("[0 0 612.5 792]"), box, 4, true));
  EXPECT_EQ((std::vector<double>{0, 0, 612.5, 792}), std::vector<double>(box, box + 4));

  // Another count: false (all outputs 0) or "MUZ::ERR_PDF_SYNTAX".
  std::fill(box, box + 4, 9);
  EXPECT_FALSE(ADP::GetArrayOfDouble(*doc, Parse("[0 0 612]"), box, 4, false));
  EXPECT_EQ((std::vector<double>{0, 0, 0, 0}), std::vector<double>(box, box + 4));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::GetArrayOfDouble(*doc, Parse("[0 0 612]"), box, 4, true); }));

  // A bad element stops the read: those before it stay, the rest are 0.
  std::fill(box, box + 4, 9);
  EXPECT_FALSE(ADP::GetArrayOfDouble(*doc, Parse("[1 2 /A 4]"), box, 4, false));
  EXPECT_EQ((std::vector<double>{1, 2, 0, 0}), std::vector<double>(box, box + 4));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::GetArrayOfDouble(*doc, Parse("[1 2 /A 4]"), box, 4, true); }));

  float matrix[6];
  EXPECT_TRUE(ADP::GetArrayOfDouble(*doc, Parse("[1 0 0 1 0.1 -5]"), matrix, 6, true));
  EXPECT_EQ(0.1f, matrix[4]);
  EXPECT_EQ(-5.0f, matrix[5]);
}

TEST_F(ArrayAccessorsTest, FixedSizeIntegersLeaveUnreadOutputsAlone) {
  int32_t values[4] = {9, 9, 9, 9};
  EXPECT_FALSE(ADP::GetArrayOfInteger(*doc, Parse("[1 2 /A 4]"), values, 4, false));
  EXPECT_EQ((std::vector<int32_t>{1, 2, 9, 9}), std::vector<int32_t>(values, values + 4));
  EXPECT_FALSE(ADP::GetArrayOfInteger(*doc, Parse("[1 2]"), values, 4, false));
  EXPECT_EQ((std::vector<int32_t>{1, 2, 9, 9}), std::vector<int32_t>(values, values + 4));

  bool flags[2] = {false, false};
  EXPECT_TRUE(ADP::GetArrayOfBoolean(*doc, Parse("[true false]"), flags, 2, true));
  EXPECT_TRUE(flags[0]);
  std::string names[2];
  EXPECT_TRUE(ADP::GetArrayOfName(*doc, Parse("[/A /B]"), names, 2, true));
  EXPECT_EQ("B", names[1]);
  std::string strings[2];
  EXPECT_FALSE(ADP::GetArrayOfString(*doc, Parse("[/A /B]"), strings, 2, false));
}

TEST_F(ArrayAccessorsTest, CountZero) {
  double none[1] = {5};
  EXPECT_TRUE(ADP::GetArrayOfDouble(*doc, Parse("[]"), none, 0, true));
  EXPECT_TRUE(ADP::GetArrayOfDouble(*doc, Parse("[]"), static_cast<double*>(nullptr), 0, true));
  EXPECT_FALSE(ADP::GetArrayOfDouble(*doc, Parse("[1]"), none, 0, false));
  EXPECT_EQ(5, none[0]);
}

TEST_F(ArrayAccessorsTest, GrowableForms) {
  std::vector<bool> flags{false};
  EXPECT_TRUE(ADP::GetArrayOfBoolean(*doc, Parse("[true false true]"), flags, true));
  EXPECT_EQ((std::vector<bool>{true, false, true}), flags);
  EXPECT_FALSE(ADP::GetArrayOfBoolean(*doc, Parse("[true 1]"), flags, false));
  EXPECT_EQ((std::vector<bool>{true}), flags);

  std::vector<std::string> names{"old"};
  EXPECT_TRUE(ADP::GetArrayOfName(*doc, Parse("[/A /B]"), names, true));
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), names);
  std::vector<std::string> strings{"old"};
  EXPECT_FALSE(ADP::GetArrayOfString(*doc, Parse("[/A /B]"), strings, false));
  EXPECT_TRUE(strings.empty());
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::GetArrayOfString(*doc, Parse("[/A /B]"), strings, true); }));

  // Not an array: false and an empty vector, whatever it held.
  std::vector<double> reals{1, 2};
  EXPECT_FALSE(ADP::GetArrayOfDouble(*doc, Parse("/Foo"), reals, false));
  EXPECT_TRUE(reals.empty());
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::GetArrayOfDouble(*doc, Parse("/Foo"), reals, true); }));
  reals = {1};
  EXPECT_TRUE(ADP::GetArrayOfDouble(*doc, Parse("[]"), reals, true));
  EXPECT_TRUE(reals.empty());
}

TEST_F(ArrayAccessorsTest, NarrowElementsOutOfRangeAreRefused) {
  // Truncating 256 to 0 would turn a wrong value into a plausible one.
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(ADP::GetArrayOfInteger(*doc, Parse("[255 256 257]"), bytes, false));
  EXPECT_EQ((std::vector<uint8_t>{255}), bytes);
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::GetArrayOfInteger(*doc, Parse("[256]"), bytes, true); }));
  std::vector<int16_t> shorts;
  EXPECT_TRUE(ADP::GetArrayOfInteger(*doc, Parse("[-32768 32767]"), shorts, true));
  EXPECT_EQ((std::vector<int16_t>{-32768, 32767}), shorts);
  std::vector<uint64_t> unsigneds;
  EXPECT_FALSE(ADP::GetArrayOfInteger(*doc, Parse("[1 -1]"), unsigneds, false));
  std::vector<int64_t> wide;
  EXPECT_TRUE(ADP::GetArrayOfInteger(*doc, Parse("[1.0 -9223372036854775808]"), wide, true));
  EXPECT_EQ(INT64_MIN, wide[1]);
}

TEST_F(ArrayAccessorsTest, ReferencesAreFollowed) {
  double box[4];
  EXPECT_TRUE(ADP::GetArrayOfDouble(*doc, RefTo(3), box, 4, true));
  EXPECT_EQ(792, box[3]);
  std::vector<int32_t> values;
  EXPECT_TRUE(ADP::GetArrayOfInteger(*doc, RefTo(5), values, true));
  EXPECT_EQ((std::vector<int32_t>{1, 612}), values);
  // A reference to a number is not an array.
  EXPECT_FALSE(ADP::GetArrayOfInteger(*doc, RefTo(4), values, false));
  // An object that does not exist: whatever the document answers, the read
  // fails softly without an exception.
  EXPECT_FALSE(ADP::GetArrayOfInteger(*doc, RefTo(40), values, false));
}

} // namespace ArrayAccessorsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
