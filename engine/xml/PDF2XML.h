#pragma once
// The XML writer's page helpers: the output stream, the test that turns a
// closed shape into a rectangle, and the end of a page. The conversion itself
// comes with the writer.
#include <cstdint>
#include <fstream>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

class PDF2XML {
public:
  PDF2XML() : MemoryOutput(std::ios::out) {}

  // The file when it is open, else the in-memory output.
  std::ostream& GetOutputStream();
  // The n points outline an axis-parallel rectangle within 1 unit: the first
  // two entries become left, width and top, height (both edges counted).
  // Computed in 64 bits, so far-apart coordinates cannot wrap.
  static bool IsRectangle(int32_t* x, int32_t* y, int32_t n);
  void WritePageEnd();

  std::ofstream FileOutput;
  std::ostringstream MemoryOutput;
};

} // namespace WRT
} // namespace Brevanteclor
