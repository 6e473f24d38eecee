#pragma once
// A check box widget: on when the field's value names this widget's on state.
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class CheckBox : public FormField {
public:
  typedef std::shared_ptr<CheckBox> Ptr;

  CheckBox(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);

  // Whether the field's value is this widget's on state.
  bool IsChecked() const;
  // The on-state name of this widget.
  std::u16string GetOnStateNames() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
