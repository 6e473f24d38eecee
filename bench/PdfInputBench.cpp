// The engine's PDF input beside the peers: the characters of every page of
// GeoTopo (117 pages) and of a 5,000-page file made from it, collected by the
// page drawer (all pages in one process), by pdftotext -raw and by mutool
// draw -F stext, in one run. Time per run; peak resident memory in kB
// (the engine's process, the peers' children through /usr/bin/time).
// Beside them, a generated page of a coloured table (each cell's box filled,
// then its text, cell after cell: every glyph lies under the later cells'
// fills' reach), drawn and tokenized by the engine and read by
// pdftotext -layout, by the table's columns (five times as many rows).
#include "bench/GeneratedPages.h"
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
    PDF::Document doc(options, pdf, false, nullptr);
    DrawParams params;
    params.images = false;
    params.vectors = false;
    params.formFieldMode = 0;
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

// The coloured table of `columns` columns and five times as many rows.
std::string ColouredTable(int columns) {
  const int rows = 5 * columns;
  const double w = 550.0 / columns, h = 800.0 / rows;
  std::string content;
  char cell[256];
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const double x = 20 + c * w, y = 20 + r * h;
      std::snprintf(cell, sizeof cell,
                    "%.2f 0.8 %.2f rg %.2f %.2f %.2f %.2f re f 0 g BT /F1 %.1f Tf %.2f %.2f Td (R%dC%d) Tj ET\n",
                    0.5 + 0.5 * (c % 2), 0.3 + 0.1 * (r % 5), x, y, w - 1, h - 1, 0.45 * h, x + 1, y + 0.3 * h, r, c);
      content += cell;
    }
  return BenchSupport::WritePdf(Folder(), "table" + std::to_string(columns), content,
                                "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>", {});
}

void BM_EngineColouredTable(benchmark::State& state) {
  const std::string path = ColouredTable(static_cast<int>(state.range(0)));
  BenchSupport::EngineScope engine(TOVI_BIN_DIR "/../res");
  if (!engine.ok) {
    state.SkipWithError(engine.error.c_str());
    return;
  }
  auto file = std::make_shared<MUZ::IO::File>(Wide(path), false, true);
  auto pdf = std::make_shared<MUZ::DAL::Document>(file, nullptr, MUZ::DAL::Core::Settings(), nullptr);
  Options options;
  options.SetPageAutoRotationThreshold(0);
  PDF::Document doc(options, pdf, false, nullptr);
  DrawParams params;
  auto trackers = std::make_shared<FontTrackers>();
  size_t chars = 0;
  for (auto _ : state) {
    chars = 0;
    auto draw = doc.GetPage(1)->CreateDraw();
    auto tokenizer = Draw::DrawAndTokenize(draw, options, trackers, params, nullptr);
    for (Token* t = tokenizer->GetFirstContentToken(); t; t = t->next)
      chars += static_cast<size_t>(t->GetTextLength());
  }
  state.counters["chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_EngineColouredTable)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_PdftotextLayoutColouredTable(benchmark::State& state) {
  const std::string path = ColouredTable(static_cast<int>(state.range(0)));
  const std::string line = "pdftotext -layout " + Quote(path) + " - >/dev/null 2>&1";
  for (auto _ : state)
    if (std::system(line.c_str()) != 0) {
      state.SkipWithError("pdftotext failed");
      return;
    }
}
BENCHMARK(BM_PdftotextLayoutColouredTable)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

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
