/*
 * Keeps a destination page, fit and zoom beside the shared link settings, and hands them to the
 * page when the link is created.
 */
#include "app/Annotations/AddLinkGoToPageAnnotationCommand.h"

#include "app/Annotations/AnnotationKinds.h"

namespace Brevanteclor {
namespace Vyk {

AddLinkGoToPageAnnotationCommand::AddLinkGoToPageAnnotationCommand(quint32 pageNo, const RectAUS& rect,
                                                                   bool transparent, const QColor& color,
                                                                   double opacity, quint32 destinationPage, int fitting,
                                                                   double zoom, AnnotationController* controller)
    : AddLinkAnnotationCommand(pageNo, rect, transparent, color, opacity, controller), m_destinationPage(destinationPage),
      m_fitting(fitting), m_zoom(zoom) {}

// The fit is stored as a plain int and cast here without a range check, so callers must pass a
// DestinationFitType value. The zoom is passed whatever the fit is.
AnnotationPtr AddLinkGoToPageAnnotationCommand::Create(const PdfPage& page) {
  return page.AddGoToPageLinkAnnotation(m_rect, m_destinationPage, static_cast<DestinationFitType>(m_fitting), RectAUS(),
                                        m_zoom, nullptr);
}

} // namespace Vyk
} // namespace Brevanteclor
