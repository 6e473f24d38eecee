// Operators per second for the content streams of the largest corpus file
// (by bytes on disk): its page, form and glyph content streams, decoded once
// through the library's file layer, then
// - the factory alone: plain operators (tokenised beforehand) made typed;
// - reading: tokeniser, inline-image decoder, factory, placement of painting
//   operators and the clone into the list;
// - writing typed lists back into content bytes;
// - cloning every operator of the lists.
// Each reports "operators/s" (operators handled per second of wall time).
#include "common/Errors.h"
#include "pdf/adp/content/Operator.h"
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
#include <filesystem>
#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace ContentOperatorsBenchNs {

namespace AC = ADP::Content;
namespace CCS = CorpusContentStreams;

// Measures how fast content operators are made typed, read, written and cloned, using the streams
// of one PDF file. Prepare chooses the file, decodes each content stream and stores it in three
// forms: bytes, plain operators and typed operators, matched by index. Each benchmark starts from
// the form it needs, so earlier stages stay out of its time. All of them share one static Source,
// whose two operator totals are the bases of the reported rates. The object layer has to be
// started before the file is opened.
struct Source {
  std::string path;
  PDFVersion version = PDF_1_7;
  std::vector<std::string> streams;           // decoded
  std::vector<COS::Content::Operators> plain; // tokenised
  std::vector<std::unique_ptr<AC::Operators>> typed;
  size_t operators = 0; // typed operators in all lists
  size_t plainOperators = 0;
  std::string folder;
};

Source& GetSource() {
  static Source source;
  return source;
}

// Multiplies one pass by the number of passes and lets the library divide by the time: 5,000
// operators in 20 passes lasting 2 seconds give 50,000 a second. The second counter is the plain
// size of one pass.
void Rate(benchmark::State& state, size_t perIteration) {
  state.counters["operators/s"] = benchmark::Counter(
      static_cast<double>(perIteration) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["operators"] = static_cast<double>(perIteration);
}

void BM_Factory(benchmark::State& state) {
  const Source& source = GetSource();
  size_t made = 0;
  for (auto _ : state) {
    for (const COS::Content::Operators& list : source.plain)
      for (const COS::Content::Operator& op : list) {
        // A new vector for each plain operator, as Create delivers its results through a list and
        // not as one return value.
        std::vector<std::unique_ptr<AC::Operator>> out;
        // The try block surrounds a single operator, so one that throws does not stop the rest of
        // its list.
        try {
          AC::Operator::Create(op, source.version, false, out);
        } catch (const KOB::Errors&) {
          // what the reader keeps unrecognised; counted all the same
        }
        made += out.size();
      }
  }
  benchmark::DoNotOptimize(made);
  // Rated by the operators put in, not by made, which depends on how many typed ones came out.
  Rate(state, source.plainOperators);
}

void BM_Read(benchmark::State& state) {
  const Source& source = GetSource();
  size_t read = 0;
  for (auto _ : state) {
    for (const std::string& data : source.streams) {
      AC::Operators list;
      // Starts from bytes, so unlike BM_Factory this includes tokenising. The list is also
      // destroyed inside the loop, and that time counts.
      AC::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), source.version, false, list);
      read += list.size();
    }
  }
  benchmark::DoNotOptimize(read);
  Rate(state, source.operators);
}

void BM_Write(benchmark::State& state) {
  Source& source = GetSource();
  size_t bytes = 0;
  for (auto _ : state) {
    for (const std::unique_ptr<AC::Operators>& list : source.typed) {
      std::string out;
      // Writes into a string that is new for each list, with default-constructed compression
      // settings.
      AC::WriteOperators(*list, source.version, COS::Compression(), std::make_shared<IO::StringBuffer>(out));
      bytes += out.size();
    }
  }
  benchmark::DoNotOptimize(bytes);
  Rate(state, source.operators);
}

void BM_Clone(benchmark::State& state) {
  const Source& source = GetSource();
  size_t cloned = 0;
  for (auto _ : state) {
    for (const std::unique_ptr<AC::Operators>& list : source.typed)
      for (const AC::Operator* op : *list) {
        // Clone hands over ownership, and the copy is freed at the end of each step, so the figure
        // covers copying and destroying.
        std::unique_ptr<AC::Operator> copy(op->Clone());
        // Adds 1 or 0 by the copy's type, which makes the clone a used result.
        cloned += copy->GetType() != AC::OP_Null;
      }
  }
  benchmark::DoNotOptimize(cloned);
  Rate(state, source.operators);
}

bool Prepare() {
  Source& source = GetSource();
  std::string pattern = "/tmp/tovi-bench-XXXXXX";
  if (!mkdtemp(&pattern[0]))
    return false;
  source.folder = pattern;
  // Must come before any document is opened. The scratch folder serves both as the one entry of
  // the folder list and as the second path.
  const KOB::Errors started = COS::Initialize({CCS::WidePath(source.folder)}, CCS::WidePath(source.folder), nullptr, 0);
  if (!started.empty()) {
    std::cerr << "the object layer did not start\n";
    return false;
  }
  uintmax_t largest = 0;
  for (const std::string& path : CCS::ListPdfs(std::string(TOVI_CORPUS_DIR))) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    // Strictly greater, starting from 0: empty files are never chosen and the first of equals
    // stays. Sizes 300, 900, 900 select the second path. A file whose size cannot be read is
    // passed over.
    if (!error && size > largest) {
      largest = size;
      source.path = path;
    }
  }
  if (source.path.empty())
    return false;
  try {
    std::unique_ptr<COS::Document> document = CCS::Open(source.path, false);
    // The document's own version replaces the default and is then used for reading, for the
    // factory and for writing alike.
    source.version = static_cast<PDFVersion>(document->GetFormat().Version);
    for (const CCS::Found& found : CCS::Find(*document)) {
      // A copy of the object, so the decoded text is put into this copy and can later be moved out
      // of it.
      COS::Object object = *document->GetObject(found.id);
      if (object.type != COS::Object::Type::Stream)
        continue;
      // Needed before either reader runs, as both take object.text as plain content bytes.
      document->DecodeIndirectObject(object);
      COS::Content::Operators plain;
      COS::Content::Reader reader(std::make_shared<IO::ConstStringBuffer>(object.text), source.version, false);
      reader.Enumerate(plain);
      std::unique_ptr<AC::Operators> list(new AC::Operators);
      AC::ReadOperators(std::make_shared<IO::ConstStringBuffer>(object.text), source.version, false, *list);
      // Both sizes are taken before the lists are moved away. The text likewise moves only now,
      // after the two readers have gone through it.
      source.plainOperators += plain.size();
      source.operators += list->size();
      source.streams.push_back(std::move(object.text));
      source.plain.push_back(std::move(plain));
      source.typed.push_back(std::move(list));
    }
  } catch (const KOB::Errors& errors) {
    std::cerr << "cannot read " << source.path << ": " << errors.back().GetCode() << "\n";
    // One stream that throws ends the whole preparation, and main then stops without running a
    // benchmark.
    return false;
  }
  std::cerr << source.path << " (" << largest << " bytes): " << source.streams.size() << " content streams, "
            << source.plainOperators << " plain operators, " << source.operators << " typed operators\n";
  return !source.streams.empty();
}

} // namespace ContentOperatorsBenchNs
} // namespace MUZ
} // namespace Brevanteclor

BENCHMARK(Brevanteclor::MUZ::ContentOperatorsBenchNs::BM_Factory)->Unit(benchmark::kMillisecond);
BENCHMARK(Brevanteclor::MUZ::ContentOperatorsBenchNs::BM_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(Brevanteclor::MUZ::ContentOperatorsBenchNs::BM_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Brevanteclor::MUZ::ContentOperatorsBenchNs::BM_Clone)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  namespace NS = Brevanteclor::MUZ::ContentOperatorsBenchNs;
  if (!NS::Prepare())
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The typed operators are destroyed while the object layer is still running; the static Source
  // would otherwise hold them until after main returns.
  NS::GetSource().typed.clear();
  Brevanteclor::MUZ::COS::UnInitialize();
  std::error_code ignored;
  // The folder name is still there, since only the typed lists were cleared. A failed removal
  // leaves the exit code at 0.
  std::filesystem::remove_all(NS::GetSource().folder, ignored);
  return 0;
}
