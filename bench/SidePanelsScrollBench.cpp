// Scrolling GeoTopo with the thumbnails beside the view and the comments
// panel open (offscreen, 96 dpi), beside the peers drawing the same pages:
//   Scroll/100 and /200: the view moves down one viewport height at a time
//     over the first kPages pages; after each move it waits until every
//     visible page and every thumbnail in sight is drawn. Counters: seconds
//     for the run and per move, seconds until the first screen of thumbnails
//     is drawn after opening, the seconds until the main view's pages in
//     sight are drawn after each move (summed), frames dropped (event-loop turns over 16 ms),
//     peak memory (MB), and the seconds of pdftoppm and mutool drawing the
//     same pages at 96 x zoom dpi and as 150-pixel thumbnails.
//   CommentsTree: a page of 1,000 notes; seconds until the comments panel
//     holds its 1,000 cards, then until they are gone again.
// Aim: thumbnails drawn sooner than pdftoppm draws them.
#include "app/Annotations/AnnotationController.h"
#include "app/Main/Application.h"
#include "app/SidePanels/CommentsTreeWidget.h"
#include "app/SidePanels/LeftSidePanels.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/RightSidePanels.h"
#include "app/SidePanels/ThumbnailsPanel.h"
#include "app/PreviewPanel/ThumbnailPageItem.h"
#include "app/PreviewPanel/ThumbnailViewArea.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainPagesView.h"
#include "app/Wrappers/PdfDocument.h"
#include "bench/AppBenchMain.h"
#include "bench/ChildProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QCoreApplication>
#include <QHBoxLayout>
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
const qint64 kWaitLimitMs = 60000;

using BenchSupport::PeakMB;

bool Pump(const std::function<bool()>& done, int& stalls) {
  return BenchSupport::PumpCountingStalls(done, kWaitLimitMs, stalls, kTurnBudgetMs);
}

// The view between the thumbnails and the comments, as the window holds them.
struct Window {
  QWidget frame;
  LeftSidePanels* left = nullptr;
  RightSidePanels* right = nullptr;
  std::unique_ptr<DocumentTabView> view;

  bool Open(const QString& path, int& stalls) {
    auto* document = new PdfDocument(path, QString(), nullptr);
    view.reset(new DocumentTabView(document, nullptr));
    auto* layout = new QHBoxLayout(&frame);
    left = new LeftSidePanels(&frame);
    right = new RightSidePanels(&frame);
    layout->addWidget(left);
    layout->addWidget(view.get(), 1);
    layout->addWidget(right);
    frame.resize(1600, 900);
    frame.show();
    view->InitView();
    left->SetMainDocView(view.get());
    // The dock's start for the view comes queued: it runs first (GeoTopo asks
    // for no panel), then the thumbnails open, as /PageMode /UseThumbs asks;
    // the docks show, as the window shows them beside a document.
    QCoreApplication::sendPostedEvents(left, QEvent::MetaCall);
    left->ApplyPageMode(2);
    left->show();
    right->show();
    right->SetMainDocView(view.get());
    right->ActivatePDFAnnotationsPanel();
    return Pump([this]() { return view->IsIdle(); }, stalls);
  }
  ~Window() {
    if (left)
      left->SetMainDocView(nullptr);
    if (right)
      right->SetMainDocView(nullptr);
  }

  // Every thumbnail whose picture is in the panel's sight is drawn (and the
  // panel is open: the run is void otherwise).
  bool ThumbnailsDrawn(int* drawn = nullptr) const {
    const ThumbnailsPanel* panel = left->GetThumbnailsPanel();
    if (!panel || !panel->isVisible())
      return false;
    const ThumbnailViewArea* strip = panel->GetThumbnailViewArea();
    if (!strip || !strip->AreVisibleCellsDrawn())
      return false;
    const int inSight = strip->GetVisiblePages().size();
    if (drawn)
      *drawn = inSight;
    return inSight > 0;
  }
  bool AllDrawn() const { return view->IsIdle() && ThumbnailsDrawn(); }
};

void Scroll(benchmark::State& state) {
  const double zoom = state.range(0) / 100.0;
  double seconds = 0, moves = 0, thumbnails = 0, viewSeconds = 0;
  int stalls = 0, lastPage = 1, inSight = 0;
  for (auto _ : state) {
    Window window;
    int openStalls = 0;
    const auto opened = std::chrono::steady_clock::now();
    if (!window.Open(QString::fromUtf8(kFile), openStalls) ||
        !Pump([&window]() { return window.ThumbnailsDrawn(); }, openStalls)) {
      state.SkipWithError("the document or its thumbnails were not drawn in time");
      return;
    }
    thumbnails = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    window.ThumbnailsDrawn(&inSight);
    MainPagesView* pages = window.view->GetPagesView();
    pages->OnZoomToScale(zoom);
    if (!Pump([&window]() { return window.AllDrawn(); }, openStalls)) {
      state.SkipWithError("the zoomed page was not drawn in time");
      return;
    }
    const int step = int(pages->GetViewportSize().height());
    stalls = 0;
    moves = 0;
    viewSeconds = 0;
    const auto start = std::chrono::steady_clock::now();
    while (window.view->GetCurrentPageNo() < kPages) {
      const int before = pages->GetScrollValue(Qt::Vertical);
      const auto moved = std::chrono::steady_clock::now();
      pages->MoveVerticalFromCurrentPosition(step);
      ++moves;
      if (!Pump([pages]() { return pages->AreVisiblePagesDrawn() && !pages->IsUpdatePending(); }, stalls)) {
        state.SkipWithError("a page was not drawn in time");
        return;
      }
      viewSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - moved).count();
      if (!Pump([&window]() { return window.AllDrawn(); }, stalls)) {
        state.SkipWithError("a page or thumbnail was not drawn in time");
        return;
      }
      if (pages->GetScrollValue(Qt::Vertical) == before)
        break;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    lastPage = window.view->GetCurrentPageNo();
  }
  state.counters["seconds"] = seconds;
  state.counters["msPerMove"] = moves > 0 ? seconds * 1000 / moves : 0;
  // Of the run's seconds, those from each move until the main view's pages
  // in sight were drawn (the thumbnails may still be drawing).
  state.counters["viewSeconds"] = viewSeconds;
  state.counters["thumbnailsSeconds"] = thumbnails;
  state.counters["thumbnailsInSight"] = inSight;
  state.counters["stalls"] = stalls;
  state.counters["peakMB"] = PeakMB();
  state.counters["pages"] = lastPage;

  const std::string dir = BenchSupport::ScratchDir("tovi-panelbench");
  const std::string dpi = std::to_string(int(96 * zoom));
  const std::string last = std::to_string(lastPage);
  double took = 0, mb = 0;
  if (BenchSupport::RunChild({"pdftoppm", "-r", dpi, "-f", "1", "-l", last, kFile, dir + "/p"}, took, mb))
    state.counters["pdftoppmSeconds"] = took;
  if (BenchSupport::RunChild({"mutool", "draw", "-q", "-r", dpi, "-o", dir + "/m%d.ppm", kFile, "1-" + last}, took,
                             mb))
    state.counters["mutoolSeconds"] = took;
  if (BenchSupport::RunChild({"pdftoppm", "-scale-to", "150", "-f", "1", "-l", last, kFile, dir + "/t"}, took, mb))
    state.counters["pdftoppmThumbSeconds"] = took;
  if (BenchSupport::RunChild({"mutool", "draw", "-q", "-w", "150", "-o", dir + "/u%d.ppm", kFile, "1-" + last}, took,
                             mb))
    state.counters["mutoolThumbSeconds"] = took;
}

// A Letter page with 1,000 notes in a grid, made whole by qpdf.
std::string ThousandNotes() {
  static std::string made;
  if (!made.empty())
    return made;
  const std::string dir = BenchSupport::ScratchDir("tovi-panelbench");
  QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                   "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                   "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [";
  for (int i = 0; i < 1000; ++i)
    pdf += QByteArray::number(10 + i) + " 0 R ";
  pdf += "] >> endobj\n";
  for (int i = 0; i < 1000; ++i) {
    const int x = 20 + (i % 25) * 23, y = 40 + (i / 25) * 18;
    pdf += QByteArray::number(10 + i) + " 0 obj << /Type /Annot /Subtype /Text /Rect [" + QByteArray::number(x) + " " +
           QByteArray::number(y) + " " + QByteArray::number(x + 20) + " " + QByteArray::number(y + 16) +
           "] /Contents (Note " + QByteArray::number(i + 1) + ") /T (Bench) /M (D:20260101120000Z) >> endobj\n";
  }
  pdf += "trailer << /Root 1 0 R /Size 1010 >>\n%%EOF\n";
  const std::string raw = dir + "/notes-raw.pdf", out = dir + "/notes.pdf";
  QFile file(QString::fromStdString(raw));
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
    return made;
  file.close();
  double took = 0, mb = 0;
  // qpdf repairs the missing cross-reference table (exit 3: warnings).
  BenchSupport::RunChild({"qpdf", raw, out}, took, mb);
  if (QFile::exists(QString::fromStdString(out)))
    made = out;
  return made;
}

void CommentsTree(benchmark::State& state) {
  const std::string path = ThousandNotes();
  if (path.empty()) {
    state.SkipWithError("qpdf did not make the file");
    return;
  }
  double built = 0, cleared = 0;
  int cards = 0, stalls = 0;
  for (auto _ : state) {
    Window window;
    int openStalls = 0;
    const auto start = std::chrono::steady_clock::now();
    if (!window.Open(QString::fromStdString(path), openStalls)) {
      state.SkipWithError("the file was not drawn in time");
      return;
    }
    PDFAnnotationsPanel* panel = window.right->GetPDFAnnotationsPanel();
    auto count = [panel]() { return panel && panel->GetTree() ? panel->GetTree()->GetRootBranches().size() : 0; };
    if (!Pump([&]() { return count() >= 1000; }, stalls)) {
      state.SkipWithError("the tree did not fill in time");
      return;
    }
    built = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cards = count();
    const auto unbind = std::chrono::steady_clock::now();
    window.right->SetMainDocView(nullptr);
    Pump([&]() { return count() == 0; }, stalls);
    cleared = std::chrono::duration<double>(std::chrono::steady_clock::now() - unbind).count();
  }
  state.counters["openAndTreeSeconds"] = built;
  state.counters["clearSeconds"] = cleared;
  state.counters["cards"] = cards;
  state.counters["stalls"] = stalls;
  state.counters["peakMB"] = PeakMB();
}

BENCHMARK(Scroll)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CommentsTree)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
  static char name[] = "SidePanelsScrollBench";
  return BenchSupport::RunAppBenchmarks(argc, argv, name, "tovi-panelbench");
}
