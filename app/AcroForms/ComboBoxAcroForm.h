#pragma once
// A combo box: one value from its options, or a typed text when its Edit
// flag is set.
#include "app/AcroForms/AcroFormField.h"
#include "app/AcroForms/ComboBoxSelection.h"
#include "pdf/dal/forms/ComboBox.h"

#include <QPair>

namespace Brevanteclor {
namespace Vyk {

class ComboBoxAcroForm : public AcroFormField {
  Q_OBJECT
public:
  enum ComboBoxFlag : int { Edit = 0, Sort = 1, DoNotSpellCheck = 2, CommitOnSelChange = 3 };

  ComboBoxAcroForm(MUZ::DAL::ComboBox::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page,
                   QObject* parent);
  int GetType() const override { return ComboBox; }
  void RenderImages(QVector<QImage>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX,
                    qreal pixelsPerPointY) override {
    RenderLooks(images, scaleX, scaleY, pixelsPerPointX, pixelsPerPointY);
  }
  void RenderImages(QSize size, QVector<QImage>& images) override { RenderLooks(size, images); }

  bool GetFlag(ComboBoxFlag flag);
  // (export value, display text) per option; the export value stands in for
  // a missing display text.
  void GetOptions(QVector<QPair<QString, QString>>& options);
  ComboBoxSelection GetSelection() const;
  // A selection type outside 0..2 is "Vyk::ERR_INCONSISTENCY" (the type).
  void SetSelection(const ComboBoxSelection& selection);

private:
  MUZ::DAL::ComboBox::Ptr m_combo;
};
typedef std::shared_ptr<ComboBoxAcroForm> ComboBoxAcroFormPtr;

} // namespace Vyk
} // namespace Brevanteclor
