// The table preparation of a drawn page: selection, the splits made before
// the layout, layout in table mode, the reading-order list, and the
// spreadsheet clean-up of its text (numbers, currency signs, words a gap
// split). The table forecast and the spreadsheet writer run the same
// sequence before their table analysis.
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

namespace Brevanteclor {
namespace WRT {

Token* Tokenizer::PrepareForTables(const Selections& selections, int ocrMode) {
  const bool europ = Options.GetEuropNumbers();
  MarkSelectedTokens(selections);
  DeselectRepeatedChars(true);
  SplitAtSpaceRuns(tokens, false);
  SplitDashBeforeCurrency(tokens, europ);
  SplitBeforeCurrency(tokens, europ);
  CalcLayout(true, static_cast<WRT::Options::_OCR::Mode>(ocrMode), 2);
  Token* first = SortTokensForSequentialAccess(Page, true, 2);
  if (!first)
    return nullptr;
  ClipOverlappingRights(first);
  MakeRowsMonotonic(first);
  CalcTextExtent();
  JoinNeighbours(sequentialTokens);
  JoinCloseTokens(sequentialTokens);
  RejoinSplitWords(sequentialTokens, Options.GetTrailMinusesExcel(), europ);
  JoinBullets(sequentialTokens);
  SplitNumberPairs(sequentialTokens, europ);
  // A right-aligned number column set one blank before a left-aligned text
  // column is drawn as one run per row; without this split the number and
  // the word come out as one cell.
  SplitAtOppositeAlignedEdges(sequentialTokens, europ);
  SplitAtAlignedDoubleSpaces(sequentialTokens);
  JoinThousandGroups(sequentialTokens);
  SplitTextAtRuleGaps(sequentialTokens);
  NormalizeNumberTokens(sequentialTokens);
  if (!Options.GetKeepSeparateUSD())
    JoinCurrencySymbols(sequentialTokens, europ, true);
  JoinParenthesizedNumbers(sequentialTokens, europ, true);
  JoinWrappedRows(sequentialTokens, false, false);
  MarkNumbers(sequentialTokens);
  return sequentialTokens;
}

} // namespace WRT
} // namespace Brevanteclor
