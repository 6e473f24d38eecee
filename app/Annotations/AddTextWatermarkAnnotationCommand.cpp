#include "app/Annotations/AddTextWatermarkAnnotationCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/WatermarkPlacement.h"
#include "app/Common/ErrorTexts.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocFont.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfStdFont.h"
#include "app/Wrappers/PdfSysFont.h"
#include "common/Errors.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/Watermark.h"

#include <cmath>

namespace Brevanteclor {
namespace Vyk {

AddTextWatermarkAnnotationCommand::AddTextWatermarkAnnotationCommand(
    const QString& text, Qt::AlignmentFlag alignment, double lineSpacing, const std::shared_ptr<const PdfFont>& font,
    double fontSize, const QColor& color, double opacity, double counterClockwiseDegrees, double marginRatio,
    int anchor, quint32 firstPage, quint32 lastPage, AnnotationController* controller, const std::wstring& groupName)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, controller->GetView()), m_text(text),
      m_alignment(alignment), m_lineSpacing(lineSpacing), m_font(font), m_fontSize(fontSize), m_color(color),
      m_groupName(groupName.empty() ? MUZ::DAL::Annotation::NewUuid() : groupName), m_opacity(opacity),
      m_angle(counterClockwiseDegrees), m_anchor(anchor), m_marginRatio(marginRatio), m_firstPage(firstPage),
      m_lastPage(lastPage), m_controller(controller) {}

QString AddTextWatermarkAnnotationCommand::GetName() const { return WStringToQString(m_groupName); }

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
  if (added && m_controller->GetUndoStack())
    m_controller->GetUndoStack()->DropRedoCommands();
  if (!inDocument || !inDocument->GetFont())
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  return inDocument;
}

void AddTextWatermarkAnnotationCommand::FirstTimeRedoAction() {
  const quint32 pages = GetDocument()->GetPageCount();
  if (m_firstPage < 1 || m_lastPage < m_firstPage || m_lastPage > pages || m_text.isEmpty())
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, m_firstPage, m_lastPage);
  if (!(m_fontSize > 0 && m_fontSize <= 10000) || !std::isfinite(m_angle) || !(m_marginRatio >= 0) ||
      !(m_marginRatio <= 0.5) || m_anchor < 0 || m_anchor > 8)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  const PdfDocFont::ConstPtr font = FontInDocument();
  // Measured by the font program that draws it, so the drawn text fills its
  // box exactly.
  double w = 0, h = 0;
  {
    PdfDocument::NativeAccess lock(GetDocument());
    MUZ::DAL::Watermark::MeasureText(QStringToWString(m_text), font->GetFont(), m_fontSize, m_lineSpacing, w, h);
  }
  m_group.clear();
  for (quint32 pageNo = m_firstPage; pageNo <= m_lastPage; ++pageNo) {
    const PdfPagePtr page = GetDocument()->GetPdfPage(pageNo);
    const double unit = page->GetSaneUserUnit();
    const RectAUS box =
        WatermarkPlacement::TurnedBox(m_anchor, page->GetSize(), m_marginRatio, m_angle, w * unit, h * unit);
    AnnotationPtr member = page->AddTextWatermarkAnnotation(
        box, m_text, font, m_fontSize, m_color, m_alignment, m_lineSpacing,
        WatermarkPlacement::PageAngle(m_angle, page->GetRotation()), m_groupName);
    member->SetOpacity(m_opacity);
    m_group.append(member);
    m_controller->AddAnnotationViewItem(member, -1);
  }
  m_controller->OnPDFRootAnnotationAdded(m_group.first(), -1);
  m_controller->SelectParticularAnnotation(m_group.first(), false);
  GetDocument()->SetAnnotationGroup(GetName(), m_group);
}

void AddTextWatermarkAnnotationCommand::UndoAction() {
  GetDocument()->RemoveAnnotationGroup(GetName());
  for (const AnnotationPtr& member : m_group)
    m_controller->RemoveAnnotationViewItem(member);
  if (!m_group.isEmpty())
    m_controller->OnPDFRootAnnotationRemoved(m_group.first());
}

void AddTextWatermarkAnnotationCommand::RedoAction() {
  for (const AnnotationPtr& member : m_group)
    m_controller->AddAnnotationViewItem(member, -1);
  if (!m_group.isEmpty()) {
    m_controller->OnPDFRootAnnotationAdded(m_group.first(), -1);
    m_controller->SelectParticularAnnotation(m_group.first(), true);
  }
  GetDocument()->SetAnnotationGroup(GetName(), m_group);
}

} // namespace Vyk
} // namespace Brevanteclor
