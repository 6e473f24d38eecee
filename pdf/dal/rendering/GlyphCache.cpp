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

const std::vector<uint8_t>* GlyphCache::GetOutline(const Key& key,
                                                   const std::function<bool(std::vector<uint8_t>&)>& make) {
  auto found = m_outlines.find(key);
  if (found != m_outlines.end())
    return found->second.empty() ? nullptr : &found->second;
  if (m_outlines.size() + m_coverages.size() >= kMaxGlyphs || m_bytes >= kMaxBytes) {
    m_scratch.clear();
    return make(m_scratch) && !m_scratch.empty() ? &m_scratch : nullptr;
  }
  std::vector<uint8_t>& outline = m_outlines[key];
  if (!make(outline))
    outline.clear();
  m_bytes += outline.size() + key.signature.size() + 64;
  return outline.empty() ? nullptr : &outline;
}

const GlyphCoverage* GlyphCache::GetCoverage(const Key& key, const std::function<bool(GlyphCoverage&)>& make) {
  auto found = m_coverages.find(key);
  if (found != m_coverages.end())
    return found->second.width ? &found->second : nullptr;
  if (m_outlines.size() + m_coverages.size() >= kMaxGlyphs || m_bytes >= kMaxBytes)
    return nullptr; // drawn as a path instead
  GlyphCoverage& coverage = m_coverages[key];
  if (!make(coverage))
    coverage = GlyphCoverage();
  m_bytes += coverage.covers.size() + key.signature.size() + 64;
  return coverage.width ? &coverage : nullptr;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
