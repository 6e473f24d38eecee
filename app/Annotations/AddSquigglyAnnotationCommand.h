#pragma once
// Marks the text under the dragged rectangle with a squiggly; always coloured.
#include "app/Annotations/AddAnnotationCommand.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

class AddSquigglyAnnotationCommand : public AddAnnotationCommand {
public:
  AddSquigglyAnnotationCommand(quint32 pageNo, const RectAUS& rect, const QColor& color, double opacity,
                               AnnotationController* controller);

protected:
  AnnotationPtr Create(const PdfPage& page) override;
  void Style(const AnnotationPtr& annotation) override;

private:
};

} // namespace Vyk
} // namespace Brevanteclor
