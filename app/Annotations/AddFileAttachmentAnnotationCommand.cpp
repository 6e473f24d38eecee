/*
 * Builds a file attachment at a clicked point. The constructor turns the point into a square for
 * the base command, Create hands that square, the path and the icon to the page, and Style
 * finishes the new annotation.
 */
#include "app/Annotations/AddFileAttachmentAnnotationCommand.h"

#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

AddFileAttachmentAnnotationCommand::AddFileAttachmentAnnotationCommand(quint32 pageNo, double x, double y,
                                                                       const QString& path, const QString& icon,
                                                                       const QColor& color, bool transparent,
                                                                       double opacity, AnnotationController* controller)
    : AddAnnotationCommand(pageNo, SquareAround(x, y), color, transparent, opacity, controller), m_x(x), m_y(y),
      m_path(path), m_icon(icon) {}

AnnotationPtr AddFileAttachmentAnnotationCommand::Create(const PdfPage& page) {
  return page.AddFileAttachmentAnnotation(m_rect, m_path, QString(), m_icon, nullptr);
}

void AddFileAttachmentAnnotationCommand::Style(const AnnotationPtr& annotation) {
  // Sets the click square again after creation, whatever box the page gave the annotation, and
  // before the base styling runs on it.
  annotation->SetBoundingRect(SquareAround(m_x, m_y));
  AddAnnotationCommand::Style(annotation);
}

} // namespace Vyk
} // namespace Brevanteclor
