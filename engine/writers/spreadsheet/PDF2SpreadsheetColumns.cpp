// Column operations on a page's tokens after the layout gave them rows and
// columns: rotated text taken in or out, overlapping neighbour columns split
// at their gap, lone first-column tokens moved under their column, tokens
// split at ruling lines, and column sets compared.
#include "engine/Raise.h"
#include "engine/options/Options.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/spreadsheet/OOoCalcHelper.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Brevanteclor {
namespace WRT {
namespace PDF2SpreadsheetColumnsDetail {

// The tokens the column split looks at: selected text with a real width.
inline bool Measurable(const Token* t, float minLeft) {
  return t->kind == Token::Text && t->selected && t->left >= minLeft && t->right - t->left > 1;
}

// Whether another selected text token of t's row already has the column.
// The list is in reading order, so the row's tokens are t's neighbours.
inline bool RowHoldsColumn(const Token* t, int column) {
  for (const Token* p = t->prev; p && p->row == t->row; p = p->prev)
    if (p->kind == Token::Text && p->selected && p->column == column)
      return true;
  for (const Token* p = t->next; p && p->row == t->row; p = p->next)
    if (p->kind == Token::Text && p->selected && p->column == column)
      return true;
  return false;
}

inline float Width(const std::vector<float>& l, const std::vector<float>& r, int i) {
  return r[static_cast<size_t>(i)] - l[static_cast<size_t>(i)];
}

} // namespace PDF2SpreadsheetColumnsDetail

bool PDF2Spreadsheet::MarkRotatedTextTokens(Token* first, bool value) {
  bool any = false;
  for (Token* t = first; t; t = t->next) {
    // Any whole turn counts as upright, 720 and -360 as well as 0 and 360.
    if (t->kind != Token::Text || t->rotation % 360 == 0)
      continue;
    t->selected = value;
    any = true;
  }
  return any;
}

void PDF2Spreadsheet::SeparateOverlappingColumns(Token* first) {
  namespace D = PDF2SpreadsheetColumnsDetail;
  constexpr int kSlots = 250;
  std::array<float, kSlots> minLeft, maxRight;
  std::array<Token*, kSlots> leftmost{}, rightmost{};
  int n = 0;
  for (Token* t = first; t; t = t->next) {
    if (!D::Measurable(t, 0) || t->column < 0 || t->column >= kSlots)
      continue;
    const size_t c = static_cast<size_t>(t->column);
    if (!leftmost[c] || t->left < minLeft[c]) {
      minLeft[c] = t->left;
      leftmost[c] = t;
    }
    if (!rightmost[c] || t->right > maxRight[c]) {
      maxRight[c] = t->right;
      rightmost[c] = t;
    }
    n = std::max(n, t->column);
  }
  if (n <= 1)
    return;
  auto set = [&](int c) { return leftmost[static_cast<size_t>(c)] != nullptr; };
  auto lo = [&](int c) { return minLeft[static_cast<size_t>(c)]; };
  auto hi = [&](int c) { return maxRight[static_cast<size_t>(c)]; };
  int i = 1;
  while (i < n) {
    if (!set(i) || !set(i + 1) || !(hi(i) > lo(i + 1))) {
      ++i;
      continue;
    }
    bool tangled = false;
    for (int k = i + 2; k <= n - 1 && !tangled; ++k)
      tangled = set(k) && lo(k) > 0 && lo(k) < hi(i);
    for (int j = 0; j < i && !tangled; ++j)
      tangled = set(j) && hi(j) > lo(i);
    float h = leftmost[static_cast<size_t>(i)]->right;
    float l = rightmost[static_cast<size_t>(i + 1)]->left;
    if (tangled || h > l) {
      ++i;
      continue;
    }
    bool fits = true;
    for (Token* t = first; t && fits; t = t->next) {
      if ((t->column != i && t->column != i + 1) || !D::Measurable(t, 0) || !(t->left > 0))
        continue;
      if (t->left >= h && t->right > l)
        l = std::min(l, t->left);
      else
        h = std::max(h, t->right);
      fits = !(h > l);
    }
    if (!fits) {
      ++i;
      continue;
    }
    for (Token* t = first; t; t = t->next) {
      if ((t->column != i && t->column != i + 1) || !D::Measurable(t, 0) || !(t->left > 0))
        continue;
      const int target = t->right <= l ? i : i + 1;
      if (t->column != target && !D::RowHoldsColumn(t, target))
        t->column = target;
    }
    i += 2;
  }
}

void PDF2Spreadsheet::AlignSingleTokenRows(Token* first) {
  for (Token* t = first; t; t = t->next) {
    if (t->kind != Token::Text || !t->selected || t->column != 1)
      continue;
    if (t->next && !(t->next->row > t->row))
      continue;
    Token* p = t->prev;
    if (!p || p->row != t->row - 1)
      continue;
    const double size = t->AsText().fontSize;
    for (Token* q = p; q && q->row == p->row; q = q->prev) {
      if (!(std::fabs(static_cast<double>(q->left) - t->left) < size))
        continue;
      Token* before = q->prev;
      if (!before || before->row != q->row || t->left > before->right) {
        if (q->next)
          t->column = q->next->column;
        break;
      }
    }
  }
}

void PDF2Spreadsheet::SplitTokensAtVerticalLines(Token* first) {
  if (!m_currentTokenizer || !m_options.GetUseVertGraphicLines())
    return;
  Tokenizer& tokenizer = *m_currentTokenizer;
  for (Token* t = first; t; t = t->next) {
    if (t->kind != Token::Text || !t->selected)
      continue;
    const float w = t->AsText().avgCharWidth;
    for (const GraphicLine& line : tokenizer.vLines) {
      const double low = std::min(t->top, t->bottom), high = std::max(t->top, t->bottom);
      if (!(line.from <= low + 1 && line.to >= high - 1))
        continue;
      if (line.pos > t->left + w && line.pos < t->right - w)
        tokenizer.IsXInsideToken(t, false, static_cast<float>(line.pos));
    }
  }
}

bool PDF2Spreadsheet::MatchColumnSets(std::vector<float>& kl, std::vector<float>& kr, int& m, std::vector<float>& cl,
                                      std::vector<float>& cr, int& k) {
  namespace D = PDF2SpreadsheetColumnsDetail;
  if (m < 0 || k < 0 || static_cast<size_t>(m) > kl.size() || static_cast<size_t>(m) > kr.size() ||
      static_cast<size_t>(k) > cl.size() || static_cast<size_t>(k) > cr.size())
    WRT_THROW(wrongParam);
  if (k == 0) {
    cl = kl;
    cr = kr;
    k = m;
    return true;
  }
  bool match = true;
  if (m == k) {
    for (int i = 0; i < k && match; ++i)
      match = std::fabs(D::Width(kl, kr, i) - D::Width(cl, cr, i)) <= 2;
  } else {
    const bool keptSmaller = m < k;
    const std::vector<float>& sl = keptSmaller ? kl : cl;
    const std::vector<float>& sr = keptSmaller ? kr : cr;
    const std::vector<float>& ll = keptSmaller ? cl : kl;
    const std::vector<float>& lr = keptSmaller ? cr : kr;
    const int small = std::min(m, k), large = std::max(m, k);
    int s = 0;
    for (int i = 0; i < small && match; ++i) {
      const float w = D::Width(sl, sr, i);
      if (i + s < large && std::fabs(w - D::Width(ll, lr, i + s)) <= 2)
        continue;
      // A column of the smaller set may stand for two merged neighbours.
      match = i + 1 < large &&
              std::fabs(w - (lr[static_cast<size_t>(i + 1)] - ll[static_cast<size_t>(i)])) <= 2;
      if (match)
        ++s;
    }
  }
  if (match) {
    kl = cl;
    kr = cr;
    m = k;
  }
  return match;
}

std::wstring PDF2Spreadsheet::MakeWideCellReference(int32_t column, int32_t row) const {
  const std::string ref = OOoCalcHelper::MakeCellReference(column + m_columnOffset, row + m_rowOffset);
  return std::wstring(ref.begin(), ref.end());
}

} // namespace WRT
} // namespace Brevanteclor
