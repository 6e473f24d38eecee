#pragma once
// The portable collection of a document (catalog /Collection): its schema,
// the initial document, the initial view and the sort order. The classes of
// the collection carry it from reading to writing; nothing compares a value,
// and /Type is an ordinary member (any name, written when read or set).
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ByteString;
class Dictionary_CollectionSchema;
class Dictionary_CollectionSort;
class Name;

class Dictionary_Collection : public TypedDictionary {
public:
  Dictionary_Collection();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_Collection(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Collection() override;

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;
  Memory::SwapablePtr<Dictionary_CollectionSchema> Schema;
  Memory::SwapablePtr<ByteString> D; // the name of the initial document among the embedded files
  Memory::SwapablePtr<Name> View;    // the initial view (the format defines D, T and H)
  Memory::SwapablePtr<Dictionary_CollectionSort> Sort;
};

typedef Memory::SwapablePtr<Dictionary_Collection> Dictionary_CollectionPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
