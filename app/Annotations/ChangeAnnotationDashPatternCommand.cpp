#include "app/Annotations/ChangeAnnotationDashPatternCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationDashPatternCommand::ChangeAnnotationDashPatternCommand(const QVector<AnnotationViewItem*>& items,
                                                                       MainDocView* view,
                                                                       AnnotationController* controller,
                                                                       const DashPattern& pattern)
    : ChangeAnnotationBaseCommand(items, view, controller), m_value(pattern) {}

void ChangeAnnotationDashPatternCommand::FirstTimeRedoAction() {
  for (const AnnotationPtr& annotation : m_annotations) {
    const int type = annotation->GetType();
    if (type == ANNOTATION_UNDERLINE || type == ANNOTATION_STRIKEOUT || type == ANNOTATION_LINK)
      annotation->SetBorderDashPattern(m_value);
    else
      VYK_LOG << "Not [yet] supported type: " + IntToQString(type);
  }
  ChangeAnnotationBaseCommand::FirstTimeRedoAction();
}

} // namespace Vyk
} // namespace Brevanteclor
