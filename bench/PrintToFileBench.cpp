// Fourteen pages of a real paper (GeoTopo, pages 1-14) printed into a PDF
// file, beside pdftocairo -pdf writing the same pages:
//   Vector: the pages kept as they are, printable annotations drawn in
//           (the road of "Print to File (PDF)" for a PDF document).
// Counters: seconds, the file's size in MB, pdftocairo's seconds and size
// for the same pages as a child process, and the ratio of the two times.
// Aim: at most twice pdftocairo's time, within ten times the source's size.
#include "app/Printing/PrintToPdfFile.h"
#include "app/Common/ErrorTexts.h"
#include "app/Wrappers/PdfDocument.h"
#include "bench/AppBenchMain.h"
#include "bench/ChildProcess.h"
#include "bench/StartUp.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace Brevanteclor;
using namespace Brevanteclor::Vyk;

const std::string& Source() {
  static std::string path;
  if (!path.empty())
    return path;
  const std::string dir = BenchSupport::ScratchDir("tovi-printbench");
  double seconds = 0, mb = 0;
  BenchSupport::RunChild({"qpdf", "--empty", "--pages",
                          std::string(TOVI_CORPUS_DIR) + "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf",
                          "1-14", "--", dir + "/fourteen.pdf"},
                         seconds, mb);
  path = dir + "/fourteen.pdf";
  return path;
}

void Vector(benchmark::State& state) {
  PdfDocument document(QString::fromStdString(Source()), QString(), nullptr);
  const std::string dir = BenchSupport::ScratchDir("tovi-printbench");
  const QString target = QString::fromStdString(dir + "/printed.pdf");
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    KOB::Errors errors;
    if (PrintToPdfFile::Write(&document, 1, 14, 1, target, &errors) != PrintToPdfFile::Written) {
      state.SkipWithError(ErrorsToQString(errors).toStdString().c_str());
      return;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["seconds"] = seconds;
  state.counters["MB"] = QFileInfo(target).size() / 1e6;
  state.counters["sourceMB"] = QFileInfo(QString::fromStdString(Source())).size() / 1e6;
  double peerSeconds = 0, peerMB = 0;
  if (BenchSupport::RunChild({"pdftocairo", "-pdf", Source(), dir + "/cairo.pdf"}, peerSeconds, peerMB)) {
    state.counters["pdftocairoSeconds"] = peerSeconds;
    state.counters["pdftocairoMB"] = QFileInfo(QString::fromStdString(dir + "/cairo.pdf")).size() / 1e6;
    if (peerSeconds > 0)
      state.counters["timesPdftocairo"] = seconds / peerSeconds;
  }
}

BENCHMARK(Vector)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
  static char name[] = "PrintToFileBench";
  return BenchSupport::RunAppBenchmarks(argc, argv, name, "tovi-printbench");
}
