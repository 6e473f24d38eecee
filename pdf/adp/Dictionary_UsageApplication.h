#pragma once
// One usage application of an optional-content configuration (an entry of
// its /AS): the event it applies to. /OCGs and /Category are kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name;

class Dictionary_UsageApplication : public TypedDictionary {
public:
  Dictionary_UsageApplication();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_UsageApplication(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Event; // View, Print, Export or any other name, kept as read
};

typedef Memory::SwapablePtr<Dictionary_UsageApplication> Dictionary_UsageApplicationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
