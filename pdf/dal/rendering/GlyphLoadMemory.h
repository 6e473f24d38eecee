#pragma once
// What FreeType gave for glyphs loaded before: the outline in the face's
// scaled units (before the engine's matrix), the advance and the error, by
// face, size, resolution, hinting and glyph index. The glyph engine makes a
// glyph met again under another matrix (most often another subpixel offset
// of the same strike) from the kept outline instead of loading it again:
// the outline FreeType gives does not depend on the matrix, so the result
// is the one a new load would give. Faces are named by address: the memory
// must be held by the owner of the faces (the glyph cache keeps the font
// programs, and with them their faces, as long as it lives). Bounded: it
// empties itself when full.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

class glyph_load_memory {
public:
  struct key {
    const void* face = nullptr;
    int width = 0;  // 26.6
    int height = 0; // 26.6
    unsigned resolution = 0;
    bool hinting = false;
    unsigned glyph = 0;
    bool operator==(const key& o) const {
      return face == o.face && width == o.width && height == o.height && resolution == o.resolution &&
             hinting == o.hinting && glyph == o.glyph;
    }
  };
  struct loaded {
    int error = 0;        // FreeType's error (0: loaded)
    bool outline = false; // the slot held an outline
    std::vector<FT_Vector> points;
    std::vector<std::remove_pointer_t<decltype(FT_Outline::tags)>> tags;
    std::vector<std::remove_pointer_t<decltype(FT_Outline::contours)>> contours;
    FT_Vector advance{0, 0};
  };

  // Bytes kept at most (points, tags and contours, with a share per entry):
  // a page of text loads a few hundred glyphs of under a kilobyte each.
  static constexpr size_t kMaxBytes = 2u << 20;

  const loaded* find(const key& k) const {
    auto found = m_loaded.find(k);
    return found == m_loaded.end() ? nullptr : &found->second;
  }
  // Keeps what FreeType's glyph slot holds now (after a load with error),
  // and returns the kept copy; it holds until the next keep or clear.
  const loaded& keep(const key& k, int error, const FT_GlyphSlot slot);
  void clear() {
    m_loaded.clear();
    m_bytes = 0;
  }
  size_t size() const { return m_loaded.size(); }

private:
  struct hash {
    size_t operator()(const key& k) const {
      uint64_t h = reinterpret_cast<uintptr_t>(k.face);
      h = h * 1000003u ^ static_cast<uint32_t>(k.width);
      h = h * 1000003u ^ static_cast<uint32_t>(k.height);
      h = h * 1000003u ^ k.resolution;
      h = h * 1000003u ^ (k.hinting ? 1u : 0u);
      h = h * 1000003u ^ k.glyph;
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };
  std::unordered_map<key, loaded, hash> m_loaded;
  size_t m_bytes = 0;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
