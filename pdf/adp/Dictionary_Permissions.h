#pragma once
// The document's permissions (/Perms of the catalog): the signatures that
// certify the document or grant usage rights.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Signature;

class Dictionary_Permissions : public TypedDictionary {
public:
  Dictionary_Permissions();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary.
  Dictionary_Permissions(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Permissions() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Dictionary_Signature> DocMDP; // certification signature
  Memory::SwapablePtr<Dictionary_Signature> UR;     // usage rights (early form)
  Memory::SwapablePtr<Dictionary_Signature> UR3;    // usage rights
};

typedef Memory::SwapablePtr<Dictionary_Permissions> Dictionary_PermissionsPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
