#pragma once
// The review-state icon of the annotation tool tip.
#include "app/Widgets/ImageLabel.h"

namespace Brevanteclor {
namespace Vyk {

class AnnotationReviewStateToolTipLabel : public ImageLabel {
public:
  explicit AnnotationReviewStateToolTipLabel(QWidget* parent);
  // A state outside the five review states shows the "None" icon.
  void SetState(int state);
  static QString ImagePath(int state);
};

} // namespace Vyk
} // namespace Brevanteclor
