// Fonts and images the peers draw one way and we once drew another: a
// non-embedded symbolic TrueType font that names WinAnsi, narrow fonts
// without a program, inline images (CR LF after ID, full keys over
// abbreviated ones, /Interpolate) and an image's own soft mask under a soft
// mask of the graphics state. Each against both peers at 72 and 150 dpi.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// Widths of Helvetica from the space to the tilde, narrowed to a share.
std::string HelveticaWidths(double share) {
  // The 95 entries stand for codes 32 to 126 in order, so a font that uses them must say /LastChar
  // 126.
  static const int widths[] = {278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
                               556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
                               1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
                               667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
                               333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
                               556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
  std::string out;
  // The cast drops the fraction: at a share of 0.82 the space's 278 becomes 227.96 and is written
  // as 227.
  for (int w : widths)
    out += std::to_string(static_cast<int>(w * share)) + " ";
  return out;
}

std::string TrueTypePage(const std::string& baseFont, int flags, const std::string& content, int last,
                         const std::string& widths) {
  // The extra objects are numbered from 10 in the order given, so the font is object 10 and its
  // descriptor 11. The descriptor names no font file, which forces a substitute. Of the flags used
  // here, 4 means symbolic and 32 non-symbolic. widths needs one entry for each code from 32 to
  // last.
  return OnePage(content, "<< /Font << /F1 10 0 R >> >>",
                 {"<< /Type /Font /Subtype /TrueType /BaseFont /" + baseFont + " /FirstChar 32 /LastChar " +
                      std::to_string(last) + " /Widths [" + widths +
                      "] /Encoding /WinAnsiEncoding /FontDescriptor 11 0 R >>",
                  "<< /Type /FontDescriptor /FontName /" + baseFont + " /Flags " + std::to_string(flags) +
                      " /FontBBox [-182 -307 1000 1086] /ItalicAngle 0 /Ascent 905 /Descent -212 /CapHeight 716 "
                      "/StemV 80 >>"},
                 300, 200);
}

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// DejaVu Sans as installed, its cmap subtables renamed: each (platform,
// encoding) pair in renames becomes its second; empty when not installed.
std::string DejaVuWithCmaps(const std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>>& renames) {
  // An empty result stands for a missing font; the render test checks for the file itself before
  // it uses a case built on this.
  if (!std::filesystem::exists(kDejaVuSans))
    return std::string();
  // Only bytes that are already there get overwritten, so the font keeps its length and its table
  // offsets still hold.
  std::string font = ReadFile(kDejaVuSans);
  // TrueType numbers are big-endian. Without the casts to uint8_t a byte of 0x80 or more could be
  // sign-extended where char is signed, and spoil the offset.
  auto u16 = [&](size_t at) { return (uint8_t(font[at]) << 8) | uint8_t(font[at + 1]); };
  auto u32 = [&](size_t at) { return (uint32_t(u16(at)) << 16) | uint32_t(u16(at + 2)); };
  if (font.size() < 12)
    return std::string();
  for (size_t table = 0, tables = u16(4); table < tables; ++table) {
    // The table directory follows a 12-byte header, 16 bytes a record: the tag comes first and the
    // table's offset from the start of the file at byte 8.
    const size_t record = 12 + 16 * table;
    if (font.compare(record, 4, "cmap") != 0)
      continue;
    const size_t cmap = u32(record + 8);
    for (size_t sub = 0, subs = u16(cmap + 2); sub < subs; ++sub) {
      // The cmap table starts with a version and a count, 4 bytes together; then come 8-byte
      // records of platform, encoding and subtable offset. Only the first two are renamed, so the
      // record still leads to the same character mapping.
      const size_t at = cmap + 4 + 8 * sub;
      // The search goes on after a match, so a later entry whose source is an earlier entry's
      // result would rename the record again. The lists used here have no such chain.
      for (const auto& rename : renames)
        if (u16(at) == rename.first.first && u16(at + 2) == rename.first.second) {
          // The high bytes are set to 0, so a new platform or encoding number has to fit in one
          // byte.
          font[at] = 0, font[at + 1] = static_cast<char>(rename.second.first);
          font[at + 2] = 0, font[at + 3] = static_cast<char>(rename.second.second);
        }
    }
  }
  return font;
}

// A page showing content in an embedded TrueType font program with the
// descriptor flags and encoding entry given (empty: none).
std::string EmbeddedTrueTypePage(const std::string& program, int flags, const std::string& encoding,
                                 const std::string& content) {
  // One width for all 224 codes spaces the glyphs alike in a case and its control, whatever the
  // program's own widths are, so a difference between the two pages comes from the glyphs chosen.
  std::string widths;
  for (int i = 32; i <= 255; ++i)
    widths += "600 ";
  // The font program is object 12, the third extra one. An empty encoding leaves the /Encoding key
  // out altogether, which is what the symbolic cases need.
  return OnePage(content, "<< /Font << /F1 10 0 R >> >>",
                 {"<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FirstChar 32 /LastChar 255 /Widths [" +
                      widths + "] " + (encoding.empty() ? std::string() : "/Encoding " + encoding + " ") +
                      "/FontDescriptor 11 0 R >>",
                  "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags " + std::to_string(flags) +
                      " /FontBBox [-1021 -463 1793 1232] /ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 "
                      "/StemV 80 /FontFile2 12 0 R >>",
                  PdfBuilder::Stream("/Length1 " + std::to_string(program.size()), program)},
                 300, 200);
}

// A literal with its NUL bytes.
template <size_t N> std::string LiteralBytes(const char (&text)[N]) { return std::string(text, N - 1); }

// The name also steers the test: a prefix of "truetype-" marks a case that needs the installed
// DejaVu Sans. An empty control means that the page is judged on its own.
struct FontImageCase {
  const char* name;
  std::string document;
  // For text: the same text in a plain non-embedded Arial.
  std::string control{};
};

std::vector<FontImageCase> FontImageCases() {
  std::string flat;
  for (int i = 32; i <= 255; ++i)
    flat += "556 ";
  const std::string narrowText = "BT /F1 24 Tf 10 150 Td (Narrow text here) Tj 0 -40 Td (ABCDEFGH abcdefgh) Tj ET";
  // In WinAnsi the three codes are the euro sign, e acute and the division sign, outside ASCII, so
  // a reader that ignores the named encoding shows other glyphs. Case and control differ only in
  // the flags.
  const std::string symbolText = "BT /F1 36 Tf 10 120 Td <80E9F7> Tj 0 -60 Td (Abc) Tj ET";
  // Renaming (3,1) to (3,0) offers the Unicode subtable as a symbol one, and moving (3,10) to
  // platform 2 takes away the other Windows subtable. The 1-0 case moves both away, so codes go
  // through Mac Roman: 41 8E 8A 9A there are the letters that its control writes in WinAnsi as 41
  // E9 E4 F6. In the /Differences case names count up from 65, so A shows uni00E9 and B u0416.
  // Inline images go through LiteralBytes because a string made from a plain literal would end at
  // the first zero sample.
  return {
      {"symbolic-truetype-naming-winansi", TrueTypePage("Arial", 4, symbolText, 255, flat),
       TrueTypePage("Arial", 32, symbolText, 255, flat)},
      {"narrow-truetype-without-program", TrueTypePage("ArialNarrow", 32, narrowText, 126, HelveticaWidths(0.82)),
       TrueTypePage("Arial", 32, narrowText, 126, HelveticaWidths(1))},
      {"condensed-truetype-without-program",
       TrueTypePage("Helvetica-Condensed", 32, narrowText, 126, HelveticaWidths(0.82)),
       TrueTypePage("Arial", 32, narrowText, 126, HelveticaWidths(1))},
      // Simple TrueType programs: a code's /Differences name, spelled out
      // (uniXXXX, uXXXX) or in the glyph list, reaches the glyph through the
      // (3,1) charmap; symbolic programs map codes through (3,0), else (1,0).
      {"truetype-differences-through-unicode",
       EmbeddedTrueTypePage(DejaVuWithCmaps({}), 32,
                            "<< /BaseEncoding /WinAnsiEncoding /Differences [65 /uni00E9 /u0416 /Zcaron /eacute.sc "
                            "/afii10018] >>",
                            "BT /F1 40 Tf 10 120 Td (ABCDE) Tj 0 -60 Td <80E9> Tj (xyz) Tj ET"),
       EmbeddedTrueTypePage(DejaVuWithCmaps({}), 32, "/WinAnsiEncoding",
                            "BT /F1 40 Tf 10 120 Td (ABCDE) Tj 0 -60 Td (Axyz) Tj ET")},
      {"truetype-symbolic-through-3-0",
       EmbeddedTrueTypePage(DejaVuWithCmaps({{{3, 1}, {3, 0}}, {{3, 10}, {2, 10}}}), 4, "",
                            "BT /F1 40 Tf 10 120 Td (Symbol) Tj 0 -60 Td (ABC) Tj ET"),
       EmbeddedTrueTypePage(DejaVuWithCmaps({}), 32, "/WinAnsiEncoding",
                            "BT /F1 40 Tf 10 120 Td (Symbol) Tj 0 -60 Td (ABC) Tj ET")},
      {"truetype-symbolic-through-1-0",
       EmbeddedTrueTypePage(DejaVuWithCmaps({{{3, 1}, {2, 1}}, {{3, 10}, {2, 10}}}), 4, "",
                            "BT /F1 40 Tf 10 120 Td <418E8A9A> Tj 0 -60 Td (Mac) Tj ET"),
       EmbeddedTrueTypePage(DejaVuWithCmaps({}), 32, "/WinAnsiEncoding",
                            "BT /F1 40 Tf 10 120 Td <41E9E4F6> Tj 0 -60 Td (Mac) Tj ET")},
      {"inline-image-crlf-after-id",
       OnePage(LiteralBytes("q 180 0 0 90 10 60 cm BI /W 2 /H 1 /CS /RGB /BPC 8 ID\r\n\xff\x00\x00\x00\x00\xff EI Q"))},
      {"inline-image-full-keys-win",
       OnePage(LiteralBytes("q 180 0 0 90 10 60 cm BI /W 1 /Width 2 /H 1 /CS /G /ColorSpace /RGB /BPC 8 ID "
                            "\xff\x00\x00\x00\x00\xff EI Q"))},
      {"inline-image-interpolated",
       OnePage(LiteralBytes("q 180 0 0 180 10 10 cm BI /W 2 /H 2 /CS /G /BPC 8 /I true ID \x00\xff\xff\x00 EI Q"))},
      {"image-soft-mask-over-state-soft-mask",
       OnePage("q /GS1 gs 0 0 1 rg 0 0 200 200 re f q 160 0 0 160 20 20 cm /Im1 Do Q Q",
               "<< /ExtGState << /GS1 << /SMask << /S /Luminosity /G 10 0 R >> >> >> /XObject << /Im1 11 0 R >> >>",
               {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /CS "
                                   "/DeviceGray >>",
                                   "1 g 0 0 100 200 re f 0.3 g 100 0 100 200 re f"),
                PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB "
                                   "/BitsPerComponent 8 /SMask 12 0 R",
                                   std::string("\xff\x00\x00\x00\xff\x00", 6)),
                PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray "
                                   "/BitsPerComponent 8",
                                   std::string("\xff\x80", 2))})},
  };
}

// The result refers into cases, so the vector must outlive its use.
const FontImageCase& CaseNamed(const std::vector<FontImageCase>& cases, const std::string& name) {
  for (const FontImageCase& c : cases)
    if (c.name == name)
      return c;
  // A renamed case thus fails the tests that ask for it by name.
  throw std::runtime_error("no case " + name);
}

TEST(FontAndImageRender, EachCaseIsDrawnAsBothPeersDraw) {
  for (const FontImageCase& c : FontImageCases()) {
    SCOPED_TRACE(c.name);
    // rfind from position 0 tests for a prefix, so "symbolic-truetype-naming-winansi", which
    // embeds nothing, still runs. A missing font counts as a failure, but the remaining cases go
    // on.
    if (std::string(c.name).rfind("truetype-", 0) == 0 && !std::filesystem::exists(kDejaVuSans)) {
      ADD_FAILURE() << "fonts-dejavu-core is needed for " << c.name;
      continue;
    }
    std::string path;
    OpenDocument(c.document, path, 0);
    // Stays empty for a case without a control, and that decides below which verdict applies.
    std::string controlPath;
    if (!c.control.empty())
      WriteFile(controlPath = WorkDir("control") + "/control.pdf", c.control);
    for (int dpi : {72, 150}) {
      const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
      // Without the peers no case can be judged, so this ends the whole test.
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      if (controlPath.empty()) {
        EXPECT_TRUE(figures.Right()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
      } else {
        // The control is measured anew at each resolution, so both sets of figures come from the
        // same dpi.
        const EachPeer control = CompareWithEachPeer(controlPath, dpi, false, false);
        EXPECT_TRUE(figures.RightBeside(control))
            << c.name << " at " << dpi << " dpi: " << figures.Describe() << " control: " << control.Describe();
      }
    }
  }
}

TEST(FontAndImageRender, InlineImagesReadTheirDataAndKeysAsThePeers) {
  const std::vector<FontImageCase> cases = FontImageCases();
  // If only the CR were skipped after ID, the LF would become the first sample and the left pixel
  // 0A FF 00 instead of red. If the short keys won, the second image would be a single gray
  // sample.
  for (const char* name : {"inline-image-crlf-after-id", "inline-image-full-keys-win"}) {
    SCOPED_TRACE(name);
    std::string path;
    OpenDocument(CaseNamed(cases, name).document, path, 0);
    const DAL::Rendering::PageImage image = Drawn(path, false);
    // The image spans x 10 to 190 and its two samples meet at 100, so 50 and 150 lie well inside
    // one colour each.
    EXPECT_EQ(0xFF0000u, PixelOf(image, 50, 95));
    EXPECT_EQ(0x0000FFu, PixelOf(image, 150, 95));
  }
}

// The image is drawn while the state's mask is still in force, since the inner q inherits it.
// Replacing that mask gives the right half an opacity of 0x80 / 255, about 0.5; multiplying the
// two would give about 0.15.
TEST(FontAndImageRender, AnImageSoftMaskReplacesTheStateSoftMask) {
  std::string path;
  // The temporary vector lives until the end of this statement, long enough for the document to be
  // passed on.
  OpenDocument(CaseNamed(FontImageCases(), "image-soft-mask-over-state-soft-mask").document, path, 0);
  const DAL::Rendering::PageImage image = Drawn(path, false);
  // Left half: the image's red, fully opaque under its own mask although the
  // state's mask there is white (opaque) too; right half: green at half
  // opacity over the page's blue, which the state's mask keeps at 0.3.
  EXPECT_EQ(0xFF0000u, PixelOf(image, 50, 100));
  // Pixels are packed as 0xRRGGBB, so a shift by 8 brings down the green byte.
  const uint32_t right = PixelOf(image, 150, 100);
  EXPECT_GT(static_cast<int>((right >> 8) & 0xFF), 150) << std::hex << right;
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
