#pragma once
#include <QMetaType>

namespace Brevanteclor {
namespace Vyk {

// mode: 0 fixed factor, 1 fit page, 2 fit width.
struct Zoom {
  int mode = 0;
  double factor = 1;
};

// The values of Zoom::mode: a fitting the view mode turns into a factor, or
// an explicit factor.
enum ZoomFitting : int { ActualSize = 0, FitPage = 1, FitWidth = 2, Factor = 3 };

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::Zoom)
