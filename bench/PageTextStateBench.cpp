// The text of every piece of a page of N text objects ("BT /F1 10 Tf x y Td
// (...) Tj ET", no other text state set; made by
// tests/tools/make_costly_pattern_text_pages.py), read as the window's text
// and form-field code reads it: each piece's state, characters and text.
// N runs 4,000, 8,000, 16,000 and 32,000: the time per block (the counter
// us_per_block) stays level when the cost grows in step with the page.
// The document is opened afresh for each round, so that its content's index
// is built inside the timing.
#include "bench/StartUp.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/text/TextToken.h"
#include "pdf/io/File.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using namespace Brevanteclor;

std::string Scratch() { return BenchSupport::ScratchDir("tovi-pagetextstate"); }

std::string PagePath(int blocks) {
  static const bool made = [] {
    BenchSupport::StartTypedModel(Scratch(), BenchSupport::ModelData::none);
    const std::string command = "/usr/bin/python3 " +
                                BenchSupport::Quoted(TOVI_SOURCE_DIR "/tests/tools/make_costly_pattern_text_pages.py") +
                                " " + BenchSupport::Quoted(Scratch() + "/pages");
    return std::system(command.c_str()) == 0;
  }();
  return made ? Scratch() + "/pages/text-blocks-" + std::to_string(blocks) + ".pdf" : std::string();
}

void ReadPageText(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  const std::string path = PagePath(blocks);
  if (path.empty()) {
    state.SkipWithError("the page generator failed");
    return;
  }
  size_t units = 0, pieces = 0;
  for (auto _ : state) {
    auto document = std::make_shared<MUZ::DAL::Document>(
        std::make_shared<MUZ::IO::File>(std::wstring(path.begin(), path.end()), false, true), nullptr,
        MUZ::DAL::Core::Settings(), nullptr);
    MUZ::DAL::Core::Ptr core = document->GetCore();
    MUZ::DAL::Core::AutoLock lock(core);
    MUZ::DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
    pieces = 0;
    for (const MUZ::DAL::TextToken::Ptr& token : MUZ::DAL::TextToken::List(core, content)) {
      units += token->GetText().size();
      benchmark::DoNotOptimize(token->GetTc());
      ++pieces;
    }
  }
  if (pieces != static_cast<size_t>(blocks)) {
    state.SkipWithError("the page gave another number of pieces");
    return;
  }
  benchmark::DoNotOptimize(units);
  state.counters["us_per_block"] = benchmark::Counter(
      static_cast<double>(blocks) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(ReadPageText)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
