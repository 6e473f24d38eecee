// Glyph boxes collected while rendering: small pages with known text state,
// and every corpus page against the word boxes of pdftotext -bbox.
//
// Comparison rules for the corpus: a peer word is matched by our glyphs whose
// centres lie in it; along the writing direction the word runs from the first
// to the last of them, across it the word takes its first glyph's extent (the
// peer sizes a word by the font of its first character). Known differences
// are counted per file in kAllowedMisses.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/rendering/PageGlyphs.h"
#include "tests/pdf/cos/file/DocumentProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>

namespace Brevanteclor {
namespace MUZ {
namespace PageGlyphsTestDetail {

using namespace RenderTestSupport;
using DAL::Rendering::PageGlyph;
using DAL::Rendering::PageGlyphs;

std::vector<PageGlyph> GlyphsOf(const std::string& bytes, uint32_t pageNo = 1) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(bytes, path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  return PageGlyphs::Collect(*document->GetPage(pageNo));
}

const char* const kGlyphsHelvetica = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

TEST(PageGlyphs, BoxesFollowTextStateAndMatrices) {
  // Helvetica: H is 722/1000 wide, ascender 718, descender -207.
  struct Case {
    const char* name;
    std::string content;
    int pageRotate;
    double x0, y0, x1, y1; // of the first glyph
  };
  const Case cases[] = {
      {"plain", "BT /F1 10 Tf 20 100 Td (H) Tj ET", 0, 20, 100 - 7.18, 27.22, 100 + 2.07},
      {"horizontal scaling", "BT /F1 10 Tf 50 Tz 20 100 Td (H) Tj ET", 0, 20, 92.82, 23.61, 102.07},
      {"rise", "BT /F1 10 Tf 5 Ts 20 100 Td (H) Tj ET", 0, 20, 87.82, 27.22, 97.07},
      {"scaled CTM", "2 0 0 2 0 0 cm BT /F1 10 Tf 10 50 Td (H) Tj ET", 0, 20, 200 - 100 - 14.36, 34.44, 104.14},
      {"1 Tf with a scaled Tm", "BT /F1 1 Tf 10 0 0 10 20 100 Tm (H) Tj ET", 0, 20, 92.82, 27.22, 102.07},
      {"page turned a quarter", "BT /F1 10 Tf 20 100 Td (H) Tj ET", 90, 100 - 2.07, 20, 107.18, 27.22},
      {"page turned half", "BT /F1 10 Tf 20 100 Td (H) Tj ET", 180, 200 - 27.22, 97.93, 180, 107.18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Rotate ") +
                 std::to_string(c.pageRotate) + " /Contents 4 0 R /Resources " + kGlyphsHelvetica + " >>");
    b.Add(4, PdfBuilder::Stream("", c.content));
    const std::vector<PageGlyph> glyphs = GlyphsOf(b.Build());
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].text, u"H");
    EXPECT_EQ(glyphs[0].font, "Helvetica");
    EXPECT_NEAR(glyphs[0].x0, c.x0, 0.01);
    EXPECT_NEAR(glyphs[0].y0, c.y0, 0.01);
    EXPECT_NEAR(glyphs[0].x1, c.x1, 0.01);
    EXPECT_NEAR(glyphs[0].y1, c.y1, 0.01);
  }
}

// A descriptor's /Ascent and /Descent give the glyph box across the line;
// an ascent of 0, or a value of 3 em or more, is no real extent, and
// Helvetica's own values (718 and -207) stand instead; a descent of 0 or
// above keeps the common 0.35 em, as pdftotext does.
TEST(PageGlyphs, ImplausibleDescriptorExtentsGiveWayToTheFonts) {
  struct Case {
    const char* ascent;
    const char* descent;
    double top, bottom; // above and below the baseline, in text space units of 10 pt
  };
  const Case cases[] = {
      {"800", "-200", 8, 2}, {"0", "0", 7.18, 2.07},     {"5000", "-200", 7.18, 2.07}, {"800", "-3000", 7.18, 2.07},
      {"800", "0", 8, 3.5},  {"2999", "-200", 29.99, 2}, {"800", "150", 8, 3.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ascent) + " " + c.descent);
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
             "/Resources << /Font << /F1 5 0 R >> >> >>");
    b.Add(4, PdfBuilder::Stream("", "BT /F1 10 Tf 20 100 Td (H) Tj ET"));
    b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 72 /LastChar 72 /Widths [722] "
             "/FontDescriptor 6 0 R >>");
    b.Add(6, std::string("<< /Type /FontDescriptor /FontName /Helvetica /Flags 32 /FontBBox [-166 -225 1000 931] "
                         "/ItalicAngle 0 /CapHeight 718 /StemV 88 /Ascent ") +
                 c.ascent + " /Descent " + c.descent + " >>");
    const std::vector<PageGlyph> glyphs = GlyphsOf(b.Build());
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_NEAR(glyphs[0].y0, 100 - c.top, 0.01);
    EXPECT_NEAR(glyphs[0].y1, 100 + c.bottom, 0.01);
  }
}

// An operator given more operands than it takes is an unrecognised one and
// is skipped ("(XY) (H) Tj" shows nothing and moves no pen; "/F1 /F1 10 Tf"
// sets no font); the operators after it draw.
TEST(PageGlyphs, OperatorsWithExtraOperandsAreSkipped) {
  const struct {
    const char* content;
    std::u16string text;
  } cases[] = {
      {"BT /F1 10 Tf 20 100 Td (XY) (H) Tj (Z) Tj ET", u"Z"},
      {"BT /F1 /F1 10 Tf 20 100 Td (H) Tj ET", u""},
      {"BT /F1 10 Tf 20 100 Td 5 (H) (H) Tj 1 (H) /X Tj (Z) Tj ET", u"Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const std::vector<PageGlyph> glyphs = GlyphsOf(OnePage(c.content, kGlyphsHelvetica, {}));
    std::u16string text;
    for (const PageGlyph& g : glyphs)
      text += g.text;
    EXPECT_EQ(text, c.text);
    if (!glyphs.empty()) {
      EXPECT_NEAR(glyphs[0].x0, 20, 0.01) << "the skipped text moved the pen";
    }
  }
}

TEST(PageGlyphs, EveryModeFormsAndSpacingAreCollected) {
  const std::string form = PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources " +
                                                  std::string(kGlyphsHelvetica),
                                              "BT /F1 10 Tf 10 10 Td (F) Tj ET");
  const std::string content = "BT /F1 10 Tf 3 Tr 2 Tc 10 Tw 20 100 Td (A B) Tj ET /X1 Do";
  const std::string resources = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
                                "/XObject << /X1 10 0 R >> >>";
  const std::vector<PageGlyph> glyphs = GlyphsOf(OnePage(content, resources, {form}));
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_EQ(glyphs[0].mode, 3); // invisible text is shown text too
  // A: 667 wide, then 2 of character spacing; space: 278 + 2 + 10.
  EXPECT_NEAR(glyphs[1].x0, 20 + 6.67 + 2, 0.01);
  EXPECT_NEAR(glyphs[2].x0, 20 + 6.67 + 2 + 2.78 + 2 + 10, 0.01);
  EXPECT_EQ(glyphs[3].text, u"F");
  EXPECT_EQ(glyphs[3].mode, 3); // the rendering mode is graphics state: it outlives ET
  EXPECT_NEAR(glyphs[3].x0, 10, 0.01);
}

TEST(PageGlyphs, HostileTextStaysBounded) {
  // Huge sizes and matrices give finite boxes or none; a font name that is
  // not there keeps the font in force; nothing throws.
  const std::string content = "BT /F1 1e300 Tf 1e300 0 0 1e300 0 0 Tm (HH) Tj ET "
                              "BT /F1 10 Tf 0 0 0 0 0 0 Tm (H) Tj ET BT /F9 10 Tf (H) Tj ET";
  std::vector<PageGlyph> glyphs;
  ASSERT_NO_THROW(glyphs = GlyphsOf(OnePage(content, kGlyphsHelvetica)));
  for (const PageGlyph& g : glyphs) {
    EXPECT_TRUE(std::isfinite(g.x0) && std::isfinite(g.y0) && std::isfinite(g.x1) && std::isfinite(g.y1));
    EXPECT_LE(g.x0, g.x1);
    EXPECT_LE(g.y0, g.y1);
  }
}

TEST(PageGlyphs, AFontNameTheResourcesLackKeepsTheFontAndTakesTheSize) {
  // Inside a path too Tf chooses the font, as both peers draw it.
  const std::string content = "BT /F1 10 Tf 20 100 Td (A) Tj /F9 20 Tf (B) Tj ET "
                              "0 0 m /F9 30 Tf n BT 20 50 Td (C) Tj ET";
  const std::vector<PageGlyph> glyphs = GlyphsOf(OnePage(content, kGlyphsHelvetica));
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[1].text, u"B");
  EXPECT_EQ(glyphs[1].font, glyphs[0].font);
  EXPECT_DOUBLE_EQ(glyphs[0].size, 10);
  EXPECT_DOUBLE_EQ(glyphs[1].size, 20);
  EXPECT_DOUBLE_EQ(glyphs[2].size, 30);
  EXPECT_EQ(glyphs[2].font, glyphs[0].font);
}

struct PeerWord {
  double x0, y0, x1, y1;
  std::string text;
};

// Each page's words as pdftotext -bbox -cropbox gives them.
std::vector<std::vector<PeerWord>> PeerWords(const std::string& path, const std::string& password) {
  std::string html;
  Run("pdftotext -bbox -cropbox " + (password.empty() ? std::string() : "-upw " + password + " ") + "'" + path +
          "' -",
      &html);
  std::vector<std::vector<PeerWord>> pages;
  static const std::regex word(
      "<word xMin=\"([-0-9.e]+)\" yMin=\"([-0-9.e]+)\" xMax=\"([-0-9.e]+)\" yMax=\"([-0-9.e]+)\">(.*)</word>");
  std::istringstream lines(html);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("<page ") != std::string::npos)
      pages.emplace_back();
    std::smatch m;
    if (!pages.empty() && std::regex_search(line, m, word))
      pages.back().push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
  }
  return pages;
}

bool Blank(const std::u16string& text) {
  for (char16_t c : text)
    if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != 0xA0)
      return false;
  return true;
}

// True when our glyphs make a word within 0.5 pt of the peer's.
bool WordAgrees(const PeerWord& word, const std::vector<PageGlyph>& glyphs) {
  std::vector<const PageGlyph*> inside;
  for (const PageGlyph& g : glyphs) {
    const double cx = (g.x0 + g.x1) / 2, cy = (g.y0 + g.y1) / 2;
    if (!Blank(g.text) && cx >= word.x0 - 0.3 && cx <= word.x1 + 0.3 && cy >= word.y0 - 0.3 && cy <= word.y1 + 0.3)
      inside.push_back(&g);
  }
  if (inside.empty())
    return false;
  const PageGlyph& first = *inside.front();
  const PageGlyph& last = *inside.back();
  const bool vertical = std::fabs((last.y0 + last.y1) - (first.y0 + first.y1)) >
                        std::fabs((last.x0 + last.x1) - (first.x0 + first.x1));
  double x0 = first.x0, y0 = first.y0, x1 = first.x1, y1 = first.y1;
  for (const PageGlyph* g : inside) {
    if (vertical) {
      y0 = std::min(y0, g->y0);
      y1 = std::max(y1, g->y1);
    } else {
      x0 = std::min(x0, g->x0);
      x1 = std::max(x1, g->x1);
    }
  }
  return std::fabs(x0 - word.x0) <= 0.5 && std::fabs(x1 - word.x1) <= 0.5 && std::fabs(y0 - word.y0) <= 0.5 &&
         std::fabs(y1 - word.y1) <= 0.5;
}

// Peer words our glyphs may miss, per file: GeoTopo's formulas (the TeX logo's
// raised A and words whose first character comes from a math font the peer
// sizes differently), google-doc's four flag emoji (the peer sizes their
// font from its bounding box), libreoffice-form's two field values (the peer
// also reads the fields' appearances).
const std::map<std::string, double> kAllowedMisses = {
    {"GeoTopo-komprimiert.pdf", 0.02}, {"google-doc-document.pdf", 4}, {"libreoffice-form.pdf", 2}};

class CorpusGlyphs : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusGlyphs, WordsAgreeWithPdftotextBoxes) {
  const std::string path = GetParam();
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string password = name == "libreoffice-writer-password.pdf" ? "openpassword" : "";
  const auto peer = PeerWords(path, password);
  DAL::Document::Ptr document = std::make_shared<DAL::Document>(
      FileStream(path, false, true), password.empty() ? nullptr : DocumentProbe::MakeHandler(password),
      UndoSettings(0), nullptr);
  DAL::Core::AutoLock lock(document->GetCore());
  const std::vector<DAL::Page::Ptr> pages = document->GetPages();
  size_t words = 0, misses = 0;
  std::string firstMiss;
  for (size_t i = 0; i < pages.size() && i < peer.size(); ++i) {
    DAL::Core::AutoContentRelease release(document->GetCore());
    std::vector<PageGlyph> glyphs;
    ASSERT_NO_THROW(glyphs = PageGlyphs::Collect(*pages[i])) << "page " << i + 1;
    for (const PeerWord& word : peer[i]) {
      ++words;
      if (!WordAgrees(word, glyphs)) {
        ++misses;
        if (firstMiss.empty())
          firstMiss = "page " + std::to_string(i + 1) + " word " + word.text;
      }
    }
  }
  const auto allowed = kAllowedMisses.find(name);
  double limit = 0;
  if (allowed != kAllowedMisses.end())
    limit = allowed->second < 1 ? allowed->second * static_cast<double>(words) : allowed->second;
  EXPECT_LE(static_cast<double>(misses), limit) << misses << " of " << words << " words differ, first: " << firstMiss;
  std::cout << "[ glyphs ] " << name << ": " << words - misses << " of " << words << " words agree\n";
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusGlyphs, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name + "_" + std::to_string(info.index);
                         });

} // namespace PageGlyphsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
