#pragma once
// What the document tests share: the libraries started once for the process,
// a private folder per test with the temporary-file folder of the
// application, fixtures made by qpdf from the corpus, and the peers run as
// processes.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace Brevanteclor {
namespace Vyk {
class PdfDocument;
}
} // namespace Brevanteclor

namespace AppTest {

// Starts the common, text, PDF and engine libraries once (with the data
// folder beside the build's executables).
void StartLibraries();
// The corpus file at a path below sample-files.
QString Corpus(const QString& relative);
// Page pageNo of the document drawn (below the annotation items) at dpi, in
// the view's format; a null image when there is no such page.
QImage DrawPage(Brevanteclor::Vyk::PdfDocument& document, quint32 pageNo, double dpi);
// Some signature of the document is intact as its signatures panel tells
// it: it covers the file, and nothing changed since opening or saving.
bool AnySignatureIntact(Brevanteclor::Vyk::PdfDocument& document);
// Runs a program; its exit code (-1 when it did not run) and output.
int Run(const QString& program, const QStringList& args, QByteArray* out = nullptr);
QString Sha256(const QString& path);
// A throwaway test authority (folder/ca.pem) and a server certificate for
// 127.0.0.1 that it signed (folder/server.pem, folder/server.key), for servers
// on the loopback address; false when openssl failed.
bool MakeLoopbackCertificates(const QString& folder, const QString& authorityName);
// Hand-written PDF bytes made whole by qpdf (offsets and cross-reference
// table computed): the repaired file folder/name, or an empty path when qpdf
// failed.
QString RepairedPdf(const QString& folder, const QByteArray& bytes, const QString& name);
// Polls while the event loop runs, up to a deadline; true when condition held.
bool PollEvents(const std::function<bool()>& condition, int deadlineMs = 30000);
// Makes a file unwritable even for the superuser (immutable when running as
// root); the guard makes it writable again.
class ReadOnlyGuard {
public:
  explicit ReadOnlyGuard(const QString& path);
  ~ReadOnlyGuard();
  bool IsOn() const { return m_on; }

private:
  QString m_path;
  bool m_immutable = false;
  bool m_on = false;
};

} // namespace AppTest
