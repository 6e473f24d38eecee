#pragma once
// DOCX of the document converter: one section per page (its own paper size),
// flowing paragraphs indented to their left edge or, in the exact layout,
// each line a frame at its page position; links as external relationships.
// The package is assembled by ArchiveZip, which replaces the target only
// when it is complete.
#include "engine/FileAutoRemove.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFormatWriter.h"

#include <fstream>
#include <list>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class ArchiveZip;
class DocumentFonts;
struct DocLine;

class DOCXDocumentWriter : public DocumentFormatWriter {
public:
  DOCXDocumentWriter(DocumentFonts& fonts, bool exact, const std::wstring& path);
  void WritePage(const DocPage& page) override;
  void Finish() override;

private:
  void WriteDOCXRuns(const DocLine& line);
  // Runs into out; with skipHyperlinks, linked runs are plain text (a
  // part without relationships of its own).
  // dropHyphen: the line's hyphenated last word goes on in the next line.
  // stops: the line's tab stops per run (a run set apart without one gets
  // a blank).
  void WriteDOCXRuns(const DocLine& line, std::ostream& out, bool skipHyperlinks, bool dropHyphen = false,
                     const std::vector<int>* stops = nullptr);
  // Run i of the line as one w:r: link, the address it is written under
  // ("" none); drop: its trailing hyphen goes; tab: it starts at its tab
  // stop; blank: a blank stands before it.
  void WriteDOCXTextRun(const DocLine& line, size_t i, std::ostream& out, const std::string& link, bool drop, bool tab,
                        bool blank);
  // One tab stop of a paragraph's properties, twips from the margin
  // (right: the text ends at it; dotted: the tab draws a dot leader).
  static void WriteDOCXTabStop(std::ostream& out, int pos, bool right = false, bool dotted = false);
  // The stops of a paragraph's properties, when it has any; those listed
  // in dotted (rising) draw a dot leader.
  static void WriteDOCXTabStops(std::ostream& out, const std::vector<int>& stops,
                                const std::vector<int>& dotted = std::vector<int>());
  // An empty paragraph of pitch twips that moves the flow down.
  void WriteDOCXFillerParagraph(int pitch);
  // Exact layout: the paragraph that starts at line first as one frame at
  // its place on the page; the last line it took.
  size_t WriteFrameBlock(const DocPage& page, size_t first, int rightMargin, struct ExactFrameFlow& frames);
  // The pictures (first: true) and shapes (their numbers in the page's
  // lists) that go with a paragraph, placed from its top (paragraphTop,
  // twips from the paper's top); the list is emptied.
  void WriteAnchoredShapes(const struct DocPage& page, std::vector<std::pair<bool, size_t>>& objects, int paragraphTop);
  // Flowing: the line CurLineBlockIndex, placed on the page, as a frame of its own.
  void WriteLineBlock(const DocPage& page, int rightMargin);
  // A page's header (footer) part: its pictures, shapes and lines at their
  // page positions; the pictures' media numbers are added to pictureNumbers.
  std::string WriteHeaderFooterTextBoxes(const std::vector<DocLine>& lines, const std::vector<struct DocPicture>& pictures,
                       const std::vector<struct DocShape>& shapes, bool header, int margin,
                       std::vector<size_t>& pictureNumbers, const struct DocPage& page);
  // The page's background pieces that lie in the header band (header) or
  // the footer band and are not placed yet, into the band's part; their
  // media numbers are added to pictureNumbers.
  void WriteHeaderFooterBackgroundPieces(bool header, std::list<struct BackgroundPiece>& pieces, const struct DocPage& page,
                                         std::ostream& out, std::vector<size_t>& pictureNumbers);
  // A picture behind the text, placed from the paper's corner, into out;
  // its media number (word/media/image<n>.png).
  // paragraphTop (twips from the paper's top, -1: none): placed down from
  // the top of the paragraph it is written in, which the flow puts there.
  size_t WriteDOCXPictureRun(const struct DocPicture& picture, std::ostream& out, int paragraphTop = -1);
  // A clipped picture (picture.clip): one shape a polygon, each filled with
  // media part n; id is the first shape's drawing id, cx and cy the
  // picture's box (EMU).
  void WriteDOCXClippedPicture(const struct DocPicture& picture, std::ostream& out, int paragraphTop, size_t n, int id,
                               long long cx, long long cy);
  // The same into the document's body.
  void WriteDOCXBodyPicture(const struct DocPicture& picture, int paragraphTop = -1);
  // Stores the picture as the next media part; its number n
  // (word/media/image<n>.png, counted over the whole document).
  size_t WriteMediaImage(const struct DocPicture& picture);
  // The document's relationship to media part n, its id kept for the
  // picture's runs.
  void WriteImageRelationship(size_t n);
  // The page's header and footer parts (stored by Finish) and the
  // document's relationships to them.
  void WriteDOCXHeaderFooterParts(const struct DocPage& page, int margin);
  // The section columns of a set of side-by-side columns: each column's
  // width and the gap after it (twips).
  std::string ColumnsOf(const struct ColumnSection& section);
  // The declaration and the namespace-laden start tag of a part whose
  // root is w:<root>.
  static void WriteDOCXPartHead(std::ostream& out, const std::wstring& root);
  // The head of a header (root "hdr") or footer ("ftr") part.
  static void WriteDOCXHeaderFooterStart(std::ostream& out, const std::wstring& root);
  // Content types of the header and footer parts.
  std::string BandTypes() const;
  // A ruled table of bordered cells; left is the x its positions count from.
  void MSWordTable(const struct DocTable& table, int left);
  // Names the page's header and footer parts in the first section
  // properties of the page, which takes them (later sections of the page
  // go on with them).
  std::string WriteDOCXSectionProperties(int width, int height, int left, int right);
  std::string LinkId(const std::string& url);
  // Takes the next relationship id number for a relationship of the
  // document part of this type (its whole URI) and target.
  int AddDocumentRel(const std::string& type, const std::string& target, bool external = false);
  // A line or a filled polygon behind the text, placed from the paper's corner.
  void WriteShapes(const struct DocShape& shape, std::ostream& docxOut, int paragraphTop = -1);
  // A turned word as a turned text box behind the text.
  void WriteDOCXTextBox(const struct DocTextArt& art);
  // Package parts into the archive: bytes, or a text.
  static void WritePackageFile(ArchiveZip& zip, const std::string& name, const void* data, unsigned size);
  static void WritePackageText(ArchiveZip& zip, const std::string& name, const std::string& text);

  DocumentFonts& m_fonts;
  bool IsExact;
  std::wstring m_path;
  std::ostringstream DocBodyStream;
  // A spill file for the body: while it is open it takes the body's text
  // in place of the memory stream (none is opened here: the memory stream
  // carries everything); the remover deletes a file attached to it.
  FileAutoRemove DocBodyFileRemover;
  std::fstream DocBodyFile;
  // The current body: the spill file while it is open, else the memory
  // stream.
  std::ostream& DocBody() { return DocBodyFile.is_open() ? static_cast<std::ostream&>(DocBodyFile) : DocBodyStream; }
  std::map<std::string, int> m_links;
  // PNG bytes of the pictures, word/media/image<n>.png from 1, and the
  // relationship id number of each.
  std::vector<std::string> m_pictures;
  std::vector<int> m_pictureRelIds;
  // Media images stored so far: the next is number ImageCount + 1.
  int ImageCount = 0;
  // The openings of the content types, the document relationships and the
  // document part (into DocBodyStream), each continued by the pages and
  // closed by Finish.
  void StartDOCXPackage();
  std::ostringstream ContentTypesStream;
  // The document's relationships: its five fixed ones (rId1 to rId8), then
  // those the pages add, numbered from rId9 in the order they are made.
  std::ostringstream DocRelsStream;
  int RelIdCount = 8;
  // The relationship id numbers of the page's header and footer parts
  // until section properties name them (-1: none waiting).
  int HeaderRelId = -1, FooterRelId = -1;
  // The page's first section properties have been written.
  bool SectPrWritten = false;
  bool m_firstPage = true;
  // Drawing objects written so far: pictures and shapes share their ids.
  int m_drawings = 0;
  // The text art shape type is defined once, before its first use.
  // Per page with bands: its header and footer parts, word/header<n>.xml
  // and word/footer<n>.xml from 1.
  std::vector<std::pair<std::string, std::string>> m_bands;
  // Per entry of m_bands: the media numbers of its header's and footer's pictures.
  std::vector<std::pair<std::vector<size_t>, std::vector<size_t>>> m_bandPictures;
  // The current page's number among m_bands (0: no bands).
  int m_bandPage = 0;
  // The section being written starts on the same page (a column set or
  // what follows one) and has these columns ("": one column).
  bool m_continuous = false;
  std::string m_cols;
  // Where the current page's bands and text margins are (zero: no bands).
  BandPlaces m_places;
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

  // --- Held-back paragraph text and section places ---
  // The page's pictures, shapes and text art are written into
  // DocParPropsStream and put at LastParPos, the start of the content of
  // the paragraph that carries them, by InsertHeldDOCXText; a filler or
  // section-end paragraph written first takes them instead, so that they
  // never land between paragraphs. LastSectionEndPos: where the last
  // section-end paragraph ends in the body. ColumnSpace: the gap after the
  // column being written into a section's columns (twips).
  std::ostringstream DocParPropsStream;
  int64_t LastParPos = 0;
  int64_t LastSectionEndPos = 0;
  int32_t ColumnSpace = 10;
  void InsertHeldDOCXText();
  // The held-back text, taken out (the stream is left empty).
  std::string TakeHeldDOCXText();
  // A paragraph that ends a section (its properties), carrying the
  // held-back text.
  void WriteDOCXSectionEndParagraph(const std::string& properties);
  // What no paragraph of the page took: a paragraph a point high after the
  // page's text, carrying it.
  void WriteHeldDOCXParagraph();
  int m_width = 12240, m_height = 15840, m_margin = 720, m_rightMargin = 720;
};

} // namespace WRT
} // namespace Brevanteclor
