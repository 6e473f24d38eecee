#pragma once
#include <QMetaType>

namespace Brevanteclor {
namespace Vyk {

// fitting: a ZoomFitting value below.
struct Zoom {
  int fitting = 0;
  qreal factor = 1;
};

// The values of Zoom::mode: a fitting the view mode turns into a factor, or
// an explicit factor.
enum ZoomFitting : int { ActualSize = 0, FitPage = 1, FitWidth = 2, Factor = 3 };

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::Zoom)
