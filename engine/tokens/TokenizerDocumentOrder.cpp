// Column paragraphs: runs of rows whose text stands in side-by-side columns
// (newspaper columns, two-column articles) are read column by column. A run
// of rows shares a gutter, an x range that no text run of those rows
// crosses, with text on both sides; every column it leaves is at least the
// minimum column width wide, so that the word gaps of justified text never
// count as gutters.
#include "engine/Raise.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Brevanteclor {
namespace WRT {

namespace ColumnParagraphsDetail {

struct Interval {
  double from, to;
};

// Free stays free where no covered interval overlaps it. Both lists are in
// ascending order of their starts (free ones do not overlap), so one sweep
// does: a row of thousands of runs costs no more than its length.
std::vector<Interval> Subtract(const std::vector<Interval>& free, const std::vector<Interval>& covered) {
  std::vector<Interval> out;
  size_t k = 0;
  for (const Interval& f : free) {
    while (k < covered.size() && covered[k].to <= f.from)
      ++k;
    double at = f.from;
    for (size_t j = k; j < covered.size() && covered[j].from < f.to; ++j) {
      if (covered[j].to <= at)
        continue;
      if (covered[j].from > at)
        out.push_back({at, covered[j].from});
      at = covered[j].to;
      if (at >= f.to)
        break;
    }
    if (at < f.to)
      out.push_back({at, f.to});
  }
  return out;
}

// The gutters of free that split [left, right] into columns each at least
// minWidth wide and are at least minGap wide; gutters are taken left to right.
std::vector<Interval> Gutters(const std::vector<Interval>& free, double left, double right, double minWidth,
                              double minGap) {
  std::vector<Interval> chosen;
  double columnStart = left;
  for (const Interval& f : free) {
    if (f.to - f.from < minGap || f.from - columnStart < minWidth || right - f.to < minWidth)
      continue;
    chosen.push_back(f);
    columnStart = f.to;
  }
  return chosen;
}

int32_t Twips(double points) {
  const double v = std::round(std::max(-1e8, std::min(1e8, points)) * 20);
  return static_cast<int32_t>(v);
}

} // namespace ColumnParagraphsDetail

Token* Tokenizer::SortTokensForDocument(bool, const std::vector<std::wstring>&, const std::vector<std::wstring>&) {
  namespace D = ColumnParagraphsDetail;
  // At most this many column sets a page, as many columns a set.
  constexpr size_t kMaxColPars = 100, kMaxColumns = 100;
  colPars.clear();
  AssignRowsFromLines();
  std::vector<Token*> order;
  for (Token* token = tokens; token; token = token->next)
    if (!token->empty)
      order.push_back(token);
  auto rowOf = [](const Token* t) { return t->GetKind() == Token::text ? t->row : 0; };
  std::stable_sort(order.begin(), order.end(), [&](const Token* a, const Token* b) {
    if (rowOf(a) != rowOf(b))
      return rowOf(a) < rowOf(b);
    return a->GetRect().x1 < b->GetRect().x1;
  });
  // The rows of selected text, in order, as index ranges of order.
  struct Row {
    size_t first, end;
    double left, right;
    std::vector<D::Interval> covered;
  };
  std::vector<Row> rows;
  double charWidth = 0;
  size_t charCount = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const Token* t = order[i];
    if (t->GetKind() != Token::text || !t->selected || rowOf(t) <= 0)
      continue;
    const double from = t->left, to = std::max(t->left, t->textEnd);
    if (rows.empty() || rowOf(order[rows.back().first]) != rowOf(t))
      rows.push_back({i, i + 1, from, to, {}});
    Row& row = rows.back();
    row.end = i + 1;
    row.left = std::min(row.left, from);
    row.right = std::max(row.right, to);
    row.covered.push_back({from, to});
    charWidth += to - from;
    charCount += t->AsText().GetText().size();
  }
  for (Row& row : rows)
    std::sort(row.covered.begin(), row.covered.end(),
              [](const D::Interval& a, const D::Interval& b) { return a.from < b.from; });
  const double minGap = charCount ? std::max(1.0, 1.5 * charWidth / static_cast<double>(charCount)) : 5.0;
  // Blocks of rows with common gutters, found greedily top down.
  std::vector<int> columnOf(order.size(), 0);
  std::vector<std::pair<size_t, size_t>> blocks;                      // row ranges
  std::vector<std::vector<D::Interval>> blockGutters;
  size_t r = 0;
  while (r < rows.size()) {
    double left = rows[r].left, right = rows[r].right;
    std::vector<D::Interval> free = D::Subtract({{left, right}}, rows[r].covered);
    size_t end = r + 1;
    std::vector<D::Interval> gutters = D::Gutters(free, left, right, options.GetColParMinWidth(), minGap);
    while (end < rows.size()) {
      const double l = std::min(left, rows[end].left), rr = std::max(right, rows[end].right);
      // Space outside the rows so far is free for the new row's extent.
      std::vector<D::Interval> widened = free;
      if (l < left)
        widened.insert(widened.begin(), {l, left});
      if (rr > right)
        widened.push_back({right, rr});
      std::vector<D::Interval> next = D::Subtract(widened, rows[end].covered);
      std::vector<D::Interval> g = D::Gutters(next, l, rr, options.GetColParMinWidth(), minGap);
      // The set goes on while a gutter of the rows so far survives.
      bool kept = false;
      for (const D::Interval& a : g)
        for (const D::Interval& b : gutters)
          if (a.from < b.to && b.from < a.to)
            kept = true;
      if (!kept && !gutters.empty())
        break;
      if (!kept && gutters.empty() && end > r + 1)
        break;
      free = std::move(next);
      gutters = std::move(g);
      left = l;
      right = rr;
      ++end;
    }
    if (end - r >= 3 && !gutters.empty() && gutters.size() < kMaxColumns && blocks.size() < kMaxColPars) {
      // Rows above that leave the gutters free belong to the set too (a
      // short heading beside the other column's text).
      const size_t floor = blocks.empty() ? 0 : blocks.back().second;
      while (r > floor) {
        bool crosses = false;
        for (const D::Interval& c : rows[r - 1].covered)
          for (const D::Interval& g : gutters)
            crosses = crosses || (c.from < g.to && g.from < c.to);
        if (crosses || rows[r - 1].left < left - minGap || rows[r - 1].right > right + minGap)
          break;
        --r;
      }
      blocks.push_back({r, end});
      blockGutters.push_back(gutters);
      std::vector<ColumnSpan> columns;
      double start = left;
      for (const D::Interval& g : gutters) {
        columns.push_back({D::Twips(start), D::Twips(g.from) - D::Twips(start)});
        start = g.to;
      }
      columns.push_back({D::Twips(start), D::Twips(right) - D::Twips(start)});
      colPars.push_back(std::move(columns));
      r = end;
    } else {
      ++r;
    }
  }
  // Each block's tokens column by column, rows top down within a column.
  std::vector<Token*> result;
  result.reserve(order.size());
  size_t nextToken = 0;
  for (size_t b = 0; b < blocks.size(); ++b) {
    const size_t firstToken = rows[blocks[b].first].first, endToken = rows[blocks[b].second - 1].end;
    while (nextToken < firstToken)
      result.push_back(order[nextToken++]);
    std::vector<std::pair<int, Token*>> inBlock;
    for (size_t i = firstToken; i < endToken; ++i) {
      Token* t = order[i];
      int column = 1;
      for (const D::Interval& g : blockGutters[b])
        if (t->left >= g.to - 0.001)
          ++column;
      t->colParColumn = column;
      t->colParIndex = static_cast<int>(b + 1);
      inBlock.push_back({column, t});
    }
    std::stable_sort(inBlock.begin(), inBlock.end(),
                     [](const std::pair<int, Token*>& x, const std::pair<int, Token*>& y) { return x.first < y.first; });
    for (const auto& entry : inBlock)
      result.push_back(entry.second);
    nextToken = endToken;
  }
  while (nextToken < order.size())
    result.push_back(order[nextToken++]);
  return CloneChain(result);
}

} // namespace WRT
} // namespace Brevanteclor
