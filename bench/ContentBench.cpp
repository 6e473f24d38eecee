// Throughput of the object parser and of the content-stream reader and writer
// over the page content streams of the sample corpus (decoded once at start
// with qpdf), and of single-byte reads through the file and memory streams.
#include "common/Errors.h"
#include "pdf/cos/ContentConsumer.h"
#include "pdf/cos/ContentOperators.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/cos/ContentWriter.h"
#include "pdf/cos/Reader.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/File.h"
#include "pdf/io/StringBuffer.h"
#include "tests/pdf/cos/ContentCorpus.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace ContentBenchNs {

namespace CC = ContentCorpus;

// Measures parsing, writing and byte-wise reading over one set of decoded content streams.
// PrepareCorpus fills the single static Corpus before any benchmark runs, and the benchmarks then
// only work from it. The entries of streams and parsed match by index, and bytes is the total
// length of streams, which serves as the base of the parsing rates. The byte-read benchmarks use
// the same data joined into one file, so the scratch folder has to last until the last benchmark
// is done.
struct Corpus {
  std::vector<std::string> streams; // decoded page content streams
  std::vector<COS::Content::Operators> parsed;
  int64_t bytes = 0;
  std::string folder;
  std::string joinedPath; // all streams in one file, for the file-stream read
};

Corpus &GetCorpus() {
  static Corpus corpus;
  return corpus;
}

// Keeps no operator, so the reader is timed without the cost of storing its results. An operator
// with three operands adds 4: the operands and the operator itself.
struct CountingConsumer : COS::Content::Consumer {
  bool Consume(const COS::Content::Operator &op) override {
    count += op.operands.size() + 1;
    return true;
  }
  size_t count = 0;
};

void BM_ObjectParser(benchmark::State &state) {
  const Corpus &corpus = GetCorpus();
  size_t objects = 0;
  for (auto _ : state) {
    for (const std::string &data : corpus.streams) {
      // Each stream gets a reader of its own, so setting up the reader is timed along with the
      // parsing.
      COS::Reader reader(std::make_shared<IO::ConstStringBuffer>(data), nullptr, PDF_1_7, false);
      // The loop ends at the first null pointer from TryRead.
      while (COS::ObjectPtr object = reader.TryRead(false, false))
        ++objects;
    }
  }
  benchmark::DoNotOptimize(objects);
  // The rate rests on decoded bytes: 3 passes over 2,000,000 bytes count as 6,000,000.
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
}

void BM_ContentReader(benchmark::State &state) {
  const Corpus &corpus = GetCorpus();
  CountingConsumer consumer;
  for (auto _ : state) {
    for (const std::string &data : corpus.streams) {
      COS::Content::Reader reader(std::make_shared<IO::ConstStringBuffer>(data), PDF_1_7, false);
      reader.Enumerate(consumer);
    }
  }
  benchmark::DoNotOptimize(consumer.count);
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
}

// Reading into an operator list, as the typed layer does: one deep copy more.
void BM_ContentReaderToList(benchmark::State &state) {
  const Corpus &corpus = GetCorpus();
  size_t operators = 0;
  for (auto _ : state) {
    for (const std::string &data : corpus.streams) {
      COS::Content::Reader reader(std::make_shared<IO::ConstStringBuffer>(data), PDF_1_7, false);
      COS::Content::Operators list;
      // The list itself is the consumer here, taking the place of CountingConsumer in
      // BM_ContentReader; the gap between the two figures is the cost of keeping the operators.
      reader.Enumerate(list);
      operators += list.size();
    }
  }
  benchmark::DoNotOptimize(operators);
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
}

void BM_ContentWriter(benchmark::State &state) {
  Corpus &corpus = GetCorpus();
  int64_t written = 0;
  for (auto _ : state) {
    for (COS::Content::Operators &list : corpus.parsed) {
      std::string out;
      COS::Content::Writer writer(std::make_shared<IO::StringBuffer>(out), PDF_1_7);
      // Here the list drives: it passes its operators to the writer, whose output lands in a
      // string that starts empty for every list.
      list.Enumerate(writer);
      written += static_cast<int64_t>(out.size());
    }
  }
  // Counts the bytes produced, not corpus.bytes, since the written form need not be as long as the
  // source. The sum already covers all passes, so it is not multiplied by the iterations.
  state.SetBytesProcessed(written);
}

// The object parser's access pattern on a file: one byte at a time.
void BM_FileGetChar(benchmark::State &state) {
  const Corpus &corpus = GetCorpus();
  // Opened once, before the loop, so only the reads are timed.
  IO::File file(std::wstring(corpus.joinedPath.begin(), corpus.joinedPath.end()), false, true);
  const int64_t size = file.GetSize();
  unsigned sum = 0;
  for (auto _ : state) {
    // Each byte is added as 0 to 255, and the unsigned sum may wrap without harm; it exists only
    // so that the reads have a used result.
    for (int64_t i = 0; i < size; ++i)
      sum += static_cast<unsigned char>(file.GetChar(i));
  }
  benchmark::DoNotOptimize(sum);
  state.SetBytesProcessed(state.iterations() * size);
}

void BM_MemoryGetChar(benchmark::State &state) {
  const Corpus &corpus = GetCorpus();
  // The same bytes that BM_FileGetChar reads, loaded before timing, so the two figures compare the
  // streams and not the data.
  const std::string joined = CC::ReadFile(corpus.joinedPath);
  IO::ConstStringBuffer memory(joined);
  const IO::InputStream &stream = memory; // through the interface, as parsers call it
  const int64_t size = stream.GetSize();
  unsigned sum = 0;
  for (auto _ : state) {
    for (int64_t i = 0; i < size; ++i)
      sum += static_cast<unsigned char>(stream.GetChar(i));
  }
  benchmark::DoNotOptimize(sum);
  state.SetBytesProcessed(state.iterations() * size);
}

// Returns false when there is nothing to measure: no qpdf, no scratch folder, or not one stream
// that could be parsed.
bool PrepareCorpus() {
  Corpus &corpus = GetCorpus();
  if (!CC::HaveTool("qpdf")) {
    std::cerr << "qpdf is not installed\n";
    return false;
  }
  std::string pattern = "/tmp/tovi-bench-XXXXXX";
  // mkdtemp writes the final name into the string's own buffer, so the string must be modifiable
  // and is read only afterwards.
  if (!mkdtemp(&pattern[0]))
    return false;
  corpus.folder = pattern;
  const CC::Prepared prepared = CC::Prepare(std::string(TOVI_CORPUS_DIR) + "/sample-files", corpus.folder);
  std::string joined;
  for (const CC::ContentStream &cs : prepared.streams) {
    // Only streams that both parsers take whole enter the figures.
    try {
      COS::Content::Reader reader(std::make_shared<IO::ConstStringBuffer>(cs.data), PDF_1_7, false);
      COS::Content::Operators list;
      reader.Enumerate(list);
      COS::Reader objects(std::make_shared<IO::ConstStringBuffer>(cs.data), nullptr, PDF_1_7, false);
      // The objects are dropped; the loop only proves that the parser reaches the end without
      // throwing.
      while (objects.TryRead(false, false)) {
      }
      // Reached only after both parsers have finished. A stream that throws therefore adds nothing
      // to parsed, streams, bytes or joined, and the entries stay in step.
      corpus.parsed.push_back(std::move(list));
    } catch (const KOB::Errors &) {
      std::cerr << "left out: " << cs.file << " object " << cs.object << "\n";
      continue;
    }
    corpus.streams.push_back(cs.data);
    corpus.bytes += static_cast<int64_t>(cs.data.size());
    joined += cs.data;
  }
  corpus.joinedPath = corpus.folder + "/joined.bin";
  CC::WriteFile(corpus.joinedPath, joined);
  std::cerr << corpus.streams.size() << " content streams, " << corpus.bytes << " bytes\n";
  return !corpus.streams.empty();
}

} // namespace ContentBenchNs
} // namespace MUZ
} // namespace Brevanteclor

BENCHMARK(Brevanteclor::MUZ::ContentBenchNs::BM_ObjectParser)->Unit(benchmark::kMillisecond);
BENCHMARK(Brevanteclor::MUZ::ContentBenchNs::BM_ContentReader)->Unit(benchmark::kMillisecond);
BENCHMARK(Brevanteclor::MUZ::ContentBenchNs::BM_ContentReaderToList)->Unit(benchmark::kMillisecond);
BENCHMARK(Brevanteclor::MUZ::ContentBenchNs::BM_ContentWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(Brevanteclor::MUZ::ContentBenchNs::BM_FileGetChar)->Unit(benchmark::kMillisecond);
BENCHMARK(Brevanteclor::MUZ::ContentBenchNs::BM_MemoryGetChar)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the library's own flags from argv, so whatever is left is a
  // mistake. It is reported before the slow decoding of the corpus starts.
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  if (!Brevanteclor::MUZ::ContentBenchNs::PrepareCorpus())
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  // Removed last, because BM_FileGetChar and BM_MemoryGetChar open the joined file on every call.
  // With the error code given, a failed removal does not throw.
  std::filesystem::remove_all(Brevanteclor::MUZ::ContentBenchNs::GetCorpus().folder, ignored);
  return 0;
}
