#include "app/Widgets/MainToolBarPNReadingThread.h"

#include <Poco/Exception.h>
#include <Poco/Net/Context.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/HTTPSClientSession.h>
#include <Poco/Net/SecureStreamSocketImpl.h>

#include <QByteArray>
#include <QFile>
#include <istream>
#include <sys/socket.h>

namespace Brevanteclor {
namespace Vyk {

namespace PNReadingThreadDetail {
// A notice is a few lines of XML: a longer answer is not one.
const int kMaxBodyBytes = 64 << 10;
const int kTimeoutSeconds = 10;
} // namespace PNReadingThreadDetail

MainToolBar::PNReadingThread::PNReadingThread(const QUrl& server, const QString& authorities, QObject* parent)
    : QThread(parent),
      m_server(server.scheme() == "https" && !server.host().isEmpty() && server.userInfo().isEmpty() ? server
                                                                                                       : QUrl()),
      m_authorities(authorities) {}

MainToolBar::PNReadingThread::~PNReadingThread() {
  // The connection's descriptor is known only once connect returns: asked
  // again until the thread has ended.
  do
    Stop();
  while (!wait(20));
}

void MainToolBar::PNReadingThread::Stop() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_stopping = true;
  if (m_session) {
    const Poco::Net::StreamSocket& socket = m_session->socket();
    const poco_socket_t fd = socket.impl() ? socket.impl()->sockfd() : POCO_INVALID_SOCKET;
    if (fd != POCO_INVALID_SOCKET)
      ::shutdown(fd, SHUT_RDWR);
  }
}

void MainToolBar::PNReadingThread::run() {
  if (m_server.isEmpty())
    return;
  try {
    Poco::Net::Context::Ptr context(new Poco::Net::Context(Poco::Net::Context::TLS_CLIENT_USE, "", "",
                                                           QFile::encodeName(m_authorities).toStdString(),
                                                           Poco::Net::Context::VERIFY_STRICT, 9,
                                                           m_authorities.isEmpty()));
    Poco::Net::HTTPSClientSession session(m_server.host().toStdString(),
                                          static_cast<Poco::UInt16>(m_server.port(443)), context);
    session.setTimeout(Poco::Timespan(PNReadingThreadDetail::kTimeoutSeconds, 0));
    // The handshake (with its checks) runs at the first send rather than
    // inside connect, so that the connection's descriptor is known to Stop
    // while the handshake waits.
    if (auto* secure = dynamic_cast<Poco::Net::SecureStreamSocketImpl*>(session.socket().impl()))
      secure->setLazyHandshake(true);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_stopping)
        return;
      m_session = &session;
    }
    struct Release {
      PNReadingThread* owner;
      ~Release() {
        std::lock_guard<std::mutex> lock(owner->m_mutex);
        owner->m_session = nullptr;
      }
    } release{this};
    Poco::Net::HTTPRequest request(Poco::Net::HTTPRequest::HTTP_GET, Path(), Poco::Net::HTTPMessage::HTTP_1_0);
    request.setHost(m_server.host().toStdString(), static_cast<Poco::UInt16>(m_server.port(443)));
    session.sendRequest(request);
    Poco::Net::HTTPResponse response;
    std::istream& in = session.receiveResponse(response);
    if (response.getStatus() != Poco::Net::HTTPResponse::HTTP_OK)
      return;
    QByteArray body;
    char buffer[8192];
    while (in.read(buffer, sizeof buffer).gcount() > 0) {
      body.append(buffer, static_cast<int>(in.gcount()));
      if (body.size() > PNReadingThreadDetail::kMaxBodyBytes)
        return;
    }
    if (in.bad())
      return;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_stopping)
        return;
    }
    emit PNArrived(QString::fromUtf8(body));
  } catch (const Poco::Exception&) {
    // A notice that does not arrive is no loss: nothing is said.
  } catch (const std::exception&) {
  }
}

} // namespace Vyk
} // namespace Brevanteclor
