#include "app/Annotations/AddTextWatermarkAnnotationCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Common/ErrorTexts.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/Errors.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/Watermark.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

AddTextWatermarkAnnotationCommand::AddTextWatermarkAnnotationCommand(quint32 firstPage, quint32 lastPage,
                                                                     const QString& text, int standardFont,
                                                                     double fontSize, const QColor& color,
                                                                     double opacity, double counterClockwiseDegrees,
                                                                     AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, controller->GetView()),
      m_firstPage(firstPage), m_lastPage(lastPage), m_text(text), m_font(standardFont), m_fontSize(fontSize),
      m_color(color), m_opacity(opacity), m_angle(counterClockwiseDegrees), m_controller(controller) {}

RectAUS AddTextWatermarkAnnotationCommand::CentredBox(double pageWidth, double pageHeight, const QString& text,
                                                      double fontSize) {
  // Half an em per character is the average advance of the standard fonts.
  const double width = std::max(1.0, 0.5 * fontSize * std::max(1, text.size()));
  const double height = std::max(1.0, 1.2 * fontSize);
  return RectAUS::Make((pageWidth - width) / 2, (pageHeight - height) / 2, width, height);
}

void AddTextWatermarkAnnotationCommand::FirstTimeRedoAction() {
  const quint32 pages = GetDocument()->GetPageCount();
  if (m_firstPage < 1 || m_lastPage < m_firstPage || m_lastPage > pages || m_text.isEmpty())
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, m_firstPage, m_lastPage);
  if (!(m_fontSize > 0 && m_fontSize <= 10000) || !std::isfinite(m_angle))
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  m_name = WStringToQString(MUZ::DAL::Annotation::NewUuid());
  // The one change of direction: counter-clockwise degrees to the library's
  // clockwise angle.
  double clockwise = std::fmod(-m_angle, 360.0);
  if (clockwise < 0)
    clockwise += 360;
  m_group.clear();
  for (quint32 pageNo = m_firstPage; pageNo <= m_lastPage; ++pageNo) {
    const PdfPagePtr page = GetDocument()->GetPdfPage(pageNo);
    const RectAUS shown = page->FromPdf(page->GetNativePage()->GetCropBox());
    const RectAUS box = CentredBox(shown.width, shown.height, m_text, m_fontSize);
    std::shared_ptr<MUZ::DAL::Annotation> made;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      made = page->GetNativePage()->AddRootTextWatermark(
          page->ToPdf(box), QStringToWString(m_text), m_font, m_fontSize, static_cast<uint8_t>(m_color.red()),
          static_cast<uint8_t>(m_color.green()), static_cast<uint8_t>(m_color.blue()), clockwise,
          QStringToWString(m_name));
    }
    AnnotationPtr member = Annotation::Create(made, GetDocument(), page);
    member->SetOpacity(m_opacity);
    m_group.append(member);
  }
  GetDocument()->SetAnnotationGroup(m_name, m_group);
  for (const AnnotationPtr& member : m_group)
    m_controller->AddAnnotationViewItem(member, -1);
  m_controller->OnPDFRootAnnotationAdded(m_group.first(), -1);
  m_controller->SelectParticularAnnotation(m_group.first(), false);
}

void AddTextWatermarkAnnotationCommand::UndoAction() {
  for (const AnnotationPtr& member : m_group)
    m_controller->RemoveAnnotationViewItem(member);
  GetDocument()->RemoveAnnotationGroup(m_name);
  if (!m_group.isEmpty())
    m_controller->OnPDFRootAnnotationRemoved(m_group.first());
}

void AddTextWatermarkAnnotationCommand::RedoAction() {
  GetDocument()->SetAnnotationGroup(m_name, m_group);
  for (const AnnotationPtr& member : m_group)
    m_controller->AddAnnotationViewItem(member, -1);
  if (!m_group.isEmpty()) {
    m_controller->OnPDFRootAnnotationAdded(m_group.first(), -1);
    m_controller->SelectParticularAnnotation(m_group.first(), true);
  }
}

} // namespace Vyk
} // namespace Brevanteclor
