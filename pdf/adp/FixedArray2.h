#pragma once
// A PDF array of alternating values T1, T2, T1, T2 ... held as pairs (a font
// and its size, a dash array and its phase). Only complete pairs of accepted
// kinds are read; an odd last element is ignored.
#include "pdf/adp/ArrayBase.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

template <class T1, class T2> struct FixedArray2Item {
  T1 first;
  T2 second;
};

// T1 and T2 are Memory::SwapablePtr of the two element classes.
template <class T1, class T2> class FixedArray2 : public ArrayBase, public std::vector<FixedArray2Item<T1, T2>> {
public:
  FixedArray2() {}
  // "MUZ::ERR_WRONG_PARAM" unless object is a direct Array. One item per
  // complete pair of elements; a pair with a side of the wrong kind is
  // dropped without error (references are read to test their kind).
  FixedArray2(Document& document, const COS::ConstObjectPtr& object) : ArrayBase(document, object) {
    const uint64_t count = TypedContainerSupport::ArraySize(object);
    this->reserve(count / 2);
    for (uint64_t i = 0; i + 1 < count; i += 2) {
      FixedArray2Item<T1, T2> item{T1(document, TypedContainerSupport::ArrayElement(object, i), true),
                                   T2(document, TypedContainerSupport::ArrayElement(object, i + 1), true)};
      if (!item.first.IsEmpty() && !item.second.IsEmpty())
        this->push_back(std::move(item));
    }
  }

  // The pairs in order; an item with an empty side is left out.
  COS::ObjectPtr SaveSerialize() const override {
    COS::ObjectPtr result = TypedContainerSupport::NewArray(this->size() * 2);
    for (const FixedArray2Item<T1, T2>& item : *this) {
      if (item.first.IsEmpty() || item.second.IsEmpty())
        continue;
      TypedContainerSupport::AppendValue(*result, item.first);
      TypedContainerSupport::AppendValue(*result, item.second);
    }
    return result;
  }
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
