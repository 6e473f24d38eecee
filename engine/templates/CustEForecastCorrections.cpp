/*
 * Corrects column sets found from the text by means of the lines drawn on the page (a ruled grid,
 * a broken rule in the header, vertical lines) and of the tokens themselves. The methods do not
 * call one another; the caller carries their results on. ColumnsFromHeaderRule fills the segments
 * and ruleY that CheckColumnsAgainstRule and MergeColumnsByRule read, and MergeColumnsByRule
 * passes over tokens that MarkSpanningTokens has marked. Edges, counts and header rows are changed
 * in place, and the segments can be half filled after a 0, so a caller must go by the return
 * value. Several walks rely on tokens ordered by row.
 */
#include "engine/templates/CustEForecast.h"

#include "engine/options/Options.h"
#include "engine/templates/CustEForecastTokens.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

using namespace CustEForecastTokens;

namespace {

struct ColumnLine {
  double x = 0, y1 = 0, y2 = 0;
};

// The column lines of the page's one ruled grid (count + 1 of them), empty
// unless the tokenizer holds exactly one grid of the given column count.
std::vector<ColumnLine> GridColumnLines(const Tokenizer& tokenizer, int columnCount) {
  std::vector<ColumnLine> lines;
  if (tokenizer.gridTables.size() != 1)
    return lines;
  const TableGrid& grid = tokenizer.gridTables.front();
  if (grid.columnCount != columnCount || grid.ColXs.size() != static_cast<size_t>(columnCount) + 1)
    return lines;
  lines.resize(grid.ColXs.size());
  for (size_t k = 0; k < lines.size(); ++k) {
    lines[k].x = grid.ColXs[k];
    lines[k].y1 = 1e300;
    lines[k].y2 = -1e300;
  }
  for (size_t r = 0; r < grid.VertRules.size() && r < grid.VLineCol.size(); ++r) {
    const int32_t k = grid.VLineCol[r];
    if (k < 0 || static_cast<size_t>(k) >= lines.size())
      continue;
    const GraphicLine& g = grid.VertRules[r];
    lines[static_cast<size_t>(k)].y1 = std::min({lines[static_cast<size_t>(k)].y1, g.from, g.to});
    lines[static_cast<size_t>(k)].y2 = std::max({lines[static_cast<size_t>(k)].y2, g.from, g.to});
  }
  // A column line without a drawn piece gets the range 0 to 0. In ColumnsFromTableGrid this leaves
  // no common height and so refuses the grid, unless it is the last line, which that method does
  // not look at.
  for (ColumnLine& l : lines)
    if (l.y1 > l.y2)
      l.y1 = l.y2 = 0;
  return lines;
}

double Lo(const GraphicLine& g) { return std::min(g.from, g.to); }
double Hi(const GraphicLine& g) { return std::max(g.from, g.to); }
float Middle(const Token* t) { return (t->top + t->bottom) / 2; }

} // namespace

// Returns 0 when there is no usable grid, otherwise 1 if each header column lies inside its grid
// cell and 0 if not. Where only the lower of two header rows stands in the grid and fills each
// cell, the header is cut to that row, its columns are set from the row's tokens, and the result
// is 1 even if the old columns did not fit.
int CustEForecast::ColumnsFromTableGrid(Token* firstToken, Edges& hX1s, Edges& hX2s, int hCount, int headerLastRowNo,
                                        int& headerRowCount) const {
  if (hCount < 2)
    return 0;
  const std::vector<ColumnLine> L = GridColumnLines(*tokenizer, hCount);
  if (L.empty())
    return 0;
  int fits = 1;
  for (int i = 0; i < hCount; ++i)
    if (!(hX1s[static_cast<size_t>(i)] >= L[static_cast<size_t>(i)].x &&
          hX2s[static_cast<size_t>(i)] <= L[static_cast<size_t>(i) + 1].x))
      fits = 0;
  double top = -1e300, bottom = 1e300;
  for (int i = 0; i < hCount; ++i) {
    top = std::max(top, L[static_cast<size_t>(i)].y1);
    bottom = std::min(bottom, L[static_cast<size_t>(i)].y2);
  }
  if (top > bottom - 5)
    return 0;
  if (headerRowCount != 2 || !firstToken || firstToken->row > headerLastRowNo)
    return fits;
  bool any = false;
  for (Token* t = firstToken; t && t->row <= headerLastRowNo; t = t->next) {
    if (!IsSelectedText(t))
      continue;
    // Both rows are judged against top. With top at 120, an upper row at 110 and a lower row
    // centred at 130 go on, while an upper row at 125 keeps the two-row header.
    if (t->row == headerLastRowNo - 1 && t->lineY > top)
      return fits;
    if (t->row == headerLastRowNo) {
      if (Middle(t) < top)
        return fits;
      any = true;
    }
  }
  if (!any)
    return fits;
  std::vector<const Token*> inCell(static_cast<size_t>(hCount), nullptr);
  for (Token* t = firstToken; t && t->row <= headerLastRowNo; t = t->next) {
    if (!IsSelectedText(t) || t->row != headerLastRowNo)
      continue;
    // There is one point of slack on each side. With several tokens in a cell the last one stands
    // for it, and a single empty cell leaves the header unchanged.
    for (int k = 0; k < hCount; ++k)
      if (t->left + 1 >= L[static_cast<size_t>(k)].x && t->right - 1 <= L[static_cast<size_t>(k) + 1].x)
        inCell[static_cast<size_t>(k)] = t;
  }
  for (const Token* t : inCell)
    if (!t)
      return fits;
  for (int k = 0; k < hCount; ++k) {
    const Token* t = inCell[static_cast<size_t>(k)];
    hX1s[static_cast<size_t>(k)] = static_cast<float>(std::max<double>(L[static_cast<size_t>(k)].x, t->left));
    hX2s[static_cast<size_t>(k)] = static_cast<float>(std::min<double>(L[static_cast<size_t>(k) + 1].x, t->right));
  }
  headerRowCount = 1;
  return 1;
}

void CustEForecast::MatchTableGridColumns(Edges& X1s, Edges& X2s, int& count, const Edges& hX1s, const Edges& hX2s,
                                          int hCount, int headerLastRowNo, int lastRow, Token* firstToken) const {
  const std::vector<ColumnLine> L = GridColumnLines(*tokenizer, hCount);
  if (L.empty() || hCount < 1)
    return;
  bool leftsMatch = true, rightsMatch = true, centresMatch = true;
  for (int i = 0; i < hCount; ++i) {
    const double lx = L[static_cast<size_t>(i)].x, rx = L[static_cast<size_t>(i) + 1].x;
    const double hl = hX1s[static_cast<size_t>(i)], hr = hX2s[static_cast<size_t>(i)];
    leftsMatch = leftsMatch && hl - lx < 5;
    rightsMatch = rightsMatch && rx - hr < 5;
    // The centres may be off by a tenth of the cell width, but at least by 5 points: 80 points
    // allow 8, 30 points allow 5. A single column out of line clears the flag for the whole table.
    const double tolerance = std::max(5, static_cast<int>(0.1 * (rx - lx)));
    centresMatch = centresMatch && std::fabs((hl + hr) / 2 - (lx + rx) / 2) < tolerance;
  }
  for (int i = 0; i < hCount; ++i) {
    const double lx = L[static_cast<size_t>(i)].x, rx = L[static_cast<size_t>(i) + 1].x;
    int n = 0, f = -1;
    for (int j = 0; j < count; ++j)
      if (X1s[static_cast<size_t>(j)] >= lx - 1 && X2s[static_cast<size_t>(j)] <= rx + 1) {
        if (f < 0)
          f = j;
        ++n;
      }
    if (n != 2)
      continue;
    bool join;
    if (!firstToken) {
      join = rightsMatch || leftsMatch || centresMatch;
    } else {
      int inFirst = 0, inSecond = 0;
      const size_t a = static_cast<size_t>(f);
      for (Token* t = firstToken; t; t = t->next) {
        if (!IsSelectedText(t) || t->row <= headerLastRowNo || t->row > lastRow)
          continue;
        if (t->left > X1s[a] - 1 && t->right < X2s[a] + 1)
          ++inFirst;
        else if (t->left > X1s[a + 1] - 1 && t->right < X2s[a + 1] + 1)
          ++inSecond;
      }
      // An empty second column is joined when the header reaches the right grid lines, whatever
      // the first one holds. Otherwise tokens in the first keep the pair apart, and an empty first
      // needs headers that are left-aligned or centred.
      if (inSecond == 0 && rightsMatch)
        join = true;
      else if (inFirst > 0)
        join = false;
      else
        join = leftsMatch || centresMatch;
    }
    if (join)
      RemoveColumnEdge(f, X1s, X2s, count);
  }
}

// Reads the header's columns from a broken horizontal rule, one segment per column. 0: no rule or
// no usable segments; 1: segments found, header not changed; 2: header columns overwritten by the
// segments. hCount comes in by value, so the caller has to take segCount as the new count.
int CustEForecast::ColumnsFromHeaderRule(Edges& segX1s, Edges& segX2s, int& segCount, float& ruleY, Edges& hX1s,
                                         Edges& hX2s, int hCount, int& headerLastRowNo, int& headerRowCount,
                                         Token* firstToken) const {
  const std::vector<GraphicLine>& lines = tokenizer->hLines;
  if (lines.size() < 2)
    return 0;
  const int R = headerRowCount, H = headerLastRowNo;
  float minMid = -1, maxMid = -1;
  int rowPosFirst = -1, rowPosLast = -1;
  if (firstToken && firstToken->row <= H + 1) {
    bool any = false;
    for (Token* t = firstToken; t && t->row <= H + 1; t = t->next) {
      if (!IsSelectedText(t) || t->row <= H - R)
        continue;
      const float mid = Middle(t);
      minMid = any ? std::min(minMid, mid) : mid;
      maxMid = any ? std::max(maxMid, mid) : mid;
      any = true;
      if (t->row == H && rowPosLast < 0)
        rowPosLast = t->lineY;
      if (t->row == H - R + 1 && rowPosFirst < 0)
        rowPosFirst = t->lineY;
    }
  }
  // Height buckets of the rules across the header.
  std::vector<double> heights;
  std::vector<int> counts;
  for (const GraphicLine& g : lines) {
    if (!(g.pos >= minMid && g.pos <= maxMid))
      continue;
    // Rules within one point of a bucket's first rule are counted together. The strict comparison
    // below gives a tie to the height that came first in hLines.
    size_t b = 0;
    while (b < heights.size() && !(heights[b] - 1 <= g.pos && g.pos <= heights[b] + 1))
      ++b;
    if (b == heights.size()) {
      if (heights.size() >= static_cast<size_t>(kMaxColumns))
        continue;
      heights.push_back(g.pos);
      counts.push_back(0);
    }
    ++counts[b];
  }
  ruleY = -1;
  int most = 0;
  for (size_t b = 0; b < heights.size(); ++b)
    if (counts[b] > most) {
      most = counts[b];
      ruleY = static_cast<float>(heights[b]);
    }
  if (ruleY < 0 && most == 0)
    return 0;
  segCount = 0;
  for (const GraphicLine& g : lines) {
    if (!(g.pos >= ruleY - 2 && g.pos <= ruleY + 2))
      continue;
    const float x1 = static_cast<float>(Lo(g)), x2 = static_cast<float>(Hi(g));
    int at = segCount;
    // Keeps the segments sorted by x and refuses the rule if two of them touch. With 50 to 100 and
    // 200 to 260 stored, a rule from 120 to 180 gets at = 1 and the second segment moves up.
    for (int s = 0; s < segCount; ++s) {
      const float a = segX1s[static_cast<size_t>(s)], b = segX2s[static_cast<size_t>(s)];
      if ((x1 >= a && x1 <= b) || (x2 >= a && x2 <= b) || (a >= x1 && a <= x2) || (b >= x1 && b <= x2))
        return 0;
      if (at == segCount && !(a < x2))
        at = s;
    }
    if (static_cast<size_t>(segCount) >= std::min(segX1s.size(), segX2s.size()))
      return 0;
    for (int s = segCount; s > at; --s) {
      segX1s[static_cast<size_t>(s)] = segX1s[static_cast<size_t>(s) - 1];
      segX2s[static_cast<size_t>(s)] = segX2s[static_cast<size_t>(s) - 1];
    }
    segX1s[static_cast<size_t>(at)] = x1;
    segX2s[static_cast<size_t>(at)] = x2;
    if (++segCount >= kMaxColumns)
      return 0;
  }
  if (segCount < 2)
    return 1;
  const bool between =
      rowPosFirst > 0 && rowPosLast > 0 &&
      IsInRange(static_cast<double>(ruleY), static_cast<double>(rowPosFirst), static_cast<double>(rowPosLast));
  if (R == 1) {
    if (segCount != hCount)
      return 1;
  } else {
    if (!(R == 2 && between))
      return 1;
    if (segCount == hCount) {
      // accepted
    } else if (hCount == segCount + 1) {
      int t = -1;
      for (int s = 0; s < segCount; ++s) {
        const float sx1 = segX1s[static_cast<size_t>(s)], sx2 = segX2s[static_cast<size_t>(s)];
        int F = 0;
        for (int h = 0; h < hCount; ++h) {
          const float hl = hX1s[static_cast<size_t>(h)], hr = hX2s[static_cast<size_t>(h)];
          if (hl >= sx1 && hr <= sx2)
            ++F;
          const bool afterPrevious = s == 0 || hl > segX2s[static_cast<size_t>(s) - 1];
          const bool beforeNext = s + 1 < segCount && hr < segX1s[static_cast<size_t>(s) + 1];
          if (afterPrevious && beforeNext && firstToken)
            for (Token* k = firstToken; k; k = k->next)
              if (IsSelectedText(k) && k->row == H - R + 1 && k->left >= hl && k->right <= hr && k->left >= sx1 &&
                  k->right <= sx2)
                ++F;
        }
        if (F == 0)
          return 1;
        if (F == 2)
          t = s;
      }
      if (t < 0 ||
          !IsInRange(static_cast<double>(ruleY), static_cast<double>(rowPosLast), static_cast<double>(rowPosFirst)) ||
          !firstToken || H < firstToken->row)
        return 1;
      const float tx1 = segX1s[static_cast<size_t>(t)], tx2 = segX2s[static_cast<size_t>(t)];
      bool accepted = false;
      int seenUpper = 0;
      for (Token* k = firstToken; k && k->row <= H; k = k->next) {
        if (!IsSelectedText(k))
          continue;
        // Rows come in order, so seenUpper is complete before row H is reached. The segment is
        // accepted when a single upper token stands over a lower number with a decimal separator.
        if (k->row == H - R + 1 && k->left > tx1 && k->right < tx2)
          ++seenUpper;
        if (IsTokenInRowBetween(tx1, tx2, k, H) && seenUpper == 1) {
          const std::u16string& text = k->AsText().GetText();
          if (IsNumber(text, trailMinusesExcel, 0, europNumbers) &&
              HasDecimalSeparator(text, trailMinusesExcel, 0, europNumbers)) {
            accepted = true;
            break;
          }
        }
      }
      if (!accepted)
        return 1;
    } else {
      return 1;
    }
  }
  // The header's first row must put its k-th token inside segment k.
  if (!firstToken || firstToken->row > H - R + 1)
    return 1;
  // Tokens and segments are matched by position: the second token has to lie in the second
  // segment. Fewer tokens than segments are accepted as long as there is one.
  int k = 0;
  for (Token* t = firstToken; t && k < segCount; t = t->next) {
    if (!IsSelectedText(t) || t->row != H - R + 1)
      continue;
    if (!(t->left >= segX1s[static_cast<size_t>(k)] && t->right <= segX2s[static_cast<size_t>(k)]))
      return 1;
    ++k;
  }
  if (k == 0)
    return 1;
  for (int s = 0; s < segCount && s < static_cast<int>(hX1s.size()); ++s) {
    hX1s[static_cast<size_t>(s)] = segX1s[static_cast<size_t>(s)];
    hX2s[static_cast<size_t>(s)] = segX2s[static_cast<size_t>(s)];
  }
  // With header rows 4 and 5 and the rule between them, the header becomes row 4 alone and row 5
  // falls to the table.
  if (between) {
    --headerLastRowNo;
    headerRowCount = 1;
  }
  return 2;
}

// Tests the rule's segments against the header and table rows and, if nothing speaks against them,
// takes them as the header columns. 0 means they were refused or there is just one table row; 2
// means they were taken, or that there are fewer than two and nothing was changed.
int CustEForecast::CheckColumnsAgainstRule(const Edges& segX1s, const Edges& segX2s, int segCount, float ruleY,
                                           Edges& hX1s, Edges& hX2s, int& hCount, int& headerLastRowNo,
                                           int& headerRowCount, int lastRow, Token* firstToken) const {
  const int R = headerRowCount, H = headerLastRowNo;
  if (tokenizer->hLines.size() < 2 || lastRow == H + 1)
    return 0;
  if (segCount < 2)
    return 2;
  if (segCount == hCount && hCount > 0) {
    bool covered = false;
    for (int s = 0; s < segCount; ++s)
      if (GetOverlapRatio(TruncToInt(hX1s[0]), TruncToInt(hX2s[0]), TruncToInt(segX1s[static_cast<size_t>(s)]),
                          TruncToInt(segX2s[static_cast<size_t>(s)])) > 0.5)
        covered = true;
    if (!covered)
      return 0;
  }
  int rowPosFirst = -1, rowPosLast = -1;
  // marks belongs to one table row and is cleared when the row changes. Two tokens of a row in the
  // same segment show that the segment is wider than a column.
  std::vector<bool> marks(static_cast<size_t>(segCount), false);
  int markRow = -1;
  for (Token* t = firstToken; t; t = t->next) {
    if (!IsSelectedText(t))
      continue;
    if (t->row >= H - R + 1 && t->row <= H) {
      if (t->row == H && R == 1) {
        const float h = t->bottom - t->top;
        if (IsInRange(TruncToInt(ruleY), TruncToInt(t->bottom - 0.2f * h), TruncToInt(t->top + 0.3f * h)))
          return 0;
      }
      const Token* n = t->next;
      if (n && (t->row == H || (t->row == H - R + 1 && n->row == t->row))) {
        for (int c = 0; c < hCount; ++c) {
          const float cl = hX1s[static_cast<size_t>(c)] - 1, cr = hX2s[static_cast<size_t>(c)] + 1;
          if (t->left >= cl && t->left <= cr && n->right >= cl && n->right <= cr &&
              (IsNumberText(t) || IsNumberText(n)))
            return 0;
        }
      }
      if (t->row == H - R + 1 && rowPosFirst < 0)
        rowPosFirst = t->lineY;
      if (t->row == H && rowPosLast < 0)
        rowPosLast = t->lineY;
    } else if (t->row > H && t->row <= lastRow) {
      if (t->row != markRow) {
        std::fill(marks.begin(), marks.end(), false);
        markRow = t->row;
      }
      bool hit = false;
      for (int s = 0; s < segCount; ++s) {
        const float a = segX1s[static_cast<size_t>(s)], b = segX2s[static_cast<size_t>(s)];
        const float overlap = std::min(b, t->right) - std::max(a, t->left);
        // A fifth of the narrower of the two is enough to count. Segment 100 to 200 and token 190
        // to 230 overlap by 10, more than 0.2 * 40 = 8. A wide token can mark several segments; a
        // token that marks none refuses the rule.
        if (overlap > 0.2f * std::min(b - a, t->right - t->left)) {
          if (marks[static_cast<size_t>(s)])
            return 0;
          marks[static_cast<size_t>(s)] = true;
          hit = true;
        }
      }
      if (!hit)
        return 0;
    }
  }
  for (int s = 0; s < segCount && s < static_cast<int>(hX1s.size()); ++s) {
    hX1s[static_cast<size_t>(s)] = segX1s[static_cast<size_t>(s)];
    hX2s[static_cast<size_t>(s)] = segX2s[static_cast<size_t>(s)];
  }
  hCount = segCount;
  const int m = firstToken ? rowPosFirst + 1 : 0;
  if (ruleY > m) {
    --headerLastRowNo;
    headerRowCount = 1;
  } else if (ruleY > rowPosLast) {
    headerRowCount = 1;
  }
  return 2;
}

void CustEForecast::MergeColumnsByRule(float ruleY, Edges& X1s, Edges& X2s, int& count, const Edges& segX1s,
                                       const Edges& segX2s, int segCount, int lastRow, Token* firstToken) const {
  for (int k = 0; k < segCount; ++k) {
    const size_t s = static_cast<size_t>(k);
    // A segment is widened by a third of the gap to each neighbour, so that two segments cannot
    // claim the same column. Segments 100 to 200 and 230 to 300 reach to 210 and from 220; the
    // outer sides get one point.
    const float lead = k == 0 ? 1 : (segX1s[s] - segX2s[s - 1]) / 3;
    const float trail = k + 1 == segCount ? 1 : (segX1s[s + 1] - segX2s[s]) / 3;
    const float from = segX1s[s] - lead, to = segX2s[s] + trail;
    int n = 0, f = -1;
    for (int j = 0; j < count; ++j)
      if (X1s[static_cast<size_t>(j)] >= from && X2s[static_cast<size_t>(j)] <= to) {
        if (f < 0)
          f = j;
        ++n;
      }
    if (n != 2)
      continue;
    const Token* previous = nullptr;
    for (Token* t = firstToken; t; t = t->next) {
      if (!IsSelectedText(t) || t->spanning || t->lineY < ruleY || t->row > lastRow || t->left < from || t->right > to)
        continue;
      // Two tokens side by side in a row show two real columns. The return ends the work for the
      // later segments too, while pairs joined before stay joined.
      if (previous && previous->row == t->row)
        return;
      previous = t;
    }
    RemoveColumnEdge(f, X1s, X2s, count);
  }
}

// Widens columns to tokens that overhang them a little. The rows run from rowLo, not included, to
// rowHi, included. A widened edge is what the next token is measured against, so the result
// depends on the token order.
void CustEForecast::SnapColumnsToRows(Token* firstToken, Edges& X1s, Edges& X2s, int count, int rowHi,
                                      int rowLo) const {
  for (Token* t = firstToken; t; t = t->next) {
    if (!IsSelectedText(t) || !(rowLo < t->row && t->row <= rowHi))
      continue;
    const float tol = static_cast<float>(2 * FontSizeOf(t));
    for (int i = 0; i < count; ++i) {
      const size_t k = static_cast<size_t>(i);
      // Font size 10 gives tol 20. For a column 150 to 200 behind one ending at 100, a token 140
      // to 210 starts past 120 and moves the edges to 140 and 210; a token reaching 225 leaves the
      // right edge alone.
      const float P = i == 0 ? tol : X2s[k - 1] + tol;
      if (P < t->left && (i + 1 == count || t->right < X1s[k + 1])) {
        if (X1s[k] - tol < t->left && t->left < X1s[k])
          X1s[k] = t->left;
        if (X2s[k] < t->right && t->right < X2s[k] + tol)
          X2s[k] = t->right;
      }
    }
  }
}

// Adds a column at a vertical line in one of three places: inside a column, in the gap to its
// right, or in the gap to its left. In the gaps a header column has to lie in the new space. A
// negative yFrom turns the step off.
void CustEForecast::SplitColumnsByVertLines(Edges& X1s, Edges& X2s, int& count, const Edges& hX1s, const Edges& hX2s,
                                            int hCount, int yFrom, int yTo) const {
  if (yFrom < 0)
    return;
  tokenizer->SortVertGraphicLines();
  const std::vector<GraphicLine>& lines = tokenizer->vLines;
  if (lines.empty())
    return;
  const int minLen = TruncToInt(options->GetHorGraphicLineMinLen());
  const int capacity = static_cast<int>(std::min(X1s.size(), X2s.size()));
  auto headerIn = [&](float from, float to, float* left) {
    for (int h = 0; h < hCount; ++h)
      if (hX1s[static_cast<size_t>(h)] >= from && hX2s[static_cast<size_t>(h)] <= to) {
        if (left)
          *left = hX1s[static_cast<size_t>(h)];
        return true;
      }
    return false;
  };
  float prevRight = -1;
  for (int i = 0; i < count; ++i) {
    if (i > 0)
      prevRight = X2s[static_cast<size_t>(i) - 1];
    for (const GraphicLine& g : lines) {
      const size_t k = static_cast<size_t>(i);
      const float limit = i + 1 < count ? X1s[k + 1] - 1 : 10000.0f;
      if (!(std::abs(TruncToInt(Hi(g) - Lo(g))) > minLen))
        continue;
      // With yFrom 100 and yTo 300, a line must start at or above 100 and reach down to at least
      // 200.
      if (yFrom > 0 && yTo > 0 && (Lo(g) > yFrom || Hi(g) < (yFrom + yTo) / 2))
        continue;
      const float third = std::min(3.0f, (X2s[k] - X1s[k]) / 3), margin = std::min(3.9f, third * 1.3f);
      const float x = static_cast<float>(g.pos);
      if (!(prevRight + margin < x && x < limit - margin) || count > kMaxColumns - 1 || count >= capacity)
        continue;
      int at = -1;
      float newLeft = 0, newRight = 0;
      // For column 100 to 200 and a line at 150, third is 3, the left part becomes 100 to 149 and
      // the rest starts at 150. The margin then stops the same line from splitting the rest, as
      // 149 + 3.9 lies beyond it.
      if (x > X1s[k] + third && x < X2s[k] - 7) {
        at = i;
        newLeft = X1s[k];
        newRight = x - third / 3;
      } else if (x > X1s[k] + third) {
        if (x > X2s[k] + 1 && x < limit - 7 && headerIn(x, limit, nullptr)) {
          at = i + 1;
          newLeft = x;
          newRight = limit - third / 3;
        }
      } else {
        float headerLeft = 0;
        if (headerIn(prevRight, x, &headerLeft)) {
          at = i;
          // prevRight is still -1 at the first column, where the new column takes the header's own
          // left edge; elsewhere it starts just behind its left neighbour.
          newLeft = prevRight <= 0 ? headerLeft : prevRight + third / 3;
          newRight = x - third / 3;
        }
      }
      if (at < 0 || !(newRight > 0))
        continue;
      for (int c = count; c > at; --c) {
        X1s[static_cast<size_t>(c)] = X1s[static_cast<size_t>(c) - 1];
        X2s[static_cast<size_t>(c)] = X2s[static_cast<size_t>(c) - 1];
      }
      X1s[static_cast<size_t>(at)] = newLeft;
      X2s[static_cast<size_t>(at)] = newRight;
      ++count;
      if (count <= at + 1)
        return;
      X1s[static_cast<size_t>(at) + 1] = newRight + 1;
      // The walk goes on with the column after the new one.
      i = at;
      break;
    }
  }
}

// Sets the spanning marks anew, so earlier marks are gone even when it returns early. With fewer
// than n header columns the columns are estimated from the tokens; otherwise a window of n columns
// is moved over the header.
void CustEForecast::MarkSpanningTokens(Token* firstToken, const Edges& hX1s, const Edges& hX2s, int hCount,
                                       int headerLastRowNo, int maxRowIntervals, int bandTop, int bandBottom,
                                       int gridOk, int n, bool above) const {
  for (Token* t = firstToken; t; t = t->next)
    t->spanning = false;
  if (maxRowIntervals > hCount)
    return;
  auto takes = [&](const Token* t) { return IsSelectedText(t) && InBand(t, bandTop, bandBottom); };
  if (hCount < n) {
    std::vector<float> L, R;
    for (int k = 0; k < kMaxColumns; ++k) {
      float bl = -1, br = -1;
      for (Token* t = firstToken; t; t = t->next) {
        if (!takes(t))
          continue;
        // The next column takes tokens that start at least 0.3 of the last column's width behind
        // it, and ends at their smallest right edge, so a wide token does not stretch it. After 50
        // to 100 the next starts at 115 or later.
        if (k > 0 && t->left < R.back() + 0.3f * (R.back() - L.back()))
          continue;
        if (t->left >= 0 && (bl < 0 || t->left < bl))
          bl = t->left;
        if (t->right >= 0 && (br < 0 || t->right < br))
          br = t->right;
      }
      if (k > 0 && (bl < 0 || br <= bl))
        break;
      L.push_back(bl);
      R.push_back(br);
      if (k == 0 && bl < 0)
        break;
    }
    const int K = static_cast<int>(L.size());
    for (int j = 0; j + n <= K; ++j) {
      const size_t a = static_cast<size_t>(j), b = static_cast<size_t>(j + n - 1);
      for (Token* t = firstToken; t; t = t->next)
        if (takes(t) && t->left < L[a] + 0.2f * (R[a] - L[a]) && t->right > R[b] - 0.2f * (R[b] - L[b]))
          t->spanning = true;
    }
    return;
  }
  const int headerRow = std::max(headerLastRowNo, 0);
  auto side = [&](const Token* t) { return takes(t) && (above ? t->row < headerRow : t->row > headerRow); };
  const std::vector<ColumnLine> grid = gridOk ? GridColumnLines(*tokenizer, hCount) : std::vector<ColumnLine>();
  std::vector<int> fitsOf;
  int firstB = 0;
  for (int w = 0; w + n <= hCount; ++w) {
    const size_t a = static_cast<size_t>(w), b = static_cast<size_t>(w + n - 1);
    int fits = 0, wide = 0, lone = 0, g = 0;
    Token* loneToken = nullptr;
    for (Token* t = firstToken; t; t = t->next) {
      if (!side(t))
        continue;
      if (FitsColumn(t, w + 2, hX1s, hX2s, hCount))
        ++fits;
      // A token that is not wide can still be lone: by itself in its row and reaching from column
      // w well into the next. With columns 100 to 200 and 220 to 320 it starts before 180 and ends
      // after 240.
      if (t->left < hX2s[a] && t->right > hX1s[b]) {
        ++wide;
      } else if (a + 1 < static_cast<size_t>(hCount) && t->left < 0.2f * hX1s[a] + 0.8f * hX2s[a] &&
                 t->right > 0.8f * hX1s[a + 1] + 0.2f * hX2s[a + 1] && (!t->prev || t->prev->row < t->row) &&
                 (!t->next || t->next->row > t->row)) {
        ++lone;
        loneToken = t;
      }
      g = t->row;
    }
    int A, B;
    // A, B and fits count the tokens of columns w, w + 1 and w + 2. fitsOf[w] holds the count for
    // column w + 2, so from w = 2 on both come from earlier windows, while the first two windows
    // need the direct count.
    if (w == 0) {
      A = B = 0;
      for (Token* t = firstToken; t; t = t->next) {
        if (!side(t))
          continue;
        if (hCount > 1 && t->right < hX1s[1])
          ++A;
        if (hCount > 2 && t->left > hX2s[0] && t->right < hX1s[2])
          ++B;
      }
      firstB = B;
    } else if (w == 1) {
      A = firstB;
      B = fitsOf[0];
    } else {
      A = fitsOf[static_cast<size_t>(w) - 2];
      B = fitsOf[static_cast<size_t>(w) - 1];
    }
    fitsOf.push_back(fits);
    if (A >= 1 && wide >= 1 && fits >= 1 && B >= 1) {
      // Too many wide tokens are not treated as spans. With the header's last row 4 and the last
      // row seen 30 the limit is 13: 12 tokens are marked, 13 are not.
      if (wide < std::max((g - headerLastRowNo) / 2, 5)) {
        for (Token* t = firstToken; t; t = t->next) {
          if (!side(t))
            continue;
          // With a drawn grid, a token that overhangs the cell of column w + 1 by more than 5
          // points on both sides is marked as well.
          if (t->left < hX2s[a] && t->right > hX1s[b])
            t->spanning = true;
          else if (!grid.empty() && static_cast<size_t>(w) + 2 < grid.size() &&
                   t->left < grid[static_cast<size_t>(w) + 1].x - 5 &&
                   t->right > grid[static_cast<size_t>(w) + 2].x + 5)
            t->spanning = true;
        }
      }
      if (lone == 1 && loneToken)
        loneToken->spanning = true;
    } else if (lone == 1 && loneToken && B != 0 && ((A >= 1 && wide >= 1) || A > 0)) {
      loneToken->spanning = true;
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
