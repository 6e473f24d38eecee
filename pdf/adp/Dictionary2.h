#pragma once
// A name-keyed dictionary whose values are each of one of two typed classes
// (a destination array or a destination dictionary). A value goes to the
// first class when that takes it (a Reference is read to test its kind),
// else to the second, whose References are bound unread and untested.
// Values neither takes are kept as read in Unmodelled (see Dictionary.h).
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <map>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

template <class T1, class T2> class Dictionary2 : public DictionaryBase {
public:
  Dictionary2() {}
  // "MUZ::ERR_PDF_SYNTAX" unless object is a direct Dictionary.
  Dictionary2(Document& document, const COS::ConstObjectPtr& object) : DictionaryBase(document, object) {
    Fill(document, object, true);
  }

  // Adds the items of a dictionary value (a Reference followed once). Another
  // kind: "MUZ::ERR_PDF_SYNTAX" with strict, else false. With
  // strict false a value whose typed object fails to build counts as
  // refused by its class.
  bool Fill(Document& document, COS::ConstObjectPtr value, bool strict) {
    const COS::ConstObjectPtr dictionary = TypedContainerSupport::FollowContainer(document, value, false, strict);
    if (!dictionary)
      return false;
    const uint64_t count = TypedContainerSupport::DictionarySize(dictionary);
    for (uint64_t i = 0; i < count; ++i) {
      const COS::ConstObjectPtr item = TypedContainerSupport::DictionaryValue(dictionary, i);
      const std::string& key = TypedContainerSupport::DictionaryKey(dictionary, i);
      T1 first = TypedContainerSupport::BuildValue<T1>(document, item, true, strict);
      if (!first.IsEmpty()) {
        Unmodelled.Forget(key);
        items1[key] = std::move(first);
        continue;
      }
      T2 second = TypedContainerSupport::BuildValue<T2>(document, item, false, strict);
      if (!second.IsEmpty()) {
        Unmodelled.Forget(key);
        items2[key] = std::move(second);
        continue;
      }
      TypedContainerSupport::KeepItem(Unmodelled, dictionary, i);
    }
    return true;
  }

  // The first map in key order, then the second (a key in both is written
  // once, where the first map put it, with the second map's value), then the
  // refused items.
  COS::ObjectPtr SaveSerialize() const override {
    COS::ObjectPtr result = TypedContainerSupport::NewDictionary();
    for (const auto& entry : items1)
      SetDictionaryValue(*result, entry.first, entry.second);
    for (const auto& entry : items2)
      SetDictionaryValue(*result, entry.first, entry.second);
    TypedContainerSupport::AppendUnmodelled(*result, Unmodelled);
    return result;
  }

  std::map<std::string, T1> items1;
  std::map<std::string, T2> items2;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
