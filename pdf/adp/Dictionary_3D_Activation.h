#pragma once
// When a 3D annotation's artwork is activated and deactivated, and what the
// viewer shows (/3DA of a 3D annotation). Names are kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Name;

class Dictionary_3D_Activation : public TypedDictionary {
public:
  Dictionary_3D_Activation();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_3D_Activation(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> A;     // when the artwork is activated
  Memory::SwapablePtr<Name> AIS;   // instance state on activation
  Memory::SwapablePtr<Name> D;     // when the artwork is deactivated
  Memory::SwapablePtr<Name> DIS;   // instance state on deactivation
  Memory::SwapablePtr<Boolean> TB; // show the toolbar
  Memory::SwapablePtr<Boolean> NP; // show the navigation panel
};

typedef Memory::SwapablePtr<Dictionary_3D_Activation> Dictionary_3D_ActivationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
