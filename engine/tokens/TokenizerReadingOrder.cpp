// The reading order of a laid-out page: rows from the layout's row lines,
// column positions per row, the row clean-up of the spreadsheet layout, the
// reading chain (by the page's template column lines when it uses them) and
// the renumbering and widths its readers rely on.
#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/tokens/LineSorter.h"
#include "engine/tokens/TokSection.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerReadingOrderDetail {

// The page's template tables hold at least one column line. Read from the
// range data directly: the reading order also runs outside template mode.
bool HasTemplateColumnLines(const Page& page) {
  const std::shared_ptr<CSData>& data = page.GetCSData();
  if (!data)
    return false;
  for (const auto& section : data->GetTables())
    if (section && section->GetTS() && !section->GetTS()->GetCols().empty())
      return true;
  return false;
}

// The x a table token's column is chosen by: the centre of its visible
// extent, or of its rotation-corrected extent when turned text takes part.
int32_t CentreOf(const Token& t, bool rotatedText) {
  if (rotatedText) {
    int64_t n = 360 - static_cast<int64_t>(t.rotation);
    while (n > 359)
      n -= 360;
    if (n != 0) {
      const float h = t.bottom - t.top;
      const float left = static_cast<float>(t.left - h * std::sin(static_cast<double>(n) * 3.14159265358979 / 180));
      return TruncToInt32(left + h / 2);
    }
  }
  return TruncToInt32((t.left + t.textEnd) / 2);
}

} // namespace TokenizerReadingOrderDetail

Token* Tokenizer::SortTokensForSequentialAccess(const std::shared_ptr<WRT::Page>& page, bool releaseSections,
                                                int32_t mode) {
  namespace D = TokenizerReadingOrderDetail;
  AssignRowsFromLines();
  CalculateTokenPositions_Columns(page);
  if (mode == 2) {
    RemoveOverprintedChars();
    LinkDrawingPredecessors();
    ResolveRowOverlaps(mode);
  }
  const bool templateColumns = DrawParams.templateColumns;
  Token* head = nullptr;
  if (page && templateColumns && D::HasTemplateColumnLines(*page))
    head = SortTokensForSequentialAccessVLines(page);
  else
    head = BuildSequentialTokens();
  sequentialTokens = head;
  if (head) {
    CompressRowNumbers();
    if (!templateColumns) {
      MergeColumnsPerBlock();
      CompressColumnNumbers();
      MergeColumnsPerBlock();
      DetectParagraphAlignment();
    }
  }
  CalcColumnTextWidths();
  if (releaseSections && Options.GetDeleteTokSections())
    DeleteTokenSections();
  return sequentialTokens;
}

void Tokenizer::CalculateTokenPositions_Columns(const std::shared_ptr<WRT::Page>& page) {
  namespace D = TokenizerReadingOrderDetail;
  maxColumn = 0;
  // Running-text tokens of one row are numbered 1, 2, 3 ... in drawing order.
  std::vector<int32_t> counter(static_cast<size_t>(std::max(0, maxRow)) + 1, 1);
  const bool templateColumns = DrawParams.templateColumns && page && D::HasTemplateColumnLines(*page);
  for (Token* t = tokens; t; t = t->next) {
    if (!t->selected || t->GetKind() != Token::Text)
      continue;
    int32_t column = 0;
    if (templateColumns) {
      column = GetClosestLineIndexExcel(t, page) + 1;
    } else if (t->inParagraph) {
      // A token the row lines did not place has no row to count in.
      if (t->row < 0 || t->row > maxRow)
        continue;
      column = counter[static_cast<size_t>(t->row)]++;
    } else {
      if (t->paragraph < 0 || static_cast<size_t>(t->paragraph) >= TokSections.size() ||
          !TokSections[static_cast<size_t>(t->paragraph)])
        WRT_THROW(inconsistency, std::to_wstring(t->paragraph));
      LineSorter& left = *TokSections[static_cast<size_t>(t->paragraph)]->Left;
      column = 1 + left.GetClosestLineIndex(D::CentreOf(*t, RotatedText), t->AsText().isNumber);
    }
    if (static_cast<uint32_t>(column) >= maxColumns)
      WRT_THROW(notEnoughResources, std::to_wstring(column));
    t->column = column;
    maxColumn = std::max(maxColumn, column);
  }
}

void Tokenizer::CalcColumnTextWidths() {
  for (const Token* t = sequentialTokens; t; t = t->next) {
    if (!t->selected || t->GetKind() != Token::Text)
      continue;
    if (t->column < 0 || static_cast<size_t>(t->column) >= m_columnWidths.size())
      continue;
    const uint32_t length = static_cast<uint32_t>(std::min<size_t>(UINT32_MAX, t->AsText().GetText().size()));
    uint32_t& entry = m_columnWidths[static_cast<size_t>(t->column)];
    entry = std::max(entry, length);
  }
}

void Tokenizer::DeleteTokenSections() {
  ClearRowTable();
  m_sectionTokens.clear();
}

void Tokenizer::SetColumnTextWidths(const std::vector<int32_t>& widths) {
  std::fill(m_columnWidths.begin(), m_columnWidths.end(), 0u);
  for (size_t i = 0; i < widths.size() && i < m_columnWidths.size(); ++i)
    m_columnWidths[i] = static_cast<uint32_t>(std::max(0, widths[i]));
}

} // namespace WRT
} // namespace Brevanteclor
