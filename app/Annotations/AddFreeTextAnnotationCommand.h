#pragma once
// Places a free text: a 20-point square whose lower-left corner is the click.
#include "app/Annotations/AddAnnotationCommand.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

class AddFreeTextAnnotationCommand : public AddAnnotationCommand {
public:
  AddFreeTextAnnotationCommand(quint32 pageNo, double x, double y, const QColor& color, bool transparent,
                               double opacity, AnnotationController* controller);

protected:
  AnnotationPtr Create(const PdfPage& page) override;

private:
};

} // namespace Vyk
} // namespace Brevanteclor
