#pragma once
// A check box widget. Switching it changes every widget of its field together.
#include "app/AcroForms/AcroFormField.h"
#include "pdf/dal/forms/CheckBox.h"

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;
class CheckBoxAcroForm;
typedef std::shared_ptr<CheckBoxAcroForm> CheckBoxAcroFormPtr;

class CheckBoxAcroForm : public AcroFormField {
  Q_OBJECT
public:
  CheckBoxAcroForm(MUZ::DAL::CheckBox::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page,
                   QObject* parent);
  int GetType() const override { return CheckBox; }
  void RenderImages(QVector<QImage>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX,
                    qreal pixelsPerPointY) override {
    RenderLooks(images, scaleX, scaleY, pixelsPerPointX, pixelsPerPointY);
  }
  void RenderImages(QSize size, QVector<QImage>& images) override { RenderLooks(size, images); }

  bool IsChecked() const;
  void SetChecked(bool on);
  // The name of the widget's on state, and whether the field's default
  // value (DV) checks it.
  QString GetExportedValue() const;
  void SetExportedValue(const QString& value);
  bool IsCheckedByDefault() const;
  void SetCheckedByDefault(bool on);
  // A new object for every widget of the field, this one last, each on its
  // own page of the document.
  QVector<CheckBoxAcroFormPtr> GetFieldsSameGroup() const;

private:
  MUZ::DAL::CheckBox::Ptr m_button;
};

} // namespace Vyk
} // namespace Brevanteclor
