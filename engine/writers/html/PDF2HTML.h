#pragma once
// Web pages of the selected pages, in one HTML file and a resource folder
// beside it ("<stem>_files" by default) that takes every picture the page
// refers to. PageImages: every page rendered into one picture, the HTML file
// an index of links beside a frame that shows the chosen page.
// TextAndGraphics (any other type): every page a centred block holding its
// background picture, its vector shapes as calls of the drawing script
// (when asked for) and every selected text and image token placed where it
// lies, the text styled by one class per font. The whole conversion runs in
// the constructor; a failure removes every file and the folder it made.
#include "engine/ConversionPages.h"
#include "engine/ProgressMonitor.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class FolderBeside;
class FontTrackers;
class ImageConverter;
class Options;
class Token;
class Tokenizer;
typedef uint32_t FontID;

// The web pages' picture file extension for option ResImageFormat (".jpg",
// ".gif", ".png"); "WRT::inconsistency" for any other value.
std::wstring GetFileExt(const Options& options);

class PDF2HTML {
public:
  enum Type : int32_t { TextAndGraphics = 0, PageImages = 1 };

  // Everything refused is refused before a page is drawn or a file made: no
  // page ("WRT::operationNotAvailable"); an empty path, or a resource folder
  // name of dots or of the page's own name ("WRT::wrongParam"); a folder at
  // the page's name ("WRT::fileSave"); anything but a folder at the
  // resource folder's name ("WRT::fileCreate"); a page past the renderer's
  // cap ("WRT::wrongParam").
  // An earlier page and folder are replaced only once the new ones are
  // complete; a failure leaves them as they were. producedFiles lists the HTML
  // file, the folder and every file put into it, each as it is made.
  PDF2HTML(const ConversionPages& pages, const WRT::Options& options, Type type, const std::wstring& path,
           std::vector<std::wstring>& producedFiles, ProgressMonitor* monitor);
  ~PDF2HTML();
  PDF2HTML(const PDF2HTML&) = delete;
  PDF2HTML& operator=(const PDF2HTML&) = delete;

  // Names the resource folder after the page ("<stem>" + ResDirNamePostfix)
  // and makes its new one beside it: false when made already.
  bool CreateResDir(const std::wstring& path);

  // The style sheet: one span and one div rule per font, written once.
  std::wstring GetClassName(FontID id);
  void WriteFontStyle(FontID id);
  // The CSS family of a font name (one of the common faces it holds, else
  // the name quoted when it is made of [A-Za-z0-9 _.-] only, then serif) and
  // its style from the name; "WRT::wrongParam" for an empty name.
  std::wstring GetFontFace(const std::wstring& name) const;
  std::wstring GetFontStyle(const std::wstring& name) const;

  // The page's vector shapes (the tokenizer's shape list, which is emptied)
  // as a script element of drawing calls; false, with nothing written, for
  // an empty list.
  bool DrawShapes(const std::shared_ptr<Tokenizer>& tokenizer);
  // One piece of a text token's div: its class attribute (first), a span of
  // the font's class, a sub- (script -1) or superscript (1) and the text,
  // which is escaped already.
  void WriteText(const wchar_t* text, FontID id, bool first, bool openSpan, bool closeSpan, int script);
  // count characters of text, escaped here.
  void WriteTextN(const wchar_t* text, int count, FontID id, bool first, bool openSpan, bool closeSpan);
  // A whole text token, run of equal fonts by run, with its links.
  void WriteMultiFontText(Token* token);

private:
  // The markup tests reach the writing members over given fonts, the
  // markup going into the given file, not a page beside its folder.
  friend class WebPageMarkupProbe;
  PDF2HTML(std::shared_ptr<WRT::FontTrackers> trackers, const WRT::Options& options, const std::string& file);

  void ConvertPageImages(const std::wstring& path, std::vector<std::wstring>& producedFiles, ProgressMonitor* monitor);
  void ConvertTextAndGraphics(const std::wstring& path, std::vector<std::wstring>& producedFiles,
                              ProgressMonitor* monitor);
  // Saves the picture into the resource folder under the name and answers
  // its address from the page.
  std::string SaveImage(ImageConverter& image, const std::wstring& name, std::vector<std::wstring>& producedFiles);
  // The numbered picture name of the page, or of the content image.
  std::wstring FileName(const std::wstring& base, size_t number, size_t count) const;
  void Write(const std::wstring& text);
  static std::wstring Wide(const std::string& utf8);

  ConversionPages Pages;
  const WRT::Options* Options = nullptr;
  std::shared_ptr<WRT::FontTrackers> FontTrackers;
  int32_t PageWidth = 0;
  int32_t PageHeight = 0;
  std::set<FontID> WrittenFonts;
  std::wstring ResDirPath;
  std::wstring ResDirName;
  std::ofstream Output;
  // The folder of pictures, filled under a name of its own beside its
  // place (ResDirPath) until the page is complete.
  std::unique_ptr<FolderBeside> m_folder;
  // The tokens' span left open by a piece (a link's text) is closed before
  // the token's div ends.
  int m_openSpans = 0;
};

} // namespace WRT
} // namespace Brevanteclor
