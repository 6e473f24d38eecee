#pragma once
// A PDF array whose elements are each of one of two typed classes (a field
// or the text naming one, a page tree node or a page). Each element is an
// item with at most one side set; both sides empty keeps the position of an
// element neither class takes, written back as read while the array keeps
// its length (else as null).
#include "pdf/adp/ArrayBase.h"
#include "pdf/adp/RefusedElements.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

template <class T1, class T2> struct Array2Item {
  T1 first;
  T2 second;
};

// T1 and T2 are Memory::SwapablePtr of the two element classes.
template <class T1, class T2> class Array2 : public ArrayBase, public std::vector<Array2Item<T1, T2>> {
public:
  Array2() {}
  // "MUZ::ERR_WRONG_PARAM" unless object is a direct Array.
  Array2(Document& document, const COS::ConstObjectPtr& object) : ArrayBase(document, object) {
    Fill(document, object, true);
  }

  // Appends one item per element; a Reference is read to test its kind (no
  // typed object is built). An element both classes take is ambiguous:
  // "MUZ::ERR_PDF_STRUCTURE" (the items before it stay). A value that is not
  // an array: "MUZ::ERR_PDF_SYNTAX" with strict, else false.
  bool Fill(Document& document, COS::ConstObjectPtr value, bool strict) {
    const COS::ConstObjectPtr array = TypedContainerSupport::FollowContainer(document, value, true, strict);
    if (!array)
      return false;
    const uint64_t count = TypedContainerSupport::ArraySize(array);
    this->reserve(this->size() + count);
    for (uint64_t i = 0; i < count; ++i) {
      const COS::ConstObjectPtr element = TypedContainerSupport::ArrayElement(array, i);
      Array2Item<T1, T2> item{T1(document, element, true), T2(document, element, true)};
      if (!item.first.IsEmpty() && !item.second.IsEmpty())
        TypedContainerSupport::RaiseStructure();
      m_refused.Note(element, !item.first.IsEmpty() || !item.second.IsEmpty());
      this->push_back(std::move(item));
    }
    return true;
  }

  COS::ObjectPtr SaveSerialize() const override {
    COS::ObjectPtr result = TypedContainerSupport::NewArray(this->size());
    for (size_t i = 0; i < this->size(); ++i) {
      const Array2Item<T1, T2>& item = (*this)[i];
      // The first side when set, else the second (null when both are empty).
      if (item.first.IsEmpty() && item.second.IsEmpty() && m_refused.AppendIfRefused(*result, i, this->size()))
        continue;
      if (!item.first.IsEmpty())
        TypedContainerSupport::AppendValue(*result, item.first);
      else
        TypedContainerSupport::AppendValue(*result, item.second);
    }
    return result;
  }

private:
  RefusedElements m_refused;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
