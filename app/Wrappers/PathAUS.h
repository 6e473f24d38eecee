#pragma once
// An outline in the application's page space, independent of Qt: close,
// move-to, line-to and cubic segments. The appends keep it well formed: a
// move-to replaces a move-to just before it, a line or curve on an empty path
// starts at the origin, and a close never follows a close or stands alone.
#include "app/Wrappers/VykUserSpace.h"

#include <vector>

namespace Brevanteclor {
namespace Vyk {

struct PathSegment {
  enum Kind { Close = 0, MoveTo = 1, LineTo = 2, CubicTo = 3 };
  int kind = Close;
  // Control points of a cubic (zero otherwise).
  double c1x = 0, c1y = 0, c2x = 0, c2y = 0;
  // The end point (zero for a close).
  double x = 0, y = 0;
};

class PathAUS {
public:
  void MoveTo(const PointAUS& p);
  void LineTo(const PointAUS& p);
  void CubicTo(const PointAUS& c1, const PointAUS& c2, const PointAUS& p);
  void Close();

  const std::vector<PathSegment>& GetSegments() const { return m_segments; }
  bool IsEmpty() const { return m_segments.empty(); }
  size_t GetSize() const { return m_segments.size(); }
  const PathSegment& operator[](size_t i) const { return m_segments[i]; }

private:
  void StartIfEmpty();
  std::vector<PathSegment> m_segments;
};

} // namespace Vyk
} // namespace Brevanteclor
