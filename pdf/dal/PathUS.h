#pragma once
// A path in user space as the application draws it: move-to, line-to,
// curve-to and close elements. The building rules keep it well formed: a
// move-to replaces a dangling move-to, a drawing element on an empty path
// starts at the origin, and a close after a move-to or a close is dropped.
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

struct PathElementUS {
  enum Kind : int32_t { Close = 0, MoveTo = 1, LineTo = 2, CurveTo = 3 };
  int32_t kind = Close;
  // A curve's two control points, then every element's end point.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

class PathUS {
public:
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void Close();
  void Clear() { m_elements.clear(); }

  bool IsEmpty() const { return m_elements.empty(); }
  const std::vector<PathElementUS>& GetElements() const { return m_elements; }

private:
  std::vector<PathElementUS> m_elements;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
