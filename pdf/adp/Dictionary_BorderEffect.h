#pragma once
// The border effect of an annotation (/BE): none or a cloudy border of an
// intensity. Members only; the dictionary has no /Type.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_BorderEffect : public TypedDictionary {
public:
  enum class S : int32_t {
    S = 0, // no effect
    C = 1  // cloudy, with the intensity I
  };

  Dictionary_BorderEffect();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary; also for an /S that is not a
  // name, or a name other than S and C (the name is the first datum). The
  // annotation that holds it keeps such a value as read.
  Dictionary_BorderEffect(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  enum S S = static_cast<enum S>(0);
  double I = 0; // intensity, 0 to 2
};

typedef Memory::SwapablePtr<Dictionary_BorderEffect> Dictionary_BorderEffectPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
