// Rectangles and rectangle differences: canonical order on reading, number
// forms kept, negative differences, refused shapes. Arrays from the corpus
// included (reversed /Rect and /FontBBox corners occur in real files).
#include "tests/pdf/adp/ValuesTestSupport.h"

#include "pdf/adp/Rectangle.h"
#include "pdf/adp/RectangleDiff.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace RectangleTestFile {

using namespace ADP;
using AdpTestSupport::Code;
using AdpTestSupport::CodeOf;
using ValuesTestSupport::Text;

// Parses array texts into Rectangle and RectangleDiff and checks both the members and the text
// written back. An object read from an array gives that array back while its members still match
// what was read; after a change, all four numbers are written from the members. To see the members
// of an unchanged object as text, the tests copy them into a new object that has no array behind
// it. Reading repairs its input, by ordering corners or zeroing negatives, while values given by a
// program are kept or refused.
class RectangleTest : public ValuesTestSupport::ValuesTest {};

TEST_F(RectangleTest, ReadingMakesTheRectangleCanonical) {
  struct Case {
    const char* input;
    const char* written;
    // Form of the left member after any exchange: "[10.5 0 2 5]" gives false, because the integer
    // 2 ends up on the left.
    bool leftReal;
  };
  const Case cases[] = {
      {"[0 0 612 792]", "[0 0 612 792]", false},
      {"[100 200 50 20]", "[50 20 100 200]", false},
      {"[10.5 0 2 5]", "[2 0 10.5 5]", false},
      {"[5 5 5 5]", "[5 5 5 5]", false},
      {"[1.25 0 3.0 4]", "[1.25 0 3 4]", true},
      // Real-world forms of the corpus.
      {"[0 0 595.276 841.89]", "[0 0 595.276 841.89]", false},
      {"[-0.99628 -0.99628 3.9851 3.9851]", "[-0.99628 -0.99628 3.9851 3.9851]", true},
      {"[170.08 785.20 172.91 782.36]", "[170.08 782.36 172.91 785.2]", true},
      {"[0 508 2556 -1898]", "[0 -1898 2556 508]", false},
      {"[676.16 719.36 854.92 676.16]", "[676.16 676.16 854.92 719.36]", true},
      {"[0 0 595.27559099999996 841.88976400000001]", "[0 0 595.275591 841.889764]", false},
  };
  for (const Case& c : cases) {
    const Rectangle r(Doc(), P(c.input));
    // Rebuilt from the members, since r itself would write the input text and hide the ordering.
    EXPECT_EQ(Text(Rectangle(r.left, r.bottom, r.right, r.top).SaveSerialize()), c.written) << c.input;
    // Unchanged, it is written back as it was read.
    EXPECT_EQ(Text(r.SaveSerialize()), c.input) << c.input;
    EXPECT_EQ(r.left.IsReal(), c.leftReal) << c.input;
    // Equality is allowed: "[5 5 5 5]" is a valid, empty rectangle.
    EXPECT_LE(r.left.GetDouble(), r.right.GetDouble()) << c.input;
    EXPECT_LE(r.bottom.GetDouble(), r.top.GetDouble()) << c.input;
  }
  // The exchanged members keep their own forms.
  const Rectangle swapped(Doc(), P("[10.5 0 2 5]"));
  EXPECT_FALSE(swapped.left.IsReal());
  EXPECT_TRUE(swapped.right.IsReal());
}

TEST_F(RectangleTest, NumbersGivenByReferenceAreReadThroughIt) {
  // Object 5 of the shared document is the number 65.
  const Rectangle r(Doc(), P("[0 0 5 0 R 1]"));
  // "5 0 R" counts as one element, so the array has four and 65 is the third.
  EXPECT_EQ(r.right.GetDouble(), 65.0);
  EXPECT_EQ(r.top.GetDouble(), 1.0);
  // Unchanged, the reference is written back, not the number read through it.
  EXPECT_EQ(Text(r.SaveSerialize()), "[0 0 5 0 R 1]");
}

TEST_F(RectangleTest, ChangedRectanglesAreWrittenFromTheMembers) {
  Rectangle r(Doc(), P("[100 200 50 20.0]"));
  r.top.SetDouble(200.5);
  // One changed member rewrites the whole array: the corners come out ordered and 20.0 becomes 20.
  EXPECT_EQ(Text(r.SaveSerialize()), "[50 20 100 200.5]");
  // Back to the value and form read: unchanged again.
  r.top.SetInteger(int64_t(200));
  // Change is judged by comparing with what was read, so undoing an edit brings back even the
  // unordered corners and "20.0".
  EXPECT_EQ(Text(r.SaveSerialize()), "[100 200 50 20.0]");
  // The same value in another form is a change.
  r.bottom = Number(int64_t(20));
  EXPECT_EQ(Text(r.SaveSerialize()), "[50 20 100 200]");

  RectangleDiff d(Doc(), P("[-2 3.5 -0.5 0]"));
  EXPECT_EQ(Text(d.SaveSerialize()), "[-2 3.5 -0.5 0]");
  d.top.SetInteger(int64_t(1));
  // The edit to top also loses the negatives in the file: -2 and -0.5 were read as 0 and are now
  // written so.
  EXPECT_EQ(Text(d.SaveSerialize()), "[0 1 0 0]");
}

TEST_F(RectangleTest, ProgramValuesAreKeptAsGiven) {
  // No ordering here: left 100 stays greater than right 50.
  EXPECT_EQ(Text(Rectangle(100, 200, 50, 20).SaveSerialize()), "[100 200 50 20]");
  EXPECT_EQ(Text(Rectangle(int64_t(1), int64_t(2), int64_t(3), int64_t(4)).SaveSerialize()), "[1 2 3 4]");
  EXPECT_EQ(Text(Rectangle(0.5, 1.0, 2.25, 3.0).SaveSerialize()), "[0.5 1 2.25 3]");
  // The text "1" cannot show that the member is still real, so the form is checked directly.
  EXPECT_TRUE(Rectangle(0.5, 1.0, 2.25, 3.0).bottom.IsReal());
  EXPECT_EQ(Text(Rectangle(Number(1.5), Number(2), Number(3), Number(uint8_t(4))).SaveSerialize()), "[1.5 2 3 4]");
  EXPECT_EQ(Text(Rectangle().SaveSerialize()), "[0 0 0 0]");
  EXPECT_EQ(Rectangle().GetSwappingPriority(), Memory::Swapable::Structure);
}

TEST_F(RectangleTest, MalformedArraysAreRefused) {
  struct Case {
    const char* input;
    ErrorCode code;
  };
  const Case cases[] = {
      {"[1 2 3]", ERR_PDF_SYNTAX},     {"[1 2 3 4 5]", ERR_PDF_SYNTAX},   {"[]", ERR_PDF_SYNTAX},
      {"[0 0 /A 1]", ERR_PDF_SYNTAX},  {"[0 0 6 0 R 1]", ERR_PDF_SYNTAX}, {"[0 (0) 1 1]", ERR_PDF_SYNTAX},
      {"[0 0 99 0 R 1]", ERR_PDF_SYNTAX},
      {"<< /A 1 >>", ERR_WRONG_PARAM}, {"12", ERR_WRONG_PARAM},
  };
  for (const Case& c : cases) {
    // A non-array is a wrong parameter; an array with a wrong count or a non-number element is a
    // syntax error.
    EXPECT_EQ(CodeOf([&] { Rectangle(Doc(), P(c.input)); }), Code(c.code)) << c.input;
    EXPECT_EQ(CodeOf([&] { RectangleDiff(Doc(), P(c.input)); }), Code(c.code)) << c.input;
  }
  EXPECT_EQ(CodeOf([&] { Rectangle(Doc(), COS::ConstObjectPtr()); }), Code(ERR_WRONG_PARAM));
}

TEST_F(RectangleTest, DifferencesReadNegativesAsZero) {
  const RectangleDiff d(Doc(), P("[-2 3.5 -0.5 0]"));
  // This constructor refuses negatives, so it also proves that the members themselves hold zeros.
  EXPECT_EQ(Text(RectangleDiff(d.left, d.top, d.right, d.bottom).SaveSerialize()), "[0 3.5 0 0]");
  EXPECT_FALSE(d.left.IsReal());
  // The zero replacing the real -0.5 is an integer; the form is not carried over.
  EXPECT_FALSE(d.right.IsReal());
  EXPECT_TRUE(d.top.IsReal());
  // Not exchanged or reordered: element order is left, top, right, bottom.
  const RectangleDiff same(Doc(), P("[4 3 2 1]"));
  // A Rectangle would turn the same array into "[2 1 4 3]".
  EXPECT_EQ(Text(RectangleDiff(same.left, same.top, same.right, same.bottom).SaveSerialize()), "[4 3 2 1]");
  EXPECT_EQ(RectangleDiff(Doc(), P("[4 3 2 1]")).bottom.GetInteger(), 1);
}

TEST_F(RectangleTest, DifferencesFromProgramValuesMustNotBeNegative) {
  EXPECT_EQ(CodeOf([] { RectangleDiff(1.0, 2.0, -0.001, 4.0); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([] { RectangleDiff(int64_t(0), int64_t(0), int64_t(-1), int64_t(0)); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([] { RectangleDiff(Number(-1), Number(0), Number(0), Number(0)); }), Code(ERR_WRONG_PARAM));
  // NaN compares false with everything, so a plain "less than zero" test would let it through.
  EXPECT_EQ(CodeOf([] { RectangleDiff(std::nan(""), 0.0, 0.0, 0.0); }), Code(ERR_WRONG_PARAM));
  const RectangleDiff zeros(0, 0, 0, 0);
  EXPECT_EQ(Text(zeros.SaveSerialize()), "[0 0 0 0]");
  // Integer arguments must give integer members, although zero would be written alike in both
  // forms.
  EXPECT_FALSE(zeros.left.IsReal());
  EXPECT_EQ(Text(RectangleDiff(1.5, 0.0, 2.0, 0.25).SaveSerialize()), "[1.5 0 2 0.25]");
}

TEST_F(RectangleTest, TypedPointerTakesFourElementArraysOnly) {
  EXPECT_TRUE(RectanglePtr(Doc(), P("[0 0 1 1]"), false));
  // A wrong shape leaves the pointer empty without an error, whereas the constructor throws
  // ERR_PDF_SYNTAX for three elements.
  EXPECT_FALSE(RectanglePtr(Doc(), P("[0 0 1]"), false));
  EXPECT_FALSE(RectangleDiffPtr(Doc(), P("<< >>"), true));
  RectanglePtr r(Doc(), P("[3 4 1 2]"), true);
  // Objects made through the pointer are ordered too: left 1, bottom 2, right 3, top 4.
  EXPECT_EQ(r->left.GetInteger(), 1);
  EXPECT_EQ(r->top.GetInteger(), 4);
}

} // namespace RectangleTestFile
} // namespace MUZ
} // namespace Brevanteclor
