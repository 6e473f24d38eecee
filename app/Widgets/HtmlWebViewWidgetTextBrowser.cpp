/*
 * Decides what a click or a resource request in the page may reach. OnAnchorClicked loads a page
 * of the same folder, scrolls within the current one, or hands the address to DownloadedContent.
 * Whatever the document then asks for passes through loadResource, which applies the plain name
 * test again, so images named inside a page are held to it too.
 */
#include "app/Widgets/HtmlWebViewWidgetTextBrowser.h"

#include "app/Main/DownloadedContent.h"
#include "app/Main/ResDownloader.h"
#include "app/Widgets/ScrollBar.h"

namespace Brevanteclor {
namespace Vyk {

HtmlWebViewWidget::TextBrowser::TextBrowser(HtmlWebViewWidget* parent) : QTextBrowser(parent) {
  ScrollBar::PutIn(this, Qt::Horizontal);
  ScrollBar::PutIn(this, Qt::Vertical);
  SetUITheme(GetCurrentUITheme());
  setReadOnly(true);
  // Links are followed here, not by the browser: a page of the copy loads
  // inside, an address leaving it goes through the checked opener.
  setOpenExternalLinks(false);
  setOpenLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, &TextBrowser::OnAnchorClicked);
}

void HtmlWebViewWidget::TextBrowser::OnAnchorClicked(const QUrl& link) {
  if (link.isRelative() && !link.hasFragment() && ResDownloader::IsPlainComponent(link.path())) {
    setSource(link);
    return;
  }
  // A link such as "#part" has an empty path and only scrolls, so the page is not read again.
  if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
    scrollToAnchor(link.fragment());
    return;
  }
  DownloadedContent::OpenLink(link.toString());
}

QVariant HtmlWebViewWidget::TextBrowser::loadResource(int type, const QUrl& name) {
  if (!name.isRelative() || !ResDownloader::IsPlainComponent(name.path()))
    return QVariant();
  const QVariant resource = QTextBrowser::loadResource(type, name);
  // Images and failed reads are not counted.
  if (type == QTextDocument::HtmlResource && resource.isValid())
    ++m_loads;
  return resource;
}

void HtmlWebViewWidget::TextBrowser::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QTextBrowser{\tfont-size: %1px;\tborder: transparent;\tbackground-color: " +
                        ColorToStyleSheet(GetThemeColor(theme, 7)) + ";}")
                    .arg(UIScaled(11)));
}

} // namespace Vyk
} // namespace Brevanteclor
