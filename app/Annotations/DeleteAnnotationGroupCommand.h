#pragma once
// Deletes every watermark of a group; the comments panel shows the group as one comment.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainDocView;
class WatermarkAnnotationViewItem;

class DeleteAnnotationGroupCommand : public SignedDocChangeStateUndoCommand {
public:
  // From a watermark's item: its annotation names the group and gives the
  // page and rectangle the view comes back to.
  DeleteAnnotationGroupCommand(WatermarkAnnotationViewItem* item, MainDocView* view, AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override;
  void RedoAction() override;

private:
  QString m_name;
  quint32 m_pageNo;
  RectAUS m_rect;
  QVector<AnnotationPtr> m_group;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor
