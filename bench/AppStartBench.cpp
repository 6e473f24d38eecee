// The program's start and end under a virtual X server, beside the mupdf
// viewer showing the same small file: seconds from launch to the main window
// shown, seconds from Ctrl+Q (mupdf: q) to the process's end, and the peak
// resident memory. Needs Xvfb, xdotool and mupdf (scripts/install-deps).
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Launches a viewer on a small PDF inside a private Xvfb screen, waits for its window, sends it
// the quit key and waits for its end. StartScreen sets up the display and a scratch home once, and
// both benchmarks call it first because the later steps read those globals. Measure does one run:
// Spawn starts the program, WaitUntil polls a test given by the caller, and xdotool supplies the
// focus and the key. The two benchmarks differ in that test: one reads a probe file the program
// writes, the other searches for the window. A static object stops the screen and removes the
// scratch folder at exit.
const char kSample[] = TOVI_CORPUS_DIR "/sample-files/001-trivial/minimal-document.pdf";

// Empty until Xvfb has reported its number, then in the form ":99"; StartScreen also uses it to
// tell that a screen is already there.
std::string g_display;
std::string g_root;
pid_t g_xvfb = -1;

// The virtual screen goes with the benchmark.
struct ScreenStopper {
  // g_screenStopper is defined after the globals it reads, so it is destroyed before them and
  // g_root is still valid here. The initial -1 and the empty path make it do nothing when no
  // screen was started.
  ~ScreenStopper() {
    if (g_xvfb > 0) {
      kill(g_xvfb, SIGTERM);
      waitpid(g_xvfb, nullptr, 0);
    }
    if (!g_root.empty())
      std::filesystem::remove_all(g_root);
  }
} g_screenStopper;

// The pointer arrays borrow from args and env, which have to live until posix_spawnp returns.
// Entries of env come before the inherited ones, so a getenv that takes the first match finds our
// DISPLAY or HOME rather than the caller's.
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
  // posix_spawnp returns an error number instead of setting errno; any failure becomes -1 for the
  // callers.
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
    pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool RunQuiet(const std::vector<std::string>& args) {
  const pid_t pid = Spawn(args, {"DISPLAY=" + g_display});
  int status = 0;
  // The pid test comes first because waitpid on -1 would wait for any child, and could reap Xvfb
  // or the program being measured.
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool StartScreen() {
  if (!g_display.empty())
    return true;
  int fds[2];
  if (pipe(fds) != 0)
    return false;
  const pid_t pid = Spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, {}, fds[1]);
  // With our copy of the write end closed, the read below meets end of file if Xvfb dies before
  // reporting, instead of blocking for good.
  close(fds[1]);
  if (pid <= 0)
    return false;
  // Stored before the steps that can still fail, so that the screen is stopped at exit in those
  // cases too.
  g_xvfb = pid;
  char buffer[32] = {};
  // Blocks until Xvfb writes its display number. One byte is held back so the zeroed buffer stays
  // terminated; atoi stops at the newline, so "99\n" gives ":99".
  const ssize_t n = read(fds[0], buffer, sizeof(buffer) - 1);
  close(fds[0]);
  if (n <= 0)
    return false;
  g_display = ":" + std::to_string(std::atoi(buffer));
  // A writable array, since mkdtemp replaces the X characters in place.
  char root[] = "/tmp/tovi-bench-XXXXXX";
  if (!mkdtemp(root))
    return false;
  g_root = root;
  mkdir((g_root + "/home").c_str(), 0700);
  mkdir((g_root + "/tmp").c_str(), 0700);
  mkdir((g_root + "/home/.Brevanteclor Software").c_str(), 0700);
  mkdir((g_root + "/home/.Brevanteclor Software/HUX").c_str(), 0700);
  mkdir((g_root + "/home/.Brevanteclor Software/HUX/2.0").c_str(), 0700);
  // Past the agreement: the window is what is measured.
  std::ofstream(g_root + "/home/.Brevanteclor Software/HUX/2.0/Options.UI.Main.xml") << "<VykSettings/>\n";
  return true;
}

// Reads the file from the start on each poll. A file not yet there, or a line only partly written,
// gives false and is looked at again next time; both texts must stand on the same line.
bool ProbeShowsWindow(const std::string& probe) {
  std::ifstream in(probe);
  std::string line;
  while (std::getline(in, line))
    if (line.find("\"phase\":\"running\"") != std::string::npos &&
        line.find("\"window\":\"Tovi PDF Reader\"") != std::string::npos)
      return true;
  return false;
}

// Tests ready before the clock, so it is asked at least once. The time found is as coarse as the
// sleep plus the cost of ready itself.
template <class Ready> bool WaitUntil(Ready ready, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

struct Times {
  double start = 0, exit = 0, peakMB = 0;
};

// ready: the window is up; quit: the key that ends the program.
template <class Ready>
bool Measure(const std::vector<std::string>& args, const std::vector<std::string>& env, Ready ready,
             const std::string& windowName, const std::string& quitKey, Times& times) {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = Spawn(args, env);
  if (pid <= 0)
    return false;
  // On a timeout the program is killed and reaped, so that it neither stays on the screen for the
  // next run nor lingers as a zombie.
  if (!WaitUntil(ready, 30)) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
  }
  times.start = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // The key goes to the focused window, so focus is set first. This falls between the two timings
  // and counts in neither.
  RunQuiet({"xdotool", "search", "--sync", "--onlyvisible", "--name", windowName, "windowfocus", "--sync"});
  const auto t1 = std::chrono::steady_clock::now();
  RunQuiet({"xdotool", "key", quitKey});
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this child alone, leaving out the xdotool runs. It blocks until the
  // program ends, so quitKey must be one that ends it.
  if (wait4(pid, &status, 0, &usage) != pid)
    return false;
  times.exit = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
  times.peakMB = usage.ru_maxrss / 1024.0;
  // Any exit code counts as a normal end; death by a signal does not.
  return WIFEXITED(status);
}

void Report(benchmark::State& state, const Times& sum, int runs) {
  state.counters["start_s"] = sum.start / runs;
  state.counters["exit_s"] = sum.exit / runs;
  state.counters["peak_MB"] = sum.peakMB / runs;
}

void BM_ToviStartAndExit(benchmark::State& state) {
  if (!StartScreen()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  Times sum;
  int runs = 0;
  for (auto _ : state) {
    const std::string probe = g_root + "/probe-" + std::to_string(runs) + ".jsonl";
    // Run numbers start at 0 again whenever the function is called, and an old probe file would
    // report the window as shown at once.
    unlink(probe.c_str());
    Times t;
    if (!Measure(
            {TOVI_BIN_DIR "/tovi", kSample},
            {"DISPLAY=" + g_display, "HOME=" + g_root + "/home", "TMPDIR=" + g_root + "/tmp",
             "TOVI_TEST_PROBE=" + probe},
            [&]() { return ProbeShowsWindow(probe); }, "^Tovi PDF Reader$", "ctrl+q", t)) {
      state.SkipWithError("tovi did not show its window or end");
      return;
    }
    // Manual time leaves out the focus step: 0.30 s to start and 0.05 s to end are reported as 350
    // ms.
    state.SetIterationTime(t.start + t.exit);
    sum.start += t.start;
    sum.exit += t.exit;
    sum.peakMB += t.peakMB;
    ++runs;
  }
  Report(state, sum, runs);
}

void BM_MupdfStartAndExit(benchmark::State& state) {
  if (!StartScreen()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  Times sum;
  int runs = 0;
  for (auto _ : state) {
    Times t;
    if (!Measure(
            {"mupdf", kSample}, {"DISPLAY=" + g_display, "HOME=" + g_root + "/home"},
            []() {
              // Without --sync the search returns at once and fails while no window matches, which
              // suits polling. Each poll starts a process, so the start time includes the xdotool
              // run that finds the window.
              return RunQuiet({"xdotool", "search", "--onlyvisible", "--name", "minimal-document"});
            },
            "minimal-document", "q", t)) {
      state.SkipWithError("mupdf did not show its window or end");
      return;
    }
    state.SetIterationTime(t.start + t.exit);
    sum.start += t.start;
    sum.exit += t.exit;
    sum.peakMB += t.peakMB;
    ++runs;
  }
  Report(state, sum, runs);
}

BENCHMARK(BM_ToviStartAndExit)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MupdfStartAndExit)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
