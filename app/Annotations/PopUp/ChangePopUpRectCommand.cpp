#include "app/Annotations/PopUp/ChangePopUpRectCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/MarkupAnnotation.h"
#include "app/Annotations/PopUp/PopUpAnnotation.h"
#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"
#include "app/Common/ErrorTexts.h"

namespace Brevanteclor {
namespace Vyk {

ChangePopUpRectCommand::ChangePopUpRectCommand(quint32 pageNo, const RectAUS& before, const RectAUS& after,
                                               const AnnotationPtr& parent, AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, controller->GetView()), m_pageNo(pageNo),
      m_before(before), m_after(after), m_parent(parent), m_controller(controller) {}

void ChangePopUpRectCommand::FirstTimeRedoAction() {
  PopUpAnnotationPtr popUp = m_parent->GetPopUpAnnotation();
  if (!popUp)
    if (auto markup = std::dynamic_pointer_cast<MarkupAnnotation>(m_parent))
      popUp = markup->AddPopup();
  // Without the pop-up annotation the place could not be kept: the step
  // fails and is rolled back rather than moving only the window.
  if (!popUp)
    throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__);
  popUp->SetBoundingRect(m_after);
  PlaceWindow(m_after);
}

void ChangePopUpRectCommand::PlaceWindow(const RectAUS& rect) {
  // The window open now, which may not be the one that was dragged.
  AnnotationViewItem* owner = m_controller->FindAnnotationViewItem(m_parent);
  if (PopUpAnnotationViewItem* window =
          owner ? PopUpAnnotationViewItem::Find(owner->GetPageItem(), m_parent) : nullptr)
    window->SetBorderRect(rect);
}

} // namespace Vyk
} // namespace Brevanteclor
