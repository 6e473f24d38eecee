// The copy selection's rules (a document of a given page count, no file) and
// the copy through the document's conversion thread (real files).
#include "app/Common/ErrorTexts.h"
#include "app/Conversion/AsyncDocumentConverter.h"
#include "app/Conversion/ClipboardConversionOperation.h"
#include "app/Conversion/ConversionSelection.h"
#include "app/Conversion/PageConversionSelection.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Dialogs/CopyOCRDocDialog.h"
#include "app/Dialogs/ConversionProgressDialog.h"
#include "app/Dialogs/SelectPageRangeDialog.h"
#include "app/Main/Renderer.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Views/OverlayProbeState.h"
#include "app/Wrappers/ConversionController.h"
#include "app/Wrappers/ConversionSelectionController.h"
#include "app/Wrappers/ConversionPage.h"
#include "app/Wrappers/PdfDocument.h"
#include "engine/Document.h"
#include "engine/options/Options.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/content/ContentEditor.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>
#include <QLineEdit>
#include <QSignalSpy>
#include <functional>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;

class CountedDocument : public ConversionDocument {
public:
  explicit CountedDocument(quint32 pages) : m_pages(pages) { InitConversionSelection(); }
  quint32 GetPageCount() const override { return m_pages; }

private:
  quint32 m_pages;
};

RectAUS R(double x, double y, double w, double h) { return RectAUS(x, y, w, h); }

TEST(ConversionSelectionRules, ARectangleIsRefusedOnlyWhenTheOthersCoverItTogether) {
  struct Case {
    const char* what;
    QList<RectAUS> existing;
    RectAUS added;
    bool covered;
  };
  const Case cases[] = {
      {"nothing yet", {}, R(0, 0, 10, 10), false},
      {"the same again", {R(0, 0, 10, 10)}, R(0, 0, 10, 10), true},
      {"inside one", {R(0, 0, 10, 10)}, R(2, 2, 3, 3), true},
      {"inside two together, neither alone", {R(0, 0, 10, 10), R(10, 0, 10, 10)}, R(5, 2, 10, 5), true},
      {"inside four quarters", {R(0, 0, 5, 5), R(5, 0, 5, 5), R(0, 5, 5, 5), R(5, 5, 5, 5)}, R(1, 1, 8, 8), true},
      {"extending one", {R(0, 0, 10, 10)}, R(5, 5, 10, 10), false},
      {"a gap between two", {R(0, 0, 10, 10), R(11, 0, 10, 10)}, R(5, 2, 10, 5), false},
      {"around one", {R(2, 2, 3, 3)}, R(0, 0, 10, 10), false},
      {"a corner left out", {R(0, 0, 10, 10), R(10, 0, 10, 5)}, R(5, 2, 10, 5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PageConversionSelection::IsCoveredBy(c.existing, c.added), c.covered);
    PageConversionSelection page;
    for (const RectAUS& r : c.existing)
      page.AddSelection(r);
    const int before = page.GetSelectionRects().size();
    EXPECT_EQ(page.AddSelection(c.added), !c.covered);
    EXPECT_EQ(page.GetSelectionRects().size(), before + (c.covered ? 0 : 1)) << "rectangles are kept as added";
  }
  PageConversionSelection page;
  EXPECT_FALSE(page.AddSelection(R(0, 0, 0, 5))) << "no width";
  EXPECT_TRUE(page.SelectWholePage());
  EXPECT_FALSE(page.AddSelection(R(0, 0, 5, 5))) << "the page is whole";
  EXPECT_FALSE(page.SelectWholePage());
}

TEST(ConversionSelectionRules, StepsAreTakenBackLastFirstAndTheirSignalsFollowTheHistory) {
  CountedDocument document(20);
  QSignalSpy canDeselect(&document, &ConversionDocument::CanDeselectLastChanged);
  QSignalSpy pages(&document, &ConversionDocument::SelectionOnPageChangedSignal);
  QSignalSpy whole(&document, &ConversionDocument::ConversionSelectionChanged);
  document.EmitConversionSelection(7);
  ASSERT_EQ(whole.size(), 1);
  EXPECT_EQ(whole[0][0].value<ConversionDocument*>(), &document) << "the document, whatever the page";
  EXPECT_FALSE(document.HasConversionSelection());
  // Three steps as the range text "4-9, 11, 14-19" makes them.
  document.SelectPageRange(4, 9);
  document.SelectPage(11);
  document.SelectPageRange(14, 19);
  EXPECT_EQ(document.GetSelectedPages(), QVector<quint32>({4, 5, 6, 7, 8, 9, 11, 14, 15, 16, 17, 18, 19}));
  ASSERT_EQ(canDeselect.size(), 2) << "the first step, and every page step";
  EXPECT_TRUE(canDeselect[0][0].toBool());
  EXPECT_EQ(pages.size(), 13);
  EXPECT_EQ(pages[0][0].toInt(), 4);
  // An area on page 2 and 3 is one step; on a whole page it is refused.
  document.AddSelections({{2, R(10, 10, 50, 20)}, {3, R(10, 10, 50, 20)}, {5, R(1, 1, 2, 2)}});
  EXPECT_EQ(document.GetSelectionRectsFromPage(2).size(), 1);
  EXPECT_EQ(document.GetSelectionRectsFromPage(5).size(), 0);
  // Select All on Page over areas: whole, no step of its own.
  EXPECT_TRUE(document.SelectWholePage(2));
  EXPECT_EQ(document.DeselectLast(), QVector<quint32>({2, 3})) << "the area step clears page 2's whole mark";
  EXPECT_FALSE(document.IsWholePageSelected(2));
  EXPECT_TRUE(document.GetSelectionRectsFromPage(3).isEmpty());
  EXPECT_EQ(document.DeselectLast(), QVector<quint32>({14, 15, 16, 17, 18, 19}));
  EXPECT_TRUE(document.IsWholePageSelected(11));
  EXPECT_EQ(document.DeselectLast(), QVector<quint32>({11}));
  EXPECT_EQ(document.DeselectLast(), QVector<quint32>({4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(document.CanDeselectLast());
  EXPECT_FALSE(canDeselect.last()[0].toBool());
  EXPECT_FALSE(document.HasConversionSelection());
  EXPECT_TRUE(document.DeselectLast().isEmpty());
  // A range past the end is cut at the last page; a zero bound counts as 1.
  document.SelectPageRange(0, 3);
  document.SelectPageRange(18, 40);
  EXPECT_EQ(document.GetSelectedPages(), QVector<quint32>({1, 2, 3, 18, 19, 20}));
  document.SelectPageRange(0, 25);
  EXPECT_EQ(document.GetSelectedPages().size(), 6) << "a zero bound with the other past the end does nothing";
  document.SelectAllPages();
  EXPECT_EQ(document.GetSelectedPages().size(), 20);
  document.DeselectLast();
  EXPECT_EQ(document.GetSelectedPages(), QVector<quint32>({1, 2, 3, 18, 19, 20})) << "only the pages it changed";
  document.DeselectAll();
  EXPECT_FALSE(document.HasConversionSelection());
  EXPECT_FALSE(document.CanDeselectLast());
}

TEST(ConversionSelectionRules, PageNumbersOutsideTheDocumentAreRefused) {
  CountedDocument document(3);
  for (quint32 n : {0u, 4u, 1000000u}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(document.AddSelectionOnPage(n, R(0, 0, 5, 5)));
    EXPECT_FALSE(document.SelectWholePage(n));
    EXPECT_FALSE(document.IsWholePageSelected(n));
    EXPECT_TRUE(document.GetSelectionRectsFromPage(n).isEmpty());
    document.SelectPage(n);
    document.DeselectAllFromPage(n);
  }
  EXPECT_FALSE(document.CanDeselectLast());
  // Before the pages exist every number fails.
  ConversionSelection early(&document);
  EXPECT_FALSE(early.SelectWholePage(1));
  // The steps walk the document's pages; with no page selections made they
  // change nothing.
  early.SelectAllPages();
  early.SelectPageRange(1, 3);
  early.DeselectAll();
  EXPECT_FALSE(early.CanDeselectLast());
  EXPECT_FALSE(early.IsWholePageSelected(1));
  // Setting the forcing clears the selection.
  document.SelectPage(2);
  document.SetSelectionForcing(1);
  EXPECT_EQ(document.GetSelectionForcing(), 1);
  EXPECT_FALSE(document.HasConversionSelection());
}

// The tab and the dialogs show the file's own name: the last component with
// its extension, whatever folders (dotted ones too) lead to it.
TEST(ConversionDocumentNames, TheFileNameIsTheLastComponentWithItsExtension) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"/home/u/reports/q3.final.pdf", "q3.final.pdf"},
      {"/home/u/dir.with.dots/plain", "plain"},
      {"relative/doc.PDF", "doc.PDF"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const ConversionDocument document(QString::fromUtf8(c.path));
    EXPECT_EQ(document.GetFileName(), QString::fromUtf8(c.name));
    EXPECT_EQ(document.GetFilePath(), QString::fromUtf8(c.path));
    EXPECT_EQ(document.GetCurrentPageNo(), 1);
    EXPECT_FALSE(document.IsWorkingCopy());
  }
}

// Any document draws on its own thread, there from construction (idle until
// a view asks) and joined with the document.
TEST(ConversionDocumentNames, TheRenderingThreadRunsFromConstruction) {
  QPointer<Renderer> thread;
  {
    CountedDocument document(1);
    thread = document.GetRenderer();
    ASSERT_FALSE(thread.isNull());
    EXPECT_TRUE(thread->isRunning());
    EXPECT_EQ(thread->parent(), &document);
  }
  EXPECT_TRUE(thread.isNull());
}

// A document whose engine side was never set up: the copy is refused with an
// error the copy thread reports (reaching into the missing engine would end
// the program), and a search finds nothing and moves nowhere.
TEST(ConversionDocumentWithoutEngine, CopyIsRefusedAndSearchFindsNothing) {
  CountedDocument document(2);
  document.SelectWholePage(1);
  ClipboardConversionOperation request(true, true, true);
  try {
    document.ConvertSelection(&request, nullptr);
    ADD_FAILURE() << "the copy ran without an engine document";
  } catch (const Brevanteclor::KOB::Errors& errors) {
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(QString::fromStdString(errors.front().GetCode()), "Vyk::ERR_INCONSISTENCY");
  }
  EXPECT_TRUE(request.textData.isEmpty());
  EXPECT_TRUE(request.rtfData.isEmpty());
  EXPECT_TRUE(request.tableData.isEmpty());

  quint32 pageNo = 2;
  RectAUS hit(1, 2, 3, 4);
  Brevanteclor::KOB::Errors errors(GetErrorName(ERR_UNKNOWN), "stale", 1);
  EXPECT_FALSE(document.Search(pageNo, "word", false, false, nullptr, hit, &errors));
  EXPECT_EQ(pageNo, 2u);
  EXPECT_EQ(hit.x, 0);
  EXPECT_EQ(hit.y, 0);
  EXPECT_EQ(hit.width, 0);
  EXPECT_EQ(hit.height, 0);
  EXPECT_TRUE(errors.empty()) << "the list is cleared first";
}

class CopyThroughTheConverter : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }
  void Open(const QString& relative) {
    auto* document = new PdfDocument(AppTest::Corpus(relative), QString(), nullptr);
    m_view.reset(new DocumentTabView(document, nullptr));
    m_view->resize(800, 600);
    m_view->show();
    m_view->InitView();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    InteractionMode selection;
    selection.mode = 1;
    m_view->OnRequestSetInteractionMode(selection);
  }
  QByteArray PdfToText(const QString& relative, int page) {
    QByteArray out;
    AppTest::Run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), AppTest::Corpus(relative),
                               "-"},
                 &out);
    return out;
  }
  // The engine's plain text writes the en dash as a hyphen.
  static QString Simplified(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).simplified().replace(QChar(0x2013), '-');
  }
  std::unique_ptr<DocumentTabView> m_view;
};

TEST_F(CopyThroughTheConverter, EachRequestedFormIsMadeAndTheTableWinsThePlainTextSlot) {
  const QString file = "004-pdflatex-4-pages/pdflatex-4-pages.pdf";
  Open(file);
  ConversionDocument* document = m_view->GetDocument();
  document->SelectPage(2);
  auto* request = new ClipboardConversionOperation(true, true, true);
  request->m_files << "left over";
  document->ConvertSelection(request, nullptr);
  EXPECT_TRUE(request->m_files.isEmpty());
  EXPECT_EQ(Simplified(request->textData), Simplified(PdfToText(file, 2)));
  EXPECT_TRUE(request->rtfData.startsWith("{\\rtf1")) << request->rtfData.left(20).constData();
  EXPECT_FALSE(request->tableData.isEmpty());
  EXPECT_EQ(document->GetEngineDocument()->GetOptions().GetDSVDelimiter(), L",") << "the delimiter is put back";
  // Plain text and table both asked: the table is what "text/plain" holds.
  QApplication::clipboard()->setText("before");
  m_view->GetConversionController()->OnConversionFinished(request);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat("text/richtext"));
  auto* again = new ClipboardConversionOperation(false, false, true);
  document->ConvertSelection(again, nullptr);
  EXPECT_EQ(QApplication::clipboard()->mimeData()->data("text/plain"), again->tableData);
  delete again;
}

TEST_F(CopyThroughTheConverter, TheCopyFillsOnlyPlainTextAndAnotherKindOfRequestIsAnError) {
  const QString file = "004-pdflatex-4-pages/pdflatex-4-pages.pdf";
  Open(file);
  ConversionDocument* document = m_view->GetDocument();
  document->SelectPage(1);
  QApplication::clipboard()->setText("before");
  ConversionController* controller = m_view->GetConversionController();
  QSignalSpy finished(document->GetConverter(), &AsyncDocumentConverter::ConversionEnded);
  controller->ConvertToClipboard();
  EXPECT_TRUE(m_view->GetInteractionMode().locked) << "the view is busy while the copy runs";
  // The progress box is shown on the view's overlay, and gone with it once the copy ends.
  QPointer<QWidget> box(OverlayProbeState::ShownDialog(m_view->GetOverlay()));
  ASSERT_TRUE(qobject_cast<ConversionProgressDialog*>(box.data()));
  ASSERT_TRUE(AppTest::PollEvents([&]() { return finished.size() == 1 && !m_view->GetInteractionMode().locked; }));
  ASSERT_TRUE(AppTest::PollEvents([&]() { return box.isNull(); }));
  EXPECT_FALSE(m_view->GetOverlay()->isVisible());
  const QMimeData* data = QApplication::clipboard()->mimeData();
  EXPECT_EQ(data->formats(), QStringList({"text/plain"}));
  EXPECT_EQ(Simplified(data->data("text/plain")), Simplified(PdfToText(file, 1)));
  EXPECT_FALSE(m_view->GetInteractionMode().locked);

  class Other : public ConversionOperation {
  public:
    Other() : ConversionOperation(7) {}
  };
  AsyncDocumentConverter* converter = document->GetConverter();
  QSignalSpy errors(converter, &AsyncDocumentConverter::ConversionError);
  QSignalSpy ended(converter, &AsyncDocumentConverter::ConversionEnded);
  converter->Start(new Other);
  converter->wait();
  ASSERT_TRUE(AppTest::PollEvents([&]() { return ended.size() == 1; }));
  ASSERT_EQ(errors.size(), 1);
  // The errors travel under their registered name.
  const auto& list = *static_cast<const Brevanteclor::KOB::Errors*>(errors[0][0].constData());
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(QString::fromStdString(list.front().GetCode()), "Vyk::ERR_INCONSISTENCY");
  // No request at all is refused the same way, where reading its kind would
  // crash the thread.
  converter->Start(nullptr);
  converter->wait();
  ASSERT_TRUE(AppTest::PollEvents([&]() { return ended.size() == 2; }));
  ASSERT_EQ(errors.size(), 2);
  const auto& none = *static_cast<const Brevanteclor::KOB::Errors*>(errors[1][0].constData());
  ASSERT_FALSE(none.empty());
  EXPECT_EQ(QString::fromStdString(none.front().GetCode()), "Vyk::ERR_INCONSISTENCY");
}

// The user's Cancel reaches the engine through the monitor: whatever the
// request, the run ends as cancelled, the clipboard keeps what it held and the
// view is back in the selection tool.
TEST_F(CopyThroughTheConverter, ACancelledCopyLeavesTheClipboardAndFreesTheView) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  ConversionDocument* document = m_view->GetDocument();
  for (quint32 page = 1; page <= 4; ++page)
    document->SelectPage(page);
  QApplication::clipboard()->setText("before");
  AsyncDocumentConverter* converter = document->GetConverter();
  QSignalSpy cancelled(converter, &AsyncDocumentConverter::ConversionCancelled);
  QSignalSpy finished(converter, &AsyncDocumentConverter::ConversionFinished);
  QSignalSpy errors(converter, &AsyncDocumentConverter::ConversionError);
  QSignalSpy ended(converter, &AsyncDocumentConverter::ConversionEnded);
  // The run waits for the engine's lock held here, and meets the Cancel
  // pressed meanwhile.
  document->LockConversionDocument();
  m_view->GetConversionController()->ConvertToClipboard();
  converter->GetMonitor()->OnProcessAbort();
  document->UnlockConversionDocument();
  ASSERT_TRUE(AppTest::PollEvents([&]() { return ended.size() == 1 && !m_view->GetInteractionMode().locked; }));
  EXPECT_EQ(cancelled.size(), 1);
  EXPECT_EQ(finished.size(), 0);
  EXPECT_EQ(errors.size(), 0);
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
  EXPECT_EQ(m_view->GetInteractionMode().mode, 1);
  EXPECT_EQ(m_view->GetInteractionMode().selectionKind, 0);
}

// One copy at a time: asked again while the first runs (the view busy, the
// converter's thread running), the copy starts nothing more, so its outcome
// reaches the controller once and one request is freed once.
TEST_F(CopyThroughTheConverter, ASecondCopyAskedWhileOneRunsStartsNothing) {
  const QString file = "004-pdflatex-4-pages/pdflatex-4-pages.pdf";
  Open(file);
  ConversionDocument* document = m_view->GetDocument();
  document->SelectPage(1);
  QApplication::clipboard()->setText("before");
  AsyncDocumentConverter* converter = document->GetConverter();
  QSignalSpy finished(converter, &AsyncDocumentConverter::ConversionFinished);
  QSignalSpy ended(converter, &AsyncDocumentConverter::ConversionEnded);
  ConversionController* controller = m_view->GetConversionController();
  // The run waits for the engine's lock held here.
  document->LockConversionDocument();
  controller->ConvertToClipboard();
  ASSERT_TRUE(m_view->GetInteractionMode().locked);
  ASSERT_TRUE(converter->isRunning());
  QPointer<QWidget> box(OverlayProbeState::ShownDialog(m_view->GetOverlay()));
  // Through the slot (the view is busy) and straight to the start (the
  // thread runs): both are refused.
  controller->ConvertToClipboard();
  controller->StartConversion(new ClipboardConversionOperation(true, false, false));
  EXPECT_EQ(OverlayProbeState::ShownDialog(m_view->GetOverlay()), box.data()) << "one progress box";
  document->UnlockConversionDocument();
  ASSERT_TRUE(AppTest::PollEvents([&]() { return ended.size() == 1 && !m_view->GetInteractionMode().locked; }));
  ASSERT_TRUE(AppTest::PollEvents([&]() { return box.isNull(); }));
  EXPECT_EQ(finished.size(), 1);
  EXPECT_EQ(Simplified(QApplication::clipboard()->mimeData()->data("text/plain")), Simplified(PdfToText(file, 1)));
  // The controller let go of the converter once: a later copy runs as usual.
  QApplication::clipboard()->setText("again");
  controller->ConvertToClipboard();
  ASSERT_TRUE(AppTest::PollEvents([&]() { return ended.size() == 2 && !m_view->GetInteractionMode().locked; }));
  EXPECT_EQ(finished.size(), 2);
  EXPECT_EQ(Simplified(QApplication::clipboard()->mimeData()->data("text/plain")), Simplified(PdfToText(file, 1)));
}

TEST_F(CopyThroughTheConverter, AScannedPageInTheSelectionCopiesNothingAndSaysWhy) {
  Open("007-imagemagick-images/imagemagick-CCITTFaxDecode.pdf");
  ConversionDocument* document = m_view->GetDocument();
  ASSERT_TRUE(document->GetPage(1)->IsOcrPage());
  document->SelectPage(1);
  QApplication::clipboard()->setText("before");
  QString shown;
  QTimer::singleShot(0, [&shown]() {
    if (QWidget* box = QApplication::activeModalWidget()) {
      shown = box->metaObject()->className();
      box->close();
    }
  });
  QSignalSpy started(document->GetConverter(), &QThread::started);
  m_view->GetConversionController()->ConvertToClipboard();
  EXPECT_EQ(shown, "Brevanteclor::Vyk::CopyOCRDocDialog");
  EXPECT_EQ(started.size(), 0);
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
  // The snapshot tool copies nothing and asks nothing.
  InteractionMode snapshot;
  snapshot.mode = 1;
  snapshot.selectionKind = 1;
  m_view->OnRequestSetInteractionMode(snapshot);
  m_view->GetConversionController()->ConvertToClipboard();
  EXPECT_EQ(started.size(), 0);
}

TEST_F(CopyThroughTheConverter, ATypedPageRangeIsOneStepPerItemAndABadOneSelectsNothing) {
  // 20 pages: five copies of the four-page file, made by qpdf.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString twenty = dir.filePath("twenty.pdf");
  const QString four = AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  ASSERT_EQ(AppTest::Run("qpdf", {"--empty", "--pages", four, four, four, four, four, "--", twenty}), 0);
  auto* document = new PdfDocument(twenty, QString(), nullptr);
  m_view.reset(new DocumentTabView(document, nullptr));
  m_view->resize(800, 600);
  m_view->show();
  m_view->InitView();
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  ASSERT_EQ(document->GetPageCount(), 20u);
  ConversionSelectionController* selector = m_view->GetConversionSelectionController();
  // Types text into the range box when it shows and accepts it; a message
  // box after it is closed and named.
  QStringList shown;
  // A message box, once the range box has gone: closed and named; nothing
  // after a few turns.
  // The looks go with this context when the test ends.
  QObject context;
  std::function<void(int)> closeMessage = [&shown, &closeMessage, &context](int turns) {
    QWidget* message = QApplication::activeModalWidget();
    if (message && !qobject_cast<SelectPageRangeDialog*>(message)) {
      shown << message->metaObject()->className();
      message->close();
    } else if (turns > 0) {
      QTimer::singleShot(10, &context, [&closeMessage, turns]() { closeMessage(turns - 1); });
    }
  };
  auto answer = [&closeMessage, &context](const QString& text) {
    QTimer::singleShot(0, &context, [&closeMessage, &context, text]() {
      auto* box = qobject_cast<SelectPageRangeDialog*>(QApplication::activeModalWidget());
      if (!box)
        return;
      box->findChild<QLineEdit*>()->setText(text);
      QTimer::singleShot(0, &context, [&closeMessage]() { closeMessage(20); });
      box->accept();
    });
  };
  struct Case {
    const char* text;
    QVector<quint32> pages;
    bool told;
  };
  const Case cases[] = {
      {"4-9, 11, 14-19", {4, 5, 6, 7, 8, 9, 11, 14, 15, 16, 17, 18, 19}, false},
      {"9-4", {4, 5, 6, 7, 8, 9}, false},
      {"5-", {}, true},
      {"-5", {}, true},
      {"1,,3", {}, true},
      {"1-2-3", {}, true},
      {"0", {}, true},
      {"21", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    document->DeselectAll();
    shown.clear();
    answer(c.text);
    selector->SelectPageRange();
    EXPECT_EQ(document->GetSelectedPages(), c.pages);
    EXPECT_EQ(shown, c.told ? QStringList({"Brevanteclor::Vyk::InfoMessageDialog"}) : QStringList());
  }
  // The first text's three items are three steps.
  document->DeselectAll();
  answer("4-9, 11, 14-19");
  selector->SelectPageRange();
  EXPECT_EQ(document->DeselectLast(), QVector<quint32>({14, 15, 16, 17, 18, 19}));
  EXPECT_EQ(document->DeselectLast(), QVector<quint32>({11}));
  EXPECT_EQ(document->DeselectLast(), QVector<quint32>({4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(document->CanDeselectLast());
}

TEST_F(CopyThroughTheConverter, TextPagesAreNotScannedOnes) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  for (quint32 n = 1; n <= 4; ++n)
    EXPECT_FALSE(m_view->GetDocument()->GetPage(n)->IsOcrPage()) << n;
}

// What a document hands its conversion engine: options (whole, or only the
// DSV delimiter) and the pages whose content changed, which the engine reads
// anew.
class EngineDocumentSettings : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }

  // Plain text of page pageNo as the copy makes it.
  static QString PageText(PdfDocument& document, quint32 pageNo) {
    document.DeselectAll();
    document.SelectPage(pageNo);
    ClipboardConversionOperation request(true, false, false);
    document.ConvertSelection(&request, nullptr);
    return QString::fromUtf8(request.textData).simplified();
  }
};

TEST_F(EngineDocumentSettings, OptionsAreTakenWholeOrOnlyForTheirDelimiter) {
  PdfDocument document(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), QString(), nullptr);
  Brevanteclor::WRT::Document* engine = document.GetEngineDocument();
  ASSERT_NE(engine, nullptr);
  const Brevanteclor::WRT::Options before = engine->GetOptions();
  ASSERT_EQ(before.GetDSVDelimiter(), L",");

  Brevanteclor::WRT::Options other = before;
  other.SetDSVDelimiter(L";");
  other.SetKeepOrigFontNames(!before.GetKeepOrigFontNames());
  // Only the delimiter: the engine's other options stay as they were.
  document.SetConversionOptions(other, true);
  EXPECT_EQ(engine->GetOptions().GetDSVDelimiter(), L";");
  EXPECT_EQ(engine->GetOptions().GetKeepOrigFontNames(), before.GetKeepOrigFontNames());
  // Whole: everything.
  other.SetDSVDelimiter(L"|");
  document.SetConversionOptions(other, false);
  EXPECT_EQ(engine->GetOptions().GetDSVDelimiter(), L"|");
  EXPECT_EQ(engine->GetOptions().GetKeepOrigFontNames(), other.GetKeepOrigFontNames());

  // The table copy uses its own tab and gives the chosen delimiter back.
  document.SelectPage(1);
  ClipboardConversionOperation table(false, false, true);
  document.ConvertSelection(&table, nullptr);
  EXPECT_FALSE(table.tableData.isEmpty());
  EXPECT_EQ(engine->GetOptions().GetDSVDelimiter(), L"|");

  // A document whose engine is not there yet takes nothing and fails not.
  PdfDocument empty(nullptr);
  empty.SetConversionOptions(other, false);
  empty.UpdateEnginePages({1});
  EXPECT_EQ(empty.GetEngineDocument(), nullptr);
}

// The engine keeps what it learnt of a page's content (text, pictures,
// forms: what the copy's scanned-page test asks); after a change to the
// content through the library it looks again only when told.
TEST_F(EngineDocumentSettings, ChangedPagesAreReadAnewWhenHandedToTheEngine) {
  const QString file = AppTest::FileCopy(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  PdfDocument document(file, QString(), nullptr);
  auto hasText = [&document](quint32 pageNo) {
    return document.GetPage(pageNo)->GetContentInfo(nullptr).HasText();
  };
  ASSERT_TRUE(hasText(1));
  ASSERT_TRUE(hasText(2));
  {
    PdfDocument::NativeAccess access(&document);
    const auto page = document.GetDALDocument()->GetPage(1);
    page->GetContentEditor()->Redact(page->GetMediaBox());
  }
  EXPECT_TRUE(PageText(document, 1).isEmpty()) << "the text is gone from the page";
  EXPECT_TRUE(hasText(1)) << "the engine still has what it learnt before";
  document.UpdateEnginePages({1});
  EXPECT_FALSE(hasText(1));
  EXPECT_TRUE(hasText(2)) << "a page not handed over is as it was";
  EXPECT_FALSE(PageText(document, 2).isEmpty());
  // A number outside the document is the engine's refusal.
  std::string code;
  try {
    document.UpdateEnginePages({5});
  } catch (const Brevanteclor::KOB::Errors& errors) {
    code = errors.empty() ? std::string() : errors.back().GetCode();
  }
  EXPECT_EQ(code, "WRT::outOfRange");
}

} // namespace
