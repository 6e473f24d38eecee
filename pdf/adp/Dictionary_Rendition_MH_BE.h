#pragma once
// The must-honour (/MH) or best-effort (/BE) dictionary of a rendition: the
// media criteria the rendition is played under.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Media_Criteria;

class Dictionary_Rendition_MH_BE : public TypedDictionary {
public:
  Dictionary_Rendition_MH_BE();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary; any /Type is kept.
  Dictionary_Rendition_MH_BE(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Rendition_MH_BE() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // The media criteria.
  Memory::SwapablePtr<Dictionary_Media_Criteria> C;
};

typedef Memory::SwapablePtr<Dictionary_Rendition_MH_BE> Dictionary_Rendition_MH_BEPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
