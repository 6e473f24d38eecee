#pragma once
// Page images: the selected pages drawn into BMP, JPEG, GIF, TIFF or PNG
// files (one a page), or into the frames of one GIF or the pages of one
// TIFF. One object performs one whole conversion in its constructor.
#include "engine/ConversionPages.h"
#include "engine/ProgressMonitor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Options;

class PDF2Image {
public:
  enum ImageFormat : int32_t { BMP = 0, JPEG = 1, GIF = 2, GIFMultiframe = 3, TIFF = 4, TIFFMultipage = 5, PNG = 6 };

  // folder: an existing folder; name: the last component of it gives the
  // stem and the extension (verbatim) of every file, page numbers joined by
  // "MultOutputFileNameDelim" when there are several pages. produced lists
  // the files written, in order; after a failure it is empty and every file
  // written is removed again.
  //
  // Refused before the first page is drawn: no page
  // ("WRT::operationNotAvailable"); a missing folder, an empty name, a name
  // holding a backslash followed by a slash ("WRT::wrongParam"); a page
  // whose picture is past the renderer's cap, or past 65,535 pixels a side
  // for TIFF and GIF, or multi-page pictures past 4 GiB together
  // ("WRT::wrongParam"). Once its page is drawn: a name without stem
  // ("WRT::wrongParam"), a folder where a page's target would go
  // ("WRT::fileCreate"); once every page is drawn, a folder where the
  // multi-page file would go ("WRT::fileSave"). An existing file is
  // replaced, but only once every page is done. A standard exception
  // becomes the error named after it.
  PDF2Image(const ConversionPages& pages, const Options& options, const std::wstring& folder, const std::wstring& name,
            std::vector<std::wstring>& produced, ProgressMonitor* monitor, ImageFormat format);
  PDF2Image(const PDF2Image&) = delete;
  PDF2Image& operator=(const PDF2Image&) = delete;

  // The pixels per point of a page of this size under the options' size
  // rule (a resolution, a fixed width or a fixed height).
  static double PageScale(const Options& options, double width, double height);

private:
  void Convert(const Options& options, const std::wstring& folder, const std::wstring& name,
               std::vector<std::wstring>& produced, ProgressMonitor* monitor, ImageFormat format);

  const ConversionPages& m_pages;
};

} // namespace WRT
} // namespace Brevanteclor
