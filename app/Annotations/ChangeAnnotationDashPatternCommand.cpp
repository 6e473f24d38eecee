#include "app/Annotations/ChangeAnnotationDashPatternCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationDashPatternCommand::ChangeAnnotationDashPatternCommand(const QVector<AnnotationViewItem*>& items,
                                                                       AnnotationController* controller,
                                                                       const DashPattern& pattern)
    : ChangeAnnotationBaseCommand(items, controller), m_value(pattern) {}

void ChangeAnnotationDashPatternCommand::Apply(const AnnotationPtr& annotation) {
  const int type = annotation->GetType();
  if (type == ANNOTATION_UNDERLINE || type == ANNOTATION_STRIKEOUT || type == ANNOTATION_LINK)
    annotation->SetBorderDashPattern(m_value);
  else
    VYK_LOG << "Not [yet] supported type: " + IntToQString(type);
}

} // namespace Vyk
} // namespace Brevanteclor
