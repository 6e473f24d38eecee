#pragma once
// One node of a number tree (page labels): children (/Kids), entries (/Nums)
// keyed by numbers, and the key range (/Limits), as the dictionary gives
// them. Children and values given as References are bound unread; whole-tree
// walks go through WalkTree (TreeWalk.h).
//
// Reading raises "MUZ::ERR_PDF_SYNTAX" for a /Kids or /Nums that is not an
// array or a direct key that is not a number; an odd last element of /Nums is
// ignored; a /Limits that is not two numbers is kept as read and written back
// unchanged. A child or value of a kind the classes do not take is kept as
// read in its place, so that whatever was read can be written. Keys keep
// their form: an integer stays an integer, a real a real.
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/RefusedElements.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

// T is a Memory::SwapablePtr of the value class.
template <class T> class Dictionary_NumberTreeNode : public DictionaryBase {
public:
  struct Entry {
    Number Key;
    T Value; // empty when the value was of a kind the class does not take
  };

  Dictionary_NumberTreeNode() {}
  Dictionary_NumberTreeNode(Document& document, const COS::ConstObjectPtr& object) : DictionaryBase(document, object) {
    using namespace TypedContainerSupport;
    if (const COS::ConstObjectPtr kids = TreeListValue(document, object, "Kids")) {
      const uint64_t count = ArraySize(kids);
      Kids.reserve(count);
      for (uint64_t i = 0; i < count; ++i) {
        const COS::ConstObjectPtr kid = ArrayElement(kids, i);
        Kids.push_back(Memory::SwapablePtr<Dictionary_NumberTreeNode<T>>(document, kid, false));
        m_refusedKids.Note(kid, !Kids.back().IsEmpty());
      }
    }
    if (const COS::ConstObjectPtr nums = TreeListValue(document, object, "Nums")) {
      const uint64_t count = ArraySize(nums);
      Nums.reserve(count / 2);
      for (uint64_t i = 0; i + 1 < count; i += 2) {
        Nums.push_back(Entry());
        // A key given by reference that leads to no number raises
        // "MUZ::ERR_INCONSISTENCY"; a direct one "MUZ::ERR_PDF_SYNTAX".
        Nums.back().Key = Number(document, NumberTreeKey(document, ArrayElement(nums, i), i));
        const COS::ConstObjectPtr value = ArrayElement(nums, i + 1);
        Nums.back().Value = BuildValue<T>(document, value, false, false);
        m_refusedValues.Note(value, !Nums.back().Value.IsEmpty());
      }
    }
    if (const COS::ConstObjectPtr limits = DictionaryGet(object, "Limits"))
      ReadLimits(document, limits);
    KeepUnmodelledOfNode(Unmodelled, object);
  }

  // Keys in the order Kids, Nums, Limits, then the unmodelled entries.
  // "MUZ::ERR_INCONSISTENCY" for an entry without a value or a limits member
  // of another count than 0 or 2.
  COS::ObjectPtr SaveSerialize() const override {
    using namespace TypedContainerSupport;
    COS::ObjectPtr result = NewDictionary();
    if (!Kids.empty()) {
      COS::ObjectPtr kids = NewArray(Kids.size());
      for (size_t i = 0; i < Kids.size(); ++i)
        if (!Kids[i].IsEmpty() || !m_refusedKids.AppendIfRefused(*kids, i, Kids.size()))
          AppendValue(*kids, Kids[i]);
      SetObject(*result, "Kids", kids);
    }
    if (!Nums.empty()) {
      COS::ObjectPtr nums = NewArray(Nums.size() * 2);
      for (size_t i = 0; i < Nums.size(); ++i) {
        AppendObject(*nums, Nums[i].Key.SaveSerialize());
        if (Nums[i].Value.IsEmpty()) {
          // A value of a kind the class does not take is written as read; one
          // the program emptied has nothing to write.
          if (!m_refusedValues.AppendIfRefused(*nums, i, Nums.size()))
            RaiseInconsistency(i);
        } else {
          AppendValue(*nums, Nums[i].Value);
        }
      }
      SetObject(*result, "Nums", nums);
    }
    if (Limits.size() == 2) {
      COS::ObjectPtr limits = NewArray(2);
      AppendObject(*limits, Limits[0].SaveSerialize());
      AppendObject(*limits, Limits[1].SaveSerialize());
      SetObject(*result, "Limits", limits);
    } else if (!Limits.empty()) {
      RaiseInconsistency(Limits.size());
    }
    AppendUnmodelled(*result, Unmodelled);
    return result;
  }

  std::vector<Memory::SwapablePtr<Dictionary_NumberTreeNode<T>>> Kids;
  std::vector<Entry> Nums;
  std::vector<Number> Limits; // empty, or the least and the greatest key

private:
  // Two numbers (a Reference followed), kept in their written form; anything
  // else is kept as read for writing back.
  void ReadLimits(Document& document, const COS::ConstObjectPtr& limits) {
    using namespace TypedContainerSupport;
    const COS::ConstObjectPtr array = FollowContainer(document, limits, true, false);
    if (array && ArraySize(array) == 2) {
      const COS::ConstObjectPtr least = ResolveNumber(document, ArrayElement(array, 0));
      const COS::ConstObjectPtr greatest = ResolveNumber(document, ArrayElement(array, 1));
      if (least && greatest) {
        Limits.push_back(Number(least->ToDouble()));
        Limits.push_back(Number(greatest->ToDouble()));
        return;
      }
    }
    KeepValue(Unmodelled, "Limits", limits);
  }

  RefusedElements m_refusedKids;
  RefusedElements m_refusedValues; // one per pair of /Nums
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
