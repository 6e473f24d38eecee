#pragma once
// A PDF dictionary whose keys are free names chosen by the document (named
// resources, appearance states) and whose values are typed values of one
// class, held in a map ordered by key bytes. References are bound unread.
//
// An item whose value the class does not take (a wrong kind, null, or with
// strict false a value whose typed object fails to build) has no map
// entry; it is kept as read in Unmodelled and written back after the map, so
// that reading and writing a dictionary nobody edited loses nothing.
//
// Like every typed object, containers are read, changed and written under the
// document lock: reading binds records and may read objects of the document.
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <map>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

// T is a Memory::SwapablePtr of the value class.
template <class T> class Dictionary : public DictionaryBase {
public:
  Dictionary() {}
  // "MUZ::ERR_PDF_SYNTAX" unless object is a direct Dictionary. Errors of
  // building a direct value pass through.
  Dictionary(Document& document, const COS::ConstObjectPtr& object) : DictionaryBase(document, object) {
    Fill(document, object, true);
  }

  // Adds the items of a dictionary value (a Reference followed once); a later
  // item with a key already in the map replaces it. A value of another kind
  // (a stream too): "MUZ::ERR_PDF_SYNTAX" with strict, else false with
  // the map unchanged.
  bool Fill(Document& document, COS::ConstObjectPtr value, bool strict) {
    const COS::ConstObjectPtr dictionary = TypedContainerSupport::FollowContainer(document, value, false, strict);
    if (!dictionary)
      return false;
    const uint64_t count = TypedContainerSupport::DictionarySize(dictionary);
    for (uint64_t i = 0; i < count; ++i) {
      T pointer = TypedContainerSupport::BuildValue<T>(document, TypedContainerSupport::DictionaryValue(dictionary, i),
                                                       false, strict);
      const std::string& key = TypedContainerSupport::DictionaryKey(dictionary, i);
      if (pointer.IsEmpty()) {
        TypedContainerSupport::KeepItem(Unmodelled, dictionary, i);
        continue;
      }
      Unmodelled.Forget(key);
      items[key] = std::move(pointer);
    }
    return true;
  }

  // Keys in byte order, then the refused items as read.
  COS::ObjectPtr SaveSerialize() const override {
    COS::ObjectPtr result = TypedContainerSupport::NewDictionary();
    for (const auto& entry : items)
      SetDictionaryValue(*result, entry.first, entry.second);
    TypedContainerSupport::AppendUnmodelled(*result, Unmodelled);
    return result;
  }

  std::map<std::string, T> items;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
