// Converting a printed workbook back to spreadsheets through the engine's
// spreadsheet writers (wrtprobe convert: draw, find the cells, write) beside
// LibreOffice converting the source workbook itself, in one run. The
// workbook (1,850 rows of ten typed columns, about 40 landscape pages) is
// written by openpyxl and printed to PDF by LibreOffice once, before the
// first benchmark. Wall time, peak resident memory and the bytes of the
// file made.
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace SpreadsheetWritersBenchNs {

// Times child processes that turn one printed workbook back into XLSX, ODS and CSV, and pairs each
// with LibreOffice writing the same format from the source workbook. The benchmarks pass argument
// lists holding placeholder words to Run, which first makes sure the workbook and its PDF exist,
// then swaps the placeholders for real paths and starts the child. Folder, Workbook and their
// paths are function statics, built at first use and shared by all the benchmarks. The children's
// own wall time is reported, so making the inputs is not counted.
const std::string kProbe = TOVI_BIN_DIR "/wrtprobe";

// The pattern is a writable array because mkdtemp replaces the X's in place. The static keeps the
// one result, so every path built from Folder() lies in the same directory.
const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/sheetwritersbench-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}

// A profile inside the scratch folder keeps these runs apart from the user's own LibreOffice. The
// print in Workbook() uses it first, so setting up a new profile falls outside the timed
// conversions.
std::string Profile() { return "-env:UserInstallation=file://" + Folder() + "/profile"; }

// The source workbook and its print; empty when either could not be made.
const std::string& Workbook() {
  // The result is kept even when it is empty, so a failed build is not tried again by the next
  // benchmark.
  static const std::string path = [] {
    const std::string book = Folder() + "/book.xlsx";
    const std::string script =
        "import openpyxl,sys\n"
        "wb=openpyxl.Workbook()\nws=wb.active\n"
        "ws.page_setup.orientation='landscape'\nws.sheet_properties.pageSetUpPr.fitToPage=True\n"
        "ws.page_setup.fitToWidth=1\nws.page_setup.fitToHeight=0\n"
        "cols=[(lambda i:'Item %d'%i,'General'),(lambda i:'\\u00e9 & < >','@'),(lambda i:'007','@'),"
        "(lambda i:1234,'#,##0'),(lambda i:1234.5678,'#,##0.0000'),(lambda i:0.5,'0.0'),(lambda i:0.125,'0.0%'),"
        "(lambda i:-45,'#,##0;(#,##0)'),(lambda i:1234.5,'\"$\"#,##0.00'),(lambda i:100,'\"\\u20ac\"#,##0')]\n"
        "for i in range(1,1851):\n"
        " for c,(v,f) in enumerate(cols,1):\n"
        "  x=ws.cell(row=i,column=c,value=v(i)); x.number_format=f\n"
        "for c in range(1,11): ws.column_dimensions[openpyxl.utils.get_column_letter(c)].width=14\n"
        "wb.save(sys.argv[1])\n";
    const std::string py = Folder() + "/book.py";
    FILE* f = fopen(py.c_str(), "w");
    if (!f)
      return std::string();
    fputs(script.c_str(), f);
    // Closing flushes the script to disk, which must happen before Python reads it.
    fclose(f);
    if (std::system(("/usr/bin/python3 '" + py + "' '" + book + "'").c_str()) != 0)
      return std::string();
    const std::string print = "soffice " + Profile() + " --headless --convert-to pdf --outdir '" + Folder() + "' '" +
                              book + "' >/dev/null 2>&1";
    // The exit status alone is not enough, since soffice can return 0 without writing a file, so
    // the PDF is looked for as well. LibreOffice names it after the source: book.xlsx gives
    // book.pdf.
    return std::system(print.c_str()) == 0 && std::filesystem::exists(Folder() + "/book.pdf") ? book : std::string();
  }();
  return path;
}

// args is taken by value so that the placeholders can be overwritten. made is the output's path
// relative to Folder() and must match what the arguments make the child write.
void Run(benchmark::State& state, std::vector<std::string> args, const std::string& made) {
  // This first call builds the workbook, ahead of the timing loop.
  if (Workbook().empty()) {
    state.SkipWithError("no workbook (openpyxl or LibreOffice missing)");
    return;
  }
  for (std::string& a : args) {
    if (a == "PDF")
      a = Folder() + "/book.pdf";
    else if (a == "BOOK")
      a = Workbook();
    else if (a == "PROFILE")
      a = Profile();
    else if (a.compare(0, 4, "OUT.") == 0)
      a = Folder() + "/out" + a.substr(3);
    else if (a == "OUTDIR")
      a = Folder() + "/lo";
  }
  double seconds = 0, peakMB = 0;
  for (auto _ : state) {
    if (!BenchSupport::RunChild(args, seconds, peakMB)) {
      state.SkipWithError(("failed: " + args[0]).c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["peakMB"] = peakMB;
  std::error_code ignored;
  // With an error code, file_size returns the largest unsigned value on failure instead of
  // throwing, so the counter takes 0 in that case.
  const auto bytes = std::filesystem::file_size(Folder() + "/" + made, ignored);
  state.counters["bytes"] = ignored ? 0.0 : static_cast<double>(bytes);
}

// Format and extension are separate because they can differ: CSV is asked for as dsv but written
// to out.csv.
void Probe(benchmark::State& state, const char* format, const char* ext) {
  Run(state, {kProbe, "convert", "PDF", "--to", format, "--out", std::string("OUT.") + ext}, std::string("out.") + ext);
}

void BM_EngineXLSX(benchmark::State& state) { Probe(state, "xlsx", "xlsx"); }
void BM_EngineODS(benchmark::State& state) { Probe(state, "ods", "ods"); }
void BM_EngineCSV(benchmark::State& state) { Probe(state, "dsv", "csv"); }
void BM_LibreOfficeODS(benchmark::State& state) {
  Run(state, {"soffice", "PROFILE", "--headless", "--convert-to", "ods", "--outdir", "OUTDIR", "BOOK"}, "lo/book.ods");
}
void BM_LibreOfficeCSV(benchmark::State& state) {
  Run(state, {"soffice", "PROFILE", "--headless", "--convert-to", "csv", "--outdir", "OUTDIR", "BOOK"}, "lo/book.csv");
}
// The result has the same name as the source, book.xlsx, so it goes to the lo subfolder and leaves
// the shared workbook untouched for the benchmarks that follow.
void BM_LibreOfficeXLSX(benchmark::State& state) {
  // A resave of the workbook: the cost of writing the package alone.
  Run(state, {"soffice", "PROFILE", "--headless", "--convert-to", "xlsx", "--outdir", "OUTDIR", "BOOK"},
      "lo/book.xlsx");
}

// UseManualTime reports the seconds handed to SetIterationTime, not the parent's own time, and one
// iteration means one child per benchmark.
#define SHEETWRITERS_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime()
SHEETWRITERS_BENCH(BM_EngineXLSX);
SHEETWRITERS_BENCH(BM_LibreOfficeXLSX);
SHEETWRITERS_BENCH(BM_EngineODS);
SHEETWRITERS_BENCH(BM_LibreOfficeODS);
SHEETWRITERS_BENCH(BM_EngineCSV);
SHEETWRITERS_BENCH(BM_LibreOfficeCSV);

} // namespace SpreadsheetWritersBenchNs

int main(int argc, char** argv) {
  // Initialize removes the flags it knows from argv, so whatever remains is a mistake and ends the
  // program before any input is made.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(SpreadsheetWritersBenchNs::Folder(), ignored);
  return 0;
}
