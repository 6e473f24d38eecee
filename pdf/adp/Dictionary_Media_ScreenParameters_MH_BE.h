#pragma once
// The must-honour (/MH) or best-effort (/BE) dictionary of media screen
// parameters: window type, background colour, opacity, monitor and the
// floating window. No PDF default is filled in and no range is checked.
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Integer;
class Number;
class Dictionary_FloatingWindowParameters;

class Dictionary_Media_ScreenParameters_MH_BE : public TypedDictionary {
public:
  typedef Array<Memory::SwapablePtr<Number>> ColourList;

  Dictionary_Media_ScreenParameters_MH_BE();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary; any /Type is kept as an entry.
  Dictionary_Media_ScreenParameters_MH_BE(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Media_ScreenParameters_MH_BE() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Integer> W;    // window type
  Memory::SwapablePtr<ColourList> B; // background colour (DeviceRGB components)
  Memory::SwapablePtr<Number> O;     // opacity
  Memory::SwapablePtr<Integer> M;    // monitor
  Memory::SwapablePtr<Dictionary_FloatingWindowParameters> F;
};

typedef Memory::SwapablePtr<Dictionary_Media_ScreenParameters_MH_BE> Dictionary_Media_ScreenParameters_MH_BEPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
