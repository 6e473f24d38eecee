#pragma once
// A minimum bit depth dictionary (/D of media criteria): the least screen
// depth in bits a rendition needs, and the monitor it applies to.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_MinimumBitDepth : public TypedDictionary {
public:
  Dictionary_MinimumBitDepth();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or
  // /MinBitDepth, with /V an integer from 0 to 4294967295.
  Dictionary_MinimumBitDepth(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_MinimumBitDepth() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  uint32_t V = 0; // bits per pixel; always written
  int32_t M = 0;  // monitor specifier; written unless 0
};

typedef Memory::SwapablePtr<Dictionary_MinimumBitDepth> Dictionary_MinimumBitDepthPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
