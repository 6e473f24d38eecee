/*
 * Decides, for one column of a table under refinement, whether it stays, is split into several or
 * is joined with the column on its left, and edits the edge arrays to match. ApplyColumnRules
 * picks a split count from the sub-columns and header columns the analysis found, lays the new
 * columns out, and tests for a join only when no split came of it. RefineState carries the edges,
 * the header edges and the figures of the column before from one call to the next, so columns have
 * to be handled from left to right. Tokens found to be one cell are merged in the tokenizer's list
 * on the way.
 */
#include "engine/templates/CustEForecast.h"

#include "engine/options/Options.h"
#include "engine/templates/CustEForecastRefineState.h"
#include "engine/templates/CustEForecastTokens.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Brevanteclor {
namespace WRT {

using namespace CustEForecastTokens;

namespace {

// Columns after p move right by n places; the vectors keep their size.
void ShiftColumnsRight(CustEForecast::Edges& X1s, CustEForecast::Edges& X2s, int count, int p, int n) {
  // Runs from the last column down, so no edge is overwritten before it is copied. With count 4, p
  // 1 and n 2, column 3 goes to 5 and column 2 to 4; slots 2 and 3 keep old values until the
  // caller fills them. The caller also raises count and makes sure of the room.
  for (int c = count - 1; c > p; --c) {
    X1s[static_cast<size_t>(c + n)] = X1s[static_cast<size_t>(c)];
    X2s[static_cast<size_t>(c + n)] = X2s[static_cast<size_t>(c)];
  }
}

} // namespace

// Returns the index of the column to look at next, or -1 when the columns would not fit or the
// hint columns do not add up. The analysis must be that of column p as it stands now, and it is
// changed here. The const covers this object only: edges, counts and tokens do change.
int CustEForecast::ApplyColumnRules(RefineState& st, int p, ColumnAnalysis& a) const {
  const float colL = a.colLeft, colR = a.colRight;
  const int countBefore = st.count;
  auto insideX = [&](float x) { return x > colL - a.tol && x < colR - 1; };
  auto isNumberText = [&](const Token* t) {
    return t->GetKind() == Token::Text && IsNumber(t->AsText().GetText(), false, 0, europNumbers);
  };
  // After a split: the next column starts afresh, with this column's last
  // header token, and p moves past every column that p became.
  auto afterSplit = [&]() {
    // The -1 values fail each test on the column before in part 3, so the next column cannot be
    // joined back onto a fresh split. With p 2 and a count grown from 5 to 7, the result is 5.
    st.prevTokens = st.prevHeaderTokens = -1;
    st.prevLastHeader = a.lastHeader;
    return p + std::max(1, st.count - countBefore + 1);
  };
  const float F = a.F;
  int c = 0;
  bool gapSplit = false;

  // 1. The split decision.
  bool decided = false;
  if (a.s == 1 && a.t == 1) {
    bool goOn = false;
    // The first test holds when the tokens outside the header are numbers without exception: token
    // count less header tokens equals numbers.
    if (a.adjacentNumbers && a.m - a.k == a.numbers) {
      Edges tmpX1s(static_cast<size_t>(kMaxColumns), -1.0f), tmpX2s(static_cast<size_t>(kMaxColumns), -1.0f);
      int cnt = 0;
      // The trial fills temporary arrays, so the real edges stay untouched if it finds a single
      // column or too many.
      BuildColumns(a.minX1 - 1, a.maxX2 + 1, tmpX1s, tmpX2s, cnt, st.hX1s, st.hX2s, 0, st.headerLastRowNo,
                   st.headerRowCount, st.firstTableRow, st.lastRow, st.first, false);
      if (cnt > 1 && cnt + st.count <= kMaxColumns) {
        ShiftColumnsRight(st.X1s, st.X2s, st.count, p, cnt - 1);
        // Only the inner edges come from the trial, whose strip was cut to the tokens; the outer
        // ones stay colL and colR. With cnt 3, left edges are taken for parts 1 and 2, right edges
        // for parts 0 and 1.
        for (int i = 0; i < cnt; ++i) {
          if (i > 0)
            st.X1(p + i) = tmpX1s[static_cast<size_t>(i)];
          if (i + 1 < cnt)
            st.X2(p + i) = tmpX2s[static_cast<size_t>(i)];
        }
        st.X1(p) = colL;
        st.X2(p + cnt - 1) = colR;
        st.count += cnt - 1;
        return afterSplit();
      }
      // A trial that brought no split also rules out the wide split below; the column can still
      // reach the gap split.
      goOn = true;
    }
    if (!goOn && st.count <= kMaxColumns - 1 && F > 1 && F < a.maxX2 - a.minX2 && a.maxX1 - a.minX1 > 30 * F) {
      // Wide split: tokens far right of the column's left start a new column.
      float newLeft = a.maxX1, leftEnd = a.minX2;
      // With colL 50 and F 10, tokens starting beyond 250 go to the new column and the others
      // stay. The new left edge is the smallest start among the far ones, and the old column ends
      // at least 5 before it.
      for (Token* t = st.first; t; t = t->next) {
        if (!st.TakesPart(t) || !insideX(t->left))
          continue;
        if (t->left > colL + 20 * F)
          newLeft = std::min(newLeft, t->left);
        else
          leftEnd = std::max(leftEnd, t->right);
      }
      ShiftColumnsRight(st.X1s, st.X2s, st.count, p, 1);
      st.X1(p + 1) = newLeft;
      st.X2(p + 1) = colR;
      st.X2(p) = std::min(newLeft - 5, leftEnd);
      ++st.count;
      return afterSplit();
    }
  }
  if (!decided && a.s == 1 && a.t == 2 && a.U && a.W && (a.m - a.k == a.alignA || a.alignB == a.m - a.k)) {
    // Two stacked header cells over aligned data: one header column.
    RemoveColumnEdge(a.firstHeader, st.hX1s, st.hX2s, st.hCount);
    // From here the column counts as having one header column. Clearing U also keeps the join rule
    // for a lone token in part 3 from firing.
    a.t = 1;
    a.U = nullptr;
    c = 1;
    gapSplit = decided = true;
  }
  if (!decided && a.t == 2 && a.s == 3) {
    if (a.bestHits == 1) {
      for (Token* x = st.first; x && x->next; x = x->next) {
        Token* y = x->next;
        if (x->row != a.bestRow || y->row != a.bestRow || !IsSelectedText(x) || x->spanning || !insideX(x->left) ||
            !insideX(y->left))
          continue;
        // Only the first neighbouring pair in bestRow is tried. With firstTableRow 4 and lastRow
        // 24 the count must exceed 10; in a short table the floor of 6 decides.
        const int across =
            CountTokensAcrossGap(colL - a.tol, colR - 1, st.first, x->right, y->left, st.firstTableRow, st.lastRow);
        if (across > 6 && across > (st.lastRow - st.firstTableRow) / 2) {
          // The body runs across the gap, so the pair is one cell whether or
          // not its texts fit into one token.
          tokenizer->MergeWithNext(x);
          a.s = 2;
        }
        break;
      }
    }
    c = std::max(a.s, 2);
    a.t = 2;
    decided = true;
  }
  if (!decided) {
    c = std::max(a.s, a.t);
    gapSplit = c == 1;
  }
  if (gapSplit) {
    c = 1;
    // Compares the rightmost token start with the leftmost token end: with F 8, a start at 200 and
    // an end at 100 differ by 100, more than 80, so the column is split.
    if (a.anyExtent && a.maxX1 - a.minX2 > 10 * F) {
      // Gap split: the widest empty stretch of the column becomes an edge;
      // a set already full fails the pass like every other split.
      if (std::max(c, a.h) + st.count > kMaxColumns)
        return -1;
      ShiftColumnsRight(st.X1s, st.X2s, st.count, p, 1);
      st.X2(p) = a.minX2;
      st.X1(p + 1) = a.maxX1;
      st.X2(p + 1) = colR;
      ++st.count;
      // PlaceColumnEdge works on whole grid units, so the edges of every column, the new one
      // included, are scaled and truncated first. Only the two edges at the gap are read back; the
      // others keep their fractions.
      std::vector<int> lefts(static_cast<size_t>(st.count)), rights(static_cast<size_t>(st.count));
      for (int k = 0; k < st.count; ++k) {
        lefts[static_cast<size_t>(k)] = TruncToInt(static_cast<double>(st.X1(k)) * gridScale);
        rights[static_cast<size_t>(k)] = TruncToInt(static_cast<double>(st.X2(k)) * gridScale);
      }
      PlaceColumnEdge(st.first, st.bandTop, st.bandBottom, p, lefts, rights);
      const float g = static_cast<float>(gridScale);
      st.X1(p + 1) = static_cast<float>(lefts[static_cast<size_t>(p) + 1]) / g;
      // Needs the new left edge set just before. It leaves a gap of at most 2: with a left edge of
      // 200, a right edge of 150 becomes 198.
      st.X2(p) = std::max(st.X1(p + 1) - 2, static_cast<float>(rights[static_cast<size_t>(p)]) / g);
      return afterSplit();
    }
  }

  // 2. Applying the split count.
  if (st.ruleScore > 1 && a.s == 2 && a.bestHits < a.m && a.t <= 1) {
    // Pairs of tokens that always stand together in this column are one.
    const float lo = colL - 2, hi = colR;
    auto isPairHead = [&](const Token* x) {
      return st.TakesPart(x) && st.IsDataRow(x->row) && x->left >= lo && x->left < hi &&
             IsTokenInRowBetween(lo, hi, x->next, x->row);
    };
    // Heads are gathered before anything is merged, since merging changes the list being walked.
    // One pair without enough support cancels the merging for the whole column.
    std::vector<Token*> heads;
    bool ok = true;
    for (Token* x = st.first; x && ok; x = x->next) {
      if (!isPairHead(x))
        continue;
      const Token* y = x->next;
      int alike = 0;
      for (Token* z = st.first; z; z = z->next) {
        if (!st.TakesPart(z) || !st.IsDataRow(z->row) || !(z->left >= lo && z->left < hi))
          continue;
        if (IsTokenInRowBetween(lo, hi, z->next, x->row) || IsTokenInRowBetween(lo, hi, z->prev, x->row))
          continue;
        // A token supports the pair if its ends lie within 5 of the pair's outer ends. For a pair
        // from 100 to 160, a token from 103 to 157 counts; four are needed.
        if (std::fabs(z->left - x->left) < 5 && std::fabs(z->right - y->right) < 5)
          ++alike;
      }
      if (alike < 4)
        ok = false;
      else
        heads.push_back(x);
    }
    if (ok && !heads.empty()) {
      // A pair whose first token an earlier join took in (three words in a
      // row) joins onto the token that holds it now: the taken token is
      // deleted, and the pair is still one cell.
      std::vector<Token*> tails;
      // The second tokens are noted now because a merge changes next.
      tails.reserve(heads.size());
      for (Token* x : heads)
        tails.push_back(x->next);
      std::unordered_map<const Token*, Token*> heldBy;
      for (size_t i = 0; i < heads.size(); ++i) {
        Token* x = heads[i];
        // For words A, B, C the pairs are A-B and B-C. Once A has taken B, the second pair starts
        // from A, whose next is C. A taken token serves only as a lookup key and is not read.
        for (auto it = heldBy.find(x); it != heldBy.end(); it = heldBy.find(x))
          x = it->second;
        if (x->next != tails[i] || !tokenizer->MergeWithNext(x))
          continue;
        heldBy[tails[i]] = x;
      }
      a.s = a.t = c = 1;
    }
  }
  if (c < a.h && a.failedTwoWay < a.hintHits) {
    // The hint columns inside split the column.
    if (std::max(c, a.h) + st.count > kMaxColumns)
      return -1;
    const float oldRight = colR;
    ShiftColumnsRight(st.X1s, st.X2s, st.count, p, a.h - 1);
    st.X2(p + a.h - 1) = oldRight;
    const float g = static_cast<float>(gridScale);
    int found = 0;
    for (size_t k = 0; k < hintColX1s.size(); ++k) {
      // Hint edges are in grid units, so the column's edges are scaled up, with 1 unit of slack.
      // At a gridScale of 10, a column from 50 to 120 takes hints between 490 and 1210. The outer
      // edges of the column are kept; hints give only the inner ones.
      if (!((colL - 1) * g <= hintColX1s[k] && hintColX2s[k] <= (oldRight + 1) * g))
        continue;
      if (found < a.h) {
        if (found > 0)
          st.X1(p + found) = static_cast<float>(hintColX1s[k]) / g;
        if (found < a.h - 1)
          st.X2(p + found) = static_cast<float>(hintColX2s[k]) / g;
      }
      ++found;
    }
    // A failed pass's set is dropped by its callers: nothing moves back.
    if (found != a.h)
      return -1;
    st.count += a.h - 1;
    c = a.h;
  } else if (c > 1) {
    if (std::max(c, a.h) + st.count > kMaxColumns)
      return -1;
    ShiftColumnsRight(st.X1s, st.X2s, st.count, p, c - 1);
    st.X2(p + c - 1) = colR;
    st.count += c - 1;
    const int lastNew = p + c - 1;
    int f = p;
    if (a.s < a.t) {
      // The header columns lay the new columns out.
      int firstUsed = -1;
      bool reachedLast = false;
      // Header columns have to start right of this bound, so one belonging to the column before is
      // not used again.
      const float before = p == 0 ? colL - 2 : std::max(st.X2(p - 1), colL - 2);
      for (int hc = 0; hc < st.hCount && !reachedLast; ++hc) {
        const float hl = st.hX1s[static_cast<size_t>(hc)], hr = st.hX2s[static_cast<size_t>(hc)];
        bool used = hl > before && hr <= colR;
        if (!used)
          used = (p == 0 || hl > st.X2(p - 1)) && (lastNew + 1 >= st.count || hr < st.X1(lastNew + 1));
        if (!used)
          continue;
        if (firstUsed < 0)
          firstUsed = hc;
        // The first new column can only grow to the left. Later ones take the header's edge
        // outright, as their slots still hold values from before the shift.
        if (f > p || hl < st.X1(f))
          st.X1(f) = hl;
        if (f > 0 && !(hl > st.X2(f - 1)))
          st.X1(f) = std::min(st.X2(f) - 1, st.X2(f - 1) + 1);
        if (f == lastNew) {
          st.X2(f) = std::max(st.X2(f), hr);
          reachedLast = true;
        } else {
          st.X2(f) = hr;
          ++f;
        }
      }
      if (!reachedLast) {
        // Fewer header columns than new columns: the unfilled ones join the
        // last filled one, so no column keeps a stale edge.
        const int keep = std::max(p, f - 1);
        // With p 2, c 3 and one header column used, keep is 2: column 2 takes the right edge of
        // column 4, columns 4 and 3 are dropped, and c becomes 1. The column then goes on to the
        // join test as unsplit.
        st.X2(keep) = st.X2(lastNew);
        for (int k = lastNew; k > keep; --k) {
          for (int q = k; q + 1 < st.count; ++q) {
            st.X1(q) = st.X1(q + 1);
            st.X2(q) = st.X2(q + 1);
          }
          --st.count;
        }
        f = keep;
        c = keep - p + 1;
      }
      if (c >= 2) {
        // The edge after p moves right past numbers that cross it.
        int e = CountNumbersAcross(st.X2(p), st.X1(p + 1), st.first, st.firstTableRow, st.lastRow);
        const Token* winner = nullptr;
        for (Token* t = st.first; t; t = t->next) {
          if (!st.TakesPart(t) || !(t->left < st.X2(p) && t->right > st.X1(p + 1) && t->right < st.X2(p + 1) - 10) ||
              !isNumberText(t))
            continue;
          // Tries the edge at this number's right end: for an end at 112 and a next column from
          // 105, the gap tested is 112 to 117. Fewer crossings win; on a tie the smaller move
          // does.
          const float r = t->right;
          const int e2 = CountNumbersAcross(r, std::max(r + 5, st.X1(p + 1)), st.first, st.firstTableRow, st.lastRow);
          if (e2 < e || (e2 == e && winner && winner->right > r && r > st.X2(p))) {
            e = e2;
            winner = t;
          }
        }
        if (winner && winner->right > st.X2(p) + 0.1f) {
          st.X2(p) = winner->right;
          st.X1(p + 1) = std::max(winner->right + 5, st.X1(p + 1));
        }
      }
      bool threeWay = false, anyStacked = false;
      if (c == 3 && a.t == 3 && a.s == 2 && firstUsed > 0) {
        int u = 0, v = 0;
        for (Token* t = st.first; t; t = t->next) {
          if (!st.TakesPart(t) || !st.IsDataRow(t->row))
            continue;
          // Tokens starting past four fifths of the middle column are counted in u: for 100 to
          // 200, past 180. Those ending inside the third column are counted in v. No such starts
          // but many such ends mean that the data runs from the middle column into the third.
          if (t->left > 0.2f * st.X1(p + 1) + 0.8f * st.X2(p + 1) && t->left < st.X2(p + 2) - 1)
            ++u;
          if (t->right > st.X2(p + 1) && t->right < st.X2(p + 2) - 1)
            ++v;
        }
        if (u == 0 && v >= 9 && (a.m - a.bestHits) / 2 < v) {
          // The edge goes from both the table and the header set, so the two stay in step, and the
          // layout is redone from the two sub-columns.
          RemoveColumnEdge(p + 1, st.X1s, st.X2s, st.count);
          RemoveColumnEdge(firstUsed + 1, st.hX1s, st.hX2s, st.hCount);
          f = p;
          AlignNumberColumns(st.first, st.X1s, st.X2s, st.count, a.subLefts, colL, colR, a.tol, a.subRights, a.bestRow,
                             2, p, f, st.firstTableRow, st.bandTop, st.lastRow);
          FindBestSplitX(st.X1s, st.X2s, st.count, p, f, st.firstTableRow, st.lastRow, st.first);
          const int upTo = std::min(f, kMaxColumns - 1);
          const float xFrom = st.X1(p), xTo = st.X2(std::min(upTo, st.count - 1));
          for (int col = p; col <= upTo && col < st.count; ++col)
            anyStacked |= SplitColumnByStackedTokens(xFrom, xTo, st.X1s, st.X2s, st.count, st.first, col,
                                                     st.headerLastRowNo + 1, st.lastRow);
          c = 2;
          threeWay = true;
        }
      }
      // The best split is searched again afterwards, unless the three-way case has just done so
      // and no stacked split followed.
      SplitColumnsAtTokenPairs(st.first, st.X1s, st.X2s, st.count, f, p, st.firstTableRow, st.lastRow);
      if (!threeWay || anyStacked)
        FindBestSplitX(st.X1s, st.X2s, st.count, p, f, st.firstTableRow, st.lastRow, st.first);
    } else {
      // The sub-columns lay the new columns out.
      AlignNumberColumns(st.first, st.X1s, st.X2s, st.count, a.subLefts, colL, colR, a.tol, a.subRights, a.bestRow, a.s,
                         p, f, st.firstTableRow, st.bandTop, st.lastRow);
      FindBestSplitX(st.X1s, st.X2s, st.count, p, f, st.firstTableRow, st.lastRow, st.first);
      const int upTo = std::min(f, kMaxColumns - 1);
      if (upTo >= p) {
        const float xFrom = st.X1(p), xTo = st.X2(std::min(upTo, st.count - 1));
        bool anyStacked = false;
        // The |= does not short-circuit, so each column is tried even after one has split. The
        // bounds were taken before the loop and stay the same throughout.
        for (int col = p; col <= upTo && col < st.count; ++col)
          anyStacked |= SplitColumnByStackedTokens(xFrom, xTo, st.X1s, st.X2s, st.count, st.first, col,
                                                   st.firstTableRow, st.lastRow);
        if (anyStacked)
          FindBestSplitX(st.X1s, st.X2s, st.count, p, f, st.firstTableRow, st.lastRow, st.first);
      }
    }
  }
  // The step is measured from st.count, not from c, because the helpers above may have changed the
  // number of columns.
  if (c > 1)
    return afterSplit();

  // 3. Joining with the left neighbour.
  bool wanted = false;
  // Needs at least three rows below the header, and a left neighbour, as p - 1 is used as an index
  // throughout.
  if (st.headerLastRowNo + 2 < st.lastRow && p > 0) {
    if (a.t == 0) {
      if (st.prevTokens >= 1 && st.prevTokens == st.prevHeaderTokens) {
        wanted = st.X1(p) - st.X2(p - 1) < 2 * FontSizeOf(st.first) && a.spacing > 0.7;
      } else if (st.prevTokens == 3 && st.prevHeaderTokens == 2) {
        int above = 0;
        // Half the gap at most, so that tokens of column p - 2 are not counted; column 0 has no
        // such neighbour.
        const float tolBefore = p == 1 ? 2.0f : std::min(2.0f, (st.X1(p - 1) - st.X2(p - 2)) / 2);
        for (Token* t = st.first; t; t = t->next)
          if (st.TakesPart(t) && t->row == st.headerLastRowNo - st.headerRowCount &&
              t->left > st.X1(p - 1) - tolBefore && t->left < st.X2(p - 1) - 1)
            ++above;
        wanted = above == 1;
      }
    }
    if (st.headerRowCount == 2) {
      if (a.j == 0 && st.prevUpperTokens == 1 && st.prevTokens == 1) {
        wanted = wanted || a.m > 2;
      } else if (a.m == 1 && a.U) {
        const Token* Y = a.U->next;
        const bool hasNext = p + 1 < st.count;
        const float r = hasNext ? st.X2(p + 1) : 0;
        const float room = colL - st.X1(p - 1);
        // A narrow lone token far from both sides is left alone. With a width of 20, the previous
        // column must start, and the next one end, more than 100 away.
        const bool undecided = room > 5 * (colR - colL) && hasNext && room > 5 * (r - colR) && Y &&
                               Y->GetKind() == Token::Text && Y->row > a.U->row;
        if (!undecided && st.prevUpperTokens == 0 && st.prevTokens >= 1) {
          // A missing next column is one the token after U does not pass.
          const bool passes = hasNext && Y && Y->left > r;
          if (!passes) {
            wanted = true;
            // Skips the font test below; if a drawn line then blocks the join, the next column
            // finds no header token here to compare with.
            a.lastHeader = nullptr;
          }
        }
      }
    }
    const Token* H = a.lastHeader;
    const Token* G = st.prevLastHeader;
    if (st.mergeWeak && a.t == 1 && st.prevHeaderTokens == 1 && (a.m == 1 || st.prevTokens == 1) && H && G &&
        H->row == G->row && H->GetKind() == Token::Text && G->GetKind() == Token::Text) {
      const double hf = FontSizeOf(H), gf = FontSizeOf(G);
      const FontIDs& hIDs = H->AsText().GetFontIDs();
      const FontIDs& gIDs = G->AsText().GetFontIDs();
      // Sizes 10 and 10.5 pass, as 0.5 is below 1, if the gap is under 10. The empty checks must
      // come before the indexing.
      if (0.1 * hf > std::fabs(hf - gf) && hf > H->left - G->right && !hIDs.empty() && !gIDs.empty() &&
          hIDs[0] == gIDs[0]) {
        a.lastHeader = nullptr;
        wanted = true;
      }
    }
  }
  if (wanted) {
    // A long drawn vertical line in the gap keeps the columns apart.
    const int minLen = TruncToInt(options->GetVertGraphicLineMinLen());
    bool ruled = false;
    for (const GraphicLine& g : tokenizer->vLines)
      if (g.pos >= st.X2(p - 1) && g.pos <= st.X1(p) && TruncToInt(std::fabs(g.to - g.from)) > minLen) {
        ruled = true;
        break;
      }
    if (!ruled) {
      // Later columns move down one place, so p is already the next one. The reset counts keep the
      // next column from joining onto this pair.
      RemoveColumnEdge(p - 1, st.X1s, st.X2s, st.count);
      st.prevTokens = st.prevHeaderTokens = -1;
      return p;
    }
  }
  st.prevTokens = a.m;
  st.prevHeaderTokens = a.k;
  st.prevUpperTokens = a.j;
  st.prevLastHeader = a.lastHeader;
  return p + 1;
}

} // namespace WRT
} // namespace Brevanteclor
