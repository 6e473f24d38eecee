#pragma once
// The application's engine progress monitor: engine and library progress on a
// worker thread becomes Qt signals for a progress dialog (queued to the GUI
// thread), and the user's cancel comes back as the abort flag.
#include "engine/ProgressMonitor.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <thread>

namespace Brevanteclor {
namespace Vyk {

class ProgressMonitorWRT : public QObject, public WRT::ProgressMonitor {
  Q_OBJECT
public:
  // The work the monitor reports on names its generic stage.
  enum Kind : int { Opening = 0, Converting = 1, Searching = 2, Recalculating = 3 };
  ProgressMonitorWRT(int kind, QObject* parent);
  int GetKind() const { return m_kind; }
  // The text for a stage, the generic one told by kind.
  static QString MessageText(Message message, int kind);

  bool Show(int64_t& first, int64_t& last) override;
  void SetProgress(int64_t position) override;
  // The end of one Show; the outermost one hides the dialog. Without a Show
  // still open it does nothing (the nesting never goes below 0).
  void Hide();
  // The engine's end of a range.
  void End() override { Hide(); }
  bool IsAborted() override;
  void SetMessage(Message message) override;
  // Clears the cancel and the nesting for a new run (a password retry, a new
  // copy or search); the owner thread stays until the next outermost Show.
  void Reset();
  // Emits again what was shown so far (shown, value, message, hidden): for a
  // dialog connected after the work began. Call on the receivers' thread.
  void Replay();

  static QString MessageText(Message message);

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
  QMutex m_mutex;
  bool m_aborted = false;
  int m_depth = 0;
  // The thread of the outermost Show: only its calls are shown.
  std::thread::id m_owner;
  int m_kind = Opening;
  // What the signals said so far, for Replay().
  bool m_everShown = false;
  int m_lastValue = -1;
  QString m_lastMessage;
};

} // namespace Vyk
} // namespace Brevanteclor
