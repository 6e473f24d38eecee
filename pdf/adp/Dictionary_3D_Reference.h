#pragma once
// A 3D reference (/3DD of a 3D annotation that shows the 3D stream of
// another annotation).
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name;
class Stream;

class Dictionary_3D_Reference : public TypedDictionary {
public:
  Dictionary_3D_Reference();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_3D_Reference(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;   // any name, kept as read
  Memory::SwapablePtr<Stream> _3DD; // the referenced 3D stream
};

typedef Memory::SwapablePtr<Dictionary_3D_Reference> Dictionary_3D_ReferencePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
