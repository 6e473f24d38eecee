/*
 * Downloads web content over HTTPS, one copy per theme and name, and tells listeners which main
 * file to show. RegisterResource hands its work to the downloader's own thread, where Register
 * starts the transfers; a successful reply is written to the temporary root and the files it
 * references are fetched in turn. Once a copy awaits nothing more, Offer emits the fresh, the
 * cached or the shipped file. The mutex guards the list of copies and the count of queued
 * registrations, which callers' threads and the downloader's thread share. Fresh copies reach the
 * cache only when the downloader is destroyed.
 */
#include "app/Main/ResDownloader.h"

#include "app/Main/ResDownloaderResource.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Options/MainUIOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <condition_variable>
#include <locale>
#include <map>
#include <sstream>
#include <stdexcept>

namespace Brevanteclor {
namespace Vyk {

namespace ResDownloaderDetail {
// Weak, so that this global does not keep the downloader alive: when the last consumer lets go,
// its destructor runs and the copies are committed or discarded.
std::weak_ptr<ResDownloader> g_instance;
const std::map<UITheme, QString> g_themeLetters = {{Dark, "d"}, {Light, "l"}};
// Content is a few small files: a larger answer is cut off as failed.
const qint64 kMaxFileBytes = 8 << 20;
// No transfer hangs: the server has this long to answer.
const int kTransferTimeoutMs = 30000;
// Told when a reply has been handled (WaitForDownloads).
std::condition_variable g_handled;

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The URL is put together from parts, so the scheme is https whatever the setting says, and a path
// or query in the setting is dropped. A setting without a port gives -1, which setPort takes as no
// port. The closing slash lets Register append the theme letter directly.
QString ContentBaseURL() {
  // The server is a setting: its port, where it names one, is kept with its host.
  const QUrl server = MainUIOptions::Instance()->GetContentServer();
  QUrl url;
  url.setScheme("https");
  url.setHost(server.host());
  url.setPort(server.port());
  url.setPath("/content/HUX/2.0/");
  return url.toString();
}
} // namespace ResDownloaderDetail

std::string GetNetworkErrorName(int error) {
  switch (error) {
  case QNetworkReply::NoError: return "QNetworkReply::NoError";
  case QNetworkReply::ConnectionRefusedError: return "QNetworkReply::ConnectionRefusedError";
  case QNetworkReply::RemoteHostClosedError: return "QNetworkReply::RemoteHostClosedError";
  case QNetworkReply::HostNotFoundError: return "QNetworkReply::HostNotFoundError";
  case QNetworkReply::TimeoutError: return "QNetworkReply::TimeoutError";
  case QNetworkReply::OperationCanceledError: return "QNetworkReply::OperationCanceledError";
  case QNetworkReply::SslHandshakeFailedError: return "QNetworkReply::SslHandshakeFailedError";
  case QNetworkReply::TemporaryNetworkFailureError: return "QNetworkReply::TemporaryNetworkFailureError";
  case QNetworkReply::NetworkSessionFailedError: return "QNetworkReply::NetworkSessionFailedError";
  case QNetworkReply::BackgroundRequestNotAllowedError: return "QNetworkReply::BackgroundRequestNotAllowedError";
  case QNetworkReply::UnknownNetworkError: return "QNetworkReply::UnknownNetworkError";
  case QNetworkReply::ProxyConnectionRefusedError: return "QNetworkReply::ProxyConnectionRefusedError";
  case QNetworkReply::ProxyConnectionClosedError: return "QNetworkReply::ProxyConnectionClosedError";
  case QNetworkReply::ProxyNotFoundError: return "QNetworkReply::ProxyNotFoundError";
  case QNetworkReply::ProxyTimeoutError: return "QNetworkReply::ProxyTimeoutError";
  case QNetworkReply::ProxyAuthenticationRequiredError: return "QNetworkReply::ProxyAuthenticationRequiredError";
  case QNetworkReply::UnknownProxyError: return "QNetworkReply::UnknownProxyError";
  case QNetworkReply::ContentAccessDenied: return "QNetworkReply::ContentAccessDenied";
  case QNetworkReply::ContentOperationNotPermittedError: return "QNetworkReply::ContentOperationNotPermittedError";
  case QNetworkReply::ContentNotFoundError: return "QNetworkReply::ContentNotFoundError";
  case QNetworkReply::AuthenticationRequiredError: return "QNetworkReply::AuthenticationRequiredError";
  case QNetworkReply::ContentReSendError: return "QNetworkReply::ContentReSendError";
  case QNetworkReply::ContentConflictError: return "QNetworkReply::ContentConflictError";
  case QNetworkReply::ContentGoneError: return "QNetworkReply::ContentGoneError";
  case QNetworkReply::UnknownContentError: return "QNetworkReply::UnknownContentError";
  case QNetworkReply::ProtocolUnknownError: return "QNetworkReply::ProtocolUnknownError";
  case QNetworkReply::ProtocolInvalidOperationError: return "QNetworkReply::ProtocolInvalidOperationError";
  case QNetworkReply::ProtocolFailure: return "QNetworkReply::ProtocolFailure";
  case QNetworkReply::InternalServerError: return "QNetworkReply::InternalServerError";
  case QNetworkReply::OperationNotImplementedError: return "QNetworkReply::OperationNotImplementedError";
  case QNetworkReply::ServiceUnavailableError: return "QNetworkReply::ServiceUnavailableError";
  case QNetworkReply::UnknownServerError: return "QNetworkReply::UnknownServerError";
  }
  // A value outside the table ends up here, and MakeNetworkErrorCode then builds a code with an
  // empty text instead of failing.
  return std::string();
}

KOB::ErrorCode MakeNetworkErrorCode(int error) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << GetNetworkErrorName(error);
  return KOB::ErrorCode(text.str());
}

// The server setting is read when a downloader is built, so a changed setting counts only after
// every consumer has released the old one and the next call makes another.
std::shared_ptr<ResDownloader> ResDownloader::Instance() {
  std::shared_ptr<ResDownloader> downloader = ResDownloaderDetail::g_instance.lock();
  if (!downloader) {
    downloader = std::make_shared<ResDownloader>();
    ResDownloaderDetail::g_instance = downloader;
  }
  return downloader;
}

ResDownloader::ResDownloader()
    : networkAccessManager(new QNetworkAccessManager(this)), contentBaseURL(ResDownloaderDetail::ContentBaseURL()) {
  // Takes the first number whose folder does not exist: with WebContent.tmp.0 left on disk, this
  // run uses WebContent.tmp.1. The folder is only named here; it is created when the first reply
  // is stored.
  for (int i = 0;; ++i) {
    const QString folder =
        ResDownloaderDetail::Native(GetUserDirPath(true) + QString("WebContent.tmp.%1").arg(i) + "/");
    if (!QFileInfo::exists(folder)) {
      tempFolder = folder;
      break;
    }
  }
  // The manager is a child of this object and moves with it, so its signals and its replies belong
  // to the new thread. This has to come before the start and before anything is queued, since
  // queued calls run on the thread the object belongs to.
  moveToThread(&thread);
  connect(networkAccessManager, &QNetworkAccessManager::finished, this, &ResDownloader::OnNetworkAccessManagerFinished,
          Qt::AutoConnection);
  thread.start(QThread::InheritPriority);
}

ResDownloader::~ResDownloader() {
  networkAccessManager->blockSignals(true);
  networkAccessManager->disconnect();
  // The copies, their replies and the manager end on the thread that owns
  // them, after every registration and reply already queued there; deleted
  // from here, the replies' timers could not be stopped and a reply's
  // deleter would outlive its manager. The thread stops once they are handed
  // over, and its end deletes them.
  QMetaObject::invokeMethod(
      this,
      [this]() {
        QList<std::shared_ptr<Resource>> ending;
        std::lock_guard<std::mutex> lock(mutex);
        ending.swap(resources);
        // Each copy commits or discards its download as it ends, in list order.
        while (!ending.isEmpty())
          ending.removeFirst();
        networkAccessManager->deleteLater();
        thread.quit();
      },
      Qt::QueuedConnection);
  // The queued work uses members of this object, so destruction goes on only after the thread has
  // ended. By then the manager has been deleted there, and the base class finds no such child to
  // delete a second time.
  thread.wait();
}

QString ResDownloader::ThemeLetter(UITheme theme) { return ResDownloaderDetail::g_themeLetters.at(theme); }

bool ResDownloader::IsPlainComponent(const QString& name) {
  static const QRegularExpression component("^[A-Za-z0-9._+-]+$");
  // Dots are allowed characters, so "." and ".." would match the pattern and have to be refused by
  // name. An empty name fails because the pattern wants at least one character.
  return name != "." && name != ".." && component.match(name).hasMatch();
}

bool ResDownloader::IsMarkupFileSuffix(const QString& path) {
  // Only what follows the last dot counts: "page.min.HTML" has the suffix "HTML" and is markup,
  // "page.html.png" is not.
  const QString suffix = QFileInfo(path).suffix();
  return suffix.compare("html", Qt::CaseInsensitive) == 0 || suffix.compare("htm", Qt::CaseInsensitive) == 0 ||
         suffix.compare("xml", Qt::CaseInsensitive) == 0;
}


void ResDownloader::RegisterResource(const QString& name, const QString& relativeURL) {
  // The names become folders and files of ours: plain components only.
  if (!IsPlainComponent(name) || !IsPlainComponent(relativeURL))
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__,
                      KOB::ErrorData(name.isEmpty()), KOB::ErrorData(relativeURL.isEmpty()));
  // On the downloader's own thread the work is done at once. The mutex must not be held here,
  // because Register locks it and a std::mutex cannot be locked twice by one thread.
  if (QThread::currentThread() == &thread) {
    Register(name, relativeURL);
    return;
  }
  {
    // Counted before the call is queued: otherwise a WaitForDownloads right after this method
    // could find neither a registration nor a copy and return too early.
    std::lock_guard<std::mutex> lock(mutex);
    ++pendingRegistrations;
  }
  QMetaObject::invokeMethod(
      this,
      [this, name, relativeURL]() {
        Register(name, relativeURL);
        // Locked only after Register has returned and released the mutex. The count drops when the
        // copies are already in the list, so a waiter sees one or the other at every moment.
        std::lock_guard<std::mutex> lock(mutex);
        --pendingRegistrations;
        ResDownloaderDetail::g_handled.notify_all();
      },
      Qt::QueuedConnection);
}

// Adds the copies that are still missing, one per theme letter. A theme and name already in the
// list is skipped, even when the relative URL differs, so repeated registrations start no second
// transfer.
void ResDownloader::Register(const QString& name, const QString& relativeURL) {
  std::lock_guard<std::mutex> lock(mutex);
  for (const auto& entry : ResDownloaderDetail::g_themeLetters) {
    const UITheme theme = entry.first;
    bool known = false;
    for (const std::shared_ptr<Resource>& copy : resources)
      known = known || (copy->GetTheme() == theme && copy->GetName() == name);
    if (known)
      continue;
    // Caught inside the loop, so that a failure for one theme is reported and the other theme is
    // still tried.
    try {
      // The base URL is never an empty string, since its scheme and path are fixed; the missing
      // server shows only in the host.
      if (QUrl(contentBaseURL).host().isEmpty()) {
        // Without a content server (the default) nothing goes on the network,
        // so the TLS library stays unloaded: the copy ends at once as failed
        // and the cached copy, else the shipped one, is offered.
        auto copy = std::make_shared<Resource>(theme, name, tempFolder, relativeURL);
        copy->SetFailed(true);
        resources.append(copy);
        Offer(*copy);
        continue;
      }
      // For the dark theme, name "banner" and file "index.html", the path becomes
      // "/content/HUX/2.0/d/banner/index.html".
      const QUrl url(contentBaseURL + entry.second + "/" + name + "/" + relativeURL, QUrl::TolerantMode);
      Resource::ReplyPtr reply = Resource::MakeReplyPtr(Get(url));
      resources.append(std::make_shared<Resource>(theme, name, tempFolder, relativeURL, reply));
    } catch (...) {
      EmitCaught(__PRETTY_FUNCTION__, __LINE__);
    }
  }
}

QNetworkReply* ResDownloader::Get(const QUrl& url) {
  QNetworkRequest request(url);
  request.setTransferTimeout(ResDownloaderDetail::kTransferTimeoutMs);
  // The system's trust store as OpenSSL defines it: SSL_CERT_FILE names an
  // authorities file, which the manager's own loading would not read; its
  // authorities are trusted besides the configured ones. It is read here, at
  // a transfer, so that TLS is loaded only when used.
  const QByteArray authorities = qgetenv("SSL_CERT_FILE");
  if (!authorities.isEmpty()) {
    // The additional authorities go into this request's configuration only; the default
    // configuration stays as it is.
    QSslConfiguration configuration = request.sslConfiguration();
    configuration.setCaCertificates(configuration.caCertificates() +
                                    QSslCertificate::fromPath(QString::fromLocal8Bit(authorities)));
    request.setSslConfiguration(configuration);
  }
  QNetworkReply* reply = networkAccessManager->get(request);
  // Counts the bytes received so far: exactly 8388608 still pass, one more aborts. The abort
  // finishes the reply with an error, which ProcessReply turns into a failed copy. The reply is
  // the context object as well, so the connection ends with it, and the raw pointer does not
  // prolong its life.
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    if (received > ResDownloaderDetail::kMaxFileBytes)
      reply->abort();
  });
  return reply;
}

void ResDownloader::SetReplaceResources(const QString& name, bool replace) {
  if (name.isEmpty())
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, KOB::ErrorData(true));
  std::lock_guard<std::mutex> lock(mutex);
  // The copies of both themes are meant, and a name that is not registered changes nothing.
  for (const std::shared_ptr<Resource>& copy : resources)
    if (copy->GetName() == name)
      copy->SetReplace(replace);
}

// Runs on the calling thread, so the signals are emitted from there. A copy that still awaits a
// reply is passed over, because it is offered when its last reply has been handled.
void ResDownloader::Enquire(const QString& name) {
  if (name.isEmpty())
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, KOB::ErrorData(true));
  std::lock_guard<std::mutex> lock(mutex);
  for (const auto& entry : ResDownloaderDetail::g_themeLetters)
    for (const std::shared_ptr<Resource>& copy : resources)
      if (copy->GetTheme() == entry.first && copy->GetName() == name && copy->IsDownloaded())
        Offer(*copy);
}

// The wait releases the mutex while it sleeps, so the downloader's thread can go on. It must not
// be called on that thread, whose event loop delivers the replies it waits for. A failed copy
// counts as downloaded once it holds no reply.
void ResDownloader::WaitForDownloads() {
  std::unique_lock<std::mutex> lock(mutex);
  ResDownloaderDetail::g_handled.wait(lock, [this]() {
    if (pendingRegistrations > 0)
      return false;
    for (const std::shared_ptr<Resource>& copy : resources)
      if (!copy->IsDownloaded())
        return false;
    return true;
  });
}

void ResDownloader::OnNetworkAccessManagerFinished(QNetworkReply* const reply) {
  if (!reply)
    return;
  std::lock_guard<std::mutex> lock(mutex);
  for (const std::shared_ptr<Resource>& copy : resources) {
    // Points into the copy's tree and stays valid below, because AddDep grows only the list inside
    // this file and not the one that holds it.
    Resource::File* file = copy->FindFile(reply);
    if (!file)
      continue;
    try {
      const QStringList deps = copy->ProcessReply(reply);
      // The main file has depth 0, so files down to depth 4 are fetched and a reference found in
      // one of depth 4 fails the copy. The budget starts at 256 and is shared by the whole copy:
      // its 257th reference brings it to -1.
      for (const QString& dep : deps) {
        // A file that references itself, or a tree too deep or too wide, ends
        // the copy as failed instead of fetching without end.
        if (file->GetDepth() >= Resource::kMaxDepth || --copy->GetFileBudget() < 0) {
          copy->SetReplace(false);
          copy->SetFailed(true);
          // Caught just below and reported through the Errors signal. Files added before this
          // point are still awaited, so the copy is offered, as failed, only after their replies
          // have come.
          throw KOB::Errors(GetErrorName(ERR_OUT_OF_RANGE), __PRETTY_FUNCTION__, __LINE__,
                            KOB::ErrorData(dep.toStdWString()));
        }
        // References are resolved against the folder of the main file, at whatever depth they were
        // found, because a copy has a single base URL.
        file->AddDep(Resource::MakeReplyPtr(Get(QUrl(copy->GetBaseURL() + dep))), dep);
      }
    } catch (...) {
      EmitCaught(__PRETTY_FUNCTION__, __LINE__);
    }
    if (copy->IsDownloaded())
      Offer(*copy);
    // A reply is awaited by one file only, so the other copies need no search.
    break;
  }
  ResDownloaderDetail::g_handled.notify_all();
}

// Callers hold the mutex, and it stays held while the signals are emitted. A slot that runs
// directly must therefore not call back into methods that lock it, such as Enquire.
void ResDownloader::Offer(Resource& copy) {
  const UITheme theme = copy.GetTheme();
  const QString name = copy.GetName();
  if (copy.Exists() && !copy.IsFailed()) {
    copy.SetReplace(true);
    emit ResourcesUpdated(theme, name, copy.GetMainFilePath());
    return;
  }
  copy.SetReplace(false);
  copy.SetDiscard(true);
  try {
    // A stored copy: building it reads the tree from disk, and with none of its flags set its
    // destructor touches no file. An error here, such as an empty markup file in the cache, is
    // reported, and the shipped copy is still tried. If neither exists, nothing is emitted.
    const Resource cached(theme, name, ResDownloaderDetail::Native(GetUserDirPath(true) + "WebContent/"),
                          copy.GetRelativeURL());
    if (cached.Exists()) {
      emit ResourcesUpdated(theme, name, cached.GetMainFilePath());
      return;
    }
  } catch (...) {
    EmitCaught(__PRETTY_FUNCTION__, __LINE__);
  }
  try {
    const Resource shipped(theme, name, ResDownloaderDetail::Native(GetDataDirPath(true) + "WebContent/"),
                           copy.GetRelativeURL());
    if (shipped.Exists())
      emit ResourcesUpdated(theme, name, shipped.GetMainFilePath());
  } catch (...) {
    EmitCaught(__PRETTY_FUNCTION__, __LINE__);
  }
}

void ResDownloader::EmitCaught(const char* function, int line) {
  try {
    // Throws the current exception again to sort it by type, so this may be called only from
    // within a catch block; elsewhere a bare throw ends the program.
    throw;
  } catch (const KOB::Errors& errors) {
    emit Errors(errors);
  } catch (const std::exception& e) {
    emit Errors(KOB::Errors(KOB::ErrorCode::FromException(e), function, line));
  } catch (...) {
    emit Errors(KOB::Errors(GetErrorName(ERR_UNKNOWN), function, line));
  }
}

} // namespace Vyk
} // namespace Brevanteclor
