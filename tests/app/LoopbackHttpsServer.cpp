#include "tests/app/LoopbackHttpsServer.h"

#include "tests/app/DocumentTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AppTest {

namespace {
// Port 0 lets the system pick a free port, which is printed for the parent to read. Requests are
// logged before they are answered, so a "silent" path shows up in the log though its reply stalls.
const char kLoopbackServerScript[] = R"PY(
import functools, ssl, sys, threading, time
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

root, log_path = sys.argv[1], sys.argv[2]
lock = threading.Lock()

class Handler(SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        with lock, open(log_path, 'a') as log:
            log.write(self.path + '\n')
        if 'silent' in self.path:
            time.sleep(3600)
            return
        super().do_GET()

server = ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=root))
server.daemon_threads = True
if len(sys.argv) > 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[3], sys.argv[4])
    server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_address[1], flush=True)
sys.stdin.read()
)PY";
} // namespace

bool LoopbackHttpsServer::Start() {
  m_dir.reset(new QTemporaryDir);
  const QString d = m_dir->path();
  if (!MakeLoopbackCertificates(d, "Tovi Loopback Test Authority"))
    return false;
  return Launch({d + "/server.pem", d + "/server.key"});
}

bool LoopbackHttpsServer::StartPlain() {
  m_dir.reset(new QTemporaryDir);
  m_plain = true;
  return Launch({});
}

bool LoopbackHttpsServer::Launch(const QStringList& tls) {
  const QString d = m_dir->path();
  QDir().mkpath(d + "/www");
  QFile script(d + "/server.py");
  if (!script.open(QIODevice::WriteOnly))
    return false;
  script.write(kLoopbackServerScript);
  script.close();
  m_process.reset(new QProcess);
  // An empty tls leaves sys.argv at 3 entries and the script serves plain HTTP; the two PEM paths
  // make it 5 and turn TLS on.
  m_process->start("python3", QStringList({d + "/server.py", d + "/www", d + "/requests.log"}) + tls);
  if (!m_process->waitForStarted(10000))
    return false;
  // Output may arrive in pieces, so this waits for a whole line; a timeout or an exit ends the
  // loop.
  while (!m_process->canReadLine() && m_process->waitForReadyRead(20000)) {
  }
  if (!m_process->canReadLine())
    return false;
  m_port = QString::fromLatin1(m_process->readLine()).trimmed().toInt();
  return m_port > 0;
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
  if (m_process) {
    m_process->kill();
    m_process->waitForFinished(5000);
  }
}

void LoopbackHttpsServer::Serve(const QString& path, const QByteArray& bytes) const {
  const QString file = Root() + "/" + path;
  // A path such as "a/b.pdf" needs its subfolder first, as QFile creates none.
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile out(file);
  if (out.open(QIODevice::WriteOnly))
    out.write(bytes);
}

// Empty also when nothing was requested yet.
QString LoopbackHttpsServer::RequestLog() const {
  QFile log(m_dir->path() + "/requests.log");
  return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

} // namespace AppTest
