// The full forecast's driver: input checks, drawing and table preparation
// of the pages with progress and abort, the page loops (their analysis
// passes record their arguments until they arrive), the page-group data of
// every page and the default structure of a document without tables.
#include "engine/FullForecast.h"

#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/AsyncPageDrawer.h"
#include "engine/input/Draw.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

FullForecast::FullForecast(const Options& options)
    : SourceOptions(&options), OCRMode(static_cast<unsigned>(options.GetOCR().GetMode())),
      EuropNumbers(options.GetEuropNumbers()), TrailMinusesExcel(options.GetTrailMinusesExcel()) {}

void FullForecast::GetResults(Results& results) const {
  results.first = Bands;
  results.second = BandColSets;
  results.third = Bands2;
  results.fourth = BandColSets2;
}

namespace {

// The section of the target's page whose middle lies in the target's band.
const Section* TargetSection(const ConversionPages& pages, const TableSearchTarget& target) {
  for (const ConversionPage& entry : pages) {
    if (!entry.page || static_cast<int64_t>(entry.page->GetNo()) != target.PageNo || !entry.page->GetCSData())
      continue;
    for (const std::shared_ptr<Section>& section : entry.page->GetCSData()->GetTables()) {
      if (!section)
        continue;
      const double middle = std::trunc((section->GetRect().Y1 + section->GetRect().Y2) * 0.5);
      if (ForecastStructCalc::InRange(static_cast<int64_t>(middle), target.Top, target.Bottom))
        return section.get();
    }
    return nullptr;
  }
  return nullptr;
}

} // namespace

void FullForecast::Forecast(const ConversionPages& pages, bool separatePages, ProgressMonitor* monitor,
                            bool raiseTableTops, bool wholeRange, const TableSearchTarget* target) {
  const size_t n = pages.size();
  // Failures are told before anything is drawn or written.
  if (n == 0)
    WRT_THROW(wrongParam);
  for (const ConversionPage& entry : pages)
    if (!entry.page)
      WRT_THROW(wrongParam);
  if (target && n > maxWholeRangePages)
    WRT_THROW(outOfRange, static_cast<unsigned long long>(n));
  std::vector<VertLine> templateLines;
  bool haveTemplateLines = false;
  if (target) {
    if (const Section* section = TargetSection(pages, *target)) {
      if (!section->GetTSName().empty())
        WRT_THROW(wrongParam, section->GetTSName());
      if (const std::shared_ptr<TableStructure>& ts = section->GetTS()) {
        templateLines = ts->GetColumns();
        haveTemplateLines = true;
      }
    }
  }
  WholeRange = wholeRange && n <= maxWholeRangePages;
  RaiseTableTops = raiseTableTops;
  NoTableRows = true;
  const bool perPage = separatePages || target || (!WholeRange && raiseTableTops);

  // Everything below is released on every exit; the drawer joins its thread
  // in its destructor, before the trackers go.
  auto trackers = std::make_shared<FontTrackers>();
  ProgressReporter progress(n >= 2 ? monitor : nullptr, 0, 2 * static_cast<int64_t>(n), ProgressMonitor::generic);
  DrawParams params;
  InitDrawParams(params, *SourceOptions);
  const size_t window = std::min(n, maxWholeRangePages);
  ConversionPages drawnList(pages.begin(), pages.begin() + static_cast<std::ptrdiff_t>(window));
  std::vector<std::shared_ptr<Tokenizer>> tokenizers(n);
  {
    AsyncPageDrawer drawer(*SourceOptions, params, trackers, drawnList, monitor);
    for (size_t i = 0; i < window; ++i) {
      std::shared_ptr<WRT::Draw> draw;
      drawer.Draw(pages[i].page, tokenizers[i], draw);
      if (tokenizers[i])
        tokenizers[i]->PrepareForTables(pages[i].selections, static_cast<int>(OCRMode));
      progress.SetProgress(static_cast<int64_t>(i));
    }
  }
  // The document-wide bands and the page loops come with the band analysis
  // and the loops of the next share of the forecast; until then each page
  // runs the copy-table passes of the calculator on its own.
  Calls.push_back(std::string(WholeRange ? "ForecastChunks " : "ForecastPageRuns ") + std::to_string(n));

  // Page-group data: a page that has none receives a fresh one (one per
  // page, or one shared by the pages of the run), replacing none.
  const Options& options = *SourceOptions;
  std::shared_ptr<CSData> shared;
  for (size_t i = 0; i < n; ++i) {
    const std::shared_ptr<Page>& page = pages[i].page;
    if (page->GetCSData())
      continue;
    if (perPage || !shared) {
      auto data = std::make_shared<CSData>();
      data->SetPageRangeProps(perPage ? options.GetDefPageRangePropForPage() : options.GetDefPageRangePropForRange());
      if (!perPage)
        shared = data;
      page->SetCSData(data);
    } else {
      page->SetCSData(shared);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    if (i >= window) {
      // Pages past the window are drawn one at a time when reached.
      tokenizers[i] = Draw::DrawAndTokenize(pages[i].page->CreateDraw(), options, trackers, params, monitor);
      if (tokenizers[i])
        tokenizers[i]->PrepareForTables(pages[i].selections, static_cast<int>(OCRMode));
    }
    const std::shared_ptr<Tokenizer>& tz = tokenizers[i];
    if (!tz)
      continue;
    ForecastStructCalc calc(tz.get(), options);
    calc.RaiseTableTops = RaiseTableTops;
    calc.SearchTarget = target;
    calc.CalcTotalsRows(0, 100000, calc.ColSets, calc.Segments, -1, -1, false, false, nullptr, nullptr);
    calc.VerifyLists("CalcTotalsRows");
    calc.CalcColSetStructs(-10000, 1000000, -10000);
    calc.VerifyLists("CalcColSetStructs");
    if (tz->ColumnRows.size() == 1)
      calc.CheckTokensAcrossVertLines(tz, -10000, 10000);
    if (!tz->ColumnRows.empty()) {
      NoTableRows = false;
      tz->CreatePageTablesFromColSets(-1, -1, tz->sequentialTokens, nullptr, pages[i].page, -1, -1, 0, 10000,
                                      target ? 2 : 0, haveTemplateLines ? &templateLines : nullptr, nullptr);
    }
    if (i >= window)
      tokenizers[i].reset();
    progress.SetProgress(static_cast<int64_t>(n + i));
  }

  // A document without tables still leaves a structure to edit.
  if (NoTableRows && tokenizers[0] && tokenizers[0]->ColumnRows.empty()) {
    Tokenizer& tz = *tokenizers[0];
    ColumnRow row;
    const Token* first = tz.sequentialTokens;
    if (RaiseTableTops && !WholeRange && first && first->selected && first->GetKind() == Token::text &&
        !first->AsText().GetText().empty()) {
      row.Columns.push_back(
          {ForecastStructCalc::GridX(first->left), ForecastStructCalc::GridX(first->right - first->left)});
      row.Top = static_cast<int32_t>(std::max(-1.0e9f, std::min(1.0e9f, first->top)));
      row.Bottom = static_cast<int32_t>(std::max(-1.0e9f, std::min(1.0e9f, first->bottom)));
    } else {
      row.Columns = {{0, 5 * GridFactor}, {10 * GridFactor, 5 * GridFactor}};
      row.Top = 1;
      row.Bottom = 10;
    }
    tz.ColumnRows.push_back(row);
    tz.CreatePageTablesFromColSets(-1, -1, tz.sequentialTokens, nullptr, pages[0].page, -1, -1, 0, 10000, 0,
                                   haveTemplateLines ? &templateLines : nullptr, nullptr);
  }
}

} // namespace WRT
} // namespace Brevanteclor
