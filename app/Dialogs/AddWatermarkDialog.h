#pragma once
// The watermark dialog's placement rule, shared by its preview and by the
// commands that place watermarks on the pages. (The dialog's controls are
// not built yet.)
#include <QPointF>
#include <QSize>

namespace Brevanteclor {
namespace Vyk {

class AddWatermarkDialog {
public:
  // 0 to 8: row × 3 + column, rows top, middle, bottom, columns left, centre, right.
  enum Anchor : int {
    TopLeft = 0,
    TopCenter,
    TopRight,
    MiddleLeft,
    Middle,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
  };

  // Where the origin of a watermark of size mark, turned by angle (radians),
  // goes on a page of size page so that its box touches the margin on the
  // anchored sides and is centred otherwise. An anchor outside 0..8 or a
  // value that is not finite gives (0, 0) and a log line.
  static QPointF GetWatermarkPosition(int anchor, QSize page, double margin, double angle, QSize mark);
};

} // namespace Vyk
} // namespace Brevanteclor
