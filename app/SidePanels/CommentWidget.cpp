#include "app/SidePanels/CommentWidget.h"

#include "app/Annotations/AnnotationKinds.h"
#include "app/Common/UIHelpers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

CommentWidget::CommentWidgetText::CommentWidgetText(CommentWidget* card) : QPlainTextEdit(card), m_card(card) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::ClickFocus);
  setFrameShape(QFrame::NoFrame);
}

void CommentWidget::CommentWidgetText::mousePressEvent(QMouseEvent* event) {
  QPlainTextEdit::mousePressEvent(event);
  m_card->OnTextClicked();
}

void CommentWidget::CommentWidgetText::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  m_card->OnTextChangeRequested(toPlainText());
}

CommentWidget::CommentWidget(const AnnotationPtr& annotation, QWidget* parent, bool isRoot)
    : QWidget(parent), m_root(isRoot), m_text(new CommentWidgetText(this)), m_annotation(annotation),
      m_title(new QLabel(this)), m_date(new QLabel(this)), m_review(new QToolButton(this)),
      m_mark(new QToolButton(this)), m_reply(new QToolButton(this)), m_delete(new QToolButton(this)) {
  auto* outer = new QVBoxLayout(this);
  outer->setSpacing(UIScaled(5));
  outer->setContentsMargins(UIScaled(5), UIScaled(5), UIScaled(5), UIScaled(5));
  auto* top = new QHBoxLayout;
  auto* texts = new QVBoxLayout;
  auto* buttons = new QHBoxLayout;
  const QString title = annotation->GetType() == ANNOTATION_WATERMARK ? tr("Watermark") : annotation->GetTitle();
  m_title->setText(title);
  m_title->setVisible(!title.isEmpty());
  m_date->setText(annotation->GetModificationDate());
  texts->addWidget(m_title);
  texts->addWidget(m_date);
  top->addLayout(texts);
  top->addStretch();
  const struct {
    QToolButton* button;
    const char* tip;
  } tips[] = {{m_review, "Review"}, {m_mark, "Mark"}, {m_reply, "Reply"}, {m_delete, "Delete"}};
  for (const auto& t : tips) {
    t.button->setToolTip(tr(t.tip));
    t.button->setText(tr(t.tip));
    t.button->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(t.button);
  }
  // The buttons carry words until their pictures exist: on a row of their
  // own, so that the card fits the panel beside the date.
  buttons->addStretch();
  outer->addLayout(top);
  outer->addLayout(buttons);
  outer->addWidget(m_text);
  // Plain text only: a comment's markup is never interpreted.
  m_text->setPlainText(annotation->GetAnnotationContent());

  auto* reviewMenu = new QMenu(m_review);
  const char* const states[] = {"Accepted", "Rejected", "Cancelled", "Completed", "None"};
  for (int i = 0; i < 5; ++i) {
    QAction* action = reviewMenu->addAction(tr(states[i]));
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, i] { SetStateRequested(AnnotationReviewState(i)); });
  }
  m_review->setMenu(reviewMenu);
  m_review->setPopupMode(QToolButton::InstantPopup);
  connect(m_mark, &QToolButton::clicked, this, &CommentWidget::MarkedStateSetRequested);
  connect(m_reply, &QToolButton::clicked, this, &CommentWidget::Reply);
  connect(m_delete, &QToolButton::clicked, this, &CommentWidget::Delete);
  // The states are shown as they are; reading them writes nothing.
  try {
    SetReviewState(annotation->GetReviewState());
    SetMarkedState(annotation->GetMarkedState());
  } catch (...) {
  }
}

QString CommentWidget::GetTitleText() const { return m_title->text(); }

QString CommentWidget::GetDateText() const { return m_date->text(); }

void CommentWidget::OnTextClicked() { emit AnnotationSelectionRequest(m_annotation); }

void CommentWidget::OnTextChangeRequested(const QString& text) {
  if (text != m_annotation->GetAnnotationContent())
    emit AnnotationCommentChangeRequested(m_annotation, text);
}

void CommentWidget::SetStateRequested(AnnotationReviewState state) { emit ReviewStateSetRequest(m_annotation, state); }

void CommentWidget::MarkedStateSetRequested() {
  emit MarkStateSetRequest(m_annotation, m_markedState == MARKED_MARKED ? MARKED_UNMARKED : MARKED_MARKED);
}

void CommentWidget::Select() {
  m_selected = true;
  update();
}

void CommentWidget::Deselect() {
  m_selected = false;
  update();
}

void CommentWidget::SetText(const QString& text) {
  m_text->setPlainText(text);
  m_date->setText(m_annotation->GetModificationDate());
}

void CommentWidget::SetReviewState(AnnotationReviewState state) {
  m_reviewState = state;
  const QList<QAction*> actions = m_review->menu()->actions();
  for (int i = 0; i < actions.size(); ++i)
    actions[i]->setChecked(i == static_cast<int>(state));
}

void CommentWidget::SetMarkedState(AnnotationMarkedState state) {
  m_markedState = state;
  m_mark->setCheckable(true);
  m_mark->setChecked(state == MARKED_MARKED);
}

void CommentWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_selected ? QColor(255, 214, 64) : m_root ? QColor(255, 243, 204) : QColor(255, 252, 240));
}

void CommentWidget::mousePressEvent(QMouseEvent* event) {
  if (m_root && event->button() == Qt::LeftButton)
    emit AnnotationSelectionRequest(m_annotation);
  QWidget::mousePressEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
