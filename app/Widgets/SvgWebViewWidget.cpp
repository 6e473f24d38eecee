#include "app/Widgets/SvgWebViewWidget.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Main/DownloadedContent.h"
#include "app/Main/ResDownloader.h"
#include "common/XMLDoc.h"
#include "common/XMLNode.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace Brevanteclor {
namespace Vyk {

namespace SvgWebViewDetail {
// A picture for a banner: larger files are not drawn.
const qint64 kMaxPictureBytes = 4 << 20;
} // namespace SvgWebViewDetail

SvgWebViewWidget::SvgWebViewWidget(const QString& contentObjectName, QWidget* parent)
    : SvgWebViewWidget(contentObjectName, ResDownloader::Instance(), parent) {}

SvgWebViewWidget::SvgWebViewWidget(const QString& contentObjectName, std::shared_ptr<ResDownloader> downloader,
                                   QWidget* parent)
    : QWidget(parent), m_contentName(contentObjectName), m_downloader(std::move(downloader)) {
  connect(m_downloader.get(), &ResDownloader::ResourcesUpdated, this,
          &SvgWebViewWidget::OnResDownloaderResourcesUpdated);
  DownloadedContent::RegisterIndex(*m_downloader, contentObjectName, __FILE__, __LINE__, __PRETTY_FUNCTION__);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  connect(this, &SvgWebViewWidget::Clicked, this, &SvgWebViewWidget::Onclicked);
  update();
}

void SvgWebViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (rect().contains(event->pos()))
    emit Clicked();
}

void SvgWebViewWidget::enterEvent(QEvent* event) {
  QWidget::enterEvent(event);
  setCursor(Qt::PointingHandCursor);
}

void SvgWebViewWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  setCursor(Qt::ArrowCursor);
}

void SvgWebViewWidget::Onclicked() {
  const QString link = m_links[GetCurrentUITheme()];
  if (link.isEmpty())
    return;
  DownloadedContent::OpenLink(link);
}

void SvgWebViewWidget::OnResDownloaderResourcesUpdated(UITheme themeNumber, const QString& contentObjectName,
                                                       const QString& mainFilePath) {
  if (contentObjectName != m_contentName || (themeNumber != Dark && themeNumber != Light))
    return;
  const UITheme theme = static_cast<UITheme>(themeNumber);
  try {
    const KOB::XML::Doc doc = DownloadedContent::ReadIndex(mainFilePath);
    const KOB::XML::Node root = doc.GetRootNode();
    if (root.Has(L"img") && root.Has(L"url")) {
      // A picture named by a path (a file: address, "../x") is not looked for.
      m_pictures[theme] =
          DownloadedContent::PicturePath(mainFilePath, QString::fromStdWString(root.Get(L"img").GetValue()));
      m_links[theme] = QString::fromStdWString(root.Get(L"url").GetValue());
    }
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    m_pictures[theme].clear();
    m_links[theme].clear();
  } catch (const std::exception& e) {
    VYK_LOG << ErrorsToQString(KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__));
    m_pictures[theme].clear();
    m_links[theme].clear();
  } catch (...) {
    VYK_LOG << GetErrorName(ERR_UNKNOWN);
    m_pictures[theme].clear();
    m_links[theme].clear();
  }
  if (theme == GetCurrentUITheme())
    SetUITheme(theme);
  TestProbe::StateChanged();
}

void SvgWebViewWidget::paintEvent(QPaintEvent*) {
  // Nothing is painted without a picture: the page behind shows through. (A
  // transparent fill in source mode is black on a window without alpha.)
  QPainter painter(this);
  const QString path = m_pictures[GetCurrentUITheme()];
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile() || info.size() > SvgWebViewDetail::kMaxPictureBytes)
    return;
  QSvgRenderer renderer(path);
  if (!renderer.isValid())
    return;
  renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
  renderer.render(&painter, QRectF(0, 0, width(), height()));
}

void SvgWebViewWidget::SetUITheme(UITheme) { update(); }

} // namespace Vyk
} // namespace Brevanteclor
