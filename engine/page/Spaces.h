#pragma once
// Coordinate spaces of the engine's pages, both in points with the origin at
// the top left of the crop box and y growing downwards: the page as displayed
// (its rotation applied) and the page before its rotation.
#include "common/RectAlt.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Brevanteclor {
namespace WRT {

struct Space {
  typedef double Unit;
};
struct UnrotatedSpace {
  typedef double Unit;
};
// The unrotated page turned by the page's own (declared) rotation.
struct OriginalSpace {
  typedef double Unit;
};
// The page-space geometry the vector analysis receives from the drawer, in
// doubles and in whole units, before it is settled which page space it is.
struct UnknownSpaceD {
  typedef double Unit;
};
struct UnknownSpaceI {
  typedef int Unit;
};
// Whole degrees: the tag of an angle kept in degrees.
struct DegsICS {
  typedef int Unit;
};

typedef KOB::RectAlt<Space> RectAlt;
typedef KOB::RectAlt<UnrotatedSpace> UnrotatedRect;
// 1-based.
typedef uint32_t PageNo;
typedef uint32_t PagesNum;
// The selected areas of one page, in points of the scaled unrotated page.
typedef std::vector<UnrotatedRect> Selections;
// Only selected pages, ascending.
typedef std::map<PageNo, Selections> DocSelections;

} // namespace WRT
} // namespace Brevanteclor
