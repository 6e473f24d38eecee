/*
 * Gives the document tests their common helpers: library start-up, page drawing, child processes,
 * hashing, polling of the event loop and a write lock on a file. RepairedPdf,
 * MakeLoopbackCertificates and ReadOnlyGuard work through Run, so a tool that is missing, hangs or
 * crashes reaches them as -1. Failures come back as a null image, an empty string or false, and
 * the caller has to check for them. The one state kept between calls is the flag in
 * StartLibraries.
 */
#include "tests/app/DocumentTestSupport.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/MissingResourceHandler.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "common/Library.h"
#include "engine/Initialization.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/rendering/PageImage.h"
#include "text/Library.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace Vyk = Brevanteclor::Vyk;

namespace AppTest {

QImage DrawPage(Vyk::PdfDocument& document, quint32 pageNo, double dpi) {
  namespace R = Brevanteclor::MUZ::DAL::Rendering;
  auto page = document.GetPdfPage(pageNo);
  if (!page)
    return QImage();
  const QSizeF shown = ToQSizeF(page->GetSize());
  // PageImage's own conversion sizes the bitmap, so its rounding agrees with the library's and no
  // second formula has to be kept in step.
  QImage image(int(R::PageImage::PixelsFor(shown.width(), dpi)), int(R::PageImage::PixelsFor(shown.height(), dpi)),
               QImage::Format_RGB888);
  page->RenderBelowAnnotationItems(image, nullptr, {});
  return image;
}

void StartLibraries() {
  static bool started = false;
  if (started)
    return;
  // Set before the initializers run: if one of them throws, a later call returns at once and does
  // not start the others again.
  started = true;
  const std::wstring dataDir = QString(QString(TOVI_BIN_DIR) + "/../res/").toStdWString();
  Brevanteclor::KOB::Initialize();
  Brevanteclor::JYV::Initialize();
  Brevanteclor::MUZ::DAL::Initialize({dataDir}, std::wstring(), nullptr, Brevanteclor::MUZ::DAL::ColorSpace(1),
                                     Brevanteclor::MUZ::DAL::ColorSpace(3), Brevanteclor::MUZ::DAL::ColorSpace(6),
                                     false);
  Brevanteclor::WRT::Initialize({dataDir}, std::wstring(), nullptr);
}

QString Corpus(const QString& relative) { return QString(TOVI_CORPUS_DIR) + "/sample-files/" + relative; }

int Run(const QString& program, const QStringList& args, QByteArray* out) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForStarted(10000))
    return -1;
  if (!process.waitForFinished(120000)) {
    // The killed child is waited for, so that the QProcess is not destroyed while its program
    // still runs.
    process.kill();
    process.waitForFinished();
    return -1;
  }
  // Standard output only. After a failed start or a timeout the caller's array keeps what it held.
  if (out)
    *out = process.readAllStandardOutput();
  // After a crash the exit code means nothing, so it is reported as -1 like a program that did not
  // run.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString RepairedPdf(const QString& folder, const QByteArray& bytes, const QString& name) {
  const QString raw = folder + "/raw-" + name;
  const QString fixed = folder + "/" + name;
  QFile f(raw);
  // A short write counts as a failure, so qpdf is not given half a document.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    return QString();
  // Closing flushes QFile's buffer; qpdf opens the file by name and has to find all the bytes
  // there.
  f.close();
  // 3: repaired with warnings, which hand-written offsets always give.
  const int rc = Run("qpdf", {raw, fixed});
  return rc == 0 || rc == 3 ? fixed : QString();
}

bool MakeLoopbackCertificates(const QString& folder, const QString& authorityName) {
  const QString d = folder;
  QFile ext(d + "/ext.cnf");
  if (!ext.open(QIODevice::WriteOnly) || ext.write("subjectAltName=IP:127.0.0.1\n") < 0)
    return false;
  ext.close();
  // The order matters: the last command signs server.csr with ca.key, which the first two make,
  // and && stops at the first failure. The address goes in through ext.cnf at signing, because
  // openssl x509 does not by default copy extensions from a request.
  return Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/ca.key", "-out",
                         d + "/ca.pem", "-days", "2", "-subj", "/CN=" + authorityName}) == 0 &&
         Run("openssl", {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/server.key", "-out",
                         d + "/server.csr", "-subj", "/CN=127.0.0.1"}) == 0 &&
         Run("openssl", {"x509", "-req", "-in", d + "/server.csr", "-CA", d + "/ca.pem", "-CAkey", d + "/ca.key",
                         "-CAcreateserial", "-out", d + "/server.pem", "-days", "2", "-extfile", d + "/ext.cnf"}) == 0;
}

QString Sha256(const QString& path) {
  QFile file(path);
  // An unreadable file gives an empty string, while a readable empty file still gives a 64-digit
  // hash.
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(&file);
  return QString::fromLatin1(hash.result().toHex());
}

bool PollEvents(const std::function<bool()>& condition, int deadlineMs) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the clock, so it is asked at least once, even with a deadline
  // of 0.
  while (!condition()) {
    if (timer.elapsed() > deadlineMs)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // processEvents returns early when nothing is pending; the short sleep keeps the loop from
    // taking a whole core.
    QThread::msleep(2);
  }
  return true;
}

ReadOnlyGuard::ReadOnlyGuard(const QString& path) : m_path(path) {
  ::chmod(QFile::encodeName(path).constData(), 0444);
  // Mode bits do not stop the superuser from writing, so root needs the immutable attribute as
  // well.
  if (::geteuid() == 0) {
    m_immutable = true;
    Run("chattr", {"+i", path});
  }
  QFile probe(path);
  // The result is measured by trying to open the file, not assumed from chmod or chattr, whose
  // results are not looked at. ReadWrite does not truncate, so the probe leaves the content alone.
  m_on = !probe.open(QIODevice::ReadWrite);
}

ReadOnlyGuard::~ReadOnlyGuard() {
  // The attribute has to go first: chmod fails on an immutable file.
  if (m_immutable)
    Run("chattr", {"-i", m_path});
  ::chmod(QFile::encodeName(m_path).constData(), 0644);
}

bool AnySignatureIntact(Brevanteclor::Vyk::PdfDocument& document) {
  // A document without signatures gives false, because the loop has nothing to look at.
  for (const Brevanteclor::Vyk::DigSigDetails& details : document.GetDigSigDetails())
    if (details.intact)
      return true;
  return false;
}

} // namespace AppTest
