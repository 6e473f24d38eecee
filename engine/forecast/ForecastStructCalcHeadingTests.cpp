// Token tests that tell a real column from text that only stands over two
// columns: a heading centred over a pair of columns, a heading repeated down
// the band, a column whose lines always pair with the column to its left,
// and columns whose tokens recur in another band.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/NumberRecognition.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace Brevanteclor {
namespace WRT {

namespace HeadingTestsDetail {

bool IsSelectedTextToken(const Token* t) { return t && t->selected && t->GetKind() == Token::Text; }

const std::u16string& TextOrEmpty(const Token* t) {
  static const std::u16string empty;
  return t && t->GetKind() == Token::Text ? t->AsText().GetText() : empty;
}

// The selected text tokens of a band by the whole point of their left
// edge: a repeat (left edges less than 1 pt apart) lies in the token's own
// bucket or a neighbouring one, so each lookup reads a few tokens instead
// of the page.
class RepeatIndex {
public:
  RepeatIndex(const Token* first, int top, int bottom) {
    for (const Token* p = first; p; p = p->next)
      if (IsSelectedTextToken(p) && top < p->lineY && p->lineY <= bottom) {
        int64_t key = 0;
        if (Key(p->left, key))
          m_buckets[key].push_back(p);
        else
          m_unkeyed.push_back(p);
      }
  }
  bool HasRepeat(const Token* t) const {
    for (const Token* p : m_unkeyed)
      if (ForecastStructCalc::IsSameTokenText(p, t))
        return true;
    int64_t key = 0;
    if (!Key(t->left, key))
      return false;
    for (int64_t k = key - 1; k <= key + 1; ++k) {
      const auto it = m_buckets.find(k);
      if (it == m_buckets.end())
        continue;
      for (const Token* p : it->second)
        if (ForecastStructCalc::IsSameTokenText(p, t))
          return true;
    }
    return false;
  }

private:
  static bool Key(float x, int64_t& key) {
    if (!std::isfinite(x) || std::fabs(x) > 1e15f)
      return false;
    key = static_cast<int64_t>(std::floor(x));
    return true;
  }
  std::unordered_map<int64_t, std::vector<const Token*>> m_buckets;
  std::vector<const Token*> m_unkeyed;
};

size_t LayoutSize(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights) {
  return std::min(lefts.size(), rights.size());
}

} // namespace HeadingTestsDetail

bool ForecastStructCalc::IsTwoColumnHeading(const Token* T, const std::vector<int32_t>& L,
                                            const std::vector<int32_t>& R, int top, int bottom) const {
  namespace D = HeadingTestsDetail;
  const size_t n = D::LayoutSize(L, R);
  if (!T || n < 2 || !T->next)
    return false;
  const int64_t tx0 = GridX(T->left), tx1 = GridX(T->right);
  int k = -1;
  for (size_t j = 0; j + 2 <= n; ++j)
    if (tx0 >= L[j] && R[j + 1] >= tx1)
      k = static_cast<int>(j);
  if (k < 0)
    return false;
  const size_t a = static_cast<size_t>(k), b = a + 1;
  int nL = 0, nR = 0, leftCount = 0, rightCount = 0;
  bool anyLeft = false, anyRight = false;
  int64_t leftStart = 0, leftEnd = 0, rightStart = 0, rightEnd = 0;
  for (const Token* q = T->next; q; q = q->next) {
    if (!D::IsSelectedTextToken(q) || q->lineY <= top || q->row <= T->row)
      continue;
    if (q->lineY > bottom || static_cast<int64_t>(q->row) > static_cast<int64_t>(T->row) + 10)
      break;
    const int64_t x0 = GridX(q->left), x1 = GridX(q->right);
    const int64_t tol = TokenStart(q) - x0;
    const int64_t mid = Half(x0 + x1);
    if (InRange(mid, L[a], R[a]))
      ++nL;
    if (InRange(mid, L[b], R[b]))
      ++nR;
    if (x0 + tol >= L[a] && R[a] >= x1) {
      ++leftCount;
      leftStart = anyLeft ? std::min(leftStart, x0) : x0;
      leftEnd = anyLeft ? std::max(leftEnd, x1) : x1;
      anyLeft = true;
    }
    if (x0 + tol >= L[b] && R[b] >= x1) {
      ++rightCount;
      rightStart = anyRight ? std::min(rightStart, x0) : x0;
      rightEnd = anyRight ? std::max(rightEnd, x1) : x1;
      anyRight = true;
    }
  }
  if (!anyLeft || !anyRight || !(leftStart < leftEnd && leftEnd < rightStart && rightStart < rightEnd))
    return false;
  if (leftCount <= 1 || rightCount <= 1)
    return false;
  const bool exact = nR == rightCount && nL == leftCount;
  const bool loose = leftCount != 2 && leftCount >= nL - 1 && rightCount != 2 && rightCount >= nR - 1;
  if (!exact && !loose)
    return false;
  if (InRange(Half(tx0 + tx1), leftEnd, rightStart))
    return true;
  return static_cast<double>(tx1 - tx0) > 0.8 * static_cast<double>(static_cast<int64_t>(R[b]) - L[a]);
}

bool ForecastStructCalc::IsRepeatedTwoColumnHeading(const Token* T, const std::vector<int32_t>& L,
                                                    const std::vector<int32_t>& R, int top, int bottom) const {
  namespace D = HeadingTestsDetail;
  if (!T)
    return false;
  const std::u16string& text = D::TextOrEmpty(T);
  for (const Token* p = FirstToken(); p; p = p->next) {
    if (p == T || !D::IsSelectedTextToken(p) || p->lineY <= top)
      continue;
    if (p->lineY > bottom)
      break;
    if (std::fabs(p->left - T->left) < 2 && std::fabs(p->right - T->right) < 2 && p->AsText().GetText() == text &&
        IsTwoColumnHeading(p, L, R, top, bottom))
      return true;
  }
  return false;
}

bool ForecastStructCalc::IsPairedColumnRun(const Token* T, const std::vector<int32_t>& L, const std::vector<int32_t>& R,
                                           int hi, int lo) const {
  namespace D = HeadingTestsDetail;
  const size_t n = D::LayoutSize(L, R);
  if (!T || n < 2)
    return false;
  const int64_t tx0 = GridX(T->left), tx1 = GridX(T->right);
  int k = -1;
  for (size_t j = 0; j + 2 <= n; ++j)
    if (tx0 >= L[j] && (j + 2 == n || tx1 < static_cast<int64_t>(L[j + 2]) - 2))
      k = static_cast<int>(j);
  if (k < 0)
    return false;
  const int64_t s = TokenStart(T);
  if (!(lo < s && s < hi))
    return false;
  const size_t a = static_cast<size_t>(k), b = a + 1;
  const Token* W = T;
  for (const Token* p = T->prev; p; p = p->prev) {
    if (!D::IsSelectedTextToken(p))
      continue;
    if (static_cast<int64_t>(T->row) - p->row > 5)
      break;
    W = p;
  }
  const int64_t back = static_cast<int64_t>(T->row) - W->row;
  const int64_t ahead = back < 5 ? 10 - back : 5;
  int count = 0;
  const Token* P = nullptr;
  for (const Token* r = W; r; r = r->next) {
    if (!r->selected || r->GetKind() != Token::Text)
      continue;
    if (static_cast<int64_t>(r->row) - T->row > ahead)
      break;
    // The token itself is never counted, but it is the left partner of the
    // token after it on its line (else its own line would end the run).
    if (r == T) {
      P = r;
      continue;
    }
    const int64_t C = TokenStart(r), Dx = GridX(r->right);
    if (InRange(C, L[b], R[b])) {
      if (!P || P->row != r->row || !InRange(TokenStart(P), L[a], R[a]))
        break;
      if (R[b] >= Dx)
        ++count;
    }
    P = r;
  }
  return count > 4;
}

bool ForecastStructCalc::IsSameTokenText(const Token* a, const Token* b) {
  if (!a || !b)
    return false;
  return std::fabs(a->left - b->left) < 1 && std::fabs(a->right - b->right) < 1 &&
         HeadingTestsDetail::TextOrEmpty(a) == HeadingTestsDetail::TextOrEmpty(b);
}

bool ForecastStructCalc::FindTokenRepeat(const Token* T, int top, int bottom) const {
  for (const Token* p = FirstToken(); p; p = p->next)
    if (HeadingTestsDetail::IsSelectedTextToken(p) && top < p->lineY && p->lineY <= bottom && IsSameTokenText(p, T))
      return true;
  return false;
}

bool ForecastStructCalc::ColumnTokensRecur(const std::vector<int32_t>& L, const std::vector<int32_t>& R, int k, int top,
                                           int bottom, int ownTop, int ownBottom, const Token* start) const {
  namespace D = HeadingTestsDetail;
  const size_t n = D::LayoutSize(L, R);
  if (k < 0 || static_cast<size_t>(k) >= n)
    return true;
  const int64_t f = L[static_cast<size_t>(k)], r = R[static_cast<size_t>(k)];
  std::unique_ptr<D::RepeatIndex> repeats;
  for (const Token* q = start ? start : FirstToken(); q; q = q->next) {
    if (!D::IsSelectedTextToken(q) || !(ownTop < q->lineY && q->lineY <= ownBottom))
      continue;
    const int64_t X0 = GridX(q->left), X1 = GridX(q->right), S = TokenStart(q);
    if (IsNumber(q->AsText().GetText(), true, 0, EuropNumbers)) {
      if (!InRange(f - 2, X0, X1) && !InRange(X0, f - 2, r))
        continue;
    } else if (!InRange(S, f - 2, r)) {
      continue;
    }
    int column = -1, filter = -1;
    const int set = LocateTokenColumn(q, column, filter, nullptr);
    bool recurs = false;
    if (set < 0 || column < 0) {
      if (!repeats)
        repeats.reset(new D::RepeatIndex(FirstToken(), top, bottom));
      recurs = repeats->HasRepeat(q);
    } else {
      recurs = FindTokenInColumn(q, top, bottom, set, column, 0, true);
    }
    if (!recurs)
      return false;
  }
  return true;
}

} // namespace WRT
} // namespace Brevanteclor
