// Carrying a set that merged with the last structure of the page back to
// the structures above it, so that the parts of one table keep one layout.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

namespace ReconcileDetail {

void ColumnsOf(const ColumnRow& row, std::vector<int32_t>& lefts, std::vector<int32_t>& rights) {
  lefts.clear();
  rights.clear();
  for (const ColumnRow::Column& c : row.Columns) {
    lefts.push_back(c.x);
    rights.push_back(static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, c.End()))));
  }
}

} // namespace ReconcileDetail

bool ForecastStructCalc::NoUnselectedTextBelow(const Token* first, int y) {
  for (const Token* t = first; t; t = t->prev) {
    if (t->GetKind() != Token::Text)
      continue;
    if (t->selected) {
      if (t->lineY <= y)
        return true;
      continue;
    }
    if (!t->empty && !t->AsText().GetText().empty() && t->lineY > y)
      return false;
  }
  return true;
}

bool ForecastStructCalc::CheckBandAgainstPageTables(int y0, int y1, int y2, int y3, const Token* from) const {
  if (Segments.empty() || ColSets.empty())
    return false;
  const int page = PageNumber();
  bool any = false;
  for (const Token* t = from ? from : FirstToken(); t; t = t->next) {
    if (!t->selected || t->GetKind() != Token::Text || t->AsText().GetText().size() < 2)
      continue;
    if (!((y0 < t->lineY && t->lineY <= y1) || (y2 < t->lineY && t->lineY <= y3)))
      continue;
    const int64_t mid = Mid(GridX(t->left), GridX(t->right));
    bool agrees = false;
    for (const TableSegment& g : Segments) {
      if (g.PageNo != page || t->lineY <= g.Top || t->lineY > g.Bottom || g.ColSet < 0 ||
          static_cast<size_t>(g.ColSet) >= ColSets.size())
        continue;
      const ColumnData& set = ColSets[static_cast<size_t>(g.ColSet)];
      for (size_t k = 0; k < set.Count() && !agrees; ++k)
        agrees = set.Lefts[k] <= mid && mid <= set.Rights[k];
      if (agrees)
        break;
    }
    if (!agrees)
      return false;
    any = true;
  }
  return any;
}

void ForecastStructCalc::ReconcileEarlierColSetStructs(int& count, std::vector<int32_t>& lefts,
                                                       std::vector<int32_t>& rights, int& mode, int minY, int topY,
                                                       int bottomY, int fontSize) {
  std::vector<ColumnRow>& rows = SourceTokenizer->tableRows;
  if (rows.size() < 2 || lefts.size() != rights.size())
    return;
  const int m0 = mode;
  for (int g = static_cast<int>(rows.size()) - 2; g >= 0; --g) {
    const int n = static_cast<int>(rows.size());
    if (g + 1 >= n)
      return;
    const int y = GetPrevRowBottom(g, minY);
    const int b = rows[static_cast<size_t>(g)].Bottom;
    std::vector<int32_t> P, Q;
    ReconcileDetail::ColumnsOf(rows[static_cast<size_t>(g)], P, Q);
    const bool rematched = rows[static_cast<size_t>(g)].Flag != 0;
    if (g == n - 2 && rematched) {
      // The structure above took matched columns of the last one: where the
      // text of both agrees with the row build's tables, it is a table of
      // its own again.
      if (CheckBandAgainstPageTables(y, b, topY, bottomY, FirstToken()) && CountCentredColumns(P, Q, lefts, rights) <= 8) {
        rows[static_cast<size_t>(g)].Flag = 0;
        RemoveEmptyColumns(count, lefts, rights, topY, bottomY, 0, true);
        if (lefts.size() < rows[static_cast<size_t>(n - 1)].Columns.size() && FindColumnOrderError(lefts, rights) < 0)
          SetRowColumns(n - 1, lefts, rights, false, -1);
      }
      return;
    }
    const bool same = !rematched || count == static_cast<int>(P.size());
    if (count < static_cast<int>(P.size()) && rows[static_cast<size_t>(g) + 1].Columns.size() < P.size()) {
      // The structure has columns the set lacks: its gaps move to where the
      // text of its band starts, and columns no text fills go.
      for (size_t i = 0; i + 1 < P.size(); ++i) {
        const int v = Tokenizer::FindGapStart(FirstToken(), y, b, P[i + 1], Q[i + 1], std::min(P[i] + 10, Q[i]));
        if (0 < v && v < P[i + 1]) {
          P[i + 1] = v;
          Q[i] = std::min(Q[i], v - 2);
        }
      }
      if (FindEmptyColumn(P, Q, y, b, 0, true) < 0)
        return;
    }
    mode = 1;
    std::vector<int32_t> A = lefts, B = rights;
    MergeOrMatchTables(P, Q, A, B, mode, y, b, topY, bottomY, false, count >= static_cast<int>(P.size()), fontSize,
                       true, nullptr);
    if (!same) {
      if (mode == 0) {
        rows[static_cast<size_t>(g)].Flag = 0;
        return;
      }
    } else if (mode != 1) {
      return;
    }
    // Layouts out of order are never stored.
    if (FindColumnOrderError(A, B) >= 0 || FindColumnOrderError(P, Q) >= 0 || A.size() != B.size() ||
        P.size() != Q.size())
      return;
    lefts = A;
    rights = B;
    count = static_cast<int>(lefts.size());
    if (mode == 1 && g == n - 2 && m0 == 1) {
      // One table: the structure above takes the set and the lines of the
      // last structure with it.
      const int lastBottom = rows.back().Bottom;
      rows.pop_back();
      SetRowColumns(g, lefts, rights, false, std::max(lastBottom, rows[static_cast<size_t>(g)].Bottom));
    } else {
      SetRowColumns(g, P, Q, true, -1);
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
