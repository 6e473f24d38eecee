#pragma once
// A downloaded SVG picture per interface theme, stretched over the widget; a
// click opens the picture's link. The content group's index file names the
// picture ("img", a bare name beside it) and the link ("url").
#include "app/Widgets/UIThemedWidget.h"

#include <QMap>
#include <QString>
#include <QWidget>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

class ResDownloader;

class SvgWebViewWidget : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  SvgWebViewWidget(const QString& contentObjectName, QWidget* parent);
  // Tests give their own downloader.
  SvgWebViewWidget(const QString& contentObjectName, std::shared_ptr<ResDownloader> downloader, QWidget* parent);
  void SetUITheme(UITheme theme) override;
  QString GetPicturePath(UITheme theme) { return m_pictures[theme]; }
  QString GetLink(UITheme theme) { return m_links[theme]; }

signals:
  void Clicked();

public slots:
  virtual void OnResDownloaderResourcesUpdated(UITheme theme, const QString& contentObjectName,
                                               const QString& mainFilePath);
  void Onclicked();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QString m_contentName;
  std::shared_ptr<ResDownloader> m_downloader;
  QMap<UITheme, QString> m_pictures;
  QMap<UITheme, QString> m_links;
};

} // namespace Vyk
} // namespace Brevanteclor
