#pragma once
// One line of a line sorter: a text row keyed by its baseline y, or a column
// edge keyed by its x, with what the contributions merged into it add up to.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

struct Line {
  int32_t Value = 0;
  // Contributions merged in; a line of 0 counts as empty for the section passes.
  int32_t Count = 0;
  // The extent the contributions cover: x of a row, y of a column edge.
  int32_t Min = 0;
  int32_t Max = 0;
  // The row is running text, not a table row.
  bool IsText = false;
  // The step number that turned a text row into a table row; nothing reads it.
  uint8_t Demoted = 0;
  bool EndsSection = false;
  int32_t SectionNo = 0;
  // Sum of the contributions' lengths (token widths of a row).
  int32_t Length = 0;
  // Length over the extent.
  double Fill = 0;
  double Size = 0;
  // The font all contributions share, 0 when they differ.
  int32_t FontID = 0;
  // A column edge some numeric token is aligned on.
  bool Marked = false;
};

} // namespace WRT
} // namespace Brevanteclor
