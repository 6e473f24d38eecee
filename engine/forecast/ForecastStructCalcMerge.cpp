// Merging or matching the column layouts of two tables that follow each
// other: the walk over both layouts from left to right, the columns one
// layout lacks inserted from the other, number columns cut in two joined,
// right edges aligned.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/page/Page.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

namespace TableMergeDetail {

bool MergeWords(const Token* t) {
  return t && t->selected && t->GetKind() == Token::Text && !t->AsText().GetText().empty();
}

template <class V> void InsertAt(V& v, size_t i, typename V::value_type x) {
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(std::min(i, v.size())), x);
}

template <class V> void EraseAt(V& v, size_t i) {
  if (i < v.size())
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace TableMergeDetail
using namespace TableMergeDetail;

bool ForecastStructCalc::IsNumberColumnSplit(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights,
                                             size_t k, int top, int split, int bottom) const {
  if (k + 1 >= std::min(lefts.size(), rights.size()))
    return false;
  const int64_t l0 = lefts[k], r0 = rights[k], l1 = lefts[k + 1], r1 = rights[k + 1];
  int labelLine = -1, lastCounted = -1, count = 0;
  bool labelSeen = false;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!MergeWords(t) || !(top < t->lineY && t->lineY <= bottom))
      continue;
    const TextToken& tt = t->AsText();
    const int64_t x1 = GridX(t->left), x2 = GridX(t->right);
    const int64_t tol = SourceTokenizer->GetVLineHitTolerance(static_cast<int>(tt.GetText().size()),
                                                              static_cast<int>(x1), static_cast<int>(x2));
    if (t->lineY > split) {
      if (l0 - 1 <= x1 && x2 <= r1 + 1) {
        if (x1 >= l1 || static_cast<double>(x2) < static_cast<double>(r1) - 0.2 * tt.fontSize)
          return false;
        return IsNumber(tt.GetText(), true, 0, EuropNumbers);
      }
      continue;
    }
    if (!InRange(x1 + tol, l0, r1))
      continue;
    if (x1 >= l0 - 1 && x2 <= r0 + 1) {
      if (labelSeen)
        return false;
      labelSeen = true;
      labelLine = t->row;
    } else if (x1 >= l1 - 1 && x2 <= r1 + 1) {
      if (!labelSeen || t->row == labelLine || t->row <= lastCounted)
        return false;
      const std::u16string& s = tt.GetText();
      if (!(IsNumber(s, true, 0, EuropNumbers) || s == u"-" || s == u"$-" || s == u"$ -"))
        return false;
      ++count;
      lastCounted = t->row;
    } else if (InRange(x1, l0, r1) || InRange(x2, l0, r1) || InRange(l0, x1, x2) || InRange(r1, x1, x2)) {
      return false;
    }
    if (count > 2)
      return true;
  }
  return count > 2;
}

void ForecastStructCalc::MergeOrMatchTables(std::vector<int32_t>& AL, std::vector<int32_t>& AR,
                                            std::vector<int32_t>& BL, std::vector<int32_t>& BR, int& mode,
                                            int upperTopY, int upperBottomY, int lowerTopY, int lowerBottomY,
                                            bool lowerNotWider, bool noUpperInsert, int fontSize, bool raiseMode,
                                            Token* lowerFirst) {
  const size_t nA0 = std::min(AL.size(), AR.size()), nB0 = std::min(BL.size(), BR.size());
  AL.resize(nA0);
  AR.resize(nA0);
  BL.resize(nB0);
  BR.resize(nB0);
  if (lowerNotWider && nB0 > nA0) {
    mode = 0;
    return;
  }
  const int m = Tokenizer::CountColumnMatches(AL, AR, BL, BR);
  const int64_t F = static_cast<int64_t>(fontSize) * GridUnitsPerPoint;
  const bool evidence = fontSize > 1;
  int64_t firstLowerLeft = 10000;
  const size_t minMatches = std::max<size_t>(nA0 / 2, 4);
  size_t nB = nB0;
  if (!lowerFirst)
    lowerFirst = Tokenizer::FindTokenInYRange(FirstToken(), lowerTopY, lowerBottomY);

  // Every step is counted: a pair of layouts that never lets the walk end
  // is an inconsistency, not a hang.
  const size_t stepLimit = 500 + 4 * (nA0 + nB0);
  size_t steps = 0;
  size_t j = 0, i = 0;
  auto fail = [&]() {
    std::ostringstream data;
    data << "PageN=" << PageNumber() << "   YBotNew=" << lowerBottomY;
    WRT_THROW(inconsistency, data.str());
  };
  auto insertA = [&](size_t at, int32_t l, int32_t r) {
    InsertAt(AL, at, l);
    InsertAt(AR, at, r);
  };
  auto insertB = [&](size_t at, int32_t l, int32_t r) {
    InsertAt(BL, at, l);
    InsertAt(BR, at, r);
  };
  // A column put into a gap: the column after it starts 2 units right of it.
  auto insertGapColumn = [](std::vector<int32_t>& L, std::vector<int32_t>& R, size_t at, int32_t l, int32_t r) {
    InsertAt(L, at, l);
    InsertAt(R, at, r);
    if (at + 1 < L.size() && L[at + 1] <= r + 1)
      L[at + 1] = r + 2;
  };
  // A's column j goes into B before column i, ending at right: its left
  // edge is A's unless it would land in B's previous column (the walk gives
  // up, false) or, matching, B's previous column leaves room before it.
  auto insertUpperIntoLower = [&](int32_t right) {
    int32_t left = AL[j];
    if (i > 0 && left < BR[i - 1] && left <= BL[i - 1] + 49) {
      mode = 0;
      return false;
    }
    if (mode == 2 && i > 0 && static_cast<int64_t>(BR[i - 1]) < static_cast<int64_t>(right) - 50 &&
        !InRange(left, static_cast<int64_t>(BR[i - 1]) + 2, right))
      left = BR[i - 1] + 2;
    insertB(i, left, right);
    ++j;
    ++i;
    return true;
  };
  bool ended = false;
  while (!ended && i < BL.size() && j < AL.size()) {
    if (++steps > stepLimit || i > 500)
      fail();
    if (i == 0 && firstLowerLeft == 10000)
      firstLowerLeft = BL[0];
    // W2: two upper columns that hold one number column.
    if (j + 1 < AL.size() && BL[i] - F < AL[j] && BR[i] < F + AR[j + 1] && evidence &&
        IsNumberColumnSplit(AL, AR, j, upperTopY, upperBottomY, lowerBottomY)) {
      AR[j] = AR[j + 1];
      EraseAt(AL, j + 1);
      EraseAt(AR, j + 1);
    }
    bool extraLower = false, extraUpper = false;
    const int64_t d = static_cast<int64_t>(AL[j]) - BR[i];
    bool tests = true;
    if (evidence) {
      // W4: columns far apart.
      if (d > 2 * F && (j == 0 || static_cast<int64_t>(AL[j]) - AR[j - 1] > 2 * F)) {
        bool unionInsert = false;
        if (i + 1 == BL.size()) {
          if (mode == 2) {
            ended = true;
            break;
          }
          unionInsert = true;
        } else if (mode == 1 && BL[i + 1] - F / 2 < AR[j] && (j == 0 || AR[j - 1] + 1 < BL[i])) {
          insertA(j, BL[i], BR[i]);
          ++j;
          ++i;
          continue;
        } else if (AR[j] >= BL[i + 1] - 1) {
          unionInsert = false;
        } else {
          unionInsert = true;
        }
        if (unionInsert) {
          const int32_t al = AL[j], ar = AR[j];
          if (j > 0 && BL[i] <= AR[j - 1] + 1)
            insertA(j, AR[j - 1] + 2,
                    static_cast<int32_t>(std::max<int64_t>(BR[i], static_cast<int64_t>(AR[j - 1]) + F)));
          else
            insertA(j, BL[i], BR[i]);
          insertB(i + 1, al, ar);
          ++j;
          ++i;
          continue;
        }
      } else if (static_cast<int64_t>(BL[i]) - AR[j] > 3 * F && (i == 0 || AL[j] > BR[i - 1] + 1) &&
                 (j + 1 == AL.size() || BR[i] < AL[j + 1] - 1)) {
        const int32_t bl = BL[i], br = BR[i];
        insertB(i, AL[j], AR[j]);
        insertA(j + 1, bl, br);
        ++j;
        ++i;
        continue;
      }
    } else {
      tests = false;
    }
    // W5: evidence.
    if (tests) {
      if (mode == 1 && (d > 4 * F || IsFarRight(AL[j], BL[i], BR[i], fontSize)))
        extraLower = static_cast<size_t>(m) >= (BL.size() + 1) / 2 || BL.size() <= 2 ||
                     LowerColumnVotes(AL, AR, BL, BR, j, i, upperTopY, upperBottomY, lowerTopY, lowerBottomY, fontSize);
      extraUpper = static_cast<int64_t>(BL[i]) - AR[j] > 4 * F || IsFarRight(BL[i], AL[j], AR[j], fontSize);
    }
    CheckNeighbourColumns(AL, AR, BL, BR, j, i, upperTopY, upperBottomY, lowerTopY, lowerBottomY, fontSize, lowerFirst,
                          extraLower, extraUpper);
    if (!extraLower && !extraUpper && evidence) {
      const int64_t gap = static_cast<int64_t>(BL[i]) - AR[j];
      if (gap > 2 * F && j + 1 < AL.size() && AL[j + 1] < BL[i]) {
        extraUpper = true;
      } else if (gap > F / 5) {
        // Lower lines whose words end in the right half of A's column and go
        // on in B's column keep A's column apart from B's.
        const int x = Mid(AL[j], AR[j]);
        int boundary = ClassifyBoundary(6, lowerTopY, lowerBottomY, x, BL[i], BR[i]);
        if (boundary == 2)
          boundary = ClassifyBoundary(10, lowerTopY, static_cast<int>(lowerBottomY + 20 * F), x, BL[i], BR[i]);
        extraUpper = boundary == 1;
      }
      if (!extraUpper && static_cast<int64_t>(AL[j]) - BR[i] > 2) {
        // The lines just below the lower table keep B's column apart from A's
        // when more than one word ends between them and more than one starts.
        int ending = 0, starting = 0;
        CountWordsBelowBand(lowerBottomY, fontSize, Mid(BL[i], BR[i]), AL[j], BR[i], Mid(AL[j], AR[j]), ending,
                            starting);
        extraLower = ending > 1 && starting > 1;
      }
    }
    // W6: apply.
    bool advanced = false, lowerApplied = false;
    if (extraLower && !noUpperInsert && j > 1 && BL[i] < AR[j - 1]) {
      // B's column reaches back over A's previous column: a column goes into
      // A's gap before column j instead, where the gap or its text leaves
      // room for one.
      int32_t l = 0, r = 0;
      if (GapColumnBefore(AL, AR, j, upperTopY, upperBottomY, l, r)) {
        insertGapColumn(AL, AR, j, l, r);
        ++j;
        ++i;
        continue;
      }
    } else if (extraLower && !noUpperInsert) {
      lowerApplied = true;
      int32_t insertedRight = BR[i];
      bool advance = true, insert = true;
      if (d > 2) {
        insertedRight = BR[i];
      } else if (static_cast<int64_t>(AR[j]) > Mid(BL[i], BR[i]) + 2) {
        if (j > 0 && static_cast<int64_t>(BR[i]) < static_cast<int64_t>(AR[j - 1]) + 5 * GridUnitsPerPoint) {
          mode = 0;
          return;
        }
        // Where A's text in column j starts decides: none, and the column is
        // split at B's boundary; far enough right of B's column, and it is
        // pushed right; otherwise the two columns are one.
        int32_t start = 0;
        const bool text =
            FirstStartInColumn(AL[j], AR[j], upperTopY, upperBottomY, static_cast<int64_t>(BR[i]) - AL[j] > F, start);
        if (!text && i + 1 < BL.size()) {
          AL[j] = BL[i + 1];
        } else if (!text || (static_cast<int64_t>(start) - BR[i] < 2 * GridUnitsPerPoint + 2 && mode == 1)) {
          AL[j] = BL[i] = std::min(AL[j], BL[i]);
          insert = false;
        } else if (static_cast<int64_t>(start) - BR[i] >= 2 * GridUnitsPerPoint + 2) {
          AL[j] = BR[i] + GridUnitsPerPoint + 2;
        } else {
          mode = 0;
          return;
        }
      } else {
        insertedRight = AL[j] - 2;
        advance = false;
      }
      if (insert) {
        bool giveUp = false;
        const int32_t left =
            InsertedLeftEdge(AL, AR, BL, BR, j, i, mode, upperTopY, upperBottomY, lowerTopY, lowerBottomY, giveUp);
        if (giveUp) {
          mode = 0;
          return;
        }
        if (mode == 1 && BL[i] > left)
          BL[i] = left;
        insertA(j, left, insertedRight);
        if (j > 0 && AR[j - 1] + 1 >= left)
          AR[j - 1] = left - 2;
        if (i > 0 && BR[i - 1] + 1 >= left)
          BR[i - 1] = left - 2;
        // An inserted column that ends before the upper column is aligned
        // with the lower one below; otherwise both move on.
        if (advance) {
          ++j;
          ++i;
          advanced = true;
        }
      }
    }
    if (!lowerApplied && extraUpper) {
      int32_t l = 0, r = 0;
      if (static_cast<int64_t>(BL[i]) - AR[j] >= 2 && i > 1 && AL[j] < BR[i - 1]) {
        // A's column reaches back over B's previous column: B's gaps receive
        // a column instead, where they or B's text leave room for one.
        size_t at = i;
        if (static_cast<int64_t>(BL[i - 1]) - BR[i - 2] > 101) {
          at = i - 1;
          l = BL[i - 1] - 100;
          r = BL[i - 1] - 2;
        } else if (!GapColumnBefore(BL, BR, i, lowerTopY, lowerBottomY, l, r)) {
          at = BL.size();
        }
        if (at < BL.size()) {
          insertGapColumn(BL, BR, at, l, r);
          ++j;
          ++i;
          continue;
        }
        AL[j] = BL[i] = std::min(AL[j], BL[i]);
      } else if (static_cast<int64_t>(BL[i]) - AR[j] >= 2) {
        if (!insertUpperIntoLower(AR[j]))
          return;
        advanced = true;
      } else if (j + 2 < AL.size() && Mid(AL[j + 2], AR[j + 2]) < BR[i] &&
                 static_cast<int64_t>(BR[i]) - BL[i] > 10 * F) {
        // B's column is wide: it reaches past the middle of A's column after
        // next. A number of the lower band starting in it keeps it one
        // column (merging gives the two the same start, matching fails).
        if (WordStartsIn(BL[i], BR[i], lowerTopY, lowerBottomY, true)) {
          if (mode != 1) {
            mode = 0;
            return;
          }
          AL[j] = BL[i] = std::min(AL[j], BL[i]);
        } else {
          // Lower words starting where A's column ends and no upper word
          // starting there: A's column ends before B's begins.
          if (WordStartsIn(BL[i], AR[j] + 2, lowerTopY, lowerBottomY, false) &&
              !WordStartsIn(BL[i] - 2, AR[j], upperTopY, upperBottomY, false)) {
            AR[j] = BL[i] - 2;
            AL[j + 1] = BL[i];
          }
          // B receives A's column; the rest of B's starts with A's next.
          BL[i] = AL[j + 1];
          if (!insertUpperIntoLower(AR[j]))
            return;
          advanced = true;
        }
      } else if (static_cast<int64_t>(BR[i]) - BL[i] > 50 &&
                 PageTablesHoldColumn(AL[j], AR[j], lowerTopY, lowerBottomY, fontSize)) {
        // The page's tables over the lower band keep A's column as a column
        // of its own for many rows: the two columns are one.
        AL[j] = BL[i] = std::min(AL[j], BL[i]);
      } else if (static_cast<int64_t>(AR[j]) + 10 * GridUnitsPerPoint < BR[i] && !(i > 0 && BR[i - 1] + 1 >= AL[j]) &&
                 ConfirmColumnSplit(BL[i], BR[i], AR[j], i + 1 < BL.size() ? BL[i + 1] : -1, lowerTopY, lowerBottomY,
                                    fontSize, lowerFirst)) {
        // B's lower text parts where A's column ends: B receives A's column
        // and keeps the rest of its own right of the split.
        insertB(i, AL[j], AR[j]);
        BL[i + 1] = AR[j] + 2;
        ++j;
        ++i;
        advanced = true;
      } else {
        // The columns touch or overlap: the column B receives ends before
        // B's, at the first gap of the lower words when words lie across
        // B's start.
        int32_t edge = 0;
        const bool gap = EdgeBeforeColumn(BL[i], BR[i], lowerTopY, lowerBottomY, edge);
        if (i == 0 || std::max<int64_t>(static_cast<int64_t>(BR[i - 1]) + 2, AL[j]) + 50 >= edge) {
          mode = 0;
          return;
        }
        if (gap)
          BL[i] = edge + 2;
        const int32_t left = static_cast<int32_t>(std::max<int64_t>(BR[i - 1], static_cast<int64_t>(AL[j]) + 2));
        insertB(i, left, edge);
        mode = 2;
        ++j;
        ++i;
        advanced = true;
      }
    } else if (!lowerApplied) {
      AL[j] = BL[i] = std::min(AL[j], BL[i]);
    }
    if (advanced)
      continue;
    // W7: align and resolve right edges.
    bool widened = false;
    if (j > 0 && AR[j - 1] + 1 >= AL[j])
      AL[j] = AR[j - 1] + 2;
    if (i > 0 && BR[i - 1] + 1 >= BL[i]) {
      BL[i] = BR[i - 1] + 2;
      if (BL[i] + 49 >= BR[i]) {
        BR[i] = BL[i] + 50;
        widened = true;
      }
    }
    if (AR[j] == BR[i]) {
      ++j;
      ++i;
    } else if (AR[j] < BR[i]) {
      if (j + 1 == AL.size() || BR[i] < AL[j + 1] - 1) {
        AR[j] = BR[i];
        ++j;
        ++i;
      } else if (widened) {
        ++j;
        ++i;
      } else {
        bool force = extraLower || extraUpper;
        if (!force) {
          if (nA0 < nB) {
            force = noUpperInsert;
            if (!force && !(i == 0 && AL[0] < firstLowerLeft - 1)) {
              size_t inside = 0, from = 0;
              if (BL.size() >= 6)
                for (size_t a = 0; a < AL.size(); ++a) {
                  const int64_t c = Mid(AL[a], AR[a]);
                  for (size_t b = from; b < BL.size(); ++b)
                    if (BL[b] <= c && c <= BR[b]) {
                      ++inside;
                      from = b + 1;
                      break;
                    }
                }
              force = inside < minMatches;
            }
          } else {
            force = noUpperInsert;
          }
        }
        // A's column is the shorter one (X, judged by the upper band's
        // words), B's reaches into A's next column (Y, the lower band's).
        // Each layout is judged over its own band: over the other's, the
        // lower rows' words move the upper boundaries and a heading above a
        // table is taken into it.
        int ix = static_cast<int>(j), iy = static_cast<int>(i);
        const int r = ResolveColumnPair(AL, AR, BL, BR, ix, iy, upperTopY, upperBottomY, lowerTopY, lowerBottomY, force,
                                        mode + (raiseMode ? 1 : 0), lowerFirst);
        j = static_cast<size_t>(std::max(0, ix));
        i = static_cast<size_t>(std::max(0, iy));
        if (!(mode == 2 && r == 1))
          mode = r;
        if (r == 0) {
          if (!force) {
            ended = true;
            break;
          }
          // A refusal may leave the indices advanced past a list's last
          // column: that list is exhausted.
          if (j >= AL.size() || i >= BL.size()) {
            ended = true;
            break;
          }
          if (j + 1 >= AL.size() || BR[i] < AL[j + 1] - 1) {
            AR[j] = BR[i];
            mode = 1;
          } else if (AR[j] >= AL[j + 1] - 2) {
            ended = true;
            break;
          } else {
            AR[j] = AL[j + 1] - 2;
            mode = 2;
          }
          ++j;
          ++i;
        }
      }
    } else {
      if (i + 1 == BL.size() || AR[j] < BL[i + 1] - 1) {
        BR[i] = AR[j];
        ++j;
        ++i;
        continue;
      }
      bool force = extraLower || noUpperInsert;
      if (nB < AL.size() && static_cast<size_t>(m) < (nB + 1) / 2)
        force = true;
      // B's column and the next one both end within A's column: when every
      // word of theirs only repeats a word placed alike above, they are one
      // column cut in two by the lower lines' gaps.
      const std::vector<ColumnRow>& layouts = SourceTokenizer->tableRows;
      if (evidence && static_cast<int64_t>(BR[i + 1]) <= AR[j] + F / 2 && !layouts.empty() &&
          static_cast<int64_t>(layouts.back().Bottom) - layouts.back().Top > 2 * F &&
          LowerColumnsRepeatUpper(BL[i], BR[i + 1], upperTopY, lowerTopY, lowerBottomY, fontSize)) {
        BR[i] = BR[i + 1];
        EraseAt(BL, i + 1);
        EraseAt(BR, i + 1);
        nB = BL.size();
        continue;
      }
      if (mode == 2 && j == i && i > 0) {
        bool agree = true;
        for (size_t k = 0; k <= i && agree; ++k)
          agree = AL[k] == BL[k] && (k + 1 >= BL.size() || AR[k] + 1 < BL[k + 1]) &&
                  (k + 1 >= AL.size() || BR[k] + 1 < AL[k + 1]);
        if (agree) {
          for (size_t k = 0; k < i; ++k)
            AR[k] = BR[k] = std::max(AR[k], BR[k]);
          mode = 1;
        }
      }
      // B's column is the shorter one (X, the lower band's), A's reaches
      // into B's next column (Y, the upper band's).
      int ix = static_cast<int>(i), iy = static_cast<int>(j);
      const int r = ResolveColumnPair(BL, BR, AL, AR, ix, iy, lowerTopY, lowerBottomY, upperTopY, upperBottomY, force,
                                      mode, lowerFirst);
      i = static_cast<size_t>(std::max(0, ix));
      j = static_cast<size_t>(std::max(0, iy));
      if (!(mode == 2 && r == 1))
        mode = r;
      if (r == 0) {
        ended = true;
        break;
      }
    }
    nB = std::max(nB, BL.size());
  }
  if (FindColumnOrderError(AL, AR) >= 0 || FindColumnOrderError(BL, BR) >= 0)
    mode = 0;
}

} // namespace WRT
} // namespace Brevanteclor
