#pragma once
// Small geometric tests of the converters on intervals, points, segments,
// polygons and integer rectangles (closed bounds).
#include "common/Point.h"
#include "engine/page/Spaces.h"

#include <cstdint>

namespace Brevanteclor {
namespace WRT {

// A point of the drawer's page geometry.
typedef KOB::Point<UnknownSpaceD> PointD;

enum ColorModelSpace : int32_t { gsGamma_1_8 = 0, gsGamma_2_2 = 1, sRGB = 2, adobeRGB = 3, appleRGB = 4 };

bool IsInRange(int x, int a, int b);
bool IsInRange(double x, double a, double b);
double GetDistance(const PointD& p, const PointD& q);
bool ProjectPointOnSegment(double tolerance, const PointD& p, const PointD& a, const PointD& b, PointD& foot);
bool IsPointNearSegment(double tolerance, const PointD& p, const PointD& a, const PointD& b);
// 0 outside, 1 inside, 2 on an edge, 10 + i on vertex i.
int IsPointInPolygon(double tolerance, const PointD& p, const PointD* vertices, int count, bool closed);
bool IsPointInRect(int x, int y, int left, int top, int right, int bottom);
double GetOverlapRatio(int a1, int a2, int b1, int b2);
bool RectsIntersect(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom);
double ScaleByRatio(int a, int b, int value);
uint8_t GetNumOfColorComponents(ColorModelSpace model);
// Whole points toward zero, clamped to the 32-bit range first; NaN gives 0.
// Inside the range the cast truncates alike: only the rest takes the call.
int32_t TruncToInt32Clamped(double v);
inline int32_t TruncToInt32(double v) {
  return v > -2147483648.0 && v < 2147483647.0 ? static_cast<int32_t>(v) : TruncToInt32Clamped(v);
}

} // namespace WRT
} // namespace Brevanteclor
