#pragma once
// One node of a name tree whose values are of one typed class: its children
// (/Kids), its own entries (/Names) and its key range (/Limits), exactly as
// the dictionary gives them; nothing is sorted or checked against the limits.
// Children and values given as References are bound unread. Walks over a
// whole tree go through WalkTree (TreeWalk.h), which stops cycles and bounds
// the depth.
//
// Reading raises "MUZ::ERR_PDF_SYNTAX" for a /Kids or /Names that is not an
// array, an odd /Names, or a direct key that is not a string; a /Limits that
// is not two strings is kept as read and written back unchanged. A child or a
// value the classes do not take (or whose typed object fails to build) is
// kept as read in its place, so that whatever was read can be written; the
// entry's Value is then empty. Entries the node does not model are kept and
// written after its keys.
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

// T is a Memory::SwapablePtr of the value class.
template <class T> class Dictionary_NameTreeNode : public DictionaryBase {
public:
  struct Entry {
    std::string Key; // the bytes of the PDF string
    T Value;         // empty when the value was of a kind the class does not take
  };

  Dictionary_NameTreeNode() {}
  Dictionary_NameTreeNode(Document& document, const COS::ConstObjectPtr& object) : DictionaryBase(document, object) {
    using namespace TypedContainerSupport;
    if (const COS::ConstObjectPtr kids = TreeListValue(document, object, "Kids")) {
      const uint64_t count = ArraySize(kids);
      Kids.reserve(count);
      for (uint64_t i = 0; i < count; ++i) {
        const COS::ConstObjectPtr kid = ArrayElement(kids, i);
        Kids.push_back(Memory::SwapablePtr<Dictionary_NameTreeNode<T>>(document, kid, false));
        m_refusedKids.Note(kid, !Kids.back().IsEmpty());
      }
    }
    if (const COS::ConstObjectPtr names = TreeListValue(document, object, "Names")) {
      const uint64_t count = ArraySize(names);
      if (count % 2 != 0)
        RaiseSyntax(count);
      Names.reserve(count / 2);
      for (uint64_t i = 0; i < count; i += 2) {
        Names.push_back(Entry());
        Names.back().Key = NameTreeKey(document, ArrayElement(names, i), i);
        const COS::ConstObjectPtr value = ArrayElement(names, i + 1);
        Names.back().Value = BuildValue<T>(document, value, false, false);
        m_refusedValues.Note(value, !Names.back().Value.IsEmpty());
      }
    }
    if (const COS::ConstObjectPtr limits = DictionaryGet(object, "Limits")) {
      // An unusable range only costs the walk a shortcut: keep it as read.
      if (!GetArrayOfString(document, limits, Limits, false) || Limits.size() != 2) {
        Limits.clear();
        KeepValue(Unmodelled, "Limits", limits);
      }
    }
    KeepUnmodelledOfNode(Unmodelled, object);
  }

  // Keys in the order Kids, Names, Limits, then the unmodelled entries.
  // "MUZ::ERR_INCONSISTENCY" for an entry the program left without a value
  // (one refused while reading is written as read) or a limits member of
  // another count than 0 or 2.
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
        AppendObject(*names, MakeCOSString(Names[i].Key));
        if (!Names[i].Value.IsEmpty())
          AppendValue(*names, Names[i].Value);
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

  std::vector<Memory::SwapablePtr<Dictionary_NameTreeNode<T>>> Kids;
  std::vector<Entry> Names;
  std::vector<std::string> Limits; // empty, or the least and the greatest key

private:
  RefusedElements m_refusedKids;
  RefusedElements m_refusedValues; // by entry
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
