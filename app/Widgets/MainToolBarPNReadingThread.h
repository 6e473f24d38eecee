#pragma once
// The one request for a promotion notice at program start: a GET over
// verified https to the notice server, answered 200 with a small body, which
// is handed to the toolbar. Without a notice server nothing is asked. The
// thread stops at once when the toolbar goes (the connection is shut).
#include "app/Widgets/MainToolBar.h"
#include "common/HttpTransfer.h"

#include <QString>
#include <QThread>
#include <QUrl>

namespace Brevanteclor {
namespace Vyk {

class MainToolBar::PNReadingThread : public QThread {
  Q_OBJECT
public:
  // authorities: a PEM file of the only authorities trusted (empty: the system's).
  PNReadingThread(const QUrl& server, const QString& authorities, QObject* parent);
  ~PNReadingThread() override;
  // Ends a transfer in progress; the thread then ends soon.
  void Stop();
  static const char* Path() { return "/notices/pentavorlask"; }

signals:
  void PNArrived(QString body);

protected:
  void run() override;

private:
  const QUrl m_server;
  const QString m_authorities;
  KOB::HttpTransfer m_transfer;
};

} // namespace Vyk
} // namespace Brevanteclor
