#pragma once
// Sends one prepared form submission on a thread of its own. The outcome
// comes back as a signal on the thread that made the worker: delivered (a
// 2xx reply, or 303 "see other", which means the server took the data), or a
// failure in words (a refused connection, the time-out, an error status, or
// a redirect, which is never followed so that the data never goes to
// another host). Cancel ends the transfer at once; the destructor cancels
// and waits for the thread.
#include "pdf/dal/FormSubmitter.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <thread>

namespace Brevanteclor {
namespace Vyk {

class SubmitActionWorker : public QObject {
  Q_OBJECT
public:
  SubmitActionWorker(MUZ::DAL::FormSubmitter::Request request, std::chrono::milliseconds timeout,
                     QObject* parent = nullptr);
  ~SubmitActionWorker() override;

  void Start();
  void Cancel();
  // Waits for the thread to end (no outcome signal is lost: they are queued).
  void Wait();
  bool IsRunning() const { return m_running; }

  // The sentence for a reply (empty: delivered).
  static QString DescribeReply(const MUZ::DAL::FormSubmitter::Result& result);

signals:
  // The data is made; the request goes out now.
  void Sending();
  void Submitted();
  void SubmissionFailed(QString message);
  void Cancelled();

private:
  void Run();

  const MUZ::DAL::FormSubmitter::Request m_request;
  const std::chrono::milliseconds m_timeout;
  MUZ::DAL::FormSubmitter::Transfer m_transfer;
  std::atomic<bool> m_running{false};
  std::thread m_thread;
};

} // namespace Vyk
} // namespace Brevanteclor
