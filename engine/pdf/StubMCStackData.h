#pragma once
// Any other marked-content sequence: it changes nothing, its EMC neither.
#include "engine/pdf/MCStack.h"

namespace Brevanteclor {
namespace WRT {
namespace PDF {

struct StubMCStackData : MCStackData {
  StubMCStackData() : MCStackData("Stub") {}
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
