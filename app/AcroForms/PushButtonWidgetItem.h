#pragma once
// A push button on the page: its normal, rollover and down looks (the down
// one while the button is held) with the hover and current frames; a press
// and release inside it is the button's Clicked, which runs its action. It
// answers the mouse only: no key clicks it.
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
