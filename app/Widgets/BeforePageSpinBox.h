#pragma once
// A page spin box whose largest value reads "End of Document".
#include "app/Widgets/SpinBox.h"

namespace Brevanteclor {
namespace Vyk {

class BeforePageSpinBox : public SpinBox {
  Q_OBJECT
public:
  explicit BeforePageSpinBox(QWidget* parent) : SpinBox(parent) {}
  int valueFromText(const QString& text) const override;
  QString textFromValue(int value) const override;
  QValidator::State validate(QString& text, int& pos) const override;
  static QString EndOfDocumentText();
};

} // namespace Vyk
} // namespace Brevanteclor
