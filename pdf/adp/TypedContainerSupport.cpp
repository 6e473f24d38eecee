/*
 * Gives the typed container templates their access to COS arrays and dictionaries, so that the
 * templates need not touch COS::Object themselves. On reading, FollowContainer or TreeListValue
 * first proves the kind of the object, and the element and item accessors then index it without
 * testing again. On writing, NewArray or NewDictionary makes the result, the append and set
 * functions fill it, and entries no member models go in through AppendUnmodelled. The functions
 * share no state: what has to be remembered is handed to the caller's UnmodelledEntries.
 */
#include "pdf/adp/TypedContainerSupport.h"

#include "pdf/Raise.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/UnmodelledEntries.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/NumberText.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace TypedContainerSupport {

COS::ConstObjectPtr FollowContainer(Document& document, const COS::ConstObjectPtr& value, bool wantArray,
                                    bool throwOnError) {
  // An empty value gives null even with throwOnError true, so callers must test the result in both
  // modes.
  if (!value)
    return nullptr;
  // Containers never need stream data: a stream is of the wrong kind anyway.
  COS::ConstObjectPtr followed = ResolveCOSObjectUndecoded(document, value, throwOnError);
  // A value that resolves to nothing is also a soft null here, whereas TreeListValue raises
  // ERR_OBJECT_NOT_FOUND for it.
  if (!followed)
    return nullptr;
  const COS::Object::Type wanted = wantArray ? COS::Object::Type::Array : COS::Object::Type::Dictionary;
  if (followed->type != wanted) {
    if (throwOnError)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return nullptr;
  }
  return followed;
}

uint64_t ArraySize(const COS::ConstObjectPtr& array) { return array->array.Size(); }

COS::ConstObjectPtr ArrayElement(const COS::ConstObjectPtr& array, uint64_t index) { return array->array.Get(index); }

uint64_t DictionarySize(const COS::ConstObjectPtr& dictionary) { return dictionary->dictionary.Size(); }

// The reference points into the dictionary's own item, so it must not outlive the dictionary
// object or a change to it; index must be below DictionarySize.
const std::string& DictionaryKey(const COS::ConstObjectPtr& dictionary, uint64_t index) {
  return dictionary->dictionary[index].key;
}

COS::ConstObjectPtr DictionaryValue(const COS::ConstObjectPtr& dictionary, uint64_t index) {
  return dictionary->dictionary[index].value;
}

COS::ObjectPtr NewArray(size_t count) {
  COS::ObjectPtr array = std::make_shared<COS::Object>();
  array->MakeArray();
  array->array.Reserve(count);
  return array;
}

COS::ObjectPtr NewDictionary() {
  COS::ObjectPtr dictionary = std::make_shared<COS::Object>();
  dictionary->MakeDictionary();
  return dictionary;
}

// An empty member still takes a slot, so the elements after it keep their index.
void AppendValue(COS::Object& array, const Memory::SwapablePtrBase& member) {
  array.array.PushBack(SerializeValue(member));
}

void AppendObject(COS::Object& array, const COS::ObjectPtr& value) { array.array.PushBack(value); }

void SetObject(COS::Object& dictionary, const std::string& key, const COS::ObjectPtr& value) {
  dictionary.dictionary.Set(key, value);
}

void AppendUnmodelled(COS::Object& dictionary, const UnmodelledEntries& unmodelled) {
  unmodelled.AppendTo(dictionary.dictionary);
}

void KeepItem(UnmodelledEntries& unmodelled, const COS::ConstObjectPtr& dictionary, uint64_t index) {
  const COS::DicItem& item = dictionary->dictionary[index];
  // An item without a value is dropped; otherwise the entry gets a COS::Object of its own instead
  // of sharing the source dictionary's pointer.
  if (item.value)
    unmodelled.Keep(item.key, std::make_shared<COS::Object>(*item.value));
}

COS::ConstObjectPtr TreeListValue(Document& document, const COS::ConstObjectPtr& node, const char* key) {
  COS::ConstObjectPtr value = node->dictionary.Get(key);
  if (!value)
    return nullptr;
  if (value->type == COS::Object::Type::Reference) {
    value = ResolveCOSObjectUndecoded(document, value, true);
    if (!value)
      MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  }
  if (value->type != COS::Object::Type::Array)
    MUZ_THROW(ERR_PDF_SYNTAX);
  return value;
}

COS::ConstObjectPtr DictionaryGet(const COS::ConstObjectPtr& dictionary, const char* key) {
  return dictionary->dictionary.Get(key);
}

// Only a direct key has its kind tested. A Reference to a Number whose text is 12 yields the key
// "12", while the same Number written directly raises ERR_PDF_SYNTAX. The key pointer must not be
// null.
std::string NameTreeKey(Document& document, const COS::ConstObjectPtr& key, uint64_t index) {
  (void)index;
  if (key->type == COS::Object::Type::Reference) {
    COS::ConstObjectPtr resolved = ResolveCOSObjectUndecoded(document, key, true);
    if (!resolved)
      MUZ_THROW(ERR_OBJECT_NOT_FOUND);
    return resolved->text;
  }
  if (key->type != COS::Object::Type::String)
    MUZ_THROW(ERR_PDF_SYNTAX);
  return key->text;
}

// Returns the object rather than a converted value, so turning its text into a number, and any
// failure of that, is left to the caller.
COS::ConstObjectPtr NumberTreeKey(Document& document, const COS::ConstObjectPtr& key, uint64_t index) {
  (void)index;
  if (key->type == COS::Object::Type::Reference) {
    COS::ConstObjectPtr resolved = ResolveCOSObjectUndecoded(document, key, true);
    if (!resolved)
      MUZ_THROW(ERR_OBJECT_NOT_FOUND);
    // The key's object was found but is no number: the conversion of its
    // value fails, not the syntax of the array.
    if (resolved->type != COS::Object::Type::Number)
      MUZ_THROW(ERR_INCONSISTENCY);
    return resolved;
  }
  if (key->type != COS::Object::Type::Number)
    MUZ_THROW(ERR_PDF_SYNTAX);
  return key;
}

COS::ConstObjectPtr ResolveNumber(Document& document, const COS::ConstObjectPtr& value) {
  COS::ConstObjectPtr number = ResolveCOSObjectUndecoded(document, value, false);
  if (!number || number->type != COS::Object::Type::Number)
    return nullptr;
  // The Number class reads a text with a point as a real, any other as an
  // integer: both must convert.
  if (number->text.find('.') != std::string::npos) {
    // The parsed value is discarded, as only the success of the parse counts: "1.5" is tried as a
    // real, "12" as an integer, and the caller gets the Number object itself.
    double real = 0.0;
    return COS::ParseRealText(number->text, real) == COS::NumberTextResult::Ok ? number : nullptr;
  }
  int64_t integer = 0;
  return COS::ParseIntegerText(number->text, integer) == COS::NumberTextResult::Ok ? number : nullptr;
}

// One list serves both kinds of tree, so a /Nums found in a name tree node is left out too.
// /Limits is left out even when unusable; KeepValue is there to put it back.
void KeepUnmodelledOfNode(UnmodelledEntries& unmodelled, const COS::ConstObjectPtr& node) {
  unmodelled.KeepAllBut(node->dictionary, {"Kids", "Names", "Nums", "Limits"});
}

void KeepValue(UnmodelledEntries& unmodelled, const char* key, const COS::ConstObjectPtr& value) {
  if (value)
    unmodelled.Keep(key, std::make_shared<COS::Object>(*value));
}

void RaiseStructure() { MUZ_THROW(ERR_PDF_STRUCTURE); }
// The index is accepted for the caller's convenience but does not reach the error; the same holds
// for the two functions below.
void RaiseSyntax(uint64_t) { MUZ_THROW(ERR_PDF_SYNTAX); }
void RaiseInconsistency(uint64_t) { MUZ_THROW(ERR_INCONSISTENCY); }
void RaiseNotFound(uint64_t) { MUZ_THROW(ERR_OBJECT_NOT_FOUND); }

} // namespace TypedContainerSupport
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
