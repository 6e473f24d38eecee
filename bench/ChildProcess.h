#pragma once
// Runs a peer tool (or our own probe) as a child process, its output thrown
// away, and measures what the benchmarks set beside our numbers: wall time
// and peak resident memory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace BenchSupport {

// True when the child ran and exited with 0; seconds and peakMB are set
// whenever it could be waited for, and cpuSeconds (when given) to the
// processor time the child used, its own and the system's on its behalf:
// on a loaded machine the wall time also holds the waits for a processor.
inline bool RunChild(const std::vector<std::string>& args, double& seconds, double& peakMB,
                     double* cpuSeconds = nullptr) {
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
  if (cpuSeconds)
    *cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                  (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace BenchSupport
