#include "app/Annotations/ChangeAnnotationGroupOpacityCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/WatermarkGroupSteps.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationGroupOpacityCommand::ChangeAnnotationGroupOpacityCommand(MainDocView* view, const QString& name,
                                                                         double opacity,
                                                                         AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, view), m_name(name), m_opacity(opacity),
      m_controller(controller) {}

void ChangeAnnotationGroupOpacityCommand::ApplyToGroup(bool apply) {
  m_group = WatermarkGroupSteps::Group(m_controller, m_name);
  for (const AnnotationPtr& member : m_group) {
    if (apply)
      member->SetOpacity(m_opacity);
    if (AnnotationViewItem* item = m_controller->FindAnnotationViewItem(member))
      item->UpdateBackgroundImages();
  }
}

bool ChangeAnnotationGroupOpacityCommand::CheckSignedDocEditingAllowance() {
  if (SignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance())
    return true;
  QVector<AnnotationViewItem*> items;
  for (const AnnotationPtr& member : WatermarkGroupSteps::Group(m_controller, m_name)) {
    AnnotationViewItem* item = m_controller->FindAnnotationViewItem(member);
    if (!item) {
      VYK_LOG << "What?";
      continue;
    }
    item->UpdateBackgroundImages();
    items.append(item);
  }
  m_controller->SelectItems(items);
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
