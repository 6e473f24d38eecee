#pragma once
// The measures of one flowing paragraph of a page (lines of one reading
// paragraph), from which the word-processor writers take its alignment, its
// indents and, at each row change, whether its line ended for real or
// wrapped. Full lines wrap in the reader, so that a wider substitute font
// neither leaves a word alone on a line nor pushes a column's last lines
// into the next column.
#include <cstddef>
#include <vector>

namespace Brevanteclor {
namespace WRT {

struct DocPage;
struct DocLine;

class FrameParagraph {
public:
  // The options the measure reads.
  struct Rules {
    bool noJustifyAlign = false, noRightIndent = false, adjustParWidth = false;
    bool lineBreaks = true, keepHyphens = false;
    // Option LFInEachParRow: every row of a paragraph ends in a line break.
    bool breakEveryRow = false;
    // Option LineFeeds: 0, 1 (weak) or 2 (fewest).
    int lineFeeds = 0;
    // The page is to be recognised rather than read.
    bool ocr = false;
    // Option ScalingForFontExpandUpLimit, percent.
    int scaleLimit = 150;
    // Option KeepFontScaleOnPage: the lines of a block set in one size share
    // the block's fit where it does not push them into their neighbours.
    bool keepFontScale = true;
  };

  // A vertical rule of the page: its x and the heights it spans (points).
  struct VerticalRule {
    double x = 0, top = 0, bottom = 0;
  };
  // The page's stroked vertical lines, by their x.
  static std::vector<VerticalRule> VerticalRules(const DocPage& page);
  // How far right of rightEdge (points) the nearest of the rules stands that
  // spans the heights from top to bottom; -1 when none does.
  static double DistanceToVerticalLine(const std::vector<VerticalRule>& rules, double top, double bottom,
                                       double rightEdge);

  // Measures page.lines[first, end) (one paragraph of at least one line);
  // margin is the writers' left and right margin, in twips; verticals, when
  // given, are the page's vertical rules.
  static FrameParagraph DetectFrameParagraph(const DocPage& page, size_t first, size_t end, int margin,
                                             const Rules& rules, const std::vector<VerticalRule>* verticals = nullptr);
  // Measures every flowing paragraph of the page and puts the results on its
  // lines (DocLine's paragraph fields and line ends), and gives each measured
  // line its character scale and spacing.
  static void MarkParagraphs(DocPage& page, int margin, const Rules& rules);
  // Gives each row of pieces side by side whose label starts left or right
  // of the label above a paragraph of its own (from it to the old
  // paragraph's end).
  static void SplitRowsAtIndents(DocPage& page);
  // Does the page centre the block of lines [first, end)? Two lines or
  // more whose middles lie within a quarter of their size of the first's
  // while their lefts spread wider than their size (lines set from the left
  // or justified share a left instead).
  static bool Centred(const DocPage& page, size_t first, size_t end);

  int LineCount = 1;
  int TokenCount = 0;
  double MinLeft = 0;
  double RightEdge = 0;
  // Per line, its right edge (points).
  std::vector<double> LineRights;
  // The lowest baseline of its rows (points): its last row's.
  double MaxBaseline = 0;
  // Summed token widths of the last line, twips (each token at least 1).
  int LastLineWidth = 1;
  // Half-points: the mean size of its tokens, and the largest line size.
  int AvgSize = 0;
  int LargeSize = 0;
  bool LeftAligned = true, RightAligned = true;
  // The line (from 0) of the last link or web address, -1 none.
  int HyperlinkRow = -1;
  // The smallest token-by-token fill sum of its lines (DocLine::fillMin):
  // how much narrower than its fonts the page sets a line, 0 or below.
  double FillMin = 0;
  // Points from its right edge to the nearest vertical rule beside it that
  // spans its rows, -1 for none.
  double RuleDistance = -1;
  double Width = 0;
  // Points of extra width allowed for the paragraph: 0, 3 or 8.
  int Slack = 0;
  int FrameWidthTw = 0;
  int ParWidthTw = 0;
  // The paragraph is taken to run to the right margin.
  bool Wide = false;
  // In side-by-side columns.
  bool InColumns = false;

  // The alignment the paragraph is written with (-1 left, 0 justified, 1 right).
  int Alignment(const Rules& rules) const;
  // The exact line pitch of a paragraph of several lines, twips: its mean
  // baseline step, at least 9 twips a half-point of its largest size.
  int LineHeight(const DocPage& page, size_t first) const;
  // Twips from the right margin to the paragraph's right edge (the
  // page's right margin being margin twips).
  int RightIndent(double pageWidth, int margin, const Rules& rules) const;
  // How line k (from 0) of the paragraph ends, line k + 1 following:
  // for RTF, DOCX and ODT (DocLine::LineEnd values).
  void LineEnds(const DocPage& page, size_t first, size_t k, const Rules& rules, int& rtf, int& docx,
                int& odt) const;

  // The scale and spacing of one line (DocLine::charScale, charSpacing).
  static void FitLine(DocLine& line, const Rules& rules);
  // The same with the line stretched by stretch percent (its width on the
  // page over the width its fonts give it).
  static void FitLine(DocLine& line, const Rules& rules, double stretch);
  // Gives the lines of the block [first, end) set in one size (within 0.9
  // points) the block's own stretch instead of each line's, where a line so
  // stretched still ends 5 points short of what follows it on its row (when
  // nothing does, 10 points inside the right margin of margin twips and
  // inside the paragraph's right indent, where a reader would wrap it) and
  // stands clear of a vertical rule close to its right. This measures the
  // block.
  void FitBlock(DocPage& page, size_t first, size_t end, int margin, const Rules& rules,
                const std::vector<VerticalRule>& verticals) const;
  // The scale and spacing of each word of the paragraph's lines that has
  // its words (DocLine::words), per format family, from its own stretch:
  // damped near the paragraph's right edge and, on the first line, for the
  // blank a reader sets wider than a narrow gap.
  void FitWords(DocPage& page, size_t first, const Rules& rules) const;
  // Marks the later lines of a paragraph that start right of its left
  // (DocLine::indented: by a tenth of its size in columns, by half its size
  // in points elsewhere, never in a right-aligned paragraph) and breaks the
  // lines around them.
  void MarkIndentedLines(DocPage& page, size_t first, const Rules& rules) const;
  // The frames of the exact layouts: marks the indented later lines of each
  // paragraph (their rows are all broken there).
  static void MarkFrames(DocPage& page, const Rules& rules);
  // Marks the flowing page's positioned lines (DocLine::positioned): a
  // line that is a paragraph of its own, lower than footerDistance points
  // above the paper's bottom and not close to the line before (more than
  // its size below it, or more than half its size apart beside it); from
  // there on every line outside side-by-side columns, until a set of
  // columns comes.
  static void MarkPositioned(DocPage& page, double footerDistance);

private:
  bool UsesLineFeeds(const Rules& rules) const { return rules.lineFeeds != 0; }
};

} // namespace WRT
} // namespace Brevanteclor
