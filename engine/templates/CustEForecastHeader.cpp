/*
 * Finds the column edges of a table header by walking the token list row by row and merging each
 * row of intervals with the one above it. The lambdas of the search share its local state: tokens
 * build the current row C, the first token of a later row closes it, and the merge of P and C in
 * ML and MR is recorded when it beats the best result so far. The walk stops once the first row
 * that looks like data has been closed. Refinement steps then correct a recorded two-row header
 * from ruling lines and nearby tokens. Their order matters, because a step may turn the header
 * into a single row and so switch off later ones.
 */
#include "engine/templates/CustEForecast.h"

#include "engine/options/Options.h"
#include "engine/templates/CustEForecastTokens.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

using namespace CustEForecastTokens;

namespace {

// Intervals of one row with the token that opened each.
struct Intervals {
  // Only the first count entries of these parallel vectors are valid. A row is emptied by setting
  // count to 0, so old values stay behind and must not be read. The token pointers are borrowed
  // from the token list.
  std::vector<float> L, R;
  std::vector<Token*> tok;
  std::vector<bool> numeric;
  int count = 0;
  Intervals()
      : L(CustEForecast::kMaxColumns), R(CustEForecast::kMaxColumns), tok(CustEForecast::kMaxColumns, nullptr),
        numeric(256, false) {}
};

// The second x position is where the second character starts, so its distance from the left edge
// is the width of the first. A token with fewer than two positions counts as one character as wide
// as the token.
float FirstCharWidth(const TextToken& t) {
  const XPoses& xs = t.GetXPoses();
  return xs.size() > 1 ? xs[1] - t.left : t.right - t.left;
}

float LastCharWidth(const TextToken& t) {
  const XPoses& xs = t.GetXPoses();
  return xs.size() > 1 ? t.right - xs.back() : t.right - t.left;
}

} // namespace

// Returns false when a row or a merge reaches the limit of kMaxColumns - 1 intervals, and the
// outputs may then be half filled. Finding no header is not a failure: the result is true with
// headerColCount 0, and headerLastRowNo and headerRowCount keep what the caller passed in, so test
// headerColCount first.
bool CustEForecast::FindHeaderColumns(Token* firstToken, Edges& headerColX1s, Edges& headerColX2s, int& headerColCount,
                                      int& headerLastRowNo, int& headerRowCount, int& maxRowIntervals, int bandTop,
                                      int bandBottom, int headerRowIntervalCounts[2]) const {
  headerColCount = 0;
  maxRowIntervals = 0;
  // Sorting comes first because the search for lineIndex stops at the first line below a token,
  // which is right only for lines ordered by position.
  tokenizer->SortHLines();
  const std::vector<GraphicLine>& hLines = tokenizer->hLines;
  // A negative bandBottom switches the band off, and tokens at any height take part.
  const bool band = bandBottom >= 0;
  const size_t kMax = static_cast<size_t>(kMaxColumns);
  // Callers may pass short or empty vectors. Larger ones are not cut down, so only the first
  // headerColCount entries carry results.
  if (headerColX1s.size() < kMax)
    headerColX1s.resize(kMax, 0.0f);
  if (headerColX2s.size() < kMax)
    headerColX2s.resize(kMax, 0.0f);

  Intervals P, C;
  Edges ML(kMax), MR(kMax);
  int m = 0;
  int curRow = -1;
  int amounts = 0, dates = 0;
  int firstDataRow = -1;
  float minLeft = 1e30f, maxRight = -1e30f;
  double rowFont = 0, prevRowFont = 0;
  int rowPos = 0, prevRowPos = 0;
  bool overlap = false;
  size_t lineIndex = hLines.size();
  int recU = 0, recL = 0, recWidth = 0, recUpperPos = 0;
  double recFont = 0;
  bool failed = false;

  auto inBand = [&](const Token* t) { return !band || IsInRange(t->lineY, bandTop - 1, bandBottom); };
  // Tells how much the current row looks like data. The counters are reset only after closeRow has
  // run, so inside closeRow they still describe the row being closed.
  auto weight = [&]() { return amounts + dates; };

  // Merge of the previous and the current row into M; false when abandoned.
  auto merge = [&]() -> bool {
    m = 0;
    // Right end of the last merged column. An interval that starts at or before it has already
    // given its left part to that column.
    float last = -1;
    int p = 0, c = 0;
    const bool separate = options->GetSeparateEqualSigns();
    auto append = [&](float left, float right) {
      ML[static_cast<size_t>(m)] = left;
      MR[static_cast<size_t>(m)] = right;
      ++m;
      last = right;
    };
    // Walks both rows from left to right. For example, P 10-20, 50-60 and C 12-30, 48-70 overlap
    // in pairs and give the columns 10-30 and 48-70, while an interval that meets nothing in the
    // other row becomes a column of its own.
    while (p < P.count || c < C.count) {
      if (m >= kMaxColumns - 1) {
        failed = true;
        return false;
      }
      const size_t pi = static_cast<size_t>(p), ci = static_cast<size_t>(c);
      // The upper row is used up. Each further interval opens a new column, unless IsHeaderLikeRow
      // holds and the option for separate equal signs is off; then it stretches the last column
      // instead.
      if (p >= P.count) {
        if (m == 0 || separate || !IsHeaderLikeRow(firstToken, ML, MR, C.R, m, c, band, curRow, bandBottom)) {
          ML[static_cast<size_t>(m)] = C.L[ci];
          MR[static_cast<size_t>(m)] = C.R[ci];
          ++m;
        } else {
          MR[static_cast<size_t>(m) - 1] = C.R[ci];
        }
        last = MR[static_cast<size_t>(m) - 1];
        ++c;
        continue;
      }
      if (c >= C.count) {
        append(P.L[pi], P.R[pi]);
        ++p;
        continue;
      }
      float left;
      // With P 10-40 over C 12-20, 25-45 the first column is 10-20. P then still starts at 10,
      // before last, so the second column takes its left edge from C and becomes 25-45.
      if (P.L[pi] <= last) {
        left = C.L[ci];
      } else if (C.L[ci] <= last) {
        left = P.L[pi];
      } else {
        left = std::min(P.L[pi], C.L[ci]);
        if (C.R[ci] < P.L[pi]) {
          if (m > 0 && C.numeric[ci] && IsHeaderLikeRow(firstToken, ML, MR, C.R, m, c, band, curRow, bandBottom)) {
            // A number under the header cell before it widens that cell.
            MR[static_cast<size_t>(m) - 1] = C.R[ci];
            last = C.R[ci];
          } else {
            append(left, C.R[ci]);
          }
          ++c;
          continue;
        }
        if (P.R[pi] < C.L[ci]) {
          append(P.L[pi], P.R[pi]);
          ++p;
          continue;
        }
      }
      // Start with the nearer right end, which splits a wide cell by the narrower ones in the
      // other row. The full union is taken only if it stays clear of the next interval in both
      // rows.
      float right = std::min(C.R[ci], P.R[pi]);
      const float larger = std::max(C.R[ci], P.R[pi]);
      const bool belowNextP = p + 1 >= P.count || larger < P.L[pi + 1];
      const bool belowNextC = c + 1 >= C.count || larger < C.L[ci + 1];
      if (belowNextP && belowNextC) {
        right = larger;
      } else if (p + 1 >= P.count || C.R[ci] < P.R[pi + 1]) {
        // The current token runs on into the next upper column. Look for a space in the gap and
        // cut in its middle. The token tells where its characters are only if no other token was
        // joined into the row, hence the overlap test.
        if (P.R[pi] < C.R[ci] && !overlap && C.tok[ci] && C.tok[ci]->GetKind() == Token::Text) {
          const TextToken& t = C.tok[ci]->AsText();
          const std::u16string& text = t.GetText();
          const XPoses& xs = t.GetXPoses();
          for (size_t k = 1; k < text.size() && k < xs.size(); ++k) {
            const float x = xs[k];
            if (x >= P.R[pi] && x < C.R[ci] && (p + 1 >= P.count || x < P.L[pi + 1]) && x > P.R[pi] + 1 &&
                text[k - 1] == u' ') {
              right = (x + xs[k - 1]) / 2;
              break;
            }
          }
        }
      } else {
        if (p + 2 < P.count && P.L[pi + 2] <= C.R[ci]) {
          // One current interval covers three previous ones: the current row stands alone.
          for (int k = 0; k < C.count; ++k) {
            ML[static_cast<size_t>(k)] = C.L[static_cast<size_t>(k)];
            MR[static_cast<size_t>(k)] = C.R[static_cast<size_t>(k)];
          }
          m = C.count;
          return false;
        }
        // One current interval covers exactly two upper ones here. With P 10-20, 30-40 and C 12-45
        // the column is 10-45; this step passes the first upper interval and the common step below
        // passes the second.
        right = std::max(C.R[ci], P.R[pi]);
        ++p;
      }
      const int p0 = p, c0 = c;
      const size_t pp = static_cast<size_t>(std::min(p, P.count - 1));
      if (p < P.count && right >= P.R[pp])
        ++p;
      if (C.R[ci] <= right)
        ++c;
      // A cut inside the current interval that ends before both: the
      // interval is done, so the walk always moves on.
      if (p == p0 && c == c0)
        ++c;
      ML[static_cast<size_t>(m)] = left;
      MR[static_cast<size_t>(m)] = right;
      last = right;
      ++m;
    }
    return true;
  };

  auto record = [&](Token* opener, bool tookPrevious) {
    // A result of fewer than five columns is weak evidence, so it must also pass the fill check.
    // Five or more are taken as they are.
    if (m < 5 && !CheckRowFillsColumns(0.15, opener, ML, MR, m, curRow, 0, 5, band, bandTop, bandBottom, -1))
      return;
    headerColCount = m;
    for (int k = 0; k < m; ++k) {
      headerColX1s[static_cast<size_t>(k)] = ML[static_cast<size_t>(k)];
      headerColX2s[static_cast<size_t>(k)] = MR[static_cast<size_t>(k)];
    }
    headerRowCount = tookPrevious ? 2 : 1;
    headerLastRowNo = curRow;
    recFont = tookPrevious ? prevRowFont : rowFont;
    // Zero marks a header of one row and keeps the widening at the end from running.
    recUpperPos = tookPrevious ? prevRowPos : 0;
    recU = P.count;
    recL = C.count;
    recWidth = tookPrevious ? std::max(C.count, recWidth) : C.count;
  };

  auto closeRow = [&](Token* opener) {
    if (curRow < 0)
      return;
    // A short row at the far left breaks the chain, and both rows are dropped. With 9 upper
    // intervals ending at 600, this hits a row of 1 or 2 intervals that ends before 200.
    if (P.count > 0 && C.count > 0 && C.count < P.count / 3 &&
        C.R[static_cast<size_t>(C.count) - 1] < P.R[static_cast<size_t>(P.count) - 1] / 3) {
      P.count = C.count = 0;
      return;
    }
    if (firstDataRow < 0 && weight() >= 2)
      firstDataRow = curRow;
    // Drops upper cells that reach across three neighbouring intervals of the current row, since
    // such a group heading would glue its columns together. The scan restarts after each removal
    // because the indexes have moved. The numeric flags need no shift, as merge reads them only
    // for the current row.
    if (C.count > 2) {
      for (bool removed = true; removed;) {
        removed = false;
        for (int i = 0; i < P.count && !removed; ++i)
          for (int j = 0; j + 2 < C.count; ++j)
            if (C.R[static_cast<size_t>(j)] > P.L[static_cast<size_t>(i)] &&
                P.R[static_cast<size_t>(i)] > C.L[static_cast<size_t>(j) + 2]) {
              for (int k = i; k + 1 < P.count; ++k) {
                P.L[static_cast<size_t>(k)] = P.L[static_cast<size_t>(k) + 1];
                P.R[static_cast<size_t>(k)] = P.R[static_cast<size_t>(k) + 1];
                P.tok[static_cast<size_t>(k)] = P.tok[static_cast<size_t>(k) + 1];
              }
              --P.count;
              removed = true;
              break;
            }
      }
    }
    if (C.count > 0) {
      bool tookPrevious = false;
      if (P.count == 0) {
        for (int k = 0; k < C.count; ++k) {
          ML[static_cast<size_t>(k)] = C.L[static_cast<size_t>(k)];
          MR[static_cast<size_t>(k)] = C.R[static_cast<size_t>(k)];
        }
        m = C.count;
      } else {
        tookPrevious = merge();
        if (failed)
          return;
      }
      const int best = headerColCount;
      // The first data row beats the best result by itself, and merging would only add columns it
      // does not have. With a best of 4, 6 intervals in the row and 7 after merging, the 6 are
      // recorded as a single row.
      if (best < C.count && curRow == firstDataRow && C.count < m) {
        for (int k = 0; k < C.count; ++k) {
          ML[static_cast<size_t>(k)] = C.L[static_cast<size_t>(k)];
          MR[static_cast<size_t>(k)] = C.R[static_cast<size_t>(k)];
        }
        m = C.count;
        record(opener, false);
      } else if (best < m) {
        if (weight() <= 1 || m == C.count)
          record(opener, tookPrevious);
      } else if (m == best) {
        // On a tie the later row wins if it shows all columns by itself while the recorded pair
        // needed both rows. For example, a record of 4 over 3 intervals that gave 5 columns yields
        // to a row of 5.
        if (std::max(recU, recL) < m && recL < recU && m == C.count && weight() <= 1)
          record(opener, tookPrevious);
      }
    }
    P = C;
    // A row with two or more amounts or dates is data and must not serve as the upper header row
    // of the next merge.
    P.count = weight() < 2 ? C.count : 0;
    C.count = 0;
  };

  auto addToken = [&](Token* t) -> bool {
    TextToken& tt = t->AsText();
    // A token that touches the interval before it is joined to it and returns early, so it counts
    // neither as an amount nor as a date.
    if (C.count > 0 && t->left <= C.R[static_cast<size_t>(C.count) - 1]) {
      const size_t k = static_cast<size_t>(C.count) - 1;
      C.L[k] = std::min(C.L[k], t->left);
      C.R[k] = std::max(C.R[k], t->right);
      overlap = true;
      return true;
    }
    if (P.count > 0) {
      for (int i = 0; i < P.count; ++i) {
        const size_t pi = static_cast<size_t>(i);
        const float w1 = FirstCharWidth(tt);
        // The token starts almost exactly where an upper interval ends. Left alone, the two could
        // count as overlapping and merge into one column, so one edge is moved by a third of a
        // character. This changes the tokens themselves, and the change outlasts the call.
        if (std::fabs(t->left - P.R[pi]) < w1 / 6) {
          bool trim = !IsNumberText(t);
          if (!trim) {
            int A = 0, B = 0;
            for (Token* u = t->next; u && u->row <= t->row + 20; u = u->next) {
              if (u->GetKind() != Token::Text || u->AsText().GetText().empty())
                continue;
              if (IsNumberText(u) && std::fabs(u->right - t->right) <= FontSizeOf(t) / 2)
                ++A;
              const float hit = static_cast<float>(HitPoint(u) - TruncToInt(u->left)) + u->left;
              if (hit > t->left && (i + 1 >= P.count || hit < P.L[pi + 1]))
                ++B;
            }
            // A number is trimmed only if numbers within the next 20 rows line up with its right
            // edge and are not too rare among the tokens there. The division is whole: one match
            // passes with 9 tokens in the column but not with 10.
            trim = A > 0 && B / 10 < A;
          }
          if (trim) {
            Token* above = P.tok[pi];
            // Moving the upper token helps only if it is the one that sets the interval's right
            // edge. If another token widened the interval, the lower token gives way instead.
            if (above && above->GetKind() == Token::Text && std::fabs(above->right - P.R[pi]) <= 1) {
              above->right -= LastCharWidth(above->AsText()) / 3;
              above->textEnd = above->right;
              P.R[pi] = above->right;
            } else {
              t->left += w1 / 3;
              if (!tt.GetXPoses().empty())
                tt.SetXPosFront(t->left);
            }
          }
        }
        const float w2 = LastCharWidth(tt);
        if (std::fabs(t->right - P.L[pi]) < w2 / 6) {
          t->right -= w2 / 3;
          t->textEnd = t->right;
        }
      }
    }
    if (C.count >= kMaxColumns - 1)
      return false;
    const size_t k = static_cast<size_t>(C.count);
    C.L[k] = t->left;
    C.R[k] = t->right;
    C.tok[k] = t;
    // Mixed font sizes make the row's font unusable. The zero reaches recFont if this becomes the
    // upper header row, and it stops the widening step.
    if (std::fabs(rowFont - tt.fontSize) > 2)
      rowFont = 0;
    const std::u16string& text = tt.GetText();
    if (IsNumber(text, trailMinusesExcel, 0, europNumbers)) {
      C.numeric[k] = true;
      bool amount;
      if (europNumbers) {
        const int g = GetCommaDecimalNumberType(text);
        amount = g != 0 && (HasDecimalSeparator(text, trailMinusesExcel, 0, true) || g == 2);
      } else {
        // Whole numbers without a separator do not count, so a header row of years such as 2019
        // and 2020 is not mistaken for data, while 1,234 counts.
        amount = HasDecimalSeparator(text, trailMinusesExcel, 0, false) || text.find(u',') != std::u16string::npos;
      }
      if (amount)
        ++amounts;
    } else {
      C.numeric[k] = false;
    }
    if (tt.dateSerial > 0)
      ++dates;
    ++C.count;
    maxRowIntervals = std::max(maxRowIntervals, C.count);
    return C.count <= kMaxColumns - 1;
  };

  for (Token* t = firstToken; t && !failed; t = t->next) {
    if (!IsSelectedText(t) || t->row <= 0 || !inBand(t) || !HasWordText(t))
      continue;
    size_t above = 0;
    while (above < hLines.size() && hLines[above].pos <= t->top - 2)
      ++above;
    // Keeps the smallest index seen, which leaves out just the lines above the topmost token
    // scanned.
    lineIndex = std::min(lineIndex, above);
    minLeft = std::min(minLeft, t->left);
    maxRight = std::max(maxRight, t->right);
    if (curRow < 0 || t->row > curRow) {
      closeRow(t);
      if (failed)
        return false;
      if (t->next && t->next->row > t->row) {
        // A row of one token takes no part and breaks the chain.
        curRow = -1;
        P.count = C.count = 0;
        amounts = dates = 0;
        continue;
      }
      // Rows further apart than this are not merged. A font of 10 allows a distance of 22, and a
      // font of 6 still gets the minimum of 15.
      const double limit = std::max(15.0, 2.2 * FontSizeOf(t));
      if (rowPos >= 1 && t->lineY - rowPos > limit) {
        P.count = 0;
        recUpperPos = 0;
      }
      // closeRow has just judged the first data row, so the header search ends here.
      if (firstDataRow >= 0 && firstDataRow < t->row)
        break;
      prevRowFont = rowFont;
      prevRowPos = rowPos;
      rowFont = FontSizeOf(t);
      rowPos = t->lineY;
      curRow = t->row;
      C.count = 0;
      amounts = dates = 0;
      overlap = false;
    }
    if (!addToken(t))
      return false;
  }
  if (failed)
    return false;

  auto textRowToken = [](const Token* t) { return IsSelectedText(t) && t->row > 0; };
  bool skipSpanning = false;
  // Only a header of two rows is refined; one of one row goes on to the
  // widening, which asks for two rows too.
  const bool twoRows = headerColCount > 0 && headerRowCount == 2;
  // A two-row header between a rule above and one below its lower row is that row alone.
  if (headerColCount > 0 && headerRowCount == 2 && hLines.size() >= 2) {
    const int H = headerLastRowNo;
    float top = 1e30f, bottom = -1e30f, aboveBottom = -1e30f, belowTop = 1e30f;
    int rowTokens = 0, aboveTokens = 0;
    std::vector<float> L, R;
    for (Token* t = firstToken; t; t = t->next) {
      if (!textRowToken(t))
        continue;
      if (t->row == H) {
        top = std::min(top, t->top.Get());
        bottom = std::max(bottom, t->bottom.Get());
        if (L.size() >= static_cast<size_t>(kMaxColumns) - 1)
          return false;
        L.push_back(t->left);
        R.push_back(t->right);
        ++rowTokens;
      } else if (t->row == H - 1) {
        aboveBottom = std::max(aboveBottom, t->bottom.Get());
        ++aboveTokens;
      } else if (t->row == H + 1) {
        belowTop = std::min(belowTop, t->top.Get());
      }
    }
    const int minLen = TruncToInt(options->GetHorGraphicLineMinLen());
    int stage = 0;
    // Only lines that span the whole text width count. The first must lie between the two header
    // rows and the second between the lower row and the row after it; any other full-width line
    // ends the search. The upper row must also have fewer tokens than the lower.
    for (size_t k = lineIndex; k < hLines.size(); ++k) {
      const GraphicLine& g = hLines[k];
      const double lo = std::min(g.from, g.to), hi = std::max(g.from, g.to);
      if (TruncToInt(hi - lo) < minLen || !(lo <= minLeft && hi >= maxRight - 2))
        continue;
      if (stage == 0) {
        if (!(g.pos > aboveBottom && g.pos < top))
          break;
        stage = 1;
      } else {
        if (!(g.pos > bottom && g.pos < belowTop) || !(aboveTokens < rowTokens))
          break;
        headerColCount = static_cast<int>(L.size());
        for (size_t i = 0; i < L.size(); ++i) {
          headerColX1s[i] = L[i];
          headerColX2s[i] = R[i];
        }
        headerRowCount = 1;
        break;
      }
    }
  }
  // A lone token in the lower row joins its column to the left neighbour.
  if (headerColCount > 0 && headerRowCount == 2) {
    const Token* lone = nullptr;
    int n = 0;
    for (Token* t = firstToken; t; t = t->next)
      if (textRowToken(t) && t->row == headerLastRowNo) {
        lone = t;
        ++n;
      }
    if (n == 1) {
      int column = -1;
      for (int c = 0; c < headerColCount; ++c)
        if (lone->left >= headerColX1s[static_cast<size_t>(c)] - 1 &&
            lone->right <= headerColX2s[static_cast<size_t>(c)] + 1)
          column = c;
      // Column 0 has no left neighbour to join. After the join the lower row is dropped, so the
      // header ends one row higher.
      if (column > 0) {
        RemoveColumnEdge(column - 1, headerColX1s, headerColX2s, headerColCount);
        --headerLastRowNo;
        headerRowCount = 1;
        skipSpanning = true;
      }
    }
  }
  // Numbers of the row below that straddle a boundary join the two columns.
  if (twoRows && headerColCount > 1) {
    std::vector<bool> marked(static_cast<size_t>(headerColCount), false);
    bool grouped = false;
    for (Token* t = firstToken; t; t = t->next) {
      if (!textRowToken(t) || t->row != headerLastRowNo)
        continue;
      for (int c = 0; c + 1 < headerColCount; ++c)
        if (t->left >= headerColX1s[static_cast<size_t>(c)] - 1 && t->right <= headerColX2s[static_cast<size_t>(c)] + 1)
          marked[static_cast<size_t>(c)] = true;
      grouped = grouped || IsPointDecimalNumber(t->AsText().GetText());
    }
    if (grouped) {
      for (Token* t = firstToken; t; t = t->next) {
        if (!textRowToken(t) || t->row != headerLastRowNo + 1 || !IsNumberText(t))
          continue;
        for (int b = 1; b < headerColCount; ++b) {
          const float prevRight = headerColX2s[static_cast<size_t>(b) - 1];
          // With columns 10-40 and 50-80, a number from 35 to 79 crosses the edge at 40 and
          // reaches the end of the second column, so the two are joined. Two columns that each
          // hold a header token of their own stay apart.
          if (prevRight > t->left && prevRight < t->right - 2 && t->right + 2 > headerColX2s[static_cast<size_t>(b)] &&
              !(marked[static_cast<size_t>(b) - 1] && marked[static_cast<size_t>(b)])) {
            RemoveColumnEdge(b - 1, headerColX1s, headerColX2s, headerColCount);
          }
        }
      }
    }
  }
  // Upper cells that span a column with covered neighbours remove it.
  if (!skipSpanning && headerColCount > 0 && headerRowCount == 2 && headerColCount > recWidth) {
    const int upper = headerLastRowNo - 1, lower = headerLastRowNo;
    bool leftOver = false;
    const Token* before = nullptr;
    for (Token* t = firstToken; t; t = t->next) {
      if (!textRowToken(t) || t->row != upper)
        continue;
      int j = -1;
      for (int c = 0; c < headerColCount && j < 0; ++c)
        if (t->left - 1 < headerColX1s[static_cast<size_t>(c)] && t->right + 1 > headerColX2s[static_cast<size_t>(c)])
          j = c;
      bool removed = false;
      // Only a column with a neighbour on both sides can be a false one. Take an upper cell 48-72
      // over lower cells 10-40 and 80-110: the middle column exists only because of the upper
      // cell, which is wider than both gaps of 8, so it goes and two columns remain.
      if (j > 0 && j + 1 < headerColCount) {
        const size_t c = static_cast<size_t>(j);
        const bool beforeOk = !before || before->right < headerColX1s[c - 1];
        const float nextLeft = t->next && t->next->row == t->row ? t->next->left : 10000.0f;
        if (beforeOk && nextLeft > headerColX2s[c + 1]) {
          bool coversLeft = false, coversRight = false, coversMiddle = false;
          for (Token* u = firstToken; u; u = u->next) {
            if (!textRowToken(u) || u->row != lower)
              continue;
            auto covers = [&](size_t k) { return u->left - 1 < headerColX1s[k] && u->right + 1 > headerColX2s[k]; };
            coversLeft = coversLeft || covers(c - 1);
            coversRight = coversRight || covers(c + 1);
            coversMiddle = coversMiddle || covers(c);
          }
          const float width = t->right - t->left;
          if (coversLeft && coversRight && !coversMiddle && width > headerColX1s[c] - headerColX2s[c - 1] &&
              width > headerColX1s[c + 1] - headerColX2s[c]) {
            for (int k = j; k + 1 < headerColCount; ++k) {
              headerColX1s[static_cast<size_t>(k)] = headerColX1s[static_cast<size_t>(k) + 1];
              headerColX2s[static_cast<size_t>(k)] = headerColX2s[static_cast<size_t>(k) + 1];
            }
            --headerColCount;
            removed = true;
          }
        }
      }
      leftOver = leftOver || !removed;
      before = t;
    }
    // No upper token holds a column any more, so the header is rebuilt from the lower row's tokens
    // as a single row. headerLastRowNo already points at that row.
    if (!leftOver) {
      headerRowCount = 1;
      headerColCount = 0;
      for (Token* t = firstToken; t; t = t->next)
        if (textRowToken(t) && t->row == lower && headerColCount < kMaxColumns) {
          headerColX1s[static_cast<size_t>(headerColCount)] = t->left;
          headerColX2s[static_cast<size_t>(headerColCount)] = t->right;
          ++headerColCount;
        }
    }
  }
  // A line just above a two-row header widens the columns under it.
  if (headerColCount > 0 && headerRowCount == 2 && recUpperPos > 0 && recFont > 0.1) {
    for (Token* t = firstToken; t; t = t->next) {
      if (!textRowToken(t) || !inBand(t))
        continue;
      if (t->row > headerLastRowNo - headerRowCount)
        break;
      // With an upper row at 100 and a font of 10, a line at 86 is close enough and one at 85 is
      // not.
      if (!(recUpperPos - t->lineY < 1.5 * recFont))
        continue;
      const float centre = (t->left + t->right) / 2;
      for (int c = 0; c < headerColCount; ++c) {
        const size_t k = static_cast<size_t>(c);
        if (!(centre >= headerColX1s[k] && centre <= headerColX2s[k]))
          continue;
        // An edge moves at most to the middle of the gap, so columns cannot run into each other.
        // With columns 10-40 and 60-80, a token starting at 52 moves the second left edge to 52,
        // but one starting at 45 leaves it at 60.
        if (t->left < headerColX1s[k] && (c == 0 || t->left > (headerColX2s[k - 1] + headerColX1s[k]) / 2))
          headerColX1s[k] = t->left;
        if (t->right > headerColX2s[k] &&
            (c + 1 == headerColCount || t->right < (headerColX2s[k] + headerColX1s[k + 1]) / 2))
          headerColX2s[k] = t->right;
        break;
      }
    }
  }
  // These are the interval counts of the rows as recorded. The refinements do not update them, so
  // they need not match headerColCount.
  headerRowIntervalCounts[0] = recU;
  headerRowIntervalCounts[1] = recL;
  return true;
}

} // namespace WRT
} // namespace Brevanteclor
