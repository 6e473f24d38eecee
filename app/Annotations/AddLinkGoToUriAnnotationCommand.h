/*
 * Declares a link command that adds an address and a map flag to the shared link command.
 */
#pragma once
// Places a link to a web address.
#include "app/Annotations/AddLinkAnnotationCommand.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

class AddLinkGoToUriAnnotationCommand : public AddLinkAnnotationCommand {
public:
  AddLinkGoToUriAnnotationCommand(quint32 pageNo, const RectAUS& rect, bool transparent, const QColor& color,
                                  double opacity, const QString& uri, bool isMap, AnnotationController* controller);

protected:
  AnnotationPtr Create(const PdfPage& page) override;

private:
  QString m_uri;
  // In a PDF URI action, this flag asks for the click position to be added to the address.
  bool m_isMap;
};

} // namespace Vyk
} // namespace Brevanteclor
