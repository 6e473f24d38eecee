// The inline-image operator: the image dictionary read into fields (full keys
// and abbreviations, every colour-space form an inline image may have), what
// it writes back, what it refuses, and the read-and-write cycle through the
// content pipelines that undo and redo the image's filters.
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "tests/pdf/adp/content/ContentTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace InlineImageOperatorTestNs {

using namespace ContentTestSupport;
using AdpTestSupport::CodeOf;

// The inline image of content text, typed.
std::unique_ptr<AC::Operator_BI_ID_EI> Image(const std::string& text) {
  std::vector<std::unique_ptr<AC::Operator>> out = Make(text);
  if (out.size() != 1 || !out[0] || out[0]->GetType() != AC::OP_BI_ID_EI)
    throw std::runtime_error("not one inline image: " + text);
  return std::unique_ptr<AC::Operator_BI_ID_EI>(static_cast<AC::Operator_BI_ID_EI*>(out[0].release()));
}

struct WrittenCase {
  const char* text;
  const char* written;
};

TEST(InlineImageOperator, ImagesAreWrittenBackWithAbbreviatedKeysAndTheirValues) {
  const WrittenCase cases[] = {
      // Full keys come back abbreviated; device spaces by their short names.
      {"BI /Width 3 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray ID abc\nEI",
       "BI /BPC 8 /CS /G /H 1 /W 3 ID abc\nEI"},
      {"BI /W 1 /H 1 /BPC 8 /CS /DeviceRGB ID abc\nEI", "BI /BPC 8 /CS /RGB /H 1 /W 1 ID abc\nEI"},
      {"BI /W 1 /H 1 /BPC 8 /CS [/RGB] ID abc\nEI", "BI /BPC 8 /CS /RGB /H 1 /W 1 ID abc\nEI"},
      {"BI /W 1 /H 1 /BPC 8 /CS /CalCMYK ID abcd\nEI", "BI /BPC 8 /CS /CMYK /H 1 /W 1 ID abcd\nEI"},
      {"BI /W 1 /H 1 /BPC 8 /CS [/DeviceCMYK] ID abcd\nEI", "BI /BPC 8 /CS /CMYK /H 1 /W 1 ID abcd\nEI"},
      // A colour space named by resource stays that name.
      {"BI /W 2 /H 1 /BPC 8 /CS /CS0 ID ab\nEI", "BI /BPC 8 /CS /CS0 /H 1 /W 2 ID ab\nEI"},
      // Indexed comes back with full names, the same high value and table.
      {"BI /W 2 /H 1 /BPC 8 /CS [/I /RGB 1 <616263646566>] ID ab\nEI",
       "BI /BPC 8 /CS [ /Indexed /DeviceRGB 1 (abcdef) ] /H 1 /W 2 ID ab\nEI"},
      // Defaults: BPC 1, H 0 and W 0 are always written; false flags are not.
      {"BI /IM true ID\nEI", "BI /BPC 1 /H 0 /W 0 /IM true ID \nEI"},
      {"BI /W 8 /H 1 /IM false /I false /CS /G ID a\nEI", "BI /BPC 1 /CS /G /H 1 /W 8 ID a\nEI"},
      {"BI /W 8 /H 1 /BPC 1 /IM true /D [1 0] /I true /Intent /Custom ID a\nEI",
       "BI /BPC 1 /H 1 /W 8 /D [ 1 0 ] /IM true /Intent /Custom /I true ID a\nEI"},
      // Where a full key and its abbreviation both appear, the full key wins
      // (as other readers take it), whichever comes first.
      {"BI /W 2 /Width 5 /H 1 /BPC 8 /CS /G ID abcde\nEI", "BI /BPC 8 /CS /G /H 1 /W 5 ID abcde\nEI"},
      {"BI /Width 5 /W 2 /H 1 /BPC 8 /CS /G ID abcde\nEI", "BI /BPC 8 /CS /G /H 1 /W 5 ID abcde\nEI"},
      // Integral reals are whole values.
      {"BI /W 2.0 /H 1 /BPC 8.0 /CS /G ID ab\nEI", "BI /BPC 8 /CS /G /H 1 /W 2 ID ab\nEI"},
      // Entries no field models are gone after a read and a write.
      {"BI /W 2 /H 1 /Private (x) /BPC 8 /CS /G ID ab\nEI", "BI /BPC 8 /CS /G /H 1 /W 2 ID ab\nEI"},
      // Empty data stays empty.
      {"BI /W 0 /H 0 /BPC 8 /CS /G ID\nEI", "BI /BPC 8 /CS /G /H 0 /W 0 ID \nEI"},
  };
  for (const WrittenCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<AC::Operator_BI_ID_EI> image = Image(c.text);
    EXPECT_EQ(Text(*image), c.written);
    // And that reads back the same.
    EXPECT_EQ(Text(*Image(c.written)), c.written);
  }
}

TEST(InlineImageOperator, FieldsHoldTheDictionaryValues) {
  std::unique_ptr<AC::Operator_BI_ID_EI> image =
      Image("BI /W 2 /H 3 /BPC 4 /CS [/I /G 255 <00>] /D [0 1] /Intent /Perceptual /I true ID abc\nEI");
  EXPECT_EQ(image->width, 2u);
  EXPECT_EQ(image->height, 3u);
  EXPECT_EQ(image->bitsPerComponent, 4);
  ASSERT_TRUE(image->colorSpace);
  EXPECT_EQ(image->colorSpace->type, ADP::ColorSpace::Indexed);
  ASSERT_TRUE(image->colorSpace->indexedBase);
  EXPECT_EQ(image->colorSpace->indexedBase->type, ADP::ColorSpace::DeviceGray);
  EXPECT_EQ(image->colorSpace->hiVal, 255);
  EXPECT_EQ(image->colorSpace->lookupString, std::string(1, '\0'));
  EXPECT_EQ(image->colorSpaceName, "");
  EXPECT_EQ(image->decode, (std::vector<double>{0, 1}));
  EXPECT_EQ(image->intent, "Perceptual");
  EXPECT_TRUE(image->interpolate);
  EXPECT_FALSE(image->imageMask);
  EXPECT_EQ(image->data, "abc");

  EXPECT_EQ(Image("BI /W 2 /H 1 /BPC 8 /CS /CS0 ID ab\nEI")->colorSpaceName, "CS0");
}

struct BadCase {
  const char* text;
  const wchar_t* data; // first data string, nullptr when not checked
  const char* code = "MUZ::ERR_PDF_SYNTAX";
};

TEST(InlineImageOperator, MalformedDictionariesAreRefused) {
  const BadCase cases[] = {
      {"BI /W 1 /H 1 /BPC (8) /CS /G ID a\nEI", L""},
      {"BI /W 1 /H 1 /BPC 300 /CS /G ID a\nEI", nullptr}, // never cut to 8 bits
      {"BI /W -1 /H 1 /BPC 8 /CS /G ID a\nEI", nullptr},  // never wrapped to a huge width
      {"BI /W 1 /H 4294967296 /BPC 8 /CS /G ID a\nEI", nullptr},
      {"BI /W 1.5 /H 1 /BPC 8 /CS /G ID a\nEI", nullptr, "KOB::wrongFormat"}, // the integer conversion's error
      {"BI /W 1 /H 1 /BPC 8 /CS 3 ID a\nEI", L"3"},                           // neither name nor array: its kind
      {"BI /W 1 /H 1 /BPC 8 /CS [/I /RGB] ID a\nEI", L"2"},                   // an array of two: its count
      {"BI /W 1 /H 1 /BPC 8 /CS [/CS0] ID a\nEI", L"CS0"},                    // one element must be a device space
      {"BI /W 1 /H 1 /BPC 8 /CS [(G)] ID a\nEI", L"4"},
      {"BI /W 1 /H 1 /BPC 8 /CS [/Lab /RGB 1 <00>] ID a\nEI", L"Lab"},
      // The base of an Indexed inline image is a device space; pdftoppm and
      // mutool refuse one named by resource too.
      {"BI /W 2 /H 1 /BPC 8 /CS [/I /CS3 1 <0000>] ID ab\nEI", L"CS3"},
      {"BI /W 1 /H 1 /BPC 8 /CS [/I 1 1 <00>] ID a\nEI", L"3"},
      {"BI /W 1 /H 1 /BPC 8 /CS [/I /RGB /X <00>] ID a\nEI", L"5"},
      {"BI /W 1 /H 1 /BPC 8 /CS [/I /RGB 1 /X] ID a\nEI", L"5"},
      {"BI /W 1 /H 1 /BPC 8 /CS [/I /RGB 256 <00>] ID a\nEI", nullptr},
      {"BI /W 1 /H 1 /BPC 8 /CS /G /D 1 ID a\nEI", nullptr},
      {"BI /W 1 /H 1 /BPC 8 /CS /G /D [0 /X] ID a\nEI", nullptr, "MUZ::ERR_INCONSISTENCY"}, // the double conversion's
      {"BI /W 1 /H 1 /BPC 1 /IM 1 ID a\nEI", nullptr},
      {"BI /W 1 /H 1 /BPC 8 /CS /G /Intent (P) ID a\nEI", nullptr},
      {"BI /W 1 /H 1 /BPC 8 /CS /G /I 1 ID a\nEI", nullptr},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    const COS::Content::Operator plain = Plain(c.text);
    try {
      AC::Operator_BI_ID_EI image(plain, PDF_1_7, false);
      ADD_FAILURE() << "accepted";
    } catch (const KOB::Errors& errors) {
      EXPECT_EQ(errors.back().GetCode(), c.code);
      if (c.data) {
        EXPECT_EQ(errors.back().GetData1(), c.data);
      }
    }
  }
  // Operand shapes and the keyword.
  COS::Content::Operator plain = Plain("BI /W 1 /H 1 /BPC 8 /CS /G ID a\nEI");
  COS::Content::Operator noData = plain;
  noData.operands.pop_back();
  EXPECT_EQ(CodeOf([&] { AC::Operator_BI_ID_EI(noData, PDF_1_7, false); }), "MUZ::ERR_PDF_SYNTAX");
  COS::Content::Operator nameData = plain;
  nameData.operands[1] = std::make_shared<COS::Object>(std::string("a"), true);
  EXPECT_EQ(CodeOf([&] { AC::Operator_BI_ID_EI(nameData, PDF_1_7, false); }), "MUZ::ERR_PDF_SYNTAX");
  COS::Content::Operator otherKeyword = plain;
  otherKeyword.name = "BI";
  EXPECT_EQ(CodeOf([&] { AC::Operator_BI_ID_EI(otherKeyword, PDF_1_7, false); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(InlineImageOperator, EveryEntryValueIsTakenSoThatItReadsBackOrRefusedAsSyntax) {
  // Each key in either spelling with each value of a pool of kinds: the
  // image is refused with a syntax error, or made and written in a form that
  // reads back as an image that writes the same.
  const char* keys[] = {"BPC", "BitsPerComponent", "CS", "ColorSpace", "H",      "Height", "W",           "Width",
                        "D",   "Decode",           "IM", "ImageMask",  "Intent", "I",      "Interpolate", "Private"};
  const char* values[] = {"8",
                          "8.0",
                          "-1",
                          "0.5",
                          "70000000000",
                          "/G",
                          "/CMYK",
                          "/CS1",
                          "(x)",
                          "true",
                          "false",
                          "null",
                          "[0 1]",
                          "[]",
                          "[/G]",
                          "[/CS1]",
                          "[/I /RGB 0 (abc)]",
                          "[/I /CS1 1 (ab)]",
                          "[/I /RGB 1]",
                          "[/I /RGB 300 (a)]",
                          "<</A 1>>"};
  size_t made = 0, refused = 0;
  for (const char* key : keys) {
    for (const char* value : values) {
      const std::string text = std::string("BI /") + key + " " + value + " ID abc\nEI";
      SCOPED_TRACE(text);
      const COS::Content::Operator plain = Plain(text);
      std::unique_ptr<AC::Operator_BI_ID_EI> image;
      const std::string code = CodeOf([&] { image = std::make_unique<AC::Operator_BI_ID_EI>(plain, PDF_1_7, false); });
      if (!code.empty()) {
        // The number conversions pass their own errors on: a fractional size
        // or depth, a Decode element that is not a number.
        const std::string k = key;
        if (code == "KOB::wrongFormat")
          EXPECT_EQ(std::string(value), "0.5");
        else if (code == "MUZ::ERR_INCONSISTENCY")
          EXPECT_TRUE(k == "D" || k == "Decode");
        else
          EXPECT_EQ(code, "MUZ::ERR_PDF_SYNTAX");
        ++refused;
        continue;
      }
      ++made;
      const std::string written = Text(*image);
      EXPECT_EQ(Text(*Image(written)), written);
    }
  }
  EXPECT_GT(made, 50u);
  EXPECT_GT(refused, 100u);
}

TEST(InlineImageOperator, ColourSpacesThatAnInlineImageCannotHoldAreRefusedAtWriting) {
  COS::Content::Operator target;
  const auto refused = [&](ADP::ColorSpacePtr space) {
    target = Plain("q");
    AC::Operator_BI_ID_EI image;
    image.colorSpace = space;
    // The refusal carries the code alone.
    return AdpTestSupport::CodeAndDataOf([&] { image.SaveSerialize(target); });
  };
  EXPECT_EQ(refused(ADP::ColorSpacePtr(new ADP::ColorSpace(ADP::ColorSpace::CalRGB))), "MUZ::ERR_INCONSISTENCY");
  ADP::ColorSpacePtr baseless(new ADP::ColorSpace(ADP::ColorSpace::Indexed));
  EXPECT_EQ(refused(baseless), "MUZ::ERR_INCONSISTENCY");
  ADP::ColorSpacePtr labBase(new ADP::ColorSpace(ADP::ColorSpace::Indexed));
  labBase->indexedBase = ADP::ColorSpacePtr(new ADP::ColorSpace(ADP::ColorSpace::Lab));
  EXPECT_EQ(refused(labBase), "MUZ::ERR_INCONSISTENCY");
  // A failed write leaves the target cleared and partly filled: the keyword
  // and the dictionary up to the colour space.
  EXPECT_EQ(target.name, "BI ID EI");
  ASSERT_EQ(target.operands.size(), 1u);
  EXPECT_EQ(target.operands[0]->dictionary.Size(), 1u);
  // A name wins over the object when both are set.
  AC::Operator_BI_ID_EI both;
  both.colorSpaceName = "CS9";
  both.colorSpace = ADP::ColorSpacePtr(new ADP::ColorSpace(ADP::ColorSpace::CalRGB));
  EXPECT_EQ(Text(both), "BI /BPC 1 /CS /CS9 /H 0 /W 0 ID \nEI");
}

TEST(InlineImageOperator, ReadAndWrittenThroughThePipelinesTheSamplesStay) {
  // Filtered data is undone on reading (the class sees samples), compressed
  // anew on writing, and the same samples come back.
  const std::string content = "q BI /W 4 /H 1 /BPC 8 /CS /G /F /AHx ID 00 40 80 FF> EI Q";
  AC::Operators list;
  ReadInto(content, list);
  ASSERT_EQ(list.size(), 3u);
  const auto* image = dynamic_cast<const AC::Operator_BI_ID_EI*>(*std::next(list.begin()));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->data, std::string("\x00\x40\x80\xFF", 4));
  EXPECT_TRUE(image->otherEntries.IsEmpty()); // the filter entry went with the filter

  const std::string written = Write(list);
  AC::Operators again;
  ReadInto(written, again);
  ASSERT_EQ(again.size(), 3u);
  const auto* back = dynamic_cast<const AC::Operator_BI_ID_EI*>(*std::next(again.begin()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Text(*back), Text(*image));
}

TEST(InlineImageOperator, DataWhoseFiltersFailIsKeptWithItsFilterEntries) {
  // Damaged Flate data cannot be undone: the image keeps its stored bytes and
  // the filter entries that describe them, and is written back as it was.
  const std::string content = "BI /W 2 /H 1 /BPC 8 /CS /G /F /Fl /L 3 ID xyz\nEI";
  AC::Operators list;
  ReadInto(content, list);
  ASSERT_EQ(list.size(), 1u);
  const auto* image = dynamic_cast<const AC::Operator_BI_ID_EI*>(*list.begin());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->data, "xyz");
  EXPECT_EQ(Text(*image), "BI /BPC 8 /CS /G /H 1 /W 2 /F /Fl /L 3 ID xyz\nEI");
  const std::string written = Write(list);
  AC::Operators again;
  ReadInto(written, again);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(Text(**again.begin()), Text(*image));
}

// Samples shorter than the dictionary promises, or holding a marker the
// reader would stop at, cannot be written raw (the next "EI" in the content
// would end them): the page still saves, the bytes in hex, and the same
// samples and the operators after them read back.
TEST(InlineImageOperator, DataThatCannotBeFramedRawIsSavedInHex) {
  const std::string contents[] = {
      "q BI /W 5 /H 1 /BPC 8 /CS /G ID ab\nEI Q",
      "q BI ID EIEI Q",
  };
  for (const std::string& content : contents) {
    SCOPED_TRACE(content);
    AC::Operators list;
    ReadInto(content, list);
    ASSERT_EQ(list.size(), 3u);
    const auto* image = dynamic_cast<const AC::Operator_BI_ID_EI*>(*std::next(list.begin()));
    ASSERT_NE(image, nullptr);
    const std::string written = Write(list);
    AC::Operators again;
    ReadInto(written, again);
    ASSERT_EQ(again.size(), 3u) << written;
    const auto* back = dynamic_cast<const AC::Operator_BI_ID_EI*>(*std::next(again.begin()));
    ASSERT_NE(back, nullptr) << written;
    EXPECT_EQ(back->data, image->data) << written;
    EXPECT_EQ(Text(**std::prev(again.end())), "Q") << written;
  }
}

TEST(InlineImageOperator, ClonesShareTheColourSpaceAndCopyTheRest) {
  std::unique_ptr<AC::Operator_BI_ID_EI> image = Image("BI /W 2 /H 1 /BPC 8 /CS /RGB /X 1 ID abcdef\nEI");
  image->CTMCache.translateX = 5;
  std::unique_ptr<AC::Operator> copy(image->Clone());
  auto& clone = static_cast<AC::Operator_BI_ID_EI&>(*copy);
  EXPECT_EQ(Text(clone), Text(*image));
  EXPECT_TRUE(clone.colorSpace == image->colorSpace);
  EXPECT_EQ(clone.CTMCache.translateX, 5);
  clone.data = "uvwxyz";
  EXPECT_EQ(image->data, "abcdef");
}

} // namespace InlineImageOperatorTestNs
} // namespace MUZ
} // namespace Brevanteclor
