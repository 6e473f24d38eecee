#pragma once
// A list box: any number of options of /Opt selected, in the order the value
// names them.
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class ListBox : public FormField {
public:
  typedef std::shared_ptr<ListBox> Ptr;
  typedef std::vector<int32_t> Selection;

  ListBox(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);

  // Indices into GetOptions of the values that name an option.
  Selection GetSelection() const;
  Options GetOptions() const { return ReadOptions(); }
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
