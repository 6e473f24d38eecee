// Spreadsheet preparation by columns: tokens that run across the columns of
// a table are split at the blanks between the columns, and pieces of one
// cell are merged. Column sets are on the grid of 10 units per point.
#include "engine/tokens/Tokenizer.h"
#include "engine/tokens/TokenizerPassHelpers.h"

#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerSpreadsheetColumnsDetail {

using namespace TokenizerPassHelpers;

// The runs of blanks inside a token: first blank and first character after.
std::vector<std::pair<size_t, size_t>> BlankRuns(const std::u16string& text, size_t minLength) {
  // Runs at either end of the text are left out, so both parts of a cut hold characters: "a  b "
  // gives just the pair 1, 3.
  std::vector<std::pair<size_t, size_t>> runs;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != u' ') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && text[j] == u' ')
      ++j;
    if (i > 0 && j < text.size() && j - i >= minLength)
      runs.emplace_back(i, j);
    i = j;
  }
  return runs;
}

// The rows of the list below minLineY: runs of selected text of one row.
std::vector<std::vector<Token*>> Rows(Token* first, int minLineY) {
  return SelectedTextRows(first, [minLineY](const Token* t) { return t->lineY > minLineY; });
}

} // namespace TokenizerSpreadsheetColumnsDetail

// Checks, without changing the token, whether a cut at these blanks puts the two parts into
// different columns that are still free. spanned receives the number of column lines between the
// parts, and it can be above zero even when the result is false.
bool Tokenizer::SplitFitsColumns(Token* token, int index, int count, int& spanned) {
  namespace D = TokenizerSpreadsheetColumnsDetail;
  spanned = 0;
  if (!D::IsSelectedText(token) || index <= 0 || count < 0)
    return false;
  const TextToken& t = token->AsText();
  const XPoses& xs = t.GetXPoses();
  const size_t tail = static_cast<size_t>(index) + static_cast<size_t>(count);
  if (tail >= xs.size())
    return false;
  const std::vector<VertLine>* lines = D::TableColumnLines(Page, GetTableIndex(Page, token, true));
  if (!lines)
    return false;
  const int x1 = D::Grid(t.left), xi = D::Grid(xs[static_cast<size_t>(index)]);
  const int xt = D::Grid(xs[tail]), x2 = D::Grid(t.right);
  // Each part is placed by its left edge plus the hit tolerance, the measure GetColumnInSection
  // uses, so the lines between h and e are the columns the tail lies beyond the head. The division
  // by 10 returns to points, the unit of the lines.
  const int h = (x1 + GetVLineHitTolerance(index, x1, xi)) / 10;
  const int e = (xt + GetVLineHitTolerance(static_cast<int>(xs.size() - tail), xt, x2)) / 10;
  // Column lines inside the blanks, counted from the token's column.
  int firstHit = -1;
  for (size_t i = 0; i < lines->size(); ++i) {
    const double x = (*lines)[i].GetX1();
    if (x >= h + 1 && x <= e) {
      if (firstHit < 0)
        firstHit = static_cast<int>(i);
      ++spanned;
    } else if (firstHit >= 0) {
      break;
    }
  }
  if (firstHit < 0)
    return false;
  // The neighbours in the row must leave room: for a token in column 2 with one line spanned, the
  // tail takes 3 and the next token has to be in 4 or beyond.
  const Token* next = token->next;
  if (D::IsSelectedText(next) && next->row == token->row && !(next->column > token->column + spanned))
    return false;
  const Token* prev = token->prev;
  if (D::IsSelectedText(prev) && prev->row == token->row && !(prev->column < token->column))
    return false;
  return true;
}

void Tokenizer::SplitTokensAtColumns(const ColumnData& set, int minLineY, bool useTables) {
  namespace D = TokenizerSpreadsheetColumnsDetail;
  const size_t columns = std::min(set.Lefts.size(), set.Rights.size());
  if (columns < 2)
    return;
  // The rows are collected before any cut, so pieces added to the chain do not disturb the loops;
  // they are reached through piece->next.
  for (std::vector<Token*>& row : D::Rows(sequentialTokens, minLineY)) {
    if (useTables) {
      // A row whose tokens lie in different page tables ends the whole pass, and the rows after it
      // stay unsplit.
      const int table = GetTableIndex(Page, row.front(), true);
      for (const Token* t : row)
        if (GetTableIndex(Page, t, true) != table)
          return;
    }
    for (Token* token : row) {
      // Each boundary between two columns the token crosses at a run of
      // blanks lying between them splits it, left to right.
      Token* piece = token;
      int column = -1, low = 0, high = 0;
      while (NextColumnBounds(column, low, high, set) && static_cast<size_t>(column) + 1 < columns) {
        if (!D::IsSelectedText(piece) || piece->AsText().GetText().size() < 3)
          break;
        const int left = D::Grid(piece->left), right = D::Grid(piece->right);
        // high is the middle of the gap between this column and the next; a piece wholly on one
        // side of it needs no cut here.
        if (!(left < high && high < right))
          continue;
        const size_t c = static_cast<size_t>(column);
        const TextToken& t = piece->AsText();
        for (const auto& run : D::BlankRuns(t.GetText(), 1)) {
          const int a = D::Grid(t.GetXPoses()[run.first]), b = D::Grid(t.GetXPoses()[run.second]);
          // The blanks have to touch the gap between the columns. With a right edge of 2000 and a
          // next left of 2100, blanks from 1990 to 2050 do, and blanks from 1900 to 1980 do not.
          if (b < set.Rights[c] || a > set.Lefts[c + 1])
            continue;
          if (IsXInsideToken(piece, false, t.GetXPoses()[run.second])) {
            if (useTables) {
              const int table = GetTableIndex(Page, piece, true);
              piece->column = GetColumnInSection(piece, table);
              piece->next->column = GetColumnInSection(piece->next, table);
            }
            // Later boundaries lie further right, so they are tested on the remainder. The break
            // below is needed because the runs and positions belong to the text before the cut.
            piece = piece->next;
          }
          break;
        }
      }
    }
  }
}

// Handles tokens standing exactly on a segment's FirstLineY. refs and sets belong together by
// index, and surplus entries of the longer one are ignored. A cut needs two or more blanks whose
// middle lies strictly inside a column gap, and the consent of SplitFitsColumns. The result tells
// whether anything was cut.
bool Tokenizer::SplitAtTableColumns(const std::vector<TableSegment>& refs, const std::vector<ColumnData>& sets) {
  namespace D = TokenizerSpreadsheetColumnsDetail;
  const int pageNo = Page ? static_cast<int>(Page->GetNo()) : 0;
  bool any = false;
  for (size_t r = 0; r < refs.size() && r < sets.size(); ++r) {
    if (refs[r].PageNo != pageNo)
      continue;
    const ColumnData& set = sets[r];
    const size_t columns = std::min(set.Lefts.size(), set.Rights.size());
    for (Token* token = sequentialTokens; token; token = token->next) {
      if (!D::IsSelectedText(token) || token->lineY != refs[r].FirstLineY)
        continue;
      for (const auto& run : D::BlankRuns(token->AsText().GetText(), 2)) {
        const XPoses& xs = token->AsText().GetXPoses();
        const int mid = D::Grid((xs[run.first] + xs[run.second]) / 2.0);
        bool inGap = false;
        for (size_t c = 0; c + 1 < columns && !inGap; ++c)
          inGap = set.Rights[c] < mid && mid < set.Lefts[c + 1];
        int spanned = 0;
        if (!inGap ||
            !SplitFitsColumns(token, static_cast<int>(run.first), static_cast<int>(run.second - run.first), spanned))
          continue;
        // Taken before the cut, since spanned was counted from this column: a token in column 2
        // whose blanks hold one line gets a tail in column 3.
        const int column = token->column;
        if (!IsXInsideToken(token, false, xs[run.second]))
          continue;
        if (spanned > 0)
          token->next->column = column + spanned;
        else
          token->column = column - 1;
        any = true;
        // The tail is the token's next, so the outer loop examines it for further gaps.
        break;
      }
    }
  }
  return any;
}

void Tokenizer::SplitTokensAtSectionColumns(const std::vector<TableSegment>& refs,
                                            const std::vector<ColumnData>& sets) {
  namespace D = TokenizerSpreadsheetColumnsDetail;
  const int pageNo = Page ? static_cast<int>(Page->GetNo()) : 0;
  for (size_t r = 0; r < refs.size() && r < sets.size(); ++r) {
    if (refs[r].PageNo != pageNo)
      continue;
    ColumnData set = sets[r];
    // The first token of the reference's rows, then back over earlier rows
    // of the same page table.
    Token* start = nullptr;
    for (Token* t = sequentialTokens; t && !start; t = t->next)
      if (D::IsSelectedText(t) && t->lineY >= refs[r].Top && t->lineY <= refs[r].Bottom)
        start = t;
    if (!start)
      continue;
    const int table = GetTableIndex(Page, start, true);
    int line = start->lineY;
    for (Token* t = start->prev; t; t = t->prev)
      if (D::IsSelectedText(t) && t->lineY < line) {
        // The table is looked up just for tokens above the highest line so far; the first one from
        // another table ends the walk back.
        if (GetTableIndex(Page, t, true) != table)
          break;
        line = t->lineY;
      }
    // Rows at minLineY itself are excluded, hence the minus one. There is no lower limit: rows
    // below the segment's Bottom are handled as well.
    SplitTokensAtColumns(set, line - 1, true);
  }
}

// Merges neighbouring tokens that lie wholly inside one cell, in rows filled well enough to count
// as table rows. NextColumnBounds supplies the cells, and a token reaching over a bound belongs to
// none and is not merged.
void Tokenizer::MergeTokensInColumnCells(const ColumnData& set, int minLineY, const std::vector<TableSegment>& refs) {
  namespace D = TokenizerSpreadsheetColumnsDetail;
  const int columns = static_cast<int>(std::min(set.Lefts.size(), set.Rights.size()));
  if (columns <= 0)
    return;
  const int pageNo = Page ? static_cast<int>(Page->GetNo()) : 0;
  std::vector<std::pair<int, int>> bounds;
  for (int column = -1, low = 0, high = 0; NextColumnBounds(column, low, high, set);)
    bounds.emplace_back(low, high);
  auto cellOf = [&](const Token* t) {
    const int a = D::Grid(t->left), b = D::Grid(t->right);
    for (size_t c = 0; c < bounds.size(); ++c)
      if (a >= bounds[c].first && b <= bounds[c].second)
        return static_cast<int>(c);
    return -1;
  };
  for (std::vector<Token*>& row : D::Rows(sequentialTokens, minLineY)) {
    // A segment starting at this row ends the whole pass, leaving this row and the later ones as
    // they are. For a line at 500 and size 10, a Top from 495 to 500 does so.
    for (const Token* t : row)
      for (const TableSegment& r : refs)
        if (r.PageNo == pageNo && r.Top <= t->lineY && r.Top >= t->lineY - 0.5 * t->AsText().fontSize)
          return;
    std::vector<bool> held(static_cast<size_t>(columns), false);
    for (const Token* t : row) {
      const int a = D::Grid(t->left), b = D::Grid(t->right);
      // Overlap is enough here, so a token crossing several cells fills each of them.
      for (size_t c = 0; c < bounds.size(); ++c)
        if (a < bounds[c].second && b > bounds[c].first)
          held[c] = true;
    }
    const int filled = static_cast<int>(std::count(held.begin(), held.end(), true));
    // More than half of the columns and at least four must be filled: 4 of 6 qualifies, 3 of 5
    // does not, and 10 columns need 6.
    if (!(2 * filled > columns) || filled < 4)
      continue;
    for (size_t i = 0; i + 1 < row.size();) {
      Token* t = row[i];
      Token* n = row[i + 1];
      const int c = cellOf(t);
      // The row lists selected text alone, so the link test makes sure that no other token stands
      // between the two. After a merge i stays, and the grown token is tried against its new
      // neighbour.
      if (c >= 0 && t->next == n && cellOf(n) == c && MergeWithNext(t)) {
        row.erase(row.begin() + static_cast<std::ptrdiff_t>(i + 1));
        continue;
      }
      ++i;
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
