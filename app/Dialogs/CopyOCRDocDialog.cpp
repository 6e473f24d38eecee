/*
 * Shows a frameless notice whose link opens a product page. The constructor stacks the cross,
 * header, text and product row, then fills in the link. A press on the link travels from
 * LinkLabel::mousePressEvent through Clicked to OnLinkClicked, which opens the address and
 * accepts; the cross closes the dialog instead. The labels turn theme colours into style sheets
 * when they are made or told of a theme, whereas the dialog looks the theme up at each paint.
 */
#include "app/Dialogs/CopyOCRDocDialog.h"

#include "app/Common/TestProbe.h"
#include "app/Dialogs/TrialPage.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Options/MainUIOptions.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

namespace {

// Shared by the four label classes. The attribute makes layouts go by the widget's real rectangle,
// so that a style cannot shift the gaps set in the constructor below.
void SetUpNoticeLabel(QLabel* label, const QString& text) {
  label->setText(text);
  label->setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

} // namespace

// Inside a constructor the virtual SetUITheme resolves to this class's own version, so the label
// is styled before anyone sends it a theme. The other labels do the same.
CopyOCRDocDialog::HeaderLabel::HeaderLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  SetUpNoticeLabel(this, text);
  SetUITheme(CommonUIOptions::Instance().GetUITheme());
}

// Replaces the whole style sheet, so nothing of the former theme stays behind when it is called
// again.
void CopyOCRDocDialog::HeaderLabel::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QLabel{font-family: \"Open Sans\"; font-size: %1px; font-weight: 600; color: %2;}")
                    .arg(UIScaled(20))
                    .arg(ColorToStyleSheet(GetThemeColor(theme, 38))));
}

CopyOCRDocDialog::Label::Label(const QString& text, QWidget* parent) : QLabel(parent) {
  SetUpNoticeLabel(this, text);
  SetUITheme(CommonUIOptions::Instance().GetUITheme());
}

// The transparent background lets the body that the dialog paints show through.
void CopyOCRDocDialog::Label::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QLabel{font-size: %1px; font-weight: normal; color: %2; background: transparent;}")
                    .arg(UIScaled(16))
                    .arg(ColorToStyleSheet(GetThemeColor(theme, 15))));
}

CopyOCRDocDialog::SmallTitleLabel::SmallTitleLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  SetUpNoticeLabel(this, text);
  SetUITheme(CommonUIOptions::Instance().GetUITheme());
}

void CopyOCRDocDialog::SmallTitleLabel::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QLabel{font-family: \"Roboto Condensed\"; font-size: %1px; font-weight: 600; color: %2;}")
                    .arg(UIScaled(18))
                    .arg(ColorToStyleSheet(GetThemeColor(theme, 15))));
}

// Text and address may both be empty here and be given later through SetLink, as the dialog does.
CopyOCRDocDialog::LinkLabel::LinkLabel(const QString& text, const QString& url, QWidget* parent)
    : QLabel(parent), url(url) {
  SetUpNoticeLabel(this, text);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setCursor(Qt::PointingHandCursor);
  SetUITheme(CommonUIOptions::Instance().GetUITheme());
}

// The first arg fills %1, so the two-string arg after it fills %2 with the resting colour and %3
// with the hover colour.
void CopyOCRDocDialog::LinkLabel::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QLabel{font-size: %1px; font-weight: normal; color: %2; background: transparent;}"
                        "QLabel:hover{color: %3;}")
                    .arg(UIScaled(16))
                    .arg(ColorToStyleSheet(GetThemeColor(theme, 0)), ColorToStyleSheet(GetThemeColor(theme, 1))));
}

// Acts on the press, not the release, and for any mouse button. The connected slot runs before
// emit returns, accept() included, so the label must still exist for the QLabel call that follows:
// a slot here must not delete the dialog at once.
void CopyOCRDocDialog::LinkLabel::mousePressEvent(QMouseEvent* event) {
  if (!url.isEmpty())
    emit Clicked(url);
  QLabel::mousePressEvent(event);
}

CopyOCRDocDialog::Icon::Icon(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFixedSize(UIScaled(70), UIScaled(70));
}

// The picture is loaded anew for each paint and stretched to the full rectangle, which the fixed
// size keeps square.
void CopyOCRDocDialog::Icon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QSvgRenderer renderer(QStringLiteral(":/Images/Dialog/VykP15.svg"));
  renderer.render(&painter, QRectF(rect()));
}

// Without focus the cross is left out of the Tab order; Escape still closes the notice through
// QDialog.
CopyOCRDocDialog::CloseButton::CloseButton(QWidget* parent) : ImageButton(":/Images/Dialog/CloseButton.svg", parent) {
  setFixedSize(UIScaled(14), UIScaled(14));
  setFocusPolicy(Qt::NoFocus);
}

// The link label starts empty so that the rows can place it before its text and address are set.
// The main layout has no parent until setLayout near the end.
CopyOCRDocDialog::CopyOCRDocDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      m_mainLayout(new QVBoxLayout),
      m_closeButton(new CloseButton(this)),
      m_linkLabel(new LinkLabel(QString(), QString(), this)) {
  setWindowTitle(QString());
  // Adds to the flags the caller passed. With no title bar, the cross and paintEvent stand in for
  // the window's button and border.
  setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
  m_mainLayout->setContentsMargins(UIScaled(20), UIScaled(20), UIScaled(20), UIScaled(40));
  m_mainLayout->setSpacing(UIScaled(10));

  auto* closeRow = new QHBoxLayout;
  closeRow->setSpacing(UIScaled(10));
  closeRow->addStretch();
  closeRow->addWidget(m_closeButton);
  connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
  m_mainLayout->addLayout(closeRow);

  auto* headerRow = new QHBoxLayout;
  headerRow->addWidget(new HeaderLabel(tr("The selected area holds scanned content"), this));
  headerRow->addSpacing(UIScaled(30));
  m_mainLayout->addLayout(headerRow);

  m_mainLayout->addWidget(new Label(tr("Tovi PDF reader is unable to perform the action."), this));
  m_mainLayout->addSpacing(UIScaled(20));
  // Three separately translated pieces with fixed breaks between them: the label does not wrap, so
  // the longest piece sets its width.
  m_mainLayout->addWidget(new Label(tr("Pentavorlask Professional recognises the text of scanned pages") + "\n" +
                                        tr("and converts image-based documents into editable files") + "\n" +
                                        tr("that you can copy from."),
                                    this));
  m_mainLayout->addSpacing(UIScaled(20));

  auto* productRow = new QHBoxLayout;
  productRow->setSpacing(UIScaled(10));
  productRow->addWidget(new Icon(this));
  // Equal stretches above and below centre the title and link beside the icon.
  auto* linkColumn = new QVBoxLayout;
  linkColumn->addStretch(2);
  linkColumn->addWidget(new SmallTitleLabel(tr("A free trial is available"), this));
  linkColumn->addWidget(m_linkLabel);
  linkColumn->addStretch(2);
  productRow->addLayout(linkColumn);
  m_mainLayout->addLayout(productRow);

  // Must precede the resize below: the label is empty until now, and sizeHint has to count its
  // text.
  m_linkLabel->SetLink(tr("Get Pentavorlask"), TrialPageOf(MainUIOptions::Instance()->GetProductPage()));
  // Where the test probe, when switched on, finds the link to click.
  if (TestProbe::IsOn())
    m_linkLabel->setProperty("probePart", QStringLiteral("link"));
  connect(m_linkLabel, &LinkLabel::Clicked, this, &CopyOCRDocDialog::OnLinkClicked);

  setLayout(m_mainLayout);
  resize(sizeHint());
}

// The argument is ignored because paintEvent reads the theme from the common options, which must
// therefore hold the new theme before the repaint. The labels are not restyled from here; each has
// its own SetUITheme.
void CopyOCRDocDialog::SetUITheme(UITheme) { update(); }

void CopyOCRDocDialog::OnLinkClicked(const QString& url) {
  const QUrl page(url, QUrl::TolerantMode);
  // The probe is told before the page opens, and gets the address without any user name or
  // password in it; openUrl gets it whole.
  TestProbe::Handover(page.toString(QUrl::RemoveUserInfo), true);
  // Without a handler for the address the desktop does nothing: the notice
  // closes all the same.
  QDesktopServices::openUrl(page);
  accept();
}

// The body is filled first, since it would cover the border. The pen is centred on the widget's
// edge, so its outer half is clipped: a pen 2 pixels wide shows as a border of 1.
void CopyOCRDocDialog::paintEvent(QPaintEvent*) {
  const UITheme theme = CommonUIOptions::Instance().GetUITheme();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), GetThemeColor(theme, 7));
  painter.setPen(QPen(GetThemeColor(theme, 8), UIScaled(2)));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect());
}

} // namespace Vyk
} // namespace Brevanteclor
