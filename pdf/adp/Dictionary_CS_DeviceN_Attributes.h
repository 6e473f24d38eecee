#pragma once
// The attributes dictionary of a DeviceN colour space: subtype, colorants,
// process colour space and mixing hints. Nothing here is checked: the values
// are carried from reading to writing so that a saved document keeps them,
// and entries of other keys are written back as read.
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ColorSpace;
class Dictionary_CS_DeviceN_MixingHints;
class Dictionary_CS_DeviceN_Process;
class Name;

class Dictionary_CS_DeviceN_Attributes : public TypedDictionary {
public:
  Dictionary_CS_DeviceN_Attributes();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary.
  Dictionary_CS_DeviceN_Attributes(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // Any name is held as read (DeviceN and NChannel are the ones PDF defines);
  // an absent key stays absent rather than taking the PDF default.
  Memory::SwapablePtr<Name> Subtype;
  // Colour space of each colorant, by colorant name.
  Memory::SwapablePtr<Dictionary<Memory::SwapablePtr<ColorSpace>>> Colorants;
  Memory::SwapablePtr<Dictionary_CS_DeviceN_Process> Process;
  Memory::SwapablePtr<Dictionary_CS_DeviceN_MixingHints> MixingHints;
};

typedef Memory::SwapablePtr<Dictionary_CS_DeviceN_Attributes> Dictionary_CS_DeviceN_AttributesPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
