// The forecast's small page services: drawing and preparing pages, copying
// a range of lines onto a token list, the header-row and shift tests, the
// widening of band rows, and the layout tests that tell running text from
// a table.
#include "engine/FullForecast.h"

#include "engine/forecast/InitDrawParams.h"
#include "engine/input/AsyncPageDrawer.h"
#include "engine/input/Draw.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

// With draw set, the page and its tokenizer are appended at the end of their lists whatever index
// says, so pages must be passed in order for list positions to match page indexes. Without it,
// nothing is appended and the tokenizer already stored at index is prepared.
void FullForecast::PreparePage(bool draw, const ConversionPages& pages, int index, AsyncPageDrawer* drawer,
                               PageList& drawnPages, TokenizerList& tokenizers, ProgressMonitor* monitor) {
  (void)monitor;
  if (index < 0 || index >= static_cast<int>(pages.size()))
    return;
  std::shared_ptr<Tokenizer> tz;
  if (draw) {
    if (!drawer)
      return;
    std::shared_ptr<WRT::Draw> device;
    drawer->Draw(pages[index].page, tz, device);
    drawnPages.push_back(pages[index].page);
  } else {
    if (index >= static_cast<int>(drawnPages.size()) || index >= static_cast<int>(tokenizers.size()))
      return;
    tz = tokenizers[index];
  }
  if (tz)
    PreparePageTokens(pages, static_cast<size_t>(index), *tz);
  // Pushed even when null, so that drawnPages and tokenizers keep growing in step.
  if (draw)
    tokenizers.push_back(tz);
}

void FullForecast::PreparePageTokens(const ConversionPages& pages, size_t index, Tokenizer& tz) const {
  if (index >= pages.size())
    return;
  // Recognition is not part of this system, so no page asks for it.
  // No commit follows: the reading-order clones link into the page list,
  // and committing drops both, which would leave the analysis no tokens.
  tz.PrepareForTables(pages[index].selections, static_cast<int>(OCRMode));
}

// True means that index is within reach, not that drawing took place: for a page already in both
// lists nothing is done and device stays as the caller passed it.
bool FullForecast::DrawPageNow(int index, const ConversionPages& pages, const std::shared_ptr<FontTrackers>& trackers,
                               std::shared_ptr<Draw>& device, PageList& drawnPages, TokenizerList& tokenizers,
                               ProgressMonitor* monitor) {
  // An index equal to a list's size is the next page to draw; a larger one would leave a gap. With
  // three pages drawn, 3 is accepted and 4 refused.
  if (index < 0 || index > static_cast<int>(drawnPages.size()) || index > static_cast<int>(tokenizers.size()) ||
      index >= static_cast<int>(pages.size()))
    return false;
  if (index == static_cast<int>(drawnPages.size()) && index == static_cast<int>(tokenizers.size())) {
    DrawParams params;
    InitForecastDrawParams(params, *Options);
    const std::shared_ptr<Page>& page = pages[index].page;
    drawnPages.push_back(page);
    device = page->CreateDraw();
    // Must come before the PreparePage call, which with draw false looks the tokenizer up in this
    // list and returns early if it is not there.
    tokenizers.push_back(Draw::DrawAndTokenize(device, *Options, trackers, params, monitor));
    PreparePage(false, pages, index, nullptr, drawnPages, tokenizers, monitor);
  }
  return true;
}

// The range excludes fromY and includes toY: 100 to 200 copies lines at 101 up to 200. If nothing
// is copied, lastLineNo keeps its value.
void FullForecast::CopyLineRange(Token*& head, const Tokenizer& tokenizer, int fromY, int toY, int yShift,
                                 int lineShift, int& lastLineNo, Token*& tail) {
  if (head && !tail)
    for (tail = head; tail->next;)
      tail = tail->next;
  for (const Token* t = tokenizer.sequentialTokens; t; t = t->next) {
    if (t->GetKind() != Token::Text || t->AsText().GetText().empty())
      continue;
    if (t->lineY <= fromY)
      continue;
    // Ending here rather than skipping relies on sequentialTokens running down the page by lineY.
    if (t->lineY > toY)
      break;
    Token* c = t->Clone();
    // The copy must not point into the source page's list; its links are set afresh below.
    c->next = c->prev = c->overprinted = nullptr;
    c->SetLink(nullptr);
    c->row = t->row + lineShift;
    c->lineY = t->lineY + yShift;
    c->SetTop(t->top + static_cast<float>(yShift));
    c->SetBottom(t->bottom + static_cast<float>(yShift));
    if (!head) {
      head = c;
    } else {
      tail->next = c;
      c->prev = tail;
    }
    // This is the row in the source, without lineShift: a token of row 12 copied with a shift of 5
    // gets row 17, but 12 is reported.
    lastLineNo = t->row;
    tail = c;
  }
}

bool FullForecast::AcceptsHeaderRows(int headerDepth, const Token* headerTokens,
                                     const std::vector<ColumnRow>& headerRows, const Tokenizer* tokenizer,
                                     const Token* first, const Token* lastHeader) {
  if (headerDepth <= 0 || headerRows.empty() || !headerTokens || !lastHeader || !tokenizer)
    return false;
  const std::vector<ColumnRow>& rows = tokenizer->tableRows;
  // The height of the first row counts only when another row follows; a lone row passes at any
  // height.
  if (rows.empty() || (rows.size() >= 2 && static_cast<int64_t>(rows[0].Bottom) - rows[0].Top <= 100))
    return false;
  const Token* body = nullptr;
  // Finds the first selected, non-empty text below the last header line. A null first finds none,
  // and the header is refused.
  for (const Token* t = first ? first->next : nullptr; t && !body; t = t->next)
    if (t->selected && t->GetKind() == Token::Text && !t->AsText().GetText().empty() && t->lineY > lastHeader->lineY)
      body = t;
  if (!body)
    return false;
  const double fs = body->AsText().fontSize;
  // Body text close under the header needs less proof. At font size 10 and a header bottom of 200,
  // a body top below 250 needs three columns; from 250 on it takes six, and the last header row
  // may have at most two fewer.
  if (body->top < lastHeader->bottom + 5 * fs)
    return rows[0].Columns.size() >= 3;
  return rows[0].Columns.size() >= 6 && headerRows.back().Columns.size() + 2 >= rows[0].Columns.size();
}

// The first pair sets the shift and later pairs may stray from it by three grid units at most.
// Extra entries of the longer list are ignored, and shift keeps the first difference even when the
// answer is false.
bool FullForecast::IsUniformShift(const std::vector<int32_t>& a, const std::vector<int32_t>& b, int& shift) {
  shift = 0;
  if (a.empty() || b.empty())
    return false;
  shift = b[0] - a[0];
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 1; i < n; ++i)
    if (std::abs(static_cast<int64_t>(b[i]) - a[i] - shift) > 3 * static_cast<int64_t>(GridFactor))
      return false;
  return true;
}

void FullForecast::WidenRowsToSpan(std::vector<ColumnRow>& rows, int left, int right) {
  if (left < 0 || left >= right)
    return;
  for (ColumnRow& row : rows) {
    if (row.Columns.empty())
      continue;
    ColumnRow::Column& firstColumn = row.Columns.front();
    // A wide gap becomes a column of its own, a narrow one joins the first column. With left 0, a
    // first column at 150 gets a new one before it of width 148; one at 60 of width 40 becomes 0
    // with width 100.
    if (firstColumn.x > left + 100) {
      const ColumnRow::Column front{left, firstColumn.x - left - 2};
      row.Columns.insert(row.Columns.begin(), front);
    } else if (left < firstColumn.x) {
      firstColumn.width += firstColumn.x - left;
      firstColumn.x = left;
    }
    // Taken only after the insertion above, which may move the columns in memory.
    ColumnRow::Column& last = row.Columns.back();
    const int64_t end = last.End();
    if (end + 10 * static_cast<int64_t>(GridFactor) < right) {
      const ColumnRow::Column back{static_cast<int32_t>(end + 2), static_cast<int32_t>(right - end - 2)};
      row.Columns.push_back(back);
    } else {
      // The maximum keeps a column that already reaches past right from being cut.
      last.width = std::max(last.width, right - last.x);
    }
  }
}

bool FullForecast::IsTwoColumnPageLayout(const ColumnData& set) {
  if (set.Count() != 2 || set.Flags.size() != 2 || set.Flags[0] != 0 || set.Flags[1] != 0)
    return false;
  const int W = set.TextWidth;
  const int w0 = set.Rights[0] - set.Lefts[0];
  const int w1 = set.Rights[1] - set.Lefts[1];
  const int g = w0 + w1;
  const int h = static_cast<int>(0.2 * W);
  if (g > W || W - g >= h)
    return false;
  // Each width must lie near half the page and near half of both widths together. For W 1000 the
  // leeway is 100: 450 and 450 pass, while 300 and 600 fail, as 300 is 150 away from 450.
  const int l = h / 2;
  return std::abs(g / 2 - w0) <= l && std::abs(W / 2 - w0) <= l && std::abs(g / 2 - w1) <= l &&
         std::abs(W / 2 - w1) <= l;
}

// A narrow column beside a wide one: for a text width of 1000, widths 80 and 850 pass, 120 and 850
// do not.
bool FullForecast::IsLabelTextLayout(const ColumnData& set) {
  if (set.Count() != 2 || set.Rights.size() != 2)
    return false;
  const double W = set.TextWidth;
  return set.Rights[0] - set.Lefts[0] < 0.1 * W && set.Rights[1] - set.Lefts[1] > 0.7 * W;
}

// The size check comes first because the helpers called further down index Rights by column.
bool FullForecast::IsRunningTextLayout(const ColumnData& set) {
  if (set.Rights.size() != set.Lefts.size())
    return false;
  const int W = set.TextWidth;
  const int64_t h = set.LineHeight;
  if (set.Count() == 2) {
    const int64_t w0 = set.Rights[0] - set.Lefts[0];
    const int64_t w1 = set.Rights[1] - set.Lefts[1];
    if (w0 < 3 * h && w1 > 7 * h && set.Lefts[1] - set.Rights[0] < 5 * h)
      return true;
    // Here one column of about half the text width is enough, whatever the other's width. For W
    // 1000 the limit is 100, so a width from 401 to 599 passes.
    const int64_t limit = static_cast<int>(0.2 * W) / 2;
    if (set.Flags.size() == 2 && set.Flags[0] == 0 && set.Flags[1] == 0 &&
        (std::llabs(static_cast<int64_t>(set.Lefts[1]) + W / 2 - set.Rights[1]) < limit ||
         std::llabs(static_cast<int64_t>(set.Lefts[0]) + W / 2 - set.Rights[0]) < limit))
      return true;
  }
  if (IsLabelTextLayout(set) || IsTwoColumnPageLayout(set))
    return true;
  return set.Count() == 1 && set.Rights[0] - set.Lefts[0] > 0.8 * W;
}

// An n of 0 gives a row without columns, which WidenRowsToSpan leaves alone.
ColumnRow FullForecast::MakeColumnRow(size_t n) {
  ColumnRow row;
  row.Flag = 0;
  row.Tag = 0xFFFFFFFFu;
  row.Top = -1;
  row.Bottom = 0;
  row.Columns.assign(n, ColumnRow::Column());
  return row;
}

} // namespace WRT
} // namespace Brevanteclor
