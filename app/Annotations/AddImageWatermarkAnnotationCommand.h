#pragma once
// Places a picture watermark on every page of a range as one group: the
// picture is added to the document once and drawn by one watermark per
// page, all under one name, anchored and turned as the watermark dialog
// shows it. The angle is counter-clockwise.
#include "app/Annotations/Annotation.h"
#include "app/Dialogs/AddWatermarkDialog.h"
#include "app/Main/UndoCommand.h"

#include <QString>
#include <QVector>
#include <QtGlobal>
#include <string>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainDocView;

class AddImageWatermarkAnnotationCommand : public SignedDocChangeStateUndoCommand {
public:
  // scale: the picture's printed size times scale; groupName: a version-4
  // UUID made by the caller; marginRatio: of the page's narrower side.
  AddImageWatermarkAnnotationCommand(MainDocView* view, const QString& imagePath, double scale,
                                     const std::wstring& groupName, double opacity, double rotationAngle,
                                     AddWatermarkDialog::Anchor anchor, double marginRatio, quint32 firstPage,
                                     quint32 lastPage, AnnotationController* controller);

protected:
  void UndoAction() override;
  void FirstTimeRedoAction() override;
  void RedoAction() override;

private:
  QString m_imagePath;
  double m_scale;
  std::wstring m_groupName;
  double m_opacity;
  double m_rotationAngle;
  AddWatermarkDialog::Anchor m_anchor;
  double m_marginRatio;
  quint32 m_firstPage;
  quint32 m_lastPage;
  QVector<AnnotationPtr> m_annotations;
  AnnotationController* m_controller;
};

} // namespace Vyk
} // namespace Brevanteclor
