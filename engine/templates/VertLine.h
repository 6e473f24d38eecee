#pragma once
// One column line of a table structure, in points.
#include <string>

namespace Brevanteclor {
namespace WRT {

struct VertLine {
  enum Type : int { automatic = 0, text = 1, skipped = 2 };

} // namespace WRT
} // namespace Brevanteclor
