#pragma once
// A radio button on the page: its looks with the hover, current and required
// frames; a press, Return or Backspace asks to turn it on (or, where the
// field allows it, off).
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"

namespace Brevanteclor {
namespace Vyk {

class RadioButtonWidgetItem : public AcroFormFieldBackgroundItem {
  Q_OBJECT
public:
  using AcroFormFieldBackgroundItem::AcroFormFieldBackgroundItem;

signals:
  void ChangeStateRequested();

protected:
  // The keys ask for the other state; a click also makes the field current
  // first (its item's ActivateWidget).
  void KeyClick() override;
  // Return and Backspace only: neither Space nor the keypad's Enter.
  bool IsClickKey(const QKeyEvent* event) const override;
  // The press asks for the change at once; the release only ends it.
  bool ClicksOnPress() const override { return true; }
  void keyPressEvent(QKeyEvent* event) override;
  // A thin solid frame marks the box at rest too.
  bool GetFramePen(WidgetItemState look, qreal scale, QPen& pen) const override {
    return GetFramePenFramedAtRest(look, scale, pen);
  }
};

} // namespace Vyk
} // namespace Brevanteclor
