#pragma once
// The simple RTF writer: the selected text of the pages as RTF built from the
// engine's own layout of each page alone. Paragraph regions become
// paragraphs (with their alignment), table regions rows of equal-width
// cells, other lines paragraphs of their own; characters keep their font,
// size, colour, bold, italic and underline. Pictures, drawings and fields
// are not written. The whole conversion runs in the constructor; the file is
// made beside the target and put there only when complete (replacing it), so
// a failure or cancel costs nothing.
#include "engine/ConversionPages.h"
#include "engine/ProgressMonitor.h"
#include "engine/tokens/TextToken.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class FontTrackers;
class Options;
class Token;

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

  // The control words of a font switch ("" when font is current).
  std::string SetFont(FontID font);
  // The text of one token with its per-character fonts; braced: in a group
  // of its own, a trailing hyphen kept (table cells).
  std::string TokenText(const Token& token, bool braced);

  // A page's largest side in points.
  static constexpr double kMaxPageSide = 1582.0;

private:
  // The page's selected text: rows of several columns in a run as a table,
  // other rows as lines, joined while they share a paragraph region.
  void WriteRows(Token* first);
  void Paragraph(const std::vector<std::vector<Token*>>& rows, size_t first, size_t end);
  void Table(const std::vector<std::vector<Token*>>& rows, size_t first, size_t end);

  std::shared_ptr<FontTrackers> m_fontTrackers;
  std::ostringstream m_out;
  FontID m_font = 0;
};

} // namespace WRT
} // namespace Brevanteclor
