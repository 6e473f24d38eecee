/*
 * Takes the watermarks that share a group name off their pages and drops the group from the
 * document, and reverses both on undo. Each run forward looks the members up by name and keeps
 * them in m_group, the list that undo hands back to the document. Only the first run deletes the
 * annotations themselves. The panel is told of the first member alone, as it has one comment for
 * the whole group.
 */
#include "app/Annotations/DeleteAnnotationGroupCommand.h"

#include "app/Annotations/WatermarkAnnotationViewItem.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/WatermarkGroupSteps.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {

DeleteAnnotationGroupCommand::DeleteAnnotationGroupCommand(WatermarkAnnotationViewItem* item, MainDocView* view,
                                                           AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, view),
      m_name(item->GetAnnotation()->GetName()), m_pageNo(item->GetAnnotation()->GetPageNo()),
      m_rect(item->GetAnnotation()->GetBoundingRect()), m_controller(controller) {}

void DeleteAnnotationGroupCommand::FirstTimeRedoAction() {
  m_group = WatermarkGroupSteps::Group(m_controller, m_name);
  for (const AnnotationPtr& member : m_group) {
    // Read before Delete, so that the page can still be drawn again once the member is gone.
    const quint32 pageNo = member->GetPageNo();
    member->Delete();
    m_controller->RemoveAnnotationViewItem(member);
    m_controller->RenderPage(pageNo);
  }
  // The lookup may give no members, and first() must not be called on an empty QVector.
  if (!m_group.isEmpty())
    m_controller->OnPDFRootAnnotationRemoved(m_group.first());
  m_controller->GetDocument()->RemoveAnnotationGroup(m_name);
}

void DeleteAnnotationGroupCommand::UndoAction() {
  m_controller->GetDocument()->SetAnnotationGroup(m_name, m_group);
  for (const AnnotationPtr& member : m_group) {
    m_controller->AddAnnotationViewItem(member, -1);
    m_controller->RenderPage(member->GetPageNo());
  }
  // The -1 appends the comment, as the command keeps no earlier place for it.
  if (!m_group.isEmpty())
    m_controller->OnPDFRootAnnotationAdded(m_group.first(), -1);
  AnnotationCommandSteps::ScrollToCentre(m_controller, m_pageNo, m_rect);
}

void DeleteAnnotationGroupCommand::RedoAction() {
  m_group = WatermarkGroupSteps::Group(m_controller, m_name);
  for (const AnnotationPtr& member : m_group) {
    m_controller->RemoveAnnotationViewItem(member);
    m_controller->RenderPage(member->GetPageNo());
  }
  m_controller->GetDocument()->RemoveAnnotationGroup(m_name);
  if (!m_group.isEmpty())
    m_controller->OnPDFRootAnnotationRemoved(m_group.first());
  AnnotationCommandSteps::ScrollToCentre(m_controller, m_pageNo, m_rect);
}

} // namespace Vyk
} // namespace Brevanteclor
