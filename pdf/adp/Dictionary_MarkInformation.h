#pragma once
// A mark information dictionary (catalog /MarkInfo): whether the document
// is tagged, uses user properties, or contains suspect tags. Absent flags
// stay empty.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;

class Dictionary_MarkInformation : public TypedDictionary {
public:
  Dictionary_MarkInformation();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_MarkInformation(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Boolean> Marked;
  Memory::SwapablePtr<Boolean> UserProperties;
  Memory::SwapablePtr<Boolean> Suspects;
};

typedef Memory::SwapablePtr<Dictionary_MarkInformation> Dictionary_MarkInformationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
