#pragma once
// One card of the comments tree: the author, date and text of an annotation,
// edited in place, with review, mark, reply and delete buttons. The card
// changes nothing itself: every action leaves as a request carrying its
// annotation. A text that did not change asks for nothing.
#include "app/Annotations/Annotation.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace Brevanteclor {
namespace Vyk {

class ImageLabel;

class CommentWidget : public QWidget {
  Q_OBJECT
public:
  class CommentWidgetText;
  class CommentLabel;
  class Button;
  class ReviewStateButton;
  class MarkedStateButton;
  // Which edge of the card the list is to show.
  enum HorizontalEdge : int { TopEdge = 0, MiddleEdge = 1, BottomEdge = 2 };

  CommentWidget(const AnnotationPtr& annotation, QWidget* parent, bool isRoot);

  const AnnotationPtr& GetAnnotation() const { return m_annotation; }
  bool IsRoot() const { return m_root; }
  bool IsSelected() const { return m_selected; }
  QString GetTitleText() const;
  QString GetDateText() const;
  CommentLabel* GetTitleLabel() const { return m_title; }
  CommentLabel* GetDateLabel() const { return m_date; }
  QString GetText() const;
  QPlainTextEdit* GetTextEdit() const;
  ReviewStateButton* GetReviewButton() const { return m_review; }
  MarkedStateButton* GetMarkButton() const { return m_mark; }
  Button* GetReplyButton() const { return m_reply; }
  Button* GetDeleteButton() const { return m_delete; }
  // The reply arrow (none on a root card) and the line it leads: 0 title, 1 date.
  ImageLabel* GetReplyArrow() const { return m_replyArrow; }
  int GetReplyArrowLine() const;
  AnnotationReviewState GetShownReviewState() const { return m_reviewState; }
  AnnotationMarkedState GetShownMarkedState() const { return m_markedState; }
  // "Reply" and "Delete", at a right click on the card.
  QMenu* GetContextMenu() const { return m_menu; }

public slots:
  void Reply() { emit AddReplyRequested(m_annotation); }
  void Delete() { emit DeleteReplyRequested(m_annotation); }
  void OnAddReplyRequest();
  void DeleteReply();
  void ShowContextMenu(const QPoint& position);
  void OnTextClicked();
  void OnTextChangeRequested(const QString& text);
  void SetStateRequested(Brevanteclor::Vyk::AnnotationReviewState state);
  void MarkedStateSetRequested();
  void Select();
  void Deselect();
  void SetText(const QString& text);
  void SetReviewState(Brevanteclor::Vyk::AnnotationReviewState state);
  void SetMarkedState(Brevanteclor::Vyk::AnnotationMarkedState state);
  void MakeSureBottomCommentEdgeVisibleOnNewLineAddedSlot();
  void MakeSureCommentsHorizontalEgdeIsVisibleSlot(Brevanteclor::Vyk::CommentWidget::HorizontalEdge edge);

signals:
  void AddReplyRequested(AnnotationPtr annotation);
  void DeleteReplyRequested(AnnotationPtr annotation);
  void AnnotationCommentChangeRequested(AnnotationPtr annotation, QString text);
  void AnnotationSelectionRequest(AnnotationPtr annotation);
  void MarkStateSetRequest(AnnotationPtr annotation, Brevanteclor::Vyk::AnnotationMarkedState state);
  void ReviewStateSetRequest(AnnotationPtr annotation, Brevanteclor::Vyk::AnnotationReviewState state);
  // Where the card's lower edge is, in its parent's coordinates.
  void MakeSureBottomCommentEdgeVisibleOnNewLineAdded(QPoint point);
  // An edge asked for, in the parent's coordinates.
  void MakeSureCommentsHorizontalEdgeVisible(QPoint point);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  bool m_root;
  bool m_selected = false;
  QMenu* m_menu;
  CommentWidgetText* m_text;
  AnnotationPtr m_annotation;
  // Null when there is no text to show.
  CommentLabel* m_title = nullptr;
  CommentLabel* m_date = nullptr;
  ReviewStateButton* m_review;
  MarkedStateButton* m_mark;
  Button* m_reply;
  Button* m_delete;
  ImageLabel* m_replyArrow = nullptr;
  QHBoxLayout* m_replyArrowLine = nullptr;
  AnnotationReviewState m_reviewState = REVIEW_NONE;
  AnnotationMarkedState m_markedState = MARKED_UNMARKED;
};

} // namespace Vyk
} // namespace Brevanteclor
