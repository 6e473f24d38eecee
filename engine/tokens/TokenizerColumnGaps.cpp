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

void Tokenizer::SplitTextAtRuleGaps(Token* first) {
  namespace D = TokenizerColumnGapsDetail;
  // Examines one rule row: its first token r and its last rule token q.
  auto examine = [&](Token* r, Token* q) {
    const int ruleRow = r->row;
    const int ruleY = r->lineY;
    auto inRuleRow = [&](const Token* t) { return D::IsLiveText(t) && t->row == ruleRow; };
    Token* p2 = r->prev;
    for (size_t steps = 0; p2 && q && steps < 100000; ++steps) {
      if (!D::IsLiveText(p2)) {
        p2 = p2->prev;
        continue;
      }
      const double fs = p2->AsText().fontSize, f = 0.5 * fs;
      if (p2->row < ruleRow - 1 || ruleY - p2->lineY > 2 * fs)
        return;
      if (!D::Within(p2->right, q->left - f, q->right + f))
        return;
      const bool inside = D::Within(p2->left, q->left - f, q->right + f);
      double m = q->left;
      q = q->prev;
      if (!inRuleRow(q))
        return;
      if (inside) {
        p2 = p2->prev;
        continue;
      }
      // p2 runs over more than one rule segment: split it at the blanks
      // over each gap between segments.
      for (size_t gaps = 0; gaps < 1000; ++gaps) {
        const TextToken& t = p2->AsText();
        const std::u16string& text = t.GetText();
        const double middle = (q->right + m) / 2.0;
        size_t after = 0;
        for (size_t i = 1; i < text.size() && after == 0; ++i) {
          if (text[i] != u' ')
            continue;
          size_t j = i;
          while (j < text.size() && text[j] == u' ')
            ++j;
          const double a = t.GetXPoses()[i], b = j < text.size() ? t.GetXPoses()[j] : t.right;
          if (a > 0 && a < b && middle >= a && middle <= b && j < text.size())
            after = j;
          i = j;
        }
        if (after == 0 || !SplitTokenAt(p2, false, t.GetXPoses()[after]))
          break;
        TextToken& left = p2->AsText();
        while (left.GetText().size() > 1 && left.GetText().back() == u' ')
          left.RemoveCharBack();
        Token* before = q->prev;
        if (!inRuleRow(before))
          return;
        if (D::Within(p2->left, q->left - f, q->right + f)) {
          q = before;
          break;
        }
        m = q->left;
        q = before;
      }
      p2 = p2->prev;
    }
  };
  Token* r = nullptr;
  Token* q = nullptr;
  bool allRule = false;
  char16_t ruleChar = 0;
  for (Token* t = first; t; t = t->next) {
    if (!D::IsLiveText(t))
      continue;
    if (!r || t->row != r->row) {
      if (r && q && allRule && r->row > 0)
        examine(r, q);
      r = t;
      q = nullptr;
      const char16_t c = t->AsText().GetText().front();
      ruleChar = (c == u'-' || c == u'=' || c == u'_') ? c : 0;
      allRule = ruleChar != 0;
    }
    if (allRule && IsTokenFramedByChar(ruleChar, t))
      q = t;
    else
      allRule = false;
  }
}

} // namespace WRT
} // namespace Brevanteclor
