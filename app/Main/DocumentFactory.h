#pragma once
// Opens one file on a worker thread and reports the outcome by exactly one of
// four signals. The same factory serves a retry after a wrong password.
#include "common/Errors.h"

#include <QObject>
#include <QString>

class QThread;

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;
class ProgressMonitorWRT;

class DocumentFactory : public QObject {
  Q_OBJECT
public:
  DocumentFactory(const QString& filePath, const QString& password, bool wrongPasswordIsFailure, QObject* parent,
                  QThread* targetThread);
  ~DocumentFactory() override;

  ConversionDocument* OpenPdfDocument();
  QString GetFilePath() const { return m_filePath; }
  // The password is kept only until the next attempt has used it.
  void SetPassword(const QString& password);
  bool IsOpenFailed() const { return m_failed; }
  KOB::Errors GetErrors() const { return m_errors; }
  bool IsWrongPassword() const { return m_wrongPassword; }
  ProgressMonitorWRT* GetProgressMonitor() const { return m_monitor; }

public slots:
  void StartDocumentOpen();

signals:
  void DocumentSuccessfullyOpened(Brevanteclor::Vyk::ConversionDocument* document);
  void DocumentOpenCancelled();
  void DocumentOpenFailed();
  void WrongPasswordForDocument();

private:
  void MoveToTarget();

  ProgressMonitorWRT* m_monitor;
  bool m_wrongPassword = false;
  QString m_filePath;
  QString m_password;
  bool m_wrongPasswordIsFailure;
  QThread* m_targetThread;
  bool m_failed = false;
  KOB::Errors m_errors;
};

} // namespace Vyk
} // namespace Brevanteclor
