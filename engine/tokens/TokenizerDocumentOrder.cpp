// The reading chain for the word-processing writers: the plain reading
// order, then ruled tables and column paragraphs. A column paragraph is a run
// of rows laid out in side-by-side columns (newspaper columns, two-column
// articles, column blocks of forms); the writer wants it column by column,
// top to bottom, with the columns' positions and widths for a section of
// columns. The walk grows one column set at a time along the chain, row by
// row, and judges a set when its rows stop fitting it. Positions are twips.
#include "engine/Raise.h"
#include "engine/page/Page.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace DocumentOrderDetail {

// Points to twips, halves away from zero, clamped before the cast.
int32_t Twips(double points) {
  // NaN is the one value unequal to itself. It becomes 0 here because lround has no defined result
  // for it.
  if (!(points == points))
    return 0;
  // The clamp at 1e8 keeps the result inside int32_t and leaves room for the small margins added
  // to edges later. For example, 12.34 points is 246.8, so 247 twips.
  return static_cast<int32_t>(std::lround(std::max(-1e8, std::min(1e8, points * 20.0))));
}

// A null or non-text token counts as size 0, so the callers can compare sizes without testing the
// token first.
double FontSizeOf(const Token* t) { return t && t->kind == Token::Text ? t->AsText().fontSize : 0.0; }

size_t TextLength(const Token* t) { return t && t->kind == Token::Text ? t->AsText().GetText().size() : 0; }

// A selected text token not yet in a column paragraph.
bool IsFreeText(const Token* t) { return t && t->kind == Token::Text && t->selected && t->colParIndex == 0; }

std::u16string ToUtf16(const std::wstring& text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    const uint32_t v = static_cast<uint32_t>(c);
    // Code points beyond the basic plane become a surrogate pair: U+1F600 leaves 0xF600 after the
    // subtraction, which gives 0xD83D and 0xDE00.
    if (v >= 0x10000 && v <= 0x10FFFF) {
      out.push_back(static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF)));
    } else if (v < 0x10000) {
      // Where wchar_t has 16 bits, surrogates already in the text pass through here unchanged and
      // stay paired.
      out.push_back(static_cast<char16_t>(v));
    } else {
      out.push_back(u'\xFFFD');
    }
  }
  return out;
}

constexpr size_t kMaxColPars = 100;
// Run tests this after a token is placed, so a set may reach 100 columns before the walk ends.
constexpr size_t kMaxColumns = 99;
constexpr size_t kMaxPairs = 199;
constexpr int kTolerance = 10;

// One call of the column-paragraph walk; see CalculateColumnParagraphs.
class ColParWalk {
public:
  explicit ColParWalk(Tokenizer& tz) : tz(tz) {}
  void Run();

private:
  // What the handling of a token leads to.
  enum class Next { moveOn, resume, stop };

  Tokenizer& tz;
  // The current set.
  bool have = false;
  // Left and right edges of the set's columns in twips, index by index and ordered left to right.
  // The two must keep the same length, which Sync restores after a helper has changed the column
  // count.
  std::vector<int> st, en;
  // Pairs of zero-based columns whose tokens were found related, the smaller index in ra and the
  // larger in rb. They are the evidence that the rows really run in columns, and Insert renumbers
  // them along with the tokens.
  std::vector<int> ra, rb;
  // Set when the layout already speaks for columns, so that RegionEnd records the set even with no
  // pairs and without checking its rows.
  bool confirmed = false;
  int firstRow = 0;
  Token* first = nullptr;
  // The last token of the row above the one in hand. Judging stops here, because the row in hand
  // is the one that did not fit.
  Token* last = nullptr;
  // The value last had one row earlier, used by JoinConflict to give up the latest complete row as
  // well.
  Token* earlierLast = nullptr;
  Token* prev = nullptr;
  Token* prev2 = nullptr;
  Token* rowStart = nullptr;
  Token* prevRowStart = nullptr;
  Token* above = nullptr;
  Token* setBefore = nullptr;
  // The edges, and with snapPairs the number of pairs, as they stood before the row in hand added
  // to them.
  std::vector<int> snapSt, snapEn;
  size_t snapPairs = 0;
  bool inserted = false;
  // The row at which the set must be judged and a new one begun, or -1. It outlives a drop, so
  // that a second walk over the same rows knows where to stop.
  int splitRow = -1;
  // Rows up to this one take no part in the walk; JoinConflict raises it to pass over a row that
  // conflicts with itself.
  int skipRow = -1;
  // The token range of the paragraph recorded last, needed to tell whether the next one follows it
  // directly and may be merged.
  Token* parFirst = nullptr;
  Token* parLast = nullptr;
  // The token in hand.
  Token* t = nullptr;
  // A is the relation of the token in hand to prev, B its relation to an earlier token. Zero means
  // none was found.
  int A = 0, B = 0;
  int l = 0, r = 0;
  // Where the walk resumes (with an empty set) after Next::resume.
  Token* resumeAt = nullptr;
  // Tokens visited by the renumbering of inserted columns; the pass ends
  // when they pass the budget (hostile pages of many columns and rows).
  int64_t work = 0;

  bool TakesPart(const Token* u) const {
    return IsFreeText(u) && u->wordTable < 0 && u->row > skipRow;
  }
  int Rel(Token* lower, Token* upper) const {
    return lower && upper ? tz.GetRowRelation(lower, upper, kTolerance) : 0;
  }
  // colParColumn counts from 1 and the edge vectors from 0. A token without a column gives -1,
  // which Pairs refuses to store.
  static int Col(const Token* u) { return u ? u->colParColumn - 1 : -1; }
  int Age() const { return t->row - firstRow; }
  int C() const { return static_cast<int>(st.size()); }
  int PairCount() const { return static_cast<int>(std::min(ra.size(), rb.size())); }
  // Both sides have a slack of 10 twips, exclusive: a column from 1000 to 3000 holds 991 to 3009.
  bool Holds(int k, int x) const {
    return st[static_cast<size_t>(k)] - 10 < x && x < en[static_cast<size_t>(k)] + 10;
  }
  void TakeEdges(bool withLeader) {
    l = Twips(t->left);
    double right = t->right;
    if (withLeader && t->leaderEnd > right)
      right = t->leaderEnd;
    r = Twips(right);
  }

  void NewSet(Token* at);
  Next Handle();
  Next RowStart();
  Next Place();
  Next Span(int from, int to, bool rule);
  Next Insert(int p);
  Next Join(int j);
  void Pairs();
  Next MoveOn();
  Next JudgeBefore();
  Next JudgeTail();
  Next JoinConflict(int j);
  Next JudgeAtSplit();
  Next RegionEnd(Token* v, bool footer);
  void Record(Token* from, Token* to, const std::vector<int>& starts, const std::vector<int>& ends);
  // Ends the current set and sends the walk to the given token, where Handle opens a new set
  // because have is false. The token may lie behind the one in hand, which makes the walk repeat
  // rows. A null token ends the loop in Run.
  Next DropAndResume(Token* at) {
    setBefore = prev ? prev : setBefore;
    have = false;
    resumeAt = at;
    return Next::resume;
  }
  int CheckColumnRows(Token* to) {
    int n = C();
    const bool ok = tz.IsColumnParagraph(first, to, n, st, en);
    Sync(n);
    return ok;
  }
  void MergeNarrow(Token* to, std::vector<int>& a, std::vector<int>& b) {
    int n = C();
    tz.MergeNarrowColParColumns(first, to, to, n, st, en, static_cast<int>(std::min(a.size(), b.size())), a, b);
    Sync(n);
  }
  void Compact(Token* to, bool withPairs) {
    int n = C();
    if (withPairs) {
      tz.NormalizeColParColumns(first, to, n, st, en, PairCount(), ra, rb);
    } else {
      std::vector<int> a, b;
      tz.NormalizeColParColumns(first, to, n, st, en, 0, a, b);
    }
    Sync(n);
  }
  // Clamps n to the range the vectors can serve and trims both to it, so that C() agrees with the
  // count the helper left.
  void Sync(int n) {
    const size_t k = static_cast<size_t>(std::max(0, std::min<int>(n, static_cast<int>(std::min(st.size(), en.size())))));
    st.resize(k);
    en.resize(k);
  }
};

// Clears what belongs to one set. The flags confirmed, splitRow and skipRow are left alone on
// purpose: a set walked again from its first token must still find its split row.
void ColParWalk::NewSet(Token* at) {
  have = true;
  st.clear();
  en.clear();
  ra.clear();
  rb.clear();
  firstRow = at->row;
  first = at;
  last = nullptr;
  earlierLast = nullptr;
  prev = nullptr;
  prev2 = nullptr;
  rowStart = nullptr;
  prevRowStart = nullptr;
  // With no row of its own above it yet, the new set compares its first row with the token that
  // came before it.
  above = setBefore;
  inserted = false;
  A = B = 0;
}

void ColParWalk::Run() {
  tz.SeparateOverlaps(kTolerance);
  Token* start = tz.sequentialTokens;
  while (start && !(start->kind == Token::Text && start->selected && start->wordTable < 0))
    start = start->next;
  if (!start || tz.colPars.size() >= kMaxColPars)
    return;
  int64_t length = 0;
  for (const Token* u = tz.sequentialTokens; u; u = u->next)
    ++length;
  // A drop can send the walk back over rows it has seen, so steps are not bounded by the chain's
  // length. This budget, linear in the number of tokens, guarantees that the loop ends.
  const int64_t budget = Tokenizer::colParStepsPerToken * (length + 1);
  int64_t steps = 0;
  t = start;
  while (t) {
    if (++steps > budget || work > budget)
      return;
    if (tz.colPars.size() >= kMaxColPars || st.size() > kMaxColumns)
      return;
    if (!TakesPart(t)) {
      t = t->next;
      continue;
    }
    const Next next = Handle();
    if (next == Next::stop)
      return;
    if (next == Next::resume) {
      t = resumeAt;
      continue;
    }
    // Moving on: the next free text token.
    Token* v = t->next;
    while (v && !IsFreeText(v))
      v = v->next;
    bool goesOn = false, footer = false;
    if (v && v->wordTable < 0) {
      const double height = tz.Page ? tz.Page->GetHeight() : tz.pageSize[1];
      // A page with no known height has no footer zone. With height 800 and footer distance 50, a
      // token whose bottom is at 750 goes on, while one at 751 must pass the fit test below.
      goesOn = !(height > 0) || v->bottom <= height - tz.Options.GetFooterDistance();
      if (!goesOn) {
        // A low row still goes on when all of it fits the columns.
        auto fits = [&](const Token* u) {
          for (size_t k = 0; k < st.size(); ++k)
            if (st[k] - 10 < u->left * 20.0 && u->right * 20.0 < en[k] + 10)
              return true;
          return false;
        };
        goesOn = true;
        int looked = 0;
        // The row is tested in both directions from v, v included, each way for a limited number
        // of tokens. A single token that fits no column makes the row a footer.
        for (const Token* u = v; u && u->row == v->row && goesOn && looked < Tokenizer::kBackWalk; u = u->prev, ++looked)
          if (IsFreeText(u))
            goesOn = fits(u);
        looked = 0;
        for (const Token* u = v->next; u && u->row == v->row && goesOn && looked < Tokenizer::kBackWalk;
             u = u->next, ++looked)
          if (IsFreeText(u))
            goesOn = fits(u);
        footer = !goesOn;
      }
    }
    if (goesOn) {
      prev2 = prev;
      prev = t;
      t = v;
      continue;
    }
    const Next end = RegionEnd(v, footer);
    if (end == Next::stop)
      return;
    t = resumeAt;
  }
  // The chain ended after tokens that take no part: the region ends there.
  if (have && prev) {
    // RegionEnd judges the rows up to t, so t has to be the last token that was placed.
    t = prev;
    RegionEnd(nullptr, false);
  }
}

ColParWalk::Next ColParWalk::Handle() {
  TakeEdges(true);
  if (!have || !prev) {
    NewSet(t);
    return RowStart();
  }
  A = Rel(t, prev);
  B = 0;
  // A token much larger than its unrelated neighbour, such as 16 points after 10, is compared with
  // up to four tokens further back, and the first relation found becomes B.
  if (A == 0 && prev->row == t->row && FontSizeOf(t) > 1.5 * FontSizeOf(prev)) {
    int looked = 0;
    for (Token* u = prev->prev; u && looked < 4; u = u->prev, ++looked) {
      if (!IsFreeText(u))
        break;
      if (const int x = Rel(t, u)) {
        B = x;
        break;
      }
    }
  }
  bool starting = false;
  if (t->row == firstRow) {
    const std::u16string& text = t->AsText().GetText();
    // In the first row a clearly larger token, such as 13 points after a row start of 10, is
    // judged against the token above the set instead of its neighbour. With nothing above, it
    // counts as related.
    if (rowStart && t != rowStart && 0.8 * FontSizeOf(t) > FontSizeOf(rowStart) && text.size() > 1 &&
        text[0] != u'-') {
      A = above ? Rel(t, above) : 1;
      if (A != 0 && !ra.empty() && above && (above->left > t->right || t->top > above->bottom))
        confirmed = true;
    }
  } else if (t->row > firstRow) {
    // While there is one column at most and no evidence, a new row unrelated to prev starts a new
    // set, unless one of the next few tokens taking part is related to prev.
    if (st.size() <= 1 && A == 0 && prev->row < t->row && ra.empty()) {
      starting = true;
      int seen = 0;
      for (Token* u = t->next; u && seen < 4; u = u->next) {
        if (!IsFreeText(u))
          break;
        if (!TakesPart(u))
          continue;
        ++seen;
        if (Rel(u, prev) != 0) {
          starting = false;
          break;
        }
      }
    }
    if (!starting && prev2 && prev2->row == prev->row && Rel(t, prev2) != 0)
      B = 1;
    if (A == 0 && B == 0 && !ra.empty() && (prev->left > t->right || t->top > prev->bottom))
      confirmed = true;
  }
  // A drop capital drawn up to a column's start belongs before it.
  if (A != 0 && TextLength(t) == 1 && FontSizeOf(t) > 15) {
    for (int k = 0; k < C(); ++k)
      if (st[static_cast<size_t>(k)] - 10 < r && r <= st[static_cast<size_t>(k)] + 1) {
        // The shift of 1.1 points is 22 twips, enough to bring the right edge out of the column's
        // slack: for a column at 1000, an edge at 1001 becomes 979, below the limit of 990.
        t->left -= 1.1f;
        t->right -= 1.1f;
        t->textEnd -= 1.1f;
        // The leader is left out this time, as its end could bring the right edge back into the
        // column.
        TakeEdges(false);
      }
  }
  if (starting && A == 0 && B == 0) {
    setBefore = prev;
    NewSet(t);
    return RowStart();
  }
  if (t->row > prev->row)
    return RowStart();
  return Place();
}

ColParWalk::Next ColParWalk::RowStart() {
  // Must come before the row's first token is placed, since the judging methods need the state of
  // the complete rows only.
  snapSt = st;
  snapEn = en;
  earlierLast = last;
  last = prev;
  if (prev)
    above = prev;
  if (splitRow >= 0 && t->row >= splitRow)
    return JudgeAtSplit();
  // The row start moves before the rules are looked at, so that a set the
  // rules end resumes at this row and not at the row above it again.
  prevRowStart = rowStart;
  rowStart = t;
  inserted = false;
  snapPairs = ra.size();
  // A horizontal rule between the last row and this one can end the set. The set's first row is
  // exempt, which also stops the calls back into RowStart after NewSet.
  if (t->row != firstRow && tz.Options.GetUseHorGraphicLines() && last) {
    const double minLength = std::trunc(tz.Options.GetHorGraphicLineMinLen());
    for (const GraphicLine& line : tz.hLines) {
      if (!(line.pos > last->bottom && line.pos < t->top + 1.0))
        continue;
      const double length = std::fabs(line.to - line.from);
      // Both lengths are cut to whole units, so with a minimum of 20 a rule of 20.9 is still too
      // short and one of 21 counts.
      if (!(std::trunc(std::min(length, 1e12)) > minLength))
        continue;
      if (st.empty()) {
        setBefore = prev;
        NewSet(t);
        return RowStart();
      }
      const double x1 = std::min(line.from, line.to), x2 = std::max(line.from, line.to);
      // A rule is inside when it starts right of the column before and ends left of the column
      // after, so it may reach into the gaps beside its own column. Such a rule leaves the set as
      // it is, and no further rules are looked at.
      bool inside = false;
      for (int k = 0; k < C() && !inside; ++k) {
        const bool leftOk = k == 0 || x1 > en[static_cast<size_t>(k - 1)] / 20.0;
        const bool rightOk = k == C() - 1 || x2 < st[static_cast<size_t>(k + 1)] / 20.0;
        inside = leftOk && rightOk;
      }
      if (inside)
        break;
      if (C() <= 1) {
        setBefore = prev;
        NewSet(t);
        return RowStart();
      }
      return Span(0, C() - 1, true);
    }
  }
  return Place();
}

// Compares the token's edges with the columns and picks one of three outcomes: it joins a column,
// opens a new one in a gap, or lies across several. With columns 1000 to 3000 and 4000 to 6000, a
// token from 2000 to 4500 starts in the first and reaches the second, so Span gets 0 and 1.
ColParWalk::Next ColParWalk::Place() {
  const int c = C();
  if (c == 0)
    return Insert(0);
  int i = -1;
  for (int k = 0; k < c && i < 0; ++k)
    if (Holds(k, l))
      i = k;
  if (i >= 0) {
    int partner = -1;
    if (i > 0 && l < en[static_cast<size_t>(i - 1)] + 10)
      partner = i - 1;
    for (int m = c - 1; m > i; --m)
      if (st[static_cast<size_t>(m)] - 10 < r) {
        partner = m;
        break;
      }
    for (int k = 0; k < i; ++k)
      if (en[static_cast<size_t>(k)] + 10 > l) {
        partner = k;
        break;
      }
    if (partner < 0)
      return Join(i);
    return Span(std::min(i, partner), std::max(i, partner), false);
  }
  // The left edge lies in no column, so the right edge decides, with the columns to the left
  // checked for being covered.
  int j = -1;
  for (int k = 0; k < c && j < 0; ++k)
    if (Holds(k, r))
      j = k;
  if (j >= 0) {
    int partner = -1;
    if (j + 1 < c && st[static_cast<size_t>(j + 1)] - 10 < r)
      partner = j + 1;
    for (int k = 0; k < j; ++k)
      if (en[static_cast<size_t>(k)] + 10 > l) {
        partner = k;
        break;
      }
    if (partner < 0)
      return Join(j);
    return Span(std::min(j, partner), std::max(j, partner), false);
  }
  // Neither edge is in a column. With columns 1000 to 3000 and 5000 to 7000, a token from 3200 to
  // 4500 clears both by more than the slack and opens a column at index 1.
  int p = -1;
  if (r <= st[0] - 10)
    p = 0;
  if (l >= en[static_cast<size_t>(c - 1)] + 10)
    p = c;
  for (int e = 1; e < c; ++e)
    if (en[static_cast<size_t>(e - 1)] + 10 < l && r < st[static_cast<size_t>(e)] - 10)
      p = e;
  if (p >= 0)
    return Insert(p);
  // What is left covers whole columns or just touches the slack. A token from 500 to 4500 over
  // columns 1000 to 2000 and 3000 to 4000 gives a = 0 and to = 1.
  int a = c - 1;
  for (int k = 0; k < c; ++k)
    if (st[static_cast<size_t>(k)] > l) {
      a = k;
      break;
    }
  int to = -1;
  for (int m = a + 1; m < c; ++m)
    if (st[static_cast<size_t>(m)] < r)
      to = m;
  if (to >= 0)
    return Span(a, to, false);
  return Join(a);
}

// Decides whether a token lying across columns joins them into one or ends the set. Joining is
// refused when two of the columns are wide enough to stand alone, or related tokens show them to
// be separate, provided there is evidence or age enough to judge the set.
ColParWalk::Next ColParWalk::Span(int from, int to, bool rule) {
  bool conflict = false;
  auto within = [&](int k) { return k == from || k == to; };
  if (A != 0 && prev && within(Col(prev)))
    conflict = true;
  if (A != 0 && B != 0 && prev2 && prev && prev2->row == prev->row && within(Col(prev2)))
    conflict = true;
  for (size_t k = 0; k < ra.size() && !conflict; ++k)
    if (ra[k] != rb[k] && ra[k] >= from && rb[k] <= to)
      conflict = true;
  const int minWidth = Twips(tz.Options.GetColParMinWidth());
  int wide = 0;
  for (int k = from; k <= to; ++k)
    if (en[static_cast<size_t>(k)] - st[static_cast<size_t>(k)] >= minWidth)
      ++wide;
  if (wide >= 2 || conflict) {
    if (confirmed || !ra.empty() || A != 0)
      return JudgeBefore();
    if (Age() > 4) {
      if (last && CheckColumnRows(last)) {
        confirmed = true;
        return JudgeBefore();
      }
      return DropAndResume(rowStart ? rowStart : t->next);
    }
  }
  // With more than two columns the covered ones are merged and the set lives on. With two, a merge
  // would leave a single column, so the set is dropped instead.
  if (!rule && C() > 2) {
    int n = C();
    tz.MergeColParColumns(to, from, tz.sequentialTokens, first, t, n, st, en, PairCount(), ra, rb);
    Sync(n);
    const size_t f = static_cast<size_t>(std::min(from, C() - 1));
    st[f] = std::min(st[f], l);
    en[f] = std::max(en[f], r);
    t->colParColumn = static_cast<int>(f) + 1;
    Pairs();
    return Next::moveOn;
  }
  // Going back to the start of the first row would replay the same tokens to the same result, so
  // the walk goes on behind the token.
  if (t->row == firstRow)
    return DropAndResume(t->next);
  return DropAndResume(rowStart ? rowStart : t->next);
}

ColParWalk::Next ColParWalk::Insert(int p) {
  const size_t u = static_cast<size_t>(p);
  st.insert(st.begin() + static_cast<std::ptrdiff_t>(u), l);
  en.insert(en.begin() + static_cast<std::ptrdiff_t>(u), r);
  // Earlier tokens at or right of the new column move up by one, as do the stored pairs: inserting
  // at 1 turns the pair 0 and 1 into 0 and 2. Without this, numbers and edges would no longer
  // match.
  if (first && first != t)
    for (Token* x = first; x && x != t; x = x->next, ++work)
      if (IsFreeText(x) && x->colParColumn - 1 >= p) {
        ++x->colParColumn;
        inserted = true;
      }
  for (size_t k = 0; k < ra.size(); ++k) {
    if (ra[k] >= p)
      ++ra[k];
    if (rb[k] >= p)
      ++rb[k];
  }
  t->colParColumn = p + 1;
  Pairs();
  return Next::moveOn;
}

// Adds the token to column j and widens its edges, unless a relation of 1 to text already there
// says otherwise. The walk back passes other columns until it meets j and then tests that run of
// j's tokens.
ColParWalk::Next ColParWalk::Join(int j) {
  bool conflict = (A == 1 && prev && Col(prev) == j) || (B == 1 && prev2 && Col(prev2) == j);
  if (!conflict && prev) {
    // The walk back over the text before the previous token.
    int result = 0;
    bool seenJ = false;
    int looked = 0;
    for (Token* u = prev->prev; u && looked < Tokenizer::kBackWalk; u = u->prev) {
      if (!IsFreeText(u))
        continue;
      ++looked;
      if (seenJ && Col(u) != j)
        break;
      result = Rel(t, u);
      if (Col(u) == j) {
        if (result == 1)
          break;
        seenJ = true;
      }
    }
    conflict = result == 1;
  }
  if (conflict)
    return JoinConflict(j);
  const size_t u = static_cast<size_t>(j);
  st[u] = std::min(st[u], l);
  en[u] = std::max(en[u], r);
  t->colParColumn = j + 1;
  Pairs();
  return Next::moveOn;
}

// Stores which columns the token is related to. It does nothing for a token without relations,
// except when it lies two or more columns to the right of prev.
void ColParWalk::Pairs() {
  if (!(A != 0 || B != 0 || (prev && t->colParColumn - prev->colParColumn >= 2)) || ra.size() >= kMaxPairs)
    return;
  auto add = [&](int a, int b) {
    if (ra.size() >= kMaxPairs || a < 0 || b < 0)
      return;
    ra.push_back(std::min(a, b));
    rb.push_back(std::max(a, b));
  };
  if (A != 0 && prev)
    add(Col(prev), Col(t));
  if (!prev)
    return;
  int looked = 0;
  for (Token* u = prev->prev; u && looked < Tokenizer::kBackWalk && ra.size() < kMaxPairs; u = u->prev, ++looked) {
    // Only the row of prev and the row directly above the token can supply pairs; text from any
    // other row ends the search.
    if (u->kind == Token::Text && u->row != prev->row && u->row != t->row - 1)
      break;
    if (IsFreeText(u) && Rel(t, u) != 0)
      add(Col(u), Col(t));
  }
}

// Judges a set that the row in hand has broken. In a set more than five rows old a split row is
// looked for first; if there is one, the set is walked again from its start and judged there by
// JudgeAtSplit.
ColParWalk::Next ColParWalk::JudgeBefore() {
  if (splitRow < 0 && Age() > 5)
    splitRow = tz.FindColParSplitRow(first, t, C(), 4, firstRow, st, en, -1);
  if (splitRow >= 0) {
    confirmed = false;
    return DropAndResume(first);
  }
  return JudgeTail();
}

// Sub-steps three to five of judging a set before the row of t.
ColParWalk::Next ColParWalk::JudgeTail() {
  if (!last) {
    confirmed = false;
    return DropAndResume(t);
  }
  const int before = C();
  bool lowered = false;
  if (A != 0 || B != 0 || !ra.empty()) {
    if (inserted || C() != static_cast<int>(snapSt.size()))
      Compact(last, true);
    const int atMerge = C();
    // Only pairs known before the row in hand are passed on, because the rows being judged end at
    // last.
    std::vector<int> a(ra.begin(), ra.begin() + static_cast<std::ptrdiff_t>(std::min(snapPairs, ra.size())));
    std::vector<int> b(rb.begin(), rb.begin() + static_cast<std::ptrdiff_t>(std::min(snapPairs, rb.size())));
    MergeNarrow(last, a, b);
    lowered = C() < atMerge;
  }
  (void)before;
  confirmed = false;
  if (C() < 2)
    return DropAndResume(t);
  if (lowered || C() > static_cast<int>(snapSt.size())) {
    Compact(last, false);
    if (C() < 2)
      return DropAndResume(t);
  }
  Token* resume = rowStart ? rowStart : t;
  Record(first, last, st, en);
  return DropAndResume(resume);
}

ColParWalk::Next ColParWalk::JoinConflict(int j) {
  if (!last) {
    // The conflict lies within the set's first row, so no complete row can be recorded. The rest
    // of the row is passed over.
    skipRow = t->row;
    return DropAndResume(t->next);
  }
  if (splitRow < 0 && Age() > 5) {
    splitRow = tz.FindColParSplitRow(first, t, C(), 4, firstRow, st, en, j);
    if (splitRow >= 0)
      return DropAndResume(first);
  }
  // The relation to prev is the only evidence, so the latest complete row goes to the next set
  // too. If row 6 of a set conflicts, rows 1 to 4 are recorded and the walk resumes at row 5.
  if (A != 0 && B == 0 && ra.empty() && earlierLast && !inserted && C() == static_cast<int>(snapSt.size()) &&
      Age() > 4) {
    std::vector<int> s = snapSt, e = snapEn, none, none2;
    int n = static_cast<int>(s.size());
    const int before = n;
    tz.MergeNarrowColParColumns(first, earlierLast, earlierLast, n, s, e, 0, none, none2);
    if (n < 2)
      return DropAndResume(t);
    if (n < before) {
      tz.NormalizeColParColumns(first, earlierLast, n, s, e, 0, none, none2);
      if (n < 2)
        return DropAndResume(t);
    }
    s.resize(static_cast<size_t>(n));
    e.resize(static_cast<size_t>(n));
    Token* resume = prevRowStart ? prevRowStart : t;
    Record(first, earlierLast, s, e);
    return DropAndResume(resume);
  }
  return JudgeTail();
}

ColParWalk::Next ColParWalk::JudgeAtSplit() {
  // Without any evidence the set is recorded only if it is more than four rows old and its rows
  // pass the column check.
  const bool plain = !confirmed && ra.empty() && A == 0;
  if (!(plain && (Age() <= 4 || !last || !CheckColumnRows(last))) && last) {
    if (A != 0 || B != 0 || !ra.empty()) {
      const int before = C();
      MergeNarrow(last, ra, rb);
      if (C() < before)
        Compact(last, false);
    }
    if (C() >= 2)
      Record(first, last, st, en);
  }
  // Must be cleared before RowStart is called, which would otherwise come straight back here for
  // the same row.
  splitRow = -1;
  confirmed = false;
  setBefore = last ? last : setBefore;
  NewSet(t);
  return RowStart();
}

// Judges the set where its text ends: at a table, a footer row or the end of the chain. Unlike the
// other judging methods it includes the token in hand, since that token completes the last row.
ColParWalk::Next ColParWalk::RegionEnd(Token* v, bool footer) {
  last = t;
  if (ra.empty() && !confirmed && Age() > 3)
    confirmed = CheckColumnRows(t);
  if (confirmed || !ra.empty()) {
    if (splitRow < 0 && Age() > 5)
      splitRow = tz.FindColParSplitRow(first, t, C(), 4, firstRow, st, en, -1);
    if (splitRow >= 0) {
      confirmed = false;
      // With prev empty, DropAndResume keeps the old setBefore, so the second walk starts from the
      // same token above as the first.
      prev = nullptr;
      return DropAndResume(first);
    }
    const int before = C();
    MergeNarrow(t, ra, rb);
    if (C() < 2)
      return Next::stop;
    if (C() < before)
      Compact(t, false);
    if (C() < 2)
      return Next::stop;
    Record(first, t, st, en);
  }
  confirmed = false;
  if (!v || footer)
    return Next::stop;
  prev = nullptr;
  return DropAndResume(v->next);
}

void ColParWalk::Record(Token* from, Token* to, const std::vector<int>& starts, const std::vector<int>& ends) {
  if (!from || !to || tz.colPars.size() >= kMaxColPars)
    return;
  // Only a paragraph that begins right behind the last one may be merged with it. After a merge
  // the relinking starts at the earlier paragraph's first token, so that both are ordered as one.
  const bool tryMerge = parLast && parLast->next == from;
  const bool merged = tz.AddColumnParagraph(static_cast<int32_t>(starts.size()), starts, ends, tryMerge);
  Token* a = merged && parFirst ? parFirst : from;
  Token* b = to;
  tz.RelinkColParTokens(a, b);
  parFirst = a;
  parLast = b;
}

} // namespace DocumentOrderDetail

// The order of the steps matters: rows and positions come before the chain, and tables before
// column paragraphs, because the walk leaves out tokens that carry a wordTable number.
Token* Tokenizer::SortTokensForDocument(bool detectHeadersFooters, const std::vector<std::wstring>& headers,
                                        const std::vector<std::wstring>& footers) {
  namespace D = DocumentOrderDetail;
  ClearColPars();
  AssignRowsFromLines();
  CalculateTokenPositions_Columns(nullptr);
  OrderColumnsByX();
  Token* head = BuildSequentialTokens();
  sequentialTokens = head;
  if (head) {
    if (detectHeadersFooters) {
      std::vector<std::u16string> h, f;
      for (const std::wstring& s : headers)
        h.push_back(D::ToUtf16(s));
      for (const std::wstring& s : footers)
        f.push_back(D::ToUtf16(s));
      DetectHeaderFooter(h, f);
    }
    if (Options.GetMSWordTables())
      DetectWordTables();
    if (!Options.GetNoColPars())
      CalculateColumnParagraphs();
    for (Token* t = sequentialTokens; t; t = t->next)
      if (t->selected && t->kind == Token::Text) {
        t->rowJoinVisited = false;
        t->proseSection = false;
      }
    DetectParagraphAlignment();
  }
  // The page drawer's construction state ends with the chain.
  currentToken = nullptr;
  drawingPredecessor = nullptr;
  if (Options.GetDeleteTokSections())
    DeleteTokenSections();
  // The member is read again instead of head, which was taken before the column paragraphs were
  // relinked.
  return sequentialTokens;
}

void Tokenizer::DetectWordTables() {
  BuildTableGrid(Options.GetMSWordTablesExtended(), false);
  if (gridTables.empty())
    return;
  AssignGridTableCells();
  for (Token* t = sequentialTokens; t; t = t->next)
    if (t->kind == Token::Text && t->table >= 0)
      t->wordTable = t->table;
}

// Returns true if the columns were merged into the last paragraph and false if a new one was
// appended. A count of zero or less appends a paragraph without columns.
bool Tokenizer::AddColumnParagraph(int32_t count, const std::vector<int32_t>& starts,
                                   const std::vector<int32_t>& ends, bool tryMerge) {
  if (count > 0 && (static_cast<size_t>(count) > starts.size() || static_cast<size_t>(count) > ends.size()))
    WRT_THROW(wrongParam, static_cast<long long>(count));
  if (tryMerge && !colPars.empty() && colPars.back().size() == static_cast<size_t>(std::max(0, count))) {
    std::vector<ColumnSpan>& L = colPars.back();
    const size_t n = L.size();
    auto endOf = [&](size_t i) { return static_cast<int64_t>(L[i].pos) + L[i].width; };
    bool merge = n <= 1;
    if (n >= 2) {
      merge = true;
      // Each column must start at least 20 twips right of its left neighbour's end in the other
      // paragraph, tested both ways. If the old first column ends at 3000, the new second one may
      // start at 3020 but not at 3019.
      for (size_t i = 1; i < n && merge; ++i)
        merge = static_cast<int64_t>(starts[i]) - 20 >= endOf(i - 1) &&
                static_cast<int64_t>(L[i].pos) - 20 >= ends[i - 1];
    }
    if (merge) {
      for (size_t i = 0; i < n; ++i) {
        // The merged column covers both: position 990 with width 2000, joined by edges 950 to
        // 3100, becomes position 940 with width 2160. The sums use 64 bits so that extreme edges
        // cannot overflow before the clamp.
        const int64_t p = std::min<int64_t>(L[i].pos, static_cast<int64_t>(starts[i]) - 10);
        const int64_t e = std::max<int64_t>(endOf(i), ends[i]);
        L[i].width = static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, e - p)));
        L[i].pos = static_cast<int>(std::max<int64_t>(INT32_MIN, p));
      }
      return true;
    }
  }
  std::vector<ColumnSpan> columns;
  for (int32_t i = 0; i < count; ++i) {
    const size_t u = static_cast<size_t>(i);
    // The position is moved 10 twips left but the width is not enlarged: edges 1000 to 3000 give
    // position 990 and width 2000.
    const int64_t p = static_cast<int64_t>(starts[u]) - 10;
    const int64_t w = static_cast<int64_t>(ends[u]) - starts[u];
    columns.push_back({static_cast<int>(std::max<int64_t>(INT32_MIN, p)),
                       static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, w)))});
  }
  colPars.push_back(std::move(columns));
  return false;
}

void Tokenizer::CalculateColumnParagraphs() {
  DocumentOrderDetail::ColParWalk walk(*this);
  walk.Run();
}

} // namespace WRT
} // namespace Brevanteclor
