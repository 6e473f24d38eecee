#pragma once
// A radio button on the page: its looks with the hover, current and required
// frames; a click or Space also asks to turn it on (or, where the field
// allows it, off).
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
  void Click() override;
};

} // namespace Vyk
} // namespace Brevanteclor
