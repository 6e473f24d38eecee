#pragma once
// The plain-text converter: the selected text of the pages laid out in
// character columns, into a wide string or a new text file in one of five
// encodings. The whole conversion runs in the constructor.
#include "engine/ConversionPages.h"
#include "engine/ProgressMonitor.h"

#include <memory>
#include <string>

namespace Brevanteclor {
namespace WRT {

class OutputBeside;
class FontTrackers;
class Options;
class Token;

class PDF2Text {
public:
  // An empty path writes into out; otherwise out is left untouched and the
  // file must not exist ("WRT::fileSave").
  PDF2Text(const ConversionPages& pages, const ConversionPages& otherPages, const WRT::Options& options,
           const std::wstring& path, std::wstring& out, ProgressMonitor* monitor);
  ~PDF2Text();
  PDF2Text(const PDF2Text&) = delete;
  PDF2Text& operator=(const PDF2Text&) = delete;

private:
  // Appends text to Out, or writes it to the file in the option's encoding,
  // the byte-order mark first.
  void Write(const std::wstring& text);
  void WriteNewLines(unsigned n);
  // One page's reading chain, a line per row; false when it holds no text.
  bool WritePage(Token* first);

  ConversionPages Pages;
  ConversionPages OtherPages;
  const WRT::Options& Options;
  std::shared_ptr<WRT::FontTrackers> FontTrackers;
  std::wstring NewLine;
  std::shared_ptr<OutputBeside> OutFile;
  bool BOMWritten = false;
  std::wstring* Out;
};

} // namespace WRT
} // namespace Brevanteclor
