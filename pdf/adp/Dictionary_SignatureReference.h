#pragma once
// A signature reference dictionary: one entry of a signature's /Reference
// array, naming the transform (DocMDP, UR, FieldMDP) the signature covers and
// its parameters, kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name;
class String;
class Stub;

class Dictionary_SignatureReference : public TypedDictionary {
public:
  Dictionary_SignatureReference();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /SigRef,
  // for a /TransformMethod that is not a name and a /DigestLocation that is
  // not an array of integers; "MUZ::ERR_PDF_OBJECT_DAMAGED" without
  // /TransformMethod.
  Dictionary_SignatureReference(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  std::string TransformMethod;                    // any name (DocMDP, UR, FieldMDP, Identity)
  Memory::SwapablePtr<ADP::Stub> TransformParams; // kept as read
  Memory::SwapablePtr<ADP::Stub> Data;            // the object the transform applies to, kept as read
  Memory::SwapablePtr<ADP::Name> DigestMethod;
  Memory::SwapablePtr<ADP::String> DigestValue;
  std::vector<uint64_t> DigestLocation; // offset and length pairs of the digest in the file
};

typedef Memory::SwapablePtr<Dictionary_SignatureReference> Dictionary_SignatureReferencePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
