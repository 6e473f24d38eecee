#pragma once
// Marks the text under the dragged rectangle with a strikeout; always coloured.
#include "app/Annotations/AddAnnotationCommand.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

class AddStrikeOutAnnotationCommand : public AddAnnotationCommand {
public:
  AddStrikeOutAnnotationCommand(quint32 pageNo, const RectAUS& rect, const QColor& color, double opacity,
                                AnnotationController* controller);

protected:
  AnnotationPtr Create(const PdfPage& page) override;
  void Style(const AnnotationPtr& annotation) override;

private:
};

} // namespace Vyk
} // namespace Brevanteclor
