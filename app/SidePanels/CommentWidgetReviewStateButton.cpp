#include "app/SidePanels/CommentWidgetReviewStateButton.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

namespace Brevanteclor {
namespace Vyk {

CommentWidget::ReviewStateButton::ReviewStateButton(CommentWidget* card)
    : Button(":/Images/SidePanels/PDFAnnotations-ReviewStateButton-None.svg", CommentWidget::tr("Review"), card),
      m_menu(new QMenu(this)) {
  const char* const states[] = {"Accepted", "Rejected", "Cancelled", "Completed", "None"};
  for (int i = 0; i < 5; ++i) {
    m_actions[i] = m_menu->addAction(CommentWidget::tr(states[i]));
    m_actions[i]->setCheckable(true);
  }
  connect(m_actions[0], &QAction::triggered, this, &ReviewStateButton::OnAcceptedRequested);
  connect(m_actions[1], &QAction::triggered, this, &ReviewStateButton::OnRejectedRequested);
  connect(m_actions[2], &QAction::triggered, this, &ReviewStateButton::OnCancelledRequested);
  connect(m_actions[3], &QAction::triggered, this, &ReviewStateButton::OnCompletedRequested);
  connect(m_actions[4], &QAction::triggered, this, &ReviewStateButton::OnNoneRequested);
  connect(this, &ReviewStateButton::ReviewStateSetRequest, card, &CommentWidget::SetStateRequested);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, &ReviewStateButton::ShowContextMenu);
}

void CommentWidget::ReviewStateButton::Request(AnnotationReviewState state) {
  QAction* action = m_actions[static_cast<int>(state)];
  const bool blocked = action->blockSignals(true);
  action->setChecked(action == m_checked);
  action->blockSignals(blocked);
  emit ReviewStateSetRequest(state);
}

void CommentWidget::ReviewStateButton::OnAcceptedRequested() { Request(REVIEW_ACCEPTED); }

void CommentWidget::ReviewStateButton::OnRejectedRequested() { Request(REVIEW_REJECTED); }

void CommentWidget::ReviewStateButton::OnCancelledRequested() { Request(REVIEW_CANCELLED); }

void CommentWidget::ReviewStateButton::OnCompletedRequested() { Request(REVIEW_COMPLETED); }

void CommentWidget::ReviewStateButton::OnNoneRequested() { Request(REVIEW_NONE); }

void CommentWidget::ReviewStateButton::ShowContextMenu(const QPoint& position) { m_menu->exec(mapToGlobal(position)); }

void CommentWidget::ReviewStateButton::mousePressEvent(QMouseEvent* event) {
  // The menu takes the release, so the press is not handed on: a button
  // pressed and never released would stay drawn held.
  if (event->button() == Qt::LeftButton) {
    event->accept();
    emit customContextMenuRequested(event->pos());
    return;
  }
  Button::mousePressEvent(event);
}

void CommentWidget::ReviewStateButton::SetState(AnnotationReviewState state) {
  static const char* const images[] = {":/Images/SidePanels/PDFAnnotations-ReviewStateButton-Accepted.svg",
                                       ":/Images/SidePanels/PDFAnnotations-ReviewStateButton-Rejected.svg",
                                       ":/Images/SidePanels/PDFAnnotations-ReviewStateButton-Cancelled.svg",
                                       ":/Images/SidePanels/PDFAnnotations-ReviewStateButton-Completed.svg",
                                       ":/Images/SidePanels/PDFAnnotations-ReviewStateButton-None.svg"};
  if (m_checked)
    m_checked->setChecked(false);
  const int index = static_cast<int>(state);
  if (index >= 0 && index < 5)
    SetImage(images[index], true);
  m_checked = m_actions[index >= 0 && index < 5 ? index : 4];
  m_checked->setChecked(true);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
