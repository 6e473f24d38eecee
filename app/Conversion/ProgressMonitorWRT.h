#pragma once
// The application's engine progress monitor: engine and library progress on a
// worker thread becomes Qt signals for a progress dialog (queued to the GUI
// thread), and the user's cancel comes back as the abort flag.
#include "engine/ProgressMonitor.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <pthread.h>

namespace Brevanteclor {
namespace Vyk {

class ProgressMonitorWRT : public QObject, public WRT::ProgressMonitor {
  Q_OBJECT
public:
  // The kind of work names the generic stage: 0 opening, 1 converting,
  // 2 searching, 3 recalculating.
  ProgressMonitorWRT(int kind, QObject* parent);

  bool Show(int64_t& first, int64_t& last) override;
  void SetProgress(int64_t position) override;
  // The end of one Show; the outermost one hides the dialog. Without a Show
  // still open it does nothing (the nesting never goes below 0).
  void Hide();
  // The engine's end of a range.
  void End() override { Hide(); }
  bool IsAborted() override;
  void SetMessage(Message message) override;
  // Clears the cancel and the nesting for a new run (a new copy or search);
  // the owner thread stays until the next outermost Show.
  void Reset();

public slots:
  // Logged; the engine stops at its next step.
  void OnProcessAbort();

signals:
  void ProgressShow();
  // 0 to UIScaled(300), the progress dialog's own range.
  void ProgressSetProgress(int value);
  void ProgressSetMessage(QString message);
  void ProgressHide();

private:
  // The text for a stage, the generic one told by the kind.
  QString MessageText(Message message) const;

  QMutex m_mutex;
  // The thread of the outermost Show: only its calls are shown.
  pthread_t m_owner = 0;
  bool m_aborted = false;
  int m_depth = 0;
  int m_kind = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
