#include "engine/writers/html/PDF2HTML.h"

#include "common/FileSystem.h"
#include "common/StringConversions.h"
#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/input/ImageConverter.h"
#include "engine/options/Options.h"
#include "engine/pdf/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/writers/OutputBeside.h"
#include "engine/writers/document/MarkupText.h"
#include "engine/writers/document/PDF2Document.h"
#include "engine/writers/image/PDF2Image.h"

#include <cmath>
#include <sys/stat.h>

namespace Brevanteclor {
namespace WRT {

namespace PDF2HTMLDetail {

bool LeavesFolder(const std::wstring& part) {
  return part.find_first_of(L"/\\") != std::wstring::npos || part.find(L"..") != std::wstring::npos;
}

// A file name as a relative URL: unreserved bytes kept, the rest encoded.
std::string URLPart(const std::wstring& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : MarkupText::XML(name)) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~' || c == '&' || c == ';' || c == '#')
      out += static_cast<char>(c);
    else
      out += std::string("%") + kHex[c >> 4] + kHex[c & 15];
  }
  return out;
}

} // namespace PDF2HTMLDetail

std::wstring GetFileExt(const Options& options) {
  switch (options.GetResImageFormat()) {
  case Options::jpeg: return L".jpg";
  case Options::gif: return L".gif";
  case Options::png: return L".png";
  }
  WRT_THROW(inconsistency);
}

PDF2HTML::PDF2HTML(const ConversionPages& pages, const Options& options, Type type, const std::wstring& path,
                   std::vector<std::wstring>& produced, ProgressMonitor* monitor) {
  namespace D = PDF2HTMLDetail;
  produced.clear();
  if (pages.empty())
    WRT_THROW(operationNotAvailable);
  // Positioned text over page backgrounds shares the document converter's
  // line model and its web-page writer.
  if (type != PageImages) {
    PDF2Document(pages, options, PDF2Document::HTML, path, nullptr, monitor, &produced);
    return;
  }
  if (path.empty())
    WRT_THROW(wrongParam);
  const std::wstring postfix = options.GetResDirNamePostfix();
  const std::wstring delimiter = options.GetMultOutputFileNameDelim();
  if (D::LeavesFolder(postfix) || D::LeavesFolder(delimiter))
    WRT_THROW(wrongParam);
  if (KOB::FileDirExists(path))
    WRT_THROW(fileSave, path);
  const std::wstring stem = KOB::GetFileDirStemName(path);
  const std::wstring resName = stem + postfix;
  if (resName.empty() || resName == L"." || resName == L"..")
    WRT_THROW(wrongParam, resName);
  const std::wstring resDir = KOB::AppendPathSeparator(KOB::AppendPathSeparator(KOB::GetParentDirPath(path)) + resName);
  if (KOB::FileDirExists(resDir))
    WRT_THROW(fileCreate, resDir);
  const Options::ResImageFormat format = options.GetResImageFormat();
  const std::wstring extension = GetFileExt(options);
  const ColorModelSpace model = options.GetOutputColorModelSpace();
  const size_t count = pages.size();
  // Sizes of every page before the first is drawn.
  std::vector<double> scales;
  for (const ConversionPage& p : pages) {
    auto page = std::dynamic_pointer_cast<PDF::Page>(p.page);
    if (!page)
      WRT_THROW(wrongParam);
    const double scale = PDF2Image::PageScale(options, page->GetWidth(), page->GetHeight());
    const double w = std::floor(page->GetWidth() * scale + 0.5), h = std::floor(page->GetHeight() * scale + 0.5);
    if (!(scale > 0) || !std::isfinite(scale) || !(w >= 1) || !(h >= 1) ||
        w * h > static_cast<double>(PDF::Page::kMaxRenderPixels) ||
        (format == Options::gif && (w > 65535 || h > 65535)))
      WRT_THROW(wrongParam, w, h);
    scales.push_back(scale);
  }

  bool folderMade = false;
  try {
    OutputBeside html(path, false);
    if (mkdir(KOB::WStrToU8Sys(resDir).c_str(), 0755) != 0)
      WRT_THROW(fileCreate, resDir);
    folderMade = true;
    std::string text = "<html>\n<head>\n<title>" + MarkupText::XML(stem) +
                       "</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n</head>\n"
                       "<body bgcolor=\"#FFFFFF\" text=\"#000000\" leftmargin=\"5px\" topmargin=\"0\" "
                       "marginwidth=\"0\" marginheight=\"0\">\n<table width=\"100%\" height=\"100%\" border=\"0\" "
                       "cellspacing=\"0\" cellpadding=\"0\"><tr><td width=\"5%\" height=\"100%\" nowrap "
                       "valign=\"top\">\n";
    std::string firstURL;
    ProgressReporter progress(count > 1 ? monitor : nullptr, 0, static_cast<int64_t>(count), ProgressMonitor::generic);
    for (size_t i = 0; i < count; ++i) {
      auto page = std::dynamic_pointer_cast<PDF::Page>(pages[i].page);
      uint32_t width = 0, height = 0, rowBytes = 0;
      std::shared_ptr<ImageConverter> image;
      {
        auto pixels = page->Render(RectAlt(0, 0, page->GetWidth(), page->GetHeight()), scales[i], model, width, height,
                                   rowBytes, monitor);
        image = std::make_shared<ImageConverter>(width, height, rowBytes * 8 / width, rowBytes, std::move(*pixels));
      }
      const std::wstring name = GenerateNumberedFileName(L"background", delimiter, i + 1, count, extension);
      const std::wstring file = resDir + name;
      if (KOB::FileDirExists(file))
        WRT_THROW(fileCreate, file);
      if (format == Options::gif)
        image->SaveGIF(file);
      else if (format == Options::png)
        image->SavePNG(file);
      else
        image->SaveJPEG(file, options.GetImageJPEGQuality());
      produced.push_back(file);
      const std::string url = D::URLPart(resName) + "/" + D::URLPart(name);
      if (firstURL.empty())
        firstURL = url;
      text += "\n<a href=\"" + url + "\" target=pic>Page " + std::to_string(i + 1) + "</a><br>";
      progress.SetProgress(static_cast<int64_t>(i + 1));
    }
    text += "</td><td width=\"95%\" height=\"100%\">\n<iframe name=pic width=\"100%\" height=\"100%\" src=\"" +
            firstURL + "\">\n</iframe></td></tr></table>\n</body>\n</html>\n";
    if (fwrite(text.data(), 1, text.size(), html.Stream()) != text.size())
      WRT_THROW(fileIO, path);
    html.Commit();
    produced.insert(produced.begin(), {path, resDir});
  } catch (...) {
    for (auto it = produced.rbegin(); it != produced.rend(); ++it)
      try {
        KOB::FileRemove(*it);
      } catch (...) {
      }
    produced.clear();
    if (folderMade)
      rmdir(KOB::WStrToU8Sys(resDir).c_str());
    throw;
  }
}

} // namespace WRT
} // namespace Brevanteclor
