// The vertical-line mode of the spreadsheet converter: no output; the column
// lines of the template tables of each page range are computed from the
// range's first page, each table from the columns the template forecast
// finds in its band. The shift form measures the range's second page against
// the first and records the even pages' shift.
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"
#include "engine/writers/spreadsheet/AsyncDBWriter.h"

#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/ForecastStructCalc.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/tokens/ColumnData.h"
#include "engine/tokens/TableSegment.h"
#include "engine/input/Draw.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/CustEForecast.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/templates/VertLine.h"
#include "engine/tokens/Tokenizer.h"

#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace WRT {

PDF2Spreadsheet::PDF2Spreadsheet(const ConversionPages& pages, const Options& options, const CSCalcParams& params,
                                 bool calculate, bool shift, ProgressMonitor* monitor)
    : m_pages(pages), m_options(options), m_fontTrackers(std::make_shared<FontTrackers>()), m_type(DSV),
      m_europNumbers(options.GetEuropNumbers()) {
  KOB::U8String unusedText;
  PreviewTable unusedPreview;
  Conversion_Excel_Auto21(monitor, true, std::wstring(), unusedText, unusedPreview, nullptr, true, params, calculate,
                          shift);
}

void PDF2Spreadsheet::CalcTemplateVertLines(ProgressMonitor* monitor, const CSCalcParams& params, bool calculate,
                                            bool shift) {
  uint32_t lastHandled = 0;
  int64_t shiftPage = -1;
  DrawParams drawParams;
  InitDrawParams(drawParams, m_options);
  const Options::_OCR::Mode ocrMode = m_options.GetOCR().GetMode();
  const size_t n = m_pages.size();
  // No progress of its own: the calculation runs inside the passes that
  // report theirs (the monitor still cancels the drawing).
  for (size_t k = 0; k < n; ++k) {
    const std::shared_ptr<Page>& page = m_pages[k].page;
    if (!page || !page->GetCSData())
      WRT_THROW(operationNotAvailable);
    const PageNo no = page->GetNo();
    const PageRange range = page->GetPageRange();
    if (no == range.first)
      shiftPage = -1;
    const auto& sections = page->GetCSData()->GetTables();
    std::shared_ptr<Tokenizer> tokenizer;
    if (no > lastHandled) {
      tokenizer = Draw::DrawAndTokenize(page->CreateDraw(), m_options, m_fontTrackers, drawParams, monitor);
      if (tokenizer && tokenizer->GetTokensCount() == 0 &&
          !page->NeedsOCR(ocrMode, m_options.GetConvertImagePages(), monitor))
        tokenizer.reset();
    }
    if (tokenizer) {
      SetCurrentPage(page, tokenizer.get());
      Token* first = tokenizer->PrepareForTables(m_pages[k].selections, ocrMode);
      bool text = false;
      for (const Token* t = first; t && !text; t = t->next)
        text = t->GetKind() == Token::Text && !t->AsText().GetText().empty();
      if (!text) {
        // A first page without text leaves its tables without columns.
        for (const auto& s : sections)
          if (s && s->GetTS())
            s->GetTS()->GetCols().clear();
      } else if (calculate) {
        CalcForecastSections(tokenizer, first);
        if (shift)
          shiftPage = no;
        else
          lastHandled = range.last;
      } else {
        bool changed = false, walked = true;
        for (size_t t = 0; t < sections.size() && walked; ++t)
          walked = CalcSectionVertLines(t, first, params, shift && no == shiftPage + 1, changed);
        if (!walked) {
          lastHandled = range.last;
          shiftPage = -1;
        } else {
          if (shift)
            shiftPage = no;
          else if (changed)
            lastHandled = range.last;
        }
      }
      tokenizer->CommitTokens(true);
      SetCurrentPage(nullptr, nullptr);
    }
    if (no == range.last)
      lastHandled = range.last;
    if (no <= lastHandled)
      for (const auto& s : sections)
        if (s && s->GetTS() && s->GetTS()->GetCols().empty())
          s->GetTS()->GetCols().push_back(
              VertLine(0, m_options.GetExcelColumnsText() ? VertLine::text : VertLine::automatic, L"", L""));
  }
}

void PDF2Spreadsheet::CalcForecastSections(const std::shared_ptr<Tokenizer>& tokenizer, Token* first) {
  // The table structure forecast finds the page's column sets and row
  // structures; the page's tables are built again from them.
  ForecastStructCalc calc(tokenizer.get(), m_options);
  calc.CalcTotalsRows(0, 100000, calc.ColSets, calc.Segments, -1, -1, false, false, nullptr, nullptr);
  calc.CalcColSetStructs(-10000, 1000000, -10000);
  if (tokenizer->tableRows.size() == 1)
    calc.CheckTokensAcrossVertLines(tokenizer, -10000, 10000);
  if (tokenizer->tableRows.empty())
    return;
  auto& sections = m_currentPage->GetCSData()->GetTables();
  const int32_t t = sections.empty() || !sections.front() ? 0 : TruncToInt32(sections.front()->GetRect().Y1);
  // A table that begins well above the first row structure keeps its top;
  // otherwise the rebuilt tables start just above that structure.
  const int32_t v = tokenizer->tableRows.front().Top;
  const int32_t limit = static_cast<int64_t>(t) + 5 < v ? t : std::max(0, v - 6);
  sections.clear();
  tokenizer->CreatePageTablesFromColSets(-1, 0, first, nullptr, m_currentPage, -1, limit, 0, 10000, 0, nullptr,
                                         nullptr);
}

bool PDF2Spreadsheet::CalcSectionVertLines(size_t t, Token* first, const CSCalcParams& params, bool measureShift,
                                           bool& changed) {
  const std::shared_ptr<Page>& page = m_currentPage;
  const auto& sections = page->GetCSData()->GetTables();
  const std::shared_ptr<Section>& section = sections[t];
  if (!section || !section->GetTS())
    return true;
  TableStructure& ts = *section->GetTS();
  if (!params.keys.empty() && !params.keys.count(&ts))
    return true;
  std::vector<VertLine>& lines = ts.GetCols();
  // The present lines give the x range when skipped columns frame it.
  const bool hasRange = !params.reset && lines.size() >= 3 && lines.front().GetType() == VertLine::skipped &&
                        lines[1].GetType() != VertLine::skipped && lines.back().GetType() == VertLine::skipped;
  const double rangeStart = hasRange ? lines[1].GetX1() : 0, rangeEnd = hasRange ? lines.back().GetX1() : 0;
  const int32_t top = TruncToInt32(section->GetRect().Y1);
  const int32_t bottom = TruncToInt32(page->GetTableY2(t));
  if (!HasTextInBand(first, top, bottom)) {
    lines.clear();
    return true;
  }
  std::vector<float> x1s(CustEForecast::kMaxColumns, -1.0f), x2s(CustEForecast::kMaxColumns, -1.0f);
  std::vector<float> h1s(CustEForecast::kMaxColumns, 0.0f), h2s(CustEForecast::kMaxColumns, 0.0f);
  int count = 0, hCount = 0, headerLast = 0, headerRows = 0, maxIntervals = 0;
  CustEForecast forecast(page, m_currentTokenizer, nullptr, m_options);
  if (!forecast.Forecast(first, x1s, x2s, count, h1s, h2s, hCount, headerLast, headerRows, maxIntervals, top, bottom,
                         2))
    return true;
  ts.RemoveCloseVLs(1);
  if (count > 0) {
    int raw = 0;
    const int32_t firstRow = std::max(0, forecast.GetFirstRowNoInBand(first, top, bottom));
    const int32_t lastRow =
        std::max(firstRow, forecast.GetLastRowNoInBand(raw, first, top, bottom, forecast.GetLastRowNo(first), false));
    if (measureShift) {
      // The first separator, snapped to a ruling line in its gap, against
      // the first page's: a shift within 200 points is the even pages'.
      const int32_t x =
          CalcColumnSeparators(x1s, x2s, count, h1s, h2s, hCount, firstRow, lastRow, first, nullptr, true);
      const std::vector<VertLine>& firstLines = sections.front()->GetTS()->GetCols();
      if (firstLines.size() >= 2 && std::fabs(x - firstLines[1].GetX1()) <= 200) {
        const double X = firstLines[1].GetX1();
        PageRangePropsBase& props = page->GetCSData()->GetPageRangeProps();
        if (page->GetNo() % 2 == 1) {
          const double shift = X - x;
          props.SetEvenPagesShift(shift);
          for (const auto& s : sections)
            if (s && s->GetTS())
              for (size_t i = 1; i < s->GetTS()->GetCols().size(); ++i) {
                VertLine& line = s->GetTS()->GetCols()[i];
                line.SetX1(line.GetX1() - shift);
              }
        } else {
          props.SetEvenPagesShift(x - X);
        }
      }
      return false;
    }
    CalcColumnSeparators(x1s, x2s, count, h1s, h2s, hCount, firstRow, lastRow, first, section.get(), false);
  }
  if (!lines.empty()) {
    lines.front().SetX1(0);
    for (VertLine& line : lines)
      line.SetType(VertLine::automatic);
    changed = true;
    CalcOrAddPaddingColumns(t, hasRange, rangeStart, rangeEnd);
  }
  return true;
}

} // namespace WRT
} // namespace Brevanteclor
