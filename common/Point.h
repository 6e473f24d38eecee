#pragma once
// A point of a coordinate space. A space tag is an empty type whose member type
// Unit is the number type of its coordinates (double, or int for pixel spaces).
namespace Brevanteclor {
namespace KOB {

template <class CS_> struct Point {
  typedef CS_ CS;
  typedef typename CS::Unit Unit;

  Unit x;
  Unit y;

  Point() : x(0), y(0) {}
  Point(Unit x_, Unit y_) : x(x_), y(y_) {}

  bool operator==(const Point &other) const { return x == other.x && y == other.y; }
  bool operator!=(const Point &other) const { return !(*this == other); }
};

} // namespace KOB
} // namespace Brevanteclor
