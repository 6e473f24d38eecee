// Watermarks on a page range act as one group: one name for all, moved,
// turned, made translucent and deleted together, each one undoable step.
#include "app/Annotations/AddImageWatermarkAnnotationCommand.h"
#include "app/Annotations/AddTextWatermarkAnnotationCommand.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/WatermarkAnnotationViewItem.h"
#include "app/Annotations/WatermarkPlacement.h"
#include "app/Common/UIHelpers.h"
#include "app/SidePanels/CommentsTreeWidget.h"
#include "app/Wrappers/PdfStdFont.h"
#include "app/Wrappers/PdfSysFont.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/annotations/Watermark.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// An installed font under its PostScript name, as the watermark dialog
// offers them; null when the system lacks it.
std::shared_ptr<const Vyk::PdfFont> InstalledFont(Vyk::PdfDocument& document, const QString& name = "Deja Vu Sans") {
  // QMap::value gives a default-constructed pointer, here null, for a missing key and does not
  // insert it, so a caller that needs the font has to test the result.
  QMap<QString, Vyk::PdfSysFont::ConstPtr> installed;
  document.GetSystemFonts(installed, nullptr);
  return installed.value(name);
}

// Reads the annotations back from a saved file through qpdf, so it shows what was written and not
// what the document holds in memory. Pages count from 1. The order in the file is kept, and a page
// without watermarks gives an empty list.
QVector<QJsonObject> Watermarks(const QString& path, int page) {
  QVector<QJsonObject> out;
  for (const QJsonObject& a : AppTest::QpdfAnnots(path, page))
    if (a.value("/Subtype").toString() == "/Watermark")
      out.append(a);
  return out;
}

// A click on a group's watermark selects that item alone, where it is (the
// view does not scroll), and reports the group's first member, the one the
// comments panel lists; first the cleared selection is reported.
TEST(WatermarkGroup, AClickOnAMemberSelectsItAndReportsTheGroupsFirst) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  s.ShowPages(4);
  // The arguments that matter below: size 48, opacity 0.5, angle 45, anchor 4 (the middle), a
  // margin of 0.1, then the first and last page, both included. Pages 1 to 3 of four get a
  // watermark each, all under the name given as a string.
  auto* add =
      new Vyk::AddTextWatermarkAnnotationCommand(nullptr, "DRAFT", Qt::AlignHCenter, 1.0, InstalledFont(*s.document),
                                                 48, QColor(255, 0, 0), L"00000000-0000-4000-8000-000000000001", 0.5,
                                                 45, Vyk::AddWatermarkDialog::Anchor(4), 0.1, 1, 3, s.controller.get());
  ASSERT_TRUE(s.controller->ExecuteCommand(add));
  const QVector<Vyk::AnnotationPtr> group =
      s.document->GetAnnotationGroup(QString::fromStdWString(L"00000000-0000-4000-8000-000000000001"));
  // A fatal check, since group[1] and group[0] are indexed further down.
  ASSERT_EQ(group.size(), 3);
  QVector<Vyk::AnnotationPtr> reported;
  int scrolls = 0;
  // Connected only after the add, so reports caused by placing the watermarks are not counted with
  // those of the click.
  QObject::connect(s.controller.get(), &Vyk::AnnotationController::CurrentAnnotationChanged,
                   [&](Vyk::AnnotationPtr a) { reported.append(a); });
  QObject::connect(s.controller.get(), &Vyk::AnnotationController::ScrollToPagePositionRequested, [&] { ++scrolls; });
  Vyk::AnnotationViewItem* second = s.controller->FindAnnotationViewItem(group[1]);
  ASSERT_TRUE(second);
  // The item's own signal is emitted in place of a real mouse click, with no event attached. The
  // second member is used because the first could not show whether the report goes to the clicked
  // one or to the group's first.
  emit second->Clicked(second, nullptr);
  ASSERT_EQ(reported.size(), 2);
  EXPECT_FALSE(reported[0]);
  ASSERT_TRUE(reported[1]);
  // The annotations are compared, not the pointers to them, so the report may carry another handle
  // to the same annotation.
  EXPECT_EQ(*reported[1], *group[0]);
  // The reported annotation and the selected item differ on purpose: the report names the member
  // on page 1, the selection holds the item on page 2.
  EXPECT_EQ(s.controller->GetSelectedItems(), QVector<Vyk::AnnotationViewItem*>({second}));
  EXPECT_TRUE(second->IsSelected());
  EXPECT_EQ(scrolls, 0);
}

TEST(WatermarkGroup, AddedOnARangeMovedTurnedAndDeletedTogether) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  s.ShowPages(4);
  // The tree is connected before the add, so the branch checked below has to come from the
  // controller's notifications and not from a first fill of a document that already had the
  // watermarks.
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  tree.ConnectToController(s.controller.get());
  auto* add =
      new Vyk::AddTextWatermarkAnnotationCommand(nullptr, "DRAFT", Qt::AlignHCenter, 1.0, InstalledFont(*s.document),
                                                 48, QColor(255, 0, 0), L"00000000-0000-4000-8000-000000000002", 0.5,
                                                 45, Vyk::AddWatermarkDialog::Anchor(4), 0.1, 1, 3, s.controller.get());
  ASSERT_TRUE(s.controller->ExecuteCommand(add));
  const QString name = QString::fromStdWString(L"00000000-0000-4000-8000-000000000002");
  // The pattern is a version 4 UUID in lower case: the third block starts with 4, the fourth with
  // 8, 9, a or b.
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
                  .match(name)
                  .hasMatch())
      << name.toStdString();
  ASSERT_EQ(s.document->GetAnnotationGroup(name).size(), 3);
  // Three annotations, one branch: the panel lists the group as a single comment.
  EXPECT_EQ(tree.GetRootBranches().size(), 1);
  const QVector<Vyk::AnnotationPtr> group = s.document->GetAnnotationGroup(name);
  for (const Vyk::AnnotationPtr& member : group) {
    // An angle of 45 is read back as 315, which is 360 - 45: the annotation counts its turn the
    // other way round and keeps it within one full turn.
    EXPECT_NEAR(std::static_pointer_cast<Vyk::WatermarkAnnotation>(member)->GetRotate(), 315, 1e-9);
    EXPECT_DOUBLE_EQ(member->GetOpacity(), 0.5);
  }

  // Moving the watermark of page 2 moves all three.
  QVector<Vyk::RectAUS> before;
  // The boxes are copied before the move, as the annotations in group are live and will report
  // their new places afterwards.
  for (const Vyk::AnnotationPtr& member : group)
    before << member->GetBoundingRect();
  Vyk::AnnotationViewItem* second = s.controller->FindAnnotationViewItem(group[1]);
  ASSERT_TRUE(second);
  // The move is requested directly, as a drag of the item on page 2 by 10 to the right would ask
  // for it. Only this one member is named; the other two have to follow.
  s.controller->ProccesGroupWatermarkMoveRequest(2, qobject_cast<Vyk::WatermarkAnnotationViewItem*>(second),
                                                 Vyk::OffsetAUS(10, 0));
  // The add is one step and the move of three watermarks is one more, so 2 and not 4.
  ASSERT_EQ(CommandCount(s.stack), 2);
  for (int i = 0; i < 3; ++i) {
    // Both the annotation and its item in the view are checked, since each holds a position of its
    // own and one could move without the other.
    EXPECT_NEAR(group[i]->GetBoundingRect().x, before[i].x + 10, 1e-6);
    EXPECT_NEAR(s.controller->FindAnnotationViewItem(group[i])->GetPageRect().x, before[i].x + 10, 1e-6);
  }
  s.stack.Undo();
  // After the undo the items are looked up again by annotation, and each must be back at the place
  // noted before the move.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(s.controller->FindAnnotationViewItem(group[i])->GetPageRect().x, before[i].x, 1e-6);
  // Redone so that the following steps start from the moved group, with two commands on the stack.
  s.stack.Redo();

  // Opacity of the group from the panel, with the watermark selected.
  s.controller->SelectItems({second});
  // Counted here so that the checks below measure only what the opacity changes add. The item in
  // second was found before the undo and redo, so the test relies on both leaving that view item
  // alive.
  const int steps = CommandCount(s.stack);
  s.controller->OnOpacityChangedInView(0.25);
  // Only the item on page 2 is selected, yet each member must take the new value.
  for (const Vyk::AnnotationPtr& member : group)
    EXPECT_DOUBLE_EQ(member->GetOpacity(), 0.25);
  // One step for the whole group, however many members it changes.
  EXPECT_EQ(CommandCount(s.stack), steps + 1);
  // The value the group has already is one more step that changes nothing.
  s.controller->OnOpacityChangedInView(0.25);
  EXPECT_EQ(CommandCount(s.stack), steps + 2);
  for (const Vyk::AnnotationPtr& member : group)
    EXPECT_DOUBLE_EQ(member->GetOpacity(), 0.25);

  const QString saved = s.Save("watermarks.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(saved));
  for (int page = 1; page <= 3; ++page) {
    // Each page of the range holds exactly one watermark of its own; a group is three annotations
    // that share a name, not one annotation shown three times.
    const QVector<QJsonObject> w = Watermarks(saved, page);
    ASSERT_EQ(w.size(), 1) << page;
    // In qpdf's JSON the prefix u: marks a text string, so it is put before the name for the
    // comparison.
    EXPECT_EQ(w[0].value("/NM").toString(), "u:" + name);
  }
  // Page 4 lies just past the end of the range 1 to 3, which shows that the last page is included
  // and nothing after it.
  EXPECT_TRUE(Watermarks(saved, 4).isEmpty());

  // Deleting one deletes the group, with one comment gone; undo brings all.
  s.controller->OnPDFAnnotationDeleteRootRequested(second);
  // The delete was asked for on the item of page 2, and the lookup by name must then find none of
  // the three.
  EXPECT_TRUE(s.document->GetAnnotationGroup(name).isEmpty());
  // The vector still holds the annotations after they have left the document, so they can be used
  // to ask whether any view item remains for them.
  for (const Vyk::AnnotationPtr& member : group)
    EXPECT_FALSE(s.controller->FindAnnotationViewItem(member));
  EXPECT_TRUE(tree.GetRootBranches().isEmpty());
  s.stack.Undo();
  EXPECT_EQ(s.document->GetAnnotationGroup(name).size(), 3);
  EXPECT_EQ(tree.GetRootBranches().size(), 1);
  // The same annotation handles must find their view items again, so undo has to bring back
  // annotations the controller recognises as the old ones.
  for (const Vyk::AnnotationPtr& member : group)
    EXPECT_TRUE(s.controller->FindAnnotationViewItem(member));
  // Redo draws again each page a watermark leaves, not only the page the
  // delete started from.
  QList<quint32> rendered;
  // The connection is kept so that it can be cut right after the redo; requests made by the save
  // that follows are then not added to the list.
  const QMetaObject::Connection watch =
      QObject::connect(s.controller.get(), &Vyk::AnnotationController::RenderPageRequested,
                       [&rendered](quint32 pageNo) { rendered << pageNo; });
  s.stack.Redo();
  QObject::disconnect(watch);
  // The list is compared whole, so the order counts and a page asked for twice would fail as well.
  EXPECT_EQ(rendered, (QList<quint32>{1, 2, 3}));
  const QString deleted = s.Save("watermarks-deleted.pdf");
  // Page 4 is read too, so the whole document is shown to be free of watermarks after the redone
  // delete.
  for (int page = 1; page <= 4; ++page)
    EXPECT_TRUE(Watermarks(deleted, page).isEmpty());
}

TEST(WatermarkGroup, ExistingGroupsAreReadAndBadRangesRefused) {
  AppTest::StartPdfLibrary();
  QString saved;
  {
    // The inner block ends this session before the saved file is opened again. The second session
    // then knows the group only from the file.
    AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
    // The one add that succeeds covers pages 2 to 4, so the last page of the document is a valid
    // end of the range.
    ASSERT_TRUE(s.controller->ExecuteCommand(
        new Vyk::AddTextWatermarkAnnotationCommand(nullptr, "COPY", Qt::AlignLeft, 1.0, InstalledFont(*s.document), 30,
                                                   QColor(0, 0, 255), L"00000000-0000-4000-8000-000000000003", 1.0, 0,
                                                   Vyk::AddWatermarkDialog::Anchor(4), 0.1, 2, 4, s.controller.get())));
    // Created before the adds that fail, as it gathers the errors they show.
    AppTest::ModalAnswerer modal;
    // The range 3 to 9 starts inside the document and ends beyond its four pages. It is refused as
    // a whole, not cut down to pages 3 and 4.
    EXPECT_FALSE(s.controller->ExecuteCommand(
        new Vyk::AddTextWatermarkAnnotationCommand(nullptr, "COPY", Qt::AlignLeft, 1.0, InstalledFont(*s.document), 30,
                                                   QColor(0, 0, 255), L"00000000-0000-4000-8000-000000000004", 1.0, 0,
                                                   Vyk::AddWatermarkDialog::Anchor(4), 0.1, 3, 9, s.controller.get())));
    // Here the range is good and the font size of 1e300 is what gets the add refused.
    EXPECT_FALSE(s.controller->ExecuteCommand(new Vyk::AddTextWatermarkAnnotationCommand(
        nullptr, "COPY", Qt::AlignLeft, 1.0, InstalledFont(*s.document), 1e300, QColor(0, 0, 255),
        L"00000000-0000-4000-8000-000000000005", 1.0, 0, Vyk::AddWatermarkDialog::Anchor(4), 0.1, 1, 1,
        s.controller.get())));
    EXPECT_EQ(modal.errors.size(), 2);
    // Only the first add counts as a step; a command that fails does not stay on the stack.
    EXPECT_EQ(CommandCount(s.stack), 1);
    saved = s.Save("copy.pdf");
  }
  AppTest::EditingSession t(saved);
  Vyk::CommentsTreeWidget tree(true, t.document.get());
  // One branch for the group of three read from the file. It also shows that nothing of the two
  // refused adds was saved, as each would have had a name of its own.
  EXPECT_EQ(tree.GetRootBranches().size(), 1);
  // Page 3 is the middle of the range. The name is taken from the annotation found there, and the
  // lookup by that name must reach the members on pages 2 and 4 as well.
  const auto roots = *t.document->GetPdfPage(3)->GetAnnotations(nullptr);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(t.document->GetAnnotationGroup(roots[0]->GetName()).size(), 3);
}

// The watermark hands the opacity to the library as it is: values outside
// 0..1 and values that are no number are refused there and change nothing;
// a watermark whose opacity cannot be read (no appearance) shows 0.5 and
// takes no new one. Angles are stored normalised into [0, 360).
TEST(WatermarkGroup, OpacityGoesUncheckedToTheLibraryAndAnglesAreNormalised) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  ASSERT_TRUE(s.controller->ExecuteCommand(
      new Vyk::AddTextWatermarkAnnotationCommand(nullptr, "COPY", Qt::AlignLeft, 1.0, InstalledFont(*s.document), 30,
                                                 QColor(0, 0, 255), L"00000000-0000-4000-8000-000000000006", 0.5, 0,
                                                 Vyk::AddWatermarkDialog::Anchor(4), 0.1, 1, 2, s.controller.get())));
  const auto roots = *s.document->GetPdfPage(1)->GetAnnotations(nullptr);
  ASSERT_EQ(roots.size(), 1u);
  const auto mark = std::dynamic_pointer_cast<Vyk::WatermarkAnnotation>(roots[0]);
  ASSERT_TRUE(mark);
  ASSERT_DOUBLE_EQ(mark->GetOpacity(), 0.5);
  // The rows depend on their order, as each starts from what the one before left. The first two
  // are refused and keep the 0.5 of the add, 0.3 is taken, and the last three are refused and keep
  // 0.3.
  const struct {
    double asked, shown;
  } cases[] = {{1.7, 0.5}, {-0.25, 0.5}, {0.3, 0.3}, {NAN, 0.3}, {INFINITY, 0.3}, {-INFINITY, 0.3}};
  for (const auto& c : cases) {
    mark->SetOpacity(c.asked);
    EXPECT_DOUBLE_EQ(mark->GetOpacity(), c.shown) << c.asked;
  }
  // Whole turns are added or taken away: -90 + 360 = 270, 450 - 360 = 90, 765 - 720 = 45. The last
  // row shows that a full turn back is stored as 0 and not as 360.
  const struct { double asked, stored; } turns[] = {{-90, 270}, {450, 90}, {0, 0}, {720 + 45, 45}, {-360, 0}};
  for (const auto& t : turns) {
    mark->SetRotate(t.asked);
    EXPECT_NEAR(mark->GetRotate(), t.stored, 1e-6) << t.asked;
  }
  // A huge angle is brought into range by its remainder.
  mark->SetRotate(1e300);
  // std::fmod is exact and keeps the sign of its first argument, so for a positive angle the
  // expected value already lies in [0, 360).
  EXPECT_NEAR(mark->GetRotate(), std::fmod(1e300, 360.0), 1e-6);
  // The library's own object beneath the wrapper is needed here, because the test takes the
  // appearance away directly in its dictionary.
  const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::Watermark>(mark->GetDALAnnotation());
  ASSERT_TRUE(dal);
  Brevanteclor::MUZ::DAL::AnnotationPtrADP entry = dal->GetDictionary();
  // An empty value of whatever type AP has replaces the appearance, without that type being named
  // here.
  entry->AP = decltype(entry->AP)();
  // The last opacity taken was 0.3, so 0.5 can only be the value shown when none can be read.
  EXPECT_DOUBLE_EQ(mark->GetOpacity(), 0.5);
  mark->SetOpacity(0.4);
  EXPECT_DOUBLE_EQ(mark->GetOpacity(), 0.5);
}

TEST(WatermarkPlacement, AnchorsMarginsAndTurnsPlaceTheBox) {
  // With a page of 600 by 800 the margin is 0.1 of the shorter side, 60. Bottom right is then x =
  // 600 - 60 - 100 = 440 and y = 800 - 60 - 50 = 690. The middle ignores the margin: (600 - 100) /
  // 2 = 250 and (800 - 50) / 2 = 375. At 90 degrees width and height change places first, so the
  // middle becomes (600 - 50) / 2 = 275 and (800 - 100) / 2 = 350.
  struct Case {
    // Anchors count row by row from the top left: 0 is the top left corner, 1 the middle of the
    // top edge, 4 the centre and 8 the bottom right corner.
    int anchor;
    double angle;
    // The expected box after the turn, with y growing downwards from the top of the page.
    double x, y, width, height;
  } cases[] = {
      {0, 0, 60, 60, 100, 50},    // top left, the margin from both edges
      {8, 0, 440, 690, 100, 50},  // bottom right
      {4, 0, 250, 375, 100, 50},  // middle
      {4, 90, 275, 350, 50, 100}, // turned a quarter: the box stands up
      {0, 90, 60, 60, 50, 100},   // and still touches the margins
      {1, 180, 250, 60, 100, 50}, // top, upside down
  };
  for (const Case& c : cases) {
    // Names the anchor and angle of the row in each failure message, as the checks below are the
    // same for all rows.
    SCOPED_TRACE(testing::Message() << c.anchor << " " << c.angle);
    const Vyk::RectAUS box = Vyk::WatermarkPlacement::TurnedBox(c.anchor, QSizeF(600, 800), 0.1, c.angle, 100, 50);
    EXPECT_NEAR(box.x, c.x, 1e-6);
    EXPECT_NEAR(box.y, c.y, 1e-6);
    EXPECT_NEAR(box.width, c.width, 1e-6);
    EXPECT_NEAR(box.height, c.height, 1e-6);
  }
  // The page's own turn is taken off the angle the library is given.
  EXPECT_DOUBLE_EQ(Vyk::WatermarkPlacement::PageAngle(45, 0), 45);
  // What is subtracted is 360 minus the page's turn: 270 for a page turned by 90. The result of
  // -225 is not brought into range; it points the same way as 135, which is 45 + 90.
  EXPECT_DOUBLE_EQ(Vyk::WatermarkPlacement::PageAngle(45, 90), 45 - 270);
  EXPECT_DOUBLE_EQ(Vyk::WatermarkPlacement::PageAngle(45, 270), 45 - 90);
  EXPECT_DOUBLE_EQ(Vyk::WatermarkPlacement::PageAngle(0, 180), -180);
}

// Null when the font is missing, which the tests that call this turn into a skip.
std::shared_ptr<const Vyk::PdfFont> InstalledSans(Vyk::PdfDocument& document) {
  QMap<QString, Vyk::PdfSysFont::ConstPtr> installed;
  document.GetSystemFonts(installed, nullptr);
  return installed.value("Deja Vu Sans");
}

TEST(WatermarkGroup, TextInAnInstalledFontIsAnchoredAndTheFontReferredToByName) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  s.ShowPages(4);
  const std::shared_ptr<const Vyk::PdfFont> sans = InstalledSans(*s.document);
  if (!sans)
    GTEST_SKIP() << "DejaVu Sans is not installed";
  // Two lines set to the right, 1.5 line spacing, size 36, no turn, anchored top left with a
  // margin of 0.05 on pages 2 to 3.
  auto* add = new Vyk::AddTextWatermarkAnnotationCommand(
      nullptr, "Proof\ncopy", Qt::AlignRight, 1.5, sans, 36, QColor(0, 90, 0), L"00000000-0000-4000-8000-000000000007",
      0.3, 0, Vyk::AddWatermarkDialog::Anchor(0), 0.05, 2, 3, s.controller.get());
  ASSERT_TRUE(s.controller->ExecuteCommand(add));
  const QVector<Vyk::AnnotationPtr> group =
      s.document->GetAnnotationGroup(QString::fromStdWString(L"00000000-0000-4000-8000-000000000007"));
  ASSERT_EQ(group.size(), 2);
  for (int i = 0; i < 2; ++i) {
    const QSizeF page = ToQSizeF(s.document->GetPdfPage(2 + i)->GetSize());
    // The margin is a share of the page's shorter side and is the same on both edges, so a tall
    // page does not get a wider gap at the top.
    const double margin = std::min(page.width(), page.height()) * 0.05;
    const Vyk::RectAUS box = group[i]->GetBoundingRect();
    EXPECT_NEAR(box.x, margin, 0.5) << "top left, a margin from the edges";
    EXPECT_NEAR(box.y, margin, 0.5);
    // DejaVu Sans' font box runs from -948 to 2524 of its 2048 units: the
    // baselines stand 1.5 box heights apart, the box holds both lines' boxes.
    EXPECT_NEAR(box.height, 36 * (2524.0 + 948.0) / 2048 * (1.5 + 1), 0.5) << "two lines, 1.5 sizes apart";
    // Only a lower bound, since the exact width depends on the advance widths of the letters.
    EXPECT_GT(box.width, 36 * 2);
    EXPECT_DOUBLE_EQ(group[i]->GetOpacity(), 0.3);
    // Measured as the font program lays the lines out: the appearance fills
    // the box unscaled. Measuring by the screen font's metrics instead gives
    // a box of another shape, and the lines come out about 1.4 times wider
    // and 0.77 times as tall as they should.
    Vyk::ConversionDocument::NativeAccess access(s.document.get());
    const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::Watermark>(group[i]->GetDALAnnotation());
    ASSERT_TRUE(dal);
    // The matrix that fits the appearance into the annotation's box: a is the scale across, d the
    // scale down, and 1 in both means that box and drawn text have the same size.
    const auto fit = dal->GetTransMtxF();
    EXPECT_NEAR(fit.a, 1, 1e-6);
    EXPECT_NEAR(fit.d, 1, 1e-6);
  }
  const QString saved = s.Save("proof.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(saved));
  QProcess pdffonts;
  pdffonts.start("pdffonts", {saved});
  // Also false when the program could not be started, so the test then stops here instead of
  // judging an empty listing.
  ASSERT_TRUE(pdffonts.waitForFinished(30000));
  const QString listing = QString::fromUtf8(pdffonts.readAllStandardOutput());
  // The columns of pdffonts are name, type, encoding and whether the font is embedded. The final
  // "no" is the point: the file refers to the font by name and does not carry it.
  EXPECT_TRUE(QRegularExpression("DejaVuSans\\s+TrueType\\s+WinAnsi\\s+no").match(listing).hasMatch())
      << listing.toStdString();
  // Page 1 lies before the range of 2 to 3 and must stay without a watermark.
  EXPECT_EQ(Watermarks(saved, 1).size(), 0);
  EXPECT_EQ(Watermarks(saved, 2).size(), 1);
  EXPECT_EQ(Watermarks(saved, 3).size(), 1);
}

// A letter over an empty line is drawn as the letter alone: the box is the
// letter's, so the drawn text fills it unstretched. A box two lines high
// would have the appearance stretched to twice the letter's height.
TEST(WatermarkGroup, ALetterOverAnEmptyLineIsBoxedAsItIsDrawn) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  s.ShowPages(2);
  const std::shared_ptr<const Vyk::PdfFont> sans = InstalledFont(*s.document);
  if (!sans)
    GTEST_SKIP() << "DejaVu Sans is not installed";
  // The plain letter goes on page 1 as the measure, the letter with an empty line after it on page
  // 2; all else but the name is the same.
  ASSERT_TRUE(s.controller->ExecuteCommand(new Vyk::AddTextWatermarkAnnotationCommand(
      nullptr, "A", Qt::AlignLeft, 1.0, sans, 40, Qt::black, L"00000000-0000-4000-8000-000000000031", 1, 0,
      Vyk::AddWatermarkDialog::Anchor(0), 0, 1, 1, s.controller.get())));
  ASSERT_TRUE(s.controller->ExecuteCommand(new Vyk::AddTextWatermarkAnnotationCommand(
      nullptr, "A\n", Qt::AlignLeft, 1.0, sans, 40, Qt::black, L"00000000-0000-4000-8000-000000000032", 1, 0,
      Vyk::AddWatermarkDialog::Anchor(0), 0, 2, 2, s.controller.get())));
  const auto one = s.document->GetAnnotationGroup("00000000-0000-4000-8000-000000000031");
  const auto two = s.document->GetAnnotationGroup("00000000-0000-4000-8000-000000000032");
  ASSERT_EQ(one.size(), 1);
  ASSERT_EQ(two.size(), 1);
  const Vyk::RectAUS letter = one[0]->GetBoundingRect(), lines = two[0]->GetBoundingRect();
  EXPECT_GT(letter.width, 0);
  // Only the widths are compared directly. The height is judged by the matrix below, where a box
  // two lines high around one drawn line would give a d of about 2.
  EXPECT_NEAR(lines.width, letter.width, 1e-6);
  Vyk::ConversionDocument::NativeAccess access(s.document.get());
  const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::Watermark>(two[0]->GetDALAnnotation());
  ASSERT_TRUE(dal);
  const auto fit = dal->GetTransMtxF();
  EXPECT_NEAR(fit.a, 1, 1e-6);
  EXPECT_NEAR(fit.d, 1, 1e-6);
}

// The dialog offers installed fonts only: a font of another kind fails the
// first redo with an error shown, and nothing is placed.
TEST(WatermarkGroup, OnlyAnInstalledFontIsTaken) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  s.ShowPages(2);
  AppTest::ModalAnswerer modal;
  // A standard font is a PdfFont like any other, so it can be passed to the command; the refusal
  // has to come when the command runs.
  const auto helvetica = std::make_shared<const Vyk::PdfStdFont>(static_cast<Brevanteclor::MUZ::DAL::StandardFont>(4));
  EXPECT_FALSE(s.controller->ExecuteCommand(new Vyk::AddTextWatermarkAnnotationCommand(
      nullptr, "COPY", Qt::AlignLeft, 1.0, helvetica, 30, QColor(0, 0, 255), L"00000000-0000-4000-8000-000000000030",
      1.0, 0, Vyk::AddWatermarkDialog::Anchor(4), 0.1, 1, 2, s.controller.get())));
  EXPECT_EQ(modal.errors.size(), 1);
  // The failed command leaves no step behind, and the checks below look for the annotation both on
  // the page and by the group's name.
  EXPECT_EQ(CommandCount(s.stack), 0);
  EXPECT_TRUE(s.document->GetPdfPage(1)->GetAnnotations(nullptr)->empty());
  EXPECT_TRUE(s.document->GetAnnotationGroup("00000000-0000-4000-8000-000000000030").isEmpty());
}

TEST(WatermarkGroup, ANewFontEndsTheRedoHistoryEvenWhenTheAddFails) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  s.ShowPages(4);
  const std::shared_ptr<const Vyk::PdfFont> sans = InstalledSans(*s.document);
  if (!sans)
    GTEST_SKIP() << "DejaVu Sans is not installed";
  // Set in the Mono face, so that the Sans face is still new to the document when the third add
  // uses it. The name "taken" is the one that add will run into.
  ASSERT_TRUE(s.controller->ExecuteCommand(new Vyk::AddTextWatermarkAnnotationCommand(
      nullptr, "A", Qt::AlignLeft, 1, InstalledFont(*s.document, "Deja Vu Sans Mono"), 30, Qt::red, L"taken", 1, 0,
      Vyk::AddWatermarkDialog::Anchor(4), 0.1, 1, 1, s.controller.get())));
  ASSERT_TRUE(s.controller->ExecuteCommand(new Vyk::AddTextWatermarkAnnotationCommand(
      nullptr, "B", Qt::AlignLeft, 1, InstalledFont(*s.document, "Deja Vu Sans Mono"), 30, Qt::red,
      L"00000000-0000-4000-8000-000000000009", 1, 0, Vyk::AddWatermarkDialog::Anchor(4), 0.1, 2, 2,
      s.controller.get())));
  // Only the second add is undone: there is something to redo, while the watermark named "taken"
  // stays on page 1.
  s.stack.Undo();
  ASSERT_TRUE(s.stack.CanRedo());
  // The page already has a watermark of that name: the add fails after the
  // font went in.
  AppTest::ModalAnswerer modal;
  EXPECT_FALSE(s.controller->ExecuteCommand(
      new Vyk::AddTextWatermarkAnnotationCommand(nullptr, "C", Qt::AlignLeft, 1, sans, 30, Qt::red, L"taken", 1, 0,
                                                 Vyk::AddWatermarkDialog::Anchor(4), 0.1, 1, 1, s.controller.get())));
  EXPECT_EQ(modal.errors.size(), 1);
  // The redo of "B" is gone although the add failed, because the new font had already changed the
  // document.
  EXPECT_FALSE(s.stack.CanRedo());
  // Just the first add is left: "B" was dropped with the redo history and "C" never became a step.
  EXPECT_EQ(CommandCount(s.stack), 1);
  EXPECT_EQ(s.document->GetPdfPage(1)->GetAnnotations(nullptr)->size(), 1);
}

// A failed add has already taken the document's snapshot, which ends the
// document's redo states: the undone commands above go too, instead of a
// redo that would move the history and change nothing.
TEST(WatermarkGroup, AFailedAddEndsARedoThatCouldNoLongerBeDone) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  s.ShowPages(4);
  auto* first = new Vyk::AddTextWatermarkAnnotationCommand(
      nullptr, "A", Qt::AlignLeft, 1, InstalledFont(*s.document), 30, Qt::red, L"00000000-0000-4000-8000-000000000011",
      1, 0, Vyk::AddWatermarkDialog::Anchor(4), 0.1, 1, 1, s.controller.get());
  auto* second = new Vyk::AddTextWatermarkAnnotationCommand(
      nullptr, "B", Qt::AlignLeft, 1, InstalledFont(*s.document), 30, Qt::red, L"00000000-0000-4000-8000-000000000012",
      1, 0, Vyk::AddWatermarkDialog::Anchor(4), 0.1, 2, 2, s.controller.get());
  ASSERT_TRUE(s.controller->ExecuteCommand(first));
  ASSERT_TRUE(s.controller->ExecuteCommand(second));
  s.stack.Undo();
  ASSERT_TRUE(s.stack.CanRedo());
  // The command stack and the document each keep redo states of their own. Both are checked
  // beforehand, so that the loss seen later is known to come from the failed add.
  ASSERT_TRUE(s.document->CanRedo());
  // The name ends in .png but the content is plain text, so the add fails on reading the picture
  // and not on finding the file.
  const QString bad = AppTest::TempPath("not-a-picture.png");
  {
    // The file object closes at the end of the block, which writes out its buffer before the
    // command reads the path.
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
  }
  AppTest::ModalAnswerer modal;
  EXPECT_FALSE(s.controller->ExecuteCommand(
      new Vyk::AddImageWatermarkAnnotationCommand(nullptr, bad, 1, L"00000000-0000-4000-8000-000000000013", 1, 0,
                                                  Vyk::AddWatermarkDialog::Anchor(4), 0.1, 3, 3, s.controller.get())));
  EXPECT_EQ(modal.errors.size(), 1);
  EXPECT_FALSE(s.stack.CanRedo());
  EXPECT_EQ(CommandCount(s.stack), 1);
  // What is left undoes and redoes as before.
  s.stack.Undo();
  // Undoing the one command left must really empty page 1, which shows that stack and document
  // still agree on their steps.
  EXPECT_TRUE(s.document->GetPdfPage(1)->GetAnnotations(nullptr)->empty());
  s.stack.Redo();
  EXPECT_EQ(s.document->GetPdfPage(1)->GetAnnotations(nullptr)->size(), 1);
  // The redo brings back the first watermark only; the second, undone before the failed add, stays
  // lost.
  EXPECT_TRUE(s.document->GetPdfPage(2)->GetAnnotations(nullptr)->empty());
}

TEST(WatermarkGroup, APictureIsAddedOnceAndDrawnOnEveryPageOfTheRange) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  s.ShowPages(4);
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(QColor(200, 30, 30));
  // 72 pixels per inch expressed per metre, 72 / 0.0254, rounds to 2835. It is set so that the
  // printed size comes from the file and not from the resolution of the screen the test runs on.
  picture.setDotsPerMeterX(qRound(72 / 0.0254));
  picture.setDotsPerMeterY(qRound(72 / 0.0254));
  const QString path = AppTest::TempPath("mark.png");
  ASSERT_TRUE(picture.save(path));
  auto* add =
      new Vyk::AddImageWatermarkAnnotationCommand(nullptr, path, 0.5, L"00000000-0000-4000-8000-000000000014", 0.4, 0,
                                                  Vyk::AddWatermarkDialog::Anchor(8), 0, 1, 3, s.controller.get());
  ASSERT_TRUE(s.controller->ExecuteCommand(add));
  const QVector<Vyk::AnnotationPtr> group =
      s.document->GetAnnotationGroup(QString::fromStdWString(L"00000000-0000-4000-8000-000000000014"));
  ASSERT_EQ(group.size(), 3);
  // Its printed size from its whole millimetres (200 pixels at 72 per inch
  // are about 70).
  const QImage read(path);
  ASSERT_NEAR(read.widthMM(), 70, 1);
  // Points from millimetres, times the picture scale of 0.5: a width of 70 mm gives 72 * 70 / 25.4
  // * 0.5, about 99.2.
  const double w = 72.0 * read.widthMM() / 25.4 * 0.5, h = 72.0 * read.heightMM() / 25.4 * 0.5;
  std::vector<Brevanteclor::MUZ::ADP::Stream_XObject_ImagePtr> images;
  for (int i = 0; i < 3; ++i) {
    const QSizeF page = ToQSizeF(s.document->GetPdfPage(1 + i)->GetSize());
    const Vyk::RectAUS box = group[i]->GetBoundingRect();
    // Anchor 8 with a margin of 0 puts the far corner of the box on the page's own corner, so
    // position plus size must equal the page size.
    EXPECT_NEAR(box.x + box.width, page.width(), 1) << "bottom right, no margin";
    EXPECT_NEAR(box.y + box.height, page.height(), 1);
    EXPECT_NEAR(box.width, w, 0.5);
    EXPECT_NEAR(box.height, h, 0.5);
    Vyk::ConversionDocument::NativeAccess access(s.document.get());
    const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::Watermark>(group[i]->GetDALAnnotation());
    ASSERT_TRUE(dal);
    // The picture as the appearance draws it: the normal appearance is a form whose resources hold
    // the image under the name Im0.
    images.push_back(dal->GetDictionary()->AP->N_Form->Resources->XObject.items1.at("Im0"));
  }
  // The image objects are compared, not their pixels; equal copies on each page would fail.
  EXPECT_TRUE(images[0] == images[1]);
  EXPECT_TRUE(images[1] == images[2]) << "one picture for the range";
  s.stack.Undo();
  EXPECT_TRUE(
      s.document->GetAnnotationGroup(QString::fromStdWString(L"00000000-0000-4000-8000-000000000014")).isEmpty());
  // Page 2 is the middle of the range, so the undo is seen to clear more than the page the add
  // began on.
  EXPECT_TRUE(s.document->GetPdfPage(2)->GetAnnotations(nullptr)->empty());
  s.stack.Redo();
  // Saved after the redo, so the file shows what the redo put back and not what the first run
  // placed.
  const QString saved = s.Save("pictures.pdf");
  EXPECT_TRUE(AppTest::QpdfCheck(saved));
  for (int page = 1; page <= 3; ++page)
    EXPECT_EQ(Watermarks(saved, page).size(), 1) << page;

  // A picture in a pixel format the document does not take (16 bits a
  // channel) fails the first redo with an error shown, and nothing stays.
  AppTest::ModalAnswerer modal;
  QImage deep(40, 20, QImage::Format_RGBA64);
  deep.fill(QColor(20, 200, 20, 128));
  const QString deepPath = AppTest::TempPath("deep.png");
  ASSERT_TRUE(deep.save(deepPath));
  // Makes sure the file really loads with 16 bits a channel. If saving had reduced it, the add
  // below would meet an ordinary picture and the refusal would not be tested.
  ASSERT_EQ(QImage(deepPath).format(), QImage::Format_RGBA64);
  EXPECT_FALSE(s.controller->ExecuteCommand(
      new Vyk::AddImageWatermarkAnnotationCommand(nullptr, deepPath, 1, L"00000000-0000-4000-8000-000000000015", 1, 0,
                                                  Vyk::AddWatermarkDialog::Anchor(0), 0.1, 4, 4, s.controller.get())));
  EXPECT_EQ(modal.errors.size(), 1);
  EXPECT_TRUE(
      s.document->GetAnnotationGroup(QString::fromStdWString(L"00000000-0000-4000-8000-000000000015")).isEmpty());
  // Page 4 was outside the first range, so it must be entirely empty after the failed add.
  EXPECT_TRUE(s.document->GetPdfPage(4)->GetAnnotations(nullptr)->empty());

  // A file that is no picture fails the first redo, and nothing stays.
  EXPECT_FALSE(s.controller->ExecuteCommand(
      new Vyk::AddImageWatermarkAnnotationCommand(nullptr, saved, 1, L"00000000-0000-4000-8000-000000000016", 1, 0,
                                                  Vyk::AddWatermarkDialog::Anchor(4), 0.1, 1, 1, s.controller.get())));
  // The same collector as for the picture before, so the count goes from 1 to 2. The file offered
  // as a picture here is the PDF saved above.
  EXPECT_EQ(modal.errors.size(), 2);
  // Page 1 still has the watermark of the first add, and nothing besides.
  EXPECT_EQ(s.document->GetPdfPage(1)->GetAnnotations(nullptr)->size(), 1);
}

// The measured size of a watermark, text or picture, is multiplied by the
// content scale the pages are shown at (0, automatic, counts as 1); the text
// grows by the same factor both ways, so the saved page draws it larger and
// never stretched.
TEST(WatermarkGroup, BothKindsGrowWithTheContentScale) {
  AppTest::StartPdfLibrary();
  // The content scale belongs to the whole program, not to a session. The destructor puts the old
  // value back on every way out, also when a failed ASSERT leaves the test early, so later tests
  // are not affected.
  struct ContentScale {
    double before = Vyk::GetContentScaleFactor();
    ~ContentScale() { Vyk::SetContentScaleFactor(before); }
  } restore;
  QImage picture(100, 50, QImage::Format_RGB32);
  picture.fill(QColor(30, 30, 200));
  picture.setDotsPerMeterX(qRound(72 / 0.0254));
  picture.setDotsPerMeterY(qRound(72 / 0.0254));
  const QString path = AppTest::TempPath("scaled-mark.png");
  ASSERT_TRUE(picture.save(path));
  // The row with factor 1 has to come first, as its sizes are the measure for the others. Zero and
  // negative scales count as 1.
  const struct { double content, factor; } cases[] = {{1, 1}, {1.5, 1.5}, {2, 2}, {0, 1}, {-3, 1}};
  QSizeF textAtOne, pictureAtOne;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    // Set before the session is opened and the commands run, as the sizes are measured while the
    // watermarks are added.
    Vyk::SetContentScaleFactor(c.content);
    AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
    auto* text = new Vyk::AddTextWatermarkAnnotationCommand(
        nullptr, "COPY\nTWO", Qt::AlignLeft, 1.0, InstalledFont(*s.document), 30, QColor(0, 0, 255),
        L"00000000-0000-4000-8000-000000000017", 1.0, 0, Vyk::AddWatermarkDialog::Anchor(4), 0.1, 1, 1,
        s.controller.get());
    ASSERT_TRUE(s.controller->ExecuteCommand(text));
    auto* image =
        new Vyk::AddImageWatermarkAnnotationCommand(nullptr, path, 0.5, L"00000000-0000-4000-8000-000000000018", 1, 0,
                                                    Vyk::AddWatermarkDialog::Anchor(4), 0.1, 2, 2, s.controller.get());
    ASSERT_TRUE(s.controller->ExecuteCommand(image));
    const Vyk::AnnotationPtr written =
        s.document->GetAnnotationGroup(QString::fromStdWString(L"00000000-0000-4000-8000-000000000017")).value(0);
    const Vyk::AnnotationPtr drawn =
        s.document->GetAnnotationGroup(QString::fromStdWString(L"00000000-0000-4000-8000-000000000018")).value(0);
    // value(0) gives a null pointer for an empty group, so this check covers a missing watermark
    // before either is used.
    ASSERT_TRUE(written && drawn);
    const QSizeF textBox(written->GetBoundingRect().width, written->GetBoundingRect().height);
    const QSizeF pictureBox(drawn->GetBoundingRect().width, drawn->GetBoundingRect().height);
    // A default QSizeF is invalid and counts as empty, so this branch is taken in the first round
    // only and stores the sizes at scale 1.
    if (textAtOne.isEmpty()) {
      textAtOne = textBox;
      pictureAtOne = pictureBox;
      // Ties the reference itself to the file's printed size; otherwise the comparisons below
      // would only show that the sizes agree with each other.
      EXPECT_NEAR(pictureBox.width(), 72.0 * QImage(path).widthMM() / 25.4 * 0.5, 0.5);
    }
    // At a scale of 1.5 both sides must be 1.5 times those of the first round; with a factor of 1
    // the box must not change at all.
    EXPECT_NEAR(textBox.width(), textAtOne.width() * c.factor, 0.01);
    EXPECT_NEAR(textBox.height(), textAtOne.height() * c.factor, 0.01);
    EXPECT_NEAR(pictureBox.width(), pictureAtOne.width() * c.factor, 0.01);
    EXPECT_NEAR(pictureBox.height(), pictureAtOne.height() * c.factor, 0.01);
    // The appearance as a reader fits it into the box: one factor both ways.
    Vyk::ConversionDocument::NativeAccess access(s.document.get());
    const auto dal = std::dynamic_pointer_cast<Brevanteclor::MUZ::DAL::Watermark>(written->GetDALAnnotation());
    ASSERT_TRUE(dal);
    const auto m = dal->GetTransMtxF();
    // The appearance keeps the size it has at scale 1 and the box is what grows, so the matrix
    // carries the factor. Equal values in a and d mean that the letters keep their shape.
    EXPECT_NEAR(m.a, c.factor, 1e-6);
    EXPECT_NEAR(m.d, c.factor, 1e-6);
    // No skew or turn may come in with the scaling, as the watermark was added at an angle of 0.
    EXPECT_NEAR(m.b, 0, 1e-9);
    EXPECT_NEAR(m.c, 0, 1e-9);
  }
}

} // namespace
