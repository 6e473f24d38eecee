// The engine's PDF input beside the peers: the characters of every page of
// GeoTopo (117 pages) and of a 5,000-page file made from it, collected by the
// page drawer (all pages in one process), by pdftotext -raw and by mutool
// draw -F stext, in one run. Time per run; peak resident memory in kB
// (the engine's process, the peers' children through /usr/bin/time).
#include "bench/StartUp.h"
#include "common/Errors.h"
#include "common/StringConversions.h"
#include "engine/Initialization.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/input/Draw.h"
#include "engine/input/GlyphList.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/pdf/Document.h"
#include "engine/tokens/Tokenizer.h"
#include "pdf/dal/Document.h"
#include "pdf/io/File.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Brevanteclor {
namespace WRT {
namespace PdfInputBenchNs {

const std::string kGeoTopo = BenchSupport::kGeoTopo;

std::string Quote(const std::string& s) { return BenchSupport::Quoted(s); }

const std::string& Folder() { return BenchSupport::ScratchDir("pdfinputbench"); }

const std::string& Input(int which) { return which == 0 ? kGeoTopo : BenchSupport::GeoTopo5000(Folder()); }

std::wstring Wide(const std::string& s) { return KOB::U8ToWStr(KOB::U8String(s.begin(), s.end())); }

void BM_EngineChars(benchmark::State& state) {
  const std::string path = Input(static_cast<int>(state.range(0)));
  if (path.empty()) {
    state.SkipWithError("input missing");
    return;
  }
  BenchSupport::EngineScope engine(TOVI_BIN_DIR "/../res");
  if (!engine.ok) {
    state.SkipWithError(engine.error.c_str());
    return;
  }
  size_t chars = 0;
  for (auto _ : state) {
    chars = 0;
    auto file = std::make_shared<MUZ::IO::File>(Wide(path), false, true);
    auto pdf = std::make_shared<MUZ::DAL::Document>(file, nullptr, MUZ::DAL::Core::Settings(), nullptr);
    Options options;
    options.SetConvertInvisibleText(true);
    options.SetPageAutoRotationThreshold(0);
    PDF::Document doc(pdf, options, nullptr);
    DrawParams params;
    params.Flag2 = false;
    params.Flag3 = false;
    params.DrawMode = 0;
    auto trackers = std::make_shared<FontTrackers>();
    for (PageNo n = 1; n <= doc.GetPagesNum(); ++n) {
      auto draw = doc.GetPage(n)->CreateDraw();
      auto tokenizer = Draw::DrawAndTokenize(draw, options, trackers, params, nullptr);
      for (Token* t = tokenizer->GetFirstContentToken(); t; t = t->next)
        chars += static_cast<size_t>(t->GetTextLength());
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["chars"] = static_cast<double>(chars);
  state.counters["peakKB"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_EngineChars)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// A peer as a child, under /usr/bin/time for its peak memory.
void RunPeer(benchmark::State& state, const std::string& command) {
  const std::string path = Input(static_cast<int>(state.range(0)));
  if (path.empty() || std::system("command -v /usr/bin/time >/dev/null 2>&1") != 0) {
    state.SkipWithError("input or /usr/bin/time missing");
    return;
  }
  const std::string memory = Folder() + "/peak.txt";
  long peak = 0;
  for (auto _ : state) {
    const std::string line = "/usr/bin/time -f %M -o " + Quote(memory) + " " + command + " " + Quote(path) +
                             " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      return;
    }
    std::ifstream in(memory);
    in >> peak;
  }
  state.counters["peakKB"] = static_cast<double>(peak);
}

void BM_PdftotextRaw(benchmark::State& state) { RunPeer(state, "sh -c 'pdftotext -raw \"$0\" -'"); }
BENCHMARK(BM_PdftotextRaw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MutoolStext(benchmark::State& state) { RunPeer(state, "mutool draw -F stext -o /dev/null"); }
BENCHMARK(BM_MutoolStext)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace PdfInputBenchNs
} // namespace WRT
} // namespace Brevanteclor

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(Brevanteclor::WRT::PdfInputBenchNs::Folder(), ignored);
  return 0;
}
