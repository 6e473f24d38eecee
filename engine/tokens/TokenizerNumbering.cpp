// Rows, columns, blocks and the reading-order list: the numbering steps the
// layout passes call, and the small operations on the page's line lists.
#include "engine/tokens/Tokenizer.h"

#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/page/Page.h"
#include "engine/tokens/LineSorter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerNumberingDetail {

// Null counts as not selected, so callers can pass a next pointer or a still empty chain's last
// token without testing it first.
bool IsSelectedText(const Token* t) { return t && t->kind == Token::Text && t->selected; }

// NaN becomes 0 and the rest is clamped to plus or minus 2e9 before the cast, since casting a
// double outside int's range is undefined. The fraction is cut off, not rounded.
int ToInt(double v) {
  if (!(v == v))
    return 0;
  return static_cast<int>(std::max(-2e9, std::min(2e9, v)));
}

double FontSizeOf(const Token* t) { return t && t->kind == Token::Text ? t->AsText().fontSize : 0.0; }

// Renumbers values so that the used ones in 1..limit follow each other
// without gaps; values above limit move down by the gaps below them.
class Compressor {
public:
  // Sorting and removing duplicates makes a value's position in m_used its rank, which operator()
  // turns into the new number. Callers pass only values within 1..limit; the shift for larger
  // values counts on that.
  Compressor(std::vector<int> used, int limit) : m_used(std::move(used)), m_limit(limit) {
    std::sort(m_used.begin(), m_used.end());
    m_used.erase(std::unique(m_used.begin(), m_used.end()), m_used.end());
  }
  // With used values {2, 5} and limit 6, 2 becomes 1, 5 becomes 2, and 8 becomes 8 - (6 - 2) = 4.
  // Values below 1 pass through unchanged, so markers such as 0 or negative numbers survive. A
  // value within the limit that is not in the list takes the rank of the next used one.
  int operator()(int v) const {
    if (v < 1)
      return v;
    if (v > m_limit)
      return static_cast<int>(static_cast<int64_t>(v) - (m_limit - static_cast<int64_t>(m_used.size())));
    return static_cast<int>(std::lower_bound(m_used.begin(), m_used.end(), v) - m_used.begin()) + 1;
  }

private:
  std::vector<int> m_used;
  int m_limit;
};

} // namespace TokenizerNumberingDetail

void Tokenizer::OrderColumnsByX() {
  namespace D = TokenizerNumberingDetail;
  // Only tokens of one row and paragraph exchange columns: the tokens are
  // bucketed by both, each bucket in list order, which gives the results of
  // comparing every pair of the list.
  std::map<std::pair<int, int>, std::vector<Token*>> buckets;
  for (Token* t = tokens; t; t = t->next)
    buckets[{t->row, t->paragraph}].push_back(t);
  for (auto& entry : buckets) {
    std::vector<Token*>& bucket = entry.second;
    // After the inner loop q holds the smallest column found among itself and the tokens to its
    // right. With q at x 10 in column 3 and r at x 50 in column 1, they swap, so the left one
    // reads column 1. Numbers are only exchanged, so the bucket keeps the same set of columns.
    for (Token* q : bucket) {
      if (!D::IsSelectedText(q))
        continue;
      for (Token* r : bucket)
        if (r != q && r->left > q->left && r->column < q->column)
          std::swap(r->column, q->column);
    }
  }
}

// Works in two walks because the new number of a row depends on the complete set of used rows.
// maxRow itself is not lowered, so afterwards it is an upper bound rather than the highest row in
// use.
void Tokenizer::CompressRowNumbers() {
  namespace D = TokenizerNumberingDetail;
  std::vector<int> used;
  for (Token* t = sequentialTokens; t; t = t->next)
    if (D::IsSelectedText(t) && t->row >= 1 && t->row <= maxRow)
      used.push_back(t->row);
  const D::Compressor compress(std::move(used), maxRow);
  for (Token* t = sequentialTokens; t; t = t->next)
    if (D::IsSelectedText(t))
      t->row = compress(t->row);
}

// Columns are compressed separately for each paragraph number, so a column used in one block
// doesn't keep a gap open in another. Text inside paragraphs is left out of both the counting and
// the renumbering.
void Tokenizer::CompressColumnNumbers() {
  namespace D = TokenizerNumberingDetail;
  std::map<int, std::vector<int>> usedByBlock;
  auto inScope = [this](const Token* t) {
    return D::IsSelectedText(t) && !t->inParagraph && t->paragraph >= 0 && t->paragraph <= maxParagraph;
  };
  for (Token* t = sequentialTokens; t; t = t->next)
    if (inScope(t) && t->column >= 1 && t->column <= maxColumn)
      usedByBlock[t->paragraph].push_back(t->column);
  std::map<int, D::Compressor> compressors;
  for (auto& entry : usedByBlock)
    compressors.emplace(entry.first, D::Compressor(std::move(entry.second), maxColumn));
  for (Token* t = sequentialTokens; t; t = t->next) {
    if (!inScope(t))
      continue;
    // A block whose tokens have no column within 1..maxColumn has no compressor, and its columns
    // stay as they are.
    auto it = compressors.find(t->paragraph);
    if (it != compressors.end())
      t->column = it->second(t->column);
  }
}

// Folds column i + 1 into column i when the two never share a row and a token of i + 1 starts left
// of where column i's text ends. If column 1 holds rows 1 and 3 with text up to x 120, and column
// 2 holds only row 2 from x 100, both become column 1. The range runs from `from` up to but not
// including `end`; a null end means the rest of the chain.
void Tokenizer::MergeNonOverlappingColumns(Token* from, Token* end) {
  namespace D = TokenizerNumberingDetail;
  // Columns are examined only as far as the tokens use them.
  int highest = 0;
  for (Token* t = from; t && t != end; t = t->next)
    if (D::IsSelectedText(t))
      highest = std::max(highest, t->column);
  const int limit = std::min(maxColumn, highest);
  int i = 1;
  // The rows column i holds, sorted: one list for every column.
  std::vector<int> rows;
  while (i < limit) {
    rows.clear();
    // An empty column keeps this very low reach, so the next column is not pulled into it on
    // account of its position.
    int reach = -10000;
    for (Token* t = from; t && t != end; t = t->next)
      if (D::IsSelectedText(t) && t->column == i) {
        rows.push_back(t->row);
        reach = std::max(reach, D::ToInt(t->textEnd));
      }
    std::sort(rows.begin(), rows.end());
    bool shareRow = false, startsLeft = false;
    for (Token* t = from; t && t != end; t = t->next)
      if (D::IsSelectedText(t) && t->column == i + 1) {
        // One common row is enough to keep the columns apart, since merging would put two tokens
        // into the same cell.
        if (std::binary_search(rows.begin(), rows.end(), t->row)) {
          shareRow = true;
          break;
        }
        if (t->left < reach)
          startsLeft = true;
      }
    if (shareRow || !startsLeft) {
      ++i;
      continue;
    }
    // Closing the gap moves the later columns down too. i stays where it is, because the widened
    // column may now reach over its new neighbour and has to be compared again.
    for (Token* t = from; t && t != end; t = t->next)
      if (D::IsSelectedText(t) && t->column > i)
        --t->column;
  }
}

void Tokenizer::MergeColumnsPerBlock() {
  namespace D = TokenizerNumberingDetail;
  Token* t = sequentialTokens;
  while (t) {
    if (!D::IsSelectedText(t)) {
      t = t->next;
      continue;
    }
    Token* end = t->next;
    // A block is an unbroken run of selected text with equal inParagraph and paragraph. An
    // unselected or non-text token ends the run, so one paragraph number can be handled in several
    // separate runs.
    while (end && D::IsSelectedText(end) && end->inParagraph == t->inParagraph && end->paragraph == t->paragraph)
      end = end->next;
    MergeNonOverlappingColumns(t, end);
    t = end;
  }
}

// Compares the left edge, text end and centre of a paragraph's lines within 4 units and turns the
// flags that survive into a value from 1 to 4. Agreeing left edges lead towards 1, centres towards
// 2, right edges towards 3, and left and right together towards 4. Lines are grouped by their
// order in the chain, so the chain must already be in reading order.
void Tokenizer::DetectParagraphAlignment() {
  namespace D = TokenizerNumberingDetail;
  const double tolerance = 4;
  Token* t = sequentialTokens;
  while (t) {
    if (!D::IsSelectedText(t) || !t->inParagraph) {
      t = t->next;
      continue;
    }
    std::vector<TextToken*> lines;
    Token* end = t;
    while (end && D::IsSelectedText(end) && end->inParagraph && end->paragraph == t->paragraph) {
      lines.push_back(&end->AsText());
      end = end->next;
    }
    // The flags start true and are only cleared, apart from m and o, which are set after the last
    // line. b, a and l stand for left edges, centres and right edges agreeing throughout; h and c
    // ignore a deviating first line when there are three or more lines, and g ignores a deviating
    // last line.
    bool a = true, b = true, c = true, g = true, h = true, l = true, m = true, o = true;
    auto edges = [](const TextToken* x, double& L, double& E, double& C) {
      L = x->left;
      E = x->textEnd;
      C = (L + E) / 2;
    };
    double L0, E0, C0, L, E, C;
    edges(lines[0], L0, E0, C0);
    const size_t n = lines.size();
    // A single line is compared with itself, so nothing else clears its flags. Dropping a and l
    // here keeps it from counting as centred or right aligned; it ends with value 1 through h, g,
    // c and b.
    if (n == 1) {
      a = l = false;
    }
    for (size_t k = 1; k + 1 < n; ++k) {
      edges(lines[k], L, E, C);
      if (k == 1) {
        if (std::fabs(C - C0) > tolerance)
          a = false;
        if (std::fabs(L - L0) > tolerance)
          b = false;
        if (std::fabs(E - E0) > tolerance)
          g = l = false;
        // From here on the second line is the reference, including for the last line, so a
        // first-line indent costs b but not h. With only two lines this loop doesn't run and the
        // last line is compared with the first.
        L0 = L, E0 = E, C0 = C;
        continue;
      }
      if (std::fabs(C - C0) > tolerance)
        a = c = false;
      if (std::fabs(L - L0) > tolerance)
        b = h = false;
      if (std::fabs(E - E0) > tolerance)
        g = l = false;
    }
    edges(lines[n - 1], L, E, C);
    if (std::fabs(L - L0) > tolerance) {
      h = false;
      m = false;
      b = false;
    } else {
      // Recognizes an indented first line with a short last line. Lines spanning 90-540, 72-540
      // and 72-300 clear a, b, c and l but keep g and h, so m holds and the value becomes 4.
      m = g && h;
    }
    o = std::fabs(E - E0) > tolerance ? false : (l && b);
    if (std::fabs(C - C0) > tolerance)
      a = c = false;
    if (std::fabs(E - E0) > tolerance)
      l = false;
    const bool two = n == 2;
    int value = 0;
    if (h) {
      if (two)
        value = 1;
      else if (o)
        value = 4;
      else if (a)
        value = 2;
      else if (g && c)
        value = l ? 3 : (b ? 1 : (m ? 4 : 2));
      else if (l)
        value = 3;
      else
        value = b ? 1 : (m ? 4 : (g ? 3 : (c ? 2 : 1)));
    } else if (two) {
      value = 1;
    } else if (o) {
      value = 4;
    } else if (a) {
      value = 2;
    } else if (l) {
      value = 3;
    } else if (!g) {
      value = b ? 1 : m ? 4 : (c ? 2 : 0);
    } else {
      value = b ? 1 : (m ? 4 : (c ? 2 : 3));
    }
    // Value 0 means no pattern was found; the lines then keep the alignment they had.
    for (TextToken* line : lines)
      if (value != 0)
        line->paragraphAlignment = value;
    t = end;
  }
}

// Marks small-font text near the page's top as header (1) or near its bottom as footer (2) and
// takes it out of the selection, so later passes that ask for selected text skip it. Vertical
// positions grow downwards. The old marks are cleared only once the options ask for detection, but
// tokens deselected by an earlier call are not selected again.
void Tokenizer::DetectHeaderFooter(const std::vector<std::u16string>& headerTexts,
                                   const std::vector<std::u16string>& footerTexts) {
  namespace D = TokenizerNumberingDetail;
  const WRT::Options& o = Options;
  if (!(o.GetAddHeader() || o.GetAddFooter()) || !(o.GetHeaderSize() > 0 || o.GetFooterSize() > 0))
    return;
  for (Token* t = sequentialTokens; t; t = t->next)
    t->headerFooter = 0;
  const int h = Page ? D::ToInt(Page->GetHeight()) : D::ToInt(pageSize[1]);
  const double spacing = o.GetHeaderLineSpacing();
  auto smallFont = [&](const Token* t) { return D::FontSizeOf(t) < o.GetMaxHeadFootFontSize(); };
  auto matches = [](const std::u16string& text, const std::vector<std::u16string>& list) {
    for (const std::u16string& candidate : list)
      if (CompareHeaderFooterText(text, candidate, -1, -1) >= 0)
        return true;
    return false;
  };
  // With automatic detection, one candidate that matches none of the given texts ends the whole
  // call before anything is marked. This check has to finish before the marking loop, or a page
  // could be left with half of its header marked.
  if (!o.GetDifferentHeadersFooters() && (o.GetAutoHeader() || o.GetAutoFooter())) {
    for (Token* t = sequentialTokens; t; t = t->next) {
      if (!D::IsSelectedText(t))
        continue;
      const std::u16string& text = t->AsText().GetText();
      const bool headerCandidate = o.GetAddHeader() && o.GetHeaderSize() > 0 && o.GetAutoHeader() &&
                                   (t->bottom < spacing + o.GetHeaderSize() || t->row < 1) && smallFont(t);
      if (headerCandidate && !matches(text, headerTexts))
        return;
      const bool footerCandidate = o.GetAddFooter() && o.GetFooterSize() > 0 && o.GetAutoFooter() &&
                                   (t->top > h - o.GetFooterSize() - spacing || t->row > 9999) && smallFont(t);
      if (footerCandidate && (footerTexts.empty() || !matches(text, footerTexts)))
        return;
    }
  }
  // d is the highest row marked as header so far and e the lowest marked as footer. They let small
  // text of the same row follow even when it lies just outside the band: once a token of row 2 is
  // marked, another in row 2 or above qualifies by its row alone. The starting values admit only
  // rows below 1 and from 10000 up. Because both limits move during the walk, the result depends
  // on the chain's order.
  int d = 0, e = 10000;
  for (Token* t = sequentialTokens; t; t = t->next) {
    if (!D::IsSelectedText(t))
      continue;
    if (o.GetAddHeader() && o.GetHeaderSize() > 0 && (t->bottom < spacing + o.GetHeaderSize() || t->row <= d) &&
        smallFont(t)) {
      t->headerFooter = 1;
      t->selected = false;
      t->outOfFlow = true;
      headerFound = true;
      d = std::max(d, t->row);
    } else if (o.GetAddFooter() && o.GetFooterSize() > 0 &&
               (t->top > h - o.GetFooterSize() - spacing || t->row >= e) && smallFont(t)) {
      t->headerFooter = 2;
      t->selected = false;
      t->outOfFlow = true;
      footerFound = true;
      e = std::min(e, t->row);
    }
  }
}

// band is a vertical rule that gives the vertical span and the left limit; extent is a horizontal
// rule that gives the right limit. Only text whose vertical centre lies within the span is tested,
// and a single token more than 3 units outside is enough for false. No text in the span gives
// true.
bool Tokenizer::TokensFitGridTable(Token* first, const GraphicLine& band, const GraphicLine& extent) const {
  namespace D = TokenizerNumberingDetail;
  const double lo = std::min(band.from, band.to), hi = std::max(band.from, band.to);
  for (Token* t = first; t; t = t->next) {
    if (!D::IsSelectedText(t))
      continue;
    const int centre = D::ToInt((static_cast<double>(t->bottom) + t->top) / 2);
    if (centre < lo || centre > hi)
      continue;
    if (t->left < band.pos - 3 || t->right > std::max(extent.from, extent.to) + 3)
      return false;
  }
  return true;
}

// Rebuilds the reading chain from clones, leaving the originals in `tokens` in place and in their
// order. Selected non-text tokens come first, then text cell by cell. Text whose row or column
// lies outside 1..maxRow or 1..maxColumn is left out, so the numbering must be done beforehand.
// Earlier pointers into the chain must not be used after this call.
Token* Tokenizer::BuildSequentialTokens() {
  namespace D = TokenizerNumberingDetail;
  DeleteTokenChain(sequentialTokens);
  sequentialTokens = nullptr;
  Token* last = nullptr;
  auto append = [&](Token* clone) {
    clone->next = nullptr;
    clone->prev = last;
    if (last)
      last->next = clone;
    else
      sequentialTokens = clone;
    last = clone;
  };
  for (Token* t = tokens; t; t = t->next)
    if (t->selected && t->kind != Token::Text)
      append(t->Clone());

  // Cells in row order, then column order; a cell's tokens in drawing order.
  struct Entry {
    int row, column;
    size_t index;
    Token* token;
  };
  std::vector<Entry> entries;
  size_t index = 0;
  for (Token* t = tokens; t; t = t->next, ++index)
    if (D::IsSelectedText(t) && t->row >= 1 && t->row <= maxRow && t->column >= 1 && t->column <= maxColumn)
      entries.push_back({t->row, t->column, index, t});
  // The list index as last key leaves no two entries equal, so the result is fixed although
  // std::sort is not stable.
  std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
    if (x.row != y.row)
      return x.row < y.row;
    if (x.column != y.column)
      return x.column < y.column;
    return x.index < y.index;
  });

  // Points to the original in `tokens`, not to its clone, because it is compared with the link of
  // another original.
  const Token* previousCellToken = nullptr;
  // One list for every cell's tokens: most cells hold one.
  std::vector<Token*> cell;
  for (size_t i = 0; i < entries.size();) {
    size_t j = i;
    cell.clear();
    while (j < entries.size() && entries[j].row == entries[i].row && entries[j].column == entries[i].column)
      cell.push_back(entries[j++].token);
    i = j;
    if (cell.size() > 1) {
      // Pieces are merged from left to right into a clone of the leftmost one; the stable sort
      // keeps drawing order for pieces that start at the same x.
      std::stable_sort(cell.begin(), cell.end(), [](const Token* x, const Token* y) { return x->left < y->left; });
      Token* clone = cell.front()->Clone();
      append(clone);
      for (size_t k = 1; k < cell.size(); ++k)
        MergeTokens(clone, cell[k], false, -1);
      previousCellToken = cell.front();
      continue;
    }
    Token* o = cell.front();
    Token* t = o->Clone();
    Token* d = last;
    bool join = false;
    const double tfs = D::FontSizeOf(t);
    if (D::IsSelectedText(d) && d->row == t->row) {
      const double dfs = D::FontSizeOf(d);
      // A lone token joins the cell before it when it continues the same text: same row, nearly
      // equal size and a tiny gap. Sizes 10 and 10.5 differ by 0.5, under the limit of 1, and the
      // gap may then be just under 2.1. A link to the preceding original prevents the join.
      join = std::fabs(dfs - tfs) < 0.1 * std::min(dfs, tfs) && std::fabs(t->left - d->right) < 0.2 * tfs &&
             o->link != previousCellToken;
      if (join && DrawParams.forSpreadsheet)
        for (const GraphicLine& line : extraHLines) {
          // For spreadsheets, a line just under d that stops at d's right edge is taken as the end
          // of a column, so the neighbours stay separate cells.
          const double below = line.pos - d->bottom;
          if (below > 0 && below < dfs && std::fabs(std::max(line.from, line.to) - d->right) < 0.2 * dfs) {
            join = false;
            break;
          }
        }
      // A column edge seen above: d ends and t starts where an earlier pair does.
      int budget = 4000;
      // The search starts at the chain's head and looks at no more than 4000 tokens, which keeps
      // the cost per join bounded on long pages. Edges count as equal within a fifth of the font
      // size.
      for (Token* p = sequentialTokens; join && p && p != d && budget-- > 0; p = p->next) {
        if (std::fabs(p->right - d->right) >= 0.2 * dfs)
          continue;
        const Token* q = p->next;
        if (q && q != d && q->row == p->row && std::fabs(q->left - t->left) < 0.2 * tfs)
          join = false;
      }
    }
    // After a successful merge d carries the text and the clone is deleted; otherwise the chain
    // takes the clone over. Either way it has exactly one owner.
    if (join && MergeTokens(d, t, false, -1)) {
      delete t;
    } else {
      append(t);
    }
    previousCellToken = o;
  }
  if (last)
    last->next = nullptr;
  return sequentialTokens;
}

// Gives null for an index past the end. The pointer leads into the vector itself, so adding,
// removing or sorting lines makes it stale.
GraphicLine* Tokenizer::GetHLine(size_t index) { return index < hLines.size() ? &hLines[index] : nullptr; }

GraphicLine* Tokenizer::GetVLine(size_t index) { return index < vLines.size() ? &vLines[index] : nullptr; }

// Finds the first vertical line that matches in position and at both ends, or gives -1. The
// tolerance grows with length: a line from 100 to 110 allows 2.25, one from 100 to 150 allows 3.
// y1 and y2 may come in either order.
int Tokenizer::FindVLine(float x, float y1, float y2) const {
  const double lo = std::min(y1, y2), hi = std::max(y1, y2);
  for (size_t i = 0; i < vLines.size(); ++i) {
    const GraphicLine& v = vLines[i];
    const double length = v.to - v.from;
    const double g = length < 7 ? 1.5 : length < 20 ? 2.25 : 3;
    const double vlo = std::min(v.from, v.to), vhi = std::max(v.from, v.to);
    if (std::fabs(v.pos - x) <= g && std::fabs(vlo - lo) < g && std::fabs(vhi - hi) < g)
      return static_cast<int>(i);
  }
  return -1;
}

// a..b bounds the middle of the line in x and c..d its position in y. The first and last entries
// are never removed, so lists with fewer than three lines have nothing to offer.
bool Tokenizer::RemoveHLinesInRange(std::vector<GraphicLine>& lines, double a, double b, double c, double d) {
  if (lines.size() < 3)
    return false;
  bool removed = false;
  // Walking backwards keeps the indexes still to be visited valid after an erase. The size check
  // above ensures that size() - 2 is at least 1 and can't wrap around.
  for (size_t i = lines.size() - 2; i >= 1; --i) {
    const double mid = (lines[i].from + lines[i].to) / 2;
    if (mid >= a && mid <= b && lines[i].pos >= c && lines[i].pos <= d) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  return removed;
}

// Takes the same ranges as RemoveHLinesInRange, a..b in x and c..d in y, but for vertical lines
// the position is the x and the middle is the y.
bool Tokenizer::RemoveVLinesInRange(std::vector<GraphicLine>& lines, double a, double b, double c, double d) {
  if (lines.size() < 3)
    return false;
  bool removed = false;
  for (size_t i = lines.size() - 2; i >= 1; --i) {
    const double mid = (lines[i].from + lines[i].to) / 2;
    if (mid >= c && mid <= d && lines[i].pos >= a && lines[i].pos <= b) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  return removed;
}

void Tokenizer::MarkRectsInside(int left, int top, int right, int bottom) {
  for (FilledRect& r : rects) {
    // The far edges are computed in 64 bits because position plus size may exceed int; rectangles
    // whose shrunken edges wouldn't fit are passed over.
    const int64_t x2 = static_cast<int64_t>(r.rect.x) + r.rect.width - 1, y2 = static_cast<int64_t>(r.rect.y) + r.rect.height - 1;
    if (x2 > INT32_MAX || y2 > INT32_MAX || r.rect.x == INT32_MAX || r.rect.y == INT32_MAX)
      continue;
    // Both areas are shrunk by one unit on every side, so rectangles that merely touch along an
    // edge don't count. Overlap is what is tested, not full containment.
    if (RectsIntersect(r.rect.x + 1, r.rect.y + 1, static_cast<int>(x2), static_cast<int>(y2), left + 1, top + 1, right - 1,
                       bottom - 1))
      r.state = -2;
  }
}

void Tokenizer::SortVLines() {
  namespace D = TokenizerNumberingDetail;
  // Comparing whole numbers puts lines at 100.2 and 100.9 at the same position, so their start
  // decides. ToInt also maps NaN to 0, which keeps the ordering valid for the sort. Indexes found
  // before sorting, for example by FindVLine, no longer fit afterwards.
  std::stable_sort(vLines.begin(), vLines.end(), [](const GraphicLine& x, const GraphicLine& y) {
    const int px = D::ToInt(x.pos), py = D::ToInt(y.pos);
    return px != py ? px < py : D::ToInt(x.from) < D::ToInt(y.from);
  });
}

void Tokenizer::SortHLines() {
  namespace D = TokenizerNumberingDetail;
  std::stable_sort(hLines.begin(), hLines.end(), [](const GraphicLine& x, const GraphicLine& y) {
    const int px = D::ToInt(x.pos), py = D::ToInt(y.pos);
    return px != py ? px < py : D::ToInt(x.from) < D::ToInt(y.from);
  });
}

// Appends a copy whose zOrder is the index in hLines, so the source line can be found again as
// long as that list is unchanged. An index out of range, such as -1, adds nothing.
void Tokenizer::CollectHLine(std::vector<GraphicLine>& out, int index) const {
  if (index < 0 || static_cast<size_t>(index) >= hLines.size())
    return;
  out.push_back(hLines[static_cast<size_t>(index)]);
  out.back().zOrder = index;
}

void Tokenizer::CollectVLine(std::vector<GraphicLine>& out, int index) const {
  if (index < 0 || static_cast<size_t>(index) >= vLines.size())
    return;
  out.push_back(vLines[static_cast<size_t>(index)]);
  out.back().zOrder = index;
}

// Gives selected text the 1-based number of the closest line in Rows and works out maxRow and
// maxParagraph anew. Without Rows both stay 0 and the tokens keep their rows;
// BuildSequentialTokens would then place no text. It works on `tokens`, so a chain built earlier
// doesn't see the new rows.
void Tokenizer::AssignRowsFromLines() {
  namespace D = TokenizerNumberingDetail;
  maxRow = 0;
  maxParagraph = 0;
  if (!Rows)
    return;
  for (Token* t = tokens; t; t = t->next) {
    if (!D::IsSelectedText(t))
      continue;
    const int32_t i = Rows->GetClosestLineIndex(TruncToInt32(t->bottom), false);
    if (i < 0)
      continue;
    t->row = i + 1;
    // The snapshot holds the lines in list order: the line's y without a walk.
    t->lineY = Rows->GetIndex()[static_cast<size_t>(i)].Value;
    maxRow = std::max(maxRow, t->row);
    // Only text outside paragraphs raises maxParagraph, the same text that CompressColumnNumbers
    // renumbers up to this limit.
    if (!t->inParagraph)
      maxParagraph = std::max(maxParagraph, t->paragraph);
  }
}

// For each open grid, derives borders from the rules, finds which stretches are really drawn,
// builds cells from them, and gathers each cell's text into one run of the chain. Text gets the
// grid's index in `table`. Grids without a full row and column, or without text in their cells,
// are closed; a grid that text sticks out of is skipped but stays open.
void Tokenizer::AssignGridTableCells() {
  namespace D = TokenizerNumberingDetail;
  // Borders of one axis: rules closer than 2 points make one border; each
  // border keeps its first piece, where coverage walks start.
  struct Border {
    double at;
    int32_t first;
  };
  auto bordersOf = [](const std::vector<GraphicLine>& rules) {
    std::vector<Border> out;
    // The distance is measured from the border's first rule, not the latest one: rules at 100,
    // 101.5 and 103 give borders at 100 and 103. Rules of one border must lie next to each other
    // in the list, since a border's pieces are taken as everything up to the next border's first.
    for (size_t i = 0; i < rules.size(); ++i)
      if (out.empty() || std::fabs(rules[i].pos - out.back().at) > 2.0)
        out.push_back({rules[i].pos, static_cast<int32_t>(i)});
    return out;
  };
  // Per grid at most this many cells are examined.
  constexpr int64_t kMaxCells = int64_t(1) << 22;
  for (size_t gi = 0; gi < gridTables.size(); ++gi) {
    TableGrid& grid = gridTables[gi];
    if (!grid.open || grid.HorRules.empty() || grid.VertRules.empty() ||
        !TokensFitGridTable(sequentialTokens, grid.VertRules.front(), grid.HorRules.front()))
      continue;
    const std::vector<Border> rows = bordersOf(grid.HorRules), cols = bordersOf(grid.VertRules);
    const int64_t nRows = static_cast<int64_t>(rows.size()) - 1, nCols = static_cast<int64_t>(cols.size()) - 1;
    if (nRows < 1 || nCols < 1) {
      grid.open = 0;
      continue;
    }
    // Checked before the tables below are allocated, as their size grows with this product; the
    // 64-bit arithmetic keeps the product from overflowing.
    if ((nRows + 1) * (nCols + 1) > kMaxCells)
      WRT_THROW(notEnoughResources, static_cast<long long>(nRows), static_cast<long long>(nCols));
    const size_t R = static_cast<size_t>(nRows), C = static_cast<size_t>(nCols);
    // Which border stretches a rule covers: at each band's middle, walked
    // left to right (top to bottom) along the border's pieces.
    // Each query starts at the border's last piece that begins at or before
    // the point, so a rule drawn in pieces is confirmed piece by piece (the
    // walk along a rule never enters the grid's last line).
    std::vector<char> hCover((R + 1) * C), vCover((C + 1) * R);
    auto coverage = [](const std::vector<GraphicLine>& rules, const std::vector<Border>& borders, size_t b,
                       const std::vector<double>& at, auto covers, char* out) {
      const size_t end = b + 1 < borders.size() ? static_cast<size_t>(borders[b + 1].first) : rules.size();
      size_t piece = static_cast<size_t>(borders[b].first);
      for (size_t k = 0; k < at.size(); ++k) {
        // piece only moves forward, which relies on the middles in `at` ascending. One pass over a
        // border's pieces then serves all its bands.
        while (piece + 1 < end && std::min(rules[piece + 1].from, rules[piece + 1].to) <= at[k])
          ++piece;
        // covers takes the position by reference and may change it, so it gets a copy and the next
        // query still starts from piece.
        int32_t position = static_cast<int32_t>(piece);
        out[k] = covers(position, at[k]);
      }
    };
    std::vector<double> midX(C), midY(R);
    for (size_t c = 0; c < C; ++c)
      midX[c] = (cols[c].at + cols[c + 1].at) / 2;
    for (size_t r = 0; r < R; ++r)
      midY[r] = (rows[r].at + rows[r + 1].at) / 2;
    for (size_t b = 0; b <= R; ++b)
      coverage(
          grid.HorRules, rows, b, midX, [&](int32_t& position, double x) { return grid.HorRuleCovers(position, x); },
          &hCover[b * C]);
    for (size_t b = 0; b <= C; ++b)
      coverage(
          grid.VertRules, cols, b, midY, [&](int32_t& position, double y) { return grid.VertRuleCovers(position, y); },
          &vCover[b * R]);
    // Cells: a confirmed top-left corner reaches right to the first column
    // border a rule covers and down to the first row border one covers.
    struct Span {
      size_t r0, r1, c0, c1;
    };
    std::vector<Span> spans;
    std::vector<int32_t> cellOf(R * C, -1);
    std::vector<char> visited(R * C, 0);
    for (size_t r = 0; r < R; ++r)
      for (size_t c = 0; c < C; ++c) {
        if (visited[r * C + c])
          continue;
        visited[r * C + c] = 1;
        // Without a drawn rule on its left and top, a band can't start a cell and stays at -1,
        // unless an earlier cell has already reached over it.
        if (!vCover[c * R + r] || !hCover[r * C + c])
          continue;
        size_t k = c + 1, m = r + 1;
        // Skips borders that aren't drawn here, which yields merged cells. If the middle rule is
        // missing in the first row of a 2 by 2 grid, k runs from 1 to 2 and the cell covers both
        // columns. k may end at C and m at R, where the outer borders still have to confirm the
        // cell.
        while (k < C && !vCover[k * R + r])
          ++k;
        while (m < R && !hCover[m * C + c])
          ++m;
        const bool confirmed = vCover[k * R + r] && hCover[m * C + c];
        const int32_t id = confirmed ? static_cast<int32_t>(spans.size()) : -1;
        if (confirmed)
          spans.push_back({r, m, c, k});
        // Bands already taken by an earlier cell keep it. When the cell isn't confirmed, its bands
        // are still marked visited with -1, so they don't start cells of their own later.
        for (size_t rr = r; rr < m; ++rr)
          for (size_t cc = c; cc < k; ++cc)
            if (rr == r && cc == c) {
              cellOf[rr * C + cc] = id;
            } else if (!visited[rr * C + cc]) {
              visited[rr * C + cc] = 1;
              cellOf[rr * C + cc] = id;
            }
      }
    // The unassigned selected text of the chain by cell, in chain order.
    auto bandOf = [](const std::vector<Border>& borders, int v) -> int64_t {
      // A value exactly on a border belongs to the band before it. With borders 0, 50 and 100, 50
      // gives band 0, 51 gives band 1, 0 gives -1 and 101 gives 2; the last two are outside and
      // get rejected by the caller.
      const auto it = std::lower_bound(borders.begin(), borders.end(), static_cast<double>(v),
                                       [](const Border& b, double x) { return b.at < x; });
      return static_cast<int64_t>(it - borders.begin()) - 1;
    };
    std::vector<std::vector<Token*>> members(spans.size());
    for (Token* t = sequentialTokens; t; t = t->next) {
      // Text already claimed by an earlier grid is left alone, so where grids overlap the first
      // one wins.
      if (!D::IsSelectedText(t) || t->table != -1)
        continue;
      const int cx = D::ToInt((static_cast<double>(t->left) + t->right) / 2);
      const int cy = D::ToInt((static_cast<double>(t->top) + t->bottom) / 2);
      const int64_t r = bandOf(rows, cy), c = bandOf(cols, cx);
      if (r < 0 || r >= nRows || c < 0 || c >= nCols)
        continue;
      const int32_t id = cellOf[static_cast<size_t>(r) * C + static_cast<size_t>(c)];
      if (id < 0)
        continue;
      const Span& s = spans[static_cast<size_t>(id)];
      // The centre must lie strictly inside the cell's outer borders; bandOf alone would accept
      // one lying on the right or bottom border. A border inside a merged cell doesn't matter.
      if (rows[s.r0].at < cy && cy < rows[s.r1].at && cols[s.c0].at < cx && cx < cols[s.c1].at)
        members[static_cast<size_t>(id)].push_back(t);
    }
    // Each cell's text comes together, ordered by row and then x.
    auto unlink = [&](Token* t) {
      if (t->prev)
        t->prev->next = t->next;
      else
        sequentialTokens = t->next;
      if (t->next)
        t->next->prev = t->prev;
      t->prev = t->next = nullptr;
    };
    bool any = false;
    for (const std::vector<Token*>& cell : members) {
      std::unordered_set<const Token*> placed;
      Token* runEnd = nullptr;
      for (Token* t : cell) {
        t->table = static_cast<int>(gi);
        any = true;
        // The run collects where the cell's first token already stands: later ones are moved
        // directly behind runEnd unless they follow it anyway.
        if (runEnd && runEnd->next != t) {
          unlink(t);
          t->next = runEnd->next;
          t->prev = runEnd;
          if (runEnd->next)
            runEnd->next->prev = t;
          runEnd->next = t;
        }
        Token* before = t->prev;
        bool swapped = false;
        // An insertion sort within the run. The placed set stops t from moving past tokens that
        // don't belong to this cell.
        while (t->prev && placed.count(t->prev) &&
               (t->row < t->prev->row || (t->row == t->prev->row && t->left < t->prev->left))) {
          t->MoveBeforePrevious();
          swapped = true;
        }
        if (!t->prev)
          sequentialTokens = t;
        // When t has moved up, the token that used to precede it is still the last of the run, so
        // the next one has to be attached there.
        runEnd = swapped ? before : t;
        placed.insert(t);
      }
    }
    if (!any)
      grid.open = 0;
  }
}

} // namespace WRT
} // namespace Brevanteclor
