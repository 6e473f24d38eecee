#pragma once
// The multi-page table-structure forecast of template mode: draws and
// tokenises the pages, runs the structure calculator over them and writes
// each page's page-group data (ranges, sections, table rows). The object
// lives for one call of Forecast; the engine document keeps its four result
// lists for the spreadsheet writer.
#include "engine/ConversionPages.h"
#include "engine/forecast/ForecastStructCalc.h"
#include "engine/page/Spaces.h"
#include "engine/tokens/ColumnData.h"
#include "engine/tokens/TableSegment.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Options;
class ProgressMonitor;

class FullForecast {
public:
  // A table the user marked: the forecast builds the structure around its
  // band (whole points, truncated toward zero).
  typedef TableSearchTarget SearchedTable;

  // The four result lists of a run, in the order the forecast makes them.
  struct Results {
    std::vector<TableSegment> first;
    std::vector<ColumnData> second;
    std::vector<TableSegment> third;
    std::vector<ColumnData> fourth;
  };

  // Pages a whole-range forecast holds at most; a table search refuses more.
  static constexpr size_t maxWholeRangePages = 500;

  explicit FullForecast(const Options& options);
  FullForecast(const FullForecast&) = delete;
  FullForecast& operator=(const FullForecast&) = delete;

  // separatePages: one range per page. Fails with "WRT::wrongParam" for an
  // empty page list or a target section bound to a named structure, with
  // "WRT::outOfRange" for a target over more than 500 pages (both before
  // anything is drawn); passes on drawing errors and "KOB::aborted". Pages
  // written before a failure keep their data.
  void Forecast(const ConversionPages& pages, bool separatePages, ProgressMonitor* monitor, bool raiseTableTops,
                bool wholeRange, const TableSearchTarget* target);
  // The result lists as the engine document keeps them.
  void GetResults(Results& results) const;

  const Options* SourceOptions;
  unsigned OCRMode = 0;
  bool EuropNumbers = false;
  bool TrailMinusesExcel = false;
  int GridFactor = 10;
  bool WholeRange = true;
  bool RaiseTableTops = false;
  bool NoTableRows = true;
  std::vector<TableSegment> Bands;
  std::vector<ColumnData> BandColSets;
  std::vector<TableSegment> Bands2;
  std::vector<ColumnData> BandColSets2;
  // The page loops that are not part of the program yet record here what
  // they were given.
  std::vector<std::string> Calls;
};

} // namespace WRT
} // namespace Brevanteclor
