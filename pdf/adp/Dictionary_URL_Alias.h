#pragma once
// A URL alias of web capture: the address it stands for. /C (the chain of
// addresses that led to it) is kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class String;

class Dictionary_URL_Alias : public TypedDictionary {
public:
  Dictionary_URL_Alias();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_URL_Alias(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<String> U; // the address
};

typedef Memory::SwapablePtr<Dictionary_URL_Alias> Dictionary_URL_AliasPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
