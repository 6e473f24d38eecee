// Text-area selection in the main document view on a real file: a drag with
// the selection tool becomes the document's selection of each page it
// crosses (its area in points, kept unrotated by the engine), the tokens it
// touches are painted while the drag runs and after it, Ctrl adds an area,
// a plain press starts again and the hand takes every selection away.
#include "app/Annotations/AnnotationController.h"
#include "app/Main/SearchTextController.h"
#include "app/Widgets/BasicScrollArea.h"
#include "app/Widgets/BasicScrollBar.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/ConversionSelectionController.h"
#include "app/Wrappers/CustomGraphicsPathItem.h"
#include "app/Wrappers/PdfDocument.h"
#include "engine/Document.h"
#include "engine/page/Page.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/FakeDocView.h"

#include "common/Errors.h"

#include <QApplication>
#include <QJsonArray>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;

class TextAreaSelection : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }

  void OpenFile(const QString& path) {
    auto* document = new PdfDocument(path, QString(), nullptr);
    m_view.reset(new DocumentTabView(document, nullptr));
    m_view->resize(1000, 800);
    m_view->show();
    m_view->InitView();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    QApplication::processEvents();
    InteractionMode selection;
    selection.mode = 1;
    m_view->OnRequestSetInteractionMode(selection);
  }
  void Open(const QString& relative) {
    ASSERT_TRUE(m_dir.isValid());
    const QString path = m_dir.filePath("in.pdf");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(AppTest::Corpus(relative), path));
    OpenFile(path);
  }
  void TearDown() override { m_view.reset(); }

  // A Letter page turned a quarter clockwise: 792 wide, 612 high as shown;
  // the line written at x 72, y 500 runs down the page at x 500 from y 72.
  void OpenTurned() {
    ASSERT_TRUE(m_dir.isValid());
    const QByteArray content = "BT /F1 24 Tf 72 500 Td (Turned text on the page) Tj ET";
    const QByteArray pdf =
        "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 /Resources << /Font << /F1 5 0 R "
        ">> >> /Contents 4 0 R >> endobj\n"
        "4 0 obj << /Length " +
        QByteArray::number(content.size()) + " >> stream\n" + content +
        "\nendstream endobj\n"
        "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
        "trailer << /Root 1 0 R >>\n%%EOF\n";
    const QString path = AppTest::RepairedPdf(m_dir.path(), pdf, "turned.pdf");
    ASSERT_FALSE(path.isEmpty());
    OpenFile(path);
  }

  QWidget* Port() const { return m_view->GetPagesView()->GetGraphicsView()->viewport(); }
  // A point of a page (points) on the viewport.
  QPoint ToPort(quint32 pageNo, const QPointF& points) const {
    MainDocViewPageItem* item = m_view->GetMainPageItem(pageNo);
    return m_view->GetPagesView()->GetGraphicsView()->mapFromScene(
        item->mapToScene(BasicPageItem::PointsToPixels(points)));
  }
  void Send(QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, at, Port()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, modifiers);
    QApplication::sendEvent(Port(), &event);
  }
  // Press at a, move half way and to b, release there.
  void Drag(const QPoint& a, const QPoint& b, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, a, Qt::LeftButton, modifiers);
    Send(QEvent::MouseMove, (a + b) / 2, Qt::LeftButton, modifiers);
    Send(QEvent::MouseMove, b, Qt::LeftButton, modifiers);
    Send(QEvent::MouseButtonRelease, b, Qt::NoButton, modifiers);
  }
  // The engine's selection of a page, as shown (points).
  QVector<QRectF> Areas(quint32 pageNo) const {
    return m_view->GetPageAreas(pageNo);
  }
  // The box of the page's tokens that overlap area (points as shown), read
  // from the engine's token list: what a drag over area selects.
  QRectF TokensBox(quint32 pageNo, const QRectF& area) const {
    Brevanteclor::WRT::Document* engine = m_view->GetPdfDocument()->GetEngineDocument();
    Brevanteclor::WRT::TokenInfos infos;
    const std::shared_ptr<Brevanteclor::WRT::Page> page = engine->GetPage(pageNo);
    page->GetTokenInfos(infos, nullptr);
    QRectF box;
    for (const Brevanteclor::WRT::TokenInfo& info : infos) {
      const auto o = page->GetInvertedOriginalMatrix().Transform(info.rect);
      const QRectF token = QRectF(QPointF(o.x1, o.y1), QPointF(o.x2, o.y2)).normalized();
      if (token.intersects(area))
        box = box.isNull() ? token : box.united(token);
    }
    return box;
  }
  // The document's selection as the engine's page selections, as a copy
  // makes them.
  void ApplyToEngine() const {
    Brevanteclor::WRT::Document* engine = m_view->GetPdfDocument()->GetEngineDocument();
    engine->Lock();
    m_view->GetPdfDocument()->ApplyConversionSelection();
    engine->Unlock();
  }
  Brevanteclor::WRT::Selections Unrotated(quint32 pageNo) const {
    return m_view->GetPdfDocument()->GetEngineDocument()->GetPage(pageNo)->GetSelections();
  }
  static void ExpectNear(const QRectF& a, const QRectF& b, double points) {
    EXPECT_NEAR(a.left(), b.left(), points);
    EXPECT_NEAR(a.top(), b.top(), points);
    EXPECT_NEAR(a.right(), b.right(), points);
    EXPECT_NEAR(a.bottom(), b.bottom(), points);
  }

  QTemporaryDir m_dir;
  std::unique_ptr<DocumentTabView> m_view;
};

TEST_F(TextAreaSelection, ADragBecomesThePagesSelectionAndPaintsTheLinesItTouches) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  const QRectF area(QPointF(140, 104), QPointF(320, 150));
  // One pixel is 0.75 point at 96 dpi: the area comes back within one pixel.
  const double pixel = 72.0 / (72.0 * BasicPageItem::GetPixelsPerPoint()) + 0.01;
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  // While the button is held the touched lines are painted, nothing is selected yet.
  Send(QEvent::MouseButtonPress, ToPort(1, area.topLeft()), Qt::LeftButton, Qt::NoModifier);
  Send(QEvent::MouseMove, ToPort(1, area.bottomRight()), Qt::LeftButton, Qt::NoModifier);
  EXPECT_TRUE(m_view->GetConversionSelectionController()->IsDragging());
  EXPECT_EQ(page->GetConversionSelectionTokens(), 4) << "one token a line, four lines";
  EXPECT_TRUE(Areas(1).isEmpty());
  Send(QEvent::MouseButtonRelease, ToPort(1, area.bottomRight()), Qt::NoButton, Qt::NoModifier);
  const QVector<QRectF> areas = Areas(1);
  ASSERT_EQ(areas.size(), 1);
  // The page takes the box of the four lines, wider than the dragged area.
  ExpectNear(areas[0], TokensBox(1, area), pixel);
  EXPECT_LT(areas[0].left(), area.left());
  EXPECT_GT(areas[0].right(), area.right());
  EXPECT_EQ(page->GetConversionSelectionTokens(), 4);
  // Painted: the lines' glyphs, wider than the area, as high as four lines.
  const Brevanteclor::Vyk::RectAUS box = BasicPageItem::ScreenRectToPageRect(page->GetConversionSelectionBounds());
  const QRectF painted(box.x, box.y, box.width, box.height);
  EXPECT_LT(painted.left(), area.left());
  EXPECT_GT(painted.right(), area.right());
  EXPECT_NEAR(painted.height(), 3 * 13.55 + 10, 4);
  for (quint32 n = 2; n <= 4; ++n)
    EXPECT_TRUE(Areas(n).isEmpty()) << n;
  EXPECT_TRUE(m_view->GetPdfDocument()->HasConversionSelection());
}

TEST_F(TextAreaSelection, CtrlAddsAnAreaAPlainPressStartsAgainAndTheHandClearsAll) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  const QRectF first(QPointF(100, 90), QPointF(200, 100)), second(QPointF(100, 200), QPointF(300, 230));
  struct Step {
    const char* what;
    QRectF area;
    Qt::KeyboardModifiers modifiers;
    int areas;
  };
  const Step steps[] = {
      {"a first area", first, Qt::NoModifier, 1},
      {"Ctrl adds a second", second, Qt::ControlModifier, 2},
      {"the first again adds nothing: it is covered", first, Qt::ControlModifier, 2},
      {"a plain drag replaces them", second, Qt::NoModifier, 1},
  };
  QRectF last;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Drag(ToPort(1, step.area.topLeft()), ToPort(1, step.area.bottomRight()), step.modifiers);
    ASSERT_EQ(Areas(1).size(), step.areas) << step.what;
    if (step.areas == 1 || step.area != first)
      last = TokensBox(1, step.area);
    ExpectNear(Areas(1).last(), last, 1);
  }
  // A click on text selects the token under it, in place of what was there.
  const QPoint at = ToPort(1, QPointF(300, 400));
  Drag(at, at);
  ASSERT_EQ(Areas(1).size(), 1);
  const double pixel = 72.0 / (72.0 * BasicPageItem::GetPixelsPerPoint());
  ExpectNear(Areas(1).first(), TokensBox(1, QRectF(QPointF(300, 400), QSizeF(pixel, pixel))), 1);
  EXPECT_EQ(m_view->GetMainPageItem(1)->GetConversionSelectionTokens(), 1);
  // A click in the margin selects nothing and takes the selection away.
  const QPoint margin = ToPort(1, QPointF(10, 10));
  Drag(margin, margin);
  EXPECT_TRUE(Areas(1).isEmpty());
  EXPECT_EQ(m_view->GetMainPageItem(1)->GetConversionSelectionTokens(), 0);
  // The hand: every selection goes, whole pages included.
  Drag(ToPort(1, first.topLeft()), ToPort(1, first.bottomRight()));
  m_view->GetConversionSelectionController()->SelectAll();
  ASSERT_FALSE(Areas(3).isEmpty());
  m_view->OnHandToolSelected();
  for (quint32 n = 1; n <= 4; ++n)
    EXPECT_TRUE(Areas(n).isEmpty()) << n;
  EXPECT_EQ(m_view->GetMainPageItem(1)->GetConversionSelectionTokens(), 0);
  // A drag in hand mode scrolls, it selects nothing.
  Drag(ToPort(1, second.topLeft()), ToPort(1, second.bottomRight()));
  EXPECT_TRUE(Areas(1).isEmpty());
}

TEST_F(TextAreaSelection, OnlyTheLeftButtonDragsAndTheAnchorMovesWithThePages) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  const QRectF area(QPointF(140, 104), QPointF(320, 150));
  Drag(ToPort(1, area.topLeft()), ToPort(1, area.bottomRight()));
  ASSERT_EQ(Areas(1).size(), 1);
  ConversionSelectionController* controller = m_view->GetConversionSelectionController();
  // Another button neither drags nor clears the selection.
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    QMouseEvent press(QEvent::MouseButtonPress, ToPort(1, QPointF(10, 10)), button, button, Qt::NoModifier);
    controller->OnMousePressed(&press);
    EXPECT_FALSE(controller->IsDragging()) << button;
    EXPECT_EQ(Areas(1).size(), 1) << button;
  }
  // The pages moved up by 20 pixels during the drag: the anchor went with
  // them, so the drag covers from 20 pixels above the press.
  const QRectF lower(QPointF(140, 200), QPointF(320, 230));
  Send(QEvent::MouseButtonPress, ToPort(1, lower.topLeft()), Qt::LeftButton, Qt::NoModifier);
  controller->OnFirstPageMoved(0, -20);
  Send(QEvent::MouseMove, ToPort(1, lower.bottomRight()), Qt::LeftButton, Qt::NoModifier);
  Send(QEvent::MouseButtonRelease, ToPort(1, lower.bottomRight()), Qt::NoButton, Qt::NoModifier);
  EXPECT_FALSE(controller->IsDragging());
  const double points = 20 / BasicPageItem::GetPixelsPerPoint();
  ASSERT_EQ(Areas(1).size(), 1);
  ExpectNear(Areas(1).first(), TokensBox(1, lower.adjusted(0, -points, 0, 0)), 1);
}

TEST(SelectionShape, OverlappingBoxesAreFilledOnceAndOnlyWhileFillIsOn) {
  QGraphicsScene scene(0, 0, 40, 20);
  auto* item = new CustomGraphicsPathItem(QColor(0, 100, 162, 102), QPainter::CompositionMode_SourceOver, nullptr);
  scene.addItem(item);
  // Two boxes that overlap from x 10 to 20, as the page adds them: an
  // odd-even fill would leave the overlap empty.
  QPainterPath path;
  path.addRect(0, 0, 20, 20);
  path.addRect(10, 0, 20, 20);
  SetCustomGraphicsPath(item, path);
  const auto draw = [&scene]() {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 40, 20), QRectF(0, 0, 40, 20));
    return image;
  };
  const QImage filled = draw();
  EXPECT_EQ(filled.pixel(15, 10), filled.pixel(5, 10)) << "the overlap is filled once";
  EXPECT_EQ(filled.pixel(25, 10), filled.pixel(5, 10));
  EXPECT_NE(filled.pixel(5, 10), QColor(Qt::white).rgb());
  EXPECT_EQ(filled.pixel(35, 10), QColor(Qt::white).rgb());
  EXPECT_EQ(item->acceptedMouseButtons(), Qt::NoButton);
  item->SetFillEnabled(false);
  EXPECT_FALSE(item->IsFillEnabled());
  EXPECT_EQ(draw().pixel(5, 10), QColor(Qt::white).rgb());
}

TEST_F(TextAreaSelection, ADragAcrossTwoPagesSelectsThePartOfEachItCovers) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  // From near the bottom of page 1 to near the top of page 2, both on screen.
  m_view->GetPagesView()->OnZoomToScale(0.5);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  QApplication::processEvents();
  const QPointF a(100, 700), b(300, 150);
  Drag(ToPort(1, a), ToPort(2, b));
  const QVector<QRectF> one = Areas(1), two = Areas(2);
  ASSERT_EQ(one.size(), 1);
  ASSERT_EQ(two.size(), 1);
  const QSizeF size = m_view->GetMainPageItem(1)->GetPageSizeInPoints();
  const double pixel = 2 / BasicPageItem::GetPixelsPerPoint() + 0.01;
  ExpectNear(one[0], TokensBox(1, QRectF(QPointF(100, 700), QPointF(300, size.height()))), pixel);
  ExpectNear(two[0], TokensBox(2, QRectF(QPointF(100, 0), QPointF(300, 150))), pixel);
}

TEST_F(TextAreaSelection, OnATurnedPageTheWordsAreSelectedWhereTheyAreShown) {
  OpenTurned();
  MainDocViewPageItem* page = m_view->GetMainPageItem(1);
  const QSizeF shown = page->GetPageSizeInPoints();
  ASSERT_NEAR(shown.width(), 792, 0.5);
  ASSERT_NEAR(shown.height(), 612, 0.5);
  struct Case {
    const char* what;
    QRectF area;
    int tokens;
  };
  const Case cases[] = {
      {"where the unturned line would be", QRectF(QPointF(60, 280), QPointF(340, 300)), 0},
      {"across the shown line", QRectF(QPointF(450, 150), QPointF(560, 170)), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drag(ToPort(1, c.area.topLeft()), ToPort(1, c.area.bottomRight()));
    // Where no token is, nothing is selected.
    ASSERT_EQ(Areas(1).size(), c.tokens);
    if (c.tokens)
      ExpectNear(Areas(1)[0], TokensBox(1, c.area), 1);
    EXPECT_EQ(page->GetConversionSelectionTokens(), c.tokens);
  }
  // The painted line stands upright: about 24 points wide, some 250 high,
  // at x 500 from y 72.
  const Brevanteclor::Vyk::RectAUS box = BasicPageItem::ScreenRectToPageRect(page->GetConversionSelectionBounds());
  const QRectF painted(box.x, box.y, box.width, box.height);
  EXPECT_NEAR(painted.left(), 500, 8);
  EXPECT_LT(painted.width(), 40);
  EXPECT_NEAR(painted.top(), 72, 4);
  EXPECT_GT(painted.height(), 200);
  // And the copy reads that line.
  ApplyToEngine();
  std::wstring text;
  m_view->GetPdfDocument()->GetEngineDocument()->ConvertToTXT(text, nullptr, nullptr);
  EXPECT_EQ(QString::fromStdWString(text).simplified(), "Turned text on the page");
}

TEST_F(TextAreaSelection, ADragPastTheBottomScrollsAContinuousLayoutUntilThePointerIsBack) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  MainPagesView* pages = m_view->GetPagesView();
  const int before = pages->GetScrollValue(Qt::Vertical);
  const QPoint start = ToPort(1, QPointF(100, 100));
  const QPoint below(start.x() + 200, Port()->height() + 30);
  Send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::NoModifier);
  Send(QEvent::MouseMove, below, Qt::LeftButton, Qt::NoModifier);
  EXPECT_TRUE(m_view->IsAutoScrolling());
  const int once = pages->GetScrollValue(Qt::Vertical);
  EXPECT_GT(once, before) << "one step at once";
  // And more while the pointer stays below.
  ASSERT_TRUE(AppTest::PollEvents([&]() { return pages->GetScrollValue(Qt::Vertical) > once; }));
  // Back inside: it stops; the selection reaches down to where the pointer is.
  const QPoint inside(start.x() + 200, Port()->height() - 10);
  Send(QEvent::MouseMove, inside, Qt::LeftButton, Qt::NoModifier);
  EXPECT_FALSE(m_view->IsAutoScrolling());
  const int stopped = pages->GetScrollValue(Qt::Vertical);
  Send(QEvent::MouseButtonRelease, inside, Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(pages->GetScrollValue(Qt::Vertical), stopped);
  const QVector<QRectF> areas = Areas(1);
  ASSERT_EQ(areas.size(), 1);
  // From the top of the token of line 2 (its edges from 97.8 points down),
  // where the press was.
  EXPECT_NEAR(areas[0].top(), 97.8, 1) << "the press point moved up with the page";

  // One page at a time: nothing scrolls by itself.
  pages->SetViewMode(MainPagesView::SinglePage);
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  QApplication::processEvents();
  const int discrete = pages->GetScrollValue(Qt::Vertical);
  Send(QEvent::MouseButtonPress, ToPort(pages->GetVisiblePages().values().first(), QPointF(100, 100)), Qt::LeftButton,
       Qt::NoModifier);
  Send(QEvent::MouseMove, below, Qt::LeftButton, Qt::NoModifier);
  EXPECT_FALSE(m_view->IsAutoScrolling());
  Send(QEvent::MouseButtonRelease, below, Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(pages->GetScrollValue(Qt::Vertical), discrete);
}

// While an annotation is pressed or dragged the pages stay where they are,
// also past the edge; once it is let go the edge scrolls again.
TEST_F(TextAreaSelection, AnActiveAnnotationStopsTheEdgeScroll) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  MainPagesView* pages = m_view->GetPagesView();
  AnnotationController* controller = m_view->GetAnnotationController();
  const int before = pages->GetScrollValue(Qt::Vertical);
  const QPoint start = ToPort(1, QPointF(100, 100));
  const QPoint below(start.x() + 200, Port()->height() + 30);
  Send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::NoModifier);
  controller->ActivateAnnotation(true);
  Send(QEvent::MouseMove, below, Qt::LeftButton, Qt::NoModifier);
  EXPECT_FALSE(m_view->IsAutoScrolling());
  EXPECT_EQ(pages->GetScrollValue(Qt::Vertical), before);
  controller->ActivateAnnotation(false);
  Send(QEvent::MouseMove, below, Qt::LeftButton, Qt::NoModifier);
  EXPECT_TRUE(m_view->IsAutoScrolling());
  EXPECT_GT(pages->GetScrollValue(Qt::Vertical), before);
  // Activated again while it runs: it stops at the next move.
  controller->ActivateAnnotation(true);
  Send(QEvent::MouseMove, below, Qt::LeftButton, Qt::NoModifier);
  EXPECT_FALSE(m_view->IsAutoScrolling());
  Send(QEvent::MouseButtonRelease, below, Qt::NoButton, Qt::NoModifier);
}

TEST_F(TextAreaSelection, ASearchHitOnATurnedPageIsMarkedWhereTheWordIsShown) {
  OpenTurned();
  quint32 pageNo = 1;
  RectAUS hit;
  Brevanteclor::KOB::Errors errors;
  ASSERT_TRUE(m_view->GetPdfDocument()->Search(pageNo, "Turned", false, false, nullptr, hit, &errors));
  EXPECT_EQ(pageNo, 1u);
  // "Turned" stands upright at x 500, from y 72 some 70 points down.
  EXPECT_NEAR(hit.x, 500, 8);
  EXPECT_LT(hit.width, 40);
  EXPECT_NEAR(hit.y, 72, 4);
  EXPECT_GT(hit.height, 50);

  // Pages 0 and past the end are the engine's to refuse: no hit, the page
  // number unchanged, the refusal in the errors.
  for (quint32 bad : {0u, 99u}) {
    quint32 asked = bad;
    errors.clear();
    EXPECT_FALSE(m_view->GetPdfDocument()->Search(asked, "Turned", false, false, nullptr, hit, &errors)) << bad;
    EXPECT_EQ(asked, bad);
    EXPECT_TRUE(hit == RectAUS()) << bad;
    ASSERT_FALSE(errors.empty()) << bad;
    EXPECT_EQ(errors.back().GetCode(), std::string("WRT::wrongParam")) << bad;
  }
}

// Select All on Page through the controller: whatever the page held, the
// history ends with exactly one step that, taken back, leaves the page empty.
TEST_F(TextAreaSelection, SelectAllOnPageMakesThePageWholeAndAddsAStepOnlyForAnEmptyPage) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  ConversionSelectionController* controller = m_view->GetConversionSelectionController();
  ConversionDocument* document = m_view->GetDocument();
  const QRectF area(QPointF(100, 90), QPointF(200, 100));
  struct Case {
    const char* what;
    int before; // 0 nothing, 1 a dragged area, 2 the page already whole
  };
  const Case cases[] = {
      {"an empty page becomes whole in a step of its own", 0},
      {"a page with areas becomes whole with no step: the drag's step takes it back", 1},
      {"a whole page stays as it is", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    controller->DeselectAll();
    m_view->SetCurrentPage(1);
    if (c.before == 1) {
      Drag(ToPort(1, area.topLeft()), ToPort(1, area.bottomRight()));
      ASSERT_EQ(Areas(1).size(), 1);
    } else if (c.before == 2) {
      controller->SelectCurrentPage();
    }
    controller->SelectCurrentPage();
    EXPECT_TRUE(document->IsWholePageSelected(1));
    EXPECT_TRUE(document->GetSelectionRectsFromPage(1).isEmpty());
    ASSERT_TRUE(document->CanDeselectLast());
    controller->DeselectLast();
    EXPECT_FALSE(document->CanDeselectLast()) << "one step in all";
    EXPECT_FALSE(document->IsWholePageSelected(1));
    EXPECT_TRUE(document->GetSelectionRectsFromPage(1).isEmpty());
  }
}

// A view on no page asks for page 0: the selection refuses it in its log.
TEST_F(TextAreaSelection, SelectAllOnPageOfAViewOnNoPageIsRefusedInTheLog) {
  AppTest::FakeDocView view;
  view.page = 0;
  const int before = AppTest::ReadMainLog().count("Error, page with number 0 doesn't exist");
  ConversionSelectionController controller(&view);
  controller.SelectCurrentPage();
  EXPECT_GT(AppTest::ReadMainLog().count("Error, page with number 0 doesn't exist"), before);
  EXPECT_FALSE(view.document.CanDeselectLast());
}

// In the page-at-a-time layouts the pages hold still while a drag runs, and
// only the pages shown take part; a continuous layout keeps its scrolling.
TEST_F(TextAreaSelection, PageAtATimeLayoutsHoldThePagesWhileADragRunsAndSkipThePagesNotShown) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  struct Case {
    const char* what;
    int mode;
    QList<QVariant> switched; // what the view was told, in order
  };
  const Case cases[] = {
      {"single page", MainPagesView::SinglePage, {false, true}},
      {"two pages", MainPagesView::TwoPage, {false, true}},
      {"continuous", MainPagesView::SinglePageContinuous, {}},
  };
  MainPagesView* pages = m_view->GetPagesView();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pages->SetViewMode(c.mode);
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
    QApplication::processEvents();
    m_view->GetConversionSelectionController()->DeselectAll();
    QSignalSpy switched(pages, &MainPagesView::ScrollingEnabledSet);
    // Over the whole viewport, the anchor carried far below it by a page
    // movement, so that the drag reaches where the other pages lie.
    const QPoint a(1, 1), b(Port()->width() - 2, Port()->height() - 2);
    Send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::NoModifier);
    if (!c.switched.isEmpty()) {
      ASSERT_EQ(switched.size(), 1);
      EXPECT_EQ(switched.at(0), QList<QVariant>{c.switched.at(0)});
    }
    m_view->GetConversionSelectionController()->OnFirstPageMoved(0, 100000);
    Send(QEvent::MouseMove, b, Qt::LeftButton, Qt::NoModifier);
    Send(QEvent::MouseButtonRelease, b, Qt::NoButton, Qt::NoModifier);
    QList<QVariant> told;
    for (const QList<QVariant>& call : switched)
      told << call.at(0);
    EXPECT_EQ(told, c.switched);
    if (!pages->IsDiscreteViewMode())
      continue;
    const QSet<quint32> shown = pages->GetVisiblePages();
    ASSERT_FALSE(shown.isEmpty());
    for (quint32 n = 1; n <= 4; ++n) {
      EXPECT_EQ(!Areas(n).isEmpty(), shown.contains(n)) << n;
      if (MainDocViewPageItem* item = m_view->GetMainPageItem(n))
        if (!shown.contains(n))
          EXPECT_EQ(item->GetConversionSelectionTokens(), 0) << n;
    }
  }
}

// A move past the view's edge counts as the edge: the pages scrolled out of
// sight above are not selected.
TEST_F(TextAreaSelection, AMovePastTheViewsEdgeStopsAtTheEdge) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  BasicScrollBar* v = m_view->GetPagesView()->GetScrollArea()->GetScrollBar(Qt::Vertical);
  // The first lines of page 1 go up out of sight.
  const int lines = ToPort(1, QPointF(100, 200)).y() - ToPort(1, QPointF(100, 80)).y();
  v->setValue(v->value() + ToPort(1, QPointF(100, 80)).y() + lines / 2);
  QApplication::processEvents();
  ASSERT_LT(ToPort(1, QPointF(100, 80)).y(), 0);
  ConversionSelectionController* controller = m_view->GetConversionSelectionController();
  const QPoint press = ToPort(1, QPointF(400, 300));
  ASSERT_GT(press.y(), 0);
  Send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::NoModifier);
  // Straight to the controller: the viewport's edge scroll stays out of it.
  QMouseEvent move(QEvent::MouseMove, QPoint(10, -2000), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  controller->OnMouseMoved(&move);
  MainDocViewPageItem* item = m_view->GetMainPageItem(1);
  const QRectF shown = item->GetConversionSelectionBounds();
  ASSERT_FALSE(shown.isEmpty());
  const double top = m_view->GetPagesView()->GetGraphicsView()->mapFromScene(item->mapToScene(shown.topLeft())).y();
  // A line that crosses the edge is painted whole, no more.
  EXPECT_GT(top, -lines / 4.0);
  QMouseEvent release(QEvent::MouseButtonRelease, QPoint(10, -2000), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  controller->OnMouseReleased(&release);
  ASSERT_EQ(Areas(1).size(), 1);
  EXPECT_GT(Areas(1).first().top(), 80);
}

// A press takes the search's mark away.
TEST_F(TextAreaSelection, APressClearsTheSearchMark) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  SearchTextController* search = m_view->GetSearchTextController();
  search->SearchNext("Hello");
  ASSERT_TRUE(AppTest::PollEvents([this]() { return !m_view->DescribeHit().isEmpty(); }));
  Send(QEvent::MouseButtonPress, ToPort(1, QPointF(300, 400)), Qt::LeftButton, Qt::NoModifier);
  EXPECT_TRUE(m_view->DescribeHit().isEmpty());
  Send(QEvent::MouseButtonRelease, ToPort(1, QPointF(300, 400)), Qt::NoButton, Qt::NoModifier);
}

// A drag over a part of the page with no text records nothing, and the end
// of the drag leaves the page's drawn selection as the drag left it.
TEST_F(TextAreaSelection, ADragOverNoTextRecordsNoStepAndLeavesThePageAsDrawn) {
  Open("004-pdflatex-4-pages/pdflatex-4-pages.pdf");
  MainDocViewPageItem* item = m_view->GetMainPageItem(1);
  QSignalSpy changed(m_view->GetDocument(), &ConversionDocument::CanDeselectLastChanged);
  const QRectF margin(QPointF(10, 10), QPointF(60, 40));
  Send(QEvent::MouseButtonPress, ToPort(1, margin.topLeft()), Qt::LeftButton, Qt::NoModifier);
  Send(QEvent::MouseMove, ToPort(1, margin.bottomRight()), Qt::LeftButton, Qt::NoModifier);
  const QRectF during = item->GetConversionSelectionBounds();
  const int tokens = item->GetConversionSelectionTokens();
  Send(QEvent::MouseButtonRelease, ToPort(1, margin.bottomRight()), Qt::NoButton, Qt::NoModifier);
  EXPECT_FALSE(m_view->GetDocument()->CanDeselectLast());
  EXPECT_TRUE(Areas(1).isEmpty());
  for (const QList<QVariant>& call : changed)
    EXPECT_FALSE(call.at(0).toBool());
  EXPECT_EQ(item->GetConversionSelectionBounds(), during);
  EXPECT_EQ(item->GetConversionSelectionTokens(), tokens);
}

} // namespace
