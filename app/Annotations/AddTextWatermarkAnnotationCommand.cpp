/*
 * Puts a text on a range of pages as a named watermark group. The first run checks the input, adds
 * the system font to the document, measures the text with that font, then creates one annotation
 * per page in a box fitted to the measured size. The annotations stay in m_annotations, so undo
 * and redo hide and show the same ones without embedding or measuring again.
 */
#include "app/Annotations/AddTextWatermarkAnnotationCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/WatermarkAnnotation.h"
#include "app/Annotations/WatermarkPlacement.h"
#include "app/Common/ErrorTexts.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocFont.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "app/Wrappers/PdfSysFont.h"
#include "common/Errors.h"
#include "pdf/dal/annotations/Watermark.h"

#include <QSizeF>

namespace Brevanteclor {
namespace Vyk {

AddTextWatermarkAnnotationCommand::AddTextWatermarkAnnotationCommand(
    MainDocView* view, const QString& text, Qt::AlignmentFlag alignment, double lineSpacing,
    const PdfFont::ConstPtr& font, double fontSize, const QColor& color, const std::wstring& groupName, double opacity,
    double rotationAngle, AddWatermarkDialog::Anchor anchor, double marginRatio, quint32 firstPage, quint32 lastPage,
    AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(AnnotationCommandSteps::DocumentOf(view, controller), nullptr, view),
      m_text(text), m_alignment(alignment), m_lineSpacing(lineSpacing), m_font(font), m_fontSize(fontSize),
      m_color(color), m_groupName(groupName), m_opacity(opacity), m_rotationAngle(rotationAngle), m_anchor(anchor),
      m_marginRatio(marginRatio), m_firstPage(firstPage), m_lastPage(lastPage), m_controller(controller) {}

void AddTextWatermarkAnnotationCommand::FirstTimeRedoAction() {
  WatermarkPlacement::CheckRange(*GetDocument(), m_firstPage, m_lastPage, m_rotationAngle, m_marginRatio, m_anchor);
  // The dialog offers installed fonts only.
  if (!m_font || m_font->GetKind() != PdfFont::SystemFont || !(m_fontSize > 0 && m_fontSize <= 10000))
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  // The static_cast relies on the kind check above. That check also refuses a NaN font size,
  // because its comparisons are negated as a whole.
  const auto& system = static_cast<const PdfSysFont&>(*m_font);
  QString name;
  PdfDocFont::ConstPtr font;
  bool added = false;
  // Fills font with the document's own copy, used from here on for measuring and drawing, and sets
  // added if the document gained a new font.
  GetDocument()->AddSystemFont(system.GetUtf8Name(), system.GetWideName(), name, font, added, nullptr);
  // The font is a change the commands above this one never saw: their
  // snapshots would undo it away.
  if (added && m_controller->GetUndoStack())
    m_controller->GetUndoStack()->DropRedoCommands();
  if (!font || !font->GetFont())
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  // Measured by the font program that draws it: the saved appearance is
  // fitted into the box, so a box of another shape would stretch the text.
  double w = 0, h = 0;
  {
    // Held while the native font is measured; the braces release it before the page calls below.
    PdfDocument::NativeAccess lock(GetDocument());
    MUZ::DAL::MeasureWatermarkText(m_text.toStdWString(), font->GetFont(), m_fontSize, m_lineSpacing, w, h);
  }
  const double factor = WatermarkPlacement::ContentScale();
  // Scales the measured size, not the font size: 200 by 40 at a factor of 1.5 gives a box content
  // of 300 by 60, while m_fontSize goes to the page unchanged.
  w *= factor;
  h *= factor;
  m_annotations.clear();
  for (quint32 pageNo = m_firstPage; pageNo <= m_lastPage; ++pageNo) {
    const PdfPagePtr page = GetDocument()->GetPdfPage(pageNo);
    const SizeAUS pageSize = page->GetSize();
    // Depends on the size of this page, so it cannot be moved out of the loop.
    const RectAUS box = WatermarkPlacement::TurnedBox(m_anchor, QSizeF(pageSize.width, pageSize.height), m_marginRatio,
                                                      m_rotationAngle, w, h);
    // The box already encloses the turned text; the angle is passed separately, adjusted for the
    // page's own rotation.
    const AnnotationPtr annotation = page->AddTextWatermarkAnnotation(
        box, m_text, font, m_fontSize, m_color, m_alignment, m_lineSpacing,
        WatermarkPlacement::PageAngle(m_rotationAngle, page->GetRotation().degrees), m_groupName, nullptr);
    annotation->SetOpacity(m_opacity);
    m_annotations.append(annotation);
    m_controller->AddAnnotationViewItem(annotation, -1);
  }
  // Comes after the loop because it needs the complete list of annotations.
  WatermarkPlacement::ShowGroup(*m_controller, *GetDocument(), m_groupName, m_annotations, true, false);
}

void AddTextWatermarkAnnotationCommand::UndoAction() {
  WatermarkPlacement::HideGroup(*m_controller, *GetDocument(), m_groupName, m_annotations);
}

// The flags are the reverse of those in the first run, which had added the view items itself.
void AddTextWatermarkAnnotationCommand::RedoAction() {
  WatermarkPlacement::ShowGroup(*m_controller, *GetDocument(), m_groupName, m_annotations, false, true);
}

} // namespace Vyk
} // namespace Brevanteclor
