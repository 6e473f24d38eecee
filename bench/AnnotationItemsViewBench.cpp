// A page of 1,000 annotations of mixed kinds (squares, circles, lines, ink
// and sticky notes; every second one with its pop-up) in the main document
// view (offscreen, a 1280 x 800 view at 96 dpi), beside mutool drawing that
// page:
//   Shown: from opening the file to the page drawn with all 1,000 items and
//     their pictures.
//   SelectAndDrag: one square clicked, then dragged by 20 pixels, until the
//     move is one undoable step and the page is drawn again.
// Counters: seconds, peak memory (MB, the process's high-water mark) and
// mutool draw -r 96's seconds and peak memory for the page as a child
// process. Shown runs its rounds interleaved with mutool's
// (TOVI_BENCH_ROUNDS, default 7), so that the load of a shared machine falls
// on both alike, and gives the minimum and median of the rounds' time ratios
// (ours / mutool).
// Aim: the page shown with its items within mutool's time.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"
#include "bench/AppBenchMain.h"
#include "bench/ChildProcess.h"
#include "bench/StartUp.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Brevanteclor;
using namespace Brevanteclor::Vyk;

const int kAnnotations = 1000;
const qint64 kWaitLimitMs = 180000;

using BenchSupport::PeakMB;

bool Pump(const std::function<bool()>& done) { return BenchSupport::Pump(done, kWaitLimitMs); }

std::string Num(double v) { return std::to_string(v); }

// A Letter page of 25 x 40 cells, one annotation in each, drawn from their
// keys (no appearance streams); qpdf writes the file whole.
const std::string& AnnotatedFile() {
  static std::string path;
  if (!path.empty())
    return path;
  const std::string dir = BenchSupport::ScratchDir("tovi-annotviewbench");
  std::string objects, annots;
  int next = 10;
  for (int i = 0; i < kAnnotations; ++i) {
    const int c = i % 25, r = i / 25;
    const double x = 6 + 24 * c, y = 6 + 19.5 * r;
    const std::string rect = "/Rect [" + Num(x) + " " + Num(y) + " " + Num(x + 20) + " " + Num(y + 16) + "]";
    const int self = next++;
    const bool withPopup = i % 2 == 0;
    const int popup = withPopup ? next++ : 0;
    std::string body;
    switch (i % 5) {
    case 0: body = "/Subtype /Square /C [1 0 0] /IC [1 0.8 0.8]"; break;
    case 1: body = "/Subtype /Circle /C [0 0 1]"; break;
    case 2:
      body = "/Subtype /Line /C [0 0.5 0] /L [" + Num(x + 2) + " " + Num(y + 2) + " " + Num(x + 18) + " " +
             Num(y + 14) + "]";
      break;
    case 3:
      body = "/Subtype /Ink /C [0.5 0 0.5] /InkList [[" + Num(x + 2) + " " + Num(y + 8) + " " + Num(x + 10) + " " +
             Num(y + 14) + " " + Num(x + 18) + " " + Num(y + 2) + "]]";
      break;
    default: body = "/Subtype /Text /Name /Note /C [1 1 0]"; break;
    }
    objects += std::to_string(self) + " 0 obj << /Type /Annot " + body + " " + rect + " /P 3 0 R /T (Bench) " +
               "/Contents (Annotation " + std::to_string(i) + ")" +
               (withPopup ? " /Popup " + std::to_string(popup) + " 0 R" : std::string()) + " >> endobj\n";
    annots += std::to_string(self) + " 0 R ";
    if (withPopup) {
      objects += std::to_string(popup) + " 0 obj << /Type /Annot /Subtype /Popup /Rect [" + Num(x + 20) + " " +
                 Num(y) + " " + Num(x + 120) + " " + Num(y + 80) + "] /Parent " + std::to_string(self) +
                 " 0 R /P 3 0 R >> endobj\n";
      annots += std::to_string(popup) + " 0 R ";
    }
  }
  std::string pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                    "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" +
                    annots + "] >> endobj\n" + objects + "trailer << /Root 1 0 R /Size " + std::to_string(next) +
                    " >>\n%%EOF\n";
  const std::string raw = dir + "/raw-1000-annotations.pdf";
  QFile out(QString::fromStdString(raw));
  if (!out.open(QIODevice::WriteOnly))
    return path;
  out.write(pdf.data(), qint64(pdf.size()));
  out.close();
  double seconds = 0, mb = 0;
  BenchSupport::RunChild({"qpdf", raw, dir + "/1000-annotations.pdf"}, seconds, mb);
  path = dir + "/1000-annotations.pdf";
  return path;
}

int ItemsOnPageOne(const DocumentTabView& view) {
  int count = 0;
  for (AnnotationViewItem* item : view.GetAnnotationController()->GetViewItems())
    count += item->GetPageNo() == 1 && !item->GetBackgroundImages()[0].isNull() ? 1 : 0;
  return count;
}

std::unique_ptr<DocumentTabView> OpenView() {
  auto* document = new PdfDocument(QString::fromStdString(AnnotatedFile()), QString(), nullptr);
  std::unique_ptr<DocumentTabView> view(new DocumentTabView(document, nullptr));
  view->resize(1280, 800);
  view->show();
  view->InitView();
  if (!Pump([&view]() { return view->IsIdle() && ItemsOnPageOne(*view) == kAnnotations; }))
    return nullptr;
  return view;
}

int Rounds() {
  const char* text = std::getenv("TOVI_BENCH_ROUNDS");
  const int rounds = text ? std::atoi(text) : 7;
  return std::clamp(rounds, 1, 100);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Shown(benchmark::State& state) {
  const std::string dir = BenchSupport::ScratchDir("tovi-annotviewbench");
  const std::vector<std::string> peer = {"mutool", "draw", "-q", "-r", "96", "-o", dir + "/m.ppm", AnnotatedFile(), "1"};
  std::vector<double> ours, theirs, ratios;
  for (auto _ : state) {
    for (int round = 0; round < Rounds(); ++round) {
      const auto start = std::chrono::steady_clock::now();
      std::unique_ptr<DocumentTabView> view = OpenView();
      if (!view) {
        state.SkipWithError("the page and its annotations were not shown in time");
        return;
      }
      ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      view.reset();
      // (The child's peak memory is not read here: a child started by a large
      // process reports the parent's high-water mark as its own.)
      double seconds = 0, mb = 0;
      if (!BenchSupport::RunChild(peer, seconds, mb)) {
        state.SkipWithError("mutool draw did not run");
        return;
      }
      theirs.push_back(seconds);
      ratios.push_back(ours.back() / seconds);
    }
  }
  state.counters["seconds"] = Median(ours);
  state.counters["mutoolSeconds"] = Median(theirs);
  state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["ratio_median"] = Median(ratios);
  state.counters["peakMB"] = PeakMB();
  // mutool's own peak, as /usr/bin/time (a small process) reads it for the
  // child it starts itself.
  const std::string report = dir + "/mutool-peak.txt";
  double ignored = 0, ignoredMB = 0;
  std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", report};
  timed.insert(timed.end(), peer.begin(), peer.end());
  if (BenchSupport::RunChild(timed, ignored, ignoredMB)) {
    QFile in(QString::fromStdString(report));
    if (in.open(QIODevice::ReadOnly)) {
      bool ok = false;
      const double kb = QString::fromUtf8(in.readAll()).trimmed().toDouble(&ok);
      if (ok && kb > 0)
        state.counters["mutoolPeakMB"] = kb / 1024.0;
    }
  }
}

void Mouse(QGraphicsScene* scene, QGraphicsItem* item, QEvent::Type type, const QPointF& scenePos) {
  QGraphicsSceneMouseEvent event(type);
  event.setScenePos(scenePos);
  event.setPos(item->mapFromScene(scenePos));
  event.setButton(Qt::LeftButton);
  event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
  event.setAccepted(true);
  scene->sendEvent(item, &event);
}

void SelectAndDrag(benchmark::State& state) {
  std::unique_ptr<DocumentTabView> view = OpenView();
  if (!view) {
    state.SkipWithError("the page and its annotations were not shown in time");
    return;
  }
  AnnotationViewItem* square = nullptr;
  for (AnnotationViewItem* item : view->GetAnnotationController()->GetViewItems())
    if (item->GetAnnotation()->GetType() == ANNOTATION_SQUARE) {
      square = item;
      break;
    }
  if (!square || !square->scene()) {
    state.SkipWithError("no square item on a scene");
    return;
  }
  QGraphicsScene* scene = square->scene();
  double seconds = 0;
  int round = 0;
  for (auto _ : state) {
    const int steps = Vyk::CommandCount(*view->GetUndoStack());
    // Down the page and back up again, so that the square stays on it.
    const QPointF step(0, (++round % 2) ? 20 : -20);
    const auto start = std::chrono::steady_clock::now();
    const QPointF centre = square->mapToScene(square->GetRect().center());
    Mouse(scene, square, QEvent::GraphicsSceneMousePress, centre);
    Mouse(scene, square, QEvent::GraphicsSceneMouseRelease, centre);
    Mouse(scene, square, QEvent::GraphicsSceneMousePress, centre);
    Mouse(scene, square, QEvent::GraphicsSceneMouseMove, centre + step / 2);
    Mouse(scene, square, QEvent::GraphicsSceneMouseMove, centre + step);
    Mouse(scene, square, QEvent::GraphicsSceneMouseRelease, centre + step);
    // The move's redraw of the page is asked for through the event queue.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!Pump([&]() { return Vyk::CommandCount(*view->GetUndoStack()) == steps + 1 && view->IsIdle(); })) {
      state.SkipWithError("the drag was not one undoable move");
      return;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["seconds"] = seconds;
  state.counters["peakMB"] = PeakMB();
}

BENCHMARK(Shown)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SelectAndDrag)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
  static char name[] = "AnnotationItemsViewBench";
  return BenchSupport::RunAppBenchmarks(argc, argv, name, "tovi-annotviewbench");
}
