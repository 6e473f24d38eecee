#pragma once
// A named destination given as a dictionary whose /D holds the explicit
// destination (the value form of /Dests entries and of the destination name
// tree besides the bare array).
#include "pdf/adp/Destination.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Destination : public TypedDictionary {
public:
  Dictionary_Destination();
  // "MUZ::ERR_WRONG_PARAM" for an empty object, "MUZ::ERR_PDF_SYNTAX" unless a
  // Dictionary. A direct /D array that is not a destination is kept as read.
  Dictionary_Destination(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Destination> D; // the explicit destination
};

typedef Memory::SwapablePtr<Dictionary_Destination> Dictionary_DestinationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
