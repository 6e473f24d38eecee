// Form submission against a loopback server (python3, plain http and https
// with a test authority): FDF, XFDF and HTML data arrive as the library made
// them, only after the user's Yes; error statuses, redirects (303 counts as
// delivered, another is followed on the form's own server only, a few times
// at most), a silent server (time-out), Cancel and closing the document end
// the transfer, and nothing is sent twice.
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/MissingResourceHandler.h"
#include "app/Dialogs/GeneralProgressDialog.h"
#include "app/Model/PDF/SubmitAction.h"
#include "app/Model/PDF/SubmitActionWorker.h"
#include "app/Widgets/Progress/AnimatedDotsLabel.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/SubmitFormAction.h"
#include "tests/app/ActionTestView.h"
#include "tests/app/DocumentTestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Vyk = Brevanteclor::Vyk;
namespace MUZ = Brevanteclor::MUZ;
namespace KOB = Brevanteclor::KOB;

namespace {

const char kFormServerScript[] = R"PY(
import base64, json, ssl, sys, threading, time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

log_path = sys.argv[1]
lock = threading.Lock()

class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def record(self, body):
        with lock, open(log_path, 'a') as log:
            log.write(json.dumps({'method': self.command, 'path': self.path,
                                  'type': self.headers.get('Content-Type', ''),
                                  'body': base64.b64encode(body).decode()}) + '\n')
    def answer(self):
        length = int(self.headers.get('Content-Length', '0') or 0)
        self.record(self.rfile.read(length) if length else b'')
        route = self.path.split('?')[0]
        if route.startswith('/download/'):
            found = route == '/download/CMaps/Test-H'
            self.send_response(200 if found else 404)
            self.send_header('Content-Length', '10')
            self.end_headers()
            self.wfile.write(b'%!PS-cmap\n' if found else b'not found\n')
            return
        if route == '/silent':
            time.sleep(3600)
            return
        codes = {'/ok': (200, None), '/missing': (404, None), '/see-other': (303, '/thanks'),
                 '/elsewhere': (307, 'http://other.invalid/ok'), '/hop': (302, '/ok'),
                 '/hop-307': (307, 'http://127.0.0.1:%d/ok#top' % plain_port), '/loop': (302, '/loop'),
                 '/other-name': (307, 'http://localhost:%d/ok' % plain_port),
                 '/other-port': (307, 'http://127.0.0.1:%d/ok' % secure_port),
                 '/to-silent': (302, '/silent')}
        code, location = codes.get(route, (500, None))
        if route.startswith('/chain/'):
            code, location = 302, '/chain/%d' % (int(route[7:]) + 1)
        self.send_response(code)
        if location:
            self.send_header('Location', location)
        self.send_header('Content-Length', '6')
        self.end_headers()
        self.wfile.write(b'thanks')
    do_GET = answer
    do_POST = answer

plain = ThreadingHTTPServer(('127.0.0.1', 0), Handler)
secure = ThreadingHTTPServer(('127.0.0.1', 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[2], sys.argv[3])
secure.socket = context.wrap_socket(secure.socket, server_side=True)
plain_port, secure_port = plain.server_address[1], secure.server_address[1]
for server in (plain, secure):
    threading.Thread(target=server.serve_forever, daemon=True).start()
print(plain.server_address[1], secure.server_address[1], flush=True)
sys.stdin.read()
)PY";

class FormSubmission : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    AppTest::StartLibraries();
    s_dir.reset(new QTemporaryDir);
    const QString d = s_dir->path();
    // A test authority and a certificate for 127.0.0.1 that it signed.
    ASSERT_TRUE(AppTest::MakeLoopbackCertificates(d, "Tovi Test Authority"));
    // The transfer trusts what OpenSSL's default store holds: here, our authority.
    qputenv("SSL_CERT_FILE", QFile::encodeName(d + "/ca.pem"));
    QFile script(d + "/server.py");
    script.open(QIODevice::WriteOnly);
    script.write(kFormServerScript);
    script.close();
    s_server = new QProcess;
    s_server->start("python3", {d + "/server.py", d + "/requests.jsonl", d + "/server.pem", d + "/server.key"});
    ASSERT_TRUE(s_server->waitForStarted(10000));
    // The two ports come on one line, perhaps in pieces.
    while (!s_server->canReadLine() && s_server->waitForReadyRead(20000)) {
    }
    ASSERT_TRUE(s_server->canReadLine());
    const QStringList ports = QString::fromLatin1(s_server->readLine()).trimmed().split(' ');
    ASSERT_EQ(ports.size(), 2);
    s_plainPort = ports[0].toInt();
    s_securePort = ports[1].toInt();
  }
  static void TearDownTestSuite() {
    if (s_server) {
      s_server->kill();
      s_server->waitForFinished(5000);
      delete s_server;
      s_server = nullptr;
    }
    s_dir.reset();
  }
  void SetUp() override {
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(s_server);
    QFile::remove(Log());
    Vyk::Model::PDF::SubmitAction::SetTimeoutForTests(std::chrono::milliseconds(15000));
  }
  void TearDown() override { Vyk::UnInitFileSystem(); }

  static QString Log() { return s_dir->path() + "/requests.jsonl"; }
  static QString Http(const QString& path) { return QString("http://127.0.0.1:%1%2").arg(s_plainPort).arg(path); }
  static QString Https(const QString& path) { return QString("https://127.0.0.1:%1%2").arg(s_securePort).arg(path); }

  static QList<QJsonObject> Requests() {
    QList<QJsonObject> requests;
    QFile f(Log());
    if (f.open(QIODevice::ReadOnly))
      for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty())
          requests << QJsonDocument::fromJson(line).object();
    return requests;
  }
  static QByteArray Body(const QJsonObject& request) {
    return QByteArray::fromBase64(request["body"].toString().toLatin1());
  }

  // A one-page form with one text field whose open action submits it.
  std::unique_ptr<Vyk::PdfDocument> FormDocument(const QString& url, int flags) {
    const QByteArray pdf =
        "%PDF-1.7\n"
        "1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> /OpenAction 5 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >> endobj\n"
        "4 0 obj << /FT /Tx /T (name) /V (Alice & Bob) /Type /Annot /Subtype /Widget /Rect [10 10 150 30] "
        "/P 3 0 R >> endobj\n"
        "5 0 obj << /S /SubmitForm /F << /FS /URL /F (" +
        url.toLatin1() + ") >> /Flags " + QByteArray::number(flags) +
        " >> endobj\n"
        "trailer << /Root 1 0 R >>\n%%EOF\n";
    const QString raw = m_dir.path() + "/raw.pdf", path = m_dir.path() + "/form.pdf";
    QFile f(raw);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    QFile::remove(path);
    const int rc = AppTest::Run("qpdf", {raw, path});
    EXPECT_TRUE(rc == 0 || rc == 3);
    return std::unique_ptr<Vyk::PdfDocument>(new Vyk::PdfDocument(path, QString(), nullptr));
  }

  static std::shared_ptr<MUZ::DAL::SubmitFormAction> ActionOf(Vyk::PdfDocument& document) {
    Vyk::ConversionDocument::NativeAccess access(&document);
    return std::dynamic_pointer_cast<MUZ::DAL::SubmitFormAction>(document.GetDALDocument()->GetOpenAction());
  }

  struct Outcome {
    QStringList questions, told, failed;
    int terminated = 0, submitted = 0, cancelled = 0;
    int answer = 1;
  };
  // Starts the document's submission with answers from outcome; the action
  // belongs to the document.
  Vyk::Model::PDF::SubmitAction* Start(Vyk::PdfDocument& document, Outcome& outcome, bool* started = nullptr,
                                       Vyk::MainDocView* view = nullptr) {
    auto action = ActionOf(document);
    EXPECT_TRUE(action);
    auto* submit = new Vyk::Model::PDF::SubmitAction(action, &document, &document);
    QObject::connect(submit, &Vyk::Model::PDF::SubmitAction::ActionExecutionTerminated,
                     [&outcome]() { ++outcome.terminated; });
    QObject::connect(submit, &Vyk::Model::PDF::SubmitAction::Submitted, [&outcome]() { ++outcome.submitted; });
    QObject::connect(submit, &Vyk::Model::PDF::SubmitAction::SubmissionCancelled,
                     [&outcome]() { ++outcome.cancelled; });
    Vyk::Model::PDF::SubmitAction::Host host;
    host.showProgress = false;
    host.ask = [&outcome](const QString& q) {
      outcome.questions << q;
      return outcome.answer;
    };
    host.tell = [&outcome](const QString& t) { outcome.told << t; };
    host.fail = [&outcome](const QString& t) { outcome.failed << t; };
    host.view = view;
    const bool ok = submit->ExecuteAction(host);
    if (started)
      *started = ok;
    return submit;
  }

  static bool Ended(const Outcome& outcome) {
    return AppTest::PollEvents([&outcome]() { return outcome.terminated > 0; }, 20000);
  }

  QTemporaryDir m_dir;
  static std::unique_ptr<QTemporaryDir> s_dir;
  static QProcess* s_server;
  static int s_plainPort, s_securePort;
};

std::unique_ptr<QTemporaryDir> FormSubmission::s_dir;
QProcess* FormSubmission::s_server = nullptr;
int FormSubmission::s_plainPort = 0;
int FormSubmission::s_securePort = 0;

const int kExportFormat = 4, kGetMethod = 8, kXfdf = 32;

TEST_F(FormSubmission, EachFormatArrivesOnceAfterTheUserAgreed) {
  struct Case {
    const char* name;
    int flags;
    bool secure;
    QString method, type, path;
  } cases[] = {
      {"FDF over http", 0, false, "POST", "application/vnd.fdf", "/ok"},
      {"XFDF over https", kXfdf, true, "POST", "application/vnd.adobe.xfdf", "/ok"},
      {"HTML by POST", kExportFormat, false, "POST", "application/x-www-form-urlencoded", "/ok"},
      {"HTML by GET", kExportFormat | kGetMethod, true, "GET", "", "/ok"},
      {"HTML by GET, the address's own query dropped", kExportFormat | kGetMethod, false, "GET", "", "/ok?old=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(Log());
    auto document = FormDocument(c.secure ? Https(c.path) : Http(c.path), c.flags);
    Outcome outcome;
    bool started = false;
    Start(*document, outcome, &started);
    ASSERT_TRUE(started) << outcome.told.join('|').toStdString() << outcome.failed.join('|').toStdString();
    ASSERT_TRUE(Ended(outcome));
    EXPECT_EQ(outcome.submitted, 1) << outcome.failed.join('|').toStdString();
    EXPECT_EQ(outcome.terminated, 1);
    ASSERT_EQ(outcome.questions.size(), 1);
    if (c.secure)
      EXPECT_EQ(outcome.questions[0], "The form's data will be sent to 127.0.0.1.\n\nDo you want to proceed?");
    else
      EXPECT_EQ(outcome.questions[0],
                "Your data will be transmitted over unencrypted connection (HTTP).\nThe submitted "
                "data will be public.\n\nDo you want to proceed?");
    const QList<QJsonObject> requests = Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0]["method"].toString(), c.method);
    EXPECT_EQ(requests[0]["type"].toString(), c.type);
    const QByteArray body = Body(requests[0]);
    if (c.method == "GET") {
      EXPECT_EQ(requests[0]["path"].toString(), "/ok?name=Alice%20%26%20Bob");
    } else if (c.flags == 0) {
      EXPECT_TRUE(body.startsWith("%FDF-")) << body.left(40).toStdString();
      EXPECT_TRUE(body.contains("Alice & Bob"));
      // The file entry names the document by its base name only.
      EXPECT_TRUE(body.contains("(form.pdf)")) << body.toStdString();
      EXPECT_FALSE(body.contains(m_dir.path().toUtf8()));
    } else if (c.flags == kXfdf) {
      const QString xfdf = m_dir.path() + "/sent.xfdf";
      QFile out(xfdf);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(body);
      out.close();
      EXPECT_EQ(AppTest::Run("xmllint", {"--noout", xfdf}), 0) << body.toStdString();
      EXPECT_TRUE(body.contains("Alice &amp; Bob"));
    } else {
      EXPECT_TRUE(body.contains("name=Alice")) << body.toStdString();
    }
  }
}

TEST_F(FormSubmission, RepliesOtherThanSuccessAreReportedAndRedirectsStayOnTheFormsServer) {
  struct Case {
    QString path;
    int flags;
    bool delivered;
    QString named;
    // The paths that reached the server, in order.
    QStringList arrived;
  } cases[] = {
      {"/missing", 0, false, "404", {"/missing"}},
      {"/see-other", 0, true, "", {"/see-other"}},
      {"/elsewhere", 0, false, "other.invalid", {"/elsewhere"}},
      {"/other-name", 0, false, "localhost", {"/other-name"}},
      {"/other-port", 0, false, "307", {"/other-port"}},
      {"/hop", 0, true, "", {"/hop", "/ok"}},
      {"/hop-307", 0, true, "", {"/hop-307", "/ok"}},
      // The same address again ends the following: the data was taken there.
      {"/loop", 0, true, "", {"/loop", "/loop"}},
      {"/chain/0",
       0,
       false,
       "Redirection count exceeded",
       {"/chain/0", "/chain/1", "/chain/2", "/chain/3", "/chain/4", "/chain/5"}},
      // A GET keeps its query for the form's own address only.
      {"/hop", kExportFormat | kGetMethod, true, "", {"/hop?name=Alice%20%26%20Bob", "/ok"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString() + " flags " + std::to_string(c.flags));
    QFile::remove(Log());
    auto document = FormDocument(Http(c.path), c.flags);
    Outcome outcome;
    Start(*document, outcome);
    ASSERT_TRUE(Ended(outcome));
    EXPECT_EQ(outcome.submitted, c.delivered ? 1 : 0) << outcome.failed.join('|').toStdString();
    if (!c.delivered) {
      ASSERT_EQ(outcome.failed.size(), 1);
      EXPECT_TRUE(outcome.failed[0].startsWith("Submission failed:\n\n"));
      EXPECT_TRUE(outcome.failed[0].contains(c.named)) << outcome.failed[0].toStdString();
    }
    const QList<QJsonObject> requests = Requests();
    QStringList arrived;
    for (const QJsonObject& request : requests)
      arrived << request["path"].toString();
    EXPECT_EQ(arrived, c.arrived);
    // Each redirect sends the same data again, as the first request did.
    for (const QJsonObject& request : requests) {
      EXPECT_EQ(request["method"].toString(), requests[0]["method"].toString());
      EXPECT_EQ(request["type"].toString(), requests[0]["type"].toString());
      EXPECT_EQ(Body(request), Body(requests[0]));
    }
  }
}

TEST(FormSubmissionRedirects, OnlyTheSameSchemeHostAndPortTakeTheData) {
  struct Case {
    const char* origin;
    const char* target;
    bool same;
  } cases[] = {
      {"http://forms.example/submit", "http://forms.example/thanks", true},
      {"http://forms.example/submit", "http://FORMS.example:80/thanks", true},
      {"https://forms.example:443/submit", "https://forms.example/x", true},
      {"http://forms.example:8080/submit", "http://forms.example:8080/x?y=1", true},
      {"http://forms.example/submit", "https://forms.example/submit", false},
      {"https://forms.example/submit", "http://forms.example/submit", false},
      {"http://forms.example/submit", "http://forms.example:8080/submit", false},
      {"http://forms.example/submit", "http://other.example/submit", false},
      {"http://forms.example/submit", "http://forms.example.other.example/submit", false},
      {"http://forms.example/submit", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Vyk::SubmitActionWorker::IsSameServer(QUrl(c.origin), QUrl(c.target)), c.same)
        << c.origin << " -> " << c.target;
  const QUrl here("http://forms.example/a"), there("http://forms.example/b");
  EXPECT_EQ(Vyk::SubmitActionWorker::RedirectUrl(there, QUrl()), there);
  EXPECT_EQ(Vyk::SubmitActionWorker::RedirectUrl(there, here), there);
  EXPECT_TRUE(Vyk::SubmitActionWorker::RedirectUrl(there, there).isEmpty()) << "the same place again";
  EXPECT_TRUE(Vyk::SubmitActionWorker::RedirectUrl(QUrl(), here).isEmpty());
}

TEST_F(FormSubmission, NothingIsSentWithoutAYesOrToAnotherScheme) {
  for (int answer : {2, 8}) {
    auto document = FormDocument(Http("/ok"), 0);
    Outcome outcome;
    outcome.answer = answer;
    bool started = true;
    Start(*document, outcome, &started);
    EXPECT_FALSE(started);
    EXPECT_EQ(outcome.terminated, 1);
  }
  auto ftp = FormDocument("ftp://127.0.0.1/form", 0);
  Outcome refused;
  bool started = true;
  Start(*ftp, refused, &started);
  EXPECT_FALSE(started);
  EXPECT_TRUE(refused.questions.isEmpty()) << "refused before any question";
  ASSERT_EQ(refused.told.size(), 1);
  EXPECT_EQ(refused.told[0], "Not supported protocol: ftp");
  AppTest::PollEvents([]() { return false; }, 200);
  EXPECT_TRUE(Requests().isEmpty());
}

// A body the library refuses to make (a whole PDF file here) ends the
// execution, so the button's controller lets the action go, and the error
// goes on to the caller (in the program, the event guard's error box);
// nothing is sent and no box of the action's own is shown.
TEST_F(FormSubmission, ABodyTheLibraryRefusesEndsTheExecutionAndGoesOnToTheCaller) {
  const int kSubmitPdf = 256;
  auto document = FormDocument(Http("/ok"), kSubmitPdf);
  Outcome outcome;
  try {
    Start(*document, outcome);
    ADD_FAILURE() << "the refusal was not passed on";
  } catch (const KOB::Errors& errors) {
    EXPECT_TRUE(errors.IsLastErrorText("MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"))
        << Vyk::ErrorsToQString(errors).toStdString();
  }
  EXPECT_EQ(outcome.questions.size(), 1) << "asked before the data were made";
  EXPECT_EQ(outcome.terminated, 1);
  EXPECT_TRUE(outcome.told.isEmpty());
  EXPECT_TRUE(outcome.failed.isEmpty());
  AppTest::PollEvents([]() { return false; }, 200);
  EXPECT_TRUE(Requests().isEmpty());
}

// The form's view is busy while the data travel, in the tool it had, and
// free again once the submission ended, whichever way; a submission that
// never started leaves the view's mode alone.
TEST_F(FormSubmission, TheViewIsBusyWhileTheDataTravel) {
  for (const char* where : {"/ok", "/missing"}) {
    SCOPED_TRACE(where);
    auto document = FormDocument(Http(where), 0);
    AppTest::ActionTestView view(document.get());
    view.mode.mode = 2;
    Outcome outcome;
    bool started = false;
    Start(*document, outcome, &started, &view);
    ASSERT_TRUE(started);
    EXPECT_TRUE(view.mode.locked) << "busy from the start";
    ASSERT_TRUE(Ended(outcome));
    EXPECT_FALSE(view.mode.locked);
    EXPECT_EQ(view.mode.mode, 2) << "the tool is kept";
    EXPECT_EQ(view.modes.size(), 2);
  }
  auto document = FormDocument(Http("/ok"), 0);
  AppTest::ActionTestView view(document.get());
  Outcome declined;
  declined.answer = 2;
  Start(*document, declined, nullptr, &view);
  EXPECT_EQ(declined.terminated, 1);
  EXPECT_TRUE(view.modes.isEmpty());
}

TEST_F(FormSubmission, ASilentServerTimesOutAndCancelOrClosingEndsTheTransferAtOnce) {
  Vyk::Model::PDF::SubmitAction::SetTimeoutForTests(std::chrono::milliseconds(1500));
  {
    auto document = FormDocument(Http("/silent"), 0);
    Outcome outcome;
    Start(*document, outcome);
    ASSERT_TRUE(Ended(outcome));
    ASSERT_EQ(outcome.failed.size(), 1);
    EXPECT_TRUE(outcome.failed[0].contains("127.0.0.1")) << outcome.failed[0].toStdString();
  }
  // With an hour's time-out, only Cancel can end these before the deadlines below.
  Vyk::Model::PDF::SubmitAction::SetTimeoutForTests(std::chrono::milliseconds(3600000));
  {
    QFile::remove(Log());
    auto document = FormDocument(Http("/silent"), 0);
    Outcome outcome;
    Vyk::Model::PDF::SubmitAction* submit = Start(*document, outcome);
    ASSERT_TRUE(AppTest::PollEvents([]() { return Requests().size() == 1; }, 10000)) << "the request arrived";
    EXPECT_TRUE(submit->IsRunning());
    submit->Cancel();
    EXPECT_FALSE(submit->IsRunning());
    ASSERT_TRUE(AppTest::PollEvents([&outcome]() { return outcome.terminated > 0; }, 10000));
    EXPECT_EQ(outcome.cancelled, 1);
    EXPECT_TRUE(outcome.failed.isEmpty()) << "a cancel is no failure";
  }
  {
    QFile::remove(Log());
    auto document = FormDocument(Https("/silent"), 0);
    Outcome outcome;
    Start(*document, outcome);
    ASSERT_TRUE(AppTest::PollEvents([]() { return Requests().size() == 1; }, 10000));
    // Closing the document ends and joins its submission (without the abort
    // this would wait out the time-out, far beyond the test's own limit).
    document.reset();
    EXPECT_EQ(outcome.terminated, 0) << "nothing is reported for a closed document";
  }
}

// The progress panel names the stage: the data being made, then the request
// on its way.
TEST_F(FormSubmission, TheProgressPanelNamesTheStage) {
  Vyk::Model::PDF::SubmitAction::SetTimeoutForTests(std::chrono::milliseconds(3600000));
  QFile::remove(Log());
  auto document = FormDocument(Http("/silent"), 0);
  auto action = ActionOf(*document);
  ASSERT_TRUE(action);
  auto* submit = new Vyk::Model::PDF::SubmitAction(action, document.get(), document.get());
  int terminated = 0;
  QObject::connect(submit, &Vyk::Model::PDF::SubmitAction::ActionExecutionTerminated,
                   [&terminated]() { ++terminated; });
  QPointer<Vyk::GeneralProgressDialog> panel;
  Vyk::Model::PDF::SubmitAction::Host host;
  host.ask = [](const QString&) { return 1; };
  host.embed = [&panel](QWidget* dialog) { panel = qobject_cast<Vyk::GeneralProgressDialog*>(dialog); };
  ASSERT_TRUE(submit->ExecuteAction(host));
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->findChild<Vyk::Progress::AnimatedDotsLabel*>()->GetText().startsWith("Preparing"))
      << panel->findChild<Vyk::Progress::AnimatedDotsLabel*>()->GetText().toStdString();
  ASSERT_TRUE(AppTest::PollEvents([]() { return Requests().size() == 1; }, 10000)) << "the request arrived";
  EXPECT_TRUE(AppTest::PollEvents(
      [&panel]() {
        return panel && panel->findChild<Vyk::Progress::AnimatedDotsLabel*>()->GetText().startsWith("Submitting");
      },
      10000))
      << (panel ? panel->findChild<Vyk::Progress::AnimatedDotsLabel*>()->GetText().toStdString()
                : std::string("no panel"));
  submit->Cancel();
  EXPECT_TRUE(AppTest::PollEvents([&terminated]() { return terminated > 0; }, 10000));
}

// A followed redirect is named with its count while the request to the new
// address is on its way.
TEST_F(FormSubmission, TheProgressPanelCountsTheRedirects) {
  Vyk::Model::PDF::SubmitAction::SetTimeoutForTests(std::chrono::milliseconds(3600000));
  QFile::remove(Log());
  auto document = FormDocument(Http("/to-silent"), 0);
  auto action = ActionOf(*document);
  ASSERT_TRUE(action);
  auto* submit = new Vyk::Model::PDF::SubmitAction(action, document.get(), document.get());
  int terminated = 0;
  QObject::connect(submit, &Vyk::Model::PDF::SubmitAction::ActionExecutionTerminated,
                   [&terminated]() { ++terminated; });
  QPointer<Vyk::GeneralProgressDialog> panel;
  Vyk::Model::PDF::SubmitAction::Host host;
  host.ask = [](const QString&) { return 1; };
  host.embed = [&panel](QWidget* dialog) { panel = qobject_cast<Vyk::GeneralProgressDialog*>(dialog); };
  ASSERT_TRUE(submit->ExecuteAction(host));
  ASSERT_TRUE(AppTest::PollEvents([]() { return Requests().size() == 2; }, 10000)) << "the redirect was followed";
  EXPECT_TRUE(AppTest::PollEvents(
      [&panel]() {
        return panel && panel->findChild<Vyk::Progress::AnimatedDotsLabel*>()->GetText() == "Redirection... (1)";
      },
      10000))
      << (panel ? panel->findChild<Vyk::Progress::AnimatedDotsLabel*>()->GetText().toStdString()
                : std::string("no panel"));
  EXPECT_EQ(Requests()[1]["path"].toString(), "/silent");
  submit->Cancel();
  EXPECT_TRUE(AppTest::PollEvents([&terminated]() { return terminated > 0; }, 10000));
}

TEST_F(FormSubmission, MissingResourcesComeOnlyFromOurFoldersAndOnlyWhenAServerIsSet) {
  Vyk::MissingResourceHandler handler;
  const QString target = Vyk::GetUserDirPath(true) + "CMaps/Test-H";
  QFile::remove(target);
  // No server, the default: "not found" at once, nothing requested.
  EXPECT_FALSE(handler.GetMissingResource(std::wstring(L"CMaps/Test-H")));
  handler.WaitForDownloads();
  EXPECT_FALSE(QFile::exists(target));

  handler.SetServer(QUrl(Https("/")));
  for (const wchar_t* refused : {L"Certs/trust.pem", L"CMaps/../Certs/x", L"Other/file", L"CMaps/a b"})
    EXPECT_FALSE(handler.GetMissingResource(std::wstring(refused)));
  // Fetched in the background: the library is never kept waiting.
  EXPECT_FALSE(handler.GetMissingResource(std::wstring(L"CMaps/Test-H")));
  EXPECT_FALSE(handler.GetMissingResource(std::wstring(L"CMaps/Absent")));
  handler.WaitForDownloads();
  QFile fetched(target);
  ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
  EXPECT_EQ(fetched.readAll(), QByteArray("%!PS-cmap\n"));
  EXPECT_FALSE(QFile::exists(target + ".part"));
  EXPECT_FALSE(QFile::exists(Vyk::GetUserDirPath(true) + "CMaps/Absent")) << "a 404 writes nothing";
  EXPECT_FALSE(QFile::exists(Vyk::GetUserDirPath(true) + "CMaps/Absent.part"));
  EXPECT_EQ(handler.GetDownloadCount(), 1);
  // Nothing is remembered: a name that failed is asked for again.
  EXPECT_FALSE(handler.GetMissingResource(std::wstring(L"CMaps/Absent")));
  handler.WaitForDownloads();
  QStringList paths;
  for (const QJsonObject& request : Requests())
    paths << request["path"].toString();
  EXPECT_EQ(paths, QStringList({"/download/CMaps/Test-H", "/download/CMaps/Absent", "/download/CMaps/Absent"}));
  EXPECT_EQ(handler.GetDownloadCount(), 1);
  EXPECT_EQ(Vyk::MissingResourceHandler::DownloadUrl(QUrl("https://h.example/base"), "Fonts/a+b.ttf")
                .toString(QUrl::FullyEncoded),
            "https://h.example/base/download/Fonts/a%2Bb.ttf");
  QFile::remove(target);
}

} // namespace
