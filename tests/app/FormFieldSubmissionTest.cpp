#include "app/AcroForms/FormSubmission.h"
#include "app/AcroForms/TextAcroForm.h"
#include "app/Common/ErrorTexts.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Initialization.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/ModalScript.h"

#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace DAL = Brevanteclor::MUZ::DAL;

namespace {

// A loopback HTTP server that records every request, one JSON line each,
// and answers 200, or a redirect on "/redirect".
const char* const kServer = R"(
import http.server, json, sys
out = sys.argv[1]
class H(http.server.BaseHTTPRequestHandler):
    def answer(self, method):
        n = int(self.headers.get('Content-Length') or 0)
        body = self.rfile.read(n) if n else b''
        with open(out, 'a') as f:
            f.write(json.dumps({'method': method, 'path': self.path,
                                'type': self.headers.get('Content-Type', ''),
                                'body': body.decode('latin-1')}) + '\n')
        if self.path.startswith('/redirect'):
            self.send_response(302)
            self.send_header('Location', 'http://127.0.0.1:9/elsewhere')
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        self.send_response(200)
        self.send_header('Content-Length', '2')
        self.end_headers()
        self.wfile.write(b'ok')
    def do_GET(self): self.answer('GET')
    def do_POST(self): self.answer('POST')
    def log_message(self, *args): pass
server = http.server.HTTPServer(('127.0.0.1', 0), H)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

class FormFieldSubmissionTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const std::wstring home = Vyk::QStringToWString(AppTest::Home());
    const std::wstring data = Vyk::QStringToWString(QString(TOVI_BIN_DIR) + "/../res");
    const auto errors = DAL::Initialize({home, data}, home, nullptr, DAL::ColorSpaceGray22, DAL::ColorSpaceSRGB,
                                        DAL::ColorSpaceCMYK, true);
    ASSERT_TRUE(errors.empty()) << Vyk::ErrorsToQString(errors).toStdString();
  }
  static void TearDownTestSuite() { DAL::UnInitialize(); }

  void SetUp() override {
    AppTest::DrainModalWatchers();
    ASSERT_TRUE(m_dir.isValid());
    m_log = m_dir.filePath("requests.jsonl");
    QFile script(m_dir.filePath("server.py"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(kServer);
    script.close();
    m_server.start("python3", {script.fileName(), m_log});
    ASSERT_TRUE(m_server.waitForReadyRead(10000));
    m_port = QString::fromUtf8(m_server.readLine()).trimmed().toInt();
    ASSERT_GT(m_port, 0);

    const QString path = m_dir.filePath("form.pdf");
    ASSERT_TRUE(
        QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/012-libreoffice-form/libreoffice-form.pdf", path));
    m_document.reset(new Vyk::PdfDocument(path, QString(), nullptr));
    const auto pdf = m_document->GetNativeDocument();
    DAL::Core::AutoLock lock(pdf->GetCore());
    for (const auto& field : pdf->GetPage(1)->EnumerateFormFields())
      if (auto text = std::dynamic_pointer_cast<DAL::TextField>(field))
        if (text->GetFullName() == u"Last Name")
          text->SetText(u"M\u00fcller & Co");
  }
  void TearDown() override {
    m_server.kill();
    m_server.waitForFinished(5000);
  }

  QList<QJsonObject> Requests() const {
    QList<QJsonObject> all;
    QFile file(m_log);
    if (file.open(QIODevice::ReadOnly))
      for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
          all << QJsonDocument::fromJson(line).object();
    return all;
  }
  DAL::SubmitFormAction Action(DAL::SubmitFormAction::Format format, DAL::SubmitFormAction::HTMLSubmitMethod method,
                               const QString& path = "/form") {
    const std::wstring url = Vyk::QStringToWString(QString("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    return DAL::SubmitFormAction(url, {}, false, true, format, method, false, false, false, false, false, false, false);
  }
  Vyk::FormSubmission::Outcome Submit(DAL::SubmitFormAction& action, const QList<AppTest::ModalScript::Step>& steps,
                                      QString* question = nullptr) {
    QList<AppTest::ModalScript::Step> recorded = steps;
    if (!recorded.isEmpty()) {
      auto first = recorded.takeFirst();
      recorded.prepend([question, first](QWidget* box) {
        if (question)
          *question = box->property("probeText").toString();
        first(box);
      });
    }
    AppTest::ModalScript script(recorded);
    const auto outcome = Vyk::FormSubmission::Submit(m_document.get(), action, Vyk::FormSubmission::Options());
    EXPECT_EQ(script.Done(), steps.size()) << script.seen.join(",").toStdString();
    return outcome;
  }

  QTemporaryDir m_dir;
  QString m_log;
  QProcess m_server;
  int m_port = 0;
  std::unique_ptr<Vyk::PdfDocument> m_document;
};

const AppTest::ModalScript::Step kYes = [](QWidget* box) { AppTest::Press(box, "Yes"); };
const AppTest::ModalScript::Step kClose = [](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); };

TEST_F(FormFieldSubmissionTest, NoEscapeAndClosingSendNothing) {
  auto action = Action(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::POST);
  QString question;
  EXPECT_EQ(Submit(action, {[](QWidget* box) { AppTest::Press(box, "No"); }}, &question),
            Vyk::FormSubmission::Declined);
  EXPECT_TRUE(question.contains("127.0.0.1")) << "the question names the host";
  EXPECT_EQ(Submit(action, {[](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }}),
            Vyk::FormSubmission::Declined);
  EXPECT_EQ(Submit(action, {[](QWidget* box) { box->close(); }}), Vyk::FormSubmission::Declined);
  EXPECT_TRUE(Requests().isEmpty());
}

TEST_F(FormFieldSubmissionTest, YesSendsOneBodyInEachFormat) {
  {
    auto action = Action(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::POST);
    EXPECT_EQ(Submit(action, {kYes, kClose}), Vyk::FormSubmission::Sent);
    auto action2 = Action(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::GET);
    EXPECT_EQ(Submit(action2, {kYes, kClose}), Vyk::FormSubmission::Sent);
  }
  {
    auto action = Action(DAL::SubmitFormAction::FDF, DAL::SubmitFormAction::POST);
    EXPECT_EQ(Submit(action, {kYes, kClose}), Vyk::FormSubmission::Sent);
    auto xfdf = Action(DAL::SubmitFormAction::XFDF, DAL::SubmitFormAction::POST);
    EXPECT_EQ(Submit(xfdf, {kYes, kClose}), Vyk::FormSubmission::Sent);
  }
  const QList<QJsonObject> requests = Requests();
  ASSERT_EQ(requests.size(), 4);

  // HTML pairs decode to the values.
  const QUrlQuery posted(requests[0]["body"].toString());
  EXPECT_EQ(requests[0]["method"].toString(), "POST");
  EXPECT_EQ(
      QUrl::fromPercentEncoding(QString::fromLatin1(posted.queryItemValue("Last Name", QUrl::FullyEncoded).toLatin1())
                                    .replace('+', ' ')
                                    .toLatin1()),
      QString::fromUtf8("M\xC3\xBCller & Co"))
      << requests[0]["body"].toString().toStdString();
  EXPECT_EQ(requests[1]["method"].toString(), "GET");
  EXPECT_TRUE(requests[1]["path"].toString().startsWith("/form?"));

  // FDF carries /Fields with the value; XFDF is well-formed XML.
  const QByteArray fdf = requests[2]["body"].toString().toLatin1();
  EXPECT_TRUE(fdf.startsWith("%FDF-")) << fdf.left(40).toStdString();
  EXPECT_TRUE(fdf.contains("/Fields"));
  const QString xfdfPath = m_dir.filePath("sent.xfdf");
  QFile xfdf(xfdfPath);
  ASSERT_TRUE(xfdf.open(QIODevice::WriteOnly));
  xfdf.write(requests[3]["body"].toString().toLatin1());
  xfdf.close();
  QProcess lint;
  lint.start("xmllint", {"--noout", xfdfPath});
  ASSERT_TRUE(lint.waitForFinished(30000));
  EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

TEST_F(FormFieldSubmissionTest, ARedirectIsReportedNotFollowed) {
  auto action = Action(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::POST, "/redirect");
  QString message;
  EXPECT_EQ(Submit(action, {kYes,
                            [&message](QWidget* box) {
                              message = box->property("probeText").toString();
                              qobject_cast<QDialog*>(box)->reject();
                            }}),
            Vyk::FormSubmission::Redirected);
  EXPECT_TRUE(message.contains("127.0.0.1:9/elsewhere")) << message.toStdString();
  EXPECT_EQ(Requests().size(), 1);

  // A push button whose action is no submission is refused with a box.
  QString refused;
  AppTest::ModalScript script({[&refused](QWidget* box) {
    refused = box->property("probeText").toString();
    qobject_cast<QDialog*>(box)->reject();
  }});
  EXPECT_EQ(Vyk::FormSubmission::Submit(m_document.get(), Vyk::PushButtonAcroFormPtr(), {}),
            Vyk::FormSubmission::Failed);
  EXPECT_TRUE(refused.contains("Vyk::ERR_WRONG_PARAM"));
}

} // namespace
