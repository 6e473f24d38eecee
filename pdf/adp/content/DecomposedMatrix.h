#pragma once
// A transformation kept in parts: what a placed object's editors and the
// renderer want to read without replaying the content stream (where it sits,
// how large it is, whether it is turned by a right angle).
#include "pdf/Spaces.h"

namespace Brevanteclor {
namespace MUZ {

// From space FromCS_ to space ToCS_. A default value is the identity: matrix
// 1 0 0 1 0 0, no translation, scale 1 1, no rotation, no skew.
template <class FromCS_, class ToCS_> struct DecomposedMatrix {
  // What is left after translation, scale and rotation were taken out.
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  double translateX = 0, translateY = 0;
  // Sign included: a mirror shows as a negative scale.
  double scaleX = 1, scaleY = 1;
  // Degrees. The content reader stores 0, 90, 180 or 270; readers accept any angle.
  double rotation = 0;
  // Radians.
  double skewX = 0, skewY = 0;

  bool operator==(const DecomposedMatrix& other) const {
    return a == other.a && b == other.b && c == other.c && d == other.d && e == other.e && f == other.f &&
           translateX == other.translateX && translateY == other.translateY && scaleX == other.scaleX &&
           scaleY == other.scaleY && rotation == other.rotation && skewX == other.skewX && skewY == other.skewY;
  }
  bool operator!=(const DecomposedMatrix& other) const { return !(*this == other); }
};

// Content space to user space: the placement of a painting operator.
typedef DecomposedMatrix<ContentSpace, UserSpace> DecomposedMatrixC2US;
// Unscaled text space to user space: the text matrix combined with the placement.
typedef DecomposedMatrix<UnscaledTextSpace, UserSpace> DecomposedMatrixUTS2US;

} // namespace MUZ
} // namespace Brevanteclor
