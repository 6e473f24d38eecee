#pragma once
// A text field. A Password field is edited masked on one line whatever its
// Multiline flag says, and its text never reaches the file.
#include "app/AcroForms/AcroFormField.h"
#include "pdf/dal/forms/Text.h"

#include <QImage>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class TextAcroForm : public AcroFormField {
  Q_OBJECT
public:
  enum TextFlag : int { Multiline = 0, Password = 1, FileSelect = 2, DoNotSpellCheck = 3, DoNotScroll = 4 };

  TextAcroForm(MUZ::DAL::Text::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page,
               QObject* parent);
  int GetType() const override { return Text; }
  void RenderImages(QVector<QImage>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX,
                    qreal pixelsPerPointY) override {
    RenderLooks(images, scaleX, scaleY, pixelsPerPointX, pixelsPerPointY);
  }
  void RenderImages(QSize size, QVector<QImage>& images) override { RenderLooks(size, images); }

  QString GetText() const;
  // Writes the text, cut at the field's maximum length.
  void SetText(const QString& text);
  // The default value (DV) only; a value equal to it writes nothing.
  QString GetDefaultText() const;
  void SetDefaultText(const QString& text);
  // 0 when the field sets no maximum.
  int GetMaxLen() const;
  bool IsTextFlagSet(TextFlag flag) const;
  void SetTextFlag(TextFlag flag, bool on);
  // Whether the editor is a multi-line one: Multiline and not Password.
  bool IsMultilineEditor() const;

signals:
  // A look drawn apart from the page's job. Declared only: the page's
  // rendering job draws the fields' looks, so nothing emits it.
  void OnePictureRendered(QVector<QImage> images);

private:
  MUZ::DAL::Text::Ptr m_text;
};
typedef std::shared_ptr<TextAcroForm> TextAcroFormPtr;

} // namespace Vyk
} // namespace Brevanteclor
