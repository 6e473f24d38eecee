#pragma once
// The promotional web content of the banners and the features panel, one copy
// per interface theme and resource name. Without a content server (the
// default) nothing is fetched: consumers are given the cached copy in the user
// folder, else the neutral copy shipped in the data folder, at once. With one,
// the cached copy is offered first, then a fresh download over verified https
// into a temporary root; a complete, well-formed download is offered when it
// arrives and replaces the cached copy by a rename when the downloader ends.
#include "common/Errors.h"
#include "common/HttpTransfer.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

// The kinds of failure of a transfer, numbered as the usual network failure
// names of Qt programs, so that logs and error codes read alike.
enum NetworkError : int {
  NoError = 0,
  ConnectionRefusedError = 1,
  RemoteHostClosedError = 2,
  HostNotFoundError = 3,
  TimeoutError = 4,
  OperationCanceledError = 5,
  SslHandshakeFailedError = 6,
  TemporaryNetworkFailureError = 7,
  NetworkSessionFailedError = 8,
  BackgroundRequestNotAllowedError = 9,
  UnknownNetworkError = 99,
  ProxyConnectionRefusedError = 101,
  ProxyConnectionClosedError = 102,
  ProxyNotFoundError = 103,
  ProxyTimeoutError = 104,
  ProxyAuthenticationRequiredError = 105,
  UnknownProxyError = 199,
  ContentAccessDenied = 201,
  ContentOperationNotPermittedError = 202,
  ContentNotFoundError = 203,
  AuthenticationRequiredError = 204,
  ContentReSendError = 205,
  ContentConflictError = 206,
  ContentGoneError = 207,
  UnknownContentError = 299,
  ProtocolUnknownError = 301,
  ProtocolInvalidOperationError = 302,
  ProtocolFailure = 399,
  InternalServerError = 401,
  OperationNotImplementedError = 402,
  ServiceUnavailableError = 403,
  UnknownServerError = 499
};

// "QNetworkReply::<name>" of a failure kind; empty for an unknown value.
std::string GetNetworkErrorName(int error);
// The error code whose text is that name.
KOB::ErrorCode MakeNetworkErrorCode(int error);
// The kind of failure a transfer exception (KOB::HttpFailure) stands for.
int GetNetworkErrorOf(const std::exception& exception);
// The kind of failure an HTTP answer that is not content stands for, as Qt
// programs name them (404 is ContentNotFoundError).
int GetNetworkErrorOfStatus(int status);

class ResDownloader : public QObject {
  Q_OBJECT
public:
  // The shared downloader, built on the content server of the main options;
  // it lives while some consumer holds it.
  static std::shared_ptr<ResDownloader> Instance();

  // server: the https content server (empty: nothing is ever fetched).
  // authorities: a PEM file of the only authorities the transfers trust
  // (empty: the system's store).
  explicit ResDownloader(const QUrl& server, const QString& authorities = QString());
  ~ResDownloader() override;

  void RegisterResource(const QString& name, const QString& relativeURL);
  // False keeps a fresh download of name out of the cache.
  void SetReplaceResources(const QString& name, bool replace);
  // Emits again, for every copy of name that is finished, the file to show.
  void Enquire(const QString& name);

  QString GetTempFolder() const { return m_tempFolder; }
  // The address of a copy's folder on the server (empty without a server).
  QUrl GetBaseUrl(int theme, const QString& name) const;
  int GetRequestCount() const { return m_requests; }
  // Waits until no download is queued or running (tests).
  void WaitForDownloads();
  static void SetTimeoutForTests(int milliseconds);

  // The references of a markup text: the values of <img src="..."> first,
  // then the texts of <img>...</img>, a leading prefix removed (any case).
  static QStringList ReadFile(const QString& prefix, const QString& text);
  static bool IsMarkupFileSuffix(const QString& path);
  // A name that may become a file of a copy: one plain component.
  static bool IsPlainComponent(const QString& name);
  static QString ThemeLetter(int theme);
  // Markup files referencing markup files: deeper than this is refused.
  static constexpr int kMaxDepth = 4;
  class Resource;

signals:
  void ResourcesUpdated(int theme, const QString& name, const QString& mainFilePath);
  void Errors(const KOB::Errors& errors);

private:
  void Run();
  void Download(Resource& copy);
  // Fetches file (its path under base) and every file it references into
  // folder, recording each in file's tree.
  void Fetch(Resource& copy, const QUrl& base, const QString& folder);
  // One file: fetched, stored, and the references of a markup file.
  QStringList FetchOne(const QUrl& base, const QString& folder, const QString& path, int depth);
  QByteArray Get(const QUrl& url);
  // The main file of the stored copy under root when it is whole; empty
  // otherwise.
  QString GetMainFilePath(const QString& root, const Resource& copy) const;
  void Commit(const Resource& copy);

  const QUrl m_server;
  const QString m_authorities;
  QString m_tempFolder;
  std::atomic<int> m_requests{0};
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::shared_ptr<Resource>> m_copies;
  std::deque<std::shared_ptr<Resource>> m_queue;
  bool m_busy = false;
  bool m_stopping = false;
  std::thread m_thread;
  // Ended by the downloader's end.
  KOB::HttpTransfer m_transfer;
};

} // namespace Vyk
} // namespace Brevanteclor
