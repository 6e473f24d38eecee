// Applying a finalized table template to a generated 200-page recurring
// report (wrtprobe template apply: the template loaded, every page captured
// and matched, the tables added) beside pdftotext -bbox-layout of the same
// file, in one run. Wall time and peak resident memory of each child process.
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace TemplateBenchNs {

const std::string kProbe = TOVI_BIN_DIR "/wrtprobe";
const std::string kTools = TOVI_SOURCE_DIR "/tests/tools";

// The report and its finalized template, learnt from pages 1 and 2 as the
// template check does; empty when a step fails.
struct Inputs {
  std::string pdf, finalized;
};

const Inputs& Made() {
  static const Inputs inputs = [] {
    char pattern[] = "/tmp/templatebench-XXXXXX";
    const char* made = mkdtemp(pattern);
    const std::string dir = made ? made : "/tmp";
    Inputs in{dir + "/report.pdf", dir + "/final.xml"};
    const std::string learnt = dir + "/ledger.xml";
    const std::string make = "python3 '" + kTools + "/make_report_fixture.py' '" + in.pdf + "' 200";
    // Header top and Total bottom of pages 1 and 2 from pdftotext, as the check reads them.
    const std::string learn =
        "python3 -c \"import sys; sys.path.insert(0, '" + kTools +
        "'); from templates_check import words_by_page, ledger_band; p = words_by_page('" + in.pdf +
        "'); print(' '.join('--sample %d:%g,%g' % (n + 1, *ledger_band(p[n])) for n in (0, 1)))\"";
    if (std::system(make.c_str()) != 0)
      return Inputs{};
    FILE* pipe = popen(learn.c_str(), "r");
    char samples[512] = {0};
    const bool read = pipe && fgets(samples, sizeof samples, pipe);
    if (pipe)
      pclose(pipe);
    if (!read)
      return Inputs{};
    std::string s(samples);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
      s.pop_back();
    const std::string run = "'" + kProbe + "' template learn '" + in.pdf + "' --kind Ledger --seldist 12,30 " + s +
                            " --out '" + learnt + "' && '" + kProbe + "' template resave '" + learnt + "' '" +
                            in.finalized + "' --finalize";
    return std::system(run.c_str()) == 0 ? in : Inputs{};
  }();
  return inputs;
}

void Run(benchmark::State& state, std::vector<std::string> args) {
  const Inputs& in = Made();
  if (in.pdf.empty()) {
    state.SkipWithError("inputs missing");
    return;
  }
  for (std::string& a : args)
    a = a == "FILE" ? in.pdf : a == "TEMPLATE" ? in.finalized : a;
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

void BM_TemplateApply(benchmark::State& state) { Run(state, {kProbe, "template", "apply", "FILE", "TEMPLATE"}); }
void BM_PdftotextBBoxLayout(benchmark::State& state) { Run(state, {"pdftotext", "-bbox-layout", "FILE", "/dev/null"}); }

BENCHMARK(BM_TemplateApply)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_PdftotextBBoxLayout)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace TemplateBenchNs

BENCHMARK_MAIN();
