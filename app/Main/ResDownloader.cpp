#include "app/Main/ResDownloader.h"

#include "app/Main/ResDownloaderResource.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Options/MainUIOptions.h"
#include "common/HttpExchange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <locale>
#include <sstream>
#include <unistd.h>

namespace Brevanteclor {
namespace Vyk {

namespace ResDownloaderDetail {
// Content is a few small files: anything larger is not ours.
const qint64 kMaxFileBytes = 8 << 20;
std::atomic<int> g_timeoutMs{20000};
std::mutex g_instanceMutex;
std::weak_ptr<ResDownloader> g_instance;

KOB::Errors Failure(ErrorCodes code, const char* function, int line, const QString& what) {
  return KOB::Errors(GetErrorName(code), function, line, KOB::ErrorData(what.toStdWString()));
}
} // namespace ResDownloaderDetail

std::string GetNetworkErrorName(int error) {
  switch (error) {
  case NoError: return "QNetworkReply::NoError";
  case ConnectionRefusedError: return "QNetworkReply::ConnectionRefusedError";
  case RemoteHostClosedError: return "QNetworkReply::RemoteHostClosedError";
  case HostNotFoundError: return "QNetworkReply::HostNotFoundError";
  case TimeoutError: return "QNetworkReply::TimeoutError";
  case OperationCanceledError: return "QNetworkReply::OperationCanceledError";
  case SslHandshakeFailedError: return "QNetworkReply::SslHandshakeFailedError";
  case TemporaryNetworkFailureError: return "QNetworkReply::TemporaryNetworkFailureError";
  case NetworkSessionFailedError: return "QNetworkReply::NetworkSessionFailedError";
  case BackgroundRequestNotAllowedError: return "QNetworkReply::BackgroundRequestNotAllowedError";
  case UnknownNetworkError: return "QNetworkReply::UnknownNetworkError";
  case ProxyConnectionRefusedError: return "QNetworkReply::ProxyConnectionRefusedError";
  case ProxyConnectionClosedError: return "QNetworkReply::ProxyConnectionClosedError";
  case ProxyNotFoundError: return "QNetworkReply::ProxyNotFoundError";
  case ProxyTimeoutError: return "QNetworkReply::ProxyTimeoutError";
  case ProxyAuthenticationRequiredError: return "QNetworkReply::ProxyAuthenticationRequiredError";
  case UnknownProxyError: return "QNetworkReply::UnknownProxyError";
  case ContentAccessDenied: return "QNetworkReply::ContentAccessDenied";
  case ContentOperationNotPermittedError: return "QNetworkReply::ContentOperationNotPermittedError";
  case ContentNotFoundError: return "QNetworkReply::ContentNotFoundError";
  case AuthenticationRequiredError: return "QNetworkReply::AuthenticationRequiredError";
  case ContentReSendError: return "QNetworkReply::ContentReSendError";
  case ContentConflictError: return "QNetworkReply::ContentConflictError";
  case ContentGoneError: return "QNetworkReply::ContentGoneError";
  case UnknownContentError: return "QNetworkReply::UnknownContentError";
  case ProtocolUnknownError: return "QNetworkReply::ProtocolUnknownError";
  case ProtocolInvalidOperationError: return "QNetworkReply::ProtocolInvalidOperationError";
  case ProtocolFailure: return "QNetworkReply::ProtocolFailure";
  case InternalServerError: return "QNetworkReply::InternalServerError";
  case OperationNotImplementedError: return "QNetworkReply::OperationNotImplementedError";
  case ServiceUnavailableError: return "QNetworkReply::ServiceUnavailableError";
  case UnknownServerError: return "QNetworkReply::UnknownServerError";
  }
  return std::string();
}

KOB::ErrorCode MakeNetworkErrorCode(int error) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << GetNetworkErrorName(error);
  return KOB::ErrorCode(text.str());
}

int GetNetworkErrorOf(const std::exception& exception) {
  const auto* failure = dynamic_cast<const KOB::HttpFailure*>(&exception);
  if (!failure)
    return UnknownNetworkError;
  switch (failure->GetKind()) {
  case KOB::HttpFailure::closed: return RemoteHostClosedError;
  case KOB::HttpFailure::secure: return SslHandshakeFailedError;
  case KOB::HttpFailure::refused: return ConnectionRefusedError;
  case KOB::HttpFailure::hostNotFound: return HostNotFoundError;
  case KOB::HttpFailure::timedOut: return TimeoutError;
  case KOB::HttpFailure::aborted: return OperationCanceledError;
  case KOB::HttpFailure::other: break;
  }
  return UnknownNetworkError;
}

int GetNetworkErrorOfStatus(int status) {
  switch (status) {
  case 400: return ProtocolInvalidOperationError;
  case 401: return AuthenticationRequiredError;
  case 403: return ContentAccessDenied;
  case 404: return ContentNotFoundError;
  case 405: return ContentOperationNotPermittedError;
  case 407: return ProxyAuthenticationRequiredError;
  case 409: return ContentConflictError;
  case 410: return ContentGoneError;
  case 418: return ProtocolInvalidOperationError;
  case 500: return InternalServerError;
  case 501: return OperationNotImplementedError;
  case 503: return ServiceUnavailableError;
  }
  if (status >= 400 && status <= 499)
    return UnknownContentError;
  if (status >= 500 && status <= 599)
    return UnknownServerError;
  // A redirection, which is not followed, or an answer outside HTTP's classes.
  return UnknownNetworkError;
}

std::shared_ptr<ResDownloader> ResDownloader::Instance() {
  std::lock_guard<std::mutex> lock(ResDownloaderDetail::g_instanceMutex);
  std::shared_ptr<ResDownloader> downloader = ResDownloaderDetail::g_instance.lock();
  if (!downloader) {
    downloader = std::make_shared<ResDownloader>(MainUIOptions::Instance()->GetContentServer());
    ResDownloaderDetail::g_instance = downloader;
  }
  return downloader;
}

ResDownloader::ResDownloader(const QUrl& server, const QString& authorities)
    : m_server(server.scheme() == "https" && !server.host().isEmpty() && server.userInfo().isEmpty() ? server
                                                                                                       : QUrl()),
      m_authorities(authorities) {
  for (int i = 0;; ++i) {
    const QString folder = GetUserDirPath(true) + QString("WebContent.tmp.%1").arg(i) + "/";
    if (!QFileInfo::exists(folder)) {
      m_tempFolder = folder;
      break;
    }
  }
}

ResDownloader::~ResDownloader() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
    m_queue.clear();
  }
  m_changed.notify_all();
  // Closing the connection wakes a transfer blocked in it.
  m_transfer.Abort();
  if (m_thread.joinable())
    m_thread.join();
  for (const std::shared_ptr<Resource>& copy : m_copies) {
    if (copy->IsFinished() && copy->IsReplace() && !copy->IsDiscard() && !copy->IsFailed())
      Commit(*copy);
    else if (copy->IsFinished())
      QDir(copy->GetFolderPath()).removeRecursively();
  }
  for (int theme = 0; theme < 2; ++theme)
    QDir().rmdir(m_tempFolder + ThemeLetter(theme));
  QDir().rmdir(m_tempFolder);
}

void ResDownloader::SetTimeoutForTests(int milliseconds) { ResDownloaderDetail::g_timeoutMs = milliseconds; }

QString ResDownloader::ThemeLetter(int theme) {
  if (theme != 0 && theme != 1)
    throw std::out_of_range("map::at");
  return theme == 0 ? "d" : "l";
}

bool ResDownloader::IsPlainComponent(const QString& name) {
  static const QRegularExpression component("^[A-Za-z0-9._+-]+$");
  return name != "." && name != ".." && component.match(name).hasMatch();
}

bool ResDownloader::IsMarkupFileSuffix(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == "html" || suffix == "htm" || suffix == "xml";
}

QStringList ResDownloader::ReadFile(const QString& prefix, const QString& text) {
  QStringList found;
  const QPair<QString, QString> markers[] = {{"<img src=\"", "\""}, {"<img>", "</img>"}};
  for (const auto& marker : markers) {
    int from = 0;
    for (;;) {
      const int open = text.indexOf(marker.first, from, Qt::CaseInsensitive);
      if (open < 0)
        break;
      const int start = open + marker.first.size();
      const int close = text.indexOf(marker.second, start, Qt::CaseInsensitive);
      if (close < 0) {
        found << text.mid(start);
        break;
      }
      found << text.mid(start, close - start);
      from = close;
    }
  }
  for (QString& reference : found)
    if (!prefix.isEmpty() && reference.startsWith(prefix, Qt::CaseInsensitive))
      reference.remove(0, prefix.size());
  return found;
}

QUrl ResDownloader::GetBaseUrl(int theme, const QString& name) const {
  if (m_server.isEmpty())
    return QUrl();
  QUrl url;
  url.setScheme("https");
  url.setHost(m_server.host());
  url.setPort(m_server.port());
  url.setPath("/content/HUX/2.0/" + ThemeLetter(theme) + "/" + name + "/");
  return url;
}

void ResDownloader::RegisterResource(const QString& name, const QString& relativeURL) {
  if (!IsPlainComponent(name) || !IsPlainComponent(relativeURL))
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__,
                      KOB::ErrorData(name.isEmpty() ? L"true" : L"false"),
                      KOB::ErrorData(relativeURL.isEmpty() ? L"true" : L"false"));
  std::vector<std::shared_ptr<Resource>> atOnce;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int theme = 0; theme < 2; ++theme) {
      bool known = false;
      for (const std::shared_ptr<Resource>& copy : m_copies)
        known = known || (copy->GetTheme() == theme && copy->GetName() == name);
      if (known)
        continue;
      const QUrl base = GetBaseUrl(theme, name);
      auto copy = std::make_shared<Resource>(theme, name, m_tempFolder, relativeURL, base.toString());
      m_copies.push_back(copy);
      if (m_server.isEmpty() || m_stopping) {
        copy->SetFinished();
        copy->SetOffered(GetMainFilePath(GetUserDirPath(true) + "WebContent/", *copy));
        if (copy->GetOffered().isEmpty())
          copy->SetOffered(GetMainFilePath(GetDataDirPath(true) + "WebContent/", *copy));
        atOnce.push_back(copy);
      } else {
        m_queue.push_back(copy);
      }
    }
    if (!m_queue.empty() && !m_thread.joinable())
      m_thread = std::thread([this]() { Run(); });
  }
  m_changed.notify_all();
  for (const std::shared_ptr<Resource>& copy : atOnce)
    if (!copy->GetOffered().isEmpty())
      emit ResourcesUpdated(copy->GetTheme(), copy->GetName(), copy->GetOffered());
}

void ResDownloader::SetReplaceResources(const QString& name, bool replace) {
  if (name.isEmpty())
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, KOB::ErrorData(L"true"));
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const std::shared_ptr<Resource>& copy : m_copies)
    if (copy->GetName() == name)
      copy->SetDiscard(!replace);
}

void ResDownloader::Enquire(const QString& name) {
  if (name.isEmpty())
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, KOB::ErrorData(L"true"));
  std::vector<std::pair<int, QString>> offers;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int theme = 0; theme < 2; ++theme)
      for (const std::shared_ptr<Resource>& copy : m_copies)
        if (copy->GetTheme() == theme && copy->GetName() == name && copy->IsFinished() && !copy->GetOffered().isEmpty())
          offers.emplace_back(theme, copy->GetOffered());
  }
  for (const auto& offer : offers)
    emit ResourcesUpdated(offer.first, name, offer.second);
}

void ResDownloader::WaitForDownloads() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [this]() { return m_queue.empty() && !m_busy; });
}

void ResDownloader::Run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this]() { return m_stopping || !m_queue.empty(); });
    if (m_stopping)
      break;
    std::shared_ptr<Resource> copy = m_queue.front();
    m_queue.pop_front();
    m_busy = true;
    lock.unlock();
    try {
      Download(*copy);
    } catch (...) {
      VYK_LOG << "Some unknown exception is caught";
    }
    lock.lock();
    copy->SetFinished();
    m_busy = false;
    m_changed.notify_all();
  }
  m_busy = false;
  m_changed.notify_all();
}

// A stored copy is offered only when its main file and every file it
// references (plain names, bounded depth) are there.
QString ResDownloader::GetMainFilePath(const QString& root, const Resource& copy) const {
  try {
    const Resource stored(copy.GetTheme(), copy.GetName(), root, copy.GetRelativeURL());
    return stored.Exists() ? stored.GetMainFilePath() : QString();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
  return QString();
}

void ResDownloader::Download(Resource& copy) {
  // The last good copy serves while the new one arrives.
  const QString cached = GetMainFilePath(GetUserDirPath(true) + "WebContent/", copy);
  if (!cached.isEmpty()) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      copy.SetOffered(cached);
    }
    emit ResourcesUpdated(copy.GetTheme(), copy.GetName(), cached);
  }
  const QString folder = QDir::fromNativeSeparators(copy.GetFolderPath());
  try {
    if (!QDir().mkpath(folder))
      throw ResDownloaderDetail::Failure(ERR_FILE_CREATE, __PRETTY_FUNCTION__, __LINE__, folder);
    QFile::setPermissions(m_tempFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Fetch(copy, GetBaseUrl(copy.GetTheme(), copy.GetName()), folder);
    std::lock_guard<std::mutex> lock(m_mutex);
    // A consumer's discard, before or after, still keeps it out of the cache.
    copy.SetReplace(true);
    copy.SetOffered(copy.GetMainFilePath());
  } catch (const KOB::Errors& errors) {
    VYK_LOG << "The web content" << copy.GetName() << "could not be downloaded:" << ErrorsToQString(errors);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      copy.SetFailed(true);
    }
    QDir(folder).removeRecursively();
    emit Errors(errors);
    if (!cached.isEmpty())
      return;
    const QString shipped = GetMainFilePath(GetDataDirPath(true) + "WebContent/", copy);
    if (shipped.isEmpty())
      return;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      copy.SetOffered(shipped);
    }
    emit ResourcesUpdated(copy.GetTheme(), copy.GetName(), shipped);
    return;
  }
  emit ResourcesUpdated(copy.GetTheme(), copy.GetName(), copy.GetOffered());
}

void ResDownloader::Fetch(Resource& copy, const QUrl& base, const QString& folder) {
  QStringList fetched;
  // A file already fetched for the copy is not fetched again, so cycles end.
  std::function<void(Resource::File&, int)> fetch = [&](Resource::File& file, int depth) {
    const QString path = file.GetPath();
    if (depth > kMaxDepth)
      throw ResDownloaderDetail::Failure(ERR_OUT_OF_RANGE, __PRETTY_FUNCTION__, __LINE__, path);
    if (fetched.contains(path)) {
      file.SetDownloaded();
      return;
    }
    if (!IsPlainComponent(path))
      throw ResDownloaderDetail::Failure(ERR_WRONG_PARAM, __PRETTY_FUNCTION__, __LINE__, path);
    fetched << path;
    const QStringList references = FetchOne(base, folder, path, depth);
    file.SetDownloaded();
    for (const QString& reference : references)
      fetch(file.AddDep(reference), depth + 1);
  };
  fetch(copy.GetRoot(), 0);
}

QStringList ResDownloader::FetchOne(const QUrl& base, const QString& folder, const QString& path, int depth) {
  QUrl url = base;
  url.setPath(base.path() + QString::fromLatin1(QUrl::toPercentEncoding(path)), QUrl::StrictMode);
  QByteArray body = Get(url);
  QStringList references;
  if (IsMarkupFileSuffix(path)) {
    const int zero = body.indexOf('\0');
    if (zero >= 0)
      body.truncate(zero);
    const QString text = QString::fromUtf8(body);
    if (depth == 0) {
      // What the consumers read must be XML; a damaged file never replaces a good one.
      QXmlStreamReader reader(text);
      while (!reader.atEnd())
        reader.readNext();
      if (reader.hasError())
        throw ResDownloaderDetail::Failure(ERR_WRONG_FORMAT, __PRETTY_FUNCTION__, __LINE__, path);
    }
    body = text.toUtf8();
    references = ReadFile(base.toString(), text);
  }
  // Written beside its place and renamed there only when complete.
  const QByteArray target = QFile::encodeName(folder + path);
  const QByteArray partial = target + ".part";
  ::unlink(partial.constData());
  const int fd = ::open(partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int error = errno;
    VYK_LOG << QString("Can not open file %1 for writing: %2")
                   .arg(folder + path, QString::fromLocal8Bit(std::strerror(error)));
    throw ResDownloaderDetail::Failure(ERR_FILE_CREATE, __PRETTY_FUNCTION__, __LINE__, folder + path);
  }
  const bool written = ::write(fd, body.constData(), static_cast<size_t>(body.size())) == body.size();
  if (::close(fd) != 0 || !written || ::rename(partial.constData(), target.constData()) != 0) {
    ::unlink(partial.constData());
    throw ResDownloaderDetail::Failure(ERR_FILE_IO, __PRETTY_FUNCTION__, __LINE__, folder + path);
  }
  return references;
}

QByteArray ResDownloader::Get(const QUrl& url) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping)
      throw KOB::Errors(MakeNetworkErrorCode(OperationCanceledError), __PRETTY_FUNCTION__, __LINE__);
  }
  ++m_requests;
  QByteArray body;
  // Given authorities are the only ones trusted; the peer's name is always checked.
  KOB::HttpRequest request;
  request.host = url.host().toStdString();
  request.port = static_cast<unsigned short>(url.port(443));
  request.target = url.path(QUrl::FullyEncoded).toStdString();
  request.authorities = QFile::encodeName(m_authorities).toStdString();
  request.systemAuthorities = m_authorities.isEmpty();
  request.timeout = std::chrono::milliseconds(ResDownloaderDetail::g_timeoutMs.load());
  bool tooLong = false;
  KOB::HttpReply reply;
  try {
    reply = KOB::HttpExchange(
        request,
        [&body, &tooLong](const KOB::HttpReply& head, const char* data, size_t size) {
          // Redirections are not followed: only a 2xx answer is content.
          if (head.status < 200 || head.status > 299)
            return false;
          body.append(data, static_cast<int>(size));
          tooLong = body.size() > ResDownloaderDetail::kMaxFileBytes;
          return !tooLong;
        },
        &m_transfer);
  } catch (const KOB::HttpFailure& e) {
    VYK_LOG << QString("Download of %1 failed: %2").arg(url.toString(), QString::fromStdString(e.what()));
    bool stopping;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      stopping = m_stopping;
    }
    // A transfer ended by the downloader's own end was cancelled, whatever the socket says.
    throw KOB::Errors(MakeNetworkErrorCode(stopping ? OperationCanceledError : GetNetworkErrorOf(e)),
                      __PRETTY_FUNCTION__, __LINE__);
  }
  const int status = reply.status;
  if (status < 200 || status > 299) {
    VYK_LOG << QString("Download of %1 failed: %2").arg(url.toString(), QString("status %1").arg(status));
    if (status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308)
      VYK_LOG << QString("URL %1 was redirected").arg(url.toString());
    // The answer's status is kept beside the kind, which several statuses share.
    throw KOB::Errors(MakeNetworkErrorCode(GetNetworkErrorOfStatus(status)), __PRETTY_FUNCTION__, __LINE__,
                      KOB::ErrorData(QString::number(status).toStdWString()));
  }
  if (tooLong)
    throw ResDownloaderDetail::Failure(ERR_NET_REQUEST, __PRETTY_FUNCTION__, __LINE__, url.toString());
  if (reply.incomplete)
    throw KOB::Errors(MakeNetworkErrorCode(RemoteHostClosedError), __PRETTY_FUNCTION__, __LINE__);
  return body;
}

void ResDownloader::Commit(const Resource& copy) {
  const QString letter = ThemeLetter(copy.GetTheme());
  const QString fresh = m_tempFolder + letter + "/" + copy.GetName();
  const QString themeFolder = GetUserDirPath(true) + "WebContent/" + letter;
  const QString old = themeFolder + "/" + copy.GetName();
  if (!QDir().mkpath(themeFolder)) {
    VYK_LOG << QString("Cannot create folder %1").arg(themeFolder);
    return;
  }
  if (QFileInfo::exists(old) && !QDir(old).removeRecursively()) {
    VYK_LOG << QString("Directory %1 exists and cannot be removed").arg(old);
    return;
  }
  if (!QDir().rename(fresh, old))
    VYK_LOG << QString("Cannot rename %1 to %2").arg(fresh, old);
}

} // namespace Vyk
} // namespace Brevanteclor
