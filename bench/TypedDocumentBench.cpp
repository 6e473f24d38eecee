// The typed document on a large file, side by side with qpdf in the same run.
// The file is generated at start: 10,000 pages, each with its own content
// stream, sharing one resource dictionary (about 20,000 objects).
//
// Figures, each measured in a child process of its own so that its peak
// resident memory (wait4's ru_maxrss) belongs to it alone:
// - open the typed document and touch every page object (each page loaded as
//   a typed value);
// - open, mark every page modified and save with a full rewrite;
// - qpdf --check and qpdf IN OUT on the same file.
// Time is wall-clock time of the child; "peak_MiB" its peak resident memory.
#include "common/Errors.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Module.h"
#include "pdf/adp/Stub.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/io/File.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace TypedDocumentBenchNs {

constexpr int kPages = 10000;

struct Setup {
  std::string folder;
  std::string file;
};

Setup& Files() {
  static Setup setup;
  return setup;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
std::string Quote(const std::string& path) { return "'" + path + "'"; }

// 1 catalog, 2 page tree, 3 resources, 4 font; page k is 5 + 2k, its content 6 + 2k.
bool MakeFile() {
  std::string pattern = "/tmp/tovi-typedbench-XXXXXX";
  if (!mkdtemp(&pattern[0]))
    return false;
  Files().folder = pattern;
  Files().file = pattern + "/pages.pdf";
  std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  std::vector<int64_t> offsets(5 + 2 * kPages, 0);
  auto add = [&](int number, const std::string& body) {
    offsets[static_cast<size_t>(number)] = static_cast<int64_t>(out.size());
    out += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  };
  add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (int k = 0; k < kPages; ++k)
    kids += std::to_string(5 + 2 * k) + " 0 R ";
  add(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) + " >>");
  add(3, "<< /Font << /F1 4 0 R >> >>");
  add(4, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  for (int k = 0; k < kPages; ++k) {
    add(5 + 2 * k, "<< /Type /Page /Parent 2 0 R /Resources 3 0 R /MediaBox [0 0 612 792] /Contents " +
                       std::to_string(6 + 2 * k) + " 0 R >>");
    const std::string content = "BT /F1 24 Tf 72 700 Td (Page " + std::to_string(k + 1) + ") Tj ET";
    add(6 + 2 * k, "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  }
  const int64_t xref = static_cast<int64_t>(out.size());
  out += "xref\n0 " + std::to_string(offsets.size()) + "\n0000000000 65535 f\r\n";
  char line[32];
  for (size_t n = 1; n < offsets.size(); ++n) {
    std::snprintf(line, sizeof line, "%010lld 00000 n\r\n", static_cast<long long>(offsets[n]));
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(offsets.size()) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) +
         "\n%%EOF\n";
  std::ofstream file(Files().file, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

// Runs body in a child process; wall time in seconds and the child's peak
// resident memory in bytes. False when the child failed.
bool Measured(const std::function<bool()>& body, double& seconds, uint64_t& peak) {
  std::fflush(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0)
    return false;
  if (child == 0) {
    bool ok = false;
    try {
      ok = body();
    } catch (...) {
      ok = false;
    }
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child)
    return false;
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  peak = static_cast<uint64_t>(usage.ru_maxrss) * 1024;
  return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3);
}

// Opens the file and loads every page object as a typed value; with modify
// also marks each modified and saves with a full rewrite.
bool TypedRun(bool modify) {
  auto stream = std::make_shared<IO::File>(Wide(Files().file), false, true);
  ADP::Document document(stream, nullptr, 0, nullptr);
  size_t pages = 0;
  for (int k = 0; k < kPages; ++k) {
    ADP::StubPtr page(document.GetObjectPtr(COS::ObjID(static_cast<COS::ObjNo>(5 + 2 * k), 0)));
    if (modify)
      page.MarkModified();
    if (page->Value && page->Value->type == COS::Object::Type::Dictionary)
      ++pages;
  }
  if (modify) {
    document.SetFullSave();
    document.SaveToFile(Wide(Files().folder + "/typed-out.pdf"), nullptr);
  }
  return pages == static_cast<size_t>(kPages);
}

bool Shell(const std::string& command) {
  execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
  return false;
}

std::map<std::string, std::pair<double, uint64_t>>& Figures() {
  static std::map<std::string, std::pair<double, uint64_t>> figures;
  return figures;
}

void RunMeasured(benchmark::State& state, const std::string& name, const std::function<bool()>& body) {
  uint64_t peakMax = 0;
  double total = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    double seconds = 0;
    uint64_t peak = 0;
    if (!Measured(body, seconds, peak)) {
      state.SkipWithError((name + " failed").c_str());
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
    ++runs;
    peakMax = std::max(peakMax, peak);
  }
  state.counters["peak_MiB"] = static_cast<double>(peakMax) / 1048576.0;
  if (runs > 0)
    Figures()[name] = {total / static_cast<double>(runs), peakMax};
}

void BM_TypedOpenTouchPages(benchmark::State& state) {
  RunMeasured(state, "typed open + touch pages", [] { return TypedRun(false); });
}

void BM_TypedFullRewrite(benchmark::State& state) {
  RunMeasured(state, "typed open + modify pages + full rewrite", [] { return TypedRun(true); });
}

void BM_QpdfCheck(benchmark::State& state) {
  RunMeasured(state, "qpdf --check",
              [] { return Shell("exec qpdf --check " + Quote(Files().file) + " >/dev/null 2>&1"); });
}

void BM_QpdfRewrite(benchmark::State& state) {
  RunMeasured(state, "qpdf IN OUT", [] {
    return Shell("exec qpdf " + Quote(Files().file) + " " + Quote(Files().folder + "/qpdf-out.pdf") +
                 " >/dev/null 2>&1");
  });
}

} // namespace TypedDocumentBenchNs
} // namespace MUZ
} // namespace Brevanteclor

BENCHMARK(Brevanteclor::MUZ::TypedDocumentBenchNs::BM_TypedOpenTouchPages)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(Brevanteclor::MUZ::TypedDocumentBenchNs::BM_TypedFullRewrite)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Brevanteclor::MUZ::TypedDocumentBenchNs::BM_QpdfCheck)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Brevanteclor::MUZ::TypedDocumentBenchNs::BM_QpdfRewrite)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
  namespace TB = Brevanteclor::MUZ::TypedDocumentBenchNs;
  namespace ADP = Brevanteclor::MUZ::ADP;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  int result = 0;
  if (!TB::MakeFile()) {
    std::cerr << "could not write the generated file\n";
    return 1;
  }
  const std::string temp = TB::Files().folder + "/temp";
  std::filesystem::create_directory(temp);
  std::filesystem::permissions(temp, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  const Brevanteclor::KOB::Errors errors = ADP::Initialize({TB::Wide(temp)}, TB::Wide(temp), nullptr);
  if (!errors.empty()) {
    std::cerr << "cannot start the typed object model: " << errors.size() << " errors\n";
    result = 1;
  } else {
    std::cerr << TB::kPages << " pages, " << std::filesystem::file_size(TB::Files().file) << " bytes\n";
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%-44s %10s %10s\n", "figure", "seconds", "peak MiB");
    for (const auto& item : TB::Figures())
      std::printf("%-44s %10.3f %10.1f\n", item.first.c_str(), item.second.first,
                  static_cast<double>(item.second.second) / 1048576.0);
    ADP::UnInitialize();
  }
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(TB::Files().folder, ignored);
  return result;
}
