#pragma once
// The arithmetic of a content stream's current transformation matrix as the
// content reader tracks it, shared with whoever recomputes a placement
// (content editing) so that both agree to the bit.
#include "pdf/adp/content/DecomposedMatrix.h"

#include <array>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

// a, b, c, d, e, f of the PDF matrix [a b c d e f].
typedef std::array<double, 6> CTMatrix;

inline CTMatrix IdentityCTMatrix() { return CTMatrix{{1, 0, 0, 1, 0, 0}}; }

// What "cm" with m makes of current: m × current.
CTMatrix ConcatenateMatrix(const CTMatrix& m, const CTMatrix& current);

// The placement record of a matrix: translation e, f; for a matrix that only
// scales (mirrors included) or turns by a right angle, its scale and rotation
// with an identity remainder; anything else (another angle, a skew, a singular
// matrix) stays whole in the remainder with scale 1 1 and rotation 0. The
// remainder's e and f are always 0. Exact comparisons with 0, no tolerance.
DecomposedMatrixC2US DecomposeMatrix(const CTMatrix& m);

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
