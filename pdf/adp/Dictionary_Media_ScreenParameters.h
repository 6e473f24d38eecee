#pragma once
// A media screen parameters dictionary (/SP of a media rendition): where and
// how the visual part of the media is shown, as must-honour and best-effort
// parameters.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Media_ScreenParameters_MH_BE;

class Dictionary_Media_ScreenParameters : public TypedDictionary {
public:
  Dictionary_Media_ScreenParameters();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /MediaScreenParams.
  Dictionary_Media_ScreenParameters(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Media_ScreenParameters() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Dictionary_Media_ScreenParameters_MH_BE> MH; // must honour
  Memory::SwapablePtr<Dictionary_Media_ScreenParameters_MH_BE> BE; // best effort
};

typedef Memory::SwapablePtr<Dictionary_Media_ScreenParameters> Dictionary_Media_ScreenParametersPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
