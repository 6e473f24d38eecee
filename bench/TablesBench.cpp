// Finding tables: the copy-table road (wrtprobe tables) and the template
// forecast (wrtprobe tables --forecast similar, sequential and whole-range)
// beside pdftotext -layout, in one run, on a generated 300-page table
// document and on GeoTopo (117 pages). Wall time and peak resident memory
// of each child process.
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace TablesBenchNs {

// Times table finding by wrtprobe, with and without a forecast, against pdftotext -layout on the
// same two PDFs. Each benchmark hands Run an argument list in which words such as REPORT300 stand
// for files, and Run resolves them, starts the child and reports its time and peak memory. The
// long report is generated only when an argument first asks for it, and then shared by the later
// benchmarks.
const std::string kGeoTopo = TOVI_CORPUS_DIR "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";
const std::string kProbe = TOVI_BIN_DIR "/wrtprobe";

// Made at the first call and then fixed, so the report, its parts and the text output share one
// directory.
const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/tablesbench-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}

// The fixtures' three-page report, 100 times over.
const std::string& Report300() {
  static const std::string path = [] {
    const std::string report = Folder() + "/report.pdf";
    const std::string out = Folder() + "/report300.pdf";
    // The && keeps qpdf from running when the fixture script fails. Each "1-z" takes the input
    // from its first page to its last, so 100 copies of three pages give 300.
    std::string command = "python3 '" TOVI_SOURCE_DIR "/tests/tools/make_table_fixtures.py' '" + Folder() +
                          "' >/dev/null 2>&1 && qpdf --empty --pages";
    for (int i = 0; i < 100; ++i)
      command += " '" + report + "' 1-z";
    command += " -- '" + out + "' 2>/dev/null";
    // Any status other than 0 gives an empty path, including qpdf's 3 for success with warnings.
    return std::system(command.c_str()) == 0 ? out : std::string();
  }();
  return path;
}

// Placeholders are resolved before the loop, so generating the report is not timed. Arguments that
// match none, such as --forecast, pass through unchanged.
void Run(benchmark::State& state, std::vector<std::string> args) {
  for (std::string& a : args) {
    if (a == "GEOTOPO")
      a = kGeoTopo;
    else if (a == "REPORT300")
      a = Report300();
    else if (a == "OUT")
      a = Folder() + "/out.txt";
  }
  double seconds = 0, peakMB = 0;
  for (auto _ : state) {
    if (!BenchSupport::RunChild(args, seconds, peakMB)) {
      state.SkipWithError(("failed: " + args[0]).c_str());
      return;
    }
    // The time comes from the child's measurement, which UseManualTime makes the reported figure.
    state.SetIterationTime(seconds);
  }
  state.counters["peakMB"] = peakMB;
}

void BM_TablesReport300(benchmark::State& state) { Run(state, {kProbe, "tables", "REPORT300"}); }
void BM_ForecastReport300(benchmark::State& state) {
  Run(state, {kProbe, "tables", "REPORT300", "--forecast", "similar"});
}
void BM_ForecastWholeRangeReport300(benchmark::State& state) {
  Run(state, {kProbe, "tables", "REPORT300", "--forecast", "similar", "--whole-range"});
}
// OUT is one scratch file used by both pdftotext benchmarks, so the later run overwrites the
// earlier text.
void BM_PdftotextLayoutReport300(benchmark::State& state) {
  Run(state, {"pdftotext", "-layout", "REPORT300", "OUT"});
}
void BM_TablesGeoTopo(benchmark::State& state) { Run(state, {kProbe, "tables", "GEOTOPO"}); }
void BM_ForecastGeoTopo(benchmark::State& state) {
  Run(state, {kProbe, "tables", "GEOTOPO", "--forecast", "similar"});
}
void BM_ForecastWholeRangeGeoTopo(benchmark::State& state) {
  Run(state, {kProbe, "tables", "GEOTOPO", "--forecast", "similar", "--whole-range"});
}
void BM_PdftotextLayoutGeoTopo(benchmark::State& state) { Run(state, {"pdftotext", "-layout", "GEOTOPO", "OUT"}); }

// One iteration per benchmark, so each figure comes from a single child and peakMB belongs to that
// same run.
#define TABLES_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime()
TABLES_BENCH(BM_TablesReport300);
TABLES_BENCH(BM_ForecastReport300);
TABLES_BENCH(BM_ForecastWholeRangeReport300);
TABLES_BENCH(BM_PdftotextLayoutReport300);
TABLES_BENCH(BM_TablesGeoTopo);
TABLES_BENCH(BM_ForecastGeoTopo);
TABLES_BENCH(BM_ForecastWholeRangeGeoTopo);
TABLES_BENCH(BM_PdftotextLayoutGeoTopo);

} // namespace TablesBenchNs

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  // The error code overload keeps a failed removal from throwing at the end of the run.
  std::filesystem::remove_all(TablesBenchNs::Folder(), ignored);
  return 0;
}
