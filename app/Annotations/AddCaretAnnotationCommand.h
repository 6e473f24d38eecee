#pragma once
// Places a caret: a 20-point square centred on the click.
#include "app/Annotations/AddAnnotationCommand.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

class AddCaretAnnotationCommand : public AddAnnotationCommand {
public:
  AddCaretAnnotationCommand(quint32 pageNo, double x, double y, const QColor& color, bool transparent, double opacity,
                            AnnotationController* controller);

protected:
  AnnotationPtr Create(const PdfPage& page) override;

private:
};

} // namespace Vyk
} // namespace Brevanteclor
