#pragma once
// Glyphs drawn by the renderers of one document (one per page, usually),
// shared so that each font program is built and each glyph outline and
// coverage made once. The cache holds the font programs it hands out, and
// with them their faces, whose addresses key the glyphs: a face is never
// freed while glyphs made from it are kept. Used on one thread at a time,
// like the renderers.
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/dal/helpers/BasicFont.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Core;
namespace Rendering {

// The anti-aliased coverage of one glyph at one size, matrix and subpixel
// offset: width x height bytes, row 0 at device row y0 from the glyph
// origin's pixel.
struct GlyphCoverage {
  int32_t x0 = 0;
  int32_t y0 = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> covers;
};

class GlyphCache {
public:
  // The glyphs of one face at one glyph engine signature (size, matrix,
  // flags and subpixel offset), by glyph index.
  struct Strike {
    std::unordered_map<uint32_t, std::vector<uint8_t>> outlines;
    std::unordered_map<uint32_t, GlyphCoverage> coverages;
  };

  // The font program of a font dictionary, built once; null (also later)
  // when the document's font service cannot build it.
  Helpers::BasicFont::Ptr GetFont(DAL::Core& core, const ADP::Dictionary_FontPtr& font);
  // The strike of face at signature; it lives as long as the cache.
  Strike& GetStrike(const void* face, const std::string& signature);
  // Drops the glyphs of the strike of face at signature, if there is one;
  // the strike itself stays, empty, so that what points at it stays valid.
  void EmptyStrike(const void* face, const std::string& signature);
  // How many glyph outlines, coverages and images are kept.
  size_t Glyphs() const { return m_glyphs; }
  // Strikes by face, engine size, matrix and subpixel offset, so that text
  // operators (of this renderer or the next one sharing the cache) find
  // theirs without setting the engine up for its signature text: every
  // renderer sets the engine's other settings alike, so the key names one
  // signature. Null when not kept (the index is emptied past kMaxStrikes;
  // the strikes themselves stay).
  typedef std::tuple<const void*, double, double, double, double, double, double> StrikeKey;
  Strike* FindStrike(const StrikeKey& key) const {
    auto found = m_strikeIndex.find(key);
    return found == m_strikeIndex.end() ? nullptr : found->second;
  }
  void KeepStrike(const StrikeKey& key, Strike* strike) {
    if (m_strikeIndex.size() >= kMaxStrikes)
      m_strikeIndex.clear();
    m_strikeIndex.emplace(key, strike);
  }
  // The serialized outline of gid, made by make (bool(std::vector<uint8_t>&))
  // on first use; null when the glyph has none.
  template <class Make>
  const std::vector<uint8_t>* GetOutline(Strike& strike, uint32_t gid, Make&& make) {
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
    Count(outline.size());
    return outline.empty() ? nullptr : &outline;
  }
  // The coverage of gid, made by make (bool(GlyphCoverage&)) on first use;
  // null when the glyph covers nothing or the cache is full (the glyph is
  // then drawn as a path).
  template <class Make>
  const GlyphCoverage* GetCoverage(Strike& strike, uint32_t gid, Make&& make) {
    auto found = strike.coverages.find(gid);
    if (found != strike.coverages.end())
      return found->second.width ? &found->second : nullptr;
    if (Full())
      return nullptr;
    GlyphCoverage& coverage = strike.coverages[gid];
    if (!make(coverage))
      coverage = GlyphCoverage();
    Count(coverage.covers.size());
    return coverage.width ? &coverage : nullptr;
  }

  // The prepared pixels of an image drawn by a Type 3 glyph procedure held
  // here (the procedure's own operator names it), at one device size and
  // band direction: a bitmap font's glyph shown again at the same size takes
  // them instead of preparing its image again. Null when not kept.
  typedef std::tuple<const void*, uint32_t, uint32_t, bool> ImageKey;
  const std::vector<uint8_t>* FindImage(const ImageKey& key) const {
    auto found = m_images.find(key);
    return found == m_images.end() ? nullptr : &found->second;
  }
  void KeepImage(const ImageKey& key, const std::vector<uint8_t>& pixels) {
    if (Full() || m_images.count(key))
      return;
    m_images.emplace(key, pixels);
    Count(pixels.size());
  }

private:
  bool Full() const { return m_glyphs >= kMaxGlyphs || m_bytes >= kMaxBytes; }
  void Count(size_t bytes) {
    ++m_glyphs;
    m_bytes += bytes + 64;
  }
  void Uncount(size_t bytes) {
    --m_glyphs;
    m_bytes -= bytes + 64;
  }

  std::map<const void*, Helpers::BasicFont::Ptr> m_fonts;
  std::vector<ADP::Dictionary_FontPtr> m_failed;
  std::map<std::pair<const void*, std::string>, Strike> m_strikes;
  std::map<StrikeKey, Strike*> m_strikeIndex;
  static constexpr size_t kMaxStrikes = 4096;
  std::map<ImageKey, std::vector<uint8_t>> m_images;
  std::vector<uint8_t> m_scratch; // an outline made while the cache is full
  size_t m_glyphs = 0;
  uint64_t m_bytes = 0;
  static constexpr size_t kMaxGlyphs = 1 << 17;
  static constexpr uint64_t kMaxBytes = 64u << 20;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
