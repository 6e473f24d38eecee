#pragma once
// Sends one prepared form submission on a thread of its own. The outcome
// comes back as a signal on the thread that made the worker: delivered (a
// 2xx reply, or 303 "see other", which means the server took the data), or a
// failure in words (a refused connection, the time-out, an error status).
// A redirect is followed only to the same scheme, host and port as the
// form's address, a few times at most: the data never goes to another host.
// Cancel ends the transfer at once; the destructor cancels and waits for the
// thread.
#include "app/Model/PDF/SubmitActionWorkerData.h"
#include "pdf/dal/FormSubmitter.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace Brevanteclor {
namespace KOB {
class Errors;
}
namespace Vyk {

class SubmitActionWorker : public QObject {
  Q_OBJECT
public:
  // The redirects followed before the submission gives up.
  static constexpr int MaxRedirects = 5;

  // Takes data.
  SubmitActionWorker(SubmitActionWorkerData* data, std::chrono::milliseconds timeout, QObject* parent = nullptr);
  ~SubmitActionWorker() override;

  void StartThread();
  void Cancel();
  // Waits for the thread to end (no outcome signal is lost: they are queued).
  void Wait();
  bool IsRunning() const { return m_running; }

  // The sentence for a reply that ends the submission (empty: delivered).
  static QString DescribeReply(const MUZ::DAL::FormSubmitter::Result& result);
  // An empty address when target is empty or the redirect just followed,
  // else target.
  static QUrl RedirectUrl(const QUrl& target, const QUrl& lastRedirect);
  // Whether form data sent to origin may go on to target: the same scheme,
  // host and port.
  static bool IsSameServer(const QUrl& origin, const QUrl& target);

signals:
  // The data is made; the request goes out now.
  void Sending();
  // The server sent the form on; count redirects followed so far.
  void Redirecting(int count);
  void Submitted();
  void SubmissionFailed(QString message);
  void Cancelled();

private:
  void Process();
  // One request each. GET carries the form's pairs as the whole query of
  // the first request; after a redirect it goes to the new address as it is.
  MUZ::DAL::FormSubmitter::Result DoGET(MUZ::DAL::FormSubmitter::Request& request);
  MUZ::DAL::FormSubmitter::Result DoPOST(MUZ::DAL::FormSubmitter::Request& request);
  // A transfer that did not end in a reply.
  void OnError(const KOB::Errors& errors);

  const std::unique_ptr<SubmitActionWorkerData> m_data;
  const std::chrono::milliseconds m_timeout;
  int m_redirectCount = 0;
  QUrl m_lastRedirect;
  MUZ::DAL::FormSubmitter::Transfer m_transfer;
  std::atomic<bool> m_running{false};
  std::thread m_thread;
};

} // namespace Vyk
} // namespace Brevanteclor
