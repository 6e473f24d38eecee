/*
 * Lays out a run of number columns in steps that each start from the edges the step before left,
 * so their order cannot be changed. Edges handed in come first, a later row richer in numbers may
 * replace them, lower numbers then widen them, tokens standing in a gap get columns of their own,
 * and a last pass smooths the gaps. The running index and count grow together when a column is put
 * in. The token list must be ordered by row: a row's tokens are collected until the row number
 * changes.
 */
#include "engine/templates/CustEForecast.h"

#include "engine/templates/CustEForecastTokens.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

using namespace CustEForecastTokens;

namespace {

bool IsNumberToken(const Token* t) { return t->GetKind() == Token::Text && t->AsText().isNumber; }

// The next text token of t's row, passing over controls and pictures.
const Token* NextTextOnRow(const Token* t) {
  for (const Token* n = t->next; n && n->row == t->row; n = n->next)
    if (n->GetKind() == Token::Text)
      return n;
  return nullptr;
}

} // namespace

void CustEForecast::AlignNumberColumns(Token* firstToken, Edges& X1s, Edges& X2s, int& count, const Edges& givenLefts,
                                       float xFrom, float xTo, float tol, const Edges& givenRights, int rowNo, int n,
                                       int start, int& index, int rowFrom, int rowPosMin, int rowTo) const {
  const int size = static_cast<int>(std::min(X1s.size(), X2s.size()));
  // n is cut to the edges handed in; a run that does not fit behind start changes nothing, which
  // keeps the unchecked accessors inside the vectors.
  n = std::min<int>({n, static_cast<int>(givenLefts.size()), static_cast<int>(givenRights.size())});
  if (n < 1 || start < 0 || index < 0 || start + n > size)
    return;
  auto X1 = [&](int c) -> float& { return X1s[static_cast<size_t>(c)]; };
  auto X2 = [&](int c) -> float& { return X2s[static_cast<size_t>(c)]; };
  const float margin = 2.0f / static_cast<float>(gridScale);
  auto takes = [&](const Token* t) { return IsSelectedText(t) && t->row >= rowFrom && t->row <= rowTo; };
  auto inSpan = [&](const Token* t) { return t->left >= xFrom - tol && HitPointX(t) <= xTo; };

  // 1. The numbers of the given row.
  int h = 0;
  for (Token* t = firstToken; t; t = t->next)
    if (takes(t) && t->row == rowNo && !t->spanning && inSpan(t) && IsNumberToken(t))
      ++h;

  // 2. The given edges.
  const int index0 = index;
  for (int i = 0; i < n; ++i) {
    const int k = index0 + i;
    if (k >= size)
      break;
    // The left edge of column start and the right edge of column start + n - 1 stay as they are.
    // With start and index 4 and n 3, the loop sets X1 of 5 and 6, X2 of 4 and 5, and ends with
    // index 6.
    if (k > start)
      X1(k) = givenLefts[static_cast<size_t>(i)];
    if (k >= start + n - 1)
      break;
    X2(k) = givenRights[static_cast<size_t>(i)];
    index = k + 1;
  }

  // 3. A later row of exactly n tokens with more numbers lays the columns out.
  if (h < n) {
    int best = h;
    std::vector<float> lefts, rights;
    int row = -1, numbers = 0;
    bool overflow = false;
    auto finish = [&]() {
      // best starts at the count of the given row and rises with each row taken, so a tie keeps
      // the earlier layout. The row must hold exactly n tokens, though not all need be numbers.
      if (row < 0 || overflow || static_cast<int>(lefts.size()) != n || numbers <= best)
        return;
      best = numbers;
      for (int i = 0; i < n; ++i) {
        const int c = start + i;
        if (c > 0)
          X1(c) = lefts[static_cast<size_t>(i)];
        if (c < index)
          X2(c) = rights[static_cast<size_t>(i)];
      }
    };
    for (Token* t = firstToken; t; t = t->next) {
      if (!takes(t) || t->row <= rowNo || !inSpan(t))
        continue;
      if (t->row != row) {
        finish();
        row = t->row;
        lefts.clear();
        rights.clear();
        numbers = 0;
        overflow = false;
      }
      // A row of more tokens than columns can never be the one: stop
      // collecting it rather than grow without bound.
      if (static_cast<int>(lefts.size()) >= kMaxColumns) {
        overflow = true;
        continue;
      }
      lefts.push_back(t->left);
      rights.push_back(std::min(t->right, xTo));
      if (IsNumberToken(t))
        ++numbers;
    }
    finish();
  }

  // 4. Numbers below rowPosMin widen the columns they reach into.
  const int e = std::min(std::min(index, kMaxColumns - 1), size - 1);
  for (Token* t = firstToken; t; t = t->next) {
    if (!IsSelectedText(t) || t->row < rowFrom || !IsNumberToken(t))
      continue;
    if (t->row > rowTo)
      break;
    if (!(t->lineY > rowPosMin))
      continue;
    const float P = HitPointX(t);
    for (int c = start; c <= e; ++c) {
      const bool leftIn = X1(c) > P && X1(c) < t->right;
      const bool rightIn = X2(c) >= P && X2(c) < t->right;
      if (!leftIn && !rightIn)
        continue;
      // Past the first column, the left edge follows the token's left, but no further than halfway
      // between the neighbour's right edge and the hit point: 100 and 106 give 103, so a token
      // starting at 101 moves the edge to 103.
      if (X1(c) > P) {
        if (c == 0)
          X1(c) = t->left;
        else if (c == start && P > X2(c - 1) + margin)
          X1(c) = std::max(X2(c - 1) + margin, t->left);
        else if (X2(c - 1) + margin < P - margin)
          X1(c) = std::max(t->left, (X2(c - 1) + P) / 2);
      }
      if (t->right > X2(c) && c < e)
        X2(c) = std::min(X1(c + 1) - margin, t->right);
    }
  }

  // 5. A token between two columns whose row goes on into the right one
  // becomes a column of its own.
  auto insertColumn = [&](int j, float left, float right) {
    // The vectors keep their length. The entry dropped at the end is an unused one, since columns
    // are inserted only while count is below the size.
    X1s.insert(X1s.begin() + j, left);
    X2s.insert(X2s.begin() + j, right);
    X1s.pop_back();
    X2s.pop_back();
    ++index;
    ++count;
  };
  // An insertion moves the columns behind it, so the search starts again from the first pair. It
  // ends because each restart has raised count, and a full set inserts nothing.
  for (bool again = true; again;) {
    again = false;
    for (int j = start + 1; j <= std::min(index, kMaxColumns - 1) && j < size && !again; ++j) {
      const Token* examined = nullptr;
      for (Token* T = firstToken; T && !again; T = T->next) {
        if (!takes(T))
          continue;
        // The token standing before the one this walk looked at last.
        const Token* H = examined ? examined->prev : nullptr;
        examined = T;
        const float P = HitPointX(T);
        if (!(P >= X2(j - 1) + 0.1f && P <= X1(j) - 0.1f))
          continue;
        const Token* N = NextTextOnRow(T);
        if (!N)
          continue;
        const float PN = HitPointX(N);
        if (!(PN >= X1(j) && PN <= X2(j)))
          continue;
        const float fs = static_cast<float>(FontSizeOf(T));
        // A full set takes no further column.
        const bool full = count >= std::min(size, kMaxColumns);
        if (H && H->row == T->row && index <= kMaxColumns - 2 && HitPointX(H) >= X1(j - 1) &&
            HitPointX(H) <= X2(j - 1)) {
          const float newLeft = std::max(T->left, X2(j - 1) + 1);
          const float newRight = std::min(X1(j) - 1, T->right);
          // A number running on into column j: that column starts after it,
          // the new column keeps its right edge.
          if (IsNumberToken(T) && T->right - 0.1f > newRight) {
            // A number that comes within one font size of column j's right edge fills that column,
            // so the column is stretched left over it instead of a new one being made.
            if (T->right >= X2(j) - fs) {
              X1(j) = newLeft;
              continue;
            }
            X1(j) = T->right + 1;
          }
          if (newRight <= newLeft || full)
            continue;
          insertColumn(j, newLeft, newRight);
          again = true;
        } else if (IsNumberToken(T) && T->left > X2(j - 1) + 1) {
          float K = X1(j) - 1;
          if (T->right > X1(j)) {
            // A number running into column j pushes that column's left edge: behind the number if
            // the column has no other token, otherwise to just before the leftmost hit point M.
            // With M at 150, column j starts at 149 and the new column ends at 148 at most.
            bool anyInJ = false;
            float M = 0;
            for (Token* u = firstToken; u; u = u->next) {
              if (u == T || !takes(u))
                continue;
              const float Pu = HitPointX(u);
              if (Pu >= X1(j) && Pu <= X2(j)) {
                M = anyInJ ? std::min(M, Pu) : Pu;
                anyInJ = true;
              }
            }
            if (!anyInJ && T->right < X2(j) - fs / 2) {
              X1(j) = T->right + 1;
              K = T->right;
            } else if (anyInJ && X1(j) < M - 1 && X2(j) - fs / 2 > M) {
              X1(j) = M - 1;
              K = M - 2;
            }
          }
          const float newRight = std::min(K, T->right);
          if (newRight <= T->left || full)
            continue;
          insertColumn(j, T->left, newRight);
          again = true;
        }
      }
    }
  }

  // 6. Smoothing of the edges on copies, kept only when the columns stay apart.
  const int last = std::min(std::min(index, kMaxColumns - 1), size - 1);
  if (last < start)
    return;
  Edges L(X1s.begin(), X1s.begin() + last + 1), R(X2s.begin(), X2s.begin() + last + 1);
  for (int k = start; k <= last; ++k) {
    const size_t kk = static_cast<size_t>(k);
    const Token* H = nullptr;
    for (Token* t = firstToken; t; t = t->next) {
      if (!takes(t))
        continue;
      if ((k < last && t->left > L[kk + 1]) || (k >= 1 && t->right < R[kk - 1]))
        continue;
      const float P = HitPointX(t);
      if (k == 0) {
        L[0] = std::min(L[0], t->left);
      } else {
        // A token in the gap goes to column k if its left neighbour is in column k - 1, to column
        // k - 1 if its right neighbour is in column k, and otherwise to the nearer side. For a gap
        // from 100 to 140, a hit point of 108 and a right edge of 130 move R to min(114, 119, 130,
        // 118) = 114.
        const float mid = (R[kk - 1] + L[kk]) / 2;
        const bool inGap = P > R[kk - 1] && P < L[kk];
        const Token* N = NextTextOnRow(t);
        const bool hLeft = H && H->row == t->row && HitPointX(H) >= L[kk - 1] && HitPointX(H) <= R[kk - 1];
        const bool nRight = N && HitPointX(N) >= L[kk] && HitPointX(N) <= R[kk];
        if (inGap && hLeft) {
          L[kk] = std::max(std::min(t->left, L[kk]), R[kk - 1] + 1);
        } else if (inGap && nRight) {
          const float U = IsNumberToken(t) ? std::min(L[kk] - 1, std::max(R[kk - 1], t->right))
                                           : std::min(mid - 1, std::max(R[kk - 1], t->right));
          R[kk - 1] = std::max(U, P + 1);
        } else if (inGap && P < mid) {
          R[kk - 1] = std::min({(P + mid) / 2, mid - 1, t->right, P + 10});
        } else if (inGap) {
          L[kk] = std::max({(P + mid) / 2, P - 10, mid + 1, t->left});
        }
      }
      H = t;
    }
  }
  // One pair that touches or crosses discards the whole smoothing, and X1s and X2s keep the edges
  // of step 5.
  for (int k = std::max(start, 1); k <= last; ++k)
    if (!(R[static_cast<size_t>(k) - 1] < L[static_cast<size_t>(k)]))
      return;
  for (int k = start; k <= last; ++k)
    X1(k) = L[static_cast<size_t>(k)];
  // Starts one column earlier than the lefts because the gap before column start can move the
  // right edge of column start - 1. The right edge of the last column is not smoothed.
  for (int k = std::max(start - 1, 0); k < last; ++k)
    X2(k) = R[static_cast<size_t>(k)];
}

} // namespace WRT
} // namespace Brevanteclor
