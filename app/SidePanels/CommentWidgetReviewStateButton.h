#pragma once
// The review button of a comment card: its picture shows the state the model
// reports, and a press opens the menu of states where the pointer is. Choosing
// one only asks the card for it; the check mark follows the model.
#include "app/SidePanels/CommentWidgetButton.h"

class QMenu;

namespace Brevanteclor {
namespace Vyk {

class CommentWidget::ReviewStateButton : public CommentWidget::Button {
public:
  ReviewStateButton(CommentWidget* card);
  void SetState(AnnotationReviewState state);
  QMenu* GetMenu() const { return m_menu; }
  void ShowContextMenu(const QPoint& position);

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  QAction* m_actions[5];
  QMenu* m_menu;
  QAction* m_checked = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
