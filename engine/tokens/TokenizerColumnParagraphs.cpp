// Steps of the column-paragraph pass: tokens that overlap their neighbour are
// moved apart, rows are related, column sets are merged and renumbered, and a
// column paragraph's tokens are linked column by column.
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerColParDetail {

bool IsLiveText(const Token* t) { return t && t->kind == Token::Text && !t->empty && !t->AsText().GetText().empty(); }

bool IsSelectedText(const Token* t) { return t && t->kind == Token::Text && t->selected; }

double FontSizeOf(const Token* t) { return t && t->kind == Token::Text ? t->AsText().fontSize : 0.0; }

bool Within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

bool ShareLine(const Token& a, const Token& b) {
  return Within((a.top + a.bottom) / 2.0, b.top, b.bottom) || Within((b.top + b.bottom) / 2.0, a.top, a.bottom);
}

// Tokens of the column steps: selected text outside column paragraphs.
bool InColumnSteps(const Token* t) { return IsSelectedText(t) && t->colParIndex == 0; }

// Walks first..last inclusive (to the end when last is null).
template <class F> void ForRange(Token* first, Token* last, F f) {
  for (Token* t = first; t; t = t->next) {
    f(t);
    if (t == last)
      break;
  }
}

} // namespace TokenizerColParDetail

void Tokenizer::SeparateOverlaps(int spacing) {
  namespace D = TokenizerColParDetail;
  Token* q = nullptr;
  Token* r = nullptr;
  Token* p = sequentialTokens;
  while (p) {
    if (!D::IsSelectedText(p)) {
      p = p->next;
      continue;
    }
    Token* const after = p->next;
    if (SeparateOverlappingTokens(spacing, p, q, false) == 2) {
      p = q ? q->next : after;
      continue;
    }
    if (D::FontSizeOf(p) > 20)
      SeparateOverlappingTokens(spacing, p, r, true);
    r = q;
    q = p;
    p = p->next;
  }
}

int Tokenizer::SeparateOverlappingTokens(int spacing, Token* token, Token* left, bool noMerge) {
  namespace D = TokenizerColParDetail;
  if (!left || !token || left == token || !D::IsLiveText(token) || !D::IsLiveText(left))
    return 0;
  const std::u16string& tt = token->AsText().GetText();
  const std::u16string& lt = left->AsText().GetText();
  if (tt == u"." || tt == u"$" || lt == u"." || lt == u"$")
    return 0;
  const double h = 0.05 * spacing;
  const double fsMax = std::max(D::FontSizeOf(token), D::FontSizeOf(left));
  const double width = token->right - token->left;
  double newLeft = 0;
  if (left->right + h > token->left && token->left > left->left && std::fabs(token->left - left->right) < fsMax &&
      D::ShareLine(*token, *left)) {
    const double hMax = std::max(token->bottom - token->top, left->bottom - left->top);
    if (std::fabs(token->bottom - left->bottom) < 0.1 * hMax && std::fabs(token->top - left->top) < 0.1 * hMax &&
        std::fabs(token->left - left->right) < 0.1 * hMax) {
      if (noMerge || !MergeTokens(left, token, false, -1))
        return 0;
      UnlinkFromChain(token);
      ForgetToken(token, left);
      return 2;
    }
    newLeft = left->right + 0.5 * spacing;
  } else if (token->right > left->left - h && token->right < left->right &&
             std::fabs(token->right - left->left) < std::min(20.0, fsMax) && D::ShareLine(*token, *left)) {
    newLeft = left->left - 0.5 * spacing - width;
  } else {
    return 0;
  }
  const double newRight = newLeft + width;
  for (const Token* o = sequentialTokens; o; o = o->next) {
    if (o == token || !D::IsSelectedText(o))
      continue;
    const bool across = o->left < newRight + h && o->right > newLeft - h;
    const bool along = D::Within(o->bottom, token->top, token->bottom) || D::Within(token->bottom, o->top, o->bottom);
    if (across && along)
      return 0;
  }
  const float delta = static_cast<float>(newLeft - token->left);
  TextToken& t = token->AsText();
  for (size_t i = 0; i < t.GetXPoses().size(); ++i)
    t.SetXPos(i, t.GetXPoses()[i] + delta);
  t.left = static_cast<float>(newLeft);
  t.right = static_cast<float>(newRight);
  return 1;
}

int Tokenizer::GetRowRelation(Token* lower, Token* upper, int spacing) {
  namespace D = TokenizerColParDetail;
  if (!lower || !upper)
    return 0;
  const double lfs = D::FontSizeOf(lower), ufs = D::FontSizeOf(upper);
  double b = 5;
  const double limits[] = {14.3, 10.3, 8.3, 5, 2};
  const double values[] = {2.5, 2, 1.5, 1, 0.5};
  for (size_t i = 0; i < 5; ++i)
    if (lfs < limits[i] && ufs < limits[i])
      b = values[i];
  const size_t upperLength = upper->kind == Token::Text ? upper->AsText().GetText().size() : 0;
  if (lower->row == upper->row + 1 && lower->left - upper->right < lfs && 0.6 * lfs < ufs && ufs < 0.8 * lfs &&
      upper->bottom - lower->top > 0.3 * ufs && lower->bottom - upper->bottom > 0.3 * lfs && upperLength < 4)
    return 0;
  if (upper->row >= lower->row || upper->bottom - lower->top <= b) {
    const bool tallUpper = ufs > 2 * lfs && (D::Within(lower->top, upper->top, upper->bottom) ||
                                             D::Within(lower->bottom, upper->top, upper->bottom));
    if (!tallUpper) {
      if (2 * ufs >= lfs)
        return 0;
      const bool bottomIn = upper->bottom >= lower->top + 0.1 * lfs && upper->bottom <= lower->bottom;
      const bool topIn = upper->top >= lower->top && upper->top <= lower->bottom - 0.1 * lfs;
      if (!bottomIn && !topIn)
        return 0;
    }
  }
  const double e = 0.05 * spacing;
  return upper->right - lower->left < e || upper->left - lower->right > e ? 1 : 2;
}

bool Tokenizer::MergeColParColumns(int to, int from, Token* list, Token* first, Token* last, int& n,
                                   std::vector<int>& pos, std::vector<int>& end, int count, std::vector<int>& refA,
                                   std::vector<int>& refB) {
  namespace D = TokenizerColParDetail;
  if (from > to)
    std::swap(from, to);
  if (from == to)
    return true;
  if (from < 0 || static_cast<size_t>(to) >= pos.size() || static_cast<size_t>(to) >= end.size())
    return false;
  const int removed = to - from;
  end[static_cast<size_t>(from)] = end[static_cast<size_t>(to)];
  D::ForRange(first ? first : list, first ? last : nullptr, [&](Token* t) {
    if (!D::InColumnSteps(t))
      return;
    if (t->colParColumn >= from + 2 && t->colParColumn <= to + 1)
      t->colParColumn = from + 1;
    else if (t->colParColumn > to + 1)
      t->colParColumn -= removed;
  });
  const size_t pairs = std::min({static_cast<size_t>(std::max(0, count)), refA.size(), refB.size()});
  for (std::vector<int>* refs : {&refA, &refB})
    for (size_t k = 0; k < pairs; ++k) {
      int& r = (*refs)[k];
      if (r > from && r <= to)
        r = from;
      else if (r > to)
        r -= removed;
    }
  pos.erase(pos.begin() + from + 1, pos.begin() + to + 1);
  end.erase(end.begin() + from + 1, end.begin() + to + 1);
  n = std::max(0, n - removed);
  return true;
}

void Tokenizer::MergeSequentialColParColumns(int from, int to, int& n, std::vector<int>& pos, std::vector<int>& end) {
  std::vector<int> none;
  std::vector<int> none2;
  MergeColParColumns(to, from, sequentialTokens, nullptr, nullptr, n, pos, end, 0, none, none2);
}

void Tokenizer::NormalizeColParColumns(Token* first, Token* last, int& n, std::vector<int>& pos,
                                       std::vector<int>& end, int count, std::vector<int>& refA,
                                       std::vector<int>& refB) {
  namespace D = TokenizerColParDetail;
  std::set<int> used;
  D::ForRange(first, last, [&](Token* t) {
    if (D::InColumnSteps(t))
      used.insert(t->colParColumn);
  });
  const int k = static_cast<int>(used.size());
  if (k == 0 || k >= n || (*used.begin() == 1 && *used.rbegin() == k))
    return;
  std::map<int, int> rank;
  std::vector<int> newPos, newEnd;
  for (int v : used) {
    const int r = static_cast<int>(rank.size()) + 1;
    rank[v] = r;
    const size_t i = static_cast<size_t>(std::max(0, v - 1));
    newPos.push_back(i < pos.size() ? pos[i] : 0);
    newEnd.push_back(i < end.size() ? end[i] : 0);
  }
  D::ForRange(first, last, [&](Token* t) {
    if (D::InColumnSteps(t))
      t->colParColumn = rank[t->colParColumn];
  });
  const size_t pairs = std::min({static_cast<size_t>(std::max(0, count)), refA.size(), refB.size()});
  for (std::vector<int>* refs : {&refA, &refB})
    for (size_t q = 0; q < pairs; ++q) {
      int& r = (*refs)[q];
      auto it = rank.find(r + 1);
      r = it != rank.end() ? it->second - 1 : std::min(r, k - 1);
    }
  pos.swap(newPos);
  end.swap(newEnd);
  n = k;
}

void Tokenizer::RelinkColParTokens(Token*& first, Token*& last) {
  if (!first || colPars.empty())
    return;
  std::vector<Token*> range;
  for (Token* t = first; t; t = t->next) {
    range.push_back(t);
    if (t == last)
      break;
  }
  Token* const before = first->prev;
  Token* const after = range.back()->next;
  const bool wasHead = sequentialTokens == first;
  for (Token* t : range)
    t->SetLink(t->next);
  const int columns = static_cast<int>(colPars.back().size());
  const int index = static_cast<int>(colPars.size());
  std::vector<Token*> order;
  order.reserve(range.size());
  for (int c = 1; c <= columns; ++c) {
    bool firstOfColumn = true;
    for (Token* t : range)
      if (t->colParColumn == c) {
        t->colParIndex = index;
        t->colParPosition = firstOfColumn ? (c == 1 ? 1 : 2) : 0;
        firstOfColumn = false;
        order.push_back(t);
      }
  }
  // Tokens of no listed column keep their place after the columns: none is lost,
  // and each still belongs to this column paragraph like the rest of the range.
  for (Token* t : range)
    if (t->colParColumn < 1 || t->colParColumn > columns) {
      t->colParIndex = index;
      order.push_back(t);
    }
  for (size_t i = 0; i < order.size(); ++i) {
    order[i]->prev = i ? order[i - 1] : before;
    order[i]->next = i + 1 < order.size() ? order[i + 1] : after;
  }
  if (before)
    before->next = order.front();
  if (after)
    after->prev = order.back();
  if (wasHead)
    sequentialTokens = order.front();
  Token* tail = order.back();
  tail->colParPosition = tail->colParPosition == 2 ? 6 : 3;
  first = order.front();
  last = tail;
}

} // namespace WRT
} // namespace Brevanteclor
