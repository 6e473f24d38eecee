#pragma once
// A PDF array whose elements are typed values of one class: the container is
// the vector of element pointers, one per PDF element, in order. References
// are bound unread; a null element or a direct element of a kind the class
// does not take keeps its place as an empty pointer. A refused element is
// written back as read while the array keeps its length (else as null).
//
// Like every typed object, containers are read, changed and written under the
// document lock: reading binds records and may read objects of the document.
#include "pdf/adp/ArrayBase.h"
#include "pdf/adp/RefusedElements.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

// T is a Memory::SwapablePtr of the element class.
template <class T> class Array : public ArrayBase, public std::vector<T> {
public:
  Array() {}
  // "MUZ::ERR_WRONG_PARAM" unless object is a direct Array. Errors of
  // building a direct element pass through.
  Array(Document& document, const COS::ConstObjectPtr& object) : ArrayBase(document, object) {
    Fill(document, object, true);
  }

  // Appends the elements of an array value (a Reference followed once). A
  // value of another kind: "MUZ::ERR_PDF_SYNTAX" with strict, else
  // false with the vector unchanged.
  bool Fill(Document& document, COS::ConstObjectPtr value, bool strict) {
    const COS::ConstObjectPtr array = TypedContainerSupport::FollowContainer(document, value, true, strict);
    if (!array)
      return false;
    const uint64_t count = TypedContainerSupport::ArraySize(array);
    this->reserve(this->size() + count);
    for (uint64_t i = 0; i < count; ++i) {
      const COS::ConstObjectPtr element = TypedContainerSupport::ArrayElement(array, i);
      this->push_back(T(document, element, false));
      m_refused.Note(element, !this->back().IsEmpty());
    }
    return true;
  }

  // A direct Array of the elements: References for indirect ones, null for
  // empty ones.
  COS::ObjectPtr SaveSerialize() const override {
    COS::ObjectPtr result = TypedContainerSupport::NewArray(this->size());
    for (size_t i = 0; i < this->size(); ++i)
      if (!(*this)[i].IsEmpty() || !m_refused.AppendIfRefused(*result, i, this->size()))
        TypedContainerSupport::AppendValue(*result, (*this)[i]);
    return result;
  }

private:
  RefusedElements m_refused;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
