#include "app/Annotations/MoveAnnotationCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

MoveAnnotationCommand::MoveAnnotationCommand(MainDocView* view, quint32 pageNo, const OffsetAUS& offset,
                                             AnnotationViewItem* item, const AnnotationPtr& annotation,
                                             const PdfPagePtr& page, AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(AnnotationCommandSteps::DocumentOf(view, controller), nullptr, view),
      m_pageNo(pageNo), m_offset(offset), m_item(item), m_annotation(annotation), m_page(page),
      m_controller(controller) {}

void MoveAnnotationCommand::FirstTimeRedoAction() {
  m_annotation->Move(m_offset);
  if (m_item)
    m_item->SetBoundingRect(m_annotation->GetBoundingRect());
  m_item = nullptr;
}

void MoveAnnotationCommand::Refresh() {
  AnnotationCommandSteps::RenderIfOtherPage(m_controller, m_pageNo);
  AnnotationCommandSteps::ScrollToCentre(m_controller, m_pageNo, m_annotation->GetBoundingRect());
  m_item = AnnotationCommandSteps::RefreshItem(m_controller, m_annotation, false);
  m_controller->SelectParticularAnnotation(m_annotation, true);
}

bool MoveAnnotationCommand::CheckSignedDocEditingAllowance() {
  if (SignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance())
    return true;
  m_item = AnnotationCommandSteps::RefreshItem(m_controller, m_annotation, false);
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
