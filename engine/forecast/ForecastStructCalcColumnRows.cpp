// Column rows of the page beyond writing one: the bounds accumulated over
// bands, a row taken back from the saved copy, and a column split that a
// single line caused undone.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace WRT {

namespace ColumnRowsDetail {

bool IsRowText(const Token* t) { return t && t->selected && t->GetKind() == Token::Text; }

int64_t Distance(int64_t a, int64_t b) { return a < b ? b - a : a - b; }

} // namespace ColumnRowsDetail

void ForecastStructCalc::AccumulateColumnBounds(int& count, std::vector<int32_t>& publishedLefts,
                                                std::vector<int32_t>& publishedRights,
                                                const std::vector<int32_t>& newLefts,
                                                const std::vector<int32_t>& newRights, std::vector<int32_t>& accLefts,
                                                std::vector<int32_t>& accRights) {
  const size_t k = std::min(newLefts.size(), newRights.size());
  const size_t K = std::min(accLefts.size(), accRights.size());
  if (k > 0 && k <= K)
    for (size_t i = 0; i < k; ++i) {
      accLefts[i] = std::min(accLefts[i], newLefts[i]);
      accRights[i] = std::max(accRights[i], newRights[i]);
    }
  if (count < 0 || static_cast<size_t>(count) != K) {
    count = static_cast<int>(K);
    publishedLefts.resize(K);
    publishedRights.resize(K);
  }
  for (size_t i = 0; i < K; ++i) {
    publishedLefts[i] = accLefts[i];
    publishedRights[i] = accRights[i];
  }
  if (static_cast<size_t>(count) < k) {
    count = static_cast<int>(k);
    publishedLefts.assign(newLefts.begin(), newLefts.begin() + static_cast<std::ptrdiff_t>(k));
    publishedRights.assign(newRights.begin(), newRights.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

int ForecastStructCalc::RestoreSavedRow(int y) {
  std::vector<ColumnRow>& rows = SourceTokenizer->tableRows;
  if (rows.empty())
    return 0;
  const ColumnRow* saved = nullptr;
  for (const ColumnRow& s : SavedRows)
    if (s.Top < y && y <= s.Bottom) {
      saved = &s;
      break;
    }
  if (!saved)
    return 0;
  if (rows.size() > 1 && rows[rows.size() - 2].Flag != 0)
    return 0;
  ColumnRow& last = rows.back();
  if (y <= last.Top) {
    rows.pop_back();
    return 1;
  }
  if (saved->Flag != 0 || saved->Top != last.Top)
    return 0;
  last.Tag = saved->Tag;
  last.Top = saved->Top;
  last.Bottom = saved->Bottom;
  last.Columns = saved->Columns;
  last.Flag = 0;
  if (last.Bottom != y) {
    last.Bottom = y;
    return 2;
  }
  return 1;
}

void ForecastStructCalc::JoinSplitColumn(int n, const std::vector<int32_t>& CL, const std::vector<int32_t>& CR,
                                         const std::vector<int32_t>& NL, const std::vector<int32_t>& NR, int low,
                                         int high, int newBottom, int u) {
  namespace D = ColumnRowsDetail;
  if (n < 1 || u < 1 || CL.size() < static_cast<size_t>(n) || CR.size() < static_cast<size_t>(n))
    return;
  const size_t nc = static_cast<size_t>(n), nn = std::min(NL.size(), NR.size());
  if (nn != nc + 1)
    return;
  const int64_t one = 10LL * u, two = 20LL * u, three = 30LL * u;
  for (size_t j = 0; j < nc; ++j)
    if (D::Distance(CR[j], CL[j]) < three)
      return;
  for (size_t i = 0; i < nn; ++i)
    if (D::Distance(NR[i], NL[i]) < three)
      return;
  if (D::Distance(CL[0], NL[0]) > one)
    return;
  // The walk over both layouts: every right edge of C meets one of N, but
  // once a column of C covers two of N that nearly touch.
  int s = -1;
  size_t i = 0;
  for (size_t j = 0; j < nc; ++j) {
    if (i >= nn)
      return;
    if (D::Distance(CR[j], NR[i]) <= one) {
      ++i;
    } else if (s < 0 && CR[j] > NR[i] && i + 1 < nn && D::Distance(NL[i + 1], NR[i]) < one &&
               D::Distance(CR[j], NR[i + 1]) <= one) {
      s = static_cast<int>(i);
      i += 2;
    } else {
      return;
    }
    if (j + 1 < nc && (i >= nn || D::Distance(CL[j + 1], NL[i]) > one))
      return;
  }
  if (s < 0)
    return;
  const size_t a = static_cast<size_t>(s), b = a + 1;
  // The one line that splits the column: two tokens of the line, one in
  // each of N's columns, close together.
  Token* q = nullptr;
  int splitRow = 0, splitY = 0;
  Token* prev = nullptr;
  for (Token* p = FirstToken(); p; p = p->next) {
    if (!D::IsRowText(p) || !(low < p->lineY && p->lineY <= high))
      continue;
    Token* qq = prev;
    prev = p;
    // A line's last token and the next line's first are a pair too: text
    // running from one line into the next inside the two columns shows them
    // as one column already.
    if (!qq)
      continue;
    const int64_t qL = GridX(qq->left), qR = GridX(qq->right), pL = GridX(p->left), pR = GridX(p->right);
    const int64_t nla = NL[a], nra = NR[a], nlb = NL[b], nrb = NR[b];
    const bool splits = qL >= nla - 1 && qR <= nra + 1 && D::Distance(qL, nla) < two && pL >= nlb - 1 &&
                        pR <= nrb + 1 && D::Distance(nrb, pR) < two && pL - qR < two;
    if (splits) {
      if (q)
        return;
      q = qq;
      splitRow = p->row;
      splitY = p->lineY;
    } else if (InRange(qR, NL[a], NR[b]) && InRange(pL, NL[a], NR[b])) {
      return;
    }
  }
  if (!q)
    return;
  // Lines near the split one whose text spans both columns (or reaches into
  // the second) show that the two columns are one.
  int spanning = 0, reaching = 0;
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!D::IsRowText(t))
      continue;
    if (t->row < splitRow) {
      if (spanning >= 2)
        continue;
    } else if (t->row == splitRow) {
      if (spanning == 0)
        break;
      continue;
    }
    const int64_t L = GridX(t->left), R = GridX(t->right);
    if (D::Distance(t->lineY, splitY) > 4LL * u || L < static_cast<int64_t>(NL[a]) - 1 ||
        R > static_cast<int64_t>(NR[b]) + 1 || D::Distance(L, NL[a]) >= two)
      continue;
    if (D::Distance(NR[b], R) < two)
      ++spanning;
    else if (R > NL[b])
      ++reaching;
  }
  if (spanning < 2 || spanning + reaching < 3)
    return;
  if (!SourceTokenizer->MergeWithNext(q))
    return;
  std::vector<ColumnRow>& rows = SourceTokenizer->tableRows;
  if (rows.empty() || rows.back().Columns.size() <= b)
    return;
  ColumnRow& last = rows.back();
  const ColumnRow::Column next = last.Columns[b];
  const int64_t width = next.End() - last.Columns[a].x;
  last.Columns[a].width = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(width, INT32_MAX)));
  last.Columns.erase(last.Columns.begin() + static_cast<std::ptrdiff_t>(b));
  last.Bottom = newBottom;
  return;
}

} // namespace WRT
} // namespace Brevanteclor
