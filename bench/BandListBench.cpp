// The band lookup the table passes ask once per segment and candidate:
// BandList::Find over the bands of a long document (4 bands on each of 500
// pages, as the document-wide band search leaves them) beside the walk over
// the whole list that it replaces, asked for every line y of every page.
#include "engine/forecast/BandList.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace BandListBenchNs {

using Brevanteclor::WRT::BandList;
using Brevanteclor::WRT::TableSegment;

std::vector<TableSegment> DocumentBands(int pages) {
  std::vector<TableSegment> bands;
  for (int p = 1; p <= pages; ++p)
    for (int b = 0; b < 4; ++b) {
      TableSegment s;
      s.PageNo = p;
      s.Top = 60 + b * 180;
      s.Bottom = s.Top + 90;
      s.ColSet = b;
      bands.push_back(s);
    }
  return bands;
}

int WalkList(const std::vector<TableSegment>& bands, int page, int y) {
  for (size_t i = 0; i < bands.size(); ++i)
    if (bands[i].PageNo == page && bands[i].Top <= y && y <= bands[i].Bottom)
      return static_cast<int>(i);
  return -1;
}

void BM_BandListFind(benchmark::State& state) {
  const BandList bands(DocumentBands(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    int found = 0;
    for (int p = 1; p <= state.range(0); ++p)
      for (int y = 0; y < 792; y += 12)
        found += bands.Find(p, y) >= 0;
    benchmark::DoNotOptimize(found);
  }
}

void BM_BandListWalk(benchmark::State& state) {
  const std::vector<TableSegment> bands = DocumentBands(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int found = 0;
    for (int p = 1; p <= state.range(0); ++p)
      for (int y = 0; y < 792; y += 12)
        found += WalkList(bands, p, y) >= 0;
    benchmark::DoNotOptimize(found);
  }
}

BENCHMARK(BM_BandListFind)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BandListWalk)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace BandListBenchNs

BENCHMARK_MAIN();
