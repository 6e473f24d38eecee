#pragma once
// The non-template steps shared by the typed containers (Array, Array2,
// FixedArray2, Dictionary, Dictionary2, Dictionary3 and the tree nodes), kept
// out of their headers so that those stay small.
#include "common/Errors.h"
#include "pdf/cos/ObjectPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Document;
class UnmodelledEntries;
namespace Memory {
class SwapablePtrBase;
}

namespace TypedContainerSupport {

// The array (wantArray) or dictionary (else) a container reads: a Reference
// followed once; null after a soft failure (an empty value, a load failure
// or another kind with throwOnError false). Another kind with throwOnError
// raises "MUZ::ERR_PDF_SYNTAX"; a load failure the document's errors.
COS::ConstObjectPtr FollowContainer(Document& document, const COS::ConstObjectPtr& value, bool wantArray,
                                    bool throwOnError);
// Number of elements of an Array object (the object must be an Array).
uint64_t ArraySize(const COS::ConstObjectPtr& array);
// Element i of an Array object (shared, never copied).
COS::ConstObjectPtr ArrayElement(const COS::ConstObjectPtr& array, uint64_t index);
// Number of items of a Dictionary object and the key and value of item i.
uint64_t DictionarySize(const COS::ConstObjectPtr& dictionary);
const std::string& DictionaryKey(const COS::ConstObjectPtr& dictionary, uint64_t index);
COS::ConstObjectPtr DictionaryValue(const COS::ConstObjectPtr& dictionary, uint64_t index);

// A new, empty COS Array with room for count elements; a new empty Dictionary.
COS::ObjectPtr NewArray(size_t count);
COS::ObjectPtr NewDictionary();
// Appends SerializeValue(member) (Null for an empty member) to an Array.
void AppendValue(COS::Object& array, const Memory::SwapablePtrBase& member);
// Appends a value made elsewhere (a key of a tree node, for instance).
void AppendObject(COS::Object& array, const COS::ObjectPtr& value);
// Sets a value under a key of a Dictionary (an empty value erases the key).
void SetObject(COS::Object& dictionary, const std::string& key, const COS::ObjectPtr& value);
// Writes the refused and unmodelled entries after the modelled keys.
void AppendUnmodelled(COS::Object& dictionary, const UnmodelledEntries& unmodelled);
// Keeps an item of a dictionary object as read.
void KeepItem(UnmodelledEntries& unmodelled, const COS::ConstObjectPtr& dictionary, uint64_t index);

// The array under a list key of a tree node (/Kids, /Names, /Nums): null when
// the key is absent; a Reference is followed once (load errors raised; one
// that resolves to nothing "MUZ::ERR_OBJECT_NOT_FOUND"); another kind than an
// Array "MUZ::ERR_PDF_SYNTAX".
COS::ConstObjectPtr TreeListValue(Document& document, const COS::ConstObjectPtr& node, const char* key);
// The value under a key of a dictionary object (null when absent).
COS::ConstObjectPtr DictionaryGet(const COS::ConstObjectPtr& dictionary, const char* key);
// A name tree key: a direct String's bytes, or the stored text of what a
// Reference leads to. "MUZ::ERR_PDF_SYNTAX" for another direct kind.
std::string NameTreeKey(Document& document, const COS::ConstObjectPtr& key, uint64_t index);
// The COS object a number tree key stands for: a direct Number, or the
// Number a Reference leads to. "MUZ::ERR_PDF_SYNTAX" for another direct kind,
// "MUZ::ERR_INCONSISTENCY" for a Reference to another kind.
COS::ConstObjectPtr NumberTreeKey(Document& document, const COS::ConstObjectPtr& key, uint64_t index);
// A Number a value stands for (a Reference followed softly) whose text a
// Number reads without error; null for anything else.
COS::ConstObjectPtr ResolveNumber(Document& document, const COS::ConstObjectPtr& value);
// Keeps every item of a node but the tree keys (/Kids, /Names, /Nums, /Limits).
void KeepUnmodelledOfNode(UnmodelledEntries& unmodelled, const COS::ConstObjectPtr& node);
// Keeps one item as read (a /Limits that could not be used).
void KeepValue(UnmodelledEntries& unmodelled, const char* key, const COS::ConstObjectPtr& value);

// A value pointer of a name-keyed dictionary built from one item. With
// throwOnError false, a value whose typed object fails to build is refused
// like one of a wrong kind (the caller keeps the item as read), so that one
// damaged resource does not cost the whole map; with true the error passes.
template <class T>
T BuildValue(Document& document, const COS::ConstObjectPtr& value, bool checkKind, bool throwOnError) {
  try {
    return T(document, value, checkKind);
  } catch (const KOB::Errors&) {
    if (throwOnError)
      throw;
    return T();
  }
}

// Raise helpers, so that the templates need not include the error headers.
[[noreturn]] void RaiseStructure();                   // "MUZ::ERR_PDF_STRUCTURE"
[[noreturn]] void RaiseSyntax(uint64_t index);        // "MUZ::ERR_PDF_SYNTAX"
[[noreturn]] void RaiseInconsistency(uint64_t index); // "MUZ::ERR_INCONSISTENCY"
[[noreturn]] void RaiseNotFound(uint64_t index);      // "MUZ::ERR_OBJECT_NOT_FOUND"

} // namespace TypedContainerSupport
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
