// What typing a content stream costs: every content stream of the sample
// corpus (found and decoded through the library's own file layer) read by the
// plain tokenizer into plain operators, the same streams read into typed
// operator lists (factory, placement of painting operators, clone into the
// list), and typed lists written back into content bytes.
#include "common/Errors.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/ContentOperators.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/cos/Library.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"
#include "tests/pdf/adp/content/CorpusContentStreams.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace TypedContentBenchNs {

namespace AC = ADP::Content;
namespace CCS = CorpusContentStreams;

// Measures reading PDF content streams as plain operators, reading them as typed operators, and
// writing the typed ones back. PrepareCorpus runs once before the benchmarks, decoding every
// stream it can find into one static Corpus and parsing each into a typed list. The read
// benchmarks then parse the decoded bytes again on each pass, while the write benchmark serializes
// the lists already made. File access and decoding therefore stay out of the timings. The object
// library has to be running from the first document opened until the typed lists are cleared.
struct Stream {
  std::string data; // decoded
  PDFVersion version;
};

// streams and typed run in parallel: typed[i] was parsed from streams[i], and writing relies on
// this to pair a list with its version. bytes and operators are totals over both, added up while
// loading.
struct Corpus {
  std::vector<Stream> streams;
  std::vector<std::unique_ptr<AC::Operators>> typed;
  int64_t bytes = 0;
  size_t operators = 0;
  std::string folder;
};

// The static lives until after main returns, which is why main empties the typed lists itself
// before stopping the library.
Corpus& GetCorpus() {
  static Corpus corpus;
  return corpus;
}

void BM_PlainRead(benchmark::State& state) {
  const Corpus& corpus = GetCorpus();
  size_t operators = 0;
  for (auto _ : state) {
    for (const Stream& s : corpus.streams) {
      COS::Content::Reader reader(std::make_shared<IO::ConstStringBuffer>(s.data), s.version, false);
      // A new list for each stream puts building and destroying the operators inside the measured
      // time, as in the typed read.
      COS::Content::Operators list;
      reader.Enumerate(list);
      operators += list.size();
    }
  }
  // Using the count keeps the compiler from dropping the parse as unused work.
  benchmark::DoNotOptimize(operators);
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
  // This is the total counted by the typed parse during loading, not the count from this loop,
  // which grows with every iteration.
  state.counters["operators"] = static_cast<double>(corpus.operators);
}

void BM_TypedRead(benchmark::State& state) {
  const Corpus& corpus = GetCorpus();
  size_t operators = 0;
  for (auto _ : state) {
    for (const Stream& s : corpus.streams) {
      AC::Operators list;
      AC::ReadOperators(std::make_shared<IO::ConstStringBuffer>(s.data), s.version, false, list);
      operators += list.size();
    }
  }
  benchmark::DoNotOptimize(operators);
  state.SetBytesProcessed(state.iterations() * corpus.bytes);
  state.counters["operators"] = static_cast<double>(corpus.operators);
}

void BM_TypedWrite(benchmark::State& state) {
  Corpus& corpus = GetCorpus();
  int64_t written = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < corpus.typed.size(); ++i) {
      std::string out;
      AC::WriteOperators(*corpus.typed[i], corpus.streams[i].version, COS::Compression(),
                         std::make_shared<IO::StringBuffer>(out));
      // The output size is added up over all iterations, so the throughput below is in bytes
      // produced and is not multiplied by the iteration count, unlike in the read benchmarks.
      written += static_cast<int64_t>(out.size());
    }
  }
  state.SetBytesProcessed(written);
}

bool PrepareCorpus() {
  Corpus& corpus = GetCorpus();
  std::string pattern = "/tmp/tovi-bench-XXXXXX";
  if (!mkdtemp(&pattern[0]))
    return false;
  corpus.folder = pattern;
  // The library must be started before any document is opened; the scratch folder serves as both
  // of its folders.
  const KOB::Errors started = COS::Initialize({CCS::WidePath(corpus.folder)}, CCS::WidePath(corpus.folder), nullptr, 0);
  if (!started.empty()) {
    std::cerr << "the object layer did not start\n";
    return false;
  }
  for (const std::string& path : CCS::ListPdfs(std::string(TOVI_CORPUS_DIR))) {
    try {
      std::unique_ptr<COS::Document> document = CCS::Open(path, false);
      const PDFVersion version = static_cast<PDFVersion>(document->GetFormat().Version);
      for (const CCS::Found& found : CCS::Find(*document)) {
        // This is a copy, so decoding it and moving its text out below leave the document's own
        // object alone.
        COS::Object object = *document->GetObject(found.id);
        if (object.type != COS::Object::Type::Stream)
          continue;
        // Decoding comes before parsing, so that the tokenizer sees operators and not compressed
        // bytes.
        document->DecodeIndirectObject(object);
        std::unique_ptr<AC::Operators> list(new AC::Operators);
        // Parsing comes before the two push_back calls, so a stream that throws here is added to
        // neither vector and the indexes stay matched.
        AC::ReadOperators(std::make_shared<IO::ConstStringBuffer>(object.text), version, false, *list);
        corpus.operators += list->size();
        // The size has to be read before the next line moves the text away.
        corpus.bytes += static_cast<int64_t>(object.text.size());
        corpus.streams.push_back({std::move(object.text), version});
        corpus.typed.push_back(std::move(list));
      }
    } catch (const KOB::Errors&) {
      // Streams already taken from this file stay in the corpus; only the failing one and those
      // after it are left out.
      std::cerr << "left out: " << path << "\n";
    }
  }
  std::cerr << corpus.streams.size() << " content streams, " << corpus.bytes << " bytes, " << corpus.operators
            << " operators\n";
  return !corpus.streams.empty();
}

} // namespace TypedContentBenchNs
} // namespace MUZ
} // namespace Brevanteclor

// No iteration count is fixed, so the library repeats each benchmark until its timing is steady
// enough.
BENCHMARK(Brevanteclor::MUZ::TypedContentBenchNs::BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(Brevanteclor::MUZ::TypedContentBenchNs::BM_TypedRead)->Unit(benchmark::kMillisecond);
BENCHMARK(Brevanteclor::MUZ::TypedContentBenchNs::BM_TypedWrite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  namespace NS = Brevanteclor::MUZ::TypedContentBenchNs;
  if (!NS::PrepareCorpus())
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The typed operators are destroyed while the library is still up, and the folder is removed
  // only after it has stopped.
  NS::GetCorpus().typed.clear();
  Brevanteclor::MUZ::COS::UnInitialize();
  std::error_code ignored;
  std::filesystem::remove_all(NS::GetCorpus().folder, ignored);
  return 0;
}
