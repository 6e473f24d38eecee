#pragma once
// The separation dictionary of a page that is one colorant separation of a
// document page (/SeparationInfo): the pages of all separations of that page,
// the colorant of this one and its colour space. /DeviceColorant is a name or
// a string: one member per form.
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ColorSpace;
class Dictionary_Page;
class Name;
class String;

class Dictionary_Separation : public TypedDictionary {
public:
  Dictionary_Separation();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_Separation(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Array<Memory::SwapablePtr<ADP::Dictionary_Page>>>
      Pages;                                             // the pages of all separations of the same page
  Memory::SwapablePtr<ADP::Name> DeviceColorantName;     // the colorant as a name
  Memory::SwapablePtr<ADP::String> DeviceColorantString; // the colorant as a string
  Memory::SwapablePtr<ADP::ColorSpace> ColorSpace;       // the Separation or DeviceN space of the colorant
};

typedef Memory::SwapablePtr<Dictionary_Separation> Dictionary_SeparationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
