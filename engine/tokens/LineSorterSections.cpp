// The rows' side of the layout: which rows are running text and which
// belong to a table, and where the sections of either kind begin and end.
#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/tokens/LineSorter.h"
#include "engine/tokens/Token.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace LineSorterSectionsDetail {

typedef LineSorter::LineList LineList;

// Looks strictly after the given position and gives the end when only empty lines follow.
LineList::iterator NextNonEmpty(LineList& lines, LineList::iterator it) {
  if (it == lines.end())
    return it;
  for (++it; it != lines.end(); ++it)
    if (it->Count != 0)
      return it;
  return it;
}

// Signed and widened: positive when lower has the larger value, as for successive rows of an
// ascending list.
int64_t Gap(const Line& upper, const Line& lower) {
  return static_cast<int64_t>(lower.Value) - static_cast<int64_t>(upper.Value);
}

} // namespace LineSorterSectionsDetail

// Finds the nearest row, not an exact match, so a token still reaches its row after clustering has
// shifted the row's value. The list must not be empty, or the lookup throws.
LineSorter::LineList::iterator LineSorter::RowOf(const Token* token) const {
  const LineIterator it = GetLineWithValue(TruncToInt32(token->bottom));
  return it.IsEnd() ? Lines->end() : it.GetPosition();
}

std::map<int32_t, LineSorter::TokenPair> LineSorter::FirstTwoTokensPerRow(Token* first, bool& rowMissing) const {
  std::map<int32_t, TokenPair> rows;
  rowMissing = false;
  if (Lines->empty())
    return rows;
  for (const Token* t = first; t; t = t->next) {
    if (t->GetKind() != Token::Text || !t->selected)
      continue;
    const LineList::iterator row = RowOf(t);
    if (row == Lines->end()) {
      rowMissing = true;
      return rows;
    }
    // Row values are unique in the list, so the value can serve as the key; a is filled before b,
    // so a set b implies both.
    TokenPair& pair = rows[row->Value];
    if (!pair.a)
      pair.a = t;
    else if (!pair.b)
      pair.b = t;
  }
  return rows;
}

// Takes the smaller right edge and the larger left edge, so the order of the two tokens does not
// matter. Cells 100 to 150 and 200 to 260 have the gap 150 to 200, which lies inside a row from
// 100 to 300. Both tokens must be set.
bool LineSorter::GapInside(const TokenPair& pair, const Line& row) {
  const int32_t gapStart = std::min(TruncToInt32(pair.a->right), TruncToInt32(pair.b->right));
  const int32_t gapEnd = std::max(TruncToInt32(pair.a->left), TruncToInt32(pair.b->left));
  const int64_t low = static_cast<int64_t>(row.Min) + 1, high = static_cast<int64_t>(row.Max) - 1;
  return gapStart >= low && gapStart <= high && gapEnd >= low && gapEnd <= high;
}

void LineSorter::AbsorbTextRunsIntoTables(int step, Token* first) {
  LineList& lines = *Lines;
  std::map<int32_t, TokenPair> pairs;
  bool pairsMade = false;
  for (LineList::iterator l = lines.begin(); l != lines.end(); ++l) {
    if (l->Count == 0 || l->IsText)
      continue;
    int counted = 0;
    LineList::iterator closing = lines.end();
    // Looks for the table row that closes the run of text rows after l; a text row filled below
    // 0.9 breaks the search and leaves closing at the end, which rejects the run.
    for (LineList::iterator r = std::next(l); r != lines.end(); ++r) {
      if (r->Count == 0)
        continue;
      if (!r->IsText) {
        closing = r;
        break;
      }
      if (r->Fill < 0.9) {
        counted = 0;
        break;
      }
      ++counted;
    }
    // Only runs of one to three text rows are absorbed; longer ones stay text.
    if (closing == lines.end() || counted < 1 || counted > 3)
      continue;
    // Outside table mode, a closing row directly followed by text is too weak a sign of a table,
    // and the run stays text.
    if (!TableMode) {
      const LineList::iterator after = std::next(closing);
      if (after != lines.end() && after->IsText)
        continue;
    }
    if (l->Count == 2 && first) {
      // Built on first need and then reused; this pass changes no row value, so the keys stay
      // valid.
      if (!pairsMade) {
        bool rowMissing = false;
        pairs = FirstTwoTokensPerRow(first, rowMissing);
        if (rowMissing)
          WRT_THROW(inconsistency);
        pairsMade = true;
      }
      const auto pair = pairs.find(l->Value);
      if (pair != pairs.end() && pair->second.b) {
        bool crosses = false;
        for (LineList::iterator r = std::next(l); r != closing && !crosses; ++r)
          crosses = r->Count != 0 && GapInside(pair->second, *r);
        if (crosses)
          continue;
      }
    }
    int left = counted;
    for (LineList::iterator r = std::next(l); r != closing && left > 0; ++r)
      if (r->Count != 0) {
        r->IsText = false;
        r->Demoted = static_cast<uint8_t>(step);
        --left;
      }
  }
}

// Reads the section numbers, so sections have to be assigned before this pass.
void LineSorter::PromoteIsolatedFullWidthLines() {
  LineList& lines = *Lines;
  for (LineList::iterator l = lines.begin(); l != lines.end(); ++l) {
    const LineList::iterator n = std::next(l);
    if (n == lines.end())
      break;
    // The candidate n is a table row filled above 0.9 whose predecessor is text or belongs to
    // another section.
    if (n->IsText || !(n->Fill > 0.9) || !(l->IsText || l->SectionNo != n->SectionNo))
      continue;
    const LineList::iterator after = std::next(n);
    // A table row of the same section right after n means that n does not stand alone.
    if (after != lines.end() && !after->IsText && after->SectionNo == n->SectionNo)
      continue;
    n->IsText = true;
  }
}

void LineSorter::PromoteTextLikeTableLines(Token* first) {
  LineList& lines = *Lines;
  std::map<int32_t, TokenPair> pairs;
  bool pairsMade = false;
  LineList::iterator p = lines.end();
  bool converted = false;
  for (LineList::iterator l = lines.begin(); l != lines.end(); ++l) {
    const bool isFirst = l == lines.begin();
    const LineList::iterator n = std::next(l);
    bool convert = false;
    // An opening row has a close neighbour of similar size below and is either the first row or
    // clearly set off from the row above: at size 10 the next row is less than 15 away and the
    // previous one more than 20.
    if (!l->IsText && n != lines.end() && std::fabs(n->Size - l->Size) < 1 &&
        static_cast<double>(LineSorterSectionsDetail::Gap(*l, *n)) < 1.5 * l->Size &&
        (isFirst || (p != lines.end() && static_cast<double>(LineSorterSectionsDetail::Gap(*p, *l)) > 2 * l->Size))) {
      if (n->IsText && std::fabs(static_cast<double>(n->Max) - l->Max) < l->Size) {
        convert = true;
      } else if (l->Count == 2 && n->Count == 1 && first) {
        if (!pairsMade) {
          bool rowMissing = false;
          pairs = FirstTwoTokensPerRow(first, rowMissing);
          if (rowMissing)
            WRT_THROW(inconsistency);
          pairsMade = true;
        }
        const auto pair = pairs.find(l->Value);
        // A row of two tokens above a row of one converts only when the gap between its cells lies
        // inside its own extent.
        convert = pair != pairs.end() && pair->second.b && GapInside(pair->second, *l);
      }
    }
    // Carries a conversion on to the next row: a single contribution close below a row just
    // converted, sharing its left or right edge to within one font size.
    if (!convert && !l->IsText && !isFirst && converted && p != lines.end() && p->IsText &&
        static_cast<double>(LineSorterSectionsDetail::Gap(*p, *l)) < 1.5 * l->Size && l->Count == 1 &&
        (std::fabs(static_cast<double>(l->Min) - p->Min) < l->Size ||
         std::fabs(static_cast<double>(l->Max) - p->Max) < l->Size))
      convert = true;
    if (!convert) {
      converted = false;
      p = l;
      continue;
    }
    l->IsText = true;
    converted = true;
    if (n == lines.end()) {
      p = l;
      continue;
    }
    n->IsText = true;
    // Both rows of the pair are done, so the loop skips n, and the next gap is measured from it.
    p = n;
    l = n;
  }
}

void LineSorter::AssignSections() {
  // The marks are only ever set by the pass below, so old ones must go first; the numbering then
  // reads the new marks.
  for (Line& l : *Lines)
    l.EndsSection = false;
  MarkSectionBreaks();
  NumberSections();
}

void LineSorter::MarkSectionBreaks() {
  namespace D = LineSorterSectionsDetail;
  LineList& lines = *Lines;
  // No gap precedes the first row; this large start value keeps ordinary gaps from passing the
  // comparison with the previous gap.
  double g0 = 100000;
  double s2 = 0;
  LineList::iterator l = lines.begin();
  while (l != lines.end() && l->Count == 0)
    ++l;
  while (l != lines.end()) {
    const LineList::iterator n = D::NextNonEmpty(lines, l);
    if (n == lines.end()) {
      l->EndsSection = true;
      break;
    }
    if (l->IsText && n->IsText) {
      // Only a drop in size counts here: 12 followed by 10 ends the section, 10 followed by 12
      // does not.
      if (l->Size - n->Size > 1.5)
        l->EndsSection = true;
      if (l->FontID != 0 && n->FontID != 0 && l->FontID != n->FontID)
        l->EndsSection = true;
      if (l->Length < 0.75 * n->Length)
        l->EndsSection = true;
      // The short row is the second one, so the section ends after n, not between the two: lengths
      // 100 and 60 mark the row of 60.
      if (n->Length < 0.75 * l->Length)
        n->EndsSection = true;
    }
    const double m = l->IsText ? 1.44 : (TableMode ? 3.8 : 2.2);
    const double g = static_cast<double>(D::Gap(*l, *n));
    const LineList::iterator nn = D::NextNonEmpty(lines, n);
    if (nn != lines.end()) {
      const double g2 = static_cast<double>(D::Gap(*n, *nn));
      s2 = nn->Size;
      // A gap well above the following one separates sections: for text, a gap of 30 before one of
      // 12 passes, since 30 exceeds 1.44 * 12 = 17.28.
      if (g > n->Size && s2 < g2 && g > m * g2)
        l->EndsSection = true;
    }
    // The same comparison against the gap before l. When no row follows n, s2 still holds the
    // value from the round before, which is the size of n.
    if (g > n->Size && g0 > s2 && g > m * g0)
      l->EndsSection = true;
    g0 = g;
    l = n;
  }
}

int32_t LineSorter::NumberSections() {
  namespace D = LineSorterSectionsDetail;
  LineList& lines = *Lines;
  // One counter for text and one for table sections; -1 means that no row of that kind has turned
  // up yet.
  int32_t t = -1, b = -1;
  for (LineList::iterator l = lines.begin(); l != lines.end(); ++l) {
    if (l->Count == 0)
      continue;
    int32_t& own = l->IsText ? t : b;
    if (own == -1)
      own = 0;
    l->SectionNo = own;
    const LineList::iterator n = D::NextNonEmpty(lines, l);
    // A change of kind advances the counter of the kind that begins, from -1 to 0 the first time.
    // Rows text, table, text get 0, 0 and 1. A section end on the same row adds nothing more.
    if (n != lines.end() && n->IsText != l->IsText) {
      int32_t& next = n->IsText ? t : b;
      if (next < std::numeric_limits<int32_t>::max())
        ++next;
    } else if (l->EndsSection && own < std::numeric_limits<int32_t>::max()) {
      ++own;
    }
  }
  // Numbering starts at 0, yet a single table row is enough to make the result at least 1, so 0 is
  // left to mean no table rows.
  return b == -1 ? 0 : std::max(b, 1);
}

} // namespace WRT
} // namespace Brevanteclor
