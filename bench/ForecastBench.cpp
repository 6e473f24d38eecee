// The template-driven table forecast of every page of the GeoTopo corpus
// file (wrtprobe forecast: each page drawn, prepared for tables and
// forecast) beside pdftotext -bbox-layout of the same file, in one run; and a
// property file of about 20 MB read and written again (wrtprobe props --out)
// beside xmllint --format of the same file. Wall time and peak resident
// memory of each child process.
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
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

// Template structures with their column lines, nested as the settings files
// nest them, with texts that need escaping, until the file passes 20 MB.
const std::string& LargePropertyFile() {
  static const std::string path = [] {
    const std::string name = "/tmp/tovi-forecast-bench-" + std::to_string(::getpid()) + ".xml";
    std::ofstream out(name, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root ver=\"1\">\n";
    for (long i = 0; out.tellp() < 20L * 1024 * 1024; ++i) {
      out << "\t<TS>\n\t\t<Name>Invoice &amp; total " << i << "</Name>\n\t\t<Col/>\n";
      for (int c = 1; c <= 8; ++c)
        out << "\t\t<Col>\n\t\t\t<X1>" << c * 72.5 << "</X1>\n\t\t\t<Type>text</Type>\n\t\t\t<Name>Amount &lt;"
            << c << "&gt;</Name>\n\t\t</Col>\n";
      out << "\t</TS>\n";
    }
    out << "</Root>\n";
    return name;
  }();
  return path;
}

void BM_PropertyFileReadWrite(benchmark::State& state) {
  Run(state, {kProbe, "props", LargePropertyFile(), "--out", LargePropertyFile() + ".ours.xml"});
}
void BM_XmllintFormat(benchmark::State& state) {
  Run(state, {"xmllint", "--format", LargePropertyFile(), "--output", LargePropertyFile() + ".xmllint.xml"});
}

BENCHMARK(BM_ForecastEveryPage)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_PdftotextBBoxLayout)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_PropertyFileReadWrite)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_XmllintFormat)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace ForecastBenchNs

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const std::string& file = ForecastBenchNs::LargePropertyFile();
  for (const std::string& made : {file, file + ".ours.xml", file + ".xmllint.xml"})
    std::remove(made.c_str());
  return 0;
}
