#pragma once
// A position on one axis of a page: an x when isX is set, else a y, in points.

namespace Brevanteclor {
namespace WRT {

struct Position {
  double value = 0;
  bool isX = false;
  Position() {}
  Position(double value_, bool isX_) : value(value_), isX(isX_) {}
};

} // namespace WRT
} // namespace Brevanteclor
