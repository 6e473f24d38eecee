#pragma once
// The constraints a signature field places on the signing certificate (/Cert
// of a seed value dictionary). /Subject, /SubjectDN, /KeyUsage, /Issuer and
// /OID have no member and are kept as read; signing does not consult them.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Integer;
class Name;
class String;

class Dictionary_CertificateSeedValue : public TypedDictionary {
public:
  Dictionary_CertificateSeedValue();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_CertificateSeedValue(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;    // any name, kept as read
  Memory::SwapablePtr<String> URL;   // where a fitting certificate can be obtained
  Memory::SwapablePtr<Name> URLType; // how URL is used
  Memory::SwapablePtr<Integer> Ff;   // which constraints are required (bits not interpreted)
};

typedef Memory::SwapablePtr<Dictionary_CertificateSeedValue> Dictionary_CertificateSeedValuePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
