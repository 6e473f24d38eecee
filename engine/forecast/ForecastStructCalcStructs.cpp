// The structure pass: a band of a page read line by line into growing column
// layouts, each decision whether a line still belongs to the layout above,
// and the save of every finished layout as a row structure of the
// tokenizer (new, or extending the structure above).
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

namespace ColSetStructsDetail {

// The kind is tested before AsText is called. Selection is not part of the test, because
// CalcColSetStructs also needs to notice words that are not selected.
bool StructWords(const Token* t) {
  return t && t->GetKind() == Token::Text && !t->empty && !t->AsText().GetText().empty();
}

double StructFontOf(const Token* t) { return t && t->GetKind() == Token::Text ? t->AsText().fontSize : 0.0; }

int32_t Clamp32(double v) {
  // NaN is the one value unequal to itself and becomes 0. The limits lie inside the int32_t range,
  // so the cast is defined: 3.0e9 gives 2000000000.
  if (!(v == v))
    return 0;
  return static_cast<int32_t>(std::max(-2.0e9, std::min(2.0e9, v)));
}


// The row build has closed a table of several lines and columns at line y0
// when the next line y1 starts one of its one-column tables, reaching past
// the closed table's first column, and no later table of that page goes on
// with the closed table's columns: the lines from y1 on are running text
// under the table (notes, a page foot), not rows of it.
bool RowBuildEndsTable(const std::vector<TableSegment>& segments, const std::vector<ColumnData>& sets, int page,
                       int height, int y0, int y1) {
  // Both y values run on across pages, while segments count from the top of their own page. With a
  // height of 800, y0 = 1700 and y1 = 1720 become 100 and 120 two pages further on. Lines on
  // different pages give false.
  if (height < 1 || y0 < 0 || y1 <= y0)
    return false;
  const int offset = y1 / height;
  if (y0 / height != offset)
    return false;
  page += offset;
  y0 -= offset * height;
  y1 -= offset * height;
  auto columns = [&](const TableSegment& g) {
    return g.ColSet >= 0 && static_cast<size_t>(g.ColSet) < sets.size() ? sets[static_cast<size_t>(g.ColSet)].Count()
                                                                         : 0;
  };
  for (size_t k = 0; k + 1 < segments.size(); ++k) {
    const TableSegment& closed = segments[k];
    const TableSegment& next = segments[k + 1];
    if (closed.PageNo != page || closed.Bottom != y0 || next.PageNo != page)
      continue;
    // The first pair whose upper table ends at y0 decides the answer. The column counts tested
    // here also make the Rights[0] reads below valid, since an invalid set index counts as 0
    // columns.
    if (closed.LineCount < 2 || columns(closed) < 2 || !(next.Top < y1 && y1 <= next.Bottom) || columns(next) != 1)
      return false;
    // Lines that stay within the table's first column may still be its
    // rows (a column's entries going on alone); running text reaches past it.
    if (sets[static_cast<size_t>(next.ColSet)].Rights[0] <= sets[static_cast<size_t>(closed.ColSet)].Rights[0])
      return false;
    for (size_t j = k + 2; j < segments.size() && segments[j].PageNo == page; ++j)
      if (segments[j].ColSet == closed.ColSet)
        return false;
    return true;
  }
  return false;
}

} // namespace ColSetStructsDetail
using namespace ColSetStructsDetail;

// True when a lies more than d gap units right of b and also beyond 30 percent of the way from b
// to c. For b = 100 and c = 200 the second limit is 130.
bool ForecastStructCalc::IsFarRight(int64_t a, int64_t b, int64_t c, int64_t d) const {
  return static_cast<double>(b) + static_cast<double>(d) * GapUnit < static_cast<double>(a) &&
         static_cast<double>(a) > 0.7 * static_cast<double>(b) + 0.3 * static_cast<double>(c);
}

// An index equal to the number of rows is allowed and gives the last row's bottom; index 0 has
// nothing above it and gives dflt.
int ForecastStructCalc::GetPrevRowBottom(int index, int dflt) const {
  const std::vector<ColumnRow>& rows = SourceTokenizer->tableRows;
  if (index <= 0 || static_cast<size_t>(index) > rows.size())
    return dflt;
  return rows[static_cast<size_t>(index) - 1].Bottom;
}

void ForecastStructCalc::StoreColSet(int count, const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights,
                                     ColSetStruct& structure) {
  // Lists of unequal length are cut to the shortest, and a negative count becomes 0 before the
  // unsigned cast. The width is computed in double so that the subtraction cannot overflow.
  const size_t n = std::min({static_cast<size_t>(std::max(count, 0)), lefts.size(), rights.size()});
  structure.Columns.resize(n);
  for (size_t i = 0; i < n; ++i) {
    structure.Columns[i].x = lefts[i];
    structure.Columns[i].width = Clamp32(static_cast<double>(rights[i]) - lefts[i]);
  }
}

// A bottomY of 0 or less leaves the stored bottom alone; ExtendStructAbove passes -1 for this when
// it changes just the columns. An index outside the rows does nothing.
void ForecastStructCalc::SetRowColumns(int index, const std::vector<int32_t>& lefts,
                                       const std::vector<int32_t>& rights, uint8_t flag, int bottomY) {
  std::vector<ColumnRow>& rows = SourceTokenizer->tableRows;
  if (index < 0 || static_cast<size_t>(index) >= rows.size())
    return;
  ColumnRow& row = rows[static_cast<size_t>(index)];
  StoreColSet(static_cast<int>(std::min(lefts.size(), rights.size())), lefts, rights, row);
  row.Flag = flag;
  if (bottomY > 0)
    row.Bottom = bottomY;
}

// Succeeds when one row-build segment lies between top and bottom and each column of the set lies
// inside one of its columns. The lists and count are then replaced by the segment's and its index
// is returned; on -1 they are untouched.
int ForecastStructCalc::FindMergeCandidate(int& count, std::vector<int32_t>& lefts, std::vector<int32_t>& rights,
                                           int top, int bottom) const {
  if (Segments.empty() || ColSets.empty())
    return -1;
  const int H = PageHeight();
  if (H < 1)
    return -1;
  const int offset = bottom / H;
  top -= offset * H;
  bottom -= offset * H;
  const int page = PageNumber() + offset;
  size_t k = 0;
  bool found = false;
  for (; k < Segments.size(); ++k)
    if (Segments[k].PageNo >= page && top < Segments[k].Bottom) {
      found = true;
      break;
    }
  if (!found)
    k = Segments.size() - 1;
  const TableSegment& g = Segments[k];
  if (g.PageNo > page || !(top <= g.Top && g.Bottom <= bottom) || g.LineCount < 2 || g.ColSet < 0 ||
      static_cast<size_t>(g.ColSet) >= ColSets.size() || count <= 0)
    return -1;
  // If the range also reaches into the next segment, the set covers more than one table and
  // neither can speak for it.
  if (k + 1 < Segments.size() && Segments[k + 1].PageNo <= page && bottom > Segments[k + 1].Top)
    return -1;
  const ColumnData& S = ColSets[static_cast<size_t>(g.ColSet)];
  if (S.Count() == 0)
    return -1;
  const size_t n = std::min({static_cast<size_t>(count), lefts.size(), rights.size()});
  // Both lists run from left to right, so j moves forward and is not reset. Several set columns
  // may share one table column: 5-20, 25-45 and 70-110 fit the table columns 0-50 and 60-120, and
  // the set ends up with two columns.
  size_t j = 0;
  for (size_t c = 0; c < n; ++c) {
    while (j + 1 < S.Count() && S.Rights[j] <= lefts[c])
      ++j;
    if (!(S.Lefts[j] <= lefts[c] && rights[c] <= S.Rights[j]))
      return -1;
  }
  lefts = S.Lefts;
  rights = S.Rights;
  count = static_cast<int>(S.Count());
  return static_cast<int>(k);
}

// Grows one column layout, L and R, token by token. When a token shows that its line does not
// belong, the layout as it was before that line is saved and reading restarts at the line's first
// token with setLine = -1. Lines are therefore often read more than once, and column numbers
// written to tokens in an earlier reading are overwritten.
void ForecastStructCalc::CalcColSetStructs(int topY, int bottomY, int limitY) {
  if (topY >= bottomY)
    return;
  TopLimitY = limitY;
  SeparateTouchingTokens(2.0f);
  SavedRows.clear();
  Tokenizer& tz = *SourceTokenizer;
  LastStructEndY = -1;
  if (const std::shared_ptr<Page>& page = tz.GetPage())
    if (tz.GetPageRect().GetHeight() > page->GetHeight() + 1.0)
      LastStructEndY = bottomY;

  const int T = XTolerance;
  const int S = GridUnitsPerPoint;
  // SL and SR hold the layout as it stood before the current line began, and savedN its column
  // count. They are what gets saved when the current line is rejected.
  std::vector<int32_t> L, R, SL, SR;
  int savedN = 0;
  MayBuildStruct = true;
  bool noSnap = false, ownLine = true;
  int lastCutY = -1;
  Token* lineFirst = nullptr;
  Token* prevLineFirst = nullptr;
  Token* setFirst = nullptr;
  Token* last = nullptr;
  int setLine = -1, prevLine = -1;
  int cursor = 0;
  Token* cur = FirstToken();

  auto save = [&](std::vector<int32_t>& lefts, std::vector<int32_t>& rights, int y, bool atEnd) {
    int count = static_cast<int>(std::min(lefts.size(), rights.size()));
    SaveColSetStruct(count, lefts, rights, limitY, topY, y, atEnd);
  };

  // With 100 or more column paragraphs the loop is skipped, lineFirst stays null and the method
  // leaves without saving anything.
  const bool tooManyParagraphs = tz.colPars.size() > 99;

  int64_t tokens = 0;
  for (const Token* t = cur; t; t = t->next)
    ++tokens;
  // Each restart saves a layout or merges two tokens; the steps stay within
  // a multiple of the tokens.
  const int64_t stepLimit = 16 * tokens + 1000;
  // A guard against restarts that make no progress: 100 tokens allow 2600 steps, and one more
  // raises an error instead of looping forever.
  int64_t steps = 0;

  while (cur && !tooManyParagraphs) {
    if (++steps > stepLimit)
      WRT_THROW(inconsistency, "CalcColSetStructs", "PageN=" + std::to_string(PageNumber()));
    const bool atEnd = cur->next == nullptr;
    if (!cur->selected) {
      // An unselected word closes the open layout at the line of the last placed token. lastCutY
      // stops a run of such words from saving the same line again.
      if (StructWords(cur) && last && last->lineY != lastCutY) {
        save(L, R, last->lineY, false);
        lineFirst = nullptr;
        setLine = -1;
        lastCutY = last->lineY;
      }
      cur = cur->next;
      continue;
    }
    if (!StructWords(cur) || cur->lineY <= topY) {
      cur = cur->next;
      continue;
    }
    // Leaving here keeps cur non-null, which is how the final save tells this case from the end of
    // the token chain.
    if (cur->lineY > bottomY)
      break;
    TextToken& tt = cur->AsText();
    int x1 = GridX(cur->left), x2 = GridX(cur->right);
    if (!noSnap) {
      int low = 0;
      SnapToNumberColumn(cursor, x1, x2, low, cur->lineY);
    }
    if (setLine < 0) {
      // A new set.
      setLine = cur->row;
      L.clear();
      R.clear();
      setFirst = cur;
      last = nullptr;
      ownLine = true;
      if (cur->row < 0) {
        prevLineFirst = nullptr;
        prevLine = -1;
      } else {
        savedN = 0;
        SL.clear();
        SR.clear();
        prevLine = cur->row;
        prevLineFirst = lineFirst;
        lineFirst = cur;
      }
    } else if (prevLine < cur->row) {
      // The token opens a new line of the open set.
      if (prevLine >= 0)
        noSnap = false;
      // The snapshot must be taken before the new line's first token is placed, or a later
      // rejection of the line could not be undone.
      savedN = static_cast<int>(L.size());
      // Snapping moved an edge somewhere in the finished line. Clearing MayBuildStruct makes
      // SaveColSetStruct skip refining the columns from the tokens.
      if (!ownLine)
        MayBuildStruct = false;
      SL = L;
      SR = R;
      if (lineFirst) {
        const std::vector<ColumnRow>& rows = tz.tableRows;
        // If the last stored structure has as many columns, the layout is tried as its
        // continuation. Two columns match when the left edge of one falls within the other, give
        // or take T, and neither starts far right of the other. A match widens the column to cover
        // both: 100-180 and 95-185 become 95-185.
        if (!rows.empty() && rows.back().Columns.size() == L.size()) {
          const auto& cols = rows.back().Columns;
          const int64_t f = static_cast<int64_t>(std::trunc(0.5 + tt.fontSize));
          bool mismatch = false;
          for (size_t k = 0; k < L.size() && !mismatch; ++k) {
            const int64_t X = cols[k].x, W = cols[k].width;
            if (InRange(X, static_cast<int64_t>(L[k]) - T, static_cast<int64_t>(R[k]) + T)) {
            } else if (!InRange(L[k], X - T, X + W + T)) {
              mismatch = true;
            } else if (IsFarRight(X, L[k], R[k], f) || IsFarRight(L[k], X, X + W, f)) {
              mismatch = true;
            }
            if (!mismatch) {
              L[k] = static_cast<int32_t>(std::min<int64_t>(L[k], X));
              R[k] = static_cast<int32_t>(std::max<int64_t>(R[k], X + W));
            }
          }
          // Widening may have pushed columns together; neighbours that are no longer more than T
          // apart count as a mismatch.
          for (size_t i = 0; i + 1 < L.size() && !mismatch; ++i)
            if (static_cast<int64_t>(R[i]) >= static_cast<int64_t>(L[i + 1]) - T)
              mismatch = true;
          if (!mismatch) {
            LastStructEndY = std::max(LastStructEndY, lineFirst->lineY);
            save(L, R, lineFirst->lineY, atEnd);
            MayBuildStruct = true;
          } else {
            // L and R may be partly widened when the mismatch shows up, so they go back to the
            // snapshot.
            L = SL;
            R = SR;
          }
        }
        // The row build's tables are those of this very page only when the
        // pass reads the page from above its top, after a row build over
        // it alone; the multi-page forecast's lists hold tables matched
        // across a run of pages.
        if (topY < 0 && L.size() >= 2 && !(!SavedRows.empty() && SavedRows.back().Bottom >= lineFirst->lineY) &&
            RowBuildEndsTable(Segments, ColSets, PageNumber(), PageHeight(), lineFirst->lineY, cur->lineY)) {
          save(SL, SR, lineFirst->lineY, atEnd);
          MayBuildStruct = true;
          ownLine = true;
          setLine = -1;
          continue; // the same token opens a new set
        }
        if (prevLineFirst) {
          // A gap both twice the previous one and above 2.5 font sizes ends the set. With lines at
          // 100, 112 and 140 and a font of 10, d1 = 28 exceeds 24 and 25, so the line at 140 opens
          // a new set. The SavedRows test avoids saving a line that is already stored.
          const int64_t d1 = static_cast<int64_t>(cur->lineY) - lineFirst->lineY;
          const int64_t d0 = static_cast<int64_t>(lineFirst->lineY) - prevLineFirst->lineY;
          if (d1 > 2 * d0 && static_cast<double>(d1) > 2.5 * tt.fontSize &&
              !(!SavedRows.empty() && SavedRows.back().Bottom >= lineFirst->lineY)) {
            save(SL, SR, lineFirst->lineY, atEnd);
            MayBuildStruct = true;
            ownLine = true;
            setLine = -1;
            continue; // the same token opens a new set
          }
        }
      }
      prevLine = cur->row;
      prevLineFirst = lineFirst;
      lineFirst = cur;
      ownLine = true;
    }

    // --- Place: find the column of the token. ---
    if (x1 != GridX(cur->left) || x2 != GridX(cur->right))
      ownLine = false;
    const int n = static_cast<int>(L.size());
    auto holds = [&](int k, int64_t x) { return L[k] - T < x && x < static_cast<int64_t>(R[k]) + T; };
    // Token columns count from 1 and idx from 0. Inserting at idx = 1 among three columns first
    // moves the set's earlier tokens from columns 2 and 3 to 3 and 4, then gives the new token
    // column 2. It also advances cur, so callers go straight on to the next token.
    auto insertAt = [&](int idx) {
      if (idx >= n) {
        L.push_back(x1);
        R.push_back(x2);
        cur->column = n + 1;
      } else {
        for (Token* q = setFirst; q && q != cur; q = q->next)
          if (q->selected && q->GetKind() == Token::Text && q->colParIndex == 0 && q->column >= idx + 1 &&
              q->column <= n)
            ++q->column;
        L.insert(L.begin() + idx, x1);
        R.insert(R.begin() + idx, x2);
        cur->column = idx + 1;
      }
      last = cur;
      cur = cur->next;
    };
    if (n == 0) {
      insertAt(0);
      continue;
    }
    int found = -1;
    bool byEnd = false;
    for (int k = 0; k < n && found < 0; ++k) {
      if (!holds(k, x1))
        continue;
      // A start with more than two points of room before the column's end is accepted at once.
      // Closer to the end the token could belong to the next column, so the tests below want more
      // evidence.
      if (static_cast<int64_t>(R[k]) + T - x1 > 2 * S) {
        found = k;
        break;
      }
      const std::u16string& text = tt.GetText();
      if (text.size() <= 1) {
        found = k;
        break;
      }
      // A number at the column's end stays there if a token no more than two rows on starts well
      // inside the same column.
      if (IsNumber(text, true, 0, EuropNumbers)) {
        bool later = false;
        for (const Token* q = cur->next; q && q->row - cur->row <= 2 && !later; q = q->next) {
          const int64_t qx = GridX(q->left);
          later = holds(k, qx) && static_cast<int64_t>(R[k]) + T - qx > 2 * S;
        }
        if (later) {
          found = k;
          break;
        }
      }
      if (GridX(cur->left) < static_cast<int64_t>(R[k]) + T) {
        found = k;
        break;
      }
      // Only a snapped start gets here: the token's text starts a little
      // further right, past the column's end.
      const auto& xs = tt.GetXPoses();
      const double second = xs.size() > 1 ? xs[1] : cur->right;
      // The start moves by two units or halfway to the second character, whichever is less: from
      // 100 with the second character at 103 it goes to 101.5. x1 is then taken again, because the
      // next columns are tested with it.
      const float moved = static_cast<float>(std::min(cur->left + 2.0, 0.5 * (cur->left + second)));
      cur->left = moved;
      if (!xs.empty())
        tt.SetXPosFront(moved);
      x1 = GridX(cur->left);
    }
    if (found < 0) {
      for (int j = 0; j < n; ++j)
        if (holds(j, x2)) {
          found = j;
          byEnd = true;
          break;
        }
    }
    int k = found, other = -1;
    if (found >= 0) {
      if (byEnd) {
        // Here the end of the token lies in column k. The scan to the left below then finds the
        // columns that its start reaches over, and the leftmost of them stays in other.
        if (k + 1 < n && L[k + 1] - T < x2)
          other = k + 1;
      } else if (k + 1 < n && L[k + 1] - T < x2) {
        for (int i = k + 1; i < n; ++i)
          if (L[i] - T < x2)
            other = i;
      }
      for (int i = k - 1; i >= 0; --i)
        if (static_cast<int64_t>(R[i]) + T > x1)
          other = i;
    } else {
      // The value n means right of all columns, 0 left of all, and -1 undecided; the loop then
      // looks for a gap that holds the token whole. With T = 2, a token at 50-70 between columns
      // 10-40 and 80-120 gives idx = 1.
      int idx = x1 >= static_cast<int64_t>(R[n - 1]) + T ? n : (L[0] - T < x2 ? -1 : 0);
      for (int i = 0; i + 1 < n; ++i)
        if (x1 > static_cast<int64_t>(R[i]) + T && x2 < L[i + 1] - T)
          idx = i + 1;
      if (idx >= 0) {
        insertAt(idx);
        continue;
      }
      // The token fits no column and no gap. It goes to the first column that starts to its right,
      // or the last one if there is none, and other becomes the last further column that it
      // reaches.
      int m = n - 1;
      for (int i = 0; i < n; ++i)
        if (x1 < L[i]) {
          m = i;
          break;
        }
      int r = -1;
      for (int i = m + 1; i < n; ++i)
        if (L[i] < x2)
          r = i;
      k = m;
      other = r;
    }

    if (other >= 0) {
      // The token reaches into a second column.
      const bool alone = cur == lineFirst && (!cur->next || cur->next->row > cur->row);
      const bool number = IsNumber(tt.GetText(), true, 0, EuropNumbers);
      const int64_t middle = Mid(x1, x2);
      // A line with a single token, such as a heading, need not break the table. When its middle
      // lies before the second column, the token is put in the first, whose right edge is set to 2
      // * T short of the next column so that the two stay apart.
      if (alone && tz.GetOptions().GetCustVLineHitTokenRate() < 50.0) {
        if (other == k + 1 && L[k + 1] - 2 * T > middle && !number &&
            static_cast<double>(GapUnit) * tt.fontSize > static_cast<double>(L[k]) - x1) {
          L[k] = std::min(L[k], x1);
          R[k] = L[k + 1] - 2 * T;
          cur->column = k + 1;
          R[n - 1] = std::max(R[n - 1], x2);
          last = cur;
          cur = cur->next;
          continue;
        }
        if (other == k - 1 && k >= 1 && L[k] - 2 * T > middle && !number) {
          L[k - 1] = std::min(L[k - 1], x1);
          R[k - 1] = L[k] - 2 * T;
          cur->column = k;
          last = cur;
          cur = cur->next;
          continue;
        }
      }
      // Saves the lines above and reads this line again as the start of a new set. The row test
      // ensures that there is at least one earlier line to save, so the restart makes progress.
      if (lineFirst && prevLineFirst && setLine >= 0 && lineFirst->row != setLine) {
        save(SL, SR, prevLineFirst->lineY, atEnd);
        cur = lineFirst;
        MayBuildStruct = true;
        ownLine = true;
        setLine = -1;
        continue;
      }
      // On the set's first line a cut would only start the same set again:
      // the token stays in the column of its start.
    }

    // --- Assign to column k. ---
    const bool noSnapBefore = noSnap;
    bool apart = false;
    if (last && last->row == prevLine && last->column == k + 1) {
      // On the set's first line, two tokens nearly touching in one column are merged into one. The
      // layout was built from the separate tokens, so the set is started over from the line's
      // first token, and cur must not be used after the removal.
      if (cur->row == setLine && static_cast<double>(cur->left) - last->right < T + 1.0 &&
          tz.MergeTokens(last, cur, true, -1.0f)) {
        Token* slot = cur;
        tz.RemoveToken(&slot, true);
        setLine = -1;
        cur = lineFirst;
        continue;
      }
      // Neither token starts within the other, so two separate words have landed in one column of
      // the same line. Snapping may have caused this, so it is switched off for the rest of the
      // line.
      apart = !(last->left >= cur->left && last->left <= cur->right) &&
              !(cur->left >= last->left && cur->left <= last->right);
      if (apart && lineFirst && cur->row == lineFirst->row)
        noSnap = true;
    }
    if (static_cast<double>(x1) - L[k] > 250.0 * tt.fontSize || apart) {
      bool restart = false;
      // Two ways to make progress: save the earlier lines and start a set at this line, or read
      // the line again without snapping. noSnap lasts through the restart and is cleared when the
      // next line opens.
      if (savedN > 0 && !SL.empty() && prevLineFirst) {
        save(SL, SR, prevLineFirst->lineY, atEnd);
        restart = true;
      } else if (!noSnapBefore) {
        noSnap = true;
        restart = true;
      }
      // A line that breaks again without snapping keeps the token where it
      // is: starting the same set once more would change nothing.
      if (restart && lineFirst) {
        cur = lineFirst;
        MayBuildStruct = true;
        ownLine = true;
        setLine = -1;
        continue;
      }
    }
    L[k] = std::min(L[k], x1);
    R[k] = std::max(R[k], x2);
    cur->column = k + 1;
    last = cur;
    cur = cur->next;
  }

  if (!lineFirst)
    return;
  if (!ownLine)
    MayBuildStruct = false;
  // The last layout has no following line to trigger its save, so it is saved here.
  save(L, R, lineFirst->lineY, cur == nullptr);
}

// Turns one layout into a row of tableRows, or lets it extend a row that is there. The result is
// -1 on every path, so callers have to look at tableRows and SavedRows. The lists are changed in
// place along the way.
int ForecastStructCalc::SaveColSetStruct(int& count, std::vector<int32_t>& lefts, std::vector<int32_t>& rights,
                                         int minTopY, int topY, int bottomY, bool atEnd) {
  Tokenizer& tz = *SourceTokenizer;
  std::vector<ColumnRow>& rows = tz.tableRows;
  // 1. Limits.
  if (StartAtFirstToken && rows.empty()) {
    // For the first structure the upper limit is lowered to the first selected word, so that empty
    // space above it is not taken in.
    for (const Token* t = FirstToken(); t; t = t->next)
      if (t->selected && StructWords(t)) {
        if (t->top > minTopY)
          minTopY = Clamp32(std::trunc(t->top));
        topY = std::max(topY, minTopY);
        break;
      }
  }
  if (topY < 0)
    topY = minTopY;
  if (count < 1)
    return -1;
  count = static_cast<int>(std::min({static_cast<size_t>(count), lefts.size(), rights.size()}));
  lefts.resize(static_cast<size_t>(count));
  rights.resize(static_cast<size_t>(count));
  // 2. The columns must stand in order.
  for (size_t i = 0; i < lefts.size(); ++i) {
    // Edges that merely meet are put right: a column ending at 100 where the next begins at 100 is
    // cut back to 98. An overlap or an empty column that remains is an error.
    if (i > 0 && lefts[i] == rights[i - 1])
      rights[i - 1] = lefts[i] - 2;
    if (lefts[i] >= rights[i] || (i > 0 && lefts[i] <= rights[i - 1])) {
      std::ostringstream data;
      data << "PageN=" << PageNumber() << "   YBot=" << bottomY;
      WRT_THROW(inconsistency, data.str());
    }
  }
  // 3. Nothing new below the last structure.
  if (!rows.empty() && rows.back().Bottom == bottomY)
    return -1;
  // 4. Lines above that share the set's columns join it (or the set goes on
  // with the page's only structure).
  const UpwardGrowth growth = GrowColSetUpwards(count, lefts, rights, lefts, rights, minTopY, topY, bottomY, atEnd);
  // Done means that the growth step has already dealt with the set, so storing it again would
  // double it.
  if (growth.Done || count < 1)
    return -1;
  Token* first = growth.First;
  const int top = rows.empty() ? topY : std::max(topY, rows.back().Bottom);
  // 5. A table of the row build that the set lies in gives its columns.
  FittedSegment = FindMergeCandidate(count, lefts, rights, top, bottomY);
  // 6. The set continues a table of the row build below the only structure.
  if (rows.size() == 1 && !Segments.empty()) {
    const int p = PageNumber();
    const int H = PageHeight();
    const int mid = Half(static_cast<int64_t>(bottomY) + top);
    // When the middle of the range lies on the first page, just the segments of that page count.
    // The offset turns segment positions into running ones: with a page height of 800, the next
    // page adds 800.
    const bool late = H >= mid;
    auto offset = [&](const TableSegment& e) { return (static_cast<int64_t>(e.PageNo) - p) * H; };
    int64_t e = FittedSegment >= 0 ? FittedSegment : static_cast<int64_t>(Segments.size()) - 1;
    const TableSegment* E = &Segments[static_cast<size_t>(e)];
    if (!((late && E->PageNo != p) || top >= E->Bottom + offset(*E))) {
      bool continues = false;
      // Goes back through the segments until one ends above the set. If it shares its column set
      // with the segment that follows the set, the set sits between two parts of one table and so
      // belongs to it.
      for (int64_t k = e - 1; k >= 0 && bottomY < E->Top + offset(*E); --k) {
        const TableSegment& e2 = Segments[static_cast<size_t>(k)];
        if (late && e2.PageNo != p)
          break;
        if (e2.Bottom + offset(e2) <= top) {
          if (e2.ColSet == E->ColSet)
            continues = true;
          break;
        }
        E = &e2;
      }
      if (continues) {
        const ColumnRow& row = rows[0];
        bool fits = true;
        // Each selected word of the new lines must start inside a column of the structure, at
        // least one point from both edges. If so, moving the bottom down is enough and the columns
        // stay as they are.
        for (const Token* t = first; t && fits; t = t->next) {
          if (t->lineY > bottomY)
            break;
          if (!t->selected || !StructWords(t) || t->lineY < top + 1)
            continue;
          const int64_t hit = TokenStart(t);
          bool any = false;
          for (const ColumnRow::Column& c : row.Columns)
            if (InRange(hit, static_cast<int64_t>(c.x) + GridUnitsPerPoint, c.End() - GridUnitsPerPoint))
              any = true;
          fits = any;
        }
        if (fits) {
          rows[0].Bottom = bottomY;
          return -1;
        }
      }
    }
  }
  // 7. A set of its own is refined from its tokens.
  if (FittedSegment < 0 && MayBuildStruct) {
    // A set that took its columns from a row-build table is not refined, since those columns
    // already come from a wider reading. The steps may add or drop columns, hence the fresh count
    // afterwards.
    ApplyCustomColumns(count, lefts, rights, top, bottomY, growth.FontSize);
    WidenColumnsToListedSets(lefts, rights, top, bottomY, first);
    MergeSpilledColumns(lefts, rights, count, top, bottomY, first);
    count = static_cast<int>(std::min(lefts.size(), rights.size()));
  }
  if (count < 1)
    return -1;
  // 8. The set may continue the structure above it as one table.
  if (TopLimitY < top && !rows.empty() && growth.AboveSelected &&
      ExtendStructAbove(count, lefts, rights, minTopY, bottomY, first))
    return -1;
  // 9. Store: the last structure takes the set when the set ends within it.
  if (!rows.empty() && bottomY <= rows.back().Bottom) {
    // The row keeps its Flag while the columns are replaced. Bottom is written separately because
    // SetRowColumns ignores values of 0 or less.
    ColumnRow& row = rows.back();
    row.Top = top;
    SetRowColumns(static_cast<int>(rows.size()) - 1, lefts, rights, row.Flag != 0, bottomY);
    row.Bottom = bottomY;
  } else {
    ColumnRow row;
    row.Top = top;
    row.Bottom = bottomY;
    // The row must be in the list before SetRowColumns is called, which works by index and ignores
    // one past the end.
    rows.push_back(row);
    SetRowColumns(static_cast<int>(rows.size()) - 1, lefts, rights, false, bottomY);
    rows.back().Bottom = bottomY;
  }
  // CalcColSetStructs compares the bottom of this last entry with its current line to avoid saving
  // the same line twice.
  SavedRows.push_back(rows.back());
  SaveRowCopy(static_cast<int>(rows.size()) - 1);
  return -1;
}

// Decides from the distance between the two parts and how many columns meet; the parameters cast
// to void do not affect the answer. Both parts need at least two columns, as a single column would
// match too easily.
bool ForecastStructCalc::IsTableContinuation(std::vector<int32_t>& setLefts, std::vector<int32_t>& setRights,
                                             std::vector<int32_t>& structLefts, std::vector<int32_t>& structRights,
                                             int structTop, int structBottom, int setTop, int setBottom, int fontSize,
                                             bool zoneMode, Token* first) const {
  (void)structTop;
  (void)setTop;
  (void)zoneMode;
  const size_t nSet = std::min(setLefts.size(), setRights.size());
  const size_t nStruct = std::min(structLefts.size(), structRights.size());
  if (nSet < 2 || nStruct < 2 || !first || first->lineY > setBottom)
    return false;
  // The set's first line follows the structure's last within a table's
  // line spacing.
  const double font = fontSize > 0 ? fontSize : 10.0;
  // With no usable font size, 10 is assumed, so the first line may stand at most 25 below the
  // structure's bottom.
  if (static_cast<double>(first->lineY) - structBottom > 2.5 * font)
    return false;
  // Most columns of each meet one cell of the other.
  const size_t toStruct =
      static_cast<size_t>(Tokenizer::CountColumnMatches(structLefts, structRights, setLefts, setRights));
  const size_t toSet =
      static_cast<size_t>(Tokenizer::CountColumnMatches(setLefts, setRights, structLefts, structRights));
  // Half of the columns, rounded up, must match in both directions: 2 of 3 for the set and 2 of 4
  // for the structure. Testing one direction alone would let a narrow set match a small part of a
  // wide table.
  return toStruct >= (nSet + 1) / 2 && toSet >= (nStruct + 1) / 2;
}

void ForecastStructCalc::MergeColSetLists(int& count, std::vector<int32_t>& lefts, std::vector<int32_t>& rights,
                                          const std::vector<int32_t>& aLefts, const std::vector<int32_t>& aRights,
                                          std::vector<int32_t>& bLefts, std::vector<int32_t>& bRights) {
  const size_t n = std::min(aLefts.size(), aRights.size());
  // When b has at least as many columns as a, its columns are widened in place to cover a's at the
  // same index, and its extra ones are kept. For a = 10-40, 60-90 and b = 8-42, 58-85, 100-120 the
  // result is 8-42, 58-90, 100-120. A shorter b is ignored and a is taken as it is.
  if (std::min(bLefts.size(), bRights.size()) >= n) {
    for (size_t i = 0; i < n; ++i) {
      bLefts[i] = std::min(bLefts[i], aLefts[i]);
      bRights[i] = std::max(bRights[i], aRights[i]);
    }
    lefts = bLefts;
    rights = bRights;
  } else {
    lefts.assign(aLefts.begin(), aLefts.begin() + static_cast<std::ptrdiff_t>(n));
    rights.assign(aRights.begin(), aRights.begin() + static_cast<std::ptrdiff_t>(n));
  }
  count = static_cast<int>(std::min(lefts.size(), rights.size()));
}

// True means that the structure above has taken in the set and the caller must not store it. On
// false the caller stores the set itself, and in the matched case both the lists and the structure
// above have been changed by then.
bool ForecastStructCalc::ExtendStructAbove(int& count, std::vector<int32_t>& lefts, std::vector<int32_t>& rights,
                                           int minTopY, int bottomY, Token* first) {
  Tokenizer& tz = *SourceTokenizer;
  std::vector<ColumnRow>& rows = tz.tableRows;
  if (rows.empty())
    return false;
  const double tokenHeight = tz.GetPageRect().GetHeight();
  const double pageHeight = tz.GetPage() ? tz.GetPage()->GetHeight() : tokenHeight;
  // The remembered positions of the last lines are found again when they are not set or cannot
  // belong to the end of the current page area.
  if (tz.SecondLastLineY < 0 || tz.LastLineY < 0 || pageHeight + tz.LastLineY < tokenHeight ||
      tz.LastLineY > tokenHeight)
    tz.UpdateLastLines(first ? first : FirstToken());
  const int last = static_cast<int>(rows.size()) - 1;
  const int y0 = GetPrevRowBottom(last, minTopY);
  const int b0 = rows.back().Bottom;
  if (bottomY <= b0)
    return false;
  std::vector<int32_t> SL, SR;
  for (const ColumnRow::Column& c : rows.back().Columns) {
    SL.push_back(c.x);
    SR.push_back(static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, c.End()))));
  }
  const int fontSize =
      first && first->GetKind() == Token::Text ? static_cast<int>(std::trunc(0.5 + first->AsText().fontSize)) : -1;
  if (!IsTableContinuation(lefts, rights, SL, SR, y0, b0, b0, bottomY, fontSize, ZoneMode, first))
    return false;
  // Columns that meet are not enough: amounts that do not line up across
  // the boundary start a table of their own.
  if (!ContinuesLastRow(lefts, rights, SL, SR, y0, b0, b0, bottomY, std::max(fontSize, 0), UseTokenBoxWidths, first))
    return false;
  // The structure reaches the second last line and the last one stands well apart. With lines at
  // 700, 712 and 750, twice 12 is less than 38, so the last line looks like a footer and earlier
  // structures are not reconciled with it.
  const bool footerLike =
      b0 >= tz.SecondLastLineY && 2 * (static_cast<int64_t>(tz.SecondLastLineY) - tz.ThirdLastLineY) <
                                      static_cast<int64_t>(tz.LastLineY) - tz.SecondLastLineY;
  // The structure's columns are kept as they were, because the next call may change SL and SR and
  // the edge correction needs the old right edges.
  const std::vector<int32_t> S_L = SL, S_R = SR;
  std::vector<int32_t> WL = lefts, WR = rights;
  int mode = 1;
  MergeOrMatchTables(SL, SR, WL, WR, mode, y0, b0, b0, bottomY, footerLike, false, fontSize, false, first);
  if (mode == 1) {
    // Right edges that fall inside a column of the structure as it was
    // move to that column's right.
    const bool setLonger = WR.size() > SR.size();
    // Copies of the longer list are scanned while SR and WR are written, so a corrected edge does
    // not influence the later tests.
    const std::vector<int32_t> PL = setLonger ? WL : SL, PR = setLonger ? WR : SR;
    for (size_t l = 0; l < PR.size(); ++l) {
      const int32_t v = PR[l];
      for (size_t k = 0; k < S_L.size(); ++k) {
        if (!(S_L[k] < v && v < S_R[k]))
          continue;
        // The edge does not move if it would come within two units of the next column. For an old
        // column 10-60 and an edge at 45, a next column at 70 lets it move to 60, while one at 61
        // leaves it at 45.
        if (l + 1 < PR.size() && !(static_cast<int64_t>(S_R[k]) + 2 < PL[l + 1]))
          break;
        if (l < SR.size())
          SR[l] = S_R[k];
        if (l < WR.size())
          WR[l] = S_R[k];
        break;
      }
    }
    MergeColSetLists(count, lefts, rights, SL, SR, WL, WR);
    if (FindColumnOrderError(lefts, rights) >= 0)
      return false;
    SetRowColumns(last, lefts, rights, false, bottomY);
    SaveRowCopy(last);
    // Reconciling can change the list of rows. If the count is the same afterwards, index last is
    // taken to mean the same row and the final columns are written to it again.
    const size_t before = rows.size();
    if (!footerLike && !ZoneMode && NoUnselectedTextBelow(first, GetPrevRowBottom(last, minTopY)))
      ReconcileEarlierColSetStructs(count, lefts, rights, mode, minTopY, GetPrevRowBottom(last, minTopY),
                                    rows[static_cast<size_t>(last)].Bottom, fontSize);
    if (rows.size() == before) {
      if (rows.size() == 1)
        RemoveEmptyColumns(count, lefts, rights, minTopY, bottomY, 0, true);
      SetRowColumns(last, lefts, rights, false, bottomY);
      SaveRowCopy(last);
    }
    return true;
  }
  if (mode == 2 && FindColumnOrderError(SL, SR) < 0 && FindColumnOrderError(WL, WR) < 0) {
    // Matched: the set keeps its own lines, the structure above takes the
    // matched columns and is marked as rematched.
    const size_t J = WL.size();
    lefts = WL;
    rights = WR;
    // The structure has more columns than the set, so the surplus ones from index J on are added
    // to the set's list. The set's last right edge is cut back to two units before the first added
    // column if they would touch.
    if (SL.size() > J) {
      lefts.insert(lefts.end(), SL.begin() + static_cast<std::ptrdiff_t>(J), SL.end());
      rights.insert(rights.end(), SR.begin() + static_cast<std::ptrdiff_t>(J), SR.end());
      if (J > 0 && rights[J - 1] >= lefts[J] - 1)
        rights[J - 1] = lefts[J] - 2;
      // Columns of the structure that do not fit beside the set's own are
      // not taken.
      if (FindColumnOrderError(lefts, rights) >= 0) {
        lefts = WL;
        rights = WR;
      }
    }
    count = static_cast<int>(lefts.size());
    if (!footerLike && !ZoneMode && NoUnselectedTextBelow(first, y0))
      ReconcileEarlierColSetStructs(count, lefts, rights, mode, minTopY, b0, bottomY, fontSize);
    // The index is taken afresh because the reconciling above may have changed the number of rows.
    // The bottom stays as it is, since the set's lines become a row of their own once the caller
    // gets false.
    const int now = static_cast<int>(rows.size()) - 1;
    SetRowColumns(now, SL, SR, true, -1);
    SaveRowCopy(now);
  }
  return false;
}

} // namespace WRT
} // namespace Brevanteclor
