// The per-code table of simple fonts (glyph, text, width and glyph name of
// each of the 256 codes), which the fonts work out on a code's first use:
// asked in any order, between glyph loads and charmap changes by others, it
// is the same table, for every simple font of the corpus and of small
// documents made here. A digest of each font's table is printed, so that two
// builds can be compared font by font.
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/dal/DocumentFontList.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <functional>
#include <list>
#include <numeric>
#include <random>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace SimpleFontCodesTestDetail {

using namespace FontTestSupport;
using DAL::Helpers::BasicFont;
namespace AT = AdpTestSupport;

// One code's answers, each question guarded: a question a font refuses is
// part of its table too.
std::string Row(const BasicFont& font, int code) {
  const std::string c(1, static_cast<char>(code));
  std::ostringstream row;
  row << code << ":";
  auto guarded = [&](const std::function<void()>& ask) {
    try {
      ask();
    } catch (const KOB::Errors& errors) {
      row << "!" << AT::CodeOf(errors);
    }
    row << "|";
  };
  guarded([&] { row << font.GetGID(c); });
  guarded([&] {
    std::u16string text;
    font.GetU16Code(c, text);
    for (char16_t u : text)
      row << std::hex << static_cast<unsigned>(u) << std::dec << ",";
  });
  guarded([&] {
    char width[40];
    std::snprintf(width, sizeof(width), "%.17g", font.GetWidth(c));
    row << width;
  });
  guarded([&] { row << font.GetCharName(c); });
  return row.str();
}

// The table asked in the given order, laid out in code order.
std::vector<std::string> Table(const BasicFont& font, const std::vector<int>& order,
                               const std::function<void(int)>& between = nullptr) {
  std::vector<std::string> rows(256);
  for (int code : order) {
    rows[static_cast<size_t>(code)] = Row(font, code);
    if (between)
      between(code);
  }
  return rows;
}

std::vector<int> Forward() {
  std::vector<int> order(256);
  std::iota(order.begin(), order.end(), 0);
  return order;
}

bool IsSimple(const BasicFont& font) {
  const int subtype = font.GetSubtype();
  return subtype == ADP::Dictionary_Font::Type1 || subtype == ADP::Dictionary_Font::MMType1 ||
         subtype == ADP::Dictionary_Font::TrueType;
}

DAL::Document::Ptr OpenFile(const std::string& path) {
  const std::string password = path.find("password") != std::string::npos ? "openpassword" : "";
  return std::make_shared<DAL::Document>(
      AT::FileStream(path, false, true),
      password.empty() ? nullptr : std::make_shared<COS::StandardSecurityHandler>(password), UndoSettings(0), nullptr);
}

std::vector<ADP::Dictionary_FontPtr> FontsOf(const DAL::Document::Ptr& document) {
  std::vector<ADP::Dictionary_FontPtr> fonts;
  std::vector<ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>> forms;
  for (const auto& page : document->GetCore()->GetPages())
    DAL::CollectFonts(DAL::GetInheritedResources(page), fonts, forms);
  return fonts;
}

// Three documents opened apart, so that each font program is made afresh:
// the table asked front to back, back to front, and in a shuffled order with
// glyph loads and another charmap chosen between the codes.
void CompareOrders(const std::string& label, const std::function<DAL::Document::Ptr()>& open, size_t& compared) {
  const DAL::Document::Ptr forwardDoc = open(), backwardDoc = open(), shuffledDoc = open();
  const auto forwardFonts = FontsOf(forwardDoc), backwardFonts = FontsOf(backwardDoc),
             shuffledFonts = FontsOf(shuffledDoc);
  ASSERT_EQ(forwardFonts.size(), backwardFonts.size()) << label;
  ASSERT_EQ(forwardFonts.size(), shuffledFonts.size()) << label;
  std::mt19937 random(7);
  for (size_t i = 0; i < forwardFonts.size(); ++i) {
    BasicFont::Ptr forward, backward, shuffled;
    try {
      forward = forwardDoc->GetCore()->GetFonts().CacheFont(forwardFonts[i]);
      backward = backwardDoc->GetCore()->GetFonts().CacheFont(backwardFonts[i]);
      shuffled = shuffledDoc->GetCore()->GetFonts().CacheFont(shuffledFonts[i]);
    } catch (const KOB::Errors&) {
      continue; // fonts that do not load are another test's subject
    }
    if (!IsSimple(*forward))
      continue;
    const std::vector<std::string> expected = Table(*forward, Forward());
    std::vector<int> order = Forward();
    std::reverse(order.begin(), order.end());
    EXPECT_EQ(Table(*backward, order), expected) << label << " " << forward->GetName();
    std::shuffle(order.begin(), order.end(), random);
    std::shared_ptr<FreeType::Face> face;
    try {
      face = shuffled->GetFace();
    } catch (const KOB::Errors&) {
    }
    const std::vector<std::string> mixed = Table(*shuffled, order, [&](int code) {
      if (!face)
        return;
      // What the renderer does between codes: loads glyphs, and a face's
      // user may leave another charmap chosen.
      face->GetGlyphHorAdvance(static_cast<FreeType::GID>(code % 7 + 1), FT_LOAD_NO_SCALE);
      if (face->GetCharmapCount() > 1)
        face->SetCharmapNo(code % face->GetCharmapCount());
    });
    EXPECT_EQ(mixed, expected) << label << " " << forward->GetName();
    const std::string joined = std::accumulate(expected.begin(), expected.end(), std::string(),
                                               [](std::string all, const std::string& row) { return all + row + "\n"; });
    std::printf("codes %-34s %-40s %016zx\n", label.c_str(), forward->GetName().c_str(),
                std::hash<std::string>()(joined));
    ++compared;
  }
}

TEST(SimpleFontCodes, CorpusFontTablesAreTheSameInAnyOrder) {
  const std::vector<std::string> files = AT::CorpusFiles();
  ASSERT_FALSE(files.empty());
  size_t compared = 0;
  for (const std::string& path : files) {
    try {
      OpenFile(path);
    } catch (const KOB::Errors&) {
      continue; // files that do not open are the document tests' subject
    }
    CompareOrders(std::filesystem::path(path).filename().string(), [&] { return OpenFile(path); }, compared);
  }
  EXPECT_GT(compared, 20u) << "the corpus holds dozens of simple fonts";
}

TEST(SimpleFontCodes, MadeFontTablesAreTheSameInAnyOrder) {
  // Substitutes and encodings of every kind: the base encodings, Differences
  // over them, symbolic flags, TrueType and ZapfDingbats.
  const char* const fonts[] = {
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /FirstChar 65 /LastChar 70 /Widths [500 600 700] "
      "/Encoding << /Type /Encoding /Differences [65 /eacute /C0066 /Cabcd /fi /Delta /.notdef 200 /uni0041] >> >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /MacRomanEncoding >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /BaseEncoding /MacExpertEncoding "
      "/Differences [32 /space /a.sc] >> >>",
      "<< /Type /Font /Subtype /TrueType /BaseFont /Arial /Encoding /WinAnsiEncoding >>",
      "<< /Type /Font /Subtype /TrueType /BaseFont /Arial,Bold >>",
      "<< /Type /Font /Subtype /TrueType /BaseFont /Wingdings >>",
  };
  size_t compared = 0;
  for (const char* font : fonts) {
    FontDocument spec;
    spec.fonts = {font};
    std::list<std::string> paths; // stable: each document keeps its file
    CompareOrders(font,
                  [&] {
                    paths.emplace_back();
                    return spec.Open(paths.back());
                  },
                  compared);
  }
  EXPECT_EQ(compared, std::size(fonts));
}

} // namespace SimpleFontCodesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
