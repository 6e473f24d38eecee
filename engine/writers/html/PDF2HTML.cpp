#include "engine/writers/html/PDF2HTML.h"

#include "common/FileSystem.h"
#include "common/StringConversions.h"
#include "engine/Geometry.h"
#include "engine/Initialization.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/fonts/FontTracker.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/Draw.h"
#include "engine/input/ImageConverter.h"
#include "engine/options/Options.h"
#include "engine/pdf/Draw.h"
#include "engine/pdf/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/FolderBeside.h"
#include "engine/writers/OutputBeside.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/MarkupText.h"
#include "engine/writers/document/RightToLeftOrder.h"
#include "engine/writers/image/PDF2Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <locale>
#include <unistd.h>

namespace Brevanteclor {
namespace WRT {

namespace PDF2HTMLDetail {

// A file name as a relative address: unreserved bytes kept, the rest
// percent-encoded (the page's own stem may hold anything).
std::string AddressPart(const std::wstring& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : KOB::WStrToU8Sys(name)) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~')
      out += static_cast<char>(c);
    else
      out += std::string("%") + kHex[c >> 4] + kHex[c & 15];
  }
  return out;
}

// Encodes and writes a picture in the format the options name.
void WriteImage(ImageConverter& image, const std::wstring& file, const Options& options) {
  switch (options.GetResImageFormat()) {
  case Options::gif: image.SaveGIF(file); break;
  case Options::png: image.SavePNG(file); break;
  default: image.SaveJPEG(file, options.GetImageJPEGQuality()); break;
  }
}

// Whole points of a page side, within what a browser lays out.
int32_t Side(double v) { return std::isfinite(v) ? static_cast<int32_t>(std::max(0.0, std::min(1e6, v))) : 0; }

// A token edge as a CSS position, never left of or above the page block; a
// non-finite edge is never written.
double Edge(double v) { return std::isfinite(v) ? std::max(0.0, v) : 0; }

} // namespace PDF2HTMLDetail

std::wstring GetFileExt(const Options& options) {
  switch (options.GetResImageFormat()) {
  case Options::jpeg: return L".jpg";
  case Options::gif: return L".gif";
  case Options::png: return L".png";
  }
  WRT_THROW(inconsistency, static_cast<int>(options.GetResImageFormat()));
}

PDF2HTML::PDF2HTML(std::shared_ptr<WRT::FontTrackers> trackers, const WRT::Options& opts, const std::string& file)
    : Options(&opts), FontTrackers(std::move(trackers)),
      Output(file, std::ios::out | std::ios::trunc | std::ios::binary) {
  if (!Output.good())
    WRT_THROW(fileCreate, file);
  Output.imbue(std::locale::classic());
  Output << std::fixed << std::setprecision(2);
}

PDF2HTML::~PDF2HTML() {}

PDF2HTML::PDF2HTML(const ConversionPages& pagesIn, const WRT::Options& opts, Type type, const std::wstring& path,
                   std::vector<std::wstring>& producedFiles, ProgressMonitor* monitor)
    : Pages(pagesIn), Options(&opts), FontTrackers(std::make_shared<WRT::FontTrackers>()) {
  producedFiles.clear();
  if (Pages.empty())
    WRT_THROW(operationNotAvailable);
  if (path.empty())
    WRT_THROW(wrongParam);
  const std::wstring postfix = Options->GetResDirNamePostfix();
  // An earlier page is replaced only by a complete new one, with its folder
  // of pictures; anything else at the page's name is refused at once.
  if (KOB::FileDirExists(path) && !KOB::IsFile(path))
    WRT_THROW(fileSave, path);
  const std::wstring resName = KOB::GetFileDirStemName(path) + postfix;
  // The folder is never the page itself, nor a name that walks away.
  if (resName.empty() || resName == L"." || resName == L".." || resName == KOB::GetFileDirName(path))
    WRT_THROW(wrongParam, resName);
  // A folder there already is replaced by the new one once the page is
  // complete, whether or not the page it served is still there; anything
  // else at that name is not a folder to replace.
  const std::wstring parent = KOB::GetParentDirPath(path);
  const std::wstring folder = KOB::AppendPathSeparator(parent) + resName;
  if (KOB::FileDirExists(folder) && !KOB::IsDir(folder))
    WRT_THROW(fileCreate, resName);
  if (!KOB::IsDir(parent.empty() ? std::wstring(L".") : parent))
    WRT_THROW(fileCreate, path);
  if (type != PageImages)
    type = TextAndGraphics;
  // Every page's picture is within the renderer's cap before the first
  // page is drawn.
  for (const ConversionPage& p : Pages) {
    if (!p.page)
      WRT_THROW(wrongParam);
    const double scale = type == PageImages ? PDF2Image::PageScale(*Options, p.page->GetWidth(), p.page->GetHeight())
                                            : Options->GetImageSPI() / 72.0;
    const double w = std::floor(p.page->GetWidth() * scale + 0.5), h = std::floor(p.page->GetHeight() * scale + 0.5);
    const double cap = type == PageImages ? static_cast<double>(PDF::Page::kMaxRenderPixels)
                                          : static_cast<double>(PDF::Draw::kMaxBackgroundPixels);
    if (!(scale > 0) || !std::isfinite(scale) || !(w >= 1) || !(h >= 1) || w > 65535 || h > 65535 || w * h > cap)
      WRT_THROW(wrongParam, w, h);
  }
  // The page is written beside its name and put there once complete.
  OutputBeside page(path, true);
  Output.open(KOB::WStrToU8Sys(page.GetPath()), std::ios::out | std::ios::trunc | std::ios::binary);
  if (!Output.good())
    WRT_THROW(fileCreate, path);
  Output.imbue(std::locale::classic());
  try {
    if (type == PageImages)
      ConvertPageImages(path, producedFiles, monitor);
    else
      ConvertTextAndGraphics(path, producedFiles, monitor);
    Output.flush();
    if (!Output.good())
      WRT_THROW(fileIO, path);
    Output.close();
    if (Output.fail())
      WRT_THROW(fileIO, path);
    // The folder of pictures takes the place of the earlier one, then the
    // page that names it takes the earlier page's.
    // The earlier folder waits aside until the page is in place, and comes
    // back if it cannot be.
    if (m_folder) {
      // The page's bytes go out with the pictures': their syncs then share one wait.
      page.StartWriteback();
      m_folder->Swap();
      const std::wstring& placed = m_folder->GetTarget();
      for (std::wstring& made : producedFiles)
        if (made.compare(0, ResDirPath.size(), ResDirPath) == 0)
          made = placed + made.substr(ResDirPath.size());
      ResDirPath = placed;
    }
    page.Commit();
    if (m_folder)
      m_folder->Keep();
    m_folder.reset();
    producedFiles.insert(producedFiles.begin(), path);
  } catch (...) {
    // Everything made goes, newest first; what cannot be removed stays and
    // the error that ended the conversion is the one raised.
    Output.close();
    RemoveProducedFiles(producedFiles);
    // The earlier folder, if any, back at its name.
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

bool PDF2HTML::CreateResDir(const std::wstring& path) {
  if (path.empty())
    WRT_THROW(wrongParam);
  ResDirName = KOB::GetFileDirStemName(path) + Options->GetResDirNamePostfix();
  const std::wstring parent = KOB::AppendPathSeparator(KOB::GetParentDirPath(path));
  if (m_folder)
    return false;
  m_folder = std::make_unique<FolderBeside>(parent + ResDirName);
  ResDirPath = m_folder->GetPath();
  return true;
}

std::wstring PDF2HTML::FileName(const std::wstring& base, size_t number, size_t count) const {
  return GenerateNumberedFileName(base, Options->GetMultOutputFileNameDelim(), number, count, GetFileExt(*Options));
}

std::string PDF2HTML::SaveImage(ImageConverter& image, const std::wstring& name,
                                std::vector<std::wstring>& producedFiles) {
  namespace D = PDF2HTMLDetail;
  const std::wstring file = ResDirPath + name;
  if (KOB::FileDirExists(file))
    WRT_THROW(fileCreate, file);
  D::WriteImage(image, file, *Options);
  producedFiles.push_back(file);
  return D::AddressPart(ResDirName) + "/" + D::AddressPart(name);
}

void PDF2HTML::Write(const std::wstring& text) { Output << KOB::WStrToU8Sys(text); }

std::wstring PDF2HTML::Wide(const std::string& utf8) {
  std::wstring wide;
  KOB::U8SysToWStr(utf8, wide);
  return wide;
}

void PDF2HTML::ConvertPageImages(const std::wstring& path, std::vector<std::wstring>& producedFiles,
                                 ProgressMonitor* monitor) {
  if (!CreateResDir(path))
    WRT_THROW(fileCreate, ResDirPath);
  producedFiles.push_back(ResDirPath);
  std::ostream& out = Output;
  out << "<html>\n<head>\n<title>" << MarkupText::XML(KOB::GetFileDirStemName(path))
      << "</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n</head>\n"
         "<body bgcolor=\"#FFFFFF\" text=\"#000000\" leftmargin=\"5px\" topmargin=\"0\" "
         "marginwidth=\"0\" marginheight=\"0\">\n<table width=\"100%\" height=\"100%\" border=\"0\" "
         "cellspacing=\"0\" cellpadding=\"0\"><tr><td width=\"5%\" height=\"100%\" nowrap valign=\"top\">\n";
  const size_t count = Pages.size();
  std::string firstURL;
  ProgressReporter progress(count > 1 ? monitor : nullptr, 0, static_cast<int64_t>(count), ProgressMonitor::Generic);
  for (size_t i = 0; i < count; ++i) {
    auto page = std::dynamic_pointer_cast<PDF::Page>(Pages[i].page);
    if (!page)
      WRT_THROW(wrongParam);
    const double scale = PDF2Image::PageScale(*Options, page->GetWidth(), page->GetHeight());
    uint32_t width = 0, height = 0, rowBytes = 0;
    std::shared_ptr<ImageConverter> image;
    {
      auto pixels = page->Render(RectAlt(0, 0, page->GetWidth(), page->GetHeight()), KOB::SPP(scale),
                                 Options->GetOutputColorModelSpace(), width, height, rowBytes, monitor);
      image =
          std::make_shared<ImageConverter>(pixels.get(), width, height, static_cast<uint8_t>(rowBytes * 8 / width),
                                           rowBytes, false, KOB::RightAnglesDegs(), false);
    }
    const std::string url = SaveImage(*image, FileName(L"background", i + 1, count), producedFiles);
    if (firstURL.empty())
      firstURL = url;
    out << "\n<a href=\"" << url << "\" target=pic>Page " << i + 1 << "</a><br>";
    progress.SetProgress(static_cast<int64_t>(i + 1));
  }
  out << "</td><td width=\"95%\" height=\"100%\">\n<iframe name=pic width=\"100%\" height=\"100%\" src=\"" << firstURL
      << "\">\n</iframe></td></tr></table>\n</body>\n</html>\n";
}

void PDF2HTML::ConvertTextAndGraphics(const std::wstring& path, std::vector<std::wstring>& producedFiles,
                                      ProgressMonitor* monitor) {
  namespace D = PDF2HTMLDetail;
  const size_t n = Pages.size();
  ProgressMonitor* const passes = n > 1 ? monitor : nullptr;
  // Turned characters are drawn into the page's background.
  WRT::Options drawOptions(*Options);
  drawOptions.SetRotatedCharsToBkgrnd(true);
  // Form fields as pictures of their looks when asked to (a method of
  // controls falls back on the second one). Pictures make no tokens: they
  // go into the background. Vector graphics stay on: the shapes the drawing
  // script draws are recorded as the page is drawn here, and with them off a
  // page asked to write its strokes as drawing calls would write none.
  DrawParams params;
  InitDrawParams(params, *Options);
  params.text = true;
  params.images = false;
  params.vectors = true;
  params.vectorPictures = false;
  WRT::Options::FormConversionMethod method = Options->GetFormConversionMethod1();
  if (method == WRT::Options::asControl)
    method = Options->GetFormConversionMethod2();
  params.formFieldMode = method == WRT::Options::asBitmap ? 2 : 0;
  // The values of text and choice fields taken as pictures are text of the
  // page, and the pictures are drawn without them: a page whose body is a
  // read-only field's value would otherwise keep none of its text.
  params.FieldValuesAsText = params.formFieldMode == 2;
  params.linesToRTF = Options->GetLinesToRTF();
  params.shadingTiling = Options->GetShadingTilingOn();
  params.glyphGeometries = true;

  // Pass 1: every page drawn, one after another on this thread, and its
  // selected tokens marked. The drawing devices and tokenizers live until
  // the conversion ends.
  std::vector<std::shared_ptr<Tokenizer>> tokenizers(n);
  std::vector<std::shared_ptr<Draw>> draws(n);
  {
    ProgressReporter drawing(passes, 0, static_cast<int64_t>(n), ProgressMonitor::PreConversion);
    for (size_t k = 0; k < n; ++k) {
      // The page's content is read and its flags found before it is drawn:
      // the drawing keeps a scan's invisible text layer only on a page it
      // knows to draw pictures, and would drop it as hidden text otherwise.
      // Only a document page has a drawing to ready.
      const auto* pdfPage = dynamic_cast<const PDF::Page*>(Pages[k].page.get());
      const std::shared_ptr<const void> content = pdfPage ? pdfPage->PrepareDrawing() : nullptr;
      draws[k] = Pages[k].page->CreateDraw();
      struct Forget {
        const PDF::Page* page;
        ~Forget() {
          if (page)
            page->ForgetPreparedDrawing();
        }
      } forget{pdfPage};
      tokenizers[k] = Draw::DrawAndTokenize(draws[k], drawOptions, FontTrackers, params, monitor);
      if (!tokenizers[k])
        WRT_THROW(inconsistency);
      tokenizers[k]->MarkSelectedTokens(Pages[k].selections);
      drawing.SetProgress(static_cast<int64_t>(k + 1));
    }
  }

  std::ostream& out = Output;
  out << std::fixed << std::setprecision(1);
  out << "<html>\n<head><meta http-equiv=Content-Type content=\"text/html; charset=UTF-8\">\n"
      << "<style type=\"text/css\">\n<!--\n";

  // Pass 2: every page laid out, its background drawn and saved, its
  // fonts' rules written.
  ProgressReporter writing(passes, 0, 2 * static_cast<int64_t>(n), ProgressMonitor::Generic);
  std::vector<Token*> firsts(n, nullptr);
  std::vector<bool> imagesToBackground(n, false);
  for (size_t k = 0; k < n; ++k) {
    Tokenizer& tokenizer = *tokenizers[k];
    imagesToBackground[k] = Options->GetImagesToBkgrnd();
    tokenizer.CalcLayout(false, Options->GetOCR().GetMode(), 0);
    // The reading chain with side-by-side columns read column by column: a
    // browser's text (copying, searching, reading aloud) follows the page,
    // where row by row it would run across the columns.
    firsts[k] = tokenizer.SortTokensForDocument(false, {}, {});
    PageWidth = D::Side(Pages[k].page->GetWidth());
    PageHeight = D::Side(Pages[k].page->GetHeight());
    tokenizer.ApplyUnderlines(firsts[k]);
    // Right-to-left text drawn glyph by glyph reaches the tokens back to
    // front; a browser lays a span's text out by its own direction and
    // wants it in reading order, or shows it mirrored.
    if (Options->GetReverseArabicInRtfPPT())
      ReorderDrawnRightToLeft(firsts[k], tokenizer);
    if (k == 0) {
      if (!CreateResDir(path))
        WRT_THROW(fileCreate, ResDirPath);
      producedFiles.push_back(ResDirPath);
    }
    // What is not written apart, drawn by the renderer (pages of given
    // tokens have no drawing device and no background).
    if (draws[k]) {
      Draw2ndPassParams second;
      second.paintLargeImages = imagesToBackground[k];
      second.splitBackground = Options->GetSplitBkgrImage();
      second.renderBackground = true;
      // The tokenizer's vector-shapes switch: with it the painted paths stay
      // out of the picture (the drawing script draws them).
      tokenizer.GetDrawParams().linesToRTF = Options->GetLinesToRTF();
      std::shared_ptr<ImageConverter> background;
      try {
        background = draws[k]->Draw2ndPass(!imagesToBackground[k], second, 0, 0, 0, 0, monitor);
      } catch (...) {
        tokenizer.GetDrawParams().linesToRTF = false;
        throw;
      }
      tokenizer.GetDrawParams().linesToRTF = false;
      if (background && background->GetWidth() > 0 && background->GetHeight() > 0)
        SaveImage(*background, FileName(L"background", k + 1, n), producedFiles);
    }
    for (Token* t = firsts[k]; t; t = t->next) {
      if (t->GetKind() != Token::Text || !t->selected)
        continue;
      TextToken& text = t->AsText();
      if (Options->GetProcessAnnots())
        text.DetectHyperlink();
      const FontIDs& ids = text.GetFontIDs();
      if (ids.empty())
        continue;
      if (text.uniformFontID != 0 && text.hyperlinks.empty()) {
        WriteFontStyle(ids[0]);
        continue;
      }
      for (size_t i = 0; i < ids.size(); ++i)
        if (i == 0 || ids[i] != ids[i - 1])
          WriteFontStyle(ids[i]);
    }
    writing.SetProgress(static_cast<int64_t>(k + 1));
  }
  out << "-->\n</style>\n<script type=\"text/javascript\" src=\"" << D::AddressPart(ResDirName)
      << "/vectorgraphics.js\"></script>\n</head>\n";
  out << std::setprecision(2) << "<body>\n";

  // Pass 3: the page bodies.
  int64_t offset = 0;
  size_t imageCounter = 1;
  bool scriptCopied = false;
  constexpr size_t kMaxImages = 99999999;
  for (size_t k = 0; k < n; ++k) {
    // Each block takes its own page's size (pages of one document may differ).
    PageWidth = D::Side(Pages[k].page->GetWidth());
    PageHeight = D::Side(Pages[k].page->GetHeight());
    out << "<div style=\"position:absolute;left:50%;margin-left:-" << PageWidth / 2 << "px;top:" << offset
        << "px;width:" << PageWidth << "px;height:" << PageHeight << "px;border-style:outset;overflow:hidden\">\n";
    const std::wstring background = FileName(L"background", k + 1, n);
    if (KOB::FileDirExists(ResDirPath + background))
      out << "<div style=\"position:absolute;left:0px;top:0px\">\n<img src=\""
          << D::AddressPart(ResDirName) + "/" + D::AddressPart(background) << "\" width=" << PageWidth
          << " height=" << PageHeight << "></div>\n";
    if (Options->GetLinesToRTF() && DrawShapes(tokenizers[k]) && !scriptCopied) {
      // The drawing library goes beside the page once, from our own resources.
      const std::wstring script = ResDirPath + L"vectorgraphics.js";
      KOB::FileCopy(GetResourceFullPath(L"HTML/vectorgraphics.js", false), script);
      producedFiles.push_back(script);
      scriptCopied = true;
    }
    bool any = false;
    for (Token* t = firsts[k]; t; t = t->next) {
      if (!t->selected)
        continue;
      any = true;
      const double left = D::Edge(std::min(t->left, t->right)), top = D::Edge(std::min(t->bottom, t->top));
      if (t->GetKind() == Token::Text) {
        TextToken& text = t->AsText();
        out << "<div style=\"position:absolute;left:" << left << "px;top:" << top << "px\"";
        const FontIDs& ids = text.GetFontIDs();
        if (ids.empty() || text.GetText().empty()) {
          // No piece completes the start tag of a token without text: it is
          // closed here, or the markup after it would be read as its
          // attributes.
          out << ">";
        } else if (text.uniformFontID != 0 && text.hyperlinks.empty()) {
          WriteFontStyle(ids[0]);
          const std::string escaped = MarkupText::XML(text.GetText());
          WriteText(Wide(escaped).c_str(), ids[0], true, true, true, 0);
        } else {
          WriteMultiFontText(t);
        }
        out << "</div>\n";
      } else if (t->GetKind() == Token::Bitmap) {
        if (imagesToBackground[k])
          continue;
        const BitmapToken* bitmap = dynamic_cast<const BitmapToken*>(t);
        if (!bitmap || !bitmap->image)
          WRT_THROW(inconsistency);
        if (imageCounter > kMaxImages)
          WRT_THROW(notEnoughResources, static_cast<unsigned long long>(imageCounter));
        const double spi = Options->GetImageSPI();
        const std::shared_ptr<ImageConverter> image =
            BitmapToken::CreateImage(*bitmap, Options->GetDownsampleImages(), KOB::SPP(spi / 72),
                                     static_cast<int>(Options->GetOutputColorModelSpace()), spi);
        if (!image || image->GetWidth() == 0 || image->GetHeight() == 0)
          continue;
        const std::string url = SaveImage(*image, FileName(L"image", imageCounter, kMaxImages), producedFiles);
        out << "<div style=\"position:absolute;left:" << left << "px;top:" << top << "px\">\n<img src=\"" << url
            << "\" width=" << D::Edge(std::max(t->left, t->right)) - left
            << " height=" << D::Edge(std::max(t->bottom, t->top)) - top << "></div>\n";
        ++imageCounter;
      }
    }
    out << "</div>\n";
    // A page without selected tokens takes no room: the next block starts
    // at the same top.
    if (any)
      offset += PageHeight + 10;
    writing.SetProgress(static_cast<int64_t>(n + k + 1));
  }
  out << "\n</body>\n</html>\n";
}

std::wstring PDF2HTML::GetClassName(FontID id) {
  wchar_t name[32];
  std::swprintf(name, 32, L"cls_%03u", static_cast<unsigned>(id));
  return name;
}

std::wstring PDF2HTML::GetFontFace(const std::wstring& name) const {
  if (name.empty())
    WRT_THROW(wrongParam);
  struct Face {
    const wchar_t *in, *family;
  };
  static const Face kFaces[] = {{L"Times", L"Times"},
                                {L"Courier", L"Courier New"},
                                {L"Arial", L"Arial"},
                                {L"Tahoma", L"Tahoma"},
                                {L"Garamond", L"Garamond"}};
  for (const Face& f : kFaces)
    if (name.find(f.in) != std::wstring::npos)
      return std::wstring(f.family) + L",serif";
  // The rules live in the style element, where nothing is decoded: a name
  // that could end the quoted family, the rule or the element is no family.
  for (wchar_t c : name)
    if (c == L'"' || c == L'\\' || c == L'<' || c == L'>' || c < 0x20 || c == 0x7F)
      return L"serif";
  return L"\"" + name + L"\",serif";
}

std::wstring PDF2HTML::GetFontStyle(const std::wstring& name) const {
  if (name.empty())
    WRT_THROW(wrongParam);
  if (name.find(L"Italic") != std::wstring::npos)
    return L"italic";
  if (name.find(L"Oblique") != std::wstring::npos)
    return L"oblique";
  return L"normal";
}

void PDF2HTML::WriteFontStyle(FontID id) {
  if (!WrittenFonts.insert(id).second)
    return;
  std::shared_ptr<FontTracker> tracker;
  try {
    tracker = FontTrackers ? FontTrackers->Get(id) : nullptr;
  } catch (const KOB::Errors&) {
    tracker = nullptr;
  }
  // A character without a known font keeps the page's default look; a
  // known font without a name is refused by the face and style below.
  const std::wstring fontName = tracker ? tracker->GetName() : std::wstring(L"Times");
  // A non-finite size is never written.
  const double size = tracker && std::isfinite(tracker->GetSize()) ? tracker->GetSize() : 12;
  const int32_t color = tracker ? tracker->GetColor() : 0;
  const std::wstring C = GetClassName(id);
  const std::wstring weight =
      (tracker && tracker->IsBold()) || fontName.find(L"Bold") != std::wstring::npos ? L"bold" : L"normal";
  const std::wstring style = tracker && tracker->IsItalic() ? std::wstring(L"italic") : GetFontStyle(fontName);
  std::ostream& out = Output;
  const auto properties = [&]() {
    Write(L"{font-family:" + GetFontFace(fontName) + L";font-size:");
    out << size + 0.05;
    out << "px;color:rgb(" << ((color >> 16) & 0xFF) << "," << ((color >> 8) & 0xFF) << "," << (color & 0xFF)
        << ");font-weight:";
    Write(weight + L";font-style:" + style);
  };
  Write(L"span." + C);
  properties();
  if (tracker && tracker->IsUnderline())
    out << ";text-decoration: underline}\n";
  else if (tracker && tracker->IsStrikeOut())
    out << ";text-decoration: line-through}\n";
  else
    out << ";text-decoration: none}\n";
  Write(L"div." + C);
  properties();
  out << ";text-decoration: none}\n";
}

} // namespace WRT
} // namespace Brevanteclor
