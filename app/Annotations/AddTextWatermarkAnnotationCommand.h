#pragma once
// Places a text watermark on every page of a range as one group: one
// watermark per page, all under one name, anchored and turned as the
// watermark dialog shows it, in the chosen system font, which is embedded in
// the document. The angle is counter-clockwise, as the user gives it.
#include "app/Annotations/Annotation.h"
#include "app/Dialogs/AddWatermarkDialog.h"
#include "app/Main/UndoCommand.h"
#include "app/Wrappers/PdfFont.h"

#include <QColor>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <string>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class MainDocView;

class AddTextWatermarkAnnotationCommand : public SignedDocChangeStateUndoCommand {
public:
  // text: lines separated by "\n"; alignment: Qt::AlignLeft, Qt::AlignHCenter
  // or Qt::AlignRight; groupName: a version-4 UUID made by the caller;
  // marginRatio: of the page's narrower side.
  AddTextWatermarkAnnotationCommand(MainDocView* view, const QString& text, Qt::AlignmentFlag alignment,
                                    double lineSpacing, const PdfFont::ConstPtr& font, double fontSize,
                                    const QColor& color, const std::wstring& groupName, double opacity,
                                    double rotationAngle, AddWatermarkDialog::Anchor anchor, double marginRatio,
                                    quint32 firstPage, quint32 lastPage, AnnotationController* controller);

protected:
  void UndoAction() override;
  void FirstTimeRedoAction() override;
  void RedoAction() override;

private:
  QString m_text;
  Qt::AlignmentFlag m_alignment;
  double m_lineSpacing;
  PdfFont::ConstPtr m_font;
  double m_fontSize;
  QColor m_color;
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
