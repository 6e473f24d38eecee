#pragma once
// One cell of the features panel: picture, bold title, description and a
// "Learn more" button. The button opens only an https address on the content
// server's host, through the desktop launcher.
#include "app/SidePanels/ProFeaturesDescriptionPanel.h"

#include <QString>
#include <QWidget>
#include <functional>

class QUrl;

namespace Brevanteclor {
namespace Vyk {

class ImageButton;

class ProFeaturesDescriptionPanel::ProCellWidget : public QWidget {
  Q_OBJECT
public:
  class TitleLabel;
  class DescriptionLabel;
  class ProCellWidgetPushButton;

  ProCellWidget(const QString& title, const QString& description, const QString& imagePath, const QString& url,
                QWidget* parent);

  QString GetTitle() const;
  QString GetDescription() const;
  QString GetUrl() const { return m_url; }
  bool HasImage() const { return m_hasImage; }
  ImageButton* GetImageButton() const { return m_image; }
  ProCellWidgetPushButton* GetLearnMoreButton() const { return m_learnMore; }
  // Whether the address may be opened: https on the content server's host.
  static bool IsAllowedUrl(const QString& url);
  static bool IsAllowedUrl(const QString& url, const QUrl& server);
  // Tests see the address instead of the desktop.
  static void SetOpener(std::function<bool(const QString&)> opener);

public slots:
  void OnLearnMoreSlot();

private:
  QString m_url;
  TitleLabel* m_title;
  DescriptionLabel* m_description;
  ProCellWidgetPushButton* m_learnMore;
  ImageButton* m_image;
  bool m_hasImage = false;
};

} // namespace Vyk
} // namespace Brevanteclor
