#pragma once
// Places a stamp of the chosen type over the dragged rectangle.
#include "app/Annotations/AddAnnotationCommand.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

class AddStampAnnotationCommand : public AddAnnotationCommand {
public:
  AddStampAnnotationCommand(quint32 pageNo, const RectAUS& rect, int stampType, double opacity,
                            AnnotationController* controller);

protected:
  AnnotationPtr Create(const PdfPage& page) override;
  void Style(const AnnotationPtr& annotation) override;

private:
  int m_stampType;
};

} // namespace Vyk
} // namespace Brevanteclor
