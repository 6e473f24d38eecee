#pragma once
// Every comment thread of one document as cards in a scroll area, in page
// order; kept in step with the annotation controller's reports, and turning
// the cards' requests into the controller's requests.
#include "app/Annotations/Annotation.h"

#include <QVector>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class CommentWidget;
class CommentsBranchWidget;
class PdfDocument;

class CommentsTreeWidget : public QWidget {
  Q_OBJECT
public:
  class ScrollArea;
  class ScrollAreaWidget;

  CommentsTreeWidget(bool populate, PdfDocument* document, QWidget* parent = nullptr);
  ~CommentsTreeWidget() override;

  // Both ways: the controller's reports to the tree, the tree's requests to
  // the controller.
  void ConnectToController(AnnotationController* controller);

  const QVector<CommentsBranchWidget*>& GetRootBranches() const { return m_branches; }
  // The root annotations given cards, in the order they were added.
  const QVector<AnnotationPtr>& GetRootAnnotations() const { return m_rootAnnotations; }
  CommentWidget* FindCommentWidget(const AnnotationPtr& annotation) const;
  CommentWidget* GetCurrentCard() const { return m_current; }
  QScrollArea* GetScrollArea() const;
  ScrollAreaWidget* GetScrollAreaWidget() const { return m_content; }

  // The card shows the annotation's contents again and is the current card.
  void UpdateAnnotationComment(AnnotationPtr annotation);

  // Runs the layout work waiting in the whole program, and nothing else: a
  // card just added or grown has its place before the list scrolls to it, while
  // input waiting behind (the rest of a drag, a click) keeps its order.
  static void SettleLayouts();

public slots:
  // Keeps a growing card's lower edge (in the list's content coordinates) in view.
  void MakeSureBottomCommentEdgeVisibleOnNewLineAddedSlot(QPoint point);
  // Scrolls a card's upper or lower edge (content coordinates) into view.
  void MakeSureCommentsHorizontalEdgeVisible(QPoint point);
  // Appended after the branches there are (building the tree); returns the branch.
  CommentsBranchWidget* AddRootCommentsBranchWidget(AnnotationPtr annotation);
  CommentsBranchWidget* InsertRootAnnotation(AnnotationPtr annotation, int index);
  void DeleteRootCommentsBranchWidget(CommentsBranchWidget* branch);
  // Lights up the thread from card down and scrolls it into view (null: none).
  void OnCurrentAnnotationChanged(CommentWidget* card);
  void OnCurrentAnnotationChanged(AnnotationPtr annotation);
  void OnAnnotationReplyAdded(AnnotationPtr parent, AnnotationPtr reply, int index);
  void OnAnnotationReplyRemoved(AnnotationPtr reply);
  void OnAnnotationCommentChanged(AnnotationPtr annotation);
  void OnAnnotationStateSet(AnnotationPtr annotation);
  void OnAnnotationMarkedStateSet(AnnotationPtr annotation);
  void OnRootAnnotationAdded(AnnotationPtr annotation, int index);
  void OnRootAnnotationRemoved(AnnotationPtr annotation);
  void OnRootAnnotationDeleteRequested(AnnotationPtr annotation, CommentsBranchWidget* branch);

signals:
  void AddReplyRequested(AnnotationPtr annotation);
  void DeleteReplyRequested(AnnotationPtr reply, AnnotationPtr parent, int index);
  void DeleteRootAnnotationRequest(AnnotationPtr annotation, int index);
  void AnnotationCommentChangeRequested(AnnotationPtr annotation, QString text);
  void AnnotationSelectionRequest(AnnotationPtr annotation);
  void MarkStateSetRequest(AnnotationPtr annotation, Brevanteclor::Vyk::AnnotationMarkedState state);
  void ReviewStateSetRequest(AnnotationPtr annotation, Brevanteclor::Vyk::AnnotationReviewState state);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // A root branch's requests to the tree's signals; with scrollChain also its
  // points to keep in view (only for the branches the tree was built with).
  void ConnectBranch(CommentsBranchWidget* branch, bool scrollChain);
  CommentsBranchWidget* BranchOf(CommentWidget* card) const;
  void SetCurrentCard(CommentWidget* card);

  bool m_unpopulated = true;
  PdfDocument* m_document;
  QVBoxLayout* m_treeLayout;
  ScrollArea* m_scroll;
  ScrollAreaWidget* m_content;
  CommentWidget* m_current = nullptr;
  QVector<CommentsBranchWidget*> m_branches;
  QVector<AnnotationPtr> m_rootAnnotations;
};

} // namespace Vyk
} // namespace Brevanteclor
