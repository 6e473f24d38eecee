#pragma once
// A scope guard over a page's automatic row lines: what the page holds when
// the guard is made comes back when it ends, whatever a conversion
// recalculated in between.
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Page;

class AutoHorLinesKeeper {
public:
  // "WRT::wrongParam" for a null page.
  explicit AutoHorLinesKeeper(std::shared_ptr<Page> page);
  ~AutoHorLinesKeeper();
  AutoHorLinesKeeper(const AutoHorLinesKeeper&) = delete;
  AutoHorLinesKeeper& operator=(const AutoHorLinesKeeper&) = delete;

private:
  std::shared_ptr<Page> m_page;
  std::vector<double> m_lines;
  bool m_computed;
};

} // namespace WRT
} // namespace Brevanteclor
