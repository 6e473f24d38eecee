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
#include <functional>
#include <map>
#include <string>
#include <tuple>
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
  // A glyph: the face it comes from, the glyph engine's signature (size,
  // matrix and flags) and the glyph index.
  struct Key {
    const void* face = nullptr;
    std::string signature;
    uint32_t gid = 0;
    bool operator<(const Key& other) const {
      return std::tie(face, gid, signature) < std::tie(other.face, other.gid, other.signature);
    }
  };

  // The font program of a font dictionary, built once; null (also later)
  // when the document's font service cannot build it.
  Helpers::BasicFont::Ptr GetFont(DAL::Core& core, const ADP::Dictionary_FontPtr& font);
  // The serialized outline of key, made by make on first use; null when
  // the glyph has none or the cache is full.
  const std::vector<uint8_t>* GetOutline(const Key& key, const std::function<bool(std::vector<uint8_t>&)>& make);
  // The coverage of key, made by make on first use; null when the glyph
  // covers nothing or the cache is full.
  const GlyphCoverage* GetCoverage(const Key& key, const std::function<bool(GlyphCoverage&)>& make);

private:
  std::map<const void*, Helpers::BasicFont::Ptr> m_fonts;
  std::vector<ADP::Dictionary_FontPtr> m_failed;
  std::vector<uint8_t> m_scratch; // an outline made while the cache is full
  std::map<Key, std::vector<uint8_t>> m_outlines;
  std::map<Key, GlyphCoverage> m_coverages;
  uint64_t m_bytes = 0;
  static constexpr size_t kMaxGlyphs = 1 << 17;
  static constexpr uint64_t kMaxBytes = 64u << 20;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
