// The document operations of the view: field images drawn at once at the
// size the fields cover on the screen, edits pushed through the view, saves
// handed to the window's save paths, and a click on an empty signature field
// that the user answers No to changing nothing.
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/ButtonFormFieldMainViewItem.h"
#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/AcroForms/TextEditFormFieldMainViewItem.h"
#include "app/Actions/ActionManager.h"
#include "app/Main/MainController.h"
#include "app/Main/MainWindow.h"
#include "app/Main/UndoCommand.h"
#include "app/Options/RecentFiles.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/UndoStack.h"
#include "app/Widgets/MainTabWidget.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Document.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/FileDialogDriver.h"
#include "tests/app/ModalScript.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;

namespace ViewDocumentOperationsTesting {

QByteArray Digest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QByteArray();
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A command whose first run succeeds or fails as told.
class ToldCommand : public Vyk::UndoCommand {
public:
  ToldCommand(Vyk::PdfDocument* document, bool fails, int* runs)
      : Vyk::UndoCommand(document, nullptr, nullptr), m_fails(fails), m_runs(runs) {}

protected:
  void FirstTimeRedoAction() override {
    ++*m_runs;
    if (m_fails)
      throw 1;
  }
  void UndoAction() override {}
  void RedoAction() override {}

private:
  bool m_fails;
  int* m_runs;
};

// A command that made its change but cannot take it back or make it again.
class BreakingCommand : public Vyk::UndoCommand {
public:
  BreakingCommand(Vyk::PdfDocument* document, Vyk::MainDocView* view, bool undoFails)
      : Vyk::UndoCommand(document, nullptr, view), m_undoFails(undoFails) {}

protected:
  void FirstTimeRedoAction() override {}
  void UndoAction() override {
    if (m_undoFails)
      throw Brevanteclor::KOB::Errors("Vyk::ERR_INCONSISTENCY", __PRETTY_FUNCTION__, __LINE__);
  }
  void RedoAction() override {
    if (!m_undoFails)
      throw Brevanteclor::KOB::Errors("Vyk::ERR_INCONSISTENCY", __PRETTY_FUNCTION__, __LINE__);
  }

private:
  bool m_undoFails;
};

// The look an item painted, if its kind has one.
Vyk::AcroFormFieldBackgroundItem* LookOf(Vyk::AcroFormFieldItem* item) {
  if (auto* button = qobject_cast<Vyk::ButtonFormFieldMainViewItem*>(item))
    return button->GetBackgroundItem();
  if (auto* text = qobject_cast<Vyk::TextEditFormFieldMainViewItem*>(item))
    return text->GetBackgroundItem();
  return nullptr;
}

class ViewDocumentOperations : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }
  void Open(const QString& relative) {
    m_path = AppTest::CorpusCopy(relative);
    m_view.reset(new Vyk::DocumentTabView(new Vyk::PdfDocument(m_path, QString(), nullptr), nullptr));
    m_view->resize(1000, 800);
    m_view->show();
    m_view->InitView();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    QApplication::processEvents();
  }
  void TearDown() override { m_view.reset(); }

  QString m_path;
  std::unique_ptr<Vyk::DocumentTabView> m_view;
};

TEST_F(ViewDocumentOperations, FieldImagesAreTheOnesTheFieldItemsPaintAndPagesOutsideTheDocumentChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(Open("012-libreoffice-form/libreoffice-form.pdf"));
  Vyk::MainViewFormFieldsController* forms = m_view->GetFormFieldsController();
  ASSERT_TRUE(AppTest::PollEvents([forms]() { return forms->HasItems(1); }));
  // Every item on screen has painted itself by now.
  m_view->GetPagesView()->GetGraphicsView()->viewport()->repaint();
  QApplication::processEvents();

  const QVector<Vyk::AcroFormPtr> fields =
      Vyk::MainViewFormFieldsController::GetPageFields(m_view->GetPdfDocument(), 1);
  ASSERT_FALSE(fields.isEmpty());
  Vyk::ImageVector images;
  m_view->RenderFormFields(1, images);
  ASSERT_EQ(images.size(), fields.size()) << "one entry per field, in the page's order";
  int compared = 0;
  for (int i = 0; i < fields.size(); ++i) {
    ASSERT_EQ(images[i].size(), 3) << i;
    Vyk::AcroFormFieldBackgroundItem* look = LookOf(forms->FindItem(fields[i]));
    if (!look || look->GetImages().isEmpty())
      continue;
    const QVector<QImage>& painted = look->GetImages();
    if (painted[0].isNull())
      continue;
    EXPECT_EQ(images[i][0].size(), painted[0].size()) << fields[i]->GetFullName().toStdString();
    EXPECT_TRUE(images[i][0] == painted[0]) << fields[i]->GetFullName().toStdString();
    ++compared;
  }
  EXPECT_GT(compared, 0) << "some field was painted on screen";

  // Pages 0 and past the end: what the caller had stays.
  Vyk::ImageVector kept{{QImage(2, 2, QImage::Format_ARGB32)}};
  for (quint32 page : {0u, m_view->GetPdfDocument()->GetPageCount() + 1}) {
    m_view->RenderFormFields(page, kept);
    ASSERT_EQ(kept.size(), 1) << page;
    EXPECT_EQ(kept[0].size(), 1) << page;
  }
}

TEST_F(ViewDocumentOperations, EditsGoOnTheViewsStackOnlyWhenTheirFirstRunSucceeds) {
  ASSERT_NO_FATAL_FAILURE(Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  Vyk::UndoStack* stack = m_view->GetUndoStack();
  int runs = 0;
  EXPECT_FALSE(m_view->ExecuteCommand(new ToldCommand(m_view->GetPdfDocument(), true, &runs)));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(CommandCount(*stack), 0);
  EXPECT_FALSE(m_view->IsDocumentModified());
  EXPECT_TRUE(m_view->ExecuteCommand(new ToldCommand(m_view->GetPdfDocument(), false, &runs)));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(CommandCount(*stack), 1);
  EXPECT_TRUE(m_view->IsDocumentModified());
}

// An undo or a later redo that fails leaves a document the view may no longer
// show: the error is shown and the view asks for its tab to close; a first
// run that fails is only rolled back.
TEST_F(ViewDocumentOperations, AStepThatCannotBeUndoneOrRedoneAsksToCloseTheTab) {
  ASSERT_NO_FATAL_FAILURE(Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  for (const bool undoFails : {true, false}) {
    SCOPED_TRACE(undoFails ? "undo" : "redo");
    AppTest::ModalAnswerer modal;
    QSignalSpy close(m_view.get(), &Vyk::MainDocView::CloseDocumentSignal);
    ASSERT_TRUE(m_view->ExecuteCommand(new BreakingCommand(m_view->GetPdfDocument(), m_view.get(), undoFails)));
    EXPECT_EQ(close.count(), 0) << "the change itself went well";
    m_view->GetUndoStack()->Undo();
    EXPECT_EQ(close.count(), undoFails ? 1 : 0);
    if (!undoFails) {
      m_view->GetUndoStack()->Redo();
      EXPECT_EQ(close.count(), 1);
    }
    ASSERT_EQ(close.count(), 1);
    EXPECT_EQ(close[0][0].value<Vyk::MainDocView*>(), m_view.get());
    EXPECT_EQ(modal.errors.size(), 1) << "the error is shown once";
  }
}

// The view saves in place, or under a name the user chooses: a cancel saves
// nothing, a choice becomes the document's path and a recent file.
TEST_F(ViewDocumentOperations, TheViewSavesInPlaceOrUnderANameTheUserChooses) {
  ASSERT_NO_FATAL_FAILURE(Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  QSignalSpy moved(m_view.get(), &Vyk::MainDocView::FilePathChanged);
  EXPECT_TRUE(m_view->Save());
  EXPECT_TRUE(m_view->GetUndoStack()->IsClean());
  EXPECT_EQ(moved.count(), 0) << "saved in place";

  {
    AppTest::FileDialogAnswer answer;
    AppTest::FileDialogDriver cancel(answer, QStringList());
    EXPECT_FALSE(m_view->SaveAs()) << "no name was given";
    EXPECT_TRUE(answer.seen);
    ASSERT_FALSE(answer.proposed.isEmpty());
    EXPECT_EQ(QFileInfo(answer.proposed.front()).fileName(), QFileInfo(m_path).fileName())
        << "the document's own path is proposed";
  }
  EXPECT_EQ(moved.count(), 0);

  const QString other = QFileInfo(m_path).absolutePath() + "/saved elsewhere.pdf";
  {
    AppTest::FileDialogAnswer answer;
    AppTest::FileDialogDriver choose(answer, QStringList({"saved elsewhere.pdf"}), QFileInfo(m_path).absolutePath());
    EXPECT_TRUE(m_view->SaveAs());
  }
  EXPECT_TRUE(QFileInfo(other).size() > 0);
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(moved[0][1].toString(), QDir::toNativeSeparators(other));
  EXPECT_TRUE(Vyk::RecentFiles::Instance()->GetFiles().contains(QDir::toNativeSeparators(other)));
}

// A page already showing an image keeps it; one without is rendered at once,
// at its item's size.
TEST_F(ViewDocumentOperations, RenderPageDrawsOnlyAPageWithoutAnImage) {
  ASSERT_NO_FATAL_FAILURE(Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  Vyk::MainDocViewPageItem* item = m_view->GetMainPageItem(1);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->HasImage());
  const qint64 shown = item->GetImage().cacheKey();
  m_view->RenderPage(1);
  EXPECT_EQ(item->GetImage().cacheKey(), shown);

  item->ReleaseImage();
  ASSERT_FALSE(item->HasImage());
  m_view->RenderPage(1);
  ASSERT_TRUE(item->HasImage()) << "rendered now, not queued";
  EXPECT_EQ(item->GetImage().size(), item->GetDevicePixelSize());
  EXPECT_NE(item->GetImage().pixelColor(item->GetImage().width() / 2, item->GetImage().height() / 2), QColor())
      << "a page image";
  m_view->RenderPage(0);
  m_view->RenderPage(99);
}

TEST_F(ViewDocumentOperations, NoToTheSigningQuestionChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open("012-libreoffice-form/libreoffice-form.pdf"));
  const QByteArray before = Digest(m_path);
  Vyk::PdfDocument* document = m_view->GetPdfDocument();
  Vyk::SignatureAcroFormPtr field;
  {
    const auto pdf = document->GetDALDocument();
    Brevanteclor::MUZ::DAL::Core::AutoLock lock(pdf->GetCore());
    Brevanteclor::MUZ::RectAltUS r;
    r.x1 = 300, r.y1 = 100, r.x2 = 450, r.y2 = 150;
    auto library = std::make_shared<Brevanteclor::MUZ::DAL::Signature>(pdf->GetCore(), pdf->GetPage(1)->GetDictionary(),
                                                                       u"Approval", r);
    field = std::make_shared<Vyk::SignatureAcroForm>(library, document, document->GetPdfPage(1), nullptr);
  }
  // The field gets its item on the page's next build.
  Vyk::MainViewFormFieldsController* forms = m_view->GetFormFieldsController();
  forms->RemovePageItems(1);
  ASSERT_TRUE(forms->InsertAndRepaintFormFields(1));
  AppTest::DrainModalWatchers();
  QString question;
  AppTest::ModalScript script({[&](QWidget* box) {
                                question = AppTest::BoxText(box);
                                AppTest::Press(box, "No");
                              }},
                              {"QuestionMessageDialog"});
  for (const Vyk::AcroFormPtr& f : forms->GetFields(1))
    if (f->GetType() == Vyk::AcroFormField::Signature)
      m_view->OnEmptySignatureClicked(std::static_pointer_cast<Vyk::SignatureAcroForm>(f));
  EXPECT_EQ(script.Done(), 1) << script.seen.join(",").toStdString();
  EXPECT_EQ(question.trimmed(), "The document will be signed and saved. Do you want to continue?");
  EXPECT_FALSE(m_view->IsDocumentModified());
  EXPECT_EQ(Digest(m_path), before) << "nothing is written";
  m_view->OnEmptySignatureClicked(nullptr);
}

// In the window: after a step that cannot be undone, the changed document is
// asked about with the error's warning and only Yes or No, and its tab goes
// with either answer (No here, as Escape gives); the other tabs stay.
TEST(WindowAfterAnError, TheTabOfADocumentThatCannotBeUndoneCloses) {
  AppTest::StartLibraries();
  const QString path = AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  const QString other = AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf");
  // The window takes the application's actions down when it goes: tests run
  // after this one get a fresh table.
  Vyk::ActionManager::DestroyInstance();
  struct FreshActions {
    ~FreshActions() { Vyk::ActionManager::DestroyInstance(); }
  } freshActions;
  auto controller = std::make_unique<Vyk::MainController>();
  const auto viewOf = [&controller](const QString& file) -> Vyk::DocumentTabView* {
    Vyk::MainTabWidget* tabs = controller->GetMainWindow()->GetMainTabWidget();
    for (int i = 0; tabs && i < tabs->Count(); ++i)
      if (auto* view = qobject_cast<Vyk::DocumentTabView*>(tabs->GetWidget(i)))
        if (QFileInfo(view->GetDocument()->GetFilePath()) == QFileInfo(file))
          return view;
    return nullptr;
  };
  controller->OnOpenFileRequested(other, QString());
  controller->OnOpenFileRequested(path, QString());
  ASSERT_TRUE(AppTest::PollEvents([&]() { return viewOf(path) && viewOf(other) && viewOf(path)->IsIdle(); }));
  const QPointer<Vyk::DocumentTabView> view(viewOf(path));
  AppTest::ModalAnswerer modal;
  modal.yes = false;
  ASSERT_TRUE(view->ExecuteCommand(new BreakingCommand(view->GetPdfDocument(), view, false)));
  ASSERT_TRUE(view->ExecuteCommand(new BreakingCommand(view->GetPdfDocument(), view, true)));
  view->GetUndoStack()->Undo();
  ASSERT_TRUE(AppTest::PollEvents([&]() { return !view; })) << modal.errors.join("\n").toStdString();
  ASSERT_EQ(modal.errors.size(), 1) << modal.errors.join("\n").toStdString();
  ASSERT_EQ(modal.questions.size(), 1) << modal.errors.join("\n").toStdString();
  EXPECT_TRUE(modal.questions[0].startsWith("Some error has happened!\nDue to possibility of inconsistency this "
                                            "document is about to close.\n\nDo you want to save changes to '" +
                                            QFileInfo(path).fileName() + "' before closing?"))
      << modal.questions[0].toStdString();
  EXPECT_TRUE(viewOf(other)) << "the other tab stays";
  controller.reset();
}

} // namespace ViewDocumentOperationsTesting
