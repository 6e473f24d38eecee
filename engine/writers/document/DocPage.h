#pragma once
// One page as the document writers see it: its size and its text lines in
// reading order, each line a list of runs of one font (and one link).
#include "engine/tokens/TextToken.h"
#include "engine/writers/document/RightToLeftOrder.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {


struct DocRun {
  std::u16string text;
  FontID font = 0;
  // A web address the run links to (already checked and encoded), else empty.
  std::string link;
  // A word set apart on its paragraph's first line by a gap wider than a
  // blank (a column of figures, a term and its page number) starts at a tab
  // stop: the word's left and right (points from the page's left); tabAt < 0
  // when the run follows the one before directly. A word apart on a later
  // line has its stop tabLead twips left of it (-1: on the first line, where
  // the stop moves by how near the word ends to the right edge; -2: on a
  // framed paragraph's first line, the stop at the word's left).
  double tabAt = -1, tabEnd = 0;
  int tabLead = -1;
  // The word follows a dot leader of the word before: its stop stands where
  // the dots end (tabAt) and the tab draws the dots.
  bool dotted = false;
  // Raised (positive) or lowered text, half-points off the line's baseline.
  int shift = 0;
  // The lowest bottom of the tokens its text comes from (points from the
  // page's top): how far it stands above its row's baseline.
  double Bottom = 0;
  // A word set apart on its paragraph's first line by a gap wider than a
  // blank but too narrow for a tab: RTF and DOCX keep it two blanks apart.
  bool wide = false;
  // The run's own scale (percent) and character spacing (twips) per format
  // family, when its word is fitted to its page width on its own (words of
  // side-by-side columns); else the line's.
  struct Fit {
    int scale = 100, spacing = 0;
  };
  bool fitted = false;
  Fit rtfFit{}, docxFit{}, odtFit{};
};

// A word (token) of a line in side-by-side columns, as its fitting needs
// it: the run it starts, its box edges on the page (points), the width its
// fonts set it in, its count of characters, whether it is a number, whether
// its font is a Times face, and whether its text ends in a blank or a hyphen.
struct DocWord {
  size_t run = 0;
  double left = 0, right = 0, natural = 0;
  int chars = 0;
  int halfPoints = 0;
  bool number = false, times = false, closed = false;
};

struct DocLine {
  // Points from the page's top left as displayed: the line's left, top and
  // right edges, and the bottom of its row, the baseline its text stands on
  // (for a table's place in the reading order, the table's bottom rule).
  double left = 0, top = 0, right = 0;
  double RowBaseline = 0;
  // Lines of one flowing paragraph share its number; -1 for a line on its own.
  int paragraph = -1;
  // The font size that sets the line's pitch, in points.
  double size = 0;
  std::vector<DocRun> runs;
  // Its words, when fitted one by one (lines of side-by-side columns).
  std::vector<DocWord> words;
  // A later line of a column paragraph that starts right of the
  // paragraph's left: it begins after a line break at a tab stop at its
  // left, and ends with a line break.
  bool indented = false;
  // A line of the paragraph of the line before, on the same row right of
  // it (the page sets them apart as columns): it follows at a tab stop at
  // its left.
  bool beside = false;
  // The line begins with a bullet or a numbering mark (a list item).
  bool listItem = false;
  // It is one token whose text is a number (a page or item number).
  bool number = false;
  // Set where the page has it, as a frame of its own (a lone line at the
  // foot of the page, and the page's later lines outside columns): a
  // flowing reader would move it up above the bottom margin or onto the
  // next page.
  bool positioned = false;
  // It reaches below the page's bottom margin, where no flowing line can
  // stand (it is positioned too).
  bool belowFlow = false;
  // Its first token: its font size and right edge (points; 0 and -1 when
  // not known, then the line's), and how far its bottom lies above the
  // line's lowest (a raised mark before larger text).
  double headSize = 0, headRight = -1, headRaise = 0;
  // Gaps between its tokens: one wider than 3 sizes of the token after it
  // (points, truncated to twentieths), and one wider than 3 sizes of the
  // larger of the two tokens (a row set apart in columns).
  bool gapped = false, split = false;
  // A ruled table of the page stands here in reading order (its number in
  // DocPage::tables); such a line has no runs of its own.
  int table = -1;
  // Lines of side-by-side columns: the set's number in DocPage::columnSets
  // from 1 (0: the line is not in one) and the line's column from 1.
  int columnSet = 0;
  int column = 1;
  // What its tokens measure: their summed widths (points), their count, the
  // sum of their sizes in whole half-points, and whether one links or names
  // a web address.
  double inked = 0;
  // The width (points) the tokens' text takes in the fonts the writers name,
  // 0 when not measured, and its count of characters.
  double natural = 0;
  int chars = 0;
  // The same two widths (points) summed over its tokens wider than 5 points
  // only (narrower ones measure too roughly to fit a block by), and the font
  // sizes (points) of its first token and the smallest and largest of its
  // tokens (0 when none was known).
  double wideInked = 0, wideNatural = 0;
  double headFontSize = 0, minFontSize = 0, maxFontSize = 0;
  // What its tokens wider than 5 points are set wider than their fonts
  // (a share of the width, percent) or narrower (points, negative), summed
  // token by token, and the smallest that sum reached (0 or below).
  double fill = 0, fillMin = 0;
  int tokens = 0;
  int halfPoints = 0;
  // Per token in text order: its right edge (points) and its size in whole
  // half-points (empty when the line was not built from tokens).
  std::vector<std::pair<double, int>> tokenEdges;
  // What the column pass of paragraph ends reads of the line's tokens
  // (points): its row (-1: not known), its first token's left, baseline,
  // size and font (0: none), its last token's right, size and font, the
  // widest gap between neighbouring tokens (0 for one token), and whether a
  // token's dot leader reaches past its right edge.
  struct TokenEnds {
    int row = -1;
    double headLeft = 0, headBottom = 0, headSize = 0;
    double tailRight = 0, tailSize = 0;
    double widestGap = 0;
    FontID headFont = 0, tailFont = 0;
    bool leader = false;
  };
  TokenEnds ends;
  bool linked = false;
  // Set on the first line of a flowing paragraph by its measure: the left
  // edge its lines share (points; -1: the line's own), its alignment and its
  // right indent (twips from the right margin).
  enum Alignment : int8_t { alignLeft = -1, alignJustified = 0, alignRight = 1 };
  double paragraphLeft = -1;
  Alignment alignment = alignLeft;
  // The page centres the paragraph's lines (they share a middle, not a
  // left): its indented rows are not set apart as paragraphs of their own.
  bool centred = false;
  int rightIndent = 0;
  // The paragraph's exact line pitch in twips, 0 for the reader's own.
  int lineHeight = 0;
  // How the line ends when the next line continues its paragraph: the words
  // run on (the reader wraps them), the line breaks, or a hyphenated word is
  // joined to the next line's first (its hyphen dropped). Per format family:
  // RTF and DOCX join hyphenated words, ODT keeps the hyphen.
  enum LineEnd : uint8_t { wraps = 0, breaks = 1, joins = 2 };
  LineEnd rtfEnd = wraps, docxEnd = wraps, odtEnd = wraps;
  // The horizontal scale (percent) and the character spacing (twips) that
  // make the line's text as wide in the named fonts as on the page.
  int charScale = 100;
  int charSpacing = 0;
  // How narrow the page sets the line's narrowest token wider than 5 points
  // beside its fonts (its width over its natural width; 1 when none is
  // measured), and the factor a slide's font sizes take for it: a slide
  // box does not wrap, so condensed text is set smaller to keep its width.
  double condensed = 1;
  double sizeFactor = 1;
  // Built as a later line of its paragraph, it heads one since the
  // paragraph breaks were found. A word apart on a later line stands at a
  // stop a little left of it; on a head row the stop moves left by what the
  // row leaves before the right edge, so that the word still ends within
  // it: with the later line's stops, a column of figures at a column's
  // right edge runs past it and the reader wraps each row's last figure.
  bool splitHead = false;
};

// A run's scale and spacing for one format family (a DocRun::Fit member):
// its own when its word is fitted, else its line's.
inline DocRun::Fit RunFit(const DocLine& line, const DocRun& run, DocRun::Fit DocRun::*family) {
  if (run.fitted)
    return run.*family;
  DocRun::Fit fit;
  fit.scale = line.charScale;
  fit.spacing = line.charSpacing;
  return fit;
}

// One ruled table: its rule positions in points from the page's top left and
// the text of each cell of the grid, row by row.
struct DocTable {
  // The tokenizer's grid the table was built from (-1: none).
  int grid = -1;
  // columns.size() - 1 columns, rows.size() - 1 rows, both rising.
  std::vector<double> columns;
  std::vector<double> rows;
  // cells[r * (columns.size() - 1) + c]: the cell's lines in reading order.
  std::vector<std::vector<DocLine>> cells;
  // Merged cells: owner[k] is the grid cell whose text and borders cover
  // cell k (k itself for a cell of its own or the top left of a merged
  // area; merged areas are rectangles). Empty: no cell is merged.
  std::vector<size_t> owner;
  // How the page draws each top left cell (of its own or of a merged area):
  // the colour of the rule along each side (0xRRGGBB; -1 where the page
  // draws none) and of its fill (-1: none). Empty: ruled all round in black.
  struct Look {
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    int32_t fill = -1;
  };
  std::vector<Look> looks;
  Look LookOf(size_t k) const { return k < looks.size() ? looks[k] : Look(); }
  size_t RowCount() const { return rows.size() < 2 ? 0 : rows.size() - 1; }
  size_t ColumnCount() const { return columns.size() < 2 ? 0 : columns.size() - 1; }
  size_t Owner(size_t k) const { return k < owner.size() ? owner[k] : k; }
  // The box (points) of the area whose top left cell is k; false for a
  // covered cell.
  bool Area(size_t k, double& left, double& top, double& right, double& bottom) const {
    size_t across = 0, down = 0;
    Span(k, across, down);
    if (across == 0)
      return false;
    const size_t n = ColumnCount(), r = k / n, c = k % n;
    left = columns[c];
    right = columns[c + across];
    top = rows[r];
    bottom = rows[r + down];
    return true;
  }
  // Whether a cell of row r is merged with the rows below it (or is the
  // top of such an area).
  bool RowMergedDown(size_t r) const {
    const size_t n = ColumnCount();
    for (size_t c = 0; c < n; ++c) {
      size_t across = 0, down = 0;
      Span(Owner(r * n + c), across, down);
      if (down > 1)
        return true;
    }
    return false;
  }
  // Columns (across) and rows (down) the area of top left cell k covers;
  // both 0 for a covered cell.
  void Span(size_t k, size_t& across, size_t& down) const {
    across = down = 0;
    if (Owner(k) != k)
      return;
    const size_t n = ColumnCount(), r = k / n, c = k % n;
    across = down = 1;
    while (c + across < n && Owner(k + across) == k)
      ++across;
    while (r + down < RowCount() && Owner(k + down * n) == k)
      ++down;
  }
};

// A picture of the page as PNG bytes over its box (points from the page's
// top left); the writers place it behind the text.
struct DocPicture {
  double left = 0, top = 0, right = 0, bottom = 0;
  uint32_t pixelWidth = 0, pixelHeight = 0;
  std::string png;
  // Its place in the page's drawing sequence (the picture of the page's
  // background lies under everything: below 0).
  int32_t ZOrder = 0;
  // The clip outline that shapes it (-1: none) and its polygons, each
  // vertex as fractions of the picture's box from its top left: the
  // writers that can show the picture cut to them do.
  int32_t ClipIndex = -1;
  std::vector<std::vector<std::pair<double, double>>> clip;
  // The line (in DocPage::lines) whose paragraph holds it, placed from that
  // paragraph's top so that it goes where its text goes; -1: placed from
  // the paper's corner.
  int anchor = -1;
};

// A piece cut from the picture of the page's graphics that lie below its
// text, in points from the page's top left. The pieces in the header or
// footer band go with the band's part, each placed once.
struct BackgroundPiece {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint32_t pixelWidth = 0, pixelHeight = 0;
  int32_t ZOrder = 0;
  // PNG bytes; emptied once placed.
  std::string Picture;
  bool Written = false;
  // The piece as a picture to place, its bytes moved out: it is written.
  DocPicture Take() {
    DocPicture picture;
    picture.left = Left;
    picture.top = Top;
    picture.right = Right;
    picture.bottom = Bottom;
    picture.pixelWidth = pixelWidth;
    picture.pixelHeight = pixelHeight;
    picture.ZOrder = ZOrder;
    picture.png = std::move(Picture);
    Picture.clear();
    Written = true;
    return picture;
  }
};

// A vector shape of the page in drawing order: a stroked line (two points)
// or a filled polygon, in points from the page's top left.
struct DocShape {
  bool filled = false;
  std::vector<std::pair<double, double>> points;
  // Where each further piece of a shape of several starts in points (only
  // DOCX and RTF group pieces; every other writer gets shapes of one
  // piece).
  std::vector<size_t> starts;
  // Stroke width in points (lines), colour as 0xRRGGBB.
  double width = 0;
  int32_t color = 0;
  // Its place in the page's drawing sequence (its first piece's).
  int32_t z = 0;
  // As DocPicture::anchor.
  int anchor = -1;
  // The box of its points (all 0 for a shape without any).
  void Box(double& left, double& top, double& right, double& bottom) const {
    left = top = right = bottom = 0;
    if (points.empty())
      return;
    left = right = points[0].first;
    top = bottom = points[0].second;
    for (const auto& p : points) {
      left = std::min(left, p.first);
      right = std::max(right, p.first);
      top = std::min(top, p.second);
      bottom = std::max(bottom, p.second);
    }
  }
};

// The page's pictures and shapes in the order the page draws them, to be
// written bottom first: a picture drawn over a filled area stays over it.
// Each entry is (true: pictures[i], false: shapes[i]); equal places keep
// pictures first.
inline std::vector<std::pair<bool, size_t>> StackOrder(const std::vector<DocPicture>& pictures,
                                                       const std::vector<DocShape>& shapes) {
  std::vector<std::pair<bool, size_t>> order;
  order.reserve(pictures.size() + shapes.size());
  for (size_t p = 0; p < pictures.size(); ++p)
    order.emplace_back(true, p);
  for (size_t s = 0; s < shapes.size(); ++s)
    order.emplace_back(false, s);
  auto z = [&](const std::pair<bool, size_t>& e) { return e.first ? pictures[e.second].ZOrder : shapes[e.second].z; };
  std::stable_sort(order.begin(), order.end(),
                   [&](const std::pair<bool, size_t>& a, const std::pair<bool, size_t>& b) { return z(a) < z(b); });
  return order;
}

// A turned word written as text art behind the text, as a watermark is: the
// box it covers on the page (points from the top left), its turn clockwise
// as shown (degrees, 0 to 359, never 0 itself), its font, size and text.
struct DocTextArt {
  double left = 0, top = 0, right = 0, bottom = 0;
  int angle = 0;
  double size = 12;
  FontID font = 0;
  std::u16string text;
  // The art's own unturned box around the same centre: as long as the text
  // runs along its baseline and as high as the font, in points.
  void Unturned(double& l, double& t, double& r, double& b) const {
    const double a = angle * 3.14159265358979323846 / 180;
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const double w = std::max(0.0, right - left), h = std::max(0.0, bottom - top);
    const double height = std::max(1.0, std::min(size, std::max(w, h)));
    // The turned box is length*c + height*s wide and length*s + height*c
    // high; the larger of the two factors gives the steadier length.
    double length = c >= s ? (w - height * s) / c : (h - height * c) / s;
    length = std::isfinite(length) ? std::max(height, length) : height;
    const double x = (left + right) / 2, y = (top + bottom) / 2;
    l = x - length / 2;
    r = x + length / 2;
    t = y - height / 2;
    b = y + height / 2;
  }
};

struct DocPage {
  PageNo number = 0;
  double width = 612, height = 792;
  // The factor the page was scaled by as a whole (its geometry and its font
  // sizes alike) to fit on the largest paper the format's readers take; 1
  // for a page that fits.
  double scale = 1;
  std::vector<DocLine> lines;
  std::vector<DocTable> tables;
  std::vector<DocPicture> pictures;
  std::vector<DocShape> Shapes;
  // Turned words the format writes as text art (they are not in lines).
  std::vector<DocTextArt> textArt;
  // Headers and footers are written for every page (each page's own, empty
  // when it has no lines there); the lines taken out of the page's flow for
  // its header and its footer, at their page positions.
  // Per set of side-by-side columns, each column's left edge and width in
  // points.
  std::vector<std::vector<std::pair<double, double>>> columnSets;
  bool bands = false;
  std::vector<DocLine> header, footer;
  // Pictures of the header and footer bands (their top in the header's,
  // their bottom in the footer's), written with their band (at
  // their page positions) instead of behind the page's text.
  std::vector<DocPicture> headerPictures, footerPictures;
  // The background pieces the bands took, and where the bands end (points:
  // the header's bottom, -1 when none; the footer's top). The band writers
  // mark the pieces they placed.
  mutable std::list<BackgroundPiece> BackgroundPieces;
  double headerEnd = -1, footerStart = 1e300;
  // Whether the piece lies in the header band (its top) or, with header
  // false, in the footer band (its bottom), in whole points.
  bool IsBandPiece(bool header, const BackgroundPiece& piece) const {
    if (!std::isfinite(piece.Top) || !std::isfinite(piece.Bottom))
      return false;
    return header ? std::trunc(piece.Top) < headerEnd : std::trunc(piece.Bottom) > footerStart;
  }
  // Shapes lying wholly in the header or footer band, likewise.
  std::vector<DocShape> headerShapes, footerShapes;
  // The margins of the flowing page in twips from the paper's edges, as the
  // converter chose them (from the page's text or the options); -1 where
  // the writer keeps its own (FlowMarginTwips).
  int marginLeft = -1, marginRight = -1, marginTop = -1, marginBottom = -1;
};

// Whether page.lines[i] starts a paragraph of the page's flow, one that
// can hold the pictures and shapes anchored to it: a line of text (not a
// table, not a frame of its own) that does not continue the line before.
inline bool FlowParagraphHead(const DocPage& page, size_t i) {
  if (i >= page.lines.size())
    return false;
  const DocLine& line = page.lines[i];
  if (line.table >= 0 || (line.positioned && !line.belowFlow) || line.runs.empty())
    return false;
  if (i == 0)
    return true;
  const DocLine& before = page.lines[i - 1];
  return !(line.paragraph >= 0 && line.paragraph == before.paragraph && before.table < 0 &&
           !(before.positioned && !before.belowFlow) && before.columnSet == line.columnSet &&
           before.column == line.column);
}

// The page's pictures and shapes (as StackOrder gives them) held by the
// paragraph of each line: per line index, the entries anchored there.
inline std::vector<std::vector<std::pair<bool, size_t>>> AnchoredObjects(const DocPage& page) {
  std::vector<std::vector<std::pair<bool, size_t>>> held(page.lines.size());
  for (const auto& item : StackOrder(page.pictures, page.Shapes)) {
    const int at = item.first ? page.pictures[item.second].anchor : page.Shapes[item.second].anchor;
    if (at >= 0 && static_cast<size_t>(at) < held.size())
      held[static_cast<size_t>(at)].push_back(item);
  }
  return held;
}

// Whether an entry of StackOrder is placed from the paper's corner (not
// anchored to a paragraph of the page's lines).
inline bool PagePlaced(const DocPage& page, const std::pair<bool, size_t>& item) {
  const int at = item.first ? page.pictures[item.second].anchor : page.Shapes[item.second].anchor;
  return at < 0 || static_cast<size_t>(at) >= page.lines.size();
}

// The margin (twips) a flowing page keeps where none is chosen: half an
// inch, less on a small page.
inline int FlowMarginTwips(const DocPage& page) {
  auto twips = [](double points) {
    return std::isfinite(points) ? static_cast<int>(std::round(std::min(31680.0, std::max(0.0, points * 20)))) : 0;
  };
  return std::min(720, std::min(std::max(20, twips(page.width)), std::max(20, twips(page.height))) / 8);
}

// The four margins of a flowing page (twips): the chosen ones, the
// default where none is; left and right together leave at least a tenth of
// the page's width, top and bottom a tenth of its height.
struct DocMargins {
  int left = 720, right = 720, top = 720, bottom = 720;
};
inline DocMargins FlowMargins(const DocPage& page) {
  auto twips = [](double points) {
    return std::isfinite(points) ? static_cast<int>(std::round(std::min(31680.0, std::max(0.0, points * 20)))) : 0;
  };
  const int fallback = FlowMarginTwips(page);
  const auto pick = [fallback](int chosen) { return chosen >= 0 ? std::min(chosen, 1440) : fallback; };
  DocMargins m{pick(page.marginLeft), pick(page.marginRight), pick(page.marginTop), pick(page.marginBottom)};
  const int width = std::max(240, twips(page.width)), height = std::max(240, twips(page.height));
  if (m.left + m.right > width - width / 10)
    m.left = m.right = fallback;
  if (m.top + m.bottom > height - height / 10)
    m.top = m.bottom = fallback;
  return m;
}

// The set of side-by-side columns a flowing line is in (its number in
// DocPage::columnSets), 0 when it is in none: table lines, and sets or
// columns the page does not hold, flow across the page.
inline int FlowingColumnSet(const DocPage& page, const DocLine& line) {
  const size_t k = static_cast<size_t>(std::max(0, line.columnSet));
  return line.table < 0 && k >= 1 && k <= page.columnSets.size() && page.columnSets[k - 1].size() >= 2 &&
                 line.column >= 1 && static_cast<size_t>(line.column) <= page.columnSets[k - 1].size()
             ? static_cast<int>(k)
             : 0;
}

// Whether the flowing line b follows a, the line before it, on a's row
// of the same paragraph, right of it (in the same column of a set of
// side-by-side columns; outside one, the column numbers do not part them).
inline bool FollowsOnTheRow(const DocPage& page, const DocLine& a, const DocLine& b) {
  const int set = FlowingColumnSet(page, a);
  return a.paragraph >= 0 && a.paragraph == b.paragraph && a.table < 0 && b.table < 0 && !a.runs.empty() &&
         !b.runs.empty() && !b.positioned && std::fabs(a.RowBaseline - b.RowBaseline) < 2 && b.left > a.left &&
         FlowingColumnSet(page, b) == set && (set == 0 || a.column == b.column);
}

inline bool LineReadsRightToLeft(const DocLine& line) {
  return std::any_of(line.runs.begin(), line.runs.end(), [](const DocRun& run) {
    return std::any_of(run.text.begin(), run.text.end(), IsRightToLeftUnit);
  });
}

// Whether the blank that parts b from a, the piece before it on its row,
// in a paragraph read from the left, is held by a left-to-right mark on
// either side: with right-to-left text on both sides, a bare blank joins
// the two into one run that the reader turns around, and the piece the
// page has on the left lands on the right.
inline bool RowGapTakesMarks(const DocPage& page, const DocLine& a, const DocLine& b) {
  return FollowsOnTheRow(page, a, b) && (LineReadsRightToLeft(a) || LineReadsRightToLeft(b));
}

// The tab stop (twips from origin) each run of a flowing line starts at, 0
// for a run without a tab: a little left of its word, so that a reader's
// wider font still reaches it, and further left when the word ends close to
// the paragraph's right edge (rightEdge, twips from the same origin). A stop
// that does not lie right of the one before is dropped (0): the run is then
// set apart by a blank. origin is the left the paragraph's indents count
// from (its column's, or the margin), margin the page's right margin;
// without later, words apart on later lines get blanks. An indented later
// line's first run has its stop at the line's left.
inline std::vector<int> FlowTabStops(const DocPage& page, const DocLine& line, int origin, int margin,
                                     bool later = true) {
  auto twips = [](double points) {
    return std::isfinite(points) ? static_cast<int>(std::round(std::min(31680.0, std::max(0.0, points * 20)))) : 0;
  };
  const int set = FlowingColumnSet(page, line);
  const std::pair<double, double> column = set ? page.columnSets[static_cast<size_t>(set - 1)][static_cast<size_t>(line.column - 1)]
                           : std::pair<double, double>(0, 0);
  const int rightEdge = (set ? twips(column.first + column.second) : twips(page.width) - margin) - origin -
                        std::max(0, line.rightIndent);
  const int size = line.tokens > 0 ? line.halfPoints / line.tokens : 0;
  std::vector<int> stops(line.runs.size(), 0);
  int last = 0;
  for (size_t i = 0; i < line.runs.size(); ++i) {
    const DocRun& run = line.runs[i];
    if (i == 0 && (line.indented || line.beside)) {
      const int stop = twips(line.left) - origin;
      if (stop > 0)
        stops[0] = last = stop;
      continue;
    }
    if (run.tabAt < 0 || i == 0 || (run.tabLead >= 0 && !later))
      continue;
    const int room = rightEdge + 10 - (twips(run.tabEnd) - origin);
    const int stop = twips(run.tabAt) - origin -
                     (run.dotted                           ? 0
                      : run.tabLead >= 0 && !line.splitHead ? run.tabLead
                      : run.tabLead == -2 ? 0
                      : room < 3 * size   ? 50
                      : room < 5 * size   ? 20
                                          : 5);
    if (stop > last) {
      stops[i] = stop;
      last = stop;
    }
  }
  return stops;
}

// A tab stop of a column of pieces (twips from the paragraph's origin),
// right-aligned where the column's pieces end together (amounts set flush
// right under their year).
struct ColumnStop {
  int column = 0;
  int pos = 0;
  bool right = false;
  // The column's left (twips from the same origin), for stops set left.
  int left = 0;
};

// Whether the line's last character, blanks aside, is a closing parenthesis.
inline bool EndsWithClosingParenthesis(const DocLine& line) {
  for (auto run = line.runs.rbegin(); run != line.runs.rend(); ++run)
    for (auto c = run->text.rbegin(); c != run->text.rend(); ++c)
      if (*c != u' ' && *c != u'\u00A0')
        return *c == u')';
  return false;
}

// The stops of a flowing paragraph whose rows are pieces in columns (a
// statement's label, note and year columns): one stop a column after the
// first, so that a row without a note still puts its amounts under their
// headings (a tab per column passed) and every row's pieces share the
// paragraph's stops. None where the paragraph is not such rows: pieces in
// side-by-side column sets, words apart inside a piece, right-to-left text,
// or columns that do not follow each other from left to right.
inline std::vector<ColumnStop> RowColumnStops(const DocPage& page, size_t first, int origin) {
  auto twips = [](double points) {
    return std::isfinite(points) ? static_cast<int>(std::round(std::min(31680.0, std::max(0.0, points * 20)))) : 0;
  };
  const std::vector<DocLine>& lines = page.lines;
  const DocLine& head = lines[first];
  if (head.paragraph < 0)
    return {};
  struct Extent {
    double minLeft = HUGE_VAL, maxLeft = -HUGE_VAL, minRight = HUGE_VAL, maxRight = -HUGE_VAL;
    // The right edges without a hanging closing parenthesis.
    double minFigures = HUGE_VAL, maxFigures = -HUGE_VAL;
    int pieces = 0;
  };
  std::map<int, Extent> columns;
  int besides = 0;
  for (size_t q = first; q < lines.size() && lines[q].paragraph == head.paragraph; ++q) {
    const DocLine& line = lines[q];
    if (line.table >= 0 || line.positioned || line.runs.empty() || FlowingColumnSet(page, line) != 0 ||
        line.column < 1 || LineReadsRightToLeft(line) || !std::isfinite(line.left) || !std::isfinite(line.right))
      return {};
    for (size_t i = 1; i < line.runs.size(); ++i)
      if (line.runs[i].tabAt >= 0)
        return {};
    if (line.beside)
      ++besides;
    if (line.column == 1)
      continue;
    Extent& e = columns[line.column];
    e.minLeft = std::min(e.minLeft, line.left);
    e.maxLeft = std::max(e.maxLeft, line.left);
    e.minRight = std::min(e.minRight, line.right);
    e.maxRight = std::max(e.maxRight, line.right);
    // A negative amount's closing parenthesis hangs past the figures of the
    // column (a third of the size in the usual faces): the figures end
    // together.
    const double hang = EndsWithClosingParenthesis(line) && std::isfinite(line.size) ? line.size / 3 : 0;
    e.minFigures = std::min(e.minFigures, line.right - hang);
    e.maxFigures = std::max(e.maxFigures, line.right - hang);
    ++e.pieces;
  }
  if (besides < 2 || columns.empty() || columns.size() > 64)
    return {};
  std::vector<ColumnStop> stops;
  double lastRight = -HUGE_VAL;
  for (const auto& c : columns) {
    const Extent& e = c.second;
    // Each column starts right of the one before it ends.
    if (!(e.minLeft > lastRight))
      return {};
    lastRight = e.maxRight;
    ColumnStop stop;
    stop.column = c.first;
    stop.right = e.pieces > 1 && std::min(e.maxRight - e.minRight, e.maxFigures - e.minFigures) <= 1.5 &&
                 e.maxLeft - e.minLeft > 1.5;
    stop.pos = twips(stop.right ? e.maxRight : e.minLeft) - origin;
    stop.left = twips(e.minLeft) - origin;
    if (stop.pos <= 0 || stop.left <= 0 || (!stops.empty() && (stop.pos <= stops.back().pos || stop.left <= stops.back().left)))
      return {};
    stops.push_back(stop);
  }
  return stops;
}

// A flow position of points in twips, as the page's flow keeps it (not
// limited to the positions a page takes: a flow may lie above its paper).
inline int32_t FlowTwips(double points) {
  return std::isfinite(points) ? static_cast<int32_t>(std::lround(std::max(-1e8, std::min(1e8, points)) * 20)) : 0;
}

// The space before a flowing paragraph (twips, before) less what would push
// its line into the last 300 twips above the bottom margin: a reader's line
// there would go to the next page. pageHeight and bottomMargin in twips.
inline void KeepAboveBottom(int& before, const DocLine& line, int pageHeight, int bottomMargin) {
  const double bottom = std::isfinite(line.RowBaseline) ? std::min(31680.0, std::max(0.0, line.RowBaseline * 20)) : 0;
  const int overflow = std::max(0, static_cast<int>(bottom) + 300 - (pageHeight - bottomMargin));
  before = std::max(0, before - overflow);
}

// The space (twips) the page's first paragraph keeps under the top margin,
// as if a line's descent stood above it.
constexpr int kPageTopSpaceBefore = 41;

// The space before a flowing paragraph (twips) that sets its first line's
// baseline (line.RowBaseline) where the page has it, and the exact line height
// the paragraph is set at (height, twips): its pitch, or for a line of its
// own 115 % of its size, less when the room above is short (down to half
// its size). The flow above has reached flowY (points: the baseline of the
// line above, which reaches descent twips below it, or an edge with no
// descent). Readers set a line's baseline 19/23 of its exact height below
// its top and its descent 4/23 of it below the baseline. moved (when
// given) takes the twips the paragraph goes below its page place for want
// of room.
inline int BaselineSpace(const DocLine& line, double flowY, int descent, int& height, int* moved = nullptr) {
  auto twips = [](double points) {
    return std::isfinite(points) ? static_cast<int>(std::round(std::min(31680.0, std::max(0.0, points * 20)))) : 0;
  };
  const int room = twips(line.RowBaseline) - twips(flowY);
  if (line.lineHeight > 0) {
    height = line.lineHeight;
  } else {
    const double size = std::isfinite(line.size) ? std::min(1638.0, std::max(0.0, line.size)) : 12;
    const int average = line.tokens > 0 ? static_cast<int>(line.halfPoints / static_cast<double>(line.tokens) + 0.5) : 0;
    const int halfPoints = std::max(average, static_cast<int>(2 * size + 0.4));
    height = static_cast<int>(halfPoints * 11.5);
    const int fit = static_cast<int>((room - descent) * 23.0 / 19);
    if (height > fit)
      height = static_cast<int>(std::max(halfPoints * 5.0, static_cast<double>(fit)));
    // A line keeps at least 90 % of its size (85 % for a lone number):
    // squeezed further, a reader clips its letters; it moves down instead.
    height = std::max(height, line.number ? static_cast<int>(halfPoints * 8.5) : halfPoints * 9);
  }
  height = std::max(20, std::min(31680, height));
  const int space = room - static_cast<int>(height * 19.0 / 23 + descent);
  // A paragraph too close under the one above goes down by what it lacks,
  // all its lines with it: the flow below counts from where it ends up.
  if (moved)
    *moved = std::max(0, -space);
  return std::max(0, space);
}

// The paragraphs of a table cell's lines (lines of one flowing paragraph
// share one), each set at an exact line height, and the space after the
// last that makes the cell as high as its row on the page (rowHeight
// twips; 0 when the row's height is left to the reader). A line is as
// high as its size makes it (115 %), less when the row is lower (down to
// 90 % of its size, which a reader does not clip); LibreOffice draws the
// row's rule in 10 twips of its own.
struct CellFlow {
  struct Paragraph {
    size_t first = 0, end = 0;
    int line = 240;
  };
  std::vector<Paragraph> paragraphs;
  int after = 0;
};
// Twips from the cell's right edge (right, points) at which the cell's
// paragraph par ends when the page sets it flush right (an amount near the
// cell's right rule, far from its left one, left as it is), else -1: set
// from the left, a reader's wider face would push it across the rule.
inline int CellFlushRight(const std::vector<DocLine>& lines, const CellFlow::Paragraph& par, double left,
                          double right) {
  double first = HUGE_VAL, last = -HUGE_VAL, size = 0;
  for (size_t i = par.first; i < par.end && i < lines.size(); ++i) {
    first = std::min(first, lines[i].left);
    last = std::max(last, lines[i].right);
    size = std::max(size, std::isfinite(lines[i].size) ? lines[i].size : 0);
  }
  if (!std::isfinite(first) || !std::isfinite(last) || !std::isfinite(left) || !std::isfinite(right) || size <= 0)
    return -1;
  const double before = first - left, after = right - last;
  if (after < 0 || after > 2 * size || before < 3 * after + size)
    return -1;
  return static_cast<int>(std::round(std::min(31680.0, after * 20)));
}

inline CellFlow CellParagraphs(const std::vector<DocLine>& lines, int rowHeight) {
  constexpr int kRule = 10;
  CellFlow flow;
  std::vector<int> least;
  for (size_t i = 0; i < lines.size(); ++i) {
    const DocLine& line = lines[i];
    if (i == 0 || !(line.paragraph >= 0 && line.paragraph == lines[i - 1].paragraph)) {
      flow.paragraphs.emplace_back();
      flow.paragraphs.back().first = i;
      flow.paragraphs.back().line = 20;
      least.push_back(20);
    }
    const double size = std::isfinite(line.size) ? std::min(1638.0, std::max(0.0, line.size)) : 12;
    const int average = line.tokens > 0 ? static_cast<int>(line.halfPoints / static_cast<double>(line.tokens) + 0.5) : 0;
    const int halfPoints = std::max(average, static_cast<int>(2 * size + 0.4));
    CellFlow::Paragraph& par = flow.paragraphs.back();
    par.end = i + 1;
    par.line = std::max(par.line, std::min(31680, static_cast<int>(halfPoints * 11.5)));
    least.back() = std::max(least.back(), std::min(31680, halfPoints * 9));
  }
  const int room = std::max(0, rowHeight - kRule);
  if (flow.paragraphs.empty()) {
    flow.paragraphs.emplace_back();
    flow.paragraphs.back().line = std::max(20, std::min(31680, rowHeight > 0 ? room : 240));
    return flow;
  }
  if (rowHeight <= 0)
    return flow;
  auto total = [&]() {
    long long sum = 0;
    for (const CellFlow::Paragraph& par : flow.paragraphs)
      sum += static_cast<long long>(par.line) * static_cast<long long>(par.end - par.first);
    return sum;
  };
  const long long content = total();
  if (content > room)
    for (size_t p = 0; p < flow.paragraphs.size(); ++p) {
      // Squeezed in proportion, never below the least.
      CellFlow::Paragraph& par = flow.paragraphs[p];
      par.line = std::max(least[p], static_cast<int>(static_cast<long long>(par.line) * room / content));
    }
  flow.after = static_cast<int>(std::max(0LL, std::min(31680LL, room - total())));
  return flow;
}

// How far the frames of an exact layout have come down the page: a frame
// of one line is as high as its size makes it (115 %), less when the row of
// frames above it leaves less room, never under the least (BaselineSpace).
// Frames on one row (baselines less than half a size apart) all count from
// the row above them, not from each other.
struct ExactFrameFlow {
  // The last frame's baseline (points) and how far it reaches below it
  // (twips); the same for the row above the last frame's.
  double FlowY = 0, PrevFlowY = 0;
  double SpaceBefore = kPageTopSpaceBefore, PrevSpaceBefore = kPageTopSpaceBefore;
  // The height (twips) of a frame of the one line.
  int LineHeight(const DocLine& line) {
    if (!(std::fabs(line.RowBaseline - FlowY) < line.size / 2)) {
      PrevFlowY = FlowY;
      PrevSpaceBefore = SpaceBefore;
    }
    int height = 0;
    BaselineSpace(line, PrevFlowY, static_cast<int>(PrevSpaceBefore), height);
    return height;
  }
  // A frame (or table) ends at the baseline last, height twips high.
  void Passed(double last, int height) {
    if (std::isfinite(last))
      FlowY = last;
    SpaceBefore = height * 4 / 23;
  }
};

// The empty lines that fill the gap before a flowing paragraph (twips,
// before; what is left of it stays its space before): lines of the
// paragraph's pitch (height twips, or 1.15 times its size) while more than
// two of them fit. Readers drop the space before a paragraph at the top of
// a page but keep lines, so the paragraph stays where the page has it.
inline int FillerLines(int& before, const DocLine& line, int& height) {
  height = line.lineHeight > 0 ? line.lineHeight
                               : static_cast<int>(std::isfinite(line.size) ? std::min(31680.0, line.size * 23) : 240);
  // At least 6 points a line: a page holds at most a few hundred.
  height = std::max(120, height);
  int count = 0;
  while (before > 2 * height) {
    before -= height;
    ++count;
  }
  return count;
}

// The columns of a set of side-by-side columns as section columns: per
// column its width and the gap after it, in twips. Columns set closer than
// 12 points get that gap from the column before (readers run text lines of
// narrower gaps together).
inline std::vector<std::pair<int, int>> SectionColumns(const std::vector<std::pair<double, double>>& set) {
  auto twips = [](double points) {
    return std::isfinite(points) ? static_cast<int>(std::round(std::min(31680.0, std::max(0.0, points * 20)))) : 0;
  };
  constexpr int kMinGap = 240, kMinWidth = 240;
  std::vector<std::pair<int, int>> out;
  for (size_t i = 0; i < set.size(); ++i) {
    int width = std::max(kMinWidth, twips(set[i].second)), gap = 0;
    if (i + 1 < set.size()) {
      gap = std::max(0, twips(set[i + 1].first) - twips(set[i].first + set[i].second));
      const int lack = std::max(0, kMinGap - gap);
      const int taken = std::min(lack, width - kMinWidth);
      width -= taken;
      gap += taken;
    }
    out.emplace_back(width, gap);
  }
  return out;
}

// The section columns fitted between the margins of a page width (twips):
// each column's width and the gap after it, shrunk in proportion when the
// set is wider than the room.
inline std::vector<std::pair<int, int>> FittedSectionColumns(const std::vector<std::pair<double, double>>& set,
                                                             int width, int margin) {
  std::vector<std::pair<int, int>> columns = SectionColumns(set);
  long long total = 0;
  for (const auto& c : columns)
    total += c.first + c.second;
  const long long room =
      std::max(240 * static_cast<long long>(columns.size()), static_cast<long long>(width) - 2LL * margin);
  if (total > room)
    for (auto& c : columns) {
      c.first = static_cast<int>(std::max(240LL, c.first * room / total));
      c.second = static_cast<int>(c.second * room / total);
    }
  return columns;
}

// A set of side-by-side columns as the continuous section it is written
// in. Readers keep the page's margins for a continuous section (LibreOffice
// drops a section's own), so the section spans the room between them: its
// first column reaches from the left margin to its right edge, its last
// from its left to the right margin, and the lines of each column are
// indented from its section column's left to where the page has them.
struct ColumnSection {
  int left = 0;
  std::vector<std::pair<int, int>> columns;
  // Where column c (from 0) starts in the section, twips from the paper's
  // left: the indents and tab stops of its lines count from there.
  int ColumnLeft(size_t c) const {
    long long at = left;
    for (size_t k = 0; k < c && k < columns.size(); ++k)
      at += columns[k].first + GetColumnSpace(k);
    return static_cast<int>(std::min(31680LL, at));
  }
  // The gap after column c (twips; none after the last or beyond).
  int GetColumnSpace(size_t c) const { return c < columns.size() ? columns[c].second : 0; }
};
// Each column's width and the gap after it, the section spanning the room
// between the margins.
inline ColumnSection GetColumnWidthAndSpace(const DocPage& page, int number, int width, int left, int right) {
  const std::vector<std::pair<double, double>>& set = page.columnSets[static_cast<size_t>(number - 1)];
  ColumnSection s;
  s.left = left;
  std::vector<std::pair<double, double>> widened = set;
  const double at = left / 20.0;
  if (!widened.empty() && std::isfinite(widened.front().first) && widened.front().first > at) {
    widened.front().second += widened.front().first - at;
    widened.front().first = at;
  }
  // The room between the margins is the room between two margins of their
  // mean.
  s.columns = FittedSectionColumns(widened, width - (left + right) % 2, (left + right) / 2);
  // Readers stretch the columns over the room between the margins: the
  // last column takes what is left, so the others keep their widths.
  long long total = 0;
  for (const auto& c : s.columns)
    total += c.first + c.second;
  const long long room = static_cast<long long>(width) - left - right;
  if (!s.columns.empty() && total < room)
    s.columns.back().first = static_cast<int>(std::min(31680LL, s.columns.back().first + room - total));
  return s;
}

// Where a page's header and footer sit (twips): the header's lines flow
// from headerAt below the paper's top, the footer's end footerAt above its
// bottom, and the page's text keeps the top and bottom margins clear of
// them (at least margin each).
struct BandPlaces {
  int headerAt = 0, footerAt = 0, top = 0, bottom = 0;
};
inline BandPlaces PlaceBands(const DocPage& page, int top, int bottom, int height) {
  auto twips = [](double points) {
    return std::isfinite(points) ? static_cast<int>(std::round(std::min(31680.0, std::max(0.0, points * 20)))) : 0;
  };
  BandPlaces p;
  p.top = top;
  p.bottom = bottom;
  if (!page.header.empty()) {
    p.headerAt = twips(page.header.front().top);
    p.top = std::max(top, twips(page.header.back().RowBaseline) + 40);
  }
  if (!page.footer.empty()) {
    p.footerAt = std::max(0, height - twips(page.footer.back().RowBaseline));
    p.bottom = std::max(bottom, height - twips(page.footer.front().top) + 40);
  }
  // The text keeps at least a tenth of the page.
  if (p.top + p.bottom > height - height / 10) {
    p.top = top;
    p.bottom = bottom;
  }
  return p;
}

// Lines of one paragraph written as one block (a slide's text box, a frame
// of the exact layout): b follows a when both are lines of one flowing
// paragraph outside tables, in the same column, b below a.
inline bool SameParagraphBlock(const DocLine& a, const DocLine& b) {
  return a.paragraph >= 0 && a.paragraph == b.paragraph && a.table < 0 && b.table < 0 && a.columnSet == b.columnSet &&
         a.column == b.column && b.top > a.top && !a.runs.empty() && !b.runs.empty();
}

// The end of the paragraph block that starts at lines[first].
inline size_t ParagraphBlockEnd(const std::vector<DocLine>& lines, size_t first) {
  size_t end = first + 1;
  while (end < lines.size() && SameParagraphBlock(lines[end - 1], lines[end]))
    ++end;
  return end;
}

// The tab stops of the flowing paragraph that starts at page.lines[first],
// rising, for its head (FlowTabStops of each of its lines), at most the 64
// a word processor's paragraph holds (a tab past them goes to the reader's
// default stops).
inline std::vector<int> ParagraphTabStops(const DocPage& page, size_t first, int origin, int margin,
                                          bool later = true) {
  std::vector<int> all;
  size_t end = page.lines[first].runs.empty() ? first + 1 : ParagraphBlockEnd(page.lines, first);
  // Lines beside the block's last follow in the same paragraph.
  while (end < page.lines.size() && page.lines[end].beside)
    end = ParagraphBlockEnd(page.lines, end);
  for (size_t i = first; i < end; ++i)
    for (int stop : FlowTabStops(page, page.lines[i], origin, margin, later))
      if (stop > 0)
        all.push_back(stop);
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  if (all.size() > 64)
    all.resize(64);
  return all;
}

// Which of ParagraphTabStops (same arguments) draw a dot leader, rising.
inline std::vector<int> ParagraphDottedStops(const DocPage& page, size_t first, int origin, int margin,
                                             bool later = true) {
  std::vector<int> dotted;
  size_t end = page.lines[first].runs.empty() ? first + 1 : ParagraphBlockEnd(page.lines, first);
  while (end < page.lines.size() && page.lines[end].beside)
    end = ParagraphBlockEnd(page.lines, end);
  for (size_t i = first; i < end; ++i) {
    const DocLine& line = page.lines[i];
    const std::vector<int> stops = FlowTabStops(page, line, origin, margin, later);
    for (size_t k = 0; k < stops.size() && k < line.runs.size(); ++k)
      if (stops[k] > 0 && line.runs[k].dotted)
        dotted.push_back(stops[k]);
  }
  std::sort(dotted.begin(), dotted.end());
  dotted.erase(std::unique(dotted.begin(), dotted.end()), dotted.end());
  return dotted;
}

inline bool IsDottedStop(const std::vector<int>& dotted, int stop) {
  return std::binary_search(dotted.begin(), dotted.end(), stop);
}

// The block's line pitch in points: the mean baseline step of its lines
// (1.2 times the size for one line), within 1 and 1584 points.
inline double ParagraphBlockPitch(const std::vector<DocLine>& lines, size_t first, size_t end) {
  double pitch = end - first > 1
                     ? (lines[end - 1].RowBaseline - lines[first].RowBaseline) / static_cast<double>(end - first - 1)
                     : 0;
  if (!std::isfinite(pitch) || pitch <= 0)
    pitch = lines[first].size * 1.2;
  return std::isfinite(pitch) ? std::min(1584.0, std::max(1.0, pitch)) : 12;
}

// The top (twips from the paper's top) of the frame of the paragraph block
// lines[first, end) set at an exact pitch of pitchTw twips: its first row's
// top, raised by what that pitch exceeds the rows' natural height (115 % of
// their size), since a reader puts the excess of an exact line above its
// text.
inline int ParagraphBlockTop(const std::vector<DocLine>& lines, size_t first, size_t end, int pitchTw) {
  auto twips = [](double points) {
    return std::isfinite(points) ? static_cast<int>(std::round(std::min(31680.0, std::max(0.0, points * 20)))) : 0;
  };
  int top = twips(lines[first].top);
  if (end - first > 1) {
    long long sizes = 0, tokens = 0;
    int large = 0;
    for (size_t i = first; i < end; ++i) {
      const DocLine& line = lines[i];
      const double size = std::isfinite(line.size) ? std::min(1638.0, std::max(0.0, line.size)) : 0;
      sizes += line.tokens > 0 ? line.halfPoints : static_cast<int>(2 * size + 0.4);
      tokens += std::max(1, line.tokens);
      large = std::max(large, static_cast<int>(2 * size + 0.4));
    }
    const int average = static_cast<int>(static_cast<double>(sizes) / std::max(1LL, tokens) + 0.5);
    const int natural = static_cast<int>(std::max(average, large) * 11.5);
    if (natural + 1 < pitchTw)
      top = std::max(0, top + natural - pitchTw);
  }
  return std::min(31680, top);
}

// The left and right edges (points) of the frame or box of the paragraph
// block lines[first, end): its lines' extent and a size more. A block of
// several rows outside side-by-side columns reaches the paper's right edge:
// its rows are broken where the page breaks them, and a reader's substitute
// font, wider than the page's, must not wrap one and push the rest down.
inline void ParagraphBlockEdges(const DocPage& page, size_t first, size_t end, double& left, double& right) {
  const std::vector<DocLine>& lines = page.lines;
  left = lines[first].left;
  right = lines[first].right + lines[first].size;
  for (size_t i = first + 1; i < end; ++i) {
    left = std::min(left, lines[i].left);
    right = std::max(right, lines[i].right + lines[i].size);
  }
  if (end - first > 1 && FlowingColumnSet(page, lines[first]) == 0)
    right = std::max(right, page.width);
}

} // namespace WRT
} // namespace Brevanteclor
