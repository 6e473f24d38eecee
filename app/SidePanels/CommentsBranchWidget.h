#pragma once
// One comment thread: the card of an annotation with the branches of its
// visible sticky-note replies indented below it, to any depth.
#include "app/Annotations/Annotation.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QVector>
#include <QWidget>

class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class CommentWidget;

class CommentsBranchWidget : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  // Threads deeper than this show no further replies: a hostile file must not
  // make the tree unbounded.
  static constexpr int kMaxDepth = 64;

  CommentsBranchWidget(const AnnotationPtr& annotation, QWidget* parent, bool isRoot, int depth = 0);
  ~CommentsBranchWidget() override;

  // The branch's own card; null once it was taken away (a branch without
  // children is passed over by the tree).
  CommentWidget* GetCard() const { return m_card; }
  // The own card first (while there is one), then the reply branches in the
  // order they were added.
  QVector<QWidget*> GetChildren() const;
  // The reply branches, in display order.
  QVector<CommentsBranchWidget*> GetReplyBranches() const;
  CommentWidget* FindCard(const AnnotationPtr& annotation);
  void SetHighlight(bool on);
  void SetUITheme(UITheme theme) override;

public slots:
  // Show or hide the reply branches; the branch's own card stays.
  void Expand();
  void Collapse();
  CommentWidget* AddReplyWidget(AnnotationPtr reply, int index);
  // A card or a reply branch among the children leaves the branch (deleted
  // later: a signal being delivered may still come from it); anything else
  // is ignored.
  void DeleteAnnotationComment(CommentWidget* card);
  void DeleteAnnotationCommentBranch(CommentsBranchWidget* branch);
  void OnDeleteAnnotationCommentRequested(AnnotationPtr annotation);
  // Passes a card's lower edge on towards the tree, in this branch's parent's
  // coordinates.
  void MakeSureBottomCommentEdgeVisibleOnNewLineAddedSlot(QPoint point);
  void MakeSureCommentsHorizontalEdgeVisibleSlot(QPoint point);

signals:
  void AddReplyRequested(AnnotationPtr annotation);
  void AnnotationCommentChangeRequested(AnnotationPtr annotation, QString text);
  void AnnotationSelectionRequest(AnnotationPtr annotation);
  void DeleteRootAnnotationRequest(AnnotationPtr annotation, CommentsBranchWidget* branch);
  void DeleteReplyRequested(AnnotationPtr reply, AnnotationPtr parent, int index);
  void MarkStateSetRequest(AnnotationPtr annotation, Brevanteclor::Vyk::AnnotationMarkedState state);
  void ReviewStateSetRequest(AnnotationPtr annotation, Brevanteclor::Vyk::AnnotationReviewState state);
  void MakeSureBottomCommentEdgeVisibleOnNewLineAdded(QPoint point);
  void MakeSureCommentsHorizontalEdgeVisible(QPoint point);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // A reply branch passing its requests up; with scrollChain also the points
  // its card asks the list to keep in view (only for the replies the branch
  // was built with).
  CommentsBranchWidget* MakeReplyBranch(const AnnotationPtr& reply, bool scrollChain);
  void EnsureRepliesLayout();

  AnnotationPtr m_annotation;
  bool m_root;
  int m_depth;
  QVBoxLayout* m_layout;
  QVBoxLayout* m_replies = nullptr;
  CommentWidget* m_card;
  QVector<CommentsBranchWidget*> m_branches;
};

} // namespace Vyk
} // namespace Brevanteclor
