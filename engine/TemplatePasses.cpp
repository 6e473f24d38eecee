#include "engine/TemplatePasses.h"

#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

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

void TemplatePasses::CalcColumns(const ConversionPages& pages, const Options& options, const CSCalcParams& params,
                                 bool forecast, bool shift, ProgressMonitor* monitor) {
  // The spreadsheet writer names the tables by their structures.
  PDF2Spreadsheet::CSCalcParams writerParams;
  writerParams.reset = params.resetColumns;
  if (!pages.empty() && pages.front().page && pages.front().page->GetCSData()) {
    const auto& tables = pages.front().page->GetCSData()->GetTables();
    for (size_t t : params.calcTables)
      if (t < tables.size() && tables[t] && tables[t]->GetTS())
        writerParams.keys.insert(tables[t]->GetTS().get());
  }
  PDF2Spreadsheet(pages, options, writerParams, forecast, shift, monitor);
}

} // namespace WRT
} // namespace Brevanteclor
