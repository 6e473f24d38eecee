#pragma once
// The application's answer to the libraries when a resource is missing from
// the data folders. Without a resource server (the default) the answer is
// "not found" at once, logged each time. With one, a name from our own
// resource folders (never the certificates) is fetched in the background,
// off every library lock, over https with a time-out, into a temporary file
// renamed into the user folder when complete; the library is answered "not
// found" now and finds the file the next time it looks.
#include "common/MissingResourceHandler.h"

#include <QString>
#include <QUrl>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Brevanteclor {
namespace Vyk {

class MissingResourceHandler : public KOB::MissingResourceHandler {
public:
  static MissingResourceHandler* Instance();
  MissingResourceHandler() = default;
  virtual ~MissingResourceHandler();
  bool GetMissingResource(const std::wstring& name) override;
  bool GetMissingResource(const KOB::U8String& name) override;
  int GetRequestCount() const { return m_requests; }

  // The server (an https address; empty: nothing is ever fetched).
  void SetServer(const QUrl& server);
  // Whether a relative resource path may be asked of the server: plain
  // components under one of our own resource folders, never certificates.
  static bool IsRequestable(const QString& relativePath);
  // The download address of a resource below server, each component
  // percent-encoded.
  static QUrl DownloadUrl(const QUrl& server, const QString& relativePath);
  // Waits until no download is queued or running (tests; the end of a run).
  void WaitForDownloads();
  int GetDownloadCount() const { return m_downloads; }
  static void SetTimeoutForTests(int milliseconds);

private:
  bool Request(const QString& relativePath);
  void Run();
  bool DownloadResource(const QUrl& server, const QString& relativePath);

  std::atomic<int> m_requests{0};
  std::atomic<int> m_downloads{0};
  std::mutex m_mutex;
  std::condition_variable m_changed;
  QUrl m_server;
  std::deque<QString> m_queue;
  // The name being fetched now (empty when none).
  QString m_current;
  bool m_busy = false;
  bool m_stopping = false;
  std::thread m_thread;
};

} // namespace Vyk
} // namespace Brevanteclor
