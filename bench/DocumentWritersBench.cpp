// Converting a document to office files and web pages through the engine's
// document writers (wrtprobe convert: draw, lay out, write) beside the peers,
// in one run on GeoTopo (117 pages): LibreOffice's PDF import (first 10 pages
// only, it is slow), mutool convert to DOCX and HTML and pdftohtml -c; page
// images at 150 dpi as PNG, LZW TIFF and GIF beside pdftoppm -png, pdftoppm
// -tiff -tiffcompression lzw and ImageMagick's convert (skipped where its
// policy refuses PDF; then pdftoppm's pages through convert). Wall time and
// peak resident memory of each child process, bytes of the page images.
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace DocumentWritersBenchNs {

const std::string kGeoTopo = TOVI_CORPUS_DIR "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";
const std::string kProbe = TOVI_BIN_DIR "/wrtprobe";

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/docwritersbench-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}

const std::string& FirstTenPages() {
  static const std::string path = [] {
    const std::string out = Folder() + "/geotopo-10.pdf";
    const std::string command = "qpdf --empty --pages '" + kGeoTopo + "' 1-10 -- '" + out + "' 2>/dev/null";
    return std::system(command.c_str()) == 0 ? out : std::string();
  }();
  return path;
}

// made: the start of the names of the files the run writes into the folder;
// their bytes are counted when it is given. fresh: outputs (under the
// folder) removed before each run, for writers that refuse existing ones.
void Run(benchmark::State& state, std::vector<std::string> args, const std::string& made = std::string(),
         const std::vector<std::string>& fresh = std::vector<std::string>()) {
  for (std::string& a : args) {
    if (a == "FILE")
      a = kGeoTopo;
    else if (a == "FILE10")
      a = FirstTenPages();
    else if (a.compare(0, 4, "OUT.") == 0)
      a = Folder() + "/out" + a.substr(3);
    else if (a == "OUTDIR")
      a = Folder();
  }
  double seconds = 0, peakMB = 0;
  for (auto _ : state) {
    for (const std::string& f : fresh) {
      std::error_code ignored;
      std::filesystem::remove_all(Folder() + "/" + f, ignored);
    }
    if (!BenchSupport::RunChild(args, seconds, peakMB)) {
      state.SkipWithError(("failed: " + args[0]).c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["peakMB"] = peakMB;
  if (!made.empty()) {
    double bytes = 0;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored))
      if (entry.path().filename().string().compare(0, made.size(), made) == 0)
        bytes += static_cast<double>(entry.file_size(ignored));
    state.counters["bytes"] = bytes;
  }
}

void Probe(benchmark::State& state, const char* format, const char* out) {
  Run(state, {kProbe, "convert", "FILE", "--to", format, "--out", out});
}

void BM_EngineDOCX(benchmark::State& state) { Probe(state, "docx", "OUT.docx"); }
void BM_EngineODT(benchmark::State& state) { Probe(state, "odt", "OUT.odt"); }
void BM_EngineRTF(benchmark::State& state) { Probe(state, "rtf", "OUT.rtf"); }
// The web page refuses an existing page or resource folder.
void BM_EngineHTML(benchmark::State& state) {
  Run(state, {kProbe, "convert", "FILE", "--to", "html", "--out", "OUT.html"}, std::string(), {"out.html", "out_files"});
}
void BM_LibreOfficeImport10(benchmark::State& state) {
  Run(state, {"soffice", "--headless", "--infilter=writer_pdf_import", "--convert-to", "docx", "--outdir", "OUTDIR",
              "FILE10"});
}
void BM_MutoolDOCX(benchmark::State& state) {
  Run(state, {"mutool", "convert", "-F", "docx", "-o", "OUT.m.docx", "FILE"});
}
void BM_MutoolHTML(benchmark::State& state) {
  Run(state, {"mutool", "convert", "-F", "html", "-o", "OUT.m.html", "FILE"});
}
void BM_PdftohtmlComplex(benchmark::State& state) { Run(state, {"pdftohtml", "-c", "-q", "FILE", "OUT.p"}); }

void BM_EnginePNG150(benchmark::State& state) {
  Run(state, {kProbe, "convert", "FILE", "--to", "png", "--out", "OUT.ep.png"}, "out.ep");
}
void BM_PdftoppmPNG150(benchmark::State& state) {
  Run(state, {"pdftoppm", "-r", "150", "-png", "FILE", "OUT.pp"}, "out.pp");
}
void BM_EngineTIFF150(benchmark::State& state) {
  Run(state, {kProbe, "convert", "FILE", "--to", "tiff-pages", "--out", "OUT.et.tif"}, "out.et");
}
void BM_PdftoppmTIFF150(benchmark::State& state) {
  Run(state, {"pdftoppm", "-r", "150", "-tiff", "-tiffcompression", "lzw", "FILE", "OUT.pt"}, "out.pt");
}
void BM_EngineGIF150(benchmark::State& state) {
  Run(state, {kProbe, "convert", "FILE", "--to", "gif", "--out", "OUT.eg.gif"}, "out.eg");
}
void BM_ImageMagickGIF150(benchmark::State& state) {
  Run(state, {"convert", "-density", "150", "FILE", "OUT.im-%03d.gif"}, "out.im-");
}
// Where ImageMagick's policy refuses PDF: pdftoppm draws the pages and
// convert makes each a GIF, one page at a time.
void BM_PdftoppmImageMagickGIF150(benchmark::State& state) {
  Run(state,
      {"bash", "-c",
       "pdftoppm -r 150 \"$1\" \"$2\" && for p in \"$2\"-*.ppm; do convert \"$p\" \"${p%.ppm}.gif\" && rm \"$p\"; done",
       "bash", "FILE", "OUT.pim"},
      "out.pim");
}

#define DOCWRITERS_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime()
DOCWRITERS_BENCH(BM_EngineDOCX);
DOCWRITERS_BENCH(BM_EngineODT);
DOCWRITERS_BENCH(BM_EngineRTF);
DOCWRITERS_BENCH(BM_EngineHTML);
DOCWRITERS_BENCH(BM_LibreOfficeImport10);
DOCWRITERS_BENCH(BM_MutoolDOCX);
DOCWRITERS_BENCH(BM_MutoolHTML);
DOCWRITERS_BENCH(BM_PdftohtmlComplex);
DOCWRITERS_BENCH(BM_EnginePNG150);
DOCWRITERS_BENCH(BM_PdftoppmPNG150);
DOCWRITERS_BENCH(BM_EngineTIFF150);
DOCWRITERS_BENCH(BM_PdftoppmTIFF150);
DOCWRITERS_BENCH(BM_EngineGIF150);
DOCWRITERS_BENCH(BM_ImageMagickGIF150);
DOCWRITERS_BENCH(BM_PdftoppmImageMagickGIF150);

} // namespace DocumentWritersBenchNs

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(DocumentWritersBenchNs::Folder(), ignored);
  return 0;
}
