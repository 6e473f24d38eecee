/*
 * Keeps an address and a map flag beside the shared link settings and gives both to the page when
 * the link is created.
 */
#include "app/Annotations/AddLinkGoToUriAnnotationCommand.h"

#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

AddLinkGoToUriAnnotationCommand::AddLinkGoToUriAnnotationCommand(quint32 pageNo, const RectAUS& rect, bool transparent,
                                                                 const QColor& color, double opacity,
                                                                 const QString& uri, bool isMap,
                                                                 AnnotationController* controller)
    : AddLinkAnnotationCommand(pageNo, rect, transparent, color, opacity, controller), m_uri(uri), m_isMap(isMap) {}

// The address goes to the page exactly as the constructor received it; nothing here checks or
// completes it.
AnnotationPtr AddLinkGoToUriAnnotationCommand::Create(const PdfPage& page) {
  return page.AddGoToUriLinkAnnotation(m_rect, m_uri, m_isMap, nullptr);
}

} // namespace Vyk
} // namespace Brevanteclor
