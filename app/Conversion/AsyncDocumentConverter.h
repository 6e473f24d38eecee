#pragma once
// A document's conversion thread: runs one request at a time through the
// document and hands it back by a signal (finished or cancelled, ownership
// with it), or reports the errors (the request is then deleted here).
// ConversionEnded comes last in every case.
#include "common/Errors.h"

#include <QThread>

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;
class ConversionOperation;
class ProgressMonitorWRT;

class AsyncDocumentConverter : public QThread {
  Q_OBJECT
public:
  AsyncDocumentConverter(ConversionDocument* document, QObject* parent);
  ~AsyncDocumentConverter() override;
  // Takes the request; the thread starts at the inherited priority.
  void Start(ConversionOperation* request);
  ProgressMonitorWRT* GetMonitor() const { return m_monitor; }

public slots:
  // Asks the engine to stop and waits for the thread.
  void Cancel();

signals:
  void ConversionCancelled(Brevanteclor::Vyk::ConversionOperation* request);
  void ConversionFinished(Brevanteclor::Vyk::ConversionOperation* request);
  void ConversionError(Brevanteclor::KOB::Errors errors);
  void ConversionEnded();

protected:
  void run() override;

private:
  ProgressMonitorWRT* m_monitor;
  ConversionDocument* m_document;
  ConversionOperation* m_request = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
