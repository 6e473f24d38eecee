/*
 * Sorts the annotations once, then deletes, removes and restores them along that order. The first
 * run deletes every annotation before Remove takes away the items and comments; redo is Remove
 * alone. Undo walks the list backwards and restores by the keys captured in the constructor.
 */
#include "app/Annotations/DeleteMultipleAnnotationsCommand.h"
#include "app/Annotations/AnnotationViewItem.h"

#include "app/Annotations/AnnotationController.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

DeleteMultipleAnnotationsCommand::DeleteMultipleAnnotationsCommand(MainDocView* view,
                                                                   const QVector<AnnotationPtr>& annotations,
                                                                   AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, view), m_controller(controller) {
  // The keys are taken here, while every annotation still has its place, because undo needs the
  // indexes from before the deletion.
  for (const AnnotationPtr& annotation : annotations)
    m_entries.append(Entry{annotation->GetAnnotationInfo(), annotation});
  // For example, page 1 index 2, page 0 index 1 and page 0 index 4 become page 0 index 4, page 0
  // index 1, page 1 index 2. With 4 gone first, index 1 still names the same annotation.
  std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
    if (a.key.pageNo != b.key.pageNo)
      return a.key.pageNo < b.key.pageNo;
    return a.key.index > b.key.index;
  });
}

void DeleteMultipleAnnotationsCommand::Remove() {
  bool attachments = false;
  QList<AnnotationViewItem*> items;
  for (const Entry& entry : m_entries) {
    if (AnnotationViewItem* item = m_controller->FindAnnotationViewItem(entry.annotation))
      items.append(item);
    else
      // A page without items still has its comment card.
      m_controller->OnPDFRootAnnotationRemoved(entry.annotation);
    attachments = attachments || entry.key.type == ANNOTATION_FILE_ATTACHMENT;
  }
  m_controller->OnAnnotationViewItemsDeleted(items);
  // One reload after the loop serves however many attachments were among the entries.
  if (attachments)
    m_controller->ReloadAttachments();
}

void DeleteMultipleAnnotationsCommand::FirstTimeRedoAction() {
  for (const Entry& entry : m_entries)
    entry.annotation->Delete();
  Remove();
}

void DeleteMultipleAnnotationsCommand::UndoAction() {
  bool attachments = false;
  // Lowest index first, so that every item and comment goes back to its place.
  for (int i = m_entries.size() - 1; i >= 0; --i) {
    const Entry& entry = m_entries[i];
    AnnotationViewItem* item = m_controller->RestoreAnnotationViewItem(entry.key);
    // The comment is tied to the restored item's annotation when there is one; the stored
    // annotation serves where no item came back.
    m_controller->OnPDFRootAnnotationAdded(item ? item->GetAnnotation() : entry.annotation, entry.key.index);
    attachments = attachments || entry.key.type == ANNOTATION_FILE_ATTACHMENT;
  }
  if (attachments)
    m_controller->ReloadAttachments();
}

void DeleteMultipleAnnotationsCommand::RedoAction() { Remove(); }

} // namespace Vyk
} // namespace Brevanteclor
