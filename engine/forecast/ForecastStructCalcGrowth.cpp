// Growing a finished column layout upwards before it is saved: the lines
// between the structure above and the layout that share the layout's
// columns join it (the structure above is cut back or removed), or the
// layout simply goes on with the page's only structure.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/page/Page.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Brevanteclor {
namespace WRT {

namespace ColSetGrowthDetail {

// Lets a finished column set reach up into the structure above it, or lets that structure run on
// down over the set. GrowColSetUpwards decides whether growth is allowed, then either stretches
// the page's single row or hands over to UpwardWalk, which climbs the token list backwards and
// weighs each line against the set's columns and the structure's. Lines that fit go into the set
// through ExtendColSetUpwards, after which CloseLastRow cuts the row back or the row is removed.
// The tokenizer's tableRows are changed along the way and may become empty, so the last row's
// bottom is read afresh after each step.
bool GrowthWords(const Token* t) { return t && t->GetKind() == Token::Text && !t->AsText().GetText().empty(); }

bool SelectedWords(const Token* t) { return t && t->selected && GrowthWords(t); }

double FontOf(const Token* t) { return t && t->GetKind() == Token::Text ? t->AsText().fontSize : 0.0; }

// Rounds halves up, so 11.5 gives 12, and gives 0 without a positive size. The cap keeps the
// conversion within int range.
int RoundedFont(const Token* t) {
  const double f = FontOf(t);
  if (!(f > 0))
    return 0;
  return static_cast<int>(std::trunc(0.5 + std::min(f, 1.0e6)));
}

void ColumnsOf(const ColumnRow& row, std::vector<int32_t>& lefts, std::vector<int32_t>& rights) {
  lefts.clear();
  rights.clear();
  for (const ColumnRow::Column& c : row.Columns) {
    lefts.push_back(c.x);
    // End() may exceed 32 bits, so the right edge is capped before narrowing.
    rights.push_back(static_cast<int32_t>(std::min<int64_t>(2000000000, c.End())));
  }
}

} // namespace ColSetGrowthDetail
using namespace ColSetGrowthDetail;

// ref is both input and result: just a saved row whose Bottom is smaller than ref's is taken, so
// repeated calls move it upwards. With the line above t at 300, saved bottoms 250, 320 and 350 and
// a ref at 400, the row at 320 is chosen and top becomes the larger of topY and 250. On false ref
// is unchanged, but top may have moved.
bool ForecastStructCalc::FindSavedRowAtLine(ColumnRow& ref, int topY, int& top, const Token* t) const {
  top = topY;
  if (!t || SavedRows.empty())
    return false;
  int b = -1;
  for (const Token* p = t->prev; p; p = p->prev)
    if (GrowthWords(p) && p->row < t->row) {
      b = p->lineY;
      break;
    }
  const ColumnRow* best = nullptr;
  int64_t k = static_cast<int64_t>(SavedRows.size()) - 1;
  bool visited = false;
  for (; k >= 0 && SavedRows[static_cast<size_t>(k)].Bottom >= b; --k) {
    visited = true;
    const ColumnRow& s = SavedRows[static_cast<size_t>(k)];
    if (s.Bottom < ref.Bottom && (!best || s.Bottom < best->Bottom))
      best = &s;
  }
  if (visited && k >= 0)
    top = std::max(topY, SavedRows[static_cast<size_t>(k)].Bottom);
  if (!best)
    return false;
  ref = *best;
  return true;
}

// Tests whether the band belongs to the page's only structure: one segment of two or more lines
// must cover both the row's bottom and the band's, and each selected text of the band must start
// in a column of the row. A band without text gives false.
bool ForecastStructCalc::IsTableBelow(int minY, int top, int top2, int bottom, Token* first, int, int,
                                      int limit) const {
  (void)minY;
  (void)top;
  (void)limit;
  const std::vector<ColumnRow>& rows = SourceTokenizer->tableRows;
  if (Segments.empty() || ColSets.empty() || rows.size() != 1)
    return false;
  const ColumnRow& row = rows[0];
  const int page = PageNumber();
  // The row build saw the structure's last line and the band as one table.
  bool oneTable = false;
  for (const TableSegment& s : Segments)
    if (s.PageNo == page && s.Top < row.Bottom && row.Bottom <= s.Bottom && bottom <= s.Bottom && s.LineCount >= 2) {
      oneTable = true;
      break;
    }
  if (!oneTable)
    return false;
  // Every text of the band starts inside a column of the structure.
  bool any = false;
  for (const Token* t = first ? first : FirstToken(); t; t = t->next) {
    if (t->lineY > bottom)
      break;
    if (!SelectedWords(t) || t->lineY <= top2)
      continue;
    any = true;
    const int64_t hit = TokenStart(t);
    bool inside = false;
    // Just the start of the text is tested, with one point of slack on either side; it may run
    // past the column's right edge.
    for (const ColumnRow::Column& c : row.Columns)
      if (InRange(hit, static_cast<int64_t>(c.x) - GridUnitsPerPoint, c.End() + GridUnitsPerPoint)) {
        inside = true;
        break;
      }
    if (!inside)
      return false;
  }
  return any;
}

// Ends the last row at b because the lines below it now belong to the set. Returns 1 when the row
// was dropped whole and 0 when it was kept and its columns were worked out again for the shorter
// height.
int ForecastStructCalc::CloseLastRow(int a, int b, Token* t) {
  std::vector<ColumnRow>& rows = SourceTokenizer->tableRows;
  const size_t n = rows.size();
  if (n == 0)
    return 0;
  if (n >= 2) {
    ColumnRow& p = rows[n - 2];
    // The row before already reaches b, so the shortened last row would have no height left.
    if (p.Bottom >= b) {
      rows.pop_back();
      return 1;
    }
    if (p.Flag) {
      std::vector<int32_t> L, R;
      ColumnsOf(rows[n - 1], L, R);
      const size_t before = L.size();
      int count = static_cast<int>(L.size());
      // The columns that the rematched rows above leave empty too go from
      // them as well.
      RemoveEmptyColumnsWithRows(count, L, R, static_cast<int>(n) - 2, a, rows[n - 1].Top, b, false);
      if (L.size() < before)
        SetRowColumns(static_cast<int>(n) - 1, L, R, 0, -1);
    } else {
      std::vector<ColumnRow::Column> cols = rows[n - 1].Columns;
      MergeColumnsBelowRow(cols, t, p.Bottom, rows[n - 1].Bottom, b);
      rows[n - 1].Columns = cols;
    }
  } else if (RestoreSavedRow(b) != 1) {
    std::vector<ColumnRow::Column> cols = rows[0].Columns;
    MergeColumnsBelowRow(cols, t, a, rows[0].Bottom, b);
    rows[0].Columns = cols;
  }
  // Taking the saved row back may have removed the only row.
  if (!rows.empty())
    rows.back().Bottom = b;
  return 0;
}

// Returns true just when the climb arrives at a selected text on minY with each line on the way
// accepted. False does not mean that nothing happened: first, lineY, count and the edges keep the
// lines taken before the stop, so callers compare lineY or count to see progress.
bool ForecastStructCalc::ExtendColSetUpwards(Token*& first, int& lineY, int& count, std::vector<int32_t>& lefts,
                                             std::vector<int32_t>& rights, int minY, int bottomY, bool allowMore) {
  if (!first || first->GetKind() != Token::Text)
    return false;
  std::vector<int32_t> A = lefts, B = rights;
  const int fs = static_cast<int>(std::trunc(std::min(FontOf(first), 1.0e6)));
  std::vector<int32_t> L, R;
  int e = 0, lineFont = fs;
  Token* looked = first;
  // Tries the collected line (band top..e) against the layout; true when
  // the layout took it without gaining columns.
  auto take = [&](int top, bool more) {
    // The match works on copies, so a refused line leaves A and B as the last accepted line left
    // them.
    std::vector<int32_t> LL = L, RR = R, AA = A, BB = B;
    int mode = 1;
    MergeOrMatchTables(LL, RR, AA, BB, mode, top, e, e, bottomY, false, false, std::min(lineFont, fs), false, first);
    const size_t n = std::min(AA.size(), BB.size());
    if (mode != 1 || !(n == static_cast<size_t>(count) || (more && n >= static_cast<size_t>(count))))
      return false;
    A = AA;
    B = BB;
    return true;
  };
  for (Token* t = first->prev; t && t->lineY >= minY; t = t->prev) {
    if (!SelectedWords(t))
      continue;
    looked = t;
    if (lineY >= t->lineY) {
      if (t->lineY < lineY && !L.empty()) {
        if (!take(t->lineY, false))
          return false;
        lefts = A;
        rights = B;
        count = static_cast<int>(std::min(lefts.size(), rights.size()));
        // first now stands on the line above the one just taken, whose lineY the caller uses as
        // the structure's new bottom.
        first = t;
        L.clear();
        R.clear();
        lineFont = fs;
      }
      lineY = t->lineY;
      if (minY >= t->lineY)
        return t->selected;
    }
    // Tokens of a line arrive from right to left.
    const int32_t x1 = GridX(t->left), x2 = GridX(t->right);
    // Tokens of a line must be clearly apart: with the last left edge at 100, a right edge of 98
    // passes and 99 ends the climb.
    if (!L.empty() && static_cast<int64_t>(x2) + 1 >= L.front())
      return false;
    L.insert(L.begin(), x1);
    R.insert(R.begin(), x2);
    e = t->lineY;
    lineFont = std::min(lineFont, static_cast<int>(std::trunc(std::min(FontOf(t), 1.0e6))));
  }
  if (L.empty() || minY >= e)
    return false;
  // The tokens ran out before minY was met, so the last collected line is tried alone, and here
  // the set may gain columns if allowMore is set.
  if (take(minY, allowMore)) {
    lefts = A;
    rights = B;
    count = static_cast<int>(std::min(lefts.size(), rights.size()));
    first = looked;
  }
  return false;
}

// WL and WR come by value because the walk widens them as a working copy while lefts and rights
// change just when lines are taken. Done tells the caller that the band has already joined the
// existing row.
ForecastStructCalc::UpwardGrowth ForecastStructCalc::GrowColSetUpwards(int& count, std::vector<int32_t>& lefts,
                                                                       std::vector<int32_t>& rights,
                                                                       std::vector<int32_t> WL, std::vector<int32_t> WR,
                                                                       int minTopY, int topY, int bottomY, bool atEnd) {
  UpwardGrowth g;
  Tokenizer& tz = *SourceTokenizer;
  std::vector<ColumnRow>& rows = tz.tableRows;
  if (rows.empty()) {
    g.First = FirstToken();
    g.FontSize = g.First ? RoundedFont(g.First) : -1;
    return g;
  }
  const int64_t G = GridUnitsPerPoint;
  auto lastBottom = [&]() { return rows.empty() ? topY : rows.back().Bottom; };
  const int start0 = std::max(topY, lastBottom());
  Token* first = Tokenizer::FindTokenInYRange(FirstToken(), start0, bottomY);
  if (first && first->prev && first->prev->GetKind() == Token::Text)
    g.AboveSelected = first->prev->selected;

  // 2. What counts as a wide column.
  const double pageWidth = tz.GetPageRect().GetWidth();
  // Wide starts at 70% of the page width, or at 90% of the selected text's span once that exceeds
  // 60% of the page. On a 600 point page, text 450 wide gives 405 points and text 300 wide gives
  // 420.
  int64_t wide = static_cast<int64_t>(std::trunc(0.7 * G * std::min(pageWidth, 1.0e8)));
  {
    bool any = false;
    float selLeft = 0, selRight = 0;
    for (const Token* t = FirstToken(); t; t = t->next)
      if (SelectedWords(t)) {
        selLeft = any ? std::min(selLeft, t->left) : t->left;
        selRight = any ? std::max(selRight, t->right) : t->right;
        any = true;
      }
    if (any && selRight > 0.0f && G * (static_cast<double>(selRight) - selLeft) > 0.6 * G * pageWidth)
      wide = static_cast<int64_t>(std::trunc(0.9 * G * std::min(1.0e8, static_cast<double>(selRight) - selLeft)));
  }

  bool grow = first != nullptr;
  if (grow && ZoneMode) {
    // 4. A set below the page's single wide one-column structure.
    if (rows.size() == 1 && rows[0].Columns.size() == 1 && count >= 2) {
      const ColumnRow::Column c = rows[0].Columns[0];
      const size_t k = static_cast<size_t>(count) - 1;
      if (wide < c.width && c.End() > Mid(lefts[k], rights[k])) {
        bool keep = false;
        const Token* p1 = first->prev;
        const Token* p2 = p1 ? p1->prev : nullptr;
        if (first->GetKind() == Token::Text && GrowthWords(p1) && GrowthWords(p2)) {
          const double below = static_cast<double>(first->lineY) - p1->lineY;
          // The token just above stays with the set when it sits close to it and well away from
          // what precedes it. Lines at 100, 130 and 142 with font size 12 give 30 > 14.4 and 12 <
          // 14.4, so growth stays possible.
          keep = static_cast<double>(p1->lineY) - p2->lineY > 1.2 * below && below < 1.2 * FontOf(first);
        }
        if (!keep) {
          if (PageHeight() > rows[0].Bottom)
            TopLimitY = rows[0].Bottom;
          // Clearing AboveSelected keeps both the single-structure test and the walk below from
          // running.
          g.AboveSelected = false;
        }
      }
    }
    // 5. A wide one-column set at the page's end.
    if (atEnd && count == 1 && rows.back().Columns.size() >= 2) {
      const ColumnRow::Column c0 = rows.back().Columns.front(), cl = rows.back().Columns.back();
      // The set reaches past the middle of the last column and starts before a fifth of the first
      // one, so it spans the row and is not one of its columns.
      if (static_cast<int64_t>(rights[0]) - lefts[0] > wide && rights[0] > cl.x + cl.width / 2 &&
          c0.x + 0.2 * c0.width > lefts[0])
        g.AboveSelected = false;
    }
    // 6. Several structures: growth needs two lines of the last one.
    if (rows.size() >= 2) {
      // Row numbers are collected and not tokens, so several words on one line count once.
      std::set<int> lines;
      for (const Token* t = first->prev; t; t = t->prev) {
        if (!GrowthWords(t))
          continue;
        if (t->lineY > rows.back().Bottom)
          continue;
        if (t->lineY <= rows.back().Top)
          break;
        lines.insert(t->row);
        if (lines.size() >= 2)
          break;
      }
      if (lines.size() == 1)
        grow = false;
    }
  }

  if (grow && g.AboveSelected) {
    // 7. The set goes on with the page's only structure.
    if (rows.size() == 1 && PageHeight() > bottomY) {
      const int t2 = std::max(topY, rows[0].Bottom);
      if (IsTableBelow(0, t2, t2, bottomY, first, 0, 0, -1)) {
        ColumnRow& row = rows[0];
        row.Bottom = bottomY;
        if (!row.Columns.empty() && count >= 1) {
          // The row takes the set's outer edges where they reach further; its inner columns stay
          // as they are.
          row.Columns.front().x = std::min(row.Columns.front().x, lefts[0]);
          ColumnRow::Column& lc = row.Columns.back();
          const int32_t r = rights[static_cast<size_t>(count) - 1];
          if (lc.End() + 1 < r)
            lc.width = static_cast<int32_t>(std::min<int64_t>(2000000000, static_cast<int64_t>(r) - lc.x));
        }
        SavedRows.push_back(row);
        SaveRowCopy(0);
        g.First = first;
        g.FontSize = first ? RoundedFont(first) : -1;
        g.Done = true;
        return g;
      }
    }
    UpwardWalk(first, count, lefts, rights, WL, WR, minTopY, topY, bottomY);
  }

  // 9. The set's first token and font size for the rest of the save.
  const int start = std::max(topY, lastBottom());
  // The walk may have lowered or removed the structure above, so the set's first token is looked
  // up again from the new start.
  if (start != start0)
    first = Tokenizer::FindTokenInYRange(FirstToken(), start, bottomY);
  g.First = first;
  g.FontSize = first ? RoundedFont(first) : -1;
  return g;
}

// Visits tokens from right to left and bottom to top. At each change of line the finished line
// gets a verdict: 1 takes the lines so far into the set, 2 keeps the line pending while the climb
// goes on, 0 ends the walk. Pending lines change neither the set nor the rows until a later step
// takes them, so an early return simply drops them.
void ForecastStructCalc::UpwardWalk(Token*& first, int& count, std::vector<int32_t>& lefts,
                                    std::vector<int32_t>& rights, std::vector<int32_t>& WL, std::vector<int32_t>& WR,
                                    int minTopY, int topY, int bottomY) {
  std::vector<ColumnRow>& rows = SourceTokenizer->tableRows;
  auto lastBottom = [&]() { return rows.empty() ? topY : rows.back().Bottom; };
  auto lastTop = [&]() { return rows.empty() ? topY : rows.back().Top; };
  if (rows.empty() || !first)
    return;
  size_t n = std::min({static_cast<size_t>(std::max(count, 0)), WL.size(), WR.size()});
  WL.resize(n);
  WR.resize(n);
  std::vector<int> hits(n, 0);
  // A copy, because the row it came from may be popped and because saved rows replace it further
  // up.
  ColumnRow ref = rows.back();
  std::vector<int> matched(n, -1);
  std::vector<bool> used(ref.Columns.size(), false);
  int lineY = -1, prevY = first->lineY, g0 = -1, refFont = -1, i = 0, lastJoinedY = -1;
  double lineScore = 0, structScore = 0, prevLineScore = 0, joinedSet = 0, joinedStruct = 0, maxFont = 0;
  int64_t offSet = 0, offStruct = 0;
  const Token* joinedTok = nullptr;
  const Token* prevTok = nullptr;
  bool newLine = true, haveLine = false;

  // Moves the finished line's score and position aside before clearing them, since the short-line
  // step still needs that score. i starts at 1 for the token that opened the line.
  auto startLine = [&](int y) {
    std::fill(hits.begin(), hits.end(), 0);
    prevLineScore = lineScore;
    prevY = lineY;
    lineY = y;
    haveLine = true;
    i = 1;
    structScore = lineScore = maxFont = 0;
    offSet = offStruct = 0;
    newLine = true;
  };
  // The working arrays run parallel by column, so they are rebuilt together when the set's column
  // count changes.
  auto retakeWork = [&]() {
    n = std::min({static_cast<size_t>(std::max(count, 0)), lefts.size(), rights.size()});
    WL.assign(lefts.begin(), lefts.begin() + static_cast<std::ptrdiff_t>(n));
    WR.assign(rights.begin(), rights.begin() + static_cast<std::ptrdiff_t>(n));
    hits.assign(n, 0);
    matched.assign(n, -1);
  };
  // The set's own lines (below the last structure) hold more than one line.
  auto ownLinesSpan = [&]() {
    std::set<int> lines;
    for (const Token* t = first; t; t = t->next) {
      if (t->lineY >= bottomY && !lines.empty())
        break;
      if (SelectedWords(t) && t->lineY > lastBottom())
        lines.insert(t->row);
      if (lines.size() >= 2)
        return true;
    }
    return false;
  };
  // Each step visits an earlier token or ends the walk: the walk is bounded
  // by the length of the token list.
  for (Token* t = first; t;) {
    Token* earlier = t->prev;
    // Texts below the last structure are the set's own lines and are passed over without scoring.
    if (!SelectedWords(t) || t->lineY > lastBottom()) {
      t = earlier;
      continue;
    }
    const int y = t->lineY;
    // The upper limit is reached. If the limit line lies at or above the structure's top and each
    // line down to the set fits, the structure is removed whole.
    if (y <= minTopY || y <= TopLimitY) {
      if (lastTop() >= y) {
        int b = lastBottom();
        if (ExtendColSetUpwards(first, b, count, lefts, rights, TopLimitY, bottomY, false))
          rows.pop_back();
      }
      return;
    }
    if (y <= topY) {
      int b = lastBottom();
      if (ExtendColSetUpwards(first, b, count, lefts, rights, topY, bottomY, false))
        CloseLastRow(minTopY, y, t);
      return;
    }
    // d. Lines.
    if (!haveLine) {
      haveLine = true;
      lineY = y;
      i = 1;
      // g0 is the distance from the set's first line to the line above it, the measure against
      // which later line distances are judged.
      g0 = prevY - y;
      refFont = RoundedFont(t);
      newLine = true;
    } else if (y == lineY) {
      ++i;
      newLine = false;
    } else {
      const int d = lineY - y;
      int verdict = -1; // 0 end, 1 absorb, 2 join
      // A lone text that matched one set column, with equal spacing above and below, could go
      // either way. It goes to the set if the line under it also fills that column while the line
      // above leaves the structure's column empty, or if both are filled and it starts nearer to
      // the set's left edge.
      if (i == 1 && prevTok && lineScore == 1 && d == g0) {
        const Token* s = prevTok;
        int ignoredTop = 0;
        FindSavedRowAtLine(ref, topY, ignoredTop, s);
        const int c = FitTokenToRowColumn(&ref, GridX(s->left), GridX(s->right), s, nullptr, structScore);
        bool inLast = false;
        if (c >= 0 && !rows.empty() && static_cast<size_t>(c) < rows.back().Columns.size()) {
          const ColumnRow::Column col = rows.back().Columns[static_cast<size_t>(c)];
          for (const Token* q = t; q && q->row == t->row && !inLast; q = q->prev)
            inLast = GrowthWords(q) && GridX(q->left) >= col.x && GridX(q->right) <= col.End();
        }
        bool below = false;
        for (size_t l = 0; l < std::min(lefts.size(), rights.size()); ++l) {
          if (!(lefts[l] <= GridX(s->left) && GridX(s->right) <= rights[l]))
            continue;
          const Token* q = s->next;
          while (q && q->row == s->row)
            q = q->next;
          for (const int row = q ? q->row : 0; q && q->row == row && !below; q = q->next)
            below = GrowthWords(q) && lefts[l] <= GridX(q->left) && GridX(q->right) <= rights[l];
          break;
        }
        if ((below && !inLast) || (offSet < offStruct && below && inLast))
          verdict = 1;
      } else if (d > g0) {
        verdict = 1;
      }
      if (verdict < 0) {
        // Here d is at most g0. With g0 = 24, d = 20 takes the lines if their starts lie much
        // nearer to the set's columns or some text fits no structure column; d = 13 leaves them
        // pending; d = 10 with font size 6 ends the walk, as neither 24 < 20 nor 24 < 21 holds.
        if (d > 0.75 * g0 && (offStruct < 0 || static_cast<int64_t>(refFont) * 100 + offSet < offStruct))
          verdict = 1;
        else if (g0 < 2 * d || g0 < 3.5 * maxFont)
          verdict = 2;
        else
          verdict = 0;
      }
      if (verdict == 0)
        return;
      if (verdict == 1) {
        // e. The lines so far join the set.
        if (joinedStruct > joinedSet && first->row - t->row > 2)
          return;
        int b = lastBottom();
        const int before = b;
        const int countBefore = count;
        const bool r = ExtendColSetUpwards(first, b, count, lefts, rights, y, bottomY, false);
        // An unchanged b means that not even the lowest line fitted the set.
        if (b == before)
          return;
        MayBuildStruct = true;
        g0 = lineY - first->lineY;
        // Must follow the extension, which moved first to the line where the row now ends.
        if (CloseLastRow(minTopY, first->lineY, first) == 1 || !r)
          return;
        if (count != countBefore)
          retakeWork();
        joinedSet = joinedStruct = 0;
        lastJoinedY = -1;
        startLine(first->lineY);
      } else {
        // f. The line joins.
        if (count < 2)
          return;
        joinedSet += lineScore;
        joinedStruct += structScore;
        // Two columns seen on a single line are too weak a basis for gathering pending lines.
        if (count == 2 && !ownLinesSpan())
          return;
        joinedTok = t;
        // Taken before startLine overwrites lineY with the new line's position.
        lastJoinedY = lineY;
        startLine(y);
      }
    }

    // h. Scoring t.
    const int32_t x1 = GridX(t->left), x2 = GridX(t->right);
    const int64_t p = TokenStart(t);
    if (newLine) {
      int ignoredTop = 0;
      if (FindSavedRowAtLine(ref, topY, ignoredTop, t))
        matched.assign(n, -1);
      used.assign(ref.Columns.size(), false);
      newLine = false;
    }
    const int c = FitTokenToRowColumn(&ref, x1, x2, t, &used, structScore);
    // Once a text of the line fits no structure column, offStruct stays at -1 until the next line.
    if (c < 0 || offStruct < 0)
      offStruct = -1;
    else
      offStruct += static_cast<int64_t>(x1) - ref.Columns[static_cast<size_t>(c)].x;
    double score = 0;
    bool conflict = false;
    for (size_t k = 0; k < n; ++k) {
      // Measured before the column is widened. With a column 100..200 and its left neighbour
      // ending at 40, a text 60..90 widens it to 59..200 but scores 0.5, because it lay outside at
      // first.
      const bool apart = WR[k] < x1 || x2 < WL[k];
      if (x1 < WL[k] && (k == 0 || static_cast<int64_t>(WR[k - 1]) + 5 < x1))
        WL[k] = x1 - 1;
      if (WR[k] < x2 && (k + 1 == n || static_cast<int64_t>(x2) < static_cast<int64_t>(WL[k + 1]) - 5))
        WR[k] = x2 + 1;
      const bool inside = WL[k] <= p && p <= WR[k];
      if (!ZoneMode && inside) {
        int m = -1;
        for (size_t q = 0; q < ref.Columns.size(); ++q)
          if (ref.Columns[q].x <= p && p <= ref.Columns[q].End()) {
            m = static_cast<int>(q);
            break;
          }
        if (m >= 0) {
          if (matched[k] < 0) {
            matched[k] = m;
          } else if (matched[k] != m) {
            const int M = matched[k];
            const ColumnRow::Column& cm = ref.Columns[static_cast<size_t>(M)];
            // A set column may meet a second structure column just when the earlier one lies
            // wholly in the gap between set columns k - 1 and k; otherwise the two layouts
            // contradict each other.
            if (!(M < m && k >= 1 && rights[k - 1] < cm.x && cm.End() < lefts[k]))
              conflict = true;
          }
        }
      }
      if (inside) {
        // A second text in the same column on one line adds nothing to the score.
        if (hits[k] == 0) {
          score = apart ? 0.5 : 1;
          ++hits[k];
          offSet += static_cast<int64_t>(x1) - WL[k];
        }
        break;
      }
      if (conflict)
        break;
    }
    // i. After scoring.
    maxFont = std::max(maxFont, FontOf(t));
    lineScore += score;
    bool stop = conflict && score < 0.1;
    Token* next = t->prev;
    if (next && next->GetKind() == Token::Text && !next->selected)
      stop = true;
    bool shortLine = false;
    // Judged when the next token is on another line. The division is whole-numbered, so a line of
    // five texts counts as short with a score of 1.5 but not with 2.
    if (next && next->row != t->row)
      shortLine = structScore > lineScore + 1 || (!ZoneMode && (structScore > lineScore || lineScore == 0)) ||
                  (i > 2 && lineScore < i / 2);
    if (stop || shortLine) {
      // j. A short line: the lines joined so far may still be taken.
      if (lastJoinedY < 0 || lastJoinedY > lastBottom() || !joinedTok)
        return;
      Token* a = t;
      // Goes back down to the first selected text at or below the last pending line; if it is not
      // on that very line, there is nothing to take.
      while (a->next && !(SelectedWords(a) && a->lineY >= lastJoinedY))
        a = a->next;
      if (a->lineY != lastJoinedY)
        return;
      bool takeLines = false;
      const Token* above = nullptr;
      for (const Token* q = t->prev; q; q = q->prev)
        if (SelectedWords(q) && q->lineY < t->lineY) {
          above = q;
          break;
        }
      if (a->left > joinedTok->right && above && static_cast<double>(t->lineY) - above->lineY > 1.5 * g0) {
        takeLines = true;
      } else if (!(lastJoinedY - lineY + 1 < g0)) {
        std::vector<ColumnRow::Column> cols = rows.back().Columns;
        MergeColumnsBelowRow(cols, a, GetPrevRowBottom(static_cast<int>(rows.size()) - 1, minTopY), rows.back().Bottom,
                             lineY);
        // Cutting the row at this line is worthwhile if what remains has fewer columns than the
        // line below matched in the set.
        takeLines = static_cast<double>(cols.size()) < prevLineScore;
      }
      if (takeLines) {
        int b = lastBottom();
        // The one call in this walk that allows the set to gain columns, and just for the last
        // line collected.
        if (ExtendColSetUpwards(first, b, count, lefts, rights, lineY, bottomY, true))
          CloseLastRow(minTopY, lineY, a);
      }
      return;
    }
    prevTok = t;
    t = next;
  }
  // k. Run-out: no earlier token.
  if (!rows.empty() && minTopY < rows.back().Bottom) {
    int b = lastBottom();
    // The top of the token list was reached; the structure goes away when the set could take each
    // line up to topY.
    if (ExtendColSetUpwards(first, b, count, lefts, rights, topY, bottomY, false))
      rows.pop_back();
  }
  MayBuildStruct = true;
  first = Tokenizer::FindTokenInYRange(FirstToken(), std::max(topY, lastBottom()), bottomY);
}

} // namespace WRT
} // namespace Brevanteclor
