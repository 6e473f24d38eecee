#pragma once
// Small tests and conversions the tokenizer's editing and spreadsheet passes
// share: which tokens take part, interval tests, clamped integer grids, the
// column lines of a page table, rows of the reading chain and trimming.
// Internal to the token passes (engine/tokens); not part of the engine's API.
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/tokens/Token.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace TokenizerPassHelpers {

inline bool IsText(const Token* t) { return t && t->kind == Token::Text; }

inline bool IsSelectedText(const Token* t) { return IsText(t) && t->selected; }

// A selected text token with at least one character: what most passes take.
inline bool IsSelectedNonEmptyText(const Token* t) { return IsSelectedText(t) && !t->AsText().GetText().empty(); }

// A text token with at least one character, selected or not.
inline bool HasText(const Token* t) { return IsText(t) && !t->AsText().GetText().empty(); }

// v lies in the closed interval between a and b, given in either order.
inline bool InRange(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// A double brought into [-limit, limit] before the cast (NaN gives 0).
inline int ToInt(double v, double limit = 2e9) {
  if (!(v == v))
    return 0;
  return static_cast<int>(std::max(-limit, std::min(limit, v)));
}

// Points on the grid of ten units a point that column sets and table
// tolerances use.
inline int Grid(double points) {
  if (!(points == points))
    return 0;
  return ToInt(points * 10.0, 2e8);
}

// The column lines of the page's template table `table`, null without one.
inline const std::vector<VertLine>* TableColumnLines(const std::shared_ptr<Page>& page, int table) {
  if (!page || !page->GetCSData() || table < 0)
    return nullptr;
  const auto& tables = page->GetCSData()->GetTables();
  const size_t index = static_cast<size_t>(table);
  if (index >= tables.size() || !tables[index] || !tables[index]->GetTS())
    return nullptr;
  return &tables[index]->GetTS()->GetCols();
}

// The rows of a reading chain: runs of selected text tokens of one row, in
// chain order, of the tokens that keep(token) accepts.
template <class Keep> std::vector<std::vector<Token*>> SelectedTextRows(Token* first, Keep keep) {
  std::vector<std::vector<Token*>> rows;
  for (Token* t = first; t; t = t->next) {
    if (!IsSelectedText(t) || !keep(t))
      continue;
    if (rows.empty() || rows.back().front()->row != t->row)
      rows.emplace_back();
    rows.back().push_back(t);
  }
  return rows;
}

// Two blanks at `at` and `at + 1` of the token's text.
inline bool DoubleSpaceAt(const Token* t, size_t at) {
  const std::u16string& s = t->AsText().GetText();
  return at + 1 < s.size() && s[at] == u' ' && s[at + 1] == u' ';
}

// Trailing blanks go while more than one character is left.
inline void TrimTrailingBlanks(TextToken& t) {
  while (t.GetText().size() > 1 && t.GetText().back() == u' ')
    t.RemoveCharBack();
}

// Token visits a quadratic confirming walk of one pass call may make; a
// hostile page of many candidates stops there.
constexpr size_t kMaxPassVisits = 20000000;

} // namespace TokenizerPassHelpers
} // namespace WRT
} // namespace Brevanteclor
