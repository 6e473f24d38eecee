#pragma once
// A table of the 8.0 settings: its top in whole points and its columns.
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Property;

namespace G8 {

class Section {
public:
  struct Column {
    int32_t X = 0;
    // 0 auto, 1 text, 2 skipped.
    int32_t Type = 0;
    std::wstring Name;
    std::wstring DefVal;
  };

  // From a "Section" node: "PosTop" and one "Column" a column (children
  // "X", "Type", "Name", "DefVal"). An unknown child or a bad value is
  // "WRT::wrongFormat"; the record then stays as it was.
  void Load(const Property& node);
  // Every column skipped (a section without columns too).
  bool IsSkipped() const;

  int32_t PosTop = 0;
  std::vector<Column> Columns;
};

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor
