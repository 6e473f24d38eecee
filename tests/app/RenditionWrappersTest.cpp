// The wrappers over a rendition action's rendition and media clip: a media
// rendition gives its clip, whose embedded media is written out byte for
// byte where the caller says; a selector rendition and a clip section give
// nothing to play; another action gives no rendition.
#include "app/Common/ApplicationFolders.h"
#include "app/Wrappers/Actions/PDFActionFactory.h"
#include "app/Annotations/Screen/ScreenAnnotation.h"
#include "app/Wrappers/Actions/PDFRenditionAction.h"
#include "app/Wrappers/MediaClip.h"
#include "app/Wrappers/MediaClipData.h"
#include "app/Wrappers/MediaRendition.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/Rendition.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/RenditionAction.h"
#include "tests/app/DocumentTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// The two control bytes at the end make the later comparison cover more than printable text. The
// stream's /Length is computed from this array, so the content can be changed without touching the
// document below.
const QByteArray kMedia = "not really a movie \x01\x02";

class RenditionWrappers : public ::testing::Test {
protected:
  // The folders are set up if nobody has done so yet, and TearDown takes them down again, so the
  // next test starts from the same state.
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
  }
  void TearDown() override {
    // The wrappers under m_owner refer to the document, so they go first, then the document, and
    // the file system last.
    m_owner.reset();
    m_document.reset();
    Vyk::UnInitFileSystem();
  }
  // A document whose open action is the one given (object 4; the media is
  // object 5, the screen annotation object 6).
  Vyk::Rendition* OpenActionRendition(const QByteArray& action) {
    // The object numbers are fixed, because the actions passed in refer to 5 0 R for the media and
    // 6 0 R for the screen. The text has no cross-reference table and is therefore passed through
    // RepairedPdf, whose result is the file that gets opened.
    const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /OpenAction 4 0 R >> endobj\n"
                           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [6 0 R] >> endobj\n"
                           "4 0 obj " +
                           action + " endobj\n5 0 obj << /Type /EmbeddedFile /Length " +
                           QByteArray::number(kMedia.size()) + " >> stream\n" + kMedia +
                           "\nendstream endobj\n"
                           "6 0 obj << /Type /Annot /Subtype /Screen /Rect [10 10 100 100] /P 3 0 R >> endobj\n"
                           "trailer << /Root 1 0 R >>\n%%EOF\n";
    // The counter gives a new name on each call, r1.pdf, then r2.pdf: the document of the previous
    // call is still open at this point, and its file must not be written over.
    const QString fixed = AppTest::RepairedPdf(m_dir.path(), pdf, QString("r%1.pdf").arg(++m_count));
    EXPECT_FALSE(fixed.isEmpty());
    // A second call deletes the wrappers of the first. A rendition returned earlier is invalid
    // from here on, so callers finish with one before they ask for the next.
    m_owner.reset();
    m_document.reset(new Vyk::PdfDocument(fixed, QString(), nullptr));
    m_owner.reset(new QObject);
    std::shared_ptr<Brevanteclor::MUZ::DAL::Action> open;
    {
      Vyk::ConversionDocument::NativeAccess access(m_document.get());
      open = m_document->GetDALDocument()->GetOpenAction();
    }
    // Through the action's wrapper, which hands the rendition out as its child.
    auto typed = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::RenditionAction>(open);
    // The cast fails for any other kind of action, such as a URI action. The caller sees the same
    // null as for a rendition action that has no rendition.
    if (!typed)
      return nullptr;
    // Ownership runs from m_owner to the wrapper to the rendition, so the returned pointer needs
    // no delete and lives until the next call or TearDown.
    auto* wrapper = new Vyk::PDFRenditionAction(typed, m_document.get(), m_owner.get());
    Brevanteclor::KOB::Errors errors;
    Vyk::Rendition* rendition = wrapper->GetRendition(&errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(!rendition || rendition->parent() == wrapper);
    return rendition;
  }

  // Members are destroyed in reverse order, so the folder, declared first, is removed after the
  // document that has a file open in it.
  QTemporaryDir m_dir;
  int m_count = 0;
  std::unique_ptr<Vyk::PdfDocument> m_document;
  std::unique_ptr<QObject> m_owner;
};

TEST_F(RenditionWrappers, AMediaRenditionsEmbeddedClipIsWrittenWhereTheCallerSays) {
  // The clip's file specification names intro.avi and points through /EF to object 5, which holds
  // the media. The exported bytes must therefore come from that stream, since no intro.avi exists
  // on disk.
  Vyk::Rendition* rendition =
      OpenActionRendition("<< /S /Rendition /OP 0 /AN 6 0 R /R << /S /MR /N (Intro film) /C << /S /MCD /N (clip one) "
                          "/CT (video/avi) /P << /TF (TEMPALWAYS) >> /D << /Type /Filespec /F (intro.avi) /UF "
                          "(intro.avi) /EF << /F 5 0 R >> >> >> /SP << /BE << /W 0 >> >> >> >>");
  ASSERT_TRUE(rendition);
  EXPECT_EQ(rendition->parent()->parent(), m_owner.get());
  EXPECT_EQ(rendition->GetType(), Vyk::Rendition::Media);
  EXPECT_EQ(rendition->GetName(), "Intro film");
  auto* media = qobject_cast<Vyk::MediaRendition*>(rendition);
  ASSERT_TRUE(media);
  EXPECT_EQ(media->GetBestEffortWindowType(), 0) << "floating";
  Vyk::MediaClip* clip = media->GetMediaClip();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->parent(), media);
  EXPECT_EQ(clip->GetType(), Vyk::MediaClip::Data);
  EXPECT_EQ(clip->GetName(), "") << "the library reads no name for a clip of a file";
  auto* data = qobject_cast<Vyk::MediaClipData*>(clip);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->GetMimeData(), "video/avi");
  EXPECT_EQ(data->GetFileName(), "intro.avi");
  // The first clip stays valid beside the new one, because it is a child of the rendition and is
  // not replaced by the call.
  EXPECT_NE(media->GetMediaClip(), clip) << "a new wrapper on every call";
  // The target's name differs from the embedded intro.avi, which shows that the caller's path
  // decides and not the name in the document.
  const QString target = m_dir.path() + "/chosen.avi";
  ASSERT_TRUE(data->ExportEmbedFile(target));
  QFile written(target);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), kMedia);
  // A folder that does not exist: a logged failure, nothing thrown.
  EXPECT_FALSE(data->ExportEmbedFile(m_dir.path() + "/no/such/folder/x.avi"));
  // An empty path is refused in the same way, with false as the result.
  EXPECT_FALSE(data->ExportEmbedFile(QString()));
}

TEST_F(RenditionWrappers, SelectorsSectionsAndOtherActionsGiveNothingToPlay) {
  // The selector's list does contain a media rendition, but the wrapper does not choose one: the
  // result is a plain rendition that does not cast to MediaRendition.
  Vyk::Rendition* selector = OpenActionRendition(
      "<< /S /Rendition /OP 0 /R << /S /SR /N (choice) /R [<< /S /MR /C << /S /MCD /CT (video/mp4) >> >>] >> >>");
  ASSERT_TRUE(selector);
  EXPECT_EQ(selector->GetType(), Vyk::Rendition::Selector);
  EXPECT_EQ(selector->GetName(), "choice");
  EXPECT_FALSE(qobject_cast<Vyk::MediaRendition*>(selector));

  // The section wraps a data clip that even has an embedded file. The wrapper stops at the
  // section, so the clip does not cast to MediaClipData and offers nothing to export.
  Vyk::Rendition* sectioned = OpenActionRendition(
      "<< /S /Rendition /OP 0 /R << /S /MR /C << /S /MCS /D << /S /MCD /CT (video/mp4) /D << /Type /Filespec /F "
      "(a.mp4) /EF << /F 5 0 R >> >> >> >> >> >>");
  ASSERT_TRUE(sectioned);
  Vyk::MediaClip* section = qobject_cast<Vyk::MediaRendition*>(sectioned)->GetMediaClip();
  ASSERT_TRUE(section);
  EXPECT_EQ(section->GetType(), Vyk::MediaClip::Section);
  EXPECT_FALSE(qobject_cast<Vyk::MediaClipData*>(section));

  // Here the wrapper is made and finds no /R, and the helper also checks that this raises no
  // error. In the next line the helper returns before any wrapper exists.
  EXPECT_FALSE(OpenActionRendition("<< /S /Rendition /OP 1 /AN 6 0 R >>")) << "no rendition";
  EXPECT_FALSE(OpenActionRendition("<< /S /URI /URI (https://example.org/) >>")) << "not a rendition action";
}

// The action wrapper gives the same rendition, its operation and its
// script text (which nothing runs).
TEST_F(RenditionWrappers, TheActionGivesItsRenditionOperationAndScript) {
  // The script passes through two levels of escaping: \\( in the C++ text is \( in the PDF, which
  // a PDF string reads as a plain parenthesis. The expected text is therefore app.alert(1).
  const struct {
    QByteArray action;
    int operation;
    QString script;
    bool media;
  } cases[] = {
      {"<< /S /Rendition /OP 0 /AN 6 0 R /R << /S /MR /N (m) /C << /S /MCD /CT (video/avi) /D << /Type /Filespec /F "
       "(a.avi) /EF << /F 5 0 R >> >> >> >> >>",
       0, QString(), true},
      {"<< /S /Rendition /OP 2 /AN 6 0 R /JS (app.alert\\(1\\)) >>", 2, "app.alert(1)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action.toStdString());
    // The call is made for the second row too, although its result is null there, because it also
    // opens the document that the rest of the loop reads.
    ASSERT_TRUE(OpenActionRendition(c.action) || !c.media);
    std::shared_ptr<Brevanteclor::MUZ::DAL::Action> open;
    {
      Vyk::ConversionDocument::NativeAccess access(m_document.get());
      open = m_document->GetDALDocument()->GetOpenAction();
    }
    // This wrapper is owned by the pointer and not by m_owner. It ends with the loop's body,
    // before the next row replaces the document it refers to.
    const Vyk::PDFActionPtr wrapper = Vyk::PDFActionFactory::CreateOwned(open, m_document.get());
    auto* action = qobject_cast<Vyk::PDFRenditionAction*>(wrapper.get());
    ASSERT_TRUE(action);
    Brevanteclor::KOB::Errors errors;
    EXPECT_EQ(action->GetOperation(&errors), c.operation);
    EXPECT_EQ(action->GetJavaScriptCode(&errors), c.script);
    EXPECT_TRUE(errors.empty());
    // The screen named by /AN, on the page whose /P it names.
    std::unique_ptr<Vyk::ScreenAnnotation> screen(action->GetParentAnnotation(&errors));
    ASSERT_TRUE(screen);
    // No parent means that the caller has to delete the annotation, hence the unique_ptr around
    // it.
    EXPECT_EQ(screen->parent(), nullptr);
    // Page numbers count from 1, and the document has a single page, object 3.
    EXPECT_EQ(screen->GetPageNo(), 1u);
    EXPECT_EQ(screen->GetType(), Vyk::ANNOTATION_SCREEN);
    EXPECT_TRUE(errors.empty());
    Vyk::Rendition* rendition = action->GetRendition(&errors);
    // Checked in both directions: the script row must give no rendition, and the media row must
    // give one.
    EXPECT_EQ(rendition != nullptr, c.media);
    if (rendition) {
      EXPECT_EQ(rendition->parent(), action);
      EXPECT_EQ(rendition->GetType(), Vyk::Rendition::Media);
    }
  }
}

// Without a library action each query gives its failure value: operation 0
// (as play reads), no script, no screen, no rendition.
TEST_F(RenditionWrappers, AnActionWithoutItsLibraryActionGivesTheFailureValues) {
  // Called for its side effect of filling m_document. The action has no /R, so the null result
  // says nothing and is dropped.
  OpenActionRendition("<< /S /Rendition /OP 3 /AN 6 0 R >>");
  ASSERT_TRUE(m_document);
  Vyk::PDFRenditionAction action(nullptr, m_document.get(), nullptr);
  Brevanteclor::KOB::Errors errors;
  // The value 0 is also what a real /OP 0 gives, and the error list stays empty, so a caller
  // cannot tell a missing library action from these two results.
  EXPECT_EQ(action.GetOperation(&errors), 0);
  // The error list is optional: a null pointer is accepted and gives the same value.
  EXPECT_EQ(action.GetOperation(nullptr), 0);
  EXPECT_EQ(action.GetJavaScriptCode(&errors), QString());
  EXPECT_EQ(action.GetParentAnnotation(&errors), nullptr);
  EXPECT_EQ(action.GetRendition(&errors), nullptr);
  EXPECT_TRUE(errors.empty()) << "nothing failed: there is nothing to read";
}

} // namespace
