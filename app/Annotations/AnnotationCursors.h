#pragma once
// The pointer pictures of the annotation tools, from the interface's own
// artwork (a resource such as ":/Images/Cursors/NAME.%1", whose %1 becomes
// "svg" or "png" as the scale asks, drawn at UIScaled(32) pixels); a picture the resources do not hold gives the
// standard shape instead. Every picture is centred on the point it acts on:
// the hot spot is the picture's centre.
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace Brevanteclor {
namespace Vyk {

class AnnotationCursors {
public:
  // The artwork of a cursor resource, UIScaled(32) square (times the device
  // pixel ratio for a drawing); null when the resources do not hold it.
  static QPixmap ToolPixmap(const QString& resource);
  // The same as an image, for the adding layer's SetCursorImage.
  static QImage Picture(const QString& resource);
  // Over the rotation handle of a stamp or watermark.
  static QCursor Rotate();
  // Over an annotation while the delete tool is chosen.
  static QCursor Erase();

private:
  static QCursor Centred(const QString& resource, Qt::CursorShape fallback);
};

} // namespace Vyk
} // namespace Brevanteclor
