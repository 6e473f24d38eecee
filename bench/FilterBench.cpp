// Flate decoding throughput: our FlateDecode (through the shared scratch
// buffer, copied once into the caller's string) side by side with a plain
// zlib inflate loop, zpipe style, that inflates the same stream into a string
// in 256 KiB steps. The data is every stream of the sample corpus, decoded and
// joined, repeated to 64 MiB and compressed at zlib's default level. At the end
// the ratio ours / zlib is printed (1.0 means as fast as zlib itself; the aim
// is below 1.1).
#include "common/Errors.h"
#include "pdf/cos/filter/Flate.h"
#include "tests/pdf/cos/ContentCorpus.h"
#include "tests/pdf/cos/file/StreamProbe.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace FilterBenchNs {

struct Sample {
  std::string plain;
  std::string zipped;
};

Sample& Data() {
  static Sample sample;
  return sample;
}

bool MakeData() {
  Sample& sample = Data();
  const std::string folder = std::string(TOVI_CORPUS_DIR) + "/sample-files";
  for (const std::string& name : ContentCorpus::ListPdfs(folder)) {
    try {
      const DocumentProbe::Opened opened =
          DocumentProbe::Open(folder + "/" + name, ContentCorpus::PasswordFor(name), false);
      StreamProbe::ForEachStream(*opened.document, [&](const StreamProbe::Entry&, const std::string& data) {
        sample.plain += data;
      });
    } catch (const KOB::Errors&) {
      // a file we cannot open adds nothing
    }
  }
  if (sample.plain.empty())
    return false;
  const std::string once = sample.plain;
  while (sample.plain.size() < (size_t(64) << 20))
    sample.plain += once;
  sample.zipped = sample.plain;
  COS::Filter::FlateEncode(sample.zipped);
  return true;
}

// The plain zlib loop: inflate into a fixed step of the output string until
// the end marker, growing the string as zpipe writes chunk after chunk.
std::string ZlibInflate(const std::string& zipped) {
  const size_t step = 256 * 1024;
  std::string out;
  z_stream zs = z_stream();
  if (inflateInit(&zs) != Z_OK)
    return out;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zipped.data()));
  zs.avail_in = static_cast<uInt>(zipped.size());
  int result = Z_OK;
  size_t used = 0;
  while (result != Z_STREAM_END) {
    out.resize(used + step);
    zs.next_out = reinterpret_cast<Bytef*>(&out[used]);
    zs.avail_out = static_cast<uInt>(step);
    result = inflate(&zs, Z_NO_FLUSH);
    used += step - zs.avail_out;
    if (result != Z_OK && result != Z_STREAM_END)
      break;
  }
  inflateEnd(&zs);
  out.resize(used);
  return out;
}

void BM_FlateDecodeOurs(benchmark::State& state) {
  for (auto _ : state) {
    std::string data = Data().zipped;
    COS::Filter::FlateDecode(data);
    if (data.size() != Data().plain.size())
      state.SkipWithError("wrong size");
    benchmark::DoNotOptimize(data.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Data().plain.size()));
}

void BM_FlateDecodeZlibLoop(benchmark::State& state) {
  for (auto _ : state) {
    std::string copy = Data().zipped; // the same input copy ours pays for
    std::string data = ZlibInflate(copy);
    if (data.size() != Data().plain.size())
      state.SkipWithError("wrong size");
    benchmark::DoNotOptimize(data.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Data().plain.size()));
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> seconds; // real time per iteration
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
};

} // namespace FilterBenchNs
} // namespace MUZ
} // namespace Brevanteclor

BENCHMARK(Brevanteclor::MUZ::FilterBenchNs::BM_FlateDecodeOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Brevanteclor::MUZ::FilterBenchNs::BM_FlateDecodeZlibLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  namespace FB = Brevanteclor::MUZ::FilterBenchNs;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  int result = 0;
  try {
    Brevanteclor::MUZ::DocumentProbe::ToolLibrary library;
    if (!FB::MakeData()) {
      std::cerr << "no sample data\n";
      result = 1;
    } else {
      std::printf("%zu bytes decoded from %zu compressed\n", FB::Data().plain.size(), FB::Data().zipped.size());
      FB::RatioReporter reporter;
      benchmark::RunSpecifiedBenchmarks(&reporter);
      double ours = 0, zlib = 0;
      for (const auto& item : reporter.seconds) {
        if (item.first.find("Ours") != std::string::npos)
          ours = item.second;
        else if (item.first.find("ZlibLoop") != std::string::npos)
          zlib = item.second;
      }
      const double mb = double(FB::Data().plain.size()) / 1e6;
      if (ours > 0 && zlib > 0)
        std::printf("\nFlate decode: ours %.0f MB/s, zlib loop %.0f MB/s, ratio ours/zlib time %.3f\n", mb / ours,
                    mb / zlib, ours / zlib);
    }
  } catch (const Brevanteclor::KOB::Errors& errors) {
    std::cerr << "cannot start the object layer: " << errors.size() << " errors\n";
    result = 1;
  }
  benchmark::Shutdown();
  return result;
}
