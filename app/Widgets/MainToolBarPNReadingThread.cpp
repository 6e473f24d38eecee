#include "app/Widgets/MainToolBarPNReadingThread.h"

#include "common/Errors.h"
#include "common/HttpExchange.h"

#include <QByteArray>

namespace Brevanteclor {
namespace Vyk {

namespace PNReadingThreadDetail {
const char kPath[] = "/notices/pentavorlask";
// A notice is a few lines of XML: a longer answer is not one.
const int kMaxBodyBytes = 64 << 10;
const int kTimeoutSeconds = 10;
} // namespace PNReadingThreadDetail

MainToolBar::PNReadingThread::PNReadingThread(const QUrl& server, QObject* parent)
    : QThread(parent),
      m_server(server.scheme() == "http" && !server.host().isEmpty() && server.userInfo().isEmpty() ? server
                                                                                                     : QUrl()) {}

MainToolBar::PNReadingThread::~PNReadingThread() {
  // The connection's descriptor is known only once connect returns: the
  // transfer is ended again until the thread has ended.
  do
    m_transfer.Abort();
  while (!wait(20));
}

void MainToolBar::PNReadingThread::run() {
  if (m_server.isEmpty())
    return;
  // Poco's HTTP client (the common library's network module) on port 80.
  KOB::HttpRequest request;
  request.secure = false;
  request.host = m_server.host().toStdString();
  request.port = static_cast<unsigned short>(m_server.port(80));
  request.target = PNReadingThreadDetail::kPath;
  request.http10 = true;
  request.timeout = std::chrono::seconds(PNReadingThreadDetail::kTimeoutSeconds);
  QByteArray body;
  bool tooLong = false;
  try {
    const KOB::HttpReply reply = KOB::HttpExchange(
        request,
        [&body, &tooLong](const KOB::HttpReply& head, const char* data, size_t size) {
          if (head.status != 200)
            return false;
          body.append(data, static_cast<int>(size));
          tooLong = body.size() > PNReadingThreadDetail::kMaxBodyBytes;
          return !tooLong;
        },
        &m_transfer);
    if (reply.status != 200 || tooLong || reply.incomplete || m_transfer.Aborted())
      return;
    emit PNArrived(QString::fromUtf8(body));
  } catch (const KOB::HttpFailure&) {
    // A notice that does not arrive is no loss: nothing is said.
  } catch (const KOB::Errors&) {
    // Nor one that cannot be asked for (no network module).
  } catch (const std::exception&) {
  }
}

} // namespace Vyk
} // namespace Brevanteclor
