#pragma once
// The mark button of a comment card: its picture shows the marked state the
// model reports; a click asks the card for the other one.
#include "app/SidePanels/CommentWidgetButton.h"

namespace Brevanteclor {
namespace Vyk {

class CommentWidget::MarkedStateButton : public CommentWidget::Button {
public:
  MarkedStateButton(CommentWidget* card);
  void SetState(AnnotationMarkedState state);
};

} // namespace Vyk
} // namespace Brevanteclor
