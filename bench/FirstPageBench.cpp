// From launch to page 1 drawn in the program (under a virtual X server, read
// from the test probe: page 1 on screen, drawn, nothing left to render), with
// the peak resident memory, for GeoTopo and a 5,000-page file made by qpdf;
// beside pdftoppm drawing page 1 of the same file at 96 dpi in one run.
// Needs Xvfb, xdotool, qpdf and poppler-utils (scripts/install-deps).
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string kGeoTopo = TOVI_CORPUS_DIR "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";
const std::string kFourPages = TOVI_CORPUS_DIR "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf";

std::string g_display;
std::string g_root;
// Stays -1 until an Xvfb has been spawned, so the stopper never signals a process that isn't ours.
pid_t g_xvfb = -1;

// Cleans up when static objects are destroyed, after main returns. Its one instance is declared
// below g_root and so is destroyed before it; moved above, it would read a dead string. The server
// is reaped before the folder goes.
struct ScreenStopper {
  ~ScreenStopper() {
    if (g_xvfb > 0) {
      kill(g_xvfb, SIGTERM);
      waitpid(g_xvfb, nullptr, 0);
    }
    if (!g_root.empty())
      std::filesystem::remove_all(g_root);
  }
} g_screenStopper;

// Starts args[0], looked up on PATH, and returns its pid or -1; the caller must reap it. Entries
// of env come before the inherited ones, so a lookup that takes the first match, as glibc's getenv
// does, finds ours. Output goes to stdoutFd if one is given, else to /dev/null. The pointer arrays
// borrow from args and env.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int stdoutFd = -1) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env)
    envp.push_back(const_cast<char*>(e.c_str()));
  for (char** e = environ; *e; ++e)
    envp.push_back(*e);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdoutFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
    pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool StartScreen() {
  if (!g_display.empty())
    return true;
  int fds[2];
  if (pipe(fds) != 0)
    return false;
  // With -displayfd the server picks a free display itself and writes its number to descriptor 1,
  // here the pipe, once it is ready. The read below therefore also waits for start-up.
  const pid_t pid = Spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"}, {}, fds[1]);
  // Our copy of the write end must be closed before reading, or a server that dies without writing
  // would leave the read blocked instead of returning 0.
  close(fds[1]);
  if (pid <= 0)
    return false;
  g_xvfb = pid;
  char buffer[32] = {};
  const ssize_t n = read(fds[0], buffer, sizeof(buffer) - 1);
  close(fds[0]);
  if (n <= 0)
    return false;
  // atoi stops at the newline after the number: "99\n" becomes ":99".
  g_display = ":" + std::to_string(std::atoi(buffer));
  char root[] = "/tmp/tovi-firstpage-XXXXXX";
  if (!mkdtemp(root))
    return false;
  g_root = root;
  // Tovi() passes this same home folder as HOME, so the two paths must change together.
  const std::string user = g_root + "/home/.Brevanteclor Software/HUX/2.0";
  std::filesystem::create_directories(user);
  std::filesystem::create_directories(g_root + "/tmp");
  // Past the agreement.
  std::ofstream(user + "/Options.UI.Main.xml") << "<VykSettings/>\n";
  return true;
}

// 1,250 copies of a four-page file, made once.
std::string ManyPages() {
  // Stays empty when qpdf fails, which callers take as "no file" and a later call tries again.
  static std::string made;
  if (!made.empty())
    return made;
  const std::string out = g_root + "/5000-pages.pdf";
  std::string ranges = "1-4";
  for (int i = 1; i < 1250; ++i)
    ranges += ",1-4";
  double seconds = 0, peak = 0;
  if (BenchSupport::RunChild({"qpdf", "--empty", "--pages", kFourPages, ranges, "--", out}, seconds, peak))
    made = out;
  return made;
}

// The probe's newest state shows page 1 drawn with nothing left to render.
bool PageOneDrawn(const std::string& probe) {
  // Reads the whole file on each poll; one that doesn't exist yet gives no line and counts as not
  // drawn.
  std::ifstream in(probe);
  std::string line, last;
  while (std::getline(in, line))
    if (line.find("\"phase\"") != std::string::npos)
      last = line;
  // The comma keeps page 12, "[[12,", from matching.
  const size_t at = last.find("\"onScreen\":[[1,");
  if (last.find("\"idle\":true") == std::string::npos || at == std::string::npos)
    return false;
  // The first item ends with its drawn flag.
  const size_t close = last.find(']', at);
  return close != std::string::npos && close >= 4 && last.compare(close - 4, 4, "true") == 0;
}

void Tovi(benchmark::State& state, const std::string& file) {
  if (!StartScreen() || file.empty()) {
    state.SkipWithError("no Xvfb or no file");
    return;
  }
  double seconds = 0, peak = 0;
  int runs = 0;
  for (auto _ : state) {
    const std::string probe = g_root + "/probe-" + std::to_string(runs) + ".jsonl";
    // The run count restarts at 0 in each benchmark, so probe-0.jsonl may remain from the previous
    // one, and its old state would count as drawn at once.
    unlink(probe.c_str());
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = Spawn({TOVI_BIN_DIR "/tovi", file}, {"DISPLAY=" + g_display, "HOME=" + g_root + "/home",
                                                           "TMPDIR=" + g_root + "/tmp", "TOVI_TEST_PROBE=" + probe});
    if (pid <= 0) {
      state.SkipWithError("tovi did not start");
      return;
    }
    const auto end = t0 + std::chrono::seconds(60);
    bool drawn = false;
    while (!(drawn = PageOneDrawn(probe)) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Taken before the kill, so shutdown isn't counted; polling adds roughly 2 ms at most.
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    // Reaps the child even after a timeout and gives the usage of this child alone.
    wait4(pid, &status, 0, &usage);
    if (!drawn) {
      state.SkipWithError("page 1 was not drawn");
      return;
    }
    state.SetIterationTime(took);
    seconds += took;
    // Linux reports ru_maxrss in KiB: 204800 becomes 200. The counter is the mean of the runs'
    // peaks.
    peak += usage.ru_maxrss / 1024.0;
    ++runs;
  }
  state.counters["page1_s"] = seconds / runs;
  state.counters["peak_MB"] = peak / runs;
}

void Pdftoppm(benchmark::State& state, const std::string& file) {
  // pdftoppm needs no display, but its PNG goes into g_root, which StartScreen creates.
  if (!StartScreen() || file.empty()) {
    state.SkipWithError("no file");
    return;
  }
  double seconds = 0, peak = 0;
  int runs = 0;
  for (auto _ : state) {
    double took = 0, mb = 0;
    if (!BenchSupport::RunChild({"pdftoppm", "-r", "96", "-f", "1", "-l", "1", "-png", file, g_root + "/page"}, took,
                                mb)) {
      state.SkipWithError("pdftoppm failed");
      return;
    }
    state.SetIterationTime(took);
    seconds += took;
    peak += mb;
    ++runs;
  }
  state.counters["page1_s"] = seconds / runs;
  state.counters["peak_MB"] = peak / runs;
}

void BM_ToviGeoTopo(benchmark::State& state) { Tovi(state, kGeoTopo); }
void BM_PdftoppmGeoTopo(benchmark::State& state) { Pdftoppm(state, kGeoTopo); }
void BM_ToviManyPages(benchmark::State& state) {
  // ManyPages() writes into g_root and is evaluated before Tovi's own StartScreen call, so the
  // folder must exist by now.
  StartScreen();
  Tovi(state, ManyPages());
}
void BM_PdftoppmManyPages(benchmark::State& state) {
  StartScreen();
  Pdftoppm(state, ManyPages());
}

// Manual time makes the reported figure the one given to SetIterationTime, leaving out probe
// clean-up and shutdown.
BENCHMARK(BM_ToviGeoTopo)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdftoppmGeoTopo)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToviManyPages)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdftoppmManyPages)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
