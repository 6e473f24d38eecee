// The controller's selection of on-page items: adding a second item brings a
// group item that holds the movable members, a Ctrl-click on a member takes it
// out again, the group's Delete key deletes the whole selection in one step,
// a pressed item marks the annotation active until the selection ends;
// markup items open their note windows once and close them together.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationGroupItem.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/MarkupAnnotationViewItem.h"
#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/FakeDocView.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace SelectionTests {

// Each test gets a fresh session on its own copy of the kinds fixture with page 1 loaded, and one
// view item each of a polygon, a stamp, a highlight and a link. The item pointers are borrowed
// from that session, so they must not be used after TearDown.
class AnnotationSelection : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    // Qt has to know these types by name before a signal carrying them can be queued or recorded
    // by a QSignalSpy.
    qRegisterMetaType<Vyk::OffsetAUS>();
    qRegisterMetaType<Vyk::AnnotationPtr>("AnnotationPtr");
    m_session.reset(new AppTest::EditingSession(AppTest::FileCopy(AppTest::AnnotationKindsFixture())));
    m_session->ShowPages(1);
    for (Vyk::AnnotationViewItem* item : Controller()->GetViewItems()) {
      const int type = item->GetAnnotation()->GetType();
      // The null check keeps the first item of a kind. It matters for links: the page holds six of
      // them, and m_link stays the first one that GetViewItems lists.
      if (type == Vyk::ANNOTATION_POLYGON && !m_polygon)
        m_polygon = item;
      if (type == Vyk::ANNOTATION_STAMP && !m_stamp)
        m_stamp = item;
      if (type == Vyk::ANNOTATION_HIGHLIGHT && !m_highlight)
        m_highlight = item;
      if (type == Vyk::ANNOTATION_LINK && !m_link)
        m_link = item;
    }
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may use the four
    // pointers without checking them again.
    ASSERT_TRUE(m_polygon && m_stamp && m_highlight && m_link);
  }
  // Ending the session also puts back the screen resolution that it changed for the whole process.
  void TearDown() override { m_session.reset(); }

  Vyk::AnnotationController* Controller() { return m_session->controller.get(); }
  // Hands a left-button event straight to the group item, without the scene's search for the item
  // under the pointer. That search would also fill in the item coordinates, so they are mapped
  // here by hand. The last position equals the current one, so the event carries no movement. A
  // group must exist, because it is dereferenced for the mapping.
  void SendToGroup(QEvent::Type type, const QPointF& scene, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    Vyk::AnnotationGroupItem* group = Controller()->GetGroupItem();
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scene);
    event.setLastScenePos(scene);
    event.setPos(group->mapFromScene(scene));
    event.setLastPos(group->mapFromScene(scene));
    event.setButton(Qt::LeftButton);
    event.setButtons(buttons);
    event.setModifiers(mods);
    m_session->scene.sendEvent(group, &event);
  }
  // Clicks the centre of the member's rectangle, mapped from the member's coordinates to the scene
  // and from there to the group's. SendToGroup looks the group up again for the release, so the
  // press alone must not end the group. The release passes no held buttons, as the left one has
  // just gone up.
  void CtrlClickInGroup(Vyk::AnnotationViewItem* member) {
    const QPointF at = member->mapToScene(member->GetRect().center());
    SendToGroup(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton, Qt::ControlModifier);
    SendToGroup(QEvent::GraphicsSceneMouseRelease, at, Qt::NoButton, Qt::ControlModifier);
  }

  std::unique_ptr<AppTest::EditingSession> m_session;
  Vyk::AnnotationViewItem* m_polygon = nullptr;
  Vyk::AnnotationViewItem* m_stamp = nullptr;
  Vyk::AnnotationViewItem* m_highlight = nullptr;
  Vyk::AnnotationViewItem* m_link = nullptr;
};

// Walks the selection from empty to three items and back. A null item is ignored, one item makes
// no group, and the second brings one. The selected items and the group's members are compared
// separately, because the highlight belongs to the first list and not to the second.
TEST_F(AnnotationSelection, ASecondItemBringsAGroupOfTheMovableMembersOnly) {
  Vyk::AnnotationController* c = Controller();
  c->AddItemToSelection(nullptr);
  EXPECT_FALSE(c->HasSelectedItems());
  c->AddItemToSelection(m_polygon);
  EXPECT_EQ(c->GetSelectedItems(), QVector<Vyk::AnnotationViewItem*>({m_polygon}));
  EXPECT_FALSE(c->GetGroupItem()) << "one item is a single selection";
  EXPECT_TRUE(c->IsAnnotationActive());
  EXPECT_TRUE(m_polygon->IsSelected());

  c->AddItemToSelection(m_stamp);
  c->AddItemToSelection(m_highlight);
  // The stamp is added a second time. The list must keep it once, in its old second place, and the
  // highlight must remain the current annotation.
  c->AddItemToSelection(m_stamp);
  EXPECT_EQ(c->GetSelectedItems(), QVector<Vyk::AnnotationViewItem*>({m_polygon, m_stamp, m_highlight}));
  ASSERT_TRUE(c->GetGroupItem());
  EXPECT_EQ(c->GetGroupItem()->GetItems(), QList<Vyk::AnnotationViewItem*>({m_polygon, m_stamp}))
      << "a highlight follows its text and stays out of the group";
  EXPECT_TRUE(m_stamp->IsSelected() && m_highlight->IsSelected());
  EXPECT_EQ(c->GetCurrentAnnotation(), m_highlight->GetAnnotation());

  // A QPointer turns null when its object is destroyed, which lets the test see the group's end
  // without touching freed memory.
  QPointer<Vyk::AnnotationGroupItem> group = c->GetGroupItem();
  c->ClearSelection();
  EXPECT_FALSE(c->HasSelectedItems());
  EXPECT_FALSE(c->GetGroupItem());
  EXPECT_FALSE(c->IsAnnotationActive());
  EXPECT_FALSE(m_polygon->IsSelected() || m_stamp->IsSelected() || m_highlight->IsSelected());
  // This has to be checked while the group object still exists. A graphics item deletes its
  // children with itself, so a member still parented to the group would be destroyed along with
  // it.
  EXPECT_NE(m_polygon->parentItem(), group.data()) << "members go back to their page before the group goes";
  EXPECT_EQ(m_polygon->parentItem(), m_polygon->GetPageItem());
  // No event loop runs in the test, so an object given to deleteLater() would stay alive. Sending
  // the posted DeferredDelete events by hand destroys it at this point.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(group.isNull());
  EXPECT_EQ(c->GetViewItems().count(m_polygon), 1) << "the members outlive their group";
}

// Taking a member out with the mouse must undo what grouping did to it: it is no longer selected
// and its parent is its page item again. With two members the group goes as well, and the
// remaining one becomes the current annotation.
TEST_F(AnnotationSelection, ACtrlClickOnAMemberTakesItOutAndTheLastOneStaysAlone) {
  Vyk::AnnotationController* c = Controller();
  c->AddItemToSelection(m_polygon);
  c->AddItemToSelection(m_stamp);
  ASSERT_TRUE(c->GetGroupItem());
  CtrlClickInGroup(m_stamp);
  EXPECT_EQ(c->GetSelectedItems(), QVector<Vyk::AnnotationViewItem*>({m_polygon}));
  EXPECT_FALSE(m_stamp->IsSelected());
  EXPECT_TRUE(m_polygon->IsSelected());
  EXPECT_FALSE(c->GetGroupItem()) << "one item left is a single selection";
  EXPECT_EQ(c->GetCurrentAnnotation(), m_polygon->GetAnnotation());
  EXPECT_EQ(m_stamp->parentItem(), m_stamp->GetPageItem());
  EXPECT_EQ(CommandCount(m_session->stack), 0) << "selecting changes nothing";

  // Three members: taking one out keeps the other two grouped.
  c->AddItemToSelection(m_stamp);
  // The polygon is still selected from the first half, so the selection now reads polygon, stamp,
  // link.
  c->AddItemToSelection(m_link);
  ASSERT_TRUE(c->GetGroupItem());
  // The direct call takes the same item out without a mouse event. The two that remain keep their
  // order.
  c->RemoveItemFromSelection(m_polygon);
  EXPECT_EQ(c->GetSelectedItems(), QVector<Vyk::AnnotationViewItem*>({m_stamp, m_link}));
  // The group is dereferenced here, so this line also relies on it outliving the removal while two
  // members are left.
  EXPECT_EQ(c->GetGroupItem()->GetItems().count(m_polygon), 0);
  c->RemoveItemFromSelection(nullptr);
  EXPECT_EQ(c->GetSelectedItems().size(), 2);
}

// Two items are deleted by one command, so the item count drops by two while the stack grows by
// one, and a single Undo brings the count back to where it started.
TEST_F(AnnotationSelection, TheGroupsDeleteKeyDeletesTheSelectionInOneStep) {
  Vyk::AnnotationController* c = Controller();
  const int before = c->GetViewItems().size();
  // The annotations are taken before the delete, since the view items must not be read after it.
  // They serve as the keys for the lookups below.
  const Vyk::AnnotationPtr polygon = m_polygon->GetAnnotation(), stamp = m_stamp->GetAnnotation();
  c->AddItemToSelection(m_polygon);
  c->AddItemToSelection(m_stamp);
  ASSERT_TRUE(c->GetGroupItem());
  // Another key passed to the same handler must leave the document alone; otherwise the count of
  // one below would prove nothing about Delete.
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  c->ProcessGroupKeyEvents(&other);
  EXPECT_EQ(CommandCount(m_session->stack), 0);
  // This key goes through the scene to the group item, so the way from the group to the controller
  // is covered too, not just the controller's handler.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  m_session->scene.sendEvent(c->GetGroupItem(), &del);
  ASSERT_EQ(CommandCount(m_session->stack), 1);
  EXPECT_EQ(c->GetViewItems().size(), before - 2);
  EXPECT_FALSE(c->FindAnnotationViewItem(polygon));
  EXPECT_FALSE(c->FindAnnotationViewItem(stamp));
  m_session->stack.Undo();
  EXPECT_EQ(c->GetViewItems().size(), before);
}

TEST_F(AnnotationSelection, APressActivatesTheAnnotationExceptOnALink) {
  Vyk::AnnotationController* c = Controller();
  // Both items get the same press, and the expected result is the comparison with m_link: true for
  // the stamp, false for the link.
  for (Vyk::AnnotationViewItem* item : {m_stamp, m_link}) {
    SCOPED_TRACE(item->GetAnnotation()->GetType());
    // The stamp's press leaves the annotation active. Without this reset the link's pass would
    // start active and could not show that its own press does nothing.
    c->ClearSelection();
    ASSERT_FALSE(c->IsAnnotationActive());
    const QPointF at = item->mapToScene(item->GetRect().center());
    // The event is sent directly to the item, so its position is given twice: in scene coordinates
    // and in the item's own.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(at);
    press.setPos(item->GetRect().center());
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    m_session->scene.sendEvent(item, &press);
    EXPECT_EQ(c->IsAnnotationActive(), item != m_link);
  }
  c->ActivateAnnotation(true);
  EXPECT_TRUE(c->IsAnnotationActive());
  c->ActivateAnnotation(false);
  EXPECT_FALSE(c->IsAnnotationActive());
}

TEST_F(AnnotationSelection, TheDeleteToolRefusesMoves) {
  AppTest::FakeDocView view;
  m_stamp->SetView(&view);
  // The same move is requested twice and only the mode differs. Under mode 3 with tool 11 the
  // stack must not grow; under a default mode it must grow by one, which shows that the request
  // itself is a valid one.
  for (bool deleting : {true, false}) {
    SCOPED_TRACE(deleting);
    view.mode = Vyk::InteractionMode();
    if (deleting) {
      view.mode.mode = 3;
      view.mode.tool = 11;
    }
    // Read anew in each pass, so that a command from one pass is not counted in the next.
    const int before = CommandCount(m_session->stack);
    Controller()->ProcessItemMoveRequest(1, m_stamp, Vyk::OffsetAUS(5, 5));
    EXPECT_EQ(CommandCount(m_session->stack), before + (deleting ? 0 : 1));
  }
}

// Counts the page item's direct children that are note windows and visible, adding each true
// result as one. A hidden window is left out even if its object has yet to be destroyed.
int NoteWindowsOn(QGraphicsItem* page) {
  int count = 0;
  for (QGraphicsItem* child : page->childItems())
    count += child->type() == Vyk::PopUpAnnotationViewItem::Type && child->isVisible();
  return count;
}

// Follows the windows from a single request to the open-all and minimize-all requests. The
// requests come both as direct calls and as signals of the items, which shows that the controller
// listens to the items it made.
TEST_F(AnnotationSelection, NoteWindowsOpenOncePerMarkupItemAndCloseTogether) {
  Vyk::AnnotationController* c = Controller();
  QGraphicsItem* page = m_highlight->GetPageItem();
  ASSERT_TRUE(page);
  c->ShowPopUp(m_highlight);
  Vyk::PopUpAnnotationViewItem* first = c->GetOpenPopUp(m_highlight);
  ASSERT_TRUE(first);
  c->ShowPopUp(m_highlight);
  EXPECT_EQ(c->GetOpenPopUp(m_highlight), first);
  EXPECT_EQ(NoteWindowsOn(page), 1) << "a second request shows no second window";
  c->ShowPopUp(m_link);
  c->ShowPopUp(nullptr);
  EXPECT_FALSE(c->GetOpenPopUp(m_link)) << "a link has no note";

  // The item's own request reaches the controller.
  emit m_polygon->ShowPopUp(m_polygon);
  EXPECT_TRUE(c->GetOpenPopUp(m_polygon));

  int markups = 0;
  // The expected number is counted from the items themselves, so the fixture may gain or lose
  // markup annotations without a change here.
  for (Vyk::AnnotationViewItem* item : c->GetViewItems())
    markups += qobject_cast<Vyk::MarkupAnnotationViewItem*>(item) != nullptr;
  // Two windows, the highlight's and the polygon's, are open by now. With more than two markup
  // items, opening all of them has to add at least one.
  ASSERT_GT(markups, 2);
  // The link sends the request although it has no note itself, so the request concerns the whole
  // view. The windows already open must not be doubled: the total equals the number of markup
  // items.
  emit m_link->OpenAllPopup();
  EXPECT_EQ(NoteWindowsOn(page), markups);
  EXPECT_FALSE(c->GetOpenPopUp(m_link));
  EXPECT_EQ(CommandCount(m_session->stack), 0) << "opening notes is browsing";

  QPointer<Vyk::PopUpAnnotationViewItem> window = first;
  emit m_stamp->MinimizeAllPopup();
  // The windows vanish from the page at once, while their objects are destroyed later, when the
  // DeferredDelete events are sent below.
  EXPECT_EQ(NoteWindowsOn(page), 0);
  EXPECT_FALSE(c->GetOpenPopUp(m_highlight));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull()) << "only the windows go";
  // After a close the same item must get a new window, so no trace of the old one may block the
  // request.
  c->ShowPopUp(m_highlight);
  EXPECT_TRUE(c->GetOpenPopUp(m_highlight));
  EXPECT_EQ(NoteWindowsOn(page), 1);
}

// An item's OpenAllPopup opens the note of every markup item of the view and
// MinimizeAllPopup closes every open one, writing nothing; the items carry no
// right-click menu of their own: a right click on one is left to the view.
TEST_F(AnnotationSelection, AnItemsOpenAndMinimizeAllOpenEveryNoteAndItsRightClickIsNotTaken) {
  Vyk::AnnotationController* c = Controller();
  QGraphicsItem* page = m_highlight->GetPageItem();
  int markups = 0;
  for (Vyk::AnnotationViewItem* item : c->GetViewItems())
    markups += qobject_cast<Vyk::MarkupAnnotationViewItem*>(item) != nullptr;
  ASSERT_GT(markups, 2);
  emit m_polygon->OpenAllPopup();
  EXPECT_EQ(NoteWindowsOn(page), markups);
  EXPECT_TRUE(c->GetOpenPopUp(m_highlight));
  emit m_polygon->MinimizeAllPopup();
  EXPECT_EQ(NoteWindowsOn(page), 0);
  EXPECT_EQ(CommandCount(m_session->stack), 0) << "opening and closing notes is browsing";

  for (Vyk::AnnotationViewItem* item : {m_highlight, m_polygon, m_link}) {
    SCOPED_TRACE(item->metaObject()->className());
    QStringList shown;
    // A menu run with exec() would block inside sendEvent. The timer is started first so that it
    // can fire within the menu's own event loop, note the entries and close it, and the test
    // cannot hang. With no menu it fires in processEvents below, finds no popup and leaves the
    // list empty. It holds a reference to the list, so it has to fire before this pass ends.
    QTimer::singleShot(0, [&shown]() {
      if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* action : open->actions())
          shown << action->text();
        open->close();
      }
    });
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setPos(item->GetRect().center());
    event.setScenePos(item->mapToScene(item->GetRect().center()));
    event.setScreenPos(QPoint(100, 100));
    event.setReason(QGraphicsSceneContextMenuEvent::Mouse);
    // A new event starts out accepted. It is cleared here so that an accepted state afterwards
    // could only come from the item.
    event.ignore();
    m_session->scene.sendEvent(item, &event);
    QCoreApplication::processEvents();
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(", ").toStdString();
    EXPECT_EQ(NoteWindowsOn(page), 0);
  }
}

// A window can leave the open list by its own close signal or by the removal of its item. Both
// ways are followed by a look at what remains: the first by opening a new window for the same
// item, the second by destroying the pending objects.
TEST_F(AnnotationSelection, AClosedOrRemovedNoteWindowLeavesTheOpenList) {
  Vyk::AnnotationController* c = Controller();
  c->ShowPopUp(m_highlight);
  Vyk::PopUpAnnotationViewItem* window = c->GetOpenPopUp(m_highlight);
  ASSERT_TRUE(window);
  c->ClosePopUp(m_stamp);
  EXPECT_EQ(c->GetOpenPopUp(m_highlight), window) << "not a window of the list: nothing happens";
  window->EmitClosePopUp();
  EXPECT_FALSE(c->GetOpenPopUp(m_highlight));
  c->ShowPopUp(m_highlight);
  QPointer<Vyk::PopUpAnnotationViewItem> again = c->GetOpenPopUp(m_highlight);
  ASSERT_TRUE(again);
  // From here on m_highlight is not used again, because its view item has been removed.
  c->RemoveAnnotationViewItem(m_highlight->GetAnnotation());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(again.isNull()) << "a removed item takes its window with it";
  // Both requests run after the removal, so they deal with the items and windows that remain, and
  // neither may write a command.
  c->ProcessMinimizeAllPopup();
  c->ProcessOpenAllPopup();
  EXPECT_EQ(CommandCount(m_session->stack), 0);
}

TEST_F(AnnotationSelection, ItemsTurnedOffOrHiddenEndTheSelectionAndTakeNoMouse) {
  Vyk::AnnotationController* c = Controller();
  // Pass 0 switches off interaction and pass 1 visibility. Both must end the selection and stop
  // hover events; the further check differs, accepted mouse buttons in the first pass and
  // visibility in the second.
  for (int hide = 0; hide < 2; ++hide) {
    SCOPED_TRACE(hide);
    c->AddItemToSelection(m_stamp);
    if (hide)
      c->SetItemsVisible(false);
    else
      c->SetItemsInteractive(false);
    EXPECT_FALSE(c->HasSelectedItems());
    for (Vyk::AnnotationViewItem* item : c->GetViewItems()) {
      EXPECT_FALSE(item->acceptHoverEvents());
      if (hide)
        EXPECT_FALSE(item->isVisible());
      else
        EXPECT_EQ(item->acceptedMouseButtons(), Qt::NoButton);
    }
    // The switch is turned back before the pass ends, as the next one selects the stamp again and
    // expects items in their normal state.
    if (hide)
      c->SetItemsVisible(true);
    else
      c->SetItemsInteractive(true);
    for (Vyk::AnnotationViewItem* item : c->GetViewItems()) {
      EXPECT_TRUE(item->acceptHoverEvents());
      if (hide)
        EXPECT_TRUE(item->isVisible());
      else
        EXPECT_EQ(item->acceptedMouseButtons(), Qt::LeftButton);
    }
  }
}

// A root is found by its key among the page's items, an unknown key finds
// nothing; the page counts as loaded once it has its items.
TEST(AnnotationLookup, FindAnnotationFindsTheKeysAnnotation) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  {
    // The inner block limits the native access to the setup, so it has ended before the session
    // loads the page. The notes must exist by then, because loading is what gives them view items.
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto page = s.document->GetDALDocument()->GetPage(1);
    // Both notes share one rectangle and differ in their contents, so a lookup that went by
    // position could return the wrong one and fail the comparison below.
    for (const wchar_t* text : {L"first", L"second"}) {
      auto note = page->AddRootStickyNote(Brevanteclor::MUZ::RectAltUS(90, 582, 110, 602), L"");
      note->SetContents(text);
    }
  }
  EXPECT_FALSE(s.controller->IsPageLoaded(1));
  s.ShowPages(1);
  EXPECT_TRUE(s.controller->IsPageLoaded(1));
  EXPECT_FALSE(s.controller->IsPageLoaded(2));
  ASSERT_EQ(s.controller->GetViewItems().size(), 2);
  for (Vyk::AnnotationViewItem* item : s.controller->GetViewItems()) {
    const Vyk::AnnotationPtr found = s.controller->FindAnnotation(item->GetAnnotation()->GetAnnotationInfo());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetAnnotationContent(), item->GetAnnotation()->GetAnnotationContent());
  }
  // A real key with just its index changed: the lookup has to reject it for the index, since the
  // rest matches an annotation on the page.
  Vyk::AnnotationInfo unknown = s.controller->GetViewItems().first()->GetAnnotation()->GetAnnotationInfo();
  unknown.index = 999;
  EXPECT_FALSE(s.controller->FindAnnotation(unknown));
}

} // namespace SelectionTests

namespace SelectionTests {

// A view that goes back to the selection tool when asked for its default.
class DefaultModeView : public AppTest::FakeDocView {
public:
  // Counts the requests, which the mode alone could not show if it already was the default.
  int defaults = 0;
  void SetDefaultInteractionMode() override {
    ++defaults;
    mode = Vyk::InteractionMode{1, 0, 0, false};
  }
};

// Clearing the selection with its flag set returns the view to its default
// mode (ending a tool) before the selection goes; without it, or while a
// running job holds the mode locked, the mode stays.
TEST(AnnotationSelectionMode, ClearingWithTheFlagReturnsTheViewToItsDefaultModeUnlessLocked) {
  AppTest::StartPdfLibrary();
  qRegisterMetaType<Vyk::AnnotationPtr>("AnnotationPtr");
  AppTest::EditingSession s(AppTest::FileCopy(AppTest::AnnotationKindsFixture()));
  DefaultModeView view;
  // The session's own controller was built without a view, so a second one is made on the same
  // document and stack. Declared last, it is destroyed before the view and the session it points
  // to.
  Vyk::AnnotationController controller(s.document.get(), &s.stack, &view);
  // When overload is set, the call is made without an argument and flag is not used. The last case
  // then expects one return to the default mode, the same as a call with true.
  struct Case {
    bool flag, locked, overload;
    int defaults;
  } cases[] = {{true, false, false, 1}, {false, false, false, 0}, {true, true, false, 0}, {true, false, true, 1}};
  for (const Case& c : cases) {
    view.defaults = 0;
    view.mode = Vyk::InteractionMode{3, 0, 5, c.locked};
    // A new spy per case starts its count at zero. One signal with a null annotation is expected
    // in each case, even though nothing was selected.
    QSignalSpy current(&controller, &Vyk::AnnotationController::CurrentAnnotationChanged);
    if (c.overload)
      controller.ClearSelection();
    else
      controller.ClearSelection(c.flag);
    EXPECT_EQ(view.defaults, c.defaults) << c.flag << c.locked << c.overload;
    // Mode 1 is what DefaultModeView sets, and 3 is the mode given at the start of the case.
    EXPECT_EQ(view.mode.mode, c.defaults ? 1 : 3);
    ASSERT_EQ(current.count(), 1);
    EXPECT_FALSE(current.at(0).at(0).value<Vyk::AnnotationPtr>());
  }
}

} // namespace SelectionTests
