#pragma once
// The application's progress monitor for library operations on a worker
// thread: the library's calls become signals to the progress dialog (queued to
// the GUI thread), and the user's cancel comes back as the abort flag. Every
// operation holds the (non-recursive) mutex for its whole run, its signal
// included: a directly connected receiver must not call back into the monitor.
#include "common/ProgressMonitor.h"

#include <QMutex>
#include <QObject>
#include <QString>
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
  bool IsAborted() override;

public slots:
  void OnProcessAbort();

signals:
  void ProgressShow();
  void ProgressSetProgress(int position);
  void ProgressSetMessage(QString message);
  void ProgressHide();

private:
  QMutex m_mutex;
  std::thread::id m_owner;
  bool m_aborted = false;
  int m_depth = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
