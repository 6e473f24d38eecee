// The on-page annotation items: their cached appearance equals the page's
// own drawing of the annotation, presses and drags become clicks and moves
// by the pointer's distance (clamped to the page), tool tips carry document
// text as plain text, the delete tool marks the hovered item, and the image
// sizes stay bounded at any zoom.
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/AnnotationContentEditorWidget.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationTooltipDisplay.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampTypes.h"
#include "app/Annotations/Highlight/HighlightAnnotation.h"
#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"
#include "app/Annotations/Squiggly/SquigglyAnnotation.h"
#include "app/Annotations/StrikeOut/StrikeOutAnnotation.h"
#include "app/Annotations/Underline/UnderlineAnnotation.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/BasicPageItem.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/PixmapButton.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/rendering/PageImage.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/PopUpEditorParts.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/FakeDocView.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsView>
#include <QTextEdit>
#include <QGraphicsSceneMouseEvent>
#include <QJsonArray>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor;
using AppTest::EditingSession;

class AnnotationViewItemTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    // Handles and frames measure interface pixels.
    Vyk::SetUIScaleFactor(1);
  }
};

void SendMouse(QGraphicsScene& scene, QGraphicsItem* item, QEvent::Type type, const QPointF& scenePos,
               Qt::MouseButton button = Qt::LeftButton) {
  // As the scene does: each event also carries where the previous one was.
  static QPointF previous;
  if (type == QEvent::GraphicsSceneMousePress)
    previous = scenePos;
  QGraphicsSceneMouseEvent event(type);
  event.setScenePos(scenePos);
  event.setPos(item->mapFromScene(scenePos));
  event.setLastScenePos(previous);
  event.setLastPos(item->mapFromScene(previous));
  event.setButton(button);
  event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
  event.setAccepted(true);
  previous = scenePos;
  scene.sendEvent(item, &event);
}

void SendHover(QGraphicsScene& scene, QGraphicsItem* item, QEvent::Type type) {
  QGraphicsSceneHoverEvent event(type);
  scene.sendEvent(item, &event);
}

Vyk::AnnotationViewItem* FirstOfType(EditingSession& s, int type) {
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
    if (item->GetAnnotation()->GetType() == type)
      return item;
  return nullptr;
}

// Share of the item's pixels where the item painted over the bare page
// (as the view paints it) differs by more than 48 in a channel from the
// page drawn with its annotations.
double DifferingShare(Vyk::AnnotationViewItem* item, const MUZ::DAL::Rendering::PageImage& bare,
                      const MUZ::DAL::Rendering::PageImage& page) {
  const QRectF area = item->mapRectToParent(item->GetImageRect());
  const QRect pixels = area.toAlignedRect().intersected(QRect(0, 0, int(page.GetWidth()), int(page.GetHeight())));
  QImage view(reinterpret_cast<const uchar*>(bare.GetPixels().data()), int(bare.GetWidth()), int(bare.GetHeight()),
              int(bare.GetWidth()) * 3, QImage::Format_RGB888);
  view = view.convertToFormat(QImage::Format_RGB32);
  {
    QPainter painter(&view);
    QStyleOptionGraphicsItem option;
    painter.translate(item->pos());
    item->paint(&painter, &option, nullptr);
  }
  int differing = 0, total = 0;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      const QColor ours = view.pixelColor(x, y);
      const uint8_t* p = &page.GetPixels()[(size_t(y) * page.GetWidth() + x) * 3];
      differing +=
          std::abs(ours.red() - p[0]) > 48 || std::abs(ours.green() - p[1]) > 48 || std::abs(ours.blue() - p[2]) > 48;
      ++total;
    }
  return total ? double(differing) / total : 1.0;
}

// Every item that draws something, painted over the bare page as the view
// paints it, gives the page's own drawing with its annotations (text under a
// highlight stays readable).
TEST_F(AnnotationViewItemTest, CachedImagesShowWhatThePageDraws) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  MUZ::DAL::Rendering::PageImage page, bare;
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    page.Render(*s.document->GetDALDocument()->GetPage(1), 72, MUZ::DAL::Rendering::PageImage::RGB, nullptr, true);
    bare.Render(*s.document->GetDALDocument()->GetPage(1), 72, MUZ::DAL::Rendering::PageImage::RGB, nullptr, false);
  }
  int drawn = 0;
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems()) {
    const QImage& normal = item->GetBackgroundImages()[0];
    if (normal.isNull())
      continue;
    SCOPED_TRACE(item->GetAnnotation()->GetType());
    EXPECT_EQ(normal.size(),
              Vyk::AnnotationViewItem::CappedImageSize(item->GetImageRect().width(), item->GetImageRect().height()));
    EXPECT_EQ(normal.format(), QImage::Format_RGBA8888);
    bool ink = false;
    for (int y = 0; y < normal.height() && !ink; ++y)
      for (int x = 0; x < normal.width() && !ink; ++x)
        ink = normal.pixelColor(x, y).alpha() > 0;
    // Pictures of a few pixels (024's sticky note has a 3-point rectangle
    // while its icon is drawn at full size) are not compared.
    if (!ink || normal.width() < 8 || normal.height() < 8)
      continue;
    ++drawn;
    EXPECT_LT(DifferingShare(item, bare, page), 0.05);
  }
  EXPECT_GT(drawn, 0);
}

// The box of the pixels within an area where two pictures of the page
// differ by more than 48 in a channel.
QRect ChangedArea(const QImage& a, const QImage& b, const QRect& within) {
  QRect changed;
  const QRect area = within.intersected(QRect(0, 0, std::min(a.width(), b.width()), std::min(a.height(), b.height())));
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      if (std::abs(p.red() - q.red()) > 48 || std::abs(p.green() - q.green()) > 48 ||
          std::abs(p.blue() - q.blue()) > 48)
        changed |= QRect(x, y, 1, 1);
    }
  return changed;
}

QImage PageImageToQImage(const MUZ::DAL::Rendering::PageImage& image) {
  return QImage(reinterpret_cast<const uchar*>(image.GetPixels().data()), int(image.GetWidth()), int(image.GetHeight()),
                int(image.GetWidth()) * 3, QImage::Format_RGB888)
      .convertToFormat(QImage::Format_RGB32);
}

// The item, painted over the bare page as the view paints it, marks the page
// where and as the page's own drawing of the annotation does (the page's
// other annotations lying well away from it), and stays
// within its bounds (the view repaints an item only there: a picture beyond
// them would be cut off, or left behind when it changes). An annotation the
// library cannot draw leaves the item drawing nothing.
void ExpectPaintedWhereThePageDraws(EditingSession& s, Vyk::AnnotationViewItem* item) {
  item->UpdateBackgroundImages();
  ASSERT_FALSE(item->GetBackgroundImages()[0].isNull());
  MUZ::DAL::Rendering::PageImage drawn, bare;
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    const quint32 pageNo = item->GetPageNo();
    drawn.Render(*s.document->GetDALDocument()->GetPage(pageNo), 72, MUZ::DAL::Rendering::PageImage::RGB, nullptr,
                 true);
    bare.Render(*s.document->GetDALDocument()->GetPage(pageNo), 72, MUZ::DAL::Rendering::PageImage::RGB, nullptr,
                false);
  }
  const QImage page = PageImageToQImage(drawn), under = PageImageToQImage(bare);
  QImage view = under;
  {
    QPainter painter(&view);
    QStyleOptionGraphicsItem option;
    painter.translate(item->pos());
    item->paint(&painter, &option, nullptr);
  }
  EXPECT_TRUE(item->boundingRect().contains(item->GetImageRect()));
  // Around the annotation's Rect and where its picture lies, clear of the
  // page's other annotations.
  const QRect near = (item->mapRectToParent(item->GetImageRect()) | item->mapRectToParent(item->GetRect()))
                         .toAlignedRect()
                         .adjusted(-20, -20, 20, 20);
  const QRect marked = ChangedArea(page, under, near);
  const QRect painted = ChangedArea(view, under, near);
  if (marked.isEmpty()) {
    EXPECT_TRUE(painted.isEmpty());
    return;
  }
  EXPECT_LE(std::abs(painted.left() - marked.left()), 2);
  EXPECT_LE(std::abs(painted.top() - marked.top()), 2);
  EXPECT_LE(std::abs(painted.right() - marked.right()), 2);
  EXPECT_LE(std::abs(painted.bottom() - marked.bottom()), 2);
  EXPECT_LT(DifferingShare(item, bare, drawn), 0.05);
}

// Each text markup kind, placed over words through the page, and stored
// without a look of its own and with a Rect away from its QuadPoints (as
// real files have it: the mark is drawn on the quadrilaterals): its item,
// painted over the bare page as the view paints it, marks the page where
// and as the page's own drawing does. A picture stretched onto the item's
// rectangle would land on the Rect instead; a highlight's band laid over
// its words rather than multiplied with them would bury them.
TEST_F(AnnotationViewItemTest, TextMarkupItemsShowWhatThePageDraws) {
  const struct {
    const char* name;
    Vyk::AnnotationType type;
  } kinds[] = {{"Highlight", Vyk::ANNOTATION_HIGHLIGHT},
               {"Underline", Vyk::ANNOTATION_UNDERLINE},
               {"Squiggly", Vyk::ANNOTATION_SQUIGGLY},
               {"StrikeOut", Vyk::ANNOTATION_STRIKEOUT}};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto& kind : kinds)
    for (const bool stored : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (stored ? ", stored" : ", placed"));
      QString path = AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf");
      if (stored) {
        const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                               "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                               "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >> "
                               "endobj\n4 0 obj << /Type /Annot /Subtype /" +
                               QByteArray(kind.name) +
                               " /C [1 0 0] /F 4 /QuadPoints [100 700 300 700 100 680 300 680]"
                               " /Rect [400 300 500 250] >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
        path = AppTest::RepairedPdf(dir.path(), pdf, QString(kind.name) + ".pdf");
        ASSERT_FALSE(path.isEmpty()) << "qpdf could not repair the fixture";
      }
      EditingSession s(path);
      s.ShowPages(1);
      Vyk::AnnotationViewItem* item = FirstOfType(s, kind.type);
      if (!stored) {
        ASSERT_FALSE(item);
        const Vyk::PdfPagePtr page = s.document->GetPdfPage(1);
        ASSERT_TRUE(page);
        // "The Crazy Ones", in page points (y downwards).
        const Vyk::RectAUS words = Vyk::RectAUS::Make(70, 74, 102, 9);
        Vyk::AnnotationPtr markup;
        switch (kind.type) {
        case Vyk::ANNOTATION_HIGHLIGHT: markup = page->AddHighlightAnnotation(words, nullptr); break;
        case Vyk::ANNOTATION_UNDERLINE: markup = page->AddUnderlineAnnotation(words, nullptr); break;
        case Vyk::ANNOTATION_SQUIGGLY: markup = page->AddSquigglyAnnotation(words, nullptr); break;
        default: markup = page->AddStrikeOutAnnotation(words, nullptr); break;
        }
        ASSERT_TRUE(markup);
        item = s.controller->AddAnnotationViewItem(markup, -1);
      }
      ASSERT_TRUE(item);
      ExpectPaintedWhereThePageDraws(s, item);
    }
}

// A file attachment stored without a look of its own, on a Rect of a few
// points, and one placed through the page: the item shows the icon where the
// page draws it.
TEST_F(AnnotationViewItemTest, AnAttachmentsIconIsShownWhereThePageDrawsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >> endobj\n"
                         "4 0 obj << /Type /Annot /Subtype /FileAttachment /Name /PushPin /C [0 0 1] /F 4"
                         " /Rect [100 700 103 703] /FS << /Type /Filespec /F (a.txt) /EF << /F 5 0 R >> >> >> endobj\n"
                         "5 0 obj << /Type /EmbeddedFile /Length 5 >> stream\nhello\nendstream endobj\n"
                         "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString path = AppTest::RepairedPdf(dir.path(), pdf, "attached.pdf");
  ASSERT_FALSE(path.isEmpty()) << "qpdf could not repair the fixture";
  EditingSession s(path);
  s.ShowPages(1);
  Vyk::AnnotationViewItem* item = FirstOfType(s, Vyk::ANNOTATION_FILE_ATTACHMENT);
  ASSERT_TRUE(item);
  ExpectPaintedWhereThePageDraws(s, item);
}

// A link whose look is a red frame: the item shows it where the page draws
// it.
TEST_F(AnnotationViewItemTest, ALinksLookIsShownWhereThePageDrawsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >> endobj\n"
                         "4 0 obj << /Type /Annot /Subtype /Link /Border [0 0 0] /F 4 /AP << /N 5 0 R >>"
                         " /Rect [100 600 200 650] /A << /S /URI /URI (https://example.org/) >> >> endobj\n"
                         "5 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 100 50] /Length 44 >> stream\n"
                         "1 0 0 RG 4 w 2 2 96 46 re S\nendstream endobj\n"
                         "trailer << /Root 1 0 R >>\n%%EOF\n";
  const QString path = AppTest::RepairedPdf(dir.path(), pdf, "link.pdf");
  ASSERT_FALSE(path.isEmpty()) << "qpdf could not repair the fixture";
  EditingSession s(path);
  s.ShowPages(1);
  Vyk::AnnotationViewItem* item = FirstOfType(s, Vyk::ANNOTATION_LINK);
  ASSERT_TRUE(item);
  ExpectPaintedWhereThePageDraws(s, item);
}

// A caret and a free text placed through the page: each item shows its
// look where the page draws it.
TEST_F(AnnotationViewItemTest, PlacedCaretsAndFreeTextsAreShownWhereThePageDrawsThem) {
  const struct {
    const char* name;
    Vyk::ANNOTATION_TYPE_FOR_ADDING tool;
    Vyk::AnnotationType type;
  } kinds[] = {{"caret", Vyk::ANNOTATION_TYPE_FOR_ADDING::Caret, Vyk::ANNOTATION_CARET},
               {"free text", Vyk::ANNOTATION_TYPE_FOR_ADDING::FreeText, Vyk::ANNOTATION_FREE_TEXT}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
    s.ShowPages(1);
    const Vyk::PdfPagePtr page = s.document->GetPdfPage(1);
    ASSERT_TRUE(page);
    const Vyk::AnnotationPtr added = page->AddAnnotation(Vyk::RectAUS::Make(300, 300, 40, 30), kind.tool, nullptr);
    ASSERT_TRUE(added);
    ASSERT_EQ(added->GetType(), kind.type);
    Vyk::AnnotationViewItem* item = s.controller->AddAnnotationViewItem(added, -1);
    ASSERT_TRUE(item);
    ExpectPaintedWhereThePageDraws(s, item);
  }
}

// A sticky note whose Rect is a few points wide while the page draws its
// icon at full size: the item shows the icon where the page draws it.
TEST_F(AnnotationViewItemTest, ANotesIconIsShownWhereThePageDrawsIt) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* item = FirstOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(item);
  ASSERT_LT(item->GetRect().width(), 5);
  ExpectPaintedWhereThePageDraws(s, item);
}

TEST_F(AnnotationViewItemTest, ClicksDragsAndTheirThresholds) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* item = FirstOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  if (!item)
    item = s.controller->GetViewItems().first();
  ASSERT_TRUE(item->GetPrediction());
  QSignalSpy clicked(item, &Vyk::AnnotationViewItem::Clicked);
  QSignalSpy moved(item, &Vyk::AnnotationViewItem::ItemMoved);
  QSignalSpy activated(item, &Vyk::AnnotationViewItem::AnnotationActivated);
  const QPointF centre = item->mapToScene(item->GetRect().center());

  struct Case {
    const char* name;
    QPointF release;
    Qt::MouseButton button;
    int clicks;
    int moves;
  } cases[] = {
      {"still", QPointF(0, 0), Qt::LeftButton, 1, 0},
      {"half a pixel", QPointF(0.5, 0), Qt::LeftButton, 1, 0},
      {"right button", QPointF(0, 0), Qt::RightButton, 0, 0},
      {"drag", QPointF(30, 20), Qt::LeftButton, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicked.clear();
    moved.clear();
    SendMouse(s.scene, item, QEvent::GraphicsSceneMousePress, centre, c.button);
    EXPECT_EQ(item->GetState(), Vyk::AnnotationViewItem::Pressed);
    if (!c.release.isNull())
      SendMouse(s.scene, item, QEvent::GraphicsSceneMouseMove, centre + c.release, c.button);
    SendMouse(s.scene, item, QEvent::GraphicsSceneMouseRelease, centre + c.release, c.button);
    EXPECT_EQ(item->GetState(), Vyk::AnnotationViewItem::Normal);
    EXPECT_EQ(clicked.count(), c.clicks);
    EXPECT_EQ(moved.count(), c.moves);
  }
  EXPECT_EQ(activated.count(), 4);
  // The drag became one undoable move of the annotation, by the pointer's
  // distance in points (one point one pixel here).
  ASSERT_EQ(moved.count(), 1);
  const Vyk::OffsetAUS offset = moved.first().at(2).value<Vyk::OffsetAUS>();
  EXPECT_DOUBLE_EQ(offset.dx, 30);
  EXPECT_DOUBLE_EQ(offset.dy, 20);
  EXPECT_EQ(CommandCount(s.stack), 1);
  EXPECT_NEAR(item->pos().x(), centre.x() - item->GetRect().width() / 2 + 30, 0.01);

  // A drag far beyond the page stops at its edge.
  moved.clear();
  const QPointF from = item->mapToScene(item->GetRect().center());
  SendMouse(s.scene, item, QEvent::GraphicsSceneMousePress, from);
  SendMouse(s.scene, item, QEvent::GraphicsSceneMouseMove, from + QPointF(-5000, -5000));
  EXPECT_TRUE(item->GetPrediction()->isVisible());
  SendMouse(s.scene, item, QEvent::GraphicsSceneMouseRelease, from + QPointF(-5000, -5000));
  EXPECT_FALSE(item->GetPrediction()->isVisible());
  ASSERT_EQ(moved.count(), 1);
  EXPECT_NEAR(item->pos().x(), s.pageItems[0]->boundingRect().left(), 0.01);
  EXPECT_NEAR(item->pos().y(), s.pageItems[0]->boundingRect().top(), 0.01);
  s.stack.Undo();
  EXPECT_NEAR(item->mapToScene(item->GetRect().center()).x(), from.x(), 0.01);
}

TEST_F(AnnotationViewItemTest, PlacingToolsLetPressesThroughAndTheDeleteToolMarksTheItem) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  AppTest::FakeDocView view;
  Vyk::AnnotationViewItem* item = s.controller->GetViewItems().first();
  item->SetView(&view);
  QSignalSpy activated(item, &Vyk::AnnotationViewItem::AnnotationActivated);
  const QPointF centre = item->mapToScene(item->GetRect().center());
  struct Case {
    int mode, selectionKind, tool;
    bool toPage;
  } cases[] = {{3, 0, 2, true}, {3, 0, 10, true}, {1, 1, 0, true}, {1, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.tool));
    view.mode.mode = c.mode;
    view.mode.selectionKind = c.selectionKind;
    view.mode.tool = c.tool;
    activated.clear();
    EXPECT_EQ(item->PressesGoToPage(), c.toPage);
    SendMouse(s.scene, item, QEvent::GraphicsSceneMousePress, centre);
    SendMouse(s.scene, item, QEvent::GraphicsSceneMouseRelease, centre);
    EXPECT_EQ(activated.count(), c.toPage ? 0 : 1);
  }
  // Delete tool: red frame while hovered, even unselected.
  view.mode = Vyk::InteractionMode();
  view.mode.mode = 3;
  view.mode.tool = 11;
  item->SetSelected(false);
  EXPECT_EQ(item->GetFrameColor(), QColor(Qt::transparent));
  SendHover(s.scene, item, QEvent::GraphicsSceneHoverEnter);
  EXPECT_TRUE(item->IsDeleteHovered());
  EXPECT_EQ(item->GetFrameColor(), QColor(Qt::red));
  SendHover(s.scene, item, QEvent::GraphicsSceneHoverLeave);
  EXPECT_FALSE(item->IsDeleteHovered());
  item->SetSelected(true);
  EXPECT_EQ(item->GetFrameColor(), QColor(Qt::blue));
}

// The delete tool's press reaches the item, and its click deletes the
// annotation in one undoable step; a drag under it deletes nothing.
TEST_F(AnnotationViewItemTest, TheDeleteToolsClickDeletesTheAnnotationUndoably) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  AppTest::FakeDocView view;
  view.mode.mode = 3;
  view.mode.tool = 11;
  const int count = s.controller->GetViewItems().size();
  ASSERT_GT(count, 1);
  Vyk::AnnotationViewItem* item = s.controller->GetViewItems().first();
  const Vyk::AnnotationInfo key = item->GetAnnotation()->GetAnnotationInfo();
  item->SetView(&view);
  QSignalSpy activated(item, &Vyk::AnnotationViewItem::AnnotationActivated);
  EXPECT_FALSE(item->PressesGoToPage());
  const QPointF centre = item->mapToScene(item->GetRect().center());
  SendMouse(s.scene, item, QEvent::GraphicsSceneMousePress, centre);
  SendMouse(s.scene, item, QEvent::GraphicsSceneMouseMove, centre + QPointF(30, 0));
  SendMouse(s.scene, item, QEvent::GraphicsSceneMouseRelease, centre + QPointF(30, 0));
  EXPECT_EQ(activated.count(), 1);
  ASSERT_EQ(s.controller->GetViewItems().size(), count) << "a drag deletes nothing";
  SendMouse(s.scene, item, QEvent::GraphicsSceneMousePress, centre);
  SendMouse(s.scene, item, QEvent::GraphicsSceneMouseRelease, centre);
  ASSERT_EQ(s.controller->GetViewItems().size(), count - 1);
  for (Vyk::AnnotationViewItem* left : s.controller->GetViewItems())
    EXPECT_NE(left->GetAnnotation()->GetAnnotationInfo(), key);
  s.stack.Undo();
  ASSERT_EQ(s.controller->GetViewItems().size(), count);
}

TEST_F(AnnotationViewItemTest, ToolTipsCarryDocumentTextAsPlainText) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* item = s.controller->GetViewItems().first();
  QSignalSpy shown(item, &Vyk::AnnotationViewItem::ShowAnnotationToolTip);
  QSignalSpy hidden(item, &Vyk::AnnotationViewItem::HideAnnotationToolTip);
  const QString hostile = "<img src=file:///etc/passwd><b>bold</b>";
  item->GetAnnotation()->SetAnnotationContent(hostile);
  SendHover(s.scene, item, QEvent::GraphicsSceneHoverEnter);
  EXPECT_EQ(item->GetState(), Vyk::AnnotationViewItem::Hovered);
  ASSERT_EQ(shown.count(), 1);
  const Vyk::AnnotationToolTipData data = shown.first().at(0).value<Vyk::AnnotationToolTipData>();
  EXPECT_EQ(data.content, hostile);
  EXPECT_EQ(data.title, item->GetAnnotation()->GetTitle());
  Vyk::AnnotationTooltipDisplay display;
  display.SetData(data);
  EXPECT_EQ(display.GetContentLabel()->text(), hostile);
  for (QLabel* label : {static_cast<QLabel*>(display.GetContentLabel()), static_cast<QLabel*>(display.GetAuthorLabel()),
                        static_cast<QLabel*>(display.GetDateLabel())})
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
  SendHover(s.scene, item, QEvent::GraphicsSceneHoverLeave);
  EXPECT_EQ(hidden.count(), 1);
  // Without content nothing is shown, but leaving still hides.
  item->GetAnnotation()->SetAnnotationContent(QString());
  shown.clear();
  SendHover(s.scene, item, QEvent::GraphicsSceneHoverEnter);
  SendHover(s.scene, item, QEvent::GraphicsSceneHoverLeave);
  EXPECT_EQ(shown.count(), 0);
  EXPECT_EQ(hidden.count(), 2);
}

TEST_F(AnnotationViewItemTest, ImageSizesStayBoundedAtAnyZoom) {
  struct Case {
    double w, h;
    QSize expected;
  } cases[] = {
      {100, 50, QSize(100, 50)}, {99.2, 49.7, QSize(100, 50)},
      {0.2, 0.2, QSize(1, 1)},   {1e6, 1, QSize(65536, 1)},
      {-1, 5, QSize()},          {NAN, 5, QSize()},
      {INFINITY, 5, QSize()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Vyk::AnnotationViewItem::CappedImageSize(c.w, c.h), c.expected) << c.w << " x " << c.h;
  // A full page at 400% and beyond: fewer pixels, same shape.
  for (double zoom : {4.0, 16.0, 64.0}) {
    const QSize size = Vyk::AnnotationViewItem::CappedImageSize(612 * zoom * 4 / 3, 792 * zoom * 4 / 3);
    EXPECT_LE(qint64(size.width()) * size.height(), Vyk::AnnotationViewItem::kMaxImagePixels);
    EXPECT_NEAR(double(size.width()) / size.height(), 612.0 / 792, 0.01);
  }
  // The item at a huge zoom renders within the cap.
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  s.pageItems[0]->setScale(400);
  Vyk::AnnotationViewItem* item = s.controller->GetViewItems().first();
  item->UpdateBackgroundImages();
  const QImage& image = item->GetBackgroundImages()[0];
  EXPECT_LE(qint64(image.width()) * image.height(), Vyk::AnnotationViewItem::kMaxImagePixels);
  item->ClearCachedImages();
  EXPECT_TRUE(item->GetBackgroundImages()[0].isNull());
}

struct ViewItemDebugLines {
  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }
  static void Keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg)
      Lines() << text;
  }
  QtMessageHandler previous;
  ViewItemDebugLines() : previous(qInstallMessageHandler(&ViewItemDebugLines::Keep)) { Lines().clear(); }
  ~ViewItemDebugLines() { qInstallMessageHandler(previous); }
};

// The review-status slots write the state they name into the document; the
// menu-ticking slots change nothing; a selection request only writes its
// developer message.
TEST_F(AnnotationViewItemTest, StatusSlotsWriteTheirReviewState) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* item = FirstOfType(s, Vyk::ANNOTATION_INK);
  ASSERT_NE(item, nullptr);
  const Vyk::AnnotationPtr annotation = item->GetAnnotation();
  struct Case {
    void (Vyk::AnnotationViewItem::*slot)();
    Vyk::AnnotationReviewState state;
  } cases[] = {{&Vyk::AnnotationViewItem::SetStatusAccept, Vyk::REVIEW_ACCEPTED},
               {&Vyk::AnnotationViewItem::SetStatusRejected, Vyk::REVIEW_REJECTED},
               {&Vyk::AnnotationViewItem::SetStatusCancelled, Vyk::REVIEW_CANCELLED},
               {&Vyk::AnnotationViewItem::SetStatusCompleted, Vyk::REVIEW_COMPLETED},
               {&Vyk::AnnotationViewItem::SetStatusNone, Vyk::REVIEW_NONE}};
  for (const Case& c : cases) {
    (item->*c.slot)();
    EXPECT_EQ(annotation->GetReviewState(), c.state) << int(c.state);
  }
  (item->*cases[0].slot)();
  const Vyk::AnnotationMarkedState marked = annotation->GetMarkedState();
  item->SetReviewState(Vyk::REVIEW_REJECTED);
  item->SetMarkedState(marked == Vyk::MARKED_MARKED ? Vyk::MARKED_UNMARKED : Vyk::MARKED_MARKED);
  EXPECT_EQ(annotation->GetReviewState(), Vyk::REVIEW_ACCEPTED);
  EXPECT_EQ(annotation->GetMarkedState(), marked);
  ViewItemDebugLines lines;
  const QPointF at = item->pos();
  item->OnSelectionRequested();
  EXPECT_TRUE(ViewItemDebugLines::Lines().isEmpty()) << "no debug line";
  EXPECT_EQ(item->pos(), at);
  EXPECT_FALSE(item->IsSelected());
}

// The list conversions map each point as the single-point conversions do,
// on a zoomed page, and go back to where they started.
TEST_F(AnnotationViewItemTest, ListConversionsMapEveryPointAsTheSinglePointOnes) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  s.pageItems[0]->setScale(2.5);
  Vyk::AnnotationViewItem* item = FirstOfType(s, Vyk::ANNOTATION_INK);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->pos(), QPointF());
  const QVector<Vyk::PointAUS> points{Vyk::PointAUS(10, 20), Vyk::PointAUS(300.5, 40.25), Vyk::PointAUS(-3, 700)};
  const QPolygonF polygon = item->MapPolygonFromUserSpace(points);
  ASSERT_EQ(polygon.size(), points.size());
  for (int i = 0; i < points.size(); ++i)
    EXPECT_EQ(polygon[i], item->MapFromUserSpace(points[i])) << i;
  EXPECT_TRUE(item->MapPolygonFromUserSpace({}).isEmpty());
  const QLineF line = item->MapSegmentFromUserSpace(Vyk::SegmentAUS(points[0], points[1]));
  EXPECT_EQ(line.p1(), item->MapFromUserSpace(points[0]));
  EXPECT_EQ(line.p2(), item->MapFromUserSpace(points[1]));
  const QVector<Vyk::PointAUS> back = item->MapPointsToUserSpace(QVector<QPointF>(polygon.begin(), polygon.end()));
  ASSERT_EQ(back.size(), points.size());
  for (int i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(back[i].x, points[i].x, 1e-9) << i;
    EXPECT_NEAR(back[i].y, points[i].y, 1e-9) << i;
  }
  const QPointF at = item->pos();
  QVector<QPointF> stroke{at, at + QPointF(4, -2)};
  item->MakeRelativeToPos(stroke);
  EXPECT_EQ(stroke, (QVector<QPointF>{QPointF(0, 0), QPointF(4, -2)}));
  QVector<QVector<QPointF>> strokes{{at + QPointF(1, 1)}, {}, {at, at - QPointF(5, 5)}};
  item->MakeRelativeToPos(strokes);
  EXPECT_EQ(strokes, (QVector<QVector<QPointF>>{{QPointF(1, 1)}, {}, {QPointF(0, 0), QPointF(-5, -5)}}));
}

TEST(AnnotationViewItemResize, HandleStepsKeepTheAspectAndTheMinimum) {
  struct Case {
    const char* name;
    QRectF start;
    int corner;
    QPointF pointer;
    QRectF expected;
  } cases[] = {
      {"bottom-right grows, smaller factor wins", QRectF(0, 0, 40, 20), 2, QPointF(50, 120), QRectF(0, 0, 50, 25)},
      {"top-left shrinks towards bottom-right", QRectF(0, 0, 40, 20), 0, QPointF(10, 5), QRectF(10, 5, 30, 15)},
      {"top-right keeps bottom-left", QRectF(10, 10, 40, 20), 1, QPointF(90, -100), QRectF(10, -10, 80, 40)},
      {"bottom-left keeps top-right", QRectF(10, 10, 40, 20), 3, QPointF(-30, 200), QRectF(-30, 10, 80, 40)},
      {"tall one below the minimum", QRectF(0, 0, 10, 40), 2, QPointF(1, 1), QRectF(0, 0, 12, 48)},
      {"wide one below the minimum", QRectF(0, 0, 40, 10), 2, QPointF(1, 1), QRectF(0, 0, 48, 12)},
      {"across the fixed corner", QRectF(0, 0, 40, 20), 2, QPointF(-100, -100), QRectF(0, 0, 24, 12)},
      {"no handle", QRectF(0, 0, 40, 20), 5, QPointF(100, 100), QRectF(0, 0, 40, 20)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Vyk::AnnotationViewItem::ResizedRect(c.start, c.corner, c.pointer, QPointF(), 12), c.expected) << c.name;
}

TEST_F(AnnotationViewItemTest, AHandleDragResizesTheAnnotationInOneUndoableStep) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* ink = FirstOfType(s, Vyk::ANNOTATION_INK);
  ASSERT_TRUE(ink);
  ASSERT_TRUE(ink->IsResizable());
  // Handles only on a selected item.
  const QPointF corner = ink->mapToScene(ink->GetRect().bottomRight());
  EXPECT_EQ(ink->HandleAt(ink->GetRect().bottomRight()), -1);
  ink->SetSelected(true);
  EXPECT_EQ(ink->HandleAt(ink->GetRect().bottomRight()), 2);
  EXPECT_EQ(ink->HandleAt(ink->GetRect().center()), -1);
  const Vyk::RectAUS before = ink->GetAnnotation()->GetBoundingRect();
  QSignalSpy resized(ink, &Vyk::AnnotationViewItem::BoundingRectChanged);
  SendMouse(s.scene, ink, QEvent::GraphicsSceneMousePress, corner);
  SendMouse(s.scene, ink, QEvent::GraphicsSceneMouseMove, corner + QPointF(before.width, before.height));
  // Nothing changes before the release.
  EXPECT_EQ(ink->GetAnnotation()->GetBoundingRect(), before);
  SendMouse(s.scene, ink, QEvent::GraphicsSceneMouseRelease, corner + QPointF(before.width, before.height));
  ASSERT_EQ(resized.count(), 1);
  const Vyk::RectAUS asked = resized.first().at(2).value<Vyk::RectAUS>();
  EXPECT_NEAR(asked.x, before.x, 0.01);
  EXPECT_NEAR(asked.width, 2 * before.width, 0.01);
  EXPECT_NEAR(asked.height, 2 * before.height, 0.01);
  EXPECT_EQ(CommandCount(s.stack), 1);
  const Vyk::RectAUS after = ink->GetAnnotation()->GetBoundingRect();
  EXPECT_GT(after.width, 1.5 * before.width);
  EXPECT_NEAR(ink->GetPageRect().width, after.width, 0.01);
  s.stack.Undo();
  for (const Vyk::AnnotationPtr& a : QVector<Vyk::AnnotationPtr>(*s.document->GetPdfPage(1)->GetAnnotations(nullptr)))
    if (a->GetType() == Vyk::ANNOTATION_INK) {
      EXPECT_NEAR(a->GetBoundingRect().width, before.width, 0.01);
    }
}

TEST(StampTypes, NamesAndCodesMapExactly) {
  EXPECT_EQ(Vyk::StampTypeOfName("Approved"), Vyk::STAMP_APPROVED);
  EXPECT_EQ(Vyk::StampTypeOfName("SHWitness"), Vyk::STAMP_SH_WITNESS);
  EXPECT_EQ(Vyk::StampTypeOfName("approved"), Vyk::STAMP_OTHER);
  EXPECT_EQ(Vyk::StampTypeOfName("../x"), Vyk::STAMP_OTHER);
  EXPECT_EQ(Vyk::StampTypeOfName(nullptr), Vyk::STAMP_OTHER);
  EXPECT_STREQ(Vyk::StampNameOfType(13), "TopSecret");
  EXPECT_EQ(Vyk::StampNameOfType(31), nullptr);
  EXPECT_EQ(Vyk::StampNameOfType(99), nullptr);
  EXPECT_EQ(Vyk::StampNameOfType(-1), nullptr);
  for (const Vyk::StampTypeName& entry : Vyk::GetStampTypeNames())
    EXPECT_EQ(Vyk::StampTypeOfName(entry.name), entry.value);
}

// An open note is framed in its annotation's colour: recoloured from the
// panel, and undone, the window beside the item is drawn again too.
TEST_F(AnnotationViewItemTest, AnOpenNotesFrameFollowsTheRecolouredAnnotation) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* note = FirstOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(note);
  SendMouse(s.scene, note, QEvent::GraphicsSceneMouseDoubleClick, note->mapToScene(note->GetRect().center()));
  Vyk::PopUpAnnotationViewItem* popUp = Vyk::PopUpAnnotationViewItem::Find(note->GetPageItem(), note->GetAnnotation());
  ASSERT_TRUE(popUp);
  const QRectF window = popUp->sceneBoundingRect();
  ASSERT_FALSE(window.intersects(note->sceneBoundingRect())) << "the note opens beside its item";
  QCoreApplication::processEvents();
  QSignalSpy changed(&s.scene, &QGraphicsScene::changed);
  auto redrawn = [&]() {
    QCoreApplication::processEvents();
    bool covered = false;
    for (const QList<QVariant>& call : changed)
      for (const QRectF& r : call[0].value<QList<QRectF>>())
        covered = covered || r.contains(window.center());
    changed.clear();
    return covered;
  };
  s.controller->SelectItems({note});
  redrawn();
  s.controller->OnColorChangedInView(false, QColor(255, 0, 0));
  ASSERT_EQ(CommandCount(s.stack), 1);
  EXPECT_TRUE(redrawn()) << "recoloured";
  s.stack.Undo();
  EXPECT_TRUE(redrawn()) << "undone";
}

// OK and Cancel close the note, and the keyboard leaves its text box with
// it: the window's keys (undo among them) reach the view again, not a box
// that is no longer shown.
TEST_F(AnnotationViewItemTest, AClosedNoteLeavesTheKeyboardToTheView) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  QGraphicsView view(&s.scene);
  view.show();
  QApplication::setActiveWindow(&view);
  view.setFocus();
  Vyk::AnnotationViewItem* note = FirstOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(note);
  const QPointF centre = note->mapToScene(note->GetRect().center());
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "OK" : "Cancel");
    SendMouse(s.scene, note, QEvent::GraphicsSceneMouseDoubleClick, centre);
    Vyk::PopUpAnnotationViewItem* popUp =
        Vyk::PopUpAnnotationViewItem::Find(note->GetPageItem(), note->GetAnnotation());
    ASSERT_TRUE(popUp);
    ASSERT_TRUE(popUp->isVisible());
    QTextEdit* box = AppTest::TextBox(popUp->GetEditor());
    box->setFocus();
    ASSERT_TRUE(box->hasFocus()) << "the box takes the keys while the note is open";
    ASSERT_TRUE(s.scene.focusItem());
    box->insertPlainText(accept ? " typed" : " thrown away");
    (accept ? AppTest::AcceptButton(popUp->GetEditor()) : AppTest::CancelButton(popUp->GetEditor()))->click();
    EXPECT_FALSE(popUp->isVisible());
    EXPECT_FALSE(box->hasFocus());
    EXPECT_FALSE(s.scene.focusItem());
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(box));
  }
  EXPECT_EQ(CommandCount(s.stack), 1) << "OK wrote the typed text, Cancel nothing";
}

// A double click opens the note beside the annotation; OK writes the typed
// text as one undoable step and closes the window, Cancel puts the stored
// text back; markup typed in is kept as text.
TEST_F(AnnotationViewItemTest, PopUpNotesSendTheirTextAsOneUndoableStep) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* note = FirstOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(note);
  const QString stored = note->GetAnnotation()->GetAnnotationContent();
  const QPointF centre = note->mapToScene(note->GetRect().center());
  SendMouse(s.scene, note, QEvent::GraphicsSceneMouseDoubleClick, centre);
  Vyk::PopUpAnnotationViewItem* popUp = Vyk::PopUpAnnotationViewItem::Find(note->GetPageItem(), note->GetAnnotation());
  ASSERT_TRUE(popUp);
  EXPECT_TRUE(popUp->isVisible());
  EXPECT_EQ(popUp->GetRect().size(), QSizeF(255, 255));
  EXPECT_TRUE(note->GetPageItem()->boundingRect().contains(popUp->mapRectToParent(popUp->GetRect())));
  EXPECT_EQ(popUp->GetEditor()->GetContentText(), stored);

  // Cancel: nothing written, the stored text is back.
  popUp->GetEditor()->SetContentText("thrown away");
  AppTest::CancelButton(popUp->GetEditor())->click();
  EXPECT_FALSE(popUp->isVisible());
  EXPECT_EQ(CommandCount(s.stack), 0);
  EXPECT_EQ(popUp->GetEditor()->GetContentText(), stored);

  // Opening again reuses the window.
  SendMouse(s.scene, note, QEvent::GraphicsSceneMouseDoubleClick, centre);
  EXPECT_EQ(Vyk::PopUpAnnotationViewItem::Find(note->GetPageItem(), note->GetAnnotation()), popUp);
  EXPECT_TRUE(popUp->isVisible());
  // OK without a change still tells the controller, with no text to write.
  {
    int told = 0, entries = -1;
    const QMetaObject::Connection c = QObject::connect(
        popUp, &Vyk::AnnotationViewItem::SaveContent,
        [&](Vyk::AnnotationViewItem*, QMap<Vyk::AnnotationInfo, QPair<QString, QString>> changes) {
          ++told;
          entries = changes.size();
        });
    AppTest::AcceptButton(popUp->GetEditor())->click();
    QObject::disconnect(c);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(CommandCount(s.stack), 0);
    SendMouse(s.scene, note, QEvent::GraphicsSceneMouseDoubleClick, centre);
    EXPECT_TRUE(popUp->isVisible());
  }
  QSignalSpy saved(popUp, &Vyk::AnnotationViewItem::SaveContent);
  const QString typed = "<img src=file:///etc/passwd> first line\nsecond";
  popUp->GetEditor()->SetContentText(typed);
  AppTest::AcceptButton(popUp->GetEditor())->click();
  ASSERT_EQ(saved.count(), 1);
  EXPECT_EQ(CommandCount(s.stack), 1);
  EXPECT_EQ(note->GetAnnotation()->GetAnnotationContent(), typed);
  EXPECT_FALSE(popUp->isVisible());
  // The pop-up annotation the step made keeps the window's place.
  {
    const Vyk::PopUpAnnotationPtr made = note->GetAnnotation()->GetPopUpAnnotation();
    ASSERT_TRUE(made);
    const Vyk::RectAUS kept = made->GetBoundingRect(), window = popUp->GetPageRect();
    EXPECT_NEAR(kept.x, window.x, 1e-3);
    EXPECT_NEAR(kept.y, window.y, 1e-3);
    EXPECT_NEAR(kept.width, window.width, 1e-3);
    EXPECT_NEAR(kept.height, window.height, 1e-3);
  }
  // Undo and redo put back document states: the page's models are read anew.
  const auto noteContent = [&s]() {
    for (const Vyk::AnnotationPtr& a : QVector<Vyk::AnnotationPtr>(*s.document->GetPdfPage(1)->GetAnnotations(nullptr)))
      if (a->GetType() == Vyk::ANNOTATION_STICKY_NOTE)
        return a->GetAnnotationContent();
    return QString("no note");
  };
  s.stack.Undo();
  EXPECT_EQ(noteContent(), stored);
  s.stack.Redo();
  EXPECT_EQ(noteContent(), typed);
  const QString path = s.Save("note.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(path));
  bool found = false;
  for (const QJsonObject& a : AppTest::QpdfAnnots(path, 1))
    found = found || a.value("/Contents").toString() == "u:" + typed;
  EXPECT_TRUE(found);

  // The left band widens the window to the left only; a press the editor
  // lets through, off the band, moves it on the page.
  const QPointF before = popUp->pos();
  popUp->Show();
  const QPointF band = popUp->mapToScene(QPointF(2, 100));
  EXPECT_EQ(popUp->GetEdgesAt(QPointF(2, 100)), 1);
  SendMouse(s.scene, popUp, QEvent::GraphicsSceneMousePress, band);
  SendMouse(s.scene, popUp, QEvent::GraphicsSceneMouseMove, band + QPointF(-20, 30));
  SendMouse(s.scene, popUp, QEvent::GraphicsSceneMouseRelease, band + QPointF(-20, 30));
  EXPECT_EQ(popUp->pos(), before + QPointF(-20, 0));
  EXPECT_EQ(popUp->GetRect().size(), QSizeF(275, 255));
  EXPECT_EQ(popUp->GetEditor()->size(), QSize(275, 255));
  const QPointF inside = popUp->mapToScene(popUp->GetRect().center());
  ASSERT_EQ(popUp->GetEdgesAt(popUp->GetRect().center()), 0);
  SendMouse(s.scene, popUp, QEvent::GraphicsSceneMousePress, inside);
  SendMouse(s.scene, popUp, QEvent::GraphicsSceneMouseMove, inside + QPointF(0, 30));
  SendMouse(s.scene, popUp, QEvent::GraphicsSceneMouseRelease, inside + QPointF(0, 30));
  EXPECT_EQ(popUp->pos(), before + QPointF(-20, 30));
  EXPECT_EQ(popUp->GetRect().size(), QSizeF(275, 255));
}

// Over the frame band the pointer shows which way the window resizes, the
// axes swapped on a quarter-turned page; a corner wins over its edges.
TEST_F(AnnotationViewItemTest, APopUpNotesFrameShowsItsResizeCursors) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* note = FirstOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(note);
  SendMouse(s.scene, note, QEvent::GraphicsSceneMouseDoubleClick, note->mapToScene(note->GetRect().center()));
  Vyk::PopUpAnnotationViewItem* popUp = Vyk::PopUpAnnotationViewItem::Find(note->GetPageItem(), note->GetAnnotation());
  ASSERT_TRUE(popUp);
  EXPECT_TRUE(popUp->acceptHoverEvents());
  const QRectF r = popUp->GetRect();
  struct Case {
    const char* where;
    QPointF at;
    Qt::CursorShape upright, turned;
  };
  const Case cases[] = {
      {"left-top", r.topLeft() + QPointF(1, 1), Qt::SizeFDiagCursor, Qt::SizeBDiagCursor},
      {"top", QPointF(r.center().x(), r.top() + 1), Qt::SizeVerCursor, Qt::SizeHorCursor},
      {"right-top", r.topRight() + QPointF(-1, 1), Qt::SizeBDiagCursor, Qt::SizeFDiagCursor},
      {"right", QPointF(r.right() - 1, r.center().y()), Qt::SizeHorCursor, Qt::SizeVerCursor},
      {"right-bottom", r.bottomRight() + QPointF(-1, -1), Qt::SizeFDiagCursor, Qt::SizeBDiagCursor},
      {"bottom", QPointF(r.center().x(), r.bottom() - 1), Qt::SizeVerCursor, Qt::SizeHorCursor},
      {"left-bottom", r.bottomLeft() + QPointF(1, -1), Qt::SizeBDiagCursor, Qt::SizeFDiagCursor},
      {"left", QPointF(r.left() + 1, r.center().y()), Qt::SizeHorCursor, Qt::SizeVerCursor},
      {"outside left", QPointF(r.left() - 3, r.center().y()), Qt::SizeHorCursor, Qt::SizeVerCursor},
      {"inside", r.center(), Qt::ArrowCursor, Qt::ArrowCursor},
  };
  QGraphicsItem* page = note->GetPageItem();
  auto hover = [&](const QPointF& at) {
    QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverMove);
    event.setPos(at);
    event.setScenePos(popUp->mapToScene(at));
    s.scene.sendEvent(popUp, &event);
    return popUp->cursor().shape();
  };
  for (const qreal turn : {0.0, 44.0, 45.0, 90.0, 180.0, 270.0, -90.0}) {
    page->setRotation(turn);
    const int degrees = ((static_cast<int>(turn) % 360) + 360) % 360;
    const bool quarter = (degrees >= 45 && degrees <= 134) || (degrees >= 225 && degrees <= 314);
    for (const Case& c : cases)
      EXPECT_EQ(hover(c.at), quarter ? c.turned : c.upright) << c.where << " at " << turn << " degrees";
  }
  page->setRotation(0);
  // The band is five screen pixels wide at any zoom.
  const qreal scale = page->scale();
  page->setScale(2 * scale);
  EXPECT_EQ(hover(QPointF(r.left() + 2.4 / scale, r.center().y())), Qt::SizeHorCursor);
  EXPECT_EQ(hover(QPointF(r.left() + 2.6 / scale, r.center().y())), Qt::ArrowCursor);
  EXPECT_NEAR(popUp->GetMargin(), 2.5 / scale, 1e-9);
  page->setScale(scale);
  EXPECT_EQ(hover(QPointF(r.left() + 2.6 / scale, r.center().y())), Qt::SizeHorCursor);
}

// Dragging the frame band resizes the window by the drag, edges opposite
// the dragged ones staying put, never below the least side; a corner changes
// both sides in one move.
TEST_F(AnnotationViewItemTest, APopUpNoteResizesByTheDraggedEdges) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* note = FirstOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(note);
  SendMouse(s.scene, note, QEvent::GraphicsSceneMouseDoubleClick, note->mapToScene(note->GetRect().center()));
  Vyk::PopUpAnnotationViewItem* popUp = Vyk::PopUpAnnotationViewItem::Find(note->GetPageItem(), note->GetAnnotation());
  ASSERT_TRUE(popUp);
  QGraphicsItem* page = note->GetPageItem();
  const qreal side = Vyk::PopUpAnnotationViewItem::kDefaultSide;
  const qreal least = Vyk::PopUpAnnotationViewItem::kMinimumSide;
  struct Case {
    const char* what;
    QPointF press;  // item coordinates
    QPointF drag;   // page-item pixels
    QRectF window;  // expected, page-item pixels, relative to the window at the press
  };
  const Case cases[] = {
      {"bottom-right corner grows", QPointF(side - 1, side - 1), QPointF(40, 30), QRectF(0, 0, side + 40, side + 30)},
      {"top-left corner shrinks", QPointF(1, 1), QPointF(30, 20), QRectF(30, 20, side - 30, side - 20)},
      {"left past the right edge", QPointF(1, 100), QPointF(side + 100, 0), QRectF(side - least, 0, least, side)},
      {"bottom past the top", QPointF(100, side - 1), QPointF(0, -side - 50), QRectF(0, 0, side, least)},
      {"right past the left edge", QPointF(side - 1, 100), QPointF(-side - 50, 0), QRectF(0, 0, least, side)},
      {"top past the bottom", QPointF(100, 1), QPointF(0, side + 80), QRectF(0, side - least, side, least)},
      {"right edge ignores up and down", QPointF(side - 1, 100), QPointF(-50, 40), QRectF(0, 0, side - 50, side)},
      {"a release within a pixel", QPointF(side - 1, side - 1), QPointF(0.6, 0.6), QRectF(0, 0, side, side)},
  };
  for (const Case& c : cases) {
    popUp->SetSize(side, side);
    const QPointF origin = popUp->pos();
    const QPointF press = popUp->mapToScene(c.press);
    const QPointF to = page->mapToScene(page->mapFromScene(press) + c.drag);
    SendMouse(s.scene, popUp, QEvent::GraphicsSceneMousePress, press);
    SendMouse(s.scene, popUp, QEvent::GraphicsSceneMouseMove, to);
    // While dragged only the outline shows the new window.
    if (c.drag.manhattanLength() > 2) {
      EXPECT_TRUE(popUp->GetPrediction()->isVisible()) << c.what;
      const QRectF outline = popUp->GetPrediction()->GetPath().boundingRect();
      EXPECT_NEAR(outline.width(), c.window.width(), 1e-6) << c.what;
      EXPECT_NEAR(outline.height(), c.window.height(), 1e-6) << c.what;
    }
    EXPECT_EQ(popUp->GetRect().size(), QSizeF(side, side)) << c.what;
    SendMouse(s.scene, popUp, QEvent::GraphicsSceneMouseRelease, to);
    EXPECT_FALSE(popUp->GetPrediction()->isVisible()) << c.what;
    const QRectF window(popUp->pos() - origin, popUp->GetRect().size());
    EXPECT_NEAR(window.left(), c.window.left(), 1e-6) << c.what;
    EXPECT_NEAR(window.top(), c.window.top(), 1e-6) << c.what;
    EXPECT_NEAR(window.width(), c.window.width(), 1e-6) << c.what;
    EXPECT_NEAR(window.height(), c.window.height(), 1e-6) << c.what;
    EXPECT_EQ(popUp->GetEditor()->size(),
              QSize(static_cast<int>(c.window.width()), static_cast<int>(c.window.height())))
        << c.what;
  }
}

// A note's window is kept in its pop-up annotation: opening a note that has
// none gives it one where the window opens (no undoable step); a move and a
// resize are one undoable step each, written to the pop-up's /Rect, never to
// the comment's; the saved file opens the window where it was left.
TEST_F(AnnotationViewItemTest, APopUpNotesPlaceIsWrittenUndoneAndReopenedWhereItWasLeft) {
  const auto onPage = [](Vyk::PdfDocument* document) {
    Vyk::AnnotationPtr note;
    for (const Vyk::AnnotationPtr& a : QVector<Vyk::AnnotationPtr>(*document->GetPdfPage(1)->GetAnnotations(nullptr)))
      if (!note && a->GetType() == Vyk::ANNOTATION_STICKY_NOTE)
        note = a;
    return note;
  };
  const auto near = [](const Vyk::RectAUS& a, const Vyk::RectAUS& b) {
    return std::fabs(a.x - b.x) < 1e-3 && std::fabs(a.y - b.y) < 1e-3 && std::fabs(a.width - b.width) < 1e-3 &&
           std::fabs(a.height - b.height) < 1e-3;
  };
  QString path;
  Vyk::RectAUS left;
  {
    EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
    s.ShowPages(1);
    Vyk::AnnotationViewItem* note = FirstOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
    ASSERT_TRUE(note);
    const Vyk::RectAUS noteRect = note->GetAnnotation()->GetBoundingRect();
    SendMouse(s.scene, note, QEvent::GraphicsSceneMouseDoubleClick, note->mapToScene(note->GetRect().center()));
    Vyk::PopUpAnnotationViewItem* popUp =
        Vyk::PopUpAnnotationViewItem::Find(note->GetPageItem(), note->GetAnnotation());
    ASSERT_TRUE(popUp);
    // Opening gives the note its pop-up annotation, off the note's corner
    // towards the page's centre, where the window shows; no step to undo.
    const Vyk::RectAUS opened = popUp->GetPageRect();
    const qreal ppp = Vyk::BasicPageItem::GetPixelsPerPoint();
    ASSERT_TRUE(onPage(s.document.get())->GetPopUpAnnotation());
    const Vyk::RectAUS computed = Vyk::AnnotationController::ComputePopUpRect(
        note->GetPageItem(), Vyk::BasicPageItem::ScreenRectToPageRect(note->mapRectToParent(note->GetRect())), 255,
        255);
    EXPECT_TRUE(near(onPage(s.document.get())->GetPopUpAnnotation()->GetBoundingRect(), computed));
    EXPECT_TRUE(near(opened, computed));
    EXPECT_EQ(CommandCount(s.stack), 0);

    const QPointF inside = popUp->mapToScene(popUp->GetRect().center());
    SendMouse(s.scene, popUp, QEvent::GraphicsSceneMousePress, inside);
    SendMouse(s.scene, popUp, QEvent::GraphicsSceneMouseMove, inside + QPointF(-20, 30));
    SendMouse(s.scene, popUp, QEvent::GraphicsSceneMouseRelease, inside + QPointF(-20, 30));
    EXPECT_EQ(CommandCount(s.stack), 1);
    const Vyk::RectAUS moved = Vyk::RectAUS::Make(opened.x - 20 / ppp, opened.y + 30 / ppp, opened.width, opened.height);
    EXPECT_TRUE(near(popUp->GetPageRect(), moved));
    ASSERT_TRUE(popUp->GetPopUpAnnotation());
    EXPECT_TRUE(near(popUp->GetPopUpAnnotation()->GetBoundingRect(), moved));

    const QPointF corner = popUp->mapToScene(popUp->GetRect().bottomRight() - QPointF(1, 1));
    SendMouse(s.scene, popUp, QEvent::GraphicsSceneMousePress, corner);
    SendMouse(s.scene, popUp, QEvent::GraphicsSceneMouseMove, corner + QPointF(40, 30));
    SendMouse(s.scene, popUp, QEvent::GraphicsSceneMouseRelease, corner + QPointF(40, 30));
    EXPECT_EQ(CommandCount(s.stack), 2);
    left = Vyk::RectAUS::Make(moved.x, moved.y, moved.width + 40 / ppp, moved.height + 30 / ppp);
    EXPECT_TRUE(near(popUp->GetPageRect(), left));
    EXPECT_TRUE(near(onPage(s.document.get())->GetPopUpAnnotation()->GetBoundingRect(), left));
    EXPECT_EQ(popUp->GetEditor()->size(), QSize(295, 285));
    EXPECT_TRUE(near(note->GetAnnotation()->GetBoundingRect(), noteRect));

    // Undo walks the window back to where it opened; the pop-up annotation
    // the opening made stays.
    s.stack.Undo();
    EXPECT_TRUE(near(popUp->GetPageRect(), moved));
    EXPECT_TRUE(near(onPage(s.document.get())->GetPopUpAnnotation()->GetBoundingRect(), moved));
    s.stack.Undo();
    EXPECT_TRUE(near(popUp->GetPageRect(), opened));
    ASSERT_TRUE(onPage(s.document.get())->GetPopUpAnnotation());
    EXPECT_TRUE(near(onPage(s.document.get())->GetPopUpAnnotation()->GetBoundingRect(), opened));
    s.stack.Redo();
    s.stack.Redo();
    EXPECT_TRUE(near(popUp->GetPageRect(), left));
    EXPECT_EQ(popUp->GetEditor()->size(), QSize(295, 285));
    path = s.Save("placed-note.pdf");
  }
  ASSERT_TRUE(AppTest::QpdfCheck(path));
  EXPECT_TRUE(AppTest::NoDanglingLinks(path));
  int popUps = 0;
  for (const QJsonObject& a : AppTest::QpdfAnnots(path, 1))
    if (a.value("/Subtype").toString() == "/Popup") {
      ++popUps;
      const QJsonArray r = a.value("/Rect").toArray();
      ASSERT_EQ(r.size(), 4);
      EXPECT_NEAR(std::fabs(r[2].toDouble() - r[0].toDouble()), left.width, 1e-3);
      EXPECT_NEAR(std::fabs(r[3].toDouble() - r[1].toDouble()), left.height, 1e-3);
      EXPECT_TRUE(a.contains("/Parent"));
    }
  EXPECT_EQ(popUps, 1);

  EditingSession again(path);
  again.ShowPages(1);
  Vyk::AnnotationViewItem* note = FirstOfType(again, Vyk::ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(note);
  SendMouse(again.scene, note, QEvent::GraphicsSceneMouseDoubleClick, note->mapToScene(note->GetRect().center()));
  Vyk::PopUpAnnotationViewItem* popUp = Vyk::PopUpAnnotationViewItem::Find(note->GetPageItem(), note->GetAnnotation());
  ASSERT_TRUE(popUp);
  EXPECT_TRUE(near(popUp->GetPageRect(), left));
  EXPECT_EQ(popUp->GetEditor()->size(), QSize(295, 285));
}

// A pop-up annotation outside the page or too thin to hold a window does
// not place it: the window opens at the usual place.
TEST(PopUpAnnotationViewItemPlace, OnlyAUsableStoredRectangleIsTaken) {
  struct Case {
    const char* what;
    QRectF stored; // page-item pixels
    bool taken;
  };
  const QRectF page(0, 0, 612, 792);
  const Case cases[] = {
      {"on the page", QRectF(100, 200, 180, 120), true},
      {"reaching past the right edge", QRectF(500, 200, 180, 120), true},
      {"beyond the right edge (as the library makes it)", QRectF(612, 346, 100, 100), false},
      {"above the page", QRectF(100, -50, 180, 120), false},
      {"a sliver", QRectF(100, 200, 3, 120), false},
      {"no height", QRectF(100, 200, 180, 0), false},
  };
  for (const Case& c : cases) {
    const QRectF placed = Vyk::PopUpAnnotationViewItem::StoredPlace(c.stored, page);
    EXPECT_EQ(!placed.isEmpty(), c.taken) << c.what;
    if (c.taken) {
      EXPECT_EQ(placed, c.stored) << c.what;
    }
  }
}

// Stamp icons go by the table: codes outside it store the empty name, names
// from a document outside it read as "other"; the item shows the stamp's
// artwork.
TEST_F(AnnotationViewItemTest, StampIconsFollowTheTableAndShowTheirArtwork) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  s.ShowPages(1);
  const Vyk::AnnotationPtr added =
      s.document->GetPdfPage(1)->AddStampAnnotation(Vyk::RectAUS::Make(300, 300, 150, 50), Vyk::STAMP_DRAFT, nullptr);
  ASSERT_TRUE(added);
  auto stamp = std::dynamic_pointer_cast<Vyk::StampAnnotation>(added);
  ASSERT_TRUE(stamp);
  // A stamp is placed with the icon of the code asked for (the dialog's codes).
  for (Vyk::STAMP_TYPE code : {Vyk::STAMP_APPROVED, Vyk::STAMP_DRAFT, Vyk::STAMP_EXPIRED, Vyk::STAMP_TOP_SECRET,
                   Vyk::STAMP_SB_APPROVED, Vyk::STAMP_SH_WITNESS}) {
    auto placed = std::dynamic_pointer_cast<Vyk::StampAnnotation>(
        s.document->GetPdfPage(1)->AddStampAnnotation(Vyk::RectAUS::Make(100, 100, 150, 50), code, nullptr));
    ASSERT_TRUE(placed) << code;
    EXPECT_EQ(placed->GetIconType(), code);
  }
  stamp->SetIconType(Vyk::STAMP_DRAFT);
  EXPECT_EQ(stamp->GetIconType(), Vyk::STAMP_DRAFT);
  // A code outside the table stores the empty name, which reads as "other".
  for (int outside : {-1, 31, 99, 1000}) {
    stamp->SetIconType(outside);
    EXPECT_EQ(stamp->GetIconType(), Vyk::STAMP_OTHER) << outside;
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    EXPECT_EQ(std::dynamic_pointer_cast<MUZ::DAL::Stamp>(stamp->GetDALAnnotation())->GetIcon(), "") << outside;
  }
  stamp->SetIconType(Vyk::STAMP_SH_SIGN_HERE);
  EXPECT_EQ(stamp->GetIconType(), Vyk::STAMP_SH_SIGN_HERE);
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    std::dynamic_pointer_cast<MUZ::DAL::Stamp>(stamp->GetDALAnnotation())->SetIcon("../x");
  }
  EXPECT_EQ(stamp->GetIconType(), Vyk::STAMP_OTHER);
  stamp->SetIconType(Vyk::STAMP_APPROVED);
  Vyk::AnnotationViewItem* item = s.controller->AddAnnotationViewItem(added, -1);
  ASSERT_TRUE(item);
  const QImage& normal = item->GetBackgroundImages()[0];
  ASSERT_FALSE(normal.isNull());
  const auto inkShare = [](const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        ink += image.pixelColor(x, y).alpha() > 0;
    return image.isNull() ? 0.0 : double(ink) / (image.width() * image.height());
  };
  EXPECT_GT(inkShare(normal), 0.02);
  // Every name of the table has artwork of its own.
  for (const Vyk::StampTypeName& entry : Vyk::GetStampTypeNames()) {
    SCOPED_TRACE(entry.name);
    stamp->SetIconType(entry.value);
    EXPECT_EQ(stamp->GetIconType(), entry.value);
    item->UpdateBackgroundImages();
    EXPECT_GT(inkShare(item->GetBackgroundImages()[0]), 0.02);
  }
}

// A stamp's angle is kept in [0, 360) whatever it is turned by, and an angle
// the library refuses is passed on to the command that asked for it.
TEST_F(AnnotationViewItemTest, StampAnglesAreStoredWithinOneTurn) {
  EditingSession s(AppTest::CorpusCopy("024-annotations/annotated_pdf.pdf"));
  auto stamp = std::dynamic_pointer_cast<Vyk::StampAnnotation>(
      s.document->GetPdfPage(1)->AddStampAnnotation(Vyk::RectAUS::Make(300, 300, 150, 50), Vyk::STAMP_DRAFT, nullptr));
  ASSERT_TRUE(stamp);
  const struct {
    double asked, stored;
  } turns[] = {{-30, 330}, {720, 0}, {359.5, 359.5}, {360, 0}, {-720.25, 359.75}, {1e300, std::fmod(1e300, 360.0)}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.asked);
    stamp->SetRotate(turn.asked);
    EXPECT_NEAR(stamp->GetRotate(), turn.stored, 1e-9);
  }
  EXPECT_THROW(stamp->SetRotate(std::nan("")), Brevanteclor::KOB::Errors);
}

} // namespace
