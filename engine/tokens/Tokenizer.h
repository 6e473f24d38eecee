#pragma once
// The tokens of one drawn page and the page facts the drawers record. The
// page tokens form one chain in drawing order (`tokens`), which owns them;
// reading-order copies are a chain of clones of their own.
//
// Text tokens are built glyph by glyph as the drawing hands them over
// (AddChar); the layout gives the runs their rows.
#include "engine/Geometry.h"
#include "engine/input/DrawParams.h"
#include "engine/options/Options.h"
#include "engine/page/Spaces.h"
#include "engine/templates/VertLine.h"
#include "engine/tokens/ClipPoint.h"
#include "engine/tokens/ColumnData.h"
#include "engine/tokens/ColumnRow.h"
#include "engine/tokens/RegionExtent.h"
#include "engine/tokens/GraphicLine.h"
#include "engine/tokens/Iterator.h"
#include "engine/tokens/Shape.h"
#include "engine/tokens/ShapeBlock.h"
#include "engine/tokens/TableBand.h"
#include "engine/tokens/TableGrid.h"
#include "engine/tokens/TableSegment.h"
#include "engine/tokens/TokSectionList.h"
#include "engine/tokens/Token.h"

#include "common/Rect.h"
#include "common/SimpleMatrix.h"

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class BitmapToken;
class ControlToken;
class LineSorter;
class OpaqueFillIndex;
struct TokSection;
class Font;
class FontTrackers;
class Page;
class ProgressMonitor;
class VGPictureToken;

// A page area only the background image shows (whole units of drawing space).
struct BackgroundArea {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t state = 0;
  int32_t zOrder = 0;
};

// A link annotation's area in drawing space and its URL.
struct HyperlinkArea {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::wstring url;
};

// A filled rectangle of the page in whole units.
struct FilledRect {
  KOB::Rect<UnknownSpaceI> rect;
  int32_t zOrder = 0;
  int32_t color = 0;
  // -1 as recorded; the layout passes mark rectangles inside a table -2.
  int32_t state = -1;
};

// Deletes every token reached through next from first.
void DeleteTokenChain(Token* first);

class Tokenizer {
public:
  // A text token never grows beyond this many characters.
  static constexpr size_t charArraySize = 1000;

  // toDisplay maps the selections (unrotated) onto the tokens' display space.
  explicit Tokenizer(const KOB::SimpleMatrix<UnrotatedSpace, Space>& toDisplay);
  // The tokenizer of a page drawing; "WRT::wrongParam" for a null page.
  Tokenizer(bool pullBackTextEnd, const std::shared_ptr<WRT::Page>& page, const WRT::Options& options,
            std::shared_ptr<WRT::FontTrackers> fontTrackers, const WRT::DrawParams& params);
  ~Tokenizer();
  Tokenizer(const Tokenizer&) = delete;
  Tokenizer& operator=(const Tokenizer&) = delete;

  // Appends a ready-made token in content-stream order; the tokenizer owns it.
  void Add(std::unique_ptr<Token> token);
  // Append a token the drawer made; null is "WRT::wrongParam". The store owns
  // the token from the call on, also when it fails.
  void AddBitmapToken(BitmapToken* token);
  void AddControlToken(ControlToken* token);
  void AddVGPictureToken(VGPictureToken* token);

  // Per column position, the longest text (UTF-16 units) of a selected text
  // token of the reading chain in that column; the sort only raises them.
  // Setting takes the first maxColumns values (negative ones as 0).
  void SetColumnTextWidths(const std::vector<int32_t>& widths);
  const std::vector<uint32_t>& GetColumnTextWidths() const { return m_columnWidths; }

  // Marks the tokens whose edges overlap one of the rectangles with a positive area.
  void MarkSelectedTokens(const Selections& selections);
  // The table preparation of the page (selection, table layout, reading
  // order, number and currency clean-up, digit groups drawn apart, headers
  // over rule segments, number marks); the list's head.
  Token* PrepareForTables(const Selections& selections, int ocrMode);
  // Rows, sections, table column alignment and column lines of the
  // selected text; each run starts from a cleared layout.
  void CalcLayout(bool tableMode, WRT::Options::_OCR::Mode ocrMode, int layoutMode);
  // Reading order: the reading chain of the selected tokens (pictures, then
  // text row by row and cell by cell), its head or null. The chain belongs to
  // the tokenizer. Mode 2 is the spreadsheet layout (row clean-up first);
  // releaseSections frees the table sections when DeleteTokSections is set.
  Token* SortTokensForSequentialAccess(const std::shared_ptr<WRT::Page>& page, bool releaseSections, int32_t mode);
  // The head of the page tokens in drawing order.
  Token* GetFirstContentToken() { return tokens; }
  size_t GetTokensCount() const { return m_count; }

  bool IsComplete() const { return complete; }

  // Ends the use of the working token list: the list saved before an OCR or
  // raster-to-vector pass comes back (or, with none saved, the list goes);
  // no current token or clone link is left pointing into what was deleted.
  void CommitTokens(bool restorePageSize);
  // Text recognition and raster-to-vector entry points: neither module is
  // part of the program, so both refuse with "WRT::inconsistency".
  void SaveTokensAndDoOCR(const Selections& selections, bool& done, ProgressMonitor* monitor);
  void SaveTokensAndDoR2V(const Selections& selections, ProgressMonitor* monitor);
  // Unlinks and deletes the token in slot (the slot becomes null).
  void RemoveToken(Token** slot, bool doublyLinked);
  // Each page token's link becomes the token before it.
  void LinkDrawingPredecessors();

  void SetPageSize(double width, double height) {
    pageSize[0] = width;
    pageSize[1] = height;
  }
  std::array<double, 2> GetPageSize() const { return {pageSize[0], pageSize[1]}; }
  // For passes that lay a turned page out upright.
  void SwapPageSize() { std::swap(pageSize[0], pageSize[1]); }
  RectAlt GetPageRect() const { return RectAlt(0, 0, pageSize[0], pageSize[1]); }
  const WRT::Options& GetOptions() const { return Options; }
  WRT::DrawParams& GetDrawParams() { return drawParams2; }
  const WRT::DrawParams& GetDrawParams() const { return drawParams2; }
  const std::shared_ptr<WRT::FontTrackers>& GetFontTrackers() const { return FontTrackers; }
  const std::shared_ptr<WRT::Page>& GetPage() const { return Page; }

  // --- Editing text tokens: merging, splitting, overprinted text, and the
  // decisions the per-character pass asks while it forms words. ---
  // Other's text joins target's (other is neither unlinked nor deleted); true
  // also when there was nothing to merge. A merge that would take the token
  // past charArraySize - 1 characters is refused (false).
  bool MergeTokens(Token* target, Token* other, bool noSpace, float shift);
  // Merges the token's next into it and deletes that token.
  bool MergeWithNext(Token* token);
  bool MergeWithNextKeepLinks(Token* token);
  // A new token after token takes the characters from the glyph start nearest x.
  bool IsXInsideToken(Token* token, bool loose, float x);
  bool CutTokenAt(Token* token, float x);
  bool ReplaceOverprinted(Token* under, Token* over);
  // True when over was consumed (deleted).
  bool ResolveOverprint(Token* over, Token* under);
  bool ResolveOverprintOf(Token* token);
  void JoinNeighbours(Token* first);
  void ReorderAndJoin();
  static bool IsDigitOrClosingParen(char16_t ch);
  bool FixSemicolonNumber(Token* token);
  double ExpectedSpaceWidth(double gap) const;
  bool BreaksWord(char16_t ch, bool numbersJoin, float x, double limit, double size, double factor) const;
  bool IsInTrailingGap(float x, double xMin, double yMax, double yMin, double y, double size) const;
  bool TouchesCurrentToken(Token* token, double size) const;
  // 0 no line between, 1 the token was cut at a line, 2 a line follows its text.
  int CheckVLineBetween(Token* token, double x, double y);
  // 1 the glyph is raised against the token, 2 it follows a lone '*', else 0.
  int GetScriptPosition(Token* token, char16_t ch, double, float y, float, float height) const;
  // The two readings of "the glyph at baseline y, of the height, is raised
  // against the token" that GetScriptPosition chooses between: against the
  // token's baseline, and against its baseline lifted by its descender share.
  // Neither holding, the glyph is not raised against the token.
  struct RaisedReadings {
    bool withDescender;
    bool withoutDescender;
  };
  static RaisedReadings ReadRaised(const Token& t, float y, float height) {
    const double m = height, H = t.bottom - t.top;
    return RaisedReadings{t.bottom > y - 0.51 * m, t.bottom - 0.15 * H > y - 0.5 * m};
  }
  // The page's text is rotated: rotation tests apply.
  bool rotated = false;

private:
  // Deletes a token already bypassed in its chain; nothing keeps pointing at
  // it (head, current token, links, overprint marks).
  void ForgetToken(Token* token, Token* heir);
  // Bypasses token in the page chain (prev/link of the next one become its own).
  void UnlinkFromChain(Token* token);
  GlyphGeometry MergedGeometry(const TextToken& from, size_t index) const;

public:
  // --- end of editing ---

  // --- Queries the writers, the forecast and the later passes ask. ---
  // Grid units per point of column sets and table tolerances.
  static constexpr int gridUnitsPerPoint = 10;
  // One column of a column paragraph or one cell of a table row (grid units).
  struct ColumnSpan {
    int pos = 0;
    int width = 0;
  };
  // A horizontal line turned into underline or strike-out: not drawn again.
  struct UsedHLine {
    int id = -1;
    int a = -1;
    int b = -1;
  };
  // "WRT::wrongParam" with the offending index past the end.
  size_t GetColParColNum(size_t colPar) const;
  int GetColParColPos(size_t colPar, size_t column) const;
  int GetColParColWidth(size_t colPar, size_t column) const;
  void GetRowColumns(int row, std::vector<int>& starts, std::vector<int>& ends) const;
  // Bounds of the paragraph or table block of first (results in the bounds members).
  void CalcBlockBounds(Token* first, bool backward);
  static int GetTableIndex(const std::shared_ptr<WRT::Page>& page, const Token* token, bool useLineY);
  // A text token whose text is one or more of the digits 0 to 9 only.
  static bool IsAllDigits(const Token* token);
  // A text token holding a street word of a postal address ("Ave", "Blvd",
  // "ST", "Plaza", "Lot", "East", ...), compared without case, a trailing
  // full stop or comma ignored.
  static bool IsAddressText(const Token* token);
  bool IsTokenCutByLine(int x, const Token* token, const std::shared_ptr<WRT::Page>& page) const;
  static int GetVLineHitTolerance(int length, int x1, int x2, int ratePercent);
  int GetVLineHitTolerance(int length, int x1, int x2) const;
  double GetVLineHitToleranceExact(int length, int x1, int x2) const;
  bool IsSplitByBoundary(const Token* token, int previous, int boundary) const;
  static Token* FindRightNeighbour(Token* from, const Token* reference);
  static Token* FindTokenInLineRange(Token* from, int low, int high);
  static int CountMatchingColumns(const std::vector<int>& starts1, const std::vector<int>& ends1,
                                  const std::vector<int>& starts2, const std::vector<int>& ends2);
  static int FloorToMultiple(int a, int b);
  // The number of b's columns whose middle falls into exactly one cell of a
  // (from the middle of the gap before a column, 0 for the first, to its
  // right) while the next b column's middle does not fall into that cell.
  static int CountColumnMatches(const std::vector<int32_t>& aLefts, const std::vector<int32_t>& aRights,
                                const std::vector<int32_t>& bLefts, const std::vector<int32_t>& bRights);
  // The first selected text token from `from` on with top < lineY <= bottom.
  static Token* FindTokenInYRange(Token* from, int top, int bottom);
  // Where the text of the column left..right (grid units, 10 per point)
  // begins on the lines top < lineY <= bottom: the smallest start of a
  // selected text token from `from` on that ends inside the column and starts
  // at bound or right of it; 0 when there is none.
  static int FindGapStart(Token* from, int top, int bottom, int left, int right, int bound);
  static void ShiftRowIndices(int& row, std::vector<TableSegment>& refs, std::vector<int>& values);
  void TrackLineMaxima(Token* first);
  // Position of a second number after index, or all ones for none.
  size_t FindSecondNumber(const Token* token, bool europeanNumbers, size_t index) const;
  // Horizontal lines under or through the text of the tokens from first on
  // become their characters' underline or strike-out (option StrikeInRTF),
  // and are not drawn again.
  void ApplyUnderlines(Token* first);

  std::vector<std::vector<ColumnSpan>> colPars;
  // The page's row structures, in order of growing Bottom.
  std::vector<ColumnRow> tableRows;
  // The text region CalcLineSpacing last measured.
  RegionExtent regionExtent;
  // Measures the region of first (selected text tokens of its paragraph,
  // table or column region) from first to the region's end, or back to its
  // start when forward is false, into regionExtent. A null first leaves an
  // empty extent.
  void CalcLineSpacing(const Token* first, bool forward) { regionExtent = MeasureRegion(first, forward); }
  static RegionExtent MeasureRegion(const Token* first, bool forward);
  // The column rows are the page's column-set structures: copied out and
  // replaced whole by the table passes that set them aside.
  void GetColSetStructs(std::vector<ColSetStruct>& out) const { out = tableRows; }
  void GetColSetStructs(std::vector<ColSetStruct>& out) { out = tableRows; }
  void SetColSetStructs(const std::vector<ColSetStruct>& rows) { tableRows = rows; }
  // The narrowest column (points) the table passes may cut a column down to.
  int64_t MinColumnGap = 3;
  float boundsLeft = 0, boundsBottom = 0, boundsRight = 0, boundsTop = 0;
  int boundsRows = 0, boundsMaxColumn = 0;
  // The y of the page's last three text lines (-1 unset), as UpdateLastLines
  // found them from a token on.
  int LastLineY = -1, SecondLastLineY = -1, ThirdLastLineY = -1;
  void UpdateLastLines(Token* from);
  static constexpr size_t maxColumns = 1000;
  std::array<float, maxColumns> columnLeft{};
  std::array<float, maxColumns> columnRight{};
  std::array<float, maxColumns> columnTop{};
  std::array<int, 3> topLines{{-1, -1, -1}};
  // Each operator's near-horizontal and near-vertical pieces.
  std::vector<GraphicLine> extraHLines;
  std::vector<GraphicLine> extraVLines;
  std::vector<UsedHLine> usedHLines;
  // --- end of queries ---

  // --- Numbering rows, columns, blocks and the reading-order list. ---
  void OrderColumnsByX();
  void CompressRowNumbers();
  void CompressColumnNumbers();
  // Merges neighbouring columns of the selected text tokens in [from, end)
  // that share no row and overlap.
  void MergeNonOverlappingColumns(Token* from, Token* end);
  void MergeColumnsPerBlock();
  void DetectParagraphAlignment();
  void DetectHeaderFooter(const std::vector<std::u16string>& headerTexts,
                          const std::vector<std::u16string>& footerTexts);
  // The selected text from first whose centre lies in band's y range stays
  // within band's x (its pos) and extent's end.
  bool TokensFitGridTable(Token* first, const GraphicLine& band, const GraphicLine& extent) const;
  // Rebuilds sequentialTokens: clones of the selected tokens, pictures first,
  // then text cell by cell (row, then column); the head or null.
  Token* BuildSequentialTokens();
  GraphicLine* GetHLine(size_t index);
  GraphicLine* GetVLine(size_t index);
  int FindVLine(float x, float y1, float y2) const;
  static bool RemoveHLinesInRange(std::vector<GraphicLine>& lines, double a, double b, double c, double d);
  static bool RemoveVLinesInRange(std::vector<GraphicLine>& lines, double a, double b, double c, double d);
  void MarkRectsInside(int left, int top, int right, int bottom);
  void SortVLines();
  // The template forecast's name for the same sort of the vertical lines.
  void SortVertGraphicLines() { SortVLines(); }
  void SortHLines();
  void CollectHLine(std::vector<GraphicLine>& out, int index) const;
  void CollectVLine(std::vector<GraphicLine>& out, int index) const;

  int maxRow = 0;
  int maxColumn = 0;
  int maxParagraph = 0;
  bool headerFound = false;
  bool footerFound = false;
  // --- end of numbering ---

  // --- Column paragraphs: overlaps, row relations and column sets. Column
  // positions are in twentieths of a point; refA/refB pair column references
  // the steps keep in step with renumbering. ---
  void SeparateOverlaps(int spacing);
  // 0 nothing, 1 moved, 2 merged into left and deleted.
  int SeparateOverlappingTokens(int spacing, Token* token, Token* left, bool noMerge);
  // 0 unrelated, 1 side by side, 2 overlapping.
  int GetRowRelation(Token* lower, Token* upper, int spacing);
  // Only the first count pairs (refA[k], refB[k]) are read and renumbered.
  bool MergeColParColumns(int to, int from, Token* list, Token* first, Token* last, int& n, std::vector<int>& pos,
                          std::vector<int>& end, int count, std::vector<int>& refA, std::vector<int>& refB);
  void MergeSequentialColParColumns(int from, int to, int& n, std::vector<int>& pos, std::vector<int>& end);
  void NormalizeColParColumns(Token* first, Token* last, int& n, std::vector<int>& pos, std::vector<int>& end,
                              int count, std::vector<int>& refA, std::vector<int>& refB);
  // Links the range column by column as the last column paragraph.
  void RelinkColParTokens(Token*& first, Token*& last);
  // --- end of column paragraphs ---

  // --- Preparing tokens for spreadsheet output. ---
  void DeselectRepeatedChars(bool forSpreadsheet);
  bool SplitAtSpaceRuns(Token* first, bool twoSpaces);
  void SplitBeforeCurrency(Token* first, bool europeanNumbers);
  void ClipOverlappingRights(Token* first);
  void MakeRowsMonotonic(Token* first);
  void CalcTextExtent();
  bool HasGapAt(Token* first, int lineY, float gapStart, float gapEnd) const;
  // Rejoins a full-width line that a wide gap cut in two (needs CalcTextExtent).
  void JoinCloseTokens(Token* first);
  void JoinBullets(Token* first);
  void NormalizeNumberTokens(Token* first);
  void MarkNumbers(Token* first);
  void AdjustTableRowBounds();
  // Column bounds of a column set (grid units): false past the last column.
  static bool NextColumnBounds(int& column, int& low, int& high, const ColumnData& set);
  // The token's column counted by the column lines of page table `table`
  // that lie left of it (the token's own column without such a table).
  int GetColumnInSection(const Token* token, int table) const;
  // --- end of spreadsheet preparation ---

  // --- The page's shape list for the document writers: newest record first;
  // shapesBegin is the page's first record, shapesTop the smallest y (twips). ---
  void ClearShapes();
  // Puts a record at the front and keeps shapesBegin and shapesTop.
  void PushShape(const Shape& shape);
  bool HasShapes() const { return !shapes->empty(); }
  // The cursor on the page's first shape record in drawing order (the
  // list's back; Prev steps on toward the front); empty without shapes.
  Iterator<std::list<Shape>> ShapesCursor() const {
    return shapes && !shapes->empty() ? Iterator<std::list<Shape>>(shapes, shapesBegin) : Iterator<std::list<Shape>>();
  }
  std::shared_ptr<std::list<Shape>> shapes = std::make_shared<std::list<Shape>>();
  std::list<Shape>::iterator shapesBegin;
  int32_t shapesTop = -1;
  // The bands of the page's shapes, top first, when they are anchored to
  // the paragraphs beside them.
  std::list<ShapeBlock> Blocks;
  void ClearBlocks() { Blocks.clear(); }
  void ClearColPars() { colPars.clear(); }
  // Clip outlines of images, newest record first; linesBegin marks the
  // page's first record (unset until one is recorded).
  std::shared_ptr<std::list<ClipPoint>> lines = std::make_shared<std::list<ClipPoint>>();
  Iterator<std::list<ClipPoint>> linesBegin;
  // --- end of shapes ---

  // Store members.
  std::shared_ptr<WRT::Page> Page;
  WRT::Options Options;
  std::shared_ptr<WRT::FontTrackers> FontTrackers;
  WRT::DrawParams DrawParams;
  WRT::DrawParams drawParams2;
  // The spreadsheet rules of the first constructor argument: closing a text
  // token pulls its text end back by its character spacing, numbers of two
  // cells never join over a drawn blank, no size-based splits and no font
  // size in the space estimate. The page drawer passes false.
  bool pullBackTextEnd = false;
  // Dot leaders stay in the text of their tokens (the text roads read them
  // as drawn) instead of being cut off into the token's leader end.
  bool keepLeaderText = true;
  Token* tokens = nullptr;
  Token* currentToken = nullptr;
  Token* drawingPredecessor = nullptr;
  Token* sequentialTokens = nullptr;
  Token* savedTokens = nullptr;
  double pageSize[2] = {0, 0};
  double savedPageSize[2] = {0, 0};
  bool complete = false;
  float minGlyphGap = -1;
  float maxGlyphGap = -1;
  bool hasFormFieldTokens = false;
  bool usesPatterns = false;
  bool HasFormFieldTokens() const { return hasFormFieldTokens; }
  void SetHasFormFieldTokens(bool value) { hasFormFieldTokens = value; }
  bool UsesPatterns() const { return usesPatterns; }
  void SetUsesPatterns(bool value) { usesPatterns = value; }

  // Page facts the drawers record.
  std::list<BackgroundArea> backgroundAreas;
  std::array<int64_t, 5> directionCounts{{0, 0, 0, 0, 0}};
  // Right-to-left characters the page gave in reading order rather than
  // as drawn (a marked replacement text, or a glyph standing for several
  // characters): each one's left and right edge and baseline. Their
  // tokens are not reordered for left-to-right storage. Bounded.
  // Characters of one span (a replacement text, or one glyph) keep their
  // order among themselves; a ligature's few characters (whole false) say
  // nothing of the order of the glyphs around them. Beyond the bound
  // nothing on the page is reordered (readingOrderFull).
  struct ReadingOrderGlyph {
    float left = 0, right = 0, y = 0;
    int span = 0;
    bool whole = true;
  };
  std::vector<ReadingOrderGlyph> readingOrderGlyphs;
  bool readingOrderFull = false;
  // The drawer's place in the replacement text it hands out glyph by glyph:
  // the units left after the last glyph, whether the text holds right-to-left
  // characters, and the number of the last span opened.
  size_t readingOrderLeft = 0;
  bool readingOrderRightToLeft = false;
  int readingOrderSpans = 0;
  std::vector<HyperlinkArea> links;
  int64_t imageCount = 0;
  int32_t firstImageOperator = 0;
  int32_t lastImageOperator = 0;
  bool hasSmallOrSkewedImages = false;
  bool hasBackgroundContent = false;
  bool hasRotatedBkgrndText = false;
  bool needsBackgroundImage = false;
  int64_t pathPointCount = 0;
  // One record for horizontal and vertical lines; the z-order is the id.
  std::vector<GraphicLine> hLines;
  std::vector<GraphicLine> vLines;
  std::vector<FilledRect> rects;
  int32_t vectorMinX = -1, vectorMaxX = -1, vectorMinY = -1, vectorMaxY = -1;
  // Fills that cover most of their box, newest first: text drawn before one
  // and lying under it is hidden. Boxes in whole units; polygons in page units.
  struct OpaqueFill {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    int32_t zOrder = 0;
  };
  struct OpaqueFillPolygon {
    int32_t zOrder = 0;
    std::vector<std::pair<double, double>> polygon;
  };
  std::list<OpaqueFill> opaqueFills;
  std::list<OpaqueFillPolygon> opaqueFillPolygons;
  int32_t minOpaqueFillZ = 0, maxOpaqueFillZ = 0;

  // Text-token building. One call per glyph of the page in drawing order:
  // box is x (left), y (baseline), advance and height; geometry the glyph's
  // parallelogram (three corners). The glyph either continues the current
  // text token or closes it and opens the next one.
  // The glyph AddChar is given next belongs to a scan's
  // invisible text layer: pictures drawn over it do not hide it.
  bool glyphThroughPictures = false;
  // The three unnamed arguments are always false, false and -1.
  void AddChar(uint16_t code, const double (&box)[4], const int& rotation, const double (&outline)[6],
               int paintOrder, int32_t color, const std::shared_ptr<Font>& font, bool, bool gapBefore, bool, int,
               uint16_t nextCode, uint16_t afterNextCode);
  // True when the token's text is only c, or is longer than four characters
  // and ends in two or more c. "WRT::wrongParam" for a null token.
  static bool IsTokenFramedByChar(char16_t c, const Token* token);
  // The reading chain for documents: rows, columns and the chain as for
  // SortTokensForSequentialAccess (without template column lines), headers
  // and footers marked when asked, ruled tables found (MSWordTables), then
  // the column paragraphs (unless NoColPars): runs of rows laid out in
  // side-by-side columns come column by column, top to bottom.
  Token* SortTokensForDocument(bool detectHeadersFooters, const std::vector<std::wstring>& headers,
                               const std::vector<std::wstring>& footers);
  // The column sets found by SortTokensForDocument, in twips: per set the
  // (position, width) of each column. "WRT::wrongParam" past the count.
  size_t GetColParCount() const { return colPars.size(); }

private:
  void Append(Token* token);
  // Text-token building's own steps.
  void OpenTextToken(double x, double y, double h, int rotation, int drawingIndex);
  // True when the token stays in the list (it had characters).
  bool CloseTextToken();
  // A glyph that extends a token is looked up in the link areas at any
  // rotation when it is visible; one that starts a token only when upright.
  void AppendGlyphToText(char16_t c, double x, double y, double w, double h, const double (&geometry)[6], bool upright,
                         bool white, FontID font, int fontSize, bool linkAtAnyRotation);
  void AppendSpaces(int count, double from, double to, FontID font);

  // The text token that receives glyphs (also in the token list), its text
  // as built so far and the per-token measures of the building pass.
  TextToken* m_text = nullptr;
  std::u16string m_textBuf;
  double m_avgWidth = 0;
  double m_lastHeight = 0;
  double m_startAlong = 0, m_startAcross = 0;
  int m_lastFontSize = 0;
  double m_pendingGap = -1;
  bool m_pendingArmed = false;
  char16_t m_lastChar = 0;
  // The font whose name was last looked at, held so that no other font takes
  // its place, and what its name holds: glyph after glyph of a run ask.
  std::shared_ptr<Font> m_namedFont;
  bool m_namedCourier = false;
  bool m_namedFixedPitch = false;

  KOB::SimpleMatrix<UnrotatedSpace, Space> m_toDisplay;
  size_t m_count = 0;
  std::vector<uint32_t> m_columnWidths = std::vector<uint32_t>(maxColumns, 0);

public:
  // --- Layout analysis: rows, text and table sections, table columns. ---
  // TokSections starts with this many entries and grows on demand up to
  // maxTokSections ("WRT::notEnoughResources" beyond).
  static constexpr size_t initialTokSections = 10000;
  static constexpr size_t maxTokSections = 4000000;
  // The page's text rows (one line per baseline), made by each layout run.
  std::unique_ptr<LineSorter> Rows;
  // Column edge candidates and then column lines per table section.
  TokSectionList TokSections;
  // Rotated text tokens are laid out along their own direction.
  bool RotatedText = false;
  // Frees every section entry and the rows.
  void ClearRows();
  // Frees every section entry and empties the table; the rows stay.
  void ClearRowTable();
  void RunLayoutPasses(bool tableMode, WRT::Options::_OCR::Mode ocrMode, int layoutMode);
  void PopulateAndClusterHorizontalLines(bool tableMode, WRT::Options::_OCR::Mode ocrMode);
  void InitialParagraphAndTokenLineAssignment();
  // Copies each selected text token's row results into it (its text flag
  // only when layoutMode is not 2).
  void AssignParagraphTableAndSection(int layoutMode);
  void AssignTableColumnAlignment(bool tableMode);
  void PopulateVerticalLines(bool tableMode);
  // The checks and growth of GetTokSection without making the section.
  void ClaimTokSection(int32_t section);
  void ClusterTablesToMaximumWithoutConflicts(bool tableMode);
  // Two table tokens of the section fall on one row and one candidate line.
  bool HasColumnConflicts(LineSorter& candidates, int32_t section);
  // The entry of a section, created on first use.
  TokSection& GetTokSection(int32_t section, bool tableMode);
  // Each selected text token's row (1-based) and row y from the row lines.
  void AssignRowsFromLines();

private:
  // The page content byte that chooses the row tolerance (0: no information).
  uint8_t GetPageContentInfoForRows() const;
  // The table tokens of each section while the column lines are clustered.
  std::map<int32_t, std::vector<Token*>> m_sectionTokens;
  // --- end of layout analysis ---

public:
  // --- Column sets of the column-paragraph pass (twentieths of a point). ---
  // Drops the vertical rules that cut text and keeps, of rules closer than
  // the narrowest column, the longest and then the first (UseVertGraphicLines).
  void FilterVLinesForColPars(Token* first);
  // Whether the column set fits first..last like running text; narrow and
  // failing columns are merged on the way (n, pos and end change).
  bool IsColumnParagraph(Token* first, Token* last, int& n, std::vector<int>& pos, std::vector<int>& end);
  // The first row above minRow from which column startColumn (0-based; all
  // columns when negative) splits into sub-columns; -1 for none.
  int FindColParSplitRow(Token* first, Token* last, int columns, int minTokens, int minRow, std::vector<int>& pos,
                         std::vector<int>& end, int startColumn);
  // Merges columns narrower than ColParMinWidth into a neighbour unless a
  // reference pair or a long vertical rule keeps them apart; true when any merged.
  bool MergeNarrowColParColumns(Token* first, Token* last, Token* lastRowToken, int& n, std::vector<int>& pos,
                                std::vector<int>& end, int count, std::vector<int>& refA, std::vector<int>& refB);
  // --- end of column sets ---

  // --- Spreadsheet preparation: rows and columns of cells. ---
  // Rejoins two pieces of a long text a wide gap split where the rows above
  // or below confirm the text's start and end (needs CalcTextExtent).
  void RejoinSplitWords(Token* first, bool trailingMinus, bool europeanNumbers);
  // Joins a row to the row above when its tokens continue that row's cells.
  void JoinWrappedRows(Token* first, bool mergeSameColumn, bool useTables);
  // Drops rows of separators (and trims rows mostly of them); the row
  // references of this page that covered a dropped row go with it.
  void RemoveSeparatorRows(Token* first, std::vector<TableSegment>* refsA, std::vector<TableSegment>* refsB,
                           std::vector<int>* values);
  // Whether a split of the token after characters [0, index) and a blank run
  // of count lands on column lines of its page table; spanned: how many.
  bool SplitFitsColumns(Token* token, int index, int count, int& spanned);
  // Splits tokens below minLineY that cross a column boundary of the set at blanks.
  void SplitTokensAtColumns(const ColumnData& set, int minLineY, bool useTables);
  // Splits tokens on each reference's line at blank runs in the gaps of its set.
  bool SplitAtTableColumns(const std::vector<TableSegment>& refs, const std::vector<ColumnData>& sets);
  void SplitTokensAtSectionColumns(const std::vector<TableSegment>& refs, const std::vector<ColumnData>& sets);
  // Neighbouring tokens of one line below lineY inside one column of the
  // set are merged, up to the first line where a record of bands (of this
  // page) has its first line within half a font size above it.
  void MergeTokensByColumns(const ColumnData& set, int lineY, const std::vector<TableSegment>& bands);
  // The whole-range forecast's band lists applied to this page's tokens of
  // the list (from tokens on): each selected text token of a line inside a
  // record of bands of this page (Top < lineY <= Bottom) whose ColSet names
  // a group of bandGroups takes that group as its bandGroup, and a token
  // inside a record of separatorBands is marked inSeparatorBand. Marks of
  // an earlier application are cleared first.
  void ApplyBandLists(Token* tokens, const std::vector<TableSegment>& bands,
                      const std::vector<TableSegment>& separatorBands, const std::vector<int>& bandGroups);
  // Marks this page's selected text tokens by the table cells of the
  // segments: a token on a line of a segment of this page whose set is one
  // of sets takes the segment's index as its cellSegment and the column of
  // the set holding its middle (grid units) as its cellColumn, -1 between
  // columns. Tokens of a line in a band of a known group (bands, groups)
  // belong to the repeated line, not to a cell. Results: the number of
  // distinct cells filled, of tokens in a cell and of tokens on a segment's
  // line between its columns. A cell is one column of one line of a segment.
  void MarkTableCells(const std::vector<ColumnData>& sets, const std::vector<int>& bandGroups,
                      const std::vector<TableSegment>& segments, const std::vector<TableSegment>& bands,
                      int& cellsFilled, int& tokensInCells, int& tokensBetweenColumns);
  // Selected text tokens of the lines below lineY are split at a space
  // that stands at the middle of a gap between two neighbouring columns of
  // the set (mode is kept for callers; 0 is the only use). The InBands form
  // splits only lines inside a record of bands of this page.
  void SplitTokensAtColumnGaps(const ColumnData& set, int lineY, int mode);
  void SplitTokensAtColumnGapsInBands(const ColumnData& set, int lineY, const std::vector<TableSegment>& bands);
  // The same split of the lines lineY < y <= lastY only.
  void SplitTokensAtColumnGapsBetween(const ColumnData& set, int lineY, int lastY);
  // Template mode: the document's repeated bands (their ColSet the index of
  // their group's column set in sets) applied to this page. Each record of
  // this page, numbered from 1 and taken from record `counter` on, cuts the
  // tokens of its lines and of the lines below it, down to the next record
  // of the page, at the gaps of its set and joins the pieces of one row
  // that lie inside one of its columns; with template column lines the
  // changed rows take their columns from them again. The number of the last
  // record applied, 0 when none was.
  int ApplyDocumentColumnSets(const std::vector<TableSegment>& bands, const std::vector<ColumnData>& sets,
                              int counter);
  // A page without a record of its own: the set of the last record of an
  // earlier page (else of the first record) over the whole page.
  void ApplyDefaultColumnSets(const std::vector<TableSegment>& bands, const std::vector<ColumnData>& sets);
  // The forecast's separator bands (repeated rules, then underlined
  // headings) with their sets: every record of this page cuts and joins
  // the rows below it like a band of ApplyDocumentColumnSets.
  void ApplyDocumentRowSets(const std::vector<TableSegment>& bands, const std::vector<ColumnData>& sets);
  // Merges neighbouring pieces of one cell in rows that fill most columns.
  void MergeTokensInColumnCells(const ColumnData& set, int minLineY, const std::vector<TableSegment>& refs);
  // --- end of spreadsheet rows and columns ---

  // --- Spreadsheet row clean-up on the page's token list. ---
  // Drops characters whose x does not advance past the one before.
  void RemoveOverprintedChars();
  // Cuts, merges or drops the overlapping and touching text tokens of each
  // row (mode 2: small fonts narrow the gap that joins), then puts the
  // rows' column numbers in x order. The list's first token always stays.
  void ResolveRowOverlaps(int mode);
  // 1 when a vertical ruling at height y lies at or left of x and right of
  // the middle between the token's text end and its last character's start
  // (the token then ends at the ruling); 2 when the ruling lies only right of
  // the last character's start; 0 for none.
  int32_t IsSeparatedByRuling(Token* token, double x, double y);
  // Tokens of a row closer than this (points) are joined.
  double joinGap = 3.0;
  // --- end of row clean-up ---

  // --- Numeric token repair (drawing-order list, or with chainMode the
  // reading chain). ---
  // Joins "(" or "$(" to the amount after it on the line; the number of joins.
  int JoinParenthesizedNumbers(Token* first, bool europeanNumbers, bool chainMode);
  // The token's text is index + 1 characters whose first index, without
  // trailing blanks, are a number, "-" or start with a figure dash.
  static bool IsNumberBeforeIndex(const Token* token, int index, bool europeanNumbers);
  // Splits a figure dash off a currency amount drawn with it.
  void SplitDashBeforeCurrency(Token* first, bool europeanNumbers);
  // Splits runs holding two amounts ("12% $ 100", or two numbers that an
  // aligned row confirms) between them.
  void SplitNumberPairs(Token* first, bool europeanNumbers);
  // Joins currency signs drawn apart to their amounts (before or after);
  // the number of joins to a following amount.
  int JoinCurrencySymbols(Token* first, bool europeanNumbers, bool chainMode);

private:
  // SplitNumberPairs' third form: a number whose end lines up with a number
  // column above or below is split from what follows its blanks at b;
  // aligned lists the tokens ending within a tolerance of an x.
  bool SplitAtNumberColumnEdge(Token* p, size_t b, bool europeanNumbers,
                               const std::function<std::vector<Token*>(float, double, const Token*)>& aligned);
  // Its fourth form: a number and a short run of digits after one blank,
  // where a number column ends at the number (aligned: tokens ending near an
  // x) and, for digits that read as a regular grouping, a column of another
  // cell starts at the digits (starting: tokens beginning near an x).
  bool SplitCodeAfterNumberColumn(Token* p, size_t b, bool europeanNumbers,
                                  const std::function<std::vector<Token*>(float, double, const Token*)>& aligned,
                                  const std::function<std::vector<Token*>(float, double, const Token*)>& starting);

public:
  // A number and a code of the next cell that one run took in over a blank
  // are split where a number column above or below ends at the number (the
  // spreadsheet writers run it before the layout).
  void SplitCodesAfterNumbers(Token* first, bool europeanNumbers);
  // --- end of numeric token repair ---

  // --- Column gaps from evidence over many rows (reading chain). ---
  // A double space at one x, confirmed by NumOfRowsForGlyphGap rows in a
  // run, splits every run that has it there.
  void SplitAtAlignedDoubleSpaces(Token* first);
  // A header run over a row of rule segments (dashes, equals signs or
  // underscores) is split at its blanks over each gap between segments.
  void SplitTextAtRuleGaps(Token* first);
  // A right-aligned number column set one blank before a left-aligned text
  // column: runs whose number before a blank ends at one x and whose word
  // after it starts at one x, on three rows or more, with the numbers'
  // starts apart, are split at that blank. Words are never cut.
  void SplitAtOppositeAlignedEdges(Token* first, bool europeanNumbers);
  // --- end of column gaps ---

public:
  // --- Finishing text tokens: rules of the glyph pass beyond the option set,
  // occlusion by later images, form fields and clips, overprinted glyphs,
  // link areas, and the completion of the page's token list. ---
  // A clip the drawing set: its box, the drawing index of what it clips and
  // its polygons (drawing space). Kept latest drawn first.
  struct ClipRegion {
    RectAlt box;
    int drawingIndex = 0;
    std::vector<std::vector<PointD>> polygons;
  };
  std::vector<ClipRegion> clipRegions;
  void AddClipRegion(const RectAlt& box, int drawingIndex, std::vector<std::vector<PointD>> polygons);
  // Bitmap and control tokens hide the glyphs drawn before them.
  void NoteOccluder(Token* token);
  // The current text token's link ranges after a glyph at (x, y): at most two
  // ranges, the last one grown while glyphs stay in one link area.
  // "WRT::wrongParam" without a current token, "WRT::operationNotAvailable"
  // for a current token that is not text.
  void AddHyperLink(const KOB::Point<Space>& point) const;
  // Closes the text token still being built (its numbers spaced apart split).
  void FinishCurrentToken();
  // Closes the token still being built, hides text drawn twice, puts the runs
  // of a line in order and marks the tokenization complete.
  void CompleteTokenization();
  // Later copies of a text drawn twice at one place are made void.
  void MarkDuplicateTextTokens();
  // Hides the tokens of one underscore rule ending at x, walking back from start.
  static void HideUnderscoreRun(Token* start, char16_t ch, float x, float y);
  // Backward walks over earlier tokens look at most this many of them.
  static constexpr int kBackWalk = 256;
  // Template column lines: the column line (index) that starts the token's
  // column on the page, or -1 outside the page's template tables.
  int GetClosestLineIndexExcel(const Token* token, const std::shared_ptr<WRT::Page>& page) const;
  // Whether a token starting in the column from a to b, and running past b,
  // belongs to the column after b: a number by how far it runs past b, other
  // text by where it lies between a and b. "WRT::wrongParam" for a null token.
  bool BelongsToNextColumn(const Token* token, int a, int b) const;
  // The blanks around x in the token's text (negative: to the left of x), x
  // moved into the nearest blank run.
  int CountSpacesAtLine(Token* token, int& x) const;
  // The reading chain of a page whose columns are its template column lines:
  // pictures first, then one token per cell (rows and columns numbered by the
  // layout), runs crossed by a line split as the range's split mode allows.
  Token* SortTokensForSequentialAccessVLines(const std::shared_ptr<WRT::Page>& page);

private:
  enum { overlapNone = 0, overlapDropped = 1, overlapClose = 2 };
  int HandleOverlap(char16_t ch, double x, double y, double w, double h, int n, FontID font, bool upright);
  int CharFontSize(const TextToken& t, size_t i) const;

  bool IsGlyphOccluded(double cx, double cy, int drawingIndex) const;
  bool FollowsLeaderTracker(char16_t c, double x, double y, double w);
  void SplitSpacedNumbers(TextToken* t);
  bool MergeIntoPrevious(TextToken* t, double h, bool closeMarkerHeld);
  bool InterleavesCurrent(double x);
  // Brings the bounds the walks back from the current run read (each run's
  // Token::WalkBounds over the runs older than it in the chain) up to date:
  // nothing to do while no watched run changed and the current run and its
  // link are the ones they were made for, one step when the current run is
  // new on top of them, else made again over the walks' reach. Asked for
  // every glyph, nearly always with nothing to do: that test stands here.
  void RefreshWalkBounds() {
    const Token* head = m_text;
    if (!head || (m_boundsStamp != 0 && m_boundsEdits == m_runEdits && head == m_boundsHead &&
                  head->m_walk.stamp == m_boundsStamp && head->link == m_boundsLink))
      return;
    RemakeWalkBounds();
  }
  // RefreshWalkBounds' work when the bounds are not those of the current run.
  void RemakeWalkBounds();
  // Lets go of the runs watched for the walks (before the tokens outlive the
  // walks or the tokenizer).
  void ReleaseWalkBounds();
  void CloseAndOpen(char16_t c, double x, double y, double w, double h, const double (&geometry)[6], int rotation,
                    int drawingIndex, bool upright, bool white, bool gapBefore, FontID font, int n);

  LeaderState textStats;
  TextToken* m_lastClosed = nullptr;
  TextToken* m_alignCandidate = nullptr;
  int m_reachMarker = -1;
  int m_rememberedReach = -1;
  int m_closeMarker = -100;
  bool m_underscoreRun = false;
  int m_overlapSize = 0;
  std::array<float, charArraySize> charAdvance{};
  std::array<int, charArraySize> m_charSizes{};
  std::vector<Token*> m_occluders;
  // The opaque fills indexed by place for the occlusion test, made at the
  // first glyph that may lie under one (and again when fills were added
  // since), with the count of fills it was made of and the cover tests spent.
  mutable std::unique_ptr<OpaqueFillIndex> m_opaqueFillIndex;
  mutable size_t m_indexedOpaqueFills = 0;
  mutable uint64_t m_coverTests = 0;
  // Counted by the watched runs at every change of what the walk bounds read.
  uint32_t m_runEdits = 0;
  // The count, current run, its link and its stamp the walk bounds were made
  // for; the last stamp given.
  uint32_t m_boundsEdits = 0;
  const Token* m_boundsHead = nullptr;
  const Token* m_boundsLink = nullptr;
  uint32_t m_boundsStamp = 0;
  uint32_t m_lastStamp = 0;
  std::vector<Token*> m_boundsChain;
  int m_maxClipIndex = 0;
  int m_maxImageIndex = 0;
  bool m_finishOnClose = true;
  bool m_mergeOnClose = true;
  bool m_reorderOnComplete = true;
  // --- end of finishing text tokens ---

public:
  // Table bands and ruled grids.
  // Turns bands from..to - 1 into tables of the page (template data needed):
  // each band's extent fixed against the content below it and the page's
  // tables, a table added unless the band lies in an existing one, column
  // lines given (lines) or placed in the gaps between its columns and moved
  // clear of text. The open band (or -1) reaches the page foot; below (or
  // null) holds the next rows; a region (or null) names the tables it holds.
  // The index after the last band handled.
  int CreatePageTablesFromColSets(int openColSet, int firstBand, Token* first, Token* below,
                                  const std::shared_ptr<WRT::Page>& tablePage, int unused, int startY, int from, int to,
                                  int mode, const std::vector<VertLine>* lines, const TableBandRegion* region);
  // Replaces the structure's column lines by those of band (grid units in,
  // points out): skipped lines at 0 and at the right end around them.
  void BuildColSetColumnLines(Token* first, class TableStructure& ts, size_t band, int pageWidth, int top, int bottom);
  // Binds table to the structure "Shared" + number when number > 0.
  static void NameSharedTableStructure(int number, size_t table, const std::shared_ptr<WRT::Page>& tablePage);
  // A column line at x (grid) moved left to a token's left edge it cuts, at
  // or right of lowerBound; -1 when it stays. Rows fromY..toY.
  int FindColumnLineLeftEdge(Token* first, int fromY, int toY, int x, int unused, int lowerBound) const;
  // A column line at pos falls in the token's leading part (left..right on
  // the grid). "WRT::wrongParam" for a null token.
  bool ExceedsCharSpacing(const Token* token, int left, int right, int pos, bool exact) const;
  // The y (whole points) of a row line within its page (the forecast counts
  // rows across pages).
  int BandPosition(int rowY) const;

  // Ruled tables: grids of the page's ruling lines around text. Grids of an
  // earlier call are dropped. mergeMode lets the pass extend, snap and add
  // lines; useChain validates against the reading chain instead of the
  // drawing-order list. Large inputs beyond the work limit give
  // "WRT::notEnoughResources".
  const std::vector<TableGrid>& BuildTableGrid(bool mergeMode, bool useChain);
  // The grids found, in order.
  std::vector<TableGrid> gridTables;
  // Text of the reading chain inside the confirmed cells of each valid grid
  // gets the grid's number and comes together cell by cell; a grid that
  // gets no text becomes not valid.
  void AssignGridTableCells();
  // --- end of table bands and ruled grids ---

  // Reading order
  // Every selected text token's column position: its template column (+1)
  // when the page's columns are its template column lines, its place in
  // drawing order in a row of running text, else the nearest column line of
  // its section (numbers only to marked lines). Sets maxColumn; a position
  // of maxColumns or more is "WRT::notEnoughResources".
  void CalculateTokenPositions_Columns(const std::shared_ptr<WRT::Page>& page);
  // Raises the column text widths from the reading chain.
  void CalcColumnTextWidths();
  // Frees every table section and empties the list (a later layout run
  // makes them again).
  void DeleteTokenSections();
  // --- end of reading order ---

  // Text-token close.
  // The rules of the drawing parameters that text-token building reads.
  bool TableModeText() const { return drawParams2.forSpreadsheet; }
  bool KeepTinyGlyphs() const { return drawParams2.RawGlyphs; }
  // Inserts spaces into a closed text token at the glyph gaps its building
  // recorded: between two characters still at their recorded places whose
  // gap lies between 0.2 and 0.5 of the font size, when the token's largest
  // gap passes 0.2 of it and its smallest stays below 0.1. The count added.
  int InsertGapSpaces(TextToken* token);

private:
  // Left x of each character of the current token as placed (with
  // charAdvance the tables the gap spaces at close check against).
  std::array<float, charArraySize> charX{};
  // The glyph being added overlaps an earlier token, its partner: the token
  // that receives the glyph records the partner.
  bool m_overlapSituation = false;
  Token* m_glyphPartner = nullptr;
  // The last glyph was the first unit of a surrogate pair: its second unit
  // joins the character wherever the first went (or goes with it).
  bool m_pairOpen = false;
  const Token* m_pairToken = nullptr;
  size_t m_pairLength = 0;
  // The partner rules of a closing token; true when the token is gone.
  bool ClosePartnerChecks(TextToken* t);
  // The rules of a glyph that reaches into an earlier token (partner); an
  // overlap result of HandleOverlap.
  int PartnerOverlap(Token* partner, char16_t ch, double x);
  // The token is one of the page chain's (reached from `tokens`), not of the
  // reading chain or of none.
  bool InPageChain(const Token* token) const;
  // The last closed run, drawn a little over the end of the hidden run
  // before it, moves past it and takes it in.
  void JoinOverlappedPredecessor();
  // The page range's split mode is "always" (template pages drawn with the
  // range-split flag): vertical rules are probed directly.
  bool SplitAlwaysAtRules();
  int m_splitAlways = -1;
  // --- end of text-token close ---

public:
  // Numeric repair and column gaps
  // Digit groups of one number drawn apart ('1' '234') are joined where the
  // same gap recurs in one column over NumOfRowsForGlyphGap rows (reading chain).
  void JoinThousandGroups(Token* first);
  // A table of the forecast: its y range (whole points), the index of its
  // column set and its page number.
  struct TableRecord {
    int y1 = 0;
    int y2 = 0;
    int columnSet = -1;
    int pageNo = 0;
  };
  // Splits the runs of the reading chain that the gap [x1, x2] (points)
  // crosses at a double blank, when enough rows show the gap. A column
  // reference's firstY..lastY is its y range for SplitAtPageColumnGaps, its
  // lastY..lineY the one a split number removes it from (only with a column
  // list; without one the page's template column lines must confirm each
  // split). tableRowY: y of the table's last row, or -1. The number of splits.
  int SplitTokensAtColumnGap(int tableRowY, int minRun, int wideRun, std::vector<TableSegment>* refs,
                             std::vector<int>* columns, float x1, float x2);
  // The gaps between neighbouring columns of the forecast's column sets,
  // tried on this page's tables, then on those of the pages before (up to
  // pageCount pages back); 0, or 1 + the offset at which a gap split runs.
  int SplitAtColumnSetGaps(const std::vector<TableRecord>& tables, const std::vector<ColumnData>& sets, int pageCount);
  // Gaps between the runs of a forecast column's rows, and wide blank runs
  // inside runs, split this page; the gaps found are kept (lastPage, starts,
  // ends) and tried again on the next page when it finds none of its own.
  void SplitAtPageColumnGaps(std::vector<TableSegment>& refs, std::vector<int>& columns,
                             const std::vector<ColumnData>& sets, const std::vector<TableRecord>& tables, int* lastPage,
                             std::vector<float>& gapStarts, std::vector<float>& gapEnds);

private:
  // ForgetToken for many tokens already bypassed in their chains, with one
  // walk over the chains (token -> heir).
  void ForgetTokens(const std::unordered_map<Token*, Token*>& heirs);
  // --- end of numeric repair and column gaps ---

public:
  // Column paragraphs
  // Walks the reading chain and records each run of rows laid out in
  // side-by-side columns as a column paragraph (colPars, twips), its tokens
  // relinked column by column with colPar, colParColumn and colBreak set.
  // At most 100 paragraphs, 99 columns a set and 199 conflict pairs; the
  // walk's restarts are bounded by colParStepsPerToken visits per token.
  void CalculateColumnParagraphs();
  // Records a column set from its text starts and ends (twips). With
  // tryMerge, a set of as many columns as the last paragraph whose columns
  // interleave with room (20 twips) widens that paragraph instead: true.
  // A count above either list's size is "WRT::wrongParam".
  bool AddColumnParagraph(int32_t count, const std::vector<int32_t>& starts, const std::vector<int32_t>& ends,
                          bool tryMerge);
  // Ruled tables of the page for the word-processing writers: the grids of
  // the page's rules (MSWordTablesExtended lets the grid pass extend lines);
  // the chain's text inside a grid takes the grid's number in wordTable.
  void DetectWordTables();
  static constexpr int64_t colParStepsPerToken = 64;
};

} // namespace WRT
} // namespace Brevanteclor
