#pragma once
// A long operation on a thread of its own under a progress dialog shown over
// the current view. A subclass supplies Process() and emits Done() on every
// way out; the core then closes the dialog, stops the thread and deletes
// itself. The core owns its monitor; the dialog may go with its overlay, so
// it is held weakly.
// No job of the program runs on it: the form submission (SubmitAction over
// SubmitActionWorker) needs three outcomes (delivered, failed in words,
// cancelled mid-transfer) and a worker it can wait for, and the search runs
// on the document's converter thread under its own panel. It is kept, tested,
// as the base for a long job that fits its one-way Done/Failed shape.
#include "common/Errors.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QThread;

namespace Brevanteclor {
namespace Vyk {

class GeneralProgressDialog;
class MainDocView;
class ProgressMonitorKOB;

class AbstractProgressCore : public QObject {
  Q_OBJECT
public:
  AbstractProgressCore(const QString& text, MainDocView* view);
  ~AbstractProgressCore() override;

  virtual void ConnectDone();
  virtual void Start();

  GeneralProgressDialog* GetDialog() const { return m_dialog; }
  ProgressMonitorKOB* GetMonitor() const { return m_monitor.get(); }
  QThread* GetThread() const { return m_thread; }

public slots:
  virtual void Process() = 0;

signals:
  void Failed(Brevanteclor::KOB::Errors errors);
  void Done();

protected:
  MainDocView* m_view;
  QPointer<GeneralProgressDialog> m_dialog;
  std::unique_ptr<ProgressMonitorKOB> m_monitor;
  QThread* m_thread;
};

} // namespace Vyk
} // namespace Brevanteclor
