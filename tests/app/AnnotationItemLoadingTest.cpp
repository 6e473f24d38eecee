// The controller's items per page: a page's annotations get their items once,
// connected, when the page is loaded (or when one of its annotations is
// selected before the page was drawn, earlier pages first); an undone
// deletion of several brings their items back at the list's end; pages that
// change or leave update or drop their items; replies are told apart by
// their own keys.
#include "app/Annotations/AnnotationContentEditorWidget.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationReplayWidget.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/MarkupAnnotationViewItem.h"
#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/UndoStackCommandCount.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
namespace MUZ = Brevanteclor::MUZ;

namespace ItemLoadingTests {

// The kinds fixture with notes on pages 2 and 3; the first note of page 2
// has two replies, the first of them a reply of its own.
QString NotesOnPagesFixture() {
  static QString path;
  if (!path.isEmpty())
    return path;
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::FileCopy(AppTest::AnnotationKindsFixture()));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto document = s.document->GetDALDocument();
    double x = 100;
    std::shared_ptr<MUZ::DAL::StickyNote> first;
    for (const wchar_t* text : {L"p2 first", L"p2 second", L"p2 third"}) {
      auto note = document->GetPage(2)->AddRootStickyNote(MUZ::RectAltUS(x, 600, x + 20, 620), L"");
      note->SetContents(text);
      if (!first)
        first = note;
      x += 60;
    }
    auto r1 = first->AddReplyStickyNote(MUZ::RectAltUS(100, 600, 120, 620), L"");
    r1->SetContents(L"r1");
    auto nested = r1->AddReplyStickyNote(MUZ::RectAltUS(100, 600, 120, 620), L"");
    nested->SetContents(L"r1 nested");
    auto r2 = first->AddReplyStickyNote(MUZ::RectAltUS(100, 600, 120, 620), L"");
    r2->SetContents(L"r2");
    document->GetPage(3)->AddRootStickyNote(MUZ::RectAltUS(300, 300, 320, 320), L"")->SetContents(L"p3 only");
  }
  path = s.Save("notes-on-pages.pdf");
  return path;
}

class AnnotationItemLoading : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    qRegisterMetaType<Vyk::OffsetAUS>();
    qRegisterMetaType<Vyk::AnnotationPtr>("AnnotationPtr");
    m_session.reset(new AppTest::EditingSession(AppTest::FileCopy(NotesOnPagesFixture())));
  }
  void TearDown() override { m_session.reset(); }

  AppTest::EditingSession& S() { return *m_session; }
  Vyk::AnnotationController* Controller() { return m_session->controller.get(); }
  // The document's model of the root annotation with that text on a page.
  Vyk::AnnotationPtr Model(quint32 page, const QString& text) {
    for (const Vyk::AnnotationPtr& a : QVector<Vyk::AnnotationPtr>(*S().document->GetPdfPage(page)->GetAnnotations(nullptr)))
      if (a->GetAnnotationContent() == text)
        return a;
    return nullptr;
  }
  Vyk::AnnotationViewItem* ItemOf(const QString& text) {
    for (Vyk::AnnotationViewItem* item : Controller()->GetViewItems())
      if (item->GetAnnotation()->GetAnnotationContent() == text)
        return item;
    return nullptr;
  }
  QStringList ListedTexts(quint32 page) {
    QStringList texts;
    for (Vyk::AnnotationViewItem* item : Controller()->GetViewItems())
      if (item->GetPageNo() == page)
        texts << item->GetAnnotation()->GetAnnotationContent();
    return texts;
  }
  // A click reaches the controller (the item is connected) and selects it.
  bool ClickSelects(Vyk::AnnotationViewItem* item) {
    emit item->Clicked(item, nullptr);
    const Vyk::AnnotationPtr current = Controller()->GetCurrentAnnotation();
    return current && *current == *item->GetAnnotation() && Controller()->GetSelectedItems().size() == 1;
  }

  std::unique_ptr<AppTest::EditingSession> m_session;
};

TEST_F(AnnotationItemLoading, APagesItemsAreMadeOnceOnItsOwnPageItemAndConnected) {
  EXPECT_FALSE(Controller()->IsPageLoaded(2));
  Controller()->LoadPageAnnotations(2);
  ASSERT_TRUE(Controller()->IsPageLoaded(2));
  EXPECT_FALSE(Controller()->IsPageLoaded(1)) << "only the page asked for";
  EXPECT_EQ(ListedTexts(2), QStringList({"p2 first", "p2 second", "p2 third"})) << "replies get no items";
  EXPECT_EQ(Controller()->GetViewItems().size(), 3);
  Controller()->LoadPageAnnotations(2);
  EXPECT_EQ(Controller()->GetViewItems().size(), 3) << "a second load makes none";
  for (Vyk::AnnotationViewItem* item : Controller()->GetViewItems()) {
    EXPECT_EQ(item->parentItem(), S().pageItems.value(1));
    EXPECT_TRUE(ClickSelects(item));
  }
  // Pages outside the document, or without page item, stay unloaded.
  for (quint32 page : {0u, 4u, 99u}) {
    Controller()->LoadPageAnnotations(page);
    EXPECT_FALSE(Controller()->IsPageLoaded(page)) << page;
  }
  S().controller->SetPageItemSource([](quint32) -> QGraphicsItem* { return nullptr; });
  Controller()->LoadPageAnnotations(3);
  EXPECT_FALSE(Controller()->IsPageLoaded(3));
  EXPECT_EQ(Controller()->GetViewItems().size(), 3);
}

TEST_F(AnnotationItemLoading, SelectingAnAnnotationOfAnUnloadedPageLoadsTheEarlierPagesFirstAndSelectsIt) {
  S().ShowPages(1);
  const int firstPage = Controller()->GetViewItems().size();
  ASSERT_GT(firstPage, 0);
  const Vyk::AnnotationPtr target = Model(3, "p3 only");
  ASSERT_TRUE(target);
  QSignalSpy rendered(Controller(), &Vyk::AnnotationController::RenderPageRequested);
  QSignalSpy current(Controller(), &Vyk::AnnotationController::CurrentAnnotationChanged);
  Controller()->SelectParticularAnnotation(target, true);
  EXPECT_TRUE(Controller()->IsPageLoaded(2));
  EXPECT_TRUE(Controller()->IsPageLoaded(3));
  ASSERT_EQ(Controller()->GetSelectedItems().size(), 1);
  Vyk::AnnotationViewItem* selected = Controller()->GetSelectedItems().first();
  EXPECT_EQ(*selected->GetAnnotation(), *target);
  EXPECT_EQ(selected->GetPageNo(), 3u);
  EXPECT_TRUE(selected->IsSelected());
  ASSERT_GE(current.count(), 1);
  EXPECT_EQ(*current.last().at(0).value<Vyk::AnnotationPtr>(), *target);
  ASSERT_EQ(rendered.count(), 1) << "the newly loaded page is drawn";
  EXPECT_EQ(rendered.first().at(0).toUInt(), 3u);
  // Pages in ascending order after those loaded before.
  QVector<quint32> pages;
  for (Vyk::AnnotationViewItem* item : Controller()->GetViewItems())
    pages.append(item->GetPageNo());
  EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end()));
  EXPECT_EQ(pages.size(), firstPage + 4);
  // Selecting it again loads nothing more and draws nothing.
  Controller()->SelectParticularAnnotation(target, false);
  EXPECT_EQ(rendered.count(), 1);
  EXPECT_EQ(Controller()->GetViewItems().size(), firstPage + 4);
}

TEST_F(AnnotationItemLoading, ThePanelsDeleteOfAnUnloadedPagesAnnotationTakesItsItemTooAndUndoBringsItBack) {
  const Vyk::AnnotationPtr target = Model(3, "p3 only");
  ASSERT_TRUE(target);
  Controller()->OnPDFAnnotationDeleteRootRequested(target, 0);
  ASSERT_EQ(CommandCount(S().stack), 1);
  EXPECT_TRUE(Controller()->IsPageLoaded(3));
  EXPECT_FALSE(ItemOf("p3 only"));
  S().stack.Undo();
  Vyk::AnnotationViewItem* back = ItemOf("p3 only");
  ASSERT_TRUE(back);
  EXPECT_TRUE(ClickSelects(back));
  // Back at its own place among the items, not at the comment's place in the
  // panel (0 here, which would put it before the items of pages 1 and 2).
  QVector<quint32> pages;
  for (Vyk::AnnotationViewItem* item : Controller()->GetViewItems())
    pages.append(item->GetPageNo());
  EXPECT_GT(Controller()->GetViewItems().indexOf(back), 0);
  EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end()));
}

TEST_F(AnnotationItemLoading, UndoOfAMultipleDeleteRestoresEachItemConnectedAtTheListsEnd) {
  S().ShowPages(2);
  const QStringList before = ListedTexts(2);
  ASSERT_EQ(before, QStringList({"p2 first", "p2 second", "p2 third"}));
  QStringList listed;
  for (Vyk::AnnotationViewItem* item : Controller()->GetViewItems())
    listed << item->GetAnnotation()->GetAnnotationContent();
  Controller()->AddItemToSelection(ItemOf("p2 first"));
  Controller()->AddItemToSelection(ItemOf("p2 third"));
  Controller()->DeleteSelectedAnnotations();
  ASSERT_EQ(CommandCount(S().stack), 1);
  EXPECT_EQ(ListedTexts(2), QStringList({"p2 second"}));
  QSignalSpy added(Controller(), &Vyk::AnnotationController::PDFRootAnnotationAdded);
  S().stack.Undo();
  // The items come back at the end of the list, lowest key first.
  QStringList texts;
  for (Vyk::AnnotationViewItem* item : Controller()->GetViewItems())
    texts << item->GetAnnotation()->GetAnnotationContent();
  listed.removeAll("p2 first");
  listed.removeAll("p2 third");
  EXPECT_EQ(texts, listed + QStringList({"p2 first", "p2 third"}));
  ASSERT_EQ(added.count(), 2);
  EXPECT_EQ(added[0].at(1).toInt(), 0);
  EXPECT_EQ(added[1].at(1).toInt(), 2);
  for (const QString& text : {QString("p2 first"), QString("p2 third")}) {
    Vyk::AnnotationViewItem* item = ItemOf(text);
    ASSERT_TRUE(item) << text.toStdString();
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(ClickSelects(item)) << text.toStdString();
  }
  // Redo takes the same two again, undo brings them back again.
  S().stack.Redo();
  EXPECT_EQ(ListedTexts(2), QStringList({"p2 second"}));
  S().stack.Undo();
  EXPECT_EQ(ListedTexts(2), QStringList({"p2 second", "p2 first", "p2 third"}));
  // A restored item's drag moves its annotation.
  Vyk::AnnotationViewItem* third = ItemOf("p2 third");
  const Vyk::RectAUS at = third->GetAnnotation()->GetBoundingRect();
  emit third->ItemMoved(2, third, Vyk::OffsetAUS(5, 5));
  EXPECT_NEAR(ItemOf("p2 third")->GetAnnotation()->GetBoundingRect().x, at.x + 5, 0.01);
}

TEST_F(AnnotationItemLoading, RestoringKeepsToLoadedPagesAndRootKeys) {
  S().ShowPages(2);
  const Vyk::AnnotationInfo key = ItemOf("p2 second")->GetAnnotation()->GetAnnotationInfo();
  EXPECT_FALSE(Controller()->RestoreAnnotationViewItem(key)) << "an annotation with an item gets no second one";
  Vyk::AnnotationInfo onPage3 = Model(3, "p3 only")->GetAnnotationInfo();
  EXPECT_FALSE(Controller()->RestoreAnnotationViewItem(onPage3)) << "page 3 gets it when loaded";
  Controller()->LoadPageAnnotations(3);
  EXPECT_EQ(ListedTexts(3), QStringList({"p3 only"})) << "once";
  Vyk::AnnotationInfo outside = key;
  outside.index = 99;
  Vyk::AnnotationInfo none = key;
  none.index = -1;
  const QVector<Vyk::AnnotationViewItem*> restored = Controller()->RestoreAnnotationViewItems({outside, none, onPage3});
  ASSERT_EQ(restored.size(), 3);
  for (Vyk::AnnotationViewItem* item : restored)
    EXPECT_FALSE(item);
  EXPECT_EQ(ListedTexts(2).size(), 3);
}

TEST_F(AnnotationItemLoading, ItemsOfChangedPagesFollowTheirAnnotationsAndOthersStay) {
  S().ShowPages(3);
  Vyk::AnnotationViewItem* second = ItemOf("p2 second");
  Vyk::AnnotationViewItem* onPage3 = ItemOf("p3 only");
  ASSERT_TRUE(second && onPage3);
  const QPointF page3Pos = onPage3->pos();
  // The pages change under the items (as a page edit changes them).
  second->GetAnnotation()->SetBoundingRect(Vyk::RectAUS(50, 60, 40, 30));
  onPage3->GetAnnotation()->SetBoundingRect(Vyk::RectAUS(10, 10, 40, 30));
  Controller()->UpdateItemsOnPages(1, 2);
  EXPECT_NEAR(second->pos().x(), 50, 0.01);
  EXPECT_NEAR(second->pos().y(), 60, 0.01);
  EXPECT_NEAR(second->GetRect().width(), 40, 0.01);
  EXPECT_NEAR(second->GetRect().height(), 30, 0.01);
  EXPECT_EQ(onPage3->pos(), page3Pos) << "outside the range";
  Controller()->UpdateItemsOnPages(3, 3);
  EXPECT_NEAR(onPage3->pos().x(), 10, 0.01);
}

TEST_F(AnnotationItemLoading, ItemsOfRemovedPagesGoAndTheirPagesLoadAgainWithWhatTheyHoldThen) {
  S().ShowPages(3);
  Controller()->SelectParticularAnnotation(Model(2, "p2 second"), false);
  QPointer<Vyk::AnnotationViewItem> gone = ItemOf("p2 first");
  const int before = Controller()->GetViewItems().size();
  QSignalSpy removed(Controller(), &Vyk::AnnotationController::PDFRootAnnotationRemoved);
  QSignalSpy current(Controller(), &Vyk::AnnotationController::CurrentAnnotationChanged);
  Controller()->RemoveAnnotationViewItemsOnPages(2, 2);
  EXPECT_EQ(removed.count(), 3);
  EXPECT_TRUE(ListedTexts(2).isEmpty());
  EXPECT_EQ(Controller()->GetViewItems().size(), before - 3);
  EXPECT_EQ(ListedTexts(3), QStringList({"p3 only"}));
  EXPECT_TRUE(Controller()->GetSelectedItems().isEmpty()) << "the selected one went";
  ASSERT_EQ(current.count(), 1);
  EXPECT_FALSE(current.first().at(0).value<Vyk::AnnotationPtr>());
  EXPECT_FALSE(Controller()->IsPageLoaded(2));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(gone);
  // The page changed meanwhile: loaded again, it shows what it holds now.
  {
    Vyk::PdfDocument::NativeAccess lock(S().document.get());
    S().document->GetDALDocument()->GetPage(2)->AddRootStickyNote(MUZ::RectAltUS(400, 400, 420, 420), L"")
        ->SetContents(L"p2 new");
  }
  Controller()->LoadPageAnnotations(2);
  EXPECT_EQ(ListedTexts(2), QStringList({"p2 first", "p2 second", "p2 third", "p2 new"}));
  EXPECT_TRUE(ClickSelects(ItemOf("p2 new")));
}

TEST_F(AnnotationItemLoading, RemovingAtAPlaceTakesThatItemOnly) {
  S().ShowPages(2);
  const int count = Controller()->GetViewItems().size();
  for (int outside : {-1, count, count + 5})
    Controller()->RemoveAnnotationViewItemAt(outside);
  ASSERT_EQ(Controller()->GetViewItems().size(), count);
  Vyk::AnnotationViewItem* second = ItemOf("p2 second");
  const int place = Controller()->GetViewItems().indexOf(second);
  Controller()->SelectParticularAnnotation(second->GetAnnotation(), false);
  QPointer<Vyk::AnnotationViewItem> watched = second;
  Controller()->RemoveAnnotationViewItemAt(place);
  EXPECT_EQ(Controller()->GetViewItems().size(), count - 1);
  EXPECT_FALSE(ItemOf("p2 second"));
  EXPECT_TRUE(Controller()->GetSelectedItems().isEmpty());
  EXPECT_TRUE(ItemOf("p2 first") && ItemOf("p2 third"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(watched);
}

TEST_F(AnnotationItemLoading, RangesAndTheWholeDocumentLoadEveryPageOnceAndAnnounceTheRangesItems) {
  QSignalSpy added(Controller(), &Vyk::AnnotationController::PDFRootAnnotationAdded);
  Controller()->LoadPageRangeAnnotations(2, 9);
  EXPECT_FALSE(Controller()->IsPageLoaded(1));
  EXPECT_TRUE(Controller()->IsPageLoaded(2) && Controller()->IsPageLoaded(3));
  ASSERT_EQ(added.count(), 4);
  for (const QList<QVariant>& entry : added)
    EXPECT_EQ(entry.at(1).toInt(), -1);
  Controller()->LoadAllPageAnnotations();
  EXPECT_TRUE(Controller()->IsPageLoaded(1));
  EXPECT_EQ(ListedTexts(2).size(), 3);
  EXPECT_EQ(ListedTexts(3).size(), 1);
  EXPECT_EQ(added.count(), 4) << "loading the whole document announces nothing";
}

// Every reply has its own key: found again by it, below -1, unlike every
// root's; content and deletion by key reach that reply only.
TEST_F(AnnotationItemLoading, RepliesAreFoundByTheirOwnKeys) {
  S().ShowPages(2);
  const Vyk::AnnotationPtr root = ItemOf("p2 first")->GetAnnotation();
  const Vyk::MarkupAnnotationsPtr replies = root->GetMarkupReplies();
  ASSERT_EQ(replies->size(), 2);
  const Vyk::MarkupAnnotationsPtr nested = (*replies)[0]->GetMarkupReplies();
  ASSERT_EQ(nested->size(), 1);
  const QVector<Vyk::AnnotationPtr> all = {(*replies)[0], (*nested)[0], (*replies)[1]};
  QSet<qint32> indexes;
  for (Vyk::AnnotationViewItem* item : Controller()->GetViewItems())
    if (item->GetPageNo() == 2)
      indexes.insert(item->GetAnnotation()->GetAnnotationInfo().index);
  for (const Vyk::AnnotationPtr& reply : all) {
    const Vyk::AnnotationInfo key = reply->GetAnnotationInfo();
    EXPECT_LT(key.index, -1) << reply->GetAnnotationContent().toStdString();
    EXPECT_EQ(key.pageNo, 2u);
    EXPECT_FALSE(indexes.contains(key.index));
    indexes.insert(key.index);
    const Vyk::AnnotationPtr found = Controller()->FindAnnotation(key);
    ASSERT_TRUE(found) << reply->GetAnnotationContent().toStdString();
    EXPECT_EQ(*found, *reply);
  }
  EXPECT_EQ(indexes.size(), 6) << "three roots and three replies, all apart";
  // Texts by key: the nested reply only.
  Controller()->SetAnnotationContents({{all[1]->GetAnnotationInfo(), "nested, changed"}});
  EXPECT_EQ(all[1]->GetAnnotationContent(), "nested, changed");
  EXPECT_EQ(all[0]->GetAnnotationContent(), "r1");
  EXPECT_EQ(all[2]->GetAnnotationContent(), "r2");
  // Deleting by key: nothing without the flag, then the second reply only.
  const Vyk::AnnotationInfo rootKey = root->GetAnnotationInfo(), r2Key = all[2]->GetAnnotationInfo();
  Controller()->DeleteReplyByInfo(rootKey, r2Key, false);
  EXPECT_EQ(root->GetMarkupReplies()->size(), 2);
  Controller()->DeleteReplyByInfo(rootKey, r2Key, true);
  ASSERT_EQ(root->GetMarkupReplies()->size(), 1);
  EXPECT_EQ((*root->GetMarkupReplies())[0]->GetAnnotationContent(), "r1");
  EXPECT_EQ((*(*root->GetMarkupReplies())[0]->GetMarkupReplies())[0]->GetAnnotationContent(), "nested, changed");
  // A rectangle by key moves the root alone.
  const Vyk::RectAUS moved(30, 40, 20, 20);
  Controller()->SetBoundingRectByInfo(rootKey, moved);
  EXPECT_EQ(root->GetBoundingRect(), moved);
  EXPECT_NE(ItemOf("p2 second")->GetAnnotation()->GetBoundingRect(), moved);
}

// The note window's reply requests are heard and write nothing (replies are
// written from the comments panel); an item's own reply request opens its
// note; a note is closed by its key.
TEST_F(AnnotationItemLoading, NoteWindowsReplyRequestsWriteNothingAndClosingByKey) {
  qRegisterMetaType<Vyk::AnnotationReplayWidget*>("AnnotationReplayWidget*");
  S().ShowPages(2);
  auto* owner = qobject_cast<Vyk::MarkupAnnotationViewItem*>(ItemOf("p2 first"));
  ASSERT_TRUE(owner);
  Controller()->ProcessAddReplayRequest(owner);
  Vyk::PopUpAnnotationViewItem* popUp = Controller()->GetOpenPopUp(owner);
  ASSERT_TRUE(popUp);
  EXPECT_EQ(CommandCount(S().stack), 0) << "opening the note writes nothing";
  Vyk::AnnotationContentEditorWidget* editor = popUp->GetEditor();
  ASSERT_EQ(editor->GetReplyWidgets().size(), 2);
  Vyk::AnnotationReplayWidget* r1 = nullptr;
  Vyk::AnnotationReplayWidget* r2 = nullptr;
  for (Vyk::AnnotationReplayWidget* reply : editor->GetReplyWidgets())
    (reply->GetAnnotation()->GetAnnotationContent() == "r2" ? r2 : r1) = reply;
  ASSERT_TRUE(r1 && r2);
  ASSERT_EQ(r1->GetReplayWidgets().size(), 1);
  // Each request the window can send: a reply of the note or of a reply
  // deleted, a reply added to the note or to a reply.
  r2->EmitDeleteReplay();
  r1->GetReplayWidgets()[0]->EmitDeleteReplay();
  r1->EmitAddNewReplay();
  emit popUp->RequestAddReplay(popUp, nullptr);
  EXPECT_EQ(CommandCount(S().stack), 0);
  ASSERT_EQ(owner->GetAnnotation()->GetMarkupReplies()->size(), 2);
  EXPECT_EQ((*(*owner->GetAnnotation()->GetMarkupReplies())[0]->GetMarkupReplies()).size(), 1);
  EXPECT_EQ(popUp->GetEditor(), editor) << "nothing changed, so nothing is shown anew";
  Controller()->ClosePopUpsByInfo(ItemOf("p2 second")->GetAnnotation()->GetAnnotationInfo());
  EXPECT_TRUE(Controller()->GetOpenPopUp(owner)) << "another annotation's key";
  Controller()->ClosePopUpsByInfo(owner->GetAnnotation()->GetAnnotationInfo());
  EXPECT_FALSE(Controller()->GetOpenPopUp(owner));
}

// A focused item's keys and the item's own delete request reach the
// controller and change nothing: deleting is the view's Delete key, the
// delete tool and the group item's Delete key.
TEST_F(AnnotationItemLoading, AnItemsKeysAndDeleteRequestChangeNothing) {
  S().ShowPages(2);
  Vyk::AnnotationViewItem* second = ItemOf("p2 second");
  ASSERT_TRUE(second);
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  emit second->KeyPresssed(second, &other);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  emit second->KeyPresssed(second, &del);
  second->Delete();
  EXPECT_EQ(CommandCount(S().stack), 0);
  EXPECT_EQ(ListedTexts(2), QStringList({"p2 first", "p2 second", "p2 third"}));
  Controller()->OnPDFAnnotationDeleteRootRequested(second);
  ASSERT_EQ(CommandCount(S().stack), 1);
  EXPECT_EQ(ListedTexts(2), QStringList({"p2 first", "p2 third"}));
}

// A note window's OK hands the typed texts by key: whatever differs from the
// document becomes one undoable step (the note and any reply, nested ones
// too); a map that changes nothing, or names a key the note does not hold,
// writes nothing.
TEST_F(AnnotationItemLoading, ANotesSavedTextsBecomeOneUndoableStep) {
  S().ShowPages(2);
  Vyk::AnnotationViewItem* owner = ItemOf("p2 first");
  ASSERT_TRUE(owner);
  const Vyk::AnnotationPtr root = owner->GetAnnotation();
  const Vyk::AnnotationPtr r1 = (*root->GetMarkupReplies())[0], r2 = (*root->GetMarkupReplies())[1];
  const Vyk::AnnotationPtr nested = (*r1->GetMarkupReplies())[0];
  typedef QMap<Vyk::AnnotationInfo, QPair<QString, QString>> Texts;
  auto entry = [](const Vyk::AnnotationPtr& a, const QString& typed) {
    return qMakePair(a->GetAnnotationInfo(), qMakePair(a->GetAnnotationContent(), typed));
  };
  Texts unchanged;
  for (const Vyk::AnnotationPtr& a : {root, r1, nested, r2})
    unchanged.insert(entry(a, a->GetAnnotationContent()).first, entry(a, a->GetAnnotationContent()).second);
  emit owner->SaveContent(owner, unchanged);
  EXPECT_EQ(CommandCount(S().stack), 0) << "nothing differs";
  Texts stranger;
  stranger.insert(entry(Model(3, "p3 only"), "not this note's").first, entry(Model(3, "p3 only"), "x").second);
  emit owner->SaveContent(owner, stranger);
  EXPECT_EQ(CommandCount(S().stack), 0) << "a key the note does not hold";
  EXPECT_EQ(Model(3, "p3 only")->GetAnnotationContent(), "p3 only");

  Texts typed = unchanged;
  typed[root->GetAnnotationInfo()].second = "root typed";
  typed[nested->GetAnnotationInfo()].second = "nested typed";
  const Vyk::AnnotationInfo nestedKey = nested->GetAnnotationInfo();
  emit owner->SaveContent(owner, typed);
  ASSERT_EQ(CommandCount(S().stack), 1) << "one step for both texts";
  EXPECT_EQ(root->GetAnnotationContent(), "root typed");
  EXPECT_EQ(nested->GetAnnotationContent(), "nested typed");
  EXPECT_EQ(r1->GetAnnotationContent(), "r1");
  EXPECT_EQ(r2->GetAnnotationContent(), "r2");
  S().stack.Undo();
  EXPECT_EQ(ItemOf("p2 first") ? ItemOf("p2 first")->GetAnnotation()->GetAnnotationContent() : QString(), "p2 first");
  ASSERT_TRUE(Controller()->FindAnnotation(nestedKey));
  EXPECT_EQ(Controller()->FindAnnotation(nestedKey)->GetAnnotationContent(), "r1 nested");
  S().stack.Redo();
  ASSERT_TRUE(Controller()->FindAnnotation(nestedKey));
  EXPECT_EQ(Controller()->FindAnnotation(nestedKey)->GetAnnotationContent(), "nested typed");
  EXPECT_TRUE(ItemOf("root typed"));

  // The same through the window: OK writes the typed text and the window goes.
  auto* markup = qobject_cast<Vyk::MarkupAnnotationViewItem*>(ItemOf("p2 second"));
  ASSERT_TRUE(markup);
  Controller()->ShowPopUp(markup);
  Vyk::PopUpAnnotationViewItem* popUp = Controller()->GetOpenPopUp(markup);
  ASSERT_TRUE(popUp);
  popUp->GetEditor()->SetContentText("typed in the window");
  emit popUp->GetEditor()->Accepted();
  EXPECT_EQ(CommandCount(S().stack), 2);
  EXPECT_TRUE(ItemOf("typed in the window"));
  EXPECT_FALSE(popUp->isVisible());
}

// The items a multiple deletion hands over leave the list and are announced
// as removed, each once; a pointer no longer listed is passed over.
TEST_F(AnnotationItemLoading, ItemsHandedOverAsDeletedLeaveAndAreAnnounced) {
  S().ShowPages(2);
  Vyk::AnnotationViewItem* second = ItemOf("p2 second");
  Vyk::AnnotationViewItem* third = ItemOf("p2 third");
  ASSERT_TRUE(second && third);
  QSignalSpy removed(Controller(), &Vyk::AnnotationController::PDFRootAnnotationRemoved);
  Controller()->OnAnnotationViewItemsDeleted({second, nullptr, third});
  EXPECT_EQ(ListedTexts(2), QStringList({"p2 first"}));
  ASSERT_EQ(removed.size(), 2);
  EXPECT_EQ(removed[0].at(0).value<Vyk::AnnotationPtr>()->GetAnnotationContent(), "p2 second");
  Controller()->OnAnnotationViewItemsDeleted({second, third});
  EXPECT_EQ(removed.size(), 2);
  EXPECT_EQ(CommandCount(S().stack), 0) << "the caller's command did the deleting";
}

// A group's members are root annotations of their page: each gets one item
// from the page's list, none a second one through its group, so that taking
// a member's item away leaves nothing of it on the page.
TEST_F(AnnotationItemLoading, AGroupsMembersGetOneItemEachAndARemovedMemberLeavesNone) {
  {
    Vyk::PdfDocument::NativeAccess lock(S().document.get());
    auto page = S().document->GetDALDocument()->GetPage(3);
    auto primary = page->AddRootStickyNote(MUZ::RectAltUS(100, 100, 120, 120), L"");
    primary->SetContents(L"group primary");
    auto member = page->AddRootStickyNote(MUZ::RectAltUS(160, 100, 180, 120), L"");
    member->SetContents(L"group member");
    primary->AddGroupSubordinate(member);
  }
  const Vyk::AnnotationPtr primary = Model(3, "group primary");
  ASSERT_TRUE(primary);
  ASSERT_EQ(primary->GetGroupSubordinates()->size(), 1);
  Controller()->LoadPageAnnotations(3);
  EXPECT_EQ(ListedTexts(3), QStringList({"p3 only", "group primary", "group member"}));
  Controller()->RemoveAnnotationViewItem(Model(3, "group member"));
  EXPECT_EQ(ListedTexts(3), QStringList({"p3 only", "group primary"}));
}

} // namespace ItemLoadingTests
