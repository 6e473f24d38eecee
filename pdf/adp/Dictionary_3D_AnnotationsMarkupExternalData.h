#pragma once
// The external data of a markup annotation that comments on a 3D annotation
// (/ExData of the markup).
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ByteString;
class Dictionary_3D_View;
class Name;
class String;

class Dictionary_3D_AnnotationsMarkupExternalData : public TypedDictionary {
public:
  Dictionary_3D_AnnotationsMarkupExternalData();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_3D_AnnotationsMarkupExternalData(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;               // any name, kept as read
  Memory::SwapablePtr<Name> Subtype;            // any name, kept as read
  Memory::SwapablePtr<String> _3DA;             // the 3D annotation the markup applies to, in its string form
  Memory::SwapablePtr<Dictionary_3D_View> _3DV; // the view the markup was made in
  Memory::SwapablePtr<ByteString> MD5;          // digest of the 3D stream
};

typedef Memory::SwapablePtr<Dictionary_3D_AnnotationsMarkupExternalData> Dictionary_3D_AnnotationsMarkupExternalDataPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
