#pragma once
// The base of the commands that give the selected annotations a new property
// value: the subclass's first redo writes the value into every annotation and
// ends with this one's, which repaints the items; undo and redo repaint and
// reselect the items.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class AnnotationViewItem;

class ChangeAnnotationBaseCommand : public SignedDocChangeStateUndoCommand {
public:
  ChangeAnnotationBaseCommand(const QVector<AnnotationViewItem*>& items, MainDocView* view,
                              AnnotationController* controller);

  void FirstTimeRedoAction() override;
  void UndoAction() override { Refresh(); }
  void RedoAction() override { Refresh(); }
  void UpdateViewItems();

protected:
  QVector<AnnotationPtr> m_annotations;
  QVector<AnnotationViewItem*> m_items;
  AnnotationController* m_controller;

private:
  void Refresh();
  // The item's pictures, and the frame of its open pop-up note, which is
  // drawn in the annotation's colour away from the item.
  static void Repaint(AnnotationViewItem* item);
};

} // namespace Vyk
} // namespace Brevanteclor
