// Scrolling a long real document in the main document view (offscreen, a
// 1280 x 800 view at 96 dpi), beside the peers drawing the same pages:
//   FirstPage: from opening the file to page 1 drawn.
//   Scroll/100 and /200: the view moves down by one viewport height at a
//     time over the first kPages pages at 100 % and 200 %; after each move
//     it waits until every visible page is drawn. Counters: seconds for the
//     whole run and per move, frames dropped (event-loop turns over 16 ms),
//     peak memory (MB, the process's high-water mark), and the seconds of
//     pdftoppm and mutool drawing the same pages at 96 x zoom dpi as child
//     processes (their memory is not shown: a child spawned from this large
//     process inherits its high-water mark).
// Aim: every visible page drawn sooner than mutool draws them.
#include "app/Common/ErrorTexts.h"
#include "app/Common/MessagesLogger.h"
#include "app/Common/UIHelpers.h"
#include "app/Main/Application.h"
#include "app/Main/Renderer.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainPagesView.h"
#include "app/Wrappers/PdfDocument.h"
#include "bench/AppBenchMain.h"
#include "bench/ChildProcess.h"
#include "bench/StartUp.h"
#include "common/Library.h"
#include "engine/Initialization.h"
#include "pdf/dal/Initialization.h"
#include "text/Library.h"

#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace Brevanteclor;
using namespace Brevanteclor::Vyk;

const char* const kFile = TOVI_CORPUS_DIR "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";
const int kPages = 20;
const int kTurnBudgetMs = 16;
const qint64 kWaitLimitMs = 120000;

using BenchSupport::PeakMB;

// Runs the event loop until done holds; counts the turns that took longer
// than a frame. False after the time limit.
bool Pump(const std::function<bool()>& done, int& stalls) {
  return BenchSupport::PumpCountingStalls(done, kWaitLimitMs, stalls, kTurnBudgetMs);
}

std::unique_ptr<DocumentTabView> OpenView(int& stalls) {
  auto* document = new PdfDocument(QString::fromUtf8(kFile), QString(), nullptr);
  std::unique_ptr<DocumentTabView> view(new DocumentTabView(document, nullptr));
  view->resize(1280, 800);
  view->show();
  view->InitView();
  if (!Pump([&view]() { return view->IsIdle(); }, stalls))
    return nullptr;
  return view;
}

void FirstPage(benchmark::State& state) {
  double seconds = 0;
  int stalls = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<DocumentTabView> view = OpenView(stalls);
    if (!view) {
      state.SkipWithError("page 1 was not drawn in time");
      return;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["seconds"] = seconds;
  state.counters["stalls"] = stalls;
  state.counters["peakMB"] = PeakMB();
}

void Scroll(benchmark::State& state) {
  const double zoom = state.range(0) / 100.0;
  double seconds = 0, moves = 0;
  int stalls = 0;
  int lastPage = 1;
  int rendered = 0;
  double renderSeconds = 0;
  for (auto _ : state) {
    int openStalls = 0;
    std::unique_ptr<DocumentTabView> view = OpenView(openStalls);
    if (!view) {
      state.SkipWithError("the document was not drawn in time");
      return;
    }
    MainPagesView* pages = view->GetPagesView();
    pages->OnZoomToScale(zoom);
    if (!Pump([&view]() { return view->IsIdle(); }, openStalls)) {
      state.SkipWithError("the zoomed page was not drawn in time");
      return;
    }
    const int step = int(pages->GetViewportSize().height());
    Renderer* renderer = view->GetDocument()->GetRenderer();
    const int renderedBefore = renderer ? renderer->GetRenderedCount() : 0;
    const qint64 busyBefore = renderer ? renderer->GetBusyNanoseconds() : 0;
    stalls = 0;
    moves = 0;
    const auto start = std::chrono::steady_clock::now();
    while (view->GetCurrentPageNo() < kPages) {
      const int before = pages->GetScrollValue(Qt::Vertical);
      pages->MoveVerticalFromCurrentPosition(step);
      ++moves;
      if (!Pump([&view]() { return view->IsIdle(); }, stalls)) {
        state.SkipWithError("a page was not drawn in time");
        return;
      }
      if (pages->GetScrollValue(Qt::Vertical) == before)
        break;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    lastPage = view->GetCurrentPageNo();
    rendered = renderer ? renderer->GetRenderedCount() - renderedBefore : 0;
    renderSeconds = renderer ? (renderer->GetBusyNanoseconds() - busyBefore) / 1e9 : 0;
  }
  state.counters["seconds"] = seconds;
  state.counters["msPerMove"] = moves > 0 ? seconds * 1000 / moves : 0;
  state.counters["stalls"] = stalls;
  state.counters["peakMB"] = PeakMB();
  state.counters["pages"] = lastPage;
  // Page images the rendering thread finished during the run (neighbours included).
  state.counters["rendered"] = rendered;
  // Of the run's seconds, those the rendering thread spent drawing.
  state.counters["renderSeconds"] = renderSeconds;

  // The peers draw the same pages at the same resolution.
  const std::string dir = BenchSupport::ScratchDir("tovi-viewbench");
  const std::string dpi = std::to_string(int(96 * zoom));
  double peerSeconds = 0, peerMB = 0;
  if (BenchSupport::RunChild({"pdftoppm", "-r", dpi, "-f", "1", "-l", std::to_string(lastPage), kFile, dir + "/p"},
                             peerSeconds, peerMB)) {
    state.counters["pdftoppmSeconds"] = peerSeconds;
  }
  if (BenchSupport::RunChild(
          {"mutool", "draw", "-q", "-r", dpi, "-o", dir + "/m%d.ppm", kFile, "1-" + std::to_string(lastPage)},
          peerSeconds, peerMB)) {
    state.counters["mutoolSeconds"] = peerSeconds;
  }
}

BENCHMARK(FirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Scroll)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
  static char name[] = "ViewScrollBench";
  return BenchSupport::RunAppBenchmarks(argc, argv, name, "tovi-viewbench");
}
