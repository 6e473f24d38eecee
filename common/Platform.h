#pragma once
// Facts about the running process and the build; none of them raises.
#include <cstdint>

namespace Brevanteclor {
namespace KOB {

uint32_t GetProcessId();
// Width in bits of a machine word and of a pointer in this build.
int GetWordSize();
// Writers of byte-exact little-endian formats swap bytes only when this is true.
bool IsBigEndian();

} // namespace KOB
} // namespace Brevanteclor
