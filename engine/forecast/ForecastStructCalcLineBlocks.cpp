// Blocks of lines grown from a page's widest table, line by line, with a
// column set built straight from each line's tokens: a line whose tokens
// would fuse too many columns (or cells the lines above keep apart) ends
// the block. The blocks are the page's wide tables as the lines see them.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace LineBlocksDetail {

// Token visits of one call before no further anchor is tried (the join
// search walks back over the block for each join).
const int64_t kVisitBudget = 4000000;

bool IsWord(const Token* t) {
  return t && t->selected && t->GetKind() == Token::Text && !t->AsText().GetText().empty();
}

void InsertColumn(ColumnData& W, size_t at, int32_t x1, int32_t x2) {
  const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(at);
  W.Lefts.insert(W.Lefts.begin() + i, x1);
  W.Rights.insert(W.Rights.begin() + i, x2);
  W.Aligns.insert(W.Aligns.begin() + i, -1);
  W.Flags.insert(W.Flags.begin() + i, 0);
  W.Lows.insert(W.Lows.begin() + i, x1);
  W.Highs.insert(W.Highs.begin() + i, x2);
}

// The state of one line of a pass.
struct Line {
  const Token* first = nullptr;     // this line's first token
  const Token* previous = nullptr;  // the previous counted line's first token
  int placed = -1;                  // the column the line's last token went to
  int joins = 0;
};

} // namespace LineBlocksDetail

void ForecastStructCalc::BuildLineBlocks(std::vector<ColumnData>& blockSets, std::vector<TableSegment>& blocks,
                                         const std::vector<ColumnData>& pageSets,
                                         const std::vector<TableSegment>& pageSegments, int top, int bottom) {
  namespace D = LineBlocksDetail;
  if (pageSegments.empty())
    return;
  const int P = PageNumber();
  const float G = static_cast<float>(GridUnitsPerPoint);
  const int64_t minWidth = SourceTokenizer->MinColumnGap * GridUnitsPerPoint;
  int64_t visits = 0;
  auto inBlock = [&](int y) {
    for (const TableSegment& b : blocks)
      if (b.PageNo >= P && InRange(y, b.Top, b.Bottom))
        return true;
    return false;
  };
  auto extent = [&](const Token* t, int32_t& x1, int32_t& x2) {
    x1 = static_cast<int32_t>(t->left * G);
    x2 = static_cast<int32_t>(t->right * G);
    if (static_cast<int64_t>(x2) - x1 < minWidth)
      x2 = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(x1) + minWidth + 1, INT32_MAX));
  };

  // Two neighbouring taken tokens of one walked line lie within columns k
  // and k + 1: the lines already in the block keep those cells apart.
  auto cellsApart = [&](const ColumnData& W, size_t k, const Token* from, bool down, int blockTop,
                        int blockBottom) {
    const int64_t leftBound = k == 0 ? INT64_MIN : static_cast<int64_t>(W.Rights[k - 1]) + 2;
    const int64_t rightBound = k + 2 >= W.Count() ? INT64_MAX : static_cast<int64_t>(W.Lefts[k + 2]) - 2;
    const Token* before = nullptr;
    for (const Token* t = from; t && visits < D::kVisitBudget; t = down ? t->prev : t->next) {
      ++visits;
      if (down ? !(t->lineY > top && t->lineY > blockTop) : !(t->lineY <= bottom && t->lineY <= blockBottom))
        break;
      if (!D::IsWord(t))
        continue;
      if (before && before->row == t->row) {
        const Token* a = down ? t : before;  // the left one of the pair
        const Token* b = down ? before : t;
        int32_t a1, a2, b1, b2;
        extent(a, a1, a2);
        extent(b, b1, b2);
        if (a1 > leftBound && b2 < rightBound)
          return true;
      }
      before = t;
    }
    return false;
  };

  // The token [x1, x2] into the working set: the column it went to, or -1
  // when it does not fit.
  auto place = [&](ColumnData& W, D::Line& line, int32_t x1, int32_t x2, bool down, int blockTop,
                   int blockBottom) -> int {
    const size_t n = W.Count();
    if (n == 0 || static_cast<int64_t>(x1) > static_cast<int64_t>(W.Rights[n - 1]) + 1) {
      D::InsertColumn(W, n, x1, x2);
      return static_cast<int>(n);
    }
    if (static_cast<int64_t>(x2) + 1 < W.Lefts[0]) {
      D::InsertColumn(W, 0, x1, x2);
      if (line.placed >= 0)
        ++line.placed;
      return 0;
    }
    for (size_t k = 0; k < W.Count(); ++k) {
      const bool last = k + 1 == W.Count();
      const bool afterPrevious = k == 0 || static_cast<int64_t>(x1) > static_cast<int64_t>(W.Rights[k - 1]) + 1;
      if (afterPrevious && static_cast<int64_t>(x2) + 1 < W.Lefts[k]) {
        D::InsertColumn(W, k, x1, x2);
        if (line.placed >= static_cast<int>(k))
          ++line.placed;
        return static_cast<int>(k);
      }
      if (static_cast<int64_t>(W.Rights[k]) + 1 < x1 && (last || static_cast<int64_t>(x2) + 1 < W.Lefts[k + 1])) {
        D::InsertColumn(W, k + 1, x1, x2);
        if (line.placed > static_cast<int>(k))
          ++line.placed;
        return static_cast<int>(k) + 1;
      }
      if (!afterPrevious || static_cast<int>(k) == line.placed)
        continue;
      if (last || static_cast<int64_t>(x2) + 1 < W.Lefts[k + 1]) {
        W.Lefts[k] = std::min(W.Lefts[k], x1);
        W.Rights[k] = std::max(W.Rights[k], x2);
        W.Lows[k] = std::max(W.Lows[k], x1);
        W.Highs[k] = std::min(W.Highs[k], x2);
        return static_cast<int>(k);
      }
      if (!(static_cast<int64_t>(x1) <= static_cast<int64_t>(W.Rights[k]) + 2 &&
            (k + 2 == W.Count() || static_cast<int64_t>(x2) + 1 < W.Lefts[k + 2])))
        continue;
      // The token bridges columns k and k + 1: they join when the line
      // above is close and the gap is narrow, unless a walked line keeps
      // those cells apart.
      const double size = line.first->AsText().fontSize;
      if (!line.previous || !(std::fabs(static_cast<double>(line.previous->lineY) - line.first->lineY) < 2.5 * size) ||
          !(static_cast<double>(W.Lefts[k + 1]) - W.Rights[k] < 2.0 * GridUnitsPerPoint * size))
        continue;
      if (cellsApart(W, k, down ? line.first->prev : line.first->next, down, blockTop, blockBottom))
        return -1;
      W.Lefts[k] = std::min(W.Lefts[k], x1);
      W.Rights[k] = std::max(W.Rights[k + 1], x2);
      W.Lows[k] = std::max(W.Lows[k + 1], x1);
      W.Highs[k] = std::min(W.Highs[k], x2);
      W.Flags[k] = 3;
      W.EraseColumn(k + 1);
      if (line.placed > static_cast<int>(k))
        --line.placed;
      ++line.joins;
      return static_cast<int>(k);
    }
    return -1;
  };

  int firstAnchorColumns = -1;
  while (visits < D::kVisitBudget) {
    // The widest segment of the page not yet in a block, nearer the top
    // on a tie.
    int anchor = -1;
    size_t anchorColumns = 0;
    for (size_t i = pageSegments.size(); i-- > 0;) {
      const TableSegment& g = pageSegments[i];
      if (g.PageNo > P)
        continue;
      if (g.PageNo < P || g.FirstLineY <= top)
        break;
      if (g.Bottom > bottom || inBlock(g.FirstLineY))
        continue;
      const size_t columns =
          g.ColSet >= 0 && static_cast<size_t>(g.ColSet) < pageSets.size() ? pageSets[static_cast<size_t>(g.ColSet)].Count() : 0;
      if (anchor < 0 || columns >= anchorColumns) {
        anchor = static_cast<int>(i);
        anchorColumns = columns;
      }
    }
    if (anchor < 0 || anchorColumns < 2 ||
        (firstAnchorColumns >= 0 && static_cast<int64_t>(anchorColumns) + 2 < firstAnchorColumns))
      break;
    if (firstAnchorColumns < 0)
      firstAnchorColumns = static_cast<int>(anchorColumns);
    const int anchorY = pageSegments[static_cast<size_t>(anchor)].FirstLineY;
    const size_t before = blocks.size();

    TableSegment block;
    block.PageNo = P;
    block.FirstLineY = 0;
    block.ColSet = -1;
    ColumnData W, beforeLine;
    bool stop = false, recorded = false;
    const Token* anchorLineFirst = nullptr;
    const Token* resume = nullptr;
    bool taken = false;
    int lastDownY = 0;
    // Downward, from the anchor's first line.
    {
      D::Line line;
      int row = INT32_MIN, previousY = 0;
      for (const Token* t = FirstToken(); t && !stop; t = t->next) {
        ++visits;
        if (t->lineY > bottom)
          break;
        if (!D::IsWord(t) || t->lineY < anchorY || t->lineY <= top)
          continue;
        if (!taken) {
          taken = true;
          resume = t->prev;
        }
        if (t->row != row) {
          if (inBlock(t->lineY))
            break;
          row = t->row;
          previousY = block.LineCount > 0 ? block.Bottom : 0;
          ++block.LineCount;
          block.Bottom = t->lineY;
          beforeLine = W;
          line.previous = line.first;
          line.first = t;
          line.placed = -1;
          line.joins = 0;
          if (!anchorLineFirst)
            anchorLineFirst = t;
        }
        int32_t x1, x2;
        extent(t, x1, x2);
        const int at = place(W, line, x1, x2, true, block.Top, block.Bottom);
        const bool fits = at >= 0 && line.joins <= static_cast<int>(W.Count()) / 3;
        if (fits) {
          line.placed = at;
          continue;
        }
        if (block.LineCount == 1) {
          stop = true;
          break;
        }
        // The line is given up whole: the set as it stood before it.
        --block.LineCount;
        block.Bottom = previousY;
        W = beforeLine;
        break;
      }
      lastDownY = block.Bottom;
    }
    if (stop || !anchorLineFirst)
      break;
    block.Top = static_cast<int>(anchorLineFirst->top);
    // Upward, from the token before the first one taken.
    {
      D::Line line;
      line.first = anchorLineFirst;
      int row = INT32_MIN;
      for (const Token* t = resume; t && visits < D::kVisitBudget; t = t->prev) {
        ++visits;
        if (!D::IsWord(t) || t->lineY >= anchorY)
          continue;
        if (t->row != row) {
          if (inBlock(t->lineY)) {
            AddColSetWithSegment(blockSets, blocks, W, block);
            recorded = true;
            break;
          }
          row = t->row;
          beforeLine = W;
          line.previous = line.first;
          line.first = t;
          line.placed = -1;
          line.joins = 0;
          ++block.LineCount;
          block.Top = static_cast<int>(t->top);
        }
        int32_t x1, x2;
        extent(t, x1, x2);
        const int at = place(W, line, x1, x2, false, block.Top, block.Bottom);
        if (at >= 0 && line.joins <= static_cast<int>(W.Count()) / 3) {
          line.placed = at;
          continue;
        }
        // The block as it stood before this line.
        --block.LineCount;
        block.Top = static_cast<int>(line.previous->top);
        AddColSetWithSegment(blockSets, blocks, beforeLine, block);
        recorded = true;
        break;
      }
    }
    if (!recorded && block.LineCount > 0) {
      block.Bottom = lastDownY;
      if (block.Top >= block.Bottom)
        break;
      AddColSetWithSegment(blockSets, blocks, W, block);
    }
    if (blocks.size() == before)
      break;
  }
  DropDuplicateAndSmallColSets(P, 20, 4, blockSets, blocks);
  DropSparseSegments(P, 4, blockSets, blocks, pageSets, pageSegments);
}

} // namespace WRT
} // namespace Brevanteclor
