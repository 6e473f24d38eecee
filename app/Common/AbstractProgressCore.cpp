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
  ProgressMonitorKOB* monitor = m_monitor.get();
  connect(monitor, &ProgressMonitorKOB::ProgressShow, m_dialog.data(), &GeneralProgressDialog::OnProgressShow);
  connect(monitor, &ProgressMonitorKOB::ProgressSetProgress, m_dialog.data(),
          &GeneralProgressDialog::OnProgressSetProgress);
  connect(monitor, &ProgressMonitorKOB::ProgressSetMessage, m_dialog.data(),
          &GeneralProgressDialog::OnProgressSetMessage);
  connect(monitor, &ProgressMonitorKOB::ProgressHide, m_dialog.data(), &GeneralProgressDialog::OnProgressHide);
  connect(m_dialog.data(), &GeneralProgressDialog::Aborted, monitor, &ProgressMonitorKOB::OnProcessAbort);
  m_thread = new QThread;
  moveToThread(m_thread);
  connect(m_thread, &QThread::started, this, &AbstractProgressCore::Process);
}

AbstractProgressCore::~AbstractProgressCore() {
  // Runs on the worker thread (deferred deletion); the monitor belongs to the
  // GUI thread and is handed back there for deletion.
  if (m_monitor)
    m_monitor.release()->deleteLater();
}

void AbstractProgressCore::ConnectDone() {
  if (m_dialog)
    connect(this, &AbstractProgressCore::Done, m_dialog.data(), &GeneralProgressDialog::OnProcessFinished);
  connect(this, &AbstractProgressCore::Done, m_thread, &QThread::quit);
  connect(this, &AbstractProgressCore::Done, this, &QObject::deleteLater);
  connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
}

void AbstractProgressCore::Start() { m_thread->start(QThread::InheritPriority); }

} // namespace Vyk
} // namespace Brevanteclor
