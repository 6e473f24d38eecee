// Font programs over small documents made in the test: simple fonts with
// their encodings, Differences, widths and substitutes; embedded Type 1,
// TrueType and composite fonts; Type 3 glyph procedures; the flags, the
// ligature table and the per-document cache.
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/StreamBase.h"
#include "pdf/adp/Stream_FontFile.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/helpers/FontTrueType.h"
#include "pdf/dal/helpers/FontType0.h"
#include "pdf/dal/helpers/FontType1.h"
#include "pdf/dal/helpers/FontType3.h"

#include <gtest/gtest.h>

#include <fstream>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace FontProgramsTestDetail {

using namespace FontTestSupport;
using DAL::Helpers::BasicFont;
namespace AT = AdpTestSupport;

struct Opened {
  DAL::Document::Ptr document;
  std::string path;
  BasicFont::Ptr Program(int number) const {
    return document->GetCore()->GetFonts().CacheFont(FontOf(document, number));
  }
};

Opened Open(const FontDocument& spec) {
  Opened opened;
  opened.document = spec.Open(opened.path);
  return opened;
}

std::u16string Text(const BasicFont& font, const std::string& codes) { return font.GetU16Codes(codes); }

bool HaveResource(const std::string& name) { return std::filesystem::exists(ResFile(name)); }

// A font program the system has, or the empty text.
std::string ReadIfInstalled(const std::string& path) {
  return std::filesystem::exists(path) ? AT::ReadFile(path) : std::string();
}

TEST(SimpleFonts, StandardFontTakesTheMetricCompatibleSubstitute) {
  if (!HaveResource("Fonts/NimbusSans-Regular.otf"))
    GTEST_SKIP() << "no shipped substitute fonts in this build";
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
  const Opened doc = Open(spec);
  const BasicFont::Ptr font = doc.Program(1);
  EXPECT_FALSE(font->IsEmbedded());
  std::string name;
  std::wstring file;
  font->GetMappedFont(name, file);
  EXPECT_NE(file.find(L"NimbusSans-Regular"), std::wstring::npos);
  // Helvetica's published advances: A 667, space 278, Euro (0x80) 556.
  EXPECT_NEAR(font->GetWidth("A"), 0.667, 1e-9);
  EXPECT_NEAR(font->GetWidth(" "), 0.278, 1e-9);
  EXPECT_EQ(Text(*font, "Hi \x80\x95"), u"Hi \u20AC\u2022");
  EXPECT_NE(font->GetGID("A"), 0u);
  EXPECT_EQ(font->GetCharName("\x81"), "bullet") << "codes WinAnsi leaves free show a bullet";
  std::string code;
  EXPECT_EQ(font->GetCharCode(u"\u20ACx", code), 1u);
  EXPECT_EQ(code, "\x80");
  EXPECT_EQ(font->GetCharCodes(u"Hi"), "Hi");
}

TEST(SimpleFonts, DifferencesWidthsAndGlyphNameRules) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /FirstChar 65 /LastChar 70 "
                "/Widths [500 600 700] /FontDescriptor 20 0 R "
                "/Encoding << /Type /Encoding /Differences [65 /eacute /C0066 /Cabcd /fi /Delta /.notdef] >> >>"};
  spec.extra = {{20, "<< /Type /FontDescriptor /FontName /Times-Roman /Flags 34 /MissingWidth 250 "
                     "/FontBBox [0 -200 1000 800] >>"}};
  const Opened doc = Open(spec);
  const BasicFont::Ptr font = doc.Program(1);
  EXPECT_EQ(Text(*font, "ABCDEF"), u"\u00E9B"
                                   u"C\uFB01\u0394");
  EXPECT_NEAR(font->GetWidth("A"), 0.5, 1e-12);
  EXPECT_NEAR(font->GetWidth("C"), 0.7, 1e-12);
  EXPECT_NEAR(font->GetWidth("D"), 0.25, 1e-12) << "outside Widths: MissingWidth";
  std::u16string none;
  EXPECT_EQ(font->GetU16Code("F", none), 1u);
  EXPECT_TRUE(none.empty()) << ".notdef has no text";
  EXPECT_EQ(font->GetCharName("A"), "eacute");
  EXPECT_TRUE(font->IsFlagSet(ADP::Dictionary_FontDescriptor::Serif));
  EXPECT_FALSE(font->IsFlagSet(ADP::Dictionary_FontDescriptor::Symbolic));
  EXPECT_EQ(AT::CodeOf([&] { font->IsFlagSet(static_cast<ADP::Dictionary_FontDescriptor::Flags>(3)); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { font->GetWidth(""); }), "MUZ::ERR_WRONG_PARAM");
}

// Glyph names are free: a symbol font may well call a glyph "Check" or
// "Cross". Only "C" and four digits spell a decimal code; any other five
// letters after a "C" are a name like any other, and the font and the rest
// of its text stay usable.
// Encoding walks the codes from 0 up: the lowest code whose text starts the
// given text wins, even where it consumes less of it, and a lowest match of
// width 0 refuses the character rather than trying a later code. A
// character's own code that shows it comes first: a space written as the
// control code that also names the space glyph would take no word spacing
// and read back as no space.
TEST(SimpleFonts, TextIsEncodedByTheLowestMatchingCode) {
  std::string widths;
  for (int code = 10; code <= 200; ++code)
    widths += code == 40 ? "0 " : "500 ";
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences [5 /.notdef 10 /space "
                "40 /Euro 102 /f 174 /fi 200 /Euro] >> /FirstChar 10 /LastChar 200 /Widths [" +
                widths + "] >>"};
  const Opened opened = Open(spec);
  const BasicFont::Ptr font = opened.Program(1);
  std::string code;
  EXPECT_EQ(font->GetCharCode(u"fi", code), 1u);
  EXPECT_EQ(code, "f");
  EXPECT_EQ(font->GetCharCode(u"\uFB01", code), 1u) << "the ligature's own text";
  EXPECT_EQ(code, "\xAE");
  EXPECT_EQ(font->GetCharCode(u" x", code), 1u);
  EXPECT_EQ(code, " ") << "not code 10, which also shows the space";
  code = "stale";
  EXPECT_EQ(AT::CodeOf([&] { font->GetCharCode(u"\u20AC", code); }), "MUZ::ERR_CANNOT_MAP_CHARACTER")
      << "code 40 holds the euro with width 0; code 200 is not tried";
  EXPECT_EQ(code, "");
  EXPECT_EQ(AT::CodeOf([&] { font->GetCharCode(u"", code); }), "MUZ::ERR_WRONG_PARAM");
  std::u16string text = u"stale";
  EXPECT_EQ(font->GetU16Code("\x05", text), 1u);
  EXPECT_EQ(text, u"") << "a code named .notdef has no text";
  EXPECT_EQ(font->GetGID("AB"), font->GetGID("A"));
  EXPECT_EQ(AT::CodeOf([&] { font->GetGID(""); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { font->GetWidth(""); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(SimpleFonts, FiveLetterNamesAfterACAreOrdinaryGlyphNames) {
  FontDocument symbols;
  symbols.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                   "/Encoding << /Type /Encoding /Differences [65 /Check /Cross /C0066 /A /C12x4] >> >>"};
  const Opened doc = Open(symbols);
  BasicFont::Ptr font;
  ASSERT_EQ(AT::CodeOf([&] { font = doc.Program(1); }), "");
  EXPECT_EQ(Text(*font, "ABCDE"), u"ABBAE") << "unknown names give their code, C0066 gives B";
  EXPECT_EQ(font->GetCharName("A"), "Check");
  EXPECT_EQ(font->GetCharName("E"), "C12x4");
}

TEST(SimpleFonts, EncodingNamesSettleTheBaseEncoding) {
  struct Case {
    const char* encoding;
    int base; // -1: refused
  };
  const Case cases[] = {{"/Encoding /MacRomanEncoding", 2},
                        {"/Encoding /PDFDocEncoding", 5},
                        {"/Encoding /SymbolSetEncoding", 1},
                        {"/Encoding /FontSpecific", 1},
                        // A Type 0 CMap's name, as producers write it into simple
                        // fonts too: read as no /Encoding, not a refused font.
                        {"/Encoding /Identity-H", 1},
                        {"/Encoding /Identity-V", 1},
                        {"/Encoding /NoSuchEncoding", -1},
                        {"/Encoding << /BaseEncoding /PDFDocEncoding >>", -1},
                        {"/Encoding << /BaseEncoding /StandardEncoding >>", 1},
                        {"", 1}};
  for (const Case& c : cases) {
    FontDocument spec;
    spec.fonts = {std::string("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica ") + c.encoding + " >>"};
    const Opened doc = Open(spec);
    if (c.base < 0) {
      EXPECT_EQ(AT::CodeOf([&] { doc.Program(1); }), "MUZ::ERR_PDF_SYNTAX") << c.encoding;
      continue;
    }
    auto simple = std::dynamic_pointer_cast<DAL::Helpers::SimpleFont>(doc.Program(1));
    ASSERT_TRUE(simple);
    EXPECT_EQ(simple->GetBaseEncoding(), c.base) << c.encoding;
  }
  FontDocument dingbats;
  dingbats.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+ZapfDingbats >>"};
  const Opened dingbatsDoc = Open(dingbats);
  auto simple = std::dynamic_pointer_cast<DAL::Helpers::SimpleFont>(dingbatsDoc.Program(1));
  EXPECT_EQ(simple->GetBaseEncoding(), DAL::Helpers::SimpleFont::ZapfDingbats);
}

TEST(SimpleFonts, ZapfDingbatsDecodesThroughTheShippedFont) {
  if (!HaveResource("Fonts/ZAPFDING.TTF"))
    GTEST_SKIP() << "no shipped ZapfDingbats font in this build";
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>"};
  const Opened opened = Open(spec);
  const BasicFont::Ptr font = opened.Program(1);
  std::string name;
  std::wstring file;
  font->GetMappedFont(name, file);
  EXPECT_EQ(name, "ZapfDingbats");
  EXPECT_EQ(Text(*font, "!"), u"\u2701") << "a1 is the upper blade scissors";
  EXPECT_NE(font->GetGID("!"), 0u);
  EXPECT_GT(font->GetWidth("!"), 0.9);
}

TEST(SimpleFonts, ToUnicodeWinsAndBadTextsFallBack) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /ToUnicode 20 0 R >>"};
  spec.extra = {{20, AT::PdfBuilder::Stream("", "/CIDInit /ProcSet findresource begin begincmap "
                                                "1 begincodespacerange <00> <FF> endcodespacerange "
                                                "2 beginbfchar <41> <0058> <42> <00000043> endbfchar endcmap")}};
  const Opened opened = Open(spec);
  const BasicFont::Ptr font = opened.Program(1);
  EXPECT_EQ(Text(*font, "ABC"), u"XBC") << "a ToUnicode text holding NUL gives way to the glyph name";
}

TEST(EmbeddedFonts, Type1ProgramGlyphsByName) {
  const std::string path = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";
  if (!std::filesystem::exists(path))
    GTEST_SKIP() << "fonts-urw-base35 not installed";
  const std::string program = AT::ReadFile(path);
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+NimbusSans-Regular /FontDescriptor 20 0 R "
                "/Encoding << /Differences [65 /Aacute] >> >>"};
  spec.extra = {{20, "<< /Type /FontDescriptor /FontName /ABCDEF+NimbusSans-Regular /Flags 32 /FontFile 21 0 R >>"},
                {21, FontFileStream("/Length1 " + std::to_string(program.size()) + " /Length2 0 /Length3 0", program)}};
  const Opened opened = Open(spec);
  const BasicFont::Ptr font = opened.Program(1);
  EXPECT_TRUE(font->IsEmbedded());
  EXPECT_TRUE(font->IsFaceFromEmbedded());
  EXPECT_EQ(font->GetName(), "ABCDEF+NimbusSans-Regular");
  const std::shared_ptr<FreeType::Face> face = font->GetFace();
  EXPECT_EQ(font->GetGID("A"), face->GetGlyphIndexByName("Aacute"));
  EXPECT_EQ(font->GetGID("B"), face->GetGlyphIndexByName("B"));
  EXPECT_EQ(Text(*font, "AB"), u"\u00C1B");
  EXPECT_NEAR(font->GetWidth("B"), 0.667, 1e-9) << "no Widths: the program's own advance";
  RectAltTS box;
  EXPECT_TRUE(font->GetBoundingBox(box));
  EXPECT_LT(box.x1, box.x2);
}

// A symbolic font over a named encoding never reads its codes through the
// program's Adobe standard charmap: the Unicode one comes first.
TEST(EmbeddedFonts, SymbolicType1WithNamedEncodingSelectsUnicode) {
  const std::string path = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";
  if (!std::filesystem::exists(path))
    GTEST_SKIP() << "fonts-urw-base35 not installed";
  const std::string program = AT::ReadFile(path);
  struct Case {
    int flags;
    FT_Encoding selected;
  };
  for (const Case& c : {Case{4, FT_ENCODING_UNICODE}, Case{32, FT_ENCODING_ADOBE_STANDARD}}) {
    FontDocument spec;
    spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /NimbusSans-Regular /Encoding /WinAnsiEncoding "
                  "/FontDescriptor 20 0 R >>"};
    spec.extra = {
        {20, "<< /Type /FontDescriptor /FontName /NimbusSans-Regular /Flags " + std::to_string(c.flags) +
                 " /FontFile 21 0 R >>"},
        {21, FontFileStream("/Length1 " + std::to_string(program.size()) + " /Length2 0 /Length3 0", program)}};
    const Opened opened = Open(spec);
    const BasicFont::Ptr font = opened.Program(1);
    const FT_Face face = font->GetFace()->GetFTFace();
    ASSERT_NE(face->charmap, nullptr) << c.flags;
    EXPECT_EQ(face->charmap->encoding, c.selected) << "Flags " << c.flags;
  }
}

TEST(EmbeddedFonts, TrueTypeThroughTheUnicodeCharmap) {
  const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(path))
    GTEST_SKIP() << "fonts-dejavu-core not installed";
  const std::string program = AT::ReadFile(path);
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /Encoding /WinAnsiEncoding "
                "/FirstChar 65 /LastChar 65 /Widths [999] /FontDescriptor 20 0 R >>"};
  spec.extra = {{20, "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontFile2 21 0 R >>"},
                {21, FontFileStream("/Length1 " + std::to_string(program.size()), program)}};
  const Opened opened = Open(spec);
  const BasicFont::Ptr font = opened.Program(1);
  const std::shared_ptr<FreeType::Face> face = font->GetFace();
  EXPECT_EQ(font->GetGID("\x80"), FT_Get_Char_Index(face->GetFTFace(), 0x20AC));
  EXPECT_EQ(font->GetGID("a"), FT_Get_Char_Index(face->GetFTFace(), 'a'));
  EXPECT_NEAR(font->GetWidth("A"), 0.999, 1e-12) << "Widths win over the program";
  EXPECT_EQ(font->GetWidth("a"), 0) << "a code the Widths leave out takes the missing width, none here";
  EXPECT_EQ(Text(*font, "\x80"), u"\u20AC");
  EXPECT_EQ(AT::CodeOf([&] { font->GetCharName("a"); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
}

// The font keeps its own copy of a filtered program for FreeType: the font
// file it was read from leaves memory again (it would otherwise hold a second,
// decoded copy for the life of the document), unless it was decoded before,
// when whoever decoded it still has it.
TEST(EmbeddedFonts, FilteredProgramIsReadIntoTheFontsOwnCopy) {
  const std::string program = ReadIfInstalled("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (program.empty())
    GTEST_SKIP() << "fonts-dejavu-core not installed";
  FontDocument spec;
  spec.extra = {
      {20, "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontFile2 21 0 R >>"},
      {21, FontFileStream("/Filter /FlateDecode /Length1 " + std::to_string(program.size()), AT::Deflate(program))}};
  spec.fonts = {"<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /Encoding /WinAnsiEncoding "
                "/FontDescriptor 20 0 R >>"};
  for (const bool decodedBefore : {false, true}) {
    SCOPED_TRACE(decodedBefore ? "decoded before" : "not at hand before");
    const Opened opened = Open(spec);
    const ADP::Dictionary_FontPtr dictionary = FontOf(opened.document, 1);
    const ADP::Memory::SwapablePtr<ADP::Stream_FontFile> file = dictionary->FontDescriptor->FontFile2;
    ASSERT_FALSE(file.IsEmpty());
    if (decodedBefore) {
      ASSERT_EQ(file->GetData(), program);
    }
    const BasicFont::Ptr font = opened.Program(1);
    ASSERT_TRUE(font->IsFaceFromEmbedded());
    if (decodedBefore) {
      ASSERT_TRUE(file.IsLoaded());
      EXPECT_TRUE(file->GetStreamPart().IsDecoded()) << "the earlier reader's copy was taken away";
    }
    // The font draws from its own copy, and the file still reads whole.
    const FreeType::Face::Ptr face = font->GetFace();
    EXPECT_EQ(font->GetGID("a"), FT_Get_Char_Index(face->GetFTFace(), 'a'));
    EXPECT_NE(font->GetGID("a"), 0u);
    EXPECT_EQ(file->GetData(), program);
  }
}

// Names the glyph lists do not hold but that spell their character out
// ("uni00E9", "u1F600", with or without a variant suffix) reach the glyph
// through the Unicode charmap and give their text; names that only look alike
// do not.
TEST(EmbeddedFonts, TrueTypeDifferencesWithSpelledOutNames) {
  const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(path))
    GTEST_SKIP() << "fonts-dejavu-core not installed";
  const std::string program = AT::ReadFile(path);
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /Encoding << /BaseEncoding "
                "/WinAnsiEncoding /Differences [65 /uni00E9 /u0416 /uni0436.sc /u1F600 /uni00e9 /uniD800] >> "
                "/FontDescriptor 20 0 R >>"};
  spec.extra = {{20, "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontFile2 21 0 R >>"},
                {21, FontFileStream("/Length1 " + std::to_string(program.size()), program)}};
  const Opened opened = Open(spec);
  const BasicFont::Ptr font = opened.Program(1);
  const std::shared_ptr<FreeType::Face> face = font->GetFace();
  EXPECT_EQ(font->GetGID("A"), FT_Get_Char_Index(face->GetFTFace(), 0xE9));
  EXPECT_EQ(font->GetGID("B"), FT_Get_Char_Index(face->GetFTFace(), 0x416));
  EXPECT_EQ(font->GetGID("C"), FT_Get_Char_Index(face->GetFTFace(), 0x436));
  EXPECT_NE(font->GetGID("A"), 0u);
  EXPECT_EQ(Text(*font, "ABCD"), u"\u00E9\u0416\u0436\U0001F600");
  // Lower-case digits and surrogates spell nothing.
  EXPECT_EQ(font->GetGID("E"), 0u);
  EXPECT_EQ(font->GetGID("F"), 0u);
}

// A font file FreeType refuses, or one whose data cannot even be decoded,
// leaves the font embedded but drawn and read through the substitute: the
// other readers draw such a font's text with a substitute too, where letting
// the decoding error through would lose all of it.
TEST(EmbeddedFonts, BrokenFontFileGivesWayToTheSubstitute) {
  struct Case {
    const char* what;
    std::string stream;
  };
  const Case cases[] = {{"no font", FontFileStream("", "this is no font")},
                        {"undecodable", FontFileStream("/Filter /FlateDecode", "this is no deflated data")},
                        {"unknown filter", FontFileStream("/Filter /NoSuchDecode", "data")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FontDocument spec;
    spec.fonts = {"<< /Type /Font /Subtype /TrueType /BaseFont /Arial /Encoding /WinAnsiEncoding "
                  "/FontDescriptor 20 0 R >>"};
    spec.extra = {{20, "<< /Type /FontDescriptor /FontName /Arial /Flags 32 /FontFile2 21 0 R >>"}, {21, c.stream}};
    const Opened opened = Open(spec);
    const BasicFont::Ptr font = opened.Program(1);
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->IsEmbedded());
    EXPECT_FALSE(font->IsFaceFromEmbedded());
    EXPECT_TRUE(font->GetFace());
    EXPECT_EQ(Text(*font, "Arial"), u"Arial");
  }
}

TEST(CompositeFonts, IdentityEncodingWithCidToGidMapAndWidths) {
  const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(path))
    GTEST_SKIP() << "fonts-dejavu-core not installed";
  const std::string program = AT::ReadFile(path);
  std::string map(2 * 0x42, '\0');
  map += std::string("\x00\x80\x80\x01", 4); // CID 0x42 -> 128, CID 0x43 -> 32769
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H "
                "/DescendantFonts [20 0 R] >>"};
  spec.extra = {{20, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans "
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> "
                     "/FontDescriptor 21 0 R /DW 700 /W [66 [300 400] 100 200 555] /CIDToGIDMap 23 0 R >>"},
                {21, "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontFile2 22 0 R >>"},
                {22, FontFileStream("/Length1 " + std::to_string(program.size()), program)},
                {23, FontFileStream("", map)}};
  const Opened opened = Open(spec);
  const BasicFont::Ptr font = opened.Program(1);
  EXPECT_EQ(font->GetCharCodeSize(std::string("\x00\x42\x00", 3)), 2u);
  EXPECT_EQ(font->GetGID(std::string("\x00\x42", 2)), 128u);
  EXPECT_EQ(font->GetGID(std::string("\x00\x43", 2)), 32769u);
  EXPECT_EQ(font->GetGID(std::string("\x00\x44", 2)), 0x44u) << "beyond the map: the CID itself";
  EXPECT_NEAR(font->GetWidth(std::string("\x00\x42", 2)), 0.3, 1e-12);
  EXPECT_NEAR(font->GetWidth(std::string("\x00\x43", 2)), 0.4, 1e-12);
  EXPECT_NEAR(font->GetWidth(std::string("\x00\x96", 2)), 0.555, 1e-12);
  EXPECT_NEAR(font->GetWidth(std::string("\x00\x10", 2)), 0.7, 1e-12);
  EXPECT_TRUE(font->IsHorizontal());
  // Without ToUnicode the Identity collection maps a CID to the same value.
  EXPECT_EQ(Text(*font, std::string("\x00\x41\x00\x42", 4)), u"AB");
  std::string code;
  EXPECT_EQ(font->GetCharCode(u"B", code), 1u);
  EXPECT_EQ(code, std::string("\x00\x42", 2));
}

TEST(CompositeFonts, DescendantsAreCheckedAndCollectionsMayBeMissing) {
  FontDocument two;
  two.fonts = {"<< /Type /Font /Subtype /Type0 /BaseFont /X /Encoding /Identity-H /DescendantFonts [20 0 R 20 0 R] >>"};
  two.extra = {{20, "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /X >>"}};
  const Opened doc = Open(two);
  EXPECT_EQ(AT::CodeOf([&] { doc.Program(1); }), "MUZ::ERR_PDF_RESOURCE_DAMAGED");
  EXPECT_EQ(AT::CodeOf([&] { doc.Program(1); }), "MUZ::ERR_PDF_RESOURCE_DAMAGED") << "the failure is remembered";
  // A collection whose CID-to-Unicode CMap does not ship still loads.
  FontDocument odd;
  odd.fonts = {"<< /Type /Font /Subtype /Type0 /BaseFont /Y /Encoding /Identity-V /DescendantFonts [20 0 R] >>"};
  odd.extra = {{20, "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Y "
                    "/CIDSystemInfo << /Registry (Tovi) /Ordering (Nothing) /Supplement 0 >> /W2 [5 5 -900 1 2] >>"}};
  const Opened opened = Open(odd);
  const BasicFont::Ptr font = opened.Program(1);
  EXPECT_FALSE(font->IsHorizontal());
  EXPECT_NEAR(font->GetWidth(std::string("\x00\x05", 2)), -0.9, 1e-12);
  EXPECT_NEAR(font->GetWidth(std::string("\x00\x06", 2)), -1.0, 1e-12);
}

// The ToUnicode map reads a code with its own code spaces (here one byte,
// though a two-byte entry would match the encoding's two-byte code): the
// encoding, which splits the string otherwise, is not asked.
TEST(CompositeFonts, ToUnicodeTellsTheBytesItRead) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type0 /BaseFont /Z /Encoding /Identity-H /DescendantFonts [20 0 R] "
                "/ToUnicode 21 0 R >>"};
  spec.extra = {{20, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Z "
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>"},
                {21, AT::PdfBuilder::Stream("", "/CIDInit /ProcSet findresource begin begincmap "
                                                "2 begincodespacerange <00> <7F> <8000> <FFFF> endcodespacerange "
                                                "2 beginbfchar <00> <0058> <0041> <0059> endbfchar endcmap")}};
  const Opened opened = Open(spec);
  const BasicFont::Ptr font = opened.Program(1);
  const std::string code("\x00\x41", 2);
  EXPECT_EQ(font->GetCharCodeSize(code), 2u);
  std::u16string text;
  EXPECT_EQ(font->GetU16Code(code, text), 1u);
  EXPECT_EQ(text, u"X");
}

// Drawn with an installed face, an Identity collection's CIDs name no
// characters (they are mostly the glyph numbers of the font the file was
// made from): the ToUnicode map names the character to show, and only a code
// it does not map falls to the collection's own text. Taking the collection's
// text first would show U+0003 (nothing) for a code the file calls "A".
TEST(CompositeFonts, AnIdentityFontDrawnWithASubstituteShowsItsToUnicodeText) {
  const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(dejaVu))
    GTEST_SKIP() << "fonts-dejavu-core not installed";
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type0 /BaseFont /Made /Encoding /Identity-H /DescendantFonts [20 0 R] "
                "/ToUnicode 21 0 R >>"};
  spec.extra = {{20, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Made "
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>"},
                {21, AT::PdfBuilder::Stream("", "/CIDInit /ProcSet findresource begin begincmap "
                                                "1 begincodespacerange <0000> <FFFF> endcodespacerange "
                                                "2 beginbfchar <0003> <0041> <0024> <0000> endbfchar endcmap")}};
  const Opened opened = Open(spec);
  DAL::Helpers::CMaps cmaps;
  const std::wstring file(dejaVu.begin(), dejaVu.end());
  DAL::Helpers::FontType0 font(std::make_shared<uint64_t>(0), cmaps, FontOf(opened.document, 1),
                               std::make_shared<FreeType::Library>(), "DejaVuSans", file);
  ASSERT_FALSE(font.IsFaceFromEmbedded());
  ASSERT_TRUE(font.GetCIDToUnicode()) << "the Identity collection's map ships";
  const std::shared_ptr<FreeType::Face> face = font.GetFace();
  ASSERT_TRUE(face);
  ASSERT_NE(face->GetGlyphIndex(u'A'), 0u);
  struct Case {
    const char* what;
    std::string code;
    char16_t shown;
  };
  const Case cases[] = {
      {"mapped by ToUnicode", std::string("\x00\x03", 2), u'A'},
      {"not in ToUnicode: the collection's text", std::string("\x00\x42", 2), u'B'},
      {"ToUnicode gives a NUL: the collection's text", std::string("\x00\x24", 2), u'$'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(font.GetGID(c.code), face->GetGlyphIndex(c.shown));
  }
}

TEST(Type3Fonts, ProceduresWidthsAndBox) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0.0005 0.001 0 0] "
                "/CharProcs << /square 20 0 R /bullet 21 0 R >> /FirstChar 65 /LastChar 67 /Widths [1000 500 -10] "
                "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [65 /square /square] >> >>"};
  spec.extra = {{20, AT::PdfBuilder::Stream("", "1000 0 d0 0 0 1000 1000 re f")},
                {21, AT::PdfBuilder::Stream("", "500 0 d0 0 0 500 500 re f")}};
  const Opened opened = Open(spec);
  const BasicFont::Ptr font = opened.Program(1);
  EXPECT_NEAR(font->GetWidth("A"), 1.0005, 1e-12);
  EXPECT_NEAR(font->GetWidth("B"), 0.5005, 1e-12);
  EXPECT_NEAR(font->GetWidth("C"), 0.0105, 1e-12) << "a mirrored width keeps its size";
  ASSERT_TRUE(font->GetCharProc("A"));
  EXPECT_EQ(font->GetCharProc("A")->size(), 3u);
  // Both codes name /square: one list, read once however many codes show it.
  EXPECT_EQ(font->GetCharProc("A"), font->GetCharProc("B"));
  EXPECT_EQ(font->GetCharProc("AB"), font->GetCharProc("A")) << "the first byte's procedure";
  EXPECT_TRUE(font->GetCharProc("\x81")) << "WinAnsi's free codes are bullets";
  EXPECT_EQ(Text(*font, "\x81 "), u"\u2022 ");
  EXPECT_EQ(AT::CodeOf([&] { font->GetCharProc("\x07"); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(AT::CodeOf([&] { font->GetFace(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  RectAltTS box;
  EXPECT_FALSE(font->GetBoundingBox(box));
  EXPECT_NEAR(box.x2, 1.5, 1e-12);
  EXPECT_NEAR(box.y2, 1.0, 1e-12);
  FontDocument empty;
  empty.fonts = {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] /CharProcs << >> >>"};
  const Opened doc = Open(empty);
  EXPECT_EQ(AT::CodeOf([&] { doc.Program(1); }), "MUZ::ERR_PDF_RESOURCE_DAMAGED");
}

// The data of the newest error f raises (its first string), "" when none.
std::wstring FirstDataOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KOB::Errors& errors) {
    return errors.empty() ? std::wstring(L"<empty list>") : errors.back().GetData(0);
  }
  return std::wstring();
}

// The edges of a Type 3 font's codes: code 0 named .notdef with a procedure
// of that name, code 32 under the built-in encoding (no name), three widths
// for the codes 65 to 70 (the rest take MissingWidth), and a ToUnicode map
// that gives code 65 a NUL (so its name, /A, gives the text).
TEST(Type3Fonts, EdgesOfTheCodes) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
                "/CharProcs << /.notdef 20 0 R /A 21 0 R >> /FirstChar 65 /LastChar 70 /Widths [500 250 1000] "
                "/Encoding << /Type /Encoding /Differences [0 /.notdef 65 /A] >> /FontDescriptor 22 0 R "
                "/ToUnicode 23 0 R >>"};
  spec.extra = {{20, AT::PdfBuilder::Stream("", "0 0 d0")},
                {21, AT::PdfBuilder::Stream("", "500 0 d0 0 0 500 500 re f")},
                {22, "<< /Type /FontDescriptor /FontName /T3 /Flags 32 /MissingWidth 300 >>"},
                {23, AT::PdfBuilder::Stream("", "/CIDInit /ProcSet findresource begin begincmap "
                                                "1 begincodespacerange <00> <FF> endcodespacerange "
                                                "1 beginbfchar <41> <0000> endbfchar endcmap")}};
  const Opened opened = Open(spec);
  const BasicFont::Ptr font = opened.Program(1);
  struct Code {
    const char* what;
    std::string code;
    std::u16string text;
    double width;
    bool procedure;
  };
  const Code codes[] = {
      {".notdef: no text, its own procedure", std::string(1, '\0'), u"", 0.3, true},
      {"32 without a name: the code as text, no procedure", " ", u" ", 0.3, false},
      {"a NUL from ToUnicode: the name's text", "A", u"A", 0.5, true},
      {"second width", "B", u"B", 0.25, false},
      {"third width", "C", u"C", 1.0, false},
      {"past the widths: MissingWidth", "D", u"D", 0.3, false},
      {"LastChar, past the widths", "F", u"F", 0.3, false},
  };
  for (const Code& c : codes) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Text(*font, c.code), c.text);
    EXPECT_NEAR(font->GetWidth(c.code), c.width, 1e-12);
    if (c.procedure)
      EXPECT_TRUE(font->GetCharProc(c.code));
    else
      EXPECT_EQ(AT::CodeOf([&] { font->GetCharProc(c.code); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  }
  EXPECT_EQ(font->GetCharProc("A")->size(), 3u);
  EXPECT_EQ(FirstDataOf([&] { font->GetCharProc("\x07"); }), L"7") << "the code in decimal";
  EXPECT_EQ(FirstDataOf([&] { font->GetCharProc(" "); }), L"32");
  EXPECT_EQ(AT::CodeOf([&] { font->GetCharProc(""); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { font->GetGID("A"); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  RectAltTS box;
  EXPECT_FALSE(font->GetBoundingBox(box));
  EXPECT_NEAR(box.x1, 0, 1e-12);
  EXPECT_NEAR(box.y1, 0, 1e-12);
  EXPECT_NEAR(box.x2, 1, 1e-12);
  EXPECT_NEAR(box.y2, 1, 1e-12);
}

// Fonts that cannot be built or measured: a code whose name's procedure has
// no stream behind it (a file's entry that is no stream is kept aside when
// the font is read, so the map is changed in memory), and a box without
// height.
TEST(Type3Fonts, AProcedureThatIsNoStreamAndABoxWithoutHeight) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
                "/CharProcs << /A 20 0 R >> /FirstChar 65 /LastChar 65 /Widths [500] "
                "/Encoding << /Type /Encoding /Differences [65 /A] >> >>",
                "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 0] /FontMatrix [0.001 0 0 0.001 0 0] "
                "/CharProcs << /A 20 0 R >> /FirstChar 65 /LastChar 65 /Widths [500] "
                "/Encoding << /Type /Encoding /Differences [65 /A] >> >>"};
  spec.extra = {{20, AT::PdfBuilder::Stream("", "500 0 d0 0 0 500 500 re f")}};
  const Opened opened = Open(spec);
  ADP::Dictionary_FontPtr dictionary = FontOf(opened.document, 1);
  dictionary->CharProcs["A"] = ADP::Memory::SwapablePtr<ADP::Stream>();
  DAL::Helpers::CMaps cmaps;
  EXPECT_EQ(AT::CodeOf([&] {
              DAL::Helpers::FontType3 font(std::make_shared<uint64_t>(0), cmaps, dictionary,
                                           std::make_shared<FreeType::Library>(), std::string(), std::wstring());
            }),
            "MUZ::ERR_MM_GENERAL_FAILURE");
  const BasicFont::Ptr flat = opened.Program(2);
  RectAltTS box;
  EXPECT_EQ(AT::CodeOf([&] { flat->GetBoundingBox(box); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
}

// Type 3 glyph names are the producer's own (g1), so the text comes from
// the ToUnicode map, which producers also write with two-byte codes (<0001>
// for code 1), or from a name that spells its character (uni0042).
TEST(Type3Fonts, TextFromWideToUnicodeCodesAndSpelledNames) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
                "/CharProcs << /g1 20 0 R /uni0042 20 0 R /g3 20 0 R >> /FirstChar 1 /LastChar 3 "
                "/Widths [500 500 500] /Encoding << /Type /Encoding /Differences [1 /g1 /uni0042 /g3] >> "
                "/ToUnicode 21 0 R >>"};
  spec.extra = {{20, AT::PdfBuilder::Stream("", "500 0 d0 0 0 500 500 re f")},
                {21, AT::PdfBuilder::Stream("", "/CIDInit /ProcSet findresource begin begincmap "
                                                "1 begincodespacerange <0000> <FFFF> endcodespacerange "
                                                "1 beginbfchar <0001> <0041> endbfchar endcmap")}};
  const Opened opened = Open(spec);
  const BasicFont::Ptr font = opened.Program(1);
  EXPECT_EQ(Text(*font, "\x01"), u"A") << "the map's code written two bytes wide";
  EXPECT_EQ(Text(*font, "\x02"), u"B") << "the name spells the character";
  EXPECT_EQ(Text(*font, "\x03"), u"\u0003") << "neither: the code itself";
}

TEST(FontPrograms, WithoutAUsableSubstituteTheProgramIsNotBuilt) {
  // No embedded program and no substitute to read: the file's error fails
  // the construction; a file that is no font, FreeType's.
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding "
                "/FirstChar 72 /LastChar 72 /Widths [722] >>"};
  const Opened doc = Open(spec);
  DAL::Helpers::CMaps cmaps;
  const std::string junk = AT::WorkDir("nosubstitute") + "/junk.ttf";
  {
    std::ofstream out(junk, std::ios::binary);
    out << std::string(2048, 'x');
  }
  for (const std::wstring& file :
       {std::wstring(), std::wstring(L"/nonexistent/font.ttf"), std::wstring(junk.begin(), junk.end())}) {
    const std::string code = AT::CodeOf([&] {
      DAL::Helpers::FontType1 font(std::make_shared<uint64_t>(0), cmaps, FontOf(doc.document, 1),
                                   std::make_shared<FreeType::Library>(), std::string(), file);
    });
    EXPECT_FALSE(code.empty()) << std::string(file.begin(), file.end());
  }
}

// Every program knows the installed font the collector maps to its font,
// embedded or not, Type 3 included: the services ask before they build it.
TEST(FontPrograms, EveryProgramKnowsTheCollectorsSubstitute) {
  const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(dejaVu))
    GTEST_SKIP() << "fonts-dejavu-core not installed";
  const std::string program = AT::ReadFile(dejaVu);
  struct Case {
    const char* what;
    std::string font;
    std::vector<std::pair<COS::ObjNo, std::string>> extra;
  };
  const Case cases[] = {
      {"embedded TrueType",
       "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /Encoding /WinAnsiEncoding /FontDescriptor 20 0 R >>",
       {{20, "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontFile2 21 0 R >>"},
        {21, FontFileStream("/Length1 " + std::to_string(program.size()), program)}}},
      {"Type 3",
       "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
       "/CharProcs << /A 20 0 R >> /FirstChar 65 /LastChar 65 /Widths [1000] "
       "/Encoding << /Type /Encoding /Differences [65 /A] >> >>",
       {{20, AT::PdfBuilder::Stream("", "1000 0 d0 0 0 1000 1000 re f")}}},
      {"not embedded", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>", {}},
      {"embedded but unreadable",
       "<< /Type /Font /Subtype /TrueType /BaseFont /Arial /Encoding /WinAnsiEncoding /FontDescriptor 20 0 R >>",
       {{20, "<< /Type /FontDescriptor /FontName /Arial /Flags 32 /FontFile2 21 0 R >>"},
        {21, FontFileStream("", "this is no font")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FontDocument spec;
    spec.fonts = {c.font};
    spec.extra = c.extra;
    const Opened opened = Open(spec);
    const BasicFont::Ptr font = opened.Program(1);
    EXPECT_EQ(Text(*font, "A"), u"A");
    EXPECT_GT(font->GetWidth("A"), 0.0);
    std::string name;
    std::wstring file;
    font->GetMappedFont(name, file);
    std::string expectedName;
    std::wstring expectedFile;
    DAL::Helpers::Fonts::FontCollector::GetInstance()->GetFontMapping(FontOf(opened.document, 1), expectedName,
                                                                      expectedFile);
    EXPECT_EQ(name, expectedName);
    EXPECT_EQ(file, expectedFile);
    EXPECT_FALSE(file.empty()) << "the collection is never empty";
  }
}

TEST(FontPrograms, FlagsWithoutDescriptorAndLigatures) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Courier-Oblique >>",
                "<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Symbol >>"};
  const Opened doc = Open(spec);
  const BasicFont::Ptr courier = doc.Program(1);
  EXPECT_TRUE(courier->IsFlagSet(ADP::Dictionary_FontDescriptor::FixedPitch));
  EXPECT_TRUE(courier->IsFlagSet(ADP::Dictionary_FontDescriptor::Italic));
  EXPECT_FALSE(courier->IsFlagSet(ADP::Dictionary_FontDescriptor::Serif));
  EXPECT_TRUE(doc.Program(2)->IsFlagSet(ADP::Dictionary_FontDescriptor::Symbolic));
  uint16_t single = 0;
  EXPECT_TRUE(BasicFont::UnicodeMultipleToSingle(u"ffi", single));
  EXPECT_EQ(single, 0xFB03);
  EXPECT_FALSE(BasicFont::UnicodeMultipleToSingle(u"fj", single));
  std::u16string letters;
  EXPECT_FALSE(BasicFont::UnicodeSingleToMultiple(0xFB05, letters));
  EXPECT_TRUE(letters.empty());
  EXPECT_EQ(AT::CodeOf([&] { BasicFont::UnicodeMultipleToSingle(u"", single); }), "MUZ::ERR_WRONG_PARAM");
}

// Which font file key a subtype reads: a TrueType program may stand under
// FontFile3 alone, and a Type 1 font with both FontFile and FontFile3 reads
// FontFile (the FontFile3 here holds no font, so reading it would leave the
// face to the substitute).
TEST(EmbeddedFonts, TheSubtypeChoosesTheFontFileKey) {
  const std::string trueType = ReadIfInstalled("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  const std::string type1 = ReadIfInstalled("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1");
  if (trueType.empty() || type1.empty())
    GTEST_SKIP() << "fonts-dejavu-core or fonts-urw-base35 not installed";
  struct Case {
    const char* what;
    const char* subtype;
    std::string files; // the descriptor's file entries
    std::vector<std::pair<COS::ObjNo, std::string>> streams;
  };
  const Case cases[] = {
      {"TrueType under FontFile3 alone", "/TrueType", "/FontFile3 21 0 R",
       {{21, FontFileStream("/Subtype /OpenType", trueType)}}},
      {"Type 1 with FontFile and FontFile3", "/Type1", "/FontFile 21 0 R /FontFile3 22 0 R",
       {{21, FontFileStream("/Length1 " + std::to_string(type1.size()) + " /Length2 0 /Length3 0", type1)},
        {22, FontFileStream("/Subtype /Type1C", "this is no font")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FontDocument spec;
    spec.fonts = {std::string("<< /Type /Font /Subtype ") + c.subtype +
                  " /BaseFont /Embedded /Encoding /WinAnsiEncoding /FontDescriptor 20 0 R >>"};
    spec.extra = {{20, "<< /Type /FontDescriptor /FontName /Embedded /Flags 32 " + c.files + " >>"}};
    spec.extra.insert(spec.extra.end(), c.streams.begin(), c.streams.end());
    const Opened opened = Open(spec);
    const BasicFont::Ptr font = opened.Program(1);
    EXPECT_TRUE(font->IsEmbedded());
    EXPECT_TRUE(font->IsFaceFromEmbedded());
    EXPECT_NE(font->GetGID("A"), 0u);
  }
}

// The flags as the descriptor and the name give them: Symbolic follows the
// Nonsymbolic bit alone (Flags 0 is symbolic), and a ZapfDingbats or Symbol
// name is never nonsymbolic, whatever its Flags say.
TEST(FontPrograms, SymbolicFollowsTheNonsymbolicBitAndTheName) {
  using Descriptor = ADP::Dictionary_FontDescriptor;
  struct Case {
    const char* name;
    int flags;
    bool symbolic;
    bool nonsymbolic;
  };
  const Case cases[] = {{"Helvetica", 0, true, false},    {"Helvetica", 4, true, false},
                        {"Helvetica", 32, false, true},   {"Helvetica", 36, false, true},
                        {"ZapfDingbats", 32, true, false}, {"ABCDEF+Symbol", 32, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " Flags " + std::to_string(c.flags));
    FontDocument spec;
    spec.fonts = {std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + c.name + " /FontDescriptor 20 0 R >>"};
    spec.extra = {{20, std::string("<< /Type /FontDescriptor /FontName /") + c.name +
                           " /Flags " + std::to_string(c.flags) + " /FontBBox [0 0 1000 1000] >>"}};
    const Opened doc = Open(spec);
    const BasicFont::Ptr font = doc.Program(1);
    EXPECT_EQ(font->IsFlagSet(Descriptor::Symbolic), c.symbolic);
    EXPECT_EQ(font->IsFlagSet(Descriptor::Nonsymbolic), c.nonsymbolic);
    EXPECT_EQ(FirstDataOf([&] { font->IsFlagSet(static_cast<Descriptor::Flags>(3)); }), L"3")
        << "a value that is no flag is named in decimal";
  }
}

// A font with neither BaseFont nor descriptor is known as Times-Roman; a
// composite font names itself after its first descendant even when it has
// more than one (a file's array of two is refused as it is read, so the
// second is added in memory; the program itself refuses such a font).
TEST(FontPrograms, BaseFontNamesOfNamelessAndTwoDescendantFonts) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /Encoding /WinAnsiEncoding >>",
                "<< /Type /Font /Subtype /Type0 /BaseFont /Outer /Encoding /Identity-H /DescendantFonts [20 0 R] >>",
                "<< /Type /Font /Subtype /Type0 /BaseFont /Other /Encoding /Identity-H /DescendantFonts [21 0 R] >>"};
  spec.extra = {{20, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /First "
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>"},
                {21, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Second "
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>"}};
  const Opened doc = Open(spec);
  EXPECT_EQ(BasicFont::GetBaseFontName(FontOf(doc.document, 1)), "");
  EXPECT_EQ(doc.Program(1)->GetName(), "Times-Roman");
  ADP::Dictionary_FontPtr two = FontOf(doc.document, 2);
  two->DescendantFonts.push_back(FontOf(doc.document, 3)->DescendantFonts[0]);
  ASSERT_EQ(two->DescendantFonts.size(), 2u);
  EXPECT_EQ(BasicFont::GetBaseFontName(two), "First");
  DAL::Helpers::CMaps cmaps;
  EXPECT_EQ(AT::CodeOf([&] {
              DAL::Helpers::FontType0 font(std::make_shared<uint64_t>(0), cmaps, two,
                                           std::make_shared<FreeType::Library>(), std::string(), std::wstring());
            }),
            "MUZ::ERR_PDF_RESOURCE_DAMAGED");
  EXPECT_EQ(doc.Program(1)->GetCharCodes(u""), "");
  EXPECT_EQ(doc.Program(1)->GetU16Codes(""), u"");
}

// A program of the base alone, without a face (it serves a Type 3
// dictionary), so that its box comes from the descriptor's FontBBox.
class FacelessProgram : public BasicFont {
public:
  using BasicFont::BasicFont;
  size_t GetCharCodeSize(const std::string&) const override { return 1; }
  size_t GetU16Code(const std::string&, std::u16string&) const override { return 1; }
  size_t GetCharCode(const std::u16string&, std::string&) const override { return 1; }
  double GetWidth(const std::string&) const override { return 0; }
  bool IsHorizontal() const override { return true; }
  FreeType::Face::Ptr GetFace() const override { return FreeType::Face::Ptr(); }
  FreeType::GID GetGID(const std::string&) const override { return 0; }
};

TEST(FontPrograms, TheBoxFallsBackToTheDescriptorsFontBBox) {
  struct Case {
    const char* bbox;
    bool usable;
  };
  const Case cases[] = {{"[0 -200 1000 800]", true}, {"[1000 800 0 -200]", true}, {"[0 0 0 0]", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bbox);
    FontDocument spec;
    spec.fonts = {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
                  "/CharProcs << >> /FontDescriptor 20 0 R >>"};
    spec.extra = {{20, std::string("<< /Type /FontDescriptor /FontName /T3 /Flags 32 /FontBBox ") + c.bbox + " >>"}};
    const Opened opened = Open(spec);
    DAL::Helpers::CMaps cmaps;
    const FacelessProgram font(std::make_shared<uint64_t>(0), cmaps, FontOf(opened.document, 1),
                               std::make_shared<FreeType::Library>(), std::string(), std::wstring());
    RectAltTS box;
    if (!c.usable) {
      EXPECT_EQ(AT::CodeOf([&] { font.GetBoundingBox(box); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
      continue;
    }
    EXPECT_FALSE(font.GetBoundingBox(box)) << "false: the box is the descriptor's";
    EXPECT_NEAR(box.x1, 0, 1e-12);
    EXPECT_NEAR(box.y1, -0.2, 1e-12);
    EXPECT_NEAR(box.x2, 1, 1e-12);
    EXPECT_NEAR(box.y2, 0.8, 1e-12);
  }
}

// A TrueType program whose head table gives an empty box (its four numbers
// zeroed): the face is there and loads, yet says nothing of the font's extent,
// so the box comes from the descriptor's FontBBox as for a faceless program.
std::string WithEmptyHeadBox(std::string program) {
  auto u16 = [&](size_t at) {
    return (unsigned(static_cast<unsigned char>(program.at(at))) << 8) | static_cast<unsigned char>(program.at(at + 1));
  };
  auto u32 = [&](size_t at) { return (u16(at) << 16) | u16(at + 2); };
  const unsigned tables = u16(4);
  for (unsigned i = 0; i < tables; ++i) {
    const size_t entry = 12 + 16 * size_t(i);
    if (program.compare(entry, 4, "head") != 0)
      continue;
    const size_t head = u32(entry + 8);
    for (size_t b = 36; b < 44; ++b)
      program.at(head + b) = 0;
    return program;
  }
  return std::string();
}

TEST(FontPrograms, AFaceWithAnEmptyBoxFallsBackToTheDescriptorsFontBBox) {
  const std::string installed = ReadIfInstalled("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (installed.empty())
    GTEST_SKIP() << "fonts-dejavu-core not installed";
  const std::string program = WithEmptyHeadBox(installed);
  ASSERT_FALSE(program.empty()) << "no head table";
  struct Case {
    const char* bbox;
    bool usable;
  };
  const Case cases[] = {{"[0 -200 1000 800]", true}, {"[0 0 0 0]", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bbox);
    FontDocument spec;
    spec.fonts = {"<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /Encoding /WinAnsiEncoding "
                  "/FontDescriptor 20 0 R >>"};
    spec.extra = {
        {20, std::string("<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontFile2 21 0 R /FontBBox ") +
                 c.bbox + " >>"},
        {21, FontFileStream("/Length1 " + std::to_string(program.size()), program)}};
    const Opened opened = Open(spec);
    const BasicFont::Ptr font = opened.Program(1);
    ASSERT_TRUE(font->GetFace()) << "the program itself must give the face";
    ASSERT_TRUE(font->IsEmbedded());
    RectAltTS box;
    if (!c.usable) {
      EXPECT_EQ(AT::CodeOf([&] { font->GetBoundingBox(box); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
      continue;
    }
    EXPECT_FALSE(font->GetBoundingBox(box)) << "false: the box is the descriptor's, not the face's";
    EXPECT_NEAR(box.x1, 0, 1e-12);
    EXPECT_NEAR(box.y1, -0.2, 1e-12);
    EXPECT_NEAR(box.x2, 1, 1e-12);
    EXPECT_NEAR(box.y2, 0.8, 1e-12);
  }
}

TEST(FontPrograms, CacheSharesByIdentityAndEvictsTheLeastRecentlyUsed) {
  FontDocument spec;
  for (int i = 0; i < 12; ++i)
    spec.fonts.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const Opened doc = Open(spec);
  DAL::Helpers::Fonts& fonts = doc.document->GetCore()->GetFonts();
  const BasicFont::Ptr first = doc.Program(1);
  EXPECT_EQ(doc.Program(1), first);
  EXPECT_NE(doc.Program(2), first) << "equal contents, other object: another program";
  std::vector<std::weak_ptr<BasicFont>> loaded(11);
  loaded[1] = first;
  for (int i = 2; i <= 10; ++i)
    loaded[static_cast<size_t>(i)] = doc.Program(i);
  first->GetWidth("A"); // used: the least recent unheld program is now number 2
  doc.Program(2);       // a lookup alone does not move its stamp
  doc.Program(11);
  EXPECT_EQ(doc.Program(1), first);
  EXPECT_TRUE(loaded[2].expired()) << "the unheld program used longest ago was evicted";
  for (int i = 3; i <= 10; ++i)
    EXPECT_FALSE(loaded[static_cast<size_t>(i)].expired()) << "one victim only, program " << i;
  // Full again (1, 3 to 11): a null font may evict before it fails.
  EXPECT_EQ(AT::CodeOf([&] { fonts.CacheFont(ADP::Dictionary_FontPtr()); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_TRUE(loaded[3].expired()) << "the eviction happens before the mapping refuses the null font";
}

// Ten programs nobody else holds; the first, the oldest, is used again
// (through a program given back and let go at once): the eleventh load
// evicts the second, now the one used longest ago, and keeps the first.
TEST(FontPrograms, AUsedProgramNobodyHoldsOutlivesANewerOne) {
  FontDocument spec;
  for (int i = 0; i < 11; ++i)
    spec.fonts.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const Opened doc = Open(spec);
  std::vector<std::weak_ptr<BasicFont>> loaded(11);
  for (int i = 1; i <= 10; ++i)
    loaded[static_cast<size_t>(i)] = doc.Program(i);
  doc.Program(1)->GetWidth("A");
  ASSERT_EQ(loaded[1].use_count(), 1) << "only the cache holds the first program";
  doc.Program(11);
  EXPECT_FALSE(loaded[1].expired()) << "the used program stays, older as it is";
  EXPECT_TRUE(loaded[2].expired()) << "the unheld program used longest ago goes";
  for (int i = 3; i <= 10; ++i)
    EXPECT_FALSE(loaded[static_cast<size_t>(i)].expired()) << "one victim only, program " << i;
}

// Programs 4 and 8 are the only ones nobody else holds, 4 used longer ago:
// an eleventh load takes 4's place. With every program held elsewhere the
// cache grows past ten instead.
TEST(FontPrograms, CacheEvictsOnlyProgramsNobodyElseHolds) {
  FontDocument spec;
  for (int i = 0; i < 12; ++i)
    spec.fonts.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const Opened doc = Open(spec);
  std::vector<BasicFont::Ptr> held(13);
  std::weak_ptr<BasicFont> four, eight;
  for (int i = 1; i <= 10; ++i)
    held[static_cast<size_t>(i)] = doc.Program(i);
  held[8]->GetWidth("A");
  four = held[4];
  eight = held[8];
  held[4].reset();
  held[8].reset();
  doc.Program(11);
  EXPECT_TRUE(four.expired());
  EXPECT_FALSE(eight.expired());
  held[11] = doc.Program(11);
  held[8] = eight.lock();
  held[4] = doc.Program(4); // every program is held now: no victim, the cache grows
  const std::weak_ptr<BasicFont> twelve = doc.Program(12);
  for (int i = 1; i <= 11; ++i)
    EXPECT_EQ(doc.Program(i), held[static_cast<size_t>(i)]) << "nothing held elsewhere is evicted, program " << i;
  EXPECT_FALSE(twelve.expired()) << "the cache grew past ten";
}

TEST(FontPrograms, SubtypesChooseTheProgramClass) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /MMType1 /BaseFont /Helvetica >>",
                "<< /Type /Font /Subtype /TrueType /BaseFont /Arial >>"};
  const Opened doc = Open(spec);
  EXPECT_TRUE(std::dynamic_pointer_cast<DAL::Helpers::FontType1>(doc.Program(1)));
  EXPECT_TRUE(std::dynamic_pointer_cast<DAL::Helpers::FontTrueType>(doc.Program(2)));
}

// The built-in encodings of the two symbol fonts give every code they
// define: ZapfDingbats 0x80 to 0x8D are the ornamental brackets a89 ... a96
// (U+2768 to U+2775), as the font's own metrics number them.
TEST(SimpleFonts, SymbolFontsBuiltInEncodingsCoverEveryCode) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>",
                "<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>"};
  const Opened doc = Open(spec);
  const BasicFont::Ptr dingbats = doc.Program(1);
  const std::vector<std::string> expected = {"a89", "a90",  "a93", "a94", "a91", "a92", "a205",
                                             "a85", "a206", "a86", "a87", "a88", "a95", "a96"};
  for (int code = 0x80; code <= 0x8D; ++code) {
    const std::string one(1, static_cast<char>(code));
    EXPECT_EQ(dingbats->GetCharName(one), expected[static_cast<size_t>(code - 0x80)]) << code;
    EXPECT_EQ(Text(*dingbats, one), std::u16string(1, static_cast<char16_t>(0x2768 + (code - 0x80)))) << code;
  }
  // Every other code of both fonts' printable ranges has a name too.
  const BasicFont::Ptr symbol = doc.Program(2);
  for (int code = 0x21; code <= 0xFE; ++code) {
    if (code == 0x7F || (code >= 0x8E && code <= 0xA0) || code == 0xF0)
      continue;
    const std::string one(1, static_cast<char>(code));
    EXPECT_FALSE(dingbats->GetCharName(one).empty()) << "ZapfDingbats " << code;
    if (code < 0x80) {
      EXPECT_FALSE(symbol->GetCharName(one).empty()) << "Symbol " << code;
    }
  }
  for (int code = 0xA1; code <= 0xFE; ++code)
    if (code != 0xF0) {
      EXPECT_FALSE(symbol->GetCharName(std::string(1, static_cast<char>(code))).empty()) << "Symbol " << code;
    }
}

// cosprobe text and glyphs write valid JSON whatever bytes a font's
// /BaseFont holds (Latin-1, control characters, quotes, backslashes).
TEST(SimpleFonts, ProbesWriteValidJsonForAnyFontName) {
  const std::string probe = std::string(TOVI_BIN_DIR) + "/cosprobe";
  if (!std::filesystem::exists(probe))
    GTEST_SKIP() << "cosprobe not built";
  if (AdpTestSupport::Run("python3 -c 'import json' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3 is needed to check the JSON";
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Caf#E9#01#22#5C#C3#A9#F0#9F#FF >>"};
  spec.content = "BT /F1 12 Tf 10 10 Td (Ab) Tj ET";
  const Opened doc = Open(spec);
  for (const char* command : {"text", "glyphs"}) {
    SCOPED_TRACE(command);
    std::string output;
    const int status = AdpTestSupport::Run(probe + " " + command + " '" + doc.path +
                                               "' | python3 -c 'import json,sys\n"
                                               "for line in sys.stdin: json.loads(line)\n"
                                               "print(\"valid\")'",
                                           &output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("valid"), std::string::npos) << output;
    // The readable part of the name and the quote and backslash survive.
    std::string raw;
    AdpTestSupport::Run(probe + " " + command + " '" + doc.path + "'", &raw);
    EXPECT_NE(raw.find("Caf\\ufffd\\u0001\\\"\\\\\xC3\xA9"), std::string::npos) << raw;
  }
}

// A text operator given more operands than it takes is an unrecognised
// operator: neither probe reads text from it.
TEST(SimpleFonts, ProbesSkipExtraOperandsAsDrawn) {
  const std::string probe = std::string(TOVI_BIN_DIR) + "/cosprobe";
  if (!std::filesystem::exists(probe))
    GTEST_SKIP() << "cosprobe not built";
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  spec.content = "BT /F1 12 Tf 10 10 Td (One ) (Two ) Tj (Three) Tj ET";
  const Opened doc = Open(spec);
  std::string text, glyphs;
  EXPECT_EQ(AdpTestSupport::Run(probe + " text '" + doc.path + "' 2>/dev/null", &text), 0);
  EXPECT_EQ(text.find("Two"), std::string::npos) << text;
  EXPECT_NE(text.find("\"text\":\"Three\""), std::string::npos) << text;
  EXPECT_EQ(text.find("One"), std::string::npos) << text;
  EXPECT_EQ(AdpTestSupport::Run(probe + " glyphs '" + doc.path + "' 2>/dev/null", &glyphs), 0);
  std::string shown;
  for (size_t at = glyphs.find("\"text\":\""); at != std::string::npos; at = glyphs.find("\"text\":\"", at + 1))
    shown += glyphs.substr(at + 8, glyphs.find('"', at + 8) - at - 8);
  EXPECT_EQ(shown, "Three") << glyphs;
}

// A simple font's widths: its /Widths where they reach, else MissingWidth
// (0 when a font with /Widths names none, as pdftoppm and mutool set it),
// else (no /Widths) its glyph's unscaled advance, read only when a code is first asked
// (in any order, and again alike); a code of no glyph and no width is 0 and
// is not chosen for its character.
TEST(SimpleFontWidths, EachCodeHasItsWidthOrItsGlyphsAdvanceWhenAsked) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Bold /Encoding /WinAnsiEncoding >>",
                "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /FirstChar 65 /LastChar 66 /Widths [500 700] >>",
                "<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>",
                "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Oblique /FirstChar 65 /LastChar 65 "
                "/Widths [321] /FontDescriptor 20 0 R >>",
                "<< /Type /Font /Subtype /TrueType /BaseFont /Arial /Encoding /WinAnsiEncoding >>"};
  spec.extra = {{20, "<< /Type /FontDescriptor /FontName /Helvetica-Oblique /Flags 32 /MissingWidth 444 >>"}};
  const Opened opened = Open(spec);
  for (int number = 1; number <= 6; ++number) {
    SCOPED_TRACE(testing::Message() << "font " << number);
    const BasicFont::Ptr font = opened.Program(number);
    ASSERT_TRUE(font);
    std::shared_ptr<FreeType::Face> face = font->GetFace();
    ASSERT_TRUE(face);
    std::vector<double> expected(256);
    for (int c = 0; c < 256; ++c) {
      const FreeType::GID gid = font->GetGID(std::string(1, static_cast<char>(c)));
      expected[c] = gid ? 1000 * face->GetGlyphHorAdvance(gid, FT_LOAD_NO_SCALE) / 1000 : 0;
    }
    if (number == 3) {
      // Codes the widths leave out take the missing width, here none: 0.
      std::fill(expected.begin(), expected.end(), 0.0);
      expected['A'] = 0.5;
      expected['B'] = 0.7;
    }
    if (number == 5)
      for (int c = 0; c < 256; ++c)
        expected[c] = c == 'A' ? 0.321 : 0.444;
    int shown = 0;
    for (int c = 255; c >= 0; --c) {
      const std::string code(1, static_cast<char>(c));
      EXPECT_EQ(expected[c], font->GetWidth(code)) << "code " << c;
      shown += expected[c] > 0;
    }
    EXPECT_GT(shown, number == 3 ? 1 : 90);
    for (int c = 0; c < 256; ++c)
      EXPECT_EQ(expected[c], font->GetWidth(std::string(1, static_cast<char>(c)))) << "code " << c << " again";
  }
  // Read first through the character: the code that shows it.
  const BasicFont::Ptr fresh = Open(spec).Program(1);
  std::string code;
  EXPECT_EQ(1u, fresh->GetCharCode(u"a", code));
  EXPECT_EQ("a", code);
  EXPECT_GT(fresh->GetWidth("a"), 0.5);
}

} // namespace FontProgramsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
