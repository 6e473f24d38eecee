#pragma once
// A text field. Its value is the text of the nearest /V up the tree; a
// default value alone counts as a value but gives no text.
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class TextField : public FormField {
public:
  typedef std::shared_ptr<TextField> Ptr;

  TextField(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);

  bool GetFlag(Flag flag) const override;
  bool HasValue() const override;
  // The text value; empty without /V.
  std::u16string GetText() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
