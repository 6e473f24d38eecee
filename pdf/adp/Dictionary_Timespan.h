#pragma once
// A timespan dictionary: a number of seconds. /S, the unit, is always the
// name /S: it is tested on reading and written, never held.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Number;

class Dictionary_Timespan : public TypedDictionary {
public:
  Dictionary_Timespan();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or
  // /Timespan, whose /S is the name /S and which has /V;
  // "MUZ::ERR_PDF_OBJECT_DAMAGED" without /S.
  Dictionary_Timespan(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Timespan() override;

  // For typed pointers: /Type absent or /Timespan, and /S the name /S.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // /Type /Timespan, /S /S, then /V. "MUZ::ERR_INCONSISTENCY" when there is
  // no /V to write.
  COS::ObjectPtr SaveSerialize() const override;

  Memory::SwapablePtr<Number> V; // seconds
};

typedef Memory::SwapablePtr<Dictionary_Timespan> Dictionary_TimespanPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
