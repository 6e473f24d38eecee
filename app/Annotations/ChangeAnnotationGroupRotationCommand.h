#pragma once
// Turns every watermark of a group further by an angle.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QVector>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainDocView;
class PdfPage;
class WatermarkAnnotationViewItem;

class ChangeAnnotationGroupRotationCommand : public SignedDocChangeStateUndoCommand {
public:
  // The item turned (used by the first run only) gives the annotation.
  ChangeAnnotationGroupRotationCommand(MainDocView* view, quint32 pageNo, double angle,
                                       WatermarkAnnotationViewItem* item, AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override { Refresh(); }
  void RedoAction() override { Refresh(); }
  bool CheckSignedDocEditingAllowance() override;

private:
  void Refresh();

  quint32 m_pageNo;
  double m_angle;
  WatermarkAnnotationViewItem* m_item;
  AnnotationPtr m_annotation;
  // The page's wrapper; the actions do not use it.
  std::shared_ptr<PdfPage> m_page;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor
