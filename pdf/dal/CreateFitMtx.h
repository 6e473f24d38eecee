#pragma once
// The matrix that maps one rectangle onto another: how an appearance's
// (transformed) box is stretched onto an annotation's or a widget's
// rectangle, without keeping its aspect ratio.
#include "common/SimpleMatrix.h"
#include "pdf/Spaces.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

typedef KOB::SimpleMatrix<ContentSpace, ContentSpace> MatrixC2C;

// Scales by the ratios of the widths and of the heights and moves source's
// (x1, y1) corner onto target's. A source of no area cannot be mapped:
// "KOB::operationNotAvailable"; a NaN corner gives "KOB::wrongParam". A
// source with its corners in reverse order mirrors; nothing is normalised.
MatrixC2C CreateFitMtx(const RectAltUS& source, const RectAltUS& target);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
