/*
 * Builds one feature cell from its texts, picture file and address, and opens the address when the
 * button is clicked. The address is stored as given and examined only at the click, where
 * OnLearnMoreSlot asks IsAllowedUrl and then hands it to the opener set by SetOpener or, without
 * one, to the desktop launcher.
 */
#include "app/SidePanels/ProCellWidget.h"

#include "app/Common/DesktopLauncher.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/MainUIOptions.h"
#include "app/SidePanels/ProCellWidgetDescriptionLabel.h"
#include "app/SidePanels/ProCellWidgetPushButton.h"
#include "app/SidePanels/ProCellWidgetTitleLabel.h"
#include "app/SidePanels/ProFeaturesDescriptionPanelHorizontalSeparator.h"
#include "app/Widgets/ImageButton.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

namespace {

// One opener serves the cells of the whole process. It starts empty, which tests as false and
// selects the desktop launcher.
std::function<bool(const QString&)>& Opener() {
  static std::function<bool(const QString&)> opener;
  return opener;
}

} // namespace

// Takes effect for existing cells too; an empty function brings the launcher back.
void ProFeaturesDescriptionPanel::ProCellWidget::SetOpener(std::function<bool(const QString&)> opener) {
  Opener() = std::move(opener);
}

ProFeaturesDescriptionPanel::ProCellWidget::ProCellWidget(const QString& title, const QString& description,
                                                          const QString& imagePath, const QString& url, QWidget* parent)
    : QWidget(parent), m_url(url), m_title(new TitleLabel(title, this)),
      m_description(new DescriptionLabel(description, this)),
      m_learnMore(new ProCellWidgetPushButton(tr("Learn more"), this)), m_image(new ImageButton(QString(), this)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(UIScaled(10), 0, UIScaled(10), 0);
  outer->setSpacing(UIScaled(10));
  auto* row = new QHBoxLayout;
  row->setContentsMargins(UIScaled(10), UIScaled(10), UIScaled(10), UIScaled(10));
  row->setSpacing(UIScaled(10));
  m_image->setFixedSize(UIScaled(32), UIScaled(32));
  // The button is given a picture read here, of sane size only, and never
  // reads the path itself: the content comes from outside.
  QImageReader reader(imagePath);
  // The size is asked before read() decodes the pixels, so a picture 4097 wide is refused without
  // being decoded. A missing, unreadable or refused picture leaves the cell complete but for its
  // image.
  if (!imagePath.isEmpty() && reader.canRead() && reader.size().width() <= 4096 && reader.size().height() <= 4096) {
    const QImage picture = reader.read();
    if (!picture.isNull()) {
      // Kept at twice the button's size at most, for a high-density screen.
      const QSize most = m_image->size() * 2;
      // The limit relies on the fixed size set above: a button of 32 gives 64, so a 200 by 100
      // picture shrinks to 64 by 32, while one of 40 by 40 is kept as it is.
      m_image->SetPicture(QPixmap::fromImage(picture.width() > most.width() || picture.height() > most.height()
                                                 ? picture.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                                 : picture));
      m_hasImage = true;
    }
  }
  row->addWidget(m_image, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(0);
  texts->addWidget(m_title);
  texts->addWidget(m_description);
  texts->addSpacing(UIScaled(10));
  m_learnMore->setFixedSize(UIScaled(90), UIScaled(25));
  texts->addWidget(m_learnMore);
  texts->addStretch(1);
  row->addLayout(texts);
  row->addStretch(1);
  outer->addLayout(row);
  outer->addWidget(new ProFeaturesDescriptionPanel::HorizontalSeparator(this));
  outer->addStretch(1);
  connect(m_learnMore, &QPushButton::clicked, this, &ProFeaturesDescriptionPanel::ProCellWidget::OnLearnMoreSlot);
}

QString ProFeaturesDescriptionPanel::ProCellWidget::GetTitle() const { return m_title->text(); }

QString ProFeaturesDescriptionPanel::ProCellWidget::GetDescription() const { return m_description->text(); }

// The server is read from the options at each call, so a changed setting counts from the next
// click.
bool ProFeaturesDescriptionPanel::ProCellWidget::IsAllowedUrl(const QString& text) {
  return IsAllowedUrl(text, MainUIOptions::Instance()->GetContentServer());
}

// Strict parsing makes malformed text invalid instead of repairing it. The host must equal the
// server's, so a subdomain does not match, and the test for an empty host keeps an address without
// one from matching a server without one. Addresses carrying a user name or password are refused.
bool ProFeaturesDescriptionPanel::ProCellWidget::IsAllowedUrl(const QString& text, const QUrl& server) {
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && url.scheme().compare("https", Qt::CaseInsensitive) == 0 && !url.host().isEmpty() &&
         url.host().compare(server.host(), Qt::CaseInsensitive) == 0 && url.userInfo().isEmpty();
}

// An empty address is ignored silently, a refused one is logged. The check comes before the choice
// of opener, so a replaced opener sees only allowed addresses; the launcher gets the text parsed
// in the same strict mode as in the check.
void ProFeaturesDescriptionPanel::ProCellWidget::OnLearnMoreSlot() {
  if (m_url.isEmpty())
    return;
  if (!IsAllowedUrl(m_url)) {
    VYK_LOG << "A feature's address was not opened:" << m_url;
    return;
  }
  if (Opener())
    Opener()(m_url);
  else
    DesktopLauncher::OpenUrl(QUrl(m_url, QUrl::StrictMode));
}

} // namespace Vyk
} // namespace Brevanteclor
