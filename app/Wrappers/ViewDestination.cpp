/*
 * Turns a library destination into plain view values. Read first finds the explicit destination,
 * following a name once if needed, then copies just the coordinates its fit kind uses. The rest
 * keep their defaults, so callers can tell a missing coordinate by NaN.
 */
#include "app/Wrappers/ViewDestination.h"

#include "pdf/dal/Destination.h"

#include <cmath>

namespace Brevanteclor {
namespace Vyk {

ViewDestination ViewDestination::OfPage(quint32 pageNo) {
  ViewDestination destination;
  destination.pageNo = pageNo;
  return destination;
}

bool ViewDestination::Read(const MUZ::DAL::Destination& destination, ViewDestination& out) {
  using MUZ::DAL::Destination;
  if (destination.IsRemote())
    return false;
  const Destination* explicitOne = &destination;
  // Owns the destination behind a name, so that explicitOne stays valid until the end of the
  // function.
  Destination::Ptr resolved;
  if (destination.IsNamed()) {
    uint32_t found = 0;
    if (!destination.FindPageNo(found) || found == 0)
      return false;
    resolved = destination.GetNamedDestination();
    // A name that leads to another name is refused, which rules out endless chains.
    if (!resolved || resolved->IsNamed())
      return false;
    explicitOne = resolved.get();
  }
  // Filled separately and copied to out at the end, so out is untouched whenever the result is
  // false.
  ViewDestination read;
  read.pageNo = explicitOne->GetPageNo();
  if (read.pageNo == 0)
    return false;
  const Destination::FitType type = explicitOne->GetExplicitType();
  read.fit = int(type);
  switch (type) {
  case Destination::XYZ:
    read.left = explicitOne->GetLeft();
    read.top = explicitOne->GetTop();
    read.zoom = explicitOne->GetZoom();
    break;
  case Destination::FitH:
  case Destination::FitBH: read.top = explicitOne->GetTop(); break;
  case Destination::FitV:
  case Destination::FitBV: read.left = explicitOne->GetLeft(); break;
  case Destination::FitR:
    read.left = explicitOne->GetLeft();
    read.bottom = explicitOne->GetBottom();
    read.right = explicitOne->GetRight();
    read.top = explicitOne->GetTop();
    break;
  case Destination::Fit:
  case Destination::FitB: break;
  // A type unknown here still shows its page, as a plain fit without coordinates.
  default: read.fit = DestinationFit; break;
  }
  // Infinite or absurd values are as good as none.
  for (double* value : {&read.left, &read.top, &read.right, &read.bottom})
    if (!std::isfinite(*value) || std::fabs(*value) > 1e7)
      *value = std::numeric_limits<double>::quiet_NaN();
  // The zoom falls back to 0, not NaN, since 0 is its mark for "left out".
  if (!std::isfinite(read.zoom) || read.zoom < 0)
    read.zoom = 0;
  out = read;
  return true;
}

} // namespace Vyk
} // namespace Brevanteclor
