// Template mode's document-wide column sets: the repeated bands the forecast
// found over the pages (a table's heading line on every page) carry the
// column set of their table, and the table's rows on each page are cut and
// joined by it, so that a row whose cells ran together on one page comes
// apart as it does on the others.
#include "engine/tokens/Tokenizer.h"

#include "engine/page/Page.h"

#include <algorithm>
#include <climits>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerDocumentColumnSetsDetail {

int PageNumberOf(const Tokenizer& tz) { return tz.GetPage() ? static_cast<int>(tz.GetPage()->GetNo()) : 0; }

const ColumnData* SetOf(const TableSegment& band, const std::vector<ColumnData>& sets) {
  if (band.ColSet < 0 || static_cast<size_t>(band.ColSet) >= sets.size())
    return nullptr;
  const ColumnData& set = sets[static_cast<size_t>(band.ColSet)];
  return set.Count() >= 2 && set.IsConsistent() ? &set : nullptr;
}

// Shared by both passes: cut and join the lines top < y <= bottom by the set,
// joining only below joinFrom, then give the changed lines their template
// columns again.
void ApplySet(Tokenizer& tz, const ColumnData& set, int top, int joinFrom, int bottom,
              const std::vector<TableSegment>& bands) {
  tz.SplitTokensAtColumnGapsBetween(set, top, bottom);
  tz.MergeTokensByColumns(set, joinFrom, bands);
  const std::shared_ptr<Page>& page = tz.GetPage();
  if (!page || !tz.DrawParams.templateColumns)
    return;
  for (Token* t = tz.sequentialTokens; t; t = t->next) {
    if (!t->selected || t->GetKind() != Token::Text || t->lineY <= top || t->lineY > bottom)
      continue;
    const int line = tz.GetClosestLineIndexExcel(t, page);
    if (line >= 0)
      t->column = line + 1;
  }
}

// The records of bands of this page from index from on, each applied down
// to the next record of the page; the number of the last one applied.
int ApplyBands(Tokenizer& tz, const std::vector<TableSegment>& bands, const std::vector<ColumnData>& sets,
               size_t from) {
  const int page = PageNumberOf(tz);
  int applied = 0;
  for (size_t i = from; i < bands.size(); ++i) {
    const TableSegment& band = bands[i];
    if (band.PageNo != page)
      continue;
    const ColumnData* set = SetOf(band, sets);
    if (!set)
      continue;
    int bottom = INT_MAX;
    for (const TableSegment& next : bands)
      if (next.PageNo == page && next.Top >= band.Bottom && next.Top < bottom && &next != &band)
        bottom = next.Top;
    ApplySet(tz, *set, band.Top, band.Bottom, bottom, bands);
    applied = static_cast<int>(std::min<size_t>(i + 1, INT_MAX));
  }
  return applied;
}

} // namespace TokenizerDocumentColumnSetsDetail

int Tokenizer::ApplyDocumentColumnSets(const std::vector<TableSegment>& bands, const std::vector<ColumnData>& sets,
                                       int counter) {
  return TokenizerDocumentColumnSetsDetail::ApplyBands(*this, bands, sets,
                                                       counter > 1 ? static_cast<size_t>(counter - 1) : 0);
}

void Tokenizer::ApplyDocumentRowSets(const std::vector<TableSegment>& bands, const std::vector<ColumnData>& sets) {
  TokenizerDocumentColumnSetsDetail::ApplyBands(*this, bands, sets, 0);
}

void Tokenizer::ApplyDefaultColumnSets(const std::vector<TableSegment>& bands, const std::vector<ColumnData>& sets) {
  namespace D = TokenizerDocumentColumnSetsDetail;
  const int page = D::PageNumberOf(*this);
  const TableSegment* chosen = nullptr;
  for (const TableSegment& band : bands)
    if (band.PageNo < page && D::SetOf(band, sets))
      chosen = &band;
  if (!chosen)
    for (const TableSegment& band : bands)
      if (D::SetOf(band, sets)) {
        chosen = &band;
        break;
      }
  if (!chosen)
    return;
  D::ApplySet(*this, *D::SetOf(*chosen, sets), INT_MIN, INT_MIN, INT_MAX, bands);
}

} // namespace WRT
} // namespace Brevanteclor
