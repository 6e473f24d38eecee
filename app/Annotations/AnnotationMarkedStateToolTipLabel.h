#pragma once
// The marked-state icon of the annotation tool tip.
#include "app/Widgets/ImageLabel.h"

namespace Brevanteclor {
namespace Vyk {

class AnnotationMarkedStateToolTipLabel : public ImageLabel {
public:
  explicit AnnotationMarkedStateToolTipLabel(QWidget* parent);
  // 0 marked; every other value unmarked.
  void SetState(int state);
  static QString ImagePath(int state);
};

} // namespace Vyk
} // namespace Brevanteclor
