#pragma once
// A signature field's widget: whether it holds a signature, and the signing
// of the document in it with a PKCS#12 certificate file. The signature value
// itself is computed by the library when the document is next saved.
#include "app/AcroForms/AcroFormField.h"
#include "pdf/dal/Signature.h"

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;
class SignatureAcroForm;
typedef std::shared_ptr<SignatureAcroForm> SignatureAcroFormPtr;

class SignatureAcroForm : public AcroFormField {
  Q_OBJECT
public:
  SignatureAcroForm(MUZ::DAL::Signature::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page,
                    QObject* parent);
  int GetType() const override { return Signature; }
  void RenderImages(QVector<QImage>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX,
                    qreal pixelsPerPointY) override {
    RenderLooks(images, scaleX, scaleY, pixelsPerPointX, pixelsPerPointY);
  }
  // As every field's, except that a size without width or height is only
  // recorded: the images stay as they are.
  void RenderImages(QSize size, QVector<QImage>& images) override;

  // The field or an ancestor holds a signature value. Library failures
  // propagate.
  bool IsSigned() const;
  // Signs the document in this field. A null image gets a plain appearance
  // of our own (the library needs a picture to draw). The password is wiped
  // from the certificate choice once the library has taken it; it is never
  // logged. Failures propagate as KOB::Errors.
  void Sign(const QImage& image, const QString& certificateFilePath, const QString& password);
  // The appearance drawn for a signature without a picture: the field's
  // size at twice the point size (at least 1, at most MaxImageSide a side).
  static QImage PlainAppearance(const QSizeF& points);

private:
  MUZ::DAL::Signature::Ptr m_signature;
};

} // namespace Vyk
} // namespace Brevanteclor
