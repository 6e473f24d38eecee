// Carrying out PDF actions: nothing leaves the program unasked, launch
// actions never run, only http, https and mailto addresses are offered, and
// remote go-to opens only local PDF files, in a tab of our own.
#include "app/Wrappers/Actions/ActionExecuter.h"
#include "app/Wrappers/Actions/PDFAction.h"
#include "app/Wrappers/Actions/PDFActionFactory.h"
#include "app/Wrappers/Actions/PDFGoToAction.h"
#include "app/Wrappers/Actions/PDFLaunchAction.h"
#include "app/Wrappers/Actions/PDFRemoteGoToAction.h"
#include "app/Wrappers/Actions/PDFRenditionAction.h"
#include "app/Wrappers/Actions/PDFURIAction.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Document.h"
#include "tests/app/DocumentTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace MUZ = Brevanteclor::MUZ;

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

// A rendition's embedded media: asked first, written under our private
// temporary folder with the extension of its media type (never the name the
// document gives), owner-only, then handed to the desktop; media of a type
// outside the table and a No leave nothing behind.
TEST(PdfActions, RenditionMediaIsAskedForAndWrittenUnderItsMediaTypesExtension) {
  AppTest::StartLibraries();
  if (!Vyk::IsFileSystemInitialized())
    Vyk::InitFileSystem();
  QTemporaryDir dir;
  const QByteArray media = "not really a movie";
  auto make = [&](const QByteArray& type, const QString& name) {
    const QByteArray pdf =
        "%PDF-1.7\n"
        "1 0 obj << /Type /Catalog /Pages 2 0 R /OpenAction 4 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [6 0 R] >> endobj\n"
        "4 0 obj << /S /Rendition /OP 0 /AN 6 0 R /R << /S /MR /C << /S /MCD /CT (" +
        type +
        ") /D << /Type /Filespec /F (x.desktop) /UF (x.desktop) /EF << /F 5 0 R >> >> >> >> >> endobj\n"
        "5 0 obj << /Type /EmbeddedFile /Length " +
        QByteArray::number(media.size()) + " >> stream\n" + media +
        "\nendstream endobj\n"
        "6 0 obj << /Type /Annot /Subtype /Screen /Rect [10 10 100 100] /P 3 0 R >> endobj\n"
        "trailer << /Root 1 0 R >>\n%%EOF\n";
    QFile raw(dir.path() + "/raw.pdf");
    EXPECT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(pdf);
    raw.close();
    const int fixed = AppTest::Run("qpdf", {dir.path() + "/raw.pdf", dir.path() + "/" + name});
    EXPECT_TRUE(fixed == 0 || fixed == 3);
    return dir.path() + "/" + name;
  };
  struct Case {
    QByteArray type;
    bool answer;
    QString written; // empty: nothing is written or opened
  } cases[] = {{"video/mp4", true, "x.mp4"}, {"video/mp4", false, ""}, {"application/x-desktop", true, ""}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.toStdString());
    Vyk::PdfDocument document(make(c.type, QString("media%1.pdf").arg(++n)), QString(), nullptr);
    std::vector<Vyk::PDFAction::Step> steps;
    {
      Vyk::ConversionDocument::NativeAccess access(&document);
      steps = Vyk::PDFAction(document.GetNativeDocument()->GetOpenAction()).ReadSteps();
    }
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, Vyk::PDFAction::Rendition);
    ASSERT_TRUE(steps[0].clip);
    ActionRecorder recorder;
    recorder.answer = c.answer;
    QStringList handed;
    int locked = 0;
    Vyk::PDFAction::Host host = recorder.Host();
    host.openLocalFile = [&handed](QString path) {
      handed << path;
      return true;
    };
    host.underLock = [&](const std::function<void()>& work) {
      ++locked;
      Vyk::ConversionDocument::NativeAccess access(&document);
      work();
    };
    const QString expected = QDir(Vyk::GetTempDirPath()).filePath("x.mp4");
    QFile::remove(expected);
    Vyk::PDFAction(nullptr).Run(steps, host);
    if (c.written.isEmpty()) {
      EXPECT_TRUE(handed.isEmpty());
      EXPECT_FALSE(QFile::exists(expected));
      EXPECT_EQ(recorder.questions.size() + recorder.told.size(), 1);
      continue;
    }
    ASSERT_EQ(handed, QStringList{expected});
    EXPECT_EQ(recorder.questions.size(), 1);
    EXPECT_TRUE(recorder.questions[0].contains("x.mp4"));
    EXPECT_EQ(locked, 1) << "the media is read under the document's lock";
    QFile written(expected);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), media);
    EXPECT_EQ(written.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ReadOther), 0);
    written.remove();
  }
}

} // namespace

namespace {

// Each kind of action is carried out by its own class; forms and unknown
// kinds have none. Real library actions of each kind are read by their
// class: the steps carry what that class copies out.
TEST(PdfActions, TheFactoryGivesEachKindItsOwnClass) {
  using Vyk::PDFAction;
  using Vyk::PDFActionFactory;
  EXPECT_TRUE(dynamic_cast<const Vyk::PDFGoToAction*>(PDFActionFactory::Create(PDFAction::GoTo)));
  EXPECT_TRUE(dynamic_cast<const Vyk::PDFRemoteGoToAction*>(PDFActionFactory::Create(PDFAction::RemoteGoTo)));
  EXPECT_TRUE(dynamic_cast<const Vyk::PDFLaunchAction*>(PDFActionFactory::Create(PDFAction::Launch)));
  EXPECT_TRUE(dynamic_cast<const Vyk::PDFURIAction*>(PDFActionFactory::Create(PDFAction::URI)));
  EXPECT_TRUE(dynamic_cast<const Vyk::PDFRenditionAction*>(PDFActionFactory::Create(PDFAction::Rendition)));
  for (PDFAction::Kind kind : {PDFAction::Unknown, PDFAction::SubmitForm, PDFAction::ResetForm})
    EXPECT_EQ(PDFActionFactory::Create(kind), nullptr) << int(kind);
  for (PDFAction::Kind kind : {PDFAction::GoTo, PDFAction::RemoteGoTo, PDFAction::Launch, PDFAction::URI,
                               PDFAction::Rendition})
    EXPECT_EQ(PDFActionFactory::Create(kind)->GetKind(), kind);
  EXPECT_EQ(PDFActionFactory::Create(MUZ::DAL::Action::Ptr()), nullptr);

  AppTest::StartLibraries();
  QTemporaryDir dir;
  const QByteArray pdf = "%PDF-1.7\n"
                         "1 0 obj << /Type /Catalog /Pages 2 0 R /OpenAction 4 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
                         "4 0 obj << /S /GoToR /F (other.pdf) /D [0 /Fit] /Next [5 0 R 6 0 R 8 0 R] >> endobj\n"
                         "5 0 obj << /S /ResetForm >> endobj\n"
                         "6 0 obj << /S /JavaScript /JS (app.alert(1)) /Next 7 0 R >> endobj\n"
                         "7 0 obj << /S /URI /URI (https://example.com/) >> endobj\n"
                         "8 0 obj << /S /GoTo /D [3 0 R /Fit] >> endobj\n"
                         "trailer << /Root 1 0 R >>\n%%EOF\n";
  QFile raw(dir.path() + "/raw.pdf");
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  raw.write(pdf);
  raw.close();
  const int fixed = AppTest::Run("qpdf", {dir.path() + "/raw.pdf", dir.path() + "/kinds.pdf"});
  ASSERT_TRUE(fixed == 0 || fixed == 3);
  Vyk::PdfDocument document(dir.path() + "/kinds.pdf", QString(), nullptr);
  std::vector<PDFAction::Step> steps;
  {
    Vyk::ConversionDocument::NativeAccess access(&document);
    const MUZ::DAL::Action::Ptr open = document.GetNativeDocument()->GetOpenAction();
    EXPECT_TRUE(dynamic_cast<const Vyk::PDFRemoteGoToAction*>(PDFActionFactory::Create(open)));
    steps = PDFAction(open).ReadSteps();
  }
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].kind, PDFAction::RemoteGoTo);
  EXPECT_EQ(steps[0].target, "other.pdf");
  EXPECT_EQ(steps[1].kind, PDFAction::ResetForm);
  EXPECT_EQ(steps[2].kind, PDFAction::Unknown);
  EXPECT_EQ(steps[3].kind, PDFAction::URI);
  EXPECT_EQ(steps[3].target, "https://example.com/");
  EXPECT_EQ(steps[4].kind, PDFAction::GoTo);
  EXPECT_EQ(steps[4].page, 1u);
}

} // namespace

namespace {

// The executer carries the steps out in order and signals each step a kind's
// class carried out, then the end of the chain.
TEST(PdfActions, TheExecuterSignalsEachStepCarriedOutAndTheEnd) {
  QTemporaryDir dir;
  QFile other(dir.path() + "/other.pdf");
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();
  Vyk::ActionExecuter executer(nullptr, nullptr);
  QList<int> executed;
  int terminated = 0;
  QStringList order;
  QObject::connect(&executer, &Vyk::ActionExecuter::ActionExecuted, [&](int kind) {
    executed << kind;
    order << "executed";
  });
  QObject::connect(&executer, &Vyk::ActionExecuter::ActionExecutionTerminated, [&]() {
    ++terminated;
    order << "terminated";
  });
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
  Vyk::PDFAction::Host host = recorder.Host();
  host.goToPage = [&](quint32 p) {
    recorder.pages << p;
    order << "page";
  };
  executer.Execute(action,
                   {step(Vyk::PDFAction::GoTo, QString(), 2), step(Vyk::PDFAction::ResetForm, QString()),
                    step(Vyk::PDFAction::Launch, "run.sh"), step(Vyk::PDFAction::RemoteGoTo, "other.pdf")},
                   host);
  EXPECT_EQ(executed, QList<int>({Vyk::PDFAction::GoTo, Vyk::PDFAction::Launch, Vyk::PDFAction::RemoteGoTo}));
  EXPECT_EQ(terminated, 1);
  EXPECT_EQ(order.first(), "page") << "each step is carried out before it is signalled";
  EXPECT_EQ(order.last(), "terminated");
  EXPECT_EQ(recorder.pages, QList<quint32>({2}));
  EXPECT_EQ(recorder.opened, QStringList({dir.path() + "/other.pdf"}));
  EXPECT_TRUE(recorder.told.value(0).contains("does not start programs"));
  // Nothing to carry out still ends the chain.
  executer.Execute(action, {}, host);
  EXPECT_EQ(terminated, 2);
}

} // namespace
