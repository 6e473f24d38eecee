#include "app/Annotations/AddImageWatermarkAnnotationCommand.h"

#include "app/Annotations/WatermarkAnnotation.h"
#include "app/Common/ErrorTexts.h"
#include "app/Dialogs/AddWatermarkDialog.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfImage.h"
#include "common/Errors.h"

#include <QImage>

namespace Brevanteclor {
namespace Vyk {

AddImageWatermarkAnnotationCommand::AddImageWatermarkAnnotationCommand(
    const QString& imagePath, double scale, double opacity, double counterClockwiseDegrees, int anchor,
    double marginRatio, quint32 firstPage, quint32 lastPage, AnnotationController* controller,
    const std::wstring& groupName)
    : AddWatermarkGroupCommand(opacity, counterClockwiseDegrees, anchor, marginRatio, firstPage, lastPage, controller,
                               groupName),
      m_imagePath(imagePath), m_scale(scale) {}

void AddImageWatermarkAnnotationCommand::FirstTimeRedoAction() {
  CheckPlacement();
  if (!(m_scale > 0 && m_scale <= 100))
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  // The dialog's reader: a picture too large is refused before decoding.
  QImage image;
  QString why;
  if (!AddWatermarkDialog::ReadImage(m_imagePath, image, why))
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, why.toStdWString());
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
  // The picture's printed size, from its pixels and resolution, at the
  // content scale the pages are shown at.
  const double w = 72.0 * image.widthMM() / 25.4 * m_scale * SizeFactor();
  const double h = 72.0 * image.heightMM() / 25.4 * m_scale * SizeFactor();
  if (!(w > 0) || !(h > 0))
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  const SizeAUS size(w, h);
  PlaceGroup([&](const PdfPagePtr& page) {
    return page->AddImageWatermarkAnnotation(TurnedBoxOn(*page, w, h), resource, size, AngleOn(*page), GroupName(), nullptr);
  });
}

} // namespace Vyk
} // namespace Brevanteclor
