#include "app/Annotations/AnnotationCursors.h"

#include "app/Common/UIHelpers.h"

#include <memory>

namespace Brevanteclor {
namespace Vyk {

QPixmap AnnotationCursors::ToolPixmap(const QString& name) {
  // Bitmaps asked for at scale 1 fall back to the drawing when only the
  // drawing ships.
  const QString path =
      GetShippedImagePath(QString(":/Images/Cursors/%1.%2").arg(name, GetImageFileSuffix()), ImageState::None);
  if (path.isEmpty())
    return QPixmap();
  const int side = UIScaled(32);
  const std::unique_ptr<QPixmap> pixmap = LoadPixmap(path, side, side);
  return pixmap ? *pixmap : QPixmap();
}

QImage AnnotationCursors::Picture(const QString& name) { return ToolPixmap(name).toImage(); }

QCursor AnnotationCursors::Centred(const QString& name, Qt::CursorShape fallback) {
  const QPixmap pixmap = ToolPixmap(name);
  if (pixmap.isNull())
    return QCursor(fallback);
  // The toolkit's own hot spot for a picture: its centre.
  return QCursor(pixmap);
}

QCursor AnnotationCursors::Rotate() { return Centred("Rotate-cursor", Qt::PointingHandCursor); }

// The eraser's drawing puts the middle of its rubbing face on the centre.
QCursor AnnotationCursors::Erase() { return Centred("Erase-annotations-cursor", Qt::ForbiddenCursor); }

} // namespace Vyk
} // namespace Brevanteclor
