#pragma once
// Closed outlines of fixed shapes appended to a PathAUS, and the drawing of
// a PathAUS with Qt. Every builder draws inside the box from x to x + w and
// from y - h to y (y is the shape's base line), starts with a move-to and
// ends closed, so several shapes can share one path.
#include "app/Wrappers/PathAUS.h"

#include <QPainterPath>
#include <array>

namespace Brevanteclor {
namespace Vyk {

class Path {
public:
  // Empty; the construction leaves an empty trace line.
  Path();

  PathAUS& GetPath() { return m_path; }
  const PathAUS& GetPath() const { return m_path; }

  // The appends every builder goes through: a move-to replaces a move-to
  // just before it; a line or curve on an empty path starts at the origin; a
  // close on a path that does not end closed drops a trailing move-to first.
  static void MoveTo(PathAUS& path, const PointAUS& p);
  static void LineTo(PathAUS& path, const PointAUS& p);
  static void CubicTo(PathAUS& path, const PointAUS& c1, const PointAUS& c2, const PointAUS& p);
  static void Close(PathAUS& path);

  static void AddEllipse(PathAUS& path, double x, double y, double w, double h);
  // Equilateral when w equals h (the apex a little short of the box edge).
  static void AddTriangle(PathAUS& path, double x, double y, double w, double h);
  static void AddRectangle(PathAUS& path, double x, double y, double w, double h);
  static void AddDiamond(PathAUS& path, double x, double y, double w, double h);
  static void AddPentagon(PathAUS& path, double x, double y, double w, double h);
  static void AddStar(PathAUS& path, double x, double y, double w, double h);
  // Corners of radius 10 at most; a box under 20 on a side is a stadium.
  static void AddRoundedRectangle(PathAUS& path, double x, double y, double w, double h);
  // A speech balloon whose tail points out past the base line near x; the
  // flips mirror it within its box.
  static void AddNoteBalloon(PathAUS& path, bool flipX, bool flipY, double x, double y, double w, double h);

  // The pentagon's tips: top, right upper, bottom right, bottom left, left
  // upper.
  static std::array<PointAUS, 5> GetPentagonPoints(double w, double h, double x, double y);
  // Where the line through p3 and p4 crosses the line through p1 and p2
  // (parallel lines are never asked for).
  static PointAUS IntersectLines(const PointAUS& p1, const PointAUS& p2, const PointAUS& p3, const PointAUS& p4);
  static QPainterPath ToQPainterPath(const PathAUS& path);

private:
  PathAUS m_path;
};

} // namespace Vyk
} // namespace Brevanteclor
