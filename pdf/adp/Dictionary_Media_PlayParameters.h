#pragma once
// A media play parameters dictionary (/P of a media rendition): the players
// that may play the media and the must-honour and best-effort parameters.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Media_Players;
class Dictionary_Media_PlayParameters_MH_BE;

class Dictionary_Media_PlayParameters : public TypedDictionary {
public:
  Dictionary_Media_PlayParameters();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /MediaPlayParams.
  Dictionary_Media_PlayParameters(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Media_PlayParameters() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Dictionary_Media_Players> PL;
  Memory::SwapablePtr<Dictionary_Media_PlayParameters_MH_BE> MH; // must honour
  Memory::SwapablePtr<Dictionary_Media_PlayParameters_MH_BE> BE; // best effort
};

typedef Memory::SwapablePtr<Dictionary_Media_PlayParameters> Dictionary_Media_PlayParametersPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
