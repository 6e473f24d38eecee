#pragma once
// The template records of the 9.0 settings: plain values that the current
// records are assigned from (never written).
#include "engine/HLsCalcParams.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace G9 {

struct PageRangePropsBase {
  bool UseHeader = false;
  bool UseFooter = false;
  bool KeepFirstHeader = false;
  bool KeepLastFooter = false;
  double HeaderPos = 12;
  double FooterPos = 12;
  double EvenPagesShift = 0;
  // 1 never, 2 always, 3 betweenWords, 4 ifMoreThan1Space, 5 ifMoreThan2Spaces.
  int32_t SplitMode = 1;
};

struct VertLine {
  double X1 = 0;
  // 0 auto, 1 text, 2 skipped.
  int32_t Type = 0;
  std::wstring Name;
  std::wstring DefVal;
};

struct TableStructure {
  std::wstring Name;
  std::vector<VertLine> Columns;
  HLsCalcParams HLs;
  double HeaderOffset = 0;
  double FooterOffset = 0;
  // 0 cutAll, 1 keepMain, 2 cutMain.
  int32_t HeaderMode = 0;
  int32_t FooterMode = 0;
};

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

} // namespace G9
} // namespace WRT
} // namespace Brevanteclor
