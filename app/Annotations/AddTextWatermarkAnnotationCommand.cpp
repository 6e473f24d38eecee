#include "app/Annotations/AddTextWatermarkAnnotationCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/WatermarkAnnotation.h"
#include "app/Common/ErrorTexts.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocFont.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfStdFont.h"
#include "app/Wrappers/PdfSysFont.h"
#include "common/Errors.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Watermark.h"

namespace Brevanteclor {
namespace Vyk {

AddTextWatermarkAnnotationCommand::AddTextWatermarkAnnotationCommand(
    const QString& text, Qt::AlignmentFlag alignment, double lineSpacing, const std::shared_ptr<const PdfFont>& font,
    double fontSize, const QColor& color, double opacity, double counterClockwiseDegrees, double marginRatio,
    int anchor, quint32 firstPage, quint32 lastPage, AnnotationController* controller, const std::wstring& groupName)
    : AddWatermarkGroupCommand(opacity, counterClockwiseDegrees, anchor, marginRatio, firstPage, lastPage, controller,
                               groupName),
      m_text(text), m_alignment(alignment), m_lineSpacing(lineSpacing), m_font(font), m_fontSize(fontSize),
      m_color(color) {}

std::shared_ptr<const PdfDocFont> AddTextWatermarkAnnotationCommand::FontInDocument() {
  if (!m_font)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  PdfDocFont::ConstPtr inDocument;
  QString name;
  bool added = false;
  switch (m_font->GetKind()) {
  case PdfFont::SystemFont: {
    const auto& system = static_cast<const PdfSysFont&>(*m_font);
    GetDocument()->AddSystemFont(system.GetUtf8Name(), system.GetWideName(), name, inDocument, added, nullptr);
    break;
  }
  case PdfFont::StandardFont:
    GetDocument()->AddStandardFont(static_cast<const PdfStdFont&>(*m_font).GetStandardFont(), name, inDocument,
                                   added, nullptr);
    break;
  case PdfFont::DocumentFont: inDocument = std::static_pointer_cast<const PdfDocFont>(m_font); break;
  }
  // The font is a change the commands above this one never saw: their
  // snapshots would undo it away.
  if (added && Controller()->GetUndoStack())
    Controller()->GetUndoStack()->DropRedoCommands();
  if (!inDocument || !inDocument->GetFont())
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  return inDocument;
}

void AddTextWatermarkAnnotationCommand::FirstTimeRedoAction() {
  CheckPlacement();
  if (m_text.isEmpty() || !(m_fontSize > 0 && m_fontSize <= 10000))
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  const PdfDocFont::ConstPtr font = FontInDocument();
  // Measured by the font program that draws it: the saved appearance is
  // fitted into the box, so a box of another shape would stretch the text.
  double w = 0, h = 0;
  {
    PdfDocument::NativeAccess lock(GetDocument());
    MUZ::DAL::MeasureWatermarkText(m_text.toStdWString(), font->GetFont(), m_fontSize, m_lineSpacing, w, h);
  }
  // Both sides by one factor: the text keeps its shape, only larger.
  w *= SizeFactor();
  h *= SizeFactor();
  PlaceGroup([&](const PdfPagePtr& page) {
    const double unit = page->GetSaneUserUnit();
    return page->AddTextWatermarkAnnotation(TurnedBoxOn(*page, w * unit, h * unit), m_text, font, m_fontSize, m_color,
                                            m_alignment, m_lineSpacing, AngleOn(*page), GroupName(), nullptr);
  });
}

} // namespace Vyk
} // namespace Brevanteclor
