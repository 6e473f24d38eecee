#include "engine/TemplatePasses.h"

#include "engine/Raise.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/TableStructure.h"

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

void TemplatePasses::CalcColumns(const ConversionPages& pages, const Options&, const CSCalcParams& params, bool, bool,
                                 ProgressMonitor*) {
  // A range is met once per page of it: its tables are done at its first.
  const CSData* previous = nullptr;
  for (const ConversionPage& entry : pages) {
    const std::shared_ptr<CSData>& data = entry.page->GetCSData();
    if (!data || data.get() == previous)
      continue;
    previous = data.get();
    const auto& tables = data->GetTables();
    for (size_t t = 0; t < tables.size(); ++t) {
      if (!params.calcTables.empty() && !params.calcTables.count(t))
        continue;
      std::vector<VertLine>& columns = tables[t]->GetTS()->GetColumns();
      if (params.resetColumns || columns.empty())
        columns.assign(1, VertLine(0, VertLine::automatic, L"", L""));
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
