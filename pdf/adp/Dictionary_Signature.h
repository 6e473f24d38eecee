#pragma once
// A signature dictionary (the value of a signature field, or of /Perms):
// handler names, the signature value, the certificate chain, the signed byte
// ranges, the reference dictionaries and the descriptive keys.
//
// Signature checks work on the dictionary exactly as stored: an object read
// from a file that nobody changed is written back entry for entry as read
// (the typed-dictionary rule).
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Date;
class Dictionary_SignatureReference;
class Integer;
class Name;
class Stub;
class TextString;

class Dictionary_Signature : public TypedDictionary {
public:
  Dictionary_Signature();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /Sig,
  // for /Filter or /SubFilter that are not names, /Contents that is not a
  // string, /Cert that is neither a string nor an array of strings, and a
  // /ByteRange that is not an array of integers with a whole, non-zero number
  // of pairs (data: the number of entries).
  Dictionary_Signature(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // While the members still say what was read, the dictionary as stored,
  // entry for entry and in its order; otherwise the typed form.
  COS::ObjectPtr SaveSerialize() const override;

  // The dictionary as read (null for a new object).
  std::string Filter;                                 // signature handler name (empty: absent)
  std::string SubFilter;                              // encoding of the signature value (empty: absent)
  std::string Contents;                               // the signature value, bytes as stored
  std::vector<std::string> Cert;                      // certificate chain (x509.rsa_sha1), one string each
  std::vector<std::pair<int64_t, int64_t>> ByteRange; // signed (offset, length) pairs
  Memory::SwapablePtr<ADP::Array<Memory::SwapablePtr<ADP::Dictionary_SignatureReference>>> Reference;
  std::vector<uint32_t> Changes; // empty or exactly three counts (pages, fields, filled fields)
  Memory::SwapablePtr<ADP::TextString> Name;
  Memory::SwapablePtr<ADP::Date> M; // signing time
  Memory::SwapablePtr<ADP::TextString> Location;
  Memory::SwapablePtr<ADP::TextString> Reason;
  Memory::SwapablePtr<ADP::TextString> ContactInfo;
  Memory::SwapablePtr<ADP::Integer> R; // handler revision
  Memory::SwapablePtr<ADP::Integer> V; // dictionary version
  Memory::SwapablePtr<ADP::Stub> Prop_Build;
  Memory::SwapablePtr<ADP::Integer> AuthTime;
  Memory::SwapablePtr<ADP::Name> AuthType;

private:
  COS::ConstObjectPtr m_stored;
};

typedef Memory::SwapablePtr<Dictionary_Signature> Dictionary_SignaturePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
