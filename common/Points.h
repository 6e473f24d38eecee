#pragma once
namespace Brevanteclor {
namespace KOB {

// A length in points (1/72 inch).
struct Points {
  double value;

  Points() : value(0) {}
  explicit Points(double value_) : value(value_) {}

  bool operator==(const Points &other) const { return value == other.value; }
  bool operator!=(const Points &other) const { return value != other.value; }
  bool operator<(const Points &other) const { return value < other.value; }
};

} // namespace KOB
} // namespace Brevanteclor
