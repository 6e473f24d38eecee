#pragma once
// A viewport of a page (/VP): a rectangle of the page with its own name and
// measure dictionary (the scale of a map or drawing).
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Measure;
class Name;
class Rectangle;
class String;

class Dictionary_Viewport : public TypedDictionary {
public:
  Dictionary_Viewport();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_Viewport(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Name> Type;                  // normally /Viewport; not checked
  Memory::SwapablePtr<ADP::Rectangle> BBox;             // the area in default user space
  Memory::SwapablePtr<ADP::String> Name;                // descriptive name, kept as bytes
  Memory::SwapablePtr<ADP::Dictionary_Measure> Measure; // scale and units of the area
};

typedef Memory::SwapablePtr<Dictionary_Viewport> Dictionary_ViewportPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
