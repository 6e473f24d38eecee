/*
 * Chooses where the XML text goes, closes a page's elements and reduces a list of points to a
 * rectangle.
 */
#include "engine/xml/PDF2XML.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

std::ostream& PDF2XML::GetOutputStream() {
  // Tested on each call, so output goes to memory whenever the file is not open.
  if (FileOutput.is_open())
    return FileOutput;
  return MemoryOutput;
}

// On success (0,0), (10,0), (10,5), (0,5) become x = {0, 11} and y = {0, 6}; on false both arrays
// keep their values.
bool PDF2XML::IsRectangle(int32_t* x, int32_t* y, int32_t n) {
  if (n <= 0 || !x || !y)
    return false;
  auto near = [](int64_t a, int64_t b) { return (a > b ? a - b : b - a) <= 1; };
  int64_t left = x[0], right = x[0], top = y[0], bottom = y[0];
  for (int32_t i = 1; i < n; ++i) {
    left = std::min<int64_t>(left, x[i]);
    right = std::max<int64_t>(right, x[i]);
    top = std::min<int64_t>(top, y[i]);
    bottom = std::max<int64_t>(bottom, y[i]);
  }
  const int64_t corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  // One point may serve several corners when the shape is only a unit wide or high.
  for (const auto& corner : corners) {
    bool found = false;
    for (int32_t i = 0; i < n && !found; ++i)
      found = near(x[i], corner[0]) && near(y[i], corner[1]);
    if (!found)
      return false;
  }
  // Finding the corners is not enough: a further point midway along an edge or inside the box
  // refuses the shape.
  for (int32_t i = 0; i < n; ++i)
    if (!(near(x[i], left) || near(x[i], right)) || !(near(y[i], top) || near(y[i], bottom)))
      return false;
  const int64_t width = right - left + 1, height = bottom - top + 1;
  // A size beyond 32 bits cannot be written back.
  if (width > INT32_MAX || height > INT32_MAX)
    return false;
  x[0] = static_cast<int32_t>(left);
  x[1] = static_cast<int32_t>(width);
  y[0] = static_cast<int32_t>(top);
  y[1] = static_cast<int32_t>(height);
  return true;
}

void PDF2XML::WritePageEnd() {
  std::ostream& out = GetOutputStream();
  out << "    </beginpage>\n"
      << "    </section>\n";
}

} // namespace WRT
} // namespace Brevanteclor
