// White space that runs down through several lines of a table, passing
// through blanks inside tokens (a table set with single spaces between its
// columns): the tokens are split there so each side lands in its column.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/options/Options.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace GlyphGapsDetail {

// Token visits of one call before no further channel is traced: a page of
// a hundred thousand glyphs must not make the walks quadratic without end.
const int64_t kVisitBudget = 4000000;

bool IsWord(const Token* t) {
  return t && t->selected && t->GetKind() == Token::Text && !t->AsText().GetText().empty();
}

// The channel between right edge r and left edge l (grid units).
struct Channel {
  int32_t r = 0, l = 0;
  double middle = 0;
  double G = 10;
};

// Characters k - 1 and k of the token stand on either side of the
// channel (never the first pair); 0 when no pair does.
bool Straddles(const Channel& c, const XPoses& xs, size_t k) {
  const double a = c.G * xs[k - 1], b = c.G * xs[k];
  return (a >= c.r && c.l >= b) || (a < c.middle && c.middle < b);
}

size_t FirstStraddlingPair(const Channel& c, const TextToken& t) {
  const XPoses& xs = t.GetXPoses();
  for (size_t k = 2; k < xs.size(); ++k)
    if (Straddles(c, xs, k))
      return k;
  return 0;
}

} // namespace GlyphGapsDetail

void ForecastStructCalc::InsertUniqueKey(int32_t key, Token* token, std::vector<int32_t>& keys,
                                         std::vector<Token*>& tokens) {
  const auto at = std::lower_bound(keys.begin(), keys.end(), key);
  if (at != keys.end() && *at == key)
    return;
  const std::ptrdiff_t i = at - keys.begin();
  keys.insert(at, key);
  tokens.insert(tokens.begin() + std::min<std::ptrdiff_t>(i, static_cast<std::ptrdiff_t>(tokens.size())), token);
}

void ForecastStructCalc::SplitTokensAtGlyphGaps(int top, int bottom, const std::vector<ColumnData>& sets,
                                                const std::vector<TableSegment>& segments) {
  namespace D = GlyphGapsDetail;
  const double G = GridUnitsPerPoint;
  std::vector<int32_t> lefts, rights;
  std::vector<Token*> leftTokens, rightTokens;
  for (Token* t = FirstToken(); t; t = t->next)
    if (D::IsWord(t)) {
      InsertUniqueKey(GridX(t->left), t, lefts, leftTokens);
      InsertUniqueKey(GridX(t->right), t, rights, rightTokens);
    }
  if (lefts.size() < 3 || rights.size() < 3)
    return;
  const int page = PageNumber();
  int c0 = 0;
  for (size_t i = 0; i < segments.size(); ++i)
    if (segments[i].PageNo == page) {
      c0 = static_cast<int>(i);
      break;
    }
  const int64_t minRows =
      SourceOptions ? static_cast<int64_t>(SourceOptions->GetNumOfRowsForGlyphGap()) : 15;
  int64_t visits = 0;
  auto inBand = [&](int y) {
    for (const TableSegment& b : Bands)
      if (b.PageNo == page && InRange(y, b.Top, b.Bottom))
        return true;
    return false;
  };
  auto step = [&](Token* t, bool down) {
    for (t = down ? t->next : t->prev; t && !D::IsWord(t); t = down ? t->next : t->prev)
      ++visits;
    ++visits;
    return t;
  };

  size_t li = 0;
  for (size_t ri = 0; ri < rights.size() && visits < D::kVisitBudget; ++ri) {
    const int32_t r = rights[ri];
    Token* const Tr = rightTokens[ri];
    while (li < lefts.size() && lefts[li] < r)
      ++li;
    if (li == lefts.size())
      break;
    const int32_t l = lefts[li];
    const double size = Tr->AsText().fontSize;
    if (static_cast<int64_t>(l) - r > static_cast<int64_t>(G * size))
      continue;
    D::Channel ch;
    ch.r = r;
    ch.l = l;
    ch.middle = (static_cast<double>(r) + l) * 0.5;
    ch.G = G;

    // Trace the channel down, then up, from Tr's line.
    ColumnData working;
    int passLines = 0, blocked = 0;
    int topLine = Tr->row, bottomLine = Tr->row;
    for (const bool down : {true, false}) {
      int handled = Tr->row;
      const Token* prevFirst = Tr;
      int cursor = c0;
      Token* t = Tr;
      while (visits < D::kVisitBudget) {
        do
          t = step(t, down);
        while (t && t->row == handled);
        if (!t)
          break;
        Token* const first = t;
        if (!(top + 1 <= first->lineY && first->lineY <= bottom - 1) ||
            std::abs(static_cast<double>(first->lineY) - prevFirst->lineY) > 4 * size)
          break;
        // The line's tokens up to the channel: they end before it (near),
        // cross it (spanning) or lie beyond it (far).
        bool passing = false, goesOn = true;
        Token* cur = first;
        while (true) {
          const bool nearSide = down ? G * cur->right <= l : G * cur->left >= r;
          if (nearSide) {
            Token* nx = step(cur, down);
            if (nx && nx->row == cur->row) {
              if (down ? G * nx->left <= r : G * nx->right >= l) {
                cur = nx;
                continue;
              }
              const double gap = down ? G * (nx->left - cur->right) : G * (cur->left - nx->right);
              if (gap < 1.5 * G * cur->AsText().fontSize)
                ++blocked;
            }
            break;
          }
          if (down ? G * cur->left < r : G * cur->right > l) {
            const TextToken& text = cur->AsText();
            const size_t k = D::FirstStraddlingPair(ch, text);
            if (k == 0 || k - 1 >= text.GetText().size() || text.GetText()[k - 1] != u' ')
              goesOn = false;
            else
              passing = true;
            break;
          }
          goesOn = cur == first;
          break;
        }
        if (!goesOn)
          break;
        const int y = first->lineY;
        // The channel belongs to one table: its lines stay out of bands and
        // inside segments whose sets agree with each other.
        if (inBand(y))
          break;
        const int at = FindSegmentFromFirstLine(down ? cursor : c0, page, y, segments);
        if (at < 0)
          break;
        const int s = segments[static_cast<size_t>(at)].ColSet;
        if (s < 0 || static_cast<size_t>(s) >= sets.size())
          break;
        if (working.Count() > 0) {
          ColumnData a = working, b = sets[static_cast<size_t>(s)];
          if (!MatchColSets(12, a, b, 2, false))
            break;
        }
        working = sets[static_cast<size_t>(s)];
        if (down)
          cursor = at;
        if (passing)
          ++passLines;
        topLine = std::min(topLine, first->row);
        bottomLine = std::max(bottomLine, first->row);
        handled = cur->row;
        prevFirst = first;
        t = cur;
      }
    }

    if (static_cast<int64_t>(bottomLine) - topLine < minRows || passLines == 0 || blocked > 2)
      continue;
    const Token* lt = leftTokens[li];
    bool reachesL = InRange(lt->row, topLine, bottomLine);
    for (const Token* t = FirstToken(); t && !reachesL; t = t->next)
      reachesL = D::IsWord(t) && InRange(t->row, topLine, bottomLine) && GridX(t->left) == l;
    if (!reachesL)
      continue;
    // Split each token of those lines that spans the channel at its first
    // blank there wider than the tolerance.
    for (Token* t = FirstToken(); t; t = t->next) {
      ++visits;
      if (!D::IsWord(t) || !InRange(t->row, topLine, bottomLine) || !(G * t->left < r && G * t->right > l))
        continue;
      TextToken& text = t->AsText();
      const XPoses& xs = text.GetXPoses();
      const std::u16string& chars = text.GetText();
      for (size_t k = 2; k < xs.size() && k - 1 < chars.size(); ++k) {
        if (!D::Straddles(ch, xs, k) || chars[k - 1] != u' ' || !(G * (xs[k] - xs[k - 1]) > XTolerance))
          continue;
        if (xs[k - 1] > 0 && SourceTokenizer->IsXInsideToken(t, false, xs[k - 1])) {
          // Neither side keeps the blanks at the cut while the split token
          // keeps two characters.
          while (text.GetText().size() >= 2 && text.GetText().back() == u' ')
            text.RemoveCharBack();
          Token* after = t->next;
          if (after && after->GetKind() == Token::Text) {
            TextToken& rest = after->AsText();
            bool trimmed = false;
            while (text.GetText().size() >= 2 && !rest.GetText().empty() && rest.GetText().front() == u' ') {
              rest.RemoveCharFront();
              trimmed = true;
            }
            if (trimmed && !rest.GetText().empty())
              rest.left = rest.GetXPoses().front();
          }
        }
        break;
      }
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
