#pragma once
// The review button of a comment card: its picture shows the state the model
// reports, and a press opens the menu of states where the pointer is. Choosing
// one only asks the card for it; the check mark follows the model.
#include "app/SidePanels/CommentWidgetButton.h"

class QMenu;

namespace Brevanteclor {
namespace Vyk {

class CommentWidget::ReviewStateButton : public CommentWidget::Button {
  Q_OBJECT
public:
  ReviewStateButton(CommentWidget* card);
  void SetState(AnnotationReviewState state);
  QMenu* GetMenu() const { return m_menu; }

public slots:
  void OnAcceptedRequested();
  void OnRejectedRequested();
  void OnCancelledRequested();
  void OnCompletedRequested();
  void OnNoneRequested();
  void ShowContextMenu(const QPoint& position);

signals:
  void ReviewStateSetRequest(Brevanteclor::Vyk::AnnotationReviewState state);

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  // The entry just chosen was checked by the click; what stays checked is
  // the model's answer, so the click's mark is taken back before asking.
  void Request(AnnotationReviewState state);

  QAction* m_actions[5];
  QMenu* m_menu;
  QAction* m_checked = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
