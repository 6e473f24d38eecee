// Where a column of one layout (X) ends before the column of the other
// layout (Y) above or below it, and Y's column reaches into X's next column:
// Y's column is split at X's boundary, cut short, X's boundary moves, X's two
// columns are joined into Y's one, or the layouts cannot be reconciled here.
// The tokens of both bands decide which.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/NumberRecognition.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace OverlapResolveDetail {

// Short-circuit order matters: the null check comes first and the kind is tested before AsText is
// called. The empty-text test means that later rules may read a word's text and edges without
// testing again.
bool IsWord(const Token* t) {
  return t && t->selected && t->GetKind() == Token::Text && !t->AsText().GetText().empty();
}

// Leaves out the selected test of IsWord, so unselected text also counts as an obstacle where
// textRules looks for something standing in the way of a boundary.
bool IsAnyWord(const Token* t) { return t && t->GetKind() == Token::Text && !t->AsText().GetText().empty(); }

// Null or non-text gives 0.0, so taking the larger font of two tokens falls back to the one that
// has a size.
double FontOf(const Token* t) { return t && t->GetKind() == Token::Text ? t->AsText().fontSize : 0.0; }

// An index past the end appends instead of running over the vector. The value is passed by copy,
// so it stays valid while the insert shifts the elements.
template <class V> void InsertAt(V& v, size_t i, typename V::value_type x) {
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(std::min(i, v.size())), x);
}

// What one token's rules leave the scan to do.
enum class Step { next, restart, endScan, toSplit, done };

// Restarts follow boundary moves, which alternate at most between a push
// and a pull; a hostile band still gets a bounded number of scans.
const int kMaxRestarts = 64;

} // namespace OverlapResolveDetail

// Works on the place where X's columns ix and ix + 1 meet Y's column iy. A result of 0 refuses the
// place, while 1 and 2 accept it; where X is made to follow a cut of Y, 1 says that X was edited
// and 2 that it was left alone. The lists are edited in place, and a refusal can leave edits
// behind. Some refusals also leave ix and iy where they were while others step them, so a caller
// must not read progress from the indices alone.
int ForecastStructCalc::ResolveColumnOverlap(std::vector<int32_t>& xLefts, std::vector<int32_t>& xRights,
                                             std::vector<int32_t>& yLefts, std::vector<int32_t>& yRights, int& ix,
                                             int& iy, int xTop, int xBottom, int yTop, int yBottom, bool widen,
                                             int state, Token* start) {
  namespace D = OverlapResolveDetail;
  using D::Step;
  // X needs a right-hand neighbour and Y does not: with three X columns, ix 1 goes on and ix 2 is
  // refused. After this check xLefts[X + 1] and xRights[X + 1] may be read freely, whereas X + 2
  // and beyond, and Y + 1 and beyond, need hasX or hasY first. The negative tests come before the
  // casts, which would turn -1 into a huge index.
  if (xLefts.size() != xRights.size() || yLefts.size() != yRights.size() || ix < 0 || iy < 0 ||
      static_cast<size_t>(ix) + 1 >= xLefts.size() || static_cast<size_t>(iy) >= yLefts.size())
    return 0;
  const size_t X = static_cast<size_t>(ix);
  size_t Y = static_cast<size_t>(iy);
  const int64_t grid = GridUnitsPerPoint;
  // At least 1, because page numbers are found below by dividing by it.
  const int H = std::max(1, PageHeight());
  // Both are false when the two bottoms are equal; walkY then runs backwards and the rules tied to
  // one direction are passed over.
  const bool yAbove = yBottom < xBottom, xAbove = xBottom < yBottom;

  auto nX = [&]() { return xLefts.size(); };
  auto nY = [&]() { return yLefts.size(); };
  auto hasX = [&](size_t k) { return X + k < nX(); };
  auto hasY = [&](size_t k) { return Y + k < nY(); };
  auto inX = [&](const Token* t) { return D::IsWord(t) && xTop < t->lineY && t->lineY <= xBottom; };
  auto inY = [&](const Token* t) { return D::IsWord(t) && yTop < t->lineY && t->lineY <= yBottom; };
  auto x1 = [](const Token* t) -> int64_t { return GridX(t->left); };
  auto x2 = [](const Token* t) -> int64_t { return GridX(t->right); };
  auto tstart = [&](const Token* t) -> int64_t { return TokenStart(t); };
  // The tolerant start drawn back by one point, but not past the token's real left edge. With a
  // grid of 10, a left edge of 100 and a tolerant start of 140 give 130; a tolerant start of 104
  // would give 94 and is held at 100.
  auto st = [&](const Token* t) -> int64_t { return std::max<int64_t>(x1(t), tstart(t) - grid); };
  auto mid = [&](const Token* t) -> int64_t { return Mid(x1(t), x2(t)); };
  auto isNum = [&](const Token* t) { return IsNumber(t->AsText().GetText(), true, 0, EuropNumbers); };
  // Position p clears token t: p lies left of the token's start plus its
  // tolerance.
  auto clears = [&](int64_t p, const Token* t) {
    // The boundary is carried in 64 bits, so it is clamped to the int range before the narrowing
    // cast.
    return SourceTokenizer->ExceedsCharSpacing(t, static_cast<int>(x1(t)), static_cast<int>(x2(t)),
                                               static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(p, INT32_MAX))),
                                               false);
  };
  // The index is tested before the lists are read, so X + 1 or Y + 1 may be asked for without a
  // hasX or hasY; a column that does not exist holds nothing.
  auto inXCol = [&](int64_t v, size_t k) { return k < nX() && InRange(v, xLefts[k], xRights[k]); };
  auto inYCol = [&](int64_t v, size_t k) { return k < nY() && InRange(v, yLefts[k], yRights[k]); };
  auto colMid = [](const std::vector<int32_t>& L, const std::vector<int32_t>& R, size_t k) { return Mid(L[k], R[k]); };
  // Y's tokens from start in Y's direction: forward when X lies above Y.
  auto walkY = [&](auto&& visit) {
    // The visitor returns false to stop, and walkY then returns true, so a true result means that
    // some token objected. Without a start token nothing is visited and the result is false, the
    // same as no objection.
    for (const Token* u = start; u; u = xAbove ? u->next : u->prev)
      if (inY(u) && !visit(u))
        return true;
    return false;
  };
  // X and Y keep the entry indices while ix and iy are stepped on. ix is incremented rather than
  // set, so each path through the function may call this once at most.
  auto advance = [&](int r) {
    ++ix;
    iy = static_cast<int>(Y) + 1;
    return r;
  };
  auto locate = [&](const Token* t, int& column) {
    int filter = -1;
    return LocateTokenColumn(t, column, filter, nullptr);
  };
  const int smallTop = std::min(xTop, yTop), largeBottom = std::max(xBottom, yBottom);
  // The three heading tests that keep a text token from deciding a place.
  auto isHeading = [&](const Token* u) {
    return IsTwoColumnHeading(u, yLefts, yRights, xTop, xBottom) ||
           IsRepeatedTwoColumnHeading(u, yLefts, yRights, xTop, xBottom) ||
           IsRepeatedTwoColumnHeading(u, xLefts, xRights, yTop, yBottom);
  };
  // A token reaching over three columns of a layout from column k + 1 on
  // (or from before k's end).
  auto spansX3 = [&](const Token* u) {
    return hasX(3) && ((x1(u) < xLefts[X + 1] && x2(u) > xRights[X + 3]) || (x1(u) < xRights[X] && x2(u) > xLefts[X + 3]));
  };
  auto spansY3 = [&](const Token* u) {
    return hasY(3) && ((x1(u) < yLefts[Y + 1] && x2(u) > yRights[Y + 3]) || (x1(u) < yRights[Y] && x2(u) > yLefts[Y + 3]));
  };

  // The working boundary is the place where the right-hand column would start; the left-hand one
  // then ends at bound - 2, which is why so many tests use that value. It is held apart from the
  // lists until a rule accepts it, and orig lets the final rules see whether it changed.
  int64_t bound = xLefts[X + 1];
  const int64_t orig = bound;
  // s starts at 1 and goes to 2 once a rule finds that X should not be edited to follow; many
  // rules ask for s == 1 and so stop applying from then on. straddle counts the tokens that run
  // across the boundary.
  int s = 1, straddle = 0;
  // moved records a push to the right and pulled a draw to the left. Rules test one before doing
  // the other, so that two tokens do not keep sending the boundary back and forth.
  bool moved = false, pulled = false, splitWanted = false, numberCrossing = false;
  // A highest below lowest stands for an empty range, and a far of -1 for no proposed place.
  int64_t lowest = 0, highest = -1, far = -1;
  int result = 0;
  // Most rules only ask for a split; the range of starts that the end of
  // the scan clears by moving the boundary left is collected only where a
  // boundary cuts a token's body and Y's column reaches well past it.
  auto wantSplit = [&]() { splitWanted = true; };
  // The first place sets both ends and later ones stretch the range: 520 gives 520 to 520, and a
  // following 480 gives 480 to 520.
  auto widenSplitRange = [&](int64_t at) {
    splitWanted = true;
    if (highest < lowest) {
      lowest = highest = at;
    } else {
      lowest = std::min(lowest, at);
      highest = std::max(highest, at);
    }
  };
  // Lets a rule settle the whole call in one return statement: the result is stored, the indices
  // step on and the scan loop returns the result. Rules that set result to 0 and return Step::done
  // themselves refuse without stepping the indices.
  auto finish = [&](int r) {
    result = advance(r);
    return Step::done;
  };
  // Y's column Y split at c: it ends at c - 2, a new column from c keeps
  // the old right edge.
  auto splitY = [&](int64_t c) {
    // The new right edge goes in at Y and pushes the old one to Y + 1, while the new left edge
    // goes in at Y + 1. A column from 100 to 500 split at 300 becomes 100 to 298 and 300 to 500.
    // Both inserts are needed to keep the two lists the same length.
    D::InsertAt(yRights, Y, static_cast<int32_t>(c - 2));
    D::InsertAt(yLefts, Y + 1, static_cast<int32_t>(c));
  };
  // X's boundary follows Y's shortened column; the result says whether X
  // was edited.
  auto followX = [&]() {
    // Must run after Y's column has been shortened, since it reads the new edge. If Y now ends
    // before X's next column, only X's left column is trimmed to match.
    if (static_cast<int64_t>(yRights[Y]) + 1 < xLefts[X + 1]) {
      xRights[X] = yRights[Y];
      return 1;
    }
    // X's right column would be left narrower than four points, so X stays as it is. With a grid
    // of 10, a right edge of 600 and a Y edge of 570, 600 is less than 610 and the result is 2.
    if (static_cast<int64_t>(xRights[X + 1]) < yRights[Y] + 4 * grid)
      return 2;
    xLefts[X + 1] = yRights[Y] + 2;
    xRights[X] = yRights[Y];
    return 1;
  };
  // Both of X's edges can only move left here, so a column of X that already ends before c keeps
  // its end, and a next column that already starts before c keeps its start.
  auto splitAtNumber = [&](int64_t c) {
    splitY(c);
    xRights[X] = static_cast<int32_t>(std::min<int64_t>(xRights[X], c - 2));
    if (c < xLefts[X + 1])
      xLefts[X + 1] = static_cast<int32_t>(c);
    return finish(1);
  };
  // The columns to the right of the pair shift down by one, so the step of ix in finish lands on
  // the column that used to be X + 2. Sizes are read live through nX, but any rule run after this
  // would see a different X + 1, hence the immediate finish.
  auto joinX = [&]() {
    xLefts.erase(xLefts.begin() + static_cast<std::ptrdiff_t>(X) + 1);
    xRights.erase(xRights.begin() + static_cast<std::ptrdiff_t>(X) + 1);
    xLefts[X] = yLefts[Y];
    xRights[X] = yRights[Y];
    return finish(1);
  };

  // Scratch marks: over a very long band, tokens of one snapped number
  // column are looked at once.
  std::vector<char> marks;
  // The table has one row of widest entries for each set, so set times widest plus column finds a
  // mark. It is built only for bands taller than 100 page heights and fewer than 1000 sets;
  // otherwise it stays empty and the bounds test in the scan leaves every token to be judged.
  size_t widest = 0;
  if (!ColSets.empty() && ColSets.size() < 1000 &&
      static_cast<int64_t>(xBottom) - xTop > static_cast<int64_t>(100) * H) {
    for (const ColumnData& c : ColSets)
      widest = std::max(widest, c.Count());
    marks.assign(widest * ColSets.size(), 0);
  }

  const Token* bandFirst = nullptr;
  // The head of X's band is found once, because restarts and the inner searches go back to it many
  // times. It stays null for a band without words, and the scan then has nothing to do.
  for (const Token* t = FirstToken(); t && !bandFirst; t = t->next)
    if (inX(t))
      bandFirst = t;

  // The rules on Y's column. A number comes with its threshold.
  auto yColumnRules = [&](const Token* t, bool number, bool& taken) -> Step {
    // Set before any return, so that numberRules can tell that a plain next from here has dealt
    // with the token and does not go on to its own closing test.
    taken = true;
    const int64_t a = x1(t), b = x2(t), sT = st(t);
    if (SpansThreeColumns(t, xLefts, xRights))
      return Step::next;
    // The boundary goes past Y's column.
    auto pastY = [&]() -> Step {
      // Any split asked for so far was meant for the old boundary and is dropped. With Y's edge at
      // 500 and the boundary at 450, the boundary becomes 502 and counts as moved; one already at
      // 502 stays and does not.
      splitWanted = false;
      s = 2;
      if (static_cast<int64_t>(yRights[Y]) + 1 >= bound)
        moved = true;
      bound = static_cast<int64_t>(yRights[Y]) + 2;
      return Step::next;
    };
    auto pushPast = [&](bool text) -> Step {
      // The pushed boundary must leave 100 units before the column after next. With that column at
      // 700, a Y edge of 620 is too close and the place is refused, unless the token is text whose
      // leading tolerance alone touches the boundary, which is passed over.
      if (hasX(2) && static_cast<int64_t>(yRights[Y]) >= static_cast<int64_t>(xLefts[X + 2]) - 100) {
        if (text && InRange(bound - 2, a, Half(a + sT)))
          return Step::next;
        result = 0;
        return Step::done;
      }
      return pastY();
    };
    auto shared = [&]() -> Step {
      // In a later state, centres decide which Y column belongs to X's right one. If that column
      // is centred on 500 and Y's two on 300 and 480, the distances are 200 and 20, so the next Y
      // column fits better and the place is accepted without an edit.
      if (state > 1) {
        const int64_t m = colMid(xLefts, xRights, X + 1);
        if (hasY(1)) {
          const int64_t d1 = std::abs(colMid(yLefts, yRights, Y + 1) - m), d0 = std::abs(colMid(yLefts, yRights, Y) - m);
          if (d1 < d0)
            return finish(2);
        } else if (yRights[Y] < m) {
          s = 2;
          return Step::next;
        }
      } else if (a >= bound && inXCol(sT, X + 1)) {
        // Y's own gap lies inside X's right column and its next column's tokens recur, so X takes
        // over Y's gap. Otherwise the number is noted as a crossing, and the split step checks
        // whether such tokens form one stack before it cuts.
        if (xTop < yTop && hasY(1) && static_cast<int64_t>(yLefts[Y + 1]) + 100 < xRights[X + 1] && s == 1 &&
            ColumnTokensRecur(yLefts, yRights, static_cast<int>(Y) + 1, xTop, xBottom, yTop, yBottom, start)) {
          xLefts[X + 1] = yLefts[Y + 1];
          xRights[X] = yRights[Y];
          return finish(1);
        }
        numberCrossing = true;
      }
      wantSplit();
      return Step::next;
    };
    if (number) {
      if (widen) {
        // This first boundary, just past the number or Y's edge, serves the room test against the
        // column after next. If there is room, pastY replaces it with the place two units past Y's
        // edge.
        bound = std::min<int64_t>(b, yRights[Y]) + 2;
        if (hasX(2)) {
          if (bound >= static_cast<int64_t>(xLefts[X + 2]) - 100) {
            result = 0;
            return Step::done;
          }
          s = 2;
          moved = true;
          return pushPast(false);
        }
        moved = true;
        return pastY();
      }
      return shared();
    }
    // Text: headings over both columns go to the next-token rule.
    const bool heading = IsTwoColumnHeading(t, yLefts, yRights, xTop, xBottom) ||
                         (s == 1 && (IsRepeatedTwoColumnHeading(t, yLefts, yRights, xTop, xBottom) ||
                                     IsRepeatedTwoColumnHeading(t, xLefts, xRights, yTop, yBottom)));
    if (heading) {
      const Token* n = t->next;
      if (!hasY(1) || !n || !n->selected || n->GetKind() != Token::Text)
        return Step::next;
      if (n->AsText().GetText().empty() || n->row != t->row)
        return Step::next;
      if (inYCol(tstart(n), Y + 1)) {
        // The heading's right neighbour stands in Y's next column, yet Y's column runs at least
        // four points past the boundary. A plain word of X starting in that strip means the strip
        // belongs with what follows, and the place is accepted unsplit; with no such word, the
        // strip becomes a column of its own.
        if (s == 1 && static_cast<int64_t>(yRights[Y]) >= bound + 4 * grid) {
          for (const Token* u = n; u; u = u->next) {
            if (!inX(u) || isNum(u))
              continue;
            if (!clears(yRights[Y], u) && clears(bound - 2, u) && !isHeading(u))
              return finish(2);
          }
          splitY(bound);
          return finish(s);
        }
        return finish(2);
      }
      splitY(bound);
      return finish(s);
    }
    if (xAbove) {
      if (IsPairedColumnRun(t, yLefts, yRights, yRights[Y], static_cast<int>(bound)))
        return Step::next;
    } else if (yAbove) {
      if (IsPairedColumnRun(t, xLefts, xRights, yRights[Y], static_cast<int>(bound)))
        return Step::next;
      int column = -1;
      const int set = locate(t, column);
      if (set >= 0 && column >= 0) {
        int useSet = -1, useColumn = -1;
        int64_t c = sT;
        // The token's number column counts only if Y's band above uses it too. Failing that, a
        // token up to three rows further down that covers this one's full width and starts in Y's
        // column may speak for it, and c then takes that token's start.
        if (FindTokenInColumn(start, yTop, yBottom, set, column, 5, false)) {
          useSet = set;
          useColumn = column;
        } else {
          for (const Token* u = t->next; u && u->row <= t->row + 3 && useSet < 0; u = u->next) {
            if (!inX(u) || u->row == t->row || !inYCol(tstart(u), Y) || x1(u) > a || x2(u) < b)
              continue;
            int cu = -1;
            const int su = locate(u, cu);
            if (su >= 0 && cu >= 0 && FindTokenInColumn(start, yTop, yBottom, su, cu, 2, false)) {
              useSet = su;
              useColumn = cu;
              c = tstart(u);
            }
          }
        }
        if (useSet >= 0) {
          const ColumnData& S = ColSets[static_cast<size_t>(useSet)];
          const size_t k = static_cast<size_t>(useColumn);
          if (k < S.Lows.size() && S.Lows[k] >= 0 && inXCol(S.Lows[k], X + 1) && inYCol(c, Y))
            wantSplit();
          return Step::next;
        }
      }
    }
    if (widen) {
      // Tries to carry X's boundary to Y's right edge. This is open only while nothing has been
      // settled and Y's edge falls inside X's right column; afterwards each word or number that
      // the new boundary would part or put on the wrong side closes it.
      bool stopped = !(s == 1 && state == 1 && inXCol(yRights[Y], X + 1));
      if (!stopped) {
        const Token* last = nullptr;
        const Token* from = xAbove ? start : FirstToken();
        for (const Token* u = from; u && !stopped; u = u->next) {
          if (!inY(u))
            continue;
          if (spansY3(u) || SpansThreeColumns(u, xLefts, xRights))
            continue;
          const int64_t su = std::max<int64_t>(x1(u), tstart(u) - grid);
          if (inXCol(su, X)) {
            if (X > 0 && InRange(su, xLefts[X - 1], yRights[Y]) && isNum(u) &&
                (InRange(su, xLefts[X], yRights[Y]) || InRange(x2(u), xLefts[X], yRights[Y]) ||
                 InRange(xLefts[X], x1(u), x2(u)))) {
              stopped = true;
              break;
            }
            if (InRange(su, xLefts[X], yRights[Y])) {
              // Either Y's edge falls in the first half of the word, or the word before it stands
              // on nearly the same line and also starts left of Y's edge. Nearly the same means
              // closer than the larger of the two font sizes.
              if (InRange(yRights[Y], su, mid(u)) ||
                  (X > 0 && last && InRange(tstart(last), xLefts[X - 1], yRights[Y]) &&
                   std::abs(last->lineY - u->lineY) < std::max(D::FontOf(last), D::FontOf(u)))) {
                stopped = true;
                break;
              }
            }
            last = u;
          } else if (inXCol(su, X + 1) && su <= yRights[Y]) {
            int cu = -1;
            const int setU = xAbove && start ? locate(u, cu) : -1;
            bool same = false;
            if (setU >= 0 && cu >= 0) {
              const int64_t low = std::max<int64_t>(static_cast<int64_t>(xBottom) - 2 * static_cast<int64_t>(H), xTop);
              for (const Token* w = start; w && w->lineY > low && !same; w = w->prev) {
                if (!inX(w))
                  continue;
                int cw = -1;
                same = locate(w, cw) == setU && cw == cu;
              }
            }
            if (!same)
              stopped = true;
          }
        }
        // X's boundary moved to Y's end must not split a word of X's band
        // either: such a word stops the walk as a word of Y does.
        if (!stopped)
          for (const Token* u = bandFirst; u && !stopped; u = u->next)
            stopped = inX(u) && !spansX3(u) && InRange(st(u), xLefts[X], yRights[Y]) &&
                      x2(u) >= static_cast<int64_t>(yRights[Y]) + 2;
        if (!stopped) {
          xRights[X] = yRights[Y];
          xLefts[X + 1] = xRights[X] + 2;
          return finish(1);
        }
      }
      return pushPast(true);
    }
    // Cut rules: text without widen.
    if (!InRange(bound - 2, a, b))
      return shared();
    // The boundary cuts this word, and Y's column has more than 100 units before it, so the
    // boundary is drawn back to the word's left edge. A number of X that the new place would touch
    // prevents this, as does an earlier push to the right.
    if (static_cast<int64_t>(yLefts[Y]) + 100 < a && !moved) {
      for (const Token* u = bandFirst; u; u = u->next)
        if (inX(u) && isNum(u) && (InRange(sT, x1(u), x2(u)) || InRange(x2(u), sT, xRights[X])))
          return Step::next;
      bound = a;
      if (static_cast<int64_t>(xRights[X]) + 1 < a) {
        wantSplit();
      } else if (static_cast<int64_t>(xLefts[X]) + 100 < a) {
        bool stop = false;
        // X's left column reaches into the word and has to be trimmed to a - 2, for example from
        // 340 to 318 for a word at 320. Y's tokens are asked first: a number lying across the
        // word's start or a different word starting in the strip objects, while a repeat of the
        // same text does not.
        if (start)
          stop = walkY([&](const Token* u) {
            if (x1(u) >= xRights[X] || spansX3(u))
              return true;
            if (isNum(u))
              return !(InRange(sT, x1(u), x2(u)) || InRange(x2(u), sT, xRights[X]));
            return !(clears(bound - 2, u) && !IsSameTokenText(u, t));
          });
        if (stop) {
          if (!InRange(a - 2, sT, b))
            return finish(2);
          wantSplit();
          s = 2;
        } else {
          xRights[X] = static_cast<int32_t>(a - 2);
        }
      } else {
        if (!InRange(a - 2, sT, b))
          return finish(2);
        wantSplit();
        s = 2;
      }
      return Step::next;
    }
    if (!InRange(bound - 2, sT, b)) {
      if (s == 1 && state == 1) {
        // Looks for the leftmost Y token that starts between X's left column and Y's edge. If
        // there is none, the strip is empty and X's boundary can go to Y's edge.
        int64_t lo = std::numeric_limits<int64_t>::max(), loTol = lo;
        if (start)
          walkY([&](const Token* u) {
            if (InRange(tstart(u), xRights[X], static_cast<int64_t>(yRights[Y]) + 2)) {
              lo = std::min(lo, x1(u));
              loTol = std::min(loTol, tstart(u));
            }
            return true;
          });
        if (lo == std::numeric_limits<int64_t>::max()) {
          xRights[X] = yRights[Y];
          xLefts[X + 1] = std::max(xLefts[X + 1], xRights[X] + 2);
          return finish(1);
        }
        // The boundary may rise to that token's left edge, or halfway into its tolerance when it
        // is already past the edge. With a left edge of 520 and a tolerant start of 540, a
        // boundary at 500 goes to 520 and one at 525 goes to 530.
        if ((bound < lo && !pulled) || bound < Half(lo + loTol)) {
          if (!(bound < lo))
            lo = Half(lo + loTol);
          bound = lo;
          if (InRange(lo - 2, sT + grid, b)) {
            moved = true;
            s = 1;
            return Step::next;
          }
        }
      }
      return finish(2);
    }
    // Compares what Y's edge leaves of X's right column with what Y has beyond the boundary. With
    // X ending at 600, Y at 560 and the boundary at 500, 40 is less than 60, so Y is to be split
    // and the word's left edge joins the range to be cleared.
    if (hasY(1) && static_cast<int64_t>(xRights[X + 1]) - yRights[Y] < static_cast<int64_t>(yRights[Y]) - bound) {
      widenSplitRange(a);
      return Step::next;
    }
    return finish(2);
  };

  // Steps 5 and 6 for one token of X's band.
  // b2 and s2: the token's end and tolerant start, or those of the number
  // column of a listed set it was snapped to.
  auto numberRules = [&](const Token* t, int64_t b2, int64_t s2) -> Step {
    const int64_t a = x1(t), b = x2(t), sT = st(t);
    if (yRights[Y] < sT)
      return Step::next;
    // The boundary runs through the body of the number, or of the number column it was snapped to.
    // It can go right past the number or left before it, and a partner of Y under X's right column
    // decides what is tried first.
    if (InRange(bound - 2, s2, b2 - 1)) {
      bool partner = false;
      int64_t pStart = 0, pEnd = 0;
      const bool room = !hasX(2) || b + 3 < static_cast<int64_t>(xLefts[X + 2]) - 80;
      if (room && !pulled) {
        if (FittedSegment >= 0 && static_cast<size_t>(FittedSegment) < Segments.size()) {
          const int set = Segments[static_cast<size_t>(FittedSegment)].ColSet;
          if (set >= 0 && static_cast<size_t>(set) < ColSets.size()) {
            const ColumnData& S = ColSets[static_cast<size_t>(set)];
            for (size_t k = 0; k < S.Count() && !partner; ++k)
              if (S.Lefts[k] >= xLefts[X + 1] && S.Rights[k] == xRights[X + 1] && S.Lefts[k] >= 0 && S.Lows[k] >= 0) {
                partner = true;
                pStart = S.Lefts[k];
                pEnd = S.Lows[k];
              }
          }
        }
        if (!partner) {
          const int headTop = yAbove ? yTop : yTop, headBottom = yAbove ? xBottom : yBottom;
          const int repBottom = xAbove ? xBottom : yBottom;
          // Keeps the leftmost Y token lying across X's right column. Headings are passed over,
          // because they reach over several columns and say nothing about where one of them
          // starts.
          auto consider = [&](const Token* u) {
            if (!inY(u) || !(x1(u) < xRights[X + 1] && x2(u) > xLefts[X + 1]))
              return;
            if (!isNum(u)) {
              if (!clears(xLefts[X + 1], u) || IsTwoColumnHeading(u, yLefts, yRights, headTop, headBottom) ||
                  IsTwoColumnHeading(u, yLefts, yRights, yTop, yBottom))
                return;
              if (s == 1 && (IsRepeatedTwoColumnHeading(u, yLefts, yRights, smallTop, repBottom) ||
                             IsRepeatedTwoColumnHeading(u, yLefts, yRights, smallTop, largeBottom)))
                return;
            }
            if (!partner || x1(u) < pStart) {
              partner = true;
              pStart = x1(u);
              pEnd = tstart(u);
            }
          };
          if (yAbove && start) {
            for (const Token* u = start; u; u = u->prev)
              consider(u);
          } else {
            for (const Token* u = FirstToken(); u; u = u->next)
              consider(u);
          }
        }
      }
      if (!partner) {
        int64_t e = b2;
        // Another number may cover the end just reached, so the end is raised until none does.
        // From 420, numbers at 400 to 450 and 440 to 470 raise it to 450 and then 470, and the
        // column starts at 473. A full pass is repeated because a token earlier in the list may
        // cover the raised end; the end only grows towards existing ends, so the loop finishes.
        for (bool raised = true; raised;) {
          raised = false;
          for (const Token* u = bandFirst; u; u = u->next)
            if (inX(u) && isNum(u) && x1(u) < e && e < x2(u)) {
              e = x2(u);
              raised = true;
            }
        }
        if (!hasX(2) || e + 3 < static_cast<int64_t>(xLefts[X + 2]) - 80) {
          xLefts[X + 1] = static_cast<int32_t>(e + 3);
          bound = xLefts[X + 1];
          xRights[X + 1] = std::max(xRights[X + 1], xLefts[X + 1] + 80);
          return Step::endScan;
        }
      } else {
        // The partner must start beyond everything already fixed on the left. With the number
        // ending at 420, the boundary at 400 and a partner's tolerant start at 440, top is 422 and
        // the boundary goes to 423. The scan then restarts, since tokens already passed were
        // judged against 400.
        const int64_t top = std::max({bound, static_cast<int64_t>(xLefts[X + 1]), b2 + 2, orig});
        if (pEnd > top && (!hasX(2) || pStart < static_cast<int64_t>(xLefts[X + 2]) - 100) && b2 + 3 >= xLefts[X + 1]) {
          if (xLefts[X + 1] < b2 + 3) {
            if (orig <= b2 + 2)
              xLefts[X + 1] = static_cast<int32_t>(b2 + 3);
            else
              xLefts[X + 1] = static_cast<int32_t>(pStart > top ? pStart : pEnd);
            bound = xLefts[X + 1];
            moved = true;
            splitWanted = false;
            return Step::restart;
          }
          if (xLefts[X + 1] == b2 + 3 && orig <= b2 + 2 && bound == b2 + 3)
            return Step::next;
        }
      }
      // An earlier push rules out drawing the boundary back left, so the place is accepted as it
      // stands.
      if (moved)
        return finish(2);
      if (static_cast<int64_t>(xRights[X]) + 1 < a) {
        int nb = static_cast<int>(bound);
        if (PullBoundaryToNumbers(xLefts, xRights, nb, X, static_cast<int>(a), static_cast<int>(b), xTop, xBottom)) {
          bound = nb;
          pulled = true;
          splitWanted = false;
          return Step::restart;
        }
      }
      // The number starts after X's left column ends, so the boundary can drop back into the gap.
      // With a column end of 380, a start of 395 and a boundary of 410 it becomes 382; if it is
      // already there, the token is passed over, which keeps the scan from restarting for nothing.
      if (static_cast<int64_t>(xRights[X]) + 1 < sT) {
        if (static_cast<int64_t>(xRights[X]) + 2 >= bound)
          return Step::next;
        bound = static_cast<int64_t>(xRights[X]) + 2;
        pulled = true;
        splitWanted = false;
        return Step::restart;
      }
    }
    // 5c: the number covers X's whole gap.
    if (InRange(bound - 2, s2, b2 - 1) && InRange(static_cast<int64_t>(xRights[X]) + 2, s2, b2) &&
        a + 197 >= xRights[X] && xLefts[X] < a - 99 && s == 1 && state == 1 &&
        IsBoundaryFree(static_cast<int>(a - 3), yTop, yBottom, false, xRights[X], nullptr)) {
      // The cut is put halfway into the tolerance of the number and is lowered to suit the other
      // numbers of the band in Y's column. An edge of 300 with a start of 340 gives 320; another
      // number at 290 with a tolerant start of 320 lowers it to 305.
      int64_t c = Half(a + sT);
      for (const Token* u = bandFirst; u; u = u->next)
        if (u != t && inX(u) && isNum(u) && inYCol(tstart(u), Y))
          c = std::min<int64_t>(c, x1(u) + Half(tstart(u) - x1(u)));
      if (c > static_cast<int64_t>(xLefts[X]) + 100) {
        if (yAbove) {
          const bool inGap =
              walkY([&](const Token* u) { return !InRange(tstart(u), c, xRights[X]); });
          if (!inGap) {
            int column = -1;
            const int set = locate(t, column);
            if (set >= 0 && column >= 0) {
              // If the same column set was already used by a segment on one of the two pages
              // before, the cut is made only when a split has been asked for; otherwise a
              // competing set is looked for first.
              const int page = PageNumber() + t->lineY / H;
              bool earlier = false;
              if (page > PageNumber())
                for (const TableSegment& g : Segments)
                  if (g.ColSet == set && g.PageNo < page && g.PageNo >= page - 2)
                    earlier = true;
              if (earlier) {
                if (splitWanted)
                  return splitAtNumber(c);
              } else {
                const int64_t m = mid(t);
                int other = -1, otherColumn = -1;
                for (size_t i = 0; i < ColSets.size() && other < 0; ++i) {
                  if (static_cast<int>(i) == set)
                    continue;
                  const ColumnData& S = ColSets[i];
                  for (size_t k = 0; k < S.Count(); ++k)
                    if (S.Flags[k] != 0 && S.Aligns[k] == 3 && InRange(m, S.Lefts[k], S.Rights[k])) {
                      other = static_cast<int>(i);
                      otherColumn = static_cast<int>(k);
                      break;
                    }
                }
                if (other < 0)
                  return splitAtNumber(c);
                // Goes back through the last two page heights of Y's band. The first token found
                // in the competing column settles it, so the loop breaks there even if that column
                // does not support the cut.
                const int64_t low = std::max<int64_t>(static_cast<int64_t>(yBottom) - 2 * static_cast<int64_t>(H), yTop);
                for (const Token* u = start; u && u->lineY > low; u = u->prev) {
                  if (!inY(u))
                    continue;
                  int cu = -1;
                  if (locate(u, cu) != other || cu != otherColumn)
                    continue;
                  const int32_t lw = ColSets[static_cast<size_t>(other)].Lows[static_cast<size_t>(otherColumn)];
                  if (lw >= 0 && inYCol(lw, Y) && inXCol(lw, X + 1))
                    return splitAtNumber(c);
                  break;
                }
                if (splitWanted)
                  return splitAtNumber(c);
              }
            } else if (ColSets.empty()) {
              return splitAtNumber(c);
            }
          }
        } else if (yLefts[Y] <= xLefts[X] && yRights[Y] >= xRights[X + 1]) {
          if (!start)
            return joinX();
          // X's two columns are joined only if each Y token starting in either of them can be tied
          // to a token of X in Y's column, by the same number column or by alignment. One that
          // cannot be placed leaves the columns apart.
          bool allTaken = true;
          for (const Token* u = start; u && allTaken; u = u->next) {
            if (!inY(u) || !(inXCol(tstart(u), X) || inXCol(tstart(u), X + 1)))
              continue;
            int cu = -1;
            const int setU = locate(u, cu);
            if (setU < 0 || cu < 0) {
              allTaken = false;
              break;
            }
            bool decided = false;
            for (const Token* w = start; w && !decided; w = w->prev) {
              if (!inX(w) || !inYCol(tstart(w), Y))
                continue;
              int cw = -1;
              const int setW = locate(w, cw);
              if (setW == setU && cw == cu) {
                decided = true;
              } else if (ColumnAlignsAfter(xLefts[X], setU, setW, static_cast<int>(D::FontOf(u) * (grid / 2)))) {
                if (inXCol(tstart(u), X + 1))
                  wantSplit();
                decided = true;
              }
            }
            if (!decided)
              allTaken = false;
          }
          if (allTaken)
            return joinX();
        }
      }
    }
    // 5d: Y's next column.
    if (hasY(1)) {
      if (b < static_cast<int64_t>(yLefts[Y + 1]) - 2 && s == 1) {
        if (static_cast<int64_t>(yRights[Y]) + 2 >= xLefts[X + 1] && hasY(2) &&
            colMid(yLefts, yRights, Y + 2) < xRights[X + 1]) {
          xLefts[X + 1] = yRights[Y] + 2;
          return finish(1);
        }
        // Y's gap lies wholly inside X's right column, so X may take Y's edge as its boundary. A
        // number that overlaps the strip between the two boundaries, or a word other than a
        // heading that starts in it, prevents this.
        if (inXCol(yRights[Y], X + 1) && inXCol(yLefts[Y + 1], X + 1)) {
          bool stop = false;
          if (start) {
            const int64_t lo = bound - 2, hi = static_cast<int64_t>(yRights[Y]) + 2;
            stop = walkY([&](const Token* u) {
              if (SpansThreeColumns(u, xLefts, xRights) ||
                  (hasY(3) && x1(u) < yLefts[Y + 1] && x2(u) > yRights[Y + 3]))
                return true;
              if (isNum(u))
                return !(InRange(lo, x1(u), x2(u)) || InRange(hi, x1(u), x2(u)) || InRange(x1(u), lo, hi));
              return !(InRange(tstart(u), lo, hi) && !isHeading(u));
            });
          }
          if (!stop) {
            xLefts[X + 1] = yRights[Y] + 2;
            return finish(1);
          }
        }
        {
          // X's columns are measured on Y's band and Y's column on X's band, so each layout is
          // compared through the other's tokens. If X's columns give 300 and 500 and Y's gives
          // 460, Y's column goes with the right one. A value left at -1 takes no part.
          int m0 = -1, n0 = -1, m1 = -1, n1 = -1, mY = -1, nYr = -1;
          ColumnAnchor(m0, n0, xLefts, xRights, static_cast<int>(X), yTop, yBottom);
          ColumnAnchor(m1, n1, xLefts, xRights, static_cast<int>(X) + 1, yTop, yBottom);
          ColumnAnchor(mY, nYr, yLefts, yRights, static_cast<int>(Y), xTop, xBottom);
          const bool byNumbers = n0 > 0 && n1 > 0 && nYr > 0 && std::abs(nYr - n1) < std::abs(nYr - n0);
          const bool byCentres = mY >= 0 && m0 >= 0 && m1 >= 0 && std::abs(mY - m1) < std::abs(mY - m0);
          if (byNumbers || byCentres) {
            if (a < bound && !moved) {
              bound = a;
              pulled = true;
              wantSplit();
            } else if (b + 2 >= bound && !pulled) {
              moved = true;
              bound = b + 3;
            }
          }
          s = 2;
        }
      } else {
        // The number reaches into Y's next column, or the place was settled before. A run of more
        // than 19 units past the boundary refuses the place with the indices unchanged; a shorter
        // one is tolerated.
        if (b - bound > 19) {
          result = 0;
          return Step::done;
        }
        return finish(2);
      }
    }
    bool taken = false;
    if (InRange(sT, bound + 1, yRights[Y])) {
      const Step r = yColumnRules(t, true, taken);
      if (r != Step::next || taken)
        return r;
    }
    if (clears(bound - 2, t))
      return finish(2);
    return Step::next;
  };

  auto textRules = [&](const Token* t) -> Step {
    const int64_t a = x1(t), b = x2(t), sT = st(t);
    if (clears(yRights[Y], t))
      return Step::next;
    bool taken = false;
    if (clears(bound - 2, t))
      return yColumnRules(t, false, taken);
    // What is left is a word that starts before the boundary and crosses it within its first half.
    // It is followed up only with X above Y and the word on the page where Y's band begins.
    if (!(InRange(bound, sT, mid(t)) && (Y == 0 || static_cast<int64_t>(yRights[Y - 1]) + 100 < a) && s == 1 &&
          xAbove && yTop / H == t->lineY / H))
      return Step::next;
    int64_t c = -1;
    bool confirmed = false, early = false;
    if (start && start->lineY <= yBottom) {
      int lastRow = std::numeric_limits<int>::min(), onRow = 0;
      // Collects the Y tokens starting under the word. Two of them in one row show that the word
      // stands over several cells, which ends the search; otherwise c becomes the leftmost number
      // start between the boundary and Y's edge.
      for (const Token* u = start; u && u->lineY <= yBottom; u = u->next) {
        if (!D::IsAnyWord(u) || !InRange(tstart(u), a, b))
          continue;
        if (u->row != lastRow) {
          lastRow = u->row;
          onRow = 0;
        }
        if (++onRow > 1) {
          early = true;
          break;
        }
        const int64_t su = tstart(u);
        if (isNum(u) && bound < su && su < yRights[Y]) {
          c = c < 0 ? su : std::min(c, su);
          if (x2(u) < yRights[Y])
            confirmed = true;
        }
      }
    }
    if (!(confirmed && !early && c > 0)) {
      // Without confirmation only a candidate is kept. With a word start of 480, a boundary of 500
      // and c at 560, the boundary is nearer the word (20 against 60), and the midpoint 520 is
      // noted if no other word starts between 500 and 520. The final rules decide on its use.
      if (bound - sT < c - bound && sT < c && InRange(bound, sT, c)) {
        const int64_t m = Half(sT + c);
        bool blocked = false;
        for (const Token* u = FirstToken(); u && !blocked; u = u->next)
          blocked = u != t && D::IsAnyWord(u) && InRange(tstart(u), bound, m);
        if (!blocked)
          far = std::max(far, m);
      }
      return Step::next;
    }
    const int64_t h = Half(a + c);
    bool examined = false;
    // A number lying across the midpoint, or a word starting between it and the boundary, ends the
    // rule without an edit. If no token comes near the word's left part, the boundary goes back to
    // the word's own left edge.
    for (const Token* u = FirstToken(); u; u = u->next) {
      if (u == t || !D::IsAnyWord(u))
        continue;
      const bool num = isNum(u);
      if (num && InRange(h, x1(u), x2(u)))
        return Step::next;
      if (!examined && !InRange(tstart(u), a, bound) && (!num || !InRange(a, x1(u), x2(u))))
        continue;
      examined = true;
      if (InRange(tstart(u), h, bound))
        return Step::next;
    }
    if (!examined)
      bound = a;
    const Token* n = t->next;
    if (n && n->row == t->row && hasY(1) && D::IsAnyWord(n) && tstart(n) <= yRights[Y + 1])
      return Step::toSplit;
    const bool last = !hasY(1);
    if (last && UseTokenBoxWidths) {
      s = 2;
      return finish(s);
    }
    // Y's last column is split so that the area right of the boundary remains a column; one with a
    // neighbour is simply shortened. X's left column must be set afterwards, as it copies Y's new
    // edge.
    if (last)
      splitY(bound);
    else
      yRights[Y] = static_cast<int32_t>(bound - 2);
    xRights[X] = yRights[Y];
    return finish(s);
  };

  // Steps 3 to 8: the scan of X's band.
  bool toSplit = false;
  int snapCursor = 0;
  if (FirstToken()) {
    int restarts = 0;
    const Token* t = bandFirst;
    // Each token of X's band gets one verdict: go on, start again, stop scanning, split, or
    // return. The token pointer is stepped at the bottom, so the branch for a restart has to
    // continue before reaching it.
    while (t) {
      if (!inX(t)) {
        t = t->next;
        continue;
      }
      const int64_t a = x1(t), b = x2(t), sT = st(t);
      // Below Y, a token is judged by the number column it stands in; over
      // a very long band each such column is looked at once.
      int64_t b2 = b, s2 = sT;
      bool skip = false;
      if (yAbove && start) {
        int sx0 = static_cast<int>(a), sx1 = static_cast<int>(b), low = static_cast<int>(sT), set = -1, column = -1;
        SnapToNumberColumn(snapCursor, sx0, sx1, low, t->lineY, set, column);
        if (set >= 0 && column >= 0) {
          b2 = sx1;
          s2 = low;
          const size_t at = static_cast<size_t>(set) * widest + static_cast<size_t>(column);
          if (at < marks.size()) {
            skip = marks[at] != 0;
            marks[at] = 1;
          }
        }
      }
      // Tokens starting at or past Y's edge have no bearing on this place, and those reaching over
      // three columns would object to any boundary.
      skip = skip || a >= yRights[Y] || spansX3(t) || spansY3(t);
      if (!skip && inYCol(sT, Y) && sT + 1 <= bound && bound <= b - 1)
        ++straddle;
      Step r = Step::next;
      if (!skip)
        r = isNum(t) ? numberRules(t, b2, s2) : textRules(t);
      if (r == Step::done) {
        return result;
      } else if (r == Step::restart) {
        // At the limit the scan stops and the steps below work with the boundary and flags reached
        // so far. Marks are cleared on each restart because the columns must be judged again
        // against the moved boundary.
        if (++restarts > D::kMaxRestarts)
          break;
        std::fill(marks.begin(), marks.end(), 0);
        t = bandFirst;
        continue;
      } else if (r == Step::endScan) {
        break;
      } else if (r == Step::toSplit) {
        toSplit = true;
        break;
      }
      t = t->next;
    }
  }
  if (splitWanted || toSplit) {
    // Split at the end of the scan.
    bool r = s == 1;
    // No range was collected, so the boundary needs no clearing. For a noted number crossing, the
    // split is made only if the tokens right of the boundary do not all form one stack: 520 to 560
    // and 530 to 580 share 530 to 560, and a third from 570 lies outside and brings about the
    // split.
    if (lowest < 1 || highest < lowest) {
      if (numberCrossing && s == 1) {
        bool decided = false;
        if (hasY(1) && (!hasX(2) || yLefts[Y + 1] < xLefts[X + 2])) {
          int64_t maxStart = std::numeric_limits<int64_t>::min(), minEnd = std::numeric_limits<int64_t>::max();
          bool any = false;
          for (const Token* u = bandFirst; u && !decided; u = u->next) {
            if (!inX(u))
              continue;
            if (spansX3(u) || spansY3(u))
              continue;
            const int64_t su = st(u);
            if (!InRange(su, bound, yRights[Y + 1]))
              continue;
            if (inXCol(su, X + 1) && (!any || (x2(u) > maxStart && x1(u) < minEnd))) {
              any = true;
              maxStart = std::max(maxStart, su);
              minEnd = std::min(minEnd, x2(u));
              continue;
            }
            decided = true;
          }
        }
        if (!decided)
          goto finalRules;
        s = 1;
        r = true;
      }
    } else {
      for (const Token* u = bandFirst; u; u = u->next) {
        if (!inX(u) || isNum(u) || spansX3(u) || spansY3(u))
          continue;
        if (!(InRange(x1(u), lowest - 10, highest + 10) && x1(u) < yRights[Y]))
          continue;
        // The boundary goes left ten units at a time until it clears the word. Y's column must
        // keep about 80 units; Y's first column may give way by moving its own left edge while
        // that is at 101 or more, and otherwise the place is refused.
        while (!clears(bound - 2, u)) {
          if (static_cast<int64_t>(yLefts[Y]) + 79 >= bound) {
            if (Y == 0 && yLefts[0] >= 101)
              yLefts[0] -= 10;
            else
              return 0;
          }
          bound -= 10;
          if (bound < -100000)
            return 0;
        }
      }
      s = 2;
      r = false;
    }
    // 9c: refinement over the tokens of X's band in Y's column.
    if (state == 1 && r &&
        static_cast<int64_t>(largeBottom) - std::max(0, smallTop) <= 50 * static_cast<int64_t>(H) + 1) {
      // The refined boundary is tried in bb and taken over only if no token of Y objects, so a
      // conflict found late leaves bound as it was. The searches are nested, which is why very
      // tall bands skip this step.
      int64_t bb = bound;
      bool keep = true;
      int cursor = 0;
      for (const Token* u = bandFirst; u && keep; u = u->next) {
        if (!inX(u) || !inYCol(tstart(u), Y) || isNum(u))
          continue;
        const int64_t ua = x1(u), ub = x2(u), us = tstart(u);
        bool take = InRange(bb, us, mid(u)) && Half(bb + xLefts[X]) < ua && (!hasX(2) || ub < xLefts[X + 2]);
        if (!take && us < bb && ub < xLefts[X + 1]) {
          int cu = -1;
          const int setU = locate(u, cu);
          if (setU >= 0 && cu >= 0 && ColSets[static_cast<size_t>(setU)].Aligns[static_cast<size_t>(cu)] % 10 == 3)
            for (const Token* w = bandFirst; w && !take; w = w->next) {
              if (w == u || !inX(w) || !InRange(tstart(w), bb, yRights[Y]) || tstart(w) >= xLefts[X + 1])
                continue;
              int cw = -1;
              take = locate(w, cw) == setU && cw == cu;
            }
        }
        if (!take)
          continue;
        int sx0 = static_cast<int>(ua), sx1 = static_cast<int>(ub), low = static_cast<int>(us);
        SnapToNumberColumn(cursor, sx0, sx1, low, u->lineY);
        bb = Half(static_cast<int64_t>(sx0) + low);
        // A number of Y covering the new place and ending more than a point before the word's
        // tolerant start moves the place to just past its end, so that the number stays whole in
        // the left part.
        for (const Token* v = start ? start : FirstToken(); v; v = (start && !xAbove) ? v->prev : v->next)
          if (inY(v) && isNum(v) && InRange(bb, tstart(v), x2(v)) && x2(v) < low - grid) {
            bb = x2(v) + 3;
            break;
          }
        for (const Token* v = start ? start : FirstToken(); v && keep; v = (start && !xAbove) ? v->prev : v->next) {
          if (!inY(v))
            continue;
          const int64_t vs = tstart(v);
          if (isNum(v)) {
            if (InRange(vs, bb, bound) || InRange(bb, vs, x2(v)))
              keep = false;
          } else if (InRange(vs, bb, bound) &&
                     !(InRange(bound, vs, mid(v)) && !InRange(std::min<int64_t>(mid(v), xRights[X]), bb, bound))) {
            keep = false;
          }
        }
      }
      if (keep)
        bound = bb;
    }
    // 9d
    if (static_cast<int64_t>(yLefts[Y]) + 4 * grid < bound && bound + 4 * grid < yRights[Y]) {
      splitY(bound);
      const int res = state == 1 && r ? followX() : s;
      return advance(res);
    }
    return advance(0);
  }
finalRules:
  // Final rules.
  if (s == 1 && bound == orig && straddle > 5 &&
      static_cast<int64_t>(yRights[Y]) < static_cast<int64_t>(xRights[X + 1]) - 49) {
    bool toEnd = false;
    if (start) {
      int count = 0;
      walkY([&](const Token* u) {
        const int64_t su = st(u);
        const bool before = !hasY(2) || x2(u) < yLefts[Y + 2];
        if (InRange(su, bound - 1, static_cast<int64_t>(yRights[Y]) + 1)) {
          if (before) {
            toEnd = true;
            return false;
          }
          ++count;
        } else if (InRange(yRights[Y], x1(u), su)) {
          ++count;
        }
        if (count > 1) {
          toEnd = true;
          return false;
        }
        return true;
      });
    }
    if (!toEnd) {
      xRights[X] = yRights[Y];
      xLefts[X + 1] = xRights[X] + 2;
      return advance(1);
    }
  } else if (state == 1 && s == 1 && far > bound) {
    bool blocked = false;
    for (const Token* u = FirstToken(); u && !blocked; u = u->next)
      blocked = (inX(u) || inY(u)) && InRange(tstart(u), bound, far);
    if (!blocked)
      bound = far;
  }
  const bool lastY = !hasY(1);
  // X has more columns than Y and its last one ends short of Y's last, so it is stretched for both
  // layouts to end at the same place.
  if (lastY && nX() > nY() && xRights.back() < yRights[Y])
    xRights.back() = yRights[Y];
  // Cutting here would leave Y's column less than 50 units wide, so the place is accepted without
  // the cut.
  if (static_cast<int64_t>(yLefts[Y]) + 49 >= bound)
    return advance(2);
  if (lastY && !(state == 1 && s == 1))
    return advance(s);
  // Cutting Y's column short at the boundary must not split a word of Y's band:
  // one that starts in Y's column before the new end and reaches on past
  // the boundary (tolerant start and end as the scan takes them) means the
  // layouts do not meet here. A token over three of Y's columns is already
  // cut by Y's own layout and passed over, as the scan does. A word that
  // only runs on past the boundary by less than its hit tolerance (a
  // heading's last glyph over the start of a cell below) does not part the
  // layouts: the place is accepted as it is, without the cut.
  bool overrun = false;
  // The walk is made only if the cut would really shorten the column. With a left edge of 300, a
  // tolerant start of 310 and a boundary of 500, a word ending at 512 overruns by 12, at least its
  // tolerance of 10, and refuses the place; one ending at 508 is tolerated.
  for (const Token* u = bound - 2 < yRights[Y] ? FirstToken() : nullptr; u; u = u->next)
    if (inY(u) && !spansY3(u) && inYCol(st(u), Y) && st(u) <= bound - 2 && x2(u) >= bound) {
      if (x2(u) - bound >= tstart(u) - x1(u))
        return 0;
      overrun = true;
    }
  if (overrun)
    return advance(2);
  yRights[Y] = static_cast<int32_t>(bound - 2);
  return advance(s == 1 ? followX() : s);
}

namespace OverlapResolveDetail {

// A token of several words (the tokenizer joins words set close together)
// is parted, not cut, where the place x falls on one of its spaces.
bool PartsAtSpace(const TextToken& t, int64_t x) {
  // Finds the first character placed at or right of x and looks at it and the one before. For "ab
  // cd" at 0, 10, 20, 25 and 35, the place 22 stops at c with a space before it and parts the
  // token; 5 stops at b and would cut the word. Both sizes bound the loop, so a shorter list of
  // positions ends it early.
  const std::u16string& text = t.GetText();
  const XPoses& xs = t.GetXPoses();
  size_t k = 0;
  while (k < text.size() && k < xs.size() && ForecastStructCalc::GridX(xs[k]) < x)
    ++k;
  return (k > 0 && text[k - 1] == u' ') || (k < text.size() && text[k] == u' ');
}

// Half a point either side: a word that only touches a gap's edge (as the
// edges are taken from the words themselves) is not cut by it.
const int64_t kCutSlack = 5;

} // namespace OverlapResolveDetail

bool ForecastStructCalc::CutsNewWord(const std::vector<int32_t>& oldLefts, const std::vector<int32_t>& oldRights,
                                     const std::vector<int32_t>& newLefts, const std::vector<int32_t>& newRights,
                                     int top, int bottom) const {
  namespace D = OverlapResolveDetail;
  // Uses the shorter of each pair of lists, so uneven lists are not read past their end. A new
  // layout without columns cuts nothing.
  const size_t nOld = std::min(oldLefts.size(), oldRights.size()), n = std::min(newLefts.size(), newRights.size());
  if (n == 0)
    return false;
  // The gaps of a layout that a word reaches across other than at one of
  // its spaces: a word the old layout already cut is cut anew by one more.
  auto gapCuts = [](const std::vector<int32_t>& L, const std::vector<int32_t>& R, size_t count, const Token* t,
                    int64_t a, int64_t b) {
    // A word must reach past both edges of a gap by more than the slack. For a gap from 298 to
    // 300, it has to start before 293 and end after 305.
    int cuts = 0;
    for (size_t k = 0; k + 1 < count; ++k)
      if (a < static_cast<int64_t>(R[k]) - D::kCutSlack && b > static_cast<int64_t>(L[k + 1]) + D::kCutSlack &&
          !D::PartsAtSpace(t->AsText(), Mid(R[k], L[k + 1])))
        ++cuts;
    return cuts;
  };
  // With no old columns the old end equals the new one, which switches off the test for a
  // shortened last column.
  const int64_t newEnd = newRights[n - 1], oldEnd = nOld > 0 ? oldRights[nOld - 1] : newEnd;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (t->lineY <= top || t->lineY > bottom || !D::IsWord(t))
      continue;
    const int64_t a = GridX(t->left), b = GridX(t->right);
    // Counts are compared, not the gaps themselves: a word crossing one gap before and two now is
    // newly cut, while one that crosses a single gap in both layouts is not, even if that gap has
    // moved.
    if (gapCuts(newLefts, newRights, n, t, a, b) > gapCuts(oldLefts, oldRights, nOld, t, a, b))
      return true;
    // A last column cut short inside a word that the old one held.
    if (newEnd < oldEnd && a < newEnd - D::kCutSlack && b > newEnd + D::kCutSlack && b <= oldEnd + D::kCutSlack &&
        !D::PartsAtSpace(t->AsText(), newEnd))
      return true;
  }
  return false;
}

int ForecastStructCalc::ResolveColumnPair(std::vector<int32_t>& xLefts, std::vector<int32_t>& xRights,
                                          std::vector<int32_t>& yLefts, std::vector<int32_t>& yRights, int& ix, int& iy,
                                          int xTop, int xBottom, int yTop, int yBottom, bool widen, int state,
                                          Token* start) {
  // A refusal of the resolver stands as it left the lists and indices; an
  // accepted place whose edits cut a word of either band whole is refused
  // and taken back, since the merge would go on from a layout that parts
  // that word into two cells.
  std::vector<int32_t> XL = xLefts, XR = xRights, YL = yLefts, YR = yRights;
  int jx = ix, jy = iy;
  const int r = ResolveColumnOverlap(XL, XR, YL, YR, jx, jy, xTop, xBottom, yTop, yBottom, widen, state, start);
  // Each layout is compared with its own former state over its own band, and only for an accepted
  // place. This refusal returns before the swaps, so the caller's lists and indices stay as they
  // were, unlike a refusal by the resolver, whose edits are handed on.
  if (r != 0 && (CutsNewWord(xLefts, xRights, XL, XR, xTop, xBottom) ||
                 CutsNewWord(yLefts, yRights, YL, YR, yTop, yBottom)))
    return 0;
  xLefts.swap(XL);
  xRights.swap(XR);
  yLefts.swap(YL);
  yRights.swap(YR);
  ix = jx;
  iy = jy;
  return r;
}

} // namespace WRT
} // namespace Brevanteclor
