// The conversion of the layout XML writer.
#include "engine/xml/PDF2XML.h"

#include "common/ErrorCode.h"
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
#include "engine/pdf/Draw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Brevanteclor {
namespace WRT {

namespace PDF2XMLDetail {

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

// A reference's part as element text: UTF-8, with the five entities (a
// name holding "&" or "<" would end the text or the document otherwise).
std::string Reference(const std::wstring& name) { return MarkupText::XML(name); }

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

PDF2XML::PDF2XML() : MemoryOutput(std::ios::out) {}

PDF2XML::~PDF2XML() {}

bool PDF2XML::CreateResDir(const std::wstring& path) {
  if (path.empty())
    WRT_THROW(wrongParam);
  ResDirName = KOB::GetFileDirStemName(path) + Options->GetResDirNamePostfix();
  if (m_folder)
    return false;
  m_folder = std::make_unique<FolderBeside>(KOB::AppendPathSeparator(KOB::GetParentDirPath(path)) + ResDirName);
  ResDirPath = m_folder->GetPath();
  return true;
}

PDF2XML::PDF2XML(const DocInfo& info, const ConversionPages& pages, const WRT::Options& options,
                 const std::wstring& path, KOB::U8String& result, std::vector<std::wstring>& producedFiles,
                 ProgressMonitor* monitor)
    : Info(info), Pages(pages), Options(&options), Trackers(std::make_shared<FontTrackers>()),
      MemoryOutput(std::ios::out) {
  namespace D = PDF2XMLDetail;
  producedFiles.clear();
  if (Pages.empty())
    WRT_THROW(operationNotAvailable);
  const std::wstring postfix = Options->GetResDirNamePostfix();
  const std::wstring delimiter = Options->GetMultOutputFileNameDelim();
  const bool toFile = !path.empty();
  if (toFile) {
    // The options hold no separator in the suffix or the separator; the
    // folder's name is never the document's own nor a walk to the parent,
    // since the new folder takes the place of what is at that name.
    const std::wstring resName = KOB::GetFileDirStemName(path) + postfix;
    if (resName.empty() || resName == L"." || resName == L".." || resName == KOB::GetFileDirName(path))
      WRT_THROW(wrongParam, resName);
    if (KOB::FileDirExists(path) && !KOB::IsFile(path))
      WRT_THROW(fileCreate, path);
    // Converting again replaces the folder of pictures there with the new
    // one, whether or not its document is still there; anything but a
    // folder at that name is refused before a page is drawn.
    const std::wstring finalResDir = KOB::AppendPathSeparator(KOB::GetParentDirPath(path)) + resName;
    if (KOB::FileDirExists(finalResDir) && !KOB::IsDir(finalResDir))
      WRT_THROW(fileCreate, finalResDir);
  }
  const WRT::Options::ResImageFormat format = Options->GetResImageFormat();
  const std::wstring extension = GetFileExt(*Options);
  const size_t count = Pages.size();
  // Every page's background picture is within the drawer's cap before the
  // first page is drawn.
  if (toFile)
    for (size_t i = 0; i < count; ++i) {
      const auto& page = Pages[i].page;
      if (!page)
        WRT_THROW(wrongParam);
      const double scale = Options->GetImageSPI() / 72.0;
      const double w = std::floor(page->GetWidth() * scale + 0.5), h = std::floor(page->GetHeight() * scale + 0.5);
      if (!(scale > 0) || !std::isfinite(scale) || !(w >= 1) || !(h >= 1) ||
          w * h > static_cast<double>(PDF::Draw::kMaxBackgroundPixels) ||
          (format == WRT::Options::gif && (w > 65535 || h > 65535)))
        WRT_THROW(wrongParam, w, h);
    }

  bool folderMade = false;
  try {
    std::ostream& out = GetOutputStream();
    out.imbue(std::locale::classic());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document xml:lang=\"en-CA\">\n<metadata>\n";
    if (Info.CreationDate.Present)
      out << "<created>" << DateText(Info.CreationDate) << "</created>\n";
    else
      out << "<created>NA</created>\n";
    out << "<lastmod>" << DateText(Info.ModDate) << "</lastmod>\n";
    if (!Info.Author.empty())
      out << "<author>" << MarkupText::XML(Info.Author) << "</author>\n";
    else
      out << "<author>NA</author>\n";
    if (!Info.Producer.empty())
      out << "<producer>" << MarkupText::XML(Info.Producer) << "</producer>\n";
    else
      out << "<producer>NA</producer>\n";
    out << "</metadata>\n  <body>\n";

    DrawParams params;
    InitDrawParams(params, *Options);
    params.images = false;
    // Painted paths stay lines and shapes: with LinesToRTF the drawing gives
    // its strokes to the shape list instead of the background, and without
    // them a page's stroked lines would be in neither.
    params.vectors = true;
    params.formFieldMode = 0;
    uint64_t pictureNumber = 0;
    AsyncPageDrawer drawer(*Options, params, Trackers, Pages, monitor);
    ProgressReporter progress(count > 1 ? monitor : nullptr, 0, static_cast<int64_t>(count), ProgressMonitor::Generic);
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<Tokenizer> tokenizer;
      std::shared_ptr<Draw> draw;
      drawer.Draw(Pages[i].page, tokenizer, draw);
      tokenizer->MarkSelectedTokens(Pages[i].selections);
      Token* first =
          TokenRegions::LayOut(*tokenizer, static_cast<int>(Options->GetOCR().GetMode()), !Options->GetNoColPars());
      const auto& page = Pages[i].page;
      PageWidth = static_cast<int32_t>(std::max(0.0, std::min(1e9, std::floor(page->GetWidth()))));
      PageHeight = static_cast<int32_t>(std::max(0.0, std::min(1e9, std::floor(page->GetHeight()))));
      out << "    <section>\n    <beginpage pagenumber=\"" << i + 1 << "\" DPI=\"300\" left=\"0\" top=\"0\" width=\""
          << PageWidth << "\" height=\"" << PageHeight << "\" rotation=\"" << page->GetRotation().degrees << "\">\n";
      if (toFile) {
        if (i == 0 && CreateResDir(path)) {
          folderMade = true;
        }
        // The page without what its tokens carry (text, and the pictures
        // written apart), drawn by the drawer at ImageSPI.
        std::shared_ptr<ImageConverter> image;
        if (draw) {
          // The tokenizer's lines-to-RTF switch: with it the painted paths
          // stay out of the picture (they are the page's shapes).
          tokenizer->GetDrawParams().linesToRTF = Options->GetLinesToRTF();
          Draw2ndPassParams second;
          second.paintLargeImages = false;
          second.splitBackground = Options->GetSplitBkgrImage();
          second.renderBackground = true;
          image = draw->Draw2ndPass(true, second, 0, 0, 0, 0, monitor);
          tokenizer->GetDrawParams().linesToRTF = false;
        }
        if (image && image->GetWidth() > 0 && image->GetHeight() > 0) {
          const std::wstring name = GenerateNumberedFileName(L"background", delimiter, i + 1, count, extension);
          const std::wstring file = ResDirPath + name;
          if (KOB::FileDirExists(file))
            WRT_THROW(fileCreate, file);
          if (format == WRT::Options::gif)
            image->SaveGIF(file);
          else if (format == WRT::Options::png)
            image->SavePNG(file);
          else
            image->SaveJPEG(file, Options->GetImageJPEGQuality());
          producedFiles.push_back(file);
          // The background's reference begins with a dot and a backslash,
          // an embedded picture's with a dot and a slash.
          out << "<image type=\"background\" left=\"0\" top=\"0\" width=\"" << PageWidth << "\" height=\""
              << PageHeight << "\" DPIx=\"300\" DPIy=\"300\">.\\" << D::Reference(ResDirName) << "/"
              << D::Reference(name) << "</image>\n";
        }
      }
      // The page's drawings come after its picture, before its text.
      if (Options->GetLinesToRTF())
        WriteShapesInfo(tokenizer);
      else
        tokenizer->ClearShapes();
      // The page's text in reading order, region by region; a selected
      // bitmap is a picture at its place.
      for (Token* t = first; t; t = t ? t->next : nullptr) {
        if (!t->selected)
          continue;
        if (t->GetKind() == Token::Bitmap) {
          WriteEmbeddedPicture(out, t->AsBitmap(), toFile, ++pictureNumber, delimiter, extension, producedFiles);
          continue;
        }
        if (t->GetKind() != Token::Text)
          continue;
        tokenizer->CalcLineSpacing(t, true);
        // A column region's rows keep the paragraph flag the layout gave
        // them: the column test comes first, or its columns would be
        // written as one paragraph across them.
        if (t->colParIndex > 0)
          ProcessColumnParagraph(t, tokenizer);
        else if (t->inParagraph)
          ProcessParagraph(t);
        else
          ProcessTable(t);
      }
      WritePageEnd();
      progress.SetProgress(static_cast<int64_t>(i + 1));
    }
    out << "  </body>\n</document>\n";
    const std::string text = MemoryOutput.str();
    if (!toFile) {
      // The text up to its first zero byte.
      const size_t end = std::min(text.size(), std::strlen(text.c_str()));
      result.assign(reinterpret_cast<const unsigned char*>(text.data()), end);
      return;
    }
    OutputBeside file(path, true);
    if (fwrite(text.data(), 1, text.size(), file.Stream()) != text.size())
      WRT_THROW(fileIO, path);
    // The earlier folder waits aside until the document is in place, and
    // comes back if it cannot be.
    if (m_folder) {
      m_folder->Swap();
      const std::wstring& placed = m_folder->GetTarget();
      for (std::wstring& made : producedFiles)
        if (made.compare(0, ResDirPath.size(), ResDirPath) == 0)
          made = placed + made.substr(ResDirPath.size());
      ResDirPath = placed;
    }
    file.Commit();
    if (m_folder)
      m_folder->Keep();
    producedFiles.insert(producedFiles.begin(), path);
    if (folderMade)
      producedFiles.insert(producedFiles.begin() + 1, ResDirPath);
  } catch (...) {
    RemoveProducedFiles(producedFiles);
    // The new folder goes; the earlier one, if any, is back at its name.
    m_folder.reset();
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

void PDF2XML::WriteEmbeddedPicture(std::ostream& out, const BitmapToken& token, bool toFile, uint64_t number,
                                   const std::wstring& delimiter, const std::wstring& extension,
                                   std::vector<std::wstring>& producedFiles) {
  namespace D = PDF2XMLDetail;
  if (!token.image)
    WRT_THROW(inconsistency);
  if (!toFile)
    return;
  if (number > D::kMaxPictures)
    WRT_THROW(notEnoughResources, static_cast<unsigned long long>(number));
  const double spi = Options->GetImageSPI();
  const std::shared_ptr<ImageConverter> image =
      BitmapToken::CreateImage(token, Options->GetDownsampleImages(), KOB::SPP(spi / 72.0),
                               static_cast<int>(Options->GetOutputColorModelSpace()), spi);
  if (!image || image->GetWidth() == 0 || image->GetHeight() == 0)
    return;
  const std::wstring name = GenerateNumberedFileName(L"image", delimiter, static_cast<size_t>(number),
                                                     static_cast<size_t>(D::kMaxPictures), extension);
  const std::wstring file = ResDirPath + name;
  if (KOB::FileDirExists(file))
    WRT_THROW(fileCreate, file);
  const WRT::Options::ResImageFormat format = Options->GetResImageFormat();
  if (format == WRT::Options::gif)
    image->SaveGIF(file);
  else if (format == WRT::Options::png)
    image->SavePNG(file);
  else
    image->SaveJPEG(file, Options->GetImageJPEGQuality());
  producedFiles.push_back(file);
  // The resolution over the picture's extent to its text right edge; an
  // extent of nothing gives 0, never an infinite number.
  const double wide = (static_cast<double>(token.textEnd) - token.left) / 72.0;
  const double high = (static_cast<double>(token.bottom) - token.top) / 72.0;
  out << "<image type=\"embedded\" left=\"" << D::Real(token.left) << "\" top=\"" << D::Real(token.top)
      << "\" width=\"" << D::Real(token.right) << "\" height=\"" << D::Real(token.bottom) << "\" SPIx=\""
      << D::Real(wide != 0 ? image->GetWidth() / wide : 0) << "\" SPIy=\""
      << D::Real(high != 0 ? image->GetHeight() / high : 0) << "\">./" << D::Reference(ResDirName) << "/"
      << D::Reference(name) << "</image>\n";
}

} // namespace WRT
} // namespace Brevanteclor
