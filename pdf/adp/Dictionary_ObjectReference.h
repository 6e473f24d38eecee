#pragma once
// An object reference of a structure element (an entry of /K): its type name
// and the page of the object it names. The other keys (/Obj among them) are
// not modelled and are kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Page;
class Name;

class Dictionary_ObjectReference : public TypedDictionary {
public:
  Dictionary_ObjectReference();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_ObjectReference(Document& document, const COS::ConstObjectPtr& object);

  // Any dictionary: /Type is not tested.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;          // any name, kept as read
  Memory::SwapablePtr<Dictionary_Page> Pg; // the page
};

typedef Memory::SwapablePtr<Dictionary_ObjectReference> Dictionary_ObjectReferencePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
