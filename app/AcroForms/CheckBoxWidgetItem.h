#pragma once
// A check box on the page: its looks with the hover, current and required
// frames; a click or Space also asks for the opposite state of its field.
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"

namespace Brevanteclor {
namespace Vyk {

class CheckBoxWidgetItem : public AcroFormFieldBackgroundItem {
  Q_OBJECT
public:
  using AcroFormFieldBackgroundItem::AcroFormFieldBackgroundItem;

signals:
  void ChangeStateRequested();

protected:
  // The keys ask for the other state; a click also makes the field current
  // first (its item's ActivateWidget).
  void KeyClick() override;
  // Return and Backspace, and Space as every check box takes; not the
  // keypad's Enter.
  bool IsClickKey(const QKeyEvent* event) const override;
  void keyPressEvent(QKeyEvent* event) override;
};

} // namespace Vyk
} // namespace Brevanteclor
