#pragma once
// Places a sticky note: a 20-point square centred on the click, with the panel's icon.
#include "app/Annotations/AddAnnotationCommand.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

class AddStickyNoteAnnotationCommand : public AddAnnotationCommand {
public:
  AddStickyNoteAnnotationCommand(quint32 pageNo, double x, double y, const QString& icon, const QColor& color,
                                 bool transparent, double opacity, AnnotationController* controller);

protected:
  AnnotationPtr Create(const PdfPage& page) override;
  void Style(const AnnotationPtr& annotation) override;

private:
  QString m_icon;
};

} // namespace Vyk
} // namespace Brevanteclor
