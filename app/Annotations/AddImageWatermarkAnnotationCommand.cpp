/*
 * Puts one picture on a range of pages as a named watermark group. The first run checks the range,
 * reads the picture, adds it to the document once, then creates and collects one annotation per
 * page. Undo and redo create nothing: they hide and show the annotations kept in m_annotations.
 */
#include "app/Annotations/AddImageWatermarkAnnotationCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/WatermarkAnnotation.h"
#include "app/Annotations/WatermarkPlacement.h"
#include "app/Common/DebugMessages.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfImage.h"
#include "app/Wrappers/PdfPage.h"
#include "common/Errors.h"

#include <QImage>
#include <QSizeF>

namespace Brevanteclor {
namespace Vyk {

AddImageWatermarkAnnotationCommand::AddImageWatermarkAnnotationCommand(
    MainDocView* view, const QString& imagePath, double scale, const std::wstring& groupName, double opacity,
    double rotationAngle, AddWatermarkDialog::Anchor anchor, double marginRatio, quint32 firstPage, quint32 lastPage,
    AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(AnnotationCommandSteps::DocumentOf(view, controller), nullptr, view),
      m_imagePath(imagePath), m_scale(scale), m_groupName(groupName), m_opacity(opacity),
      m_rotationAngle(rotationAngle), m_anchor(anchor), m_marginRatio(marginRatio), m_firstPage(firstPage),
      m_lastPage(lastPage), m_controller(controller) {}

void AddImageWatermarkAnnotationCommand::FirstTimeRedoAction() {
  // Runs before the picture is read or the document is changed.
  WatermarkPlacement::CheckRange(*GetDocument(), m_firstPage, m_lastPage, m_rotationAngle, m_marginRatio, m_anchor);
  // A picture whose header claims too many pixels is not decoded at all; the
  // document then refuses it as a picture it cannot open.
  QImage image;
  QString why;
  if (!AddWatermarkDialog::ReadImage(m_imagePath, image, why)) {
    VYK_DEBUG << "Watermark picture not read:" << why;
    // Drops whatever a failed read may have left in image, so AddImage gets a null picture.
    image = QImage();
  }
  // One picture for every page of the range.
  const PdfImagePtr resource = GetDocument()->AddImage(image, nullptr);
  const double factor = WatermarkPlacement::ContentScale();
  // Millimetres become points at 25.4 mm and 72 points to the inch: a width of 50.8 mm at scale
  // 0.5 and factor 1 gives 72.
  const double w = 72.0 * image.widthMM() / 25.4 * m_scale * factor;
  const double h = 72.0 * image.heightMM() / 25.4 * m_scale * factor;
  m_annotations.clear();
  for (quint32 pageNo = m_firstPage; pageNo <= m_lastPage; ++pageNo) {
    const PdfPagePtr page = GetDocument()->GetPdfPage(pageNo);
    const SizeAUS pageSize = page->GetSize();
    // Worked out per page, because page sizes can differ within the range.
    const RectAUS box = WatermarkPlacement::TurnedBox(m_anchor, QSizeF(pageSize.width, pageSize.height), m_marginRatio,
                                                      m_rotationAngle, w, h);
    // The box is the turned one, while SizeAUS(w, h) is the picture's size before turning; the
    // angle takes the page's own rotation into account.
    const AnnotationPtr annotation = page->AddImageWatermarkAnnotation(
        box, resource, SizeAUS(w, h), WatermarkPlacement::PageAngle(m_rotationAngle, page->GetRotation().degrees),
        m_groupName, nullptr);
    annotation->SetOpacity(m_opacity);
    m_annotations.append(annotation);
    m_controller->AddAnnotationViewItem(annotation, -1);
  }
  // The loop has already added the view items; RedoAction passes the two flags the other way
  // round.
  WatermarkPlacement::ShowGroup(*m_controller, *GetDocument(), m_groupName, m_annotations, true, false);
}

void AddImageWatermarkAnnotationCommand::UndoAction() {
  WatermarkPlacement::HideGroup(*m_controller, *GetDocument(), m_groupName, m_annotations);
}

void AddImageWatermarkAnnotationCommand::RedoAction() {
  WatermarkPlacement::ShowGroup(*m_controller, *GetDocument(), m_groupName, m_annotations, false, true);
}

} // namespace Vyk
} // namespace Brevanteclor
