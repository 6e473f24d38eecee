// Opening damaged 5,000-page files and reading every object, beside qpdf
// --check and pdfinfo on the same files. Two files are made here from one
// layout (50 page-tree nodes of 100 pages, each page with its own content
// stream): one whose cross-reference table and startxref value are destroyed
// (the repair scan rebuilds the table), and one whose every stream /Length is
// wrong (each stream's end is looked for).
//
// After the Google Benchmark run, each tool runs once per file in a child
// process of its own, so that wall times are measured alone and printed side
// by side.
#include "common/Errors.h"
#include "pdf/cos/Document.h"
#include "tests/pdf/cos/file/DocumentProbe.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace DP = Brevanteclor::MUZ::DocumentProbe;

constexpr int kPages = 5000;
constexpr int kPagesPerNode = 100;

std::string& Folder() {
  static std::string folder;
  return folder;
}

std::string RepairPath() { return Folder() + "/table-destroyed.pdf"; }
std::string LengthsPath() { return Folder() + "/lengths-wrong.pdf"; }

// The file with a classic table; lengthExtra is added to every stream's
// /Length; destroyTable overwrites the table, the trailer and startxref.
std::string MakeFile(int lengthExtra, bool destroyTable) {
  std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  std::map<int, size_t> offsets;
  const int nodes = kPages / kPagesPerNode;
  const int firstNode = 3;
  const int firstPage = firstNode + nodes;
  const int firstContent = firstPage + kPages;
  auto add = [&](int number, const std::string& body) {
    offsets[number] = out.size();
    out += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  };
  add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (int n = 0; n < nodes; ++n)
    kids += std::to_string(firstNode + n) + " 0 R ";
  add(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) + " >>");
  for (int n = 0; n < nodes; ++n) {
    std::string pageKids;
    for (int p = 0; p < kPagesPerNode; ++p)
      pageKids += std::to_string(firstPage + n * kPagesPerNode + p) + " 0 R ";
    add(firstNode + n, "<< /Type /Pages /Parent 2 0 R /Kids [" + pageKids + "] /Count " +
                           std::to_string(kPagesPerNode) + " /Resources << >> >>");
  }
  for (int p = 0; p < kPages; ++p) {
    const int node = firstNode + p / kPagesPerNode;
    add(firstPage + p, "<< /Type /Page /Parent " + std::to_string(node) + " 0 R /MediaBox [0 0 " +
                           std::to_string(300 + p % 300) + " 800] /Contents " + std::to_string(firstContent + p) +
                           " 0 R >>");
  }
  for (int p = 0; p < kPages; ++p) {
    std::string data = "BT /F1 12 Tf 72 700 Td (Page " + std::to_string(p + 1) + ") Tj ET";
    for (int line = 0; line < 20; ++line)
      data += "\n0 -14 Td (line " + std::to_string(line) + " of the text of this page) Tj";
    add(firstContent + p,
        "<< /Length " + std::to_string(data.size() + lengthExtra) + " >>\nstream\n" + data + "\nendstream");
  }
  const int size = firstContent + kPages;
  const size_t xref = out.size();
  std::string tail = "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f\r\n";
  for (int n = 1; n < size; ++n) {
    char line[32];
    snprintf(line, sizeof line, "%010zu 00000 n\r\n", offsets[n]);
    tail += line;
  }
  if (destroyTable) {
    // Same size, nothing left of the table or of the startxref value; the
    // trailer dictionary stays, as the peers need it.
    for (char& c : tail)
      if (c != '\n')
        c = 'x';
  }
  const std::string offset = std::to_string(xref);
  tail += "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R >>\nstartxref\n" +
          (destroyTable ? std::string(offset.size(), 'x') : offset) + "\n%%EOF\n";
  return out + tail;
}

// Opens the file as the application does and reads every object; returns
// the objects read.
size_t OpenAndReadAll(const std::string& path) {
  DP::Census census = DP::OpenAndRead(path, "");
  if (!census.ok || census.objects < static_cast<size_t>(2 * kPages)) {
    std::fprintf(stderr, "DamagedOpenBench: %s: %zu objects read, error %s\n", path.c_str(), census.objects,
                 census.error.c_str());
    std::exit(1);
  }
  return census.objects;
}

void BM_OpenRepairedTable(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(OpenAndReadAll(RepairPath()));
  state.counters["pages"] = kPages;
}
BENCHMARK(BM_OpenRepairedTable)->Unit(benchmark::kMillisecond);

void BM_OpenEveryLengthWrong(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(OpenAndReadAll(LengthsPath()));
  state.counters["pages"] = kPages;
}
BENCHMARK(BM_OpenEveryLengthWrong)->Unit(benchmark::kMillisecond);

struct Measured {
  double seconds = 0;
  long peakKiB = 0;
  int status = -1;
};

// Runs body in a child process and measures its wall time and peak memory.
template <class Body> Measured InChild(Body body) {
  Measured m;
  const auto start = std::chrono::steady_clock::now();
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peakKiB = usage.ru_maxrss;
    m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return m;
}

// A peer run with its output thrown away.
Measured Peer(const std::vector<std::string>& arguments) {
  return InChild([&] {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
      _exit(126);
    std::vector<char*> argv;
    for (const std::string& a : arguments)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
  });
}

void PrintRow(const char* what, const Measured& m) {
  std::printf("%-52s %10.3f %14.1f %8d\n", what, m.seconds, m.peakKiB / 1024.0, m.status);
}

} // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/tovi-damagedbench-XXXXXX";
  if (!mkdtemp(pattern))
    return 1;
  Folder() = pattern;
  std::ofstream(RepairPath(), std::ios::binary) << MakeFile(0, true);
  std::ofstream(LengthsPath(), std::ios::binary) << MakeFile(7, false);
  int result = 0;
  {
    DP::ToolLibrary library;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // qpdf --check reads every object and stream, as we do; pdfinfo reads the
    // page tree. qpdf exits with 3 when it repaired (warnings).
    for (const std::string& path : {RepairPath(), LengthsPath()}) {
      const std::string name = std::filesystem::path(path).filename().string();
      std::printf("\n%-52s %10s %14s %8s\n", ("5000 pages, " + name).c_str(), "wall (s)", "peak RSS (MiB)", "status");
      const Measured ours = InChild([&] {
        OpenAndReadAll(path);
        _exit(0);
      });
      PrintRow("ours: open and read every object", ours);
      PrintRow("qpdf --check", Peer({"qpdf", "--check", path}));
      PrintRow("pdfinfo", Peer({"pdfinfo", path}));
      if (ours.status != 0)
        result = 1;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
  return result;
}
