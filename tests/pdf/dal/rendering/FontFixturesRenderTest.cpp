// Fonts that real files write in unusual or damaged ways (made by
// tests/tools/make_font_fixtures.py, with bar-code glyph programs made from
// scratch so that a glyph drawn for another shows): each page is drawn right
// against pdftoppm and against mutool draw, and its text reads as written.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include "tests/pdf/adp/AdpTestSupport.h"

#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/cos/Document.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/helpers/Fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

std::string Fixture(const std::string& name) {
  return std::string(TOVI_SOURCE_DIR) + "/tests/pdf/dal/fonts/files/" + name + ".pdf";
}

bool HavePeers() { return Run("command -v pdftoppm >/dev/null && command -v mutool >/dev/null") == 0; }

// The text font /F1 of page 1 gives for codes.
std::u16string TextOf(const std::string& path, const std::string& codes) {
  DAL::Document::Ptr document = OpenDocumentFile(path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto resources = DAL::GetInheritedResources(document->GetCore()->GetPages()[0]);
  const auto program = document->GetCore()->GetFonts().CacheFont(resources->Font.items.at("F1"));
  return program->GetU16Codes(codes);
}

struct FontCase {
  const char* file;
  std::string codes; // the codes the page shows (none: text not checked)
  const char16_t* text;
  // pdftoppm draws nothing or other glyphs where mutool draws the font:
  // the picture must then be mutool's, not merely as near as the peers are.
  bool asMutool = false;
};

// Every font here was refused whole or drawn with the wrong glyphs before.
const FontCase kCases[] = {
    // Encoding CMaps: a system-info dictionary without "end def", one given as
    // a reference (with bfchar lines, which map no code to a CID there: the
    // codes draw as CID 0, as pdftoppm draws them), one stream both the
    // encoding and the ToUnicode map (its text still read through the latter).
    {"cmap-cidsysteminfo-unclosed", "", nullptr},
    {"cmap-cidsysteminfo-indirect-bfchar", "", nullptr},
    {"cmap-encoding-and-tounicode", std::string("\0\1\0\2\0\3", 6), u"ABC"},
    // A simple TrueType font with /Encoding /Identity-H.
    {"truetype-identity-h", "ABC", u"ABC"},
    // A standard font whose descriptor holds only /Type.
    {"standard14-bare-descriptor", "Hello", u"Hello"},
    // A font file whose Flate data ends with a wrong Adler-32.
    {"fontfile2-bad-adler", "ABC", u"ABC"},
    // uniXXXX Differences over cmaps (0,3), (1,0), (3,1): the (3,1) one.
    {"truetype-uni-differences-cmap-order", "\1\2\3", u"ABC"},
    // A non-embedded Identity CIDFont: the substitute's glyphs of the
    // ToUnicode characters.
    {"cid-identity-nonembedded-tounicode", std::string("\0\3\0\4\0\5", 6), u"ABC"},
    {"cid0-identity-nonembedded-tounicode", std::string("\0\3\0\4\0\5", 6), u"ABC"},
    // A code the CFF program's built-in encoding leaves out draws nothing.
    {"cff-builtin-undefined-code", "", nullptr},
    // uni0020 over a program naming the glyph "space".
    {"type1-uni-names", "\1\2\3\4", u"A BC", true},
    // Programs of another kind than declared.
    {"cidtype0-type1-program", "", nullptr, true},
    {"cidtype0-opentype-cidtogidmap", "", nullptr},
    {"type1-bare-cff-fontfile", "ABC", u"ABC"},
    {"truetype-opentype-cff-names", "", nullptr},
    {"truetype-opentype-cff-names-symbolic", "", nullptr},
    // A WinAnsi code whose glyph the (3,1) subtable leaves out and only the
    // post table names: both peers draw that glyph.
    {"truetype-named-glyph-outside-cmap", "AB", u"AB"},
    // A collection nobody ships, over an encoding CMap that declares none:
    // drawn from the program, its text the CIDs.
    {"cmap-undeclared-unknown-collection", "ABC", u"\u0001\u0002\u0003"},
};

TEST(FontFixtures, DrawnRightAgainstEachPeer) {
  if (!HavePeers())
    GTEST_SKIP() << "pdftoppm or mutool missing";
  for (const FontCase& c : kCases) {
    const std::string path = Fixture(c.file);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const EachPeer figures = CompareWithEachPeer(path, 72, false, false);
    EXPECT_TRUE(figures.Right()) << c.file << ": " << figures.Describe();
    if (c.asMutool) {
      EXPECT_LT(figures.oursMupdf.InkShare(), 5) << c.file << ": " << figures.Describe();
    }
  }
}

// A composite font whose descendant has no /CIDSystemInfo is refused with
// the syntax error; the rest of its page still draws, as pdftoppm draws it.
TEST(FontFixtures, CompositeFontWithoutSystemInfoIsRefused) {
  const std::string path = Fixture("cid-without-cidsysteminfo");
  EXPECT_EQ(AdpTestSupport::CodeOf([&] { TextOf(path, std::string("\0\1", 2)); }), "MUZ::ERR_PDF_SYNTAX");
  if (!HavePeers())
    GTEST_SKIP() << "pdftoppm or mutool missing";
  const EachPeer figures = CompareWithEachPeer(path, 72, false, false);
  ASSERT_TRUE(figures.ran) << figures.Describe();
  EXPECT_LT(figures.oursPoppler.InkShare(), 5) << figures.Describe();
  EXPECT_TRUE(figures.oursPoppler.sameSize) << figures.Describe();
}

// Font data whose Adler-32 is wrong is used (drawn above) and the document
// tells of it.
TEST(FontFixtures, WrongFlateCheckValueIsAWarning) {
  DAL::Document::Ptr document = OpenDocumentFile(Fixture("fontfile2-bad-adler"), 0);
  {
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Rendering::PageImage image;
    image.Render(*document->GetPage(1), 36, DAL::Rendering::PageImage::Gray);
  }
  const std::vector<std::string>& warnings = document->GetCore()->GetDocument().GetCOSDocument().GetWarnings();
  bool told = false;
  for (const std::string& warning : warnings)
    told = told || warning.find("Adler-32") != std::string::npos;
  EXPECT_TRUE(told);
}

// A substitute for a non-symbolic TrueType font without /Encoding shows the
// standard encoding's characters (0xE1 AE, 0xAE fi), not Mac Roman's; its
// glyphs are judged beside the same text through an explicit
// /StandardEncoding, so that the substitute's rasterising is not counted.
TEST(FontFixtures, NonEmbeddedTrueTypeWithoutEncodingReadsTheStandardEncoding) {
  if (!HavePeers())
    GTEST_SKIP() << "pdftoppm or mutool missing";
  const std::string path = Fixture("truetype-nonembedded-standard-encoding");
  EXPECT_EQ(TextOf(path, "A\xE1\xAE" "B"), u"A\u00C6\uFB01B");
  const std::string control = Fixture("truetype-nonembedded-standard-encoding-control");
  const EachPeer figures = CompareWithEachPeer(path, 72, false, false);
  const EachPeer controlled = CompareWithEachPeer(control, 72, false, false);
  EXPECT_TRUE(figures.RightBeside(controlled)) << figures.Describe() << " control " << controlled.Describe();
}

// Chinese and Japanese text whose fonts embed nothing draws with the shipped
// CJK face, not as boxes. pdftoppm draws the Chinese line as boxes here: that
// line is judged against mutool alone.
TEST(FontFixtures, NonEmbeddedCJKTextDrawsWithTheShippedFace) {
  if (!HavePeers())
    GTEST_SKIP() << "pdftoppm or mutool missing";
  if (!std::filesystem::exists(std::string(TOVI_BIN_DIR) + "/../res/Fonts/DroidSansFallbackFull.ttf"))
    GTEST_SKIP() << "fonts-droid-fallback not installed";
  const EachPeer japanese = CompareWithEachPeer(Fixture("cjk-nonembedded-japan1"), 72, false, false);
  EXPECT_TRUE(japanese.Right()) << japanese.Describe();
  const EachPeer chinese = CompareWithEachPeer(Fixture("cjk-nonembedded-gb1"), 72, false, false);
  EXPECT_TRUE(chinese.ran && EachPeer::Near(chinese.oursMupdf, chinese.mupdfPoppler)) << chinese.Describe();
  EXPECT_EQ(TextOf(Fixture("cjk-nonembedded-gb1"), "\x4e\x2d\x65\x87\x5b\x57"), u"\u4e2d\u6587\u5b57");
  EXPECT_EQ(TextOf(Fixture("cjk-nonembedded-japan1"), "\x65\xe5\x67\x2c\x8a\x9e"), u"\u65e5\u672c\u8a9e");
}

// What drawing guessed is never saved: after the page is drawn, a full save
// writes the font objects and the font file's bytes as the file held them
// (the encoding that was ignored, the CMap read as two kinds, the data whose
// check value was wrong).
TEST(FontFixtures, SavingAfterDrawingKeepsTheFontsAsRead) {
  struct Case {
    const char* file;
    std::vector<int> objects;
  };
  const Case cases[] = {{"truetype-identity-h", {10, 11}},
                        {"cmap-encoding-and-tounicode", {10, 11, 12}},
                        {"standard14-bare-descriptor", {10, 11}},
                        {"fontfile2-bad-adler", {10, 12}}};
  const std::string dir = WorkDir("font-fixtures-saved");
  for (const Case& c : cases) {
    const std::string original = Fixture(c.file), saved = dir + "/" + c.file + ".pdf";
    {
      DAL::Document::Ptr document = OpenDocumentFile(original, 0);
      DAL::Core::AutoLock lock(document->GetCore());
      DAL::Rendering::PageImage image;
      image.Render(*document->GetPage(1), 36, DAL::Rendering::PageImage::Gray);
      document->SaveTo(FileStream(saved, true), nullptr);
    }
    for (int object : c.objects) {
      std::string before, after;
      const std::string show = "qpdf --show-object=" + std::to_string(object) + " --raw-stream-data ";
      ASSERT_EQ(AdpTestSupport::Run(show + "'" + original + "'", &before), 0) << c.file;
      ASSERT_EQ(AdpTestSupport::Run(show + "'" + saved + "'", &after), 0) << c.file << " " << object;
      EXPECT_EQ(before, after) << c.file << " object " << object;
    }
  }
}

TEST(FontFixtures, TextReadsAsWritten) {
  for (const FontCase& c : kCases) {
    if (c.codes.empty() || !c.text)
      continue;
    EXPECT_EQ(TextOf(Fixture(c.file), c.codes), c.text) << c.file;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
