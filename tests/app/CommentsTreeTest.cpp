// The comments tree bound to the annotation controller: cards match the
// models, and every card request is one undoable command whose undo puts the
// card back where it was.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationTypes.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Main/UndoCommand.h"
#include "app/SidePanels/CommentWidget.h"
#include "app/SidePanels/CommentWidgetCommentLabel.h"
#include "app/SidePanels/CommentWidgetMarkedStateButton.h"
#include "app/SidePanels/CommentWidgetReviewStateButton.h"
#include "app/SidePanels/CommentWidgetText.h"
#include "app/SidePanels/CommentsBranchWidget.h"
#include "app/SidePanels/CommentsTreeWidget.h"
#include "app/SidePanels/CommentsTreeWidgetScrollArea.h"
#include "app/SidePanels/CommentsTreeWidgetScrollAreaWidget.h"
#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/ThemeStyle.h"
#include "app/Widgets/UIThemedWidget.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/UIHelpers.h"
#include "app/Widgets/ImageLabel.h"
#include "app/Wrappers/PdfImage.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/UndoStackCommandCount.h"

#include <memory>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLayout>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;
using Brevanteclor::MUZ::RectAltUS;

namespace {

// Three notes by Ann, Bob and Cy; Ann's has two replies, one of them hidden,
// and the page has a link, which gets no card.
QString ThreadsFile() {
  static QString path;
  if (!path.isEmpty())
    return path;
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto page = s.document->GetDALDocument()->GetPage(1);
    const wchar_t* authors[] = {L"Ann", L"Bob", L"Cy"};
    for (int i = 0; i < 3; ++i) {
      auto note = page->AddRootStickyNote(RectAltUS(50 + 40 * i, 700, 70 + 40 * i, 720), L"");
      note->SetTitle(authors[i]);
      note->SetContents(std::wstring(L"text of ") + authors[i]);
      if (i == 0) {
        note->AddReplyStickyNote(RectAltUS(50, 700, 70, 720), L"")->SetContents(L"visible reply");
        note->AddReplyStickyNote(RectAltUS(50, 700, 70, 720), L"")
            ->SetFlag(MUZ::ADP::Dictionary_Annotation::Hidden, true);
      }
    }
  }
  path = s.Save("threads.pdf");
  return path;
}

QStringList RootTitles(const Vyk::CommentsTreeWidget& tree) {
  QStringList titles;
  for (Vyk::CommentsBranchWidget* branch : tree.GetRootBranches())
    titles << branch->GetCard()->GetTitleText();
  return titles;
}

class CommentsTree : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartPdfLibrary();
    qputenv("USER", "tester");
  }
  // Counts the signed-document questions and answers them.
  AppTest::ModalAnswerer modal;
  bool& answerYes = modal.yes;
  int Questions() const { return modal.questions.size(); }
};

TEST_F(CommentsTree, CardsFollowEveryRequestAndItsUndo) {
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  s.ShowPages(1);
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  tree.ConnectToController(s.controller.get());
  ASSERT_EQ(RootTitles(tree), QStringList({"Ann", "Bob", "Cy"}));
  Vyk::CommentsBranchWidget* ann = tree.GetRootBranches()[0];
  ASSERT_EQ(ann->GetReplyBranches().size(), 1);
  EXPECT_EQ(ann->GetReplyBranches()[0]->GetCard()->GetText(), "visible reply");
  EXPECT_EQ(ann->GetCard()->GetText(), "text of Ann");

  // Selecting a card selects the annotation and lights up its thread; it
  // builds no command.
  emit ann->GetCard()->AnnotationSelectionRequest(ann->GetCard()->GetAnnotation());
  EXPECT_EQ(tree.GetCurrentCard(), ann->GetCard());
  EXPECT_TRUE(ann->GetReplyBranches()[0]->GetCard()->IsSelected());
  EXPECT_EQ(CommandCount(s.stack), 0);

  // Leaving the text unchanged asks for nothing; a new text is one command.
  Vyk::CommentWidget* bob = tree.GetRootBranches()[1]->GetCard();
  bob->OnTextChangeRequested("text of Bob");
  EXPECT_EQ(CommandCount(s.stack), 0);
  bob->GetTextEdit()->setPlainText("<img src=file:///etc/passwd>");
  bob->OnTextChangeRequested(bob->GetText());
  ASSERT_EQ(CommandCount(s.stack), 1);
  EXPECT_EQ(bob->GetAnnotation()->GetAnnotationContent(), "<img src=file:///etc/passwd>");
  s.stack.Undo();
  EXPECT_EQ(bob->GetText(), "text of Bob");
  s.stack.Redo();
  EXPECT_EQ(bob->GetText(), "<img src=file:///etc/passwd>");

  // Deleting the second comment, then undoing, puts its card back second;
  // the annotations list keeps the order they came in (Bob's last now).
  const auto authors = [&tree]() {
    QStringList names;
    for (const Vyk::AnnotationPtr& annotation : tree.GetRootAnnotations())
      names << annotation->GetTitle();
    return names;
  };
  EXPECT_EQ(authors(), QStringList({"Ann", "Bob", "Cy"}));
  bob->Delete();
  ASSERT_EQ(CommandCount(s.stack), 2);
  QCoreApplication::processEvents();
  EXPECT_EQ(RootTitles(tree), QStringList({"Ann", "Cy"}));
  EXPECT_EQ(authors(), QStringList({"Ann", "Cy"}));
  s.stack.Undo();
  EXPECT_EQ(RootTitles(tree), QStringList({"Ann", "Bob", "Cy"}));
  EXPECT_EQ(authors(), QStringList({"Ann", "Cy", "Bob"}));
  s.stack.Redo();
  EXPECT_EQ(RootTitles(tree), QStringList({"Ann", "Cy"}));
  s.stack.Undo();

  // A reply from the card, in the user's name; undo takes its card away.
  Vyk::CommentsBranchWidget* cy = tree.GetRootBranches()[2];
  cy->GetCard()->Reply();
  ASSERT_EQ(cy->GetReplyBranches().size(), 1);
  EXPECT_EQ(cy->GetReplyBranches()[0]->GetCard()->GetTitleText(), "tester");
  s.stack.Undo();
  QCoreApplication::processEvents();
  EXPECT_EQ(cy->GetReplyBranches().size(), 0);
  s.stack.Redo();
  EXPECT_EQ(cy->GetReplyBranches().size(), 1);

  // Deleting Ann's reply and undoing puts it back.
  ann->GetReplyBranches()[0]->GetCard()->Delete();
  QCoreApplication::processEvents();
  EXPECT_EQ(ann->GetReplyBranches().size(), 0);
  s.stack.Undo();
  ASSERT_EQ(ann->GetReplyBranches().size(), 1);
  EXPECT_EQ(ann->GetReplyBranches()[0]->GetCard()->GetText(), "visible reply");

  // States from the card's buttons show on the card.
  ann->GetCard()->SetStateRequested(Vyk::REVIEW_REJECTED);
  EXPECT_EQ(ann->GetCard()->GetShownReviewState(), Vyk::REVIEW_REJECTED);
  ann->GetCard()->MarkedStateSetRequested();
  EXPECT_EQ(ann->GetCard()->GetShownMarkedState(), Vyk::MARKED_MARKED);
  s.stack.Undo();
  s.stack.Undo();
  EXPECT_EQ(ann->GetCard()->GetAnnotation()->GetReviewState(), Vyk::REVIEW_NONE);

  // Adding through the controller inserts a card.
  s.controller->SetTool(Vyk::ANNOTATION_TYPE_FOR_ADDING::StickyNote);
  s.controller->ProcessAddAnnotationRequest(1, QPointF(300, 300), QPointF(300, 300));
  EXPECT_EQ(tree.GetRootBranches().size(), 4);
  EXPECT_TRUE(Questions() == 0);
}

// The picture a card button shows in a state, drawn at the button's size.
QImage ButtonPicture(const Vyk::CommentWidget::Button* button, Vyk::ImageState state) {
  QImage image(button->size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QSvgRenderer svg(button->GetStateImages().GetPath(state));
  if (svg.isValid()) {
    QPainter painter(&image);
    svg.render(&painter, QRectF(image.rect()));
  }
  return image;
}

int DrawnPixels(const QImage& image) {
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      drawn += qAlpha(image.pixel(x, y)) > 0;
  return drawn;
}

// The card's four buttons are 15 by 15 pictures, each its own, found by their
// tool tips; every state has its picture, and the review and mark pictures
// follow the states the model reports.
// A branch's children are its card, then its reply branches; taking a card
// away touches only that branch, and what is not among the children is left.
TEST_F(CommentsTree, ABranchTakesAwayOnlyItsOwnChildren) {
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  Vyk::CommentsBranchWidget* ann = tree.GetRootBranches()[0];
  Vyk::CommentsBranchWidget* bob = tree.GetRootBranches()[1];
  ASSERT_EQ(ann->GetReplyBranches().size(), 1);
  Vyk::CommentsBranchWidget* reply = ann->GetReplyBranches()[0];
  EXPECT_EQ(ann->GetChildren(), QVector<QWidget*>({ann->GetCard(), reply}));

  // Null, another branch's card and a nested reply's card are not children.
  ann->DeleteAnnotationComment(nullptr);
  ann->DeleteAnnotationComment(bob->GetCard());
  ann->DeleteAnnotationComment(reply->GetCard());
  ann->DeleteAnnotationCommentBranch(bob);
  EXPECT_EQ(ann->GetChildren().size(), 2);
  EXPECT_TRUE(bob->GetCard() && reply->GetCard());

  // The branch's own card goes; its reply stays and is still found.
  QPointer<Vyk::CommentWidget> card = ann->GetCard();
  const Vyk::AnnotationPtr annNote = card->GetAnnotation();
  ann->DeleteAnnotationComment(card);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(card.isNull());
  EXPECT_EQ(ann->GetChildren(), QVector<QWidget*>({reply}));
  EXPECT_EQ(tree.FindCommentWidget(annNote), nullptr);
  EXPECT_EQ(tree.FindCommentWidget(reply->GetCard()->GetAnnotation()), reply->GetCard());
  // Highlighting and removing by annotation pass over the card-less branch.
  tree.OnCurrentAnnotationChanged(reply->GetCard());
  EXPECT_TRUE(reply->GetCard()->IsSelected());
  tree.OnRootAnnotationRemoved(annNote);
  EXPECT_EQ(tree.GetRootBranches().size(), 3);

  // A reply removed from the document takes its whole branch.
  tree.OnAnnotationReplyRemoved(reply->GetCard()->GetAnnotation());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(ann->GetChildren().isEmpty());
  EXPECT_EQ(tree.GetCurrentCard(), nullptr);
}

// Replies read with the thread stand close together, one added later gets the
// wider spacing; collapsing hides the replies and leaves the card.
TEST_F(CommentsTree, RepliesSpacingAndCollapse) {
  const double scale = Vyk::GetUIScaleFactor();
  Vyk::SetUIScaleFactor(1);
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  tree.resize(300, 600);
  tree.show();
  Vyk::CommentsBranchWidget* ann = tree.GetRootBranches()[0];
  Vyk::CommentsBranchWidget* bob = tree.GetRootBranches()[1];
  const auto repliesLayout = [](Vyk::CommentsBranchWidget* branch) -> QLayout* {
    QLayoutItem* row = branch->layout()->itemAt(1);
    return row && row->layout() ? row->layout()->itemAt(1)->layout() : nullptr;
  };
  ASSERT_TRUE(repliesLayout(ann));
  EXPECT_EQ(repliesLayout(ann)->spacing(), 1);
  EXPECT_EQ(repliesLayout(bob), nullptr);
  const Vyk::AnnotationPtr replyOfAnn = ann->GetReplyBranches()[0]->GetCard()->GetAnnotation();
  Vyk::CommentWidget* added = bob->AddReplyWidget(replyOfAnn, -1);
  ASSERT_TRUE(added);
  ASSERT_TRUE(repliesLayout(bob));
  EXPECT_EQ(repliesLayout(bob)->spacing(), 10);
  EXPECT_EQ(bob->GetReplyBranches().size(), 1);
  EXPECT_EQ(bob->GetReplyBranches()[0]->GetCard(), added);
  // Replies stand 20 to the right of their parent card, those read with the
  // thread and one added later alike.
  QCoreApplication::processEvents();
  const auto offset = [](Vyk::CommentsBranchWidget* branch, Vyk::CommentWidget* reply) {
    return reply->mapTo(branch, QPoint(0, 0)).x() - branch->GetCard()->mapTo(branch, QPoint(0, 0)).x();
  };
  EXPECT_EQ(offset(ann, ann->GetReplyBranches()[0]->GetCard()), 20);
  EXPECT_EQ(offset(bob, added), 20);
  EXPECT_EQ(added->width(), bob->GetCard()->width() - 20);

  ann->Collapse();
  EXPECT_TRUE(ann->GetCard()->isVisible());
  EXPECT_FALSE(ann->GetReplyBranches()[0]->isVisible());
  ann->Expand();
  EXPECT_TRUE(ann->GetReplyBranches()[0]->isVisible());
  Vyk::SetUIScaleFactor(scale);
}

TEST_F(CommentsTree, CardButtonsArePicturesOfTheirOwnNamedByTheirToolTips) {
  struct Scale {
    double was = Vyk::GetUIScaleFactor();
    Scale() { Vyk::SetUIScaleFactor(1); }
    ~Scale() { Vyk::SetUIScaleFactor(was); }
  } scale;
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  s.ShowPages(1);
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  tree.ConnectToController(s.controller.get());
  Vyk::CommentWidget* card = tree.GetRootBranches()[0]->GetCard();
  const struct {
    Vyk::CommentWidget::Button* button;
    const char* tip;
  } buttons[] = {{card->GetReviewButton(), "Review"},
                 {card->GetMarkButton(), "Mark"},
                 {card->GetReplyButton(), "Reply"},
                 {card->GetDeleteButton(), "Delete"}};
  QVector<QImage> seen;
  for (const auto& b : buttons) {
    EXPECT_EQ(b.button->toolTip(), b.tip);
    EXPECT_TRUE(b.button->text().isEmpty()) << b.tip;
    EXPECT_EQ(b.button->size(), QSize(15, 15)) << b.tip;
    EXPECT_EQ(b.button->focusPolicy(), Qt::NoFocus) << b.tip;
    for (Vyk::ImageState state :
         {Vyk::ImageState::Normal, Vyk::ImageState::Hover, Vyk::ImageState::Pressed, Vyk::ImageState::Disabled}) {
      const QString path = b.button->GetStateImages().GetPath(state);
      EXPECT_TRUE(QFile::exists(path)) << b.tip << " " << path.toStdString();
      EXPECT_GT(DrawnPixels(ButtonPicture(b.button, state)), 10) << path.toStdString();
    }
    const QImage normal = ButtonPicture(b.button, Vyk::ImageState::Normal);
    EXPECT_FALSE(seen.contains(normal)) << b.tip << " has a picture of its own";
    seen.append(normal);
    EXPECT_NE(normal, ButtonPicture(b.button, Vyk::ImageState::Hover)) << b.tip;
  }

  // Each review state and both marked states show a picture of their own.
  Vyk::CommentWidget::ReviewStateButton* review = card->GetReviewButton();
  QVector<QImage> states;
  for (int state = 0; state < 5; ++state) {
    card->SetReviewState(Vyk::AnnotationReviewState(state));
    const QImage picture = ButtonPicture(review, Vyk::ImageState::Normal);
    EXPECT_FALSE(states.contains(picture)) << "review state " << state;
    states.append(picture);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(review->GetMenu()->actions()[i]->isChecked(), i == state) << state << " " << i;
  }
  card->SetMarkedState(Vyk::MARKED_MARKED);
  const QImage marked = ButtonPicture(card->GetMarkButton(), Vyk::ImageState::Normal);
  card->SetMarkedState(Vyk::MARKED_UNMARKED);
  EXPECT_NE(marked, ButtonPicture(card->GetMarkButton(), Vyk::ImageState::Normal));

  // Choosing from the menu asks; the check mark stays with the shown state
  // until the model answers, and the answer moves it.
  card->SetReviewState(Vyk::REVIEW_NONE);
  QVector<int> asked;
  QObject::connect(card, &Vyk::CommentWidget::ReviewStateSetRequest,
                   [&asked](Vyk::AnnotationPtr, Vyk::AnnotationReviewState state) { asked.append(state); });
  review->GetMenu()->actions()[1]->trigger();
  EXPECT_EQ(asked, QVector<int>({int(Vyk::REVIEW_REJECTED)}));
  EXPECT_EQ(card->GetShownReviewState(), Vyk::REVIEW_REJECTED) << "the model answered through the tree";
  EXPECT_TRUE(review->GetMenu()->actions()[1]->isChecked());
  EXPECT_FALSE(review->GetMenu()->actions()[4]->isChecked());
  s.stack.Undo();
  EXPECT_TRUE(review->GetMenu()->actions()[4]->isChecked());

  // The mark asked for is the other of the model's own state, whatever the
  // button shows.
  QVector<int> requested;
  QObject::connect(card, &Vyk::CommentWidget::MarkStateSetRequest,
                   [&requested](Vyk::AnnotationPtr, Vyk::AnnotationMarkedState state) { requested.append(state); });
  const Vyk::AnnotationMarkedState model = card->GetAnnotation()->GetMarkedState();
  const Vyk::AnnotationMarkedState other = model == Vyk::MARKED_MARKED ? Vyk::MARKED_UNMARKED : Vyk::MARKED_MARKED;
  card->SetMarkedState(other);
  card->MarkedStateSetRequested();
  ASSERT_EQ(requested.size(), 1);
  EXPECT_EQ(requested[0], other) << "the shown state was " << other;
  s.stack.Undo();

  // The mark, reply and delete buttons reach the card's requests.
  int marks = 0;
  QObject::connect(card, &Vyk::CommentWidget::MarkStateSetRequest, [&marks] { ++marks; });
  QSignalSpy replies(card, &Vyk::CommentWidget::AddReplyRequested);
  QSignalSpy deletes(card, &Vyk::CommentWidget::DeleteReplyRequested);
  card->GetMarkButton()->click();
  EXPECT_EQ(marks, 1);
  EXPECT_EQ(card->GetShownMarkedState(), Vyk::MARKED_MARKED);
  card->GetReplyButton()->click();
  EXPECT_EQ(replies.count(), 1);
  card->GetDeleteButton()->click();
  EXPECT_EQ(deletes.count(), 1);
}

TEST_F(CommentsTree, SignedDocumentNoKeepsTheText) {
  const QString signedThreads = AppTest::SignedCopy(ThreadsFile());
  ASSERT_FALSE(signedThreads.isEmpty());
  AppTest::EditingSession s(AppTest::FileCopy(signedThreads));
  ASSERT_TRUE(s.document->HasSignatureStatuses());
  s.ShowPages(1);
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  tree.ConnectToController(s.controller.get());
  Vyk::CommentWidget* ann = tree.GetRootBranches()[0]->GetCard();
  // Browsing asks nothing.
  emit ann->AnnotationSelectionRequest(ann->GetAnnotation());
  EXPECT_EQ(Questions(), 0);
  answerYes = false;
  ann->GetTextEdit()->setPlainText("refused");
  ann->OnTextChangeRequested(ann->GetText());
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(ann->GetText(), "text of Ann");
  EXPECT_EQ(ann->GetAnnotation()->GetAnnotationContent(), "text of Ann");
  EXPECT_EQ(CommandCount(s.stack), 0);
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
}

TEST_F(CommentsTree, LinksGetNoCardsAndIndicesAreClamped) {
  AppTest::EditingSession s(AppTest::CorpusCopy("016-libre-office-link/libre-office-link.pdf"));
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  EXPECT_TRUE(tree.GetRootBranches().isEmpty());
  AppTest::EditingSession t(AppTest::FileCopy(ThreadsFile()));
  Vyk::CommentsTreeWidget other(true, t.document.get());
  const Vyk::AnnotationPtr first = other.GetRootBranches()[0]->GetCard()->GetAnnotation();
  EXPECT_FALSE(other.InsertRootAnnotation(first, -2));
  ASSERT_TRUE(other.InsertRootAnnotation(first, 99));
  EXPECT_EQ(other.GetRootBranches().size(), 4);
  EXPECT_EQ(other.GetRootBranches().last()->GetCard()->GetTitleText(), "Ann");

  // A tree that was not built has no trailing stretch: appended roots are
  // shown in the order they came, the last one at the bottom.
  Vyk::CommentsTreeWidget unbuilt(false, t.document.get());
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(unbuilt.InsertRootAnnotation(other.GetRootBranches()[i]->GetCard()->GetAnnotation(), -1));
  unbuilt.resize(300, 600);
  unbuilt.show();
  Vyk::CommentsTreeWidget::SettleLayouts();
  QMap<int, QString> byPlace;
  for (Vyk::CommentsBranchWidget* branch : unbuilt.GetRootBranches())
    byPlace[branch->y()] = branch->GetCard()->GetTitleText();
  EXPECT_EQ(byPlace.values(), QStringList({"Ann", "Bob", "Cy"}));
}

// Root branches appended and deleted by name, and a changed comment shown
// again: its card alone becomes current and lit, a removed current card is
// forgotten.
TEST_F(CommentsTree, RootBranchesComeAndGoAndAChangedCommentIsShownAgain) {
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  ASSERT_EQ(RootTitles(tree), QStringList({"Ann", "Bob", "Cy"}));
  const Vyk::AnnotationPtr ann = tree.GetRootBranches()[0]->GetCard()->GetAnnotation();
  const Vyk::AnnotationPtr bob = tree.GetRootBranches()[1]->GetCard()->GetAnnotation();
  EXPECT_EQ(tree.AddRootCommentsBranchWidget(nullptr), nullptr);

  Vyk::CommentsBranchWidget* added = tree.AddRootCommentsBranchWidget(ann);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(RootTitles(tree), QStringList({"Ann", "Bob", "Cy", "Ann"}));
  QSignalSpy deletes(&tree, &Vyk::CommentsTreeWidget::DeleteRootAnnotationRequest);
  added->GetCard()->Delete();
  ASSERT_EQ(deletes.count(), 1);
  EXPECT_EQ(deletes[0][1].toInt(), 3);

  tree.OnCurrentAnnotationChanged(ann);
  Vyk::CommentWidget* annCard = tree.GetRootBranches()[0]->GetCard();
  Vyk::CommentWidget* bobCard = tree.GetRootBranches()[1]->GetCard();
  ASSERT_TRUE(annCard->IsSelected());
  bob->SetAnnotationContent("Bob wrote\nmore");
  const QString bobsDate = bobCard->GetDateText();
  tree.UpdateAnnotationComment(bob);
  EXPECT_EQ(bobCard->GetText(), "Bob wrote\nmore");
  EXPECT_EQ(bobCard->GetDateText(), bobsDate) << "a changed comment only changes the card's text";
  EXPECT_EQ(tree.GetCurrentCard(), bobCard);
  EXPECT_TRUE(bobCard->IsSelected());
  EXPECT_FALSE(annCard->IsSelected());
  tree.UpdateAnnotationComment(nullptr);
  EXPECT_EQ(tree.GetCurrentCard(), bobCard);

  QPointer<Vyk::CommentsBranchWidget> gone = added;
  tree.OnCurrentAnnotationChanged(ann);
  tree.DeleteRootCommentsBranchWidget(tree.GetRootBranches()[0]);
  EXPECT_EQ(tree.GetCurrentCard(), nullptr);
  EXPECT_EQ(RootTitles(tree), QStringList({"Bob", "Cy", "Ann"}));
  tree.DeleteRootCommentsBranchWidget(added);
  tree.DeleteRootCommentsBranchWidget(nullptr);
  EXPECT_EQ(RootTitles(tree), QStringList({"Bob", "Cy"}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
}

// Leaving a card's text unchanged asks for nothing, also for a comment
// stored with carriage returns or tags; the card's menu asks for a reply or
// the deletion; the wheel over the text is left to the comment list.
TEST_F(CommentsTree, ACardsTextMenuAndWheel) {
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  {
    Vyk::CommentsTreeWidget tree(true, s.document.get());
    tree.GetRootBranches()[1]->GetCard()->GetAnnotation()->SetAnnotationContent("one\rtwo <b>x</b>\r\nthree");
  }
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  Vyk::CommentWidget* card = tree.GetRootBranches()[1]->GetCard();
  EXPECT_FALSE(card->GetText().contains(QChar(13)));
  EXPECT_EQ(card->GetText(), "one\ntwo <b>x</b>\nthree");
  QSignalSpy changes(card, &Vyk::CommentWidget::AnnotationCommentChangeRequested);
  card->OnTextChangeRequested(card->GetText());
  EXPECT_EQ(changes.count(), 0);
  card->OnTextChangeRequested("one\ntwo");
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes[0][1].toString(), "one\ntwo");

  QSignalSpy replies(card, &Vyk::CommentWidget::AddReplyRequested);
  QSignalSpy deletes(card, &Vyk::CommentWidget::DeleteReplyRequested);
  ASSERT_EQ(card->contextMenuPolicy(), Qt::CustomContextMenu);
  QStringList entries;
  for (QAction* action : card->GetContextMenu()->actions())
    entries << action->text();
  ASSERT_EQ(entries, QStringList({"Reply", "Delete"}));
  card->GetContextMenu()->actions()[0]->trigger();
  ASSERT_EQ(replies.count(), 1);
  EXPECT_EQ(replies[0][0].value<Vyk::AnnotationPtr>(), card->GetAnnotation());
  EXPECT_EQ(deletes.count(), 0);
  card->GetContextMenu()->actions()[1]->trigger();
  ASSERT_EQ(deletes.count(), 1);
  EXPECT_EQ(deletes[0][0].value<Vyk::AnnotationPtr>(), card->GetAnnotation());

  // A text longer than its editor: a text editor's own wheel would scroll it.
  QStringList lines;
  for (int i = 0; i < 60; ++i)
    lines << QString::number(i);
  card->SetText(lines.join('\n'));
  card->GetTextEdit()->setFixedSize(200, 40);
  tree.show();
  QCoreApplication::processEvents();
  QScrollBar* inner = card->GetTextEdit()->verticalScrollBar();
  ASSERT_GT(inner->maximum(), 0);
  const int before = inner->value();
  QWidget* viewport = card->GetTextEdit()->viewport();
  const QPointF at(5, 5);
  QWheelEvent wheel(at, viewport->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  wheel.accept();
  QCoreApplication::sendEvent(viewport, &wheel);
  EXPECT_EQ(inner->value(), before);
}

// Each entry of the review menu runs its own slot, which asks for its state
// through the card; the state is one undoable command, and its undo shows the
// state before again.
TEST_F(CommentsTree, EachReviewSlotSetsItsStateThroughOneUndoableCommand) {
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  s.ShowPages(1);
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  tree.ConnectToController(s.controller.get());
  Vyk::CommentWidget* card = tree.GetRootBranches()[0]->GetCard();
  Vyk::CommentWidget::ReviewStateButton* review = card->GetReviewButton();
  using Slot = void (Vyk::CommentWidget::ReviewStateButton::*)();
  const struct {
    Slot slot;
    Vyk::AnnotationReviewState state;
    const char* entry;
  } cases[] = {
      {&Vyk::CommentWidget::ReviewStateButton::OnAcceptedRequested, Vyk::REVIEW_ACCEPTED, "Accepted"},
      {&Vyk::CommentWidget::ReviewStateButton::OnRejectedRequested, Vyk::REVIEW_REJECTED, "Rejected"},
      {&Vyk::CommentWidget::ReviewStateButton::OnCancelledRequested, Vyk::REVIEW_CANCELLED, "Cancelled"},
      {&Vyk::CommentWidget::ReviewStateButton::OnCompletedRequested, Vyk::REVIEW_COMPLETED, "Completed"},
      {&Vyk::CommentWidget::ReviewStateButton::OnNoneRequested, Vyk::REVIEW_NONE, "None"},
  };
  // Start from a state none of the cases leaves behind on undo.
  card->SetStateRequested(Vyk::REVIEW_COMPLETED);
  ASSERT_EQ(card->GetAnnotation()->GetReviewState(), Vyk::REVIEW_COMPLETED);
  const int base = CommandCount(s.stack);
  for (int i = 0; i < 5; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(review->GetMenu()->actions()[i]->text(), c.entry);
    QVector<int> asked;
    QMetaObject::Connection spy =
        QObject::connect(review, &Vyk::CommentWidget::ReviewStateButton::ReviewStateSetRequest,
                         [&asked](Vyk::AnnotationReviewState state) { asked.append(state); });
    (review->*c.slot)();
    QObject::disconnect(spy);
    EXPECT_EQ(asked, QVector<int>({int(c.state)}));
    ASSERT_EQ(CommandCount(s.stack), base + 1) << "one command";
    EXPECT_EQ(card->GetAnnotation()->GetReviewState(), c.state);
    EXPECT_EQ(card->GetShownReviewState(), c.state);
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(review->GetMenu()->actions()[k]->isChecked(), k == i) << k;
    s.stack.Undo();
    EXPECT_EQ(card->GetAnnotation()->GetReviewState(), Vyk::REVIEW_COMPLETED);
    EXPECT_EQ(card->GetShownReviewState(), Vyk::REVIEW_COMPLETED);
    s.stack.Redo();
    EXPECT_EQ(card->GetAnnotation()->GetReviewState(), c.state);
    s.stack.Undo();
    // The menu's entry reaches the same slot.
    review->GetMenu()->actions()[i]->trigger();
    EXPECT_EQ(card->GetAnnotation()->GetReviewState(), c.state);
    s.stack.Undo();
  }
  EXPECT_EQ(Questions(), 0);
}

// The author and date lines are small bold grey plain words on the card's
// colour, alike in both themes; an author written as markup shows literally.
TEST_F(CommentsTree, CommentLabelsArePlainBoldGreyWordsInEitherTheme) {
  struct Scale {
    double was = Vyk::GetUIScaleFactor();
    Scale() { Vyk::SetUIScaleFactor(1.25); }
    ~Scale() { Vyk::SetUIScaleFactor(was); }
  } scale;
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  Vyk::CommentWidget* card = tree.GetRootBranches()[0]->GetCard();
  const QString sheet = QString("QLabel{\tfont-size: %1px;\tfont-weight: bold;\tcolor: rgb(100, 100, 100);"
                                "\tbackground: transparent;}")
                            .arg(14);
  for (Vyk::CommentWidget::CommentLabel* label : {card->GetTitleLabel(), card->GetDateLabel()}) {
    EXPECT_EQ(label->styleSheet(), sheet);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    for (Vyk::UITheme theme : {Vyk::UITheme(0), Vyk::UITheme(1)}) {
      label->SetUITheme(theme);
      EXPECT_EQ(label->styleSheet(), sheet);
    }
  }
  EXPECT_EQ(card->GetTitleLabel()->text(), "Ann");
  EXPECT_FALSE(card->GetDateLabel()->text().isEmpty());
  EXPECT_TRUE(qobject_cast<Vyk::UIThemedWidget*>(card->GetTitleLabel())) << "reached by a theme change";

  Vyk::CommentWidget::CommentLabel eve("<b>Eve</b>", nullptr);
  EXPECT_EQ(eve.text(), "<b>Eve</b>");
  QLabel rich("<b>Eve</b>");
  rich.setStyleSheet(sheet);
  EXPECT_GT(eve.sizeHint().width(), rich.sizeHint().width()) << "the tags are shown";
}

// The card's text is as high as its lines, never scrolled inside; a line
// typed into a focused card asks the list to keep the card's lower edge in
// view, a text set by the tree asks nothing.
TEST_F(CommentsTree, ACardGrowsWithTheLinesTypedIntoIt) {
  struct Scale {
    double was = Vyk::GetUIScaleFactor();
    Scale() { Vyk::SetUIScaleFactor(1); }
    ~Scale() { Vyk::SetUIScaleFactor(was); }
  } scale;
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  tree.resize(320, 480);
  tree.show();
  QCoreApplication::processEvents();
  Vyk::CommentWidget* card = tree.GetRootBranches()[1]->GetCard();
  QPlainTextEdit* text = card->GetTextEdit();
  const int oneLine = text->height();
  EXPECT_EQ(text->minimumHeight(), text->maximumHeight()) << "a fixed height";
  EXPECT_GE(oneLine, text->fontMetrics().height());
  EXPECT_EQ(text->verticalScrollBar()->maximum(), 0) << "the text fits";
  QVector<QPoint> asked;
  QObject::connect(card, &Vyk::CommentWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAdded,
                   [&asked](QPoint point) { asked.append(point); });

  QApplication::setActiveWindow(&tree);
  text->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(text->hasFocus());
  text->moveCursor(QTextCursor::End);
  QVector<int> heights = {oneLine};
  for (int line = 0; line < 3; ++line) {
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "more");
    QCoreApplication::processEvents();
    EXPECT_GT(text->height(), heights.last()) << line;
    heights.append(text->height());
    ASSERT_EQ(asked.size(), line + 1);
    EXPECT_EQ(asked.last().x(), card->frameGeometry().left());
    EXPECT_GT(asked.last().y(), card->frameGeometry().top());
  }
  EXPECT_EQ(text->verticalScrollBar()->maximum(), 0) << "every line shown";
  EXPECT_EQ(card->GetText(), "text of Bob\nmore\nmore\nmore");
  // Each line adds the same height, and the card grew with its text.
  EXPECT_EQ(heights[2] - heights[1], heights[1] - heights[0]);
  EXPECT_EQ(heights[3] - heights[2], heights[1] - heights[0]);
  EXPECT_GE(card->height(), text->height());

  // Lines taken away shrink the card again.
  text->selectAll();
  QTest::keyClicks(text, "short");
  QCoreApplication::processEvents();
  EXPECT_EQ(text->height(), oneLine);

  // The tree setting a text while the card is not focused asks for nothing.
  text->clearFocus();
  QCoreApplication::processEvents();
  const int requests = asked.size();
  card->SetText("a\nb\nc");
  EXPECT_EQ(text->height(), heights[2]);
  EXPECT_EQ(asked.size(), requests);
}

// Lines typed into the last card of a list too short for it scroll the list
// so that the card's lower edge stays in view.
TEST_F(CommentsTree, TypingIntoTheLastCardKeepsItsLowerEdgeInView) {
  struct Scale {
    double was = Vyk::GetUIScaleFactor();
    Scale() { Vyk::SetUIScaleFactor(1); }
    ~Scale() { Vyk::SetUIScaleFactor(was); }
  } scale;
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  tree.resize(320, 160);
  tree.show();
  QCoreApplication::processEvents();
  QScrollBar* bar = tree.GetScrollArea()->verticalScrollBar();
  bar->setValue(0);
  Vyk::CommentWidget* card = tree.GetRootBranches()[2]->GetCard();
  QPlainTextEdit* text = card->GetTextEdit();
  QApplication::setActiveWindow(&tree);
  text->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(text->hasFocus());
  text->moveCursor(QTextCursor::End);
  for (int line = 0; line < 6; ++line) {
    QTest::keyClick(text, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  EXPECT_GT(bar->value(), 0) << "the list scrolled";
  QWidget* viewport = tree.GetScrollArea()->viewport();
  const QPoint bottom = card->mapTo(viewport, QPoint(0, card->height() - 1));
  EXPECT_LE(bottom.y(), viewport->height()) << "the card's lower edge is shown";
  EXPECT_GE(bottom.y(), 0);
}

// The points a card asks the list to keep in view travel up only from the
// cards the tree was built with: a reply added later and a root comment
// inserted later (an undone deletion) do not scroll the list.
TEST_F(CommentsTree, OnlyTheCardsTheTreeWasBuiltWithAskTheListToScroll) {
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  tree.resize(320, 480);
  tree.show();
  QCoreApplication::processEvents();
  Vyk::CommentsBranchWidget* ann = tree.GetRootBranches()[0];
  ASSERT_EQ(ann->GetReplyBranches().size(), 1);
  QSignalSpy up(ann, &Vyk::CommentsBranchWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAdded);
  QSignalSpy edge(ann, &Vyk::CommentsBranchWidget::MakeSureCommentsHorizontalEdgeVisible);
  Vyk::CommentWidget* built = ann->GetReplyBranches()[0]->GetCard();
  emit built->MakeSureBottomCommentEdgeVisibleOnNewLineAdded(QPoint(1, 1));
  emit built->MakeSureCommentsHorizontalEdgeVisible(QPoint(1, 1));
  EXPECT_EQ(up.count(), 1) << "a reply of the built tree";
  EXPECT_EQ(edge.count(), 1);

  Vyk::CommentWidget* added = ann->AddReplyWidget(built->GetAnnotation(), -1);
  ASSERT_NE(added, nullptr);
  emit added->MakeSureBottomCommentEdgeVisibleOnNewLineAdded(QPoint(1, 1));
  emit added->MakeSureCommentsHorizontalEdgeVisible(QPoint(1, 1));
  EXPECT_EQ(up.count(), 1) << "a reply added later";
  EXPECT_EQ(edge.count(), 1);

  // The tree raises its scroll range for a built root's request, not for an
  // inserted one's.
  QSignalSpy range(tree.GetScrollArea()->verticalScrollBar(), &QScrollBar::rangeChanged);
  Vyk::CommentsBranchWidget* inserted = tree.InsertRootAnnotation(tree.GetRootBranches()[1]->GetCard()->GetAnnotation(), -1);
  ASSERT_NE(inserted, nullptr);
  QCoreApplication::processEvents();
  range.clear();
  emit inserted->MakeSureBottomCommentEdgeVisibleOnNewLineAdded(QPoint(1, 1));
  EXPECT_EQ(range.count(), 0) << "an inserted root";
  emit tree.GetRootBranches()[1]->MakeSureBottomCommentEdgeVisibleOnNewLineAdded(QPoint(1, 1));
  EXPECT_GE(range.count(), 1) << "a root of the built tree";
}

// Text typed into a card is handed over when the card loses the focus; a
// tree closed while the card still has it hands the text over as it goes.
TEST_F(CommentsTree, ATreeClosedWhileACardIsTypedIntoHandsTheTextOver) {
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  QObject receiver;
  QStringList asked;
  auto tree = std::make_unique<Vyk::CommentsTreeWidget>(true, s.document.get());
  QObject::connect(tree.get(), &Vyk::CommentsTreeWidget::AnnotationCommentChangeRequested, &receiver,
                   [&asked](Vyk::AnnotationPtr, QString text) { asked.append(text); });
  tree->show();
  QCoreApplication::processEvents();
  QPlainTextEdit* text = tree->GetRootBranches()[0]->GetCard()->GetTextEdit();
  QApplication::setActiveWindow(tree.get());
  text->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(text->hasFocus());
  text->selectAll();
  QTest::keyClicks(text, "typed last");
  QCoreApplication::processEvents();
  EXPECT_TRUE(asked.isEmpty());
  tree.reset();
  EXPECT_EQ(asked, QStringList{"typed last"});
}

TEST_F(CommentsTree, ARepliesArrowLeadsItsFirstLine) {
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto page = s.document->GetDALDocument()->GetPage(1);
    auto note = page->AddRootStickyNote(RectAltUS(50, 700, 70, 720), L"");
    note->SetTitle(L"Ann");
    note->AddReplyStickyNote(RectAltUS(50, 700, 70, 720), L"")->SetTitle(L"Dee");
    note->AddReplyStickyNote(RectAltUS(50, 700, 70, 720), L"")->SetContents(L"no author");
    auto bare = note->AddReplyStickyNote(RectAltUS(50, 700, 70, 720), L"");
    bare->SetContents(L"no author, no date");
    auto dictionary = bare->GetDictionary();
    dictionary->markup.CreationDate = {};
    dictionary->SetM(Brevanteclor::MUZ::ADP::Memory::SwapablePtr<Brevanteclor::MUZ::ADP::Date>());
  }
  const QString path = s.Save("replies.pdf");
  AppTest::EditingSession reopened(AppTest::FileCopy(path));
  reopened.ShowPages(1);
  Vyk::CommentsTreeWidget tree(true, reopened.document.get());
  tree.ConnectToController(reopened.controller.get());
  ASSERT_EQ(tree.GetRootBranches().size(), 1);
  Vyk::CommentsBranchWidget* root = tree.GetRootBranches()[0];
  EXPECT_EQ(root->GetCard()->GetReplyArrow(), nullptr) << "a comment has no arrow";
  EXPECT_EQ(root->GetCard()->GetReplyArrowLine(), -1);
  const QVector<Vyk::CommentsBranchWidget*> replies = root->GetReplyBranches();
  ASSERT_EQ(replies.size(), 3);
  const struct {
    const char* text;
    int line;
    bool title, date;
  } expected[] = {{"", 0, true, true}, {"no author", 1, false, true}, {"no author, no date", 1, false, false}};
  for (int i = 0; i < 3; ++i) {
    Vyk::CommentWidget* card = replies[i]->GetCard();
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(card->GetText(), expected[i].text);
    ASSERT_NE(card->GetReplyArrow(), nullptr);
    EXPECT_EQ(card->GetReplyArrowLine(), expected[i].line);
    EXPECT_EQ(!card->GetTitleText().isEmpty(), expected[i].title);
    EXPECT_EQ(!card->GetDateText().isEmpty(), expected[i].date);
    EXPECT_EQ(card->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(card->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    // A label only for a text to show.
    EXPECT_EQ(card->findChildren<Vyk::CommentWidget::CommentLabel*>().size(),
              int(expected[i].title) + int(expected[i].date));
    EXPECT_EQ(card->GetReplyArrow()->size(), QSize(Vyk::UIScaled(15), Vyk::UIScaled(15)));
    EXPECT_TRUE(QFile::exists(card->GetReplyArrow()->GetEnabledImagePath()))
        << card->GetReplyArrow()->GetEnabledImagePath().toStdString();
  }
}

// Only a markup annotation has an author line: a watermark's card shows none,
// the note beside it shows its author.
TEST_F(CommentsTree, AWatermarksCardHasNoAuthorLine) {
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    s.document->GetDALDocument()->GetPage(1)->AddRootStickyNote(RectAltUS(50, 700, 70, 720), L"")->SetTitle(L"Ann");
  }
  Brevanteclor::KOB::Errors errors;
  QImage picture(8, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const std::shared_ptr<Vyk::PdfImage> image = s.document->AddImage(picture, &errors);
  ASSERT_TRUE(image) << Vyk::ErrorsToQString(errors).toStdString();
  ASSERT_TRUE(s.document->GetPdfPage(1)->AddImageWatermarkAnnotation(Vyk::RectAUS(50, 50, 80, 40), image,
                                                                      Vyk::SizeAUS(80, 40), 0, L"mark-1", nullptr));
  AppTest::EditingSession reopened(AppTest::FileCopy(s.Save("watermark.pdf")));
  reopened.ShowPages(1);
  Vyk::CommentsTreeWidget tree(true, reopened.document.get());
  tree.ConnectToController(reopened.controller.get());
  ASSERT_EQ(tree.GetRootBranches().size(), 2);
  QMap<int, QString> titles;
  for (Vyk::CommentsBranchWidget* branch : tree.GetRootBranches())
    titles[branch->GetCard()->GetAnnotation()->GetType()] = branch->GetCard()->GetTitleText();
  EXPECT_EQ(titles, (QMap<int, QString>{{Vyk::ANNOTATION_STICKY_NOTE, "Ann"}, {Vyk::ANNOTATION_WATERMARK, ""}}));
}

// A card's edge travels up through the branches to the list in the list's
// content coordinates; a card taller than the list, made current, shows its
// top rather than its middle.
TEST_F(CommentsTree, EdgeRequestsReachTheListAndATallCardShowsItsTop) {
  struct Scale {
    double was = Vyk::GetUIScaleFactor();
    Scale() { Vyk::SetUIScaleFactor(1); }
    ~Scale() { Vyk::SetUIScaleFactor(was); }
  } scale;
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  Vyk::CommentsTreeWidget tree(true, s.document.get());
  tree.resize(320, 200);
  tree.show();
  QCoreApplication::processEvents();
  ASSERT_EQ(tree.GetRootBranches().size(), 3);
  Vyk::CommentsBranchWidget* ann = tree.GetRootBranches()[0];
  ASSERT_EQ(ann->GetReplyBranches().size(), 1);
  Vyk::CommentWidget* reply = ann->GetReplyBranches()[0]->GetCard();
  QVector<QPoint> reached;
  QObject::connect(ann, &Vyk::CommentsBranchWidget::MakeSureCommentsHorizontalEdgeVisible,
                   [&reached](QPoint point) { reached.append(point); });
  QWidget* content = tree.GetScrollAreaWidget();
  const QPoint top = reply->mapTo(content, QPoint(0, 0));
  const struct {
    Vyk::CommentWidget::HorizontalEdge edge;
    QPoint expected;
  } edges[] = {{Vyk::CommentWidget::TopEdge, top},
               {Vyk::CommentWidget::BottomEdge, top + QPoint(0, reply->height() - 1)},
               {Vyk::CommentWidget::MiddleEdge, top + QPoint(0, (reply->height() - 1) / 2)}};
  for (const auto& e : edges) {
    reached.clear();
    reply->MakeSureCommentsHorizontalEgdeIsVisibleSlot(e.edge);
    ASSERT_EQ(reached.size(), 1) << e.edge;
    EXPECT_EQ(reached[0], e.expected) << e.edge;
  }

  // Bob's card made taller than the list, the list scrolled to its end.
  Vyk::CommentWidget* bob = tree.GetRootBranches()[1]->GetCard();
  QStringList lines;
  for (int i = 0; i < 30; ++i)
    lines << QString("line %1").arg(i);
  bob->SetText(lines.join('\n'));
  // The card's new height reaches the list through each layout up to it.
  for (int pass = 0; pass < 5; ++pass)
    QCoreApplication::processEvents();
  QWidget* viewport = tree.GetScrollArea()->viewport();
  ASSERT_GT(bob->height(), viewport->height());
  QScrollBar* bar = tree.GetScrollArea()->verticalScrollBar();
  bar->setValue(bar->maximum());
  QCoreApplication::processEvents();
  ASSERT_LT(bob->mapTo(viewport, QPoint(0, 0)).y(), 0) << "its top is out of sight";
  tree.OnCurrentAnnotationChanged(bob);
  EXPECT_EQ(tree.GetCurrentCard(), bob);
  EXPECT_TRUE(bob->IsSelected());
  const int shownTop = bob->mapTo(viewport, QPoint(0, 0)).y();
  EXPECT_GE(shownTop, 0) << "the card's top is shown";
  EXPECT_LE(shownTop, 50);
  // A short card is shown whole.
  Vyk::CommentWidget* cy = tree.GetRootBranches()[2]->GetCard();
  bar->setValue(0);
  QCoreApplication::processEvents();
  tree.OnCurrentAnnotationChanged(cy);
  const QRect cyInView(cy->mapTo(viewport, QPoint(0, 0)), cy->size());
  EXPECT_TRUE(viewport->rect().contains(cyInView)) << cyInView.y() << " " << cyInView.height();
  EXPECT_FALSE(bob->IsSelected());
  tree.OnCurrentAnnotationChanged(static_cast<Vyk::CommentWidget*>(nullptr));
  EXPECT_EQ(tree.GetCurrentCard(), nullptr);
  EXPECT_FALSE(cy->IsSelected());
}

// The list's scroll area and content widget are themed widgets of their own:
// a theme change restyles them; the content keeps its light window colour.
TEST_F(CommentsTree, TheListsScrollAreaFollowsTheTheme) {
  AppTest::EditingSession s(AppTest::FileCopy(ThreadsFile()));
  QWidget window;
  auto* tree = new Vyk::CommentsTreeWidget(true, s.document.get(), &window);
  auto* area = dynamic_cast<Vyk::CommentsTreeWidget::ScrollArea*>(tree->GetScrollArea());
  ASSERT_NE(area, nullptr);
  EXPECT_NE(dynamic_cast<Vyk::ScrollBar*>(area->verticalScrollBar()), nullptr);
  EXPECT_EQ(area->frameShape(), QFrame::NoFrame);
  EXPECT_TRUE(area->widgetResizable());
  EXPECT_EQ(area->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  EXPECT_EQ(tree->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
  Vyk::CommentsTreeWidget::ScrollAreaWidget* content = tree->GetScrollAreaWidget();
  EXPECT_EQ(area->widget(), content);
  EXPECT_TRUE(content->autoFillBackground());
  for (Vyk::UITheme theme : {Vyk::Light, Vyk::Dark}) {
    Vyk::ApplyUIThemeToChildren(&window, theme);
    const QString role7 = Vyk::RoleColor(theme, 7);
    EXPECT_EQ(area->styleSheet(), "QScrollArea{\tbackground-color: " + role7 + ";\tborder: 0px solid transparent;}");
    EXPECT_EQ(content->styleSheet(), "QWidget{\tbackground-color: " + role7 + ";}");
    // A card's words stay dark on white inside the list's colour.
    window.resize(340, 400);
    window.show();
    QCoreApplication::processEvents();
    QPlainTextEdit* text = tree->GetRootBranches()[0]->GetCard()->GetTextEdit();
    const QImage field = text->grab().toImage();
    ASSERT_FALSE(field.isNull());
    EXPECT_EQ(QColor(field.pixel(field.width() - 3, field.height() / 2)), QColor(Qt::white)) << theme;
    EXPECT_EQ(text->palette().color(QPalette::Text), QColor(Qt::black)) << theme;
  }
}

} // namespace
