/*
 * Tells whether a signature field is signed, renders its looks and signs it with a certificate
 * file. Sign uses the caller's picture or, when that is null, one drawn by PlainAppearance from
 * the field's size; the picture is added to the document first, because the library signs with its
 * own image object.
 */
#include "app/AcroForms/SignatureAcroForm.h"

#include "app/Common/ErrorTexts.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfImage.h"
#include "pdf/cos/SigCertSel.h"
#include "pdf/dal/Document.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

SignatureAcroForm::SignatureAcroForm(MUZ::DAL::Signature::Ptr field, PdfDocument* document,
                                     std::shared_ptr<PdfPage> page, QObject* parent)
    : AcroFormField(field, document, std::move(page), parent), m_signature(std::move(field)) {}

void SignatureAcroForm::RenderImages(QSize size, QVector<QImage>& images) {
  // An empty size is recorded as the current image size and nothing is rendered, so images keeps
  // what it held.
  if (size.width() == 0 || size.height() == 0) {
    m_imageWidth = size.width();
    m_imageHeight = size.height();
    return;
  }
  RenderLooks(size, images);
}

bool SignatureAcroForm::IsSigned() const {
  // The core lock alone: the question stops no rendering job.
  m_document->LockNativeDocument();
  // The lock is taken by hand, so both ways out must release it: after a normal read, and before
  // an exception is passed on.
  try {
    const bool hasValue = m_signature->HasValue();
    m_document->UnlockNativeDocument();
    return hasValue;
  } catch (...) {
    m_document->UnlockNativeDocument();
    throw;
  }
}

QImage SignatureAcroForm::PlainAppearance(const QSizeF& points) {
  auto side = [](double value) {
    // Converting NaN or infinity to int is undefined, so such a side becomes one pixel.
    if (!std::isfinite(value))
      return 1;
    // Two pixels per point, kept between 1 and MaxImageSide: 100 points give 200 pixels, while 0.2
    // rounds to 0 and is raised to 1.
    return static_cast<int>(std::min<double>(MaxImageSide, std::max(1.0, std::round(value * 2))));
  };
  QImage image(side(points.width()), side(points.height()), QImage::Format_RGB888);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(QPen(QColor(0, 64, 160), 2));
  painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
  // The system's font, not the application's (which carries the interface family).
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  // The tighter of height and width decides, with a floor of 6: 200 by 50 pixels gives min(12, 16)
  // = 12, and 20 by 20 gives 6.
  font.setPixelSize(std::max(6, std::min(image.height() / 4, image.width() / 12)));
  painter.setFont(font);
  painter.drawText(image.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                   QObject::tr("Digitally signed\n%1").arg(QDateTime::currentDateTime().toString(Qt::ISODate)));
  return image;
}

void SignatureAcroForm::Sign(const QImage& image, const QString& certificateFilePath, const QString& password) {
  MUZ::COS::SigCertSel selection;
  selection.ExtCert = {certificateFilePath.toStdWString(), password.toStdWString()};
  try {
    NativeAccess access(*this);
    const QImage picture = image.isNull() ? PlainAppearance(GetBoundingRect().size()) : image;
    const std::shared_ptr<PdfImage> added = m_document->AddImage(picture, nullptr);
    const MUZ::DAL::Image::Ptr libraryImage = added->GetImage();
    m_signature->Sign(libraryImage, selection);
  } catch (...) {
    // The selection holds the certificate path and password, so it is cleared on failure as well
    // as after success.
    selection.Clear();
    throw;
  }
  selection.Clear();
}

} // namespace Vyk
} // namespace Brevanteclor
