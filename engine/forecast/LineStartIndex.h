#pragma once
// A page's line starts ordered by their left edge, so that the lines that
// begin near a given x are found without walking every line of the page:
// the repeated-line search asks this for each line of each page against
// every later page.
#include <cstddef>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Token;

class LineStartIndex {
public:
  void Build(const std::vector<Token*>& starts);
  // The positions in the built list, ascending, of the starts whose left
  // edge is not farther than reach from x (|left - x| > reach fails, in
  // float as the callers compare; a start without a number for its left
  // edge, or an x or reach without one, lets every comparison pass).
  void Near(float x, double reach, std::vector<size_t>& out) const;
  static bool Within(float left, float x, double reach);

private:
  std::vector<std::pair<float, size_t>> m_byLeft; // finite lefts, ascending
  std::vector<size_t> m_unordered;                // the others, which every test lets through
};

} // namespace WRT
} // namespace Brevanteclor
