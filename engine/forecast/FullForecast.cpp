// The full forecast's driver: input checks, drawing and table preparation
// of the pages with progress and abort, the document-wide header and
// footer bands, the page loop of its mode, and the default structure of a
// document without tables.
#include "engine/FullForecast.h"

#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/FullForecastCallState.h"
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

FullForecast::FullForecast(const WRT::Options& options)
    : Options(&options), OCRMode(static_cast<unsigned>(options.GetOCR().GetMode())),
      EuropNumbers(options.GetEuropNumbers()), TrailMinusesExcel(options.GetTrailMinusesExcel()) {}

void FullForecast::InitForecastDrawParams(DrawParams& params, const WRT::Options& options) {
  InitDrawParams(params, options);
  params.images = false;
  params.vectors = false;
  params.forSpreadsheet = true;
  params.Flag10 = true;
  params.glyphGeometries = false;
}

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

// A point value on the grid in whole points: the structure left for the
// user to edit starts on whole points. Clamped first, so that the product
// stays an int.
int32_t WholePointsOnGrid(double points, int gridFactor) {
  constexpr double limit = 2.0e8;
  if (!(points == points))
    return 0;
  return static_cast<int32_t>(std::trunc(std::max(-limit, std::min(limit, points)))) * gridFactor;
}

} // namespace

void FullForecast::Forecast(const ConversionPages& pages, bool separatePages, ProgressMonitor* monitor,
                            bool raiseTableTops, bool wholeRange, const TableSearchTarget* target) {
  const size_t n = pages.size();
  // Inputs that cannot be forecast are told before anything is drawn.
  if (n == 0)
    WRT_THROW(wrongParam);
  for (const ConversionPage& entry : pages)
    if (!entry.page)
      WRT_THROW(wrongParam);
  WholeRange = wholeRange;
  if (n > maxWholeRangePages) {
    WholeRange = false;
    // A search over more pages than one range holds does nothing.
    if (target)
      return;
  }
  std::vector<VertLine> templateLines;
  bool haveTemplateLines = false;
  RaiseTableTops = raiseTableTops;
  NoTableRows = true;
  const WRT::Options& options = *Options;

  // Everything below is released on every exit; the drawer joins its thread
  // in its destructor, before the trackers go.
  CallState s;
  s.pages = &pages;
  s.monitor = monitor;
  s.trackers = std::make_shared<FontTrackers>();
  s.target = target;
  s.perPage = WholeRange ? (separatePages || target) : (separatePages || raiseTableTops || target);
  ProgressReporter progress(n >= 2 ? monitor : nullptr, 0, 2 * static_cast<int64_t>(n), ProgressMonitor::Generic);
  s.progress = &progress;
  DrawParams params;
  InitForecastDrawParams(params, options);

  // The drawing window: the first pages drawn ahead (on the drawer's thread
  // when the option asks for it), each prepared for the table passes on the
  // calling thread as it is taken from the drawer.
  const size_t window = std::min(n, maxWholeRangePages);
  bool uniform = true;
  {
    ConversionPages drawnList(pages.begin(), pages.begin() + static_cast<std::ptrdiff_t>(window));
    AsyncPageDrawer drawer(options, params, s.trackers, drawnList, monitor);
    const int height0 = static_cast<int>(std::max(0.0, std::min(1.0e9, pages[0].page->GetHeight())));
    for (size_t i = 0; i < window; ++i) {
      PreparePage(true, pages, static_cast<int>(i), &drawer, s.drawnPages, s.tokenizers, monitor);
      if (WholeRange && i > 0 &&
          (pages[i].page->GetRotation() != pages[0].page->GetRotation() ||
           std::fabs(pages[i].page->GetHeight() - height0) > 1.0))
        uniform = false;
      // The searched section decides on its page: one bound to a named
      // structure is left alone (nothing is written), another one's column
      // lines guide the search.
      if (target && static_cast<int64_t>(pages[i].page->GetNo()) == target->PageNo)
        if (const Section* section = TargetSection(pages, *target)) {
          if (!section->GetTSName().empty())
            return;
          if (const std::shared_ptr<TableStructure>& ts = section->GetTS()) {
            templateLines = ts->GetCols();
            haveTemplateLines = true;
          }
        }
      progress.SetProgress(static_cast<int64_t>(i));
    }
    s.templateLines = haveTemplateLines ? &templateLines : nullptr;
  }
  // The run tokenizer: page 0 once more, apart from its own tokenizer, so
  // that stacking the bodies of a run's pages onto it leaves the page's own
  // tokens as the passes found them. Drawn here, on the calling thread,
  // through the page's own device, once the window is done. It is prepared
  // for the table passes like the page's own tokenizer: a fresh drawing
  // selects no token and has no lines laid out, so the first run's body
  // forecast would find nothing and the first page would lose its tables.
  {
    const std::shared_ptr<WRT::Draw> device = pages[0].page->CreateDraw();
    s.runTokenizer = Draw::DrawAndTokenize(device, options, s.trackers, params, monitor);
    if (s.runTokenizer)
      PreparePageTokens(pages, 0, *s.runTokenizer);
  }

  // The document-wide bands.
  const int drawn = static_cast<int>(s.tokenizers.size());
  if (uniform && drawn > 0) {
    const bool mayShorten = !WholeRange;
    int pageNoRowY = -1, left = -1, right = -1;
    int headerEnd = drawn, footerEnd = drawn;
    const int header = CalcHeaderOrFooterCustE(0, s.drawnPages, s.tokenizers, left, right, 0, headerEnd, pageNoRowY,
                                               mayShorten, nullptr);
    int footer = CalcHeaderOrFooterCustE(header + 2, s.drawnPages, s.tokenizers, left, right, 0, footerEnd, pageNoRowY,
                                         mayShorten, nullptr);
    int last = drawn - 1;
    if (header >= 1)
      last = headerEnd - 1;
    else if (footer >= 1)
      last = footerEnd - 1;
    if (header >= 1 && footer >= 1 && footerEnd < headerEnd)
      footer = 0;
    MergePageNumberLabels(0, last, pageNoRowY, s.tokenizers);
    s.headerDepth = header;
    s.footerDepth = footer;
    s.lastCovered = last;
    s.coverAll = last >= drawn - 1;
  } else {
    // Pages of different sizes or turns share no band.
    s.headerDepth = 0;
    s.footerDepth = 0;
  }
  s.headerLimits.assign(static_cast<size_t>(drawn), -1);
  s.runOffset.assign(n, 0);

  if (WholeRange)
    ForecastChunks(s);
  else
    ForecastPageRuns(s);

  // A document without tables still leaves a structure to edit.
  if (NoTableRows && !s.tokenizers.empty() && s.tokenizers[0] && s.tokenizers[0]->tableRows.empty()) {
    const std::shared_ptr<Tokenizer>& tz = s.tokenizers[0];
    ColumnRow row;
    const Token* first = tz->sequentialTokens;
    if (RaiseTableTops && s.found && first && first->selected && first->GetKind() == Token::Text &&
        !first->AsText().GetText().empty()) {
      row = MakeColumnRow(1);
      row.Columns[0] = {WholePointsOnGrid(first->left, GridFactor),
                        WholePointsOnGrid(static_cast<double>(first->right) - first->left, GridFactor)};
      row.Top = static_cast<int32_t>(std::max(-1.0e9f, std::min(1.0e9f, first->top.Get())));
      row.Bottom = static_cast<int32_t>(std::max(-1.0e9f, std::min(1.0e9f, first->bottom.Get())));
    } else {
      row = MakeColumnRow(2);
      row.Columns = {{0, 5 * GridFactor}, {10 * GridFactor, 5 * GridFactor}};
      row.Top = 1;
      row.Bottom = 10;
    }
    tz->tableRows.push_back(row);
    const std::shared_ptr<Page>& page0 = pages[0].page;
    const int height =
        static_cast<int>(std::max(0.0, std::min(1.0e9, std::min(page0->GetWidth(), page0->GetHeight()))));
    Token* tokens = tz->sequentialTokens;
    WriteSections(tz, tokens, nullptr, 0, 1, 0, height, -1, -1, {}, {}, s.drawnPages, 0, target ? 2 : 0,
                  s.templateLines, target);
  }
}

} // namespace WRT
} // namespace Brevanteclor
