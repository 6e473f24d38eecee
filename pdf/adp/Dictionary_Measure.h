#pragma once
// A measure dictionary (/Measure of annotations and viewports). Its two
// names are members; /Type is read and written like any member, never
// compared with an expected name. The number formats and scales it carries
// are kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name;

class Dictionary_Measure : public TypedDictionary {
public:
  Dictionary_Measure();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_Measure(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;
  Memory::SwapablePtr<Name> Subtype; // the kind of measure (RL, GEO)
};

typedef Memory::SwapablePtr<Dictionary_Measure> Dictionary_MeasurePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
