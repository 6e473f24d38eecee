/*
 * Shows one annotation, a root comment or a reply, as a card with title, date, editable text and
 * state buttons. The card does not write to the annotation itself: user actions leave as signals
 * that carry m_annotation. New values come in through SetText, SetReviewState and SetMarkedState,
 * which change only what is displayed. The constructor fills the card from the annotation, and
 * later the text and marked state are read from it again to decide whether, and which, request to
 * send.
 */
#include "app/SidePanels/CommentWidget.h"
#include "app/Common/DebugMessages.h"

#include "app/Annotations/AnnotationKinds.h"
#include "app/Common/UIHelpers.h"
#include "app/SidePanels/CommentWidgetCommentLabel.h"
#include "app/SidePanels/CommentWidgetMarkedStateButton.h"
#include "app/SidePanels/CommentWidgetReviewStateButton.h"
#include "app/SidePanels/CommentWidgetText.h"
#include "app/Widgets/ImageLabel.h"
#include "app/Widgets/Menu.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

CommentWidget::CommentWidget(const AnnotationPtr& annotation, QWidget* parent, bool isRoot)
    : QWidget(parent), m_root(isRoot), m_menu(new Menu(this)), m_text(new CommentWidgetText(this)),
      m_annotation(annotation),
      m_review(new ReviewStateButton(this)), m_mark(new MarkedStateButton(this)),
      m_reply(new Button(":/Images/SidePanels/PDFAnnotations-ReplyButton.svg", tr("Reply"), this)),
      m_delete(new Button(":/Images/SidePanels/PDFAnnotations-DeleteReplyButton.svg", tr("Delete"), this)) {
  auto* outer = new QVBoxLayout(this);
  outer->setSpacing(UIScaled(5));
  outer->setContentsMargins(UIScaled(5), UIScaled(5), UIScaled(5), UIScaled(5));
  auto* top = new QHBoxLayout;
  top->setSpacing(UIScaled(10));
  top->setContentsMargins(0, 0, 0, 0);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(UIScaled(5));
  texts->setContentsMargins(0, 0, 0, 0);
  auto* buttonColumn = new QVBoxLayout;
  buttonColumn->setSpacing(UIScaled(10));
  buttonColumn->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  buttons->setContentsMargins(0, 0, 0, 0);
  // Only a markup annotation has an author (the others answer an empty
  // title); each label is made only for a text to show.
  const QString title = annotation->GetTitle();
  const QString date = annotation->GetModificationDate();
  // A reply is marked by an arrow before its first line: the title's, else
  // the date's (alone when the reply has neither).
  if (!m_root)
    m_replyArrow = new ImageLabel(QString(":/Images/SidePanels/PDFAnnotations-ReplyArrow.%1").arg(GetImageFileSuffix()),
                                  UIScaled(15), UIScaled(15), this);
  // This line is added to the layout even when there is no title; it then holds just the stretch.
  auto* titleLine = new QHBoxLayout;
  titleLine->setSpacing(0);
  titleLine->setContentsMargins(0, 0, 0, 0);
  if (!title.isEmpty()) {
    if (m_replyArrow) {
      titleLine->addWidget(m_replyArrow);
      m_replyArrowLine = titleLine;
    }
    m_title = new CommentLabel(title, this);
    titleLine->addWidget(m_title);
  }
  titleLine->addStretch();
  texts->addLayout(titleLine);
  auto* dateLine = new QHBoxLayout;
  dateLine->setSpacing(0);
  dateLine->setContentsMargins(0, 0, 0, 0);
  // Reached with the arrow still unplaced only when the title was empty, so the arrow lands in
  // exactly one of the two lines.
  if (m_replyArrow && !m_replyArrowLine) {
    dateLine->addWidget(m_replyArrow);
    m_replyArrowLine = dateLine;
  }
  if (!date.isEmpty()) {
    m_date = new CommentLabel(date, this);
    dateLine->addWidget(m_date);
  }
  dateLine->addStretch();
  texts->addLayout(dateLine);
  top->addLayout(texts);
  top->addStretch();
  // The casts give the braced list a single element type; without them the loop could not deduce
  // one from four different button pointers.
  for (QPushButton* button : {static_cast<QPushButton*>(m_review), static_cast<QPushButton*>(m_mark),
                              static_cast<QPushButton*>(m_reply), static_cast<QPushButton*>(m_delete)})
    buttons->addWidget(button);
  buttonColumn->addLayout(buttons);
  buttonColumn->addStretch();
  top->addLayout(buttonColumn);
  outer->addLayout(top);
  outer->addWidget(m_text);
  m_text->setFixedHeight(m_text->GetDocumentHeight());
  // Plain text only: a comment's markup is never interpreted.
  m_text->setPlainText(annotation->GetAnnotationContent());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  connect(m_text, &CommentWidgetText::Clicked, this, &CommentWidget::OnTextClicked);
  connect(m_text, &CommentWidgetText::NewContentRequested, this, &CommentWidget::OnTextChangeRequested);
  connect(m_text, &CommentWidgetText::BottomEdgePositionChanged, this,
          &CommentWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAddedSlot);
  connect(m_reply, &QPushButton::clicked, this, &CommentWidget::Reply);
  connect(m_delete, &QPushButton::clicked, this, &CommentWidget::Delete);
  connect(m_menu->addAction(tr("Reply")), &QAction::triggered, this, &CommentWidget::OnAddReplyRequest);
  connect(m_menu->addAction(tr("Delete")), &QAction::triggered, this, &CommentWidget::DeleteReply);
  // Makes Qt emit customContextMenuRequested, which opens m_menu, instead of showing a menu of its
  // own.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, &CommentWidget::ShowContextMenu);
  // The states are shown as they are; reading them writes nothing.
  try {
    // An exception from either getter ends here and the card is still built. If the review state
    // fails, the marked state is not read either.
    SetReviewState(annotation->GetReviewState());
    SetMarkedState(annotation->GetMarkedState());
  } catch (...) {
  }
}

QPlainTextEdit* CommentWidget::GetTextEdit() const { return m_text; }

QString CommentWidget::GetText() const { return m_text->toPlainText(); }

// Takes the larger of the present height and the size hint. With the top at 100, a height of 60
// and a hint of 75, the bottom edge asked for is 100 + 75 - 1 = 174, in the parent's coordinates.
void CommentWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAddedSlot() {
  VYK_DEBUG << "---------------------------CommentWidget::MakeSureBottomCommentEdgeVisibleOnNewLineAddedSlot";
  // The text has just grown and the card's layout has not followed yet: the
  // edge asked for is where the card's new height puts it.
  const QRect frame = frameGeometry();
  const int height = std::max(frame.height(), sizeHint().height());
  emit MakeSureBottomCommentEdgeVisibleOnNewLineAdded(QPoint(frame.left(), frame.top() + height - 1));
}

// The points are in the parent's coordinates. For a card with its top at 100 and a height of 60
// the edges are 100, 129 and 159, as Qt's bottom is the last row inside the rectangle.
void CommentWidget::MakeSureCommentsHorizontalEgdeIsVisibleSlot(HorizontalEdge edge) {
  const QRect frame = frameGeometry();
  switch (edge) {
  case TopEdge: emit MakeSureCommentsHorizontalEdgeVisible(frame.topLeft()); break;
  case MiddleEdge: emit MakeSureCommentsHorizontalEdgeVisible(QPoint(frame.left(), frame.center().y())); break;
  case BottomEdge: emit MakeSureCommentsHorizontalEdgeVisible(frame.bottomLeft()); break;
  }
}

QString CommentWidget::GetTitleText() const { return m_title ? m_title->text() : QString(); }

QString CommentWidget::GetDateText() const { return m_date ? m_date->text() : QString(); }

// Gives -1 for a card without an arrow, 0 when the arrow shares the title's line and 1 when it
// stands in the date's line.
int CommentWidget::GetReplyArrowLine() const {
  if (!m_replyArrowLine)
    return -1;
  return m_title && m_replyArrowLine->indexOf(m_title) >= 0 ? 0 : 1;
}

void CommentWidget::OnTextClicked() { emit AnnotationSelectionRequest(m_annotation); }

void CommentWidget::OnTextChangeRequested(const QString& text) {
  // The editor shows a stored CR LF pair or a lone CR as one line break:
  // that alone is no change.
  QString stored = m_annotation->GetAnnotationContent();
  // The pairs must go first: replacing lone CRs first would turn one CR LF into two line breaks. A
  // stored "a", CR LF, "b" thus equals the editor's two lines and nothing is emitted. Only this
  // local copy is normalised.
  stored.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  stored.replace(QChar(13), QChar(10));
  if (text != stored) {
    VYK_DEBUG << "********************emit AnnotationCommentChangeRequested";
    emit AnnotationCommentChangeRequested(m_annotation, text);
  }
}

// The position arrives in the card's own coordinates, while exec needs global ones.
void CommentWidget::ShowContextMenu(const QPoint& position) { m_menu->exec(mapToGlobal(position)); }

// Only asks for the change. The button keeps its present state until SetReviewState is called.
void CommentWidget::SetStateRequested(AnnotationReviewState state) {
  VYK_DEBUG << "CommentWidget::SetState";
  emit ReviewStateSetRequest(m_annotation, state);
}

void CommentWidget::OnAddReplyRequest() {
  VYK_DEBUG << "----------CommentWidget::OnAddReplyRequest";
  emit AddReplyRequested(m_annotation);
}

void CommentWidget::DeleteReply() {
  VYK_DEBUG << "---------------CommentWidget::DeleteReply";
  emit DeleteReplyRequested(m_annotation);
}

// Toggles between marked and unmarked. Any other state, or a read that throws, sends no request.
void CommentWidget::MarkedStateSetRequested() {
  // The model's own state decides, not the one the button shows.
  AnnotationMarkedState state;
  try {
    state = m_annotation->GetMarkedState();
  } catch (...) {
    return;
  }
  if (state == MARKED_MARKED)
    emit MarkStateSetRequest(m_annotation, MARKED_UNMARKED);
  else if (state == MARKED_UNMARKED)
    emit MarkStateSetRequest(m_annotation, MARKED_MARKED);
}

void CommentWidget::Select() {
  m_selected = true;
  update();
}

void CommentWidget::Deselect() {
  m_selected = false;
  update();
}

// Replaces the whole text of the editor without comparing it with the annotation's content.
void CommentWidget::SetText(const QString& text) {
  m_text->setPlainText(text);
}

void CommentWidget::SetReviewState(AnnotationReviewState state) {
  m_reviewState = state;
  m_review->SetState(state);
}

void CommentWidget::SetMarkedState(AnnotationMarkedState state) {
  m_markedState = state;
  m_mark->SetState(state);
}

void CommentWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Selection wins over the kind of card: a selected reply has the same colour as a selected root,
  // and only unselected cards differ.
  painter.fillRect(rect(), m_selected ? QColor(255, 214, 64) : m_root ? QColor(255, 243, 204) : QColor(255, 252, 240));
}

// Only a left press on a root card asks for selection here; a click in the text does so for
// replies as well, through OnTextClicked.
void CommentWidget::mousePressEvent(QMouseEvent* event) {
  if (m_root && event->button() == Qt::LeftButton)
    emit AnnotationSelectionRequest(m_annotation);
  QWidget::mousePressEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
