#pragma once
// The guideline style of one boundary box. /C (colour) and /D (dash array)
// have no member and are kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name;
class Number;

class Dictionary_BoxStyle : public TypedDictionary {
public:
  Dictionary_BoxStyle();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_BoxStyle(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Number> W; // guideline width
  Memory::SwapablePtr<Name> S;   // guideline style
};

typedef Memory::SwapablePtr<Dictionary_BoxStyle> Dictionary_BoxStylePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
