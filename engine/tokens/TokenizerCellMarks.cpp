// The whole-range forecast's marks on a page's tokens: which repeated band
// (a heading printed on every page, a rule line) a token belongs to, and
// which table cell it fills. Both passes only mark; they change no token's
// text, box or selection, so the passes after them see the page as before.
#include "engine/tokens/Tokenizer.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/page/Page.h"

#include <set>
#include <tuple>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerCellMarksDetail {

bool IsMarkable(const Token* t) { return t->selected && t->GetKind() == Token::Text; }

bool OnLineOf(const TableSegment& r, int page, int lineY) {
  return r.PageNo == page && r.Top < lineY && lineY <= r.Bottom;
}

bool NamesGroup(const TableSegment& band, const std::vector<int>& groups) {
  return band.ColSet >= 0 && static_cast<size_t>(band.ColSet) < groups.size();
}

// The lists hold the records of every page of a chunk: each token looks
// only at its own page's, gathered once.
std::vector<size_t> OfPage(const std::vector<TableSegment>& records, int page) {
  std::vector<size_t> mine;
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].PageNo == page)
      mine.push_back(i);
  return mine;
}

} // namespace TokenizerCellMarksDetail

void Tokenizer::ApplyBandLists(Token* tokens, const std::vector<TableSegment>& bands,
                               const std::vector<TableSegment>& separatorBands, const std::vector<int>& bandGroups) {
  namespace D = TokenizerCellMarksDetail;
  const int page = GetPage() ? static_cast<int>(GetPage()->GetNo()) : 0;
  const std::vector<size_t> myBands = D::OfPage(bands, page), myRules = D::OfPage(separatorBands, page);
  for (Token* t = tokens; t; t = t->next) {
    t->bandGroup = -1;
    t->inSeparatorBand = false;
    if (!D::IsMarkable(t))
      continue;
    for (size_t i : myBands)
      if (D::NamesGroup(bands[i], bandGroups) && D::OnLineOf(bands[i], page, t->lineY)) {
        t->bandGroup = bands[i].ColSet;
        break;
      }
    for (size_t i : myRules)
      if (D::OnLineOf(separatorBands[i], page, t->lineY)) {
        t->inSeparatorBand = true;
        break;
      }
  }
}

void Tokenizer::MarkTableCells(const std::vector<ColumnData>& sets, const std::vector<int>& bandGroups,
                               const std::vector<TableSegment>& segments, const std::vector<TableSegment>& bands,
                               int& cellsFilled, int& tokensInCells, int& tokensBetweenColumns) {
  namespace D = TokenizerCellMarksDetail;
  cellsFilled = tokensInCells = tokensBetweenColumns = 0;
  const int page = GetPage() ? static_cast<int>(GetPage()->GetNo()) : 0;
  std::set<std::tuple<size_t, int, int32_t>> cells;
  const std::vector<size_t> myBands = D::OfPage(bands, page), mySegments = D::OfPage(segments, page);
  for (Token* t = sequentialTokens; t; t = t->next) {
    t->cellSegment = -1;
    t->cellColumn = -1;
    if (!D::IsMarkable(t))
      continue;
    bool inBand = false;
    for (size_t i : myBands)
      if (D::NamesGroup(bands[i], bandGroups) && D::OnLineOf(bands[i], page, t->lineY)) {
        inBand = true;
        break;
      }
    if (inBand)
      continue;
    for (size_t i : mySegments) {
      const TableSegment& seg = segments[i];
      if (seg.ColSet < 0 || static_cast<size_t>(seg.ColSet) >= sets.size() || !D::OnLineOf(seg, page, t->lineY))
        continue;
      const ColumnData& set = sets[static_cast<size_t>(seg.ColSet)];
      t->cellSegment = static_cast<int32_t>(i);
      const int64_t middle =
          ForecastStructCalc::Mid(ForecastStructCalc::GridX(t->left), ForecastStructCalc::GridX(t->right));
      const size_t columns = std::min(set.Lefts.size(), set.Rights.size());
      for (size_t j = 0; j < columns; ++j)
        if (set.Lefts[j] <= middle && middle <= set.Rights[j]) {
          t->cellColumn = static_cast<int32_t>(j);
          break;
        }
      if (t->cellColumn >= 0) {
        ++tokensInCells;
        cells.insert({i, t->lineY, t->cellColumn});
      } else {
        ++tokensBetweenColumns;
      }
      break;
    }
  }
  cellsFilled = static_cast<int>(cells.size());
}

} // namespace WRT
} // namespace Brevanteclor
