#include "app/SidePanels/CommentWidgetMarkedStateButton.h"

namespace Brevanteclor {
namespace Vyk {

CommentWidget::MarkedStateButton::MarkedStateButton(CommentWidget* card)
    : Button(":/Images/SidePanels/PDFAnnotations-MarkedStateButton-Unmarked.svg", CommentWidget::tr("Mark"), card) {
  connect(this, &QPushButton::clicked, card, &CommentWidget::MarkedStateSetRequested);
}

void CommentWidget::MarkedStateButton::SetState(AnnotationMarkedState state) {
  SetImage(state == MARKED_MARKED ? ":/Images/SidePanels/PDFAnnotations-MarkedStateButton-Marked.svg"
                                  : ":/Images/SidePanels/PDFAnnotations-MarkedStateButton-Unmarked.svg",
           true);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
