// Our probes against the fastest peer, each pair measured in the same run
// and interleaved round by round, so that the load of a shared machine
// falls on both sides alike. Every figure is a ratio (ours / peer; below 1:
// we are faster or smaller): the minimum and the median of the rounds' time
// ratios, and the ratio of the largest peak resident memory of each side.
// The processor times (user and system) are set side by side the same way
// (cpu_ratio_*): a shared machine's load lengthens the wall time of
// whichever side waits for a processor, hardly its processor time.
//   ListPages5000: `cosprobe pages` on a 5,000-page file (GeoTopo repeated
//     by qpdf) beside `pdfinfo -box -f 1 -l 5000` (every box of every page,
//     as our listing prints them).
//   ListPageSizes5000: the same listing beside `pdfinfo -f 1 -l 5000`, which
//     prints only each page's size and rotation.
//   DrawGeoTopo150: `cosprobe render` of GeoTopo's 117 pages at 150 dpi
//     beside `mutool draw -r 150`.
//   DrawGradients150: the page of 200 axial and radial gradients at 150 dpi
//     beside `mutool draw -r 150`.
//   TextGeoTopo, Text5000: `wrtprobe txt` beside `pdftotext -layout`.
// TOVI_BENCH_ROUNDS sets the number of rounds (default 5).
#include "bench/ChildProcess.h"
#include "bench/GeneratedPages.h"
#include "bench/StartUp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string ScratchDir() { return BenchSupport::ScratchDir("tovi-peerbench"); }

std::string BinDir() { return std::filesystem::canonical("/proc/self/exe").parent_path().string(); }

int Rounds() {
  const char* text = std::getenv("TOVI_BENCH_ROUNDS");
  const int rounds = text ? std::atoi(text) : 5;
  return std::clamp(rounds, 1, 100);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void SideBySide(benchmark::State& state, const std::vector<std::string>& ours, const std::vector<std::string>& peer) {
  std::vector<double> ratios, cpuRatios, oursTimes, peerTimes;
  double oursMB = 0, peerMB = 0;
  int failures = 0;
  for (auto _ : state) {
    for (int round = 0; round < Rounds(); ++round) {
      double a = 0, b = 0, mb = 0, cpuA = 0, cpuB = 0;
      failures += !BenchSupport::RunChild(ours, a, mb, &cpuA);
      oursMB = std::max(oursMB, mb);
      failures += !BenchSupport::RunChild(peer, b, mb, &cpuB);
      peerMB = std::max(peerMB, mb);
      oursTimes.push_back(a);
      peerTimes.push_back(b);
      if (b > 0)
        ratios.push_back(a / b);
      if (cpuB > 0)
        cpuRatios.push_back(cpuA / cpuB);
    }
  }
  if (ratios.empty() || peerMB == 0) {
    state.SkipWithError(("the peer did not run: " + peer[0]).c_str());
    return;
  }
  state.counters["failed_runs"] = failures;
  state.counters["ours_min_s"] = *std::min_element(oursTimes.begin(), oursTimes.end());
  state.counters["peer_min_s"] = *std::min_element(peerTimes.begin(), peerTimes.end());
  state.counters["time_ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["time_ratio_median"] = Median(ratios);
  if (!cpuRatios.empty()) {
    state.counters["cpu_ratio_min"] = *std::min_element(cpuRatios.begin(), cpuRatios.end());
    state.counters["cpu_ratio_median"] = Median(cpuRatios);
  }
  state.counters["ours_MB"] = oursMB;
  state.counters["peer_MB"] = peerMB;
  state.counters["mem_ratio"] = oursMB / peerMB;
}

const std::string& Big() {
  const std::string& path = BenchSupport::GeoTopo5000(ScratchDir());
  return path;
}

void ListPages5000(benchmark::State& state) {
  if (Big().empty()) {
    state.SkipWithError("qpdf could not make the 5,000-page file");
    return;
  }
  SideBySide(state, {BinDir() + "/cosprobe", "pages", Big()}, {"pdfinfo", "-box", "-f", "1", "-l", "5000", Big()});
}

void ListPageSizes5000(benchmark::State& state) {
  if (Big().empty()) {
    state.SkipWithError("qpdf could not make the 5,000-page file");
    return;
  }
  SideBySide(state, {BinDir() + "/cosprobe", "pages", Big()}, {"pdfinfo", "-f", "1", "-l", "5000", Big()});
}

void DrawGeoTopo150(benchmark::State& state) {
  const std::string out = ScratchDir();
  SideBySide(state,
             {BinDir() + "/cosprobe", "render", BenchSupport::kGeoTopo, "--pages", "1-117", "--dpi", "150", "--out",
              out + "/ours-%d.ppm"},
             {"mutool", "draw", "-q", "-r", "150", "-o", out + "/mutool-%d.ppm", BenchSupport::kGeoTopo});
}

void DrawGradients150(benchmark::State& state) {
  const std::string out = ScratchDir(), path = BenchSupport::GradientsPdf(out);
  SideBySide(state,
             {BinDir() + "/cosprobe", "render", path, "--page", "1", "--dpi", "150", "--out", out + "/grad-ours.ppm"},
             {"mutool", "draw", "-q", "-r", "150", "-o", out + "/grad-mutool.ppm", path, "1"});
}

void TextGeoTopo(benchmark::State& state) {
  SideBySide(state, {BinDir() + "/wrtprobe", "txt", BenchSupport::kGeoTopo},
             {"pdftotext", "-layout", BenchSupport::kGeoTopo, "-"});
}

void Text5000(benchmark::State& state) {
  if (Big().empty()) {
    state.SkipWithError("qpdf could not make the 5,000-page file");
    return;
  }
  SideBySide(state, {BinDir() + "/wrtprobe", "txt", Big()}, {"pdftotext", "-layout", Big(), "-"});
}

} // namespace

BENCHMARK(ListPages5000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(ListPageSizes5000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(DrawGeoTopo150)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(DrawGradients150)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(TextGeoTopo)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(Text5000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
