// Forms and stamps at scale.
//   FieldsSideBySide: `cosprobe fields` on a generated form of 5,000 fields
//     (100 pages of 50 text fields and check boxes) beside
//     `qpdf --json --json-key=acroform`, each a child process in one run;
//     counters give seconds and peak memory (MB) of both.
//   RenderStampsAndBoxes: a page of 300 stamps and 300 check boxes made by
//     us, drawn at 150 dpi by `cosprobe render --annots` and by mutool draw.
//   FillTextFieldsSideBySide: 2,000 text fields without appearances, all
//     given a text and saved by `cosprobe form --set` (appearances built),
//     beside `qpdf --generate-appearances` on the same form.
//   ListBox10000SideBySide: a list box of 10,000 options: ours selects one
//     (building the appearance, saved) and draws the page at 150 dpi; mutool
//     draw builds its own appearance from the same file and draws it.
#include "bench/ChildProcess.h"
#include "bench/StartUp.h"
#include "pdf/adp/Module.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/io/File.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace Brevanteclor;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string ScratchDir() { return BenchSupport::ScratchDir("tovi-formbench"); }

// Our icon artwork lives in the build's data folder beside bin/.
void StartLibrary() { BenchSupport::StartTypedModel(ScratchDir(), BenchSupport::ModelData::buildFolder); }

std::string Pdf(const std::vector<std::string>& objects) {
  std::string out = "%PDF-1.7\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t o : offsets) {
    char line[32];
    snprintf(line, sizeof line, "%010zu 00000 n \n", o);
    out += line;
  }
  return out + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
}

// pages of perPage fields merged with their widgets, five across: field(number,
// page, common) writes each field's dictionary from the entries every widget
// has; form is the AcroForm dictionary's entries after /Fields.
template <class Field>
std::string WidgetFormFile(const std::string& name, int pages, int perPage, Field field, const std::string& form) {
  std::vector<std::string> objects(3);
  std::string kids, fields;
  const int firstPage = 4;
  const int firstField = firstPage + pages;
  for (int p = 0; p < pages; ++p) {
    std::string annots;
    for (int k = 0; k < perPage; ++k)
      annots += std::to_string(firstField + p * perPage + k) + " 0 R ";
    kids += std::to_string(firstPage + p) + " 0 R ";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>");
  }
  for (int p = 0; p < pages; ++p)
    for (int k = 0; k < perPage; ++k) {
      const int number = firstField + p * perPage + k;
      fields += std::to_string(number) + " 0 R ";
      const std::string rect = "/Rect [" + std::to_string(20 + (k % 5) * 110) + " " + std::to_string(20 + (k / 5) * 70) +
                               " " + std::to_string(120 + (k % 5) * 110) + " " + std::to_string(40 + (k / 5) * 70) +
                               "]";
      const std::string common = "/Type /Annot /Subtype /Widget " + rect + " /P " + std::to_string(firstPage + p) +
                                 " 0 R /F 4";
      objects.push_back(field(number, k, common));
    }
  objects[0] = "<< /Type /Catalog /Pages 2 0 R /AcroForm 3 0 R >>";
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
  objects[2] = "<< /Fields [" + fields + "] " + form + " >>";
  const std::string path = ScratchDir() + "/" + name;
  std::ofstream(path, std::ios::binary) << Pdf(objects);
  return path;
}

// 100 pages of 50 fields each: text fields and check boxes, merged with their widgets.
std::string FormFile() {
  static const std::string path = WidgetFormFile(
      "form5000.pdf", 100, 50,
      [](int number, int k, const std::string& common) {
        const std::string named = common + " /T (f" + std::to_string(number) + ")";
        return k % 2 ? "<< /FT /Btn " + named + " /V /Yes /AS /Yes >>"
                     : "<< /FT /Tx " + named + " /V (value " + std::to_string(number) + ") /DA (/Helv 0 Tf 0 g) >>";
      },
      "/DA (/Helv 0 Tf 0 g)");
  return path;
}

// One page of 300 stamps and 300 check boxes, made through our API.
std::string StampsFile() {
  static std::string path;
  if (!path.empty())
    return path;
  StartLibrary();
  const std::string base = ScratchDir() + "/blank.pdf";
  std::ofstream(base, std::ios::binary) << Pdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                                "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"});
  MUZ::DAL::Core::Settings settings;
  settings.maxUndoSteps = 0;
  auto document = std::make_shared<MUZ::DAL::Document>(std::make_shared<MUZ::IO::File>(Wide(base), false, true),
                                                       nullptr, settings, nullptr);
  MUZ::DAL::Core::AutoLock lock(document->GetCore());
  const auto page = document->GetPage(1);
  const char* icons[] = {"Approved", "Draft", "Final", "Confidential"};
  for (int i = 0; i < 300; ++i) {
    const double x = 10 + (i % 10) * 60, y = 10 + (i / 10) * 25;
    auto stamp = std::dynamic_pointer_cast<MUZ::DAL::Stamp>(
        page->AddRootStamp(MUZ::RectAltUS(x, y, x + 50, y + 10), icons[i % 4], L""));
    stamp->SetRotation((i % 12) * 30);
    stamp->SetOpacity(0.5);
    auto box = std::dynamic_pointer_cast<MUZ::DAL::CheckBox>(
        page->AddCheckBox(u"b" + std::u16string(1, char16_t(u'A' + i % 26)) + std::u16string(1, char16_t(u'a' + i / 26)),
                          MUZ::RectAltUS(x + 50, y + 12, x + 58, y + 20)));
    box->SetChecked(i % 2 == 0);
  }
  path = ScratchDir() + "/stamps.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->GetCore()->GetDocument().SaveToFile(Wide(path), nullptr);
  return path;
}

// Our side may take several child runs (make, then draw): their times add up.
void SideBySideSteps(benchmark::State& state, const std::vector<std::vector<std::string>>& ours,
                     const std::vector<std::string>& theirs) {
  double ourSeconds = 0, ourMB = 0, theirSeconds = 0, theirMB = 0;
  for (auto _ : state) {
    double s = 0, mb = 0;
    for (const auto& step : ours) {
      if (!BenchSupport::RunChild(step, s, mb)) {
        state.SkipWithError("our run failed");
        return;
      }
      ourSeconds += s;
      ourMB = std::max(ourMB, mb);
    }
    if (!BenchSupport::RunChild(theirs, s, mb)) {
      state.SkipWithError("the peer's run failed");
      return;
    }
    theirSeconds += s;
    theirMB = std::max(theirMB, mb);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_s"] = ourSeconds / n;
  state.counters["peer_s"] = theirSeconds / n;
  state.counters["ours_peak_MB"] = ourMB;
  state.counters["peer_peak_MB"] = theirMB;
}

void SideBySide(benchmark::State& state, const std::vector<std::string>& ours, const std::vector<std::string>& theirs) {
  SideBySideSteps(state, {ours}, theirs);
}

// 40 pages of 50 text fields merged with their widgets, no appearances and
// NeedAppearances set, so that both sides build every appearance.
std::string TextFormFile() {
  static const std::string path = WidgetFormFile(
      "text2000.pdf", 40, 50,
      [](int number, int, const std::string& common) {
        return "<< /FT /Tx " + common + " /T (t" + std::to_string(number) + ") /V (old " + std::to_string(number) +
               ") /DA (/Helv 10 Tf 0 g) >>";
      },
      "/DA (/Helv 10 Tf 0 g) /NeedAppearances true "
      "/DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >>");
  return path;
}

// One page with one list box of 10,000 options and no appearance.
std::string ListBoxFile() {
  static std::string path;
  if (!path.empty())
    return path;
  std::string options;
  for (int i = 0; i < 10000; ++i)
    options += "[(e" + std::to_string(i) + ") (Option number " + std::to_string(i) + ")] ";
  path = ScratchDir() + "/list10000.pdf";
  std::ofstream(path, std::ios::binary) << Pdf(
      {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /NeedAppearances true /DA (/Helv 10 Tf 0 g) "
       "/DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> "
       ">> >> >>",
       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>",
       "<< /FT /Ch /Type /Annot /Subtype /Widget /Rect [50 50 550 750] /P 3 0 R /F 4 /T (list) /Ff 0 "
       "/DA (/Helv 10 Tf 0 g) /TI 0 /Opt [" + options + "] >>"});
  return path;
}

std::string Bin() { return std::filesystem::canonical("/proc/self/exe").parent_path().string(); }

void FieldsSideBySide(benchmark::State& state) {
  const std::string path = FormFile();
  SideBySide(state, {Bin() + "/cosprobe", "fields", path}, {"qpdf", "--json", "--json-key=acroform", path});
}

void RenderStampsAndBoxes(benchmark::State& state) {
  std::string path;
  try {
    path = StampsFile();
  } catch (const KOB::Errors& errors) {
    const std::wstring text = errors.ToString(true);
    state.SkipWithError(std::string(text.begin(), text.end()).c_str());
    return;
  }
  const std::string out = ScratchDir() + "/page.ppm";
  SideBySide(state, {Bin() + "/cosprobe", "render", path, "--page", "1", "--dpi", "150", "--annots", "--out", out},
             {"mutool", "draw", "-q", "-r", "150", "-o", out, path, "1"});
}

void FillTextFieldsSideBySide(benchmark::State& state) {
  const std::string path = TextFormFile();
  std::vector<std::string> ours{Bin() + "/cosprobe", "form", path, ScratchDir() + "/text2000-ours.pdf", "--full"};
  for (int number = 44; number < 44 + 2000; ++number) {
    ours.push_back("--set");
    ours.push_back("t" + std::to_string(number) + "=New text " + std::to_string(number));
  }
  SideBySide(state, ours, {"qpdf", "--generate-appearances", path, ScratchDir() + "/text2000-qpdf.pdf"});
}

void ListBox10000SideBySide(benchmark::State& state) {
  const std::string path = ListBoxFile();
  const std::string made = ScratchDir() + "/list10000-ours.pdf", out = ScratchDir() + "/list.ppm";
  SideBySideSteps(state,
                  {{Bin() + "/cosprobe", "form", path, made, "--full", "--select", "list=5"},
                   {Bin() + "/cosprobe", "render", made, "--page", "1", "--dpi", "150", "--annots", "--out", out}},
                  {"mutool", "draw", "-q", "-r", "150", "-o", out, path, "1"});
}

} // namespace

BENCHMARK(FieldsSideBySide)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RenderStampsAndBoxes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FillTextFieldsSideBySide)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ListBox10000SideBySide)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
