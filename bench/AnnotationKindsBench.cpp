// The drawn annotation kinds at scale: one page with 1,000 annotations
// (squares, arrowed lines, polygons, squigglies and sticky notes), half of
// them with a stored appearance and half drawn from their keys.
//   BuildDrawings: making the generated drawing of every annotation.
//   RenderSideBySide: the page with its annotations at 150 dpi by our driver
//     (cosprobe render --annots) and by mutool draw in one run, each as a
//     child process; counters give seconds and peak memory (MB) of both.
#include "bench/ChildProcess.h"
#include "bench/StartUp.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Module.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/AnnotationLooks.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/Polygon.h"
#include "pdf/dal/annotations/Square.h"
#include "pdf/dal/annotations/StickyNote.h"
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

// Builds one PDF page of 1,000 annotations and times two things on it: generating the drawings in
// this process, and rendering the page in child processes. Both benchmarks get the file through
// KindsFile, which on its first call starts the library, writes a bare one-page PDF, fills it
// through the DAL classes and saves the result in the scratch folder. BuildDrawings reopens that
// file and times only the making of the drawings. RenderSideBySide hands the same path to cosprobe
// and mutool through RunChild.
extern char** environ;

namespace {

using namespace Brevanteclor;

// Widens byte by byte without decoding, so a path comes out right only when it is plain ASCII.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string ScratchDir() { return BenchSupport::ScratchDir("tovi-kindsbench"); }

// Our note artwork, copied from the build's data folder.
void StartLibrary() { BenchSupport::StartTypedModel(ScratchDir(), BenchSupport::ModelData::artworkCopy); }

MUZ::DAL::Document::Ptr Open(const std::string& path, size_t undoSteps) {
  MUZ::DAL::Core::Settings settings;
  settings.maxUndoSteps = undoSteps;
  return std::make_shared<MUZ::DAL::Document>(std::make_shared<MUZ::IO::File>(Wide(path), false, true), nullptr,
                                              settings, nullptr);
}

// The page of 1,000 annotations, made once: even ones keep the appearance
// they were made with, odd ones have it taken away.
std::string KindsFile() {
  // The first benchmark to run pays for building the file, before its timed loop starts; later
  // calls return the stored path.
  static std::string path;
  if (!path.empty())
    return path;
  StartLibrary();
  const std::string dir = ScratchDir();
  const std::string base = dir + "/base.pdf";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Open reads it. The text holds no cross-reference table, so the reader has to
  // locate the objects by itself.
  std::ofstream(base, std::ios::binary)
      << "%PDF-1.7\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages /Kids [3 0 R] "
         "/Count 1 >>\nendobj\n3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 842] >>\nendobj\n"
         "trailer\n<< /Size 4 /Root 1 0 R >>\n%%EOF\n";
  auto document = Open(base, 0);
  // Declared after document, so that the lock is released before the document pointer goes.
  MUZ::DAL::Core::AutoLock lock(document->GetCore());
  const auto page = document->GetPage(1);
  typedef KOB::Point<MUZ::UserSpace> Pt;
  typedef MUZ::DAL::Annotation::ColorRGB Rgb;
  typedef MUZ::ADP::Dictionary_Annotation::LineEndingStyle LE;
  for (int i = 0; i < 1000; ++i) {
    // Twenty columns 29 points apart and fifty rows 16 points apart. The last cell, i = 999,
    // starts at x = 20 + 19 * 29 = 571 and y = 20 + 49 * 16 = 804, so a 24 x 12 box ends at 595,
    // 816, inside the 612 x 842 page.
    const double x = 20 + (i % 20) * 29, y = 20 + (i / 20) * 16;
    MUZ::DAL::Annotation::Ptr made;
    switch (i % 5) {
    case 0: {
      auto square = std::static_pointer_cast<MUZ::DAL::Square>(page->AddRootSquare(MUZ::RectAltUS(x, y, x + 24, y + 12), L""));
      square->SetColor(Rgb(255, 0, 0));
      square->SetInteriorColor(Rgb(255, 220, 220));
      square->SetInnerIndent(MUZ::DAL::InnerIndent()); // stores the drawing
      made = square;
      break;
    }
    case 1: {
      auto line = std::static_pointer_cast<MUZ::DAL::Line>(page->AddRootLine(MUZ::RectAltUS(x, y, x + 24, y + 12), L""));
      line->SetColor(Rgb(0, 0, 255));
      line->SetLineEnding(LE::None, LE::ClosedArrow);
      line->SetCoordinates(MUZ::DAL::SegmentUS(Pt(x + 2, y + 2), Pt(x + 16, y + 8)));
      made = line;
      break;
    }
    case 2: {
      auto polygon = std::static_pointer_cast<MUZ::DAL::Polygon>(page->AddRootPolygon(MUZ::RectAltUS(x, y, x + 24, y + 12), L""));
      polygon->SetColor(Rgb(0, 128, 0));
      polygon->SetInteriorColor(Rgb(200, 255, 200));
      polygon->SetPoints({Pt(x + 1, y + 1), Pt(x + 23, y + 1), Pt(x + 12, y + 11)});
      made = polygon;
      break;
    }
    case 3:
      made = page->AddRootTextMarkup(10, {Pt(x, y), Pt(x + 24, y), Pt(x + 24, y + 10), Pt(x, y + 10)}, L"");
      break;
    default:
      made = page->AddRootMarkup(0, MUZ::RectAltUS(x, y, x + 12, y + 12), L"");
      break;
    }
    // Kinds repeat every 5 and this test every 2, so each kind is split evenly: squares at i = 0,
    // 10, 20 keep their appearance, those at 5, 15, 25 lose it, 100 of each.
    if (i % 2) {
      MUZ::DAL::AnnotationPtrADP dictionary = made->GetDictionary();
      dictionary.MarkModified();
      dictionary->AP = MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_Appearance>();
    }
  }
  path = dir + "/kinds.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->GetCore()->GetDocument().SaveToFile(Wide(path), nullptr);
  return path;
}

void BuildDrawings(benchmark::State& state) {
  const std::string path = KindsFile();
  auto document = Open(path, 0);
  MUZ::DAL::Core::AutoLock lock(document->GetCore());
  const auto page = document->GetPage(1);
  std::vector<MUZ::DAL::Annotation::Ptr> annotations;
  for (const auto& entry : *page->GetDictionary()->Annots)
    annotations.push_back(MUZ::DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), entry.second));
  size_t operators = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter gives the operators of one pass, however many iterations
    // the library chooses.
    operators = 0;
    for (const auto& annotation : annotations) {
      MUZ::DAL::AnnotationLooks::Look look;
      // The qualified call takes the base class's GetRect even where a kind overrides it.
      // Annotations with a stored appearance go through Build as well.
      MUZ::DAL::AnnotationLooks::Build(*annotation, MUZ::DAL::Annotation::N, annotation->Annotation::GetRect(), look);
      operators += look.operators.size();
    }
  }
  state.counters["annotations"] = static_cast<double>(annotations.size());
  state.counters["operators"] = static_cast<double>(operators);
}

void RenderSideBySide(benchmark::State& state) {
  const std::string path = KindsFile();
  // Linux's link to the running binary gives its folder, so cosprobe is looked for beside it
  // whatever the working directory is.
  const std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  // Both renderers write to this one path, the second over the first; the image itself is not read
  // here.
  const std::string out = ScratchDir() + "/page.ppm";
  double ourSeconds = 0, ourMB = 0, theirSeconds = 0, theirMB = 0;
  for (auto _ : state) {
    double s = 0, mb = 0;
    if (!BenchSupport::RunChild({bin + "/cosprobe", "render", path, "--page", "1", "--dpi", "150", "--annots", "--out", out}, s, mb)) {
      state.SkipWithError("cosprobe render failed");
      return;
    }
    // Seconds are summed for a mean, while memory keeps the largest run: 0.4, 0.5 and 0.6 s give
    // 0.5 s, but 80, 90 and 85 MB give 90 MB.
    ourSeconds += s;
    ourMB = std::max(ourMB, mb);
    if (!BenchSupport::RunChild({"mutool", "draw", "-q", "-r", "150", "-o", out, path, "1"}, s, mb)) {
      state.SkipWithError("mutool draw failed");
      return;
    }
    theirSeconds += s;
    theirMB = std::max(theirMB, mb);
  }
  // A failed child returns before this point, so the divisor matches the number of runs summed.
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_s"] = ourSeconds / n;
  state.counters["mutool_s"] = theirSeconds / n;
  state.counters["ours_peak_MB"] = ourMB;
  state.counters["mutool_peak_MB"] = theirMB;
}

BENCHMARK(BuildDrawings)->Unit(benchmark::kMillisecond);
// An iteration runs both children, so the library's own wall time covers the pair; only the
// counters tell them apart.
BENCHMARK(RenderSideBySide)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
