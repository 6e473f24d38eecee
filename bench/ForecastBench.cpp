// The template-driven table forecast of every page of the GeoTopo corpus
// file (wrtprobe forecast: each page drawn, prepared for tables and
// forecast) beside pdftotext -bbox-layout of the same file, in one run. Wall
// time and peak resident memory of each child process.
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace ForecastBenchNs {

const std::string kProbe = TOVI_BIN_DIR "/wrtprobe";
const std::string kFile = TOVI_CORPUS_DIR "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";

void Run(benchmark::State& state, const std::vector<std::string>& args) {
  double seconds = 0, peakMB = 0;
  for (auto _ : state) {
    if (!BenchSupport::RunChild(args, seconds, peakMB)) {
      state.SkipWithError(("failed: " + args[0]).c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["peakMB"] = peakMB;
}

void BM_ForecastEveryPage(benchmark::State& state) { Run(state, {kProbe, "forecast", kFile}); }
void BM_PdftotextBBoxLayout(benchmark::State& state) { Run(state, {"pdftotext", "-bbox-layout", kFile, "/dev/null"}); }

BENCHMARK(BM_ForecastEveryPage)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_PdftotextBBoxLayout)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace ForecastBenchNs

BENCHMARK_MAIN();
