// The CMap factory of a document: maps shared by the key they were made
// with, failed loads tried again, and the order in which a composite font's
// CID-to-Unicode map is looked for.
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "pdf/adp/Dictionary_Font.h"
#include "pdf/dal/helpers/CMaps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace CMapFactoryTestDetail {

using namespace FontTestSupport;
using DAL::Helpers::CIDToUnicodeCMap;
using DAL::Helpers::CMaps;
namespace AT = AdpTestSupport;

std::string Program(const std::string& body) {
  return "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n" + body +
         "\nendcmap CMapName currentdict /CMap defineresource pop end end\n";
}

// A predefined CMap in the run's resource folder, gone again at the end of
// the test that made it.
struct ShippedCMap {
  explicit ShippedCMap(const std::string& name, const std::string& body)
      : path(AT::Environment::Folder() + "/CMaps/" + name) {
    std::filesystem::create_directories(AT::Environment::Folder() + "/CMaps");
    AT::WriteFile(path, Program(body));
  }
  ~ShippedCMap() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  std::string path;
};

// CID 5 shows the given character.
std::string CIDFiveIs(const std::string& utf16Hex) {
  return "1 begincodespacerange <0000> <FFFF> endcodespacerange\n1 beginbfchar <0005> <" + utf16Hex + "> endbfchar";
}

std::u16string TextOfCIDFive(const CIDToUnicodeCMap::Ptr& map) {
  std::u16string text;
  map->CID2Unicode(5, text);
  return text;
}

const std::string toUnicode = "1 begincodespacerange <00> <FF> endcodespacerange\n1 beginbfchar <41> <0042> endbfchar";

TEST(CMapFactory, MapsAreSharedByTheKeyTheyWereMadeWith) {
  FontDocument fonts;
  fonts.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 20 0 R >>",
                "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /ToUnicode 20 0 R >>",
                "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /ToUnicode 21 0 R >>",
                "<< /Type /Font /Subtype /Type0 /BaseFont /X /Encoding /Identity-H /DescendantFonts [22 0 R] >>"};
  fonts.extra = {{20, AT::PdfBuilder::Stream("", Program(toUnicode))},
                {21, AT::PdfBuilder::Stream("", Program(toUnicode))},
                {22, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /X "
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>"}};
  std::string path;
  const DAL::Document::Ptr document = fonts.Open(path);
  CMaps cmaps;
  const auto first = cmaps.CreateToUnicodeCMaps(FontOf(document, 1));
  ASSERT_TRUE(first);
  EXPECT_EQ(cmaps.CreateToUnicodeCMaps(FontOf(document, 2)), first) << "the same stream object";
  EXPECT_NE(cmaps.CreateToUnicodeCMaps(FontOf(document, 3)), first) << "another object with the same bytes";
  const auto identity = cmaps.CreateEncodingCMap("Identity-H");
  EXPECT_EQ(cmaps.CreateEncodingCMap("Identity-H"), identity);
  EXPECT_EQ(cmaps.CreateEncodingCMaps(FontOf(document, 4)), identity) << "a font naming the map shares it";
  const auto collection = cmaps.CreateCIDToUnicodeCMap("Adobe", "Identity");
  EXPECT_EQ(cmaps.CreateCIDToUnicodeCMaps(FontOf(document, 4), identity), collection);
  // A map made by name and one made from a stream are never the same entry.
  EXPECT_NE(cmaps.CreateToUnicodeCMap("Adobe-Identity-UCS2"), first);
}

TEST(CMapFactory, EmptyKeysAreRefusedAndAddNothing) {
  CMaps cmaps;
  EXPECT_EQ(AT::CodeOf([&] { cmaps.CreateToUnicodeCMap(std::string()); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { cmaps.CreateEncodingCMap(std::string()); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { cmaps.CreateCIDToUnicodeCMap("Adobe", ""); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { cmaps.CreateCIDToUnicodeCMap("", "Identity"); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { cmaps.CreateToUnicodeCMaps(ADP::Dictionary_FontPtr()); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { cmaps.CreateEncodingCMaps(ADP::Dictionary_FontPtr()); }), "MUZ::ERR_WRONG_PARAM");
}

// A predefined CMap that is missing is looked for again on the next ask: the
// failure is not kept.
TEST(CMapFactory, AFailedLoadIsTriedAgain) {
  CMaps cmaps;
  EXPECT_EQ(AT::CodeOf([&] { cmaps.CreateCIDToUnicodeCMap("Tovi", "Late"); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(AT::CodeOf([&] { cmaps.CreateEncodingCMap("Tovi-Late-H"); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  const ShippedCMap collection("Tovi-Late-UCS2", CIDFiveIs("0041"));
  const ShippedCMap encoding("Tovi-Late-H", "1 begincodespacerange <00> <FF> endcodespacerange");
  const auto map = cmaps.CreateCIDToUnicodeCMap("Tovi", "Late");
  ASSERT_TRUE(map);
  EXPECT_EQ(TextOfCIDFive(map), u"A");
  EXPECT_TRUE(cmaps.CreateEncodingCMap("Tovi-Late-H"));
}

// The CID-to-Unicode map is looked for by the descendant's collection, then
// by the descriptor's language, then by what the encoding CMap declares; a
// collection none ships passes on to the next.
TEST(CMapFactory, CollectionsAreTriedInTheirOrder) {
  const ShippedCMap first("Tovi-First-UCS2", CIDFiveIs("0031"));
  const ShippedCMap korean("Adobe-Korea1-UCS2", CIDFiveIs("0032"));
  const ShippedCMap declared("Tovi-Declared-UCS2", CIDFiveIs("0033"));
  const ShippedCMap encoding("Tovi-Declared-H", "/CIDSystemInfo << /Registry (Tovi) /Ordering (Declared) "
                                                "/Supplement 0 >> def\n"
                                                "1 begincodespacerange <0000> <FFFF> endcodespacerange");
  const ShippedCMap silent("Tovi-Silent-H", "1 begincodespacerange <0000> <FFFF> endcodespacerange");
  struct Case {
    const char* info; // the descendant's CIDSystemInfo entry, or nothing
    const char* lang; // the descriptor's Lang entry, or nothing
    const char* encodingName;
    const char* expected; // the text of CID 5, or the error raised
  } cases[] = {
      {"<< /Registry (Tovi) /Ordering (First) /Supplement 0 >>", "/ko-KR", "Tovi-Declared-H", "1"},
      {"<< /Registry (Tovi) /Ordering (Missing) /Supplement 0 >>", "/ko-KR", "Tovi-Declared-H", "2"},
      {"<< /Registry (Tovi) /Ordering (Missing) /Supplement 0 >>", "/ko-KP", "Tovi-Declared-H", "2"},
      {"<< /Registry (Tovi) /Supplement 0 >>", "/ko-KR", "Tovi-Declared-H", "2"},
      {"<< /Registry (Tovi) /Ordering (Missing) /Supplement 0 >>", "/de", "Tovi-Declared-H", "3"},
      {"<< /Registry (Tovi) /Ordering (Missing) /Supplement 0 >>", nullptr, "Tovi-Declared-H", "3"},
      {"<< /Registry (Tovi) /Ordering (Missing) /Supplement 0 >>", nullptr, "Tovi-Silent-H", "MUZ::ERR_WRONG_PARAM"},
      {"<< /Registry (Tovi) /Ordering (Missing) /Supplement 0 >>", "/ko-KR", "Tovi-Silent-H", "2"},
      {nullptr, "/ko-KR", "Tovi-Declared-H", "MUZ::ERR_PDF_SYNTAX"},
  };
  for (const Case& c : cases) {
    const std::string label =
        std::string(c.info ? c.info : "no info") + " " + (c.lang ? c.lang : "no Lang") + " " + c.encodingName;
    FontDocument fonts;
    fonts.fonts = {std::string("<< /Type /Font /Subtype /Type0 /BaseFont /X /Encoding /") + c.encodingName +
                  " /DescendantFonts [20 0 R] >>"};
    fonts.extra = {{20, std::string("<< /Type /Font /Subtype /CIDFontType0 /BaseFont /X ") +
                           (c.info ? std::string("/CIDSystemInfo ") + c.info : std::string()) +
                           " /FontDescriptor 21 0 R >>"},
                  {21, std::string("<< /Type /FontDescriptor /FontName /X /Flags 4 ") +
                           (c.lang ? std::string("/Lang ") + c.lang : std::string()) + " >>"}};
    std::string path;
    const DAL::Document::Ptr document = fonts.Open(path);
    CMaps cmaps;
    const ADP::Dictionary_FontPtr font = FontOf(document, 1);
    const auto encodingMap = cmaps.CreateEncodingCMaps(font);
    const std::string expected = c.expected;
    if (expected.size() > 1) {
      EXPECT_EQ(AT::CodeOf([&] { cmaps.CreateCIDToUnicodeCMaps(font, encodingMap); }), expected) << label;
      continue;
    }
    const auto map = cmaps.CreateCIDToUnicodeCMaps(font, encodingMap);
    ASSERT_TRUE(map) << label;
    EXPECT_EQ(TextOfCIDFive(map), std::u16string(1, static_cast<char16_t>(expected[0]))) << label;
  }
}

// With the descendant's collection missing and no language, an Identity-H
// font takes the built-in Adobe-Identity map its encoding declares; a font of
// a collection that nothing ships gets no map at all.
TEST(CMapFactory, TheEncodingsDeclarationIsTheLastResort) {
  FontDocument fonts;
  fonts.fonts = {"<< /Type /Font /Subtype /Type0 /BaseFont /X /Encoding /Identity-H /DescendantFonts [20 0 R] >>",
                "<< /Type /Font /Subtype /Type0 /BaseFont /Y /Encoding /Tovi-Nowhere-H /DescendantFonts [20 0 R] >>"};
  fonts.extra = {{20, "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /X "
                     "/CIDSystemInfo << /Registry (Tovi) /Ordering (Japan9) /Supplement 0 >> >>"}};
  const ShippedCMap nowhere("Tovi-Nowhere-H", "/CIDSystemInfo << /Registry (Tovi) /Ordering (Nowhere) "
                                              "/Supplement 0 >> def\n"
                                              "1 begincodespacerange <0000> <FFFF> endcodespacerange");
  std::string path;
  const DAL::Document::Ptr document = fonts.Open(path);
  CMaps cmaps;
  const auto identity = cmaps.CreateEncodingCMaps(FontOf(document, 1));
  EXPECT_EQ(cmaps.CreateCIDToUnicodeCMaps(FontOf(document, 1), identity),
            cmaps.CreateCIDToUnicodeCMap("Adobe", "Identity"));
  const auto other = cmaps.CreateEncodingCMaps(FontOf(document, 2));
  EXPECT_FALSE(cmaps.CreateCIDToUnicodeCMaps(FontOf(document, 2), other));
  EXPECT_EQ(AT::CodeOf([&] { cmaps.CreateCIDToUnicodeCMaps(FontOf(document, 2), nullptr); }), "MUZ::ERR_WRONG_PARAM");
}

} // namespace CMapFactoryTestDetail
} // namespace MUZ
} // namespace Brevanteclor
