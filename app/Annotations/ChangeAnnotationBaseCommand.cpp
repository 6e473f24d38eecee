#include "app/Annotations/ChangeAnnotationBaseCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"
#include "app/Common/LogStream.h"

namespace Brevanteclor {
namespace Vyk {

ChangeAnnotationBaseCommand::ChangeAnnotationBaseCommand(const QVector<AnnotationViewItem*>& items, MainDocView* view,
                                                         AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(AnnotationCommandSteps::DocumentOf(view, controller), nullptr, view),
      m_items(items), m_controller(controller) {
  for (AnnotationViewItem* item : items)
    m_annotations.append(item->GetAnnotation());
}

void ChangeAnnotationBaseCommand::FirstTimeRedoAction() {
  for (AnnotationViewItem* item : m_items)
    Repaint(item);
}

void ChangeAnnotationBaseCommand::UpdateViewItems() {
  for (const AnnotationPtr& annotation : m_annotations) {
    AnnotationViewItem* item = m_controller->FindAnnotationViewItem(annotation);
    if (!item) {
      VYK_LOG << "What?";
      continue;
    }
    Repaint(item);
    m_items.append(item);
  }
}

void ChangeAnnotationBaseCommand::Repaint(AnnotationViewItem* item) {
  item->UpdateBackgroundImages();
  if (PopUpAnnotationViewItem* popUp = PopUpAnnotationViewItem::Find(item->GetPageItem(), item->GetAnnotation()))
    popUp->update();
}

void ChangeAnnotationBaseCommand::Refresh() {
  m_items.clear();
  UpdateViewItems();
  if (!m_annotations.isEmpty())
    AnnotationCommandSteps::RenderIfOtherPage(m_controller, m_annotations.last()->GetPageNo());
  m_controller->SelectItems(m_items);
}

} // namespace Vyk
} // namespace Brevanteclor
