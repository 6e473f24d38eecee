#pragma once
// The simple RTF writer: the selected text of the pages as RTF built from the
// engine's own layout of each page alone. Paragraph regions become
// paragraphs (with their alignment and tab indents), table regions rows of
// equal-width cells, column regions their column groups one after the other
// with paragraph ends found from the lines' geometry; characters keep their font,
// size, colour, bold, italic and underline. Pictures, drawings and fields
// are not written. The whole conversion runs in the constructor; the file is
// made beside the target and put there only when complete (replacing it), so
// a failure or cancel costs nothing.
#include "engine/ConversionPages.h"
#include "engine/ProgressMonitor.h"
#include "engine/tokens/RegionExtent.h"
#include "engine/tokens/TextToken.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class FontTrackers;
class Options;
class Token;
class Tokenizer;

class PDF2RTFOrMSWordAutoSimple {
public:
  enum ConversionType : int32_t { RTF = 0, MSWord = 1 };

  // No page: "WRT::operationNotAvailable"; an empty path: "WRT::wrongParam";
  // MSWord: "WRT::featureNotAvailable"; a page over 1,582 points a side:
  // "WRT::outDocCannotFitData" (all before anything is written).
  PDF2RTFOrMSWordAutoSimple(const ConversionPages& pages, const Options& options, ConversionType type,
                            const std::wstring& path, ProgressMonitor* monitor);
  PDF2RTFOrMSWordAutoSimple(const PDF2RTFOrMSWordAutoSimple&) = delete;
  PDF2RTFOrMSWordAutoSimple& operator=(const PDF2RTFOrMSWordAutoSimple&) = delete;

  // Writes the control words of a font switch (nothing when font is current).
  void SetFont(FontID font);
  // Writes the alignment control word of a paragraph starting at token.
  void SetParagraphAlignment(const Token& token);
  // Writes the text of one token with its per-character fonts; braced: in a
  // group of its own, a trailing hyphen kept (table cells).
  void GetTokenFontPaddedText_Word_RTF(const Token& token, bool braced);

  // The regions, each from its first token; the last token consumed is
  // returned, null when the region ended the list. "WRT::wrongParam" for a
  // null first.
  Token* Word_RTF_Paragraph(Token* first);
  Token* Word_RTF_Table(Token* first);
  Token* Word_RTF_ColumnParagraphs(Token* first);
  static void BreakColumnParagraphs(Token* first, int column);

  // The RTF written and not yet flushed.
  std::string TakeOutput();

  // A writer over a font list alone, for writing regions without a page.
  explicit PDF2RTFOrMSWordAutoSimple(std::shared_ptr<FontTrackers> fontTrackers, bool wordLineSpacing = false);

private:
  void Flush(FILE* file, const std::wstring& path);

  std::shared_ptr<FontTrackers> m_fontTrackers;
  std::ostringstream m_out;
  FontID m_font = 0;
  // The page being written (its column sets), null without a page.
  Tokenizer* m_tokenizer = nullptr;
  RegionExtent m_regionExtent;
  // The region of first measured (Tokenizer::CalcLineSpacing).
  const RegionExtent& RegionExtentOf(const Token* first);
  bool m_wordLineSpacing = false;
};

} // namespace WRT
} // namespace Brevanteclor
