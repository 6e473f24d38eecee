#pragma once
// The document converter: draws and tokenises the pages, orders their text
// into lines and paragraphs and has one format writer put them out (RTF to a
// file or into memory, DOCX, ODT, PPTX, DXF). The whole conversion runs in the
// constructor; a failure or a cancel leaves no new file and an existing
// target untouched.
#include "common/StringTypes.h"
#include "engine/ConversionPages.h"
#include "engine/DocInfo.h"
#include "engine/ProgressMonitor.h"
#include "engine/tokens/Iterator.h"
#include "engine/tokens/Shape.h"

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class DocumentFormatWriter;
class DocumentFonts;
class FontTracker;
class FontTrackers;
class Options;
class Page;
class TableGrid;
class Tokenizer;
class Token;
class TextToken;
struct DocPage;
struct Shape;
struct GraphicLine;
struct FilledRect;
struct DocTable;
struct ClipPoint;

// How the document converter samples a page's pictures: at most spi
// samples an inch when limited, in the colour model (a ColorModelSpace; any
// other value is sRGB).
struct DocPictureSampling {
  bool limit = true;
  double spi = 300;
  int model = -1;
};

class PDF2Document {
public:
  enum ConversionType : int {
    RTF = 0,
    RTFExact = 1,
    DOCX = 6,
    DOCXExact = 7,
    DXF = 8,
    DWG = 9,
    PPTX = 16,
    ODT = 17
  };

  // Records of the publisher and presentation roads a later format would
  // fill; no format written today reads them.
  struct MSPubData {};
  struct MSPPTData {};

  // inMemoryResult: for RTF into memory (path empty); otherwise path names
  // the new file (DXF: the folder and name its per-page files are numbered
  // from, each file made added to producedFiles).
  PDF2Document(const WRT::DocInfo& docInfo, const ConversionPages& pages, const WRT::Options& options,
               ConversionType type, const std::wstring& path, KOB::U8String* inMemoryResult, ProgressMonitor* monitor,
               std::vector<std::wstring>* producedFiles = nullptr);
  ~PDF2Document();
  PDF2Document(const PDF2Document&) = delete;
  PDF2Document& operator=(const PDF2Document&) = delete;
  // Moves the text tokens outside columns and tables that run past the
  // page's right edge (width, points) back onto it, each as a whole with its
  // characters, unless that would put it onto the token before it.
  static void KeepTokensOnPage(Token* first, double width);

  // The page's text in reading order as lines of font runs (exposed for
  // tests); with grids, the text of the ruled tables goes into page.tables.
  // With pictureBytes, the page's pictures go into page.pictures as PNG and
  // their bytes are counted there (a conversion's cap).
  // With textArt, turned words go into page.textArt instead of the lines.
  // With measure, the page's lines get their natural widths in its fonts
  // (NaturalWidth; fontRoundUp rounds the lines' sizes up to half-points), and words of column
  // text set apart by wide gaps start at tab stops (europNumbers: amounts
  // with decimal commas). With leaderTabs the tokenizer cut the page's dot
  // leaders from their text (DrawParams::LeadersAsTabs): the word after one
  // stands at a stop that draws the dots.
  static void BuildPage(Token* first, DocPage& page, const std::vector<TableGrid>* grids = nullptr,
                        size_t* pictureBytes = nullptr, bool textArt = false, PDF2Document* measure = nullptr,
                        double fontRoundUp = 0.15, bool europNumbers = false,
                        const DocPictureSampling& sampling = DocPictureSampling(), bool leaderTabs = false);

  // The largest page side (points) an RTF or DOCX conversion takes; a larger
  // page fails it with "WRT::outDocCannotFitData" (its number as the datum).
  static constexpr double kMaxWordPageSide = 1582.0;

  // The factor a page of width by height points is scaled by to fit on the
  // largest paper of limit points a side the format's readers take: 1 for a
  // page within it (or of a size that is not finite and positive).
  static double FitScale(double width, double height, double limit);
  // Scales the page as a whole by factor (0 to 1): its size, its lines, tables,
  // pictures, shapes, text art and column sets, the lines' measures and font
  // sizes alike, and records the factor in page.scale.
  static void ScalePage(DocPage& page, double factor);

  // The width (points) the token's text takes set in the conversion's fonts
  // at their sizes rounded up by FontRoundUpValueRTF to half-points (a trailing blank
  // left out); a character the font cannot measure counts as wide as the
  // page has it. Keeps the trackers of the font it met last; the width is
  // kept on the token (its measuredLength) and given again from there.
  double NaturalWidth(TextToken& token);

  // The page's tokens before their layout: the count of its turned text
  // tokens (for RotatedTokenCount); a drawing takes every token, selected
  // or not. DOCX: a token starting right of kDOCXFlowLeftLimit points leaves
  // the flow, one ending right of kDOCXFlowRightLimit is split there by the
  // tokenizer (when given).
  static constexpr double kDOCXFlowLeftLimit = 1579.0;
  static constexpr double kDOCXFlowRightLimit = 1582.0;
  static int32_t PrepareTokens(Token* first, ConversionType type, Tokenizer* tokenizer = nullptr);
  // Characters the tokenizer could not map to Unicode (U+9FFF) take the
  // ones an OCR component reads at their place: recognise (the component's
  // pass over the page within its selections) runs once, at the first such
  // character, and returns its own text tokens, freed here. A run of unknown
  // characters takes the recognised ones from the place on, each recognised
  // character used once (marked U+00A4 when taken). Characters still unknown
  // become U+00A4 with showInvalid, else blanks. "WRT::inconsistency"
  // without a component (recognise empty).
  static void ReplaceInvalCharsWithOCR(Token* first, const std::function<Token*()>& recognise, bool showInvalid);
  // Leading pictures, controls and vector pictures of the block list move
  // just before the first block below their top that lies outside column
  // sets (they then come with the text beside them); the order before is
  // kept in the tokens' SavedNext and TokenOrderSaved set. first follows a
  // moved head.
  static void AnchorGraphicsIntoFlow(Token*& first, bool& TokenOrderSaved);
  // A drawing's own copy of the page's block list from first: every token
  // cloned, the copies linked to one another as the originals were, in the
  // list's order. The caller owns the head (DeleteTokenChain).
  static Token* CopyPageBlocks(const Token* first);
  // The block order as it was before AnchorGraphicsIntoFlow, back links
  // included, when TokenOrderSaved (then cleared); first becomes the old head.
  static void RestoreTokenOrder(Token*& first, bool& TokenOrderSaved);

  // Does the text token begin with a bullet or a numbering mark ("a. ",
  // "12.", "(3)", a lone figure before a capitalised word of its line...)?
  static bool IsListItemStart(const Token& token);
  // Lines of one paragraph part where the page starts a new one. In each
  // column of a column set, read row by row: a ragged start seen twice (a
  // gap inside a row wider than its last token's size, or a row starting a
  // fifth of its size right of the paragraph's left), an indented row from
  // the paragraph's third on, a row under three quarters of its
  // neighbour's width, a step 1.44 times the one before or after, a font or
  // a size (by 1.5 points) changing between rows, a row after a dot leader.
  // Then everywhere: a line further below the one before than the
  // paragraph's pitch allows (15 % more) or, bySize, than one and a half of
  // its mean size, and a list item's line.
  static void DetectParagraphBreaks(DocPage& page, bool bySize);

  // Pictures anchored into the text flow: each of the page's pictures goes
  // into the paragraph of the first flowing line (outside side-by-side
  // columns) whose top lies below the picture's top, placed from that
  // paragraph's top; a picture with no such line below it stays placed on
  // the page.
  static void AnchorPictures(DocPage& page);
  // Shapes anchored to the paragraphs beside them: the page's shapes in
  // bands of height (blocks, twips from the page's top, top to bottom; as
  // the shape list's ordering leaves them), each band going with the first
  // paragraph of the flow that reaches below 5 points above the band's top.
  // Shapes of bands that no paragraph reaches stay placed on the page.
  static void AnchorShapes(DocPage& page, const std::list<struct ShapeBlock>& blocks);

  // Leaves out the page's shapes that are rules the text took as its
  // underlines or strike-outs (ids: the numbers of their drawings).
  static void DropDecorationRules(DocPage& page, std::vector<int32_t> ids);
  // The margins of a flowing page from its text: an inch at most, the left
  // one a point left of its leftmost line (or ruled table), the right one
  // 10 points right of its rightmost, the top one at its topmost line (a
  // point when that lies less than 10 points down), the bottom one a point.
  static void CalcAutoMargins(DocPage& page);
  // Whether the page's text lines and ruled tables, from the leftmost to the
  // rightmost, are no wider than the area between the writer's own margins
  // (FlowMarginTwips).
  static bool FitsFallbackMargins(const DocPage& page);
  // The margins the options ask for (PageMargins: computed, minimal or the
  // four margin options), into page.
  static void ChooseMargins(DocPage& page, const WRT::Options& options);
  // Raised or lowered text less than twice minShift points (in half-points:
  // minShift × 2) off its baseline is written on it.
  static void DropSmallShifts(DocPage& page, double minShift);
  // Slides: lines of about one size (within a point) in reading order form
  // groups; a group whose narrowest line is set under 96 % of its fonts'
  // width gets a smaller size factor (0.95 down to 0.77) for all its lines.
  // Lines of 6 points or less take no part.
  static void CondensePPTXFontSizes(DocPage& page);

  // A line that starts right after a picture on its row (a check box or an
  // option button before its label) is a paragraph of its own: labels one
  // under the other are no lines of one flowing paragraph.
  static void SeparateLabelledLines(DocPage& page);

  // Cells of the grid that no inner rule divides become one: neighbours
  // without the rule between them across the middle of their shared side
  // join into rectangles, read row by row from the top left. vertical and
  // horizontal are the grid's rules (extents along their direction).
  static void MergeUnruledCells(DocTable& table, const std::vector<GraphicLine>& vertical,
                                const std::vector<GraphicLine>& horizontal);

  // The rules the page draws along each cell's sides (a rule across the
  // middle of the side), with their colours, into table.looks; after
  // MergeUnruledCells.
  static void RuleCells(DocTable& table, const std::vector<GraphicLine>& vertical,
                        const std::vector<GraphicLine>& horizontal);
  // Cells the page fills (a filled rectangle, not white, covering most of
  // the cell; the last drawn wins) get that fill; the filled shapes that
  // drew a fill taken so are left out (the table draws it now).
  static void ShadeCells(DocPage& page, const std::vector<FilledRect>& fills);
  // The fill covers the cell (points) when each of its edges reaches the
  // cell's, short of it by a fifth of the cell's height at most (within 3
  // points, at least minMargin).
  static bool CoversCell(const FilledRect& fill, double left, double top, double right, double bottom,
                         double minMargin);

  // Moves the pictures whose top lies above headerEnd into the page's
  // header, and the others whose bottom lies below footerStart into its
  // footer (points from the page's top); shapes go by their zone.
  static void MoveBandObjects(DocPage& page, double headerEnd, double footerStart);
  // Moves the first count pictures of the page (the pieces of its
  // background picture) that lie in a band into its background pieces.
  static void TakeBandBackgroundPieces(DocPage& page, size_t count);
  // A y (points from the page's top) in the header area that ends at
  // headerEnd, or in the footer area that starts at footerStart; a page
  // without the band passes -1 or a huge start, which nothing reaches.
  static bool IsInHeaderArea(double y, double headerEnd) { return y < headerEnd; }
  static bool IsInFooterArea(double y, double footerStart) { return y > footerStart; }
  // Whether the shape lies in the zone: 0 the page's body, 1 its header
  // area (ending at headerEnd), 2 its footer area (from footerStart), 3 the
  // footer area unless the shape starts in the header's. A filled shape
  // goes by its extent, a stroke by its first segment: its top decides the
  // header, its bottom the footer.
  static bool IsShapeInZone(int zone, const struct DocShape& shape, double headerEnd, double footerStart);

  // Leaves out the shapes a written table draws itself (its rules, as lines
  // or thin filled bars inside its box) and keeps at most limit shapes.
  static void DropTableRules(DocPage& page, size_t limit);

  // The background picture must not draw again what a written table draws
  // itself. Records of the excluded-path list are {drawing sequence number,
  // x, y}, -1 where unset; a y names the only part of the path left out.
  using ExcludedPath = std::array<int32_t, 3>;
  // A graphic rule lying on one of the grid's rules (within 3 points across,
  // its extent inside the rule's widened by 1) is the table's border.
  static void ExcludeTableBorders(const TableGrid& grid, const std::vector<GraphicLine>& hLines,
                                  const std::vector<GraphicLine>& vLines, std::vector<ExcludedPath>& excluded);
  // A fill whose edges meet a pair of the grid's column and of its row
  // boundaries (within 2 points) is the table's cell shading; it takes the
  // grid's number (fills marked -2 are not matched).
  static void ExcludeTableShadings(const std::vector<TableGrid>& grids, const std::vector<int>& written,
                                   std::vector<FilledRect>& fills, std::vector<ExcludedPath>& excluded);
  // Adds the record unless the list holds one of the same three values.
  // With held (the list's records, kept in step by the caller) the test is
  // a lookup: a page drawing its table rules as many short paths adds them
  // in proportion to their number, not its square.
  static void ExcludePathFromBackground(std::vector<ExcludedPath>& excluded, const ExcludedPath& path,
                                        std::set<ExcludedPath>* held = nullptr);

  // With AddHeader and AutoHeader (AddFooter and AutoFooter), draws up to
  // KPagesToCalcHeadFoot pages of Pages other than the document's first on
  // their own, form fields as formMethod says (the drawer's form field mode)
  // and turned characters as rotatedChars says, and measures the
  // lines that repeat at their top (bottom) into HeaderTexts and
  // HeaderHeight (FooterTexts and FooterHeight); these keep their values
  // when fewer than two pages take part.
  void MeasureHeadersFooters(ProgressMonitor* monitor, int formMethod, bool rotatedChars);
  // A candidate band boundary (whole points from the page edge, -1 for none)
  // and its pad, for the lines at least minPos from the edge.
  void FindHeadFootTokMinPosY(bool header, int minPos, int& boundary, int& pad,
                              const std::vector<std::shared_ptr<Page>>& pages,
                              const std::vector<std::shared_ptr<Tokenizer>>& tokenizers);
  // Checks that the band's lines repeat from page to page (a page number may
  // differ); on success sets HeaderHeight (FooterHeight) and adds the band's
  // texts to HeaderTexts (FooterTexts), else sets the boundary to -1.
  void CalcHeaderOrFooter(bool header, int minPos, int& boundary, int pad,
                          const std::vector<std::shared_ptr<Page>>& pages,
                          const std::vector<std::shared_ptr<Tokenizer>>& tokenizers);

  // The band texts the measurement found again on later pages, which the
  // tokenizer takes out of the flow, and the band heights (points below the
  // header line spacing): HeaderSize and FooterSize until measured.
  std::vector<std::u16string> HeaderTexts, FooterTexts;
  double HeaderHeight = 36, FooterHeight = 36;

private:
  // A bitmap token's picture, decoded, sampled down and encoded, into the
  // page's pictures (the writers place it); bytes counts the encoded data
  // of the conversion against its cap.
  static void WriteBitmapToken(const Token& token, DocPage& page, size_t& bytes, const DocPictureSampling& sampling);
  static void AddTextArt(const Token& token, DocPage& page);
  // The polygons of the clip outlines that shape the page's pictures
  // (the tokenizer's records), into the pictures.
  static void AddClipPolygons(const std::list<ClipPoint>& records, DocPage& page);
  // The tokenizer's shape records as the page's lines and filled polygons.
  static void CollectShapes(const std::list<Brevanteclor::WRT::Shape>& records, DocPage& page);

  std::shared_ptr<WRT::FontTrackers> FontTrackers;
  std::unique_ptr<DocumentFonts> m_fonts;
  std::unique_ptr<DocumentFormatWriter> m_writer;
  // The caller's document information; its second text names the company
  // of the presentation's properties.
  WRT::DocInfo DocInfo;

  // Per-page token state of the driver and the width measuring cache.
  // Turned text tokens of the page.
  int32_t RotatedTokenCount = 0;
  // A drawing's block list: its page's own copy of the tokenizer's; null
  // outside a page.
  Token* PageBlocks = nullptr;
  // The page's block order was changed; the tokens keep the old next-links.
  bool TokenOrderSaved = false;
  // The page's shape list, held only weakly (it goes with its tokenizer),
  // and the position the orderings and the writers start from.
  Iterator<std::list<Shape>> Shapes;
  // The font whose trackers NaturalWidth holds, cleared at each page end:
  // its tracker, and the first tracker of its name, which holds the face's
  // width table.
  int32_t MeasuredFontID = 0;
  std::shared_ptr<FontTracker> MeasuredFont;
  std::shared_ptr<FontTracker> MeasuredFontWidths;
  // Created empty with the converter.
  std::shared_ptr<MSPubData> PubData;
  std::shared_ptr<MSPPTData> PPTData;
  // The caller's options; the caller keeps them for the converter's life.
  const WRT::Options* Options = nullptr;
  // The pages to convert, with their selections.
  ConversionPages Pages;
  // The word processors' flowing layout (RTF and DOCX), the only one with
  // headers and footers.
  bool Flowing = false;
};

} // namespace WRT
} // namespace Brevanteclor
