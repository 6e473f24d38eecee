#pragma once
// The interface's drawings (SVG artwork) drawn into widgets. Buttons and image
// labels paint their drawing on every repaint (hover, focus, a window being
// shown): each drawing is read and drawn once per size and kept, bounded, in
// Qt's pixmap cache, instead of parsed again at each paint.
#include <QString>

class QPainter;
class QRect;
class QSize;

namespace Brevanteclor {
namespace Vyk {

class SvgPicture {
public:
  // Draws the drawing at path into target; nothing when it cannot be read.
  // Off the interface's thread, or under a painter that scales, rotates,
  // fades or composes otherwise, the drawing is rendered directly.
  static void Draw(QPainter& painter, const QString& path, const QRect& target);
  // Starts drawing the drawing at that many pixels on a worker thread of its
  // own, so that its first Draw at that size finds it drawn (the widgets
  // shown as a window first shows are all painted at once, while the window
  // is still being laid out before that). Draw takes the result only when it
  // would draw the very same pixels itself; a drawing still waiting is drawn
  // by Draw as before.
  static void Prepare(const QString& path, const QSize& pixels);
  // The same for a widget's drawing of size (in the widget's units) on a
  // screen of that device pixel ratio.
  static void PrepareScaled(const QString& path, const QSize& size, qreal devicePixelRatio);
  // Waits until every drawing asked for ahead is drawn.
  static void FinishPreparing();
};

} // namespace Vyk
} // namespace Brevanteclor
