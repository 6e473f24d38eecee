// The whole-range forecast assembles a page run's tables before settling
// them: a table with centred, ragged columns is one section however its
// rows' widths vary, its part on the next page carries the same structure,
// and a different table below stays apart. Checked against the word boxes
// pdftotext gives on generated pages.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PdfInputTestSupport.h"

#include "engine/ConversionPages.h"
#include "engine/Document.h"
#include "engine/FullForecast.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/templates/VertLine.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace AssembledTablesTest {

using namespace EngineTest;

const double kPageH = 842;
// Five columns: the first left-aligned at 78, the others centred here.
const double kAnchors[] = {108, 205, 300, 380, 480};
// A second table of four columns (left, left, right, left edges).
const double kVanAnchors[] = {165, 275, 415, 465};

std::string PsString(const std::string& s) { return "(" + s + ")"; }

// One row of the country table, baseline y downward from the top.
std::string CountryRow(int i, double y) {
  static const char* names[] = {"Austria", "Belgium", "Czech Republic", "Denmark", "Finland", "France",
                                "Greece",  "Hungary", "Ireland",        "Italy",   "Latvia",  "Malta"};
  static const char* capitals[] = {"Vienna", "Brussels", "Prague",   "Copenhagen", "Helsinki", "Paris",
                                   "Athens", "Budapest", "Dublin",   "Rome",       "Riga",     "Valletta"};
  static const char* languages[] = {"German", "Dutch, French, German", "Czech",     "Danish",
                                    "Finnish, Swedish", "French",      "Greek",     "Hungarian",
                                    "English, Irish",   "Italian",     "Latvian",   "Maltese, English"};
  const int k = i % 12;
  const double base = kPageH - y;
  std::ostringstream ps;
  auto centred = [&](double x, const std::string& s) {
    ps << PsString(s) << " dup stringwidth pop 2 div " << x << " exch sub " << base << " moveto show\n";
  };
  ps << "78 " << base << " moveto " << PsString(std::string(names[k]) + " " + std::to_string(i)) << " show\n";
  centred(205, std::to_string(i * 7 % 90) + "." + std::to_string(i % 10));
  centred(300, std::to_string(1000 + i * 7919 % 400000));
  centred(380, capitals[k]);
  centred(480, languages[k]);
  return ps.str();
}

std::string VanRow(int j, double y) {
  const double base = kPageH - y;
  std::ostringstream ps;
  ps << "150 " << base << " moveto (Van " << j << ") show\n";
  ps << "250 " << base << " moveto (AB" << j << j << " XYZ) show\n";
  ps << "(" << (j % 7 + 1) << ") dup stringwidth pop 420 exch sub " << base << " moveto show\n";
  ps << "450 " << base << " moveto (" << (j % 2 ? "Petrol" : "Diesel") << ") show\n";
  return ps.str();
}

// Page 1: 50 country rows; page 2: 10 more and, when vans > 0, a
// paragraph gap and a table of vans.
std::string TwoPages(int vans) {
  std::ostringstream ps;
  ps << "%!PS-Adobe-3.0\n<< /PageSize [595 842] >> setpagedevice\n/Times-Roman findfont 9 scalefont setfont\n";
  for (int i = 0; i < 50; ++i)
    ps << CountryRow(i, 100 + 12 * i);
  ps << "showpage\n/Times-Roman findfont 9 scalefont setfont\n";
  for (int j = 0; j < 10; ++j)
    ps << CountryRow(50 + j, 60 + 12 * j);
  for (int j = 0; j < vans; ++j)
    ps << VanRow(j, 240 + 12 * j);
  ps << "showpage\n";
  return ps.str();
}

struct Word {
  int page;
  double x1, y1, x2, y2;
  std::string text;
};

std::vector<Word> Words(const std::string& pdf) {
  const std::string html = RunCommand("pdftotext -bbox '" + pdf + "' -");
  std::vector<Word> out;
  std::istringstream in(html);
  int page = 0;
  const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (std::string line; std::getline(in, line);) {
    if (line.find("<page ") != std::string::npos)
      ++page;
    std::smatch m;
    if (std::regex_search(line, m, word))
      out.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
  }
  return out;
}

// The truth column of a word: the nearest anchor of its table.
template <size_t N> int Column(const Word& w, const double (&anchors)[N]) {
  const double mid = (w.x1 + w.x2) / 2;
  int best = 0;
  for (size_t c = 1; c < N; ++c)
    if (std::fabs(mid - anchors[c]) < std::fabs(mid - anchors[best]))
      best = static_cast<int>(c);
  return best;
}

// The section of a page's data that holds y, or null.
const Section* SectionAt(const CSData& data, double y) {
  for (const auto& s : data.GetTables())
    if (s && s->GetRect().Y1 <= y && y <= s->GetRect().Y2)
      return s.get();
  return nullptr;
}

// The column bounds of a section: every line right of the page edge.
std::vector<double> Bounds(const Section& s) {
  std::vector<double> out;
  if (s.GetTS())
    for (const VertLine& line : s.GetTS()->GetCols())
      if (line.GetX1() > 0)
        out.push_back(line.GetX1());
  return out;
}

std::string Describe(const CSData& data) {
  std::string out;
  for (const auto& s : data.GetTables()) {
    if (!s)
      continue;
    out += "[" + std::to_string(s->GetRect().Y1) + "," + std::to_string(s->GetRect().Y2) + "]";
    for (double x : Bounds(*s))
      out += " " + std::to_string(static_cast<int>(x));
    out += "\n";
  }
  return out;
}

struct Forecasted {
  std::shared_ptr<PDF::Document> doc;
  ConversionPages pages;
  std::vector<Word> words;
};

void ForecastPages(const std::string& ps, const std::string& dir, const std::string& name, Forecasted& out) {
  const std::string psPath = dir + "/" + name + ".ps", pdf = dir + "/" + name + ".pdf";
  std::ofstream(psPath) << ps;
  int status = -1;
  RunCommand("ps2pdf '" + psPath + "' '" + pdf + "'", &status);
  ASSERT_EQ(status, 0);
  out.words = Words(pdf);
  ASSERT_FALSE(out.words.empty());
  std::ifstream file(pdf, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  Options options;
  out.doc = PdfInputTest::Open(bytes.str(), options);
  for (PageNo n = 1; n <= out.doc->GetPagesNum(); ++n)
    out.doc->GetPage(n)->Select();
  DocSelections selections;
  out.doc->GetSelections(selections);
  DocSelectionsToConversionPages(out.doc.get(), selections, out.pages);
  FullForecast forecast(options);
  forecast.Forecast(out.pages, false, nullptr, false, true, nullptr);
  for (const ConversionPage& p : out.pages)
    ASSERT_NE(p.page->GetCSData(), nullptr);
}

// Every word of a table lies in one section per page, between the bounds
// of its own column; the sections met, per page.
template <size_t N>
std::vector<std::vector<const Section*>> CheckTable(const Forecasted& f, const double (&anchors)[N],
                                                   bool (*inTable)(const Word&), const std::string& what) {
  std::vector<std::vector<const Section*>> met(f.pages.size());
  for (const Word& w : f.words) {
    if (!inTable(w))
      continue;
    const CSData& data = *f.pages[static_cast<size_t>(w.page - 1)].page->GetCSData();
    const Section* s = SectionAt(data, (w.y1 + w.y2) / 2);
    EXPECT_NE(s, nullptr) << what << " page " << w.page << " " << w.text << "\n" << Describe(data);
    if (!s)
      continue;
    auto& list = met[static_cast<size_t>(w.page - 1)];
    if (std::find(list.begin(), list.end(), s) == list.end())
      list.push_back(s);
    const std::vector<double> b = Bounds(*s);
    EXPECT_EQ(b.size(), N + 1) << what << " page " << w.page << " " << w.text << "\n" << Describe(data);
    if (b.size() != N + 1)
      continue;
    const int c = Column(w, anchors);
    const double mid = (w.x1 + w.x2) / 2;
    EXPECT_TRUE(b[static_cast<size_t>(c)] <= mid && mid <= b[static_cast<size_t>(c) + 1])
        << what << " page " << w.page << " " << w.text << " column " << c << "\n" << Describe(data);
  }
  return met;
}

bool IsCountryWord(const Word& w) { return w.page == 1 || (w.page == 2 && w.y2 < 200); }
bool IsVanWord(const Word& w) { return w.page == 2 && w.y1 > 220; }

TEST(ForecastAssembledTables, ATableWithRaggedColumnsGoesOnOntoTheNextPageAsOne) {
  if (!Exists("/usr/bin/ps2pdf") || !Exists("/usr/bin/pdftotext"))
    GTEST_SKIP() << "ghostscript or poppler-utils missing";
  StartedEngine engine;
  const std::string dir = MakeScratchDir("forecast-assembled-tables");
  Forecasted f;
  ForecastPages(TwoPages(0), dir, "continued", f);
  if (HasFatalFailure())
    return;
  // The two pages hold one table, so they are one run with one data.
  ASSERT_EQ(f.pages.size(), 2u);
  const CSData& data = *f.pages[0].page->GetCSData();
  EXPECT_EQ(f.pages[0].page->GetCSData(), f.pages[1].page->GetCSData()) << Describe(data);
  const auto met = CheckTable(f, kAnchors, IsCountryWord, "continued");
  for (size_t p = 0; p < met.size(); ++p)
    EXPECT_EQ(met[p].size(), 1u) << "page " << p + 1 << "\n" << Describe(data);
  RunCommand("rm -rf '" + dir + "'");
}

TEST(ForecastAssembledTables, ADifferentTableAfterTheContinuationStaysApart) {
  if (!Exists("/usr/bin/ps2pdf") || !Exists("/usr/bin/pdftotext"))
    GTEST_SKIP() << "ghostscript or poppler-utils missing";
  StartedEngine engine;
  const std::string dir = MakeScratchDir("forecast-assembled-tables-apart");
  Forecasted f;
  ForecastPages(TwoPages(8), dir, "apart", f);
  if (HasFatalFailure())
    return;
  ASSERT_EQ(f.pages.size(), 2u);
  const auto countries = CheckTable(f, kAnchors, IsCountryWord, "countries");
  const auto vans = CheckTable(f, kVanAnchors, IsVanWord, "vans");
  const std::string both =
      Describe(*f.pages[0].page->GetCSData()) + "--\n" + Describe(*f.pages[1].page->GetCSData());
  ASSERT_EQ(countries[0].size(), 1u) << both;
  ASSERT_EQ(countries[1].size(), 1u) << both;
  ASSERT_EQ(vans[1].size(), 1u) << both;
  // The table's part on page 2 has the structure of page 1 (one name, one
  // set of lines); the vans have their own.
  const Section& first = *countries[0][0];
  const Section& next = *countries[1][0];
  EXPECT_FALSE(first.GetTSName().empty()) << both;
  EXPECT_EQ(first.GetTSName(), next.GetTSName()) << both;
  EXPECT_EQ(Bounds(first), Bounds(next)) << both;
  EXPECT_NE(vans[1][0], &next) << both;
  EXPECT_NE(vans[1][0]->GetTSName(), first.GetTSName()) << both;
  RunCommand("rm -rf '" + dir + "'");
}

} // namespace AssembledTablesTest
} // namespace WRT
} // namespace Brevanteclor
