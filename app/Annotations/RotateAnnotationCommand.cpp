#include "app/Annotations/RotateAnnotationCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

RotateAnnotationCommand::RotateAnnotationCommand(MainDocView* view, quint32 pageNo, double angle,
                                                 StampAnnotationViewItem* item, const AnnotationPtr& annotation,
                                                 const PdfPagePtr& page, AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(AnnotationCommandSteps::DocumentOf(view, controller), nullptr, view),
      m_pageNo(pageNo), m_angle(angle), m_item(item), m_annotation(annotation), m_page(page), m_controller(controller) {
}

void RotateAnnotationCommand::FirstTimeRedoAction() {
  if (auto stamp = std::dynamic_pointer_cast<StampAnnotation>(m_annotation)) {
    stamp->SetRotate(m_angle);
    if (m_item) {
      m_item->SetBoundingRect(stamp->GetBoundingRect());
      m_item->UpdateBackgroundImages();
    }
  }
  // Later steps reach the item through the controller: it may be gone.
  m_item = nullptr;
}

void RotateAnnotationCommand::Refresh() {
  AnnotationCommandSteps::RenderIfOtherPage(m_controller, m_pageNo);
  AnnotationCommandSteps::ScrollToCentre(m_controller, m_pageNo, m_annotation->GetBoundingRect());
  if (std::dynamic_pointer_cast<StampAnnotation>(m_annotation))
    AnnotationCommandSteps::RefreshItem(m_controller, m_annotation, true);
  m_controller->SelectParticularAnnotation(m_annotation, true);
}

bool RotateAnnotationCommand::CheckSignedDocEditingAllowance() {
  if (SignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance())
    return true;
  AnnotationCommandSteps::RefreshItem(m_controller, m_annotation, false);
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
