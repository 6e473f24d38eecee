#pragma once
// The /OPI dictionary of an image or form: maps the OPI version, written as
// the key "1.3" or "2.0", to the OPI dictionary of that version. Both may be
// present; nothing checks that exactly one is.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_OPI_1_3;
class Dictionary_OPI_2_0;

class Dictionary_OPI_Version : public TypedDictionary {
public:
  Dictionary_OPI_Version();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_OPI_Version(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_OPI_Version() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Dictionary_OPI_1_3> _1_3; // key "1.3"
  Memory::SwapablePtr<Dictionary_OPI_2_0> _2_0; // key "2.0"
};

typedef Memory::SwapablePtr<Dictionary_OPI_Version> Dictionary_OPI_VersionPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
