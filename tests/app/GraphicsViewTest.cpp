// The graphics view of the document views: drops, the wheel switch, its
// scene rectangle, and the cover items of the hand and snapshot tools.
#include "app/Views/GraphicsView.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/GraphicsScene.h"
#include "app/Views/HandToolCoverItem.h"
#include "app/Views/TakeSnapshotCoverItem.h"
#include "tests/app/AppTestEnvironment.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

// Hands a drop straight to the view, as the drag-and-drop machinery does
// after a drag entered it.
struct DropTarget : GraphicsView {
  using GraphicsView::GraphicsView;
  void Drop(QDropEvent* event) { dropEvent(event); }
};

TEST(GraphicsView, ADropGivesEveryLinkInOrderAWebLinkAsAnEmptyPath) {
  DropTarget view(nullptr);
  FilePathsAndSourceNames got;
  int emitted = 0;
  QObject::connect(&view, &GraphicsView::OpenFilesRequested, [&](FilePathsAndSourceNames files) {
    got = files;
    ++emitted;
  });
  struct Drop {
    const char* what;
    QList<QUrl> urls;
    QString text;
    int emissions;
    QStringList paths;
  } drops[] = {
      {"two files in order",
       {QUrl::fromLocalFile("/tmp/b.pdf"), QUrl::fromLocalFile("/tmp/a.pdf")},
       "",
       1,
       {"/tmp/b.pdf", "/tmp/a.pdf"}},
      {"a web link gives an empty path",
       {QUrl("https://example.org/x.pdf"), QUrl::fromLocalFile("/tmp/c.pdf")},
       "",
       1,
       {"", "/tmp/c.pdf"}},
      {"only foreign links", {QUrl("ftp://example.org/x.pdf")}, "", 1, {""}},
      {"text without links", {}, "some text", 0, {}},
  };
  for (const Drop& d : drops) {
    got.clear();
    emitted = 0;
    QMimeData data;
    if (!d.urls.isEmpty())
      data.setUrls(d.urls);
    if (!d.text.isEmpty())
      data.setText(d.text);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    view.Drop(&drop);
    EXPECT_TRUE(drop.isAccepted()) << d.what;
    EXPECT_EQ(emitted, d.emissions) << d.what;
    QStringList paths;
    for (const auto& pair : got) {
      paths << pair.first;
      EXPECT_TRUE(pair.second.isEmpty());
    }
    EXPECT_EQ(paths, d.paths) << d.what;
  }
}

// Files can be dropped on the view as built: every drag is taken.
struct DragTarget : GraphicsView {
  using GraphicsView::GraphicsView;
  void Enter(QDragEnterEvent* event) { dragEnterEvent(event); }
};

TEST(GraphicsView, TakesDropsAndEveryDragAsBuilt) {
  DragTarget view(nullptr);
  EXPECT_TRUE(view.acceptDrops());
  EXPECT_TRUE(view.viewport()->acceptDrops());
  QMimeData data;
  data.setText("no links");
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  enter.ignore();
  view.Enter(&enter);
  EXPECT_TRUE(enter.isAccepted());
}

TEST(GraphicsView, SceneIsTheViewAndTheWheelPassesOnWhenOff) {
  GraphicsView view(nullptr);
  view.resize(320, 240);
  view.show();
  QApplication::processEvents();
  EXPECT_EQ(view.GetScene()->sceneRect(), QRectF(0, 0, 320, 240));
  QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  wheel.accept();
  QApplication::sendEvent(view.viewport(), &wheel);
  EXPECT_FALSE(wheel.isAccepted());
}

TEST(GraphicsView, CoversTakePressesByTheirPlace) {
  GraphicsView view(nullptr);
  view.resize(400, 400);
  view.show();
  QApplication::processEvents();
  auto* page = new BasicPageItem(nullptr, 1, nullptr);
  page->setZValue(1);
  view.GetScene()->addItem(page);
  page->setScale(0.25);
  page->SetTopLeft(100, 100);
  auto* hand = new HandToolCoverItem;
  auto* snapshot = new TakeSnapshotCoverItem;
  view.GetScene()->addItem(hand);
  view.GetScene()->addItem(snapshot);
  hand->SetBoundingRect(view.GetScene()->sceneRect());
  snapshot->SetBoundingRect(view.GetScene()->sceneRect());
  QList<QPointF> handPresses;
  QList<QPoint> snapshotPresses;
  QObject::connect(hand, &HandToolCoverItem::MousePressed, [&](QPointF p) { handPresses << p; });
  QObject::connect(snapshot, &TakeSnapshotCoverItem::MousePressed, [&](QPoint p) { snapshotPresses << p; });
  auto click = [&](QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &release);
    return press.isAccepted();
  };
  // Snapshot tool: its cover lies above the page and takes every press.
  snapshot->show();
  hand->hide();
  EXPECT_TRUE(click(QPoint(150, 150)));
  EXPECT_EQ(snapshotPresses, QList<QPoint>{QPoint(150, 150)});
  // Hand tool: below the page; the bare page does not take the press, so the
  // cover gets it, on the page and between pages alike.
  snapshot->hide();
  hand->show();
  click(QPoint(150, 150));
  click(QPoint(20, 20));
  ASSERT_EQ(handPresses.size(), 2);
  EXPECT_EQ(handPresses[1], QPointF(20, 20));
  EXPECT_EQ(hand->cursor().shape(), Qt::OpenHandCursor);
}

// Each key the view sees leaves one log entry for its press and one for its
// release, naming neither the key nor its text; the press goes on to the
// document view, the release stops here.
struct KeyTarget : GraphicsView {
  using GraphicsView::GraphicsView;
  void Press(QKeyEvent* event) { keyPressEvent(event); }
  void Release(QKeyEvent* event) { keyReleaseEvent(event); }
};

TEST(GraphicsView, EachKeyPressAndReleaseIsLoggedWithoutTheKey) {
  KeyTarget view(nullptr);
  const auto entries = [](const char* handler) {
    int count = 0;
    for (const QString& line : AppTest::ReadMainLog().split('\n'))
      count += line.contains(QString("GraphicsView::") + handler);
    return count;
  };
  const int presses = entries("keyPressEvent"), releases = entries("keyReleaseEvent");
  const QString secret = "q7zSecretKeyText";
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, secret);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier, secret);
  view.Press(&press);
  view.Release(&release);
  EXPECT_FALSE(press.isAccepted());
  EXPECT_TRUE(release.isAccepted());
  EXPECT_EQ(entries("keyPressEvent"), presses + 1);
  EXPECT_EQ(entries("keyReleaseEvent"), releases + 1);
  EXPECT_FALSE(AppTest::ReadMainLog().contains(secret));
}

} // namespace
