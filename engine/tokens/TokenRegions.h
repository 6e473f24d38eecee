#pragma once
// The text regions the layout pass leaves on a page's tokens, as the
// writers walk them: a paragraph region, a table region, or a column region
// (text set in several columns, written column group after column group).
// Every writer that writes regions walks them here, so that they agree on
// where a region ends, how its columns group and where its paragraphs end.
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Token;
class Tokenizer;

class TokenRegions {
public:
  enum Kind { paragraphRegion, tableRegion, columnRegion };

  // Lays a page out for the region writers and returns the head of its
  // reading chain: rows, paragraph and table regions, then (when
  // columnParagraphs) the runs of rows set in side-by-side columns as column
  // regions, read column by column.
  static Token* LayOut(Tokenizer& tokenizer, int ocrMode, bool columnParagraphs);

  static Kind KindOf(const Token& t);
  // The number all tokens of the region share.
  static int NumberOf(const Token& t);
  static bool IsSelectedText(const Token* t);
  // t continues the region first opened.
  static bool InRegion(const Token& first, const Token* t);
  // The region's tokens from first on; after is the token after them (null
  // when the region ended the list).
  static std::vector<Token*> Collect(Token* first, Token*& after);
  // The opening of every region writer: the region's tokens from current on
  // into tokens (emptied first); current ends on the region's last token, or
  // null when the region ended the list or nothing was gathered. False when
  // nothing was. "WRT::wrongParam" for a null current.
  static bool Gather(Token*& current, std::vector<Token*>& tokens);

  // A column region's column count: that of the tokenizer's column set (when
  // given), else the highest column of its tokens; at most 1000.
  static int ColumnCount(const std::vector<Token*>& tokens, const Tokenizer* tokenizer);
  // Column groups (first, last column): a column holding more than half the
  // fullest column's tokens (empty remainders not counted) starts one;
  // thinner columns join the group before them, and thin columns before the
  // first group join it, so that no text is left out.
  static std::vector<std::pair<int, int>> ColumnGroups(const std::vector<Token*>& tokens, int columns);
  static bool InGroup(const Token& t, const std::pair<int, int>& group);

  // Paragraph ends in one column of a column region: a line whose font size
  // or font changes after it, that is much shorter than its neighbour, or
  // that is followed by a wider gap. "WRT::wrongParam" for a null first.
  static void BreakColumnParagraphs(Token* first, int column);
};

} // namespace WRT
} // namespace Brevanteclor
