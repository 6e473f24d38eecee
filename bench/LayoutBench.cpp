// Copying a document's text and finding one word, through the engine's
// layout (wrtprobe txt and search: draw, build text tokens, rows, columns,
// reading order) beside pdftotext -layout and mutool draw -F txt, in one run:
// GeoTopo (117 pages) and a 5,000-page file made from it. Wall time and peak
// resident memory of each child process.
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace LayoutBenchNs {

const std::string kGeoTopo = TOVI_CORPUS_DIR "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";
const std::string kProbe = TOVI_BIN_DIR "/wrtprobe";

std::string Quote(const std::string& s) { return "'" + s + "'"; }

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/layoutbench-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}

// GeoTopo's pages over and over, cut at 5,000.
const std::string& BigFile() {
  static const std::string path = [] {
    const std::string out = Folder() + "/geotopo-5000.pdf";
    std::string command = "qpdf --empty --pages";
    int pages = 0;
    while (pages + 117 <= 5000) {
      command += " " + Quote(kGeoTopo) + " 1-z";
      pages += 117;
    }
    command += " " + Quote(kGeoTopo) + " 1-" + std::to_string(5000 - pages) + " -- " + Quote(out) + " 2>/dev/null";
    return std::system(command.c_str()) == 0 ? out : std::string();
  }();
  return path;
}

const std::string& Input(int which) { return which == 0 ? kGeoTopo : BigFile(); }

void Run(benchmark::State& state, std::vector<std::string> args) {
  const std::string path = Input(static_cast<int>(state.range(0)));
  if (path.empty()) {
    state.SkipWithError("input missing");
    return;
  }
  for (std::string& a : args)
    if (a == "FILE")
      a = path;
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

void BM_EngineCopyAll(benchmark::State& state) { Run(state, {kProbe, "txt", "FILE"}); }
void BM_EngineSearchWord(benchmark::State& state) { Run(state, {kProbe, "search", "FILE", "Mannigfaltigkeit"}); }
void BM_PdftotextLayout(benchmark::State& state) { Run(state, {"pdftotext", "-layout", "FILE", "/dev/null"}); }
void BM_MutoolTxt(benchmark::State& state) { Run(state, {"mutool", "draw", "-F", "txt", "-o", "/dev/null", "FILE"}); }

BENCHMARK(BM_EngineCopyAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_EngineSearchWord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_PdftotextLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_MutoolTxt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace LayoutBenchNs

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(LayoutBenchNs::Folder(), ignored);
  return 0;
}
