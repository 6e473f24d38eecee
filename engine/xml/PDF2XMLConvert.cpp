// The conversion of the layout XML writer.
#include "engine/xml/PDF2XML.h"

#include "common/FileSystem.h"
#include "common/StringConversions.h"
#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/AsyncPageDrawer.h"
#include "engine/input/Draw.h"
#include "engine/input/ImageConverter.h"
#include "engine/options/Options.h"
#include "engine/pdf/Page.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/tokens/TokenRegions.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/FolderBeside.h"
#include "engine/writers/OutputBeside.h"
#include "engine/writers/document/MarkupText.h"
#include "engine/writers/html/PDF2HTML.h"
#include "engine/writers/image/PDF2Image.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Brevanteclor {
namespace WRT {

namespace PDF2XMLDetail {

bool LeavesFolder(const std::wstring& part) {
  return part.find_first_of(L"/\\") != std::wstring::npos || part.find(L"..") != std::wstring::npos;
}

// Real numbers: at most six significant digits, no trailing zeros.
std::string Real(double v) {
  if (!std::isfinite(v))
    v = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// The most pictures one conversion numbers (eight digits).
constexpr uint64_t kMaxPictures = 99999999;

// A relative URL of a file name: unreserved bytes kept, the rest encoded.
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

} // namespace PDF2XMLDetail

std::string PDF2XML::DateText(const DocDate& date) {
  if (!date.Present)
    return "NA";
  char text[48];
  // The seconds always take two digits: the offset hours follow them
  // directly, signed only when negative.
  std::snprintf(text, sizeof text, "%04u.%02u.%02u %02u:%02u:%02u%d.%u", unsigned(date.Year), unsigned(date.Month),
                unsigned(date.Day), unsigned(date.Hour), unsigned(date.Minute), unsigned(date.Second),
                int(date.OffsetHours), unsigned(date.OffsetMinutes));
  return text;
}

PDF2XML::PDF2XML(const DocInfo& info, const ConversionPages& pages, const Options& options, const std::wstring& path,
                 KOB::U8String& result, std::vector<std::wstring>& producedFiles, ProgressMonitor* monitor)
    : PDF2XML() {
  namespace D = PDF2XMLDetail;
  producedFiles.clear();
  if (pages.empty())
    WRT_THROW(operationNotAvailable);
  const std::wstring postfix = options.GetResDirNamePostfix();
  const std::wstring delimiter = options.GetMultOutputFileNameDelim();
  if (D::LeavesFolder(postfix) || D::LeavesFolder(delimiter))
    WRT_THROW(wrongParam);
  const bool toFile = !path.empty();
  std::wstring resDir, resName, finalResDir;
  if (toFile) {
    resName = KOB::GetFileDirStemName(path) + postfix;
    if (resName.empty() || resName == L"." || resName == L".." || resName == KOB::GetFileDirName(path))
      WRT_THROW(wrongParam, resName);
    if (KOB::FileDirExists(path) && !KOB::IsFile(path))
      WRT_THROW(fileCreate, path);
    // Converting again replaces the folder of pictures there with the new
    // one, whether or not its document is still there; anything but a
    // folder at that name is refused before a page is drawn.
    finalResDir = KOB::AppendPathSeparator(KOB::GetParentDirPath(path)) + resName;
    if (KOB::FileDirExists(finalResDir) && !KOB::IsDir(finalResDir))
      WRT_THROW(fileCreate, finalResDir);
  }
  // The new pictures wait in a folder of their own beside their place until
  // the document is complete.
  std::unique_ptr<FolderBeside> folder;
  const Options::ResImageFormat format = options.GetResImageFormat();
  const std::wstring extension = GetFileExt(options);
  const size_t count = pages.size();
  // Picture sizes of every page before the first is drawn.
  std::vector<double> scales(count);
  if (toFile)
    for (size_t i = 0; i < count; ++i) {
      const auto& page = pages[i].page;
      if (!page || !std::dynamic_pointer_cast<PDF::Page>(page))
        WRT_THROW(wrongParam);
      const double scale = PDF2Image::PageScale(options, page->GetWidth(), page->GetHeight());
      const double w = std::floor(page->GetWidth() * scale + 0.5), h = std::floor(page->GetHeight() * scale + 0.5);
      if (!(scale > 0) || !std::isfinite(scale) || !(w >= 1) || !(h >= 1) ||
          w * h > static_cast<double>(PDF::Page::kMaxRenderPixels) ||
          (format == Options::gif && (w > 65535 || h > 65535)))
        WRT_THROW(wrongParam, w, h);
      scales[i] = scale;
    }

  bool folderMade = false;
  try {
    std::ostream& out = GetOutputStream();
    out.imbue(std::locale::classic());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document xml:lang=\"en-CA\">\n<metadata>\n";
    if (info.CreationDate.Present)
      out << "<created>" << DateText(info.CreationDate) << "</created>\n";
    else
      out << "<created>NA</created>\n";
    out << "<lastmod>" << DateText(info.ModDate) << "</lastmod>\n";
    if (!info.Author.empty())
      out << "<author>" << MarkupText::XML(info.Author) << "</author>\n";
    else
      out << "<author>NA</author>\n";
    if (!info.Producer.empty())
      out << "<producer>" << MarkupText::XML(info.Producer) << "</producer>\n";
    else
      out << "<producer>NA</producer>\n";
    out << "</metadata>\n  <body>\n";

    Trackers = std::make_shared<FontTrackers>();
    DrawParams params;
    InitDrawParams(params, options);
    // Bitmaps become tokens, so that their pictures can be written.
    params.images = true;
    params.formFieldMode = 0;
    uint64_t pictureNumber = 0;
    AsyncPageDrawer drawer(options, params, Trackers, pages, monitor);
    ProgressReporter progress(count > 1 ? monitor : nullptr, 0, static_cast<int64_t>(count), ProgressMonitor::Generic);
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<Tokenizer> tokenizer;
      std::shared_ptr<Draw> draw;
      drawer.Draw(pages[i].page, tokenizer, draw);
      tokenizer->MarkSelectedTokens(pages[i].selections);
      Token* first =
          TokenRegions::LayOut(*tokenizer, static_cast<int>(options.GetOCR().GetMode()), !options.GetNoColPars());
      const auto& page = pages[i].page;
      const long width = static_cast<long>(std::max(0.0, std::min(1e9, std::floor(page->GetWidth()))));
      const long height = static_cast<long>(std::max(0.0, std::min(1e9, std::floor(page->GetHeight()))));
      out << "    <section>\n    <beginpage pagenumber=\"" << i + 1 << "\" DPI=\"300\" left=\"0\" top=\"0\" width=\""
          << width << "\" height=\"" << height << "\" rotation=\"" << page->GetRotation().degrees << "\">\n";
      if (toFile) {
        if (!folder) {
          folder = std::make_unique<FolderBeside>(finalResDir);
          resDir = folder->GetPath();
          folderMade = true;
        }
        auto pdfPage = std::dynamic_pointer_cast<PDF::Page>(page);
        uint32_t w = 0, h = 0, rowBytes = 0;
        std::shared_ptr<ImageConverter> image;
        {
          auto pixels = pdfPage->Render(RectAlt(0, 0, page->GetWidth(), page->GetHeight()), KOB::SPP(scales[i]),
                                        options.GetOutputColorModelSpace(), w, h, rowBytes, monitor);
          image = std::make_shared<ImageConverter>(pixels.get(), w, h, static_cast<uint8_t>(rowBytes * 8 / w),
                                                   rowBytes, false, KOB::RightAnglesDegs(), false);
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
        producedFiles.push_back(file);
        const double spi = scales[i] * 72;
        out << "<image type=\"background\" left=\"0\" top=\"0\" width=\"" << width << "\" height=\"" << height
            << "\" DPIx=\"" << D::Real(spi) << "\" DPIy=\"" << D::Real(spi) << "\">./" << D::URLPart(resName) << "/"
            << D::URLPart(name) << "</image>\n";
      }
      // The page's drawings come after its picture, before its text.
      if (options.GetLinesToRTF())
        WriteShapesInfo(tokenizer);
      else
        tokenizer->ClearShapes();
      // The page's text in reading order, region by region; a selected
      // bitmap is a picture at its place.
      for (Token* t = first; t; t = t ? t->next : nullptr) {
        if (!t->selected)
          continue;
        if (t->GetKind() == Token::Bitmap) {
          WriteEmbeddedPicture(out, t->AsBitmap(), options, toFile, ++pictureNumber, resDir, resName, delimiter,
                               extension, producedFiles);
          continue;
        }
        if (t->GetKind() != Token::Text)
          continue;
        tokenizer->CalcLineSpacing(t, true);
        if (t->colParIndex > 0)
          ProcessColumnParagraph(t, tokenizer);
        else if (t->inParagraph)
          ProcessParagraph(t);
        else
          ProcessTable(t);
      }
      WritePageEnd();
      tokenizer->CommitTokens(true);
      progress.SetProgress(static_cast<int64_t>(i + 1));
    }
    out << "  </body>\n</document>\n";
    const std::string text = MemoryOutput.str();
    if (!toFile) {
      result.assign(reinterpret_cast<const unsigned char*>(text.data()), text.size());
      return;
    }
    OutputBeside file(path, true);
    if (fwrite(text.data(), 1, text.size(), file.Stream()) != text.size())
      WRT_THROW(fileIO, path);
    // The earlier folder waits aside until the document is in place, and
    // comes back if it cannot be.
    if (folder) {
      folder->Swap();
      const std::wstring& placed = folder->GetTarget();
      for (std::wstring& made : producedFiles)
        if (made.compare(0, resDir.size(), resDir) == 0)
          made = placed + made.substr(resDir.size());
      resDir = placed;
    }
    file.Commit();
    if (folder)
      folder->Keep();
    producedFiles.insert(producedFiles.begin(), path);
    if (folderMade)
      producedFiles.insert(producedFiles.begin() + 1, resDir);
  } catch (...) {
    RemoveProducedFiles(producedFiles);
    // The new folder goes; the earlier one, if any, is back at its name.
    folder.reset();
    throw;
  }
}

void PDF2XML::WriteEmbeddedPicture(std::ostream& out, const BitmapToken& token, const Options& options, bool toFile,
                                   uint64_t number, const std::wstring& resDir, const std::wstring& resName,
                                   const std::wstring& delimiter, const std::wstring& extension,
                                   std::vector<std::wstring>& producedFiles) {
  namespace D = PDF2XMLDetail;
  if (!token.image)
    WRT_THROW(inconsistency);
  if (!toFile)
    return;
  if (number > D::kMaxPictures)
    WRT_THROW(notEnoughResources, static_cast<unsigned long long>(number));
  const double spi = options.GetImageSPI();
  const std::shared_ptr<ImageConverter> image =
      BitmapToken::CreateImage(token, options.GetDownsampleImages(), KOB::SPP(spi / 72.0),
                               static_cast<int>(options.GetOutputColorModelSpace()), spi);
  if (!image || image->GetWidth() == 0 || image->GetHeight() == 0)
    return;
  const std::wstring name = GenerateNumberedFileName(L"image", delimiter, static_cast<size_t>(number),
                                                     static_cast<size_t>(D::kMaxPictures), extension);
  const std::wstring file = resDir + name;
  if (KOB::FileDirExists(file))
    WRT_THROW(fileCreate, file);
  const Options::ResImageFormat format = options.GetResImageFormat();
  // Listed before the save, so that a picture cut short goes with the rest.
  producedFiles.push_back(file);
  if (format == Options::gif)
    image->SaveGIF(file);
  else if (format == Options::png)
    image->SavePNG(file);
  else
    image->SaveJPEG(file, options.GetImageJPEGQuality());
  // A bitmap's text right edge is its right edge unless a pass moved it.
  const double end = token.textEnd > token.left ? token.textEnd : token.right;
  const double wide = std::fabs(end - token.left) / 72.0;
  const double high = std::fabs(static_cast<double>(token.bottom) - token.top) / 72.0;
  out << "<image type=\"embedded\" left=\"" << D::Real(token.left) << "\" top=\"" << D::Real(token.top)
      << "\" width=\"" << D::Real(token.right) << "\" height=\"" << D::Real(token.bottom) << "\" SPIx=\""
      << D::Real(wide != 0 ? image->GetWidth() / wide : 0) << "\" SPIy=\""
      << D::Real(high != 0 ? image->GetHeight() / high : 0) << "\">./" << D::URLPart(resName) << "/"
      << D::URLPart(name) << "</image>\n";
}

} // namespace WRT
} // namespace Brevanteclor
