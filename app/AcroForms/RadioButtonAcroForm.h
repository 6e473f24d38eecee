#pragma once
// A radio button. Switching one on switches the others of its field off.
#include "app/AcroForms/AcroFormField.h"
#include "pdf/dal/forms/RadioButton.h"

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;
class RadioButtonAcroForm;
typedef std::shared_ptr<RadioButtonAcroForm> RadioButtonAcroFormPtr;

class RadioButtonAcroForm : public AcroFormField {
  Q_OBJECT
public:
  RadioButtonAcroForm(MUZ::DAL::RadioButton::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page,
                      QObject* parent);
  int GetType() const override { return RadioButton; }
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
  QVector<RadioButtonAcroFormPtr> GetFieldsSameGroup() const;
  enum RadioFlag : int { NoToggleToOff = 0, RadiosInUnison = 1 };
  bool IsRadioFlagSet(RadioFlag flag) const;
  void SetRadioFlag(RadioFlag flag, bool on);

private:
  MUZ::DAL::RadioButton::Ptr m_button;
};

} // namespace Vyk
} // namespace Brevanteclor
