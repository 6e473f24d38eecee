#include "app/Annotations/AddImageWatermarkAnnotationCommand.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/WatermarkPlacement.h"
#include "app/Common/ErrorTexts.h"
#include "app/Dialogs/AddWatermarkDialog.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfImage.h"
#include "common/Errors.h"
#include "pdf/dal/annotations/Annotation.h"

#include <QImage>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

AddImageWatermarkAnnotationCommand::AddImageWatermarkAnnotationCommand(
    const QString& imagePath, double scale, double opacity, double counterClockwiseDegrees, int anchor,
    double marginRatio, quint32 firstPage, quint32 lastPage, AnnotationController* controller,
    const std::wstring& groupName)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, controller->GetView()),
      m_imagePath(imagePath), m_scale(scale),
      m_groupName(groupName.empty() ? MUZ::DAL::Annotation::NewUuid() : groupName), m_opacity(opacity),
      m_angle(counterClockwiseDegrees), m_anchor(anchor), m_marginRatio(marginRatio), m_firstPage(firstPage),
      m_lastPage(lastPage), m_controller(controller) {}

QString AddImageWatermarkAnnotationCommand::GetName() const { return WStringToQString(m_groupName); }

void AddImageWatermarkAnnotationCommand::FirstTimeRedoAction() {
  const quint32 pages = GetDocument()->GetPageCount();
  if (m_firstPage < 1 || m_lastPage < m_firstPage || m_lastPage > pages)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, m_firstPage, m_lastPage);
  if (!(m_scale > 0 && m_scale <= 100) || !std::isfinite(m_angle) || !(m_marginRatio >= 0) ||
      !(m_marginRatio <= 0.5) || m_anchor < 0 || m_anchor > 8)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  // The dialog's reader: a picture too large is refused before decoding.
  QImage image;
  QString why;
  if (!AddWatermarkDialog::ReadImage(m_imagePath, image, why))
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, QStringToWString(why));
  // Pictures come in every pixel format the readers know (16-bit PNGs,
  // grey levels, premultiplied alpha); the document takes the 8-bit ones.
  switch (image.format()) {
  case QImage::Format_Mono:
  case QImage::Format_RGB888:
  case QImage::Format_Indexed8:
  case QImage::Format_RGB32:
  case QImage::Format_ARGB32: break;
  default:
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  }
  // One picture for every page of the range.
  const PdfImagePtr resource = GetDocument()->AddImage(image, nullptr);
  // The picture's printed size, from its pixels and resolution.
  const double w = 72.0 * image.widthMM() / 25.4 * m_scale;
  const double h = 72.0 * image.heightMM() / 25.4 * m_scale;
  if (!(w > 0) || !(h > 0))
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  m_group.clear();
  for (quint32 pageNo = m_firstPage; pageNo <= m_lastPage; ++pageNo) {
    const PdfPagePtr page = GetDocument()->GetPdfPage(pageNo);
    const RectAUS box = WatermarkPlacement::TurnedBox(m_anchor, page->GetSize(), m_marginRatio, m_angle, w, h);
    AnnotationPtr member =
        page->AddImageWatermarkAnnotation(box, resource, SizeAUS(w, h),
                                          WatermarkPlacement::PageAngle(m_angle, page->GetRotation()), m_groupName);
    member->SetOpacity(m_opacity);
    m_group.append(member);
    m_controller->AddAnnotationViewItem(member, -1);
  }
  m_controller->OnPDFRootAnnotationAdded(m_group.first(), -1);
  m_controller->SelectParticularAnnotation(m_group.first(), false);
  GetDocument()->SetAnnotationGroup(GetName(), m_group);
}

void AddImageWatermarkAnnotationCommand::UndoAction() {
  GetDocument()->RemoveAnnotationGroup(GetName());
  for (const AnnotationPtr& member : m_group)
    m_controller->RemoveAnnotationViewItem(member);
  if (!m_group.isEmpty())
    m_controller->OnPDFRootAnnotationRemoved(m_group.first());
}

void AddImageWatermarkAnnotationCommand::RedoAction() {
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
