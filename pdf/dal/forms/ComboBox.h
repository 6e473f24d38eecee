#pragma once
// A combo box: one value, an option chosen from /Opt or, when the box is
// editable, a text of the user's own.
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class ComboBox : public FormField {
public:
  typedef std::shared_ptr<ComboBox> Ptr;

  struct Selection {
    int32_t kind = 0;   // 0 none, 1 an option by index, 2 a text that is no option
    int32_t index = -1; // the option for kind 1
    std::wstring text;  // the text for kind 2
  };

  ComboBox(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);

  Selection GetSelection() const;
  Options GetOptions() const { return ReadOptions(); }
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
