#pragma once
// ODT of the document converter: flowing paragraphs, each page starting with
// a paragraph whose style names the page's master page (its paper size).
// Styles are made at the end from what the body used; ArchiveZip assembles
// the package ("mimetype" first and stored) and replaces the target only
// when it is complete.
#include "engine/FileAutoRemove.h"
#include "engine/writers/document/DocumentFormatWriter.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class ArchiveZip;
class DocumentFonts;
struct DocLine;

class ODTDocumentWriter : public DocumentFormatWriter {
public:
  ODTDocumentWriter(DocumentFonts& fonts, const std::wstring& path);
  void WritePage(const DocPage& page) override;
  void Finish() override;

  // Element text: escaped, a second blank and more as "<text:s/>", tabs as
  // "<text:tab />".
  static std::string Text(const std::u16string& text);

private:
  // stops: the line's tab stops per run (a run set apart without one gets
  // a blank).
  // inParagraph: the open paragraph of the flow, already closed in the
  // body, takes the spans before its end; else they are written on.
  void WriteTextRun(const DocLine& line, const std::vector<int>* stops = nullptr, bool inParagraph = false);
  // columnBreak: the paragraph starts the next column of its section;
  // halfPoints (0: the default) the size of its blanks and its mark.
  // The paragraph's right indent, first-line indent (twips) and alignment
  // (DocLine::Alignment).
  struct ParagraphShape {
    ParagraphShape() : rightTwips(0), indentTwips(0), alignment(-1), lineHeightTwips(0), afterTwips(0) {}
    int rightTwips, indentTwips, alignment, lineHeightTwips;
    // Space after the paragraph (a table cell's last, filling its row).
    int afterTwips;
    // Tab stops, twips from the paragraph's left indent, rising.
    std::vector<int> tabsTwips;
    // Which of them are set flush right (a column of amounts); none listed:
    // all left.
    std::vector<bool> tabsRight;
    // Which of them draw a dot leader; none listed: none.
    std::vector<bool> tabsDotted;
  };
  // own: the style is the paragraph's alone, written at once, its margins
  // marked (ODTMarginTopPos) for a later column to set them again.
  std::string WriteODTParagraphStyle(int leftTwips, int beforeTwips, int master, bool columnBreak = false,
                                     int halfPoints = 0, const ParagraphShape& form = ParagraphShape(),
                                     bool own = false);
  // A ruled table of bordered cells; left is the x its positions count from.
  void WriteTable(const struct DocTable& table, int left);
  // The line CurLineBlockIndex, placed on the page, as a frame of its own.
  void WriteLineBlock(const DocPage& page, int rightMargin);
  // A line or a filled polygon behind the text, on the page being written.
  void WriteShapes(const struct DocShape& shape);
  // A turned word behind the text, on the page being written: a shape of
  // its unturned box holding its text, turned about its centre.
  void WriteTextArt(const struct DocTextArt& art);

  void WriteODTTextStyle(std::ostream& content, const std::string& name, size_t i, int scale, int spacing,
                         int shift) const;
  static void WriteODTGraphicStyle(std::ostream& content);

  // The package's content, styles and manifest parts, each into its own
  // entry of Zip.
  // A tab in the open paragraph (to its stop, or the paragraph's own when
  // the paragraph has none).
  void WriteTab(bool inParagraph = false);
  // A span of the style holding text (inParagraph: as WriteTextRun).
  void WriteODTSpan(const std::string& style, const std::u16string& text, bool inParagraph);
  // Text on at the end of the span open last.
  void WriteODTSpanText(const std::u16string& text, bool inParagraph);
  // The character-format switch to the font entry: the run state takes
  // its look, and the open span is done with when the look differs
  // (true then).
  bool SwitchRTFFont(size_t font);
  // A paragraph of the style given holding text (an empty one closes at
  // once), with the text held for the page's next paragraph in front.
  void WriteODTParagraph(const std::string& style, const std::string& text = std::string());

  void WriteODTContent(ArchiveZip& Zip);
  void WriteODTStyles(ArchiveZip& Zip);
  void WriteODTManifest(ArchiveZip& Zip) const;
  DocumentFonts& m_fonts;
  std::wstring m_path;
  std::stringstream ODTBodyStream;
  // A spill file for the body: while it is open it takes the body's text
  // in place of the memory stream (none is opened here: the memory stream
  // carries everything); the remover deletes a file attached to it.
  FileAutoRemove ODTBodyFileRemover;
  std::fstream ODTBodyFile;
  // The current body: the spill file while it is open, else the memory
  // stream.
  std::iostream& ODTBody() { return ODTBodyFile.is_open() ? static_cast<std::iostream&>(ODTBodyFile) : ODTBodyStream; }

  // --- Patching the open paragraph of the flow ---
  // The flow's paragraph is written closed at once ("</text:p>\n" ends the
  // body); its text goes in before that end, and a span's text before the
  // span's end.
  void InsertODTParagraphText(const std::string& text);
  // One byte before the paragraph's end, escaped.
  bool InsertOOCharText(char b);
  // One byte before the end of the span that ends the paragraph, escaped;
  // a second blank in a row as "<text:s/>".
  bool InsertOOCharTextSpan(char b);
  // A text before the end of the span that ends the paragraph (a tab).
  void InsertOOSpanText(const std::string& text);
  // Opens a span of the style before the paragraph's end.
  void InsertOOSpan(const std::string& style);
  // The row of the open paragraph ends in a line break.
  void InsertODTLineBreak();
  // The open paragraph ends: a line break or a blank left at its end goes.
  void EndODTParagraph();
  // Attributes into the paragraph style written last, and a tab stop
  // (points from the paragraph's indent; right: flush right against it).
  // remember: ODTMarginTopPos marks where the attributes go.
  void InsertOOStyleProperties(const std::string& attributes, bool remember = false);
  void InsertOOStyleProperties_Tab(double position, bool dotted, bool right = false);
  // The body's tail replaced by text (false when it ends otherwise).
  bool ReplaceODTBodyTail(const std::string& tail, const std::string& text);
  // Pictures, shapes and frames anchored to their pages, of all pages.
  std::ostringstream ODTAnchoredStream;
  // The automatic styles, joined when the package is written: page layouts
  // (styles.xml), paragraph, table and graphic styles, text styles and
  // section styles (content.xml).
  std::ostringstream ODTPageLayoutStream;
  std::stringstream ODTAutoStyleStream;
  std::stringstream& ODTAutoStyles() { return ODTAutoStyleStream; }
  std::ostringstream& ODTSectionStyles() { return ODTSectionStyleStream; }
  std::ostringstream ODTTextStyleStream;
  std::ostringstream ODTSectionStyleStream;
  // The page layouts, one a page: paper size and margins (twips).
  struct Master {
    int width = 0, height = 0, left = 0, right = 0, top = 0, bottom = 0;
  };
  std::vector<Master> m_masters;
  using ParagraphKey =
      std::tuple<int, int, int, bool, int, int, int, int, int, std::vector<int>, int, std::vector<bool>,
                 std::vector<bool>>;
  std::map<ParagraphKey, std::string> m_paragraphStyles;
  // One paragraph style into ODTAutoStyleStream.
  void WriteODTParagraphStyleText(const std::string& name, const ParagraphKey& key, bool remember);
  // The margins marked at ODTMarginTopPos set again (twips); false when the
  // mark is gone or the new text does not fit in the old one's room.
  bool PatchODTMarginTop(int topTwips, int bottomTwips);
  // Text styles of fitted lines and of raised or lowered runs: (font entry,
  // scale, spacing in twips, shift in half-points), numbered.
  std::map<std::tuple<size_t, int, int, int>, std::string> m_fittedStyles;
  // Paragraph and fitted text styles first needed on the page.
  int ODTParStyleCount = 0;
  int ODTTextStyleCount = 0;
  // The column properties of each section of side-by-side columns.
  std::vector<std::string> m_sectionStyles;
  // Pictures put at the start of the next paragraph opened.
  std::string ODTPendingText;
  int ODTSectionCount = 0;
  bool ODTSectionOpen = false;
  // The space before the first paragraph of the open section's first
  // column (twips; 0 when empty lines came first), and where in
  // ODTAutoStyleStream that paragraph's margins stand (-1: none).
  int32_t ODTFirstColSpaceBefore = 0;
  int32_t ODTMarginTopPos = -1;
  // --- ODT run state ---
  // The look of the span open last; a run of the same look goes on in it.
  std::wstring CurFontFace = L"Times New Roman";
  std::wstring CurFontName = L"Times New Roman";
  double CurFontSize = 10;
  uint32_t CurColor = 0xFF000000u;
  bool CurItalic = false, CurBold = false;
  bool CurUnderline = false, CurStrikeOut = false;
  // The look changed since the span open last: the next run opens one.
  bool ODTTextStyleDirty = false;
  // The horizontal scale (percent) and letter spacing (twips) of the run
  // being written.
  int CurCharScale = 100;
  int CurCharSpacing = 0;
  // The page's flow, set again at each page's start, in points (ODT's own
  // lengths): where it starts below the paper's top, how far down it has
  // come (the baseline of the line above), and where the open column set
  // starts and the deepest its columns have reached.
  double TopOffset = 0;
  double FlowY = 0;
  double ColumnFlowY = 0, ColumnBottomY = 0;

  // Table styles (width, left indent in twips) and column widths, numbered.
  std::map<std::pair<int, int>, int> m_tableStyles;
  std::map<int, int> m_columnStyles;
  std::map<int, int> m_rowStyles;
  int m_tables = 0;
  // Pages written, and the PNG bytes of the pictures (Pictures/image<n>.png from 1).
  int PageNo = 0;
  // Frames written for positioned lines, and turned words written.
  int ODTFrameCount = 0;
  int m_textArtCount = 0;
  std::vector<std::string> m_pictures;
  // The numbers of the pictures cut by a clip outline (their polygons fill
  // with them).
  std::vector<size_t> m_clippedPictures;
  // A picture placed from the top of its paragraph was written (its frame
  // style is then stored).
  bool m_paragraphPictures = false;
  // Graphic styles of the shapes: (filled, colour, line width in twips), numbered.
  std::map<std::tuple<bool, int32_t, int>, int> m_shapeStyles;
  // Pictures and shapes written so far: the next one's stacking place.
  int m_objects = 0;
  // Cell styles by look (top, left, bottom and right rule colours, fill), numbered.
  std::map<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>, int> m_cellStyles;
};

} // namespace WRT
} // namespace Brevanteclor
