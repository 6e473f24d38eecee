#pragma once
// A marked-content reference of a structure element (an entry of /K): the
// page, the content stream when not the page's, and the marked-content
// identifier.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Page;
class Integer;
class Name;
class Stream;

class Dictionary_MarkedContentReference : public TypedDictionary {
public:
  Dictionary_MarkedContentReference();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_MarkedContentReference(Document& document, const COS::ConstObjectPtr& object);

  // Any dictionary: /Type is not tested.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;          // any name, kept as read
  Memory::SwapablePtr<Dictionary_Page> Pg; // the page
  Memory::SwapablePtr<Stream> Stm;         // the content stream, when not the page's
  Memory::SwapablePtr<Integer> MCID;       // the marked-content identifier
};

typedef Memory::SwapablePtr<Dictionary_MarkedContentReference> Dictionary_MarkedContentReferencePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
