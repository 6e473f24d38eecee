#pragma once
// Moves the annotations of a dragged group of items, each by the same
// distance. Undo and redo put every item back at its annotation's rectangle,
// so the items follow the document both ways.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;

class MoveMultipleAnnotationsCommand : public SignedDocChangeStateUndoCommand {
public:
  MoveMultipleAnnotationsCommand(MainDocView* view, const QVector<AnnotationInfo>& keys, const OffsetAUS& offset,
                                 AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override;
  void RedoAction() override;

private:
  void Refresh();

  QVector<AnnotationInfo> m_keys;
  OffsetAUS m_offset;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor
