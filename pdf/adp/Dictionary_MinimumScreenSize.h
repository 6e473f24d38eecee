#pragma once
// A minimum screen size dictionary (/Z of media criteria): the least screen
// size a rendition needs, and the monitor it applies to.
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Integer;

class Dictionary_MinimumScreenSize : public TypedDictionary {
public:
  typedef Array<Memory::SwapablePtr<Integer>> SizeList;

  Dictionary_MinimumScreenSize();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or
  // /MinScreenSize and which has /V.
  Dictionary_MinimumScreenSize(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_MinimumScreenSize() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // "MUZ::ERR_INCONSISTENCY" when there is no /V to write (reading would
  // refuse the dictionary): the creator of a new one sets V first.
  COS::ObjectPtr SaveSerialize() const override;

  Memory::SwapablePtr<SizeList> V; // width and height in pixels
  int32_t M = 0;                   // monitor specifier; written unless 0
};

typedef Memory::SwapablePtr<Dictionary_MinimumScreenSize> Dictionary_MinimumScreenSizePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
