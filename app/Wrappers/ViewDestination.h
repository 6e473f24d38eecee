#pragma once
// Where a destination puts the view: its page, its fit kind and the
// coordinates the kind holds, in PDF user space of the page. A coordinate a
// destination leaves out (null) is NaN; a zoom it leaves out is 0.
#include "app/Wrappers/PdfDocumentTypes.h"

#include <QtGlobal>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Destination;
}
} // namespace MUZ
namespace Vyk {

struct ViewDestination {
  quint32 pageNo = 0;
  int fit = DestinationXYZ;
  double left = std::numeric_limits<double>::quiet_NaN();
  double top = std::numeric_limits<double>::quiet_NaN();
  double right = std::numeric_limits<double>::quiet_NaN();
  double bottom = std::numeric_limits<double>::quiet_NaN();
  double zoom = 0;

  // A destination showing the page as it is (what a bare page number means).
  static ViewDestination OfPage(quint32 pageNo);
  // Reads a local destination, a named one through the destination its name
  // stands for. False for a remote one, one that names no page or whose name
  // is not found; the library's errors pass through. The caller holds the
  // document's lock.
  static bool Read(const MUZ::DAL::Destination& destination, ViewDestination& out);
};

} // namespace Vyk
} // namespace Brevanteclor
