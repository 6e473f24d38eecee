/*
 * Pairs a width and a height in the coordinate space's own unit.
 */
#pragma once
#include "common/GeometryBase.h"

namespace Brevanteclor {
namespace KOB {

// An extent; never negative.
template <class CS_> struct Size {
  typedef CS_ CS;
  typedef typename CS::Unit Unit;

  Unit width;
  Unit height;

  Size() : width(0), height(0) {}
  Size(Unit width_, Unit height_) : width(width_), height(height_) {
    // Zero passes, so empty extents are valid. Only this constructor tests the sign; code
    // assigning the public fields must keep them non-negative itself.
    if (width < 0 || height < 0)
      GeometryBase::Throw(GeometryBase::wrongParam, __PRETTY_FUNCTION__, __LINE__);
  }

  bool operator==(const Size &other) const { return width == other.width && height == other.height; }
  bool operator!=(const Size &other) const { return !(*this == other); }
};

} // namespace KOB
} // namespace Brevanteclor
