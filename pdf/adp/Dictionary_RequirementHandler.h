#pragma once
// A requirement handler: a handler kind and the script that checks the
// requirement. Held as read; never run.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name;
class TextString;

class Dictionary_RequirementHandler : public TypedDictionary {
public:
  Dictionary_RequirementHandler();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary.
  Dictionary_RequirementHandler(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_RequirementHandler() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type; // as read, not compared
  Memory::SwapablePtr<Name> S;    // handler kind, as read
  Memory::SwapablePtr<TextString> Script;
};

typedef Memory::SwapablePtr<Dictionary_RequirementHandler> Dictionary_RequirementHandlerPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
