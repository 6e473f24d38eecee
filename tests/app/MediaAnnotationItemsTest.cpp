// Sound, movie and screen annotations on the page: each gets its item class;
// a sound's icon names map to their codes (any other name is "other"), its
// format is the file name's suffix; a sound or movie is selected by a click
// and never dragged alone; a screen is activated by a press, selected by no
// release, never moved, and writes its rendition's embedded media file.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/Movie/MovieAnnotation.h"
#include "app/Annotations/Movie/MovieAnnotationPrediciton.h"
#include "app/Annotations/Movie/MovieAnnotationViewItem.h"
#include "app/Annotations/Screen/ScreenAnnotationPrediction.h"
#include "app/Annotations/Screen/ScreenAnnotationViewItem.h"
#include "app/Annotations/Sound/SoundAnnotation.h"
#include "app/Annotations/Sound/SoundAnnotationPrediciton.h"
#include "app/Annotations/Sound/SoundAnnotationViewItem.h"
#include "app/Annotations/Sound/SoundFileFormat.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/BasicPageItem.h"
#include "app/Wrappers/Actions/PDFAction.h"
#include "app/Wrappers/Actions/PDFRenditionAction.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/annotations/Sound.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"

#include <QFile>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QMetaMethod>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Brevanteclor {
namespace Vyk {

// The screen item's pen and border width, which nothing draws or shows.
struct ScreenAnnotationViewItemProbe {
  // Hands out the item's own pen by reference: a caller that keeps it sees later changes, and must
  // not use it after the item is gone.
  static const QPen& Pen(const ScreenAnnotationViewItem& item) { return item.m_pen; }
  static int BorderWidth(const ScreenAnnotationViewItem& item) { return item.m_borderWidth; }
};

} // namespace Vyk
} // namespace Brevanteclor

namespace MediaAnnotationItemsTests {

using namespace Brevanteclor;
using AppTest::EditingSession;
using Vyk::ScreenAnnotationViewItemProbe;

// Gives an empty pointer when the item's annotation is no screen. The tests dereference the result
// unchecked, so call it only with an item already found to be a screen item.
Vyk::ScreenAnnotationPtr ScreenOf(const Vyk::ScreenAnnotationViewItem* item) {
  return std::dynamic_pointer_cast<Vyk::ScreenAnnotation>(item->GetAnnotation());
}

// The fixture's embedded file holds exactly these bytes. Its /Length is computed from their count,
// so the text can be changed freely, and the export test compares the written file with it.
const QByteArray kClip = "not really a film, but bytes to compare";

// One page of 200 x 200: a sound (icon Mic), a movie, a screen with a
// rendition of an embedded clip and a red /C, a screen with a web
// address and a gray /C.
QString MediaFixture() {
  // The raw text has no cross-reference table, so it is not loaded as it stands: qpdf rebuilds it
  // into the second file, and only that path is returned.
  const QString raw = AppTest::TempPath("media-raw.pdf"), fixed = AppTest::TempPath("media.pdf");
  // A file left by an earlier run must not pass for the result of this one if qpdf writes nothing.
  QFile::remove(fixed);
  // The order of /Annots decides the indexes the tests use: 0 is the sound, 1 the movie, 2 the
  // screen with the rendition and 3 the screen with the web address. A new annotation belongs at
  // the end of that array, and the count checked in SetUp goes up with it.
  const QByteArray pdf =
      "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
      "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 5 0 R 6 0 R 7 0 R] >> endobj\n"
      "4 0 obj << /Type /Annot /Subtype /Sound /Rect [10 150 30 170] /Name /Mic /Sound 8 0 R >> endobj\n"
      "5 0 obj << /Type /Annot /Subtype /Movie /Rect [50 120 110 170] /Movie << /F (film.mpg) >> >> endobj\n"
      "6 0 obj << /Type /Annot /Subtype /Screen /Rect [10 10 90 90] /P 3 0 R /T (Intro) /C [1 0 0] "
      "/A << /S /Rendition /OP 0 /AN 6 0 R /R << /S /MR /N (film) /C << /S /MCD /CT (video/mp4) /D << /Type "
      "/Filespec /F (clip.mp4) /UF (clip.mp4) /EF << /F 9 0 R >> >> >> >> >> >> endobj\n"
      "7 0 obj << /Type /Annot /Subtype /Screen /Rect [110 10 190 90] /P 3 0 R /C [0.5] "
      "/A << /S /URI /URI (https://example.org/) >> >> endobj\n"
      "8 0 obj << /Type /Sound /R 8000 /C 1 /B 8 /E /Raw /Length 4 >> stream\n\x80\x80\x80\x80\nendstream endobj\n"
      "9 0 obj << /Type /EmbeddedFile /Length " +
      QByteArray::number(kClip.size()) + " >> stream\n" + kClip +
      "\nendstream endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
  QFile file(raw);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  // Closing flushes the buffered bytes; qpdf, a process of its own, would otherwise read a short
  // or empty file.
  file.close();
  // qpdf ends with 3 when it succeeded with warnings, which is to be expected here because it has
  // to reconstruct the missing table.
  const int code = AppTest::Run("qpdf", {raw, fixed});
  EXPECT_TRUE(code == 0 || code == 3);
  return fixed;
}

// Every test gets a document and a session of its own, since gtest builds a new fixture object for
// each. Tests may therefore edit, turn or disconnect things without putting them back.
class MediaAnnotationItems : public ::testing::Test {
protected:
  // The order counts: the PDF library is started before a document is loaded, and the view items
  // are collected only after the page is shown. The scale is set each time, so that no measure
  // depends on a factor left behind by another test.
  void SetUp() override {
    AppTest::StartPdfLibrary();
    Vyk::SetUIScaleFactor(1);
    m_session.reset(new EditingSession(MediaFixture()));
    m_session->ShowPages(1);
    for (Vyk::AnnotationViewItem* item : m_session->controller->GetViewItems())
      m_items.append(item);
    // The tests index the list without looking at its size. A fatal failure here makes gtest skip
    // the test body, so a missing item is reported and not read past the end.
    ASSERT_EQ(m_items.size(), 4);
  }
  // Delivers one mouse event straight to an item. The scene's search for the item under the
  // pointer is bypassed, so the given item gets the event even when the position lies outside it,
  // as at the end of a drag.
  void Send(Vyk::AnnotationViewItem* item, QEvent::Type type, const QPointF& itemPos,
            Qt::MouseButtons held = Qt::LeftButton) {
    QGraphicsSceneMouseEvent event(type);
    event.setPos(itemPos);
    // Both positions describe the same point, one in the item's coordinates and one in the
    // scene's, so a handler may read either and get a consistent answer.
    event.setScenePos(item->mapToScene(itemPos));
    event.setButton(Qt::LeftButton);
    // buttons() tells what is still held after the event, so a release of the only button must
    // report none, while button() still names the one that was let go.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : held);
    event.setAccepted(true);
    m_session->scene.sendEvent(item, &event);
  }

  // Owns the document, the scene and the controller for the length of one test.
  std::unique_ptr<EditingSession> m_session;
  // Plain pointers in the order of /Annots. They are not owned here and are valid only as long as
  // the session lives.
  QVector<Vyk::AnnotationViewItem*> m_items;
};

// Compares the exact class name with its namespaces. A qobject_cast would also accept a derived
// class, and so would not show that the right class was made. Both screens get the same class
// although their actions differ.
TEST_F(MediaAnnotationItems, EachKindGetsItsItemClass) {
  EXPECT_STREQ(m_items[0]->metaObject()->className(), "Brevanteclor::Vyk::SoundAnnotationViewItem");
  EXPECT_STREQ(m_items[1]->metaObject()->className(), "Brevanteclor::Vyk::MovieAnnotationViewItem");
  EXPECT_STREQ(m_items[2]->metaObject()->className(), "Brevanteclor::Vyk::ScreenAnnotationViewItem");
  EXPECT_STREQ(m_items[3]->metaObject()->className(), "Brevanteclor::Vyk::ScreenAnnotationViewItem");
  // No pictures of their own: the page draws them.
  for (Vyk::AnnotationViewItem* item : m_items)
    for (const QImage& image : item->GetBackgroundImages())
      EXPECT_TRUE(image.isNull()) << item->metaObject()->className();
}

TEST_F(MediaAnnotationItems, SoundIconNamesMapToTheirCodesAndOthersAreOther) {
  auto* item = qobject_cast<Vyk::SoundAnnotationViewItem*>(m_items[0]);
  ASSERT_TRUE(item);
  const auto sound = std::dynamic_pointer_cast<Vyk::SoundAnnotation>(item->GetAnnotation());
  ASSERT_TRUE(sound);
  // The tests write the raw icon name on the library's own object, beneath the wrapper. That is
  // the only way here to store names that have no code, such as "Bell".
  const auto dal = std::dynamic_pointer_cast<MUZ::DAL::Sound>(sound->GetDALAnnotation());
  ASSERT_TRUE(dal);
  EXPECT_EQ(sound->GetIconType(), Vyk::Annotations::SOUND_ICON_MIC);
  struct Case {
    const char* stored;
    Vyk::Annotations::SOUND_ANNOTATION_ICON code;
  } cases[] = {{"Speaker", Vyk::Annotations::SOUND_ICON_SPEAKER},
               {"Mic", Vyk::Annotations::SOUND_ICON_MIC},
               {"Ear", Vyk::Annotations::SOUND_ICON_EAR},
               {"speaker", Vyk::Annotations::SOUND_ICON_OTHER},
               {"Bell", Vyk::Annotations::SOUND_ICON_OTHER}};
  // Names are matched with their case: "Speaker" has a code, "speaker" counts as other. Keep
  // "Bell" as the last row, because the check after the loop expects to find that name still
  // stored.
  for (const Case& c : cases) {
    {
      // Access to the library's object is held only within these braces. It ends before the
      // wrapper is asked for its icon type.
      Vyk::PdfDocument::NativeAccess lock(sound->GetDocument());
      dal->SetIcon(c.stored);
    }
    EXPECT_EQ(sound->GetIconType(), c.code) << c.stored;
  }
  // An unrecognised icon set to "other" stays as it is; a known one is
  // replaced by an empty name.
  sound->SetIconType(Vyk::Annotations::SOUND_ICON_OTHER);
  {
    Vyk::PdfDocument::NativeAccess lock(sound->GetDocument());
    EXPECT_EQ(dal->GetIcon(), "Bell");
  }
  // "Ear" is set first so that a known name is stored; only then does setting "other" have
  // something to replace, unlike the step above where "Bell" was kept.
  sound->SetIconType(Vyk::Annotations::SOUND_ICON_EAR);
  EXPECT_EQ(sound->GetIconType(), Vyk::Annotations::SOUND_ICON_EAR);
  sound->SetIconType(Vyk::Annotations::SOUND_ICON_OTHER);
  {
    Vyk::PdfDocument::NativeAccess lock(sound->GetDocument());
    EXPECT_NE(dal->GetIcon(), "Ear");
  }
  EXPECT_EQ(sound->GetIconType(), Vyk::Annotations::SOUND_ICON_OTHER);

  // The format is whatever follows the last dot of the whole path, folders included:
  // "/music.d/tone" gives "d/tone". Without a dot the path comes back whole, and a dot at the end
  // gives an empty format.
  struct Format {
    const char* path;
    const char* format;
  } formats[] = {{"/music/tone.wav", "wav"},
                 {"/music.d/tone", "d/tone"},
                 {"/music/tone", "/music/tone"},
                 {"tone.", ""},
                 {"a.b/c.tar.aiff", "aiff"}};
  for (const Format& f : formats)
    EXPECT_EQ(Vyk::SoundFileFormat::OfPath(f.path), f.format) << f.path;
}

// The first press and release must select the item, because the drag that follows is meant to be
// tried on a selected one. Both kinds run through the same steps, and the trace shows which index
// failed.
TEST_F(MediaAnnotationItems, SoundsAndMoviesAreSelectedByAClickAndNotDraggedAlone) {
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    Vyk::AnnotationViewItem* item = m_items[index];
    const Vyk::RectAUS before = item->GetAnnotation()->GetBoundingRect();
    QSignalSpy clicked(item, &Vyk::AnnotationViewItem::Clicked);
    QSignalSpy moved(item, &Vyk::AnnotationViewItem::ItemMoved);
    const QPointF centre = item->GetRect().center();
    Send(item, QEvent::GraphicsSceneMousePress, centre);
    Send(item, QEvent::GraphicsSceneMouseRelease, centre);
    EXPECT_EQ(clicked.count(), 1);
    ASSERT_EQ(m_session->controller->GetSelectedItems().size(), 1);
    EXPECT_EQ(m_session->controller->GetSelectedItems()[0], item);
    // Selected, then dragged: the item follows no pointer.
    Send(item, QEvent::GraphicsSceneMousePress, centre);
    Send(item, QEvent::GraphicsSceneMouseMove, centre + QPointF(20, 20));
    Send(item, QEvent::GraphicsSceneMouseRelease, centre + QPointF(20, 20));
    EXPECT_EQ(moved.count(), 0);
    // An item without a preview passes as well as one whose preview is hidden; what counts is that
    // nothing is shown during or after the drag.
    EXPECT_FALSE(item->GetPrediction() && item->GetPrediction()->isVisible());
    // Moves of a multiple selection reach the model.
    item->GetAnnotation()->Move(Vyk::OffsetAUS(0, 0));
    // An empty offset must leave x exactly as it was, hence the strict comparison. The real move
    // of 5 in y is compared within a tolerance, and x must not follow it.
    EXPECT_EQ(item->GetAnnotation()->GetBoundingRect().x, before.x);
    item->GetAnnotation()->Move(Vyk::OffsetAUS(0, 5));
    EXPECT_NEAR(item->GetAnnotation()->GetBoundingRect().x, before.x, 1e-9);
    EXPECT_NEAR(item->GetAnnotation()->GetBoundingRect().y, before.y + 5, 1e-9);
  }
}

// Placed again, a sound or movie item lays its hidden preview on its new
// rectangle. Its turn back against the page's counts from the page's angle
// it was made at zero: one made on a turned page turns back only at the
// page's next turn, by the whole angle.
TEST_F(MediaAnnotationItems, SoundsAndMoviesLayTheirPreviewOnTheirPlaceAndKeepUprightFromTheirFirstTurn) {
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    Vyk::AnnotationViewItem* item = m_items[index];
    Vyk::AnnotationViewPrediciton* preview = item->GetPrediction();
    ASSERT_TRUE(preview);
    Vyk::RectAUS moved = item->GetAnnotation()->GetBoundingRect();
    moved.x += 30;
    moved.width += 10;
    // methodOffset() is the index of the first method the class declares itself, so a slot found
    // only in a base class has a lower index and fails here. A slot that doesn't exist gives -1
    // and fails too.
    EXPECT_GE(item->metaObject()->indexOfSlot("SetBorderRect(RectAUS)"), item->metaObject()->methodOffset())
        << "placing is a slot of the kind's own";
    item->SetBorderRect(moved);
    // The preview's rectangle is in its own coordinates and is mapped to the item's before the two
    // are compared. For the sound, 20 points wide in the file, the new width is 30 points, which
    // the next check converts to pixels.
    EXPECT_EQ(preview->mapRectToItem(item, preview->boundingRect()), item->GetRect());
    EXPECT_NEAR(item->GetRect().width(), moved.width * Vyk::BasicPageItem::GetPixelsPerPoint(), 1e-6);
    EXPECT_FALSE(preview->isVisible());
  }
  // A preview made on its own kind's item starts on the item's rectangle;
  // on anything else it starts empty.
  const auto soundModel = std::dynamic_pointer_cast<Vyk::SoundAnnotation>(m_items[0]->GetAnnotation());
  const auto movieModel = std::dynamic_pointer_cast<Vyk::MovieAnnotation>(m_items[1]->GetAnnotation());
  ASSERT_TRUE(soundModel && movieModel);
  // The previews are temporaries that go at the end of each statement, so none of them stays
  // behind as a child of the item.
  EXPECT_EQ(Vyk::SoundAnnotationPrediciton(soundModel, m_items[0]).boundingRect(), m_items[0]->GetRect());
  EXPECT_EQ(Vyk::MovieAnnotationPrediciton(movieModel, m_items[1]).boundingRect(), m_items[1]->GetRect());
  EXPECT_TRUE(Vyk::SoundAnnotationPrediciton(soundModel, m_items[1]).boundingRect().isEmpty());
  EXPECT_TRUE(Vyk::MovieAnnotationPrediciton(movieModel, nullptr).boundingRect().isEmpty());
  QGraphicsItem* page = m_items[0]->GetPageItem();
  // The page is turned before the new item is made. This is what sets its starting angle of zero
  // apart from the page's 90 degrees.
  page->setRotation(90);
  auto* sound = new Vyk::SoundAnnotationViewItem(
      std::dynamic_pointer_cast<Vyk::SoundAnnotation>(m_items[0]->GetAnnotation()), page, m_items[0]->parentItem());
  EXPECT_TRUE(sound->transform().isIdentity()) << "made on a turned page, it turns with it";
  page->setRotation(180);
  sound->UpdateTotalRotation();
  const QTransform back = sound->transform();
  // cos(180) is -1, so the item has turned back by the full 180 degrees. Had it counted only the
  // 90 degrees since it was made, m11 would be 0.
  EXPECT_NEAR(back.m11(), -1, 1e-9) << "the page's whole angle turned back";
  EXPECT_NEAR(back.m22(), -1, 1e-9);
  // Removed by hand while its parent still lives; the destructor takes it out of the parent's
  // children, so it isn't deleted a second time with the session.
  delete sound;
  page->setRotation(0);
}

TEST_F(MediaAnnotationItems, AScreenIsActivatedByAPressAndNeitherSelectedNorMoved) {
  auto* screen = qobject_cast<Vyk::ScreenAnnotationViewItem*>(m_items[2]);
  ASSERT_TRUE(screen);
  const Vyk::RectAUS before = screen->GetAnnotation()->GetBoundingRect();
  QSignalSpy clicked(screen, &Vyk::AnnotationViewItem::Clicked);
  QSignalSpy active(screen, &Vyk::AnnotationViewItem::AnnotationActivated);
  const QPointF centre = screen->GetRect().center();
  Send(screen, QEvent::GraphicsSceneMousePress, centre);
  Send(screen, QEvent::GraphicsSceneMouseRelease, centre);
  // The same press and release that select a sound or a movie give one activation here, and
  // neither a click nor a selection.
  EXPECT_EQ(active.count(), 1);
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_TRUE(m_session->controller->GetSelectedItems().isEmpty());
  EXPECT_EQ(screen->GetState(), Vyk::AnnotationViewItem::Pressed) << "until the pointer leaves";
  // The offset goes straight to the model and not through the mouse, so it is the annotation
  // itself that ignores the move. The exact comparison shows that nothing was written, not even a
  // rounded value.
  screen->GetAnnotation()->Move(Vyk::OffsetAUS(30, 30));
  EXPECT_EQ(screen->GetAnnotation()->GetBoundingRect().x, before.x);
  EXPECT_EQ(screen->GetAnnotation()->GetBoundingRect().y, before.y);
}

// The screen's own slots, in their order; the press and the click among
// them keep the base's behaviour when called through the meta-object.
TEST_F(MediaAnnotationItems, AScreensSlotsAreItsOwnInOrderAndPressAndClickKeepTheBases) {
  auto* screen = qobject_cast<Vyk::ScreenAnnotationViewItem*>(m_items[2]);
  ASSERT_TRUE(screen);
  const QMetaObject* meta = screen->metaObject();
  QStringList ownSlots;
  // Starting at methodOffset() leaves out inherited methods, and the rest come in the order of
  // their declaration. Adding, renaming or reordering a slot changes this list; a default argument
  // would too, as moc lists such a slot once more for the shorter call.
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
    if (meta->method(i).methodType() == QMetaMethod::Slot)
      ownSlots << QString::fromLatin1(meta->method(i).name());
  EXPECT_EQ(ownSlots, QStringList({"mousePressEvent", "mouseReleaseEvent", "MouseClickEvent", "SetPenThickness",
                                "SetBorderDashPattern", "SetBorderRect", "SetBorderStyle", "PlayMedia",
                                "UpdateShape"}));
  // Registered before the spies are made, because a QSignalSpy looks up the argument types when it
  // is built. The item is read back from the recorded click at the end of the test, which needs
  // its type to be known.
  qRegisterMetaType<Vyk::AnnotationViewItem*>("AnnotationViewItem*");
  qRegisterMetaType<QGraphicsSceneMouseEvent*>("QGraphicsSceneMouseEvent*");
  QSignalSpy clicked(screen, &Vyk::AnnotationViewItem::Clicked);
  QSignalSpy active(screen, &Vyk::AnnotationViewItem::AnnotationActivated);
  // This event doesn't pass through the scene, so its positions and buttons are filled in by hand.
  QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
  press.setPos(screen->GetRect().center());
  press.setScenePos(screen->mapToScene(press.pos()));
  press.setButton(Qt::LeftButton);
  press.setButtons(Qt::LeftButton);
  // invokeMethod finds the slot by name and argument type and returns false if there is none, so
  // the assertion also guards the signature. In the same thread the call is direct: the event on
  // the stack is still alive and the effects can be checked at once.
  ASSERT_TRUE(QMetaObject::invokeMethod(screen, "mousePressEvent", Q_ARG(QGraphicsSceneMouseEvent*, &press)));
  EXPECT_EQ(active.count(), 1);
  EXPECT_EQ(screen->GetState(), Vyk::AnnotationViewItem::Pressed);
  QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
  release.setButton(Qt::LeftButton);
  ASSERT_TRUE(QMetaObject::invokeMethod(screen, "mouseReleaseEvent", Q_ARG(QGraphicsSceneMouseEvent*, &release)));
  EXPECT_EQ(clicked.count(), 0) << "a release reports nothing";
  // Only this slot emits the click, with the item as its argument. The release before it reported
  // nothing, so the count of one belongs to this call alone.
  ASSERT_TRUE(QMetaObject::invokeMethod(screen, "MouseClickEvent", Q_ARG(QGraphicsSceneMouseEvent*, &release)));
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked[0][0].value<Vyk::AnnotationViewItem*>(), screen);
}

TEST_F(MediaAnnotationItems, AScreenKeepsAHiddenSolidOutlinePreviewOnItsRectangle) {
  auto* screen = qobject_cast<Vyk::ScreenAnnotationViewItem*>(m_items[2]);
  ASSERT_TRUE(screen);
  auto* preview = qobject_cast<Vyk::ScreenAnnotationPrediction*>(screen->GetPrediction());
  ASSERT_TRUE(preview);
  // As a child of the item at whose origin it lies, the preview can be compared with the item's
  // rectangle without any mapping.
  EXPECT_EQ(preview->parentItem(), screen);
  // A preview of its own, on the common base.
  EXPECT_STREQ(preview->metaObject()->superClass()->className(), "Brevanteclor::Vyk::AnnotationViewPrediciton");
  EXPECT_FALSE(preview->isVisible());
  EXPECT_EQ(preview->boundingRect(), screen->GetRect());
  // Built on a screen item it starts on the model's rectangle there.
  {
    // Built in a block of its own so that it is destroyed, and gone from the item's children,
    // before the drag below is tried.
    Vyk::ScreenAnnotationPrediction fresh(ScreenOf(screen), screen);
    EXPECT_EQ(fresh.boundingRect(), screen->MapRectFromUserSpace(ScreenOf(screen)->GetBoundingRect()));
  }
  EXPECT_TRUE(Vyk::ScreenAnnotationPrediction(ScreenOf(screen), nullptr).boundingRect().isEmpty());
  // A press and a drag show nothing: a screen is never moved.
  const QPointF centre = screen->GetRect().center();
  Send(screen, QEvent::GraphicsSceneMousePress, centre);
  Send(screen, QEvent::GraphicsSceneMouseMove, centre + QPointF(20, 20));
  EXPECT_FALSE(preview->isVisible());
  Send(screen, QEvent::GraphicsSceneMouseRelease, centre + QPointF(20, 20));
  // Placing again lays the preview on the new rectangle.
  screen->SetBorderRect(Vyk::RectAUS(20, 30, 40, 50));
  // The model's rectangle is in points and the preview's in pixels, so 40 by 50 is multiplied by
  // the pixels per point before the sizes are compared.
  EXPECT_EQ(preview->boundingRect(), screen->GetRect());
  EXPECT_EQ(preview->boundingRect().size(), QSizeF(40, 50) * Vyk::BasicPageItem::GetPixelsPerPoint());
  // The size changes, the place stays.
  preview->SetBoundingRect(QRectF(5, 6, 10, 10));
  // Only width and height are replaced: the rectangle at (5, 6) grows from 10 by 10 to 30 by 20
  // with its corner unmoved.
  preview->SetSize(30, 20);
  EXPECT_EQ(preview->boundingRect(), QRectF(5, 6, 30, 20));
  // Drawn solid blue on its rectangle and nothing beyond the pen.
  QImage image(60, 50, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    preview->paint(&painter, nullptr, nullptr);
  }
  // The rectangle covers x from 5 to 35 and its top edge runs along y = 6. The loop takes x from 6
  // to 34, 29 pixels between the corners; a dashed line would leave gaps and lower the count.
  int blueOnTop = 0;
  for (int x = 6; x < 35; ++x)
    blueOnTop += QColor(image.pixel(x, 6)).blue() > 200 && QColor(image.pixel(x, 6)).red() < 100 ? 1 : 0;
  EXPECT_EQ(blueOnTop, 29) << "solid, not dashed";
  // The first three points lie outside, beyond the top left corner, the right edge at 35 and the
  // bottom edge at 26. The last lies in the middle and shows that the rectangle isn't filled.
  for (const QPoint& off : {QPoint(3, 3), QPoint(38, 15), QPoint(15, 29), QPoint(20, 15)})
    EXPECT_EQ(QColor(image.pixel(off)), QColor(Qt::white)) << off.x() << "," << off.y();
}

// The item keeps the wrapper it read when made; only a rendition's is tied
// to the item's media slot.
TEST_F(MediaAnnotationItems, AScreenItemListensToItsRenditionForMedia) {
  auto* film = qobject_cast<Vyk::ScreenAnnotationViewItem*>(m_items[2]);
  auto* web = qobject_cast<Vyk::ScreenAnnotationViewItem*>(m_items[3]);
  ASSERT_TRUE(film);
  ASSERT_TRUE(web);
  int filmLinks = 0;
  int webLinks = 0;
  // disconnect returns true only if such a connection existed, so the sums count the wrappers that
  // were tied to each item. The links are gone afterwards, so nothing in this test may rely on
  // them later.
  for (auto* rendition : m_session->document->findChildren<Vyk::PDFRenditionAction*>()) {
    filmLinks += QObject::disconnect(rendition, &Vyk::PDFRenditionAction::PlayMediaInBoundingRect, film,
                                     &Vyk::ScreenAnnotationViewItem::PlayMedia)
                     ? 1
                     : 0;
    webLinks += QObject::disconnect(rendition, &Vyk::PDFRenditionAction::PlayMediaInBoundingRect, web,
                                    &Vyk::ScreenAnnotationViewItem::PlayMedia)
                    ? 1
                    : 0;
  }
  EXPECT_EQ(filmLinks, 1);
  EXPECT_EQ(webLinks, 0) << "a web address action is no rendition";
}

TEST_F(MediaAnnotationItems, AScreensHitAreaGrowsByHalfItsBorderAndMargin) {
  auto* screen = qobject_cast<Vyk::ScreenAnnotationViewItem*>(m_items[2]);
  ASSERT_TRUE(screen);
  // The grown area is derived from the item's own border width and margin, so this check holds
  // whatever values the item starts with.
  const qreal grow = (ScreenAnnotationViewItemProbe::BorderWidth(*screen) + screen->GetMargin()) / 2;
  EXPECT_EQ(screen->shape().boundingRect(), screen->GetRect().adjusted(-grow, -grow, grow, grow));
  EXPECT_EQ(ScreenAnnotationViewItemProbe::Pen(*screen).color(), QColor(Qt::red)) << "the border colour";
  EXPECT_TRUE(ScreenAnnotationViewItemProbe::Pen(*screen).isCosmetic());
  EXPECT_EQ(ScreenAnnotationViewItemProbe::Pen(*screen).capStyle(), Qt::SquareCap);
  const QRectF shapeBefore = screen->shape().boundingRect();
  // The pen keeps the fraction while the border width is cut to a whole number: 2.7 gives 2, where
  // rounding would give 3.
  screen->SetPenThickness(2.7);
  EXPECT_DOUBLE_EQ(ScreenAnnotationViewItemProbe::Pen(*screen).widthF(), 2.7);
  EXPECT_EQ(ScreenAnnotationViewItemProbe::BorderWidth(*screen), 2);
  EXPECT_EQ(screen->shape().boundingRect(), shapeBefore) << "rebuilt only at the next placing";
  // Half of the whole border width and margin together; the pen's 2.7 plays no part in the hit
  // area.
  const qreal grown = (2 + screen->GetMargin()) / 2;
  const qreal bare = screen->GetMargin() / 2;
  // A change of the edit state rebuilds it as well, either way.
  screen->SetPenThickness(0);
  // The thickness switches between 0 and 2.7 before each signal, so the shape has to change each
  // time. With the same thickness, a rebuild that never happened would go unnoticed.
  emit screen->EditStateChanged(false);
  EXPECT_EQ(screen->shape().boundingRect(), screen->GetRect().adjusted(-bare, -bare, bare, bare));
  screen->SetPenThickness(2.7);
  emit screen->EditStateChanged(true);
  EXPECT_EQ(screen->shape().boundingRect(), screen->GetRect().adjusted(-grown, -grown, grown, grown));
  // A further rebuild gives the same shape, because it grows from the item's rectangle and not
  // from the previous shape.
  screen->UpdateShape();
  EXPECT_EQ(screen->shape().boundingRect(), screen->GetRect().adjusted(-grown, -grown, grown, grown));
}

// The pen follows the model's style read again at each new pattern: dashed
// only for a style that is not solid and a pattern that has dashes, since
// an empty dash array is a solid line.
TEST_F(MediaAnnotationItems, AScreensPenIsDashedByItsPatternOnlyForADashedStyle) {
  auto* screen = qobject_cast<Vyk::ScreenAnnotationViewItem*>(m_items[2]);
  ASSERT_TRUE(screen);
  struct Case {
    Vyk::BorderStyle style;
    QVector<double> dashes;
    double phase;
    Qt::PenStyle pen;
  };
  // The empty pattern follows a row with dashes, so dashes left over from the row before would
  // show up. The beveled row shows that any style here other than solid lets the pattern through.
  const Case cases[] = {
      {Vyk::BORDER_DASHED, {3, 2}, 1, Qt::CustomDashLine},   {Vyk::BORDER_DASHED, {}, 0, Qt::SolidLine},
      {Vyk::BORDER_DASHED, {4, 1}, 0.5, Qt::CustomDashLine}, {Vyk::BORDER_SOLID, {3, 2}, 1, Qt::SolidLine},
      {Vyk::BORDER_BEVELED, {2, 2}, 0, Qt::CustomDashLine},
  };
  for (const Case& c : cases) {
    // The model gets its style first and the pattern comes last, since setting the pattern is the
    // step that reads the style again. With the pattern set earlier, the pen would still show the
    // style of the row before.
    ScreenOf(screen)->SetBorderStyle(c.style);
    Vyk::DashPattern pattern;
    pattern.dashes = c.dashes;
    pattern.phase = c.phase;
    // The style is set on the item too: only the model's counts here.
    screen->SetBorderStyle(c.style == Vyk::BORDER_SOLID ? Vyk::BORDER_DASHED : Vyk::BORDER_SOLID);
    screen->SetBorderDashPattern(pattern);
    const QPen& pen = ScreenAnnotationViewItemProbe::Pen(*screen);
    EXPECT_EQ(pen.style(), c.pen) << c.style << " with " << c.dashes.size() << " dashes";
    // Dashes and offset are compared only where dashes are expected; for a solid pen the style
    // says enough.
    if (c.pen == Qt::CustomDashLine) {
      EXPECT_EQ(pen.dashPattern(), QVector<qreal>(c.dashes.begin(), c.dashes.end()));
      EXPECT_DOUBLE_EQ(pen.dashOffset(), c.phase);
    }
    EXPECT_TRUE(pen.isCosmetic());
    EXPECT_EQ(pen.color(), QColor(Qt::red));
  }
}

TEST_F(MediaAnnotationItems, AScreenGivesItsTitleColourAndEmbeddedClip) {
  auto* film = qobject_cast<Vyk::ScreenAnnotationViewItem*>(m_items[2]);
  auto* web = qobject_cast<Vyk::ScreenAnnotationViewItem*>(m_items[3]);
  ASSERT_TRUE(film && web);
  const Vyk::ScreenAnnotationPtr a = ScreenOf(film), b = ScreenOf(web);
  EXPECT_EQ(a->GetTitle(), "Intro");
  a->SetTitle("Intro");
  // This has to come before any real edit: the changed title sets the document's modified mark,
  // after which a needless write could no longer be told apart.
  EXPECT_FALSE(a->GetDocument()->GetDALDocument()->IsModified()) << "the same title writes nothing";
  a->SetTitle("Opening");
  EXPECT_TRUE(a->GetDocument()->GetDALDocument()->IsModified());
  EXPECT_EQ(a->GetTitle(), "Opening");
  EXPECT_EQ(a->GetLineColor(), QColor::fromRgbF(1, 0, 0, 1));
  EXPECT_EQ(b->GetLineColor(), QColor(Qt::transparent)) << "one gray component";
  ASSERT_TRUE(a->GetAction());
  EXPECT_EQ(a->GetAction()->GetActionType(), Vyk::PDFAction::Rendition);
  // Each ask wraps the action anew, in a child of the document.
  EXPECT_NE(a->GetAction(), a->GetAction());
  EXPECT_EQ(a->GetAction()->parent(), a->GetDocument());
  // Counted after the calls above, so the sum covers just the three that follow. The wrappers last
  // until something deletes them or the document goes, so callers that ask often add to its
  // children each time.
  const int wrappers = a->GetDocument()->findChildren<Vyk::PDFAction*>().size();
  for (int i = 0; i < 3; ++i)
    a->GetAction();
  EXPECT_EQ(a->GetDocument()->findChildren<Vyk::PDFAction*>().size(), wrappers + 3);
  const QString out = AppTest::TempPath("clip-out.mp4");
  // An old file under this name could otherwise make the comparison of bytes succeed without an
  // export.
  QFile::remove(out);
  ASSERT_TRUE(a->ExportEmbedFileStream(out));
  EXPECT_EQ(AppTest::ReadBytes(out), kClip);
  EXPECT_FALSE(b->ExportEmbedFileStream(AppTest::TempPath("web-out.mp4"))) << "a web address embeds nothing";
  // A web address action is no rendition: the screen keeps its own.
  b->SetAction(nullptr);
  ASSERT_TRUE(b->GetAction());
  EXPECT_EQ(b->GetAction()->GetActionType(), Vyk::PDFAction::URI);
}

// The media file is written only along a rendition action, a media
// rendition and a clip with embedded data, and only a file that was
// written counts.
TEST(ScreenMediaExport, OnlyAMediaRenditionsEmbeddedClipIsWritten) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray embedded = "clip bytes";
  // One complete clip with its data in object 5, shared by the rows so that they differ only in
  // how the clip is reached. A selector puts it inside a list of renditions, a clip section wraps
  // it in another clip, and neither is followed.
  const QByteArray clipData = "<< /S /MCD /CT (video/mp4) /D << /Type /Filespec /F (a.mp4) /UF (a.mp4) "
                              "/EF << /F 5 0 R >> >> >>";
  struct Case {
    const char* what;
    QByteArray action;
    bool intoMissingFolder;
    bool written;
  };
  // The last row has the same action as the first, so its failure can only come from the folder
  // that doesn't exist.
  const Case cases[] = {
      {"media clip data", "<< /S /Rendition /OP 0 /AN 4 0 R /R << /S /MR /C " + clipData + " >> >>", false, true},
      {"a selector", "<< /S /Rendition /OP 0 /R << /S /SR /R [<< /S /MR /C " + clipData + " >>] >> >>", false, false},
      {"a clip section", "<< /S /Rendition /OP 0 /R << /S /MR /C << /S /MCS /D " + clipData + " >> >> >>", false,
       false},
      {"a web address", "<< /S /URI /URI (https://example.org/) >>", false, false},
      {"no place to write", "<< /S /Rendition /OP 0 /AN 4 0 R /R << /S /MR /C " + clipData + " >> >>", true, false},
  };
  int n = 0;
  // Each case loads a document of its own. The session ends with the loop body, before the
  // temporary folder declared outside the loop is deleted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >> endobj\n"
                           "4 0 obj << /Type /Annot /Subtype /Screen /Rect [10 10 90 90] /P 3 0 R /A " +
                           c.action + " >> endobj\n5 0 obj << /Type /EmbeddedFile /Length " +
                           QByteArray::number(embedded.size()) + " >> stream\n" + embedded +
                           "\nendstream endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
    // The number is raised here and reused for the output name below, so no case can find a file
    // written by another.
    const QString path = AppTest::RepairedPdf(dir.path(), pdf, QString("screen%1.pdf").arg(++n));
    ASSERT_FALSE(path.isEmpty());
    EditingSession session(path);
    session.ShowPages(1);
    ASSERT_EQ(session.controller->GetViewItems().size(), 1);
    const auto screen = std::dynamic_pointer_cast<Vyk::ScreenAnnotation>(
        session.controller->GetViewItems().first()->GetAnnotation());
    ASSERT_TRUE(screen);
    // The folder "missing" is never created, so the file can't be opened for writing there.
    const QString out = dir.filePath(c.intoMissingFolder ? QString("missing/out%1.mp4").arg(n)
                                                         : QString("out%1.mp4").arg(n));
    // The return value and the file on disk are checked separately: a failed export must neither
    // claim success nor leave an empty file behind.
    EXPECT_EQ(screen->ExportEmbedFileStream(out), c.written);
    EXPECT_EQ(QFile::exists(out), c.written);
    if (c.written) {
      EXPECT_EQ(AppTest::ReadBytes(out), embedded);
    }
  }
}

// Three components give the colour; none, one or four give transparent, and
// so does a colour whose components are out of range (the entry is dropped
// when read).
TEST(ScreenLineColour, ThreeComponentsGiveTheColourOthersTransparent) {
  AppTest::StartPdfLibrary();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    QByteArray entry;
    QColor colour;
  };
  // Every refused row expects transparent, even the four components that would mean black in CMYK.
  // The out-of-range row has three components, so it is their values and not their number that
  // rule it out.
  const Case cases[] = {
      {"/C [0 0.5 1]", QColor(0, 128, 255)},
      {"/C [2 -1 0.5]", QColor(Qt::transparent)},
      {"", QColor(Qt::transparent)},
      {"/C [0.5]", QColor(Qt::transparent)},
      {"/C [0 0 0 1]", QColor(Qt::transparent)},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.constData());
    // The entry is spliced into the annotation's dictionary. An empty one leaves a well-formed
    // dictionary without /C, which is how the case without a colour is made.
    const QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >> endobj\n"
                           "4 0 obj << /Type /Annot /Subtype /Screen /Rect [10 10 90 90] /P 3 0 R " +
                           c.entry + " >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
    const QString path = AppTest::RepairedPdf(dir.path(), pdf, QString("colour%1.pdf").arg(++n));
    ASSERT_FALSE(path.isEmpty());
    EditingSession session(path);
    session.ShowPages(1);
    ASSERT_EQ(session.controller->GetViewItems().size(), 1);
    const auto screen = std::dynamic_pointer_cast<Vyk::ScreenAnnotation>(
        session.controller->GetViewItems().first()->GetAnnotation());
    ASSERT_TRUE(screen);
    const QColor colour = screen->GetLineColor();
    // Transparent is a valid QColor with alpha 0, unlike a default-constructed one, so a getter
    // that gave back an unset colour would fail here.
    EXPECT_TRUE(colour.isValid());
    // The 8-bit values are compared because QColor stores 16 bits per component: 0.5 of the full
    // range and the integer 128 can differ there, though both read as 128.
    EXPECT_EQ(colour.rgba(), c.colour.rgba());
  }
}

} // namespace MediaAnnotationItemsTests
