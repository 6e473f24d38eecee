/*
 * Lets the user pick a link target, either a web or mail address or a page with a fitting and
 * zoom, and enables OK once the choice is usable. The radio buttons hold the choice: editing a
 * field checks its button, and the toggled slot then switches the fields and OK to match.
 * EncodeAllowedUrl both decides whether an address enables OK and produces the text GetDestUrl
 * returns, so the two cannot disagree. Callers ask which button is checked before they read the
 * matching values.
 */
#include "app/Dialogs/AddLinkDialog.h"

#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/URIValidator.h"
#include "app/Widgets/ComboBox.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/LineEdit.h"
#include "app/Widgets/RadioButton.h"
#include "app/Widgets/SpinBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

namespace {
struct Fitting {
  int value;
  const char* text;
};
// The slots compare the item's index with 0 to enable the zoom, while GetDestFitting returns its
// value, so Top-Left has to stay first.
const Fitting kFittings[] = {{0, "Top-Left"}, {1, "Whole page"}, {2, "Page width"}};
} // namespace

// Static, so the next dialog opens where the last one was closed.
bool AddLinkDialog::s_havePosition = false;
QPoint AddLinkDialog::s_position;

AddLinkDialog::AddLinkDialog(int pageCount, QWidget* parent)
    : Dialog(false, parent, Qt::WindowFlags()), m_pageCount(pageCount) {
  RemoveHelpButton();
  setWindowTitle(tr("Add Link"));
  auto* group = new QGroupBox(tr("Go To"), this);
  auto* grid = new QGridLayout(group);
  m_urlRadio = new RadioButton(tr("URL:"), group);
  m_url = new LineEdit(group);
  m_url->setMinimumWidth(UIScaled(200));
  m_url->setValidator(new URIValidator(m_url));
  m_url->setPlaceholderText(tr("Type, paste or drop URL address..."));
  m_pageRadio = new RadioButton(tr("Page:"), group);
  m_page = new SpinBox(group);
  // A document without pages still gets the valid range 1 to 1.
  m_page->setRange(1, std::max(1, pageCount));
  m_page->setMinimumWidth(UIScaled(50));
  m_page->setEnabled(pageCount > 1);
  m_fittingLabel = new Label(tr("Fitting:"), group);
  m_fitting = new ComboBox(group);
  m_fitting->setMinimumWidth(UIScaled(50));
  for (const Fitting& f : kFittings)
    m_fitting->addItem(tr(f.text), f.value);
  m_fitting->setCurrentIndex(0);
  m_zoomLabel = new Label(tr("Zoom:"), group);
  m_zoom = new SpinBox(group);
  m_zoom->setMinimumWidth(UIScaled(50));
  m_zoom->setRange(0, 400);
  m_zoom->setValue(0);
  // The special text replaces the minimum, so a zoom of 0 reads as "Same".
  m_zoom->setSpecialValueText(tr("Same"));
  m_zoom->setSuffix(" %");
  grid->addWidget(m_urlRadio, 0, 0);
  grid->addWidget(m_url, 0, 1, 1, 5);
  grid->addWidget(m_pageRadio, 1, 0);
  grid->addWidget(m_page, 1, 1);
  grid->addWidget(m_fittingLabel, 1, 2);
  grid->addWidget(m_fitting, 1, 3);
  grid->addWidget(m_zoomLabel, 1, 4);
  grid->addWidget(m_zoom, 1, 5);
  m_mainLayout->addWidget(group);

  m_ok = new StandardButton(tr("&OK"), this);
  m_cancel = new StandardButton(tr("&Cancel"), this);
  // Connected only after the fields are filled: the first addItem alone moves the fitting's index
  // from -1 to 0, and its slot would check the page button before the user chose anything.
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::finished, this, &AddLinkDialog::OnFinished);
  connect(m_urlRadio, &QRadioButton::toggled, this, &AddLinkDialog::OnGoToUrlButtonToggled);
  connect(m_url, &QLineEdit::textEdited, this, &AddLinkDialog::OnGoToUrlTextEdited);
  connect(m_pageRadio, &QRadioButton::toggled, this, &AddLinkDialog::OnGoToPageButtonToggled);
  connect(m_page, QOverload<int>::of(&QSpinBox::valueChanged), this, &AddLinkDialog::OnGoToPageValueChanged);
  connect(m_fitting, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &AddLinkDialog::OnGoToPageFittingChanged);
  connect(m_zoom, QOverload<int>::of(&QSpinBox::valueChanged), this, &AddLinkDialog::OnGoToPageZoomChanged);
  if (s_havePosition)
    move(s_position);
  SetInitialFocus(m_urlRadio);
  AddButtonRow(nullptr, m_ok, m_cancel, nullptr, nullptr);
  m_ok->setDefault(true);
  // Neither button is checked yet, so there is no target to accept.
  m_ok->setEnabled(false);
}

// Returns a null string for a refused address. Text without a scheme counts as relative and is
// refused; mailto needs a path, http and https need a host.
QString AddLinkDialog::EncodeAllowedUrl(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.isRelative())
    return QString();
  const QString scheme = url.scheme().toLower();
  if (scheme == "mailto") {
    if (url.path().isEmpty())
      return QString();
  } else if (scheme != "http" && scheme != "https") {
    return QString();
  } else if (url.host().isEmpty()) {
    return QString();
  }
  const QByteArray encoded = url.toEncoded(QUrl::FullyEncoded);
  // Only bytes 33 to 126 pass, so the result holds no spaces, control characters or bytes beyond
  // ASCII.
  for (char c : encoded)
    if (static_cast<unsigned char>(c) > 126 || static_cast<unsigned char>(c) < 33)
      return QString();
  return QString::fromLatin1(encoded);
}

bool AddLinkDialog::IsGoToUrl() const { return m_urlRadio->isChecked(); }
bool AddLinkDialog::IsGoToPage() const { return m_pageRadio->isChecked(); }

QString AddLinkDialog::GetDestUrl() const {
  if (!m_urlRadio->isChecked()) {
    VYK_LOG << "Inapropriate context for this call!";
    return QString();
  }
  return EncodeAllowedUrl(m_url->text());
}

int AddLinkDialog::GetDestPage() const { return m_page->value(); }
int AddLinkDialog::GetDestFitting() const { return m_fitting->currentData().toInt(); }
// Percent to factor: 150 gives 1.5 and "Same" gives 0. A zoom disabled by another fitting keeps
// its value and is still returned.
double AddLinkDialog::GetDestZoom() const { return m_zoom->value() / 100.0; }

// An accepted address contains at least its scheme, so null can only mean refused.
void AddLinkDialog::UpdateOkForUrl() { m_ok->setEnabled(!EncodeAllowedUrl(m_url->text()).isNull()); }

void AddLinkDialog::OnGoToUrlButtonToggled(bool checked) {
  // Switching buttons fires both toggled slots; the one being unchecked leaves the work to the
  // other.
  if (!checked)
    return;
  m_url->setEnabled(true);
  m_url->setFocus(Qt::OtherFocusReason);
  UpdateOkForUrl();
  for (QWidget* w : std::initializer_list<QWidget*>{m_page, m_fittingLabel, m_fitting, m_zoomLabel, m_zoom})
    w->setEnabled(false);
}

void AddLinkDialog::OnGoToUrlTextEdited(QString) {
  m_urlRadio->setChecked(true);
  // Needed for each edit, because setChecked sends no signal when the button is already checked.
  UpdateOkForUrl();
}

void AddLinkDialog::OnGoToPageButtonToggled(bool checked) {
  if (!checked)
    return;
  m_page->setEnabled(m_pageCount > 1);
  for (QWidget* w : std::initializer_list<QWidget*>{m_fittingLabel, m_fitting, m_zoomLabel, m_zoom})
    w->setEnabled(true);
  // With a single page the page field is disabled and could not take the focus.
  if (m_pageCount < 2)
    m_fitting->setFocus(Qt::OtherFocusReason);
  else
    m_page->setFocus(Qt::OtherFocusReason);
  // Must follow the loop, which enabled the zoom whatever the fitting.
  m_zoom->setEnabled(m_fitting->currentIndex() == 0);
  m_ok->setEnabled(true);
  m_url->setEnabled(false);
}

void AddLinkDialog::OnGoToPageValueChanged(int) { m_pageRadio->setChecked(true); }

void AddLinkDialog::OnGoToPageFittingChanged(int index) {
  m_pageRadio->setChecked(true);
  m_zoom->setEnabled(index == 0);
  m_ok->setEnabled(true);
}

void AddLinkDialog::OnGoToPageZoomChanged(int value) {
  // Skips 1 to 4 in both directions: a step up from 0 arrives as 1 and becomes 5, a step down from
  // 5 arrives as 4 and becomes 0. The blocker keeps setValue from entering this slot again.
  if (value >= 1 && value <= 4) {
    const QSignalBlocker blocker(m_zoom);
    m_zoom->setValue(m_previousZoom > value ? 0 : 5);
  }
  m_previousZoom = m_zoom->value();
  m_pageRadio->setChecked(true);
}

// Runs after OK and Cancel alike, so either one stores the position.
void AddLinkDialog::OnFinished(int) {
  s_havePosition = true;
  s_position = pos();
}

void AddLinkDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
  case Qt::Key_Escape: reject(); break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // With OK disabled, Enter is consumed without effect.
    if (m_ok->isEnabled())
      accept();
    break;
  default: event->ignore();
  }
}

} // namespace Vyk
} // namespace Brevanteclor
