#pragma once
// Places a link to a page of the document; the destination rectangle stays empty.
#include "app/Annotations/AddLinkAnnotationCommand.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

class AddLinkGoToPageAnnotationCommand : public AddLinkAnnotationCommand {
public:
  AddLinkGoToPageAnnotationCommand(quint32 pageNo, const RectAUS& rect, bool transparent, const QColor& color,
                                   double opacity, quint32 destinationPage, int fitting, double zoom,
                                   AnnotationController* controller);

protected:
  AnnotationPtr Create(const PdfPage& page) override;

private:
  quint32 m_destinationPage;
  int m_fitting;
  double m_zoom;
};

} // namespace Vyk
} // namespace Brevanteclor
