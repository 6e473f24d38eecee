#include "app/Annotations/AnnotationCursors.h"

#include "app/Common/UIHelpers.h"

#include <memory>

namespace Brevanteclor {
namespace Vyk {

QPixmap AnnotationCursors::ToolPixmap(const QString& resource) {
  const QString path = GetExistingImagePath(resource.arg(GetImageFileSuffix()));
  if (path.isEmpty())
    return QPixmap();
  const int side = UIScaled(32);
  const std::unique_ptr<QPixmap> pixmap = LoadPixmap(path, side, side);
  return pixmap ? *pixmap : QPixmap();
}

QImage AnnotationCursors::Picture(const QString& resource) { return ToolPixmap(resource).toImage(); }

QCursor AnnotationCursors::Centred(const QString& resource, Qt::CursorShape fallback) {
  const QPixmap pixmap = ToolPixmap(resource);
  if (pixmap.isNull())
    return QCursor(fallback);
  // The toolkit's own hot spot for a picture: its centre.
  return QCursor(pixmap);
}

QCursor AnnotationCursors::Rotate() { return Centred(":/Images/Cursors/Rotate-cursor.%1", Qt::PointingHandCursor); }

// The eraser's drawing puts the middle of its rubbing face on the centre.
QCursor AnnotationCursors::Erase() {
  return Centred(":/Images/Cursors/Erase-annotations-cursor.%1", Qt::ForbiddenCursor);
}

} // namespace Vyk
} // namespace Brevanteclor
