// Spreadsheet row clean-up on the page's token list: characters drawn twice
// at one place go, and text tokens of one row that overlap or nearly touch
// are cut, merged or dropped so that each ends up in one cell.
#include "engine/NumberRecognition.h"
#include "engine/tokens/BlockCacheAllocator.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/tokens/TokenizerPassHelpers.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerRowOverlapsDetail {

using namespace TokenizerPassHelpers;

// A token of a row with its place in drawing order (equal lefts keep it).
struct Entry {
  Token* token;
  size_t index;
};

// A row's tokens, and the rows by number: made again on every page, so
// their room comes from the thread's block cache.
typedef std::vector<Entry, BlockCacheAllocator<Entry>> Row;
typedef std::map<int, Row, std::less<int>, BlockCacheAllocator<std::pair<const int, Row>>> Rows;

void SortRow(Row& row) {
  std::sort(row.begin(), row.end(), [](const Entry& a, const Entry& b) {
    return a.token->left < b.token->left || (a.token->left == b.token->left && a.index < b.index);
  });
}

// A number closed by its parenthesis or percent sign ends at its last
// digit; what follows it, starting with a digit, is the next cell (an
// office suite sets a code only a blank's width after "(85)").
bool ClosedNumberBeforeDigit(const Token* a, const Token* b, bool trailingMinus, bool europ) {
  const std::u16string& left = a->AsText().GetText();
  const std::u16string& right = b->AsText().GetText();
  if (left.size() < 2 || right.empty() || right[0] < u'0' || right[0] > u'9')
    return false;
  if (left.back() != u')' && left.back() != u'%')
    return false;
  return GetNumberType(left, trailingMinus, 0, europ) == 1;
}

// Pair visits of one call are capped at kMaxPassVisits; beyond it the pass
// stops (each restart of a row removes a token, so only hostile rows of many
// thousand tokens get there).

} // namespace TokenizerRowOverlapsDetail

void Tokenizer::RemoveOverprintedChars() {
  namespace D = TokenizerRowOverlapsDetail;
  for (Token* t = tokens; t; t = t->next) {
    if (!D::IsSelectedNonEmptyText(t) || t->AsText().GetText().size() <= 1)
      continue;
    TextToken& text = t->AsText();
    for (size_t k = 1; k < text.GetText().size(); ++k)
      if (text.GetXPoses()[k - 1] >= text.GetXPoses()[k])
        text.RemoveChar(k);
  }
}

void Tokenizer::ResolveRowOverlaps(int mode) {
  namespace D = TokenizerRowOverlapsDetail;
  // Rows bucketed once, in drawing order.
  D::Rows rows;
  size_t index = 0;
  for (Token* t = tokens; t; t = t->next, ++index)
    if (D::IsSelectedNonEmptyText(t) && t->row >= 1 && t->row <= maxRow)
      rows[t->row].push_back({t, index});
  // Vertical rules by position, for the ruling test between two tokens.
  std::vector<const GraphicLine*> rules;
  for (const GraphicLine& l : vLines)
    rules.push_back(&l);
  std::sort(rules.begin(), rules.end(), [](const GraphicLine* a, const GraphicLine* b) { return a->pos < b->pos; });
  auto separated = [&](const Token* a, double x, double y) {
    auto it = std::lower_bound(rules.begin(), rules.end(), static_cast<double>(a->right),
                               [](const GraphicLine* l, double v) { return l->pos < v; });
    for (; it != rules.end() && (*it)->pos <= x; ++it)
      if (std::min((*it)->from, (*it)->to) <= y && y <= std::max((*it)->from, (*it)->to))
        return true;
    return false;
  };
  auto remove = [&](D::Row& row, Token* gone, Token* heir) {
    row.erase(std::find_if(row.begin(), row.end(), [&](const D::Entry& e) { return e.token == gone; }));
    UnlinkFromChain(gone);
    ForgetToken(gone, heir);
    D::SortRow(row);
  };
  double w = joinGap;
  size_t visits = 0;
  std::vector<int> columns;
  for (auto& bucket : rows) {
    D::Row& row = bucket.second;
    D::SortRow(row);
    size_t i = 0;
    while (i + 1 < row.size()) {
      if (++visits > D::kMaxPassVisits)
        return;
      Token* a = row[i].token;
      Token* b = row[i + 1].token;
      TextToken& ta = a->AsText();
      const double fsA = ta.fontSize, fsB = b->AsText().fontSize;
      if (mode == 2 && fsB < 10)
        w = 0.3 * fsB;
      if (b->left < a->right) {
        const XPoses& xa = ta.GetXPoses();
        const size_t n = xa.size();
        if (n == 1 || b->left <= xa[1]) {
          double m = n == 1 ? (a->left + a->right) / 2.0 : (a->left + xa[1]) / 2.0;
          m = std::max(m, b->left - 0.1 * fsA);
          if (n == 1 && m < b->left) {
            a->right = a->textEnd = static_cast<float>(m);
            ++i;
            continue;
          }
          if (n > 1 && m < b->left && CutTokenAt(a, static_cast<float>(m))) {
            ++i;
            continue;
          }
        } else {
          const double c = std::max(b->left - 0.1 * fsA, static_cast<double>(xa[1]));
          if (CutTokenAt(a, static_cast<float>(c))) {
            ++i;
            continue;
          }
        }
        // No cut: one of the two goes; the list's first token never does.
        Token* kept = b == tokens ? b
                      : a == tokens
                          ? a
                          : (b->AsText().GetText().size() > ta.GetText().size() ? b : a);
        Token* other = kept == a ? b : a;
        kept->column = std::min(a->column, b->column);
        remove(row, other, kept);
        i = 0;
        continue;
      }
      if (b->left < a->right + w) {
        const double middle = (b->bottom + b->top) / 2.0;
        if (b == tokens) {
          if ((a->left + a->right) / 2.0 < b->left - w) {
            CutTokenAt(a, static_cast<float>(b->left - w));
            ++i;
            continue;
          }
          if (!MergeTokens(b, a, false, -1)) {
            ++i;
            continue;
          }
          remove(row, a, b);
          i = 0;
          continue;
        }
        const double gap = b->left - a->right;
        if (gap >= 0.1 * w) {
          if (separated(a, b->left, middle) ||
              D::ClosedNumberBeforeDigit(a, b, Options.GetTrailMinusesExcel(), Options.GetEuropNumbers())) {
            ++i;
            continue;
          }
        } else if ((ta.GetXPoses().back() + a->right) / 2.0 + w < b->left && separated(a, b->left, middle)) {
          a->right = a->textEnd = a->finalTextEnd = static_cast<float>(b->left - w);
          ++i;
          continue;
        }
        if (!MergeTokens(a, b, false, -1)) {
          ++i;
          continue;
        }
        remove(row, b, a);
        i = 0;
        continue;
      }
      ++i;
    }
    // Column numbers grow from left to right; the tokens keep their places.
    columns.clear();
    for (const D::Entry& e : row)
      columns.push_back(e.token->column);
    std::sort(columns.begin(), columns.end());
    for (size_t k = 0; k < row.size(); ++k)
      row[k].token->column = columns[k];
  }
}

} // namespace WRT
} // namespace Brevanteclor
