#include "app/Widgets/BeforePageSpinBox.h"

#include <QCoreApplication>

namespace Brevanteclor {
namespace Vyk {

QString BeforePageSpinBox::EndOfDocumentText() {
  return QCoreApplication::translate("Brevanteclor::Vyk::SpinBox", "End of Document");
}

int BeforePageSpinBox::valueFromText(const QString& text) const {
  if (text.compare(EndOfDocumentText(), Qt::CaseInsensitive) == 0)
    return maximum();
  return SpinBox::valueFromText(text);
}

QString BeforePageSpinBox::textFromValue(int value) const {
  return value == maximum() ? EndOfDocumentText() : SpinBox::textFromValue(value);
}

QValidator::State BeforePageSpinBox::validate(QString& text, int& pos) const {
  // The words are typed one letter at a time: any start of them may grow.
  const QString end = EndOfDocumentText();
  if (!text.isEmpty() && end.startsWith(text, Qt::CaseInsensitive))
    return text.size() == end.size() ? QValidator::Acceptable : QValidator::Intermediate;
  return SpinBox::validate(text, pos);
}

} // namespace Vyk
} // namespace Brevanteclor
