// The table preparation of a drawn page: selection, layout in table mode,
// the reading-order list, and the spreadsheet clean-up of its text (numbers,
// currency signs, words a gap split). The table forecast and the spreadsheet
// writer run the same sequence before their table analysis.
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

namespace Brevanteclor {
namespace WRT {

Token* Tokenizer::PrepareForTables(const Selections& selections, int ocrMode) {
  const bool europ = Options.GetEuropNumbers();
  MarkSelectedTokens(selections);
  CalcLayout(true, ocrMode, 2);
  Token* first = SortTokensForSequentialAccess(Page, true, 2);
  if (!first)
    return nullptr;
  ClipOverlappingRights(first);
  MakeRowsMonotonic(first);
  CalcTextExtent();
  JoinCloseTokens(sequentialTokens);
  JoinBullets(sequentialTokens);
  RejoinSplitWords(sequentialTokens, Options.GetTrailMinusesExcel(), europ);
  SplitDashBeforeCurrency(sequentialTokens, europ);
  JoinParenthesizedNumbers(sequentialTokens, europ, true);
  JoinCurrencySymbols(sequentialTokens, europ, true);
  SplitNumberPairs(sequentialTokens, europ);
  SplitAtOppositeAlignedEdges(sequentialTokens, europ);
  NormalizeNumberTokens(sequentialTokens);
  MarkNumbers(sequentialTokens);
  return sequentialTokens;
}

} // namespace WRT
} // namespace Brevanteclor
