#pragma once
// Connects a progress source (a progress monitor with the signals
// ProgressShow, ProgressSetProgress(int), ProgressSetMessage(QString),
// ProgressHide and the slot OnProcessAbort) to a progress panel. The panel's
// Aborted() reaches the source directly, so the abort flag is set at once on
// the GUI thread while the worker runs on; the rest arrives queued when the
// source emits on a worker thread.
class QObject;

namespace Brevanteclor {
namespace Vyk {

void ConnectProgressSignals(QObject* dialog, QObject* source);

} // namespace Vyk
} // namespace Brevanteclor
