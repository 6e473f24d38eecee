#pragma once
namespace Brevanteclor {
namespace KOB {

// An angle in the unit of its tag (for example whole degrees).
template <class CS_> struct Angle {
  typedef CS_ CS;
  typedef typename CS::Unit Unit;

  Unit value;

  Angle() : value(0) {}
  explicit Angle(Unit value_) : value(value_) {}

  bool operator==(const Angle &other) const { return value == other.value; }
  bool operator!=(const Angle &other) const { return value != other.value; }
};

} // namespace KOB
} // namespace Brevanteclor
