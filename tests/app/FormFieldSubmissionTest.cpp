/*
 * Clicks a PDF form's push button through the real form-fields controller and checks what reaches
 * a loopback HTTP server, which message boxes appear and what lands on the undo stack. The fixture
 * starts the server and learns its port, opens a copy of the form and types a value into it. A
 * test then puts an action on the button, clicks it with scripted answers to the boxes and reads
 * the requests back from the log file the server writes. The port is part of the submission
 * address, so an action can be built only once the server runs.
 */
#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/PushButtonAcroForm.h"
#include "app/AcroForms/TextAcroForm.h"
#include "app/Common/ErrorTexts.h"
#include "app/Model/PDF/SubmitAction.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/ResetFormAction.h"
#include "pdf/dal/SubmitFormAction.h"
#include "pdf/dal/forms/PushButton.h"
#include "pdf/dal/forms/Text.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/FakeDocView.h"
#include "tests/app/ModalScript.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <chrono>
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

// The document view of the push buttons: the document under test, its stack.
class ButtonTestView : public AppTest::FakeDocView {
public:
  // Not owned. The fixture sets it before it builds the controller and keeps the document alive
  // longer than this view.
  Vyk::PdfDocument* pdf = nullptr;
  // Counts the refresh calls, so that a test can tell that the controller asked for the items to
  // be redrawn.
  int refreshed = 0;
  Vyk::ConversionDocument* GetDocument() const override { return pdf; }
  void RefreshFormFieldItems() override { ++refreshed; }
};

// A push button's submission goes the one way every submission goes (the
// document's SubmitAction): asked first naming the host, sent once on a
// worker, redirects reported. The button is the 010 form's "Submit", given
// an action towards a loopback server.
class FormFieldSubmissionTest : public ::testing::Test {
protected:
  // Runs once for the whole suite, before any document is opened; the library state it sets up is
  // shared by all the tests here.
  static void SetUpTestSuite() {
    const std::wstring home = AppTest::Home().toStdWString();
    const std::wstring data = QString(QString(TOVI_BIN_DIR) + "/../res").toStdWString();
    const auto errors = DAL::Initialize({home, data}, home, nullptr, DAL::ColorSpaceGray22, DAL::ColorSpaceSRGB,
                                        DAL::ColorSpaceCMYK, true);
    ASSERT_TRUE(errors.empty()) << Vyk::ErrorsToQString(errors).toStdString();
  }
  // Each fixture object, and the document it owns, is destroyed before this runs, so no document
  // outlives the library.
  static void TearDownTestSuite() { DAL::UnInitialize(); }

  void SetUp() override {
    AppTest::DrainModalWatchers();
    ASSERT_TRUE(m_dir.isValid());
    m_log = m_dir.filePath("requests.jsonl");
    QFile script(m_dir.filePath("server.py"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(kServer);
    // Closing flushes the script to disk before Python opens it.
    script.close();
    m_server.start("python3", {script.fileName(), m_log});
    // The script binds port 0, so the system picks a free port, and prints the number only after
    // binding. Waiting for that output therefore both yields the port and proves that the server
    // can be connected to.
    ASSERT_TRUE(m_server.waitForReadyRead(10000));
    // Text that is no number turns into 0, which the next check rejects.
    m_port = QString::fromUtf8(m_server.readLine()).trimmed().toInt();
    ASSERT_GT(m_port, 0);

    // Works on a copy in the temporary directory, so the shared sample stays untouched.
    const QString path = m_dir.filePath("form.pdf");
    ASSERT_TRUE(QFile::copy(QString(TOVI_CORPUS_DIR) + "/sample-files/010-pdflatex-forms/pdflatex-forms.pdf", path));
    m_document.reset(new Vyk::PdfDocument(path, QString(), nullptr));
    m_view.pdf = m_document.get();
    m_controller.reset(new Vyk::MainViewFormFieldsController(&m_view, nullptr));
    const auto pdf = m_document->GetDALDocument();
    // Held to the end of SetUp, covering both the walk over the fields and the change of the text.
    // The value has a non-ASCII letter, spaces and an ampersand on purpose: left unescaped in an
    // HTML body, "&" would cut the value off after "Müller ". It is set on the native field, not
    // through the controller, so the undo stack starts empty.
    DAL::Core::AutoLock lock(pdf->GetCore());
    for (const auto& field : pdf->GetPage(1)->EnumerateFormFields())
      if (auto text = std::dynamic_pointer_cast<DAL::Text>(field))
        if (text->GetFullName() == L"Name")
          text->SetText(u"M\u00fcller & Co");
  }
  // The controller goes first, while the view and document it works on still exist. The server
  // loops forever, so it has to be killed, and is waited for before its directory is removed.
  void TearDown() override {
    m_controller.reset();
    m_server.kill();
    m_server.waitForFinished(5000);
  }

  // Reads the whole log anew on each call. The file appears with the first request, so failing to
  // open it means an empty list. The server logs a request before answering it, so a finished
  // submission is already in here.
  QList<QJsonObject> Requests() const {
    QList<QJsonObject> all;
    QFile file(m_log);
    if (file.open(QIODevice::ReadOnly))
      for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
          all << QJsonDocument::fromJson(line).object();
    return all;
  }
  // The form's "Submit" button, its action replaced by action.
  Vyk::PushButtonAcroFormPtr Button(const std::shared_ptr<DAL::Action>& action) {
    // The button exists twice: as the wrapper the controller takes and as the native field that
    // holds the action. Both are found by full name; the action goes on the native one and the
    // wrapper is returned. A null action leaves the button with none.
    for (const auto& field : Vyk::MainViewFormFieldsController::GetPageFields(m_document.get(), 1))
      if (field->GetFullName() == "Submit")
        if (auto button = std::dynamic_pointer_cast<Vyk::PushButtonAcroForm>(field)) {
          DAL::Core::AutoLock lock(m_document->GetDALDocument()->GetCore());
          for (const auto& native : m_document->GetDALDocument()->GetPage(1)->EnumerateFormFields())
            if (native->GetFullName() == L"Submit")
              std::static_pointer_cast<DAL::PushButton>(native)->SetAction(action);
          return button;
        }
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // callers get null.
    ADD_FAILURE() << "no Submit button";
    return nullptr;
  }
  std::shared_ptr<DAL::Action> Submission(DAL::SubmitFormAction::Format format,
                                          DAL::SubmitFormAction::HTMLSubmitMethod method,
                                          const QString& path = "/form") {
    const std::wstring url = QString(QString("http://127.0.0.1:%1%2").arg(m_port).arg(path)).toStdWString();
    return std::make_shared<DAL::SubmitFormAction>(url, DAL::SubmitFormAction::FieldList(), false, true, format, method,
                                                   false, false, false, false, false, false, false);
  }
  // Clicks the button through the controller, answers the boxes the steps
  // name in order (the progress panel is left alone) and waits until the
  // submission is over.
  void Click(const Vyk::PushButtonAcroFormPtr& button, const QList<AppTest::ModalScript::Step>& steps,
             const QStringList& boxes, QStringList* texts = nullptr) {
    // Each step is wrapped so that the box's text is read before the step runs, because the step
    // usually closes the box.
    QList<AppTest::ModalScript::Step> recorded;
    for (const auto& step : steps)
      recorded << [texts, step](QWidget* box) {
        if (texts)
          *texts << AppTest::BoxText(box).trimmed();
        step(box);
      };
    // Must exist before the click, so that it is ready when the first box opens.
    AppTest::ModalScript script(recorded, boxes);
    m_controller->OnPushButtonClickRequested(button);
    // Keeps the event loop running while it waits. Both conditions are needed: the submission has
    // to be over and every expected box answered.
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->GetRunningSubmission() && script.Done() == steps.size(), 20000);
    EXPECT_EQ(script.Done(), steps.size()) << script.seen.join(",").toStdString();
  }

  // Members are destroyed in reverse order, so the directory goes last, after the server and the
  // document that use files in it.
  QTemporaryDir m_dir;
  QString m_log;
  QProcess m_server;
  int m_port = 0;
  std::unique_ptr<Vyk::PdfDocument> m_document;
  ButtonTestView m_view;
  std::unique_ptr<Vyk::MainViewFormFieldsController> m_controller;
};

const AppTest::ModalScript::Step kYes = [](QWidget* box) { AppTest::Press(box, "Yes"); };
// Needs a box that is a QDialog; the cast gives null for any other widget.
const AppTest::ModalScript::Step kClose = [](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); };
const QStringList kQuestion{"QuestionMessageDialog"};

TEST_F(FormFieldSubmissionTest, NoEscapeAndClosingSendNothing) {
  const auto button = Button(Submission(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::POST));
  ASSERT_TRUE(button);
  QStringList questions;
  Click(button, {[](QWidget* box) { AppTest::Press(box, "No"); }}, kQuestion, &questions);
  Click(button, {[](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }}, kQuestion, &questions);
  Click(button, {[](QWidget* box) { box->close(); }}, kQuestion, &questions);
  // Without this check the loop below would pass on an empty list.
  ASSERT_EQ(questions.size(), 3);
  for (const QString& question : questions)
    EXPECT_EQ(question, "Your data will be transmitted over unencrypted connection (HTTP).\nThe submitted data will "
                        "be public.\n\nDo you want to proceed?");
  EXPECT_TRUE(Requests().isEmpty());
  EXPECT_EQ(CommandCount(m_view.undo), 0) << "a submission is no edit";
}

TEST_F(FormFieldSubmissionTest, YesSendsOneBodyInEachFormat) {
  // The order matters: each click finishes before the next, so request 0 is the HTML POST, 1 the
  // GET, 2 the FDF and 3 the XFDF.
  const struct {
    DAL::SubmitFormAction::Format format;
    DAL::SubmitFormAction::HTMLSubmitMethod method;
  } cases[] = {{DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::POST},
               {DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::GET},
               {DAL::SubmitFormAction::FDF, DAL::SubmitFormAction::POST},
               {DAL::SubmitFormAction::XFDF, DAL::SubmitFormAction::POST}};
  for (const auto& c : cases)
    Click(Button(Submission(c.format, c.method)), {kYes}, kQuestion);
  const QList<QJsonObject> requests = Requests();
  ASSERT_EQ(requests.size(), 4);

  // HTML pairs decode to the values.
  const QUrlQuery posted(requests[0]["body"].toString());
  EXPECT_EQ(requests[0]["method"].toString(), "POST");
  // Plus signs become spaces before the percent escapes are decoded, so an escaped plus would
  // survive. "M%C3%BCller+%26+Co" becomes "M%C3%BCller %26 Co" and then "Müller & Co".
  EXPECT_EQ(QUrl::fromPercentEncoding(QString::fromLatin1(posted.queryItemValue("Name", QUrl::FullyEncoded).toLatin1())
                                          .replace('+', ' ')
                                          .toLatin1()),
            QString::fromUtf8("M\xC3\xBCller & Co"))
      << requests[0]["body"].toString().toStdString();
  EXPECT_EQ(requests[1]["method"].toString(), "GET");
  EXPECT_TRUE(requests[1]["path"].toString().startsWith("/form?"));

  // FDF carries /Fields with the value (read by qpdf); XFDF is well-formed XML.
  const QByteArray fdf = requests[2]["body"].toString().toLatin1();
  // The server decoded the body as Latin-1, one character per byte, so toLatin1 restores the exact
  // bytes, binary ones included.
  EXPECT_TRUE(fdf.startsWith("%FDF-")) << fdf.left(40).toStdString();
  const QString fdfPath = m_dir.filePath("sent.fdf");
  {
    // The inner scope closes the file, and so flushes it, before qpdf reads it.
    QFile out(fdfPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(fdf);
  }
  QProcess fields;
  fields.start("qpdf", {"--json", "--json-key=qpdf", fdfPath});
  ASSERT_TRUE(fields.waitForFinished(30000));
  const QByteArray json = fields.readAllStandardOutput();
  EXPECT_TRUE(json.contains("/Fields")) << json.left(400).toStdString();
  // qpdf's JSON writes a text string with a "u:" prefix, so the field name shows up as "u:Name".
  EXPECT_TRUE(json.contains(":Name\"")) << json.left(400).toStdString();
  const QString xfdfPath = m_dir.filePath("sent.xfdf");
  QFile xfdf(xfdfPath);
  ASSERT_TRUE(xfdf.open(QIODevice::WriteOnly));
  xfdf.write(requests[3]["body"].toString().toLatin1());
  xfdf.close();
  QProcess lint;
  lint.start("xmllint", {"--noout", xfdfPath});
  ASSERT_TRUE(lint.waitForFinished(30000));
  // xmllint exits with a nonzero code when the XML does not parse.
  EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

TEST_F(FormFieldSubmissionTest, ARedirectIsReportedNotFollowed) {
  QStringList texts;
  Click(Button(Submission(DAL::SubmitFormAction::HTML, DAL::SubmitFormAction::POST, "/redirect")), {kYes, kClose},
        {"QuestionMessageDialog", "ErrorMessageDialog"}, &texts);
  // The first text is the question, the second the error box examined below.
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[1].contains("302") || texts[1].contains("redirect", Qt::CaseInsensitive)) << texts[1].toStdString();
  EXPECT_EQ(Requests().size(), 1);
}

TEST_F(FormFieldSubmissionTest, ResetIsOneUndoStepAndOtherKindsAreNotSupported) {
  // Reset: one step on the stack; undo gives the typed value back.
  const auto button =
      Button(std::make_shared<DAL::ResetFormAction>(std::vector<std::shared_ptr<DAL::FormField>>(), false));
  ASSERT_TRUE(button);
  Vyk::TextAcroFormPtr last;
  for (const auto& field : Vyk::MainViewFormFieldsController::GetPageFields(m_document.get(), 1))
    if (field->GetFullName() == "Name")
      last = std::dynamic_pointer_cast<Vyk::TextAcroForm>(field);
  ASSERT_TRUE(last);
  // Called directly, not through Click: no box is expected, and the effects are checked as soon as
  // the call returns.
  m_controller->OnPushButtonClickRequested(button);
  EXPECT_EQ(CommandCount(m_view.undo), 1);
  EXPECT_EQ(last->GetText(), QString());
  EXPECT_GE(m_view.refreshed, 1) << "every item shows its field again";
  m_view.undo.Undo();
  EXPECT_EQ(last->GetText(), QString::fromUtf8("M\xC3\xBCller & Co"));

  // No action at all: the one box, nothing else.
  QStringList texts;
  Click(Button(nullptr), {kClose}, {"InfoMessageDialog"}, &texts);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_EQ(texts[0], "The action is not supported.");
  // Still 1: the undone reset stays counted and the unsupported click adds nothing.
  EXPECT_EQ(CommandCount(m_view.undo), 1);
  EXPECT_TRUE(Requests().isEmpty());
}

} // namespace
