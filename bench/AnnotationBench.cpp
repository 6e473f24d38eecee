// Annotations at scale: one page with 1,000 highlights, each with a pop-up
// and a reply (3,000 annotations).
//   ListAnnotations: opening the file and making an object of every entry,
//     with its role in the reply tree.
//   RenderSideBySide: the page with its appearances at 150 dpi by our driver
//     (cosprobe render --annots) and by mutool draw in one run, each as a
//     child process; counters give seconds and peak memory (MB) of both.
//   DeleteAll: deleting every root (its pop-up and reply go with it).
#include "bench/ChildProcess.h"
#include "bench/StartUp.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Module.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"
#include "pdf/io/File.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace Brevanteclor;

// Widens byte by byte, so it is right for ASCII paths only.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string ScratchDir() { return BenchSupport::ScratchDir("tovi-annotbench"); }

// The replies are sticky notes, drawn from our artwork in the build's data folder.
void StartLibrary() { BenchSupport::StartTypedModel(ScratchDir(), BenchSupport::ModelData::buildFolder); }

// The building and listing code passes 0 undo steps; DeleteAll passes 10, so its deletions run
// with an undo history allowed.
MUZ::DAL::Document::Ptr Open(const std::string& path, size_t undoSteps) {
  MUZ::DAL::Core::Settings settings;
  settings.maxUndoSteps = undoSteps;
  return std::make_shared<MUZ::DAL::Document>(std::make_shared<MUZ::IO::File>(Wide(path), false, true), nullptr,
                                              settings, nullptr);
}

// The page of 1,000 highlights, made once.
std::string MarkedFile() {
  // Google Benchmark may call a benchmark function several times while it settles the iteration
  // count; the static path makes later calls return at once. The first call also starts the
  // library, so each benchmark calls this before Open.
  static std::string path;
  if (!path.empty())
    return path;
  StartLibrary();
  const std::string dir = ScratchDir();
  const std::string base = dir + "/base.pdf";
  {
    // The ' operator moves down one line of 10 units before it shows its text, so from 800 the 78
    // lines run from y 790 down to 20.
    const std::string text = "BT /F1 8 Tf 20 800 Td 10 TL " + [] {
      std::string lines;
      for (int i = 0; i < 78; ++i)
        lines += "(Line of text under the highlights, number " + std::to_string(i) + ") '\n";
      return lines;
    }() + "ET";
    // The element at index i becomes object i + 1, and the references inside the strings are
    // written to match: 4 0 R is the content stream at index 3. Inserting an element shifts the
    // numbers after it.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> "
        ">> >>",
        "<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string out = "%PDF-1.7\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
      // Taken before the object is appended, because the cross-reference table needs the byte
      // where "N 0 obj" starts.
      offsets.push_back(out.size());
      out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    // The count includes entry 0, the head of the free list, so five objects give "0 6".
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t o : offsets) {
      char line[32];
      // A cross-reference entry has to be exactly 20 bytes: 10 digits, a space, 5 digits, a space,
      // n, and a two-byte line end, here space and newline.
      snprintf(line, sizeof line, "%010zu 00000 n \n", o);
      out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    // Binary mode keeps line ends as written, so the offsets stay true. The temporary stream
    // closes at the end of the statement, before the file is opened below.
    std::ofstream(base, std::ios::binary) << out;
  }
  auto document = Open(base, 0);
  MUZ::DAL::Core::AutoLock lock(document->GetCore());
  const auto page = document->GetPage(1);
  typedef KOB::Point<MUZ::UserSpace> Pt;
  for (int i = 0; i < 1000; ++i) {
    // Four columns 140 apart and 250 rows 3 apart: i = 5 gives x 160, y 43, and i = 999 gives x
    // 440, y 787. Marks are 120 by 8, so rows overlap, yet the last one ends at 560, 795, inside
    // the page.
    const double x = 20 + (i % 4) * 140, y = 40 + (i / 4) * 3.0;
    auto highlight = std::static_pointer_cast<MUZ::DAL::MarkupAnnotation>(
        page->AddRootTextMarkup(8, {Pt(x, y), Pt(x + 120, y), Pt(x + 120, y + 8), Pt(x, y + 8)}, L""));
    highlight->AddMarkupPopup();
    // The reply is first added to the page as an annotation of its own and then tied to the
    // highlight through its dictionary.
    auto reply = page->AddRootMarkup(0, MUZ::RectAltUS(x, y, x + 10, y + 10), L"");
    highlight->AddReply(reply->GetDictionary());
  }
  path = dir + "/marked.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->GetCore()->GetDocument().SaveToFile(Wide(path), nullptr);
  return path;
}

// Opening the file is inside the timed loop, while making it is not.
void ListAnnotations(benchmark::State& state) {
  const std::string path = MarkedFile();
  size_t count = 0;
  for (auto _ : state) {
    auto document = Open(path, 0);
    MUZ::DAL::Core::AutoLock lock(document->GetCore());
    const auto page = document->GetPage(1);
    // Reset in each iteration, so the counter reports one pass and not the sum of all of them.
    count = 0;
    for (const auto& entry : *page->GetDictionary()->Annots) {
      if (entry.second.IsEmpty())
        continue;
      auto annotation = MUZ::DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), entry.second);
      // Keeps the compiler from dropping the call, whose result is otherwise unused.
      benchmark::DoNotOptimize(annotation->IsRoot());
      ++count;
    }
  }
  state.counters["annotations"] = static_cast<double>(count);
}

void RenderSideBySide(benchmark::State& state) {
  const std::string path = MarkedFile();
  // The renderer is looked for beside the benchmark's own executable, whatever the working
  // directory; /proc/self/exe makes this Linux only.
  const std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  const std::string out = ScratchDir() + "/page.ppm";
  double ourSeconds = 0, ourMB = 0, theirSeconds = 0, theirMB = 0;
  for (auto _ : state) {
    double s = 0, mb = 0;
    if (!BenchSupport::RunChild({bin + "/cosprobe", "render", path, "--page", "1", "--dpi", "150", "--annots", "--out", out}, s, mb)) {
      // After a skip the function returns at once, so no counters are set from a partial run.
      state.SkipWithError("cosprobe render failed");
      return;
    }
    // Seconds are summed and later divided by the iterations, while memory keeps the highest
    // value: runs of 1.2, 1.0 and 1.1 s report 1.1, and peaks of 90, 100 and 95 MB report 100.
    ourSeconds += s;
    ourMB = std::max(ourMB, mb);
    if (!BenchSupport::RunChild({"mutool", "draw", "-q", "-r", "150", "-o", out, path, "1"}, s, mb)) {
      state.SkipWithError("mutool draw failed");
      return;
    }
    theirSeconds += s;
    theirMB = std::max(theirMB, mb);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_s"] = ourSeconds / n;
  state.counters["mutool_s"] = theirSeconds / n;
  state.counters["ours_peak_MB"] = ourMB;
  state.counters["mutool_peak_MB"] = theirMB;
}

void DeleteAll(benchmark::State& state) {
  const std::string path = MarkedFile();
  size_t left = 0;
  for (auto _ : state) {
    // Opening the document and collecting the roots are kept out of the timing, so only the Delete
    // calls count.
    state.PauseTiming();
    auto document = Open(path, 10);
    MUZ::DAL::Core::AutoLock lock(document->GetCore());
    const auto page = document->GetPage(1);
    // Taken as a separate list beforehand, so the loop does not walk the page's Annots array while
    // the deletions change it.
    const auto roots = page->GetRootAnnotations();
    state.ResumeTiming();
    for (const auto& root : roots)
      root->Delete();
    state.PauseTiming();
    // Shows whether pop-ups and replies went with their roots: 0 means that the array is empty
    // after the last iteration.
    left = page->GetDictionary()->Annots->size();
    document.reset();
    state.ResumeTiming();
  }
  state.counters["left"] = static_cast<double>(left);
}

BENCHMARK(ListAnnotations)->Unit(benchmark::kMillisecond);
// Fixed at three because each iteration starts two child processes; otherwise the library would
// choose the number itself.
BENCHMARK(RenderSideBySide)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DeleteAll)->Unit(benchmark::kMillisecond);

} // namespace

// Stands outside the unnamed namespace because it defines main, which has to be global.
BENCHMARK_MAIN();
