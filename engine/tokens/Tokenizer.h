#pragma once
// The tokens of one drawn page and the page facts the drawers record. The
// page tokens form one chain in drawing order (`tokens`), which owns them;
// reading-order copies are a chain of clones of their own.
//
// Text tokens are built glyph by glyph as the drawing hands them over
// (AddGlyph); the layout gives the runs their rows.
#include "engine/input/DrawParams.h"
#include "engine/options/Options.h"
#include "engine/page/Spaces.h"
#include "engine/tokens/Token.h"

#include "common/SimpleMatrix.h"

#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class BitmapToken;
class ControlToken;
class Font;
class FontTrackers;
class Page;
class VGPictureToken;

// One drawn character as the drawing hands it to the tokenizer.
struct DrawnChar {
  uint16_t code = 0;
  // x, y (baseline start), advance, height in the page's drawing space (y downwards).
  double box[4] = {0, 0, 0, 0};
  int rotation = 0;
  double outline[6] = {0, 0, 0, 0, 0, 0};
  int paintOrder = 0;
  int32_t color = 0;
  std::shared_ptr<Font> font;
  bool gapBefore = false;
  uint16_t nextCode = 0;
  uint16_t afterNextCode = 0;
};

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

// A ruling line of the page: along its direction from..to, across it at pos
// (y of a horizontal line, x of a vertical one), drawing space.
struct GraphicLine {
  double from = 0, to = 0, pos = 0;
  // The layout passes' own value.
  double aux = -1;
  int32_t zOrder = -1;
  // 0x00BBGGRR.
  int32_t color = 0;
};

// A filled rectangle of the page in whole units.
struct FilledRect {
  int32_t x = 0, y = 0, width = 0, height = 0;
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
  Tokenizer(bool pullBackTextEnd, const std::shared_ptr<Page>& page, const Options& options,
            std::shared_ptr<FontTrackers> fontTrackers, const DrawParams& params);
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

  // Text widths of the layout's columns, in characters, column 1 first.
  void SetColumnTextWidths(const std::vector<int32_t>& widths) { m_columnWidths = widths; }
  const std::vector<int32_t>& GetColumnTextWidths() const { return m_columnWidths; }

  // Marks the tokens whose box centre lies within one of the rectangles.
  void MarkSelectedTokens(const Selections& selections);
  void CalcLayout(bool forTables, int ocrMode, int reserved);
  // Reading order: clones of the page tokens by row, then by left edge; the
  // first of them or null. The clones belong to the tokenizer.
  Token* SortTokensForSequentialAccess(const std::shared_ptr<Page>& page, int a, int b);
  // The head of the page tokens in drawing order.
  Token* GetFirstContentToken() { return tokens; }
  size_t GetTokensCount() const { return m_count; }

  // One drawn character (the per-character pass).
  void AddChar(uint16_t code, const double (&box)[4], const int& rotation, const double (&outline)[6], int paintOrder,
               int32_t color, const std::shared_ptr<Font>& font, bool, bool gapBefore, bool, int, uint16_t nextCode,
               uint16_t afterNextCode);
  const std::vector<DrawnChar>& GetAddedChars() const { return m_chars; }
  void ReserveChars(size_t n) { m_chars.reserve(m_chars.size() + n); }
  // Resets the per-character pass's own state before the characters come.
  void ResetCharState() {
    m_lastChar = 0;
    m_pendingGap = -1;
    m_pendingArmed = false;
  }
  // Builds the text tokens of the characters handed over and marks the
  // tokenizer complete.
  void FinishTokenization();
  bool IsComplete() const { return complete; }

  // Ends the use of the working token list: the list saved before an OCR or
  // raster-to-vector pass comes back (or, with none saved, the list goes);
  // no current token or clone link is left pointing into what was deleted.
  void CommitTokens(bool restorePageSize);
  // Save the page's tokens, then refuse: neither module is part of the program.
  void SaveTokensAndDoOCR();
  void SaveTokensAndDoR2V();
  // Unlinks and deletes the token in slot (the slot becomes null).
  void RemoveToken(Token** slot, bool doublyLinked);
  // Each page token's link becomes the token before it.
  void LinkDrawingPredecessors();

  void SetPageSize(double width, double height) {
    pageSize[0] = width;
    pageSize[1] = height;
  }
  RectAlt GetPageRect() const { return RectAlt(0, 0, pageSize[0], pageSize[1]); }
  const Options& GetOptions() const { return options; }
  DrawParams& GetDrawParams() { return drawParams2; }
  const DrawParams& GetDrawParams() const { return drawParams2; }
  const std::shared_ptr<FontTrackers>& GetFontTrackers() const { return fontTrackers; }
  const std::shared_ptr<Page>& GetPage() const { return page; }

  // Store members.
  std::shared_ptr<Page> page;
  Options options;
  std::shared_ptr<FontTrackers> fontTrackers;
  DrawParams drawParams;
  DrawParams drawParams2;
  bool pullBackTextEnd = false;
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

  // Page facts the drawers record.
  std::list<BackgroundArea> backgroundAreas;
  std::array<int64_t, 5> directionCounts{{0, 0, 0, 0, 0}};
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

  // Text-token building. One call per glyph of the page in drawing order:
  // box is x (left), y (baseline), advance and height; geometry the glyph's
  // parallelogram (three corners). The glyph either continues the current
  // text token or closes it and opens the next one.
  void AddGlyph(char16_t character, const double (&box)[4], int rotation, const double (&geometry)[6],
                int drawingIndex, int fontKey, const std::shared_ptr<Font>& font, bool gapBefore, char16_t next,
                char16_t nextNonSpace);
  // True when the token's text is only c, or is longer than four characters
  // and ends in two or more c. "WRT::wrongParam" for a null token.
  static bool IsTokenFramedByChar(char16_t c, const Token* token);
  // The reading chain for documents: as SortTokensForSequentialAccess, but
  // runs of rows laid out in side-by-side columns (each at least the
  // minimum column width wide) come column by column, top to bottom. The
  // header and footer texts are the writer's; they do not change the order.
  Token* SortTokensForDocument(bool detectHeadersFooters, const std::vector<std::wstring>& headers,
                               const std::vector<std::wstring>& footers);
  // The column sets found by SortTokensForDocument, in twips: per set the
  // (position, width) of each column. "WRT::wrongParam" past the count.
  size_t GetColParsNum() const { return m_colPars.size(); }
  int32_t GetColParColNum(size_t colPar) const;
  int32_t GetColParColPos(size_t colPar, size_t column) const;
  int32_t GetColParColWidth(size_t colPar, size_t column) const;
  // Layout tuning read by text-token building beyond the option set.
  double GetDX1Basic() const { return m_dx1Basic; }
  void SetDX1Basic(double value) { m_dx1Basic = value; }

private:
  void Append(Token* token);
  // Text-token building's own steps.
  void OpenTextToken(double x, double y, double h, int rotation, int drawingIndex);
  void CloseTextToken();
  void AppendGlyphToText(char16_t c, double x, double y, double w, double h, const double (&geometry)[6],
                         bool upright, bool white, const std::shared_ptr<Font>& font, int fontSize);
  void AppendSpaces(int count, double from, double to);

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
  double m_dx1Basic = 3.5;
  // Column paragraphs: per set, (position, width) in twips of each column.
  std::vector<std::vector<std::pair<int32_t, int32_t>>> m_colPars;
  double m_colParMinWidth = 97.2;
  // Makes the reading chain of the given page tokens, in that order.
  Token* CloneChain(const std::vector<Token*>& order);

  KOB::SimpleMatrix<UnrotatedSpace, Space> m_toDisplay;
  size_t m_count = 0;
  std::vector<int32_t> m_columnWidths;
  std::vector<DrawnChar> m_chars;
};

} // namespace WRT
} // namespace Brevanteclor
