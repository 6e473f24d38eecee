#include "app/Annotations/ChangeAnnotationFileAttachmentIconCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationFileAttachmentIconCommand::ChangeAnnotationFileAttachmentIconCommand(
    const QVector<AnnotationViewItem*>& items, MainDocView* view, AnnotationController* controller, const QString& icon)
    : ChangeAnnotationBaseCommand(items, view, controller), m_value(icon) {}

void ChangeAnnotationFileAttachmentIconCommand::FirstTimeRedoAction() {
  for (const AnnotationPtr& annotation : m_annotations) {
    if (auto attachment = std::dynamic_pointer_cast<FileAttachmentAnnotation>(annotation))
      attachment->SetIconType(m_value);
    else
      VYK_LOG << "Illegal type: " + IntToQString(annotation->GetType());
  }
  ChangeAnnotationBaseCommand::FirstTimeRedoAction();
}

} // namespace Vyk
} // namespace Brevanteclor
