/*
 * Lets the user pick a zoom from an editable combo box and hands it out through GetZoom(). The box
 * keeps the answer in m_zoom, which a change of the list's entry and the end of typing both
 * update. Typed text that matches an entry is turned into a selection of it, so both ways end in
 * OnCurrentIndexChanged; other percentages are stored directly.
 */
#include "app/Dialogs/ZoomToDialog.h"

#include "app/Common/UIHelpers.h"
#include "app/Widgets/StandardButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {
// Keeps at most two digits behind the decimal point of a number's text.
QString CutDecimals(QString text) {
  // "33.3333" has its point at 2 and is longer than 5, so it becomes "33.33"; "12.5" and "400"
  // stay as they are.
  const int dot = text.indexOf('.');
  if (dot >= 0 && text.size() > dot + 3)
    text.truncate(dot + 3);
  return text;
}

// A percentage as the box shows it: six significant digits, cut (not rounded)
// after the second decimal.
QString PercentText(double factor) { return CutDecimals(QString("%1").arg(factor * 100, 0, 'g', -1)) + "%"; }

// The views' zoom range, to which a typed percentage is bounded.
constexpr double kMinFactor = 0.05;
constexpr double kMaxFactor = 4.0;
} // namespace

ZoomToDialog::ZoomComboBox::ZoomComboBox(const QVector<double>& factors, const Zoom& zoom, QWidget* parent)
    : ComboBox(parent), m_zoom(zoom), m_actualSize(tr("Actual Size")), m_fitPage(tr("Fit Page")),
      m_fitWidth(tr("Fit Width")) {
  // Comes first: the line edit exists only in an editable box, and the completer and validator
  // below need it.
  setEditable(true);
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
  // Walks the steps backwards, so an ascending list shows its largest zoom on top. Each percentage
  // carries its factor as item data; the three fittings carry none, which is how FindFactor tells
  // them apart.
  for (int i = factors.size() - 1; i >= 0; --i)
    addItem(QString("%1").arg(factors[i] * 100, 0, 'g', -1) + "%", factors[i]);
  addItem(m_actualSize);
  addItem(m_fitPage);
  addItem(m_fitWidth);
  // Each part of the number is optional, so "", "33", ".5" and "33.5%" are all acceptable, as are
  // the fitting names in any case.
  const QString pattern = QString("([0-9]*)?(\\.)?([0-9]*)?%?|") + QRegularExpression::escape(m_fitWidth) + "|" +
                          QRegularExpression::escape(m_fitPage) + "|" + QRegularExpression::escape(m_actualSize);
  lineEdit()->setValidator(new QRegularExpressionValidator(
      QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption), lineEdit()));
  if (m_zoom.fitting == ActualSize || m_zoom.fitting == FitPage || m_zoom.fitting == FitWidth) {
    const QSignalBlocker blocker(this);
    ShowZoom();
  } else {
    ShowZoom();
  }
  // Connected only now: filling the list makes its first entry current, and the slot would have
  // overwritten the zoom passed in.
  connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ZoomComboBox::OnCurrentIndexChanged);
  connect(lineEdit(), &QLineEdit::editingFinished, this, &ZoomComboBox::OnLineEditEditingFinished);
}

// Compares exactly, which suits factors such as 125 / 100 against a stored 1.25. A near miss gives
// -1 and is treated as a free percentage.
int ZoomToDialog::ZoomComboBox::FindFactor(double factor) const {
  for (int i = 0; i < count(); ++i) {
    const QVariant data = itemData(i);
    if (data.isValid() && data.toDouble() == factor)
      return i;
  }
  return -1;
}

void ZoomToDialog::ZoomComboBox::ShowZoom() {
  switch (m_zoom.fitting) {
  case ActualSize: setCurrentIndex(findText(m_actualSize, Qt::MatchFixedString | Qt::MatchCaseSensitive)); break;
  case FitPage: setCurrentIndex(findText(m_fitPage, Qt::MatchFixedString | Qt::MatchCaseSensitive)); break;
  case FitWidth: setCurrentIndex(findText(m_fitWidth, Qt::MatchFixedString | Qt::MatchCaseSensitive)); break;
  case Factor: {
    const int index = FindFactor(m_zoom.factor);
    // A factor outside the list only changes the text: 1.333333 shows as "133.33%" while m_zoom
    // keeps the full value.
    if (index >= 0)
      setCurrentIndex(index);
    else
      setEditText(PercentText(m_zoom.factor));
    break;
  }
  default: break;
  }
}

void ZoomToDialog::ZoomComboBox::OnCurrentIndexChanged() {
  // The line edit already holds the new entry's text when the signal arrives. Percentages are
  // still read from the item data, as the text has only six significant digits.
  const QString text = currentText();
  if (text == m_actualSize)
    m_zoom = Zoom{ActualSize, 1.0};
  else if (text == m_fitPage)
    m_zoom = Zoom{FitPage, 1.0};
  else if (text == m_fitWidth)
    m_zoom = Zoom{FitWidth, 1.0};
  else
    m_zoom = Zoom{Factor, itemData(currentIndex()).toDouble()};
}

void ZoomToDialog::ZoomComboBox::OnLineEditEditingFinished() {
  const QString typed = currentText();
  QString text = typed;
  text.replace(',', '.');
  if (!text.isEmpty() && text.endsWith('%'))
    text.chop(1);
  bool ok = false;
  const QString cut = CutDecimals(text);
  double percent = cut.toDouble(&ok);
  if (ok && std::isfinite(percent)) {
    // The views show 5% to 400%: a typed value outside that range, 0 among
    // them, is bounded to it before it is handed on.
    const bool bounded = percent < kMinFactor * 100 || percent > kMaxFactor * 100;
    percent = std::min(std::max(percent, kMinFactor * 100), kMaxFactor * 100);
    const double factor = percent / 100;
    const int index = FindFactor(factor);
    if (index >= 0) {
      SelectEntry(index);
      return;
    }
    {
      const QSignalBlocker blocker(this);
      // A value in range keeps its typed form, "33.50" becoming "33.50%"; a bounded one is written
      // anew, "2" becoming "5%".
      setEditText((bounded ? PercentText(factor).chopped(1) : cut) + "%");
    }
    m_zoom = Zoom{Factor, factor};
    return;
  }
  // Text that is neither a number nor one of the other two fittings, the empty text included, ends
  // at Actual Size.
  int index = findText(m_actualSize, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (typed.compare(m_fitPage, Qt::CaseInsensitive) == 0)
    index = findText(m_fitPage, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  else if (typed.compare(m_fitWidth, Qt::CaseInsensitive) == 0)
    index = findText(m_fitWidth, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  SelectEntry(index);
}

void ZoomToDialog::ZoomComboBox::SelectEntry(int index) {
  // A real change of index emits currentIndexChanged, whose slot sets m_zoom.
  if (index != currentIndex()) {
    setCurrentIndex(index);
    return;
  }
  // The entry is current already, so no index change reports it; the zoom may
  // still be a typed percentage since then ("33" after the list's "125%", then
  // "125"): it is set here, from the entry's own text, or OK would give the
  // percentage typed before.
  {
    const QSignalBlocker blocker(this);
    setEditText(itemText(index));
  }
  OnCurrentIndexChanged();
}

void ZoomToDialog::ZoomComboBox::keyPressEvent(QKeyEvent* event) {
  // These keys would step through the entries and change the zoom with them.
  switch (event->key()) {
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown: event->accept(); return;
  default: ComboBox::keyPressEvent(event);
  }
}

ZoomToDialog::ZoomToDialog(const QVector<double>& factors, const Zoom& zoom, QWidget* parent)
    : Dialog(false, parent, Qt::WindowFlags()), m_box(nullptr), m_ok(nullptr), m_cancel(nullptr) {
  setWindowTitle(tr("Zoom To"));
  RemoveHelpButton();
  auto* row = new QHBoxLayout;
  row->setSpacing(UIScaled(10));
  row->addWidget(new QLabel(tr("Magnification:"), this));
  m_box = new ZoomComboBox(factors, zoom, this);
  m_box->setMinimumWidth(UIScaled(100));
  row->addWidget(m_box);
  row->addStretch();
  m_mainLayout->addLayout(row);
  m_ok = new Vyk::StandardButton(tr("&OK"), this);
  m_cancel = new Vyk::StandardButton(tr("&Cancel"), this);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  // Cancel does not restore m_zoom, so GetZoom() is an answer only after the dialog was accepted.
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  AddButtonRow(nullptr, m_ok, m_cancel, nullptr, nullptr);
}

} // namespace Vyk
} // namespace Brevanteclor
