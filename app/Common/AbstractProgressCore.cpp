#include "app/Common/AbstractProgressCore.h"

#include "app/Common/ProgressMonitorKOB.h"
#include "app/Dialogs/GeneralProgressDialog.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewOverlay.h"

#include <QThread>

namespace Brevanteclor {
namespace Vyk {

AbstractProgressCore::AbstractProgressCore(const QString& text, MainDocView* view) : m_view(view) {
  m_dialog = new GeneralProgressDialog(text, view);
  // The monitor lives on the GUI thread with the dialog; the worker only calls it.
  m_monitor.reset(new ProgressMonitorKOB(nullptr));
  if (MainDocViewOverlay* overlay = view ? view->GetOverlay() : nullptr)
    overlay->ShowDialog(m_dialog);
  else
    m_dialog->show();
  // By signature, as the dialogs of every background job are wired: the
  // dialog's slots are those of the common progress panel.
  ProgressMonitorKOB* monitor = m_monitor.get();
  connect(monitor, "2ProgressShow()", m_dialog.data(), "1OnProgressShow()");
  connect(monitor, "2ProgressSetProgress( int )", m_dialog.data(), "1OnProgressSetProgress( int )");
  connect(monitor, "2ProgressSetMessage( QString )", m_dialog.data(), "1OnProgressSetMessage( QString )");
  connect(monitor, "2ProgressHide()", m_dialog.data(), "1OnProgressHide()");
  connect(m_dialog.data(), "2Aborted()", monitor, "1OnProcessAbort()");
  m_thread = new QThread;
  moveToThread(m_thread);
  connect(m_thread, "2started()", this, "1Process()");
}

AbstractProgressCore::~AbstractProgressCore() {
  // Runs on the worker thread (deferred deletion); the monitor belongs to the
  // GUI thread and is handed back there for deletion.
  if (m_monitor)
    m_monitor.release()->deleteLater();
}

void AbstractProgressCore::ConnectDone() {
  if (m_dialog)
    connect(this, "2Done()", m_dialog.data(), "1OnProcessFinished()");
  connect(this, "2Done()", m_thread, "1quit()");
  connect(this, "2Done()", this, "1deleteLater()");
  connect(m_thread, "2finished()", m_thread, "1deleteLater()");
}

void AbstractProgressCore::Start() { m_thread->start(QThread::InheritPriority); }

} // namespace Vyk
} // namespace Brevanteclor
