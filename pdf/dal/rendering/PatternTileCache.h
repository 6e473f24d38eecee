#pragma once
// The content of the tiling patterns met in one render call, each parsed
// once. The cells of tiling patterns drawn in one render call, each kept as the
// span source that lays it, so that a pattern filling many paths is drawn
// once per placement instead of once per fill. A cell is known by the
// pattern, its placement on the device (which holds the resolution), the
// colour an uncoloured cell is painted in and what it is drawn into; the
// cache holds a bounded number of pixels, the least recently used cell
// going first.
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Stream_Pattern_Type1.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/rendering/TileSource.h"

#include <agg_trans_affine.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Core;
namespace Rendering {

// What a kept cell is known by.
struct PatternTileKey {
  // Held, so that no other pattern or space takes the address while the
  // cell is kept.
  ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1> pattern;
  ADP::ColorSpacePtr space, otherSpace;  // uncoloured cells: the fill's and the stroke's spaces
  double matrix[6] = {1, 0, 0, 1, 0, 0}; // pattern space to device
  uint8_t color[4] = {0, 0, 0, 0};       // uncoloured cells: the colour
  bool none = false;                     // uncoloured cells: no colour
  const void* context = nullptr;         // a Type 3 glyph procedure being run
  bool Same(const PatternTileKey& other) const;
};

class PatternTileCache {
public:
  typedef PatternTileKey Key;

  // At most this many pixel bytes are kept in all.
  static const size_t MaxBytes = size_t(48) << 20;

  // The kept source of key, made the most recently used; null when none.
  TileSource* Find(const Key& key);
  // Keeps the cell (taken over) as a source; the source, valid until the
  // next Add or Clear. A cell larger than the whole budget is kept alone.
  TileSource* Add(Key key, std::vector<uint8_t>&& cell, uint32_t width, uint32_t height, int colors,
                  const agg::trans_affine& deviceToCell);
  void Clear();
  size_t Size() const { return m_entries.size(); }

  // The pattern's content as operators, parsed at its first use in the
  // render call (with the format of the core's document); valid until the
  // next call, which may let the oldest go.
  const ADP::Content::Operators& Operators(DAL::Core& core,
                                           const ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1>& pattern);
  // The work spent on interpreting the tiles of the cell of key one by one
  // so far (in pixels of a cell image of the same cost), to be added to.
  double& Spent(const Key& key);
  // How many times a pattern's content has been parsed.
  size_t Parsed() const { return m_parsed; }

private:
  struct Content {
    ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1> pattern; // held: no other takes the address
    std::unique_ptr<ADP::Content::Operators> operators;
  };
  std::vector<Content> m_contents;
  std::vector<std::pair<Key, double>> m_spent;
  size_t m_parsed = 0;
  struct Entry {
    Key key;
    std::vector<uint8_t> cell; // read in place by sources not laid by runs
    std::unique_ptr<TileSource> source;
    size_t bytes = 0;
  };
  std::list<Entry> m_entries; // most recently used first
  size_t m_bytes = 0;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
