#pragma once
// A Span's replacement text opened: the text that was waiting before it.
#include "engine/pdf/MCStack.h"

namespace Brevanteclor {
namespace WRT {
namespace PDF {

struct ActualTextMCStackData : MCStackData {
  ActualTextMCStackData() : MCStackData("ActualText") {}
  std::u16string previousText;
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
