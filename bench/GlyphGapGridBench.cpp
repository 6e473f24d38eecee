// The gap search the drawing thread runs once per page: a letter page of
// text lines in one to three columns (words, spaces, ragged ends, a river
// of spaces), marked as glyphs mark it. Only the search is timed.
#include "engine/page/GlyphGapGrid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace GlyphGapGridBenchNs {

using Brevanteclor::WRT::GlyphGapGrid;

void MarkPage(GlyphGapGrid& grid, int columns, unsigned seed) {
  std::mt19937 random(seed);
  const int width = 612, height = 792, columnWidth = (width - 80) / columns;
  for (int c = 0; c < columns; ++c) {
    const int left = 40 + c * columnWidth, right = left + columnWidth - 16;
    for (int y = 50; y + 4 < height - 50; y += 12) {
      int x = left;
      const int end = random() % 6 == 0 ? left + static_cast<int>(random() % (right - left)) : right;
      while (x < end) {
        const int to = std::min(x + 8 + static_cast<int>(random() % 40), end);
        grid.MarkGlyph(false, x, y, to - x, 2);
        x = to + 1;
        if (x < left + 60 && left + 60 < end) {
          grid.MarkGlyph(true, x, y, left + 64 - x, 2);
          x = left + 67;
        } else if (x < end) {
          grid.MarkGlyph(true, x, y, 3, 2);
          x += 5;
        }
      }
    }
  }
}

void BM_DetectGapsMarkedPage(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    GlyphGapGrid grid(612, 792);
    MarkPage(grid, columns, 39);
    state.ResumeTiming();
    grid.DetectGaps(5, false);
    benchmark::DoNotOptimize(grid.IsGapLeftOf(300, 400));
  }
}

BENCHMARK(BM_DetectGapsMarkedPage)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace GlyphGapGridBenchNs

BENCHMARK_MAIN();
