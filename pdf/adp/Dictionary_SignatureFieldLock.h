#pragma once
// The lock dictionary of a signature field (/Lock): which fields signing
// locks. /Fields stays as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name;

class Dictionary_SignatureFieldLock : public TypedDictionary {
public:
  Dictionary_SignatureFieldLock();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_SignatureFieldLock(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Name> Type;   // normally /SigFieldLock; not checked
  Memory::SwapablePtr<ADP::Name> Action; // /All, /Include or /Exclude; any name kept
};

typedef Memory::SwapablePtr<Dictionary_SignatureFieldLock> Dictionary_SignatureFieldLockPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
