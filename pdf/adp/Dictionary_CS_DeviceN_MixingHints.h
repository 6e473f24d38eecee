#pragma once
// The /MixingHints entry of DeviceN attributes: solidity of each colorant,
// the order in which colorants are printed and the dot gain function of each.
// Every entry of a map is an entry under its key like any other (the /Default
// entry included).
#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Function;
class Name;
class Number;

class Dictionary_CS_DeviceN_MixingHints : public TypedDictionary {
public:
  Dictionary_CS_DeviceN_MixingHints();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary.
  Dictionary_CS_DeviceN_MixingHints(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Dictionary<Memory::SwapablePtr<Number>>> Solidities; // by colorant name
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Name>>> PrintingOrder;     // colorant names, first printed first
  Memory::SwapablePtr<Dictionary<Memory::SwapablePtr<Function>>> DotGain;  // by colorant name
};

typedef Memory::SwapablePtr<Dictionary_CS_DeviceN_MixingHints> Dictionary_CS_DeviceN_MixingHintsPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
