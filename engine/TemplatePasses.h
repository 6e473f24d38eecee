#pragma once
// The two passes template mode borrows from other converters: the
// multi-page table-structure forecast (FullForecast) and the spreadsheet
// writer's column calculation. The engine document calls them through this
// seam (tests put their own passes behind it).
#include "engine/ConversionPages.h"
#include "engine/FullForecast.h"
#include "engine/page/Spaces.h"

#include <cstddef>
#include <cstdint>
#include <set>

namespace Brevanteclor {
namespace WRT {

class Options;
class ProgressMonitor;

// Which tables of each page's range the column calculation works on (empty:
// all), and whether it leaves their present column lines out of account.
struct CSCalcParams {
  std::set<size_t> calcTables;
  bool resetColumns = false;
};

class TemplatePasses {
public:
  virtual ~TemplatePasses();
  // Writes ranges, tables and column lines into the listed pages' template
  // data, and its result lists into results. mode 1: pages of one range
  // each; mode 0: similar pages together.
  virtual void Forecast(const Options& options, const ConversionPages& pages, int mode, ProgressMonitor* monitor,
                        bool flagA, bool flagB, const FullForecast::SearchedTable* searched,
                        FullForecast::Results& results);
  // Writes the column lines of the chosen tables of each listed page's range
  // into the tables' structures. shift: the pass's shift form over one range.
  virtual void CalcColumns(const ConversionPages& pages, const Options& options, const CSCalcParams& params,
                           bool forecast, bool shift, ProgressMonitor* monitor);
};

} // namespace WRT
} // namespace Brevanteclor
