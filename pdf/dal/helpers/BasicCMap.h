#pragma once
// The part every loaded CMap has: its codespace ranges and the character
// collection (CIDSystemInfo) it declares. Lookups scan the entries in the
// order they were read, the first match winning, and end in the parent CMap
// (usecmap) when nothing matches.
#include "pdf/dal/helpers/CMapEntries.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class BasicCMap {
public:
  virtual ~BasicCMap() {}

  // Parent chains longer than this (usecmap chains of predefined CMaps, or a
  // cycle of them) are refused as damaged.
  static const int MaxUseDepth = 16;

  std::vector<CSRange> codespaces;
  std::string Registry;
  std::string Ordering;
  int32_t Supplement = 0;

protected:
  // The first codespace range holding the code, or null.
  const CSRange* FindCodespace(const std::string& code) const;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
