#include "engine/writers/image/PDF2Image.h"

#include "common/FileSystem.h"
#include "common/SPI.h"
#include "common/SPP.h"
#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/input/ImageConverter.h"
#include "engine/options/Options.h"
#include "engine/pdf/Page.h"
#include "engine/properties/ProgressReporter.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <unistd.h>

namespace Brevanteclor {
namespace WRT {

namespace PDF2ImageDetail {

// The name a page's picture waits under beside its target.
std::wstring StagedPath(const std::wstring& target, size_t page) {
  const size_t slash = target.rfind(L'/');
  const size_t at = slash == std::wstring::npos ? 0 : slash + 1;
  return target.substr(0, at) + L"." + target.substr(at) + L"." + std::to_wstring(::getpid()) + L"." +
         std::to_wstring(page) + L".page";
}

// Pixels all pages of one multi-page file may have together: the files'
// offsets count in 32 bits, and every page is held until the file is written.
constexpr uint64_t kMaxHeldBytes = uint64_t(1) << 32;

} // namespace PDF2ImageDetail

double PDF2Image::PageScale(const Options& options, double width, double height) {
  // A side or resolution of 0 gives scale 0, which the callers refuse as a
  // wrong parameter of the conversion.
  const auto perPoint = [](double pixels, double points) {
    return pixels > 0 && points > 0 && std::isfinite(points) ? KOB::SPP(pixels / points).GetValue() : 0.0;
  };
  switch (options.GetImageSizeMainParam()) {
  case Options::width: return perPoint(options.GetImageWidth(), width);
  case Options::height: return perPoint(options.GetImageHeight(), height);
  default:
    return options.GetImageSPI() > 0 ? static_cast<double>(KOB::SPI(options.GetImageSPI()).GetValue()) / 72.0 : 0.0;
  }
}

PDF2Image::PDF2Image(const ConversionPages& pages, const Options& options, const std::wstring& folder,
                     const std::wstring& name, std::vector<std::wstring>& produced, ProgressMonitor* monitor,
                     ImageFormat format)
    : m_pages(pages) {
  produced.clear();
  try {
    Convert(options, folder, name, produced, monitor, format);
  } catch (...) {
    // Newest first; a file that will not go is left (nothing else to do).
    RemoveProducedFiles(produced);
    try {
      throw;
    } catch (const KOB::Errors&) {
      throw;
    } catch (const std::exception& e) {
      throw KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__);
    } catch (...) {
      WRT_THROW(unknown);
    }
  }
}

void PDF2Image::Convert(const Options& options, const std::wstring& folder, const std::wstring& name,
                        std::vector<std::wstring>& produced, ProgressMonitor* monitor, ImageFormat format) {
  if (m_pages.empty())
    WRT_THROW(operationNotAvailable);
  if (folder.empty() || !KOB::FileDirExists(folder) || name.empty() || name.find(L"\\/") != std::wstring::npos)
    WRT_THROW(wrongParam);
  const std::wstring delimiter = options.GetMultOutputFileNameDelim();
  const std::wstring dir = KOB::AppendPathSeparator(folder);
  const size_t slash = name.rfind(L'/');
  const std::wstring component = slash == std::wstring::npos ? name : name.substr(slash + 1);
  const size_t dot = component.rfind(L'.');
  const std::wstring stem = dot == std::wstring::npos ? component : component.substr(0, dot);
  const std::wstring extension = dot == std::wstring::npos ? std::wstring() : component.substr(dot);

  const bool multi = format == GIFMultiframe || format == TIFFMultipage;
  const bool sideLimit = format == GIF || format == GIFMultiframe || format == TIFF || format == TIFFMultipage;
  const ColorModelSpace model = options.GetOutputColorModelSpace();
  const uint64_t components = GetNumOfColorComponents(model);
  const size_t count = m_pages.size();

  // The sizes of every page before the first is drawn.
  std::vector<double> scales(count);
  std::vector<std::wstring> paths;
  uint64_t held = 0;
  for (size_t i = 0; i < count; ++i) {
    const auto& page = m_pages[i].page;
    if (!page || !std::dynamic_pointer_cast<PDF::Page>(page))
      WRT_THROW(wrongParam);
    const double pw = page->GetWidth(), ph = page->GetHeight();
    const double scale = PageScale(options, pw, ph);
    const double w = std::floor(pw * scale + 0.5), h = std::floor(ph * scale + 0.5);
    if (!(scale > 0) || !std::isfinite(scale) || !(w >= 1) || !(h >= 1) ||
        w * h > static_cast<double>(PDF::Page::kMaxRenderPixels) || (sideLimit && (w > 65535 || h > 65535)))
      WRT_THROW(wrongParam, w, h);
    scales[i] = scale;
    held += static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * components;
    if (multi && held > PDF2ImageDetail::kMaxHeldBytes)
      WRT_THROW(wrongParam, static_cast<unsigned long long>(held));
  }

  std::vector<std::shared_ptr<ImageConverter>> frames;
  ProgressReporter progress(count > 1 ? monitor : nullptr, 0, static_cast<int64_t>(count), ProgressMonitor::Generic);
  for (size_t i = 0; i < count; ++i) {
    auto page = std::dynamic_pointer_cast<PDF::Page>(m_pages[i].page);
    uint32_t width = 0, height = 0, rowBytes = 0;
    std::shared_ptr<ImageConverter> image;
    {
      boost::shared_array<unsigned char> pixels =
          page->Render(RectAlt(0, 0, page->GetWidth(), page->GetHeight()), KOB::SPP(scales[i]), model, width, height,
                       rowBytes, monitor);
      image =
          std::make_shared<ImageConverter>(pixels.get(), width, height, static_cast<uint8_t>(rowBytes * 8 / width),
                                           rowBytes, false, KOB::RightAnglesDegs(), false);
    }
    if (!multi) {
      // A name without stem is refused here, by the name builder.
      paths.push_back(dir + GenerateNumberedFileName(stem, delimiter, i + 1, count, extension));
      // An existing picture is replaced only by a complete new one.
      if (KOB::FileDirExists(paths.back()) && !KOB::IsFile(paths.back()))
        WRT_THROW(fileCreate, paths.back());
      // Each page's picture waits under a name of its own beside its target
      // until every page is done: a failure leaves the earlier pictures there
      // as they were.
      const std::wstring path = PDF2ImageDetail::StagedPath(paths[i], i);
      switch (format) {
      case BMP: image->SaveBMP(path); break;
      case JPEG: image->SaveJPEG(path, options.GetImageJPEGQuality()); break;
      case GIF: image->SaveGIF(path); break;
      case TIFF: image->SaveTIFF(path); break;
      default: image->SavePNG(path); break;
      }
      produced.push_back(path);
    } else {
      frames.push_back(std::move(image));
    }
    progress.SetProgress(static_cast<int64_t>(i + 1));
  }
  if (multi) {
    paths.push_back(dir + GenerateNumberedFileName(stem, delimiter, 1, 1, extension));
    if (KOB::FileDirExists(paths.front()) && !KOB::IsFile(paths.front()))
      WRT_THROW(fileSave, paths.front());
    // Written beside its path and put there only once complete, so a failure
    // leaves nothing behind. Listed before it is written, so that a failed
    // write removes what it left.
    const std::wstring staged = PDF2ImageDetail::StagedPath(paths.front(), 0);
    produced.push_back(staged);
    if (format == TIFFMultipage)
      ImageConverter::SaveTIFF(staged, frames);
    else
      ImageConverter::SaveGIF(staged, frames, options.GetImageGIFFrameDelay());
    KOB::FileMove(staged, paths.front());
    produced.back() = paths.front();
    return;
  }
  // Every page drawn: each picture goes over its target. A picture moved
  // has replaced the user's earlier one: should a later move fail, it stays
  // (removing it would lose both), and only the pictures still waiting go.
  for (size_t i = 0; i < paths.size(); ++i) {
    try {
      KOB::FileMove(produced[i], paths[i]);
    } catch (...) {
      produced.erase(produced.begin(), produced.begin() + static_cast<std::ptrdiff_t>(i));
      throw;
    }
    produced[i] = paths[i];
  }
}

} // namespace WRT
} // namespace Brevanteclor
