// Carrying out PDF actions: nothing leaves the program unasked, launch
// actions never run, only http, https and mailto addresses are offered, and
// remote go-to opens only local PDF files, in a tab of our own.
#include "app/Wrappers/Actions/PDFAction.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/Screen/ScreenAnnotationViewItem.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Main/Application.h"
#include "app/Model/PDF/ResetAction.h"
#include "app/Model/PDF/SubmitAction.h"
#include "app/SidePanels/BookmarksPanel.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/Actions/ActionExecuter.h"
#include "app/Wrappers/Actions/PDFActionFactory.h"
#include "app/Wrappers/Actions/PDFGoToAction.h"
#include "app/Wrappers/Actions/PDFLaunchAction.h"
#include "app/Wrappers/Actions/PDFRemoteGoToAction.h"
#include "app/Wrappers/Actions/PDFRenditionAction.h"
#include "app/Wrappers/Actions/PDFURIAction.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Destination.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/LaunchAction.h"
#include "pdf/dal/Outline.h"
#include "pdf/dal/URIAction.h"
#include "tests/app/ActionTestView.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"

#include <QDir>
#include <QFile>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace Vyk = Brevanteclor::Vyk;
namespace MUZ = Brevanteclor::MUZ;
namespace KOB = Brevanteclor::KOB;

namespace {

// Stands in for the program's side of an action: each callback notes what it was asked to do and
// carries nothing out. The callbacks write into this object, so a recorder must outlive every Host
// made from it and must stay where it is, neither moved nor replaced by a copy.
struct ActionRecorder {
  QStringList questions, told, opened;
  QList<quint32> pages;
  // A test that leaves this alone says No to every question; one that wants an action to go
  // through sets it to true. The callback reads it when the question comes, so it may also be set
  // after Host() was called.
  bool answer = false;
  // Gives a Host by value whose callbacks all lead back to this recorder. Tests may therefore
  // replace one callback in their copy and still find everything else recorded here.
  Vyk::PDFAction::Host Host() {
    Vyk::PDFAction::Host host;
    host.ask = [this](QString q) {
      questions << q;
      return answer;
    };
    host.tell = [this](QString t) { told << t; };
    host.goToPage = [this](quint32 p) { pages << p; };
    // Returns true as if the desktop had accepted the file, so a refusal seen in a test comes from
    // the action and not from the host.
    host.openLocalFile = [this](QString path) {
      opened << path;
      return true;
    };
    return host;
  }
};

// The fixtures: a catalog whose open action is object 4, pageCount empty
// pages (objects 10, 11, ...), further objects as given, made whole by qpdf
// in folder.
QString ActionFixture(const QString& folder, const QString& name, int pageCount, const QByteArray& objects,
                      const QByteArray& pageExtra = QByteArray()) {
  // Page n is object 9 + n: with pageCount 3 the Kids array reads "10 0 R 11 0 R 12 0 R " and a
  // destination naming object 12 means page 3. Objects passed in must keep clear of 1, 2 and the
  // page numbers. The text has no cross-reference table, which is why it cannot be used as it
  // stands and goes through the repair at the end.
  QByteArray kids;
  QByteArray pages;
  for (int i = 0; i < pageCount; ++i) {
    kids += QByteArray::number(10 + i) + " 0 R ";
    // Only the first page takes pageExtra, which the tests use to list an annotation; the other
    // pages stay empty.
    pages += QByteArray::number(10 + i) + " 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] " +
             (i == 0 ? pageExtra : QByteArray()) + " >> endobj\n";
  }
  const QByteArray pdf = "%PDF-1.7\n"
                         "1 0 obj << /Type /Catalog /Pages 2 0 R /OpenAction 4 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [" +
                         kids + "] /Count " + QByteArray::number(pageCount) + " >> endobj\n" + pages + objects +
                         "trailer << /Root 1 0 R >>\n%%EOF\n";
  // An empty path stands for a fixture that could not be made, so callers assert on it before they
  // open a document.
  return AppTest::RepairedPdf(folder, pdf, name);
}

// The open action's chain of a document, read under its lock.
std::vector<Vyk::PDFAction::Step> OpenActionSteps(Vyk::PdfDocument& document) {
  // The chain is fully read into the returned vector before the access ends, so callers hold the
  // steps without holding the document's lock and can run them freely.
  Vyk::ConversionDocument::NativeAccess access(&document);
  return Vyk::PDFAction::ReadSteps(document.GetDALDocument()->GetOpenAction(), &document);
}

// A failed assertion here ends only this helper, not the calling test, because gtest's ASSERT
// macros merely return from the function they stand in. The file is flushed and closed when the
// QFile goes out of scope; without bytes it is left empty.
void TouchFile(const QString& path, const QByteArray& bytes = QByteArray()) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Runs a URI action by itself for each address and counts what reaches the user: an accepted
// address gives one question and no explanation, a refused one gives no question and one
// explanation.
TEST(PdfActions, AddressesAreAskedForAndOnlyWebAndMailSchemesOffered) {
  // The row with a space and accented letters must come back from GetURI unchanged, so it also
  // covers the trip through UTF-8. The last row is a plain file name with no scheme at all, which
  // is refused just like a wrong scheme.
  struct Case {
    QString uri;
    bool asked;
  } cases[] = {{"https://example.com/a", true},
               {"http://example.com/a", true},
               {"mailto:someone@example.com", true},
               {"https://example.com/a b/\u00e9t\u00e9", true},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"smb://server/share", false},
               {"", false},
               {"x.desktop", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri.toStdString());
    ActionRecorder recorder;
    // The library refuses an empty address: that action comes without one.
    const auto library = c.uri.isEmpty() ? nullptr : std::make_shared<MUZ::DAL::URIAction>(c.uri.toStdString(), false);
    // Neither a document nor a parent is given: the action works from its address alone and lives
    // on the stack.
    Vyk::PDFURIAction action(library, nullptr, nullptr);
    EXPECT_EQ(action.GetActionType(), Vyk::PDFAction::URI);
    EXPECT_EQ(action.GetURI(), c.uri);
    // The user says No: nothing is handed over either way.
    EXPECT_TRUE(action.ExecuteAction(recorder.Host()));
    // ExecuteAction has returned true for every row, also after a No or a refusal, so its result
    // says nothing about whether the address was handed over. Only these counts tell the cases
    // apart.
    EXPECT_EQ(recorder.questions.size(), c.asked ? 1 : 0);
    EXPECT_EQ(recorder.told.size(), c.asked ? 0 : 1);
  }
}

// One chain holds a launch, three remote go-tos and a local go-to, so it also shows that a refused
// step does not stop the steps after it.
TEST(PdfActions, LaunchNeverRunsAndRemoteGoToOpensOnlyLocalPdfFilesAfterAsking) {
  AppTest::StartLibraries();
  QTemporaryDir dir;
  TouchFile(dir.path() + "/other.pdf", "%PDF-1.4\n");
  // The script really exists, so the remote go-to that names it is refused for what it is and not
  // because it cannot be found. The missing file is a case of its own, object 7.
  TouchFile(dir.path() + "/run.sh");
  const QString path = ActionFixture(dir.path(), "chain.pdf", 3,
                                     "4 0 obj << /S /Launch /F (run.sh) /Next [5 0 R 6 0 R 7 0 R 8 0 R] >> endobj\n"
                                     "5 0 obj << /S /GoToR /F (other.pdf) /D [0 /Fit] >> endobj\n"
                                     "6 0 obj << /S /GoToR /F (run.sh) /D [0 /Fit] >> endobj\n"
                                     "7 0 obj << /S /GoToR /F (missing.pdf) /D [0 /Fit] >> endobj\n"
                                     "8 0 obj << /S /GoTo /D [12 0 R /Fit] >> endobj\n");
  ASSERT_FALSE(path.isEmpty());
  Vyk::PdfDocument document(path, QString(), nullptr);
  const std::vector<Vyk::PDFAction::Step> steps = OpenActionSteps(document);
  ASSERT_EQ(steps.size(), 5u);
  ActionRecorder recorder;
  // Yes to everything, so whatever stays unopened was refused by the actions themselves.
  recorder.answer = true;
  Vyk::PDFAction::Run(steps, recorder.Host());
  EXPECT_EQ(recorder.opened, QStringList({dir.path() + "/other.pdf"})) << "found beside the document";
  EXPECT_EQ(recorder.questions.size(), 1);
  EXPECT_EQ(recorder.told.size(), 3) << "the launch and the two refused files are explained";
  // The launch is the first step, so its message comes first. value(0) gives an empty string for
  // an empty list, which makes the check fail instead of reading past the end.
  EXPECT_TRUE(recorder.told.value(0).contains("does not start programs"));
  // The destination names object 12, the third page after 10 and 11, and the host is given page
  // numbers that count from 1. The accepted remote go-to adds no page here, as its page belongs to
  // the other file.
  EXPECT_EQ(recorder.pages, QList<quint32>({3}));
  // Declined: nothing opens.
  ActionRecorder declined;
  // steps[1] is the remote go-to for other.pdf, the one step that got as far as a question above,
  // now run alone with the recorder's default No.
  Vyk::PDFAction::Run({steps[1]}, declined.Host());
  EXPECT_EQ(declined.questions.size(), 1);
  EXPECT_TRUE(declined.opened.isEmpty());
}

// Checks the reading alone, with nothing run: the first action comes before its /Next entries, and
// those keep their order in the array.
TEST(PdfActions, TheOpenActionChainIsReadInOrder) {
  AppTest::StartLibraries();
  QTemporaryDir dir;
  const QString path = ActionFixture(dir.path(), "actions.pdf", 2,
                                     "4 0 obj << /S /Launch /F (evil.sh) /Next [5 0 R 6 0 R] >> endobj\n"
                                     "5 0 obj << /S /URI /URI (file:///etc/passwd) >> endobj\n"
                                     "6 0 obj << /S /GoTo /D [11 0 R /Fit] >> endobj\n");
  ASSERT_FALSE(path.isEmpty());
  Vyk::PdfDocument document(path, QString(), nullptr);
  const std::vector<Vyk::PDFAction::Step> steps = OpenActionSteps(document);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].kind, Vyk::PDFAction::Launch);
  EXPECT_EQ(steps[0].target, "evil.sh");
  EXPECT_EQ(steps[1].kind, Vyk::PDFAction::URI);
  // Reading does not judge: the address is kept word for word even though running the step would
  // refuse it. The refusal belongs to the execution.
  EXPECT_EQ(steps[1].target, "file:///etc/passwd");
  EXPECT_EQ(steps[2].kind, Vyk::PDFAction::GoTo);
  // Object 11 is the second page, so the step already carries a page number and not an object
  // number.
  EXPECT_EQ(steps[2].page, 2u);
}

// A rendition's embedded media: asked first, written under our private
// temporary folder with the extension of its media type (never the name the
// document gives), owner-only, then handed to the desktop; media of a type
// outside the table and a No leave nothing behind.
TEST(PdfActions, RenditionMediaIsAskedForAndWrittenUnderItsMediaTypesExtension) {
  AppTest::StartLibraries();
  // Tests may run alone or in any order within one process, so each test that writes media sets
  // the file system up only if no earlier one has.
  if (!Vyk::IsFileSystemInitialized())
    Vyk::InitFileSystem();
  QTemporaryDir dir;
  const QByteArray media = "not really a movie";
  // Builds a one-page document whose open action plays the stream in object 5. The media type
  // varies from case to case, while the file name in the document stays x.desktop, a name whose
  // extension must not reach the disk. Length is taken from the media, so the two cannot drift
  // apart.
  auto make = [&](const QByteArray& type, const QString& name) {
    return ActionFixture(dir.path(), name, 1,
                         "4 0 obj << /S /Rendition /OP 0 /AN 6 0 R /R << /S /MR /C << /S /MCD /CT (" + type +
                             ") /D << /Type /Filespec /F (x.desktop) /UF (x.desktop) /EF << /F 5 0 R >> >> >> >> >> "
                             "endobj\n"
                             "5 0 obj << /Type /EmbeddedFile /Length " +
                             QByteArray::number(media.size()) + " >> stream\n" + media +
                             "\nendstream endobj\n"
                             "6 0 obj << /Type /Annot /Subtype /Screen /Rect [10 10 100 100] /P 10 0 R >> endobj\n",
                         "/Annots [6 0 R]");
  };
  struct Case {
    QByteArray type;
    bool answer;
    // The name the question shows: the document's base name with the extension of the media type,
    // so x.desktop with video/mp4 is shown as x.mp4. The file on disk is named differently.
    QString written; // empty: nothing is written or opened
  } cases[] = {{"video/mp4", true, "x.mp4"}, {"video/mp4", false, ""}, {"application/x-desktop", true, ""}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.toStdString());
    // The counter goes into the name, giving media1.pdf, media2.pdf and media3.pdf, so no case
    // writes over the document of another.
    const QString path = make(c.type, QString("media%1.pdf").arg(++n));
    ASSERT_FALSE(path.isEmpty());
    Vyk::PdfDocument document(path, QString(), nullptr);
    const std::vector<Vyk::PDFAction::Step> steps = OpenActionSteps(document);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, Vyk::PDFAction::Rendition);
    // The cast shows that the step got the rendition class itself, and not just a wrapper that
    // reports the right kind.
    ASSERT_TRUE(dynamic_cast<Vyk::PDFRenditionAction*>(steps[0].action.get()));
    ActionRecorder recorder;
    recorder.answer = c.answer;
    QStringList handed;
    Vyk::PDFAction::Host host = recorder.Host();
    // Only this callback is replaced; questions and messages still go to the recorder, while its
    // own list of opened files stays empty in this test.
    host.openLocalFile = [&handed](QString path) {
      handed << path;
      return true;
    };
    Vyk::PDFAction::Run(steps, host);
    if (c.written.isEmpty()) {
      EXPECT_TRUE(handed.isEmpty());
      // The sum is checked: the user gets exactly one question or one message, never both and
      // never silence. For the unlisted type the recorder would say Yes, so the empty list of
      // files comes from the type and not from the answer.
      EXPECT_EQ(recorder.questions.size() + recorder.told.size(), 1);
      continue;
    }
    ASSERT_EQ(handed.size(), 1);
    const QFileInfo copy(handed[0]);
    // Both sides go through absolutePath, so a trailing slash or a relative part in the configured
    // folder makes no difference to the comparison.
    EXPECT_EQ(copy.absolutePath(), QDir(Vyk::GetTempDirPath()).absolutePath());
    EXPECT_EQ(copy.suffix(), "mp4");
    EXPECT_NE(copy.completeBaseName(), "x") << "the copy's name is ours, not the document's";
    EXPECT_EQ(recorder.questions.size(), 1);
    EXPECT_TRUE(recorder.questions[0].contains(c.written));
    QFile written(handed[0]);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), media);
    // The mask holds every execute bit and the read bit for others; a file with only owner read
    // and write gives 0. A single one of these bits would make the result nonzero.
    EXPECT_EQ(written.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ReadOther), 0);
    // The copy lies in the program's temporary folder and not in dir, so QTemporaryDir does not
    // clear it away and the test removes it itself.
    written.remove();
  }
}

// Media that cannot be written (here its stream does not decode) is told
// to the user and never handed to the desktop, which would get a
// missing file with no word of the failure; the run still reports nothing
// carried out.
TEST(PdfActions, RenditionMediaThatCannotBeWrittenIsToldAndNotHandedOver) {
  // The stream claims to be Flate data but holds plain text, so the document opens and its action
  // is read without trouble; the failure appears only when the media is decoded for writing.
  AppTest::StartLibraries();
  if (!Vyk::IsFileSystemInitialized())
    Vyk::InitFileSystem();
  QTemporaryDir dir;
  const QByteArray media = "not really a movie";
  const QString path =
      ActionFixture(dir.path(), "unwritable.pdf", 1,
                    "4 0 obj << /S /Rendition /OP 0 /AN 6 0 R /R << /S /MR /C << /S /MCD /CT (video/mp4) "
                    "/D << /Type /Filespec /F (clip.mp4) /UF (clip.mp4) /EF << /F 5 0 R >> >> >> >> >> endobj\n"
                    "5 0 obj << /Type /EmbeddedFile /Filter /FlateDecode /Length " +
                        QByteArray::number(media.size()) + " >> stream\n" + media +
                        "\nendstream endobj\n"
                        "6 0 obj << /Type /Annot /Subtype /Screen /Rect [10 10 100 100] /P 10 0 R >> endobj\n",
                    "/Annots [6 0 R]");
  ASSERT_FALSE(path.isEmpty());
  Vyk::PdfDocument document(path, QString(), nullptr);
  const std::vector<Vyk::PDFAction::Step> steps = OpenActionSteps(document);
  ASSERT_EQ(steps.size(), 1u);
  ASSERT_TRUE(dynamic_cast<Vyk::PDFRenditionAction*>(steps[0].action.get()));
  ActionRecorder recorder;
  recorder.answer = true;
  QStringList handed;
  Vyk::PDFAction::Host host = recorder.Host();
  host.openLocalFile = [&handed](QString file) {
    handed << file;
    return true;
  };
  // Starts as true so that only a call that really returned false passes the check below. If the
  // call threw, the value would stay true and that check would fail as well.
  bool result = true;
  // The action is called directly, not through Run, so that its own result can be looked at.
  EXPECT_NO_THROW(result = steps[0].action->ExecuteAction(host));
  EXPECT_FALSE(result);
  // The question comes before the media is decoded: the user has said Yes once, and only then is
  // told that the file could not be written.
  EXPECT_EQ(recorder.questions.size(), 1);
  ASSERT_EQ(recorder.told.size(), 1);
  EXPECT_TRUE(recorder.told[0].contains("could not be written")) << recorder.told[0].toStdString();
  EXPECT_TRUE(handed.isEmpty());
}

// Only a media rendition whose clip carries its media is played: a
// selector, a clip section or an action without a rendition does nothing at
// all (no question, no word, nothing handed over) and reports false.
TEST(PdfActions, RenditionsWithoutEmbeddedMediaDoNothing) {
  AppTest::StartLibraries();
  if (!Vyk::IsFileSystemInitialized())
    Vyk::InitFileSystem();
  QTemporaryDir dir;
  // Each row puts its text in place of the action's /R entry. The selector offers a rendition
  // whose clip has no data, the clip section wraps a complete clip that does point at object 5,
  // and the last row leaves /R out. The second row thus fails for being a section and not for
  // lacking media.
  const struct {
    const char* what;
    QByteArray rendition;
  } cases[] = {{"selector", "/R << /S /SR /N (choice) /R [<< /S /MR /C << /S /MCD /CT (video/mp4) >> >>] >>"},
               {"clip section", "/R << /S /MR /C << /S /MCS /D << /S /MCD /CT (video/mp4) /D << /Type /Filespec "
                                "/F (a.mp4) /EF << /F 5 0 R >> >> >> >> >>"},
               {"no rendition", ""}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = ActionFixture(dir.path(), QString("none%1.pdf").arg(++n), 1,
                                       "4 0 obj << /S /Rendition /OP 0 /AN 6 0 R " + c.rendition +
                                           " >> endobj\n"
                                           "5 0 obj << /Type /EmbeddedFile /Length 4 >> stream\nclip\nendstream "
                                           "endobj\n"
                                           "6 0 obj << /Type /Annot /Subtype /Screen /Rect [10 10 100 100] /P 10 0 "
                                           "R >> endobj\n",
                                       "/Annots [6 0 R]");
    ASSERT_FALSE(path.isEmpty());
    Vyk::PdfDocument document(path, QString(), nullptr);
    const std::vector<Vyk::PDFAction::Step> steps = OpenActionSteps(document);
    // Such actions still give a step with a rendition wrapper. They are turned down when executed,
    // not when the chain is read.
    ASSERT_EQ(steps.size(), 1u);
    ASSERT_TRUE(dynamic_cast<Vyk::PDFRenditionAction*>(steps[0].action.get()));
    ActionRecorder recorder;
    // With a Yes ready, a question asked by mistake could go on to hand a file over, so a slip
    // would show in more than one of the checks below.
    recorder.answer = true;
    QStringList handed;
    Vyk::PDFAction::Host host = recorder.Host();
    host.openLocalFile = [&handed](QString file) {
      handed << file;
      return true;
    };
    EXPECT_FALSE(steps[0].action->ExecuteAction(host));
    EXPECT_TRUE(recorder.questions.isEmpty());
    EXPECT_TRUE(recorder.told.isEmpty());
    EXPECT_TRUE(handed.isEmpty());
  }
}

// Each rendition action keeps its own copy of its media and hands it over
// again while it exists, even where another clip of the same name was
// written since; a copy deleted in between is written again under a new name.
TEST(PdfActions, EachRenditionActionKeepsItsOwnCopyUntilItIsDeleted) {
  AppTest::StartLibraries();
  if (!Vyk::IsFileSystemInitialized())
    Vyk::InitFileSystem();
  QTemporaryDir dir;
  // Writes a rendition action whose media is the stream object given. Both clips carry the name
  // same.mp4 on purpose, so that copies told apart by name alone would collide. next is pasted in
  // just before /R and must end with a space or be empty.
  auto rendition = [](int number, int stream, const QByteArray& next) {
    return QByteArray::number(number) + " 0 obj << /S /Rendition /OP 0 /AN 6 0 R " + next +
           "/R << /S /MR /C << /S /MCD /CT (video/mp4) /D << /Type /Filespec /F (same.mp4) /UF (same.mp4) "
           "/EF << /F " +
           QByteArray::number(stream) + " 0 R >> >> >> >> >> endobj\n";
  };
  // Writes an embedded file whose Length follows from its bytes, so clips of different sizes need
  // no counting by hand.
  auto stream = [](int number, const QByteArray& bytes) {
    return QByteArray::number(number) + " 0 obj << /Type /EmbeddedFile /Length " + QByteArray::number(bytes.size()) +
           " >> stream\n" + bytes + "\nendstream endobj\n";
  };
  // Object 4 plays stream 5 and leads on to object 8, which plays stream 9; both refer to the one
  // screen annotation, object 6. The chain therefore has two steps with one wrapper each.
  const QString path =
      ActionFixture(dir.path(), "two-clips.pdf", 1,
                    rendition(4, 5, "/Next 8 0 R ") + stream(5, "first clip") +
                        "6 0 obj << /Type /Annot /Subtype /Screen /Rect [10 10 100 100] /P 10 0 R >> endobj\n" +
                        rendition(8, 9, "") + stream(9, "second clip"),
                    "/Annots [6 0 R]");
  ASSERT_FALSE(path.isEmpty());
  Vyk::PdfDocument document(path, QString(), nullptr);
  const std::vector<Vyk::PDFAction::Step> steps = OpenActionSteps(document);
  ASSERT_EQ(steps.size(), 2u);
  ActionRecorder recorder;
  recorder.answer = true;
  QStringList handed;
  Vyk::PDFAction::Host host = recorder.Host();
  host.openLocalFile = [&handed](QString path) {
    handed << path;
    return true;
  };
  // Runs one step and reads back the file handed over last, or gives empty bytes if there is none
  // or it cannot be opened. A step that hands nothing over would show the file before it, which is
  // why the length of the list is checked too. The action reports false even though its media was
  // handed over.
  const auto played = [&](const Vyk::PDFAction::Step& step) {
    EXPECT_FALSE(step.action->ExecuteAction(host));
    QFile file(handed.isEmpty() ? QString() : handed.last());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  // The order first, second, first matters: the third run comes after the other clip of the same
  // name was written, and must still give the first clip's bytes.
  EXPECT_EQ(played(steps[0]), "first clip");
  EXPECT_EQ(played(steps[1]), "second clip");
  EXPECT_EQ(played(steps[0]), "first clip");
  ASSERT_EQ(handed.size(), 3);
  EXPECT_NE(handed[0], handed[1]);
  EXPECT_EQ(handed[2], handed[0]) << "the first action's copy is handed over again";
  // Asserted, because the run after it means something only if the copy is really gone.
  ASSERT_TRUE(QFile::remove(handed[0]));
  EXPECT_EQ(played(steps[0]), "first clip");
  ASSERT_EQ(handed.size(), 4);
  EXPECT_NE(handed[3], handed[0]) << "a deleted copy is written under a new name";
  // Four runs, four questions: an earlier Yes is not remembered, not even when the copy is already
  // there.
  EXPECT_EQ(recorder.questions.size(), 4);
  // The list names one copy twice and another that is already deleted. QFile::remove just returns
  // false for a path that is gone, so no sorting out is needed.
  for (const QString& copy : handed)
    QFile::remove(copy);
}

// Each kind of action is carried out by its own class, made by the factory
// as a child of its document; forms and unknown kinds have none. The wrappers
// copy what they need out of the library action when they are made.
TEST(PdfActions, TheFactoryGivesEachKindItsOwnClass) {
  using Vyk::PDFAction;
  using Vyk::PDFActionFactory;
  AppTest::StartLibraries();
  QTemporaryDir dir;
  // The open action leads to 5, 6, 8 and 9, and object 6 leads on to 7, so a nested chain is
  // covered too. The four backslashes in the source become two in the file, which a PDF string
  // reads as one.
  const QString path =
      ActionFixture(dir.path(), "kinds.pdf", 1,
                    "4 0 obj << /S /GoToR /F (other.pdf) /D [0 /Fit] /NewWindow true /Next [5 0 R 6 0 R 8 0 R 9 0 R] "
                    ">> endobj\n"
                    "5 0 obj << /S /ResetForm >> endobj\n"
                    "6 0 obj << /S /JavaScript /JS (app.alert(1)) /Next 7 0 R >> endobj\n"
                    "7 0 obj << /S /URI /URI (https://example.com/) /IsMap true >> endobj\n"
                    "8 0 obj << /S /GoTo /D [10 0 R /Fit] >> endobj\n"
                    "9 0 obj << /S /Launch /F (tool.exe) /Win << /F (tool.exe) /D (C:\\\\work) /O (print) /P (-x) >> "
                    "/NewWindow false >> endobj\n");
  ASSERT_FALSE(path.isEmpty());
  Vyk::PdfDocument document(path, QString(), nullptr);
  MUZ::DAL::Action::Ptr open;
  {
    // The access ends with this block, so the test holds no lock of its own when it calls the
    // factory and OpenActionSteps; the action stays in hand through its pointer.
    Vyk::ConversionDocument::NativeAccess access(&document);
    open = document.GetDALDocument()->GetOpenAction();
  }
  PDFAction* made = PDFActionFactory::Create(open, &document);
  auto* remote = dynamic_cast<Vyk::PDFRemoteGoToAction*>(made);
  ASSERT_TRUE(remote);
  EXPECT_EQ(made->parent(), &document) << "it lives as long as its document";
  EXPECT_EQ(made->GetDocument(), &document);
  // Besides the values it copied, the wrapper still gives out the very library action it was made
  // from.
  EXPECT_EQ(made->GetDALAction(), open);
  EXPECT_EQ(made->GetActionType(), PDFAction::GoToR);
  EXPECT_EQ(remote->GetFileName(), "other.pdf");
  EXPECT_TRUE(remote->IsNewWindow());
  // The second wrapper is also a child of the document and goes with it, so the test deletes
  // neither.
  EXPECT_NE(PDFActionFactory::Create(open, &document), made) << "each call makes a new wrapper";
  // Without a parent the document does not delete such a wrapper; its lifetime is up to whoever
  // holds the result.
  EXPECT_FALSE(PDFActionFactory::CreateOwned(open, &document)->parent());
  EXPECT_EQ(PDFActionFactory::Create(MUZ::DAL::Action::Ptr(), &document), nullptr);

  const std::vector<PDFAction::Step> steps = OpenActionSteps(document);
  // The rows follow the chain depth first: 4, 5, 6, then 7 as the successor of 6, then 8 and 9.
  // The form reset and the script keep their places without a wrapper, so code that walks the
  // steps must expect an empty action.
  struct Expected {
    int type;
    bool wrapped;
    QString target;
    quint32 page;
  } expected[] = {{PDFAction::GoToR, true, "other.pdf", 1}, {PDFAction::ResetForm, false, "", 0},
                  {PDFAction::Unknown, false, "", 0},       {PDFAction::URI, true, "https://example.com/", 0},
                  {PDFAction::GoTo, true, "", 1},           {PDFAction::Launch, true, "tool.exe", 0}};
  // Asserted before the loop, since both arrays are read with the same index.
  ASSERT_EQ(steps.size(), std::size(expected));
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(int(steps[i].kind), expected[i].type);
    EXPECT_EQ(bool(steps[i].action), expected[i].wrapped);
    if (steps[i].action) {
      EXPECT_EQ(steps[i].action->GetActionType(), expected[i].type);
    }
    EXPECT_EQ(steps[i].target, expected[i].target);
    // The page of a remote go-to counts in another file and is not compared, so the 1 in its row
    // has no effect.
    if (expected[i].type != PDFAction::GoToR) {
      EXPECT_EQ(steps[i].page, expected[i].page);
    }
  }
  auto* uri = dynamic_cast<Vyk::PDFURIAction*>(steps[3].action.get());
  ASSERT_TRUE(uri);
  EXPECT_TRUE(uri->IsMap());
  auto* launch = dynamic_cast<Vyk::PDFLaunchAction*>(steps[5].action.get());
  ASSERT_TRUE(launch);
  EXPECT_FALSE(launch->IsNewWindow());

  // The form actions are wrappers too, with their own codes.
  Vyk::Model::PDF::ResetAction reset(nullptr, &document, nullptr);
  EXPECT_EQ(reset.GetActionType(), PDFAction::ResetForm);
  // The document is the parent here and deletes the action, so there is no delete in the test; the
  // reset action above has no parent and lives on the stack.
  Vyk::Model::PDF::SubmitAction* submit = new Vyk::Model::PDF::SubmitAction(nullptr, &document, &document);
  EXPECT_EQ(submit->GetActionType(), PDFAction::SubmitForm);
  EXPECT_EQ(submit->parent(), &document);

  // Queued signals carry the pointer under its registered name.
  Vyk::Application::RegisterMetaTypes();
  // Qt looks a queued argument's type up by name and cannot deliver the signal if the name is
  // unknown; type() gives UnknownType in that case.
  EXPECT_NE(QMetaType::type("VykPDFActionPtr"), int(QMetaType::UnknownType));
}

// The wrapper a link or screen keeps: made once from what its read gives
// (under the document's native access), handed out again while it lives;
// nothing without a document or an action, and a failing read is logged,
// not thrown.
TEST(PdfActions, TheCachedWrapperIsMadeOnceForItsHolder) {
  using Vyk::PDFAction;
  using Vyk::PDFActionFactory;
  AppTest::StartLibraries();
  QTemporaryDir dir;
  const QString path =
      ActionFixture(dir.path(), "cached.pdf", 1, "4 0 obj << /S /URI /URI (https://example.com/) >> endobj\n");
  ASSERT_FALSE(path.isEmpty());
  Vyk::PdfDocument document(path, QString(), nullptr);
  int reads = 0;
  // Counts how often the library is asked. It takes no native access itself and relies on Cached
  // to hold it during the call.
  const auto read = [&]() {
    ++reads;
    return document.GetDALDocument()->GetOpenAction();
  };
  // A QPointer does not own the wrapper and turns null when the wrapper is deleted. That is how
  // the next call to Cached notices that it must read again, which takes the count from 1 to 2.
  QPointer<PDFAction> held;
  PDFAction* made = PDFActionFactory::Cached(held, &document, read);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetActionType(), PDFAction::URI);
  EXPECT_EQ(made->parent(), &document);
  EXPECT_EQ(held.data(), made);
  EXPECT_EQ(PDFActionFactory::Cached(held, &document, read), made);
  EXPECT_EQ(reads, 1) << "asked again, the library is not read again";
  // Gone (the document let it go), the next ask makes a new one.
  delete made;
  EXPECT_TRUE(PDFActionFactory::Cached(held, &document, read));
  EXPECT_EQ(reads, 2);

  // A second, empty holder, so that none of the failures below can be hidden by a wrapper already
  // kept.
  QPointer<PDFAction> other;
  EXPECT_EQ(PDFActionFactory::Cached(other, nullptr, read), nullptr);
  EXPECT_EQ(reads, 2) << "no document, no read";
  EXPECT_EQ(PDFActionFactory::Cached(other, &document, [] { return MUZ::DAL::Action::Ptr(); }), nullptr);
  EXPECT_EQ(PDFActionFactory::Cached(
                other, &document,
                []() -> MUZ::DAL::Action::Ptr { throw KOB::Errors("KOB::wrongParam", __FUNCTION__, __LINE__); }),
            nullptr);
  // An int is thrown to show that exceptions of any type are held back, not only the library's own
  // errors.
  EXPECT_EQ(PDFActionFactory::Cached(other, &document, []() -> MUZ::DAL::Action::Ptr { throw 1; }), nullptr);
  // No failure leaves anything in the holder, so a later call is free to try again.
  EXPECT_FALSE(other);
}

// The executer carries the steps out in order and signals each action
// carried out after it was; a single action is signalled only when it was
// carried out.
TEST(PdfActions, TheExecuterSignalsEachStepCarriedOut) {
  AppTest::StartLibraries();
  QTemporaryDir dir;
  // The file is empty and is still offered and opened below: the remote go-to goes by the name and
  // the file's presence, and leaves its contents to whatever opens it.
  TouchFile(dir.path() + "/other.pdf");
  const QString path = ActionFixture(dir.path(), "executed.pdf", 2,
                                     "4 0 obj << /S /GoTo /D [11 0 R /Fit] /Next [5 0 R 6 0 R 7 0 R] >> endobj\n"
                                     "5 0 obj << /S /ResetForm >> endobj\n"
                                     "6 0 obj << /S /Launch /F (run.sh) >> endobj\n"
                                     "7 0 obj << /S /GoToR /F (other.pdf) /D [0 /Fit] >> endobj\n");
  ASSERT_FALSE(path.isEmpty());
  Vyk::PdfDocument document(path, QString(), nullptr);
  const std::vector<Vyk::PDFAction::Step> steps = OpenActionSteps(document);
  Vyk::ActionExecuter executer(nullptr, nullptr);
  QList<int> executed;
  QStringList order;
  // The signal is noted in two lists: one tells which actions were signalled, the other how the
  // signals fall among the page changes.
  QObject::connect(&executer, &Vyk::ActionExecuter::ActionExecuted, [&](Vyk::PDFAction* action) {
    executed << action->GetActionType();
    order << "executed";
  });
  ActionRecorder recorder;
  recorder.answer = true;
  Vyk::PDFAction::Host host = recorder.Host();
  // Replaces the recorder's callback with one that also writes to the order list, since the
  // recorder keeps pages apart from everything else and could not show which came first.
  host.goToPage = [&](quint32 p) {
    recorder.pages << p;
    order << "page";
  };
  executer.Execute(steps, host);
  // Four steps give three signals: the form reset has no wrapper to send. The launch is signalled
  // although it was only explained, so a signal means that the step was dealt with, not that
  // something was opened.
  EXPECT_EQ(executed, QList<int>({Vyk::PDFAction::GoTo, Vyk::PDFAction::Launch, Vyk::PDFAction::GoToR}));
  EXPECT_EQ(order.value(0), "page") << "each step is carried out before it is signalled";
  EXPECT_EQ(order.value(1), "executed");
  EXPECT_EQ(recorder.pages, QList<quint32>({2}));
  EXPECT_EQ(recorder.opened, QStringList({dir.path() + "/other.pdf"}));
  EXPECT_TRUE(recorder.told.value(0).contains("does not start programs"));
  // Nothing to carry out signals nothing.
  executed.clear();
  executer.Execute({}, host);
  EXPECT_TRUE(executed.isEmpty());

  // One action with the executer's host: a go-to is signalled; one without
  // a destination reports false, is not signalled and moves nothing.
  executer.SetHost(host);
  // Cleared so that the lists below hold only what the single-action calls do. Those calls take
  // the host set just above, while the chain was given its host as an argument.
  executed.clear();
  recorder.pages.clear();
  executer.Execute(steps[0].action.get());
  // Made without a library action, so it has no destination to go to.
  Vyk::PDFGoToAction nowhere(nullptr, &document, nullptr);
  EXPECT_FALSE(nowhere.ExecuteAction(host));
  executer.Execute(&nowhere);
  // Of the two calls only steps[0] is signalled, and only its page, 2, is recorded.
  EXPECT_EQ(executed, QList<int>({Vyk::PDFAction::GoTo}));
  EXPECT_EQ(recorder.pages, QList<quint32>({2}));
}

} // namespace

namespace {

// A bookmark without a page of its own runs its action through the view's
// executer: a web address is asked for, a launch is explained and never run.
TEST(PdfActions, BookmarksRunTheirActionsThroughTheViewsExecuter) {
  AppTest::StartLibraries();
  QTemporaryDir dir;
  const QString path = ActionFixture(dir.path(), "outline.pdf", 1, "4 0 obj << /S /GoTo /D [10 0 R /Fit] >> endobj\n");
  ASSERT_FALSE(path.isEmpty());
  Vyk::PdfDocument document(path, QString(), nullptr);
  // The library reports failures by throwing its own error type. Catching it here puts its text
  // into the test's message, and the native access is given back before the view and the panel
  // read the document.
  try {
    Vyk::ConversionDocument::NativeAccess access(&document);
    auto doc = document.GetDALDocument();
    // The library counts pages from 1, so this is the only page of the fixture.
    auto first = std::make_shared<MUZ::DAL::Destination>(doc->GetPage(1), 0.0, 0.0, 1.0);
    // Both bookmarks go in at position 0, so the one added last stands first: the tree shows site,
    // then launch. Each is made with a destination on page 1 and then given an action, and the
    // empty list of pages at the end shows that the action is what counts.
    doc->InsertOutline(0, L"launch", first)
        ->SetAction(std::make_shared<MUZ::DAL::LaunchAction>(L"/usr/bin/xterm", MUZ::DAL::LaunchAction::NewWindow, L"",
                                                             MUZ::DAL::LaunchAction::Open, L""));
    doc->InsertOutline(0, L"site", first)
        ->SetAction(std::make_shared<MUZ::DAL::URIAction>("https://example.org/", false));
  } catch (const Brevanteclor::KOB::Errors& e) {
    FAIL() << Vyk::ErrorsToQString(e).toStdString();
  }
  AppTest::ActionTestView view(&document);
  view.mode.mode = 2;
  ActionRecorder recorder;
  view.GetActionExecuter()->SetHost(recorder.Host());
  QList<int> executed;
  QObject::connect(view.GetActionExecuter(), &Vyk::ActionExecuter::ActionExecuted,
                   [&](Vyk::PDFAction* action) { executed << action->GetActionType(); });
  Vyk::BookmarksPanel panel;
  panel.SetMainDocView(&view);
  QTreeWidget* tree = panel.GetTree();
  // Asserted, because the items are used without a further check.
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  ASSERT_EQ(tree->topLevelItem(0)->text(0), "site");
  panel.GoToPage(tree->topLevelItem(0));
  EXPECT_EQ(recorder.questions.size(), 1);
  EXPECT_TRUE(recorder.questions.value(0).contains("https://example.org/"));
  panel.GoToPage(tree->topLevelItem(1));
  // Still one question: the launch adds a message but never asks.
  EXPECT_EQ(recorder.questions.size(), 1);
  EXPECT_TRUE(recorder.told.value(0).contains("does not start programs"));
  // The recorder said No to the address, and the action is signalled all the same, as a URI action
  // reports true after a No.
  EXPECT_EQ(executed, QList<int>({Vyk::PDFAction::URI, Vyk::PDFAction::Launch}));
  EXPECT_TRUE(recorder.pages.isEmpty());
  // The panel lets go of the view while both still exist.
  panel.SetMainDocView(nullptr);
}

// A go-to through a view is bounded by the view's own page items, not the
// document's pages: a view that has fewer items refuses a page past them and
// signals nothing; a page it has is shown.
TEST(PdfActions, AGoToThroughAViewGoesOnlyToPagesTheViewHas) {
  AppTest::StartLibraries();
  QTemporaryDir dir;
  const QString path = ActionFixture(dir.path(), "bounded.pdf", 2,
                                     "4 0 obj << /S /GoTo /D [11 0 R /Fit] /Next [5 0 R] >> endobj\n"
                                     "5 0 obj << /S /GoTo /D [10 0 R /Fit] >> endobj\n");
  ASSERT_FALSE(path.isEmpty());
  Vyk::PdfDocument document(path, QString(), nullptr);
  const std::vector<Vyk::PDFAction::Step> steps = OpenActionSteps(document);
  ASSERT_EQ(steps.size(), 2u);
  // The document itself knows both pages. These checks make sure that the refusal below comes from
  // the view and not from a destination that could not be read.
  ASSERT_EQ(steps[0].page, 2u);
  ASSERT_EQ(steps[1].page, 1u);
  AppTest::ActionTestView view(&document);
  ActionRecorder recorder;
  view.GetActionExecuter()->SetHost(recorder.Host());
  QList<quint32> executed;
  QObject::connect(view.GetActionExecuter(), &Vyk::ActionExecuter::ActionExecuted, [&](Vyk::PDFAction* action) {
    // Both steps are go-tos, so the cast holds for every action signalled here.
    executed << dynamic_cast<Vyk::PDFGoToAction*>(action)->GetDestinationPageNo(nullptr);
  });
  // Called with the view in place of a host: the action checks the page against the view's items,
  // and what passes reaches the recorder through the host of the view's executer.
  EXPECT_FALSE(steps[0].action->ExecuteAction(&view));
  view.GetActionExecuter()->Execute(steps[0].action.get());
  EXPECT_TRUE(steps[1].action->ExecuteAction(&view));
  view.GetActionExecuter()->Execute(steps[1].action.get());
  // Only the executer signals. The direct call for page 1 sends none, and page 2 is refused both
  // times, so a single entry remains.
  EXPECT_EQ(executed, QList<quint32>({1}));
  // Page 1 arrives twice, once from the direct call and once through the executer; page 2 never
  // does.
  EXPECT_EQ(recorder.pages, QList<quint32>({1, 1}));
}

// A click on a screen carries out nothing, with the view's tools and with
// the delete tool: its release reports nothing and media are not played.
TEST(PdfActions, AScreenClickCarriesOutNothing) {
  AppTest::StartLibraries();
  if (!Vyk::IsFileSystemInitialized())
    Vyk::InitFileSystem();
  QTemporaryDir dir;
  // The screen's /A entry holds a complete, playable clip, so the click has something it could
  // carry out and the silence is not due to a missing action.
  const QString path = ActionFixture(
      dir.path(), "screen.pdf", 1,
      "4 0 obj << /S /GoTo /D [10 0 R /Fit] >> endobj\n"
      "6 0 obj << /Type /Annot /Subtype /Screen /Rect [10 10 90 90] /P 10 0 R "
      "/A << /S /Rendition /OP 0 /AN 6 0 R /R << /S /MR /C << /S /MCD /CT (video/mp4) /D << /Type /Filespec "
      "/F (clip.mp4) /UF (clip.mp4) /EF << /F 7 0 R >> >> >> >> >> >> endobj\n"
      "7 0 obj << /Type /EmbeddedFile /Length 5 >> stream\nclip!\nendstream endobj\n",
      "/Annots [6 0 R]");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession session(path);
  session.ShowPages(1);
  ASSERT_EQ(session.controller->GetViewItems().size(), 1);
  auto* screen = qobject_cast<Vyk::ScreenAnnotationViewItem*>(session.controller->GetViewItems().first());
  ASSERT_TRUE(screen);
  AppTest::ActionTestView view(session.document.get());
  view.mode.mode = 2;
  // The screen must know the view whose executer is being watched; otherwise an action run by the
  // click could go unseen by the recorder.
  screen->SetView(&view);
  ActionRecorder recorder;
  view.GetActionExecuter()->SetHost(recorder.Host());
  QList<int> executed;
  QObject::connect(view.GetActionExecuter(), &Vyk::ActionExecuter::ActionExecuted,
                   [&](Vyk::PDFAction* action) { executed << action->GetActionType(); });
  // Sends a left press and release to the middle of the screen, with item and scene positions that
  // agree. As in Qt's own events, button() names the left button both times, while buttons() is
  // empty on release because nothing is held any more.
  auto click = [&]() {
    for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
      QGraphicsSceneMouseEvent event(type);
      const QPointF at = screen->GetRect().center();
      event.setPos(at);
      event.setScenePos(screen->mapToScene(at));
      event.setButton(Qt::LeftButton);
      event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
      session.scene.sendEvent(screen, &event);
    }
  };
  // Set up before the first click, so its count at the end covers both tools.
  QSignalSpy clicked(screen, &Vyk::AnnotationViewItem::Clicked);
  click();
  EXPECT_TRUE(executed.isEmpty());
  EXPECT_TRUE(recorder.questions.isEmpty()) << "nothing is offered to the desktop";
  EXPECT_TRUE(recorder.told.isEmpty());
  // The delete tool (annotation mode, tool 11) neither.
  view.mode.mode = 3;
  view.mode.tool = 11;
  click();
  EXPECT_TRUE(executed.isEmpty());
  EXPECT_TRUE(recorder.questions.isEmpty());
  EXPECT_EQ(clicked.count(), 0);
  // With the delete tool chosen, an unchanged document also shows that the click did not remove
  // the annotation.
  EXPECT_FALSE(session.document->GetDALDocument()->IsModified());
}

// A screen takes only a rendition action: a wrapper of another kind, or
// none, leaves the document as it was.
TEST(PdfActions, AScreenTakesOnlyARenditionAction) {
  AppTest::StartLibraries();
  QTemporaryDir dir;
  // No object 4 is given here, so the catalog's open action points at nothing, which PDF treats as
  // null. Only the screen's own action matters in this test.
  const QString path = ActionFixture(
      dir.path(), "screen-action.pdf", 1,
      "6 0 obj << /Type /Annot /Subtype /Screen /Rect [10 10 90 90] /P 10 0 R "
      "/A << /S /Rendition /OP 0 /AN 6 0 R /R << /S /MR /C << /S /MCD /CT (video/mp4) /D << /Type /Filespec "
      "/F (clip.mp4) /UF (clip.mp4) /EF << /F 7 0 R >> >> >> >> >> >> endobj\n"
      "7 0 obj << /Type /EmbeddedFile /Length 5 >> stream\nclip!\nendstream endobj\n",
      "/Annots [6 0 R]");
  ASSERT_FALSE(path.isEmpty());
  AppTest::EditingSession session(path);
  session.ShowPages(1);
  ASSERT_EQ(session.controller->GetViewItems().size(), 1);
  auto* item = qobject_cast<Vyk::ScreenAnnotationViewItem*>(session.controller->GetViewItems().first());
  ASSERT_TRUE(item);
  const auto screen = std::dynamic_pointer_cast<Vyk::ScreenAnnotation>(item->GetAnnotation());
  Vyk::PDFAction* rendition = screen->GetAction();
  ASSERT_TRUE(rendition);
  ASSERT_EQ(rendition->GetActionType(), Vyk::PDFAction::Rendition);
  const auto dal = session.document->GetDALDocument();
  // A complete action of another kind, so it can be refused only for its kind and not for being
  // empty.
  Vyk::PDFURIAction uri(std::make_shared<Brevanteclor::MUZ::DAL::URIAction>("https://example.org/", false),
                        session.document.get(), nullptr);
  screen->SetAction(nullptr);
  screen->SetAction(&uri);
  // One check covers both refused calls, the null pointer and the web address.
  EXPECT_FALSE(dal->IsModified());
  ASSERT_TRUE(screen->GetAction());
  EXPECT_EQ(screen->GetAction()->GetActionType(), Vyk::PDFAction::Rendition);
  // Putting back the action the screen already has counts as a change. This shows that IsModified
  // does react to SetAction, without which the earlier check would prove nothing.
  screen->SetAction(rendition);
  EXPECT_TRUE(dal->IsModified());
  // The wrapper is fetched again and judged by its kind, not compared with the earlier pointer, so
  // the test leaves open whether setting an action makes a new wrapper.
  ASSERT_TRUE(screen->GetAction());
  EXPECT_EQ(screen->GetAction()->GetActionType(), Vyk::PDFAction::Rendition);
}

} // namespace
