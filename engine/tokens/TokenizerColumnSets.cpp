// Column sets of the column-paragraph pass: vertical rules that may part
// columns, the test whether a proposed set fits its rows like running text,
// the row where a column splits again, and the merging of narrow columns.
// Column positions are in twentieths of a point.
#include "engine/tokens/Tokenizer.h"
#include "engine/tokens/TokenizerPassHelpers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerColumnSetsDetail {

using namespace TokenizerPassHelpers;

// A value in points on the grid of twentieths, clamped before the cast.
int R(double points) {
  if (!(points == points))
    return 0;
  return static_cast<int>(std::lround(std::max(-1e8, std::min(1e8, points * 20.0))));
}

// Tokens not yet given to a column paragraph.
bool InSteps(const Token* t) { return IsSelectedText(t) && t->colParIndex == 0; }

// Walks first..last inclusive (to the end when last is null).
template <class F> void ForRange(Token* first, Token* last, F f) {
  for (Token* t = first; t; t = t->next) {
    f(t);
    if (t == last)
      break;
  }
}

// One sub-column of a column that splits: its extent (twentieths) and how
// many tokens of the rows followed fell into it.
struct SubColumn {
  int start = 0;
  int end = 0;
  int tokens = 0;
};

// At most this many sub-columns are kept per row.
constexpr size_t kMaxSubColumns = 100;
// The rows followed from all candidate rows of one column together; beyond
// it the search answers with what it found (hostile pages of many rows).
constexpr size_t kMaxFollowSteps = 4000000;

} // namespace TokenizerColumnSetsDetail

void Tokenizer::FilterVLinesForColPars(Token* first) {
  namespace D = TokenizerColumnSetsDetail;
  if (!Options.GetUseVertGraphicLines() || vLines.empty())
    return;
  // Lines cutting a token: tokens by bottom, each line looks at the band of
  // its y range only.
  std::vector<const Token*> byBottom;
  for (const Token* t = first; t; t = t->next)
    if (D::InSteps(t))
      byBottom.push_back(t);
  std::sort(byBottom.begin(), byBottom.end(), [](const Token* a, const Token* b) { return a->bottom < b->bottom; });
  std::vector<GraphicLine> kept;
  kept.reserve(vLines.size());
  for (const GraphicLine& line : vLines) {
    const double lo = std::min(line.from, line.to), hi = std::max(line.from, line.to);
    auto it = std::lower_bound(byBottom.begin(), byBottom.end(), lo,
                               [](const Token* t, double y) { return t->bottom < y; });
    bool cuts = false;
    for (; it != byBottom.end() && (*it)->bottom <= hi && !cuts; ++it)
      cuts = line.pos > (*it)->left + 1 && line.pos < (*it)->right - 1;
    if (!cuts)
      kept.push_back(line);
  }
  if (kept.empty()) {
    vLines.clear();
    return;
  }
  const int minWidth = D::R(Options.GetColParMinWidth());
  auto close = [&](const GraphicLine& a, const GraphicLine& b) { return D::R(std::fabs(a.pos - b.pos)) < minWidth; };
  // The longest line stays and clears its neighbourhood.
  size_t longest = 0;
  for (size_t i = 1; i < kept.size(); ++i)
    if (std::fabs(kept[i].to - kept[i].from) > std::fabs(kept[longest].to - kept[longest].from))
      longest = i;
  std::vector<GraphicLine> result;
  result.reserve(kept.size());
  // Then, in list order, a line close to one already kept goes: the kept
  // lines lie at least the minimum width apart, so the nearest kept
  // position on each side tells.
  std::multiset<double> keptPos{kept[longest].pos};
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i == longest) {
      result.push_back(kept[i]);
      continue;
    }
    if (close(kept[i], kept[longest]))
      continue;
    auto above = keptPos.lower_bound(kept[i].pos);
    bool near = false;
    if (above != keptPos.end()) {
      GraphicLine probe;
      probe.pos = *above;
      near = close(kept[i], probe);
    }
    if (!near && above != keptPos.begin()) {
      GraphicLine probe;
      probe.pos = *std::prev(above);
      near = close(kept[i], probe);
    }
    if (near)
      continue;
    keptPos.insert(kept[i].pos);
    result.push_back(kept[i]);
  }
  vLines.swap(result);
}

bool Tokenizer::IsColumnParagraph(Token* first, Token* last, int& n, std::vector<int>& pos, std::vector<int>& end) {
  namespace D = TokenizerColumnSetsDetail;
  n = std::min<int>(n, static_cast<int>(std::min(pos.size(), end.size())));
  if (n <= 0)
    return false;
  if (n >= 2) {
    int64_t widths = 0, gaps = 0;
    int wide = -1;
    for (int k = 0; k < n; ++k) {
      widths += end[static_cast<size_t>(k)] - pos[static_cast<size_t>(k)];
      if (k > 0) {
        const int gap = pos[static_cast<size_t>(k)] - end[static_cast<size_t>(k - 1)];
        gaps += gap;
        if (gap >= 1441)
          wide = k - 1;
      }
    }
    if (wide >= 0 && pageSize[0] < pageSize[1]) {
      const double middle = pageSize[0] * 10.0;
      if (!D::InRange(middle, end[static_cast<size_t>(wide)], pos[static_cast<size_t>(wide + 1)]) &&
          (static_cast<double>(gaps) / (n - 1) > 1440 || static_cast<double>(widths) / n < 1440))
        return false;
    }
  }
  // Narrow columns join a neighbour one at a time.
  const int minWidth = D::R(Options.GetColParMinWidth());
  const bool several = n >= 2;
  for (bool merged = true; merged && n >= 2;) {
    merged = false;
    for (int j = 0; j < n; ++j) {
      const size_t u = static_cast<size_t>(j);
      if (end[u] - pos[u] >= minWidth)
        continue;
      const bool right =
          j < n - 1 && (j == 0 || end[u - 1] - pos[u - 1] >= end[u + 1] - pos[u + 1]);
      if (right)
        MergeSequentialColParColumns(j, j + 1, n, pos, end);
      else
        MergeSequentialColParColumns(j - 1, j, n, pos, end);
      merged = true;
      break;
    }
  }
  if (several && n < 2)
    return false;
  std::vector<int> noRefA, noRefB;
  MergeNarrowColParColumns(first, last, last, n, pos, end, 0, noRefA, noRefB);
  // Each column must be filled like running text; one failing column that
  // is not the last joins its right neighbour and the set is judged again.
  while (true) {
    int passing = 0, lastFailing = -1, failing = 0;
    for (int j = 0; n > 1 && j < n; ++j) {
      const int w = end[static_cast<size_t>(j)] - pos[static_cast<size_t>(j)];
      double sum = 0;
      int count = 0, rowChanges = 0, numbers = 0, wideTokens = 0;
      int previousRow = 0;
      bool any = false;
      const double wideLimit = static_cast<int>(0.9 * w) * 0.05;
      D::ForRange(first, last, [&](Token* t) {
        if (!D::IsSelectedText(t) || t->colParColumn != j + 1)
          return;
        sum += t->right - t->left;
        ++count;
        // The first row of the column is where it starts, not a change:
        // a column of k rows is held to the fill of k - 1.
        if (any && t->row != previousRow)
          ++rowChanges;
        previousRow = t->row;
        any = true;
        if (t->AsText().isNumber)
          ++numbers;
        if (t->right - t->left >= wideLimit)
          ++wideTokens;
      });
      const bool filled = sum >= static_cast<int>(0.6 * rowChanges * w) * 0.05 ||
                          (sum >= static_cast<int>(0.55 * rowChanges * w) * 0.05 && rowChanges > 20);
      if ((filled && 0.7 * count >= numbers) || wideTokens > 5) {
        ++passing;
      } else {
        ++failing;
        lastFailing = j;
      }
    }
    if (n < 3)
      return !(n == 2 && passing == 0);
    if (failing == 0 || (failing == 1 && lastFailing == n - 1))
      return true;
    if (failing == 1) {
      MergeSequentialColParColumns(lastFailing, lastFailing + 1, n, pos, end);
      continue;
    }
    return false;
  }
}

int Tokenizer::FindColParSplitRow(Token* first, Token* last, int columns, int minTokens, int minRow,
                                  std::vector<int>& pos, std::vector<int>& end, int startColumn) {
  namespace D = TokenizerColumnSetsDetail;
  columns = std::min<int>(columns, static_cast<int>(std::min(pos.size(), end.size())));
  if (columns <= 0 || startColumn >= columns)
    return -1;
  const int minWidth = D::R(Options.GetColParMinWidth());
  int best = -1;
  size_t steps = 0;
  for (int i = startColumn < 0 ? 0 : startColumn; i < (startColumn < 0 ? columns : startColumn + 1); ++i) {
    const size_t u = static_cast<size_t>(i);
    if (i > 0 && pos[u] - pos[u - 1] <= 2 * minWidth + 20)
      continue;
    if (i == columns - 1 && end[u] - pos[u] <= 2 * minWidth)
      continue;
    // The column's rows, each as its token extents in x order.
    std::map<int, std::vector<std::pair<int, int>>> rows;
    D::ForRange(first, last, [&](Token* t) {
      if (D::InSteps(t) && t->colParColumn == i + 1 && t->row > minRow)
        rows[t->row].emplace_back(D::R(t->left), D::R(t->right));
    });
    std::vector<std::vector<std::pair<int, int>>> ordered;
    std::vector<int> rowNumbers;
    for (auto& r : rows) {
      std::sort(r.second.begin(), r.second.end());
      rowNumbers.push_back(r.first);
      ordered.push_back(std::move(r.second));
    }
    for (size_t r = 0; r < ordered.size() && steps < D::kMaxFollowSteps; ++r) {
      if (best >= 0 && rowNumbers[r] >= best)
        break;
      // The row's own sub-columns: a gap wider than the narrowest column starts one.
      std::vector<D::SubColumn> subs;
      for (const auto& span : ordered[r]) {
        if (subs.empty() || span.first - subs.back().end > minWidth) {
          if (subs.size() == D::kMaxSubColumns)
            break;
          subs.push_back({span.first, span.second, 1});
        } else {
          subs.back().end = std::max(subs.back().end, span.second);
          ++subs.back().tokens;
        }
      }
      if (subs.size() < 2)
        continue;
      // Later rows widen the sub-columns they fall into (20 units of margin);
      // a token that bridges two of them, or falls into none, ends the split.
      for (size_t next = r + 1; next < ordered.size() && steps < D::kMaxFollowSteps; ++next) {
        bool ends = false;
        for (const auto& span : ordered[next]) {
          ++steps;
          size_t hit = subs.size();
          int hits = 0;
          for (size_t s = 0; s < subs.size(); ++s)
            if (span.first <= subs[s].end + 20 && span.second >= subs[s].start - 20) {
              hit = s;
              ++hits;
            }
          if (hits != 1) {
            ends = true;
            break;
          }
          subs[hit].start = std::min(subs[hit].start, span.first);
          subs[hit].end = std::max(subs[hit].end, span.second);
          ++subs[hit].tokens;
        }
        if (ends)
          break;
      }
      int matched = 0;
      bool wideEnough = true;
      for (const D::SubColumn& s : subs) {
        matched += s.tokens;
        wideEnough = wideEnough && s.end - s.start >= minWidth;
      }
      if (wideEnough && static_cast<double>(matched) / subs.size() > minTokens) {
        best = best < 0 ? rowNumbers[r] : std::min(best, rowNumbers[r]);
        break;
      }
    }
  }
  return best;
}

bool Tokenizer::MergeNarrowColParColumns(Token* first, Token* last, Token* lastRowToken, int& n,
                                         std::vector<int>& pos, std::vector<int>& end, int count,
                                         std::vector<int>& refA, std::vector<int>& refB) {
  namespace D = TokenizerColumnSetsDetail;
  n = std::min<int>(n, static_cast<int>(std::min(pos.size(), end.size())));
  const int minWidth = D::R(Options.GetColParMinWidth());
  const int shifted = D::R(Options.GetColParMinWidthShifted());
  const size_t refs = std::min({static_cast<size_t>(std::max(0, count)), refA.size(), refB.size()});
  // The long vertical rules at the set's top or bottom row, each without
  // another such rule within the narrowest column's width.
  std::vector<double> rules;
  if (Options.GetUseVertGraphicLines()) {
    std::vector<double> candidates;
    const double minLength = Options.GetVertGraphicLineMinLen();
    for (const GraphicLine& line : vLines) {
      const double lo = std::min(line.from, line.to), hi = std::max(line.from, line.to);
      if (!(hi - lo > minLength))
        continue;
      const bool atTop = first && first->bottom >= lo && first->bottom <= hi;
      const bool atBottom = lastRowToken && lastRowToken->bottom >= lo && lastRowToken->bottom <= hi;
      if (atTop || atBottom)
        candidates.push_back(line.pos);
    }
    std::sort(candidates.begin(), candidates.end());
    const double width = Options.GetColParMinWidth();
    for (size_t i = 0; i < candidates.size(); ++i) {
      const bool before = i > 0 && candidates[i] - candidates[i - 1] < width;
      const bool after = i + 1 < candidates.size() && candidates[i + 1] - candidates[i] < width;
      if (!before && !after)
        rules.push_back(candidates[i]);
    }
  }
  auto ruleBetween = [&](int a, int b) {
    for (double x : rules)
      if (D::InRange(x, 0.05 * a, 0.05 * b))
        return true;
    return false;
  };
  bool any = false;
  while (n > 1) {
    bool done = false;
    for (int j = 0; j < n; ++j) {
      const size_t u = static_cast<size_t>(j);
      const int width = end[u] - pos[u];
      if (width >= minWidth)
        continue;
      bool left = j > 0, right = j < n - 1;
      if (width > shifted && refs > 0)
        for (size_t k = 0; k < refs; ++k) {
          if (refA[k] == j - 1 && refB[k] == j)
            left = false;
          if (refA[k] == j && refB[k] == j + 1)
            right = false;
        }
      if (left && ruleBetween(pos[u - 1], end[u]))
        left = false;
      if (right && ruleBetween(pos[u], end[u + 1]))
        right = false;
      if (!left && !right)
        continue;
      bool toLeft = left;
      if (left && right) {
        if (width > 99 || j == 0 || j == n - 1)
          toLeft = pos[u + 1] - end[u] >= pos[u] - end[u - 1];
        else
          toLeft = true;
      }
      if (toLeft)
        MergeColParColumns(j, j - 1, sequentialTokens, first, last, n, pos, end, count, refA, refB);
      else
        MergeColParColumns(j + 1, j, sequentialTokens, first, last, n, pos, end, count, refA, refB);
      any = true;
      done = true;
      break;
    }
    if (!done)
      break;
  }
  return any;
}

} // namespace WRT
} // namespace Brevanteclor
