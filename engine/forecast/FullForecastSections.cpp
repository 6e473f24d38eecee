// The last step of the forecast for one page or one run of pages: the
// pages' page-group data, the header and footer band rows placed around the
// forecast rows, the even-page shift, and the section build.
#include "engine/FullForecast.h"

#include "engine/Document.h"
#include "engine/Raise.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/tokens/TableBand.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

namespace FullForecastSectionsDetail {

int ToInt(double v) {
  if (!(v == v))
    return 0;
  return static_cast<int>(std::max(-1.0e9, std::min(1.0e9, v)));
}

} // namespace FullForecastSectionsDetail

void FullForecast::WriteSections(const std::shared_ptr<Tokenizer>& tokenizer, Token*& tokens, Token* headerTokens,
                                 int first, int end, int runHeight, int pageHeight, int headerDepth, int footerDepth,
                                 const std::vector<ColumnRow>& headerRows, const std::vector<ColumnRow>& footerRows,
                                 const PageList& pages, int evenShift, int templateMode,
                                 const std::vector<VertLine>* templateLines, const TableSearchTarget* target) {
  namespace D = FullForecastSectionsDetail;
  if (!tokenizer || first < 0 || first >= static_cast<int>(pages.size()) || end <= first || !pages[first])
    WRT_THROW(wrongParam);
  end = std::min(end, static_cast<int>(pages.size()));
  const bool single = end == first + 1;
  const WRT::Options& options = *Options;
  const std::shared_ptr<Page>& firstPage = pages[first];

  // 1. Page-group data.
  if (!firstPage->GetCSData()) {
    auto data = std::make_shared<CSData>();
    if (single) {
      PageRangePropsBase props;
      InitPageRangeProps(props, options.GetDefPageRangePropForPage(), firstPage->GetRect());
      props.SetEvenPagesShift(evenShift / GridFactor);
      data->SetPageRangeProps(props);
      firstPage->SetCSData(data);
    } else {
      for (int i = first; i < end; ++i) {
        // A later page that has page-group data of its own keeps it.
        if (!pages[i] || (i > first && pages[i]->GetCSData()))
          continue;
        PageRangePropsBase props;
        InitPageRangeProps(props, options.GetDefPageRangePropForRange(), pages[i]->GetRect());
        props.SetKeepFirstHeader(false);
        props.SetKeepLastFooter(false);
        props.SetUseHeader(false);
        props.SetUseFooter(false);
        props.SetEvenPagesShift(evenShift / GridFactor);
        data->SetPageRangeProps(props);
        pages[i]->SetCSData(data);
      }
    }
  }
  std::vector<ColumnRow>& rows = tokenizer->tableRows;

  // 2. Even pages keep their columns shifted to the right.
  if (evenShift != 0 && firstPage->GetNo() % 2 == 0)
    for (ColumnRow& row : rows)
      for (ColumnRow::Column& c : row.Columns)
        c.x -= evenShift;

  // 3. Header rows.
  const size_t m = rows.size();
  size_t k = headerRows.size();
  int topLimit = -1;
  if (k == 0 || (RaiseTableTops && m == 0)) {
    k = 0;
    if (m > 0) {
      ColumnRow& top = rows.front();
      top.Top = std::max(top.Top, headerDepth + 1);
      if (single) {
        if (headerTokens) {
          top.Top = std::max(headerDepth + 1, D::ToInt(headerTokens->top) - 2);
        } else {
          const Token* t = tokens;
          while (t && !(t->selected && t->GetKind() == Token::Text))
            t = t->next;
          if (t) {
            // Every text token of that row counts, also one that comes
            // before the selected one in the list.
            int smallest = D::ToInt(t->top);
            for (const Token* u = tokens; u; u = u->next)
              if (u->GetKind() == Token::Text && u->row == t->row)
                smallest = std::min(smallest, D::ToInt(u->top));
            // A row above all text (the default structure) keeps its top.
            if (smallest - 2 < top.Bottom)
              top.Top = std::max(top.Top, smallest - 2);
          }
        }
      }
      topLimit = top.Top;
    }
  } else {
    rows.insert(rows.begin(), headerRows.begin(), headerRows.end());
    topLimit = headerRows.back().Bottom + 1;
    if (m >= 1)
      rows[k].Top = topLimit;
  }

  // 4. Footer rows.
  const size_t r = k + m;
  if (!footerRows.empty() && !(RaiseTableTops && m == 0)) {
    if (r > 0 && !single)
      rows.back().Bottom = footerRows.front().Top - 2;
    rows.insert(rows.end(), footerRows.begin(), footerRows.end());
    if (r == 0)
      topLimit = rows.front().Top;
  } else if (r > 0) {
    ColumnRow& last = rows.back();
    if (footerDepth < 0) {
      if (first + 1 < end) {
        last.Bottom = pageHeight - 2;
        if (runHeight > 0 && runHeight + 5 < pageHeight - 2)
          last.Bottom = runHeight + 2;
      } else if (static_cast<int64_t>(last.Bottom) + 2 < pageHeight) {
        last.Bottom += 2;
      }
    } else {
      last.Bottom = std::min(last.Bottom, pageHeight - footerDepth - 1);
    }
  }

  // 5.
  if (!rows.empty())
    NoTableRows = false;

  // 6. The section build.
  const int kk = static_cast<int>(k);
  // The search target names the tables of its page and band.
  TableBandRegion region;
  if (target) {
    region.page = static_cast<PageNo>(target->PageNo);
    region.y1 = target->Top;
    region.y2 = target->Bottom;
  }
  const TableBandRegion* searched = target ? &region : nullptr;
  if (single) {
    tokenizer->CreatePageTablesFromColSets(-1, kk, tokenizer->sequentialTokens, headerTokens, firstPage, -1,
                                           kk == 0 ? topLimit : 0, 0, 10000, templateMode, templateLines, searched);
    tokenizer->SetPageSize(tokenizer->pageSize[0], firstPage->GetHeight());
  } else {
    tokenizer->CreatePageTablesFromColSets(m == 1 ? kk : -1, kk, tokenizer->sequentialTokens, headerTokens, firstPage,
                                           -1, -1, 0, 10000, templateMode, templateLines, searched);
    tokenizer->SetPageSize(tokenizer->pageSize[0], firstPage->GetHeight());
    // The stacked bodies have served: the run's reading chain and the list
    // of its bodies go (once when they are one list).
    if (tokens && tokens != tokenizer->sequentialTokens)
      DeleteTokenChain(tokens);
    DeleteTokenChain(tokenizer->sequentialTokens);
    tokenizer->sequentialTokens = nullptr;
    tokens = nullptr;
  }
}

} // namespace WRT
} // namespace Brevanteclor
