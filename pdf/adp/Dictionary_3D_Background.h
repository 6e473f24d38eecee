#pragma once
// The background of a 3D view (/BG): colour space, colour and extent.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class ColorSpace;
class Name;
class Stub;

class Dictionary_3D_Background : public TypedDictionary {
public:
  Dictionary_3D_Background();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_3D_Background(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;     // any name, kept as read
  Memory::SwapablePtr<Name> Subtype;  // any name, kept as read
  Memory::SwapablePtr<ColorSpace> CS; // colour space
  Memory::SwapablePtr<Stub> C;        // the colour, kept as read
  Memory::SwapablePtr<Boolean> EA;    // covers the entire annotation
};

typedef Memory::SwapablePtr<Dictionary_3D_Background> Dictionary_3D_BackgroundPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
