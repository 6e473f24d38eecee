/*
 * Builds an outline by appending to m_segments, looking only at its last entry to drop move-tos
 * that drew nothing and repeated closes. Lines and cubics pass through StartIfEmpty, so an empty
 * outline gets a move-to at the origin first.
 */
#include "app/Wrappers/PathAUS.h"

namespace Brevanteclor {
namespace Vyk {

void PathAUS::MoveTo(const PointAUS& p) {
  // Moves to (1, 1) and then (5, 5) leave one segment, at (5, 5).
  if (!m_segments.empty() && m_segments.back().kind == PathSegment::MoveTo)
    m_segments.pop_back();
  PathSegment s;
  s.kind = PathSegment::MoveTo;
  s.x = p.x;
  s.y = p.y;
  m_segments.push_back(s);
}

void PathAUS::StartIfEmpty() {
  if (m_segments.empty())
    MoveTo(PointAUS(0, 0));
}

void PathAUS::LineTo(const PointAUS& p) {
  StartIfEmpty();
  PathSegment s;
  s.kind = PathSegment::LineTo;
  s.x = p.x;
  s.y = p.y;
  m_segments.push_back(s);
}

void PathAUS::CubicTo(const PointAUS& c1, const PointAUS& c2, const PointAUS& p) {
  StartIfEmpty();
  PathSegment s;
  s.kind = PathSegment::CubicTo;
  s.c1x = c1.x;
  s.c1y = c1.y;
  s.c2x = c2.x;
  s.c2y = c2.y;
  s.x = p.x;
  s.y = p.y;
  m_segments.push_back(s);
}

void PathAUS::Close() {
  if (m_segments.empty() || m_segments.back().kind == PathSegment::Close)
    return;
  if (m_segments.back().kind == PathSegment::MoveTo)
    m_segments.pop_back();
  // A lone move-to removed leaves nothing to close.
  if (m_segments.empty() || m_segments.back().kind == PathSegment::Close)
    return;
  // A default segment is already a close with zero coordinates.
  m_segments.push_back(PathSegment());
}

} // namespace Vyk
} // namespace Brevanteclor
