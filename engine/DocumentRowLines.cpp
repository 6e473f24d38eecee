// Column and row lines of template tables: the column calculation of a
// range's tables and the row lines of tables on chosen pages.
#include "engine/Document.h"

#include "engine/ConversionPages.h"
#include "engine/Geometry.h"
#include "engine/HLsCalcParams.h"
#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/AsyncPageDrawer.h"
#include "engine/input/Draw.h"
#include "engine/input/OCR.h"
#include "engine/page/InsertHorLinePos.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/templates/CSData.h"
#include "engine/templates/TableStructure.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace Brevanteclor {
namespace WRT {

namespace DocumentRowLinesDetail {

// Passed to CalcVLs in place of a table index to mean all tables of the page; no real index can
// reach this value.
const size_t kAllTables = std::numeric_limits<size_t>::max();

// The row lines in force on the page: its custom ones while the range has
// them switched on, else the automatic ones.
std::vector<double>& ActiveRowLines(Page& page, bool custom) {
  // Returned by reference, so that CalcHLs changes the page's own list in place.
  return custom ? page.GetCustHorLines() : page.GetAutoRowLines();
}

// The selected text tokens of a tokenizer in reading order.
template <class Visit> void ForSelectedText(const Tokenizer* tok, Visit visit) {
  // A page without a tokenizer simply has no text to visit, so callers need no test of their own.
  if (!tok)
    return;
  for (const Token* token = tok->sequentialTokens ? tok->sequentialTokens : tok->tokens; token; token = token->next)
    if (token->selected && !token->empty && token->GetKind() == Token::Text)
      visit(token->AsText());
}

// The point four fifths of the way from the box's first to its second
// vertical coordinate.
double LowerFifth(const TextToken& t) {
  // A box from 100 to 110 gives 20 + 88 = 108, a point near its second edge but still inside it.
  const RectAlt r = t.GetRect();
  return 0.2 * r.y1 + 0.8 * r.y2;
}

} // namespace DocumentRowLinesDetail

// Recalculates the columns of one table or of all. The selections are taken by value because an
// empty set is filled here with those of the page's whole template range.
void Document::CalcVLs(DocSelections sel, PageNo page, size_t table, bool resetColumns, bool forecastColumns,
                       ProgressMonitor* monitor) {
  const std::shared_ptr<Page> p = GetPage(page);
  if (sel.empty())
    CSToDocSelections(GetPageRange(page), sel);
  ConversionPages pages;
  DocSelectionsToConversionPages(this, sel, pages);
  if (!p->GetCSData())
    WRT_THROW(operationNotAvailable);
  const auto& tables = p->GetCSData()->GetTables();
  // The spreadsheet writer knows the tables by their structures.
  std::set<size_t> calcTables;
  // The tables to calculate are named to the writer by the addresses of their structures, not by
  // index.
  PDF2Spreadsheet::CSCalcParams params;
  if (table == DocumentRowLinesDetail::kAllTables) {
    for (size_t t = 0; t < tables.size(); ++t)
      calcTables.insert(t);
  } else {
    if (table >= tables.size())
      WRT_THROW(inconsistency, static_cast<unsigned long long>(table));
    calcTables.insert(table);
  }
  for (size_t t : calcTables) {
    params.keys.insert(tables[t]->GetTS().get());
    // Puts the row parameters back to the standard mode before the writer runs on these tables.
    tables[t]->GetTS()->GetHLsCalcParams().SetMode(HLsCalcParams::modeStd);
  }
  params.reset = resetColumns;
  PDF2Spreadsheet(pages, Options, params, forecastColumns, false, monitor);
  // The automatic row lines and their references are dropped only after the writer has returned,
  // so a conversion that throws leaves them as they were.
  p->ClearHorLinesAutoRange();
  for (size_t t : calcTables)
    p->ClearHLsAutoNamedTSRefs(t);
}

// Takes a whole template range of at least two pages. If page 3 belongs to the range 3 to 5, only
// 3 to 5 passes; 3 to 4 is refused, and so is a range of one page.
void Document::CalcVLsShift(const PageRange& range, ProgressMonitor* monitor) {
  const PageRange g = GetPageRange(range.first);
  if (g != range || g.first == g.last)
    WRT_THROW(wrongParam);
  DocSelections sel;
  CSToDocSelections(range, sel);
  ConversionPages pages;
  DocSelectionsToConversionPages(this, sel, pages);
  PDF2Spreadsheet(pages, Options, PDF2Spreadsheet::CSCalcParams(), false, true, monitor);
}

// Works in stages: check the arguments, settle each table's parameters, draw the pages that lack
// text, then rebuild the row lines page by page. The tables come from the first page, which is why
// all pages must lie in its range.
void Document::CalcHLs(const std::vector<PageNo>& pages, const std::vector<std::shared_ptr<const Tokenizer>>& tokenizers,
                       std::vector<size_t> tables, std::vector<HLsCalcParams> params, bool onlyOwnParams,
                       ProgressMonitor* monitor) {
  namespace D = DocumentRowLinesDetail;
  // Every check comes before any change.
  if (pages.empty())
    WRT_THROW(wrongParam);
  const PageRange r = GetPageRange(pages[0]);
  for (PageNo n : pages)
    if (n == 0 || n > GetPagesNum() || n < r.first || n > r.last)
      WRT_THROW(wrongParam, n);
  const std::shared_ptr<CSData> data = Pages[pages[0] - 1]->GetCSData();
  const auto& T = data->GetTables();
  const bool custom = data->custHorLinesEnabled;
  // With only own parameters wanted, custom lines off and each table in the standard mode, there
  // is nothing to calculate, and the existing lines stay untouched.
  if (onlyOwnParams && !custom &&
      std::none_of(T.begin(), T.end(),
                   [](const auto& s) { return s->GetTS()->GetHLsCalcParams().GetMode() != HLsCalcParams::modeStd; }))
    return;
  if (tables.empty()) {
    for (size_t t = 0; t < T.size(); ++t)
      tables.push_back(t);
  } else {
    // Sorting brings duplicates side by side for the test below. It also fixes the pairing with
    // params, which goes by position after the sort, so in custom mode the parameters must be
    // given in ascending order of table.
    std::sort(tables.begin(), tables.end());
    for (size_t k = 0; k < tables.size(); ++k) {
      if (tables[k] >= T.size())
        WRT_THROW(wrongParam, static_cast<unsigned long long>(tables[k]));
      if (k > 0 && tables[k] == tables[k - 1])
        WRT_THROW(wrongParam, static_cast<unsigned long long>(tables[k]));
    }
  }
  if (tables.empty())
    return;
  if (custom && tables.size() != params.size())
    WRT_THROW(wrongParam);
  if (!tokenizers.empty() && tokenizers.size() != pages.size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(tokenizers.size()));

  // The parameters of each listed table, and which are skipped.
  std::vector<HLsCalcParams> P(tables.size());
  std::vector<bool> skipped(tables.size());
  for (size_t k = 0; k < tables.size(); ++k) {
    // Outside custom mode the params argument is not read; each table's own structure supplies
    // them.
    P[k] = custom ? params[k] : T[tables[k]]->GetTS()->GetHLsCalcParams();
    // A skipped table is one with standard mode and no shift when only own parameters count.
    skipped[k] = onlyOwnParams && P[k].GetMode() == HLsCalcParams::modeStd && P[k].GetShift() == 0.0;
  }
  // In custom mode, a table whose parameters equal those of its structure needs no new calculation
  // if the automatic lines are there: they can be copied.
  auto unchanged = [&](const Page& page, size_t k) {
    return custom && page.AreAutoRowLinesComputed() && P[k] == T[tables[k]]->GetTS()->GetHLsCalcParams();
  };

  // Pages drawn here: no tokenizer given and some table to calculate. A
  // page without one is drawn whatever the flags, so that no table is
  // calculated without the page's text.
  ConversionPages drawList;
  std::vector<bool> drawn(pages.size());
  for (size_t k = 0; k < pages.size(); ++k)
    if (tokenizers.empty() || !tokenizers[k]) {
      const std::shared_ptr<Page>& page = Pages[pages[k] - 1];
      bool needed = false;
      for (size_t i = 0; i < tables.size() && !needed; ++i)
        needed = !skipped[i] && !unchanged(*page, i);
      if (needed && std::none_of(drawList.begin(), drawList.end(),
                                 [&](const ConversionPage& e) { return e.page == page; })) {
        drawList.push_back({page, page->selections});
        drawn[k] = true;
      }
    }
  std::unique_ptr<AsyncPageDrawer> drawer;
  if (!drawList.empty()) {
    DrawParams drawParams;
    InitDrawParams(drawParams, Options);
    drawParams.images = false;
    drawParams.formFieldMode = 0;
    drawParams.templateColumns = true;
    drawer.reset(new AsyncPageDrawer(Options, drawParams, std::make_shared<FontTrackers>(), drawList, monitor));
  }

  ProgressReporter outer(pages.size() > 1 ? monitor : nullptr, 0, static_cast<int64_t>(pages.size()),
                         ProgressMonitor::TableStructures);
  const bool allTables = tables.size() == T.size();
  // Cannot wrap: the list of tables is not empty and each index in it is below T.size(), so there
  // is at least one table.
  const size_t lastTable = T.size() - 1;
  for (size_t k = 0; k < pages.size(); ++k) {
    const std::shared_ptr<Page>& page = Pages[pages[k] - 1];
    std::vector<double>& L = D::ActiveRowLines(*page, custom);
    if (allTables) {
      L.clear();
    } else {
      // Only lines inside the listed tables go, skipped ones included. The upper edge counts and
      // the lower does not: for a table from 100 to 200 the lines at 100 and 150 go, while 200 is
      // left to the table below.
      L.erase(std::remove_if(L.begin(), L.end(),
                             [&](double y) {
                               for (size_t t : tables)
                                 if (T[t]->GetRect().Y1 <= y && y < T[t]->GetRect().Y2)
                                   return true;
                               return false;
                             }),
              L.end());
    }
    std::shared_ptr<const Tokenizer> tok = tokenizers.empty() ? nullptr : tokenizers[k];
    if (drawn[k]) {
      std::shared_ptr<Tokenizer> fresh;
      std::shared_ptr<WRT::Draw> draw;
      drawer->Draw(page, fresh, draw);
      const Selections tablesArea = page->CSToSelections();
      // Must come before any visit of the text, since ForSelectedText passes over tokens that are
      // not selected.
      fresh->MarkSelectedTokens(tablesArea);
      // Recognition runs only where an engine for it is there (none is in
      // this build, so the page's own text is all there is).
      if (OCR::IsAvailable() && page->NeedsOCR(Options.GetOCR().GetMode(), Options.GetConvertImagePages(), monitor)) {
        bool recognised = false;
        fresh->SaveTokensAndDoOCR(tablesArea, recognised, monitor);
      }
      fresh->CalcLayout(true, Options.GetOCR().GetMode(), 0);
      fresh->SortTokensForSequentialAccess(page, false, 0);
      tok = fresh;
    }
    // Widens the reach of the first and last table to text outside them. With the first table
    // starting at 50 and text at 40, top becomes 41, one past the text, so that text still meets
    // the test lineY <= low further down.
    int32_t top = TruncToInt32(T.front()->GetRect().Y1);
    int32_t bottom = TruncToInt32(T.back()->GetRect().Y2);
    D::ForSelectedText(tok.get(), [&](const TextToken& t) {
      if (t.lineY < top)
        top = t.lineY < std::numeric_limits<int32_t>::max() ? t.lineY + 1 : t.lineY;
      else
        bottom = std::max(bottom, t.lineY);
    });

    ProgressReporter inner(tables.size() > 1 ? monitor : nullptr, 0, static_cast<int64_t>(tables.size()),
                           ProgressMonitor::TableStructures);
    for (size_t i = 0; i < tables.size(); ++i) {
      if (skipped[i])
        continue;
      const size_t t = tables[i];
      const double Y1 = T[t]->GetRect().Y1, Y2 = T[t]->GetRect().Y2;
      const HLsCalcParams& p = P[i];
      if (unchanged(*page, i)) {
        // The early break relies on the automatic lines being in ascending order. L is the custom
        // list here, as unchanged holds only in custom mode, so the list being read is not the one
        // that grows.
        for (double y : page->GetAutoRowLines()) {
          if (y >= Y2)
            break;
          if (Y1 < y)
            InsertHorLinePos(L, y);
        }
        continue;
      }
      const double shift = p.GetShift();
      if (p.GetMode() == HLsCalcParams::modeVG) {
        if (tok)
          for (const GraphicLine& line : tok->hLines) {
            // Drawn horizontal lines become row lines after the shift is taken off: a line at 120
            // with shift 5 gives 115, kept only if strictly inside the table.
            const double v = line.pos - shift;
            if (Y1 < v && v < Y2)
              InsertHorLinePos(L, v);
          }
      } else if (p.GetMode() == HLsCalcParams::modeStd) {
        const int32_t s = TruncToInt32(shift);
        const int32_t low = t == 0 ? top : TruncToInt32(Y1);
        const int32_t high = t == lastTable ? bottom : TruncToInt32(Y2);
        // 64-bit: y - s and low + 1 never wrap.
        const int64_t lowIn = static_cast<int64_t>(low) + 1;
        // The index in L of the line placed last, or -1 before the first. lastRow starts at 0, so
        // only text with a row number of 1 or more can open a row.
        long long prev = -1;
        int32_t lastRow = 0;
        D::ForSelectedText(tok.get(), [&](const TextToken& tt) {
          const int64_t ys = static_cast<int64_t>(tt.lineY) - s;
          const double v = static_cast<double>(ys);
          if (tt.row > lastRow && IsInRange(v, static_cast<double>(lowIn), static_cast<double>(high))) {
            lastRow = tt.row;
            const size_t i2 = InsertHorLinePos(L, v);
            if (i2 > 0 && prev >= 0) {
              // The line above moves down towards this row's text, but never
              // past a neighbour: a box reaching far below its row would
              // leave the lines out of order.
              const double above = L[i2 - 1];
              // With the line above at 100 and a box from 110 to 130, the lower point is 126 and
              // the middle 113, so with no shift the line moves from 100 to 113. The max keeps the
              // middle from lying above the old line.
              const double m = std::max(above, (D::LowerFifth(tt) + above) / 2);
              const double moved = std::trunc(m - s);
              if (moved < L[i2] && (i2 < 2 || moved > L[i2 - 2]))
                L[i2 - 1] = moved;
            }
            prev = static_cast<long long>(i2);
          } else if (tt.row == lastRow && prev >= 0 && L[prev] < v && v < high) {
            // Later text of the same row pulls its line down, short of the next line.
            if (static_cast<size_t>(prev) + 1 == L.size() || v < L[prev + 1])
              L[prev] = v;
          } else if (t == 0 && tt.lineY <= low) {
            // Text at or above the first table's upper limit still gets a line, but lastRow is
            // left alone.
            prev = static_cast<long long>(InsertHorLinePos(L, v));
          }
        });
      } else {
        const bool first = t == 0, last = t == lastTable;
        // Text above the first table or below the last counts as theirs, so no text on the page
        // falls outside them all at the ends.
        auto inReach = [&](const TextToken& tt) {
          const double y = tt.lineY;
          return (Y1 < y && y <= Y2) || (first && y <= Y1) || (last && y > Y2);
        };
        // Key columns are counted from 0 and token columns from 1; the sum is made in 64 bits so
        // that it cannot wrap.
        const int64_t keyColumn = static_cast<int64_t>(p.GetKeyColNo()) + 1;
        D::ForSelectedText(tok.get(), [&](const TextToken& tt) {
          if (!inReach(tt) || tt.column != keyColumn)
            return;
          const double v = D::LowerFifth(tt) - shift;
          if (Y1 < v && v < Y2)
            InsertHorLinePos(L, v);
        });
        // The first line below the table's upper edge is dropped when no text lies above it, as it
        // would only cut off an empty row. The key text that made the line sits exactly on it, and
        // the strict comparison does not count it as above.
        const auto j = std::find_if(L.begin(), L.end(), [&](double y) { return y > Y1; });
        if (j != L.end()) {
          bool textAbove = false;
          D::ForSelectedText(tok.get(), [&](const TextToken& tt) {
            if (inReach(tt) && D::LowerFifth(tt) - shift < *j)
              textAbove = true;
          });
          if (!textAbove)
            L.erase(j);
        }
      }
      inner.SetProgress(static_cast<int64_t>(i + 1));
    }
    outer.SetProgress(static_cast<int64_t>(k + 1));
  }
}

} // namespace WRT
} // namespace Brevanteclor
