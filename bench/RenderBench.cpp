// Page rendering speed: every page of GeoTopo-komprimiert.pdf (and of the
// other corpus files) drawn to RGB at 72, 150 and 300 dpi, single-threaded.
//   RenderInProcess: our renderer inside this process (document opened once).
//   SideBySide: our driver (cosprobe render), mutool draw and pdftoppm on the
//     same pages in one run, each as a child process; counters give seconds,
//     peak memory (MB) and our ratios to each peer (below 1: we are faster or
//     smaller).
//   ShadingImageSideBySide: the same on generated pages at 150 dpi: a
//     full-page image, 200 gradients and a patch mesh.
#include "bench/ChildProcess.h"
#include "bench/GeneratedPages.h"
#include "bench/StartUp.h"
#include "pdf/adp/Module.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/rendering/GlyphCache.h"
#include "pdf/dal/rendering/PageImage.h"
#include "pdf/io/File.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace Brevanteclor;

const std::string kGeoTopo =
    std::string(TOVI_CORPUS_DIR) + "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string BinDir() { return std::filesystem::canonical("/proc/self/exe").parent_path().string(); }

std::string ScratchDir() { return BenchSupport::ScratchDir("tovi-renderbench"); }

// Generated pages of the costly pixels: a full-page scanned image, 200 axial
// and radial gradients, and a patch-mesh shading; written once per run.
std::string WritePdf(const std::string& name, const std::string& content, const std::string& resources,
                     const std::vector<std::string>& extra) {
  return BenchSupport::WritePdf(ScratchDir(), name, content, resources, extra);
}

std::string GradientsPdf() { return BenchSupport::GradientsPdf(ScratchDir()); }

// Starts the typed object model once for the whole run; the build's resource
// folder holds the colour service's CMYK profile and the fonts' data.
void StartLibrary() { BenchSupport::StartTypedModel(ScratchDir(), BenchSupport::ModelData::buildFolder); }

// Runs a program; its wall time in seconds and peak resident memory in MB.
// Pages of a file as qpdf counts them (0 when it cannot), read in a child
// so that this process stays small while the others run.
uint32_t PeerPageCount(const std::string& path) {
  const std::string command = "qpdf --show-npages '" + path + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return 0;
  unsigned long count = 0;
  if (fscanf(pipe, "%lu", &count) != 1)
    count = 0;
  pclose(pipe);
  return static_cast<uint32_t>(count);
}

void RenderInProcess(benchmark::State& state) {
  StartLibrary();
  const double dpi = static_cast<double>(state.range(0));
  auto document = std::make_shared<MUZ::DAL::Document>(std::make_shared<MUZ::IO::File>(Wide(kGeoTopo), false, true),
                                                       nullptr, MUZ::DAL::Core::Settings(), nullptr);
  MUZ::DAL::Core::AutoLock lock(document->GetCore());
  const auto pages = document->GetPages();
  auto fonts = std::make_shared<MUZ::DAL::Rendering::GlyphCache>();
  MUZ::DAL::Rendering::PageImage image;
  for (auto _ : state) {
    for (const auto& page : pages) {
      MUZ::DAL::Core::AutoContentRelease release(document->GetCore());
      image.Render(*page, dpi, MUZ::DAL::Rendering::PageImage::RGB, fonts);
      benchmark::DoNotOptimize(image.GetPixels().data());
    }
  }
  state.counters["pages"] = static_cast<double>(pages.size());
  state.counters["ms_per_page"] = benchmark::Counter(static_cast<double>(pages.size()) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Our driver, mutool and pdftoppm over the same files and pages.
void SideBySide(benchmark::State& state, bool geoTopoOnly) {
  const std::string dpi = std::to_string(state.range(0));
  std::vector<std::string> files;
  if (geoTopoOnly) {
    files.push_back(kGeoTopo);
  } else {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(TOVI_CORPUS_DIR) + "/sample-files"))
      if (entry.path().extension() == ".pdf" && entry.path().string() != kGeoTopo &&
          entry.path().string().find("password") == std::string::npos)
        files.push_back(entry.path().string());
  }
  const std::string out = ScratchDir();
  double ours = 0, mutool = 0, poppler = 0, oursMB = 0, mutoolMB = 0, popplerMB = 0;
  // Runs that end with an error (a damaged file refused by one program) still count their time.
  int failures = 0;
  for (auto _ : state) {
    for (const std::string& file : files) {
      const uint32_t pages = PeerPageCount(file);
      if (pages == 0)
        continue;
      double s, mb;
      failures += !BenchSupport::RunChild({BinDir() + "/cosprobe", "render", file, "--pages",
                                           "1-" + std::to_string(pages), "--dpi", dpi, "--out", out + "/ours-%d.ppm"},
                                          s, mb);
      ours += s, oursMB = std::max(oursMB, mb);
      failures +=
          !BenchSupport::RunChild({"mutool", "draw", "-q", "-r", dpi, "-o", out + "/mutool-%d.ppm", file}, s, mb);
      mutool += s, mutoolMB = std::max(mutoolMB, mb);
      failures += !BenchSupport::RunChild({"pdftoppm", "-r", dpi, file, out + "/poppler"}, s, mb);
      poppler += s, popplerMB = std::max(popplerMB, mb);
    }
  }
  if (mutool == 0 || poppler == 0)
    state.SkipWithError("mutool and pdftoppm must be installed");
  state.counters["failed_runs"] = failures;
  state.counters["ours_s"] = ours;
  state.counters["mutool_s"] = mutool;
  state.counters["pdftoppm_s"] = poppler;
  state.counters["time_vs_mutool"] = mutool > 0 ? ours / mutool : 0;
  state.counters["time_vs_pdftoppm"] = poppler > 0 ? ours / poppler : 0;
  state.counters["ours_MB"] = oursMB;
  state.counters["mem_vs_mutool"] = mutoolMB > 0 ? oursMB / mutoolMB : 0;
  state.counters["mem_vs_pdftoppm"] = popplerMB > 0 ? oursMB / popplerMB : 0;
}
BENCHMARK_CAPTURE(SideBySide, GeoTopo, true)->Arg(72)->Arg(150)->Arg(300)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(SideBySide, OtherCorpusFiles, false)->Arg(72)->Arg(150)->Unit(benchmark::kSecond)->Iterations(1);

// An A4 page scanned at 300 dpi: 2480 x 3508 RGB samples, uncompressed.
std::string FullPageImagePdf() {
  const int w = 2480, h = 3508;
  std::string data(static_cast<size_t>(w) * h * 3, '\0');
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      char* p = &data[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<char>(x * 255 / w);
      p[1] = static_cast<char>(y * 255 / h);
      p[2] = static_cast<char>(((x / 40 + y / 40) & 1) ? 220 : 40);
    }
  return WritePdf(
      "full-page-image", "q 595 0 0 842 0 0 cm /Im1 Do Q", "<< /XObject << /Im1 5 0 R >> >>",
      {BenchSupport::StreamObject("/Type /XObject /Subtype /Image /Width " + std::to_string(w) + " /Height " +
                                      std::to_string(h) + " /ColorSpace /DeviceRGB /BitsPerComponent 8",
                                  data)});
}

// A page-filling mesh of 24 x 32 Coons patches with wavy sides.
std::string MeshPdf() {
  std::string data;
  auto coordinate = [&](double v) {
    const int q = std::clamp(static_cast<int>(v / 1000.0 * 65535), 0, 65535);
    data += static_cast<char>(q >> 8);
    data += static_cast<char>(q & 0xFF);
  };
  const int nx = 24, ny = 32;
  const double cw = 595.0 / nx, ch = 842.0 / ny;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const double x0 = i * cw, y0 = j * ch, x1 = x0 + cw, y1 = y0 + ch, bend = cw / 4;
      data += '\0';
      const double points[12][2] = {{x0, y0}, {x0 + bend, y0 + ch / 3}, {x0 - bend, y0 + 2 * ch / 3},
                                    {x0, y1}, {x0 + cw / 3, y1},        {x0 + 2 * cw / 3, y1},
                                    {x1, y1}, {x1 - bend, y1 - ch / 3}, {x1 + bend, y1 - 2 * ch / 3},
                                    {x1, y0}, {x1 - cw / 3, y0},        {x1 - 2 * cw / 3, y0}};
      for (const auto& p : points) {
        coordinate(p[0]);
        coordinate(p[1]);
      }
      for (int k = 0; k < 4; ++k) {
        data += static_cast<char>((i * 10 + k * 60) & 0xFF);
        data += static_cast<char>((j * 8 + k * 30) & 0xFF);
        data += static_cast<char>(((i + j) * 5 + k * 90) & 0xFF);
      }
    }
  return WritePdf(
      "mesh", "/Sh1 sh", "<< /Shading << /Sh1 5 0 R >> >>",
      {BenchSupport::StreamObject("/ShadingType 6 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 /BitsPerComponent 8 "
                                  "/BitsPerFlag 8 /Decode [0 1000 0 1000 0 1 0 1 0 1]",
                                  data)});
}

// A page of shadings whose calculator functions fail over half their
// domain (a type 1 shading over the upper half, an axial one below) and
// a type 1 shading whose program cannot run at all over the lower half.
std::string FailingFunctionsPdf() {
  return WritePdf(
      "failing-functions", "q 0 421 595 421 re W n /Sh0 sh Q q 0 0 595 421 re W n /Sh1 sh /Sh2 sh Q",
      "<< /Shading << /Sh0 6 0 R /Sh1 8 0 R /Sh2 10 0 R >> >>",
      {BenchSupport::StreamObject("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]",
                                  "{ 1 index 0.5 gt { pop pop add } { pop dup 0.5 } ifelse }"),
       "<< /ShadingType 1 /ColorSpace /DeviceRGB /Matrix [595 0 0 421 0 421] /Function 5 0 R >>",
       BenchSupport::StreamObject("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]",
                                  "{ dup 0.5 gt { pop pop 0 0 } { dup 1 exch sub 0.3 } ifelse }"),
       "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 595 421] /Function 7 0 R /Extend [true true] >>",
       BenchSupport::StreamObject("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]", "{ pop dup 0.5 frob }"),
       "<< /ShadingType 1 /ColorSpace /DeviceRGB /Matrix [595 0 0 421 0 0] /Function 9 0 R >>"});
}

// One generated page drawn at 150 dpi by our driver, mutool draw and
// pdftoppm, several times each in one run; ratios below 1: we are faster.
void ShadingImageSideBySide(benchmark::State& state, int which) {
  const std::string path = which == 0   ? FullPageImagePdf()
                           : which == 1 ? GradientsPdf()
                           : which == 2 ? MeshPdf()
                                        : FailingFunctionsPdf();
  const std::string out = ScratchDir(), dpi = "150";
  const int rounds = 3;
  double ours = 0, mutool = 0, poppler = 0;
  int failures = 0;
  for (auto _ : state) {
    for (int r = 0; r < rounds; ++r) {
      double s, mb;
      failures += !BenchSupport::RunChild(
          {BinDir() + "/cosprobe", "render", path, "--page", "1", "--dpi", dpi, "--out", out + "/shade-ours-%d.ppm"}, s,
          mb);
      ours += s;
      failures += !BenchSupport::RunChild(
          {"mutool", "draw", "-q", "-r", dpi, "-o", out + "/shade-mutool.ppm", path, "1"}, s, mb);
      mutool += s;
      failures +=
          !BenchSupport::RunChild({"pdftoppm", "-r", dpi, "-f", "1", "-l", "1", path, out + "/shade-poppler"}, s, mb);
      poppler += s;
    }
  }
  if (mutool == 0 || poppler == 0)
    state.SkipWithError("mutool and pdftoppm must be installed");
  state.counters["failed_runs"] = failures;
  state.counters["ours_s"] = ours / rounds;
  state.counters["mutool_s"] = mutool / rounds;
  state.counters["pdftoppm_s"] = poppler / rounds;
  state.counters["time_vs_mutool"] = mutool > 0 ? ours / mutool : 0;
  state.counters["time_vs_pdftoppm"] = poppler > 0 ? ours / poppler : 0;
}
BENCHMARK_CAPTURE(ShadingImageSideBySide, FullPageImage, 0)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(ShadingImageSideBySide, Gradients200, 1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(ShadingImageSideBySide, MeshShading, 2)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(ShadingImageSideBySide, FailingFunctions, 3)->Unit(benchmark::kSecond)->Iterations(1);
// Registered last: the children above must not start from a process that
// already holds a rendered document (a spawned child's peak memory counts
// the parent's pages it shared before its exec).
BENCHMARK(RenderInProcess)->Arg(72)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
