#pragma once
// The pointer pictures of the annotation tools, from the interface's own
// artwork (":/Images/Cursors/NAME.svg", drawn at UIScaled(32) pixels); a
// picture the resources do not hold gives the standard shape instead.
#include <QCursor>
#include <QImage>
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class AnnotationCursors {
public:
  // The picture of a cursor name at UIScaled(32) x UIScaled(32); null when
  // the resources do not hold it.
  static QImage Picture(const QString& name);
  // Over the rotation handle of a stamp or watermark.
  static QCursor Rotate();
  // Over an annotation while the delete tool is chosen.
  static QCursor Erase();
};

} // namespace Vyk
} // namespace Brevanteclor
