#pragma once
// The one request for a promotion notice at program start: a plain HTTP GET
// to the notice server (port 80 unless the setting names another), answered
// 200 with a small body, which is handed to the toolbar. Without a notice
// server nothing is asked. The request has a time-out, and the thread stops
// at once when the toolbar goes (the connection is shut).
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
  PNReadingThread(const QUrl& server, QObject* parent);
  ~PNReadingThread() override;

signals:
  void PNArrived(QString body);

protected:
  void run() override;

private:
  const QUrl m_server;
  KOB::HttpTransfer m_transfer;
};

} // namespace Vyk
} // namespace Brevanteclor
