// A page of 500 text fields in the main document view (offscreen, a 1280 x
// 800 view at 96 dpi), beside mutool drawing that page:
//   Shown: from opening the file to the page drawn with all 500 field items.
//   Commit: a text typed into one field committed as an undoable edit.
// Counters: seconds, peak memory (MB, the process's high-water mark) and
// mutool draw -r 96's seconds for the page as a child process.
// Aim: the page shown with its fields within mutool's time.
#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/TextEditFormFieldMainViewItem.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/MessagesLogger.h"
#include "app/Main/Application.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"
#include "bench/AppBenchMain.h"
#include "bench/ChildProcess.h"
#include "bench/StartUp.h"
#include "common/Library.h"
#include "engine/Initialization.h"
#include "pdf/dal/Initialization.h"
#include "text/Library.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace Brevanteclor;
using namespace Brevanteclor::Vyk;

// FormFile puts 20 fields in a row and steps the rows by 31 points, so 500 fields fill 25 rows. A
// 501st field would start at y = 8 + 31 * 25 = 783 and end at 811, above the page's top edge at
// 792.
const int kFields = 500;
// The limit holds for each wait on its own, not for a whole benchmark: two minutes.
const qint64 kWaitLimitMs = 120000;

using BenchSupport::PeakMB;

bool Pump(const std::function<bool()>& done) { return BenchSupport::Pump(done, kWaitLimitMs); }

// A Letter page of 20 x 25 text fields, each holding its number, without
// appearances (drawn from their values); qpdf writes the file whole.
const std::string& FormFile() {
  // Kept between calls, so the file is built once per process and later calls return at once. It
  // stays empty when the raw file cannot be opened, and the next call then tries again.
  static std::string path;
  if (!path.empty())
    return path;
  const std::string dir = BenchSupport::ScratchDir("tovi-formbench");
  std::string pdf = "%PDF-1.7\n";
  std::string fields, kids;
  // The fields are objects 10 to 509. One list serves as both the form's /Fields and the page's
  // /Annots, because each object is a field and its widget in one dictionary.
  for (int i = 0; i < kFields; ++i)
    kids += std::to_string(10 + i) + " 0 R ";
  pdf += "1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + kids +
         "] /DA (/Helv 8 Tf 0 g) /DR << /Font << /Helv 4 0 R >> >> >> >> endobj\n";
  pdf += "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n";
  pdf += "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + kids + "] >> endobj\n";
  pdf += "4 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n";
  for (int i = 0; i < kFields; ++i) {
    const int c = i % 20, r = i / 20;
    // Cells are 30 by 31 points and boxes 28 by 28, so neighbours never touch. Field 499 has c =
    // 19 and r = 24, which gives x = 576 and y = 752, and its box ends at 604, 780, inside the 612
    // x 792 page.
    const int x = 6 + 30 * c, y = 8 + 31 * r;
    pdf += std::to_string(10 + i) + " 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /F 4 /P 3 0 R /T (f" +
           std::to_string(i) + ") /V (" + std::to_string(i) + ") /DA (/Helv 8 Tf 0 g) /Rect [" + std::to_string(x) +
           " " + std::to_string(y) + " " + std::to_string(x + 28) + " " + std::to_string(y + 28) + "] >> endobj\n";
  }
  // There is no cross-reference table or startxref here; qpdf rebuilds the table from the objects
  // when it reads the raw file. /Size is 510, one more than the highest object number.
  pdf += "trailer << /Root 1 0 R /Size " + std::to_string(10 + kFields) + " >>\n%%EOF\n";
  const std::string raw = dir + "/raw-500-fields.pdf";
  QFile out(QString::fromStdString(raw));
  if (!out.open(QIODevice::WriteOnly))
    return path;
  out.write(pdf.data(), qint64(pdf.size()));
  out.close();
  double seconds = 0, mb = 0;
  BenchSupport::RunChild({"qpdf", raw, dir + "/500-fields.pdf"}, seconds, mb);
  path = dir + "/500-fields.pdf";
  return path;
}

std::unique_ptr<DocumentTabView> OpenView() {
  auto* document = new PdfDocument(QString::fromStdString(FormFile()), QString(), nullptr);
  std::unique_ptr<DocumentTabView> view(new DocumentTabView(document, nullptr));
  view->resize(1280, 800);
  view->show();
  view->InitView();
  // Both conditions must hold at once: an idle view that has not yet made its 500 items does not
  // count as shown. On a timeout the view is destroyed and the caller gets null.
  if (!Pump([&view]() {
        return view->IsIdle() && view->GetFormFieldsController()->GetItemCount() == kFields;
      }))
    return nullptr;
  return view;
}

void Shown(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<DocumentTabView> view = OpenView();
    if (!view) {
      state.SkipWithError("the page and its fields were not shown in time");
      return;
    }
    // Taken while the view is still alive, so the counter leaves out its destruction at the end of
    // the round. Each round overwrites the value, so the last of the three is reported, when
    // FormFile normally just returns its stored path.
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["seconds"] = seconds;
  state.counters["peakMB"] = PeakMB();
  double peerSeconds = 0, peerMB = 0;
  const std::string dir = BenchSupport::ScratchDir("tovi-formbench");
  // Runs once, after the timed loop, on the same file and at the view's 96 dpi. The counter is
  // left out when the child fails.
  if (BenchSupport::RunChild({"mutool", "draw", "-q", "-r", "96", "-o", dir + "/m.ppm", FormFile(), "1"}, peerSeconds,
                             peerMB))
    state.counters["mutoolSeconds"] = peerSeconds;
}

void Commit(benchmark::State& state) {
  std::unique_ptr<DocumentTabView> view = OpenView();
  if (!view) {
    state.SkipWithError("the page and its fields were not shown in time");
    return;
  }
  // Each cast overwrites item, so it ends as the first text field's item, or null when no
  // candidate on the page is one.
  TextEditFormFieldMainViewItem* item = nullptr;
  for (AcroFormFieldItem* candidate : view->GetFormFieldsController()->GetItems(1))
    if ((item = dynamic_cast<TextEditFormFieldMainViewItem*>(candidate)))
      break;
  if (!item || !item->GetLineEdit()) {
    state.SkipWithError("no text field item");
    return;
  }
  int round = 0;
  double seconds = 0;
  for (auto _ : state) {
    // Read afresh each round, since every commit leaves one more command on the stack. The round
    // ends when the count is exactly one higher, so the time covers the edit's arrival on the undo
    // stack and not just the call to Commit.
    const int steps = Vyk::CommandCount(*view->GetUndoStack());
    const auto start = std::chrono::steady_clock::now();
    // The counter gives every round a different text, "typed 1" to "typed 20", so each commit is a
    // real change of value.
    item->GetLineEdit()->setText(QString("typed %1").arg(++round));
    item->Commit();
    if (!Pump([&]() { return Vyk::CommandCount(*view->GetUndoStack()) == steps + 1; })) {
      state.SkipWithError("the typed value was not committed");
      return;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["seconds"] = seconds;
  state.counters["peakMB"] = PeakMB();
}

BENCHMARK(Shown)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Commit)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
  static char name[] = "FormFieldsViewBench";
  return BenchSupport::RunAppBenchmarks(argc, argv, name, "tovi-formbench");
}
