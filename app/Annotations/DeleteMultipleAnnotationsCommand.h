#pragma once
// Deletes several selected annotations as one step. Within a page the
// annotations go from the highest index down, so that the keys of those still
// to delete stay valid; undo brings back their items (each where its page
// lists it) and comments.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainDocView;

class DeleteMultipleAnnotationsCommand : public SignedDocChangeStateUndoCommand {
public:
  DeleteMultipleAnnotationsCommand(MainDocView* view, const QVector<AnnotationPtr>& annotations,
                                   AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override;
  void RedoAction() override;

private:
  struct Entry {
    AnnotationInfo key;
    AnnotationPtr annotation;
  };
  void Remove();

  // In deletion order: by page, highest index first.
  QVector<Entry> m_entries;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor
