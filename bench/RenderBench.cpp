// Page rendering speed: every page of GeoTopo-komprimiert.pdf (and of the
// other corpus files) drawn to RGB at 72, 150 and 300 dpi, single-threaded.
//   RenderInProcess: our renderer inside this process (document opened once).
//   SideBySide: our driver (cosprobe render), mutool draw and pdftoppm on the
//     same pages in one run, each as a child process; counters give seconds,
//     peak memory (MB) and our ratios to each peer (below 1: we are faster or
//     smaller).
#include "pdf/adp/Module.h"
#include "pdf/dal/Document.h"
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
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace Brevanteclor;

const std::string kGeoTopo = std::string(TOVI_CORPUS_DIR) + "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string BinDir() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

std::string ScratchDir() {
  static std::string dir;
  if (dir.empty()) {
    char pattern[] = "/tmp/tovi-renderbench-XXXXXX";
    dir = mkdtemp(pattern) ? pattern : "/tmp";
  }
  return dir;
}

// Starts the typed object model once for the whole run.
void StartLibrary() {
  static bool started = false;
  if (started)
    return;
  const std::string dir = ScratchDir();
  std::filesystem::create_directories(dir + "/temp");
  std::filesystem::permissions(dir + "/temp", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  MUZ::ADP::Initialize({Wide(dir)}, Wide(dir + "/temp"), nullptr);
  started = true;
}

// Runs a program; its wall time in seconds and peak resident memory in MB.
bool RunChild(const std::vector<std::string>& args, double& seconds, double& peakMB) {
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid)
    return false;
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  peakMB = usage.ru_maxrss / 1024.0;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

uint32_t PageCount(const std::string& path) {
  StartLibrary();
  auto document = std::make_shared<MUZ::DAL::Document>(std::make_shared<MUZ::IO::File>(Wide(path), false, true),
                                                       nullptr, MUZ::DAL::Core::Settings(), nullptr);
  return static_cast<uint32_t>(document->GetPagesCount());
}

void RenderInProcess(benchmark::State& state) {
  StartLibrary();
  const double dpi = static_cast<double>(state.range(0));
  auto document = std::make_shared<MUZ::DAL::Document>(std::make_shared<MUZ::IO::File>(Wide(kGeoTopo), false, true),
                                                       nullptr, MUZ::DAL::Core::Settings(), nullptr);
  MUZ::DAL::Core::AutoLock lock(document->GetCore());
  const auto pages = document->GetPages();
  for (auto _ : state) {
    for (const auto& page : pages) {
      MUZ::DAL::Rendering::PageImage image;
      image.Render(*page, dpi, MUZ::DAL::Rendering::PageImage::RGB);
      benchmark::DoNotOptimize(image.GetPixels().data());
    }
  }
  state.counters["pages"] = static_cast<double>(pages.size());
  state.counters["ms_per_page"] = benchmark::Counter(
      static_cast<double>(pages.size()) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RenderInProcess)->Arg(72)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

// Our driver, mutool and pdftoppm over the same files and pages.
void SideBySide(benchmark::State& state, bool geoTopoOnly) {
  const std::string dpi = std::to_string(state.range(0));
  std::vector<std::string> files;
  if (geoTopoOnly) {
    files.push_back(kGeoTopo);
  } else {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(TOVI_CORPUS_DIR) + "/sample-files"))
      if (entry.path().extension() == ".pdf" && entry.path().string() != kGeoTopo &&
          entry.path().string().find("password") == std::string::npos)
        files.push_back(entry.path().string());
  }
  const std::string out = ScratchDir();
  double ours = 0, mutool = 0, poppler = 0, oursMB = 0, mutoolMB = 0, popplerMB = 0;
  bool ok = true;
  for (auto _ : state) {
    for (const std::string& file : files) {
      uint32_t pages = 0;
      try {
        pages = PageCount(file);
      } catch (...) {
        continue;
      }
      if (pages == 0)
        continue;
      double s, mb;
      ok &= RunChild({BinDir() + "/cosprobe", "render", file, "--pages", "1-" + std::to_string(pages), "--dpi", dpi,
                      "--out", out + "/ours-%d.ppm"},
                     s, mb);
      ours += s, oursMB = std::max(oursMB, mb);
      ok &= RunChild({"mutool", "draw", "-q", "-r", dpi, "-o", out + "/mutool-%d.ppm", file}, s, mb);
      mutool += s, mutoolMB = std::max(mutoolMB, mb);
      ok &= RunChild({"pdftoppm", "-r", dpi, file, out + "/poppler"}, s, mb);
      poppler += s, popplerMB = std::max(popplerMB, mb);
    }
  }
  if (!ok)
    state.SkipWithError("a program failed (are mutool and pdftoppm installed?)");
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

} // namespace

BENCHMARK_MAIN();
