/*
 * Asks the page for a stamp of a given type and styles nothing but its opacity.
 */
#include "app/Annotations/AddStampAnnotationCommand.h"

#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

// The empty colour and the true flag just fill the base's parameters; Style does not use them.
AddStampAnnotationCommand::AddStampAnnotationCommand(quint32 pageNo, const RectAUS& rect, int stampType, double opacity,
                                                     AnnotationController* controller)
    : AddAnnotationCommand(pageNo, rect, QColor(), true, opacity, controller), m_stampType(stampType) {}

AnnotationPtr AddStampAnnotationCommand::Create(const PdfPage& page) {
  // Unchecked cast: callers must pass a STAMP_TYPE value.
  return page.AddStampAnnotation(m_rect, static_cast<STAMP_TYPE>(m_stampType), nullptr);
}

void AddStampAnnotationCommand::Style(const AnnotationPtr& annotation) { annotation->SetOpacity(m_opacity); }

} // namespace Vyk
} // namespace Brevanteclor
