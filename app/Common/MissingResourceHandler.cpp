#include "app/Common/MissingResourceHandler.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

#include "common/Errors.h"
#include "common/HttpExchange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Brevanteclor {
namespace Vyk {

namespace {
// Folders of the resources the program ships and may fetch again. The
// signature trust store ("Certs") never comes over the network.
const char* const kFetchableFolders[] = {"Annots", "CMaps", "Fonts", "ICCs"};
// A resource larger than this is not one of ours.
const qint64 kMaxResourceBytes = 64 << 20;
std::atomic<int> g_resourceTimeoutMs{20000};
const char kHandlerSource[] = "Vyk/Main/MissingResourceHandler";
} // namespace

MissingResourceHandler* MissingResourceHandler::Instance() {
  static MissingResourceHandler handler;
  return &handler;
}

MissingResourceHandler::~MissingResourceHandler() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
    m_queue.clear();
  }
  m_changed.notify_all();
  if (m_thread.joinable())
    m_thread.join();
}

void MissingResourceHandler::SetTimeoutForTests(int milliseconds) { g_resourceTimeoutMs = milliseconds; }

void MissingResourceHandler::SetServer(const QUrl& server) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const bool usable = server.scheme() == "https" && !server.host().isEmpty() && server.userInfo().isEmpty();
  m_server = usable ? server : QUrl();
}

bool MissingResourceHandler::IsRequestable(const QString& relativePath) {
  static const QRegularExpression component("^[A-Za-z0-9._+-]+$");
  const QStringList parts = relativePath.split('/');
  if (parts.size() < 2 || parts.size() > 3)
    return false;
  bool known = false;
  for (const char* folder : kFetchableFolders)
    known = known || parts.first() == QLatin1String(folder);
  if (!known)
    return false;
  for (const QString& part : parts)
    if (part == "." || part == ".." || !component.match(part).hasMatch())
      return false;
  return true;
}

QUrl MissingResourceHandler::DownloadUrl(const QUrl& server, const QString& relativePath) {
  QString path = server.path(QUrl::FullyEncoded);
  if (path.endsWith('/'))
    path.chop(1);
  QStringList parts;
  for (const QString& part : relativePath.split('/'))
    parts << QString::fromLatin1(QUrl::toPercentEncoding(part));
  path += "/download/" + parts.join('/');
  QUrl url = server;
  url.setPath(path, QUrl::StrictMode);
  url.setQuery(QString());
  url.setFragment(QString());
  return url;
}

bool MissingResourceHandler::GetMissingResource(const std::wstring& name) {
  try {
    return Request(QString::fromStdWString(name));
  } catch (...) {
    VYK_LOG << kHandlerSource << "Some unknown exception is caught";
    return false;
  }
}

bool MissingResourceHandler::GetMissingResource(const KOB::U8String& name) {
  try {
    return Request(U8StringToQString(name));
  } catch (...) {
    VYK_LOG << kHandlerSource << "Some unknown exception is caught";
    return false;
  }
}

bool MissingResourceHandler::Request(const QString& relativePath) {
  ++m_requests;
  std::lock_guard<std::mutex> lock(m_mutex);
  // Nothing is remembered: a name that failed is asked for again the next
  // time. Only a fetch already on its way is not asked for twice.
  if (relativePath == m_current || std::find(m_queue.begin(), m_queue.end(), relativePath) != m_queue.end())
    return false;
  if (m_server.isEmpty() || m_stopping || !IsRequestable(relativePath)) {
    VYK_LOG << "Missing resource:" << relativePath;
    return false;
  }
  VYK_LOG << "Missing resource, fetched in the background:" << relativePath;
  m_queue.push_back(relativePath);
  if (!m_thread.joinable())
    m_thread = std::thread([this]() { Run(); });
  m_changed.notify_all();
  // The caller may hold a library lock: it is never made to wait for the network.
  return false;
}

void MissingResourceHandler::WaitForDownloads() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [this]() { return m_queue.empty() && !m_busy; });
}

void MissingResourceHandler::Run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this]() { return m_stopping || !m_queue.empty(); });
    if (m_stopping)
      return;
    const QString name = m_queue.front();
    m_queue.pop_front();
    const QUrl server = m_server;
    m_busy = true;
    m_current = name;
    lock.unlock();
    bool ok = false;
    try {
      ok = DownloadResource(server, name);
    } catch (...) {
      VYK_LOG << kHandlerSource << "Some unknown exception is caught";
    }
    if (ok)
      ++m_downloads;
    lock.lock();
    m_busy = false;
    m_current.clear();
    m_changed.notify_all();
  }
}

bool MissingResourceHandler::DownloadResource(const QUrl& server, const QString& relativePath) {
  const QString target = GetUserDirPath(true) + relativePath;
  const QString folder = QFileInfo(target).absolutePath();
  if (!QDir().mkpath(folder))
    return false;
  const QUrl url = DownloadUrl(server, relativePath);
  // A new file beside the target, renamed over it only when complete.
  const QString partial = target + ".part";
  const QByteArray partialName = QFile::encodeName(partial);
  ::unlink(partialName.constData());
  const int fd = ::open(partialName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    VYK_LOG << "No temporary file for" << relativePath;
    return false;
  }
  bool complete = false;
  KOB::HttpRequest request;
  request.host = url.host().toStdString();
  request.port = static_cast<unsigned short>(url.port(443));
  request.target = url.path(QUrl::FullyEncoded).toStdString();
  request.timeout = std::chrono::milliseconds(g_resourceTimeoutMs.load());
  qint64 total = 0;
  bool written = true;
  try {
    const KOB::HttpReply reply = KOB::HttpExchange(
        request, [fd, &total, &written](const KOB::HttpReply& head, const char* data, size_t size) {
          if (head.status != 200)
            return false;
          total += static_cast<qint64>(size);
          written = total <= kMaxResourceBytes && ::write(fd, data, size) == static_cast<ssize_t>(size);
          return written;
        });
    if (reply.status != 200)
      VYK_LOG << "The resource server answered" << QString::number(reply.status) << "for" << relativePath;
    else
      complete = written && total > 0 && !reply.incomplete && ::fsync(fd) == 0;
  } catch (const KOB::HttpFailure& e) {
    VYK_LOG << "The resource" << relativePath << "could not be fetched:" << QString::fromStdString(e.what());
  } catch (const KOB::Errors& e) {
    VYK_LOG << "The resource" << relativePath << "could not be fetched:" << QString::fromStdWString(e.ToString(true));
  }
  complete = ::close(fd) == 0 && complete;
  if (complete && ::rename(partialName.constData(), QFile::encodeName(target).constData()) == 0)
    return true;
  ::unlink(partialName.constData());
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
