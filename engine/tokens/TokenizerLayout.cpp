// The layout driver: the selected text runs of a page get their rows (runs
// whose baselines lie within half a line), their cells (runs of a row that
// follow each other without a gap) and their columns (the character
// positions where cells start, on a grid of the page's average character
// width), which is what plain text, search and copying read.
#include "engine/Raise.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerLayoutDetail {

// Character positions further out than this share the last column: a line
// of plain text never grows beyond it.
constexpr int kMaxPosition = 4000;

double AverageCharWidth(const TextToken& t) {
  const double len = static_cast<double>(std::max<size_t>(1, t.GetText().size()));
  return std::max(0.0, static_cast<double>(t.textEnd - t.left)) / len;
}

} // namespace TokenizerLayoutDetail

void Tokenizer::CalcLayout(bool, int, int) {
  namespace D = TokenizerLayoutDetail;
  // Tokens that arrive with a row (made elsewhere) keep their row and column.
  std::vector<TextToken*> byY;
  int32_t rowNo = 0;
  for (Token* t = tokens; t; t = t->next)
    if (t->GetKind() == Token::text && !t->empty && t->selected) {
      if (t->AsText().rowNo == 0)
        byY.push_back(&t->AsText());
      else
        rowNo = std::max(rowNo, t->AsText().rowNo);
    }
  if (byY.empty())
    return;
  // Rows from top to bottom.
  std::stable_sort(byY.begin(), byY.end(), [](const TextToken* a, const TextToken* b) { return a->bottom < b->bottom; });
  const int32_t firstRow = rowNo + 1;
  double rowY = 0, rowH = 0;
  bool open = false;
  for (TextToken* t : byY) {
    const double h = std::max(1.0, static_cast<double>(t->bottom - t->top));
    if (!open || t->bottom - rowY > 0.5 * std::max(h, rowH)) {
      ++rowNo;
      rowY = t->bottom;
      rowH = h;
      open = true;
    }
    t->rowNo = rowNo;
    t->rowPos = static_cast<int32_t>(std::max(-2e9, std::min(2e9, rowY)));
    t->row = rowNo;
  }
  // The grid: the median character width of the page's runs.
  std::vector<double> widths;
  widths.reserve(byY.size());
  double minLeft = byY.front()->left;
  for (const TextToken* t : byY) {
    const double w = D::AverageCharWidth(*t);
    if (w > 0.1)
      widths.push_back(w);
    minLeft = std::min(minLeft, static_cast<double>(t->left));
  }
  double unit = 5;
  if (!widths.empty()) {
    std::nth_element(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2), widths.end());
    unit = std::max(0.5, widths[widths.size() / 2]);
  }
  // Cells: within a row (left to right) a run that starts after a gap wider
  // than a third of a character begins a cell at its character position.
  std::stable_sort(byY.begin(), byY.end(), [](const TextToken* a, const TextToken* b) {
    return a->rowNo != b->rowNo ? a->rowNo < b->rowNo : a->left < b->left;
  });
  std::vector<int> cellPos(byY.size(), 0);
  std::vector<int> starts;
  for (size_t i = 0; i < byY.size(); ++i) {
    const TextToken* t = byY[i];
    const bool rowStart = i == 0 || byY[i - 1]->rowNo != t->rowNo;
    if (!rowStart && t->left - byY[i - 1]->textEnd < unit / 3) {
      cellPos[i] = cellPos[i - 1];
      continue;
    }
    const double k = std::floor((t->left - minLeft) / unit + 0.5);
    cellPos[i] = static_cast<int>(std::max(0.0, std::min(static_cast<double>(D::kMaxPosition), k)));
    starts.push_back(cellPos[i]);
  }
  // Columns: cell positions, those less than three characters apart joined.
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  std::vector<int> columnAt;
  for (int p : starts)
    if (columnAt.empty() || p - columnAt.back() >= 3)
      columnAt.push_back(p);
  // Column c starts after the widths of the columns before it, three blanks
  // apart; column 1 at the left edge of the text.
  std::vector<int32_t> columnWidths;
  if (columnAt.empty() || columnAt.front() != 0)
    columnAt.insert(columnAt.begin(), 0);
  for (size_t c = 1; c < columnAt.size(); ++c)
    columnWidths.push_back(columnAt[c] - columnAt[c - 1] - 3);
  columnWidths.push_back(0);
  for (size_t i = 0; i < byY.size(); ++i) {
    const auto at = std::upper_bound(columnAt.begin(), columnAt.end(), cellPos[i]);
    byY[i]->columnNo = static_cast<int32_t>(at - columnAt.begin());
    byY[i]->column = byY[i]->columnNo - 1;
  }
  (void)firstRow;
  m_columnWidths = std::move(columnWidths);
}

} // namespace WRT
} // namespace Brevanteclor
