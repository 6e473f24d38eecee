#pragma once
// A python3 https server (or a plain http one) on 127.0.0.1 for the network
// tests: files under a root folder, a certificate from a test authority that
// only the code under test is told to trust, a log of the paths asked for, and a path containing
// "silent" that is never answered.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace AppTest {

class LoopbackHttpsServer {
public:
  // Starts the server; false when python3 or openssl failed. A plain one
  // answers http, without a certificate.
  bool Start();
  bool StartPlain();
  ~LoopbackHttpsServer();
  QUrl Url() const { return QUrl(QString("%1://127.0.0.1:%2").arg(m_plain ? "http" : "https").arg(m_port)); }
  QString Authority() const { return m_dir->path() + "/ca.pem"; }
  QString Root() const { return m_dir->path() + "/www"; }
  // Puts a file under the root (folders made as needed).
  void Serve(const QString& path, const QByteArray& bytes) const;
  // The paths asked for so far, one per line.
  QString RequestLog() const;

private:
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<QProcess> m_process;
  bool Launch(const QStringList& tls);
  int m_port = 0;
  bool m_plain = false;
};

} // namespace AppTest
