// Numeric token repair for spreadsheet output: a parenthesis drawn apart
// from its amount joins it, a dash drawn with a currency amount is split
// off, and runs holding two amounts are split between them.
#include "engine/tokens/Tokenizer.h"

#include "engine/NumberRecognition.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerNumericRepairDetail {

bool IsText(const Token* t) { return t && t->kind == Token::text; }
bool IsSelectedText(const Token* t) { return IsText(t) && t->selected; }
bool IsFigureDash(char16_t c) { return c >= 0x2012 && c <= 0x2015; }

std::u16string TrimRight(std::u16string s) {
  while (!s.empty() && s.back() == u' ')
    s.pop_back();
  return s;
}

// Trailing blanks go while more than one character is left.
void Trim(Token* t) {
  TextToken& text = t->AsText();
  while (text.GetText().size() > 1 && text.GetText().back() == u' ')
    text.RemoveCharBack();
}

} // namespace TokenizerNumericRepairDetail

int Tokenizer::JoinParenthesizedNumbers(Token* first, bool europeanNumbers, bool chainMode) {
  namespace D = TokenizerNumericRepairDetail;
  int joins = 0;
  for (Token* p = first; p; p = p->next) {
    if (!D::IsText(p))
      continue;
    const std::u16string& open = p->AsText().GetText();
    if (!(open == u"$(" || (p->selected && open == u"(")))
      continue;
    Token* n = p->next;
    if (!D::IsSelectedText(n))
      continue;
    const bool sameLine = chainMode ? n->row == p->row : (n->bottom >= p->bottom - 1 && n->bottom <= p->bottom + 1);
    if (!sameLine)
      continue;
    const double fs = p->AsText().fontSize;
    const double gap = n->left - p->right;
    if (!(gap < 4 * fs))
      continue;
    const std::u16string text = n->AsText().GetText();
    const size_t close = text.find(u')');
    if (close == std::u16string::npos || close < 1 || !IsNumber(text.substr(0, close), false, 0, europeanNumbers))
      continue;
    const float newLeft = p->right - p->left < gap ? p->right : p->left;
    const bool last = close + 1 == text.size();
    if (!MergeTokens(p, n, last, newLeft))
      continue;
    if (last)
      p->AsText().isNumber = true;
    UnlinkFromChain(n);
    ForgetToken(n, p);
    ++joins;
  }
  return joins;
}

bool Tokenizer::IsNumberBeforeIndex(const Token* token, int index, bool europeanNumbers) {
  namespace D = TokenizerNumericRepairDetail;
  if (!D::IsText(token) || index < 0)
    return false;
  const std::u16string& text = token->AsText().GetText();
  if (text.size() != static_cast<size_t>(index) + 1)
    return false;
  const std::u16string before = D::TrimRight(text.substr(0, static_cast<size_t>(index)));
  if (before.empty())
    return false;
  return IsNumber(before, false, 0, europeanNumbers) || before == u"-" || D::IsFigureDash(before.front());
}

void Tokenizer::SplitDashBeforeCurrency(Token* first, bool europeanNumbers) {
  namespace D = TokenizerNumericRepairDetail;
  for (Token* p = first; p; p = p->next) {
    if (!D::IsSelectedText(p))
      continue;
    const std::u16string text = p->AsText().GetText();
    const size_t length = text.size();
    if (length <= 5 || !D::IsFigureDash(text[0]) || text[1] != u' ' || text[2] != u' ')
      continue;
    size_t s = 1;
    while (s < length && text[s] == u' ')
      ++s;
    if (!(s + 2 < length))
      continue;
    const int type = GetCurrencyType(text[s]);
    if (type < 1 || type > 4)
      continue;
    const std::u16string rest = text.substr(s + 1);
    size_t j = 0;
    while (j < rest.size() && rest[j] == u' ')
      ++j;
    if (j >= rest.size() || !IsNumber(rest, false, static_cast<int>(j), europeanNumbers))
      continue;
    if (SplitTokenAt(p, false, p->AsText().GetXPoses()[s]))
      D::Trim(p);
  }
}

void Tokenizer::SplitNumberPairs(Token* first, bool europeanNumbers) {
  namespace D = TokenizerNumericRepairDetail;
  const size_t none = std::numeric_limits<size_t>::max();
  // Confirming tokens are looked up by their right edge; pieces split off
  // join the index so that a lower row can lean on an upper one.
  std::multimap<float, Token*> byRight;
  for (Token* t = first; t; t = t->next)
    if (D::IsSelectedText(t) && !t->AsText().GetText().empty())
      byRight.emplace(t->right, t);
  auto aligned = [&](float x, double tolerance, const Token* self) {
    std::vector<Token*> found;
    for (auto it = byRight.lower_bound(static_cast<float>(x - tolerance));
         it != byRight.end() && it->first <= x + tolerance; ++it)
      if (it->second != self && D::IsSelectedText(it->second) && std::fabs(it->second->right - x) <= tolerance)
        found.push_back(it->second);
    // The reading chain's order: row, then x.
    std::sort(found.begin(), found.end(), [](const Token* a, const Token* b) {
      return a->row < b->row || (a->row == b->row && a->left < b->left);
    });
    return found;
  };
  for (Token* p = first; p; p = p->next) {
    if (!D::IsSelectedText(p))
      continue;
    const std::u16string text = p->AsText().GetText();
    const size_t length = text.size();
    const size_t space = text.find(u' ');
    if (length <= 4 || space == std::u16string::npos)
      continue;
    const size_t b = space;
    const double fs = p->AsText().fontSize;
    // A percentage and a dollar amount: "12% $ 100".
    const size_t percent = text.find(u'%');
    if (percent != std::u16string::npos && percent >= 1 && percent < length - 2 && b == percent + 1) {
      const std::u16string before = text.substr(0, percent);
      if (!(IsNumber(before, false, 0, europeanNumbers) || before == u"-"))
        continue;
      size_t r = percent + 2;
      while (r < length && text[r] == u' ')
        ++r;
      if (r >= length || text[r] != u'$')
        continue;
      ++r;
      while (r < length && text[r] == u' ')
        ++r;
      if (r < length && !IsNumber(text.substr(r), false, 0, europeanNumbers))
        continue;
      Token* was = p->next;
      if (SplitTokenAt(p, false, p->AsText().GetXPoses()[percent + 2]) && p->next != was)
        byRight.emplace(p->next->right, p->next);
      continue;
    }
    // Two amounts in one run, confirmed by a token that ends where p ends.
    const size_t k = FindSecondNumber(p, europeanNumbers, b);
    if (k == none || k == 0)
      continue;
    const float blankX = p->AsText().GetXPoses()[b];
    bool confirmed = false;
    for (Token* f : aligned(p->right, 0.1 * fs, p)) {
      if (f->row < p->row - 2)
        continue;
      const std::u16string& ft = f->AsText().GetText();
      const size_t fspace = ft.find(u' ');
      bool confirms = fspace != std::u16string::npos && FindSecondNumber(f, europeanNumbers, fspace) == k;
      if (!confirms && IsNumber(ft, false, 0, europeanNumbers) && D::IsText(f->prev) &&
          !f->prev->AsText().GetText().empty() && std::fabs(f->prev->right - blankX) <= 0.1 * fs &&
          IsNumber(f->prev->AsText().GetText(), false, 0, europeanNumbers))
        confirms = true;
      if (confirms) {
        confirmed = true;
        break;
      }
      if (f->row > p->row + 2)
        break;
    }
    if (!confirmed)
      continue;
    Token* was = p->next;
    if (SplitTokenAt(p, false, p->AsText().GetXPoses()[k])) {
      D::Trim(p);
      if (p->next != was)
        byRight.emplace(p->next->right, p->next);
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
