#pragma once
// Content kept out of the conversion: whether it was kept out before.
#include "engine/pdf/MCStack.h"

namespace Brevanteclor {
namespace WRT {
namespace PDF {

struct DoNotConvertMCStackData : MCStackData {
  DoNotConvertMCStackData() : MCStackData("WRT::DoNotConvert") {}
  bool previousValue = false;
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
