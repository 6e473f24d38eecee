// The row build of a band: the page's tables, line by line, each closed into
// the calculator's column sets and segments; totals lines cut off the table
// above them and recorded; centred number columns marked; the page's tables
// refined.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/page/Page.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace TotalsRowsDetail {

// Despite the name this accepts any non-empty text token. Callers rely on it before AsText() and
// before reading the text's last character.
bool TotalsWords(const Token* t) { return t && t->GetKind() == Token::Text && !t->AsText().GetText().empty(); }

// This is a substring test, so "Subtotal" matches as well; null and non-text tokens give false.
bool HasTotalWord(const Token* t) {
  if (!TotalsWords(t))
    return false;
  const std::u16string& s = t->AsText().GetText();
  return s.find(u"total") != std::u16string::npos || s.find(u"Total") != std::u16string::npos ||
         s.find(u"TOTAL") != std::u16string::npos;
}

int32_t FontGrid(const Token* t, int scale) {
  if (!t || t->GetKind() != Token::Text)
    return 0;
  // NaN becomes 0 and the rest is clamped to plus or minus 1e9, because converting a value outside
  // int32_t is undefined.
  const double v = t->AsText().fontSize * scale;
  if (!(v == v))
    return 0;
  return static_cast<int32_t>(std::max(-1.0e9, std::min(1.0e9, v)));
}

int32_t TruncY(float y) {
  if (!(y == y))
    return 0;
  return static_cast<int32_t>(std::max(-1.0e9f, std::min(1.0e9f, y)));
}

// One cell as the seven lists hold it.
struct Cell {
  // All positions are in grid units. kind is 0 for text, 1 for a number and 2 for a dash standing
  // in a number's place, and the columns' Flags use the same values.
  int32_t left = 0, right = 0, kind = 0, hit = 0, numberRight = 0, font = 0;
};

// A line's cells are a handful: its seven lists take room for eight at the
// first cell instead of growing one, two, four, eight.
const size_t firstCellRoom = 8;

void TakeFirstCellRoom(ForecastStructCalc::WorkColumns& r) {
  ColumnData& s = r.Set;
  if (s.Lefts.capacity() != 0)
    return;
  for (std::vector<int32_t>* list : {&s.Lefts, &s.Rights, &s.Aligns, &s.Flags, &s.Lows, &s.Highs, &r.Extra})
    list->reserve(firstCellRoom);
}

void Reset(ForecastStructCalc::WorkColumns& r) { r.Reset(); }

bool AllDigits(const std::u16string& s) {
  if (s.empty())
    return false;
  for (char16_t ch : s)
    if (ch < u'0' || ch > u'9')
      return false;
  return true;
}

} // namespace TotalsRowsDetail
using namespace TotalsRowsDetail;

// Callers read a negative result as no band and otherwise use it as an index into Bands.
int ForecastStructCalc::FindForecastRange(int pageNo, int y) const { return Bands.Find(pageNo, y); }

bool ForecastStructCalc::EndsWithForecastRange(const TableSegment& range, int y, int64_t within) const {
  for (size_t i = 0; i < Bands.size(); ++i) {
    const TableSegment& f = Bands[i];
    if (f.PageNo != range.PageNo || f.Bottom < range.Top || f.Bottom > range.Bottom)
      continue;
    // A structure whose successor starts inside the range goes on there.
    if (i + 1 < Bands.size() && Bands[i + 1].PageNo <= range.PageNo && Bands[i + 1].Top <= range.Bottom)
      continue;
    // The first band that ends in the range without a successor there decides alone. With Bottom
    // 700 and within 20, y 719 is true and 720 false; a y above Bottom is true as well.
    return static_cast<int64_t>(y) - f.Bottom < within;
  }
  return false;
}

// Returns false only when the first line of a table cannot be laid out; tables saved before that
// stay in sets and segments. fromY is exclusive and toY inclusive.
bool ForecastStructCalc::CalcTotalsRows(int fromY, int toY, std::vector<ColumnData>& sets,
                                        std::vector<TableSegment>& segments, int headerBottomY, int footerTopY,
                                        bool markCentred, bool skipRefine, std::vector<TableSegment>* totals,
                                        std::vector<TableSegment>* rejectedTotals) {
  GapMark = -1;
  const int page = PageNumber();
  const int setCount = static_cast<int>(sets.size());
  const int S = GridUnitsPerPoint;
  const int T = XTolerance;

  // line holds the newest line alone, cur the open table including that line, and prev the table
  // as it was before it. Keeping prev lets the newest line be taken off again without undoing
  // widened columns.
  WorkColumns cur, prev, line;
  TableSegment rec = FreshSegment();
  // firstLine and prevLine are rows of the open table, and a firstLine of -1 means that no table
  // is open. cells counts the newest line's cells, newCols those among them that opened a column.
  int firstLine = -1, prevLine = -1, rowCount = 0, regionIndex = -1, cells = 0, newCols = 0;
  Token* lineFirst = nullptr;
  Token* prevLineFirst = nullptr;

  // usePrev true closes the table without its newest line, false closes it with that line.
  auto save = [&](bool usePrev, int header, int footer) {
    CloseSegment(sets, segments, cur, prev, rec, T, usePrev, setCount, header, footer);
  };

  // The scan may go back to the first token of a line once per saved table,
  // so its steps are bounded by a multiple of the tokens it can see.
  int64_t tokens = 0;
  for (const Token* t = FirstToken(); t; t = t->next)
    ++tokens;
  const int64_t stepLimit = 8 * tokens + 1000;
  int64_t steps = 0;

  Token* t = FirstToken();
  while (t) {
    // With 100 tokens the limit is 1800 steps; passing it raises an error instead of letting the
    // rewinds go on.
    if (++steps > stepLimit)
      WRT_THROW(inconsistency, "CalcTotalsRows", "PageN=" + std::to_string(page));
    if (!t->selected) {
      if (TotalsWords(t))
        GapMark = t->lineY;
      t = t->next;
      continue;
    }
    if (!TotalsWords(t) || t->lineY <= fromY) {
      t = t->next;
      continue;
    }
    // Stopping here relies on tokens coming in order of lineY.
    if (t->lineY > toY)
      break;
    rec.PageNo = page;
    if (firstLine < 0) {
      firstLine = t->row;
      rowCount = 0;
      rec.Top = TruncY(t->top);
      regionIndex = -1;
      prevLine = -1;
    }
    const TextToken& tt = t->AsText();
    // A token in the row last accepted is one more cell. A token in a later row first has the
    // finished line judged, before any of its own cells touch cur.
    if (prevLine >= t->row) {
      ++cells;
    } else {
      // --- Line end: the newest line is finished. ---
      // N1: the table a totals line would belong to.
      int anchor = -1;
      if (!segments.empty() && segments.back().PageNo == page) {
        const int k = static_cast<int>(segments.size()) - 1;
        const int cs = segments.back().ColSet;
        // A last segment with one text column, such as a caption, cannot be the anchor; then the
        // segment above it is tried, which needs at least two columns.
        if (cs >= 0 && static_cast<size_t>(cs) < sets.size() &&
            (sets[static_cast<size_t>(cs)].Count() >= 2 ||
             (sets[static_cast<size_t>(cs)].Count() == 1 && sets[static_cast<size_t>(cs)].Flags[0] == 1))) {
          anchor = k;
        } else if (k > 0 && segments[static_cast<size_t>(k) - 1].PageNo == page) {
          const int c2 = segments[static_cast<size_t>(k) - 1].ColSet;
          if (c2 >= 0 && static_cast<size_t>(c2) < sets.size() && sets[static_cast<size_t>(c2)].Count() >= 2)
            anchor = k - 1;
        }
      }
      // N2: a one-line table that is a totals row of the table above.
      if (totals && lineFirst && rec.LineCount == 0 && cur.Set.Count() >= 2 && cur.Set.Flags[0] == 0 && anchor >= 0 &&
          HasTotalWord(lineFirst)) {
        // Each column after the first must hold numbers; one that holds only dashes has flag 2 and
        // rules the line out. This step only records the row and does not change how the table is
        // closed.
        bool numbers = true;
        for (size_t c = 1; c < cur.Set.Count(); ++c)
          numbers = numbers && cur.Set.Flags[c] == 1;
        if (numbers) {
          const ColumnData& A = sets[static_cast<size_t>(segments[static_cast<size_t>(anchor)].ColSet)];
          const int64_t tol = FontGrid(t, S);
          int matches = 0;
          // The break counts a column once however many right edges it meets, and one match is
          // enough. With a tolerance of 120, right edges 5000 and 5100 match.
          for (size_t c = 1; c < cur.Set.Count(); ++c)
            for (size_t a = 0; a < A.Count(); ++a)
              if (A.Flags[a] == 1 && std::llabs(static_cast<long long>(A.Rights[a]) - cur.Set.Rights[c]) < tol) {
                ++matches;
                break;
              }
          TableSegment r;
          // The top follows the last segment rather than the anchor, so a one-column segment
          // between the two is not overlapped.
          r.Top = segments.back().Bottom + 1;
          r.Bottom = lineFirst->lineY;
          r.LineCount = 1;
          r.FirstLineY = rec.FirstLineY;
          r.ColSet = rec.ColSet;
          r.PageNo = rec.PageNo;
          if (matches > 0)
            totals->push_back(r);
          else if (rejectedTotals)
            rejectedTotals->push_back(r);
        }
      }
      // N3: does the finished line start a new table?
      bool close = false;
      auto totalsLine = [&]() {
        // This looks at the newest line alone, since cur already mixes it with the rows above.
        if (line.Set.Count() < 2 || !HasTotalWord(lineFirst))
          return false;
        for (size_t c = 1; c < line.Set.Count(); ++c)
          if (line.Set.Flags[c] != 1)
            return false;
        return true;
      };
      if (prev.Set.Count() > 0 && firstLine < prevLine) {
        bool ruleB = true;
        // The line shares no column with the table, or just one while the table has three or more.
        // Four cells of which three opened columns close the table.
        if (newCols == cells || (cells - newCols == 1 && cur.Set.Count() >= 3)) {
          close = true;
          ruleB = false;
          // A single cell that fell into an existing column is kept when it follows closely, as
          // wrapped text does: at font size 10 a distance of 15 stays and 16 closes.
          if (cells == 1 && newCols == 0 && prevLineFirst && lineFirst) {
            const double f = lineFirst->GetKind() == Token::Text ? lineFirst->AsText().fontSize : 0.0;
            if (static_cast<double>(lineFirst->lineY - prevLineFirst->lineY) <= 1.5 * f) {
              close = false;
              ruleB = true;
            }
          }
        }
        if (ruleB) {
          if (cells == 1 && rec.LineCount > 1 && lineFirst) {
            // This is twice the mean line pitch, and LineHeight / S turns grid units back into
            // page units. Top 100, Bottom 148, a line height of 12 and 4 lines give 2 * 60 / 4 =
            // 30. rec.Bottom is still the line before the finished one, as rec is brought up to
            // date only in N7.
            const int64_t mean =
                2 * (static_cast<int64_t>(rec.Bottom) - rec.Top + cur.Set.LineHeight / S) / rec.LineCount;
            if (static_cast<int64_t>(lineFirst->lineY) - rec.Bottom >= mean)
              close = true;
            else if (totals)
              close = totalsLine();
          } else if (totals && lineFirst && rec.LineCount > 0) {
            // Closing here makes the totals line start a table of its own, and N2 can then see it
            // as a one-line table when the next line arrives.
            close = totalsLine();
          }
        }
      }
      bool restartAtLine = false, restartHere = false;
      // N4: a one-column table ends where a line is skipped.
      if (cur.Set.Count() == 1) {
        if (lineFirst && static_cast<double>(t->lineY - lineFirst->lineY) > 4.0 * tt.fontSize)
          GapMark = lineFirst->lineY + 1;
        // rowCount already includes the finished line. With firstLine 10 and rowCount 3 the next
        // row should be 13, so row 14 ends the table.
        if (t->row > firstLine + rowCount && lineFirst) {
          rec.LineCount = rowCount;
          rec.Bottom = lineFirst->lineY;
          save(false, -1, -1);
          firstLine = -1;
          restartHere = true;
        }
      }
      // rec still describes the table without the finished line, which matches prev. That line is
      // then laid out again as the first of a new table.
      if (!restartHere && close) {
        // N5
        save(true, headerBottomY, footerTopY);
        firstLine = -1;
        restartAtLine = true;
      }
      // N6: a second row whose right-aligned column leaves the table above.
      if (!restartHere && !restartAtLine && rec.LineCount == 1 && !segments.empty() && segments.back().PageNo == page) {
        const int cs = segments.back().ColSet;
        if (cs >= 0 && static_cast<size_t>(cs) < sets.size()) {
          const ColumnData& last = sets[static_cast<size_t>(cs)];
          // The count is taken at most once, when the first right-aligned column turns up, and on
          // a copy so that line.Set stays as it is.
          int count = -1;
          for (size_t i = 0; i < std::min(last.Count(), cur.Set.Count()); ++i) {
            if (cur.Set.Aligns[i] != 3)
              continue;
            if (count < 0) {
              ColumnData copy = line.Set;
              count = CountSharedColumns(cs, headerBottomY, footerTopY, T, copy, rec, sets, segments, false, false);
            }
            // Both must hold: the count equals the line's number of columns, and this right edge
            // is off by at least a line height from the column with the same index above.
            if (count == static_cast<int>(line.Set.Count()) &&
                std::llabs(static_cast<long long>(cur.Set.Rights[i]) - last.Rights[i]) >= cur.Set.LineHeight) {
              save(true, headerBottomY, footerTopY);
              firstLine = -1;
              restartAtLine = true;
              break;
            }
          }
        }
      }
      if (!restartHere && !restartAtLine) {
        // N7: accept the finished line.
        const int r = FindForecastRange(page, t->lineY);
        // Only now does rec take in the finished line; the steps above depend on it lagging one
        // line behind.
        if (lineFirst) {
          rec.LineCount = rowCount;
          rec.Bottom = lineFirst->lineY;
          if (prevLine == firstLine)
            rec.FirstLineY = rec.Bottom;
        }
        // goB closes the table after the finished line and starts a new one at t; goC carries the
        // table on with t's line.
        enum { goB, goC } next = goC;
        bool handled = false;
        if (lineFirst && r >= 0 && static_cast<double>(t->lineY - rec.Bottom) > 2.5 * tt.fontSize) {
          if (FindForecastRange(page, lineFirst->lineY) < 0) {
            Reset(prev);
            save(false, headerBottomY, footerTopY);
            firstLine = -1;
            restartHere = true;
          } else {
            ++rowCount;
            prevLine = t->row;
            if (regionIndex == -1 && rec.LineCount == 0) {
              regionIndex = r;
              next = goC;
            } else {
              next = goB;
            }
          }
          handled = true;
        }
        if (!handled) {
          ++rowCount;
          prevLine = t->row;
          if (regionIndex == -1) {
            if (r < 0)
              next = goC;
            else if (rec.LineCount > 0)
              next = goB;
            else {
              regionIndex = r;
              next = goC;
            }
          } else if (r >= 0) {
            // Within bands each further line closes the table before it, so such lines become
            // tables of one line.
            next = goB;
          } else {
            next = goB;
            bool another = false;
            if (lineFirst)
              for (const Token* q = lineFirst->next; q && q->row == lineFirst->row; q = q->next)
                if (q->GetKind() == Token::Text) {
                  another = true;
                  break;
                }
            // The table has left its band. It normally closes, but a finished line with several
            // cells and a decimal-comma number drops the band's group and lets the table go on.
            if (cur.Set.Count() >= 2 && another) {
              size_t seen = 0;
              for (const Token* q = lineFirst; q && seen < cur.Set.Count(); q = q->next, ++seen) {
                if (!q->selected || q->GetKind() != Token::Text || q->row != lineFirst->row)
                  break;
                const std::u16string& s = q->AsText().GetText();
                const size_t comma = s.find(u',');
                // One or two characters must follow the first comma: "12,5" and "1,25" pass,
                // "1,250" has three and "1,5" is too short.
                const bool shape = s.size() > 3 && comma != std::u16string::npos &&
                                   (s.size() - comma - 1 == 1 || s.size() - comma - 1 == 2);
                if (shape && (IsNumber(s, false, 0, true) || (s[0] == u'+' && IsNumber(s, false, 1, true)))) {
                  int region = regionIndex >= 0 && static_cast<size_t>(regionIndex) < Bands.size()
                                   ? Bands[static_cast<size_t>(regionIndex)].ColSet
                                   : -1;
                  if (region >= 0)
                    Bands.RemoveGroup(region, BandGroups);
                  next = goC;
                  break;
                }
              }
            }
          }
        }
        if (!restartHere) {
          if (next == goB) {
            save(false, headerBottomY, footerTopY);
            firstLine = -1;
            restartHere = true;
          } else {
            // N7c
            prev = cur;
            Reset(line);
            // A header or footer boundary between the finished line and t splits the table even if
            // the columns agree; a negative boundary means there is none.
            if (rec.LineCount > 0 && ((headerBottomY >= 0 && InRange(headerBottomY + 1, rec.Bottom, t->lineY)) ||
                                      (footerTopY >= 0 && InRange(footerTopY, rec.Bottom, t->lineY)))) {
              save(false, headerBottomY, footerTopY);
              firstLine = -1;
              restartHere = true;
            } else {
              // t is the first cell of the new line, so counting starts at 1. lineFirst moves on
              // only here, because the steps above still need it to point at the finished line.
              cells = 1;
              newCols = 0;
              prevLineFirst = lineFirst;
              lineFirst = t;
            }
          }
        }
      }
      if (restartAtLine) {
        t = lineFirst;
        continue;
      }
      if (restartHere)
        continue;
    }

    // --- Cell steps. ---
    Cell c;
    c.left = GridX(t->left);
    c.right = GridX(t->right);
    c.font = FontGrid(t, S);
    const std::u16string& text = tt.GetText();
    // The sum is formed in 64 bits and capped so that it fits int32_t.
    c.hit = static_cast<int32_t>(std::min<int64_t>(
        2000000000, static_cast<int64_t>(c.left) +
                        SourceTokenizer->GetVLineHitTolerance(static_cast<int>(text.size()), c.left, c.right)));
    if ((text.size() == 1 && (text[0] == u'-' || text[0] == u'\u2014')) ||
        (text.size() == 3 && text[0] == u'$' && text[1] == u' ' && (text[2] == u'-' || text[2] == u'\u2014'))) {
      c.kind = 2;
    } else {
      const int type = GetNumberType(text, true, 0, EuropNumbers, true);
      c.kind = type == 1 || type == 3 ? 1 : 0;
    }
    if (c.kind == 0) {
      c.numberRight = c.hit;
    } else if (c.kind == 2) {
      c.numberRight = c.right;
    } else {
      c.numberRight = c.right;
      // A closing percent sign, dollar sign or bracket would push the edge past the digits, so the
      // last entry of XPoses is used instead, but never less than hit.
      const char16_t end = text.back();
      if (text.size() > 1 && (end == u'%' || end == u'$' || end == u')') && !tt.GetXPoses().empty())
        c.numberRight = std::max(c.hit, GridX(tt.GetXPoses().back()));
    }
    // In line each cell gets its own column, whatever it does to the table.
    TakeFirstCellRoom(line);
    AddOrWidenColumnEx(line, line.Set.Count(), c.left, c.right, c.hit, c.numberRight, -1, c.kind, true);
    line.Set.LineHeight = c.font;

    bool failed = false;
    ColumnData& C = cur.Set;
    if (C.Count() == 0) {
      TakeFirstCellRoom(cur);
      AddOrWidenColumnEx(cur, C.Count(), c.left, c.right, c.hit, c.numberRight, -1, c.kind, true);
      C.LineHeight = c.font;
      ++newCols;
    } else {
      const int64_t d = std::llabs(static_cast<long long>(C.LineHeight) - c.font);
      // The sizes must differ by less than a quarter of both. For 240 against 190 the difference
      // of 50 is under 60 but not under 47.5, so the largest font from this cell to the row's end
      // is tried: if that is 240, the small cell is let in.
      bool may = 0.25 * C.LineHeight > static_cast<double>(d);
      if (may && !(0.25 * c.font > static_cast<double>(d))) {
        int32_t largest = 0;
        for (const Token* q = t; q && q->row == t->row; q = q->next)
          if (q->selected && TotalsWords(q))
            largest = std::max(largest, FontGrid(q, S));
        may = 0.25 * largest > static_cast<double>(d);
      }
      // Mixed sizes are accepted within the table's first line and refused only from the second
      // line on.
      if (!may && firstLine != prevLine) {
        failed = true;
      } else {
        const int64_t tl = static_cast<int64_t>(c.left) - T, tr = static_cast<int64_t>(c.right) + T;
        const double half = 0.5 * c.font;
        bool placed = false;
        // A number does not join a text column unless it is at least ten plain digits, like an
        // identifier, which then reaches only as far as text would.
        auto joinLeft = [&](size_t i) {
          if (c.kind == 1 && C.Flags[i] == 0) {
            if (!(text.size() >= 10 && AllDigits(text)))
              return false;
            c.numberRight = c.hit;
          }
          // The alignment stays undecided at -1 while both edges agree, and becomes left (1) once
          // the right edges differ by half a font size.
          if (C.Aligns[i] == -1 && std::llabs(static_cast<long long>(c.right) - C.Rights[i]) >= half)
            C.Aligns[i] = 1;
          // Text turns a number or dash column into a text column, and Highs then falls back to
          // the value kept in Extra. A number only upgrades a dash column.
          if (c.kind == 0 && C.Flags[i] != 0) {
            C.Flags[i] = 0;
            C.Highs[i] = i < cur.Extra.size() ? cur.Extra[i] : C.Highs[i];
          } else if (c.kind == 1 && C.Flags[i] == 2) {
            C.Flags[i] = 1;
          }
          AddOrWidenColumnEx(cur, i, c.left, c.right, c.hit, c.numberRight, -1, c.kind, false);
          return true;
        };
        // Here numbers and text never mix, not even long digit strings; a dash goes with either.
        auto joinRight = [&](size_t i) {
          if ((c.kind == 1 && C.Flags[i] == 0) || (c.kind == 0 && C.Flags[i] == 1))
            return false;
          C.Aligns[i] = 3;
          if (c.kind == 0)
            C.Flags[i] = 0;
          else if (c.kind == 1 && C.Flags[i] == 2)
            C.Flags[i] = 1;
          AddOrWidenColumnEx(cur, i, c.left, c.right, c.hit, c.numberRight, -1, c.kind, false);
          return true;
        };
        for (size_t i = 0; i < C.Count() && !placed && !failed; ++i) {
          // The cell, padded by T on both sides, must stay clear of the neighbouring columns.
          const bool fitsNext = i + 1 == C.Count() || tr < C.Lefts[i + 1];
          const bool fitsPrev = i == 0 || tl > C.Rights[i - 1];
          if (std::fabs(static_cast<double>(c.left) - C.Lefts[i]) < half && C.Lefts[i] < c.right && fitsNext &&
              fitsPrev && (C.Aligns[i] == -1 || C.Aligns[i] == 1)) {
            placed = joinLeft(i);
            // A matching left edge with the wrong kind of content fails the line at once; no other
            // column is tried.
            failed = !placed;
          } else if (std::fabs(static_cast<double>(c.right) - C.Rights[i]) < half && C.Rights[i] > c.left) {
            if (!fitsNext || !fitsPrev)
              continue;
            // Right-aligned numbers may start anywhere, but if text is involved the left edges
            // must be near as well.
            if ((C.Aligns[i] == -1 || C.Aligns[i] == 3) &&
                ((c.kind > 0 && C.Flags[i] > 0) ||
                 C.LineHeight * NearFactor > std::fabs(static_cast<double>(C.Lefts[i]) - c.left))) {
              placed = joinRight(i);
              failed = !placed;
            }
          } else {
            if (c.kind == 2 && C.Flags[i] == 1 && C.Lefts[i] < c.left && C.Rights[i] > c.right) {
              AddOrWidenColumnEx(cur, i, c.left, c.right, c.hit, c.numberRight, -1, c.kind, false);
              placed = true;
            } else if (C.Lefts[i] > tr && fitsPrev) {
              AddOrWidenColumnEx(cur, i, c.left, c.right, c.hit, c.numberRight, -1, c.kind, true);
              ++newCols;
              placed = true;
            } else if (C.Rights[i] >= tl) {
              continue;
            } else if (fitsNext) {
              if (c.kind == 2 && static_cast<int64_t>(c.left) - C.Rights[i] < C.LineHeight && rec.LineCount > 0) {
                failed = true;
              } else {
                AddOrWidenColumnEx(cur, i + 1, c.left, c.right, c.hit, c.numberRight, -1, c.kind, true);
                ++newCols;
                placed = true;
              }
            }
          }
        }
        if (!placed)
          failed = true;
      }
    }
    if (failed) {
      // A table's first line that cannot be laid out ends the band's build:
      // nothing of that line is saved and the closing passes do not run.
      if (firstLine == prevLine)
        return false;
      // rec already covers the lines up to the one before this, the same state as prev, so the
      // table is saved without the current line and the scan returns to that line's first token.
      save(true, headerBottomY, footerTopY);
      firstLine = -1;
      t = lineFirst;
      continue;
    }
    t = t->next;
  }

  // End of the band.
  const bool lastLineNew =
      prev.Set.Count() > 0 && firstLine >= 0 && firstLine < prevLine &&
      (newCols == cells || (cells - newCols == 1 && cur.Set.Count() >= 3)) &&
      (cells > 1 || newCols > 0 || !prevLineFirst ||
       (lineFirst && lineFirst->GetKind() == Token::Text &&
        static_cast<double>(lineFirst->lineY - prevLineFirst->lineY) > 1.5 * lineFirst->AsText().fontSize)) &&
      rec.Bottom >= rec.Top && rec.LineCount > 0;
  // No further token arrives to trigger N3 for the last line, so its test is repeated here; the
  // line is then saved as a table of its own, built from line.
  if (lastLineNew) {
    save(true, headerBottomY, footerTopY);
    if (lineFirst) {
      rec = FreshSegment();
      rec.Top = TruncY(lineFirst->top);
      rec.Bottom = lineFirst->lineY;
      rec.LineCount = 1;
      rec.FirstLineY = lineFirst->lineY;
      rec.PageNo = page;
      cur = line;
      save(false, headerBottomY, footerTopY);
    }
  } else if (lineFirst && firstLine >= 0) {
    // This covers the lines whose end no later row reported. A FirstLineY of 0 counts as not set:
    // a single line takes Bottom, more lines an estimate from the mean pitch.
    rec.LineCount = std::min(rowCount, lineFirst->row + 1 - firstLine);
    rec.Bottom = lineFirst->lineY;
    if (rec.FirstLineY == 0)
      rec.FirstLineY = rec.LineCount <= 1 ? rec.Bottom : rec.Top + (rec.Bottom - rec.Top) / rec.LineCount;
    if (cur.Set.Count() > 0)
      save(false, headerBottomY, footerTopY);
  }
  // Marking comes first, so the sets already carry their centred alignment when
  // UniteColSetsFromPage receives them.
  if (markCentred)
    MarkCentredColumns(fromY, toY, sets, segments);
  if (!skipRefine)
    UniteColSetsFromPage(headerBottomY, footerTopY, 2, sets, segments);
  VerifyLists("CalcTotalsRows", sets, segments);
  return true;
}

void ForecastStructCalc::MarkCentredColumns(int fromY, int toY, std::vector<ColumnData>& sets,
                                            std::vector<TableSegment>& segments) const {
  const int page = PageNumber();
  for (const TableSegment& g : segments) {
    if (g.PageNo < page)
      continue;
    // The break requires segments sorted by page and, within the page, by Top.
    if (g.PageNo > page || g.Top > toY)
      break;
    if (g.Bottom < fromY || g.LineCount <= 2 || g.ColSet < 0 || static_cast<size_t>(g.ColSet) >= sets.size())
      continue;
    ColumnData& set = sets[static_cast<size_t>(g.ColSet)];
    const Token* start = FirstToken();
    for (size_t j = 0; j < set.Count(); ++j) {
      // Only columns of numbers or dashes whose alignment is still undecided are considered.
      if (set.Flags[j] == 0 || set.Aligns[j] >= 0)
        continue;
      int64_t count = 0, leftGaps = 0, rightGaps = 0, deviation = 0;
      const Token* firstInside = nullptr;
      for (const Token* t = start; t; t = t->next) {
        if (!t->selected || !TotalsWords(t) || t->lineY <= g.Top)
          continue;
        if (t->lineY > g.Bottom)
          break;
        if (!firstInside)
          firstInside = t;
        const std::u16string& s = t->AsText().GetText();
        if (s.size() == 1 && (s[0] == u'-' || s[0] == u'\u2014'))
          continue;
        const int64_t l = GridX(t->left), r = GridX(t->right);
        if (!(set.Lefts[j] <= l && r <= set.Rights[j]))
          continue;
        leftGaps += l - set.Lefts[j];
        rightGaps += set.Rights[j] - r;
        deviation +=
            std::llabs(static_cast<long long>(Half(static_cast<int64_t>(set.Lefts[j]) + set.Rights[j]) - Half(l + r)));
        ++count;
      }
      // Later columns of this segment start from its first token instead of scanning the page from
      // the top again.
      if (firstInside)
        start = firstInside;
      // Sums are compared to avoid dividing. In a column from 100 to 200, three cells from 130 to
      // 170 give gaps of 90 on each side and deviation 0, so it is centred. Cells that fill the
      // column leave no gaps, 0 < 0 fails, and it stays undecided.
      if (count >= 3 && deviation < count * set.LineHeight && 2 * deviation < leftGaps && 2 * deviation < rightGaps)
        set.Aligns[j] = 2;
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
