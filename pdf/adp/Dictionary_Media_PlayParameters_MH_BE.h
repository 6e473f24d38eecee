#pragma once
// The must-honour (/MH) or best-effort (/BE) dictionary of media play
// parameters. No PDF default is filled in: an absent key stays absent.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Integer;
class Number;
class Dictionary_Media_Duration;

class Dictionary_Media_PlayParameters_MH_BE : public TypedDictionary {
public:
  Dictionary_Media_PlayParameters_MH_BE();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary; any /Type is kept as an entry.
  Dictionary_Media_PlayParameters_MH_BE(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Media_PlayParameters_MH_BE() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Integer> V; // volume
  Memory::SwapablePtr<Boolean> C; // show a controller
  Memory::SwapablePtr<Integer> F; // fit mode
  Memory::SwapablePtr<Dictionary_Media_Duration> D;
  Memory::SwapablePtr<Boolean> A; // play automatically
  Memory::SwapablePtr<Number> RC; // repeat count
};

typedef Memory::SwapablePtr<Dictionary_Media_PlayParameters_MH_BE> Dictionary_Media_PlayParameters_MH_BEPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
