#pragma once
// How a document asks to be shown: the page mode, page layout and
// non-full-screen page mode of its catalog (numbered as the PDF library
// numbers them, 0 for a missing or unknown entry), the fit kinds of an
// explicit destination, and the view's summary of the open destination.
#include <QtGlobal>

namespace Brevanteclor {
namespace Vyk {

// Enumerators carry their type's name: the application's namespace holds many
// other "Fit" and "Use" words.
enum PdfPageMode {
  PageModeUseNone = 0,
  PageModeUseOutlines,
  PageModeUseThumbs,
  PageModeFullScreen,
  PageModeUseOC,
  PageModeUseAttachments
};
enum PdfPageLayout {
  PageLayoutSinglePage = 0,
  PageLayoutOneColumn,
  PageLayoutTwoColumnLeft,
  PageLayoutTwoColumnRight,
  PageLayoutTwoPageLeft,
  PageLayoutTwoPageRight
};
enum PdfNonFullScreenPageMode {
  NonFullScreenUseNone = 0,
  NonFullScreenUseOutlines,
  NonFullScreenUseThumbs,
  NonFullScreenUseOC
};
// A fixed underlying type: callers pass fits read from files and the range
// check must be able to see a value past the last one.
enum DestinationFitType : int {
  DestinationXYZ = 0,
  DestinationFit,
  DestinationFitH,
  DestinationFitV,
  DestinationFitR,
  DestinationFitB,
  DestinationFitBH,
  DestinationFitBV
};

struct PdfDestination {
  // Only XYZ, Fit, FitH or FitV (which means: the page at its natural size).
  qint32 fitType = DestinationFitV;
  quint32 pageNo = 1;
  // 1.0 is 100 %.
  double zoom = 1.0;
};

} // namespace Vyk
} // namespace Brevanteclor
