#pragma once
// The camera projection of a 3D view (/P). Names are kept as read, numbers
// are not range-checked.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name;
class Number;

class Dictionary_Projection : public TypedDictionary {
public:
  Dictionary_Projection();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_Projection(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Subtype;     // orthographic or perspective
  Memory::SwapablePtr<Name> CS;          // clipping style
  Memory::SwapablePtr<Number> F;         // far clipping distance
  Memory::SwapablePtr<Number> N;         // near clipping distance
  Memory::SwapablePtr<Number> FOV;       // field of view, degrees
  Memory::SwapablePtr<Number> PS_Number; // projection scaling as a number
  Memory::SwapablePtr<Name> PS_Name;     // projection scaling as a name
  Memory::SwapablePtr<Number> OS;        // orthographic scale factor
  Memory::SwapablePtr<Name> OB;          // orthographic binding
};

typedef Memory::SwapablePtr<Dictionary_Projection> Dictionary_ProjectionPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
