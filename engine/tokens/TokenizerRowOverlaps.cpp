// Spreadsheet row clean-up on the page's token list: characters drawn twice
// at one place go, and text tokens of one row that overlap or nearly touch
// are cut, merged or dropped so that each ends up in one cell.
#include "engine/NumberRecognition.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/tokens/TokenizerPassHelpers.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerRowOverlapsDetail {

using namespace TokenizerPassHelpers;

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
  std::vector<Token*> row;
  // The row's selected text tokens by left; equal lefts keep drawing order.
  const auto collect = [&](int r) {
    row.clear();
    for (Token* t = tokens; t; t = t->next) {
      if (!D::IsSelectedNonEmptyText(t) || t->row != r)
        continue;
      const auto before =
          std::find_if(row.begin(), row.end(), [&](const Token* entry) { return entry->left > t->left; });
      row.insert(before, t);
    }
  };
  // The pass runs right after the list's links were set to each token's
  // predecessor, so a removal unlinks through them.
  const auto remove = [&](Token* gone) { RemoveToken(&gone, false); };
  double w = joinGap;
  size_t visits = 0;
  for (int r = 1; r <= maxRow; ++r) {
    collect(r);
    size_t i = 0;
    while (i + 1 < row.size()) {
      if (++visits > D::kMaxPassVisits)
        return;
      Token* a = row[i];
      Token* b = row[i + 1];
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
        Token* kept = b == tokens ? b : a == tokens ? a : (b->AsText().GetText().size() > ta.GetText().size() ? b : a);
        Token* other = kept == a ? b : a;
        kept->column = std::min(a->column, b->column);
        remove(other);
        collect(r);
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
          remove(a);
          collect(r);
          i = 0;
          continue;
        }
        const double gap = b->left - a->right;
        if (gap >= 0.1 * w) {
          if (IsSeparatedByRuling(a, b->left, middle) == 1 ||
              D::ClosedNumberBeforeDigit(a, b, Options.GetTrailMinusesExcel(), Options.GetEuropNumbers())) {
            ++i;
            continue;
          }
        } else if ((ta.GetXPoses().back() + a->right) / 2.0 + w < b->left &&
                   IsSeparatedByRuling(a, b->left, middle) == 1) {
          a->right = a->textEnd = a->finalTextEnd = static_cast<float>(b->left - w);
          ++i;
          continue;
        }
        if (!MergeTokens(a, b, false, -1)) {
          ++i;
          continue;
        }
        remove(b);
        collect(r);
        i = 0;
        continue;
      }
      ++i;
    }
    // Column numbers grow from left to right; the tokens keep their places.
    for (bool exchanged = true; exchanged;) {
      exchanged = false;
      for (size_t k = 1; k < row.size(); ++k)
        if (row[k - 1]->column > row[k]->column) {
          std::swap(row[k - 1]->column, row[k]->column);
          exchanged = true;
        }
    }
  }
}

int32_t Tokenizer::IsSeparatedByRuling(Token* token, double x, double y) {
  const XPoses& xs = token->AsText().GetXPoses();
  const double lastStart = xs.empty() ? token->left : xs.back();
  const double middle = (token->textEnd + lastStart) / 2.0;
  for (const GraphicLine& l : vLines) {
    if (y < std::min(l.from, l.to) || y > std::max(l.from, l.to) || l.pos > x)
      continue;
    if (l.pos > middle) {
      token->endsAtVLine = true;
      if (token->textEnd > x - 0.1)
        token->textEnd = static_cast<float>(x - 0.1);
      return 1;
    }
    if (l.pos > lastStart)
      return 2;
  }
  return 0;
}

} // namespace WRT
} // namespace Brevanteclor
