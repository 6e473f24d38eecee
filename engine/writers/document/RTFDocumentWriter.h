#pragma once
// RTF of the document converter: flowing paragraphs (one per reading
// paragraph, indented to its left edge) or, in the exact layout, each line in
// a frame at its place on the page. The head (font and colour tables) is
// made at the end from the fonts the body used, so the body is held until
// Finish, which puts the whole document into the file or the caller's string.
#include "common/StringTypes.h"
#include "engine/FileAutoRemove.h"
#include "engine/writers/document/DocumentFormatWriter.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class DocumentFonts;
typedef uint32_t FontID;

class RTFDocumentWriter : public DocumentFormatWriter {
public:
  // An empty path writes into out.
  RTFDocumentWriter(DocumentFonts& fonts, bool exact, const std::wstring& path, KOB::U8String* out);
  void WritePage(const DocPage& page) override;
  void Finish() override;

  // Twips of points, within the positions RTF readers take (0 to 31680).
  static int Twips(double points);

private:
  // dropHyphen: the line's hyphenated last word goes on in the next line;
  // stops: the line's tab stops per run (a run set apart without one gets
  // a blank).
  // laterLine: the line goes on a paragraph after its first line.
  void WriteTextRun(const struct DocLine& line, bool dropHyphen = false, const std::vector<int>* stops = nullptr,
                    bool laterLine = false);
  // Switches the character format to the font's unless it is the current
  // one; whether it switched the underline on.
  bool SwitchRTFFont(FontID font);
  // Ends the struck-out group, and the format set inside it.
  void CloseStrikeGroup();
  // A tab stop of the paragraph, twips from the margin (right: the text
  // ends at it).
  // dotted: the tab draws a dot leader up to the stop.
  void WriteTab(int pos, bool right = false, bool dotted = false);
  // The stops of the paragraph that starts at page.lines[i] (twips from
  // origin): those with a dot leader always, the others where plain stops
  // are written.
  void WriteParagraphTabStops(const struct DocPage& page, size_t i, int origin, int rightMargin);
  // Ends the row at pos (a position in the body): the paragraph goes on in
  // the next line; nothing where a line break already stands at pos.
  void InsertRTFLineBreak(int pos);
  // Adds space after the paragraph whose head ends at pos: pos moves past
  // the inserted word, other (a later remembered position) with the text.
  void InsertRTFSpaceAfter(int& pos, int& other, int twips);
  // Puts text into the body at pos, moving what was written after it.
  void InsertRTFText(int pos, const std::string& text);
  // Where the next write goes in the body.
  int BodyPos();
  // Exact layout: the paragraph that starts at line i as one frame at its
  // place on the page; the last line it took.
  size_t WriteFrameBlock(const struct DocPage& page, size_t i, int rightMargin, struct ExactFrameFlow& frames);
  // The text of the frame's lines i to end (exclusive), each after a line
  // break but the first, its words at their stops (left: twips from the
  // paper's left where they count from).
  void WriteFrameParagraphText(const struct DocPage& page, size_t i, size_t end, int left, int rightMargin);
  // The pictures (first: true) and shapes (their numbers in the page's
  // lists) that go with a paragraph, placed from its top (paragraphTop,
  // twips from the paper's top); the list is emptied.
  void WriteAnchoredShapes(const struct DocPage& page, std::vector<std::pair<bool, size_t>>& objects, int paragraphTop);
  // Flowing: the line CurLineBlockIndex, placed on the page, as a frame of
  // its own, left open (paragraphOpen: it ends the paragraph before it).
  void WriteLineBlock(const struct DocPage& page, int rightMargin, bool paragraphOpen);
  // A ruled table as rows of bordered cells; left is the x the cell
  // positions count from (the left margin, 0 in the exact layout).
  void MSWordTable(const struct DocTable& table, int left);
  // A line or a filled polygon behind the text (band: in a header or
  // footer), placed from the paper's corner.
  // paragraphTop (twips from the paper's top, -1: none): placed from the top
  // of the paragraph it is written in, which the flow puts there.
  void WriteShapes(const struct DocShape& shape, bool band, int paragraphTop = -1);
  // A picture behind the text, placed from the paper's corner or, with
  // paragraphTop (twips from the paper's top), from the top of the
  // paragraph it is written in; a header's or footer's is known for the
  // band's by the group it stands in.
  void WriteRTFPicture(const struct DocPicture& picture, int paragraphTop = -1);
  // A turned word as text art behind the text.
  void WriteTextArt(const struct DocTextArt& art);
  // A word turned a quarter (rising) as a text box of the box (twips from
  // the paper's corner) whose text runs up, its lines lineSpacing twips
  // apart (zAndId: its drawing order and shape id; behindText: behind the
  // page's text).
  void WriteRTFTextBox(int left, int top, int right, int bottom, int zAndId, double stretch, int lineSpacing,
                       const struct DocTextArt& art, bool behindText);
  // The colour table's number of a rule's or a fill's colour (0xRRGGBB),
  // as a mark that Finish replaces: the table lists the fonts' colours
  // first, and their count is known only at the end.
  std::string ColourMark(int32_t rgb);

  DocumentFonts& m_fonts;
  bool IsExact;
  std::wstring m_path;
  KOB::U8String* m_out;
  std::stringstream BodyStream;
  // A spill file for the body: while it is open it takes the body's text
  // in place of the memory stream (none is opened here: the memory stream
  // carries everything); the remover deletes a file attached to it.
  FileAutoRemove BodyFileRemover;
  std::fstream BodyFile;
  // The current body: the spill file while it is open, else the memory
  // stream.
  std::iostream& RTFBody() { return BodyFile.is_open() ? static_cast<std::iostream&>(BodyFile) : BodyStream; }
  bool m_firstPage = true;
  // Shapes written so far (their drawing order).
  int m_shapes = 0;
  // Pictures written so far: the shape id of the next one.
  int32_t PictureCount = 0;
  int m_pageWidth = 12240, m_pageHeight = 15840;
  // The page's flow, set again at each page's start: where it starts below
  // the paper's top (points), where the exact layout's flow has come to
  // (twips), where the flow stood before the paragraph being written
  // (points), the top of the column set the flow is in and the lowest its
  // columns have come down to (twips), and whether the last thing written
  // is a table.
  double TopOffset = 0;
  int32_t FlowY = 0;
  double PrevFlowY = 0;
  int32_t ColumnFlowY = 0, ColumnBottomY = 0;
  bool ParAfterTable = false;

  // --- Page loop: the RTF writer's own part of it (the rest is the base's) ---
  // The body position of the last paragraph head's space before over 10
  // twips (-1: none on the page).
  int32_t LastSpaceBeforePos = -1;
  // The RTF run state: the font whose format was written last (0: none,
  // the next run writes its whole format), what that format set, whether a
  // struck-out group is open, and whether a link's field was opened in the
  // line being written (the format is written again after it). The address
  // of the open field, empty outside one.
  FontID CurFontID = 0;
  std::wstring CurFontFace, CurFontName;
  int32_t CurColor = 0;
  bool CurBold = false, CurItalic = false;
  bool StrikeGroupOpen = false;
  bool LinkFontReset = false;
  std::string m_link;
  // The raise (half-points, negative: lowered) the current format set,
  // and the one outside the open struck-out group and link field (their
  // ends take back what was set inside them).
  int CurShift = 0;
  // Positions in the body: the end of the open paragraph's head, before the
  // blank that closes it (0: the paragraph has none to patch), and the start
  // of the line being written; whether space after was added to the
  // paragraph for a lowered figure.
  int HeadEnd = 0;
  int LineStartPos = 0;
  bool subSpace = false;
  int m_shiftOutsideStrike = 0, m_shiftOutsideLink = 0;
  // Rule and fill colours in order of first use, and each one's place.
  std::vector<int32_t> m_colours;
  std::map<int32_t, size_t> m_colourPlaces;
};

} // namespace WRT
} // namespace Brevanteclor
