// Every font of every corpus file loads through the font services; a table
// of them is printed (file, name, subtype, embedded, glyphs). The widths the
// programs give agree with the fonts' /Widths (and /W) arrays, and for fonts
// whose program is embedded the arrays agree with the program's own advances.
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/dal/DocumentFontList.h"
#include "pdf/dal/helpers/FontType0.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <set>

namespace Brevanteclor {
namespace MUZ {
namespace FontCorpusTestDetail {

using namespace FontTestSupport;
using DAL::Helpers::BasicFont;
namespace AT = AdpTestSupport;

const char* SubtypeName(int subtype) {
  static const char* const names[] = {"Type1", "MMType1", "TrueType", "Type3", "Type0"};
  return subtype >= 0 && subtype < 5 ? names[subtype] : "?";
}

struct WidthTally {
  size_t compared = 0;
  size_t agreeing = 0;
  void Add(double declared, double program) {
    ++compared;
    // Within 1% of the em: rounding and hinting leave small differences.
    if (std::fabs(declared - program) <= 10)
      ++agreeing;
  }
};

TEST(FontCorpus, EveryFontLoadsAndItsWidthsAgree) {
  const std::vector<std::string> files = AT::CorpusFiles();
  ASSERT_FALSE(files.empty());
  size_t fontsSeen = 0;
  WidthTally embeddedTally;
  for (const std::string& path : files) {
    const std::string password = path.find("password") != std::string::npos ? "openpassword" : "";
    DAL::Document::Ptr document;
    try {
      document = std::make_shared<DAL::Document>(
          AT::FileStream(path, false, true),
          password.empty() ? nullptr : std::make_shared<COS::StandardSecurityHandler>(password), UndoSettings(0),
          nullptr);
    } catch (const KOB::Errors& errors) {
      ADD_FAILURE() << path << ": " << AT::CodeOf(errors);
      continue;
    }
    const DAL::Core::Ptr core = document->GetCore();
    std::vector<ADP::Dictionary_FontPtr> fonts;
    std::vector<ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>> forms;
    for (const auto& page : core->GetPages())
      DAL::CollectFonts(DAL::GetInheritedResources(page), fonts, forms);
    for (const ADP::Dictionary_FontPtr& font : fonts) {
      ++fontsSeen;
      BasicFont::Ptr program;
      try {
        program = core->GetFonts().CacheFont(font);
      } catch (const KOB::Errors& errors) {
        ADD_FAILURE() << path << ": font " << font->BaseFont << " does not load: " << AT::CodeOf(errors);
        continue;
      }
      const int subtype = program->GetSubtype();
      long glyphs = 0;
      if (subtype == ADP::Dictionary_Font::Type3)
        glyphs = static_cast<long>(font->CharProcs.size());
      else
        try {
          glyphs = program->GetFace()->GetFTFace()->num_glyphs;
        } catch (const KOB::Errors&) {
          glyphs = 0; // no face: neither embedded nor substituted
        }
      std::printf("font %-34s %-40s %-8s %-8s %6ld\n", std::filesystem::path(path).filename().c_str(),
                  program->GetName().c_str(), SubtypeName(subtype), program->IsEmbedded() ? "embedded" : "-", glyphs);
      EXPECT_FALSE(program->GetName().empty());
      if (subtype != ADP::Dictionary_Font::Type3 && subtype != ADP::Dictionary_Font::Type0) {
        // The program's widths are the array's; where the program is
        // embedded, the array also matches its glyphs.
        const uint32_t first = font->FirstChar;
        for (size_t i = 0; i < font->Widths.size() && first + i < 256; ++i) {
          const std::string code(1, static_cast<char>(first + i));
          EXPECT_DOUBLE_EQ(program->GetWidth(code), font->Widths[i] / 1000) << path << " " << font->BaseFont;
          if (!program->IsFaceFromEmbedded() || font->Widths[i] == 0)
            continue;
          const FreeType::GID gid = program->GetGID(code);
          if (gid == 0)
            continue;
          // Type 1 codes count where their glyph was found by its name (the
          // others fall back to a glyph index, which a subset gives to
          // another glyph).
          if (subtype != ADP::Dictionary_Font::TrueType &&
              program->GetFace()->GetGlyphIndexByName(program->GetCharName(code)) != gid)
            continue;
          // Subsets keep widths for glyphs they dropped: those have no advance.
          const double advance = 1000 * program->GetFace()->GetGlyphHorAdvance(gid, FT_LOAD_NO_SCALE);
          if (advance == 0)
            continue;
          embeddedTally.Add(font->Widths[i], advance);
        }
      } else if (subtype == ADP::Dictionary_Font::Type0) {
        const auto& descendant = font->DescendantFonts[0];
        auto composite = std::dynamic_pointer_cast<DAL::Helpers::FontType0>(program);
        ASSERT_TRUE(composite);
        for (const auto& range : descendant->W) {
          for (uint32_t cid = range.First; cid <= range.Last && cid - range.First < 64; ++cid) {
            std::string code;
            try {
              composite->GetEncoding()->CID2CharCode(cid, code);
            } catch (const KOB::Errors&) {
              continue;
            }
            EXPECT_DOUBLE_EQ(program->GetWidth(code), range.Width / 1000) << path << " CID " << cid;
            if (!program->IsFaceFromEmbedded() || range.Width == 0)
              continue;
            const FreeType::GID gid = program->GetGID(code);
            const double advance = gid ? 1000 * program->GetFace()->GetGlyphHorAdvance(gid, FT_LOAD_NO_SCALE) : 0;
            if (advance != 0)
              embeddedTally.Add(range.Width, advance);
          }
        }
      }
    }
  }
  std::printf("fonts: %zu; embedded widths compared %zu, agreeing %zu\n", fontsSeen, embeddedTally.compared,
              embeddedTally.agreeing);
  EXPECT_GT(fontsSeen, 0u);
  ASSERT_GT(embeddedTally.compared, 0u);
  // Subset fonts keep widths of codes whose glyphs they dropped or moved; a
  // few such codes disagree.
  EXPECT_GE(embeddedTally.agreeing * 100, embeddedTally.compared * 98) << "widths and programs disagree";
}

} // namespace FontCorpusTestDetail
} // namespace MUZ
} // namespace Brevanteclor
