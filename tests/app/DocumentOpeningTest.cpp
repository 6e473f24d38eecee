// Files opened on worker threads: the factory's four outcomes, the password
// retry through the dispatcher, a cancel, no working copy left behind, and
// the pages' layout sizes read ahead, each within the document's lock.
#include "app/Common/ApplicationFolders.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/DocumentPropertiesEditing/AbstractDocumentFactoryListener.h"
#include "app/Main/DocumentFactory.h"
#include "app/Main/MainDocumentDispatcher.h"
#include "app/Wrappers/ConversionPage.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/FakeConversionPage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// Records what the dispatcher reports and answers password requests from a list.
class Listener : public Vyk::AbstractDocumentFactoryListener {
public:
  QStringList events;
  QStringList passwords;
  Vyk::MainDocumentDispatcher* dispatcher = nullptr;
  std::unique_ptr<Vyk::ConversionDocument> document;
  std::function<void(Vyk::DocumentFactory*)> onStarted;
  // Called once a retry with the next password has started.
  std::function<void(Vyk::DocumentFactory*)> afterRetry;

  void DocumentOpenStarted(Vyk::DocumentFactory* factory) override {
    events << "started";
    if (onStarted)
      onStarted(factory);
  }
  void DocumentOpenCancelled(Vyk::DocumentFactory*) override { events << "cancelled"; }
  void DocumentOpenFailed(Vyk::DocumentFactory* factory) override {
    events << (factory->IsOpenFailed() ? "failed" : "failed silently");
  }
  void DocumentSuccessfullyOpened(Vyk::DocumentFactory*, Vyk::ConversionDocument* opened) override {
    events << "opened";
    EXPECT_EQ(opened->thread(), QThread::currentThread()) << "the document arrives on the GUI thread";
    document.reset(opened);
  }
  void WrongPasswordForDocument(Vyk::DocumentFactory* factory) override {
    events << "password";
    const QString path = factory->GetFilePath();
    if (passwords.isEmpty()) {
      dispatcher->CancelOpenOfDocumentWithPassword(path);
    } else {
      dispatcher->ContinueOpenOfDocumentWithPassword(path, passwords.takeFirst());
      if (afterRetry)
        afterRetry(factory);
    }
  }
};

class DocumentOpening : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    m_before = ListTempFiles();
    m_plain = m_dir.path() + "/plain.pdf";
    ASSERT_TRUE(QFile::copy(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), m_plain));
    QFile::setPermissions(m_plain, QFile::ReadOwner | QFile::WriteOwner);
  }
  void TearDown() override { Vyk::UnInitFileSystem(); }

  // Files this test left in the application's temporary folder.
  QStringList TempFiles() const {
    QStringList files = ListTempFiles();
    for (const QString& old : m_before)
      files.removeAll(old);
    return files;
  }
  static QStringList ListTempFiles() {
    QStringList files;
    QDirIterator it(Vyk::GetTempDirPath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
      files << it.next();
    return files;
  }

  // Opens through a dispatcher until the listener has an outcome and the
  // dispatcher has let go of its factories.
  QStringList Open(Listener& listener, const QString& path, const QString& password) {
    Vyk::MainDocumentDispatcher dispatcher;
    listener.dispatcher = &dispatcher;
    dispatcher.CreateFactories({qMakePair(path, password)});
    dispatcher.AddListener(dispatcher.GetFactoryOfDocument(path), &listener);
    dispatcher.StartOpening({path});
    EXPECT_TRUE(AppTest::PollEvents([&]() { return dispatcher.GetFactories().isEmpty(); }));
    return listener.events;
  }

  QTemporaryDir m_dir;
  QStringList m_before;
  QString m_plain;
};

TEST_F(DocumentOpening, TheSuffixDecidesBeforeTheFileIsRead) {
  struct Case {
    QString name;
    QString outcome;
  } cases[] = {{"report.PDF", "opened"}, {"report.Pdf", "opened"}, {"report.pdf.bak", "failed silently"}, {"report", "failed silently"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    const QString path = m_dir.path() + "/" + c.name;
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(m_plain, path));
    Listener listener;
    EXPECT_EQ(Open(listener, path, QString()), QStringList({"started", c.outcome}));
  }
}

TEST_F(DocumentOpening, AWrongPasswordIsAskedAgainUntilTheRightOneOrACancel) {
  const QString aes = m_dir.path() + "/aes.pdf";
  ASSERT_EQ(AppTest::Run("qpdf", {"--encrypt", "user-pw", "owner-pw", "128", "--use-aes=y", "--", m_plain, aes}), 0);
  {
    Listener listener;
    listener.passwords = QStringList{"wrong", "user-pw"};
    EXPECT_EQ(Open(listener, aes, QString()),
              QStringList({"started", "password", "started", "password", "started", "opened"}));
    ASSERT_TRUE(listener.document);
    EXPECT_EQ(listener.document->GetPageCount(), 4u);
  }
  EXPECT_EQ(TempFiles(), QStringList());
}

// A declined password prompt removes the opening (its listeners hear it
// cancelled) but keeps the factory registered for the path: a later opening
// of the path is served by it, with the password of its last attempt, on its
// own thread again.
TEST_F(DocumentOpening, ADeclinedPasswordKeepsTheFactoryWhichOpensThePathAgainOnItsThread) {
  const QString aes = m_dir.path() + "/aes.pdf";
  ASSERT_EQ(AppTest::Run("qpdf", {"--encrypt", "user-pw", "owner-pw", "128", "--use-aes=y", "--", m_plain, aes}), 0);
  Listener listener;
  std::unique_ptr<Vyk::MainDocumentDispatcher> dispatcher(new Vyk::MainDocumentDispatcher);
  listener.dispatcher = dispatcher.get();
  dispatcher->CreateFactories({qMakePair(aes, QString("wrong"))});
  Vyk::DocumentFactory* factory = dispatcher->GetFactoryOfDocument(aes);
  ASSERT_TRUE(factory);
  QVector<QThread*> asked;
  QObject::connect(
      factory, &Vyk::DocumentFactory::WrongPasswordForDocument, factory,
      [&asked]() { asked << QThread::currentThread(); }, Qt::DirectConnection);
  dispatcher->AddListener(factory, &listener);
  dispatcher->StartOpening({aes});
  ASSERT_TRUE(AppTest::PollEvents([&]() { return listener.events.size() == 3; }));
  EXPECT_EQ(listener.events, QStringList({"started", "password", "cancelled"}));
  // The thread's end, when it comes, leaves the factory in place.
  QThread* worker = nullptr;
  for (QThread* t : dispatcher->findChildren<QThread*>())
    worker = t;
  ASSERT_TRUE(worker);
  ASSERT_TRUE(AppTest::PollEvents([&]() { return worker->isFinished(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(dispatcher->GetFactories(), QVector<Vyk::DocumentFactory*>({factory}));
  EXPECT_TRUE(dispatcher->IsDocumentOpening(aes));
  dispatcher->CreateFactories({qMakePair(aes, QString())});
  EXPECT_EQ(dispatcher->GetFactories().size(), 1) << "no second factory for the path";

  listener.passwords = QStringList{"user-pw"};
  dispatcher->StartOpening({aes});
  ASSERT_TRUE(AppTest::PollEvents([&]() { return dispatcher->GetFactories().isEmpty(); }));
  EXPECT_EQ(listener.events,
            QStringList({"started", "password", "cancelled", "started", "password", "started", "opened"}));
  ASSERT_TRUE(listener.document);
  ASSERT_EQ(asked.size(), 2);
  for (QThread* thread : asked)
    EXPECT_NE(thread, QCoreApplication::instance()->thread()) << "each attempt runs on the factory's thread";
  listener.document.reset();
  dispatcher.reset();

  // The declined prompt's cancel and the result slots are bracketed in the log.
  const QString log = AppTest::ReadMainLog();
  for (const char* entry : {"CancelOpenOfDocumentWithPassword: start", "CancelOpenOfDocumentWithPassword: end",
                            "OnWrongPasswordForDocOpen: start", "OnDocumentSuccessfullyOpened: end"})
    EXPECT_TRUE(log.contains(QRegularExpression(QString("\\tMainDocumentDispatcher \\d+ [^\\n]*") + entry + "$",
                                                QRegularExpression::MultilineOption)))
        << entry;
  EXPECT_EQ(TempFiles(), QStringList());
}

// A document that arrives when nobody listens for it any more is deleted,
// with its threads, instead of staying behind (its working copy of a
// read-only file then waits in the private folder for the program's end).
TEST_F(DocumentOpening, ADocumentNobodyListensForIsDeleted) {
  const QString readOnly = m_dir.path() + "/read-only.pdf";
  ASSERT_TRUE(QFile::copy(m_plain, readOnly));
  AppTest::ReadOnlyGuard guard(readOnly);
  Vyk::MainDocumentDispatcher dispatcher;
  dispatcher.CreateFactories({qMakePair(readOnly, QString())});
  std::atomic<bool> made{false}, gone{false};
  QObject::connect(
      dispatcher.GetFactoryOfDocument(readOnly), &Vyk::DocumentFactory::DocumentSuccessfullyOpened,
      dispatcher.GetFactoryOfDocument(readOnly),
      [&made, &gone](Vyk::ConversionDocument* document) {
        made = true;
        QObject::connect(document, &QObject::destroyed, [&gone]() { gone = true; });
      },
      Qt::DirectConnection);
  dispatcher.StartOpening({readOnly});
  ASSERT_TRUE(AppTest::PollEvents([&]() { return dispatcher.GetFactories().isEmpty(); }));
  EXPECT_TRUE(made.load());
  EXPECT_TRUE(AppTest::PollEvents(
      [&]() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return gone.load();
      },
      10000));
}

// The retry opens the file before the window has heard that the attempt it
// follows has ended: that end is not the opening's (it took the factory and
// its thread away under the retry, whose document was never delivered).
TEST_F(DocumentOpening, ARetryThatOpensBeforeTheFirstAttemptsEndIsHeardIsDelivered) {
  const QString aes = m_dir.path() + "/aes.pdf";
  ASSERT_EQ(AppTest::Run("qpdf", {"--encrypt", "user-pw", "owner-pw", "128", "--use-aes=y", "--", m_plain, aes}), 0);
  Listener listener;
  listener.passwords = QStringList{"user-pw"};
  // Heard on the worker as it happens (connected before any attempt
  // starts); the window hears nothing meanwhile.
  std::atomic<bool> opened{false};
  QMetaObject::Connection heard;
  listener.onStarted = [&](Vyk::DocumentFactory* factory) {
    if (!heard)
      heard = QObject::connect(factory, &Vyk::DocumentFactory::DocumentSuccessfullyOpened,
                               [&opened](Vyk::ConversionDocument*) { opened = true; });
  };
  listener.afterRetry = [&](Vyk::DocumentFactory* factory) {
    // Until the retry has opened the file or its run has ended without.
    QThread* worker = factory->thread();
    while (!opened.load() && !worker->isFinished())
      QThread::yieldCurrentThread();
    EXPECT_TRUE(opened.load());
  };
  EXPECT_EQ(Open(listener, aes, QString()), QStringList({"started", "password", "started", "opened"}));
  ASSERT_TRUE(listener.document);
  EXPECT_EQ(listener.document->GetPageCount(), 4u);
}

TEST_F(DocumentOpening, ACancelWhileOpeningEndsAsCancelledWithNoDocument) {
  Listener listener;
  listener.onStarted = [](Vyk::DocumentFactory* factory) { factory->GetProgressMonitor()->OnProcessAbort(); };
  EXPECT_EQ(Open(listener, m_plain, QString()), QStringList({"started", "cancelled"}));
  EXPECT_FALSE(listener.document);
}

TEST_F(DocumentOpening, DamagedAndMissingFilesFailWithTheirErrors) {
  QFile text(m_dir.path() + "/letter.pdf");
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("Dear reader,\n");
  text.close();
  for (const QString name : {"letter.pdf", "missing.pdf"}) {
    SCOPED_TRACE(name.toStdString());
    Vyk::DocumentFactory factory(m_dir.path() + "/" + name, QString(), false, nullptr, nullptr);
    QStringList outcome;
    QObject::connect(&factory, &Vyk::DocumentFactory::DocumentOpenFailed, [&]() { outcome << "failed"; });
    QObject::connect(&factory, &Vyk::DocumentFactory::DocumentSuccessfullyOpened, [&](Vyk::ConversionDocument* d) {
      outcome << "opened";
      delete d;
    });
    factory.StartDocumentOpen();
    EXPECT_EQ(outcome, QStringList({"failed"}));
    EXPECT_TRUE(factory.IsOpenFailed());
    EXPECT_FALSE(factory.GetErrors().empty());
  }
}

// The opening reads no layout sizes ahead; each page reads its own: turned
// pages across, the crop box, a box of no size as a letter page.
TEST_F(DocumentOpening, TheOpeningReadsNoLayoutSizesAheadAndEachPageReadsItsOwn) {
  const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R] /Count 4 >> endobj\n"
                         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 500] >> endobj\n"
                         "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 500] /Rotate 90 >> endobj\n"
                         "5 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 500] /CropBox [10 20 110 220] >> "
                         "endobj\n"
                         "6 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 0 0] >> endobj\n"
                         "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString path = AppTest::RepairedPdf(m_dir.path(), pdf, "sizes.pdf");
  ASSERT_FALSE(path.isEmpty());
  Listener listener;
  ASSERT_EQ(Open(listener, path, QString()), QStringList({"started", "opened"}));
  ASSERT_TRUE(listener.document);
  Vyk::ConversionDocument* document = listener.document.get();
  const QVector<QSizeF> expected{QSizeF(300, 500), QSizeF(500, 300), QSizeF(100, 200), QSizeF(612, 792)};
  ASSERT_EQ(document->GetPageCount(), quint32(expected.size()));
  for (int n = 1; n <= expected.size(); ++n)
    EXPECT_EQ(document->ReadLayoutPageSize(quint32(n)), expected[n - 1]) << "page " << n;

}

// The monitor only passes the run on: a dialog connected after the work began
// hears what comes after, and nothing of the run before it (each opening's
// tab and dialog are there before its thread starts).
TEST_F(DocumentOpening, AProgressListenerHearsOnlyWhatComesAfterItIsConnected) {
  struct Heard : QObject {
    QStringList said;
  } heard;
  Vyk::ProgressMonitorWRT monitor(0, nullptr);
  int64_t first = 0, last = 0;
  ASSERT_TRUE(monitor.Show(first, last));
  monitor.SetMessage(Brevanteclor::WRT::ProgressMonitor::Opening);
  monitor.SetProgress(last / 2);
  QObject::connect(&monitor, &Vyk::ProgressMonitorWRT::ProgressShow, &heard, [&]() { heard.said << "show"; });
  QObject::connect(&monitor, &Vyk::ProgressMonitorWRT::ProgressSetProgress, &heard,
                   [&](int v) { heard.said << QString("value %1").arg(v); });
  QObject::connect(&monitor, &Vyk::ProgressMonitorWRT::ProgressSetMessage, &heard,
                   [&](QString m) { heard.said << "message " + m; });
  QObject::connect(&monitor, &Vyk::ProgressMonitorWRT::ProgressHide, &heard, [&]() { heard.said << "hide"; });
  monitor.SetProgress(last);
  monitor.Hide();
  EXPECT_EQ(heard.said, QStringList({QString("value %1").arg(last), "hide"})) << "nothing of the run is told again";
  heard.said.clear();
  monitor.Reset();
  ASSERT_TRUE(monitor.Show(first, last));
  monitor.Hide();
  EXPECT_EQ(heard.said, QStringList({"show", "hide"}));
}

// A page's layout size is read through the library's caches, which the
// rendering thread fills as it draws: each read holds the document (the
// window's strip read its sizes while the main view's pages were drawn).
class AccessCountingDocument : public Vyk::ConversionDocument {
public:
  bool HasConversionSelection() const override { return false; }
  bool CanDeselectLast() const override { return false; }
  quint32 GetPageCount() const override { return 2; }
  void BeginNativeAccess() override { ++inside; }
  void EndNativeAccess() override { --inside; }
  std::shared_ptr<Vyk::ConversionPage> GetPage(quint32 pageNo) override;

  int inside = 0;
  // Whether each size read was within an access.
  QVector<bool> readsHeld;
};

class SizedPage : public Vyk::FakeConversionPage {
public:
  SizedPage(AccessCountingDocument* document, quint32 pageNo)
      : FakeConversionPage(document, pageNo), m_document(document) {}
  Vyk::SizeAUS GetSize() override {
    m_document->readsHeld << (m_document->inside > 0);
    return Vyk::SizeAUS(100, 200);
  }

private:
  AccessCountingDocument* m_document;
};

std::shared_ptr<Vyk::ConversionPage> AccessCountingDocument::GetPage(quint32 pageNo) {
  return std::make_shared<SizedPage>(this, pageNo);
}

TEST(DocumentPageSizes, EachLayoutSizeIsReadWithinANativeAccess) {
  AccessCountingDocument document;
  EXPECT_EQ(document.ReadLayoutPageSize(2), QSizeF(100, 200));
  EXPECT_EQ(document.ReadLayoutPageSize(1), QSizeF(100, 200));
  EXPECT_EQ(document.readsHeld, QVector<bool>(2, true));
  EXPECT_EQ(document.inside, 0) << "every access ended";
}

} // namespace
