#pragma once
// Where a watermark of a page range lands on one page: its unturned box is
// anchored by the add-watermark dialog's rule, turned about its top-left
// corner, and the turned box's bounds are the annotation's rectangle. The
// angle is counter-clockwise, in degrees, as the dialog gives it.
#include "app/Wrappers/VykUserSpace.h"

#include <QSizeF>

namespace Brevanteclor {
namespace Vyk {

class WatermarkPlacement {
public:
  // The rectangle of a w x h watermark on a page of size page (both in the
  // application's page space), margin ratio x the narrower side from the
  // anchored edges.
  static RectAUS TurnedBox(int anchor, const QSizeF& page, double marginRatio, double angle, double w, double h);
  // The angle the library is given on a page shown turned by rotation
  // degrees (0, 90, 180 or 270): the page's own turn is taken off.
  static double PageAngle(double angle, int rotation);
};

} // namespace Vyk
} // namespace Brevanteclor
