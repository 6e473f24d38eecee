#pragma once
// Web pages of page images: every selected page rendered into an image in a
// resource folder beside the HTML file ("<stem>_files" by default), and the
// HTML file an index of links to them beside a frame that shows the chosen
// page. Web pages of positioned text (TextAndGraphics, and any type other
// than PageImages) are made by the document converter's web-page writer. The
// whole conversion runs in the constructor; a failure removes every file and
// the folder it made.
#include "engine/ConversionPages.h"
#include "engine/ProgressMonitor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Options;

// The web pages' picture file extension for option ResImageFormat (".jpg",
// ".gif", ".png"); "WRT::inconsistency" for any other value.
std::wstring GetFileExt(const Options& options);

class PDF2HTML {
public:
  enum Type : int32_t { TextAndGraphics = 0, PageImages = 1 };

  // Everything refused is refused before a page is drawn or a file made: no
  // page ("WRT::operationNotAvailable"); an empty path, or a folder suffix or
  // separator holding "/", "\" or ".." ("WRT::wrongParam"); an existing file
  // ("WRT::fileSave") or resource folder ("WRT::fileCreate"); a page past the
  // renderer's cap ("WRT::wrongParam"). produced lists the HTML file, the
  // folder and every image (and the drawing script of TextAndGraphics).
  PDF2HTML(const ConversionPages& pages, const Options& options, Type type, const std::wstring& path,
           std::vector<std::wstring>& produced, ProgressMonitor* monitor);
  PDF2HTML(const PDF2HTML&) = delete;
  PDF2HTML& operator=(const PDF2HTML&) = delete;
};

} // namespace WRT
} // namespace Brevanteclor
