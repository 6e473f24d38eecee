#pragma once
// A name-keyed dictionary whose values are each of one of three typed classes
// (image, PostScript or form XObjects; optional content groups, memberships or
// anything else). A value goes to the first class that takes it, the first two
// tested (a Reference is read for the test), the third taking References
// unread and untested. Values none takes are kept as read in Unmodelled.
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <map>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

template <class T1, class T2, class T3> class Dictionary3 : public DictionaryBase {
public:
  Dictionary3() {}
  // "MUZ::ERR_PDF_SYNTAX" unless object is a direct Dictionary.
  Dictionary3(Document& document, const COS::ConstObjectPtr& object) : DictionaryBase(document, object) {
    Fill(document, object, true);
  }

  // As Dictionary2::Fill with three classes; the resource dictionary reads
  // its /XObject and /Properties entries this way with throwOnError false.
  bool Fill(Document& document, COS::ConstObjectPtr value, bool throwOnError) {
    const COS::ConstObjectPtr dictionary = TypedContainerSupport::FollowContainer(document, value, false, throwOnError);
    if (!dictionary)
      return false;
    const uint64_t count = TypedContainerSupport::DictionarySize(dictionary);
    for (uint64_t i = 0; i < count; ++i) {
      const COS::ConstObjectPtr item = TypedContainerSupport::DictionaryValue(dictionary, i);
      const std::string& key = TypedContainerSupport::DictionaryKey(dictionary, i);
      if (Store(items1, key, TypedContainerSupport::BuildValue<T1>(document, item, true, throwOnError)) ||
          Store(items2, key, TypedContainerSupport::BuildValue<T2>(document, item, true, throwOnError)) ||
          Store(items3, key, TypedContainerSupport::BuildValue<T3>(document, item, false, throwOnError)))
        continue;
      TypedContainerSupport::KeepItem(Unmodelled, dictionary, i);
    }
    return true;
  }

  COS::ObjectPtr SaveSerialize() const override {
    COS::ObjectPtr result = TypedContainerSupport::NewDictionary();
    for (const auto& entry : items1)
      SetDictionaryValue(*result, entry.first, entry.second);
    for (const auto& entry : items2)
      SetDictionaryValue(*result, entry.first, entry.second);
    for (const auto& entry : items3)
      SetDictionaryValue(*result, entry.first, entry.second);
    TypedContainerSupport::AppendUnmodelled(*result, Unmodelled);
    return result;
  }

  std::map<std::string, T1> items1;
  std::map<std::string, T2> items2;
  std::map<std::string, T3> items3;

private:
  template <class Map, class T> bool Store(Map& map, const std::string& key, T&& pointer) {
    if (pointer.IsEmpty())
      return false;
    Unmodelled.Forget(key);
    map[key] = std::move(pointer);
    return true;
  }
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
