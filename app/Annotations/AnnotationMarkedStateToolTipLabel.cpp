/*
 * Shows one of two icons for the marked state, in a label fixed at a scaled 15 by 15.
 */
#include "app/Annotations/AnnotationMarkedStateToolTipLabel.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

QString AnnotationMarkedStateToolTipLabel::ImagePath(int state) {
  // The suffix from GetImageFileSuffix replaces %1 in the chosen path.
  return QString::fromLatin1(state == 0 ? ":/Images/SidePanels/PDFAnnotations-MarkedStateButton-Marked-Normal.%1"
                                        : ":/Images/SidePanels/PDFAnnotations-MarkedStateButton-Unmarked-Normal.%1")
      .arg(GetImageFileSuffix());
}

// Starts with state 1, the unmarked icon, until SetState is called.
AnnotationMarkedStateToolTipLabel::AnnotationMarkedStateToolTipLabel(QWidget* parent)
    : ImageLabel(ImagePath(1), UIScaled(15), UIScaled(15), parent) {
  setFixedSize(UIScaled(15), UIScaled(15));
}

void AnnotationMarkedStateToolTipLabel::SetState(int state) { SetImage(ImagePath(state), UIScaled(15), UIScaled(15)); }

} // namespace Vyk
} // namespace Brevanteclor
