#pragma once
// The seed value dictionary of a signature field (/SV): constraints a signer
// should meet. Keys without a member stay as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Integer;
class Name;
class Number;
class Dictionary_CertificateSeedValue;

class Dictionary_SignatureFieldSeedValue : public TypedDictionary {
public:
  Dictionary_SignatureFieldSeedValue();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_SignatureFieldSeedValue(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Name> Type;          // normally /SV; not checked
  Memory::SwapablePtr<ADP::Name> Filter;        // preferred signature handler
  Memory::SwapablePtr<ADP::Number> V;           // version of the seed value dictionary
  Memory::SwapablePtr<ADP::Dictionary_CertificateSeedValue> Cert; // constraints on the signing certificate
  Memory::SwapablePtr<ADP::Boolean> AddRevInfo; // revocation information added when signing
  Memory::SwapablePtr<ADP::Integer> Ff;         // which entries are required (bits not interpreted)
};

typedef Memory::SwapablePtr<Dictionary_SignatureFieldSeedValue> Dictionary_SignatureFieldSeedValuePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
