#include "pdf/dal/rendering/GlyphCache.h"

#include "common/Errors.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/helpers/Fonts.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

Helpers::BasicFont::Ptr GlyphCache::GetFont(DAL::Core& core, const ADP::Dictionary_FontPtr& font) {
  const void* key = font.GetRef();
  auto found = m_fonts.find(key);
  if (found != m_fonts.end())
    return found->second;
  Helpers::BasicFont::Ptr program;
  try {
    program = core.GetFonts().CacheFont(font);
  } catch (const KOB::Errors&) {
    program.reset(); // a font that cannot be built draws nothing
  }
  // The program keeps its font dictionary, and with it the record the key
  // names; a failure is remembered under a record kept by nobody, which is
  // why it keeps the dictionary pointer's record alive too.
  if (!program)
    m_failed.push_back(font);
  m_fonts[key] = program;
  return program;
}

GlyphCache::Strike& GlyphCache::GetStrike(const void* face, const std::string& signature) {
  auto key = std::make_pair(face, signature);
  auto found = m_strikes.find(key);
  if (found != m_strikes.end())
    return found->second;
  m_bytes += signature.size() + 128;
  return m_strikes[key];
}

void GlyphCache::EmptyStrike(const void* face, const std::string& signature) {
  auto found = m_strikes.find(std::make_pair(face, signature));
  if (found == m_strikes.end())
    return;
  Strike& strike = found->second;
  for (const auto& outline : strike.outlines)
    Uncount(outline.second.size());
  for (const auto& coverage : strike.coverages)
    Uncount(coverage.second.covers.size());
  strike.outlines.clear();
  strike.coverages.clear();
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
