#pragma once
// The promotional web content of the banners and the features panel, one copy
// per interface theme and resource name. Every run downloads each registered
// resource anew into a temporary root; a complete download is offered at once
// and replaces the cached copy when the downloader ends, while a failed or
// incomplete one is thrown away and the cached copy (else the shipped one) is
// offered instead. The network manager and its replies live on the
// downloader's own thread.
#include "app/Common/UIHelpers.h"
#include "common/Errors.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QUrl>
#include <memory>
#include <mutex>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace Brevanteclor {
namespace Vyk {

// "QNetworkReply::<name>" of a QNetworkReply error value; empty for an unknown value.
std::string GetNetworkErrorName(int error);
// The error code whose text is that name.
KOB::ErrorCode MakeNetworkErrorCode(int error);

class ResDownloader : public QObject {
  Q_OBJECT
public:
  // The shared downloader; it lives while some consumer holds it.
  static std::shared_ptr<ResDownloader> Instance();

  // Fetches from the content server of the main options.
  ResDownloader();
  ~ResDownloader() override;

  void RegisterResource(const QString& name, const QString& relativeURL);
  // False keeps a fresh download of name out of the cache.
  void SetReplaceResources(const QString& name, bool replace);
  // Emits again, for every copy of name that is downloaded, the file to show.
  void Enquire(const QString& name);

  QString GetTempFolder() const { return tempFolder; }
  // The content base URL: https, the content server's host, "/content/HUX/2.0/".
  QString GetContentBaseURL() const { return contentBaseURL; }
  // Waits until no copy awaits a reply (tests).
  void WaitForDownloads();

  static bool IsMarkupFileSuffix(const QString& path);
  // A name that may become a file of ours: one plain component.
  static bool IsPlainComponent(const QString& name);
  // The theme-letter table: "d" for dark, "l" for light; std::out_of_range otherwise.
  static QString ThemeLetter(UITheme theme);
  class Resource;

public slots:
  void OnNetworkAccessManagerFinished(QNetworkReply* const reply);

signals:
  void ResourcesUpdated(Vyk::UITheme theme, QString name, QString mainFilePath);
  void Errors(const KOB::Errors& errors);

private:
  // The searches, GETs and appends of a registration, on the downloader's thread.
  void Register(const QString& name, const QString& relativeURL);
  QNetworkReply* Get(const QUrl& url);
  // The file to show for a downloaded copy, emitted (under the mutex).
  void Offer(Resource& copy);
  void EmitCaught(const char* function, int line);

  QNetworkAccessManager* networkAccessManager;
  QThread thread;
  QString tempFolder;
  QList<std::shared_ptr<Resource>> resources;
  std::mutex mutex;
  // Registrations queued for the downloader's thread and not yet run.
  int pendingRegistrations = 0;
  // Taken from the options at construction, on the constructing thread.
  const QString contentBaseURL;
};

} // namespace Vyk
} // namespace Brevanteclor
