// The font dictionary, the font descriptor with its /Style and /FD, and the
// program's dictionary of standard fonts: reading each kind of value,
// refusing bad optional values without losing them, the required keys, the
// writing order and a whole document saved and read again.
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/Dictionary_FontDescriptor_CIDFonts_Style.h"
#include "pdf/adp/Dictionary_KembrStdFonts.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/String.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace FontDictionariesTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Font;
using ADP::Dictionary_FontDescriptor;
using ADP::Dictionary_KembrStdFonts;
using ADP::Document;

// Gathers warning texts while it lives. The sink holds this object's address, so it must not be
// copied or moved while installed. The destructor body runs before texts is destroyed, so the
// earlier sink is back in place by the time the vector goes.
struct FontWarnings {
  FontWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~FontWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

// Each test gets a fresh small document and its own list of warnings. The collector is built
// before SetUp runs, so the exact counts in the tests also rely on opening the document raising no
// warning.
class FontDictionariesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The objects come in pairs that differ in one respect: 8 and 13 are descriptors with and
    // without /Type, 12 and 14 fonts with and without it, 6 and 7 streams that are and are not a
    // CMap. Object 11 serves both as a value of the wrong kind and as a valid indirect integer,
    // 42. Changing one of them changes the meaning of tests far below.
    doc = DocumentWith({
        {5, "<< /Type /Encoding /Differences [32 /space] >>"},
        {6, PdfBuilder::Stream("/Type /CMap /CMapName /Custom", "begincmap endcmap")},
        {7, PdfBuilder::Stream("/Subtype /Image", "xyz")},
        {8, "<< /Type /FontDescriptor /FontName /Embedded /Flags 4 >>"},
        {9, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Embedded /CIDSystemInfo << /Registry (Adobe) "
            "/Ordering (Identity) /Supplement 0 >> /FontDescriptor 8 0 R >>"},
        {10, PdfBuilder::Stream("", "0 0 d0")},
        {11, "42"},
        {12, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"},
        {13, "<< /FontName /NoType /Flags 32 >>"},
        {14, "<< /Subtype /Type1 /BaseFont /Bare >>"},
    });
  }
  // Runs the constructor on a parsed direct object, so an error from a required key leaves through
  // this call. Tests that expect one wrap it in CodeOf.
  template <class T> std::unique_ptr<T> Read(const std::string& text) { return std::make_unique<T>(*doc, Parse(text)); }
  template <class T> std::string RoundTrip(const std::string& text) { return Text(Read<T>(text)->SaveSerialize()); }

  // Typed objects are built on this document, and their bound members load through it later, so it
  // has to outlive them. Locals of a test body are gone before the fixture is.
  std::unique_ptr<Document> doc;
  FontWarnings warnings;
};

// ---- font dictionary ----

TEST_F(FontDictionariesTest, NewFontWritesTypeAndSubtypeOnly) {
  // The members hold the code range 0 to 255 from the start, yet neither code is written, because
  // a font without widths has no use for them.
  Dictionary_Font font;
  EXPECT_EQ(Dictionary_Font::Type1, font.SubtypeValue);
  EXPECT_EQ(0u, font.FirstChar);
  EXPECT_EQ(255u, font.LastChar);
  EXPECT_EQ("<< /Type /Font /Subtype /Type1 >>", Text(font.SaveSerialize()));

  // What the document model sets for a standard font.
  font.SubtypeValue = Dictionary_Font::TrueType;
  font.BaseFont = "Arial";
  font.Encoding_Name = "WinAnsiEncoding";
  font.FirstChar = 32;
  font.LastChar = 33;
  font.Widths = {250, 333};
  // With false as the last argument the reference is bound without a look at object 8.
  font.FontDescriptor = ADP::Dictionary_FontDescriptorPtr(*doc, RefTo(8), false);
  EXPECT_EQ("<< /Type /Font /Subtype /TrueType /BaseFont /Arial /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 33 "
            "/Widths [250 333] /FontDescriptor 8 0 R >>",
            Text(font.SaveSerialize()));
  // Without widths the codes are left out, whatever they hold.
  font.Widths.clear();
  EXPECT_EQ("<< /Type /Font /Subtype /TrueType /BaseFont /Arial /Encoding /WinAnsiEncoding /FontDescriptor 8 0 R >>",
            Text(font.SaveSerialize()));
  // The range 32 to 33 and the default 0 to 255 give the same text once the widths are gone, so it
  // is the lack of widths that drops the codes and not a comparison with the defaults.
  font.FirstChar = 0;
  font.LastChar = 255;
  EXPECT_EQ("<< /Type /Font /Subtype /TrueType /BaseFont /Arial /Encoding /WinAnsiEncoding /FontDescriptor 8 0 R >>",
            Text(font.SaveSerialize()));
}

// Two errors are kept apart: a missing subtype or an unknown name means a damaged object, while a
// value of another kind, even one reached through a reference, is a syntax error. Names are
// matched by case, so /type1 is refused.
TEST_F(FontDictionariesTest, SubtypeIsRequiredAndMustNameAFontKind) {
  struct Case {
    const char* dictionary;
    ErrorCode error; // 0: read
    Dictionary_Font::Subtype subtype;
  };
  // The subtype column counts only in rows with error 0; in the others it is a filler that is not
  // compared.
  const Case cases[] = {
      {"<< /Type /Font /Subtype /Type1 >>", ErrorCode(0), Dictionary_Font::Type1},
      {"<< /Subtype /MMType1 >>", ErrorCode(0), Dictionary_Font::MMType1},
      {"<< /Subtype /TrueType >>", ErrorCode(0), Dictionary_Font::TrueType},
      {"<< /Subtype /Type3 >>", ErrorCode(0), Dictionary_Font::Type3},
      {"<< /Subtype /Type0 >>", ErrorCode(0), Dictionary_Font::Type0},
      {"<< /Subtype / >>", ErrorCode(0), Dictionary_Font::TrueType}, // the empty name
      {"<< /BaseFont /Helvetica >>", ERR_PDF_OBJECT_DAMAGED, Dictionary_Font::Type1},
      {"<< /Subtype /CIDFontType0 >>", ERR_PDF_OBJECT_DAMAGED, Dictionary_Font::Type1},
      {"<< /Subtype /type1 >>", ERR_PDF_OBJECT_DAMAGED, Dictionary_Font::Type1},
      {"<< /Subtype (Type1) >>", ERR_PDF_SYNTAX, Dictionary_Font::Type1},
      {"<< /Subtype 11 0 R >>", ERR_PDF_SYNTAX, Dictionary_Font::Type1},
      // The constructor makes no /Type test: the subtype decides.
      {"<< /Type /FontDescriptor /Subtype /Type1 >>", ErrorCode(0), Dictionary_Font::Type1},
      {"<< /Type /FontDescriptor >>", ERR_PDF_OBJECT_DAMAGED, Dictionary_Font::Type1},
      {"[/Type1]", ERR_PDF_SYNTAX, Dictionary_Font::Type1},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Dictionary_Font> font;
    // CodeOf gives an empty text when nothing was thrown. The success branch asserts that before
    // it uses font, which is still null after a failed read.
    const std::string code = CodeOf([&] { font = Read<Dictionary_Font>(c.dictionary); });
    if (c.error == ErrorCode(0)) {
      ASSERT_EQ("", code) << c.dictionary;
      EXPECT_EQ(c.subtype, font->SubtypeValue) << c.dictionary;
    } else {
      EXPECT_EQ(Code(c.error), code) << c.dictionary;
    }
  }
  // A font read without /Type is written without it; the empty subtype name
  // is kept as read until the program changes the kind.
  auto font = Read<Dictionary_Font>("<< /Subtype / /BaseFont /Arial >>");
  EXPECT_EQ("<< /Subtype / /BaseFont /Arial >>", Text(font->SaveSerialize()));
  // The empty name was read as TrueType, so Type1 is a real change and replaces the stored name.
  // The missing /Type is still not added by this edit.
  font->SubtypeValue = Dictionary_Font::Type1;
  EXPECT_EQ("<< /Subtype /Type1 /BaseFont /Arial >>", Text(font->SaveSerialize()));
}

// One key feeds three members according to the kind of its value: a name, a dictionary or a CMap
// stream. A reference is judged by its target, so 5 0 R and 6 0 R land in different members.
TEST_F(FontDictionariesTest, EncodingFillsTheMemberOfItsKindOnly) {
  struct Case {
    const char* encoding;
    bool name, dictionary, cmap;
  };
  const Case cases[] = {
      {"/WinAnsiEncoding", true, false, false},
      {"5 0 R", false, true, false},
      {"<< /BaseEncoding /MacRomanEncoding >>", false, true, false},
      {"6 0 R", false, false, true},
      {"7 0 R", false, false, false},  // a stream that is no CMap
      {"11 0 R", false, false, false}, // a number
      {"(WinAnsi)", false, false, false},
  };
  // The warnings are not cleared between rows, because the count after the loop is the sum: one
  // each for 7 0 R, 11 0 R and the string.
  for (const Case& c : cases) {
    const std::string text = std::string("<< /Type /Font /Subtype /Type0 /Encoding ") + c.encoding + " >>";
    auto font = Read<Dictionary_Font>(text);
    EXPECT_EQ(c.name, !font->Encoding_Name.empty()) << c.encoding;
    EXPECT_EQ(c.dictionary, !font->Encoding_Dictionary.IsEmpty()) << c.encoding;
    EXPECT_EQ(c.cmap, !font->Encoding_CMap.IsEmpty()) << c.encoding;
    // Whatever was taken or refused, an unedited font writes it back.
    EXPECT_EQ("<< /Type /Font /Subtype /Type0 /Encoding " + std::string(c.encoding) + " >>",
              Text(font->SaveSerialize()))
        << c.encoding;
  }
  // Three refused values, each with a warning.
  EXPECT_EQ(3u, warnings.texts.size());
}

TEST_F(FontDictionariesTest, EncodingSetByTheProgramReplacesTheOneRead) {
  auto font = Read<Dictionary_Font>("<< /Type /Font /Subtype /Type1 /Encoding 5 0 R /BaseFont /Times-Roman >>");
  // The dictionary member is emptied before the name is set, so that only one of the three
  // encoding members holds a value when the font is written.
  font->Encoding_Dictionary.Reset();
  font->Encoding_Name = "MacRomanEncoding";
  // /BaseFont now stands before /Encoding although it was read after it: keys are written in the
  // class's own order, not in that of the source.
  EXPECT_EQ("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /MacRomanEncoding >>",
            Text(font->SaveSerialize()));
}

// Codes are accepted from 0 to 4294967295, the full range of uint32_t. A refused code costs one
// warning and leaves its member at the default, but the stored value is still written.
TEST_F(FontDictionariesTest, CharacterCodesAreHeldIn32Bits) {
  struct Case {
    const char* entries;
    uint32_t first, last;
    size_t warnings;
    const char* written; // null: as read
  };
  // The second row shows that the number of widths is not checked against the code range. In the
  // last row /FirstChar resolves to 42 but is written as the reference it was, and the absent
  // /LastChar is added as 255 because there are widths.
  const Case cases[] = {
      {"/FirstChar 300 /LastChar 302 /Widths [1 2 3]", 300, 302, 0, nullptr},
      {"/FirstChar 0 /LastChar 4294967295 /Widths [1]", 0, 4294967295u, 0, nullptr},
      // Codes that cannot be used are refused (the members keep their
      // defaults) and written back as read, with widths or without.
      {"/FirstChar -1 /LastChar 4294967296 /Widths [1]", 0, 255, 2, nullptr},
      {"/FirstChar /A /LastChar 2.5 /Widths [1]", 0, 255, 2, nullptr},
      {"/FirstChar -1 /LastChar 2.5", 0, 255, 2, nullptr},
      {"/FirstChar 11 0 R /Widths [1]", 42, 255, 0, "/FirstChar 11 0 R /LastChar 255 /Widths [1]"},
  };
  for (const Case& c : cases) {
    // The rows state their own number of warnings, so what the row before left has to go first.
    warnings.texts.clear();
    const std::string text = std::string("<< /Type /Font /Subtype /Type1 ") + c.entries + " >>";
    auto font = Read<Dictionary_Font>(text);
    EXPECT_EQ(c.first, font->FirstChar) << c.entries;
    EXPECT_EQ(c.last, font->LastChar) << c.entries;
    EXPECT_EQ(c.warnings, warnings.texts.size()) << c.entries;
    const std::string written = c.written ? std::string("<< /Type /Font /Subtype /Type1 ") + c.written + " >>" : text;
    EXPECT_EQ(written, Text(font->SaveSerialize())) << c.entries;
  }
  // Edited widths write the codes from the members, 300 stays 300.
  auto font = Read<Dictionary_Font>("<< /Type /Font /Subtype /TrueType /FirstChar 300 /LastChar 301 /Widths [5 6] >>");
  // Editing one width makes the array come from the member. Held in a single byte, the codes 300
  // and 301 would come back as 44 and 45.
  font->Widths[1] = 7;
  font->LastChar = 301;
  EXPECT_EQ("<< /Type /Font /Subtype /TrueType /FirstChar 300 /LastChar 301 /Widths [5 7] >>",
            Text(font->SaveSerialize()));
}

TEST_F(FontDictionariesTest, CodesWithoutWidthsAreKeptAsRead) {
  // Unlike a new font, one that was read with codes but no widths keeps them in the file, since
  // dropping them would change an unedited object.
  auto font = Read<Dictionary_Font>("<< /Type /Font /Subtype /Type1 /FirstChar 32 /LastChar 126 >>");
  EXPECT_EQ(32u, font->FirstChar);
  EXPECT_TRUE(font->Widths.empty());
  EXPECT_EQ("<< /Type /Font /Subtype /Type1 /FirstChar 32 /LastChar 126 >>", Text(font->SaveSerialize()));
  // Widths given later carry the codes with them.
  font->Widths = {100};
  // One width covers one code, so the range is narrowed to 32 to 32 to agree with it; the writer
  // takes both codes from the members as they stand.
  font->LastChar = 32;
  EXPECT_EQ("<< /Type /Font /Subtype /Type1 /FirstChar 32 /LastChar 32 /Widths [100] >>", Text(font->SaveSerialize()));
}

TEST_F(FontDictionariesTest, WidthsReadUpToABadElement) {
  auto font = Read<Dictionary_Font>("<< /Type /Font /Subtype /Type1 /FirstChar 1 /LastChar 3 /Widths [10 /x 30] >>");
  // Reading stops at /x instead of skipping it. With only the bad element left out, 30 would move
  // from code 3 to code 2 and give the wrong character its width.
  EXPECT_EQ(std::vector<double>({10}), font->Widths);
  EXPECT_EQ(1u, warnings.texts.size());
  // The member holds one width, but the stored array of three elements is written as long as the
  // member is not edited.
  EXPECT_EQ("<< /Type /Font /Subtype /Type1 /FirstChar 1 /LastChar 3 /Widths [10 /x 30] >>",
            Text(font->SaveSerialize()));
  auto indirect = Read<Dictionary_Font>("<< /Type /Font /Subtype /Type1 /Widths 11 0 R >>");
  EXPECT_TRUE(indirect->Widths.empty()); // a number is not an array
}

// A descendant list is taken only as an array with exactly one element. Other forms leave the
// member empty and are kept in the written font.
TEST_F(FontDictionariesTest, DescendantFontsHoldExactlyOneFont) {
  auto font = Read<Dictionary_Font>("<< /Type /Font /Subtype /Type0 /BaseFont /Embedded /DescendantFonts [9 0 R] >>");
  ASSERT_EQ(1u, font->DescendantFonts.size());
  EXPECT_FALSE(font->DescendantFonts[0].IsLoaded()); // bound, not read
  EXPECT_EQ(9u, font->DescendantFonts[0].GetObjID().number);
  EXPECT_EQ("<< /Type /Font /Subtype /Type0 /BaseFont /Embedded /DescendantFonts [9 0 R] >>",
            Text(font->SaveSerialize()));
  // The arrow operator loads object 9 on first use, so this line must come after the check that
  // the descendant is not loaded.
  EXPECT_EQ("Embedded", font->DescendantFonts[0]->BaseFont);

  // The lists are two fonts, no font, a font without the array around it and a reference to a
  // number. Each gives one warning, not one per element.
  for (const char* list : {"[9 0 R 9 0 R]", "[]", "9 0 R", "11 0 R"}) {
    warnings.texts.clear();
    const std::string text = std::string("<< /Type /Font /Subtype /Type0 /DescendantFonts ") + list + " >>";
    auto other = Read<Dictionary_Font>(text);
    EXPECT_TRUE(other->DescendantFonts.empty()) << list;
    EXPECT_EQ(1u, warnings.texts.size()) << list;
    EXPECT_EQ(text, Text(other->SaveSerialize())) << list;
  }

  // A new Type 0 font: one descendant written as a one-element array.
  Dictionary_Font fresh;
  fresh.SubtypeValue = Dictionary_Font::Type0;
  // The descendant is bound by reference, so the array is written as [9 0 R] and not as a copy of
  // the font.
  fresh.DescendantFonts.push_back(ADP::Memory::SwapablePtr<ADP::Dictionary_CID_Font>(*doc, RefTo(9), false));
  EXPECT_EQ("<< /Type /Font /Subtype /Type0 /DescendantFonts [9 0 R] >>", Text(fresh.SaveSerialize()));
  // A second descendant makes the list invalid. The whole key is then left out, as a shortened or
  // two-element array would not say what the members hold.
  fresh.DescendantFonts.push_back(fresh.DescendantFonts[0]);
  EXPECT_EQ("<< /Type /Font /Subtype /Type0 >>", Text(fresh.SaveSerialize()));
}

// The box is held with its lower left corner first, whatever order the file uses: [100 200 0 -50]
// becomes 0, -50, 100, 200. The written form changes only when the member does.
TEST_F(FontDictionariesTest, Type3BoxAndMatrix) {
  struct Case {
    const char* entries;
    double box[4];
    double matrix[6];
    const char* written; // after an edit of /Name: unchanged members as read, missing ones added
  };
  const Case cases[] = {
      {"/FontBBox [100 200 0 -50] /FontMatrix [0.01 0 0 0.01 0 0]",
       {0, -50, 100, 200},
       {0.01, 0, 0, 0.01, 0, 0},
       "/FontBBox [100 200 0 -50] /FontMatrix [0.01 0 0 0.01 0 0]"},
      // No matrix: the usual glyph space of a thousand units, never zeros.
      {"/FontBBox [0 0 10 10]",
       {0, 0, 10, 10},
       {0.001, 0, 0, 0.001, 0, 0},
       "/FontBBox [0 0 10 10] /FontMatrix [0.001 0 0 0.001 0 0]"},
      // Incomplete values are refused whole and written back as read.
      {"/FontBBox [0 0 1000] /FontMatrix [1 0 0 1 0]",
       {0, 0, 0, 0},
       {0.001, 0, 0, 0.001, 0, 0},
       "/FontBBox [0 0 1000] /FontMatrix [1 0 0 1 0]"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("<< /Type /Font /Subtype /Type3 ") + c.entries + " >>";
    auto font = Read<Dictionary_Font>(text);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(c.box[i], font->FontBBox[i]) << c.entries << " " << i;
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(c.matrix[i], font->FontMatrix[i]) << c.entries << " " << i;
    // Setting /Name edits the font without touching box or matrix. This shows that the choice
    // between the stored value and the member is made for each key and not for the font as a
    // whole.
    font->Name = "F1";
    EXPECT_EQ(std::string("<< /Type /Font /Subtype /Type3 /Name /F1 ") + c.written + " >>", Text(font->SaveSerialize()))
        << c.entries;
  }
  // An edited box is written from the member, normalised.
  auto edited =
      Read<Dictionary_Font>("<< /Type /Font /Subtype /Type3 /FontBBox [100 200 0 -50] /FontMatrix [1 0 0 1 0 0] >>");
  // Index 3 is the top edge of the normalised box, 200, and not the -50 that stood fourth in the
  // file. The result is therefore 0, -50, 100, 250.
  edited->FontBBox[3] = 250;
  EXPECT_EQ("<< /Type /Font /Subtype /Type3 /FontBBox [0 -50 100 250] /FontMatrix [1 0 0 1 0 0] >>",
            Text(edited->SaveSerialize()));
  // A new Type 3 font writes both, with the default matrix.
  Dictionary_Font fresh;
  // Only the kind is set here. A Type 3 font gets both keys even when nobody filled them, so the
  // empty box appears as four zeros.
  fresh.SubtypeValue = Dictionary_Font::Type3;
  EXPECT_EQ("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 0 0] /FontMatrix [0.001 0 0 0.001 0 0] >>",
            Text(fresh.SaveSerialize()));
}

TEST_F(FontDictionariesTest, BoxAndMatrixOfOtherKindsAreKeptButNotAdded) {
  const std::string text = "<< /Type /Font /Subtype /TrueType /FontBBox [0 0 5 5] /FontMatrix [1 0 0 1 0 0] >>";
  auto font = Read<Dictionary_Font>(text);
  // The box is read for a TrueType font too, so the program can see it, but only the stored entry
  // makes it appear in the output.
  EXPECT_EQ(5, font->FontBBox[2]);
  EXPECT_EQ(text, Text(font->SaveSerialize()));
  Dictionary_Font fresh;
  // A box set on a new Type 1 font is not written, because there is no stored entry to keep and
  // the kind does not call for one.
  fresh.FontBBox[2] = 5;
  EXPECT_EQ("<< /Type /Font /Subtype /Type1 >>", Text(fresh.SaveSerialize()));
}

TEST_F(FontDictionariesTest, CharProcsAreOrderedByName) {
  // The matrix stands before the box in this source and after it in the output below. What is kept
  // as read is the value of each key, not the order of the keys.
  auto font =
      Read<Dictionary_Font>("<< /Type /Font /Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] /FontBBox [0 0 1 1] "
                            "/CharProcs << /b 10 0 R /a 10 0 R /c 5 >> >>");
  // /c holds a number, not a stream, so it is not in the map; it is held in CharProcsUnmodelled
  // for writing.
  ASSERT_EQ(2u, font->CharProcs.size());
  EXPECT_EQ("a", font->CharProcs.begin()->first);
  EXPECT_FALSE(font->CharProcs.begin()->second.IsLoaded());
  // Unedited: as read.
  EXPECT_EQ("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [0.001 0 0 0.001 0 0] "
            "/CharProcs << /b 10 0 R /a 10 0 R /c 5 >> >>",
            Text(font->SaveSerialize()));
  // Edited: the map in name order, then the entry that is no stream.
  font->CharProcs["A"] = font->CharProcs["a"];
  // Names are sorted by byte value, which puts A (65) before a (97). The stored order, b before a,
  // is lost as soon as the map is edited.
  EXPECT_EQ("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [0.001 0 0 0.001 0 0] "
            "/CharProcs << /A 10 0 R /a 10 0 R /b 10 0 R /c 5 >> >>",
            Text(font->SaveSerialize()));
  font->CharProcs.clear();
  // The entry /c 5 is held here and not in the map, so both have to be emptied before the
  // /CharProcs key disappears.
  font->CharProcsUnmodelled = ADP::UnmodelledEntries();
  EXPECT_EQ("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [0.001 0 0 0.001 0 0] >>",
            Text(font->SaveSerialize()));
}

TEST_F(FontDictionariesTest, ReferencedMembersAreBoundUnread) {
  // /Resources points at object 5, an encoding dictionary. Nothing complains, because a bound
  // reference is not looked at until it is used.
  auto font =
      Read<Dictionary_Font>("<< /Type /Font /Subtype /Type3 /ToUnicode 6 0 R /FontDescriptor 8 0 R /Resources 5 0 R "
                            "/Private (kept) >>");
  EXPECT_FALSE(font->ToUnicode.IsLoaded());
  EXPECT_FALSE(font->FontDescriptor.IsLoaded());
  EXPECT_FALSE(font->Resources.IsLoaded());
  // Saving writes members never loaded as they were, without loading them.
  const std::string written = Text(font->SaveSerialize());
  // These checks must stay between the save and the first use of the descriptor, since reading
  // FlagsValue below loads it.
  EXPECT_FALSE(font->FontDescriptor.IsLoaded());
  EXPECT_FALSE(font->Resources.IsLoaded());
  EXPECT_EQ(4u, font->FontDescriptor->FlagsValue);
  EXPECT_EQ("<< /Type /Font /Subtype /Type3 /ToUnicode 6 0 R /FontDescriptor 8 0 R /FontBBox [0 0 0 0] "
            "/FontMatrix [0.001 0 0 0.001 0 0] /Resources 5 0 R /Private (kept) >>",
            written);
}

// A direct value is examined at once, whatever the check flag says. For a reference the flag
// decides: with it the target is tested when the pointer is built, without it the reference is
// taken blindly.
TEST_F(FontDictionariesTest, CreatorTakesFontsWithOrWithoutType) {
  struct Case {
    const char* what;
    COS::ConstObjectPtr value;
    bool check;
    bool bound;
  };
  // A missing /Type is accepted, but a /Type that names something else is not. The direct
  // dictionary of type /FontDescriptor is refused although its /Subtype would do for a font.
  const Case cases[] = {
      {"direct with /Type", Parse("<< /Type /Font /Subtype /Type1 >>"), false, true},
      // Fonts of damaged files often lack /Type, and both peers draw them
      // (ForgivingPages "inline-font-without-type"); the subtype still has to
      // be right.
      {"direct without /Type", Parse("<< /Subtype /Type1 >>"), false, true},
      {"direct of another /Type", Parse("<< /Type /FontDescriptor /Subtype /Type1 >>"), false, false},
      {"a name", Parse("/Helvetica"), false, false},
      {"checked reference to a font", RefTo(12), true, true},
      {"checked reference without /Type", RefTo(14), true, true},
      {"checked reference to a font descriptor", RefTo(8), true, false},
      {"checked reference to a number", RefTo(11), true, false},
      {"unchecked reference without /Type", RefTo(14), false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.bound, !ADP::Dictionary_FontPtr(*doc, c.value, c.check).IsEmpty()) << c.what;
  ADP::Dictionary_FontPtr bare(*doc, RefTo(14), false);
  EXPECT_EQ("Bare", bare->BaseFont);
  // A reference to another kind of object, bound blindly, fails when used.
  ADP::Dictionary_FontPtr blind(*doc, RefTo(11), false);
  ASSERT_FALSE(blind.IsEmpty());
  // The call to size is there only to use the pointer; the load it sets off must fail on the
  // number 42.
  EXPECT_NE("", CodeOf([&] { blind->BaseFont.size(); }));
  // A direct dictionary of the right type but a bad subtype fails its owner.
  EXPECT_EQ(Code(ERR_PDF_OBJECT_DAMAGED),
            CodeOf([&] { ADP::Dictionary_FontPtr(*doc, Parse("<< /Type /Font /Subtype /CIDFontType0 >>"), false); }));
}

// Takes a width edit through a real file: build, open, edit, save, open again. The codes lie above
// 255 so that any narrowing to a byte on the way would show.
TEST_F(FontDictionariesTest, FontWithCode300SurvivesASavedDocument) {
  const std::string folder = WorkDir("fonts");
  const std::string path = folder + "/font.pdf";
  PdfBuilder b = PdfBuilder::WithCatalog();
  b.Add(3, "<< /Type /Font /Subtype /TrueType /BaseFont /Wide /FirstChar 300 /LastChar 302 /Widths [500 600 700] "
           "/FontDescriptor 4 0 R /Kembr:Private 1 >>");
  // The descriptor is a separate object, so the reread font must also still reach it through 4 0 R
  // after the file has been written anew.
  b.Add(4, "<< /Type /FontDescriptor /FontName /Wide /Flags 32 /ItalicAngle 0 >>");
  WriteFile(path, b.Build());
  {
    // The block ends the first document's life before the same path is opened again, so the second
    // one has to take its values from the file.
    auto saved = OpenTypedFile(path);
    ADP::Dictionary_FontPtr font(saved->GetObjectPtr(COS::ObjID(3, 0)));
    // The font is marked as modified and then edited. Only the third width changes, so 300, 302
    // and the private key have to come through the save on their own.
    font.MarkModified();
    font->Widths[2] = 750;
    saved->SetFullSave();
    // No other target is given, and the test relies on the result being in the file at path, which
    // is opened next.
    saved->Save(nullptr);
  }
  auto reread = OpenTypedFile(path);
  ADP::Dictionary_FontPtr font(reread->GetObjectPtr(COS::ObjID(3, 0)));
  EXPECT_EQ(300u, font->FirstChar);
  EXPECT_EQ(302u, font->LastChar);
  EXPECT_EQ(std::vector<double>({500, 600, 750}), font->Widths);
  EXPECT_EQ(32u, font->FontDescriptor->FlagsValue);
  EXPECT_EQ("<< /Type /Font /Subtype /TrueType /BaseFont /Wide /FirstChar 300 /LastChar 302 /Widths [500 600 750] "
            "/FontDescriptor 4 0 R /Kembr:Private 1 >>",
            Text(font->SaveSerialize()));
  std::string shown;
  // The outside check runs only where qpdf is installed; elsewhere the test ends with the checks
  // above. It looks at the stored bytes without the classes under test, which could otherwise
  // agree with each other on a wrong value.
  if (AdpTestSupport::Run("qpdf --version") == 0) {
    ASSERT_EQ(0, AdpTestSupport::Run("qpdf --show-object=3 '" + path + "'", &shown));
    EXPECT_NE(std::string::npos, shown.find("/FirstChar 300")) << shown;
  }
}

// ---- font descriptor ----

TEST_F(FontDictionariesTest, NewDescriptorWritesTypeAndFlags) {
  Dictionary_FontDescriptor descriptor;
  // A new descriptor writes /FontName even while it is empty, unlike one that was read without the
  // key.
  EXPECT_EQ("<< /Type /FontDescriptor /FontName / /Flags 0 >>", Text(descriptor.SaveSerialize()));
  descriptor.FontName = "Arial";
  // The two flags are bits of one integer: Nonsymbolic is 32 and Italic is 64, which gives the 96
  // expected below.
  descriptor.FlagsValue = Dictionary_FontDescriptor::Nonsymbolic | Dictionary_FontDescriptor::Italic;
  // Optional numbers are empty pointers in a new descriptor, so the number must be created before
  // a value can be set through it.
  descriptor.ItalicAngle.New();
  descriptor.ItalicAngle->SetInteger(int32_t(-12));
  EXPECT_EQ("<< /Type /FontDescriptor /FontName /Arial /Flags 96 /ItalicAngle -12 >>",
            Text(descriptor.SaveSerialize()));
}

// /Flags is the one key a descriptor cannot do without, while /Type and /FontName may be absent. A
// /Type that is present must still be the right one.
TEST_F(FontDictionariesTest, DescriptorRequiresIntegerFlags) {
  struct Case {
    const char* dictionary;
    ErrorCode error; // 0: read
    uint32_t flags;
  };
  // Signed and unsigned 32-bit spellings are both taken: -2147483616 is 32 above the lowest signed
  // value and has the bits 0x80000020. The values 4294967296 and -2147483649 lie one step outside
  // the two ranges and are refused.
  const Case cases[] = {
      {"<< /Type /FontDescriptor /FontName /A /Flags 32 >>", ErrorCode(0), 32},
      {"<< /FontName /A /Flags 4294967295 >>", ErrorCode(0), 4294967295u},
      {"<< /Flags -2147483616 >>", ErrorCode(0), 0x80000020u}, // bit 32 written as a sign
      {"<< /Flags 11 0 R >>", ErrorCode(0), 42},
      {"<< /FontName /A >>", ERR_PDF_SYNTAX, 0},
      {"<< /Flags /Symbolic >>", ERR_PDF_SYNTAX, 0},
      {"<< /Flags 4294967296 >>", ERR_PDF_SYNTAX, 0},
      {"<< /Flags -2147483649 >>", ERR_PDF_SYNTAX, 0},
      {"<< /Type /Font /Flags 4 >>", ERR_PDF_SYNTAX, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Dictionary_FontDescriptor> descriptor;
    const std::string code = CodeOf([&] { descriptor = Read<Dictionary_FontDescriptor>(c.dictionary); });
    if (c.error == ErrorCode(0)) {
      // This has to be an assertion, because descriptor is null if the read failed and the next
      // line uses it.
      ASSERT_EQ("", code) << c.dictionary;
      EXPECT_EQ(c.flags, descriptor->FlagsValue) << c.dictionary;
    } else {
      EXPECT_EQ(Code(c.error), code) << c.dictionary;
    }
  }
  // A missing /Flags is told with no data, before the keys after it are read
  // (an /FD entry that cannot be built warns only once /Flags is there).
  warnings.texts.clear();
  // The error is caught by hand here because its data text is compared as well as its code.
  try {
    Read<Dictionary_FontDescriptor>("<< /FontName /A /FD << /Roman << /Type /FontDescriptor >> >> >>");
    ADD_FAILURE() << "read without /Flags";
  } catch (const KOB::Errors& errors) {
    // Calling back on an empty list would be undefined, so the test stops here if there is no
    // entry.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(Code(ERR_PDF_SYNTAX), errors.back().GetCode());
    EXPECT_EQ(L"", errors.back().GetData1());
  }
  EXPECT_TRUE(warnings.texts.empty());
}

TEST_F(FontDictionariesTest, DescriptorWritesFontNameOnlyWhenSet) {
  // Read without /FontName or /Type: written without either.
  auto descriptor = Read<Dictionary_FontDescriptor>("<< /Flags 4 /Ascent 700 >>");
  EXPECT_TRUE(descriptor->FontName.empty());
  EXPECT_EQ("<< /Flags 4 /Ascent 700 >>", Text(descriptor->SaveSerialize()));
  // An edit of one key does not bring in the others: /FontName and /Type stay absent although a
  // new descriptor would have both.
  descriptor->FlagsValue = 6;
  EXPECT_EQ("<< /Flags 6 /Ascent 700 >>", Text(descriptor->SaveSerialize()));
  // A name of the wrong kind is refused and kept as read.
  auto stringName = Read<Dictionary_FontDescriptor>("<< /Type /FontDescriptor /FontName (Arial) /Flags 4 >>");
  EXPECT_TRUE(stringName->FontName.empty());
  EXPECT_EQ(1u, warnings.texts.size());
  EXPECT_EQ("<< /Type /FontDescriptor /FontName (Arial) /Flags 4 >>", Text(stringName->SaveSerialize()));
  // The member was empty because the string had been refused. Once it is set, the name takes the
  // place of the string and is not written beside it.
  stringName->FontName = "Arial";
  EXPECT_EQ("<< /Type /FontDescriptor /FontName /Arial /Flags 4 >>", Text(stringName->SaveSerialize()));
}

TEST_F(FontDictionariesTest, DescriptorKeysInTableOrder) {
  // The keys are given out of order on purpose. In the output the known ones follow the class's
  // order, and the unknown ones, /Zz here and /Extra inside /Style, come after them.
  auto descriptor = Read<Dictionary_FontDescriptor>(
      "<< /CIDSet 7 0 R /Style << /Panose <0801> /Extra 1 >> /CharSet (/a/b) /FontFile2 10 0 R /MissingWidth 250 "
      "/FontBBox [0 -200 1000 900] /Flags 6 /FontWeight 700 /FontStretch /Condensed /FontFamily (Fam) "
      "/FontName /F /Type /FontDescriptor /Lang /en /Zz 1 >>");
  EXPECT_EQ("/a/b", descriptor->CharSet_String->bytes);
  EXPECT_FALSE(descriptor->CharSet_ByteString.IsEmpty()); // one string, both members
  EXPECT_EQ("\x08\x01", descriptor->Style->Panose->bytes);
  EXPECT_EQ("<< /Type /FontDescriptor /FontName /F /FontFamily (Fam) /FontStretch /Condensed /FontWeight 700 /Flags 6 "
            "/FontBBox [0 -200 1000 900] /MissingWidth 250 /FontFile2 10 0 R /CharSet (/a/b) "
            "/Style << /Panose (\x08\x01) /Extra 1 >> /Lang /en /CIDSet 7 0 R /Zz 1 >>",
            Text(descriptor->SaveSerialize()));
  // A wrong kind of metric or font file is kept as read.
  auto odd = Read<Dictionary_FontDescriptor>("<< /Type /FontDescriptor /Flags 0 /Ascent /High /FontFile 11 >>");
  // A name in place of a metric and a number in place of a font file stream leave the members
  // empty without failing the descriptor, as neither key is required.
  EXPECT_TRUE(odd->Ascent.IsEmpty());
  EXPECT_TRUE(odd->FontFile.IsEmpty());
  EXPECT_EQ("<< /Type /FontDescriptor /Flags 0 /Ascent /High /FontFile 11 >>", Text(odd->SaveSerialize()));
}

TEST_F(FontDictionariesTest, DescriptorsPerGlyphClass) {
  // The three entries cover a direct descriptor, a reference and a value that is neither. Only the
  // first two enter the map; /Bad is carried along for writing.
  auto descriptor = Read<Dictionary_FontDescriptor>("<< /Type /FontDescriptor /Flags 4 /FD << /Roman << /Type "
                                                    "/FontDescriptor /Flags 32 >> /Alpha 13 0 R /Bad 11 >> >>");
  ASSERT_FALSE(descriptor->FD.IsEmpty());
  const auto& map = descriptor->FD->items;
  ASSERT_EQ(2u, map.size());
  EXPECT_EQ("Alpha", map.begin()->first);
  EXPECT_FALSE(map.begin()->second.IsLoaded()); // a reference stays unread
  EXPECT_EQ(32u, map.at("Roman")->FlagsValue);
  // Using the pointer loads object 13, so this must follow the check that the entry is still
  // unread.
  EXPECT_EQ(32u, map.begin()->second->FlagsValue); // object 13 has no /Type: read when used
  // Edited: names in byte order, the refused entry after them.
  descriptor->FD.MarkModified();
  descriptor->FD->items.erase("Roman");
  descriptor->FlagsValue = 5;
  EXPECT_EQ("<< /Type /FontDescriptor /Flags 5 /FD << /Alpha 13 0 R /Bad 11 >> >>", Text(descriptor->SaveSerialize()));
  // A nested descriptor that cannot be read costs the /FD entry only.
  warnings.texts.clear();
  // The inner descriptor lacks the required /Flags. Its error becomes a warning on the outer one,
  // which is still read, and the whole /FD goes back out as stored.
  auto broken = Read<Dictionary_FontDescriptor>(
      "<< /Type /FontDescriptor /Flags 4 /FD << /Roman << /Type /FontDescriptor >> >> >>");
  EXPECT_TRUE(broken->FD.IsEmpty());
  ASSERT_FALSE(warnings.texts.empty());
  EXPECT_NE(std::string::npos, warnings.texts.back().find("/FD")) << warnings.texts.back();
  EXPECT_EQ("<< /Type /FontDescriptor /Flags 4 /FD << /Roman << /Type /FontDescriptor >> >> >>",
            Text(broken->SaveSerialize()));
}

TEST_F(FontDictionariesTest, DescriptorCreatorTakesDescriptorsWithOrWithoutType) {
  struct Case {
    const char* what;
    COS::ConstObjectPtr value;
    bool check;
    bool taken;
  };
  // The rule matches the one for fonts: no /Type is fine, another /Type is not, and an unchecked
  // reference is taken as it is.
  const Case cases[] = {
      {"direct with /Type", Parse("<< /Type /FontDescriptor /Flags 4 >>"), false, true},
      // An inline descriptor without /Type still carries its font's program,
      // and both peers draw with it (ForgivingPages
      // AnInlineFontDescriptorWithoutTypeKeepsItsEmbeddedProgram).
      {"direct without /Type", Parse("<< /Flags 4 >>"), false, true},
      {"direct of another /Type", Parse("<< /Type /Font /Flags 4 >>"), false, false},
      {"checked reference with /Type", RefTo(8), true, true},
      {"checked reference without /Type", RefTo(13), true, true},
      {"checked reference to a font", RefTo(12), true, false},
      {"unchecked reference without /Type", RefTo(13), false, true},
      {"a number", Parse("4"), false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.taken, !ADP::Dictionary_FontDescriptorPtr(*doc, c.value, c.check).IsEmpty()) << c.what;

  // Inside a font, direct or indirect, a descriptor without /Type is read.
  auto direct = Read<Dictionary_Font>("<< /Type /Font /Subtype /Type1 /FontDescriptor << /FontName /X /Flags 2 >> >>");
  ASSERT_FALSE(direct->FontDescriptor.IsEmpty());
  EXPECT_EQ(2u, direct->FontDescriptor->FlagsValue);
  auto indirect = Read<Dictionary_Font>("<< /Type /Font /Subtype /Type1 /FontDescriptor 13 0 R >>");
  ASSERT_FALSE(indirect->FontDescriptor.IsEmpty());
  // The missing /Type of object 13 plays no part yet: the font only binds the reference, and the
  // next line reads the descriptor.
  EXPECT_FALSE(indirect->FontDescriptor.IsLoaded());
  EXPECT_EQ(32u, indirect->FontDescriptor->FlagsValue);
}

// ---- standard fonts dictionary ----

TEST_F(FontDictionariesTest, StandardFontsAreWrittenInTableOrder) {
  Dictionary_KembrStdFonts fonts;
  EXPECT_EQ("<< /Type /KembrStdFonts >>", Text(fonts.SaveSerialize()));
  // The last font is set before the first, so the written order can only come from the table and
  // not from the order of assignment.
  fonts.ZapfDingbats = ADP::Dictionary_FontPtr(*doc, RefTo(12), false);
  // GetFont returns a reference to the member itself, which is why assigning to its result fills
  // TimesRoman.
  fonts.GetFont(0) = ADP::Dictionary_FontPtr(*doc, RefTo(12), false);
  EXPECT_EQ("<< /Type /KembrStdFonts /TimesRoman 12 0 R /ZapfDingbats 12 0 R >>", Text(fonts.SaveSerialize()));
  EXPECT_TRUE(fonts.GetFont(13) == fonts.ZapfDingbats);
  EXPECT_TRUE(&fonts.GetFont(7) == &fonts.HelveticaBoldOblique);
  EXPECT_STREQ("TimesRoman", Dictionary_KembrStdFonts::GetKey(0));
  EXPECT_STREQ("HelveticaBoldOblique", Dictionary_KembrStdFonts::GetKey(7));
  EXPECT_STREQ("ZapfDingbats", Dictionary_KembrStdFonts::GetKey(13));
  // Indexes run from 0 to 13. Past the end the two functions differ: GetKey returns null, which
  // can end a loop over the keys, while GetFont throws because it has no member to refer to.
  EXPECT_EQ(nullptr, Dictionary_KembrStdFonts::GetKey(14));
  EXPECT_EQ(Code(ERR_OUT_OF_RANGE), CodeOf([&] { fonts.GetFont(14); }));
}

TEST_F(FontDictionariesTest, StandardFontsNeedTheirType) {
  // Unlike fonts and descriptors, this dictionary must have its /Type. A missing one counts as
  // damage and a wrong one as a syntax error.
  EXPECT_EQ(Code(ERR_PDF_OBJECT_DAMAGED), CodeOf([&] { Read<Dictionary_KembrStdFonts>("<< /Courier 12 0 R >>"); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_KembrStdFonts>("<< /Type /Fonts >>"); }));
  // The pointer turns the same two inputs into an empty value instead of an error, so an owner can
  // go on without the dictionary.
  EXPECT_TRUE(ADP::Dictionary_KembrStdFontsPtr(*doc, Parse("<< /Courier 12 0 R >>"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_KembrStdFontsPtr(*doc, Parse("<< /Type /Fonts >>"), false).IsEmpty());
  EXPECT_FALSE(ADP::Dictionary_KembrStdFontsPtr(*doc, Parse("<< /Type /KembrStdFonts >>"), false).IsEmpty());

  // /Times-Roman with a hyphen is not the key TimesRoman, so it counts as unknown and is written
  // last. /Courier is a known key with an unusable value: its member stays empty, but the stored
  // value keeps its place before /Symbol.
  auto fonts = Read<Dictionary_KembrStdFonts>(
      "<< /Type /KembrStdFonts /Symbol 12 0 R /Courier << /Type /FontDescriptor >> /Times-Roman 12 0 R >>");
  EXPECT_FALSE(fonts->Symbol.IsEmpty());
  EXPECT_TRUE(fonts->Courier.IsEmpty()); // not a font: kept as read
  EXPECT_EQ("<< /Type /KembrStdFonts /Courier << /Type /FontDescriptor >> /Symbol 12 0 R /Times-Roman 12 0 R >>",
            Text(fonts->SaveSerialize()));
}

} // namespace FontDictionariesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
