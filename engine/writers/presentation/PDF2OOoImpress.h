#pragma once
// The presentation (ODP) of the selected pages: one slide a page, the page
// drawn without its text as the slide's stretched background picture, each
// selected picture of the page as an image frame, and each selected line or
// paragraph as a positioned text box whose text styles squeeze or spread the
// text to the width it has on the page. Every page is drawn and tokenized
// first; the package is then written in one go (built beside the target and
// renamed onto it when complete). The constructor is the whole conversion.
#include "engine/ConversionPages.h"
#include "engine/ProgressMonitor.h"
#include "engine/writers/archive/ArchiveZip.h"

#include <boost/noncopyable.hpp>

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class BitmapToken;
class Draw;
struct Draw2ndPassParams;
class FontTrackers;
class ImageConverter;
class Options;
class ProgressReporter;
class Token;
class Tokenizer;

class PDF2OOoImpress : private boost::noncopyable {
public:
  // "WRT::operationNotAvailable" for no page (before anything is drawn);
  // "WRT::wrongParam" for a missing page and for an empty path (after
  // drawing, before any file); "WRT::notEnoughResources" past kMaxPictures
  // pictures or kMaxPictureBytes of picture samples. A failure or cancel
  // leaves the target as it was.
  PDF2OOoImpress(const ConversionPages& pages, const Options& options, const std::wstring& path,
                 ProgressMonitor* monitor);
  virtual ~PDF2OOoImpress();

private:
  // Every picture is stored uncompressed: a page that draws one small image
  // a hundred thousand times would otherwise ask for gigabytes.
  static constexpr int64_t kMaxPictures = 100000;
  static constexpr uint64_t kMaxPictureBytes = uint64_t(1) << 31;
  // A line count not given to WriteFontIDToContentStyles.
  static constexpr int32_t kNoLineCount = INT_MIN;
  // Lengths in points as centimetres with the given decimals ("1.27cm").
  static std::string Cm(double points, int decimals);
  void CreateODP(const std::wstring& path, ProgressMonitor* monitor);
  void CreateStyles();
  void CreateManifest();
  void CreateContent(ProgressReporter& progress);
  void WriteHeaderToContent();
  void WriteAutomaticStylesToContent(ProgressReporter& progress);
  void WriteBodyToContent(ProgressReporter& progress);
  void CreatePictures(ProgressReporter& progress);
  void CreateBackgroundPicture(Draw& draw, size_t ordinal, ProgressMonitor* monitor);
  void WritePictureToContentBody(const BitmapToken& token);
  void CreatePicture(const BitmapToken& token);
  // The picture of a bitmap token, or null when it shows nothing.
  std::shared_ptr<ImageConverter> MakePicture(const BitmapToken& token);
  // The layout again, then the head of the page's reading chain.
  Token* LayOutPage(size_t ordinal);

  // Text boxes and their styles.
public:
  void WriteTextTokenToContentStyles(Token* token);
  void WriteParagraphTextTokensToContentStyles(Token*& current);
  void WriteTextTokenToContentBody(Token* token);
  void WriteParagraphTextTokensToContentBody(Token*& current);
  void WriteParagraphDefinitionToContentStyles(Token* token, double indent, double lineHeight);
  void WriteFontIDToContentStyles(Token* token, int32_t index, int32_t lineCount = kNoLineCount);
  void WriteTextPropertiesToContentStyles(Token* token, int32_t index, bool plain);
  void DetermineFrame(const Token* first, const Token* last, float& left, float& right, float& bottom,
                      float& top) const;
  double Experimental_GetTokenLengthInWord(Token* token);

private:
  // The text box tests reach the writing members over fonts of their own,
  // writing into a package of their own.
  friend class PresentationProbe;

  std::string ParagraphStyleName() const;
  // The spans of a token's runs; lineBreak goes inside the last one.
  void WriteSpans(const Token& token, bool lineBreak);
  void Write(const std::string& text);

  int32_t pictureCounter = 0;
  int32_t paragraphCounter = 0;
  std::vector<bool> textStyleWritten;
  std::vector<Draw2ndPassParams> backgroundParams;
  ConversionPages pages;
  ArchiveZip zip;
  const Options* options = nullptr;
  std::shared_ptr<FontTrackers> fontTrackers;
  std::map<size_t, std::shared_ptr<Draw>> drawers;
  std::map<size_t, std::shared_ptr<Tokenizer>> tokenizers;

  // Samples of the pictures made in the body pass.
  uint64_t m_pictureBytes = 0;
  // The entries written, for the manifest.
  std::vector<std::string> m_entries;
};

} // namespace WRT
} // namespace Brevanteclor
