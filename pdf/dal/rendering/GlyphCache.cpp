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

const std::vector<uint8_t>* GlyphCache::GetOutline(Strike& strike, uint32_t gid,
                                                   const std::function<bool(std::vector<uint8_t>&)>& make) {
  auto found = strike.outlines.find(gid);
  if (found != strike.outlines.end())
    return found->second.empty() ? nullptr : &found->second;
  if (Full()) {
    m_scratch.clear();
    return make(m_scratch) && !m_scratch.empty() ? &m_scratch : nullptr;
  }
  std::vector<uint8_t>& outline = strike.outlines[gid];
  if (!make(outline))
    outline.clear();
  ++m_glyphs;
  m_bytes += outline.size() + 64;
  return outline.empty() ? nullptr : &outline;
}

const GlyphCoverage* GlyphCache::GetCoverage(Strike& strike, uint32_t gid,
                                             const std::function<bool(GlyphCoverage&)>& make) {
  auto found = strike.coverages.find(gid);
  if (found != strike.coverages.end())
    return found->second.width ? &found->second : nullptr;
  if (Full())
    return nullptr;
  GlyphCoverage& coverage = strike.coverages[gid];
  if (!make(coverage))
    coverage = GlyphCoverage();
  ++m_glyphs;
  m_bytes += coverage.covers.size() + 64;
  return coverage.width ? &coverage : nullptr;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
