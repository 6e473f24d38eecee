#pragma once
// The page body forecast's own row pass, apart so that its rule can be
// tried on rows laid out by hand.

namespace Brevanteclor {
namespace WRT {

class ForecastStructCalc;
class Tokenizer;

namespace FullForecastPageBandsDetail {

// Each row that follows the first row of a rematched run (its row before
// marked, the one before that not) loses the columns that the run leaves
// empty as well, top being where the body starts; such a row is then no
// longer marked and keeps its bottom.
void TrimRowsAfterRematchedRows(ForecastStructCalc& calc, Tokenizer& tokenizer, int top);

} // namespace FullForecastPageBandsDetail
} // namespace WRT
} // namespace Brevanteclor
