#include "engine/TemplatePasses.h"

#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/Draw.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/CustEForecast.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/tokens/Tokenizer.h"

namespace Brevanteclor {
namespace WRT {

TemplatePasses::~TemplatePasses() {}

void TemplatePasses::Forecast(const Options& options, const ConversionPages& pages, int mode, ProgressMonitor* monitor,
                              bool flagA, bool flagB, const FullForecast::SearchedTable* searched,
                              FullForecast::Results& results) {
  FullForecast forecast(options);
  forecast.Forecast(pages, mode == 1, monitor, flagA, flagB, searched);
  forecast.GetResults(results);
}

void TemplatePasses::CalcColumns(const ConversionPages& pages, const Options& options, const CSCalcParams& params, bool,
                                 bool, ProgressMonitor* monitor) {
  // A range is met once per page of it: its tables are done at its first.
  const CSData* previous = nullptr;
  auto trackers = std::make_shared<FontTrackers>();
  DrawParams drawParams;
  InitDrawParams(drawParams, options);
  const int ocrMode = static_cast<int>(options.GetOCR().GetMode());
  for (const ConversionPage& entry : pages) {
    const std::shared_ptr<CSData>& data = entry.page->GetCSData();
    if (!data || data.get() == previous)
      continue;
    previous = data.get();
    const auto& tables = data->GetTables();
    // The page is drawn once, when its first table needs columns.
    std::shared_ptr<Tokenizer> tokenizer;
    for (size_t t = 0; t < tables.size(); ++t) {
      if (!params.calcTables.empty() && !params.calcTables.count(t))
        continue;
      std::vector<VertLine>& columns = tables[t]->GetTS()->GetColumns();
      if (!params.resetColumns && !columns.empty())
        continue;
      if (!tokenizer) {
        tokenizer = Draw::DrawAndTokenize(entry.page->CreateDraw(), options, trackers, drawParams, monitor);
        if (tokenizer)
          tokenizer->PrepareForTables(entry.page->CSToSelections(), ocrMode);
      }
      // The section's band: its own top, the bottom of the page's table.
      std::vector<VertLine> lines(1, VertLine(0, VertLine::automatic, L"", L""));
      if (tokenizer) {
        std::vector<float> x1s(CustEForecast::kMaxColumns, -1.0f), x2s(CustEForecast::kMaxColumns, -1.0f);
        std::vector<float> h1s(CustEForecast::kMaxColumns, 0.0f), h2s(CustEForecast::kMaxColumns, 0.0f);
        int count = 0, hCount = 0, headerLast = 0, headerRows = 0, maxIntervals = 0;
        CustEForecast forecast(entry.page, tokenizer.get(), nullptr, options);
        const int bandTop = TruncToInt32(tables[t]->GetRect().Y1);
        const int bandBottom = TruncToInt32(entry.page->GetTableY2(t));
        if (forecast.Forecast(tokenizer->sequentialTokens, x1s, x2s, count, h1s, h2s, hCount, headerLast, headerRows,
                              maxIntervals, bandTop, bandBottom, 2)) {
          // A line in the middle of each gap between two columns.
          for (int i = 1; i < count; ++i) {
            const double middle =
                (static_cast<double>(x2s[static_cast<size_t>(i) - 1]) + x1s[static_cast<size_t>(i)]) / 2;
            if (middle > lines.back().GetX1())
              lines.push_back(VertLine(middle, VertLine::automatic, L"", L""));
          }
        }
      }
      columns = std::move(lines);
      tables[t]->GetTS()->RemoveCloseVLs(1);
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
