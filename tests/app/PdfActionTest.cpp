// Carrying out PDF actions: nothing leaves the program unasked, launch
// actions never run, only http, https and mailto addresses are offered, and
// remote go-to opens only local PDF files, in a tab of our own.
#include "app/Wrappers/Actions/PDFAction.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Document.h"
#include "tests/app/DocumentTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

struct ActionRecorder {
  QStringList questions, told, opened;
  QList<quint32> pages;
  bool answer = false;
  Vyk::PDFAction::Host Host() {
    Vyk::PDFAction::Host host;
    host.ask = [this](QString q) {
      questions << q;
      return answer;
    };
    host.tell = [this](QString t) { told << t; };
    host.goToPage = [this](quint32 p) { pages << p; };
    host.openPdf = [this](QString path) { opened << path; };
    return host;
  }
};

TEST(PdfActions, AddressesAreAskedForAndOnlyWebAndMailSchemesOffered) {
  struct Case {
    QString uri;
    bool asked;
  } cases[] = {{"https://example.com/a", true},
               {"http://example.com/a", true},
               {"mailto:someone@example.com", true},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"smb://server/share", false},
               {"", false},
               {"x.desktop", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri.toStdString());
    ActionRecorder recorder;
    Vyk::PDFAction action(nullptr);
    Vyk::PDFAction::Step step;
    step.kind = Vyk::PDFAction::URI;
    step.target = c.uri;
    // The user says No: nothing is handed over either way.
    action.Run({step}, recorder.Host());
    EXPECT_EQ(recorder.questions.size(), c.asked ? 1 : 0);
    EXPECT_EQ(recorder.told.size(), c.asked ? 0 : 1);
  }
}

TEST(PdfActions, LaunchNeverRunsAndRemoteGoToOpensOnlyLocalPdfFilesAfterAsking) {
  QTemporaryDir dir;
  QFile other(dir.path() + "/other.pdf");
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("%PDF-1.4\n");
  other.close();
  QFile script(dir.path() + "/run.sh");
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.close();
  Vyk::PDFAction action(nullptr);
  action.SetBaseFolder(dir.path());
  auto step = [](Vyk::PDFAction::Kind kind, const QString& target, quint32 page = 0) {
    Vyk::PDFAction::Step s;
    s.kind = kind;
    s.target = target;
    s.page = page;
    return s;
  };
  ActionRecorder recorder;
  recorder.answer = true;
  action.Run({step(Vyk::PDFAction::Launch, "run.sh"), step(Vyk::PDFAction::RemoteGoTo, "other.pdf"),
              step(Vyk::PDFAction::RemoteGoTo, "run.sh"), step(Vyk::PDFAction::RemoteGoTo, "missing.pdf"),
              step(Vyk::PDFAction::GoTo, QString(), 3)},
             recorder.Host());
  EXPECT_EQ(recorder.opened, QStringList({dir.path() + "/other.pdf"}));
  EXPECT_EQ(recorder.questions.size(), 1);
  EXPECT_EQ(recorder.told.size(), 3) << "the launch and the two refused files are explained";
  EXPECT_TRUE(recorder.told[0].contains("does not start programs"));
  EXPECT_EQ(recorder.pages, QList<quint32>({3}));
  // Declined: nothing opens.
  ActionRecorder declined;
  action.Run({step(Vyk::PDFAction::RemoteGoTo, "other.pdf")}, declined.Host());
  EXPECT_EQ(declined.questions.size(), 1);
  EXPECT_TRUE(declined.opened.isEmpty());
}

TEST(PdfActions, TheOpenActionChainIsReadInOrder) {
  AppTest::StartLibraries();
  QTemporaryDir dir;
  const QByteArray pdf = "%PDF-1.7\n"
                         "1 0 obj << /Type /Catalog /Pages 2 0 R /OpenAction 4 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [3 0 R 7 0 R] /Count 2 >> endobj\n"
                         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
                         "7 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
                         "4 0 obj << /S /Launch /F (evil.sh) /Next [5 0 R 6 0 R] >> endobj\n"
                         "5 0 obj << /S /URI /URI (file:///etc/passwd) >> endobj\n"
                         "6 0 obj << /S /GoTo /D [7 0 R /Fit] >> endobj\n"
                         "trailer << /Root 1 0 R >>\n%%EOF\n";
  QFile raw(dir.path() + "/raw.pdf");
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  raw.write(pdf);
  raw.close();
  const int fixed = AppTest::Run("qpdf", {dir.path() + "/raw.pdf", dir.path() + "/actions.pdf"});
  ASSERT_TRUE(fixed == 0 || fixed == 3);
  Vyk::PdfDocument document(dir.path() + "/actions.pdf", QString(), nullptr);
  std::vector<Vyk::PDFAction::Step> steps;
  {
    Vyk::ConversionDocument::NativeAccess access(&document);
    steps = Vyk::PDFAction(document.GetNativeDocument()->GetOpenAction()).ReadSteps();
  }
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].kind, Vyk::PDFAction::Launch);
  EXPECT_EQ(steps[0].target, "evil.sh");
  EXPECT_EQ(steps[1].kind, Vyk::PDFAction::URI);
  EXPECT_EQ(steps[1].target, "file:///etc/passwd");
  EXPECT_EQ(steps[2].kind, Vyk::PDFAction::GoTo);
  EXPECT_EQ(steps[2].page, 2u);
}

} // namespace
