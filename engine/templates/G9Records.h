#pragma once
// The 9.0 template's sections and page groups: plain values that the current
// records are assigned from (never written).
#include "engine/templates/G9PageRangePropsBase.h"
#include "engine/templates/G9TableStructure.h"
#include "engine/templates/G9VertLine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace G9 {

struct Section {
  std::wstring TSName;
  double Y1 = 0;
  // 0: no bottom of its own.
  double Y2 = 0;
  std::shared_ptr<TableStructure> TS;
};

struct PageGroup {
  PageRangePropsBase Props;
  std::vector<std::shared_ptr<Section>> Sections;
  bool IsElastic = false;
  uint32_t First = 0;
  uint32_t Last = 0;
};

// A 9.0 template: its name, page groups and table structures (no matchers).
struct Template {
  std::wstring Name;
  std::vector<std::shared_ptr<PageGroup>> PageGroups;
  std::vector<std::shared_ptr<TableStructure>> TSs;
};

} // namespace G9
} // namespace WRT
} // namespace Brevanteclor
