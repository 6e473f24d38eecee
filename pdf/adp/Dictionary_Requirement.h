#pragma once
// One requirement a reader must meet to process the document (an element of
// the catalog's /Requirements) and the handlers that can tell whether it is
// met. Held as read: nothing evaluates a requirement or runs a handler.
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_RequirementHandler;
class Name;

class Dictionary_Requirement : public TypedDictionary {
public:
  Dictionary_Requirement();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary.
  Dictionary_Requirement(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Requirement() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type; // as read, not compared
  Memory::SwapablePtr<Name> S;    // the requirement, as read
  // The handlers; only an array is taken (a single handler dictionary is kept as read).
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Dictionary_RequirementHandler>>> RH;
};

typedef Memory::SwapablePtr<Dictionary_Requirement> Dictionary_RequirementPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
