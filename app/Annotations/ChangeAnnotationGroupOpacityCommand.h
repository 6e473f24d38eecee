#pragma once
// Gives every watermark of a group a new opacity.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainDocView;

class ChangeAnnotationGroupOpacityCommand : public SignedDocChangeStateUndoCommand {
public:
  ChangeAnnotationGroupOpacityCommand(MainDocView* view, const QString& name, double opacity,
                                      AnnotationController* controller);
  void FirstTimeRedoAction() override { ApplyToGroup(true); }
  void UndoAction() override { ApplyToGroup(false); }
  void RedoAction() override { ApplyToGroup(false); }
  bool CheckSignedDocEditingAllowance() override;

private:
  void ApplyToGroup(bool apply);

  QString m_name;
  QVector<AnnotationPtr> m_group;
  double m_opacity;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor
