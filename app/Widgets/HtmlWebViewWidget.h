#pragma once
// A downloaded HTML page per interface theme in a read-only browser, hidden
// until the current theme's page is known. Relative links load inside; an
// address leaving the page is opened like every downloaded link.
#include "app/Widgets/UIThemedWidget.h"

#include <QMap>
#include <QString>
#include <QWidget>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

class ResDownloader;

class HtmlWebViewWidget : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  class TextBrowser;

  HtmlWebViewWidget(const QString& contentObjectName, QWidget* parent);
  HtmlWebViewWidget(const QString& contentObjectName, std::shared_ptr<ResDownloader> downloader, QWidget* parent);
  void SetUITheme(UITheme theme) override;
  TextBrowser* GetTextBrowser() const { return m_browser; }
  QString GetFilePath(UITheme theme) { return m_files[theme]; }

public slots:
  virtual void OnResDownloaderResourcesUpdated(UITheme theme, const QString& contentObjectName,
                                               const QString& mainFilePath);

private:
  QString m_contentName;
  std::shared_ptr<ResDownloader> m_downloader;
  QMap<UITheme, QString> m_files;
  TextBrowser* m_browser = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
