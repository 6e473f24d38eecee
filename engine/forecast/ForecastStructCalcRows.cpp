// Row structure refinement: the sorted copy of the tokenizer's rows, tokens
// pulled apart where they touch, a pending layout widened to listed sets,
// single tokens fitted to a row, columns whose text spills into the next
// joined, columns in which no text starts removed, lower-only columns of a
// row merged, and the template forecast's columns applied.
#include "engine/forecast/ForecastStructCalc.h"

#include "engine/NumberRecognition.h"
#include "engine/templates/CustEForecast.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace {
bool IsSelectedWords(const Token* t) {
  return t && t->selected && t->GetKind() == Token::Text && !t->AsText().GetText().empty();
}
void EraseAt(std::vector<int32_t>& v, size_t i) {
  if (i < v.size())
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
}
} // namespace

int ForecastStructCalc::TokenStart(const Token* t) const {
  const int32_t x0 = GridX(t->left), x1 = GridX(t->right);
  const int length = t->GetKind() == Token::Text ? static_cast<int>(t->AsText().GetText().size()) : 0;
  return static_cast<int>(
      std::min<int64_t>(2000000000, static_cast<int64_t>(x0) + SourceTokenizer->GetVLineHitTolerance(length, x0, x1)));
}

void ForecastStructCalc::SaveRowCopy(int a) {
  const std::vector<ColumnRow>& rows = SourceTokenizer->tableRows;
  if (a < 0 || static_cast<size_t>(a) >= rows.size() || SavedRows.empty())
    return;
  ColumnRow copy = rows[static_cast<size_t>(a)];
  if (a > 0 && rows[static_cast<size_t>(a) - 1].Flag)
    copy.Flag = 1;
  for (size_t i = 0; i < SavedRows.size(); ++i) {
    ColumnRow& s = SavedRows[i];
    if (s.Bottom == copy.Bottom && s.Top == copy.Top) {
      s = copy;
      return;
    }
    if (s.Bottom > copy.Bottom || (s.Bottom == copy.Bottom && s.Top > copy.Top)) {
      SavedRows.insert(SavedRows.begin() + static_cast<std::ptrdiff_t>(i), copy);
      return;
    }
  }
  SavedRows.push_back(copy);
}

void ForecastStructCalc::SeparateTouchingTokens(float minGap) {
  Token* P = nullptr;
  for (Token* T = FirstToken(); T; T = T->next) {
    if (!IsSelectedWords(T))
      continue;
    if (P && T->row == P->row && std::fabs(static_cast<double>(T->left) - P->right) < minGap) {
      const double o = (minGap - (static_cast<double>(T->left) - P->right)) * 0.5;
      TextToken& tt = T->AsText();
      const double b = tt.GetText().size() > 1 && tt.GetXPoses().size() > 1 ? tt.GetXPoses()[1] : T->right;
      const float left = static_cast<float>(std::min(T->left + o, (T->left + b) * 0.5));
      T->left = left;
      if (!tt.GetXPoses().empty())
        tt.SetXPosFront(left);
      const float right = static_cast<float>(std::max(P->right - o, (static_cast<double>(P->right) + P->left) * 0.5));
      P->right = right;
      P->textEnd = right;
    }
    P = T;
  }
}

void ForecastStructCalc::WidenColumnsToListedSets(std::vector<int32_t>& L, std::vector<int32_t>& R, int top, int bottom,
                                                  const Token* first) const {
  const size_t n = std::min(L.size(), R.size());
  if (Segments.empty() || ColSets.empty() || n == 0)
    return;
  for (size_t i = 0; i < n; ++i) {
    for (const Token* q = first; q; q = q->next) {
      if (q->lineY > bottom)
        break;
      if (!IsSelectedWords(q) || q->lineY <= top || !InRange(TokenStart(q), L[i], R[i]))
        continue;
      int e = -1, filter = -1;
      const int d = LocateTokenColumn(q, e, filter, nullptr);
      if (d < 0 || e < 0)
        continue;
      const ColumnData& S = ColSets[static_cast<size_t>(d)];
      const int32_t f = S.Lefts[static_cast<size_t>(e)], r = S.Rights[static_cast<size_t>(e)];
      if (f < L[i] && (i == 0 || static_cast<int64_t>(R[i - 1]) + 2 < f))
        L[i] = f;
      if (R[i] < r) {
        if (i + 1 == n)
          R[i] = r;
        else if (static_cast<int64_t>(R[i]) < static_cast<int64_t>(L[i + 1]) - 2)
          R[i] = static_cast<int32_t>(std::min<int64_t>({r, Mid(R[i], L[i + 1]), static_cast<int64_t>(L[i + 1]) - 2}));
      }
    }
  }
}

int ForecastStructCalc::FitTokenToRowColumn(const ColumnRow* row, int x0, int x1, const Token* T,
                                            std::vector<bool>* marks, double& score) const {
  if (!row || !T)
    return -1;
  const int64_t m0 = T->GetKind() == Token::Text ? static_cast<int64_t>(GridUnitsPerPoint * T->AsText().fontSize) : 0;
  const int64_t start = TokenStart(T) - GridX(T->left) + static_cast<int64_t>(x0);
  const auto& cols = row->Columns;
  for (size_t i = 0; i < cols.size(); ++i) {
    const int64_t x = cols[i].x, o = cols[i].End();
    if (!InRange(start, x, o))
      continue;
    const int64_t ml = i == 0 ? m0 : std::min<int64_t>((x - cols[i - 1].End()) / 2, m0);
    const int64_t mr = i + 1 < cols.size() ? std::min<int64_t>((cols[i + 1].x - o) / 2, m0) : m0;
    double d = 0;
    if (x0 >= x - ml && o + mr >= x1)
      d = 1;
    else if (!(T->GetKind() == Token::Text && T->AsText().isNumber) && InRange(start, x, Mid(x, o)))
      d = 1 -
          static_cast<double>(std::llabs(static_cast<long long>(x1 - o)) + std::llabs(static_cast<long long>(x0 - x))) /
              static_cast<double>(std::max<int64_t>(o - x, 1));
    else
      return -1;
    if (marks) {
      if (marks->size() < cols.size())
        marks->resize(cols.size(), false);
      if ((*marks)[i])
        return -1;
      (*marks)[i] = true;
    }
    if (T->lineY <= row->Bottom) {
      bool above = false;
      for (const Token* p = T->prev; p; p = p->prev) {
        if (p->lineY <= row->Top)
          break;
        if (p->GetKind() != Token::Text || p->AsText().GetText().empty() || p->row == T->row)
          continue;
        if (InRange(TokenStart(p), x, o)) {
          above = true;
          break;
        }
      }
      if (!above)
        return -1;
    }
    score += d;
    return static_cast<int>(i);
  }
  return -1;
}

void ForecastStructCalc::MergeSpilledColumns(std::vector<int32_t>& L, std::vector<int32_t>& R, int& out, int top,
                                             int bottom, const Token* first) const {
  const Token* from = first ? first : FirstToken();
  auto inBand = [&](const Token* t) { return IsSelectedWords(t) && top < t->lineY && t->lineY <= bottom; };
  // Each pass either keeps column i (and moves on) or removes one column.
  for (size_t i = 0; i + 1 < std::min(L.size(), R.size());) {
    bool keep = false, found = false;
    int64_t h = 0, g = 0;
    for (const Token* t = from; t && !keep; t = t->next) {
      if (!inBand(t))
        continue;
      const int64_t S = TokenStart(t);
      if (!InRange(S, L[i], R[i]))
        continue;
      const TextToken& tt = t->AsText();
      const int64_t x0 = GridX(t->left), x1 = GridX(t->right);
      if (tt.isNumber || static_cast<double>(S) < L[i + 1] - 5.0 * GridUnitsPerPoint * tt.fontSize ||
          x1 < Mid(L[i + 1], R[i + 1]))
        keep = true;
      for (const Token* n = t->next; n && !keep; n = n->next) {
        if (n->row != t->row)
          break;
        if (IsSelectedWords(n)) {
          if (GridX(n->left) <= R[i + 1])
            keep = true;
          break;
        }
      }
      h = found ? std::min(h, x0) : x0;
      g = found ? std::min(g, S) : S;
      found = true;
    }
    if (!keep && found && g > 0 && i > 0) {
      const int64_t lo = Mid(h, g) - 2LL * GridUnitsPerPoint;
      for (const Token* t = from; t && !keep; t = t->next)
        if (inBand(t) && lo <= TokenStart(t) && TokenStart(t) < g)
          keep = true;
    }
    const int64_t l = found ? Mid(h, g) : 0;
    if (!keep && i > 0 && found && static_cast<int64_t>(R[i - 1]) + 1 >= l)
      keep = true;
    if (keep) {
      ++i;
      continue;
    }
    EraseAt(L, i);
    EraseAt(R, i);
    out = static_cast<int>(std::min(L.size(), R.size()));
    if (found && h < g && (i == 0 || static_cast<int64_t>(R[i - 1]) + 1 < l) && i < L.size())
      L[i] = static_cast<int32_t>(l);
  }
}

int ForecastStructCalc::FindEmptyColumn(std::vector<int32_t>& L, std::vector<int32_t>& R, int top, int bottom,
                                        size_t start, bool remove) const {
  if (start >= std::min(L.size(), R.size()) || std::min(L.size(), R.size()) < 2)
    return -1;
  const int64_t G = GridUnitsPerPoint;
  int64_t f = 0;
  auto inUse = [&](size_t c) {
    for (const Token* t = FirstToken(); t; t = t->next) {
      if (t->lineY > bottom)
        break;
      if (!t->selected || t->GetKind() != Token::Text || t->lineY <= top)
        continue;
      f = std::max<int64_t>(f, GridX(t->right));
      if (InRange(TokenStart(t), static_cast<int64_t>(L[c]) - G, static_cast<int64_t>(R[c]) + G))
        return true;
    }
    return false;
  };
  int last = -1;
  for (size_t c = start; c < std::min(L.size(), R.size());) {
    if (inUse(c)) {
      ++c;
      continue;
    }
    if (!remove)
      return static_cast<int>(c);
    if (std::min(L.size(), R.size()) <= 1)
      break;
    if (c + 1 == std::min(L.size(), R.size()) && c > 0 && f > 0)
      R[c - 1] = static_cast<int32_t>(std::max<int64_t>(R[c - 1], f));
    EraseAt(L, c);
    EraseAt(R, c);
    last = static_cast<int>(c);
    if (std::min(L.size(), R.size()) == 1)
      break;
  }
  return last;
}

int ForecastStructCalc::RemoveEmptyColumns(int& out, std::vector<int32_t>& L, std::vector<int32_t>& R, int top,
                                           int bottom, size_t start, bool remove) const {
  FindEmptyColumn(L, R, top, bottom, start, remove);
  out = static_cast<int>(std::min(L.size(), R.size()));
  return out;
}

bool ForecastStructCalc::RemoveEmptyColumnsWithRows(int& out, std::vector<int32_t>& L, std::vector<int32_t>& R, int a,
                                                    int dflt, int top, int bottom, bool strict) {
  std::vector<ColumnRow>& rows = SourceTokenizer->tableRows;
  bool removed = false;
  // Each search starts past the last empty column found, so the loop ends
  // within the layout's column count.
  for (size_t from = 0;;) {
    const int f = FindEmptyColumn(L, R, top, bottom, from, false);
    if (f < 0)
      break;
    from = static_cast<size_t>(f) + 1;
    if (a < 0 || static_cast<size_t>(a) >= rows.size() || !rows[static_cast<size_t>(a)].Flag)
      continue;
    // The rows that were rematched together with row a must leave the
    // column empty as well (or, strictly, its neighbour at their top).
    bool allAgree = true, take = false, stop = false;
    int o = f;
    for (int g = a;; --g) {
      const ColumnRow& row = rows[static_cast<size_t>(g)];
      if (row.Columns.size() > static_cast<size_t>(f)) {
        std::vector<int> P, Q;
        SourceTokenizer->GetRowColumns(g, P, Q);
        const int found = FindEmptyColumn(P, Q, GetPrevRowBottom(g, dflt), row.Bottom,
                                          static_cast<size_t>(std::max(f - 1, 0)), false);
        if (found < 0) {
          stop = true;
          break;
        }
        if (found != f) {
          o = found;
          allAgree = false;
          take = strict && (o == f + 1 || f == o + 1) && (g == 0 || !rows[static_cast<size_t>(g) - 1].Flag);
          break;
        }
      }
      if (g == 0 || !rows[static_cast<size_t>(g) - 1].Flag)
        break;
    }
    if (stop || !(allAgree || take))
      continue;
    const size_t fc = static_cast<size_t>(f);
    if (fc + 1 == std::min(L.size(), R.size()) && f > 0)
      R[fc - 1] = R[fc];
    EraseAt(L, fc);
    EraseAt(R, fc);
    out = static_cast<int>(std::min(L.size(), R.size()));
    removed = true;
    const size_t oc = static_cast<size_t>(o);
    for (int g = a;; --g) {
      std::vector<ColumnRow::Column>& cols = rows[static_cast<size_t>(g)].Columns;
      if (cols.size() > oc) {
        if (oc + 1 == cols.size() && oc > 0)
          cols[oc - 1].width = static_cast<int32_t>(
              std::min<int64_t>(cols[oc].End() - cols[oc - 1].x, 2000000000));
        cols.erase(cols.begin() + static_cast<std::ptrdiff_t>(oc));
      }
      if (g == 0 || !rows[static_cast<size_t>(g) - 1].Flag)
        break;
    }
  }
  return removed;
}

void ForecastStructCalc::MergeColumnsBelowRow(std::vector<ColumnRow::Column>& cols, const Token* first, int a, int b,
                                              int c) const {
  for (const Token* s = first; s; s = s->next) {
    if (s->lineY > b)
      break;
    if (!s->selected || s->GetKind() != Token::Text || !(c < s->lineY && s->lineY <= b))
      continue;
    const int64_t x0 = GridX(s->left), x1 = GridX(s->right);
    size_t i = 0;
    bool have = false;
    for (; i < cols.size(); ++i) {
      const int64_t next = i + 1 < cols.size() ? cols[i + 1].x : 100000;
      if (cols[i].x <= x0 && x1 <= next) {
        have = true;
        break;
      }
    }
    if (!have)
      continue;
    // Columns from i on that no upper token starts in are merged away.
    while (i < cols.size()) {
      const int64_t xi = cols[i].x;
      const int64_t next = i + 1 < cols.size() ? cols[i + 1].x : -1;
      int64_t f = 0;
      bool used = false;
      for (const Token* p = first; p && !used; p = p->prev) {
        if (p->lineY <= a)
          break;
        if (!p->selected || p->GetKind() != Token::Text || !(a < p->lineY && p->lineY <= c))
          continue;
        const int64_t start = TokenStart(p);
        if (start >= xi && (next < 0 || start <= next - 1))
          used = true;
        else if (start < xi && i > 0 && GridX(p->right) > cols[i - 1].x)
          f = std::max<int64_t>(f, GridX(p->right));
      }
      if (used) {
        ++i;
        break;
      }
      if (i > 0) {
        const int64_t wider = std::min<int64_t>(f, cols[i].End()) - cols[i - 1].x;
        if (wider > cols[i - 1].width)
          cols[i - 1].width = static_cast<int32_t>(std::min<int64_t>(wider, 2000000000));
      }
      cols.erase(cols.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
}

bool ForecastStructCalc::CustomColumnSearch(const std::vector<int32_t>& lefts, const std::vector<int32_t>& rights,
                                            int top, int bottom, int c, std::vector<float>& foundLefts,
                                            std::vector<float>& foundRights, int& count) {
  foundLefts.assign(CustEForecast::kMaxColumns, -1.0f);
  foundRights.assign(CustEForecast::kMaxColumns, -1.0f);
  count = 0;
  if (!SourceTokenizer || !SourceOptions || !SourceTokenizer->GetPage())
    return false;
  CustEForecast forecast(SourceTokenizer->GetPage(), SourceTokenizer, this, *SourceOptions);
  // The pending layout guides where the forecast may split its columns.
  forecast.hintColX1s.assign(lefts.begin(), lefts.end());
  forecast.hintColX2s.assign(rights.begin(), rights.end());
  CustEForecast::Edges hl(CustEForecast::kMaxColumns, 0.0f), hr(CustEForecast::kMaxColumns, 0.0f);
  int headerCount = 0, headerLastRow = 0, headerRows = 0, maxIntervals = 0;
  if (!forecast.Forecast(FirstToken(), foundLefts, foundRights, count, hl, hr, headerCount, headerLastRow, headerRows,
                         maxIntervals, top, bottom, c))
    return false;
  count = std::max(0, std::min(count, CustEForecast::kMaxColumns));
  return count > 0;
}

void ForecastStructCalc::ApplyCustomColumns(int& out, std::vector<int32_t>& L, std::vector<int32_t>& R, int top,
                                            int bottom, int c) {
  std::vector<float> fl, fr;
  int k = 0;
  if (!CustomColumnSearch(L, R, top + 2, bottom, c, fl, fr, k) || k <= 0 || k > 250 ||
      static_cast<size_t>(k) > fl.size() || static_cast<size_t>(k) > fr.size())
    return;
  std::vector<int32_t> NL(static_cast<size_t>(k)), NR(static_cast<size_t>(k));
  for (size_t j = 0; j < NL.size(); ++j) {
    NL[j] = GridX(fl[j]);
    NR[j] = GridX(fr[j]);
  }
  // The forecast may hand out columns that share an edge (a split at x);
  // the rows' columns must not, or a token on the edge would sit in both.
  for (size_t j = 0; j + 1 < NL.size(); ++j)
    if (NR[j] >= NL[j + 1])
      NR[j] = NL[j + 1] - 1;
  for (size_t j = 0; j < NL.size(); ++j)
    if (NL[j] >= NR[j] || (j > 0 && NL[j] <= NR[j - 1]))
      return;
  // A number that starts in a found column but ends beyond it vetoes.
  for (const Token* t = FirstToken(); t; t = t->next) {
    if (!t->selected || t->GetKind() != Token::Text || !t->AsText().isNumber || !(top < t->lineY && t->lineY <= bottom))
      continue;
    const int64_t S = TokenStart(t), x1 = GridX(t->right);
    for (size_t j = 0; j < NL.size(); ++j)
      if (InRange(S, NL[j], NR[j]) && x1 > NR[j])
        return;
  }
  const size_t n = std::min(L.size(), R.size());
  if (static_cast<size_t>(k) < n && n > 0) {
    size_t m = 0;
    while (m + 1 < n && R[m] < NL[0])
      ++m;
    NL[0] = std::min(NL[0], L[m]);
    size_t j = 0;
    while (m < n) {
      if (L[m] <= NR[j]) {
        NR[j] = std::max(NR[j], R[m]);
        if (j + 1 < NL.size())
          NR[j] = std::min<int32_t>(NR[j], NL[j + 1] - 2);
        ++m;
        continue;
      }
      if (m + 1 == n || j + 1 == NL.size())
        break;
      ++j;
      if (L[m] < NL[j] && static_cast<int64_t>(NR[j - 1]) + 2 < L[m])
        NL[j] = L[m];
    }
  }
  L = NL;
  R = NR;
  out = k;
}

} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {

bool ForecastStructCalc::RowAgreesWithSegments(int a, int b, int c, int d, const Token* first, int pageOffset,
                                               int setLimit) const {
  if (Segments.empty() || ColSets.empty() || SourceTokenizer->tableRows.size() != 1)
    return false;
  const int H = PageHeight();
  if (H < 1)
    return false;
  const int base = PageNumber();
  const int page = base + pageOffset;
  if (setLimit >= 0)
    for (size_t i = Segments.size(); i-- > 0 && Segments[i].PageNo >= page;)
      if (Segments[i].ColSet > setLimit)
        return false;
  const std::vector<ColumnRow::Column>& cols = SourceTokenizer->tableRows.front().Columns;
  auto validSet = [&](int s) { return s >= 0 && static_cast<size_t>(s) < ColSets.size(); };
  // A table of the listed segment k's set (or a like left-aligned single
  // column) before k holds text above in its column j. Tokens of one table
  // and column share the answer.
  std::vector<std::pair<std::pair<size_t, size_t>, bool>> known;
  auto hasTextAbove = [&](size_t k, size_t j) {
    for (const auto& e : known)
      if (e.first.first == k && e.first.second == j)
        return e.second;
    const ColumnData& S = ColSets[static_cast<size_t>(Segments[k].ColSet)];
    bool found = false;
    for (const Token* q = first; q && !found; q = q->prev) {
      if (q->lineY < a)
        break;
      if (!q->selected || q->GetKind() != Token::Text || q->AsText().GetText().size() < 2 || q->lineY > b ||
          q->lineY < 0 || !InRange(TokenStart(q), S.Lefts[j], S.Rights[j]))
        continue;
      const int qPage = base + q->lineY / H;
      const int qy = q->lineY % H;
      for (size_t i = k; i-- > 0 && !found;) {
        const TableSegment& o = Segments[i];
        if (o.PageNo < qPage)
          break;
        if (o.PageNo != qPage || !(o.Top < qy && qy <= o.Bottom) || !validSet(o.ColSet))
          continue;
        if (o.ColSet == Segments[k].ColSet) {
          found = true;
          break;
        }
        const ColumnData& O = ColSets[static_cast<size_t>(o.ColSet)];
        found = O.Count() == 1 && S.Count() == 1 && !O.Aligns.empty() && !S.Aligns.empty() && O.Aligns[0] <= 1 &&
                S.Aligns[0] <= 1 && std::abs(static_cast<int64_t>(O.Lefts[0]) - S.Lefts[0]) * 2 < S.LineHeight;
      }
    }
    known.push_back({{k, j}, found});
    return found;
  };
  for (const Token* t = first; t; t = t->next) {
    if (!IsSelectedWords(t))
      continue;
    if (t->lineY > d)
      break;
    if (t->lineY <= c)
      continue;
    const int64_t S = TokenStart(t);
    const int64_t x1 = GridX(t->right);
    bool inColumn = false;
    for (const ColumnRow::Column& col : cols) {
      if (t->AsText().isNumber && InRange(col.x, S, x1))
        return false;
      inColumn = inColumn || InRange(S, col.x, col.End());
    }
    if (!inColumn || t->lineY < 0)
      return false;
    const int y = t->lineY % H;
    size_t k = 0;
    bool inTable = false;
    for (; k < Segments.size(); ++k)
      if (Segments[k].PageNo == page && Segments[k].Top < y && y <= Segments[k].Bottom) {
        inTable = true;
        break;
      }
    if (!inTable || k == 0 || !validSet(Segments[k].ColSet))
      return false;
    const ColumnData& set = ColSets[static_cast<size_t>(Segments[k].ColSet)];
    size_t j = 0;
    while (j < set.Count() && !InRange(S, set.Lefts[j], set.Rights[j]))
      ++j;
    if (j == set.Count() || !hasTextAbove(k, j))
      return false;
  }
  return true;
}

} // namespace WRT
} // namespace Brevanteclor
