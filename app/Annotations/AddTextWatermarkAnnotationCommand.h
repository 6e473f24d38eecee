#pragma once
// Places a text watermark on every page of a range as one group: one
// watermark per page, all with one new name (a version-4 UUID). The angle is
// counter-clockwise, as the user gives it; the library turns clockwise.
#include "app/Annotations/Annotation.h"
#include "app/Main/UndoCommand.h"

#include <QColor>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;

class AddTextWatermarkAnnotationCommand : public SignedDocChangeStateUndoCommand {
public:
  AddTextWatermarkAnnotationCommand(quint32 firstPage, quint32 lastPage, const QString& text, int standardFont,
                                    double fontSize, const QColor& color, double opacity,
                                    double counterClockwiseDegrees, AnnotationController* controller);
  void FirstTimeRedoAction() override;
  void UndoAction() override;
  void RedoAction() override;

  const QString& GetName() const { return m_name; }
  const QVector<AnnotationPtr>& GetGroup() const { return m_group; }
  // The unturned box of the text, centred on the page.
  static RectAUS CentredBox(double pageWidth, double pageHeight, const QString& text, double fontSize);

private:
  quint32 m_firstPage;
  quint32 m_lastPage;
  QString m_text;
  int m_font;
  double m_fontSize;
  QColor m_color;
  double m_opacity;
  double m_angle;
  AnnotationController* m_controller;
  QString m_name;
  QVector<AnnotationPtr> m_group;
};

} // namespace Vyk
} // namespace Brevanteclor
