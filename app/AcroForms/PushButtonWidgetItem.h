#pragma once
// A push button on the page: its normal, rollover and down looks (the down
// one while the button is held) with the hover and current frames; a click
// or Space inside it is the button's Clicked, which runs its action.
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"

namespace Brevanteclor {
namespace Vyk {

class PushButtonWidgetItem : public AcroFormFieldBackgroundItem {
  Q_OBJECT
public:
  using AcroFormFieldBackgroundItem::AcroFormFieldBackgroundItem;

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};

} // namespace Vyk
} // namespace Brevanteclor
