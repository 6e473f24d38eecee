/*
 * Writes JSON lines on standard output that describe the tables on a document's pages. Run fills
 * an Args, opens the document through the caller's function and picks one of two roads by whether
 * a forecast was named. Road draws each page through an AsyncPageDrawer, whose callback prepares
 * the tokenizer and hands it to CopyTableRoad, then reads the result from tableRows. Forecast
 * selects the pages, lets EnableCSMode work on the whole document and reads the data back page by
 * page, so those steps must keep their order.
 */
#pragma once
// wrtprobe tables: a page's tables as the copy-table road finds them (the
// forecast's drawing and table preparation, the structure calculator's row
// build, structure pass and single-row check), or with --forecast the
// template forecast's ranges, properties and sections.
#include "WrtprobePages.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/input/AsyncPageDrawer.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"

#include <cstdio>
#include <functional>

namespace WrtprobeTables {

using namespace Brevanteclor;
using WrtprobePages::JsonText;
using WrtprobePages::Num;

struct Args {
  std::string file;
  WRT::PageNo first = 0, last = 0; // 0: all
  // Adds a line for each selected text token after its page's line; read by Road.
  bool tokens = false;
  // The row build's totals lines and the rejected ones.
  bool totals = false;
  // The tokens as the preparation leaves them, before the calculator.
  bool noPasses = false;
  std::string forecast; // "", "similar" or "single"
  bool wholeRange = false, raiseTops = false;
  // One line ahead of the pages: the repeated bands the forecast kept for
  // the spreadsheet writers, with their column sets.
  bool bands = false;
  bool search = false;
  // Counted from 1, since Parse refuses page 0; the table number beside it may be 0.
  WRT::PageNo searchPage = 0;
  size_t searchTable = 0;
};

// False means a usage error, which Run turns into 2. A switch whose value is missing or malformed
// matches no branch and falls to the last else, so "--pages 5-3" and "--page 0" are refused, not
// ignored. A repeated switch overwrites the earlier value.
inline bool Parse(const std::vector<std::string>& args, Args& a) {
  if (args.empty())
    return false;
  a.file = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& s = args[i];
    // Tested before each read of args[i + 1], so a switch at the very end cannot index past the
    // vector.
    const bool more = i + 1 < args.size();
    unsigned x = 0, y = 0;
    if (s == "--page" && more && sscanf(args[i + 1].c_str(), "%u", &x) == 1 && x) {
      a.first = a.last = x;
      ++i;
    } else if (s == "--pages" && more && sscanf(args[i + 1].c_str(), "%u-%u", &x, &y) == 2 && x && y >= x) {
      a.first = x;
      a.last = y;
      ++i;
    } else if (s == "--tokens") {
      a.tokens = true;
    } else if (s == "--totals") {
      a.totals = true;
    } else if (s == "--no-passes") {
      a.noPasses = true;
    } else if (s == "--forecast" && more && (args[i + 1] == "similar" || args[i + 1] == "single")) {
      a.forecast = args[++i];
    } else if (s == "--whole-range") {
      a.wholeRange = true;
    } else if (s == "--raise-tops") {
      a.raiseTops = true;
    } else if (s == "--bands") {
      a.bands = true;
    } else if (s == "--search" && more && sscanf(args[i + 1].c_str(), "%u:%u", &x, &y) == 2 && x) {
      a.search = true;
      a.searchPage = x;
      a.searchTable = y;
      ++i;
    } else {
      return false;
    }
  }
  // The forecast switches need a forecast.
  return !a.forecast.empty() || (!a.wholeRange && !a.raiseTops && !a.search && !a.bands);
}

// Testing first alone is enough for "all pages", because Parse sets first and last together and
// never to 0.
inline bool InPages(const Args& a, WRT::PageNo n) { return a.first == 0 || (n >= a.first && n <= a.last); }

inline std::string Pair(double a, double b) { return "[" + Num(a) + "," + Num(b) + "]"; }

// The copy-table road over one page's tokenizer; with totals given, the
// row build also records the totals lines.
inline void CopyTableRoad(WRT::Tokenizer& tz, const WRT::Options& options,
                          std::vector<WRT::TableSegment>* totals = nullptr,
                          std::vector<WRT::TableSegment>* rejected = nullptr) {
  // Holds a plain pointer to the tokenizer, so the results outlive the calculator: callers read
  // them from tz.tableRows.
  WRT::ForecastStructCalc calc(&tz, options);
  calc.UseTokenBoxWidths = false;
  // Goes first because it is given the calculator's own ColSets and Segments, which the structure
  // pass after it works from. With null totals and rejected the same pass runs without recording
  // those lines.
  calc.CalcTotalsRows(0, 100000, calc.ColSets, calc.Segments, -1, -1, false, false, totals, rejected);
  calc.CalcColSetStructs(-10000, 1000000, -10000);
  // Read after the structure pass, since the row count is its outcome; with no rows, or two and
  // more, the check is skipped.
  if (tz.tableRows.size() == 1) {
    // The drawer lends the tokenizer: a pointer that shares no ownership.
    calc.CheckTokensAcrossVertLines(std::shared_ptr<WRT::Tokenizer>(std::shared_ptr<WRT::Tokenizer>(), &tz), -10000,
                                    10000);
  }
}

inline int Road(WRT::PDF::Document& doc, const Args& a) {
  WRT::Options options = doc.GetOptions();
  WRT::DrawParams params = WrtprobePages::FullParams(options);
  auto trackers = std::make_shared<WRT::FontTrackers>();
  // The pages drawn as the spreadsheet writers draw them, each page's
  // preparation and table passes going with its drawing: on the drawer's
  // threads when the options ask for them, page by page on this one
  // otherwise. Each page's totals are its own.
  WRT::ConversionPages list;
  for (WRT::PageNo n = 1; n <= doc.GetPagesNum(); ++n)
    if (InPages(a, n))
      list.push_back({doc.GetPage(n), WRT::Selections(1, doc.GetPDFPage(n)->GetUnrotatedRect())});
  // Sized before the drawer exists and not resized later: callbacks may run on several threads,
  // each writing only element i, and the loop below keeps references to the elements.
  std::vector<std::vector<WRT::TableSegment>> allTotals(list.size()), allRejected(list.size());
  // The callback captures list, options, a and both totals vectors by reference. They are declared
  // ahead of the drawer and so are destroyed after it; keep that order.
  WRT::AsyncPageDrawer drawer(options, params, trackers, list, nullptr, [&](WRT::Tokenizer& tz, size_t i) {
    tz.PrepareForTables(list[i].selections, 0);
    if (!a.noPasses)
      CopyTableRoad(tz, options, a.totals ? &allTotals[i] : nullptr, a.totals ? &allRejected[i] : nullptr);
  });
  size_t index = 0;
  for (WRT::PageNo n = 1; n <= doc.GetPagesNum(); ++n) {
    if (!InPages(a, n))
      continue;
    // Maps a page to its place in list, which was filled with the same filter: with --pages 3-5,
    // page 3 is 0 and page 4 is 1. It advances before the drawing is tried, so a failed page does
    // not shift the ones after it.
    const size_t i = index++;
    std::shared_ptr<WRT::Tokenizer> tz;
    std::shared_ptr<WRT::Draw> draw;
    const std::vector<WRT::TableSegment>& totals = allTotals[i];
    const std::vector<WRT::TableSegment>& rejected = allRejected[i];
    // A page that fails gets a line with the code of its last error record, and the run goes on;
    // the return value stays 0.
    try {
      drawer.Draw(list[i].page, tz, draw);
    } catch (const KOB::Errors& errors) {
      std::cout << "{\"page\":" << n << ",\"error\":\"" << (errors.empty() ? std::string("?") : errors.back().GetCode())
                << "\"}\n";
      continue;
    }
    std::string out = "{\"page\":" + std::to_string(n) + ",\"structures\":[";
    for (size_t r = 0; r < tz->tableRows.size(); ++r) {
      const WRT::ColumnRow& row = tz->tableRows[r];
      out += std::string(r ? "," : "") + "{\"top\":" + std::to_string(row.Top) +
             ",\"bottom\":" + std::to_string(row.Bottom) + ",\"columns\":[";
      // Columns are held in tenths and printed as whole units: x 725 with End() 1100 gives 72.5
      // and 110. Top and Bottom are printed undivided.
      for (size_t c = 0; c < row.Columns.size(); ++c)
        out +=
            std::string(c ? "," : "") + Pair(row.Columns[c].x / 10.0, static_cast<double>(row.Columns[c].End()) / 10.0);
      out += "]}";
    }
    out += "]";
    if (a.totals) {
      // The pointer comparison picks the key, so totals come first and rejected second. This list
      // hides the page list of the same name inside the loop.
      for (const auto* list : {&totals, &rejected}) {
        out += list == &totals ? ",\"totals\":[" : ",\"rejected\":[";
        for (size_t k = 0; k < list->size(); ++k)
          out += std::string(k ? "," : "") + "[" + std::to_string((*list)[k].Top) + "," +
                 std::to_string((*list)[k].Bottom) + "]";
        out += "]";
      }
    }
    out += "}\n";
    if (a.tokens) {
      for (const WRT::Token* t = tz->sequentialTokens; t; t = t->next) {
        if (!t->selected || t->GetKind() != WRT::Token::Text)
          continue;
        // -1 stays in the output for a token that lies in no structure, or in a structure but in
        // none of its columns.
        int structure = -1, col = -1;
        // Top is excluded and Bottom included, so touching rows do not both claim a token: with
        // rows 100 to 200 and 200 to 300, a lineY of 200 falls in the first.
        for (size_t r = 0; r < tz->tableRows.size() && structure < 0; ++r)
          if (tz->tableRows[r].Top < t->lineY && t->lineY <= tz->tableRows[r].Bottom)
            structure = static_cast<int>(r);
        if (structure >= 0) {
          // Both edges are put on the grid before the middle is taken, because Columns holds grid
          // values, not the units of t->left.
          const int64_t middle = WRT::ForecastStructCalc::Mid(WRT::ForecastStructCalc::GridX(t->left),
                                                              WRT::ForecastStructCalc::GridX(t->right));
          const auto& cols = tz->tableRows[static_cast<size_t>(structure)].Columns;
          // Both column ends count as inside, so a middle on a shared edge goes to the lower
          // column number: with 100 to 200 and 200 to 300, 200 gives column 0.
          for (size_t c = 0; c < cols.size() && col < 0; ++c)
            if (cols[c].x <= middle && middle <= cols[c].End())
              col = static_cast<int>(c);
        }
        out += "{\"page\":" + std::to_string(n) + ",\"structure\":" + std::to_string(structure) +
               ",\"col\":" + std::to_string(col) + ",\"line\":" + std::to_string(t->row) +
               ",\"text\":" + JsonText(t->AsText().GetText()) + ",\"box\":[" + Num(t->left) + "," + Num(t->top) + "," +
               Num(t->right) + "," + Num(t->bottom) + "]}\n";
      }
    }
    std::cout << out;
    // Comes last because tz and draw are empty after the move; everything needed from them is
    // already text in out.
    drawer.GiveBack(std::move(tz), std::move(draw));
  }
  return 0;
}

inline int Forecast(WRT::PDF::Document& doc, const Args& a) {
  for (WRT::PageNo n = 1; n <= doc.GetPagesNum(); ++n)
    if (InPages(a, n))
      doc.GetPage(n)->Select();
  // Parse lets through just "similar" and "single", so anything other than "single" here means
  // similar pages.
  doc.EnableCSMode(a.forecast == "single" ? WRT::Document::forecastSinglePages : WRT::Document::forecastSimilarPages,
                   true, a.raiseTops, a.wholeRange, nullptr);
  // Runs between the forecast and the printing, so the lines below show the state after the
  // search.
  if (a.search)
    doc.SearchTable(a.searchPage, a.searchTable, nullptr);
  if (a.bands) {
    // These results are for the document as a whole: InPages is not applied, so bands of pages
    // outside the asked range can appear.
    std::vector<WRT::TableSegment> bands, bands2;
    std::vector<WRT::ColumnData> sets, sets2;
    doc.GetFFResults(bands, sets, bands2, sets2);
    auto segments = [](const std::vector<WRT::TableSegment>& list) {
      std::string out = "[";
      // The opening bracket alone has length 1, so a longer string means an item is already there
      // and a comma is due.
      for (const WRT::TableSegment& b : list)
        out += std::string(out.size() > 1 ? "," : "") + "[" + std::to_string(b.PageNo) + "," + std::to_string(b.Top) +
               "," + std::to_string(b.Bottom) + "," + std::to_string(b.ColSet) + "]";
      return out + "]";
    };
    auto columns = [](const std::vector<WRT::ColumnData>& list) {
      std::string out = "[";
      for (const WRT::ColumnData& set : list) {
        out += std::string(out.size() > 1 ? "," : "") + "[";
        for (size_t c = 0; c < set.Count(); ++c)
          out += std::string(c ? "," : "") + "[" + std::to_string(set.Lefts[c]) + "," + std::to_string(set.Rights[c]) + "]";
        out += "]";
      }
      return out + "]";
    };
    std::cout << "{\"bands\":" << segments(bands) << ",\"bandSets\":" << columns(sets)
              << ",\"bands2\":" << segments(bands2) << ",\"bandSets2\":" << columns(sets2) << "}\n";
  }
  for (WRT::PageNo n = 1; n <= doc.GetPagesNum(); ++n) {
    if (!InPages(a, n))
      continue;
    auto page = doc.GetPage(n);
    const auto& data = page->GetCSData();
    // A page without template data prints no line, so a reader must go by the "page" value, not by
    // counting lines.
    if (!data)
      continue;
    const WRT::PageRange range = doc.GetPageRange(n);
    const WRT::PageRangePropsBase& p = data->GetPageRangeProps();
    std::string out = "{\"page\":" + std::to_string(n) + ",\"range\":[" + std::to_string(range.first) + "," +
                      std::to_string(range.last) +
                      "],\"props\":{\"UseHeader\":" + (p.GetUseHeader() ? "true" : "false") +
                      ",\"UseFooter\":" + (p.GetUseFooter() ? "true" : "false") +
                      ",\"KeepFirstHeader\":" + (p.GetKeepFirstHeader() ? "true" : "false") +
                      ",\"KeepLastFooter\":" + (p.GetKeepLastFooter() ? "true" : "false") +
                      ",\"HeaderPos\":" + Num(p.GetHeaderPos()) + ",\"FooterPos\":" + Num(p.GetFooterPos()) +
                      ",\"EvenPagesShift\":" + Num(p.GetEvenPagesShift()) + "},\"sections\":[";
    // A flag, not the index, decides the comma because null sections are skipped: with a null at
    // 0, the section at 1 is the first one printed and must have no comma.
    bool firstSection = true;
    for (const auto& section : data->GetTables()) {
      if (!section)
        continue;
      std::u16string name;
      for (wchar_t c : section->GetTSName())
        name += static_cast<char16_t>(c);
      out += std::string(firstSection ? "" : ",") + "{\"rect\":" + Pair(section->GetRect().Y1, section->GetRect().Y2) +
             ",\"name\":" + JsonText(name) + ",\"lines\":[";
      firstSection = false;
      // A section without a table structure is still printed, with an empty "lines" array.
      if (const auto& ts = section->GetTS()) {
        bool firstLine = true;
        for (const WRT::VertLine& line : ts->GetCols()) {
          const char* type = line.GetType() == WRT::VertLine::text      ? "text"
                             : line.GetType() == WRT::VertLine::skipped ? "skipped"
                                                                        : "auto";
          out += std::string(firstLine ? "" : ",") + "[" + Num(line.GetX1()) + ",\"" + type + "\"]";
          firstLine = false;
        }
      }
      out += "]}";
    }
    std::cout << out << "]}\n";
  }
  return 0;
}

// open gives the document of a file.
inline int Run(const std::vector<std::string>& args,
               const std::function<std::unique_ptr<WRT::PDF::Document>(const std::string&)>& open) {
  Args a;
  if (!Parse(args, a))
    return 2;
  // Opened only once the arguments have parsed, and owned here until the chosen road returns.
  std::unique_ptr<WRT::PDF::Document> doc = open(a.file);
  return a.forecast.empty() ? Road(*doc, a) : Forecast(*doc, a);
}

} // namespace WrtprobeTables
