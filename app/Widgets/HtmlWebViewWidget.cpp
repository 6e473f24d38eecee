#include "app/Widgets/HtmlWebViewWidget.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Main/DownloadedContent.h"
#include "app/Main/ResDownloader.h"
#include "app/Widgets/HtmlWebViewWidgetTextBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

HtmlWebViewWidget::HtmlWebViewWidget(const QString& contentObjectName, QWidget* parent)
    : HtmlWebViewWidget(contentObjectName, ResDownloader::Instance(), parent) {}

HtmlWebViewWidget::HtmlWebViewWidget(const QString& contentObjectName, std::shared_ptr<ResDownloader> downloader,
                                     QWidget* parent)
    : QWidget(parent), m_contentName(contentObjectName), m_downloader(std::move(downloader)) {
  connect(m_downloader.get(), &ResDownloader::ResourcesUpdated, this,
          &HtmlWebViewWidget::OnResDownloaderResourcesUpdated);
  DownloadedContent::RegisterIndex(*m_downloader, contentObjectName, __FILE__, __LINE__, __PRETTY_FUNCTION__);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(UIScaled(10));
  layout->setContentsMargins(0, 0, 0, 0);
  m_browser = new TextBrowser(this);
  layout->addWidget(m_browser);
  hide();
  SetUITheme(GetCurrentUITheme());
}

void HtmlWebViewWidget::OnResDownloaderResourcesUpdated(UITheme theme, const QString& contentObjectName,
                                                        const QString& mainFilePath) {
  if (contentObjectName != m_contentName || (theme != Dark && theme != Light))
    return;
  m_files[static_cast<UITheme>(theme)] = mainFilePath;
  if (theme == GetCurrentUITheme())
    SetUITheme(static_cast<UITheme>(theme));
}

void HtmlWebViewWidget::SetUITheme(UITheme theme) {
  // A stored copy may be reported while the widget is being built; the
  // constructor shows it once the browser exists.
  if (!m_browser)
    return;
  const QString file = m_files[theme];
  if (file.isEmpty()) {
    hide();
    return;
  }
  const QFileInfo info(file);
  m_browser->setSearchPaths({QDir::toNativeSeparators(info.absolutePath())});
  // Through another name first, so that the same name is read anew.
  m_browser->setSource(QUrl("SomeNonExistingFile.html"));
  m_browser->setSource(QUrl(info.fileName()));
  show();
}

} // namespace Vyk
} // namespace Brevanteclor
