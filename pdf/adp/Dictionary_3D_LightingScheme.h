#pragma once
// The lighting scheme of a 3D view (/LS), named by its subtype.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name;

class Dictionary_3D_LightingScheme : public TypedDictionary {
public:
  Dictionary_3D_LightingScheme();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_3D_LightingScheme(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;    // any name, kept as read
  Memory::SwapablePtr<Name> Subtype; // the scheme, any name
};

typedef Memory::SwapablePtr<Dictionary_3D_LightingScheme> Dictionary_3D_LightingSchemePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
