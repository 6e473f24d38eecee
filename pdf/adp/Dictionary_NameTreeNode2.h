#pragma once
// A name tree node whose values are each of one of two typed classes (the
// named destinations: a destination array or a destination dictionary). As
// Dictionary_NameTreeNode, except that each value is tested against both
// classes (a Reference is read for the test). A value both take raises
// "MUZ::ERR_INCONSISTENCY"; one neither takes (another kind, a reference that
// does not resolve) is kept as read in its place with both values empty, so
// that one damaged entry does not cost the whole tree.
#include "pdf/adp/ArrayAccessors.h"
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/RefusedElements.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

template <class T1, class T2> class Dictionary_NameTreeNode2 : public DictionaryBase {
public:
  struct Item {
    std::string Key;
    T1 Value1; // at most one of the two is set after reading (none: kept as read)
    T2 Value2;
  };

  Dictionary_NameTreeNode2() {}
  Dictionary_NameTreeNode2(Document& document, const COS::ConstObjectPtr& object) : DictionaryBase(document, object) {
    using namespace TypedContainerSupport;
    if (const COS::ConstObjectPtr kids = TreeListValue(document, object, "Kids")) {
      const uint64_t count = ArraySize(kids);
      Kids.reserve(count);
      for (uint64_t i = 0; i < count; ++i) {
        const COS::ConstObjectPtr kid = ArrayElement(kids, i);
        Kids.push_back(Memory::SwapablePtr<Dictionary_NameTreeNode2<T1, T2>>(document, kid, false));
        m_refusedKids.Note(kid, !Kids.back().IsEmpty());
      }
    }
    if (const COS::ConstObjectPtr names = TreeListValue(document, object, "Names")) {
      const uint64_t count = ArraySize(names);
      if (count % 2 != 0)
        RaiseSyntax(count);
      Names.reserve(count / 2);
      for (uint64_t i = 0; i < count; i += 2) {
        Names.push_back(Item());
        Item& entry = Names.back();
        entry.Key = NameTreeKey(document, ArrayElement(names, i), i);
        const COS::ConstObjectPtr value = ArrayElement(names, i + 1);
        entry.Value1 = BuildValue<T1>(document, value, true, false);
        entry.Value2 = BuildValue<T2>(document, value, true, false);
        if (!entry.Value1.IsEmpty() && !entry.Value2.IsEmpty())
          RaiseInconsistency(i + 1);
        m_refusedValues.Note(value, !entry.Value1.IsEmpty() || !entry.Value2.IsEmpty());
      }
    }
    if (const COS::ConstObjectPtr limits = DictionaryGet(object, "Limits")) {
      if (!GetArrayOfString(document, limits, Limits, false) || Limits.size() != 2) {
        Limits.clear();
        KeepValue(Unmodelled, "Limits", limits);
      }
    }
    KeepUnmodelledOfNode(Unmodelled, object);
  }

  // As Dictionary_NameTreeNode: an entry the program left without a value
  // raises "MUZ::ERR_INCONSISTENCY"; one refused while reading is written as
  // read.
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
    if (!Names.empty()) {
      COS::ObjectPtr names = NewArray(Names.size() * 2);
      for (size_t i = 0; i < Names.size(); ++i) {
        const Item& entry = Names[i];
        AppendObject(*names, MakeCOSString(entry.Key));
        if (!entry.Value1.IsEmpty())
          AppendValue(*names, entry.Value1);
        else if (!entry.Value2.IsEmpty())
          AppendValue(*names, entry.Value2);
        else if (!m_refusedValues.AppendIfRefused(*names, i, Names.size()))
          RaiseInconsistency(i);
      }
      SetObject(*result, "Names", names);
    }
    if (Limits.size() == 2)
      SetObject(*result, "Limits", MakeCOSStringArray(Limits));
    else if (!Limits.empty())
      RaiseInconsistency(Limits.size());
    AppendUnmodelled(*result, Unmodelled);
    return result;
  }

  std::vector<Memory::SwapablePtr<Dictionary_NameTreeNode2<T1, T2>>> Kids;
  std::vector<Item> Names;
  std::vector<std::string> Limits;

private:
  RefusedElements m_refusedKids;
  RefusedElements m_refusedValues; // by entry
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
