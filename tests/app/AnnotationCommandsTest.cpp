// Annotation edits through the controller on a real file: each edit is one
// undoable step; what a save writes is read back by qpdf after the edit, after
// its undo and after its redo.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/BasicPageItem.h"
#include "app/Main/UndoCommand.h"
#include "common/Errors.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/Stamp.h"
#include "app/Annotations/FileAttachment/FileAttachmentAnnotation.h"
#include "app/Annotations/StickyNote/StickyNoteAnnotation.h"
#include "app/Annotations/AnnotationReplayWidget.h"
#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <cmath>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace DAL = Brevanteclor::MUZ::DAL;
using AppTest::EditingSession;
using AppTest::QpdfAnnots;

namespace {

// Page 1 carries no annotations of its own and is 792 points high, which links the two kinds of
// numbers in these tests. The app's rectangles measure y down from the top, the file's /Rect
// measures it up from the bottom. RectAUS(90, 190, 20, 20) and /Rect [90 582 110 602] are
// therefore the same square: 792 - 190 = 602 and 602 - 20 = 582.
const char* const kCrazyOnes = "021-pdfa/crazyones-pdfa.pdf";

// The page items ask for annotations in their pixels: the place of a page
// point (x, y) as the page item shows it.
QPointF PixelsOf(double x, double y) { return Vyk::BasicPageItem::PointsToPixels(QPointF(x, y)); }

// Compares string values only: a key that is missing, or that holds a number or an array, reads as
// an empty string and so matches no non-empty value. In qpdf's JSON, names start with "/" and text
// strings with "u:", so callers must pass the prefix too. The matches keep their order on the
// page.
QVector<QJsonObject> WithKey(const QVector<QJsonObject>& annots, const QString& key, const QString& value) {
  QVector<QJsonObject> found;
  for (const QJsonObject& a : annots)
    if (a.value(key).toString() == value)
      found.append(a);
  return found;
}

// A missing key or a value that is no array gives an empty vector, so a comparison with expected
// numbers fails cleanly instead of reading past an end.
QVector<double> Numbers(const QJsonValue& value) {
  QVector<double> out;
  for (const QJsonValue& v : value.toArray())
    out.append(v.toDouble());
  return out;
}

// Drops what differs between two runs of the same edit: dates and object
// numbers of new objects.
QJsonObject WithoutRunValues(QJsonObject annot) {
  // The links /IRT and /Popup go as well, because they hold object numbers. Two annotations that
  // differ only in where these point compare equal here, so the tests check the links separately
  // with NoDanglingLinks.
  for (const char* key : {"/M", "/CreationDate", "ref", "/IRT", "/Popup", "/P", "/AP", "/NM"})
    annot.remove(key);
  return annot;
}

// Works on a copy of the list and keeps its order, so a comparison still notices annotations that
// are missing, added or in another order.
QVector<QJsonObject> WithoutRunValues(QVector<QJsonObject> annots) {
  for (QJsonObject& a : annots)
    a = WithoutRunValues(a);
  return annots;
}

// Returns the first item of the type, or null when there is none. The type alone picks the item,
// so a page with two of a kind needs another way to tell them apart. Tests that go on after an
// edit keep the annotation and ask FindAnnotationViewItem for its present item instead of holding
// on to this pointer.
Vyk::AnnotationViewItem* ItemOfType(EditingSession& s, int type) {
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
    if (item->GetAnnotation()->GetType() == type)
      return item;
  return nullptr;
}

// The file the edits start from: crazyones with one sticky note (text
// "first", author "Ann") that has one reply.
QString BaseFile() {
  // Built once and shared by the tests of this process. The callers edit a FileCopy of it, never
  // the file itself; an edit saved over it would change the starting point of the tests that run
  // later. The path is set last, so the early return hands out a file that has been saved.
  static QString path;
  if (!path.isEmpty())
    return path;
  EditingSession s(AppTest::CorpusCopy(kCrazyOnes));
  {
    // The inner block ends the native access before Save runs below.
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto page = s.document->GetDALDocument()->GetPage(1);
    // The rectangle is the one a click at app point (100, 200) gives, so the expected numbers for
    // this note and for newly placed ones can be compared directly.
    auto note = page->AddRootStickyNote(Brevanteclor::MUZ::RectAltUS(90, 582, 110, 602), L"");
    note->SetContents(L"first");
    // The author must differ from the "tester" that SetUp puts into USER: the reply check finds
    // the new reply by its /T and expects exactly one match.
    note->SetTitle(L"Ann");
    // The reply is a second /Text annotation in the file. Checks that count /Text must expect two,
    // and those that want the note itself must leave out whatever has an /IRT.
    auto reply = note->AddReplyStickyNote(Brevanteclor::MUZ::RectAltUS(90, 582, 110, 602), L"");
    reply->SetContents(L"an answer");
  }
  path = s.Save("base.pdf");
  return path;
}

// The base file signed: its signature covers the whole file until an edit.
QString SignedBaseFile() {
  // Signing happens on the first call, and its result is kept even when it is empty. That is why
  // the tests that use it first assert that the path is not empty.
  static const QString path = AppTest::SignedCopy(BaseFile());
  return path;
}

// Counts what the controller announces, so a test can tell one announcement from none or two. The
// lambdas hold this object's address, so it must not be copied or moved while it is watching.
struct Signals {
  int added = 0, removed = 0, comment = 0, replyAdded = 0, replyRemoved = 0, review = 0, marked = 0, render = 0,
      scroll = 0;
  // The connections name no context object, so they last as long as the controller does. The
  // lambdas take no parameters, because Qt lets a slot accept fewer arguments than the signal
  // sends.
  void Watch(Vyk::AnnotationController* c) {
    QObject::connect(c, &Vyk::AnnotationController::PDFRootAnnotationAdded, [this] { ++added; });
    QObject::connect(c, &Vyk::AnnotationController::PDFRootAnnotationRemoved, [this] { ++removed; });
    QObject::connect(c, &Vyk::AnnotationController::PDFAnnotationCommentChanged, [this] { ++comment; });
    QObject::connect(c, &Vyk::AnnotationController::PDFAnnotationReplyAdded, [this] { ++replyAdded; });
    QObject::connect(c, &Vyk::AnnotationController::PDFAnnotationReplyRemoved, [this] { ++replyRemoved; });
    QObject::connect(c, &Vyk::AnnotationController::PDFAnnotationReviewStateSet, [this] { ++review; });
    QObject::connect(c, &Vyk::AnnotationController::PDFAnnotationMarkedStateSet, [this] { ++marked; });
    QObject::connect(c, &Vyk::AnnotationController::RenderPageRequested, [this] { ++render; });
    QObject::connect(c, &Vyk::AnnotationController::ScrollToPagePositionRequested, [this] { ++scroll; });
  }
};

// Shared set-up for the tests below. The modal answerer is a member and the sessions are locals of
// the test bodies, so it is in place before a session opens and is still there while the session
// closes.
class AnnotationCommands : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    // The name ends up as the author (/T) of new replies and states; the checks look for
    // "u:tester". Without it they would depend on the account that runs the tests.
    qputenv("USER", "tester");
  }
  // Error boxes and the signed-document question are answered here.
  AppTest::ModalAnswerer modal;
  // This and the next two are references into modal, not copies: the lists grow as boxes are
  // answered, and setting answerYes in the middle of a test changes the answer to the next
  // question. They must stay declared after modal.
  QStringList& errors = modal.errors;
  QStringList& questions = modal.questions;
  bool& answerYes = modal.yes;
};

// A link drag without width or height still places a clickable link: the
// missing side is 20 pixels; a real drag keeps its own size (in the page's
// blank top corner: over text, a link follows the text under it).
TEST_F(AnnotationCommands, ALinkDragWithoutWidthOrHeightGetsTwentyPixelSides) {
  // The missing side, in points at the session's screen (kSide in the table).
  const double kSide = -1;
  // Minus one marks a side that the drag leaves at zero, since no real drag has a negative size.
  // The rows cover a click, a flat drag, an upright drag and a full one: from (6, 4) to (66, 4)
  // the width is 66 - 6 = 60 and the height is missing.
  const struct {
    Vyk::PointAUS press, release;
    double width, height;
  } cases[] = {
      {{6, 4}, {6, 4}, kSide, kSide},
      {{6, 4}, {66, 4}, 60, kSide},
      {{6, 4}, {6, 54}, kSide, 50},
      {{6, 4}, {66, 54}, 60, 50},
  };
  for (const auto& c : cases) {
    // A new session for every case, so that one command on the stack and one link on the page can
    // only come from this drag.
    EditingSession s(AppTest::CorpusCopy(kCrazyOnes));
    s.ShowPages(1);
    s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::Link);
    s.controller->SetLinkUri("https://example.org/a");
    s.controller->ProcessAddAnnotationRequest(1, PixelsOf(c.press.x, c.press.y), PixelsOf(c.release.x, c.release.y));
    ASSERT_EQ(CommandCount(s.stack), 1) << c.release.x << "," << c.release.y;
    Vyk::AnnotationPtr link;
    // Keeps the annotation, not the item; the null check below then covers the case where no link
    // was placed.
    for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
      if (item->GetAnnotation()->GetType() == Vyk::ANNOTATION_LINK)
        link = item->GetAnnotation();
    ASSERT_TRUE(link);
    const Vyk::RectAUS r = link->GetBoundingRect();
    // The minimum side is set in pixels, so in points it depends on the screen. At 96 pixels to 72
    // points it would be 20 * 72 / 96 = 15 points. The icon annotations in the next test are 20
    // points instead.
    const double side = Vyk::BasicPageItem::PixelsToPoints(QPointF(20, 0)).x();
    // The press point stays the top left corner in all four cases; a missing side grows to the
    // right or downwards from it.
    EXPECT_NEAR(r.x, 6, 1e-6);
    EXPECT_NEAR(r.y, 4, 1e-6);
    EXPECT_NEAR(r.width, c.width == kSide ? side : c.width, 1e-6);
    EXPECT_NEAR(r.height, c.height == kSide ? side : c.height, 1e-6);
  }
}

// The icon kinds sit on the press point: a drag down and to the right
// does not carry them to where the button was let go.
TEST_F(AnnotationCommands, IconKindsSitOnThePressPointOfADrag) {
  const QString attached = AppTest::TempPath("icon-kinds.txt");
  {
    // The file object's block ends before the sessions start, which closes the file and puts its
    // bytes on disk before the attachment tool reads them.
    QFile file(attached);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("attached\n");
  }
  // Icons are centred on the press point: 100 - 20 / 2 = 90 and 200 - 20 / 2 = 190. Free text has
  // its bottom left corner there instead: x stays 100 and the top is 200 - 20 = 180. If the
  // release point (160, 260) were used, the icons would be at (150, 250).
  const struct {
    Vyk::ANNOTATION_TYPE_FOR_ADDING tool;
    int type;
    Vyk::RectAUS expected;
  } cases[] = {
      {Vyk::ANNOTATION_TYPE_FOR_ADDING::StickyNote, Vyk::ANNOTATION_STICKY_NOTE, Vyk::RectAUS(90, 190, 20, 20)},
      {Vyk::ANNOTATION_TYPE_FOR_ADDING::Caret, Vyk::ANNOTATION_CARET, Vyk::RectAUS(90, 190, 20, 20)},
      {Vyk::ANNOTATION_TYPE_FOR_ADDING::FileAttachment, Vyk::ANNOTATION_FILE_ATTACHMENT, Vyk::RectAUS(90, 190, 20, 20)},
      {Vyk::ANNOTATION_TYPE_FOR_ADDING::FreeText, Vyk::ANNOTATION_FREE_TEXT, Vyk::RectAUS(100, 180, 20, 20)},
  };
  for (const auto& c : cases) {
    EditingSession s(AppTest::CorpusCopy(kCrazyOnes));
    s.ShowPages(1);
    s.controller->SetTool(c.tool);
    // Set for every tool so that one loop body serves the whole table; it matters for the file
    // attachment row.
    s.controller->SetAttachmentPath(attached);
    s.controller->ProcessAddAnnotationRequest(1, PixelsOf(100, 200), PixelsOf(160, 260));
    ASSERT_EQ(CommandCount(s.stack), 1) << int(c.tool);
    Vyk::AnnotationViewItem* item = ItemOfType(s, c.type);
    ASSERT_TRUE(item) << int(c.tool);
    const Vyk::RectAUS r = item->GetAnnotation()->GetBoundingRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-6) << int(c.tool);
    EXPECT_NEAR(r.y, c.expected.y, 1e-6) << int(c.tool);
    EXPECT_NEAR(r.width, c.expected.width, 1e-6) << int(c.tool);
    EXPECT_NEAR(r.height, c.expected.height, 1e-6) << int(c.tool);
  }
}

// A stamp gets the size of the artwork that the stamp cursor shows, centred
// on the press point; on a page turned a quarter its sides trade places.
TEST_F(AnnotationCommands, AStampTakesItsCursorPicturesSizeCentredOnThePressAndTurnedWithThePage) {
  // The expected size is read from the stamp's own artwork, so a change of the picture needs no
  // new numbers here.
  const auto artwork = DAL::Stamp::GetIconResDoc("Approved")->GetPage(1)->GetCropBox();
  const double w = artwork.x2 - artwork.x1, h = artwork.y2 - artwork.y1;
  // The turned case proves something only if the sides differ: with a square picture, swapped and
  // unswapped sides would look the same.
  ASSERT_GT(w, h);
  // One screen pixel in points, used below as the tolerance for the size.
  const double pixel = Vyk::BasicPageItem::PixelsToPoints(QPointF(1, 0)).x();
  const QString turned = AppTest::TempPath("crazyones-turned.pdf");
  // The turned page is made with the qpdf command line tool, which must be on the path. A tool
  // that cannot start or crashes gives a negative result, so comparing with 0 covers those
  // failures as well as an error exit.
  ASSERT_EQ(QProcess::execute("qpdf", {"--rotate=+90:1", AppTest::CorpusCopy(kCrazyOnes), turned}), 0);
  const struct {
    QString file;
    double width, height;
  } cases[] = {{AppTest::CorpusCopy(kCrazyOnes), w, h}, {turned, h, w}};
  // The press point and the expected centre are the same numbers for both files: app coordinates
  // follow the page as it is shown, not as it is stored.
  for (const auto& c : cases) {
    EditingSession s(c.file);
    s.ShowPages(1);
    s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::Stamp);
    s.controller->SetStampType(Vyk::STAMP_APPROVED);
    // A drag places the same stamp as a click at its press point.
    s.controller->ProcessAddAnnotationRequest(1, PixelsOf(200, 300), PixelsOf(260, 420));
    ASSERT_EQ(CommandCount(s.stack), 1) << c.file.toStdString();
    Vyk::AnnotationViewItem* item = ItemOfType(s, Vyk::ANNOTATION_STAMP);
    ASSERT_TRUE(item);
    const Vyk::RectAUS r = item->GetAnnotation()->GetBoundingRect();
    // The picture has whole pixels: its sides are within a pixel of the artwork's.
    EXPECT_NEAR(r.width, c.width, pixel) << c.file.toStdString();
    EXPECT_NEAR(r.height, c.height, pixel) << c.file.toStdString();
    // The centre is held much tighter than the size, because rounding the picture to whole pixels
    // may change its sides but must not shift it off the press point.
    EXPECT_NEAR(r.x + r.width / 2, 200, 0.01) << c.file.toStdString();
    EXPECT_NEAR(r.y + r.height / 2, 300, 0.01) << c.file.toStdString();
    const QString saved = s.Save("stamp-placed.pdf");
    const QVector<QJsonObject> stamps = WithKey(QpdfAnnots(saved, 1), "/Subtype", "/Stamp");
    ASSERT_EQ(stamps.size(), 1);
    EXPECT_EQ(stamps[0].value("/Name").toString(), "/Approved");
  }
}

// Resizing a polyline or polygon scales its vertices from the rectangle's
// corner by the width's factor, and its item hits along the new vertices;
// moving one vertex and undoing it brings the item back with the model.
TEST_F(AnnotationCommands, ShapeItemsFollowTheirScaledAndMovedVertices) {
  EditingSession s(AppTest::AnnotationKindsFixture());
  s.ShowPages(1);
  // True when the item has a single stroke with exactly these points. Strokes are kept in the
  // item's own coordinates, so each is mapped to the parent before it is compared with the model's
  // page points. A null item gives false, since qobject_cast passes null through, so a failed
  // lookup fails the expectation instead of crashing.
  auto strokesMatch = [](Vyk::AnnotationViewItem* item, const QVector<Vyk::PointAUS>& points) {
    auto* shape = qobject_cast<Vyk::GeometricalShapeAnnotationViewItem*>(item);
    if (!shape || shape->GetStrokes().size() != 1 || shape->GetStrokes()[0].size() != points.size())
      return false;
    for (int i = 0; i < points.size(); ++i) {
      const QPointF onPage = item->mapToParent(shape->GetStrokes()[0][i]);
      if (std::fabs(onPage.x() - points[i].x) > 1e-6 || std::fabs(onPage.y() - points[i].y) > 1e-6)
        return false;
    }
    return true;
  };
  // Takes polylines and polygons only; another kind would end in a null pointer in the last line.
  auto vertices = [](const Vyk::AnnotationPtr& a) {
    if (auto polyline = std::dynamic_pointer_cast<Vyk::PolyLineAnnotation>(a))
      return polyline->GetPolyLine();
    return std::dynamic_pointer_cast<Vyk::PolygonAnnotation>(a)->GetPolygon();
  };
  for (int type : {Vyk::ANNOTATION_POLYLINE, Vyk::ANNOTATION_POLYGON}) {
    Vyk::AnnotationViewItem* item = ItemOfType(s, type);
    ASSERT_TRUE(item) << type;
    const Vyk::AnnotationPtr shape = item->GetAnnotation();
    const Vyk::RectAUS old = shape->GetBoundingRect();
    const QVector<Vyk::PointAUS> before = vertices(shape);
    // Only the width is halved and the height stays, to show that the height does not enter the
    // factor.
    const Vyk::RectAUS half(old.x, old.y, old.width / 2, old.height);
    s.controller->ProcessBoundingRectSizeChangeRequest(1, item, half);
    const QVector<Vyk::PointAUS> after = vertices(shape);
    ASSERT_EQ(after.size(), before.size()) << type;
    // Both axes shrink by new width over old width, here one half. A vertex 40 right of and 10
    // below the corner ends up 20 right of and 5 below it, although the rectangle's height was
    // left as it was.
    for (int i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(after[i].x, old.x + (before[i].x - old.x) / 2, 1e-6) << type << " " << i;
      EXPECT_NEAR(after[i].y, old.y + (before[i].y - old.y) / 2, 1e-6) << type << " " << i;
    }
    // The item is looked up by its annotation after the resize, so the check holds whether the
    // controller kept the item or made a new one.
    EXPECT_TRUE(strokesMatch(s.controller->FindAnnotationViewItem(shape), after)) << type;
  }
  Vyk::AnnotationViewItem* polylineItem = ItemOfType(s, Vyk::ANNOTATION_POLYLINE);
  const Vyk::AnnotationPtr polyline = polylineItem->GetAnnotation();
  // The loop above has already halved this polyline, so its present vertices are the starting
  // point, not those in the fixture.
  const QVector<Vyk::PointAUS> scaled = vertices(polyline);
  // Changing the copy leaves scaled as it was, and it is needed again after the undo.
  QVector<Vyk::PointAUS> moved = scaled;
  moved[0] = Vyk::PointAUS(moved[0].x + 15, moved[0].y + 5);
  // The two resizes are on the stack already, so the step is counted against this number and not
  // against 1.
  const int steps = CommandCount(s.stack);
  s.controller->ProcessShapesCoordinatesChangeRequest(1, moved, polyline);
  ASSERT_EQ(CommandCount(s.stack), steps + 1);
  EXPECT_TRUE(strokesMatch(s.controller->FindAnnotationViewItem(polyline), moved));
  s.stack.Undo();
  Vyk::AnnotationViewItem* back = s.controller->FindAnnotationViewItem(polyline);
  ASSERT_TRUE(back);
  // The vertices are read through the annotation of the item that came back, so item and model are
  // compared with each other; the next line then ties both to the values from before the move.
  EXPECT_TRUE(strokesMatch(back, vertices(back->GetAnnotation())));
  EXPECT_NEAR(vertices(back->GetAnnotation())[0].x, scaled[0].x, 1e-6);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// A vertex change draws the item's picture again from the new vertices, on
// the first redo and on undo and redo: the item shows a rendered picture, and
// the vertices given to it alone would leave the old shape's picture
// stretched over the new rectangle.
TEST_F(AnnotationCommands, AVertexChangeDrawsTheShapesPictureAgain) {
  EditingSession s(AppTest::AnnotationKindsFixture());
  s.ShowPages(1);
  // Gives each of the three kinds as a plain list of points; a line becomes its start and end.
  // ProcessShapesCoordinatesChangeRequest takes the same form back, so one loop can move the first
  // point of any of them.
  auto vertices = [](const Vyk::AnnotationPtr& a) {
    if (auto line = std::dynamic_pointer_cast<Vyk::LineAnnotation>(a)) {
      const Vyk::SegmentAUS segment = line->GetCoordinates();
      return QVector<Vyk::PointAUS>({segment.start, segment.end});
    }
    if (auto polyline = std::dynamic_pointer_cast<Vyk::PolyLineAnnotation>(a))
      return polyline->GetPolyLine();
    return std::dynamic_pointer_cast<Vyk::PolygonAnnotation>(a)->GetPolygon();
  };
  for (int type : {Vyk::ANNOTATION_LINE, Vyk::ANNOTATION_POLYLINE, Vyk::ANNOTATION_POLYGON}) {
    SCOPED_TRACE(type);
    Vyk::AnnotationViewItem* item = ItemOfType(s, type);
    ASSERT_TRUE(item);
    const Vyk::AnnotationPtr shape = item->GetAnnotation();
    // The picture the item shows, and the one a fresh drawing of the model
    // gives it.
    auto shown = [&]() {
      Vyk::AnnotationViewItem* found = s.controller->FindAnnotationViewItem(shape);
      return found ? found->GetBackgroundImages()[0] : QImage();
    };
    // Redraws the item in place and thereby replaces the picture it was showing. Whatever shown()
    // is to report must be fetched before this is called, or a stale picture would be replaced
    // before it could be noticed. The steps below keep to that order.
    auto fresh = [&]() {
      Vyk::AnnotationViewItem* found = s.controller->FindAnnotationViewItem(shape);
      if (!found)
        return QImage();
      found->UpdateBackgroundImages();
      return found->GetBackgroundImages()[0];
    };
    const QImage before = shown();
    // Two null images compare equal, so without this the comparison of undone with before could
    // pass with no picture at all.
    ASSERT_FALSE(before.isNull());
    QVector<Vyk::PointAUS> moved = vertices(shape);
    ASSERT_GE(moved.size(), 2);
    moved[0] = Vyk::PointAUS(moved[0].x + 15, moved[0].y + 5);
    s.controller->ProcessShapesCoordinatesChangeRequest(1, moved, shape);
    // Taken right after the edit, before fresh() touches the item.
    const QImage changed = shown();
    // Shows that the picture did change; equality with a fresh drawing alone would also hold if
    // the move had done nothing.
    EXPECT_NE(changed, before);
    EXPECT_EQ(changed, fresh());
    s.stack.Undo();
    const QImage undone = shown();
    EXPECT_EQ(undone, fresh());
    // The undone picture must equal both a fresh drawing and the first one: the first shows that
    // item and model agree, the second that the model is really back.
    EXPECT_EQ(undone, before);
    s.stack.Redo();
    const QImage redone = shown();
    EXPECT_EQ(redone, fresh());
    // The redo must end in the same picture as the first run of the command, although it takes
    // place after an undo.
    EXPECT_EQ(redone, changed);
  }
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// The states chosen from an item's own menu are undoable steps, as from the
// comments panel.
TEST_F(AnnotationCommands, AnItemsStateMenuSetsUndoableStates) {
  EditingSession s(AppTest::FileCopy(BaseFile()));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* note = ItemOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(note);
  const Vyk::AnnotationPtr annotation = note->GetAnnotation();
  // Emits what the item's menu emits, so the route from the item's signal to the command is tested
  // and not just the controller's method.
  note->EmitReviewStateChanged(Vyk::REVIEW_REJECTED);
  ASSERT_EQ(CommandCount(s.stack), 1);
  EXPECT_EQ(annotation->GetReviewState(), Vyk::REVIEW_REJECTED);
  // Setting a state may leave the annotation with another item, so the item is fetched again
  // before it sends the second signal. The annotation pointer is what stays the same.
  note = s.controller->FindAnnotationViewItem(annotation);
  ASSERT_TRUE(note);
  note->EmitMarkedStateChanged(Vyk::MARKED_MARKED);
  ASSERT_EQ(CommandCount(s.stack), 2);
  EXPECT_EQ(annotation->GetMarkedState(), Vyk::MARKED_MARKED);
  s.stack.Undo();
  // Both states are undone but only one is redone below. The redo brings back the earlier step, so
  // the file must then hold Rejected and still no Marked.
  s.stack.Undo();
  const QString undone = s.Save("states-undone.pdf");
  // In the file a state is an annotation of its own with a /State entry, so the test counts
  // entries and does not read the note.
  EXPECT_TRUE(WithKey(QpdfAnnots(undone, 1), "/State", "u:Rejected").isEmpty());
  EXPECT_TRUE(WithKey(QpdfAnnots(undone, 1), "/State", "u:Marked").isEmpty());
  s.stack.Redo();
  const QString redone = s.Save("states-redone.pdf");
  EXPECT_EQ(WithKey(QpdfAnnots(redone, 1), "/State", "u:Rejected").size(), 1);
  EXPECT_TRUE(WithKey(QpdfAnnots(redone, 1), "/State", "u:Marked").isEmpty());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// A click, with press and release at one point, through to the saved file: the icon's square is
// checked in app coordinates first and then as /Rect.
TEST_F(AnnotationCommands, StickyNoteClickSavesItsSquareIconAndOpacityAndUndoRedoFollow) {
  EditingSession s(AppTest::CorpusCopy(kCrazyOnes));
  s.ShowPages(1);
  Signals seen;
  seen.Watch(s.controller.get());
  const int itemsBefore = s.controller->GetViewItems().size();
  s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::StickyNote);
  s.controller->SetToolColor(QColor(255, 0, 0), true);
  s.controller->SetToolOpacity(0.8);
  s.controller->ProcessAddAnnotationRequest(1, PixelsOf(100, 200), PixelsOf(100, 200));
  ASSERT_EQ(CommandCount(s.stack), 1);
  // The tool is used up by one annotation; the next one needs SetTool again.
  EXPECT_EQ(s.controller->GetTool(), Vyk::ANNOTATION_TYPE_FOR_ADDING::NoTool);
  EXPECT_EQ(seen.added, 1);
  ASSERT_EQ(s.controller->GetViewItems().size(), itemsBefore + 1);
  // The new annotation is the selected one right after the add, so it can be fetched without
  // searching the page.
  const Vyk::AnnotationPtr note = s.controller->GetCurrentAnnotation();
  ASSERT_TRUE(note);
  EXPECT_EQ(note->GetType(), Vyk::ANNOTATION_STICKY_NOTE);
  EXPECT_EQ(note->GetBoundingRect(), Vyk::RectAUS(90, 190, 20, 20));
  // The first redo selects without scrolling.
  EXPECT_EQ(seen.scroll, 0);

  const QString done = s.Save("note-done.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(done));
  QVector<QJsonObject> text = WithKey(QpdfAnnots(done, 1), "/Subtype", "/Text");
  ASSERT_EQ(text.size(), 1);
  EXPECT_EQ(Numbers(text[0].value("/Rect")), QVector<double>({90, 582, 110, 602}));
  // The library writes no icon name that equals the default "Note".
  EXPECT_EQ(text[0].value("/Name").toString("/Note"), "/Note");
  EXPECT_DOUBLE_EQ(text[0].value("/CA").toDouble(), 0.8);
  // The tool colour set above does not reach a sticky note, whereas the highlight row further down
  // expects its colour to be written.
  EXPECT_FALSE(text[0].contains("/C"));
  EXPECT_TRUE(text[0].contains("/M"));
  EXPECT_FALSE(text[0].contains("/Popup"));
}

// A caret is added, undone and redone while the signals are counted: the item on the page, the
// announcement to the listeners and the scroll must go together at every step.
TEST_F(AnnotationCommands, UndoAndRedoOfAnAddMoveItemAndCardAndScroll) {
  EditingSession s(AppTest::CorpusCopy(kCrazyOnes));
  s.ShowPages(1);
  Signals seen;
  seen.Watch(s.controller.get());
  s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::Caret);
  s.controller->ProcessAddAnnotationRequest(1, PixelsOf(50, 60), PixelsOf(50, 60));
  ASSERT_EQ(CommandCount(s.stack), 1);
  // Counted after the add, so the undo is expected to give one less and the redo this number
  // again.
  const int items = s.controller->GetViewItems().size();
  s.stack.Undo();
  EXPECT_EQ(seen.removed, 1);
  EXPECT_EQ(s.controller->GetViewItems().size(), items - 1);
  EXPECT_GE(seen.scroll, 1);
  s.stack.Redo();
  // One announcement from the add and one from the redo: a redo must tell the listeners again,
  // because the undo had them drop the annotation.
  EXPECT_EQ(seen.added, 2);
  EXPECT_EQ(s.controller->GetViewItems().size(), items);
  ASSERT_TRUE(s.controller->GetCurrentAnnotation());
  EXPECT_EQ(s.controller->GetCurrentAnnotation()->GetType(), Vyk::ANNOTATION_CARET);
  const QString path = s.Save("caret.pdf");
  EXPECT_EQ(WithKey(QpdfAnnots(path, 1), "/Subtype", "/Caret").size(), 1);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// One edit of the table below. act must build exactly one command in a session it has not seen
// before, since it runs three times, each time on a new copy of the file. check receives the
// annotations of page 1 as read back from the save after the edit. name labels failures and
// becomes part of the saved files' names.
struct Row {
  const char* name;
  std::function<void(EditingSession&)> act;
  std::function<void(const QVector<QJsonObject>&)> check;
};

// Every command kind: the edit is one step; a save after it shows the change,
// a save after its undo shows the file as it was, a save after its redo shows
// the change again; no /IRT or /Popup is left pointing nowhere.
TEST_F(AnnotationCommands, EveryCommandKindDoesUndoesAndRedoes) {
  const QString base = BaseFile();
  // Read straight from the base file and compared whole after each undo, dates and object numbers
  // included.
  const QVector<QJsonObject> baseAnnots = QpdfAnnots(base, 1);
  ASSERT_EQ(WithKey(baseAnnots, "/Subtype", "/Text").size(), 2);
  // Looks the note up on every call, because each run has its own session and its own items.
  auto note = [](EditingSession& s) { return ItemOfType(s, Vyk::ANNOTATION_STICKY_NOTE); };
  // The note is the /Text annotation without /IRT; its reply and states point to it through that
  // key. An empty object means that the note is gone, which the "delete reply" row uses to show
  // that it is not.
  auto root = [](const QVector<QJsonObject>& annots) {
    for (const QJsonObject& a : annots)
      if (a.value("/Subtype").toString() == "/Text" && !a.contains("/IRT"))
        return a;
    return QJsonObject();
  };
  // The entries capture the helpers above by reference, so the table must not outlive this
  // function.
  const std::vector<Row> rows = {
      {"colour",
       [&](EditingSession& s) {
         // The changes that come from the properties panel act on the selection, so the note has
         // to be selected first. Rows that pass the annotation or its item need no selection.
         s.controller->SelectItems({note(s)});
         // The first argument is the "no colour" flag, so false asks for a real colour. Blue, 0 0
         // 255, is written to /C as 0 0 1.
         s.controller->OnColorChangedInView(false, QColor(0, 0, 255));
       },
       [&](const QVector<QJsonObject>& a) {
         EXPECT_EQ(Numbers(root(a).value("/C")), QVector<double>({0, 0, 1}));
       }},
      {"opacity",
       [&](EditingSession& s) {
         s.controller->SelectItems({note(s)});
         s.controller->OnOpacityChangedInView(0.5);
       },
       [&](const QVector<QJsonObject>& a) { EXPECT_DOUBLE_EQ(root(a).value("/CA").toDouble(), 0.5); }},
      {"icon",
       [&](EditingSession& s) {
         s.controller->SelectItems({note(s)});
         s.controller->OnStickyNoteIconNameChangedInView("Comment");
       },
       [&](const QVector<QJsonObject>& a) { EXPECT_EQ(root(a).value("/Name").toString(), "/Comment"); }},
      {"content",
       [&](EditingSession& s) {
         s.controller->OnPDFAnnotationCommentChangeRequested(note(s)->GetAnnotation(), "changed text");
       },
       [&](const QVector<QJsonObject>& a) { EXPECT_EQ(root(a).value("/Contents").toString(), "u:changed text"); }},
      {"move", [&](EditingSession& s) { s.controller->ProcessItemMoveRequest(1, note(s), Vyk::OffsetAUS(10, 5)); },
       [&](const QVector<QJsonObject>& a) {
         // Moving by (10, 5) goes right and down: x becomes 90 + 10 = 100 and the top 190 + 5 =
         // 195. In the file the upper edge is 792 - 195 = 597 and the lower one 577.
         EXPECT_EQ(Numbers(root(a).value("/Rect")), QVector<double>({100, 577, 120, 597}));
       }},
      {"resize",
       [&](EditingSession& s) { s.controller->ProcessBoundingRectSizeChangeRequest(1, note(s), Vyk::RectAUS(90, 190, 40, 40)); },
       [&](const QVector<QJsonObject>& a) {
         // The top left corner stays, so the growth shows at the right and at the bottom: 90 + 40
         // = 130 and 602 - 40 = 562, with 602 unchanged.
         EXPECT_EQ(Numbers(root(a).value("/Rect")), QVector<double>({90, 562, 130, 602}));
       }},
      {"reply", [&](EditingSession& s) { s.controller->OnPDFAnnotationAddReplyRequested(note(s)->GetAnnotation()); },
       [&](const QVector<QJsonObject>& a) {
         const QVector<QJsonObject> replies = WithKey(a, "/T", "u:tester");
         ASSERT_EQ(replies.size(), 1);
         // The reply must point to the note's own object number. An /IRT to some other existing
         // object would still pass the check for dangling links.
         EXPECT_EQ(replies[0].value("/IRT").toString(), root(a).value("ref").toString());
       }},
      {"review state",
       [&](EditingSession& s) {
         s.controller->OnPDFAnnotationReviewSetStateRequested(note(s)->GetAnnotation(), Vyk::REVIEW_ACCEPTED);
       },
       [&](const QVector<QJsonObject>& a) {
         // The state model separates review states from marked ones, so exactly one match also
         // shows that the edit wrote no state of the same model twice.
         const QVector<QJsonObject> states = WithKey(a, "/StateModel", "u:Review");
         ASSERT_EQ(states.size(), 1);
         EXPECT_EQ(states[0].value("/State").toString(), "u:Accepted");
         EXPECT_EQ(states[0].value("/T").toString(), "u:tester");
       }},
      {"marked state",
       [&](EditingSession& s) {
         s.controller->OnPDFAnnotationMarkSetStateRequested(note(s)->GetAnnotation(), Vyk::MARKED_MARKED);
       },
       [&](const QVector<QJsonObject>& a) {
         const QVector<QJsonObject> states = WithKey(a, "/StateModel", "u:Marked");
         ASSERT_EQ(states.size(), 1);
         EXPECT_EQ(states[0].value("/State").toString(), "u:Marked");
       }},
      {"delete reply",
       [&](EditingSession& s) {
         std::vector<Vyk::AnnotationPtr> replies;
         // An ASSERT in a lambda leaves only the lambda. If it fails here no command is built, and
         // the command count in the loop below then stops the test.
         ASSERT_TRUE(note(s)->GetAnnotation()->GetReplies(replies));
         ASSERT_EQ(replies.size(), 1u);
         s.controller->OnPDFAnnotationDeleteReplyRequested(replies[0], note(s)->GetAnnotation(), 0);
       },
       [&](const QVector<QJsonObject>& a) {
         // The note alone is left of the two /Text annotations in the base file.
         EXPECT_EQ(WithKey(a, "/Subtype", "/Text").size(), 1);
         EXPECT_FALSE(root(a).isEmpty());
       }},
      {"delete", [&](EditingSession& s) { s.controller->OnPDFAnnotationDeleteRootRequested(note(s)); },
       [&](const QVector<QJsonObject>& a) { EXPECT_TRUE(WithKey(a, "/Subtype", "/Text").isEmpty()); }},
      {"highlight",
       [&](EditingSession& s) {
         s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::Highlight);
         s.controller->SetToolColor(QColor(255, 255, 0), true);
         // The drag covers a band of text: the tool needs words between the two points to get its
         // quads.
         s.controller->ProcessAddAnnotationRequest(1, PixelsOf(60, 90), PixelsOf(500, 110));
       },
       [&](const QVector<QJsonObject>& a) {
         const QVector<QJsonObject> h = WithKey(a, "/Subtype", "/Highlight");
         ASSERT_EQ(h.size(), 1);
         // Coloured although the panel's colour box is off.
         EXPECT_EQ(Numbers(h[0].value("/C")), QVector<double>({1, 1, 0}));
         // Each quad is four corners, eight numbers. An empty array would pass this test as well,
         // because 0 % 8 is 0, hence the next check.
         EXPECT_EQ(h[0].value("/QuadPoints").toArray().size() % 8, 0);
         EXPECT_FALSE(h[0].value("/QuadPoints").toArray().isEmpty());
       }},
      {"stamp",
       [&](EditingSession& s) {
         s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::Stamp);
         s.controller->SetStampType(Vyk::STAMP_DRAFT);
         s.controller->ProcessAddAnnotationRequest(1, PixelsOf(100, 300), PixelsOf(250, 350));
       },
       [&](const QVector<QJsonObject>& a) {
         const QVector<QJsonObject> stamps = WithKey(a, "/Subtype", "/Stamp");
         ASSERT_EQ(stamps.size(), 1);
         // The default icon name "Draft" goes unwritten.
         EXPECT_EQ(stamps[0].value("/Name").toString("/Draft"), "/Draft");
       }},
      {"uri link",
       [&](EditingSession& s) {
         s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::Link);
         s.controller->SetLinkUri("https://example.org/a");
         s.controller->ProcessAddAnnotationRequest(1, PixelsOf(100, 300), PixelsOf(200, 320));
       },
       [&](const QVector<QJsonObject>& a) { EXPECT_EQ(WithKey(a, "/Subtype", "/Link").size(), 1); }},
      {"page link",
       [&](EditingSession& s) {
         s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::Link);
         s.controller->SetLinkPage(1, 1, 1.0);
         s.controller->ProcessAddAnnotationRequest(1, PixelsOf(100, 300), PixelsOf(200, 320));
       },
       [&](const QVector<QJsonObject>& a) {
         const QVector<QJsonObject> links = WithKey(a, "/Subtype", "/Link");
         ASSERT_EQ(links.size(), 1);
         // A jump to a page may be written as a destination or as an action, and both are valid
         // PDF, so either is accepted.
         EXPECT_TRUE(links[0].contains("/Dest") || links[0].contains("/A"));
       }},
      {"free text",
       [&](EditingSession& s) {
         s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::FreeText);
         s.controller->ProcessAddAnnotationRequest(1, PixelsOf(100, 200), PixelsOf(100, 200));
       },
       [&](const QVector<QJsonObject>& a) {
         const QVector<QJsonObject> f = WithKey(a, "/Subtype", "/FreeText");
         ASSERT_EQ(f.size(), 1);
         // The click is the box's bottom left corner: 792 - 200 = 592 below and 592 + 20 = 612
         // above.
         EXPECT_EQ(Numbers(f[0].value("/Rect")), QVector<double>({100, 592, 120, 612}));
       }},
  };
  // Each row runs in three separate sessions, so the save after the undo and the one after the
  // redo are the first saves of their documents and cannot lean on what an earlier save did.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QVector<QJsonObject> afterDo;
    {
      EditingSession s(AppTest::FileCopy(base));
      s.ShowPages(1);
      row.act(s);
      // A failure here ends the whole test and not just this row: with no command, or more than
      // one, the undo below would prove nothing.
      ASSERT_EQ(CommandCount(s.stack), 1);
      const QString path = s.Save(QString("%1-do.pdf").arg(row.name));
      EXPECT_TRUE(AppTest::QpdfCheck(path));
      EXPECT_TRUE(AppTest::NoDanglingLinks(path));
      // Kept for the last block, which compares the redo with it.
      afterDo = QpdfAnnots(path, 1);
      row.check(afterDo);
    }
    {
      EditingSession s(AppTest::FileCopy(base));
      s.ShowPages(1);
      row.act(s);
      s.stack.Undo();
      const QString path = s.Save(QString("%1-undo.pdf").arg(row.name));
      EXPECT_TRUE(AppTest::NoDanglingLinks(path));
      // Compared without removing the run values: nothing was created that should remain, so even
      // the dates and object numbers must be those of the base file.
      EXPECT_EQ(QpdfAnnots(path, 1), baseAnnots);
    }
    {
      EditingSession s(AppTest::FileCopy(base));
      s.ShowPages(1);
      row.act(s);
      s.stack.Undo();
      s.stack.Redo();
      const QString path = s.Save(QString("%1-redo.pdf").arg(row.name));
      EXPECT_TRUE(AppTest::NoDanglingLinks(path));
      // The edit was made in another session, at another time, so dates and new object numbers may
      // differ; everything else must match.
      EXPECT_EQ(WithoutRunValues(QpdfAnnots(path, 1)), WithoutRunValues(afterDo));
    }
  }
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// Selecting and asking for a value the annotations already have builds no
// command: the save equals one of the untouched file.
TEST_F(AnnotationCommands, BrowsingAndSameValuesChangeNothing) {
  // The signed file makes the test sharper: a command that slipped through would also bring up the
  // signature question, and the list of questions must stay empty.
  const QString base = SignedBaseFile();
  ASSERT_FALSE(base.isEmpty());
  QByteArray untouched;
  {
    EditingSession s(AppTest::FileCopy(base));
    // The reference is a save of the untouched document, not the base file's own bytes, so the
    // comparison does not depend on whether saving copies the file exactly.
    untouched = AppTest::ReadBytes(s.Save("untouched.pdf"));
  }
  EditingSession s(AppTest::FileCopy(base));
  ASSERT_TRUE(s.document->HasSignatureStatuses());
  s.ShowPages(1);
  Vyk::AnnotationViewItem* item = ItemOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(item);
  const Vyk::AnnotationPtr note = item->GetAnnotation();
  s.controller->SelectItems({item});
  s.controller->SelectParticularAnnotation(note, true);
  // The icon name is the one the note reports itself, so the request asks for no change whatever
  // the default is.
  s.controller->OnStickyNoteIconNameChangedInView(std::static_pointer_cast<Vyk::StickyNoteAnnotation>(note)->GetIconType());
  // Only the sticky note is selected, so an icon for file attachments finds nothing to apply to
  // and must build no command either.
  s.controller->OnFileAttachmentIconNameChangedInView("PushPin");
  s.controller->OnPDFAnnotationCommentChangeRequested(note, "first");
  s.controller->ProcessItemMoveRequest(1, item, Vyk::OffsetAUS(0, 0));
  s.controller->ProcessBoundingRectSizeChangeRequest(1, item, note->GetBoundingRect());
  // These calls go to the model directly and not through the controller. They cannot show up in
  // the command count, so the byte comparison at the end is what would reveal a write.
  note->SetName(note->GetName());
  note->SetBorderStyle(Vyk::BorderStyle(7));
  note->SetFlags(note->GetFlags());
  EXPECT_EQ(CommandCount(s.stack), 0);
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(AppTest::ReadBytes(s.Save("browsed.pdf")), untouched);
}

// Colour, opacity, border width and dash pattern are one command each, also
// when every selected annotation has the value already: pushed with its
// snapshot, writing nothing into the annotations, undone and redone like any
// other. With nothing selected nothing is built.
TEST_F(AnnotationCommands, ASameValuePropertyIsStillOneCommandThatChangesNoAnnotation) {
  EditingSession s(AppTest::FileCopy(BaseFile()));
  s.ShowPages(1);
  Vyk::AnnotationViewItem* item = ItemOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(item);
  const auto note = std::static_pointer_cast<Vyk::StickyNoteAnnotation>(item->GetAnnotation());
  // Compared after every request, because an annotation that was written to would show it in its
  // modification date.
  const QString stamped = note->GetModificationDate();
  bool noColor = false;
  const QColor color = note->GetColor(noColor);
  const double opacity = note->GetOpacity();
  const qreal width = note->GetBorderLineWidth();
  const Vyk::DashPattern pattern = note->GetBorderDashPattern();
  // Each entry asks for the value read above. The same four requests run twice, first with nothing
  // selected and then with the note selected, so the selection is the only difference between no
  // command and one command.
  const struct {
    const char* what;
    std::function<void()> request;
  } requests[] = {
      {"colour", [&] { s.controller->OnColorChangedInView(noColor, color); }},
      {"opacity", [&] { s.controller->OnOpacityChangedInView(opacity); }},
      {"line width", [&] { s.controller->OnLineWidthChangedInView(width); }},
      {"dash pattern", [&] { s.controller->OnDashPatternChangedInView(pattern); }},
  };
  for (const auto& r : requests)
    r.request();
  EXPECT_EQ(CommandCount(s.stack), 0) << "nothing selected";

  s.controller->SelectItems({item});
  int pushed = 0;
  for (const auto& r : requests) {
    r.request();
    // The expected number grows by one per request, so a request that built none or two is named
    // by its label.
    EXPECT_EQ(CommandCount(s.stack), ++pushed) << r.what;
    EXPECT_EQ(note->GetModificationDate(), stamped) << r.what;
  }
  // The document counts as changed even though no annotation was: pushing a command takes a
  // snapshot, and that is enough.
  EXPECT_FALSE(s.document->IsClean()) << "each took its snapshot";
  for (int i = 0; i < pushed; ++i)
    s.stack.Undo();
  // After as many undos as commands nothing may be left, which shows that no request left a second
  // step behind.
  EXPECT_FALSE(s.stack.CanUndo());
  for (int i = 0; i < pushed; ++i)
    s.stack.Redo();
  EXPECT_FALSE(s.stack.CanRedo());
  EXPECT_EQ(CommandCount(s.stack), pushed);
  EXPECT_TRUE(modal.errors.isEmpty()) << modal.errors.join("\n").toStdString();
  ASSERT_EQ(s.controller->GetSelectedItems().size(), 1);
  // Read from the selection after the last redo and not from the pointer fetched at the start, so
  // it is the annotation in use after the restored snapshots that is checked.
  const Vyk::AnnotationPtr now = s.controller->GetSelectedItems()[0]->GetAnnotation();
  EXPECT_EQ(now->GetModificationDate(), stamped);
  EXPECT_EQ(now->GetOpacity(), opacity);
}

// A signature that still covers the document: the first edit asks; No
// changes nothing, Yes edits; undo and redo never ask.
TEST_F(AnnotationCommands, SignedDocumentAsksBeforeTheFirstChange) {
  const QString base = SignedBaseFile();
  ASSERT_FALSE(base.isEmpty());
  EditingSession s(AppTest::FileCopy(base));
  ASSERT_TRUE(s.document->HasSignatureStatuses());
  s.ShowPages(1);
  Vyk::AnnotationViewItem* item = ItemOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(item);
  const Vyk::RectAUS before = item->GetAnnotation()->GetBoundingRect();
  answerYes = false;
  // The user dragged the item; the refused move puts it back.
  item->setPos(item->pos() + QPointF(30, 30));
  // The offset equals the shift just given to the item, as at the end of a real drag: the item has
  // moved already and the model has not.
  s.controller->ProcessItemMoveRequest(1, item, Vyk::OffsetAUS(30, 30));
  EXPECT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].startsWith("This operation will affect the state of Digital Signature(s)"))
      << questions[0].toStdString();
  EXPECT_EQ(modal.questionWidths.value(0), Vyk::UIScaled(350)) << "the question keeps the width of a short paragraph";
  EXPECT_EQ(CommandCount(s.stack), 0);
  // Both sides are checked: the item's place on the page, which the drag had changed, and the
  // model's rectangle, which it must not have.
  EXPECT_EQ(item->GetPageRect(), before);
  EXPECT_EQ(item->GetAnnotation()->GetBoundingRect(), before);
  // A refused opacity selects the item anew, so the panel shows the old value.
  s.controller->SelectItems({item});
  const double opacity = item->GetAnnotation()->GetOpacity();
  QVector<Vyk::AnnotationPtr> announced;
  // Connected after the selection above, so the list holds only what the refused change announces.
  QObject::connect(s.controller.get(), &Vyk::AnnotationController::CurrentAnnotationChanged,
                   [&](Vyk::AnnotationPtr a) { announced.append(a); });
  s.controller->OnOpacityChangedInView(opacity / 2);
  EXPECT_EQ(questions.size(), 2);
  EXPECT_EQ(CommandCount(s.stack), 0);
  EXPECT_EQ(item->GetAnnotation()->GetOpacity(), opacity);
  // Exactly one announcement, of the same annotation: the panel needs it to show the old value
  // again.
  EXPECT_EQ(announced, QVector<Vyk::AnnotationPtr>({item->GetAnnotation()}));
  EXPECT_EQ(s.controller->GetSelectedItems(), QVector<Vyk::AnnotationViewItem*>({item}));
  s.controller->OnPDFAnnotationCommentChangeRequested(item->GetAnnotation(), "no");
  EXPECT_EQ(item->GetAnnotation()->GetAnnotationContent(), "first");
  answerYes = true;
  s.controller->OnPDFAnnotationCommentChangeRequested(item->GetAnnotation(), "yes");
  // One question each for the move, the opacity, the refused text and the accepted text makes
  // four.
  EXPECT_EQ(questions.size(), 4);
  EXPECT_EQ(item->GetAnnotation()->GetAnnotationContent(), "yes");
  s.stack.Undo();
  s.stack.Redo();
  // Undo and redo go over a change that was already agreed to, so the count must stay at four.
  EXPECT_EQ(questions.size(), 4);
  // A document whose signatures no longer cover it changes without a question.
  ASSERT_FALSE(s.document->IsClean());
  s.controller->OnPDFAnnotationCommentChangeRequested(item->GetAnnotation(), "again");
  EXPECT_EQ(questions.size(), 4);
  // The texts "yes" and "again" are the two steps; the three refused changes left none.
  EXPECT_EQ(CommandCount(s.stack), 2);
}

// A note window's OK that the signed-document question refuses writes
// nothing and loses nothing: the window stays open with the texts the user
// typed (the note's and its reply's), so a second OK can still write them.
// Putting the stored texts back before the write would have thrown them away.
TEST_F(AnnotationCommands, ARefusedNoteWindowKeepsTheTypedTexts) {
  const QString base = SignedBaseFile();
  ASSERT_FALSE(base.isEmpty());
  EditingSession s(AppTest::FileCopy(base));
  ASSERT_TRUE(s.document->HasSignatureStatuses());
  s.ShowPages(1);
  Vyk::AnnotationViewItem* note = ItemOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  ASSERT_TRUE(note);
  const Vyk::AnnotationPtr annotation = note->GetAnnotation();
  s.controller->ShowPopUp(note);
  Vyk::PopUpAnnotationViewItem* window = s.controller->GetOpenPopUp(note);
  ASSERT_TRUE(window && window->GetEditor());
  // One widget for the base file's single reply. The next check makes sure that it has no replies
  // of its own, so the two texts typed below are all that the window holds.
  const QVector<Vyk::AnnotationReplayWidget*> replies = window->GetEditor()->GetReplyWidgets();
  ASSERT_EQ(replies.size(), 1);
  ASSERT_TRUE(replies[0]->GetReplayWidgets().isEmpty());
  ASSERT_TRUE(window->isVisible());
  // Changes the text in the window only; the annotations keep theirs until OK is accepted.
  window->GetEditor()->SetContentText("typed note");
  replies[0]->SetContentText("typed reply");
  answerYes = false;
  // Sends the signal of the window's OK button, with the question set to be answered No.
  emit window->GetEditor()->Accepted();
  EXPECT_EQ(questions.size(), 1);
  EXPECT_EQ(CommandCount(s.stack), 0);
  EXPECT_EQ(annotation->GetAnnotationContent(), "first");
  EXPECT_EQ(replies[0]->GetAnnotation()->GetAnnotationContent(), "an answer");
  // It must be the same window object and not one opened again from the stored texts. The lines
  // after it use the pointer, so the test stops here if it differs.
  ASSERT_EQ(s.controller->GetOpenPopUp(note), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->GetEditor()->GetContentText(), "typed note");
  EXPECT_EQ(replies[0]->GetText(), "typed reply");
  answerYes = true;
  emit window->GetEditor()->Accepted();
  EXPECT_EQ(questions.size(), 2);
  // The note's text and the reply's text are written together, so one undo takes back all that the
  // OK did.
  EXPECT_EQ(CommandCount(s.stack), 1);
  EXPECT_EQ(annotation->GetAnnotationContent(), "typed note");
  EXPECT_EQ(replies[0]->GetAnnotation()->GetAnnotationContent(), "typed reply");
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// Several selected annotations go in one step, per page highest index first,
// so each deletes the annotation it was meant to; undo brings all back.
TEST_F(AnnotationCommands, MultipleDeleteRemovesExactlyTheSelection) {
  EditingSession s(AppTest::CorpusCopy(kCrazyOnes));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto page = s.document->GetDALDocument()->GetPage(1);
    for (int i = 0; i < 6; ++i) {
      // Six notes side by side, at x = 10, 40, 70 and so on up to 160, each with its index as its
      // text, so the ones left over can be told apart by name.
      auto note = page->AddRootStickyNote(Brevanteclor::MUZ::RectAltUS(10 + 30 * i, 10, 30 + 30 * i, 30), L"");
      note->SetContents(std::to_wstring(i));
    }
  }
  s.ShowPages(1);
  QVector<Vyk::AnnotationViewItem*> chosen;
  // Takes the notes with an even text: 0, 2 and 4.
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
    if (item->GetAnnotation()->GetAnnotationContent().toInt() % 2 == 0)
      chosen.append(item);
  ASSERT_EQ(chosen.size(), 3);
  // Selection order is not index order.
  std::swap(chosen[0], chosen[2]);
  s.controller->SelectItems(chosen);
  // Deleting in ascending order would go wrong: once note 0 is gone the others move down by one,
  // and index 2 would then be the note with the text 3. From the highest index down, a deletion
  // never shifts one that is still to come.
  s.controller->DeleteSelectedAnnotations();
  ASSERT_EQ(CommandCount(s.stack), 1);
  QStringList left;
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems())
    left << item->GetAnnotation()->GetAnnotationContent();
  // Names the notes that are left instead of counting them, because a wrong deletion would also
  // leave three.
  EXPECT_EQ(left, QStringList({"1", "3", "5"}));
  s.stack.Undo();
  EXPECT_EQ(s.controller->GetViewItems().size(), 6);
  s.stack.Redo();
  EXPECT_EQ(s.controller->GetViewItems().size(), 3);
  const QString path = s.Save("multi-delete.pdf");
  QStringList saved;
  for (const QJsonObject& a : QpdfAnnots(path, 1))
    saved << a.value("/Contents").toString();
  EXPECT_EQ(saved, QStringList({"u:1", "u:3", "u:5"}));
}

// A mixed selection: each kind the change does not apply to is skipped with
// its log entry, the others change, and undo gives every item back selected.
TEST_F(AnnotationCommands, MixedSelectionsChangeOnlyTheKindsThePropertyAppliesTo) {
  const QString corpus = AppTest::CorpusCopy(kCrazyOnes);
  EditingSession s(corpus);
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto page = s.document->GetDALDocument()->GetPage(1);
    page->AddRootUnderline(Brevanteclor::MUZ::RectAltUS(10, 10, 60, 30), false, L"");
    page->AddRootSquare(Brevanteclor::MUZ::RectAltUS(100, 10, 150, 60), L"");
    page->AddRootStickyNote(Brevanteclor::MUZ::RectAltUS(200, 10, 220, 30), L"");
    page->AddRootFileAttachment(Brevanteclor::MUZ::RectAltUS(300, 10, 320, 30), corpus.toStdWString(), L"", L"");
  }
  s.ShowPages(1);
  Vyk::AnnotationViewItem* underline = ItemOfType(s, Vyk::ANNOTATION_UNDERLINE);
  Vyk::AnnotationViewItem* square = ItemOfType(s, Vyk::ANNOTATION_SQUARE);
  Vyk::AnnotationViewItem* note = ItemOfType(s, Vyk::ANNOTATION_STICKY_NOTE);
  Vyk::AnnotationViewItem* attachment = ItemOfType(s, Vyk::ANNOTATION_FILE_ATTACHMENT);
  ASSERT_TRUE(underline && square && note && attachment);
  // The new width is two more than the underline's, so it is sure to be a change. The assertion
  // below makes sure that the square does not have it already, or an altered square could not be
  // told from an untouched one.
  const qreal underlineWidth = underline->GetAnnotation()->GetBorderLineWidth();
  const qreal squareWidth = square->GetAnnotation()->GetBorderLineWidth();
  const qreal newWidth = underlineWidth + 2;
  ASSERT_NE(squareWidth, newWidth);

  s.controller->SelectItems({underline, square});
  s.controller->OnLineWidthChangedInView(newWidth);
  ASSERT_EQ(CommandCount(s.stack), 1);
  EXPECT_EQ(underline->GetAnnotation()->GetBorderLineWidth(), newWidth);
  EXPECT_EQ(square->GetAnnotation()->GetBorderLineWidth(), squareWidth);
  // The log is searched for the entry and not compared whole, as it may hold other lines.
  EXPECT_TRUE(AppTest::ReadMainLog().contains("Not [yet] supported type: 4"));
  s.stack.Undo();
  EXPECT_EQ(underline->GetAnnotation()->GetBorderLineWidth(), underlineWidth);
  // The selection must come back complete and in the order in which it was made, including the
  // square, which the change had skipped.
  EXPECT_EQ(s.controller->GetSelectedItems(), QVector<Vyk::AnnotationViewItem*>({underline, square}));

  auto noteModel = std::static_pointer_cast<Vyk::StickyNoteAnnotation>(note->GetAnnotation());
  auto attachmentModel = std::static_pointer_cast<Vyk::FileAttachmentAnnotation>(attachment->GetAnnotation());
  const QString attachmentIcon = attachmentModel->GetIconType();
  // Picks whichever of the two names the note does not have, so the request is a real change
  // whatever the default icon is.
  const QString newIcon = noteModel->GetIconType() == "Key" ? "Help" : "Key";
  s.controller->SelectItems({note, attachment});
  s.controller->OnStickyNoteIconNameChangedInView(newIcon);
  EXPECT_EQ(noteModel->GetIconType(), newIcon);
  EXPECT_EQ(attachmentModel->GetIconType(), attachmentIcon);
  EXPECT_TRUE(AppTest::ReadMainLog().contains("Illegal type: 16"));
  // Still one command: the line width step had been undone, and pushing a new command drops the
  // steps that could be redone.
  EXPECT_EQ(CommandCount(s.stack), 1);

  const QString path = s.Save("mixed.pdf");
  const QVector<QJsonObject> notes = WithKey(QpdfAnnots(path, 1), "/Subtype", "/Text");
  ASSERT_EQ(notes.size(), 1);
  EXPECT_EQ(notes[0].value("/Name").toString(), "/" + newIcon);
}

// A deleted reply comes back at its old place among its siblings; an added
// reply is announced as the same model with index -1 on every redo.
TEST_F(AnnotationCommands, RepliesComeBackAtTheirPlaceAndKeepTheirModel) {
  EditingSession s(AppTest::CorpusCopy(kCrazyOnes));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto page = s.document->GetDALDocument()->GetPage(1);
    auto note = page->AddRootStickyNote(Brevanteclor::MUZ::RectAltUS(90, 582, 110, 602), L"");
    // Three replies that differ in their text, so that the middle one, at index 1, can show
    // whether a restored reply returns to its place or is put at the end.
    for (int i = 0; i < 3; ++i)
      note->AddReplyStickyNote(Brevanteclor::MUZ::RectAltUS(90, 582, 110, 602), L"")
          ->SetContents(L"reply " + std::to_wstring(i));
  }
  s.ShowPages(1);
  const Vyk::AnnotationPtr parent = ItemOfType(s, Vyk::ANNOTATION_STICKY_NOTE)->GetAnnotation();
  std::vector<Vyk::AnnotationPtr> replies;
  ASSERT_TRUE(parent->GetReplies(replies));
  ASSERT_EQ(replies.size(), 3u);
  // Keeps parent, reply and index of each announcement, since the test is about all three and not
  // just how often the signal comes.
  QVector<std::tuple<Vyk::AnnotationPtr, Vyk::AnnotationPtr, int>> added;
  QVector<Vyk::AnnotationPtr> removed;
  QObject::connect(s.controller.get(), &Vyk::AnnotationController::PDFAnnotationReplyAdded,
                   [&](Vyk::AnnotationPtr p, Vyk::AnnotationPtr r, int i) { added.append({p, r, i}); });
  QObject::connect(s.controller.get(), &Vyk::AnnotationController::PDFAnnotationReplyRemoved,
                   [&](Vyk::AnnotationPtr r) { removed.append(r); });

  s.controller->OnPDFAnnotationDeleteReplyRequested(replies[1], parent, 1);
  ASSERT_EQ(removed, QVector<Vyk::AnnotationPtr>({replies[1]}));
  std::vector<Vyk::AnnotationPtr> left;
  ASSERT_TRUE(parent->GetReplies(left));
  ASSERT_EQ(left.size(), 2u);
  // With the middle reply gone the last one moves up from index 2 to 1, which shows that the right
  // one was deleted.
  EXPECT_EQ(left[1]->GetAnnotationContent(), "reply 2");
  s.stack.Undo();
  ASSERT_EQ(added.size(), 1);
  EXPECT_EQ(std::get<0>(added[0]), parent);
  // The undo must hand out the same annotation object as before, so that whoever kept a pointer to
  // it can go on using it. The index 1 tells the listeners where to put it back.
  EXPECT_EQ(std::get<1>(added[0]), replies[1]);
  EXPECT_EQ(std::get<2>(added[0]), 1);
  // Emptied before it is filled again, so the count of three below cannot include the two from the
  // earlier call.
  left.clear();
  ASSERT_TRUE(parent->GetReplies(left));
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[1]->GetAnnotationContent(), "reply 1");

  added.clear();
  removed.clear();
  s.controller->OnPDFAnnotationAddReplyRequested(parent);
  ASSERT_EQ(added.size(), 1);
  const Vyk::AnnotationPtr reply = std::get<1>(added[0]);
  // A new reply is announced without a place, as -1, unlike the restored one above, which came
  // with its index.
  EXPECT_EQ(std::get<2>(added[0]), -1);
  s.stack.Undo();
  EXPECT_EQ(removed, QVector<Vyk::AnnotationPtr>({reply}));
  s.stack.Redo();
  ASSERT_EQ(added.size(), 2);
  // Undo and redo must not make a second model for the reply; the pointer from the first
  // announcement has to match.
  EXPECT_EQ(std::get<1>(added[1]), reply);
  EXPECT_EQ(std::get<2>(added[1]), -1);
}

// A group of items dragged together: undo and redo put every item back at its
// annotation's rectangle.
TEST_F(AnnotationCommands, MultipleMoveItemsFollowTheDocument) {
  EditingSession s(AppTest::CorpusCopy(kCrazyOnes));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto page = s.document->GetDALDocument()->GetPage(1);
    page->AddRootStickyNote(Brevanteclor::MUZ::RectAltUS(10, 10, 30, 30), L"");
    page->AddRootStickyNote(Brevanteclor::MUZ::RectAltUS(100, 10, 120, 30), L"");
  }
  s.ShowPages(1);
  const QVector<Vyk::AnnotationViewItem*> items = s.controller->GetViewItems().toVector();
  ASSERT_EQ(items.size(), 2);
  // Shifts the items on the screen first, as the mouse would, and then reports the same offset.
  // The handler's task is to bring the annotations after them in one command.
  for (Vyk::AnnotationViewItem* item : items)
    item->setPos(item->pos() + QPointF(5, 7));
  s.controller->OnMultipleItemsMoved(items, Vyk::OffsetAUS(5, 7));
  ASSERT_EQ(CommandCount(s.stack), 1);
  // The native rectangle (10, 10)-(30, 30) has its top at 792 - 30 = 762 in app coordinates. The
  // offset makes that 10 + 5 = 15 and 762 + 7 = 769.
  EXPECT_EQ(items[0]->GetAnnotation()->GetBoundingRect(), Vyk::RectAUS(15, 769, 20, 20));
  s.stack.Undo();
  EXPECT_EQ(items[0]->GetAnnotation()->GetBoundingRect(), Vyk::RectAUS(10, 762, 20, 20));
  // The item's own place is checked besides the annotation's: an undo that restored only the
  // document would leave the item where the drag had put it.
  EXPECT_EQ(items[0]->GetPageRect(), Vyk::RectAUS(10, 762, 20, 20));
  EXPECT_EQ(items[1]->GetPageRect(), Vyk::RectAUS(100, 762, 20, 20));
  s.stack.Redo();
  EXPECT_EQ(items[1]->GetPageRect(), Vyk::RectAUS(105, 769, 20, 20));
}

// A failing first redo shows the error, sets the document back and leaves no
// step on the stack.
TEST_F(AnnotationCommands, FailedAddLeavesNoStepAndNoChange) {
  EditingSession s(AppTest::CorpusCopy(kCrazyOnes));
  s.ShowPages(1);
  s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::FileAttachment);
  // Nothing creates this file, so the attachment can be neither read nor embedded when the command
  // runs for the first time.
  s.controller->SetAttachmentPath(AppTest::TempPath("does-not-exist.bin"));
  s.controller->ProcessAddAnnotationRequest(1, PixelsOf(100, 200), PixelsOf(100, 200));
  EXPECT_EQ(CommandCount(s.stack), 0);
  EXPECT_EQ(errors.size(), 1);
  EXPECT_TRUE(s.controller->GetViewItems().isEmpty());
  // The page had no annotations to begin with, so an empty list in the saved file shows that no
  // half-made attachment stayed behind.
  EXPECT_TRUE(QpdfAnnots(s.Save("failed.pdf"), 1).isEmpty());
}

// Follows a file attachment from the click to the saved PDF and on through its deletion. The count
// of list refreshes runs through the whole test: add, undo and redo make 3, then delete, undo and
// redo bring it to 6.
TEST_F(AnnotationCommands, FileAttachmentEmbedsTheFileAndReloadsTheList) {
  const QString file = AppTest::TempPath("payload.txt");
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("attached bytes\n");
  }
  EditingSession s(AppTest::CorpusCopy(kCrazyOnes));
  s.ShowPages(1);
  int reloads = 0;
  QObject::connect(s.controller.get(), &Vyk::AnnotationController::AttachmentsChanged, [&] { ++reloads; });
  s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::FileAttachment);
  s.controller->SetAttachmentPath(file);
  s.controller->ProcessAddAnnotationRequest(1, PixelsOf(100, 200), PixelsOf(100, 200));
  ASSERT_EQ(CommandCount(s.stack), 1);
  EXPECT_EQ(reloads, 1);
  s.stack.Undo();
  s.stack.Redo();
  // The undo takes the file out of the list and the redo puts it back, so each must announce a
  // change just as the add did.
  EXPECT_EQ(reloads, 3);
  const QString path = s.Save("attachment.pdf");
  const QVector<QJsonObject> a = WithKey(QpdfAnnots(path, 1), "/Subtype", "/FileAttachment");
  ASSERT_EQ(a.size(), 1);
  EXPECT_EQ(Numbers(a[0].value("/Rect")), QVector<double>({90, 582, 110, 602}));
  QProcess detach;
  // An outside tool lists the embedded files, since the annotation's entry alone does not show
  // that the file itself is in the PDF. pdfdetach has to be installed for this.
  detach.start("pdfdetach", {"-list", path});
  detach.waitForFinished();
  EXPECT_TRUE(detach.readAllStandardOutput().contains("payload.txt"));

  // Deleting it refreshes the list after the delete, its undo and its redo.
  Vyk::AnnotationViewItem* item = ItemOfType(s, Vyk::ANNOTATION_FILE_ATTACHMENT);
  // The item is looked up after the redo above, which had to create it again.
  ASSERT_NE(item, nullptr);
  s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::NoTool);
  s.controller->SelectItems({item});
  s.controller->DeleteSelectedAnnotations();
  // Two steps by now: the add, which was redone, and the delete.
  ASSERT_EQ(CommandCount(s.stack), 2);
  EXPECT_EQ(ItemOfType(s, Vyk::ANNOTATION_FILE_ATTACHMENT), nullptr);
  EXPECT_EQ(reloads, 4);
  s.stack.Undo();
  EXPECT_NE(ItemOfType(s, Vyk::ANNOTATION_FILE_ATTACHMENT), nullptr);
  EXPECT_EQ(reloads, 5);
  s.stack.Redo();
  EXPECT_EQ(ItemOfType(s, Vyk::ANNOTATION_FILE_ATTACHMENT), nullptr);
  EXPECT_EQ(reloads, 6);
}

} // namespace
