#pragma once
#include "common/GeometryBase.h"

#include <cstdint>

namespace Brevanteclor {
namespace KOB {

// A rotation by a multiple of 90 degrees, always stored clockwise in 0..270.
template <class CS_> struct RightAngles {
  typedef CS_ CS;

  uint16_t degrees;

  RightAngles() : degrees(0) {}
  // Readers bring page rotations from a file into 0..359 first and pass them
  // clockwise. Not a multiple of 90: "KOB::wrongParam" with the given degrees.
  RightAngles(uint16_t degrees_, bool clockwise)
      : degrees(static_cast<uint16_t>(clockwise ? degrees_ % 360 : (360 - degrees_ % 360) % 360)) {
    if (degrees_ % 90 != 0)
      GeometryBase::ThrowInteger(GeometryBase::wrongParam, __PRETTY_FUNCTION__, __LINE__, degrees_);
  }

  uint16_t GetCounterClockwise() const { return static_cast<uint16_t>((360 - degrees) % 360); }
  // 90 or 270: width and height trade places.
  bool IsQuarterTurn() const { return degrees == 90 || degrees == 270; }
  // This rotation, then the other.
  RightAngles operator+(const RightAngles &other) const {
    return RightAngles(static_cast<uint16_t>((degrees + other.degrees) % 360), true);
  }

  bool operator==(const RightAngles &other) const { return degrees == other.degrees; }
  bool operator!=(const RightAngles &other) const { return degrees != other.degrees; }
};

// The tag of the one instance; it needs no unit.
struct RightAnglesDegsCS {};
typedef RightAngles<RightAnglesDegsCS> RightAnglesDegs;

} // namespace KOB
} // namespace Brevanteclor
