/*
 * Reads downloaded index files, turns picture names into paths and opens links, with a check on
 * the input before each of these is done. ReadIndex raises its refusals, PicturePath and OpenLink
 * answer with an empty string or false, and RegisterIndex logs what the downloader throws. The one
 * piece of shared state is the opener function, which replaces the desktop launcher while it is
 * set.
 */
#include "app/Main/DownloadedContent.h"

#include "app/Common/DesktopLauncher.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Main/ResDownloader.h"
#include "app/SidePanels/ProCellWidget.h"
#include "common/XMLDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace Brevanteclor {
namespace Vyk {

namespace DownloadedContentDetail {
// An index names a few entries: anything larger is not ours.
const qint64 kMaxIndexBytes = 1 << 20;

std::function<bool(const QUrl&)>& Opener() {
  static std::function<bool(const QUrl&)> opener;
  return opener;
}
} // namespace DownloadedContentDetail

KOB::XML::Doc DownloadedContent::ReadIndex(const QString& path) {
  const QString native = QDir::toNativeSeparators(path);
  QFile file(native);
  if (!file.open(QIODevice::ReadOnly))
    throw KOB::Errors(GetErrorName(ERR_FILE_OPEN), __PRETTY_FUNCTION__, __LINE__, native.toStdWString());
  // One byte past the limit is asked for: a file of exactly 1048576 bytes passes this test, while
  // a longer one yields 1048577 and is refused without its rest being read.
  const QByteArray bytes = file.read(DownloadedContentDetail::kMaxIndexBytes + 1);
  // The search covers the raw bytes before any parsing, so either marker is refused even inside an
  // XML comment.
  if (bytes.size() > DownloadedContentDetail::kMaxIndexBytes || bytes.contains("<!DOCTYPE") ||
      bytes.contains("<!ENTITY"))
    throw KOB::Errors(GetErrorName(ERR_WRONG_FORMAT), __PRETTY_FUNCTION__, __LINE__, native.toStdWString());
  return KOB::XML::Doc(bytes.toStdString());
}

QString DownloadedContent::PicturePath(const QString& indexPath, const QString& name) {
  if (!ResDownloader::IsPlainComponent(name))
    return QString();
  return QDir::toNativeSeparators(QFileInfo(indexPath).absolutePath() + QDir::separator() + name);
}

bool DownloadedContent::OpenLink(const QString& link) {
  if (link.isEmpty())
    return false;
  if (!ProFeaturesDescriptionPanel::ProCellWidget::IsAllowedUrl(link)) {
    VYK_LOG << "A downloaded address was not opened:" << link;
    return false;
  }
  const QUrl url(link, QUrl::StrictMode);
  if (DownloadedContentDetail::Opener())
    return DownloadedContentDetail::Opener()(url);
  return DesktopLauncher::OpenUrl(url);
}

void DownloadedContent::SetOpener(std::function<bool(const QUrl&)> opener) {
  DownloadedContentDetail::Opener() = std::move(opener);
}

void DownloadedContent::RegisterIndex(ResDownloader& downloader, const QString& contentName, const char* file,
                                      int line, const char* function) {
  // KOB::Errors comes first so that its list is logged as it stands; a standard exception is
  // converted to such a list, and nothing RegisterResource throws reaches the caller.
  try {
    downloader.RegisterResource(contentName, "content.xml");
  } catch (const KOB::Errors& errors) {
    LogStream(MessagesLogger::BeginEntry(file, line, function)) << ErrorsToQString(errors);
  } catch (const std::exception& e) {
    LogStream(MessagesLogger::BeginEntry(file, line, function)) << ErrorsToQString(KOB::Errors(KOB::ErrorCode::FromException(e), function, line));
  } catch (...) {
    LogStream(MessagesLogger::BeginEntry(file, line, function)) << GetErrorName(ERR_UNKNOWN);
  }
}

} // namespace Vyk
} // namespace Brevanteclor
