// Building every typed object of a real file: the corpus file with the most
// indirect objects is opened once per iteration and every object reachable
// from its catalog is built through its class (the document walk of the
// probe). Reports typed objects built per second ("items_per_second").
#include "common/Errors.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/DocumentWalk.h"
#include "pdf/adp/Module.h"
#include "pdf/io/File.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace TypedWalkBenchNs {

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::unique_ptr<ADP::Document> Open(const std::string& path) {
  IO::Stream::Ptr file = std::make_shared<IO::File>(Wide(path), false, true);
  return std::make_unique<ADP::Document>(file, nullptr, 0, nullptr);
}

std::string& Chosen() {
  static std::string path;
  return path;
}

// The unencrypted corpus file with the most indirect objects.
bool Choose() {
  size_t most = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TOVI_CORPUS_DIR)) {
    if (entry.path().extension() != ".pdf")
      continue;
    try {
      const size_t count = Open(entry.path().string())->GetObjectCount();
      if (count > most) {
        most = count;
        Chosen() = entry.path().string();
      }
    } catch (const KOB::Errors&) {
      // encrypted or unreadable: not a candidate
    }
  }
  return most > 0;
}

void BM_BuildEveryTypedObject(benchmark::State& state) {
  uint64_t built = 0;
  for (auto _ : state) {
    std::unique_ptr<ADP::Document> document = Open(Chosen());
    ADP::DocumentWalk walk(*document);
    walk.Run();
    if (!walk.GetFailures().empty()) {
      state.SkipWithError("an object failed to build");
      return;
    }
    built += walk.GetBuilt();
  }
  state.SetItemsProcessed(static_cast<int64_t>(built));
}

} // namespace TypedWalkBenchNs
} // namespace MUZ
} // namespace Brevanteclor

BENCHMARK(Brevanteclor::MUZ::TypedWalkBenchNs::BM_BuildEveryTypedObject)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  namespace TW = Brevanteclor::MUZ::TypedWalkBenchNs;
  namespace ADP = Brevanteclor::MUZ::ADP;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  char pattern[] = "/tmp/tovi-walkbench-XXXXXX";
  if (!mkdtemp(pattern))
    return 1;
  const std::string temp = pattern;
  int result = 0;
  const Brevanteclor::KOB::Errors errors = ADP::Initialize({TW::Wide(temp)}, TW::Wide(temp), nullptr);
  if (!errors.empty()) {
    std::cerr << "cannot start the typed object model\n";
    result = 1;
  } else if (!TW::Choose()) {
    std::cerr << "no readable corpus file\n";
    result = 1;
  } else {
    std::cerr << "file: " << TW::Chosen() << "\n";
    benchmark::RunSpecifiedBenchmarks();
  }
  if (errors.empty())
    ADP::UnInitialize();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(temp, ignored);
  return result;
}
