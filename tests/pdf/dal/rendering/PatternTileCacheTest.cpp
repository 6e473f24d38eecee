// The kept pattern cells of a render call: a cell is found again only under
// its own pattern, placement, colour and context; the cache stays within its
// byte budget by letting the least recently used cells go; a source laid
// from a kept cell gives the cell's pixels on every use.
#include "pdf/dal/rendering/PatternTileCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using DAL::Rendering::PatternTileCache;
using DAL::Rendering::TileSource;

PatternTileCache::Key KeyOf(const ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1>& pattern) {
  PatternTileCache::Key key;
  key.pattern = pattern;
  key.matrix[0] = 1.5;
  key.matrix[4] = 3;
  return key;
}

std::vector<uint8_t> Cell(size_t pixels, uint8_t value) { return std::vector<uint8_t>(pixels * 4, value); }

TEST(PatternTileCache, FindsACellOnlyUnderItsWholeKey) {
  ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1> pattern, other;
  pattern.New();
  other.New();
  PatternTileCache cache;
  const PatternTileCache::Key key = KeyOf(pattern);
  TileSource* source = cache.Add(key, Cell(4, 9), 2, 2, 3, agg::trans_affine());
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(cache.Find(key), source);

  struct Case {
    const char* what;
    void (*change)(PatternTileCache::Key&);
  };
  const Case cases[] = {
      {"another placement", [](PatternTileCache::Key& k) { k.matrix[4] = 3.5; }},
      {"another scale", [](PatternTileCache::Key& k) { k.matrix[0] = 3; }},
      {"another colour", [](PatternTileCache::Key& k) { k.color[2] = 200; }},
      {"no colour", [](PatternTileCache::Key& k) { k.none = true; }},
      {"another context", [](PatternTileCache::Key& k) { k.context = &k; }},
  };
  for (const Case& c : cases) {
    PatternTileCache::Key changed = key;
    c.change(changed);
    EXPECT_EQ(cache.Find(changed), nullptr) << c.what;
  }
  EXPECT_EQ(cache.Find(KeyOf(other)), nullptr) << "another pattern";
  cache.Clear();
  EXPECT_EQ(cache.Find(key), nullptr);
}

TEST(PatternTileCache, KeepsWithinItsBudgetDroppingTheLeastRecentlyUsed) {
  ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1> a, b, c;
  a.New(), b.New(), c.New();
  PatternTileCache cache;
  // Three cells of 40% of the budget each: the third pushes out the one
  // used least recently (b, since a was found after it was added).
  const size_t pixels = PatternTileCache::MaxBytes * 2 / 5 / 4;
  cache.Add(KeyOf(a), Cell(pixels, 1), static_cast<uint32_t>(pixels), 1, 3, agg::trans_affine());
  cache.Add(KeyOf(b), Cell(pixels, 2), static_cast<uint32_t>(pixels), 1, 3, agg::trans_affine());
  EXPECT_NE(cache.Find(KeyOf(a)), nullptr); // a is now the most recent
  cache.Add(KeyOf(c), Cell(pixels, 3), static_cast<uint32_t>(pixels), 1, 3, agg::trans_affine());
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_NE(cache.Find(KeyOf(a)), nullptr);
  EXPECT_EQ(cache.Find(KeyOf(b)), nullptr);
  EXPECT_NE(cache.Find(KeyOf(c)), nullptr);
  // A cell beyond the whole budget is kept alone.
  cache.Add(KeyOf(b), Cell(PatternTileCache::MaxBytes / 4 + 1, 4), 1, 1, 3, agg::trans_affine());
  EXPECT_EQ(cache.Size(), 1u);
}

TEST(PatternTileCache, AKeptSourceGivesTheCellOnEveryUse) {
  ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1> pattern;
  pattern.New();
  // A 2 x 1 cell of two colours, laid by runs and turned (per pixel).
  std::vector<uint8_t> cell = {10, 20, 30, 255, 40, 50, 60, 128};
  const std::vector<agg::trans_affine> placements = {agg::trans_affine(),
                                                      agg::trans_affine_rotation(3.14159265358979)};
  for (const agg::trans_affine& placement : placements) {
    PatternTileCache cache;
    TileSource* source = cache.Add(KeyOf(pattern), std::vector<uint8_t>(cell), 2, 1, 3, placement);
    for (int use = 0; use < 3; ++use) {
      TileSource* found = cache.Find(KeyOf(pattern));
      ASSERT_EQ(found, source);
      uint8_t colors[12], alpha[4];
      found->Generate(0, 0, 4, colors, alpha);
      for (int i = 0; i < 4; ++i) {
        double u = i + 0.5, v = 0.5;
        placement.transform(&u, &v);
        long place = static_cast<long>(std::floor(u)) % 2;
        if (place < 0)
          place += 2;
        EXPECT_EQ(colors[i * 3], cell[place * 4]) << "use " << use << " pixel " << i;
        EXPECT_EQ(alpha[i], cell[place * 4 + 3]) << "use " << use << " pixel " << i;
      }
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
