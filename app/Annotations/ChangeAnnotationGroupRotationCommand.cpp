#include "app/Annotations/ChangeAnnotationGroupRotationCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/WatermarkAnnotationViewItem.h"
#include "app/Annotations/WatermarkGroupSteps.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationGroupRotationCommand::ChangeAnnotationGroupRotationCommand(MainDocView* view, quint32 pageNo,
                                                                           double angle,
                                                                           WatermarkAnnotationViewItem* item,
                                                                           AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, view), m_pageNo(pageNo), m_angle(angle),
      m_item(item), m_annotation(item->GetAnnotation()),
      m_page(controller->GetDocument() ? controller->GetDocument()->GetPdfPage(pageNo) : nullptr),
      m_controller(controller) {}

void ChangeAnnotationGroupRotationCommand::FirstTimeRedoAction() {
  const QVector<AnnotationPtr> group = WatermarkGroupSteps::Group(m_controller, m_annotation->GetName());
  if (m_annotation->GetType() == ANNOTATION_WATERMARK) {
    for (const AnnotationPtr& member : group) {
      if (auto watermark = std::dynamic_pointer_cast<WatermarkAnnotation>(member))
        watermark->SetRotate(watermark->GetRotate() + m_angle);
      AnnotationCommandSteps::RefreshItem(m_controller, member, true);
    }
  }
  m_item = nullptr;
}

void ChangeAnnotationGroupRotationCommand::Refresh() {
  if (m_annotation->GetType() == ANNOTATION_WATERMARK)
    WatermarkGroupSteps::RefreshItems(m_controller, WatermarkGroupSteps::Group(m_controller, m_annotation->GetName()));
}

bool ChangeAnnotationGroupRotationCommand::CheckSignedDocEditingAllowance() {
  if (SignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance())
    return true;
  Refresh();
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
