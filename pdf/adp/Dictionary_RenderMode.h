#pragma once
// The render mode of a 3D view (/RM). /AC and an array /FC have no member and
// are kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name;
class Number;

class Dictionary_RenderMode : public TypedDictionary {
public:
  Dictionary_RenderMode();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_RenderMode(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;    // any name, kept as read
  Memory::SwapablePtr<Name> Subtype; // render mode name
  Memory::SwapablePtr<Name> FC;      // face colour in its name form
  Memory::SwapablePtr<Number> O;     // opacity
  Memory::SwapablePtr<Number> CV;    // crease value, degrees
};

typedef Memory::SwapablePtr<Dictionary_RenderMode> Dictionary_RenderModePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
