#pragma once
#include <QMetaType>

namespace Brevanteclor {
namespace Vyk {

// The values of Zoom::fitting: a fitting the view mode turns into a factor,
// or an explicit factor.
enum ZoomFitting : int { ActualSize = 0, FitPage = 1, FitWidth = 2, Factor = 3 };

// A zoom starts as the explicit factor 1.
struct Zoom {
  ZoomFitting fitting = Factor;
  qreal factor = 1;
};

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::Zoom)
