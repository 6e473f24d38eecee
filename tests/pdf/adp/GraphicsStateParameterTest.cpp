// The graphics state parameter dictionary: alternative members of one key
// taking only their own kind, the dash and font pairs, the blend mode list,
// the /Type check and the writing order.
#include "pdf/adp/Array.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_SoftMask.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/Halftone.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace GraphicsStateParameterTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_GraphicsStateParameter;
using ADP::Document;
typedef Dictionary_GraphicsStateParameter GS;

// Collects warning texts for as long as it lives. The sink it installs holds a pointer to this
// object, so the object must stay where it was built.
struct StateWarnings {
  StateWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  // Puts the earlier sink back. A destructor body runs before the members go, so no warning can
  // reach a destroyed texts.
  ~StateWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

class GraphicsStateParameterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Objects the cases refer to by number. Some are there to be the wrong kind: 7 is a pattern, 9
    // a font descriptor rather than a font, and 14 a name where a number is wanted. Changing one
    // changes what several tests prove.
    doc = DocumentWith({
        {5, PdfBuilder::Stream("/FunctionType 4 /Domain [0 1] /Range [0 1]", "{ }")},
        {6, "[/Identity /Identity /Identity /Identity]"},
        {7, "<< /Type /Pattern /PatternType 1 >>"},
        {8, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"},
        {9, "<< /Type /FontDescriptor /Flags 4 >>"},
        {10, "/Multiply"},
        {11, "<< /Type /Halftone /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction /Round >>"},
        {12, "<< /Type /Mask /S /Luminosity /G 13 0 R >>"},
        {14, "/Round"},
    });
  }
  // Parses the text as a direct dictionary but resolves references in it against the fixture's
  // document. It goes through the constructor, so a refusal is raised as an error and not returned
  // as an empty pointer.
  std::unique_ptr<GS> Read(const std::string& text) { return std::make_unique<GS>(*doc, Parse(text)); }

  std::unique_ptr<Document> doc;
  // Declared after doc and therefore destroyed before it: the earlier sink is back in place by the
  // time the document goes.
  StateWarnings warnings;
};

TEST_F(GraphicsStateParameterTest, NewStateWritesTypeAndWhatWasSet) {
  GS state;
  EXPECT_EQ("<< /Type /ExtGState >>", Text(state.SaveSerialize()));
  // As an appearance builder fills one.
  state.ca.New();
  state.ca->SetDouble(0.5);
  // New() alone is enough for the key to be written: no value is set here, and /AIS false is
  // expected below.
  state.AIS.New();
  state.BM = {"Normal"};
  state.CA.New();
  state.CA->SetDouble(0.25);
  // The members were set in the order ca, AIS, BM, CA; the output order is the class's own and
  // does not follow the assignments.
  EXPECT_EQ("<< /Type /ExtGState /BM /Normal /CA 0.25 /ca 0.5 /AIS false >>", Text(state.SaveSerialize()));
}

TEST_F(GraphicsStateParameterTest, TypeIsCheckedByConstructorAndCreator) {
  EXPECT_EQ("", CodeOf([&] { Read("<< /LW 2 >>"); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read("<< /Type /Pattern /LW 2 >>"); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read("[/LW 2]"); }));
  // The same wrong /Type that makes the constructor raise gives an empty pointer here, and so does
  // a reference to such an object two lines on. A missing /Type is accepted by both ways of
  // reading.
  EXPECT_TRUE(ADP::Dictionary_GraphicsStateParameterPtr(*doc, Parse("<< /Type /Pattern >>"), false).IsEmpty());
  EXPECT_FALSE(ADP::Dictionary_GraphicsStateParameterPtr(*doc, Parse("<< /LW 1 >>"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_GraphicsStateParameterPtr(*doc, RefTo(7), true).IsEmpty());
  // Keys in table order; a dictionary read without /Type is written without
  // it, one read with it keeps it first.
  auto state = Read("<< /ca 0.5 /Zz:Private 1 /LW 2 /SA true /OP false /LC 1 >>");
  // Nothing was changed after reading, yet /ca moves from first place to behind /SA. The key the
  // class does not model follows the modelled ones.
  EXPECT_EQ("<< /LW 2 /LC 1 /OP false /SA true /ca 0.5 /Zz:Private 1 >>", Text(state->SaveSerialize()));
  auto typed = Read("<< /ca 0.5 /Type /ExtGState /LW 2 >>");
  EXPECT_EQ("<< /Type /ExtGState /LW 2 /ca 0.5 >>", Text(typed->SaveSerialize()));
}

TEST_F(GraphicsStateParameterTest, AlternativesTakeOnlyTheirOwnKind) {
  struct Case {
    const char* entries;
    // An empty string means that every listed member must stay empty.
    const char* filled; // the one member set, by name
  };
  const Case cases[] = {
      {"/TR /Identity", "TR_Name"},
      {"/TR 5 0 R", "TR_Function"},
      {"/TR [5 0 R 5 0 R 5 0 R 5 0 R]", "TR_Array"},
      {"/TR 6 0 R", "TR_Array"},
      {"/TR2 /Default", "TR2_Name"},
      {"/TR2 5 0 R", "TR2_Function"},
      {"/BG2 /Default", "BG2_Name"},
      {"/BG2 5 0 R", "BG2_Function"},
      {"/UCR2 5 0 R", "UCR2_Function"},
      {"/UCR2 /Default", "UCR2_Name"},
      {"/HT /Default", "HT_Name"},
      {"/HT 11 0 R", "HT_Halftone"},
      {"/HT 7 0 R", ""}, // a pattern: neither
      {"/SMask /None", "SMask_Name"},
      {"/SMask 12 0 R", "SMask_Dictionary"},
      {"/SMask 7 0 R", ""},
      {"/TR 3", ""},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("<< /Type /ExtGState ") + c.entries + " >>";
    auto state = Read(text);
    // Pairs each member's name with whether it is set, so that a case can name the member it
    // expects. A new alternative needs a row here, or a value landing in it goes unnoticed.
    const std::pair<const char*, bool> members[] = {
        {"TR_Name", !state->TR_Name.IsEmpty()},           {"TR_Function", !state->TR_Function.IsEmpty()},
        {"TR_Array", !state->TR_Array.IsEmpty()},         {"TR2_Name", !state->TR2_Name.IsEmpty()},
        {"TR2_Function", !state->TR2_Function.IsEmpty()}, {"TR2_Array", !state->TR2_Array.IsEmpty()},
        {"BG2_Name", !state->BG2_Name.IsEmpty()},         {"BG2_Function", !state->BG2_Function.IsEmpty()},
        {"UCR2_Name", !state->UCR2_Name.IsEmpty()},       {"UCR2_Function", !state->UCR2_Function.IsEmpty()},
        {"HT_Name", !state->HT_Name.IsEmpty()},           {"HT_Halftone", !state->HT_Halftone.IsEmpty()},
        {"SMask_Name", !state->SMask_Name.IsEmpty()},     {"SMask_Dictionary", !state->SMask_Dictionary.IsEmpty()},
    };
    // Checks both directions at once. For "/TR 5 0 R", TR_Function must be set and the other
    // thirteen must be empty, so a value taken by two members fails as well.
    for (const auto& member : members)
      EXPECT_EQ(std::string(member.first) == c.filled, member.second) << c.entries << " " << member.first;
    // Taken or refused, the value is written back as read.
    EXPECT_EQ(std::string("<< /Type /ExtGState ") + c.entries + " >>", Text(state->SaveSerialize())) << c.entries;
  }
}

TEST_F(GraphicsStateParameterTest, TransferArrayKeepsEveryElement) {
  auto state = Read("<< /TR [5 0 R /Identity 5 0 R 5 0 R] >>");
  ASSERT_FALSE(state->TR_Array.IsEmpty());
  // The refused name still takes up its place: the size stays 4 and the functions after it keep
  // their indexes.
  ASSERT_EQ(4u, state->TR_Array->size());
  EXPECT_TRUE((*state->TR_Array)[1].IsEmpty()); // a name is no function: an empty entry
  EXPECT_FALSE((*state->TR_Array)[2].IsEmpty());
}

// /TR gets its name first and its function second, /TR2 the other way round. The name is what gets
// written both times, so the order of assignment does not decide the result.
TEST_F(GraphicsStateParameterTest, ProgramSettingTwoAlternativesWritesTheLast) {
  GS state;
  state.TR_Name = ADP::Memory::SwapablePtr<ADP::Name>(*doc, Parse("/Identity"), false);
  state.TR_Function = ADP::Memory::SwapablePtr<ADP::Function>(*doc, RefTo(5), false);
  EXPECT_EQ("<< /Type /ExtGState /TR /Identity >>", Text(state.SaveSerialize()));
  state.LW = ADP::Memory::SwapablePtr<ADP::Number>(*doc, Parse("3"), false);
  state.TR2_Function = ADP::Memory::SwapablePtr<ADP::Function>(*doc, RefTo(5), false);
  state.TR2_Name = ADP::Memory::SwapablePtr<ADP::Name>(*doc, Parse("/Default"), false);
  EXPECT_EQ("<< /Type /ExtGState /LW 3 /TR /Identity /TR2 /Default >>", Text(state.SaveSerialize()));
}

TEST_F(GraphicsStateParameterTest, DashPairs) {
  struct Case {
    const char* dash;
    size_t pairs;
  };
  // A pair needs an array followed by an integer. "[[3 2]]" lacks the second half and "[[3 2] /x]"
  // has the wrong kind there, so both give 0. The 5 in "[[3 2] 0 5]" starts no further pair, and a
  // bad element inside the inner array does not cost the pair.
  const Case cases[] = {
      {"[[3 2] 0]", 1},    {"[[3 2]]", 0},    {"[]", 0},     {"[[3 2] 0 5]", 1},
      {"[[3 /x 2] 0]", 1}, {"[[3 2] /x]", 0}, {"[[] 0]", 1},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("<< /Type /ExtGState /D ") + c.dash + " >>";
    auto state = Read(text);
    // The member is set even when no pair could be made; an empty list of pairs is not the same as
    // an absent /D.
    ASSERT_FALSE(state->D.IsEmpty()) << c.dash;
    EXPECT_EQ(c.pairs, state->D->size()) << c.dash;
    EXPECT_EQ(text, Text(state->SaveSerialize())) << c.dash;
  }
  auto state = Read("<< /Type /ExtGState /D [[3 /x 2] 0] >>");
  const auto& pattern = *(*state->D)[0].first;
  ASSERT_EQ(3u, pattern.size());
  EXPECT_TRUE(pattern[1].IsEmpty());
  // Changed by the program: pairs written flat (the refused element of the
  // inner array kept as read), and no pair at all writes an empty array.
  state->D.MarkModified();
  state->D->front().second->SetInteger(int32_t(1));
  EXPECT_EQ("<< /Type /ExtGState /D [[3 /x 2] 1] >>", Text(state->SaveSerialize()));
  // No second MarkModified is called after the save above, and the emptied list is still written.
  state->D->clear();
  EXPECT_EQ("<< /Type /ExtGState /D [] >>", Text(state->SaveSerialize()));
  GS fresh;
  fresh.D.New();
  EXPECT_EQ("<< /Type /ExtGState /D [] >>", Text(fresh.SaveSerialize()));
}

TEST_F(GraphicsStateParameterTest, FontPairs) {
  auto state = Read("<< /Font [8 0 R 12] >>");
  ASSERT_EQ(1u, state->Font->size());
  EXPECT_EQ("Helvetica", state->Font->front().first->BaseFont);
  // The first half of the pair is refused, which drops the whole pair. The member stays set with
  // no pairs, and the unchanged value is written as read.
  auto wrong = Read("<< /Type /ExtGState /Font [9 0 R 12] >>"); // a font descriptor
  ASSERT_FALSE(wrong->Font.IsEmpty());
  EXPECT_TRUE(wrong->Font->empty());
  EXPECT_EQ("<< /Type /ExtGState /Font [9 0 R 12] >>", Text(wrong->SaveSerialize()));
}

TEST_F(GraphicsStateParameterTest, BlendModes) {
  struct Case {
    const char* value;
    std::vector<std::string> modes;
    size_t warnings;
  };
  // Reading stops at the first element that is no name: "[/Multiply 3 /Screen]" keeps Multiply,
  // never reaches Screen and warns once. An empty array is accepted without a warning, while a
  // lone number gives an empty list and one warning.
  const Case cases[] = {
      {"/Multiply", {"Multiply"}, 0},
      {"[/Multiply]", {"Multiply"}, 0},
      {"[/Multiply /Screen]", {"Multiply", "Screen"}, 0},
      {"[/Multiply 3 /Screen]", {"Multiply"}, 1},
      {"10 0 R", {"Multiply"}, 0},
      {"[]", {}, 0},
      {"5", {}, 1},
  };
  for (const Case& c : cases) {
    // The sink is shared by all cases. Without this, the warning from the array holding 3 would
    // still be counted for "10 0 R", which expects none.
    warnings.texts.clear();
    const std::string text = std::string("<< /Type /ExtGState /BM ") + c.value + " >>";
    auto state = Read(text);
    EXPECT_EQ(c.modes, state->BM) << c.value;
    EXPECT_EQ(c.warnings, warnings.texts.size()) << c.value;
    EXPECT_EQ(text, Text(state->SaveSerialize())) << c.value; // unchanged: as read
  }
  // Set by the program: one name as a name, more as an array, none left out.
  auto state = Read("<< /Type /ExtGState /BM [/Multiply 3 /Screen] /LW 1 >>");
  // The new list replaces the value read as a whole, so the 3 and the unread /Screen of the old
  // array do not come back.
  state->BM = {"Screen"};
  EXPECT_EQ("<< /Type /ExtGState /LW 1 /BM /Screen >>", Text(state->SaveSerialize()));
  state->BM = {"Screen", "Normal"};
  EXPECT_EQ("<< /Type /ExtGState /LW 1 /BM [/Screen /Normal] >>", Text(state->SaveSerialize()));
  // An emptied blend mode list removes the key, unlike /D, which is then written as an empty
  // array.
  state->BM.clear();
  EXPECT_EQ("<< /Type /ExtGState /LW 1 >>", Text(state->SaveSerialize()));
}

TEST_F(GraphicsStateParameterTest, LazyMemberFailsOnlyWhenUsed) {
  auto state = Read("<< /Type /ExtGState /LW 14 0 R >>"); // a reference to a name
  ASSERT_FALSE(state->LW.IsEmpty());
  // The order of these checks matters: reading and saving must both work while the reference is
  // still unresolved, and the last line is the one that loads it. Object 14 holds /Round, so
  // asking for a number fails there.
  EXPECT_FALSE(state->LW.IsLoaded());
  EXPECT_EQ("<< /Type /ExtGState /LW 14 0 R >>", Text(state->SaveSerialize()));
  EXPECT_NE("", CodeOf([&] { state->LW->GetDouble(); }));
}

} // namespace GraphicsStateParameterTestDetail
} // namespace MUZ
} // namespace Brevanteclor
