// Numeric token repair for spreadsheet output: a parenthesis drawn apart
// from its amount joins it, a dash drawn with a currency amount is split
// off, runs holding two amounts are split between them, and digit groups of
// one number drawn apart are joined where the gap recurs in a column.
#include "engine/tokens/BlockCacheAllocator.h"
#include "engine/tokens/Tokenizer.h"

#include "engine/NumberRecognition.h"
#include "engine/tokens/TokenizerPassHelpers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerNumericRepairDetail {

using namespace TokenizerPassHelpers;

bool IsFigureDash(char16_t c) { return c >= 0x2012 && c <= 0x2015; }

std::u16string TrimRight(std::u16string s) {
  while (!s.empty() && s.back() == u' ')
    s.pop_back();
  return s;
}

void Trim(Token* t) { TrimTrailingBlanks(t->AsText()); }

// Digits only, at least one and at most `most`.
bool IsShortDigits(const std::u16string& s, size_t most) {
  return !s.empty() && s.size() <= most &&
         std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// p and its next are neighbouring digit groups of one baseline and size
// (first: the token that never starts a pair).
bool IsGroupPair(const Token* p, const Token* first) {
  if (!IsText(p) || p->cutAtVLine || p == first || !p->rowJoinVisited)
    return false;
  const Token* n = p->next;
  if (!IsText(n) || p->empty || n->empty)
    return false;
  const TextToken& pt = p->AsText();
  const TextToken& nt = n->AsText();
  if (pt.GetText().empty() || nt.GetText().empty() || !p->IsUpright() || !n->IsUpright())
    return false;
  if (!(std::fabs(p->bottom - n->bottom) < 1) || !(std::fabs(pt.fontSize - nt.fontSize) < 1))
    return false;
  const double gap = static_cast<double>(n->left) - p->right;
  return gap >= 0.4 && gap <= 0.6 * pt.fontSize;
}

// A digit gap of one number: a gap x, the right edge of the group after it
// and the rows it was seen on.
struct GroupGap {
  double gapX = 0;
  double rightX = 0;
  int firstRow = 0;
  int lastRow = 0;
  bool dropped = false;
};

} // namespace TokenizerNumericRepairDetail

int Tokenizer::JoinCurrencySymbols(Token* first, bool europeanNumbers, bool chainMode) {
  namespace D = TokenizerNumericRepairDetail;
  static const char16_t symbols[] = {u'$', 0x00A3, 0x00A5, 0x20AC};
  int joins = 0;
  Token* r = nullptr;
  // q joins the amount r before it ('100' '$' reads '$100'); q's successor is next.
  auto joinPrevious = [&](Token* q) {
    if (!MergeTokens(r, q, true, -1))
      return false;
    UnlinkFromChain(q);
    ForgetToken(q, r);
    TextToken& rt = r->AsText();
    if (!rt.GetText().empty() && GetCurrencyType(rt.GetText().back()) != 0)
      rt.MoveLastCharToFront();
    return true;
  };
  for (Token* q = first; q;) {
    if (!D::IsSelectedText(q) || q->AsText().GetText().empty()) {
      q = q->next;
      continue;
    }
    TextToken& tq = q->AsText();
    int c = GetCurrencyType(tq.GetText().back());
    const bool symbol = c >= 1 && c <= 4;
    Token* a = nullptr;
    if (symbol) {
      if (!chainMode) {
        a = FindRightNeighbour(first, q);
      } else if (D::IsSelectedText(q->next)) {
        Token* n = q->next;
        if (D::InRange((q->bottom + q->top) / 2.0, n->bottom, n->top) && n->left >= q->right - 1)
          a = n;
      }
      if (a && (!D::IsText(a) || a == q))
        a = nullptr;
    }
    bool trailing = false, glued = false;
    if (symbol && D::IsText(r) && !r->AsText().GetText().empty()) {
      const TextToken& rt = r->AsText();
      const bool near = std::fabs(r->bottom - q->bottom) < 0.3 * rt.fontSize;
      const bool sameLine = chainMode ? (r->row == q->row || near) : near;
      const double d = q->left - r->right;
      if (sameLine && d >= 0 && d <= rt.fontSize && rt.GetText().back() != u'%' && rt.isNumber)
        trailing = rt.FindCurrencyChar() == -1;
      if (!chainMode && q->left > r->right && near) {
        const double g = rt.fontSize < 10 ? 0.3 * rt.fontSize : 3.0;
        glued = r->right + g > q->left;
      }
    }
    bool handled = false;
    if (glued || !a) {
      // A symbol with its amount after blanks or rules: "$ __1,000" reads "$1,000".
      const std::u16string& text = tq.GetText();
      const int first = text.size() > 2 ? GetCurrencyType(text[0]) : 0;
      if (first >= 1 && first <= 4) {
        size_t i = 1;
        while (i < text.size() && text[i] == u' ')
          ++i;
        while (i < text.size() && text[i] == u'_')
          ++i;
        if (i < text.size()) {
          const size_t n = i - 1;
          if (n > 0)
            while (tq.GetText().size() > i + 1 && tq.GetText().back() == u'_')
              tq.RemoveCharBack();
          if (IsNumber(tq.GetText(), false, static_cast<int>(i), europeanNumbers)) {
            for (size_t k = n; k >= 1; --k)
              tq.RemoveChar(k);
            tq.isNumber = true;
          }
        }
      }
      if (glued || (tq.GetText().size() <= 2 && trailing)) {
        Token* next = q->next;
        if (joinPrevious(q)) {
          q = next;
          continue;
        }
      }
    } else {
      TextToken& ta = a->AsText();
      const int k = ta.FindCurrencyChar();
      bool split = false;
      if (k >= 0 && IsNumberBeforeIndex(a, k, europeanNumbers)) {
        // a reads like '100$': split its sign off when an amount follows.
        Token* l = chainMode ? (a->next && a->next->row == q->row ? a->next : nullptr) : FindRightNeighbour(first, a);
        for (size_t steps = 0; D::IsText(l) && steps < 1000; ++steps) {
          const std::u16string& lt = l->AsText().GetText();
          if ((l->AsText().isNumber && l->AsText().FindCurrencyChar() < 0) || lt == u"-" ||
              (!lt.empty() && D::IsFigureDash(lt[0]))) {
            split = IsXInsideToken(a, true, ta.GetXPoses()[static_cast<size_t>(k)]);
            if (split)
              D::Trim(a);
            break;
          }
          if (!IsNumberBeforeIndex(l, l->AsText().FindCurrencyChar(), europeanNumbers))
            break;
          l = chainMode ? (l->next && l->next->row == q->row ? l->next : nullptr) : FindRightNeighbour(first, l);
        }
      }
      enum Side { none, previous, following } side = none;
      const std::u16string& at = ta.GetText();
      if (k >= 0 && !split) {
        side = trailing ? previous : none;
      } else if (at == u"-" || (at.size() == 1 && D::IsFigureDash(at[0]))) {
        side = trailing ? previous : following;
      } else if (trailing) {
        side = (!ta.isNumber || a->left - q->right > 5 * (q->left - r->right)) ? previous : following;
      } else {
        side = ta.isNumber ? following : none;
      }
      const std::u16string& own = tq.GetText();
      bool plain = true;
      for (size_t i = 0; i + 1 < own.size(); ++i)
        plain = plain && (own[i] == u' ' || own[i] == u'.');
      if (!plain) {
        if (own.size() == 3 && own[0] == u'U' && own[1] == u'S') {
          c = 1;
          side = following;
        } else {
          side = none;
        }
      }
      if (side == previous) {
        Token* next = q->next;
        if (joinPrevious(q)) {
          q = next;
          continue;
        }
      } else if (side == following) {
        while (tq.GetText().size() > 1)
          tq.RemoveCharBack();
        tq.SetCharCode(0, symbols[c - 1]);
        if (q->right < a->left - 1) {
          int m = 0;
          if (at == u"-" && a->left - q->right > tq.fontSize)
            m = static_cast<int>(0.3 * tq.fontSize) + 1;
          const float newLeft = a->left - q->right + q->left - static_cast<float>(m) - 1;
          tq.left = newLeft;
          tq.SetXPos(0, newLeft);
          tq.right = tq.textEnd = tq.finalTextEnd = a->left - 1;
          if (m > 0)
            tq.AddCharBack(u' ', tq.GetFontIDs().front(), newLeft + static_cast<float>(m), GlyphGeometry(), false);
        }
        if (MergeTokens(q, a, true, -1)) {
          UnlinkFromChain(a);
          ForgetToken(a, q);
          tq.isNumber = IsNumber(tq.GetText(), false, 0, europeanNumbers);
          ++joins;
        }
        handled = true;
      }
    }
    (void)handled;
    // An amount with its sign behind reads with the sign in front.
    const std::u16string& now = tq.GetText();
    if (!now.empty() && GetCurrencyType(now.back()) != 0) {
      const std::u16string before = D::TrimRight(now.substr(0, now.size() - 1));
      if (!before.empty() && IsNumber(before, false, 0, europeanNumbers))
        tq.MoveLastCharToFront();
    }
    r = q;
    q = q->next;
  }
  return joins;
}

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
    const std::u16string& text = n->AsText().GetText();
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
    const std::u16string& text = p->AsText().GetText();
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
    if (IsXInsideToken(p, false, p->AsText().GetXPoses()[s]))
      D::Trim(p);
  }
}

bool Tokenizer::SplitAtNumberColumnEdge(Token* p, size_t b, bool europeanNumbers,
                                        const std::function<std::vector<Token*>(float, double, const Token*)>& aligned) {
  namespace D = TokenizerNumericRepairDetail;
  const std::u16string& text = p->AsText().GetText();
  const size_t length = text.size();
  if (!(b > 0 && b + 3 < length) || !IsNumber(text.substr(0, b), false, 0, europeanNumbers))
    return false;
  const double fs = p->AsText().fontSize;
  const float edge = p->AsText().GetXPoses()[b];
  // A number in a column above or below that ends where p's first number ends.
  Token* g = nullptr;
  for (Token* c : aligned(edge, 0.1 * fs, p)) {
    if (c->row < static_cast<int64_t>(p->row) - 1)
      continue;
    if (c->row > static_cast<int64_t>(p->row) + 10)
      break;
    const bool number = IsNumber(c->AsText().GetText(), false, 0, europeanNumbers);
    if (number) {
      g = c;
      break;
    }
    if (c->row > static_cast<int64_t>(p->row) + 1)
      break;
  }
  if (!g)
    return false;
  size_t t = b;
  while (t < length && text[t] == u' ')
    ++t;
  if (t + 3 >= length)
    return false;
  const char16_t ch = text[t], after = text[t + 1];
  const bool pairIsNumber = IsNumber(text.substr(t, 2), false, 0, europeanNumbers);
  const bool spaceLike = after == u' ' || after == 0x00A0 || after == u'\t' || after == u'\n' || after == u'\f' ||
                         after == u'\r' || after == 0;
  if (!(pairIsNumber || (ch <= 0xFF && ch >= u'0' && ch <= u'9' && spaceLike)))
    return false;
  const char16_t separator = europeanNumbers ? u',' : u'.';
  if (text.substr(0, b + 1).find(separator) == std::u16string::npos) {
    // Text runs below that cross the column edge must have a blank there.
    const double limit = std::max<double>(g->lineY, p->lineY + 10 * fs);
    for (Token* k = g->next; k && k->lineY < limit; k = k->next) {
      if (!D::IsSelectedText(k) || IsNumber(k->AsText().GetText(), false, 0, europeanNumbers) ||
          !(k->left <= g->right && g->right <= k->right))
        continue;
      const TextToken& kt = k->AsText();
      bool blank = false;
      for (size_t i = 0; i < kt.GetText().size(); ++i) {
        const float x = kt.GetXPoses()[i];
        if (x > g->right + 0.5 * fs)
          break;
        if (kt.GetText()[i] == u' ' && x > g->right - fs)
          blank = true;
      }
      if (!blank)
        return false;
    }
  }
  return IsXInsideToken(p, false, p->AsText().GetXPoses()[t]);
}

bool Tokenizer::SplitCodeAfterNumberColumn(
    Token* p, size_t b, bool europeanNumbers,
    const std::function<std::vector<Token*>(float, double, const Token*)>& aligned,
    const std::function<std::vector<Token*>(float, double, const Token*)>& starting) {
  namespace D = TokenizerNumericRepairDetail;
  const std::u16string& text = p->AsText().GetText();
  const size_t length = text.size();
  // "85 01": an amount and a short code of the next cell that the run took
  // in over a blank too narrow to end it. The run splits only where a number
  // column above or below ends at the amount's last digit.
  if (!(b > 0 && b + 1 < length) || text.find(u' ', b + 1) != std::u16string::npos)
    return false;
  for (size_t i = b + 1; i < length; ++i)
    if (text[i] < u'0' || text[i] > u'9')
      return false;
  if (!IsNumber(text.substr(0, b), false, 0, europeanNumbers))
    return false;
  const double fs = p->AsText().fontSize;
  const float edge = p->AsText().GetXPoses()[b];
  // Three digits after the blank read as a regular grouping ("1 234") too.
  // Such a number stays whole unless a second column vouches for the cut as
  // well: a text of another row that starts where the digits after the blank
  // start ("17 015" of an amount flush right beside a code flush left, where
  // the rows with a wider amount give "(35)" and "015" apart). A column of
  // grouped numbers has no cell starting inside its numbers.
  if (GetSpaceGroupedNumberType(text) == 1) {
    const float start = p->AsText().GetXPoses()[b + 1];
    bool vouched = false;
    for (Token* c : starting(start, 0.1 * fs, p))
      if (std::fabs(c->bottom - p->bottom) <= 15 * fs && D::IsSelectedText(c) && !c->AsText().GetText().empty() &&
          c->AsText().GetText()[0] != u' ') {
        vouched = true;
        break;
      }
    if (!vouched)
      return false;
  }
  // Within ten lines or so above or below (the rows may not be known yet).
  // A number closed by a percent sign ends its digits before its right edge:
  // it does not mark the column's edge.
  const double reach = 15 * fs;
  // The tokens ending up to a closing parenthesis' width past the edge: a
  // negative amount in parentheses ends its digits there when the format
  // sets the digits of every amount flush ("(35)" over "17 015").
  for (Token* c : aligned(edge + 0.25 * fs, 0.35 * fs, p)) {
    if (std::fabs(c->bottom - p->bottom) > reach || !D::IsSelectedText(c))
      continue;
    const TextToken& ct = c->AsText();
    const std::u16string& number = ct.GetText();
    bool ends = false;
    if (number.back() == u'%') {
      continue;
    } else if (number.back() == u')') {
      // Its digits end where its parenthesis begins.
      ends = number.size() > 2 && number[0] == u'(' && ct.GetXPoses().size() == number.size() &&
             std::fabs(ct.GetXPoses().back() - edge) <= 0.1 * fs &&
             IsNumber(number.substr(1, number.size() - 2), false, 0, europeanNumbers);
    } else {
      ends = std::fabs(c->right - edge) <= 0.1 * fs && IsNumber(number, false, 0, europeanNumbers);
    }
    if (ends)
      return IsXInsideToken(p, false, p->AsText().GetXPoses()[b + 1]);
  }
  return false;
}

void Tokenizer::SplitCodesAfterNumbers(Token* first, bool europeanNumbers) {
  namespace D = TokenizerNumericRepairDetail;
  // Tokens by their right edge (in tenths of a point) and then their bottom:
  // a look-up visits only the tokens near the blank's x and within reach
  // above and below, however many rows a page holds.
  typedef std::pair<int64_t, float> Key;
  std::multimap<Key, Token*, std::less<Key>, BlockCacheAllocator<std::pair<const Key, Token*>>> index;
  const auto tenths = [](double x) {
    return static_cast<int64_t>(std::llround(std::max(-1.0e12, std::min(1.0e12, x * 10))));
  };
  // Edges that are no numbers stay out (the order of the index needs them).
  const auto placed = [](const Token* t) { return std::isfinite(t->right) && std::isfinite(t->bottom); };
  // The same by their left edge: where a column flush left begins.
  std::multimap<Key, Token*, std::less<Key>, BlockCacheAllocator<std::pair<const Key, Token*>>> byLeft;
  for (Token* t = first; t; t = t->next)
    if (D::IsSelectedText(t) && !t->AsText().GetText().empty() && placed(t)) {
      index.emplace(Key(tenths(t->right), t->bottom), t);
      if (std::isfinite(t->left))
        byLeft.emplace(Key(tenths(t->left), t->bottom), t);
    }
  const float lowest = -std::numeric_limits<float>::max();
  for (Token* p = first; p; p = p->next) {
    if (!D::IsSelectedText(p) || !placed(p) || !std::isfinite(p->AsText().fontSize))
      continue;
    const size_t b = p->AsText().GetText().find(u' ');
    if (b == std::u16string::npos)
      continue;
    const float reach = static_cast<float>(15 * p->AsText().fontSize);
    auto near = [&](auto& edges, float Token::*side) {
      return [&edges, side, &tenths, &reach, &lowest, p](float x, double tolerance, const Token* self) {
        std::vector<Token*> found;
        const int64_t to = tenths(x + tolerance);
        int visits = 0;
        for (auto it = edges.lower_bound(Key(tenths(x - tolerance), lowest));
             it != edges.end() && it->first.first <= to && visits < 4096; ++visits) {
          const int64_t at = it->first.first;
          // This edge's tokens from reach above p to reach below it.
          for (it = edges.lower_bound(Key(at, p->bottom - reach));
               it != edges.end() && it->first.first == at && it->first.second <= p->bottom + reach; ++it)
            if (it->second != self && D::IsSelectedText(it->second) && std::fabs(it->second->*side - x) <= tolerance)
              found.push_back(it->second);
          it = edges.lower_bound(Key(at + 1, lowest));
        }
        return found;
      };
    };
    Token* was = p->next;
    if (SplitCodeAfterNumberColumn(p, b, europeanNumbers, near(index, &Token::right), near(byLeft, &Token::left))) {
      D::Trim(p);
      // Both pieces vouch for the rows after them.
      if (placed(p))
        index.emplace(Key(tenths(p->right), p->bottom), p);
      if (p->next != was && placed(p->next) && std::isfinite(p->next->left)) {
        index.emplace(Key(tenths(p->next->right), p->next->bottom), p->next);
        byLeft.emplace(Key(tenths(p->next->left), p->next->bottom), p->next);
      }
    }
  }
}

void Tokenizer::SplitNumberPairs(Token* first, bool europeanNumbers) {
  namespace D = TokenizerNumericRepairDetail;
  const size_t none = std::numeric_limits<size_t>::max();
  // Confirming tokens are looked up by their right edge; pieces split off
  // join the index so that a lower row can lean on an upper one.
  // Its nodes come and go for every page: the thread's block cache holds them.
  std::multimap<float, Token*, std::less<float>, BlockCacheAllocator<std::pair<const float, Token*>>> byRight;
  // And by their left edge, where a column flush left begins.
  std::multimap<float, Token*, std::less<float>, BlockCacheAllocator<std::pair<const float, Token*>>> byLeft;
  for (Token* t = first; t; t = t->next)
    if (D::IsSelectedText(t) && !t->AsText().GetText().empty()) {
      byRight.emplace(t->right, t);
      if (std::isfinite(t->left))
        byLeft.emplace(t->left, t);
    }
  auto near = [](auto& edges, float Token::*side) {
    return [&edges, side](float x, double tolerance, const Token* self) {
      std::vector<Token*> found;
      for (auto it = edges.lower_bound(static_cast<float>(x - tolerance));
           it != edges.end() && it->first <= x + tolerance; ++it)
        if (it->second != self && D::IsSelectedText(it->second) && std::fabs(it->second->*side - x) <= tolerance)
          found.push_back(it->second);
      // The reading chain's order: row, then x.
      std::sort(found.begin(), found.end(), [](const Token* a, const Token* b) {
        return a->row < b->row || (a->row == b->row && a->left < b->left);
      });
      return found;
    };
  };
  const auto aligned = near(byRight, &Token::right);
  const auto starting = near(byLeft, &Token::left);
  for (Token* p = first; p; p = p->next) {
    if (!D::IsSelectedText(p))
      continue;
    const std::u16string& text = p->AsText().GetText();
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
      if (IsXInsideToken(p, false, p->AsText().GetXPoses()[percent + 2]) && p->next != was)
        byRight.emplace(p->next->right, p->next);
      continue;
    }
    // Two amounts in one run, confirmed by a token that ends where p ends.
    const size_t k = FindSecondNumber(p, europeanNumbers, b);
    if (k == none || k == 0) {
      if (SplitAtNumberColumnEdge(p, b, europeanNumbers, aligned) ||
          SplitCodeAfterNumberColumn(p, b, europeanNumbers, aligned, starting)) {
        D::Trim(p);
        byRight.emplace(p->next->right, p->next);
        if (std::isfinite(p->next->left))
          byLeft.emplace(p->next->left, p->next);
      }
      continue;
    }
    const float blankX = p->AsText().GetXPoses()[b];
    bool confirmed = false;
    for (Token* f : aligned(p->right, 0.1 * fs, p)) {
      if (f->row < static_cast<int64_t>(p->row) - 2)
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
      if (f->row > static_cast<int64_t>(p->row) + 2)
        break;
    }
    if (!confirmed)
      continue;
    Token* was = p->next;
    if (IsXInsideToken(p, false, p->AsText().GetXPoses()[k])) {
      D::Trim(p);
      if (p->next != was)
        byRight.emplace(p->next->right, p->next);
    }
  }
}

void Tokenizer::JoinThousandGroups(Token* first) {
  namespace D = TokenizerNumericRepairDetail;
  const int needed = static_cast<int>(std::max(1u, Options.GetNumOfRowsForGlyphGap()));
  // Gaps looked up by their x and by the right edge of their group; a
  // dropped gap leaves both indexes.
  typedef std::multimap<double, size_t> Index;
  std::vector<D::GroupGap> gaps;
  std::vector<Index::iterator> rightOf;
  Index byGap, byRight;
  auto young = [&](const D::GroupGap& g) { return static_cast<int64_t>(g.lastRow) - g.firstRow < needed; };
  // The earliest gap whose key lies within [a, b].
  auto findIn = [&](const Index& index, double a, double b) -> D::GroupGap* {
    D::GroupGap* found = nullptr;
    size_t best = 0;
    for (auto it = index.lower_bound(std::min(a, b)); it != index.end() && it->first <= std::max(a, b); ++it)
      if (!found || it->second < best) {
        found = &gaps[it->second];
        best = it->second;
      }
    return found;
  };
  for (Token* p = first; p; p = p->next) {
    if (!D::IsSelectedText(p))
      continue;
    const TextToken& pt = p->AsText();
    const double fs = pt.fontSize, u = 0.1 * fs;
    // A run drawn across a young gap shows the column has no gap there.
    for (auto it = byGap.lower_bound(std::min(p->left, p->right));
         it != byGap.end() && it->first <= std::max(p->left, p->right);) {
      if (young(gaps[it->second])) {
        gaps[it->second].dropped = true;
        byRight.erase(rightOf[it->second]);
        it = byGap.erase(it);
      } else {
        ++it;
      }
    }
    if (D::GroupGap* g = findIn(byRight, p->right - u, p->right + u)) {
      const std::u16string& text = pt.GetText();
      const Token* before = p->prev;
      bool extends = text == u"-";
      if (!extends && text.size() == 3 && D::IsShortDigits(text, 3) && D::IsText(before) && before->row == p->row)
        extends = std::fabs((static_cast<double>(before->right) + p->left) / 2.0 - g->gapX) <= 0.3 * fs;
      if (extends)
        g->lastRow = p->row;
      continue;
    }
    if (!D::IsGroupPair(p, first))
      continue;
    const Token* n = p->next;
    if (findIn(byGap, p->right, n->left) || findIn(byRight, n->right - u, n->right + u))
      continue;
    if (n->AsText().GetText().size() == 3 && D::IsShortDigits(n->AsText().GetText(), 3) &&
        D::IsShortDigits(pt.GetText(), 3)) {
      D::GroupGap g;
      g.gapX = (static_cast<double>(p->right) + n->left) / 2.0;
      g.rightX = n->right;
      g.firstRow = g.lastRow = p->row;
      byGap.emplace(g.gapX, gaps.size());
      rightOf.push_back(byRight.emplace(g.rightX, gaps.size()));
      gaps.push_back(g);
    }
  }
  // Only gaps seen over enough rows join; one walk serves every gap (a pair
  // whose gap holds a kept gap's x is joined, then its new next is tried).
  std::multimap<double, size_t> kept;
  for (size_t i = 0; i < gaps.size(); ++i)
    if (!gaps[i].dropped && !young(gaps[i]))
      kept.emplace(gaps[i].gapX, i);
  if (kept.empty())
    return;
  // The joined tokens are forgotten together at the end (one walk over the
  // chains instead of one per join).
  std::unordered_map<Token*, Token*> joined;
  for (Token* h = first; h;) {
    if (D::IsGroupPair(h, tokens)) {
      Token* n = h->next;
      const double a = h->right, b = n->left;
      auto it = kept.lower_bound(std::min(a, b));
      if (it != kept.end() && it->first <= std::max(a, b) && MergeTokens(h, n, false, -1)) {
        h->next = n->next;
        if (n->next)
          n->next->prev = h;
        n->next = n->prev = nullptr;
        joined[n] = h;
        continue;
      }
    }
    h = h->next;
  }
  ForgetTokens(joined);
}

} // namespace WRT
} // namespace Brevanteclor
