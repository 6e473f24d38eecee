// The conversion engine's start-up and shut-down beside fc-list (the font
// listing the start-up's font catalogue rests on), and the text export of
// whole documents beside pdftotext and mutool draw -F txt, all in one run.
//
// Text files: GeoTopo-komprimiert.pdf of the sample corpus (117 pages) and a
// 5,000-page file that qpdf makes from it at start. The engine's pages get
// their text from the PDF input; lines are laid out by the thin row pass
// that stands in for the layout work.
#include "bench/StartUp.h"
#include "common/Errors.h"
#include "common/FileSystem.h"
#include "common/StringConversions.h"
#include "engine/Document.h"
#include "engine/Initialization.h"
#include "engine/pdf/Document.h"
#include "pdf/dal/Document.h"
#include "pdf/io/File.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace Brevanteclor {
namespace WRT {
namespace EngineBenchNs {

const std::string kGeoTopo = BenchSupport::kGeoTopo;

std::string Quote(const std::string& s) { return BenchSupport::Quoted(s); }

bool HaveTool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

std::wstring Wide(const std::string& s) { return KOB::U8ToWStr(KOB::U8String(s.begin(), s.end())); }

const std::string& Folder() { return BenchSupport::ScratchDir("enginebench"); }

// The 5,000-page file made from GeoTopo.
const std::string& BigFile() { return BenchSupport::GeoTopo5000(Folder()); }

const std::string& Resources() {
  static const std::string folder = [] {
    const std::string res = Folder() + "/res";
    std::filesystem::create_directories(res);
    return res;
  }();
  return folder;
}

void BM_StartUpShutDown(benchmark::State& state) {
  for (auto _ : state) {
    KOB::Errors errors = Initialize({Wide(Resources())}, L"", nullptr);
    if (!errors.empty()) {
      state.SkipWithError(("start-up failed: " + errors.back().GetCode()).c_str());
      return;
    }
    errors = UnInitialize();
    if (!errors.empty()) {
      state.SkipWithError("shut-down failed");
      return;
    }
  }
}
BENCHMARK(BM_StartUpShutDown)->Unit(benchmark::kMillisecond);

void BM_FcList(benchmark::State& state) {
  for (auto _ : state)
    if (std::system("fc-list >/dev/null 2>&1") != 0) {
      state.SkipWithError("fc-list failed");
      return;
    }
}
BENCHMARK(BM_FcList)->Unit(benchmark::kMillisecond);

const std::string& TextFile(int which) { return which == 0 ? kGeoTopo : BigFile(); }

void BM_EngineText(benchmark::State& state) {
  const std::string path = TextFile(static_cast<int>(state.range(0)));
  if (path.empty() || !std::filesystem::exists(path)) {
    state.SkipWithError("input missing");
    return;
  }
  BenchSupport::EngineScope engine(Resources());
  if (!engine.ok) {
    state.SkipWithError(engine.error.c_str());
    return;
  }
  const std::string out = Folder() + "/engine.txt";
  for (auto _ : state) {
    std::filesystem::remove(out);
    MUZ::DAL::Core::Settings settings;
    auto file = std::make_shared<MUZ::IO::File>(Wide(path), false, true);
    PDF::Document doc(Options(), std::make_shared<MUZ::DAL::Document>(file, nullptr, settings, nullptr), false,
                      nullptr);
    doc.Select();
    doc.ConvertToTXT(Wide(out), nullptr);
  }
}
BENCHMARK(BM_EngineText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void RunTool(benchmark::State& state, const std::string& tool, const std::string& command) {
  const std::string path = TextFile(static_cast<int>(state.range(0)));
  if (!HaveTool(tool) || path.empty()) {
    state.SkipWithError((tool + " or its input is missing").c_str());
    return;
  }
  for (auto _ : state)
    if (std::system((command + " " + Quote(path) + " >/dev/null 2>&1").c_str()) != 0 && tool == "pdftotext") {
      state.SkipWithError((tool + " failed").c_str());
      return;
    }
}

void BM_Pdftotext(benchmark::State& state) {
  RunTool(state, "pdftotext", "sh -c 'pdftotext \"$0\" -' ");
}
BENCHMARK(BM_Pdftotext)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MutoolText(benchmark::State& state) {
  RunTool(state, "mutool", "mutool draw -F txt -o /dev/null");
}
BENCHMARK(BM_MutoolText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace EngineBenchNs
} // namespace WRT
} // namespace Brevanteclor

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(Brevanteclor::WRT::EngineBenchNs::Folder(), ignored);
  return 0;
}
