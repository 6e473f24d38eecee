#pragma once
// One button of a radio-button group: on when the group's value names this widget's on state.
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class RadioButton : public FormField {
public:
  typedef std::shared_ptr<RadioButton> Ptr;

  RadioButton(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);

  // Whether the group's value is this widget's on state.
  bool IsChecked() const;
  // The on-state name of this widget.
  std::u16string GetOnStateNames() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
