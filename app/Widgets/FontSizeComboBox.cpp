/*
 * Offers font sizes that can be picked or typed and reports them through FontSizeChanged. A picked
 * row arrives through currentIndexChanged and a typed size through the field's returnPressed; both
 * handlers read the box's text in the user's locale. FillSizes and SetFontSize block the box's
 * signals, so filling or setting from code reports nothing.
 */
#include "app/Widgets/FontSizeComboBox.h"

#include "app/Common/LogStream.h"
#include "app/Dialogs/ErrorMessageDialog.h"

#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QStringList>

namespace Brevanteclor {
namespace Vyk {

namespace FontSizeComboBoxLists {
const QStringList& Normal() {
  static const QStringList sizes{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36",
                                 "48", "72"};
  return sizes;
}
const QStringList& Large() {
  static const QStringList sizes{"72", "84", "96", "108", "120", "132", "144", "156", "168", "180", "192", "204", "216"};
  return sizes;
}
} // namespace FontSizeComboBoxLists

FontSizeComboBox::FontSizeComboBox(QWidget* parent) : ComboBox(parent) {
  setDuplicatesEnabled(false);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(15);
  connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &FontSizeComboBox::OnCurrentIndexChanged);
  // lineEdit() is null until the box is editable, so this must come before the completer, the
  // connection and the validator.
  setEditable(true);
  // Typing is not completed from the list.
  setCompleter(nullptr);
  connect(lineEdit(), &QLineEdit::returnPressed, this, &FontSizeComboBox::OnEditTextFinished);
  auto* validator = new QDoubleValidator(0.1, 1000, 2, this);
  validator->setNotation(QDoubleValidator::StandardNotation);
  lineEdit()->setValidator(validator);
}

void FontSizeComboBox::FillSizes(bool large) {
  const QSignalBlocker blocker(this);
  clear();
  for (const QString& size : large ? FontSizeComboBoxLists::Large() : FontSizeComboBoxLists::Normal())
    addItem(size, 0.0);
  // The large list has no 10, so there its first row, 72, is selected.
  const int ten = findText("10", Qt::MatchExactly | Qt::MatchCaseSensitive);
  setCurrentIndex(ten >= 0 ? ten : 0);
}

void FontSizeComboBox::SetFontSize(double size) {
  const QString text = QLocale().toString(size, 'f', 2);
  const QSignalBlocker blocker(this);
  const int row = findData(text, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (row >= 0)
    setCurrentIndex(row);
  else
    setCurrentText(text);
}

double FontSizeComboBox::GetFontSize() {
  const QString text = currentText();
  bool ok = false;
  double value = QLocale().toDouble(text, &ok);
  if (ok && value <= 1000)
    return value;
  // The C locale reads a decimal point, as in 12.5, that a locale with a decimal comma may refuse.
  value = QLocale::c().toDouble(text, &ok);
  if (ok && value <= 1000)
    return value;
  // Reached for unreadable text and for sizes above 1000, such as 1200. After the message the
  // list's first size, 8 or 72, or 0 for an empty list, is put in the field and returned.
  ErrorMessageDialog::Exec(tr("Invalid font size: %1!\nUsing first valid value.").arg(text), this);
  value = count() > 0 ? QLocale().toDouble(itemText(0)) : 0;
  SetFontSize(value);
  return value;
}

void FontSizeComboBox::OnCurrentIndexChanged(int) {
  bool ok = false;
  const double value = QLocale().toDouble(currentText(), &ok);
  if (ok)
    emit FontSizeChanged(value);
}

void FontSizeComboBox::OnEditTextFinished() {
  bool ok = false;
  const double value = QLocale().toDouble(currentText(), &ok);
  if (ok)
    emit FontSizeChanged(value);
  else
    VYK_LOG << "Bad value:" << currentText();
}

} // namespace Vyk
} // namespace Brevanteclor
