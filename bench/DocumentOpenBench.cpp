// Opening a 5,000-page document through the document model and listing every
// page's five boxes and rotation, against pdfinfo -box -f 1 -l 5000 on the
// same file. The file is made here: 50 page-tree nodes of 100 pages each,
// every page with its own content stream and a media box of its own width.
//
// After the Google Benchmark run, one open-and-list is made in a fresh
// process and pdfinfo in another, so that the wall time and the peak resident
// memory of each are measured alone and printed side by side.
#include "common/Errors.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/Page.h"
#include "pdf/io/File.h"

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

constexpr int kPages = 5000;
constexpr int kPagesPerNode = 100;

std::string& Folder() {
  static std::string folder;
  return folder;
}

std::string FilePath() { return Folder() + "/pages5000.pdf"; }

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Writes the test file with a classic cross-reference table.
void MakeFile() {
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
    const std::string data = "BT /F1 12 Tf 72 700 Td (Page " + std::to_string(p + 1) + ") Tj ET";
    add(firstContent + p, "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream");
  }
  const int size = firstContent + kPages;
  const size_t xref = out.size();
  out += "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f\r\n";
  for (int n = 1; n < size; ++n) {
    char line[32];
    snprintf(line, sizeof line, "%010zu 00000 n\r\n", offsets[n]);
    out += line;
  }
  out +=
      "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  std::ofstream(FilePath(), std::ios::binary) << out;
}

// Opens the file and lists every page's five boxes and rotation; returns their sum
// (so that nothing is optimised away).
double OpenAndList() {
  Brevanteclor::MUZ::DAL::Core::Settings settings;
  auto file = std::make_shared<Brevanteclor::MUZ::IO::File>(Wide(FilePath()), false, true);
  Brevanteclor::MUZ::DAL::Document document(file, nullptr, settings, nullptr);
  double sum = 0;
  const size_t count = document.GetPagesCount();
  for (uint32_t n = 1; n <= count; ++n) {
    const Brevanteclor::MUZ::DAL::Page::Ptr page = document.GetPage(n);
    for (const Brevanteclor::MUZ::RectAltUS& box :
         {page->GetMediaBox(), page->GetCropBox(), page->GetBleedBox(), page->GetTrimBox(), page->GetArtBox()})
      sum += box.x1 + box.y1 + box.x2 + box.y2;
    sum += page->GetRotate();
  }
  if (count != static_cast<size_t>(kPages)) {
    std::fprintf(stderr, "DocumentOpenBench: %zu pages read, %d expected\n", count, kPages);
    std::exit(1);
  }
  return sum;
}

void BM_OpenAndListPageSizes(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(OpenAndList());
  state.counters["pages"] = kPages;
}
BENCHMARK(BM_OpenAndListPageSizes)->Unit(benchmark::kMillisecond);

struct Measured {
  double seconds = 0;
  long peakKiB = 0;
  int status = -1;
};

// Runs body in a child process and measures its wall time and peak memory.
template <class Body> Measured InChild(Body body) {
  Measured m;
  const auto start = std::chrono::steady_clock::now();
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

// Runs the command under /usr/bin/time (stdout to output) and reads its
// wall time and peak resident memory; without /usr/bin/time, measures the
// forked child directly (its peak then includes this process's pages).
Measured Timed(const std::vector<std::string>& command, const std::string& output) {
  const std::string report = Folder() + "/time.txt";
  const bool haveTime = access("/usr/bin/time", X_OK) == 0;
  Measured m = InChild([&] {
    if (!freopen(output.c_str(), "w", stdout))
      _exit(126);
    std::vector<std::string> args;
    if (haveTime)
      args = {"/usr/bin/time", "-f", "%e %M", "-o", report};
    args.insert(args.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
      argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  });
  if (haveTime) {
    std::ifstream in(report);
    double seconds = 0;
    long kib = 0;
    if (in >> seconds >> kib) {
      m.seconds = seconds;
      m.peakKiB = kib;
    }
  }
  return m;
}

} // namespace

int main(int argc, char** argv) {
  const bool listOnly = argc == 3 && std::string(argv[1]) == "--list-only";
  char pattern[] = "/tmp/tovi-docbench-XXXXXX";
  if (!mkdtemp(pattern))
    return 1;
  Folder() = pattern;
  std::filesystem::create_directories(Folder() + "/temp");
  // The library's temporary folder must be the user's alone.
  std::filesystem::permissions(Folder() + "/temp", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  const Brevanteclor::KOB::Errors errors = Brevanteclor::MUZ::DAL::Initialize(
      {Wide(Folder())}, Wide(Folder() + "/temp"), nullptr, Brevanteclor::MUZ::DAL::ColorSpaceGray18,
      Brevanteclor::MUZ::DAL::ColorSpaceSRGB, Brevanteclor::MUZ::DAL::ColorSpaceCMYK, true);
  if (!errors.empty()) {
    std::fprintf(stderr, "DAL::Initialize failed: %s\n", errors.back().GetCode().c_str());
    return 1;
  }
  if (listOnly) {
    // The child of the side-by-side run: the file is the parent's.
    const std::string file = argv[2];
    Folder() = file.substr(0, file.rfind('/'));
    int status = 0;
    try {
      OpenAndList();
    } catch (...) {
      status = 1;
    }
    Brevanteclor::MUZ::DAL::UnInitialize();
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return status;
  }
  MakeFile();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  // One run each, alone in a fresh process: this program again, started
  // with the file to list, and pdfinfo. A process forked from this one
  // would count this process's pages in its peak, so both run under
  // /usr/bin/time, a small process, which reports their own peak.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const Measured ours =
Timed({self, "--list-only", FilePath()}, "/dev/null");
  const Measured peer = Timed({"pdfinfo", "-box", "-f", "1", "-l", std::to_string(kPages), FilePath()},
                              Folder() + "/pdfinfo.txt");
  std::printf("\n%-40s %12s %14s %8s\n", "open 5000 pages, list boxes and rotation", "wall (s)", "peak RSS (MiB)",
              "status");
  std::printf("%-40s %12.3f %14.1f %8d\n", "document model (DAL::Document)", ours.seconds, ours.peakKiB / 1024.0,
              ours.status);
  std::printf("%-40s %12.3f %14.1f %8d\n", "pdfinfo -box -f 1 -l 5000", peer.seconds, peer.peakKiB / 1024.0, peer.status);

  Brevanteclor::MUZ::DAL::UnInitialize();
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
  return ours.status == 0 && peer.status == 0 ? 0 : 1;
}
