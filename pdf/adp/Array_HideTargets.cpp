/*
 * Sorts each array element into one of three typed pointers by trying the classes in turn, and
 * writes the one that was set back at the same position. Elements that no class takes leave an
 * empty item, and m_refused, filled in step with the items, supplies their value when saving.
 */
#include "pdf/adp/Array_HideTargets.h"

#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/TypedContainerSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Array_HideTargets::Array_HideTargets(Document& document, const COS::ConstObjectPtr& object)
    : ArrayBase(document, object) {
  using namespace TypedContainerSupport;
  const uint64_t count = ArraySize(object);
  reserve(count);
  for (uint64_t i = 0; i < count; ++i) {
    const COS::ConstObjectPtr element = ArrayElement(object, i);
    Item item;
    item.Annotation = Memory::SwapablePtr<Dictionary_Annotation>(document, element, true);
    if (item.Annotation.IsEmpty())
      item.InteractiveForm_Field = Memory::SwapablePtr<Dictionary_InteractiveForm_Field>(document, element, true);
    if (item.Annotation.IsEmpty() && item.InteractiveForm_Field.IsEmpty())
      item.TextString = Memory::SwapablePtr<ADP::TextString>(document, element, true);
    // Called once per element, accepted or not, in the order of push_back, because SaveSerialize
    // later asks m_refused by item index.
    m_refused.Note(element,
                   !item.Annotation.IsEmpty() || !item.InteractiveForm_Field.IsEmpty() || !item.TextString.IsEmpty());
    push_back(std::move(item));
  }
}

// Defined here, where the classes that the header only declares are complete.
Array_HideTargets::~Array_HideTargets() {}

COS::ObjectPtr Array_HideTargets::SaveSerialize() const {
  using namespace TypedContainerSupport;
  COS::ObjectPtr result = NewArray(size());
  for (size_t i = 0; i < size(); ++i) {
    // Tests the members in the order the constructor tried them, so if a caller set several, the
    // first one wins.
    const Item& item = (*this)[i];
    if (!item.Annotation.IsEmpty())
      AppendValue(*result, item.Annotation);
    else if (!item.InteractiveForm_Field.IsEmpty())
      AppendValue(*result, item.InteractiveForm_Field);
    else if (!item.TextString.IsEmpty())
      AppendValue(*result, item.TextString);
    else if (!m_refused.AppendIfRefused(*result, i, size()))
      AppendValue(*result, item.TextString); // null
  }
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
