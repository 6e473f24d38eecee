#pragma once
// The layout XML document: metadata, then per page its size and rotation, a
// picture of the page (file output), and its selected text in reading order
// as paragraphs and tables of blocks, each block with its box, its text and
// its words' horizontal extents. Into a file (replaced only by a complete
// one; the pictures go to a folder beside it) or into memory. With it the
// page helpers: the output stream, the test that turns a closed shape into a
// rectangle, and the end of a page.
#include "common/StringTypes.h"
#include "engine/ConversionPages.h"
#include "engine/DocInfo.h"
#include "engine/ProgressMonitor.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class BitmapToken;
class FolderBeside;
class FontTrackers;
typedef uint32_t FontID;
class Options;
class Token;
class TextToken;
class Tokenizer;

class PDF2XML {
public:
  PDF2XML();
  ~PDF2XML();
  // The whole conversion. path empty: the document is assigned to result
  // and no picture is made. producedFiles lists the XML file, the folder when
  // made, and every picture; after a failure everything listed is removed
  // and the list is empty. "WRT::operationNotAvailable" for no page;
  // "WRT::wrongParam" for a resource folder named as the document itself,
  // "." or ".."; "WRT::fileCreate" for a picture that exists.
  PDF2XML(const DocInfo& info, const ConversionPages& pages, const WRT::Options& options, const std::wstring& path,
          KOB::U8String& result, std::vector<std::wstring>& producedFiles, ProgressMonitor* monitor);
  PDF2XML(const PDF2XML&) = delete;
  PDF2XML& operator=(const PDF2XML&) = delete;

  // "2012.03.07 09:05:30-2.0" (offset hours, always signed, and minutes),
  // or "NA" for a date not given.
  static std::string DateText(const DocDate& date);

  // Names the resource folder after the output file ("<stem>" +
  // ResDirNamePostfix, beside it) and makes its new one, which takes the
  // place of an earlier folder once the document is complete: false when
  // made already. "WRT::wrongParam" for an empty path.
  bool CreateResDir(const std::wstring& path);

  // The text regions, each from a selected text token to the last token of
  // its kind and number (a paragraph, a table, or a column paragraph whose
  // columns are written as groups of paragraphs). current ends on the
  // region's last token, or null when the region ended the list.
  // "WRT::wrongParam" for a null current. A column paragraph's highest
  // column is the tokenizer's measure of the region (CalcLineSpacing from
  // current, run by the caller); "WRT::wrongParam" also for no tokenizer.
  void ProcessParagraph(Token*& current);
  void ProcessTable(Token*& current);
  void ProcessColumnParagraph(Token*& current, const std::shared_ptr<Tokenizer>& tokenizer);
  // Paragraph ends in one column of a column paragraph: a line whose font
  // size or font changes after it, that is much shorter than its neighbour,
  // or that is followed by a wider gap. "WRT::wrongParam" for a null first.
  void BreakColumnParagraphs(Token* first, int column);
  // A block: the token's box, its whole text and its words, coordinates in
  // whole points. "WRT::wrongParam" for a null token; another kind than
  // text refuses itself ("WRT::operationNotAvailable").
  void WriteTextInfoToStream(FontID fontID, unsigned indent, const Token* token);
  void WriteTextInfoToString(FontID fontID, std::wstring& fonts, std::wstring& out, unsigned indent,
                                    const Token* token);
  // Blocks of a token written once per change of font along its text.
  void WriteMultiFontTextToStream(const Token* token, FontID& current, unsigned indent);
  void WriteMultiFontTextToString(const Token* token, FontID& current, std::wstring& text,
                                         std::wstring& out, unsigned indent);

  // Font descriptions of a font of this conversion: face, size, colour,
  // weight and style, as elements or as attributes; and a token's text in
  // runs of one font.
  std::wstring GetFontInfoElements(FontID id);
  void WriteFontAttributesToStream(FontID id);
  void WriteFontAttributesToString(FontID id, std::wstring& out);
  void WriteTextRuns(const Token* token);

  // Font name rules of the font descriptions ("WRT::wrongParam" for no
  // name): bold when the name holds "Bold"; "italic", "oblique" or
  // "normal"; the first of Times, Courier, Arial, Tahoma and Garamond the
  // name holds (else the name in single quotes), then ",serif".
  bool IsBold(const wchar_t* name);
  std::wstring GetFontStyle(const wchar_t* name);
  std::wstring GetFontFace(const wchar_t* name);

  // The file when it is open, else the in-memory output.
  std::ostream& GetOutputStream();
  // The n points outline an axis-parallel rectangle within 1 unit: the first
  // two entries become left, width and top, height (both edges counted).
  // Computed in 64 bits, so far-apart coordinates cannot wrap.
  static bool IsRectangle(int32_t* x, int32_t* y, int32_t n);
  void WritePageEnd();
  // The page's lines and closed outlines (the tokenizer's shape records) as
  // PDFShape elements in points, then empties the tokenizer's list; true
  // when at least one element was written. "WRT::inconsistency" for an
  // outline whose vertices differ from their announced number.
  bool WriteShapesInfo(const std::shared_ptr<Tokenizer>& tokenizer);

  // One selected bitmap's picture (file output only): saved as the
  // numbered image in the resource folder and referenced by an image
  // element. "WRT::inconsistency" for a token without an image, also in
  // memory; "WRT::notEnoughResources" past 99999999 pictures;
  // "WRT::fileCreate" when the picture file exists.
  void WriteEmbeddedPicture(std::ostream& out, const BitmapToken& token, bool toFile, uint64_t number,
                            const std::wstring& delimiter, const std::wstring& extension,
                            std::vector<std::wstring>& producedFiles);

  DocInfo Info;
  ConversionPages Pages;
  const WRT::Options* Options = nullptr;
  // The fonts every FontID of the conversion's pages refers to.
  std::shared_ptr<FontTrackers> Trackers;
  std::ofstream FileOutput;
  std::ostringstream MemoryOutput;
  int32_t PageWidth = 0;
  int32_t PageHeight = 0;
  // The resource folder's full path (with its separator) and its name, as
  // the references give it; empty until the folder is made.
  std::wstring ResDirPath;
  std::wstring ResDirName;

private:
  // The new folder of pictures, filled under a name of its own beside its
  // place until the document is complete.
  std::unique_ptr<FolderBeside> m_folder;
};

} // namespace WRT
} // namespace Brevanteclor
