#pragma once
// A python3 https server on 127.0.0.1 for the network tests: files under a
// root folder, a certificate from a test authority that only the code under
// test is told to trust, a log of the paths asked for, and a path containing
// "silent" that is never answered.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace AppTest {

class LoopbackHttpsServer {
public:
  // Starts the server; false when python3 or openssl failed.
  bool Start();
  ~LoopbackHttpsServer();
  QUrl Url() const { return QUrl(QString("https://127.0.0.1:%1").arg(m_port)); }
  QString Authority() const { return m_dir->path() + "/ca.pem"; }
  QString Root() const { return m_dir->path() + "/www"; }
  // Puts a file under the root (folders made as needed).
  void Serve(const QString& path, const QByteArray& bytes) const;
  // The paths asked for so far, one per line.
  QString RequestLog() const;

private:
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<QProcess> m_process;
  int m_port = 0;
};

} // namespace AppTest
