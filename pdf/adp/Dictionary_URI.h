#pragma once
// The URI dictionary of the catalog (/URI): the base against which relative
// URIs of link actions are resolved. Kept and written back; never opened here.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class String;

class Dictionary_URI : public TypedDictionary {
public:
  Dictionary_URI();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_URI(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::String> Base; // base URI
};

typedef Memory::SwapablePtr<Dictionary_URI> Dictionary_URIPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
