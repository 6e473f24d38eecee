// Column gaps found from evidence over many rows: a double space that
// recurs at one x in a column of runs splits every run it crosses.
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerColumnGapsDetail {

bool IsLiveText(const Token* t) {
  return t && t->kind == Token::text && t->selected && !t->AsText().GetText().empty();
}

bool DoubleSpaceAt(const Token* t, size_t at) {
  const std::u16string& s = t->AsText().GetText();
  return at + 1 < s.size() && s[at] == u' ' && s[at + 1] == u' ';
}

bool Within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// Token visits of the confirming walks of one call; a hostile page of many
// candidate runs stops there.
constexpr size_t kMaxVisits = 20000000;

} // namespace TokenizerColumnGapsDetail

void Tokenizer::SplitAtAlignedDoubleSpaces(Token* first) {
  namespace D = TokenizerColumnGapsDetail;
  const int needed = static_cast<int>(std::max(1u, options.GetNumOfRowsForGlyphGap()));
  size_t visits = 0;
  for (Token* q = first; q; q = q->next) {
    if (!D::IsLiveText(q))
      continue;
    TextToken& tq = q->AsText();
    while (!tq.GetText().empty() && tq.GetText().back() == u' ')
      tq.RemoveCharBack();
    if (tq.GetText().empty())
      continue;
    const double fs = tq.fontSize;
    const Token* n = q->next;
    if (!D::IsLiveText(n) || n->row != q->row || !(n->left - q->right < 1.5 * fs))
      continue;
    // A run starting in q's column within two rows: one of the two has a
    // double space where the other ends.
    const Token* r = nullptr;
    for (const Token* t = n->next; t && t->row <= q->row + 2; t = t->next)
      if (D::IsLiveText(t) && t->row > q->row && std::fabs(t->left - q->left) <= 0.5 * fs) {
        r = t;
        break;
      }
    if (!r)
      continue;
    const size_t lq = tq.GetText().size(), lr = r->AsText().GetText().size();
    const Token* longer = nullptr;
    size_t l = 0;
    if (lr + 2 < lq && D::DoubleSpaceAt(q, lr)) {
      longer = q;
      l = lr;
    } else if (lq + 2 < lr && D::DoubleSpaceAt(r, lq)) {
      longer = r;
      l = lq;
    } else {
      continue;
    }
    const double m = longer->AsText().GetXPoses()[l + 2];
    if (!(m > 0))
      continue;
    // Rows in a run that confirm the gap: an end there, or the same double space.
    int k = 0, pr = -1;
    bool afterReset = false;
    for (const Token* t = first; t && k < needed; t = t->next) {
      if (++visits > D::kMaxVisits)
        return;
      if (!D::IsLiveText(t))
        continue;
      if (pr >= 0 && t->row > pr + 1) {
        k = 0;
        afterReset = true;
      }
      const bool confirms =
          std::fabs(t->right - m) <= 1.5 * fs ||
          (D::Within(m, t->left, t->right) && t->AsText().GetText().size() > l + 2 && D::DoubleSpaceAt(t, l));
      if (confirms) {
        ++k;
        pr = t->row;
        afterReset = false;
      } else if (afterReset) {
        pr = t->row;
        afterReset = false;
      }
    }
    if (k < needed)
      continue;
    const int firstRow = pr + 1 - k;
    for (Token* p4 = first; p4; p4 = p4->next) {
      if (!D::IsLiveText(p4) || p4->row < firstRow)
        continue;
      const TextToken& t4 = p4->AsText();
      if (!(t4.GetText().size() > l + 2) || !D::Within(m, p4->left, p4->right) || !D::DoubleSpaceAt(p4, l))
        continue;
      if (SplitTokenAt(p4, false, t4.GetXPoses()[l + 2])) {
        TextToken& left = p4->AsText();
        while (left.GetText().size() > 1 && left.GetText().back() == u' ')
          left.RemoveCharBack();
      }
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
