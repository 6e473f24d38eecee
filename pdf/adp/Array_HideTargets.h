#pragma once
// The annotations a hide action hides or shows, given as an array: each
// element is an annotation, a widget (which the annotation class leaves to
// the field class) or the fully qualified name of a form field. Each element
// is an item with at most one member set; an element of none of these kinds
// keeps its place and is written back as read while the array keeps its
// length (else as null).
#include "pdf/adp/ArrayBase.h"
#include "pdf/adp/RefusedElements.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Annotation;
class Dictionary_InteractiveForm_Field;
class TextString;

struct Array_HideTargetsItem {
  Memory::SwapablePtr<Dictionary_Annotation> Annotation;
  Memory::SwapablePtr<Dictionary_InteractiveForm_Field> InteractiveForm_Field; // a widget
  Memory::SwapablePtr<ADP::TextString> TextString;                             // a field's name
};

class Array_HideTargets : public ArrayBase, public std::vector<Array_HideTargetsItem> {
public:
  typedef Array_HideTargetsItem Item;

  Array_HideTargets() {}
  // "MUZ::ERR_WRONG_PARAM" unless object is a direct Array. References are
  // read to learn their kind; no typed object is built.
  Array_HideTargets(Document& document, const COS::ConstObjectPtr& object);
  ~Array_HideTargets() override;

  // The member that is set, a reference for an indirect one.
  COS::ObjectPtr SaveSerialize() const override;

private:
  RefusedElements m_refused;
};

typedef Memory::SwapablePtr<Array_HideTargets> Array_HideTargetsPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
