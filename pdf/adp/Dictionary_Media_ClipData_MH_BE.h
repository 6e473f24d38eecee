#pragma once
// The must-honour (/MH) or best-effort (/BE) dictionary of a media clip data
// dictionary: the base URL for the clip's relative locations.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class String;

class Dictionary_Media_ClipData_MH_BE : public TypedDictionary {
public:
  Dictionary_Media_ClipData_MH_BE();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary; any /Type is kept as an entry.
  Dictionary_Media_ClipData_MH_BE(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Media_ClipData_MH_BE() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<String> BU; // base URL
};

typedef Memory::SwapablePtr<Dictionary_Media_ClipData_MH_BE> Dictionary_Media_ClipData_MH_BEPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
