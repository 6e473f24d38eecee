#pragma once
// A PDF array of alternating values T1, T2, T1, T2 ... held as pairs (a font
// and its size, a dash array and its phase). Only complete pairs of accepted
// kinds are read; an odd last element is ignored.
#include "pdf/adp/ArrayBase.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/TypedWalker.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

template <class T1, class T2> struct FixedArray2Item {
  T1 First;
  T2 Second;
};

// T1 and T2 are Memory::SwapablePtr of the two element classes.
template <class T1, class T2> class FixedArray2 : public ArrayBase, public std::vector<FixedArray2Item<T1, T2>> {
public:
  typedef FixedArray2Item<T1, T2> Item;

  FixedArray2() {}
  // "MUZ::ERR_WRONG_PARAM" unless object is a direct Array.
  FixedArray2(Document& document, const COS::ConstObjectPtr& object) : ArrayBase(document, object) {
    Fill(document, object, true);
  }

  // Appends one item per complete pair of elements; a pair with a side of the
  // wrong kind is dropped without error (references are read to test their
  // kind). A value that is not an array (a Reference followed once):
  // "MUZ::ERR_PDF_SYNTAX" with strict, else false with the items unchanged.
  bool Fill(Document& document, COS::ConstObjectPtr value, bool strict) {
    const COS::ConstObjectPtr array = TypedContainerSupport::FollowContainer(document, value, true, strict);
    if (!array)
      return false;
    const uint64_t count = TypedContainerSupport::ArraySize(array);
    this->reserve(this->size() + count / 2);
    for (uint64_t i = 0; i + 1 < count; i += 2) {
      Item item{T1(document, TypedContainerSupport::ArrayElement(array, i), true),
                T2(document, TypedContainerSupport::ArrayElement(array, i + 1), true)};
      if (!item.First.IsEmpty() && !item.Second.IsEmpty())
        this->push_back(std::move(item));
    }
    return true;
  }

  // The pairs in order; an item with an empty side is left out.
  void WalkMembers(TypedWalker& walker) override {
    for (const Item& item : *this) {
      WalkPointer(walker, item.First);
      WalkPointer(walker, item.Second);
    }
  }

  COS::ObjectPtr SaveSerialize() const override {
    COS::ObjectPtr result = TypedContainerSupport::NewArray(this->size() * 2);
    for (const Item& item : *this) {
      if (item.First.IsEmpty() || item.Second.IsEmpty())
        continue;
      TypedContainerSupport::AppendValue(*result, item.First);
      TypedContainerSupport::AppendValue(*result, item.Second);
    }
    return result;
  }
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
