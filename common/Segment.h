/*
 * Holds an ordered pair of points in one coordinate space; equality compares start with start and
 * end with end, so swapping two different ends gives an unequal segment.
 */
#pragma once
#include "common/Point.h"

namespace Brevanteclor {
namespace KOB {

template <class CS_> struct Segment {
  typedef CS_ CS;

  Point<CS_> start;
  Point<CS_> end;

  Segment() {}
  Segment(const Point<CS_> &start_, const Point<CS_> &end_) : start(start_), end(end_) {}

  bool operator==(const Segment &other) const { return start == other.start && end == other.end; }
  bool operator!=(const Segment &other) const { return !(*this == other); }
};

} // namespace KOB
} // namespace Brevanteclor
