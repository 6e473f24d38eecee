// Page 1 drawn at 96 dpi by `cosprobe render`, `mutool draw` and `pdftoppm`,
// whole processes, the three interleaved round by round so that the load of
// a shared machine falls on each alike. Every figure is a ratio of medians
// (ours / peer; below 1: we are faster): time_vs_mutool, time_vs_pdftoppm,
// and the same of processor time (cpu_vs_*), which a busy machine hardly
// lengthens.
//   Generated pages (tests/tools/make_costly_colour_pages.py): 80 small
//   ICC-based images with soft masks, a function-based shading over the
//   page, a calculator tint transform over an image, a Separation image,
//   100 DeviceN fills, a page of Lab and ICC-based fills, shadings and
//   images, a slide across which a 4000 x 3000 image is drawn and a blank
//   page; from tests/tools/make_costly_pattern_text_pages.py, 63 tiling
//   patterns of large cells each filling 24 small shapes; from
//   tests/tools/make_costly_image_pages.py, small images (RGB, gray with a
//   soft mask, Indexed, ICC-based, turned, a stencil, CMYK) each drawn over
//   most of the page, the same without its ICC-based and CMYK images, and
//   one small image turned across the whole page; from
//   tests/tools/make_costly_group_pages.py, a full page of boxes in three
//   nested isolated transparency groups, each under a luminosity soft mask,
//   whose colour space is DeviceCMYK, an ICC-based CMYK profile or an
//   ICC-based RGB one; from
//   tests/tools/make_costly_solid_pages.py, 12,000 small filled shapes in RGB
//   and in CMYK colours and 4,000 stroked curves, some at constant alpha; from
//   tests/tools/make_costly_tiling_boxes.py, pages of 720 boxes filled with
//   tiling patterns: hatching of small steps, dots in changing colours,
//   boxes drawn by forms, under a scaled matrix, a tiny step over the page,
//   cells of text and images, and hatching of a 600-point step laid at a new
//   placement or colour in every box (by forms, by patterns, by colours);
//   from tests/tools/make_costly_shading_pages.py, an axial and a radial
//   shading over the whole page, 720 boxes filled with two shading
//   patterns, 720 boxes each painted by sh with a shading of its own, a
//   patch mesh of unrelated corner colours and a lattice of 7,000 triangles;
//   from tests/tools/make_costly_clip_pages.py, 12,000 small fills under a
//   curved 64-pointed star clip, 4,000 strokes under a turned rectangle
//   clip, 2,400 grid cells each with a clip of its own, and 180 lines of
//   small text under a page clip off the pixel grid and a circle clip.
//   Corpus/<file>: page 1 of every file of the sample corpus; CorpusTotal:
//   all of them one after the other in each round, summed.
// TOVI_BENCH_ROUNDS sets the number of rounds (default 7).
#include "bench/ChildProcess.h"
#include "bench/StartUp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string BinDir() { return std::filesystem::canonical("/proc/self/exe").parent_path().string(); }

std::string Scratch() {
  static const std::string dir = BenchSupport::ScratchDir("tovi-costlypages");
  return dir;
}

int Rounds() {
  const char* text = std::getenv("TOVI_BENCH_ROUNDS");
  const int rounds = text ? std::atoi(text) : 7;
  return std::clamp(rounds, 1, 100);
}

double Median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Page {
  std::string path;
  std::string password;
};

std::vector<std::string> Ours(const Page& page) {
  std::vector<std::string> args = {BinDir() + "/cosprobe", "render", page.path, "--page", "1", "--dpi", "96", "--out",
                                   Scratch() + "/ours.ppm"};
  if (!page.password.empty()) {
    args.push_back("--password");
    args.push_back(page.password);
  }
  return args;
}

std::vector<std::string> Mutool(const Page& page) {
  std::vector<std::string> args = {"mutool", "draw", "-q", "-r", "96", "-o", Scratch() + "/mutool.ppm"};
  if (!page.password.empty()) {
    args.push_back("-p");
    args.push_back(page.password);
  }
  args.push_back(page.path);
  args.push_back("1");
  return args;
}

std::vector<std::string> Poppler(const Page& page) {
  std::vector<std::string> args = {"pdftoppm", "-r", "96", "-f", "1", "-l", "1", "-singlefile"};
  if (!page.password.empty()) {
    args.push_back("-upw");
    args.push_back(page.password);
  }
  args.push_back(page.path);
  args.push_back(Scratch() + "/poppler");
  return args;
}

// Each round runs every page by each of the three (in turn), summing the
// times of the round per side.
void ThreeWay(benchmark::State& state, const std::vector<Page>& pages) {
  if (pages.empty()) {
    state.SkipWithError("no page to draw");
    return;
  }
  std::vector<double> ours, mutool, poppler, oursCpu, mutoolCpu, popplerCpu;
  double oursMB = 0, mutoolMB = 0, popplerMB = 0;
  int failures = 0;
  for (auto _ : state) {
    for (int round = 0; round < Rounds(); ++round) {
      double t[3] = {0, 0, 0}, cpu[3] = {0, 0, 0};
      for (const Page& page : pages) {
        double seconds = 0, mb = 0, c = 0;
        failures += !BenchSupport::RunChild(Ours(page), seconds, mb, &c);
        t[0] += seconds, cpu[0] += c, oursMB = std::max(oursMB, mb);
        failures += !BenchSupport::RunChild(Mutool(page), seconds, mb, &c);
        t[1] += seconds, cpu[1] += c, mutoolMB = std::max(mutoolMB, mb);
        failures += !BenchSupport::RunChild(Poppler(page), seconds, mb, &c);
        t[2] += seconds, cpu[2] += c, popplerMB = std::max(popplerMB, mb);
      }
      ours.push_back(t[0]), mutool.push_back(t[1]), poppler.push_back(t[2]);
      oursCpu.push_back(cpu[0]), mutoolCpu.push_back(cpu[1]), popplerCpu.push_back(cpu[2]);
    }
  }
  if (Median(mutool) <= 0 || Median(poppler) <= 0) {
    state.SkipWithError("a peer did not run");
    return;
  }
  state.counters["failed_runs"] = failures;
  state.counters["ours_s"] = Median(ours);
  state.counters["mutool_s"] = Median(mutool);
  state.counters["pdftoppm_s"] = Median(poppler);
  state.counters["time_vs_mutool"] = Median(ours) / Median(mutool);
  state.counters["time_vs_pdftoppm"] = Median(ours) / Median(poppler);
  if (Median(mutoolCpu) > 0 && Median(popplerCpu) > 0) {
    state.counters["cpu_vs_mutool"] = Median(oursCpu) / Median(mutoolCpu);
    state.counters["cpu_vs_pdftoppm"] = Median(oursCpu) / Median(popplerCpu);
  }
  state.counters["ours_MB"] = oursMB;
  state.counters["mutool_MB"] = mutoolMB;
  state.counters["pdftoppm_MB"] = popplerMB;
}

// The generated pages, written once into the scratch folder by the script
// that makes them; empty when it fails.
bool MakePages(const char* script, const char* more = "") {
  const std::string command = "/usr/bin/python3 " +
                              BenchSupport::Quoted(std::string(TOVI_SOURCE_DIR "/tests/tools/") + script) + " " +
                              BenchSupport::Quoted(Scratch() + "/pages") + more;
  return std::system(command.c_str()) == 0;
}

std::string GeneratedPage(const std::string& name) {
  static const bool colour = MakePages("make_costly_colour_pages.py");
  static const bool others = MakePages("make_costly_pattern_text_pages.py", " 4000");
  static const bool images = MakePages("make_costly_image_pages.py");
  static const bool groups = MakePages("make_costly_group_pages.py");
  static const bool boxes = MakePages("make_costly_tiling_boxes.py");
  static const bool solid = MakePages("make_costly_solid_pages.py");
  static const bool shadings = MakePages("make_costly_shading_pages.py");
  static const bool clips = MakePages("make_costly_clip_pages.py");
  const bool tilingBoxes = name.rfind("boxes-", 0) == 0 || name.rfind("large-cell-", 0) == 0 || name == "tiny-step";
  const bool made = name == "tiling-patterns"               ? others
                    : name.rfind("solid-", 0) == 0        ? solid
                    : tilingBoxes                         ? boxes
                    : name.rfind("small-image", 0) == 0   ? images
                    : name.rfind("group-masks", 0) == 0   ? groups
                    : name.rfind("shading-", 0) == 0      ? shadings
                    : name.rfind("clip-", 0) == 0         ? clips
                                                          : colour;
  return made ? Scratch() + "/pages/" + name + ".pdf" : std::string();
}

std::vector<Page> CorpusPages() {
  std::vector<Page> pages;
  const std::filesystem::path root = TOVI_CORPUS_DIR "/sample-files";
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file() && it->path().extension() == ".pdf")
      pages.push_back(
          {it->path().string(), it->path().filename() == "libreoffice-writer-password.pdf" ? "openpassword" : ""});
  std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.path < b.path; });
  return pages;
}

void Register() {
  for (const char* name : {"icc-images", "function-shading", "calculator-tint-image", "separation-image",
                           "devicen-fills", "lab-icc-page", "large-image-slide", "blank", "tiling-patterns",
                           "small-images-large", "small-images-device", "small-image-turned", "group-masks-cmyk",
                           "group-masks-icc-cmyk", "group-masks-icc", "boxes-coloured", "boxes-uncoloured",
                           "boxes-forms", "boxes-scaled", "tiny-step", "boxes-text-image", "large-cell-forms",
                           "large-cell-patterns", "large-cell-colours", "solid-shapes", "solid-strokes",
                           "solid-cmyk", "shading-full-page", "shading-pattern-boxes", "shading-many",
                           "shading-patch-mesh", "shading-triangle-mesh", "clip-shapes", "clip-strokes",
                           "clip-cells", "clip-text"}) {
    const std::string page = name;
    benchmark::RegisterBenchmark(("Draw96/" + page).c_str(),
                                 [page](benchmark::State& state) {
                                   const std::string path = GeneratedPage(page);
                                   if (path.empty()) {
                                     state.SkipWithError("the page generator failed");
                                     return;
                                   }
                                   ThreeWay(state, {{path, ""}});
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  for (const Page& page : CorpusPages())
    benchmark::RegisterBenchmark(("Draw96/Corpus/" + std::filesystem::path(page.path).filename().string()).c_str(),
                                 [page](benchmark::State& state) { ThreeWay(state, {page}); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  benchmark::RegisterBenchmark("Draw96/CorpusTotal", [](benchmark::State& state) { ThreeWay(state, CorpusPages()); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
}

} // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
