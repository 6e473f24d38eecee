#include "app/Dialogs/CopyOCRDocDialog.h"

#include "app/Common/DesktopLauncher.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Options/MainUIOptions.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

CopyOCRDocDialog::CloseButton::CloseButton(QWidget* parent) : ImageButton(":/Images/Dialog/CloseButton.svg", parent) {
  setFixedSize(UIScaled(14), UIScaled(14));
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(tr("Close"));
}

CopyOCRDocDialog::LinkLabel::LinkLabel(const QString& text, const QString& url, QWidget* parent)
    : QLabel(parent), m_url(url) {
  setTextFormat(Qt::PlainText);
  setText(text);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setCursor(Qt::PointingHandCursor);
  // The link's colours are the same in both themes.
  const UITheme theme = CommonUIOptions::Instance()->GetUITheme();
  setStyleSheet(QString("QLabel{font-size: %1px; color: %2; background: transparent;}QLabel:hover{color: %3;}")
                    .arg(UIScaled(16))
                    .arg(ColorToStyleSheet(GetThemeColor(theme, 0)), ColorToStyleSheet(GetThemeColor(theme, 1))));
}

void CopyOCRDocDialog::LinkLabel::SetLink(const QString& text, const QString& url) {
  setText(text);
  m_url = url;
}

void CopyOCRDocDialog::LinkLabel::mousePressEvent(QMouseEvent* event) {
  if (!m_url.isEmpty() && onClicked)
    onClicked(m_url);
  QLabel::mousePressEvent(event);
}

CopyOCRDocDialog::CopyOCRDocDialog(QWidget* parent)
    : CopyOCRDocDialog(parent, MainUIOptions::Instance()->GetProductPage()) {}

CopyOCRDocDialog::CopyOCRDocDialog(QWidget* parent, const QUrl& link)
    : QDialog(parent), m_mainLayout(new QVBoxLayout), m_close(new CloseButton(this)) {
  setWindowTitle(QString());
  setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
  m_mainLayout->setContentsMargins(UIScaled(20), UIScaled(20), UIScaled(20), UIScaled(40));
  m_mainLayout->setSpacing(UIScaled(10));
  auto* top = new QHBoxLayout;
  top->setSpacing(UIScaled(10));
  top->addStretch();
  connect(m_close, &QPushButton::clicked, this, &QDialog::close);
  top->addWidget(m_close);
  m_mainLayout->addLayout(top);
  auto plain = [this](const QString& text, int px, int weight) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setObjectName("NoticeText");
    const UITheme theme = CommonUIOptions::Instance()->GetUITheme();
    label->setStyleSheet(QString("font-size: %1px; font-weight: %2; color: %3;")
                             .arg(UIScaled(px))
                             .arg(weight)
                             .arg(theme == Light ? "#000000" : "#FFFFFF"));
    return label;
  };
  m_mainLayout->addWidget(plain(tr("The selected area holds scanned content"), 20, 600));
  m_mainLayout->addWidget(plain(tr("The text of a scanned page is a picture and cannot be copied as text."), 14, 400));
  m_mainLayout->addSpacing(UIScaled(20));
  const QUrl url = link.isValid() && !link.isEmpty() && DesktopLauncher::IsAllowed(link) ? link : QUrl();
  if (!url.isEmpty()) {
    m_mainLayout->addWidget(plain(tr("Text recognition can turn such pages into text:"), 12, 400));
    m_link = new LinkLabel(QString(), QString(), this);
    m_link->SetLink(tr("Learn more"), url.toString(QUrl::FullyEncoded));
    m_link->setProperty("probePart", QStringLiteral("link"));
    m_link->onClicked = [this](const QString& target) { OnLinkClicked(target); };
    m_mainLayout->addWidget(m_link);
  }
  setLayout(m_mainLayout);
}

QStringList CopyOCRDocDialog::GetTexts() const {
  QStringList texts;
  for (QLabel* label : findChildren<QLabel*>())
    texts << label->text();
  return texts;
}

void CopyOCRDocDialog::OnLinkClicked(const QString& url) {
  DesktopLauncher::OpenUrl(QUrl(url, QUrl::TolerantMode));
  accept();
}

void CopyOCRDocDialog::paintEvent(QPaintEvent*) {
  const UITheme theme = CommonUIOptions::Instance()->GetUITheme();
  QPainter painter(this);
  painter.setPen(QPen(GetThemeColor(theme, 9), UIScaled(1)));
  painter.setBrush(GetThemeColor(theme, 7));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace Vyk
} // namespace Brevanteclor
