#pragma once
// The start of a benchmark of the application's views, offscreen: a home of
// its own under the run's scratch folder, the application object, the log,
// every library started over the build's data folder, then the benchmarks;
// and what their timings share.
#include "app/Common/ErrorTexts.h"
#include "app/Common/MessagesLogger.h"
#include "app/Main/Application.h"
#include "bench/StartUp.h"
#include "common/Library.h"
#include "engine/Initialization.h"
#include "pdf/dal/Initialization.h"
#include "text/Library.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <ext/stdio_filebuf.h>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace BenchSupport {

// The process's high-water mark of memory, in MB.
inline double PeakMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// As Pump, also counting the turns of the loop that took longer than a
// frame (frameMs): the stalls a person would see while the view scrolls.
inline bool PumpCountingStalls(const std::function<bool()>& done, qint64 limitMs, int& stalls, qint64 frameMs) {
  QElapsedTimer limit;
  limit.start();
  while (!done()) {
    if (limit.elapsed() > limitMs)
      return false;
    QElapsedTimer turn;
    turn.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (turn.elapsed() > frameMs)
      ++stalls;
  }
  return true;
}

// Runs the event loop until done holds; false once limitMs have passed.
inline bool Pump(const std::function<bool()>& done, qint64 limitMs) {
  QElapsedTimer limit;
  limit.start();
  while (!done()) {
    if (limit.elapsed() > limitMs)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

inline int RunAppBenchmarks(int argc, char** argv, char* programName, const char* scratchPrefix) {
  using namespace Brevanteclor;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string home = ScratchDir(scratchPrefix);
  qputenv("HOME", QByteArray::fromStdString(home));
  QDir().mkpath(QString::fromStdString(home) + "/.Brevanteclor Software/HUX/2.0");
  int qtArgc = 1;
  char* qtArgv[] = {programName, nullptr};
  Vyk::Application app(qtArgc, qtArgv);
  // The log takes the process's standard output, as in the program; the
  // benchmarks' report goes on where that output went before.
  const int report = ::dup(STDOUT_FILENO);
  Vyk::MessagesLogger::Instance()->Start();
  std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> reportBuffer;
  std::streambuf* const standardBuffer = std::cout.rdbuf();
  if (report >= 0) {
    reportBuffer.reset(new __gnu_cxx::stdio_filebuf<char>(report, std::ios::out));
    std::cout.rdbuf(reportBuffer.get());
  }
  const std::wstring data = (QString::fromStdString(BuildDataDir()) + "/").toStdWString();
  KOB::Initialize();
  JYV::Initialize();
  MUZ::DAL::Initialize({data}, std::wstring(), nullptr, MUZ::DAL::ColorSpace(1), MUZ::DAL::ColorSpace(3),
                       MUZ::DAL::ColorSpace(6), false);
  WRT::Initialize({data}, std::wstring(), nullptr);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::cout.flush();
  std::cout.rdbuf(standardBuffer);
  Vyk::MessagesLogger::DeleteInstance();
  return 0;
}

} // namespace BenchSupport
