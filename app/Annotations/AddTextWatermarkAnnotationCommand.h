#pragma once
// Places a text watermark on every page of a range as one group: one
// watermark per page, all under one name (a version-4 UUID). Each page's
// watermark is anchored and turned as the watermark dialog shows it, in the
// chosen font, which is embedded in the document. The angle is
// counter-clockwise, as the user gives it.
#include "app/Annotations/AddWatermarkGroupCommand.h"

#include <QColor>
#include <QString>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace Vyk {

class PdfDocFont;
class PdfFont;

class AddTextWatermarkAnnotationCommand : public AddWatermarkGroupCommand {
public:
  // alignment: Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight; anchor:
  // the dialog's 0 to 8; marginRatio: of the page's narrower side. An empty
  // groupName is made here.
  AddTextWatermarkAnnotationCommand(const QString& text, Qt::AlignmentFlag alignment, double lineSpacing,
                                    const std::shared_ptr<const PdfFont>& font, double fontSize, const QColor& color,
                                    double opacity, double counterClockwiseDegrees, double marginRatio, int anchor,
                                    quint32 firstPage, quint32 lastPage, AnnotationController* controller,
                                    const std::wstring& groupName = std::wstring());
  void FirstTimeRedoAction() override;

private:
  std::shared_ptr<const PdfDocFont> FontInDocument();

  QString m_text;
  Qt::AlignmentFlag m_alignment;
  double m_lineSpacing;
  std::shared_ptr<const PdfFont> m_font;
  double m_fontSize;
  QColor m_color;
};

} // namespace Vyk
} // namespace Brevanteclor
