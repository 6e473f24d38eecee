#pragma once
// Gives scanned pages an invisible text layer (rendering mode 3): painted
// nothing, but searched, selected and extracted. The words come from the
// recognition seam (OCRWords); without it every call is refused with
// "WRT::featureNotAvailable" and nothing is touched or created.
#include "engine/ConversionPages.h"
#include "pdf/Spaces.h"

#include <string>

namespace Brevanteclor {
namespace WRT {

class Options;
class ProgressMonitor;
namespace PDF {
class Document;
}

class PDF2SearchablePDF {
public:
  // In place: the pages of document itself get the layer, each as
  // q <page> Q q BMC <text> EMC Q. A failure or an abort restores every page
  // already changed, so the document is as it was.
  PDF2SearchablePDF(PDF::Document* document, const ConversionPages& pages, const Options& options,
                    ProgressMonitor* monitor);
  // To a file: a copy of the selected pages with the layer (in a
  // non-embedded ArialMT TrueType font with Arial's widths, added once;
  // no marked content), written beside
  // path and moved onto it only when complete (an existing file is replaced
  // then, never truncated or removed by a failure).
  PDF2SearchablePDF(PDF::Document* document, const ConversionPages& pages, const Options& options,
                    const std::wstring& path, ProgressMonitor* monitor);
  PDF2SearchablePDF(const PDF2SearchablePDF&) = delete;
  // The extent of a WinAnsi byte string at size 1 in the text layer's font:
  // 0 to the sum of its codes' widths / 1000. "WRT::wrongParam" (the byte)
  // for a control code below 32.
  static MUZ::RectAltUS CalcRectUS(const std::string& text);
  PDF2SearchablePDF& operator=(const PDF2SearchablePDF&) = delete;
};

} // namespace WRT
} // namespace Brevanteclor
