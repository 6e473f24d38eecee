// Opening, reading and saving a large file, side by side with qpdf on the same
// file in the same run. The file is built at start from the sample corpus:
// every unencrypted, undamaged sample once (45 pages), then that file repeated
// with qpdf --empty --pages until it has 5,040 pages; a second copy packs the
// objects into object streams. qpdf shares what the repeated pages share, so
// the files hold about 10,800 objects.
//
// Figures: open + read every object (and the same with every stream decoded),
// open + full save into a new file; qpdf --check (which parses and decodes
// everything) and qpdf IN OUT (a full rewrite) run as child processes. At the
// end the ratios ours / qpdf are printed; below 1 means we are faster.
#include "common/Errors.h"
#include "pdf/cos/Document.h"
#include "tests/pdf/cos/ContentCorpus.h"
#include "tests/pdf/cos/file/DocumentProbe.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace FileBenchNs {

namespace CC = ContentCorpus;
namespace DP = DocumentProbe;

struct BigFiles {
  std::string folder;
  std::vector<std::string> paths; // [0] classic table, [1] object streams
  std::vector<std::string> labels;
};

BigFiles& Files() {
  static BigFiles files;
  return files;
}

bool MakeBigFiles() {
  BigFiles& files = Files();
  if (!CC::HaveTool("qpdf")) {
    std::cerr << "qpdf is not installed\n";
    return false;
  }
  std::string pattern = "/tmp/tovi-filebench-XXXXXX";
  if (!mkdtemp(&pattern[0]))
    return false;
  files.folder = pattern;
  const std::string corpus = std::string(TOVI_CORPUS_DIR) + "/sample-files";
  std::string command = "qpdf --empty --pages";
  for (const std::string& file : CC::ListPdfs(corpus)) {
    // Left out: the encrypted sample, the damaged one, and three that are
    // mostly one big image.
    if (file.find("password") != std::string::npos || file.compare(0, 4, "017-") == 0 ||
        file.compare(0, 4, "018-") == 0 || file.compare(0, 4, "023-") == 0 || file.compare(0, 4, "009-") == 0)
      continue;
    command += " " + CC::Quote(corpus + "/" + file);
  }
  const std::string base = files.folder + "/base.pdf";
  command += " -- " + CC::Quote(base);
  int status = 0;
  CC::Run(command, status);
  if (status != 0 && status != 3)
    return false;
  const int pagesPerBase = std::stoi(CC::Run("qpdf --show-npages " + CC::Quote(base), status));
  const int repeats = (5000 + pagesPerBase - 1) / pagesPerBase;
  command = "qpdf --empty --pages";
  for (int i = 0; i < repeats; ++i)
    command += " " + CC::Quote(base);
  const std::string big = files.folder + "/big.pdf";
  command += " -- " + CC::Quote(big);
  CC::Run(command, status);
  if (status != 0 && status != 3)
    return false;
  const std::string packed = files.folder + "/big-objstm.pdf";
  CC::Run("qpdf --object-streams=generate " + CC::Quote(big) + " " + CC::Quote(packed), status);
  if (status != 0 && status != 3)
    return false;
  files.paths = {big, packed};
  files.labels = {"classic", "objstm"};
  for (size_t i = 0; i < files.paths.size(); ++i) {
    std::cerr << files.labels[i] << ": "
              << std::stoi(CC::Run("qpdf --show-npages " + CC::Quote(files.paths[i]), status)) << " pages, "
              << std::filesystem::file_size(files.paths[i]) << " bytes\n";
  }
  return true;
}

// Open + read every object (decoding every stream when decode is set).
size_t OpenAndReadAll(const std::string& path, bool decode) {
  const DP::Opened opened = DP::Open(path, "", false);
  std::vector<COS::ObjID> ids;
  opened.document->GetExistingIndirectObjects(ids, 0, 0);
  size_t bytes = 0;
  for (const COS::ObjID& id : ids) {
    COS::ObjectPtr object = opened.document->GetObject(id);
    if (decode && object->type == COS::Object::Type::Stream) {
      try {
        opened.document->DecodeIndirectObject(*object);
      } catch (const KOB::Errors&) {
        // image filters this layer does not decode
      }
    }
    bytes += object->text.size();
  }
  return bytes;
}

void BM_OpenReadAll(benchmark::State& state) {
  const std::string path = Files().paths[static_cast<size_t>(state.range(0))];
  state.SetLabel(Files().labels[static_cast<size_t>(state.range(0))]);
  size_t bytes = 0;
  try {
    for (auto _ : state)
      bytes += OpenAndReadAll(path, false);
  } catch (const KOB::Errors& errors) {
    state.SkipWithError(DP::CodeOf(errors).c_str());
  }
  benchmark::DoNotOptimize(bytes);
}

void BM_OpenReadDecodeAll(benchmark::State& state) {
  const std::string path = Files().paths[static_cast<size_t>(state.range(0))];
  state.SetLabel(Files().labels[static_cast<size_t>(state.range(0))]);
  size_t bytes = 0;
  try {
    for (auto _ : state)
      bytes += OpenAndReadAll(path, true);
  } catch (const KOB::Errors& errors) {
    state.SkipWithError(DP::CodeOf(errors).c_str());
  }
  benchmark::DoNotOptimize(bytes);
}

void BM_OpenFullSave(benchmark::State& state) {
  const std::string path = Files().paths[static_cast<size_t>(state.range(0))];
  state.SetLabel(Files().labels[static_cast<size_t>(state.range(0))]);
  const std::string out = Files().folder + "/ours-out.pdf";
  try {
    for (auto _ : state) {
      const DP::Opened opened = DP::Open(path, "", false);
      DP::SaveFull(opened, out);
    }
  } catch (const KOB::Errors& errors) {
    state.SkipWithError(DP::CodeOf(errors).c_str());
  }
}

void RunQpdf(benchmark::State& state, const std::string& command) {
  for (auto _ : state) {
    const int status = std::system(command.c_str());
    if (status != 0 && WEXITSTATUS(status) != 3) {
      state.SkipWithError(("qpdf failed: " + command).c_str());
      break;
    }
  }
}

void BM_QpdfCheck(benchmark::State& state) {
  const std::string path = Files().paths[static_cast<size_t>(state.range(0))];
  state.SetLabel(Files().labels[static_cast<size_t>(state.range(0))]);
  RunQpdf(state, "qpdf --check " + CC::Quote(path) + " >/dev/null 2>&1");
}

void BM_QpdfRewrite(benchmark::State& state) {
  const std::string path = Files().paths[static_cast<size_t>(state.range(0))];
  state.SetLabel(Files().labels[static_cast<size_t>(state.range(0))]);
  RunQpdf(state, "qpdf " + CC::Quote(path) + " " + CC::Quote(Files().folder + "/qpdf-out.pdf") + " >/dev/null 2>&1");
}

// Console output as usual, and the real time per iteration of every run kept
// for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (!run.error_occurred && run.iterations > 0)
        seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
  }
  std::map<std::string, double> seconds;
};

void PrintRatios(const RatioReporter& reporter) {
  const auto find = [&](const std::string& prefix, int file) {
    // Names look like "Brevanteclor::...::BM_OpenReadAll/0/real_time".
    const std::string key = "::" + prefix + "/" + std::to_string(file) + "/";
    for (const auto& item : reporter.seconds)
      if (item.first.find(key) != std::string::npos)
        return item.second;
    return 0.0;
  };
  std::printf("\nratios ours / qpdf (below 1: faster than qpdf)\n");
  for (int file = 0; file < 2; ++file) {
    const double open = find("BM_OpenReadAll", file), decode = find("BM_OpenReadDecodeAll", file),
                 save = find("BM_OpenFullSave", file), check = find("BM_QpdfCheck", file),
                 rewrite = find("BM_QpdfRewrite", file);
    std::printf("%-8s open+read %.3f s, open+read+decode %.3f s vs qpdf --check %.3f s: %.3f / %.3f\n",
                Files().labels[static_cast<size_t>(file)].c_str(), open, decode, check, check > 0 ? open / check : 0.0,
                check > 0 ? decode / check : 0.0);
    std::printf("%-8s open+full save %.3f s vs qpdf IN OUT %.3f s: %.3f\n",
                Files().labels[static_cast<size_t>(file)].c_str(), save, rewrite, rewrite > 0 ? save / rewrite : 0.0);
  }
}

} // namespace FileBenchNs
} // namespace MUZ
} // namespace Brevanteclor

BENCHMARK(Brevanteclor::MUZ::FileBenchNs::BM_OpenReadAll)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Brevanteclor::MUZ::FileBenchNs::BM_OpenReadDecodeAll)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Brevanteclor::MUZ::FileBenchNs::BM_OpenFullSave)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Brevanteclor::MUZ::FileBenchNs::BM_QpdfCheck)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Brevanteclor::MUZ::FileBenchNs::BM_QpdfRewrite)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
  namespace FB = Brevanteclor::MUZ::FileBenchNs;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  int result = 0;
  try {
    Brevanteclor::MUZ::DocumentProbe::ToolLibrary library;
    if (!FB::MakeBigFiles()) {
      std::cerr << "could not build the large file\n";
      result = 1;
    } else {
      FB::RatioReporter reporter;
      benchmark::RunSpecifiedBenchmarks(&reporter);
      FB::PrintRatios(reporter);
    }
  } catch (const Brevanteclor::KOB::Errors& errors) {
    std::cerr << "cannot start the object layer: " << errors.size() << " errors\n";
    result = 1;
  }
  benchmark::Shutdown();
  std::error_code ignored;
  if (!FB::Files().folder.empty())
    std::filesystem::remove_all(FB::Files().folder, ignored);
  return result;
}
