// Spreadsheet preparation by rows: words a wide gap split in a full-width
// line are rejoined, wrapped cell text joins the row it continues, and
// separator rows (dashes, underscores, dots) leave the sheet.
#include "engine/tokens/Tokenizer.h"
#include "engine/tokens/TokenizerPassHelpers.h"

#include "engine/NumberRecognition.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerSpreadsheetRowsDetail {

using namespace TokenizerPassHelpers;

double FontSize(const Token* t) { return t->AsText().fontSize; }

size_t Length(const Token* t) { return t->AsText().GetText().size(); }

// The rows of the list: runs of selected text tokens of one positive row.
std::vector<std::vector<Token*>> Rows(Token* first) {
  return SelectedTextRows(first, [](const Token* t) { return t->row > 0; });
}

bool Horizontally(const Token* a, const Token* b, double t) {
  return (a->right + t > b->left && b->right > a->left - t) || (b->right + t > a->left && a->right > b->left - t);
}

} // namespace TokenizerSpreadsheetRowsDetail

void Tokenizer::RejoinSplitWords(Token* first, bool trailingMinus, bool europeanNumbers) {
  namespace D = TokenizerSpreadsheetRowsDetail;
  // Candidates above and below are looked up by line: the selected text by lineY.
  // Each entry keeps its token's line as it was: a token joined into another
  // is freed, and the search then steps over it by that line, never reading
  // it; a live token answers with its line as it is now.
  std::vector<std::pair<int, Token*>> byLine;
  for (Token* t = first; t; t = t->next)
    if (D::IsSelectedText(t))
      byLine.emplace_back(t->lineY, t);
  std::stable_sort(byLine.begin(), byLine.end(),
                   [](const std::pair<int, Token*>& a, const std::pair<int, Token*>& b) {
                     return a.first < b.first;
                   });
  std::unordered_set<const Token*> gone;
  auto lineOf = [&](const std::pair<int, Token*>& e) { return gone.count(e.second) ? e.first : e.second->lineY; };
  const double w = 0.9 * (static_cast<double>(boundsRight) - boundsLeft);
  for (Token* q = first; q; q = q->next) {
    Token* p4 = q->prev;
    if (!D::IsSelectedText(q) || q->row <= 0 || D::Length(q) <= 1 || !D::IsSelectedText(p4) || p4->row != q->row)
      continue;
    const double fs = D::FontSize(q);
    if (!(std::fabs(D::FontSize(p4) - fs) < 1) || !(q->left - p4->right < fs) || D::Length(p4) + D::Length(q) < 11)
      continue;
    const bool wide = q->right - p4->left > w;
    // Searches the lines between q's line + from and + to (from < to) for a
    // token aligned with p4's start and one aligned with q's end.
    auto confirmed = [&](double from, double to, const Token** endToken) {
      bool start = false, end = false;
      auto it = std::lower_bound(byLine.begin(), byLine.end(), q->lineY + from,
                                 [&](const std::pair<int, Token*>& t, double y) { return lineOf(t) < y; });
      for (; it != byLine.end() && lineOf(*it) <= q->lineY + to; ++it) {
        const Token* t = it->second;
        if (gone.count(t) || t == q || t == p4 || t->lineY == q->lineY)
          continue;
        if (t->left > q->left + 10 * fs && t->right < q->right - fs)
          break;
        if (std::fabs(t->left - p4->left) <= 0.5 * fs || (!wide && t->left < p4->left))
          start = true;
        if (std::fabs(t->right - q->right) <= 0.5 * fs || (wide && t->right > q->right - fs)) {
          end = true;
          if (endToken && !*endToken)
            *endToken = t;
        }
      }
      return start && end;
    };
    const Token* belowEnd = nullptr;
    const bool below = confirmed(1e-9, 1.7 * fs, &belowEnd);
    const bool above = !below && confirmed(-(wide ? 1.7 : 2.0) * fs, -1e-9, nullptr);
    if (!below && !above)
      continue;
    if (HasGapAt(first, q->lineY, p4->right, q->left))
      continue;
    Token* n = q->next;
    if (!MergeTokens(p4, q, false, -1))
      continue;
    UnlinkFromChain(q);
    gone.insert(q);
    ForgetToken(q, p4);
    q = p4;
    // Below, a third piece after q that ends where the aligned token ends
    // joins too when the pieces are short or both numbers.
    if (below && belowEnd && D::IsSelectedText(n) && n == p4->next && n->row == p4->row &&
        std::fabs(n->right - belowEnd->right) <= 0.5 * fs) {
      const std::u16string& a = p4->AsText().GetText();
      const std::u16string& b = n->AsText().GetText();
      const bool shortPieces = a.size() + b.size() <= 10;
      const bool numbers = a.size() + b.size() > 5 && IsNumber(a, trailingMinus, 0, europeanNumbers) &&
                           IsNumber(b, trailingMinus, 0, europeanNumbers);
      if ((shortPieces || numbers) && MergeTokens(p4, n, false, -1)) {
        UnlinkFromChain(n);
        gone.insert(n);
        ForgetToken(n, p4);
      }
    }
  }
}

void Tokenizer::JoinWrappedRows(Token* first, bool mergeSameColumn, bool useTables) {
  namespace D = TokenizerSpreadsheetRowsDetail;
  std::vector<std::vector<Token*>> rows = D::Rows(first);
  if (rows.size() < 2)
    return;
  // The row every later row is compared with: the last row kept.
  size_t above = 0;
  int aboveTable = useTables ? GetTableIndex(Page, rows[0].front(), true) : -1;
  for (size_t r = 1; r < rows.size(); ++r) {
    std::vector<Token*>& row = rows[r];
    std::vector<Token*>& up = rows[above];
    Token* head = row.front();
    Token* upHead = up.front();
    int table = -1;
    bool tableChanged = false;
    if (useTables) {
      table = GetTableIndex(Page, head, true);
      if (table != aboveTable) {
        // The row must fit between the earlier table's outer column lines.
        const std::vector<VertLine>* lines = D::TableColumnLines(Page, aboveTable);
        if (!lines || lines->size() < 2)
          return;
        for (const Token* t : row)
          if (t->left < lines->front().GetX1() || t->right > lines->back().GetX1())
            return;
        tableChanged = true;
      }
    }
    const double fs = D::FontSize(head);
    bool joins = upHead->lineY > 0 && head->lineY > 0 && std::abs(head->lineY - upHead->lineY) < 0.6 * fs &&
                 (!(upHead->left > head->left) || upHead->prev);
    for (size_t i = 0; joins && i < row.size(); ++i)
      for (const Token* u : up) {
        const double t = 0.3 * std::max(D::FontSize(row[i]), D::FontSize(u));
        if (D::Horizontally(row[i], u, t) ||
            (useTables && mergeSameColumn && u->column == row[i]->column && u != first)) {
          joins = false;
          break;
        }
      }
    if (!joins) {
      above = r;
      aboveTable = table;
      continue;
    }
    // The row's tokens move into the row above, in x order.
    for (Token* t : row) {
      t->row = upHead->row;
      t->lineY = upHead->lineY;
    }
    std::vector<Token*> merged(up);
    merged.insert(merged.end(), row.begin(), row.end());
    std::stable_sort(merged.begin(), merged.end(), [](const Token* a, const Token* b) { return a->left < b->left; });
    // Relink: the joined row takes the place of the upper row's run; tokens
    // between the two rows (unselected ones) keep their place.
    Token* anchor = up.front()->prev;
    if (!anchor && sequentialTokens != up.front())
      // A deletion cleared the back link: find the predecessor by walking.
      for (Token* t = sequentialTokens; t; t = t->next)
        if (t->next == up.front()) {
          anchor = t;
          break;
        }
    for (Token* t : merged) {
      if (t->prev)
        t->prev->next = t->next;
      else if (sequentialTokens == t)
        sequentialTokens = t->next;
      if (t->next)
        t->next->prev = t->prev;
      t->prev = t->next = nullptr;
    }
    Token* follow = anchor ? anchor->next : sequentialTokens;
    for (size_t i = 0; i < merged.size(); ++i) {
      merged[i]->prev = i ? merged[i - 1] : anchor;
      merged[i]->next = i + 1 < merged.size() ? merged[i + 1] : follow;
    }
    if (anchor)
      anchor->next = merged.front();
    else
      sequentialTokens = merged.front();
    if (follow)
      follow->prev = merged.back();
    if (DrawParams.templateColumns) {
      if (mergeSameColumn) {
        for (Token* t : row)
          for (auto it = up.begin(); it != up.end();) {
            if ((*it)->column == t->column && MergeTokens(t, *it, false, -1)) {
              Token* gone = *it;
              UnlinkFromChain(gone);
              merged.erase(std::find(merged.begin(), merged.end(), gone));
              ForgetToken(gone, t);
              it = up.erase(it);
            } else {
              ++it;
            }
          }
      }
      if (tableChanged) {
        const std::vector<VertLine>* lines = D::TableColumnLines(Page, table);
        if (lines)
          for (Token* t : row) {
            const int x1 = static_cast<int>(std::max(-2e9, std::min(2e9, 10.0 * t->left)));
            const int x2 = static_cast<int>(std::max(-2e9, std::min(2e9, 10.0 * t->right)));
            const double x = x1 + GetVLineHitTolerance(static_cast<int>(D::Length(t)), x1, x2);
            for (size_t i = 0; i + 1 < lines->size(); ++i)
              if (10.0 * (*lines)[i].GetX1() <= x && x < 10.0 * (*lines)[i + 1].GetX1()) {
                t->column = static_cast<int>(i);
                break;
              }
          }
      }
    } else {
      for (size_t i = 1; i < merged.size(); ++i)
        if (merged[i - 1]->column >= merged[i]->column)
          merged[i]->column = merged[i - 1]->column + 1;
    }
    up = merged;
    row.clear();
  }
}

void Tokenizer::RemoveSeparatorRows(Token* first, std::vector<TableSegment>* refsA, std::vector<TableSegment>* refsB,
                                    std::vector<int>* values) {
  namespace D = TokenizerSpreadsheetRowsDetail;
  const int pageNo = Page ? static_cast<int>(Page->GetNo()) : 0;
  const bool trim = Options.GetEliminateRepeatedChars() || Options.GetEliminateRepeatedForExcelOnly();
  auto covering = [&](const std::vector<TableSegment>* refs, int lineY) -> const TableSegment* {
    if (!refs)
      return nullptr;
    for (const TableSegment& r : *refs)
      if (r.PageNo == pageNo && r.Top <= lineY && lineY <= r.Bottom)
        return &r;
    return nullptr;
  };
  std::vector<std::vector<Token*>> rows = D::Rows(first);
  int removed = 0;
  for (std::vector<Token*>& row : rows) {
    // Rows move up by the rows removed above them.
    if (removed)
      for (Token* t : row)
        t->row -= removed;
    size_t separators = 0, chars = 0;
    bool only = true;
    for (const Token* t : row)
      for (char16_t c : t->AsText().GetText()) {
        ++chars;
        if (IsNumberPunctuation(c))
          ++separators;
        else if (c != u' ')
          only = false;
      }
    const std::u16string& head = row.front()->AsText().GetText();
    const std::u16string& tail = row.back()->AsText().GetText();
    const bool startsWith = !head.empty() && IsNumberPunctuation(head.front());
    const bool endsWith = !tail.empty() && IsNumberPunctuation(tail.back());
    if (!startsWith && !endsWith)
      continue;
    if (startsWith && only) {
      for (Token* t : row)
        t->selected = false;
      ++removed;
      if (refsA && values)
        if (const TableSegment* r = covering(refsA, row.front()->lineY)) {
          int index = r->ColSet;
          if (refsB)
            for (auto it = refsB->begin(); it != refsB->end();) {
              if (it->ColSet == index) {
                it = refsB->erase(it);
                continue;
              }
              if (it->ColSet > index)
                --it->ColSet;
              ++it;
            }
          ShiftRowIndices(index, *refsA, *values);
        }
      continue;
    }
    // A separator row a reference covers is the sheet's: the step ends.
    if (covering(refsA, row.front()->lineY))
      return;
    if (!trim || !(separators * 2 > chars))
      continue;
    for (Token* t : row) {
      TextToken& text = t->AsText();
      while (!text.GetText().empty() && IsNumberPunctuation(text.GetText().front()))
        text.RemoveCharFront();
      while (!text.GetText().empty() && IsNumberPunctuation(text.GetText().back()))
        text.RemoveCharBack();
      if (text.GetText().empty()) {
        t->selected = false;
      } else {
        text.left = text.GetXPoses().front();
      }
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
