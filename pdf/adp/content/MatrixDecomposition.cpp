#include "pdf/adp/content/MatrixDecomposition.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

CTMatrix ConcatenateMatrix(const CTMatrix& m, const CTMatrix& current) {
  const double a = current[0], b = current[1], c = current[2], d = current[3], e = current[4], f = current[5];
  return CTMatrix{{m[0] * a + m[1] * c, m[0] * b + m[1] * d, m[2] * a + m[3] * c, m[2] * b + m[3] * d,
                   m[4] * a + m[5] * c + e, m[4] * b + m[5] * d + f}};
}

DecomposedMatrixC2US DecomposeMatrix(const CTMatrix& m) {
  const double a = m[0], b = m[1], c = m[2], d = m[3];
  DecomposedMatrixC2US record;
  record.a = a;
  record.b = b;
  record.c = c;
  record.d = d;
  record.e = 0;
  record.f = 0;
  record.translateX = m[4];
  record.translateY = m[5];
  if (a * d - b * c == 0)
    return record;

  double rotation, scaleX, scaleY;
  if (a > 0 && b == 0 && c == 0) {
    rotation = 0, scaleX = a, scaleY = d;
  } else if (a == 0 && c < 0 && d == 0) {
    rotation = 270, scaleX = b, scaleY = -c;
  } else if (a < 0 && b == 0 && c == 0) {
    rotation = 180, scaleX = -a, scaleY = -d;
  } else if (a == 0 && c > 0 && d == 0) {
    rotation = 90, scaleX = -b, scaleY = c;
  } else {
    return record; // turned by another angle or skewed: kept whole
  }
  record.a = 1, record.b = 0, record.c = 0, record.d = 1;
  record.scaleX = scaleX;
  record.scaleY = scaleY;
  record.rotation = rotation;
  return record;
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
