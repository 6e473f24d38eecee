#pragma once
// The interface's drawings (SVG artwork) drawn into widgets. Buttons and image
// labels paint their drawing on every repaint (hover, focus, a window being
// shown): each drawing is read and drawn once per size and kept, bounded, in
// Qt's pixmap cache, instead of parsed again at each paint.
#include <QString>

class QPainter;
class QRect;

namespace Brevanteclor {
namespace Vyk {

class SvgPicture {
public:
  // Draws the drawing at path into target; nothing when it cannot be read.
  // Off the interface's thread, or under a painter that scales, rotates,
  // fades or composes otherwise, the drawing is rendered directly.
  static void Draw(QPainter& painter, const QString& path, const QRect& target);
};

} // namespace Vyk
} // namespace Brevanteclor
