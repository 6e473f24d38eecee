#pragma once
// One column line of a table structure, in points.
#include <string>

namespace Brevanteclor {
namespace WRT {

struct VertLine {
  enum Type : int { automatic = 0, text = 1, skipped = 2 };
  // x below 0: "WRT::wrongParam".
  VertLine(double x1, Type type, const std::wstring& name, const std::wstring& defaultValue);
  double GetX1() const { return x; }

  double x;
  Type type;
  std::wstring name;
  std::wstring defaultValue;
};

} // namespace WRT
} // namespace Brevanteclor
