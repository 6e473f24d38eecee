#include "app/Annotations/AnnotationCursors.h"

#include "app/Common/UIHelpers.h"

#include <QImageReader>
#include <QPixmap>

namespace Brevanteclor {
namespace Vyk {

QImage AnnotationCursors::Picture(const QString& name) {
  const int side = UIScaled(32);
  QImageReader reader(QString(":/Images/Cursors/%1.svg").arg(name));
  // Vector artwork is drawn at the size asked, sharp at every scale.
  reader.setScaledSize(QSize(side, side));
  return reader.read();
}

QCursor AnnotationCursors::Rotate() {
  const QImage picture = Picture("Rotate-cursor");
  if (picture.isNull())
    return QCursor(Qt::PointingHandCursor);
  return QCursor(QPixmap::fromImage(picture), picture.width() / 2, picture.height() / 2);
}

QCursor AnnotationCursors::Erase() {
  const QImage picture = Picture("Erase-annotations-cursor");
  if (picture.isNull())
    return QCursor(Qt::ForbiddenCursor);
  // The eraser's tip, its lower left corner, is the hot spot.
  return QCursor(QPixmap::fromImage(picture), picture.width() * 4 / 32, picture.height() * 22 / 32);
}

} // namespace Vyk
} // namespace Brevanteclor
