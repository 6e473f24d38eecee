#pragma once
// A push button: no value, an action run on a click. It never counts as
// read-only, so its action stays reachable.
#include "app/AcroForms/AcroFormField.h"
#include "pdf/dal/forms/PushButton.h"

#include <memory>

namespace Brevanteclor {
namespace Vyk {

class PDFAction;
class PdfDocument;
typedef std::shared_ptr<PDFAction> PDFActionPtr;

class PushButtonAcroForm : public AcroFormField {
  Q_OBJECT
public:
  PushButtonAcroForm(MUZ::DAL::PushButton::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page,
                     QObject* parent);
  int GetType() const override { return PushButton; }
  void RenderImages(QVector<QImage>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX,
                    qreal pixelsPerPointY) override {
    RenderLooks(images, scaleX, scaleY, pixelsPerPointX, pixelsPerPointY);
  }
  void RenderImages(QSize size, QVector<QImage>& images) override { RenderLooks(size, images); }
  bool IsReadOnly() const override { return false; }

  // Hands the wrapper's library action to the button as the widget's
  // activation action. An empty pointer is "Vyk::ERR_WRONG_PARAM".
  void SetAction(const PDFActionPtr& action);
  // The activation action in the application's wrapper of its kind (go-to,
  // remote go-to, launch, URI, submit-form, reset-form, rendition), made for
  // the document with no parent. Empty without an action; any other kind is
  // logged ("Not supported Action type: " and the library's kind number)
  // and gives an empty pointer too.
  PDFActionPtr GetAction() const;
  // The captions of the normal, rollover and down looks (/MK /CA, /RC, /AC).
  QString GetNormalCaption() const;
  QString GetRolloverCaption() const;
  QString GetDownCaption() const;
  // With applyToAll the rollover and down captions become the same text.
  void SetNormalCaption(const QString& caption, bool applyToAll = false);
  void SetRolloverCaption(const QString& caption);
  void SetDownCaption(const QString& caption);

private:
  MUZ::DAL::PushButton::Ptr m_button;
};
typedef std::shared_ptr<PushButtonAcroForm> PushButtonAcroFormPtr;

} // namespace Vyk
} // namespace Brevanteclor
