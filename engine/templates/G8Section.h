#pragma once
// A section of an 8.0 page group: a band from its top (whole points), the
// column lines of its table and how its rows are found.
#include "engine/templates/G8VertLine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Property;

namespace G8 {

class Section {
public:
  Section() {}
  // A negative top: "WRT::wrongParam" with it (after the fields are set).
  explicit Section(int posTop);

  void Clear();
  // Every column skipped; a section without columns is "WRT::inconsistency".
  bool IsSkipped() const;
  // The key column counts only in mode 2.
  bool operator==(const Section& o) const;
  bool operator!=(const Section& o) const { return !(*this == o); }

  // Children "PosTop", "VertLine", "HorLinesCalcMode" (0..2),
  // "HorLinesCalcKeyColumn", "HorLinesShift"; others are skipped. A bad child
  // is its errors and one "WRT::wrongFormat". Then: a negative top, no
  // column, two columns at one place, the first not at 0, or a key column
  // past the last: "WRT::wrongFormat". A skipped column and a second one at
  // 0 ahead of columns further right: the second moves to 2. Starts from
  // Clear and reads in place: on failure the section holds what was read (a
  // column whose own load failed stays in the list).
  void Load(const Property& node);

  int32_t PosTop = 0;
  std::vector<VertLine> VertLines;
  int32_t HorLinesCalcMode = 0;
  uint32_t HorLinesCalcKeyColumn = 0;
  int32_t HorLinesShift = 0;
};

bool LessByPosTop(const std::shared_ptr<Section>& a, const std::shared_ptr<Section>& b);

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor
