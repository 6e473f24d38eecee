#pragma once
// The application's progress monitor for library operations on a worker
// thread: the library's calls become signals to the progress dialog (queued to
// the GUI thread), and the user's cancel comes back as the abort flag. Signals
// are emitted after the lock is released, so a directly connected receiver may
// call back into the monitor.
#include "common/ProgressMonitor.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

namespace Brevanteclor {
namespace Vyk {

class ProgressMonitorKOB : public QObject, public KOB::ProgressMonitor {
  Q_OBJECT
public:
  explicit ProgressMonitorKOB(QObject* parent);

  bool Show(int64_t& first, int64_t& last) override;
  void SetProgress(int64_t position) override;
  // The library's end of one Show.
  void End() override { Hide(); }
  void Hide();
  bool IsAborted() override { return m_aborted.load(); }

public slots:
  void OnProcessAbort();

signals:
  void ProgressShow();
  void ProgressSetProgress(int position);
  void ProgressSetMessage(QString message);
  void ProgressHide();

private:
  std::mutex m_mutex;
  std::thread::id m_owner;
  std::atomic<bool> m_aborted{false};
  int m_depth = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
