// Explicit destinations: every type with its accepted lengths, null operands,
// page numbers and null pages, malformed arrays, and the real-world forms of
// the corpus written back unchanged.
#include "tests/pdf/adp/ValuesTestSupport.h"

#include "pdf/adp/Destination.h"

#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace DestinationTestFile {

using namespace ADP;
using AdpTestSupport::Code;
using AdpTestSupport::CodeOf;
using ValuesTestSupport::Text;

class DestinationTest : public ValuesTestSupport::ValuesTest {};

// A new destination with the same members: written from the members, not
// from the bytes a destination read from a file keeps while unchanged.
Destination Fresh(const Destination& read) {
  Destination fresh;
  fresh.page = read.page;
  fresh.pageNumber = read.pageNumber;
  fresh.type = read.type;
  fresh.left = read.left;
  fresh.right = read.right;
  fresh.top = read.top;
  fresh.bottom = read.bottom;
  fresh.zoom = read.zoom;
  fresh.nullPage = read.nullPage;
  return fresh;
}

TEST_F(DestinationTest, ArraysAreReadAndWrittenInTheirShape) {
  struct Case {
    const char* input;
    const char* written;
  };
  // Object 3 is a page.
  const Case cases[] = {
      {"[3 0 R /XYZ 72 720 0]", "[3 0 R /XYZ 72 720 null]"},
      {"[3 0 R /XYZ null null null]", "[3 0 R /XYZ null null null]"},
      {"[3 0 R /XYZ]", "[3 0 R /XYZ null null null]"},
      {"[3 0 R /XYZ 10]", "[3 0 R /XYZ 10 null null]"},
      {"[3 0 R /XYZ 10.5 20 1.25]", "[3 0 R /XYZ 10.5 20 1.25]"},
      {"[3 0 R /Fit]", "[3 0 R /Fit]"},
      {"[3 0 R /FitB]", "[3 0 R /FitB]"},
      {"[3 0 R /FitH]", "[3 0 R /FitH null]"},
      {"[3 0 R /FitH 500]", "[3 0 R /FitH 500]"},
      {"[3 0 R /FitBH null]", "[3 0 R /FitBH null]"},
      {"[3 0 R /FitV 30]", "[3 0 R /FitV 30]"},
      {"[3 0 R /FitBV]", "[3 0 R /FitBV null]"},
      {"[3 0 R /FitR 0 0 612 792]", "[3 0 R /FitR 0 0 612 792]"},
      {"[3 0 R /FitR 0 null 612 792]", "[3 0 R /FitR 0 0 612 792]"},
      {"[3 /Fit]", "[3 /Fit]"},
      {"[0 /XYZ 1 2 3]", "[0 /XYZ 1 2 3]"},
      {"[null /Fit]", "[null /Fit]"},
      {"[4294967295 /Fit]", "[4294967295 /Fit]"},
      // Forms of the corpus (pdfTeX outlines and links).
      {"[3 0 R /XYZ 109.984 615.759 null]", "[3 0 R /XYZ 109.984 615.759 null]"},
      {"[3 0 R /XYZ 90.142 593.479 null]", "[3 0 R /XYZ 90.142 593.479 null]"},
  };
  for (const Case& c : cases) {
    const Destination read(Doc(), P(c.input));
    EXPECT_EQ(Text(Fresh(read).SaveSerialize()), c.written) << c.input;
    // Unchanged, it is written back as it was read.
    EXPECT_EQ(Text(read.SaveSerialize()), c.input) << c.input;
  }
}

TEST_F(DestinationTest, ChangedMembersAreWrittenFromTheMembers) {
  Destination d(Doc(), P("[3 0 R /XYZ 72 720 0]"));
  d.zoom = 2;
  EXPECT_EQ(Text(d.SaveSerialize()), "[3 0 R /XYZ 72 720 2]");
  d.zoom = 0;
  EXPECT_EQ(Text(d.SaveSerialize()), "[3 0 R /XYZ 72 720 0]");
  d.type = Destination::FitH;
  EXPECT_EQ(Text(d.SaveSerialize()), "[3 0 R /FitH 720]");
  d.type = Destination::XYZ;
  d.page = Dictionary_PagePtr();
  d.pageNumber = 7;
  EXPECT_EQ(Text(d.SaveSerialize()), "[7 /XYZ 72 720 null]");
  d.page = Dictionary_PagePtr(Doc(), P("3 0 R"), false);
  d.pageNumber = 0;
  // Another handle on the same page record counts as the same page.
  EXPECT_EQ(Text(d.SaveSerialize()), "[3 0 R /XYZ 72 720 0]");

  Destination nullPage(Doc(), P("[null /XYZ null 5]"));
  nullPage.left = 1;
  EXPECT_EQ(Text(nullPage.SaveSerialize()), "[null /XYZ 1 5 null]");
}

TEST_F(DestinationTest, MembersTellNullsApart) {
  const Destination xyz(Doc(), P("[3 0 R /XYZ 72 720 0]"));
  EXPECT_EQ(xyz.type, Destination::XYZ);
  EXPECT_EQ(xyz.left, 72);
  EXPECT_EQ(xyz.top, 720);
  EXPECT_EQ(xyz.zoom, 0);
  EXPECT_TRUE(xyz.page);
  EXPECT_TRUE(xyz.page.IsIndirect());
  EXPECT_EQ(xyz.page.GetObjID(), COS::ObjID(3, 0));
  EXPECT_FALSE(xyz.page.IsLoaded()); // shared unread

  const Destination nulls(Doc(), P("[3 0 R /XYZ null null null]"));
  EXPECT_TRUE(std::isnan(nulls.left));
  EXPECT_TRUE(std::isnan(nulls.top));
  EXPECT_EQ(nulls.zoom, 0);

  const Destination fitr(Doc(), P("[3 0 R /FitR 1 2 3 4]"));
  EXPECT_EQ(fitr.type, Destination::FitR);
  EXPECT_EQ(fitr.left, 1);
  EXPECT_EQ(fitr.bottom, 2);
  EXPECT_EQ(fitr.right, 3);
  EXPECT_EQ(fitr.top, 4);

  const Destination remote(Doc(), P("[3 /FitH 7]"));
  EXPECT_FALSE(remote.page);
  EXPECT_EQ(remote.pageNumber, 3u);
  EXPECT_EQ(remote.type, Destination::FitH);

  const Destination nullPage(Doc(), P("[null /Fit]"));
  EXPECT_FALSE(nullPage.page);
  EXPECT_EQ(nullPage.pageNumber, 1u);
  EXPECT_TRUE(nullPage.nullPage);
  Destination renumbered = nullPage;
  renumbered.pageNumber = 4;
  EXPECT_EQ(Text(renumbered.SaveSerialize()), "[4 /Fit]");

  const Destination made;
  EXPECT_EQ(made.type, Destination::XYZ);
  EXPECT_EQ(made.pageNumber, 0u);
  EXPECT_EQ(Text(made.SaveSerialize()), "[0 /XYZ null null null]");
}

TEST_F(DestinationTest, DirectPageDictionaryIsBuiltAtOnce) {
  const Destination direct(Doc(), P("[<< /Type /Page /MediaBox [0 0 1 1] >> /Fit]"));
  ASSERT_TRUE(direct.page);
  EXPECT_TRUE(direct.page.IsDirect());
  EXPECT_EQ(Text(direct.SaveSerialize()), "[<< /Type /Page /MediaBox [0 0 1 1] >> /Fit]");
  EXPECT_TRUE(direct.page.IsLoaded());
  // A page tree node is no page, and a dictionary is no page number.
  EXPECT_EQ(CodeOf([&] { Destination(Doc(), P("[<< /Type /Pages /Kids [] >> /Fit]")); }), Code(ERR_PDF_SYNTAX));
}

TEST_F(DestinationTest, MalformedArraysAreRefused) {
  for (const char* input :
       {"[3 0 R /XYZ 1 2 3 4]", "[3 0 R /FitH 500 1]", "[3 0 R /FitBV 1 2]", "[3 0 R /Fit 0]", "[3 0 R /FitB 0]",
        "[3 0 R /FitR 0 0 612]", "[3 0 R /FitR 0 0 612 792 1]", "[(x) /Fit]", "[3 0 R /fit]", "[3 0 R (Fit)]",
        "[3 0 R 9 0 R]", "[3 0 R /XYZ (a) 0 0]", "[3 0 R /FitH 5 0 R]", "[3 0 R /FitR 0 0 true 1]", "[3 0 R]", "[]",
        "<< /D [3 0 R /Fit] >>", "(Chapter1)", "/Name", "[3 0 R /Fit2]", "[[3 0 R] /Fit]",
        // Page numbers outside 32 bits are refused, not folded.
        "[-1 /Fit]", "[4294967296 /Fit]"}) {
    EXPECT_EQ(CodeOf([&] { Destination(Doc(), P(input)); }), Code(ERR_PDF_SYNTAX)) << input;
  }
  // A page number that is not an integer fails in the number conversion.
  EXPECT_EQ(CodeOf([&] { Destination(Doc(), P("[2.5 /Fit]")); }), KOB::GetErrorName(KOB::wrongFormat));
  EXPECT_EQ(CodeOf([&] { Destination(Doc(), COS::ConstObjectPtr()); }), Code(ERR_WRONG_PARAM));
}

TEST_F(DestinationTest, NonFiniteOperandsAreWrittenAsNull) {
  Destination fitr;
  fitr.type = Destination::FitR;
  fitr.pageNumber = 2;
  // left and top stay NaN from the default constructor.
  fitr.right = 612;
  fitr.bottom = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Text(fitr.SaveSerialize()), "[2 /FitR null null 612 null]");

  Destination xyz;
  xyz.zoom = std::numeric_limits<double>::infinity();
  xyz.left = 1.5;
  EXPECT_EQ(Text(xyz.SaveSerialize()), "[0 /XYZ 1.5 null null]");

  Destination bad;
  bad.type = static_cast<Destination::Type>(9);
  EXPECT_EQ(CodeOf([&] { bad.SaveSerialize(); }), Code(ERR_INCONSISTENCY));
}

TEST_F(DestinationTest, TypedPointerTakesArrays) {
  EXPECT_TRUE(DestinationPtr(Doc(), P("[3 0 R /Fit]"), false));
  EXPECT_FALSE(DestinationPtr(Doc(), P("(named)"), false));
  EXPECT_FALSE(DestinationPtr(Doc(), P("5 0 R"), true));
  // A malformed direct array is an error of the destination itself.
  EXPECT_EQ(CodeOf([&] { DestinationPtr(Doc(), P("[3 0 R /Nope]"), false); }), Code(ERR_PDF_SYNTAX));
}

} // namespace DestinationTestFile
} // namespace MUZ
} // namespace Brevanteclor
