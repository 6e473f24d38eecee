// The chunk loop of whole-range mode: the pages are taken in chunks that
// follow each other by number, rotation and height. Until the repeated-line
// analysis, the band passes and the range calculator's assembly join the
// chunk's tables, each page's body is forecast between the document-wide
// bands and written on its own, the pages of a chunk sharing one page group
// unless every page is to stand alone.
#include "engine/FullForecast.h"

#include "engine/Document.h"
#include "engine/forecast/FullForecastCallState.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/templates/CSData.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

void FullForecast::ForecastChunks(CallState& s) {
  const ConversionPages& pages = *s.pages;
  const int n = static_cast<int>(pages.size());
  const Options& options = *SourceOptions;
  int chunkStart = 0;
  while (chunkStart < n) {
    int chunkEnd = n;
    for (int p = chunkStart; p < n; ++p) {
      if (p >= static_cast<int>(s.tokenizers.size()))
        DrawPageNow(p, pages, s.trackers, s.drawnPages, s.tokenizers, s.monitor);
      if (p > chunkStart && IsPageOutOfSequence(*pages[chunkStart].page, *pages[p].page, p, chunkStart, 1)) {
        chunkEnd = p;
        break;
      }
    }
    Calls.push_back("ForecastChunks " + std::to_string(chunkStart) + " " + std::to_string(chunkEnd));
    // One page group for the chunk, replacing none.
    if (!s.perPage) {
      std::shared_ptr<CSData> data;
      for (int p = chunkStart; p < chunkEnd; ++p) {
        const std::shared_ptr<Page>& page = pages[p].page;
        if (page->GetCSData())
          continue;
        if (!data) {
          data = std::make_shared<CSData>();
          PageRangePropsBase props;
          InitPageRangeProps(props, options.GetDefPageRangePropForRange(), page->GetRect());
          data->SetPageRangeProps(props);
        }
        page->SetCSData(data);
      }
    }
    for (int p = chunkStart; p < chunkEnd; ++p) {
      const std::shared_ptr<Tokenizer>& tz = s.tokenizers[p];
      if (tz) {
        const int H = static_cast<int>(std::max(0.0, std::min(1.0e9, pages[p].page->GetHeight())));
        const bool banded = p <= s.lastCovered;
        const int header = banded ? s.headerDepth : -1;
        const int footer = banded ? s.footerDepth : -1;
        std::vector<ColumnData> sets;
        std::vector<TableSegment> segments;
        ForecastPageBody(std::max(header, 0), H - std::max(footer, 0), p, s.tokenizers, false, false, sets, segments);
        if (!tz->ColumnRows.empty()) {
          Token* tokens = tz->sequentialTokens;
          WriteSections(tz, tokens, nullptr, p, p + 1, 0, H, header, footer, {}, {}, s.drawnPages, 0,
                        s.target ? 2 : 0, s.templateLines, s.target);
        } else if (!pages[p].page->GetCSData()) {
          auto data = std::make_shared<CSData>();
          PageRangePropsBase props;
          InitPageRangeProps(props, options.GetDefPageRangePropForPage(), pages[p].page->GetRect());
          data->SetPageRangeProps(props);
          pages[p].page->SetCSData(data);
        }
      }
      s.progress->SetProgress(static_cast<int64_t>(n) + p);
    }
    chunkStart = chunkEnd;
  }
}

} // namespace WRT
} // namespace Brevanteclor
