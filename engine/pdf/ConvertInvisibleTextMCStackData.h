#pragma once
// Invisible text converted: whether it was converted before.
#include "engine/pdf/MCStack.h"

namespace Brevanteclor {
namespace WRT {
namespace PDF {

struct ConvertInvisibleTextMCStackData : MCStackData {
  ConvertInvisibleTextMCStackData() : MCStackData("WRT::ConvertInvisibleText") {}
  bool previousValue = false;
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
