// The forecast's table bands become tables of the engine page: each band's
// extent is settled against the text below it and the tables the page has,
// and its table structure gets column lines in the gaps between the band's
// columns, moved clear of the text they would cut.
#include "engine/tokens/Tokenizer.h"

#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace TableBandsDetail {

bool IsSelectedText(const Token* t) { return t && t->kind == Token::Text && t->selected && !t->empty; }

// Clamped before conversion: coordinates may come from any drawing.
int ToInt(double v) {
  if (!(v == v))
    return 0;
  return static_cast<int>(std::max(-2e9, std::min(2e9, v)));
}

int Clamp64(int64_t v) { return static_cast<int>(std::max<int64_t>(INT_MIN / 2, std::min<int64_t>(INT_MAX / 2, v))); }

size_t TextLength(const Token* t) { return t->kind == Token::Text ? t->AsText().GetText().size() : 0; }

// The page height as an integer; outside the integer range the lowest one.
int PageHeightOf(const Page* page) {
  if (!page)
    return INT_MIN;
  const double h = page->GetHeight();
  if (!(h >= static_cast<double>(INT_MIN) && h <= static_cast<double>(INT_MAX)))
    return INT_MIN;
  return static_cast<int>(h);
}

// Overlapping column intervals of a band become one.
void JoinOverlaps(std::vector<ColumnRow::Column>& columns) {
  std::vector<ColumnRow::Column> out;
  out.reserve(columns.size());
  for (const ColumnRow::Column& c : columns) {
    if (!out.empty() && c.x <= out.back().End()) {
      // A column lying inside the one before must not shorten it.
      const int64_t end = std::max(out.back().End(), c.End());
      out.back().width = Clamp64(end - out.back().x);
      continue;
    }
    out.push_back(c);
  }
  columns.swap(out);
}

// The selected text of a chain with each token's row within its page, so
// that the questions of every band and column need no walk of the chain.
class RowIndex {
public:
  RowIndex(const Tokenizer& tokenizer, Token* first) {
    for (Token* t = first; t; t = t->next) {
      if (!IsSelectedText(t) || TextLength(t) == 0)
        continue;
      const int y = tokenizer.BandPosition(t->lineY);
      m_sorted = m_sorted && (m_pos.empty() || m_pos.back() <= y);
      m_tokens.push_back(t);
      m_pos.push_back(y);
      m_prefixMax.push_back(m_prefixMax.empty() ? y : std::max(m_prefixMax.back(), y));
    }
  }
  // The first token (in chain order) whose row lies below y, or null.
  const Token* FirstBelow(int64_t y) const {
    const size_t k = FirstAbove(y);
    return k < m_tokens.size() ? m_tokens[k] : nullptr;
  }
  // What a walk from the first token meets before a row below toY, of the
  // rows from fromY on, in chain order.
  template <class F> void ForRows(int fromY, int toY, F f) const {
    const size_t k = FirstAbove(toY);
    size_t j = 0;
    if (m_sorted)
      j = static_cast<size_t>(std::lower_bound(m_pos.begin(), m_pos.begin() + static_cast<std::ptrdiff_t>(k), fromY) -
                              m_pos.begin());
    for (; j < k; ++j)
      if (m_pos[j] >= fromY)
        f(m_tokens[j]);
  }

private:
  size_t FirstAbove(int64_t y) const {
    return static_cast<size_t>(std::upper_bound(m_prefixMax.begin(), m_prefixMax.end(), y,
                                                [](int64_t v, int p) { return v < static_cast<int64_t>(p); }) -
                               m_prefixMax.begin());
  }
  std::vector<Token*> m_tokens;
  std::vector<int> m_pos, m_prefixMax;
  bool m_sorted = true;
};

// The rows handed below the bands: the smallest upper y of a row under a y.
class BelowIndex {
public:
  explicit BelowIndex(Token* first) {
    std::vector<std::pair<int, int64_t>> rows;
    for (Token* t = first; t; t = t->next)
      if (IsSelectedText(t) && TextLength(t) > 0)
        rows.push_back({t->lineY, ToInt(0.85 * t->top + 0.15 * t->bottom)});
    std::sort(rows.begin(), rows.end());
    m_lineY.resize(rows.size());
    m_suffixMin.resize(rows.size());
    for (size_t i = rows.size(); i-- > 0;) {
      m_lineY[i] = rows[i].first;
      m_suffixMin[i] = i + 1 < rows.size() ? std::min(rows[i].second, m_suffixMin[i + 1]) : rows[i].second;
    }
  }
  // False when no row lies below y.
  bool Under(int64_t y, int64_t& top) const {
    const size_t k =
        static_cast<size_t>(std::upper_bound(m_lineY.begin(), m_lineY.end(), y,
                                             [](int64_t v, int p) { return v < static_cast<int64_t>(p); }) -
                            m_lineY.begin());
    if (k >= m_lineY.size())
      return false;
    top = m_suffixMin[k];
    return true;
  }

private:
  std::vector<int> m_lineY;
  std::vector<int64_t> m_suffixMin;
};

int FindLeftEdge(const Tokenizer& tz, const RowIndex& rows, int fromY, int toY, int x, int lowerBound);
void BuildLines(Tokenizer& tz, const RowIndex& rows, TableStructure& ts, size_t bandIndex, int pageWidth, int top,
                int bottom);

} // namespace TableBandsDetail

int Tokenizer::BandPosition(int rowY) const {
  const int h = TableBandsDetail::PageHeightOf(Page.get());
  if (h <= 0)
    return rowY;
  return rowY - h * (rowY / h);
}

bool Tokenizer::ExceedsCharSpacing(const Token* token, int left, int right, int pos, bool exact) const {
  if (!token)
    WRT_THROW(wrongParam);
  const int n = static_cast<int>(std::min<size_t>(TableBandsDetail::TextLength(token), INT_MAX));
  const int64_t along = static_cast<int64_t>(pos) - left;
  if (exact)
    return GetVLineHitToleranceExact(n, left, right) > static_cast<double>(along);
  return along < GetVLineHitTolerance(n, left, right);
}

int Tokenizer::FindColumnLineLeftEdge(Token* first, int fromY, int toY, int x, int, int lowerBound) const {
  return TableBandsDetail::FindLeftEdge(*this, TableBandsDetail::RowIndex(*this, first), fromY, toY, x, lowerBound);
}

int TableBandsDetail::FindLeftEdge(const Tokenizer& tz, const RowIndex& rows, int fromY, int toY, int x,
                                   int lowerBound) {
  namespace D = TableBandsDetail;
  struct Span {
    const Token* token;
    int l, r, tol;
  };
  // The selected text of the rows, in chain order.
  std::vector<Span> spans;
  rows.ForRows(fromY, toY, [&](const Token* t) {
    const int l = D::ToInt(static_cast<double>(t->left) * 10), r = D::ToInt(static_cast<double>(t->right) * 10);
    const int n = static_cast<int>(std::min<size_t>(D::TextLength(t), INT_MAX));
    spans.push_back({t, l, r, tz.GetVLineHitTolerance(n, l, r)});
  });
  const WRT::Options& options = tz.Options;
  const int64_t X = x;
  int edge = -1;
  int64_t bound = -1;
  for (const Span& s : spans) {
    if (X < static_cast<int64_t>(s.l) - 1 || X > static_cast<int64_t>(s.l) + s.tol - 10)
      continue;
    if (s.r > X + 19) {
      if (X >= s.l && X <= static_cast<int64_t>(s.l) + s.tol)
        edge = s.l;
      else
        // The line sits just left of a wide token: keep it clear of that
        // token's leading part.
        bound = std::max<int64_t>(bound, static_cast<int64_t>(s.l) + s.tol);
      continue;
    }
    const TextToken& text = s.token->AsText();
    const bool shortOrNumber = text.GetText().size() <= 3 ||
                               IsNumber(text.GetText(), options.GetTrailMinusesExcel(), 0, options.GetEuropNumbers());
    bound = std::max<int64_t>(bound, shortOrNumber ? s.r : (static_cast<int64_t>(s.l) + s.r) / 2);
  }
  if (edge <= 0)
    return -1;
  int64_t result = std::max<int64_t>({static_cast<int64_t>(edge), static_cast<int64_t>(lowerBound), bound + 1});
  if (result >= X)
    return -1;
  int a = 0, b = 0;
  for (const Span& s : spans) {
    const int64_t m = (static_cast<int64_t>(s.l) + s.r) / 2;
    if ((X >= s.l && X <= m) || (X > m && result < m)) {
      if (!tz.ExceedsCharSpacing(s.token, s.l, s.r, x, false) &&
          tz.ExceedsCharSpacing(s.token, s.l, s.r, static_cast<int>(result), false))
        return -1;
    }
    const int64_t in0 = static_cast<int64_t>(s.l) + 10, in1 = static_cast<int64_t>(s.r) - 10;
    if (X >= in0 && X <= in1)
      ++a;
    if (result >= in0 && result <= in1) {
      if (result >= static_cast<int64_t>(s.l) + s.tol && result <= in1 &&
          IsNumber(s.token->AsText().GetText(), options.GetTrailMinusesExcel(), 0, options.GetEuropNumbers())) {
        result = static_cast<int64_t>(s.r) + 3;
        if (!(X > result))
          return -1;
      } else {
        ++b;
      }
    }
  }
  return b < 2 * a ? static_cast<int>(result) : -1;
}

void Tokenizer::BuildColSetColumnLines(Token* first, TableStructure& ts, size_t bandIndex, int pageWidth, int top,
                                       int bottom) {
  if (bandIndex >= tableRows.size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(bandIndex));
  TableBandsDetail::BuildLines(*this, TableBandsDetail::RowIndex(*this, first), ts, bandIndex, pageWidth, top, bottom);
}

void TableBandsDetail::BuildLines(Tokenizer& tz, const RowIndex& rows, TableStructure& ts, size_t bandIndex,
                                  int pageWidth, int top, int bottom) {
  namespace D = TableBandsDetail;
  std::vector<ColumnRow::Column>& cols = tz.tableRows[bandIndex].Columns;
  // Columns starting closer than 3 points: the first, keeping its width,
  // starts 3 points before its old end, again while it has room, else the two
  // become one. A column 3 points wide or wider moves right by this and can
  // never part from its neighbour: it moves once, then the two join.
  std::vector<bool> narrowed(cols.size(), false);
  for (size_t i = 0; i + 1 < cols.size();) {
    ColumnRow::Column& q = cols[i];
    if (static_cast<int64_t>(cols[i + 1].x) - q.x >= 30) {
      ++i;
      continue;
    }
    const int64_t e = q.End();
    const bool room = i == 0 ? e > 40 : e - cols[i - 1].End() > 30;
    if (room && (q.width < 30 || !narrowed[i]) && D::Clamp64(e - 30) != q.x) {
      q.x = D::Clamp64(e - 30);
      narrowed[i] = true;
      continue;
    }
    q.width = D::Clamp64(cols[i + 1].End() - q.x);
    cols.erase(cols.begin() + static_cast<std::ptrdiff_t>(i + 1));
    narrowed.erase(narrowed.begin() + static_cast<std::ptrdiff_t>(i + 1));
  }
  // One line per column, in the gap before it.
  std::vector<VertLine> lines;
  lines.reserve(cols.size() + 2);
  for (size_t i = 0; i < cols.size(); ++i) {
    const int64_t s = cols[i].x;
    const int64_t pe = i == 0 ? 0 : cols[i - 1].End();
    int64_t proposal = 0;
    if (i == 0)
      proposal = s / 10 >= 2 ? s / 10 - 2 : 0;
    else
      proposal = (pe + s) / 2 / 10;
    // A column whose gap line would not lie right of the line before shares
    // that line.
    if (!lines.empty() && static_cast<double>(proposal) <= lines.back().x)
      continue;
    lines.emplace_back(static_cast<double>(proposal), VertLine::automatic, std::wstring(), std::wstring());
    const int64_t v = proposal * 10;
    const int64_t lower = s - pe < 30 ? std::min<int64_t>(v, pe + 30) : (pe + s) / 2;
    const int moved = FindLeftEdge(tz, rows, top, bottom, D::Clamp64(v), D::Clamp64(lower));
    if (moved > 0) {
      const double x = static_cast<double>(moved / 10);
      if (lines.size() < 2 || x > lines[lines.size() - 2].x)
        lines.back().x = x;
    }
  }
  // Line 0 of the column lines stays right of the page edge.
  if (!lines.empty() && lines.front().x <= 1)
    lines.front().x = 1;
  // Skipped lines around the columns.
  int64_t rightEdge = static_cast<int64_t>(pageWidth) - 2;
  if (!cols.empty())
    rightEdge = std::min<int64_t>(rightEdge, cols.back().End() / 10 + 2);
  double right = static_cast<double>(rightEdge);
  if (!lines.empty() && lines.back().x >= right)
    right = static_cast<double>(D::ToInt(lines.back().x + 2));
  lines.insert(lines.begin(), VertLine(0, VertLine::skipped, std::wstring(), std::wstring()));
  lines.emplace_back(right, VertLine::skipped, std::wstring(), std::wstring());
  ts.GetCols().swap(lines);
}

void Tokenizer::NameSharedTableStructure(int number, size_t table, const std::shared_ptr<WRT::Page>& tablePage) {
  if (number <= 0)
    return;
  if (!tablePage)
    WRT_THROW(wrongParam);
  // Digits of the C locale whatever the process locale says.
  wchar_t name[32];
  std::swprintf(name, sizeof name / sizeof name[0], L"Shared%d", number);
  tablePage->SetTSNameRaw(table, name);
}

int Tokenizer::CreatePageTablesFromColSets(int openColSet, int firstBand, Token* first, Token* below,
                                           const std::shared_ptr<WRT::Page>& tablePage, int, int startY, int from, int to,
                                           int mode, const std::vector<VertLine>* givenLines,
                                           const TableBandRegion* region) {
  namespace D = TableBandsDetail;
  if (!tablePage)
    WRT_THROW(wrongParam);
  if (!tablePage->GetCSData())
    WRT_THROW(inconsistency);
  std::vector<ColumnRow>& bands = tableRows;
  // Bands overlapping the one above start below it; bands left without
  // extent go.
  {
    int g = -1;
    for (size_t i = 0; i < bands.size();) {
      ColumnRow& band = bands[i];
      bool drop = false;
      if (g > 0 && band.Top <= g) {
        if (static_cast<int64_t>(g) + 2 >= band.Bottom)
          drop = true;
        else
          band.Top = g + 1;
      }
      if (!drop && band.Top >= band.Bottom)
        drop = true;
      if (drop) {
        // The band before may be left without extent: it then adds no
        // table (below).
        if (i > 0 && i + 1 < bands.size())
          bands[i - 1].Bottom = D::Clamp64(static_cast<int64_t>(bands[i + 1].Top) - 1);
        bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(i));
        g = i > 0 ? bands[i - 1].Bottom : -1;
        continue;
      }
      D::JoinOverlaps(band.Columns);
      g = band.Bottom;
      ++i;
    }
  }
  if (bands.empty())
    return 0;
  const int H = D::PageHeightOf(tablePage.get());
  const int pageWidth = D::ToInt(tablePage->GetWidth());
  int64_t L = startY;
  size_t end = std::min<size_t>(to < 0 ? 0 : static_cast<size_t>(to), bands.size());
  if (from < 0)
    from = 0;
  if (static_cast<size_t>(from) >= end)
    return static_cast<int>(end);
  std::vector<std::shared_ptr<Section>>& tables = tablePage->GetCSData()->GetTables();
  const D::RowIndex rows(*this, first);
  const D::BelowIndex belowRows(below);
  int64_t top = startY >= 0 ? startY : bands[static_cast<size_t>(from)].Top;
  // Band by band: its foot, then the tables the page has.
  for (size_t t = static_cast<size_t>(from); t < end; ++t) {
    if (t > static_cast<size_t>(from))
      top = bands[t].Top;
    const ColumnRow band = bands[t];
    const bool hasNext = t + 1 < bands.size();
    int64_t bottom = band.Bottom;
    if (t + 1 == end) {
      bottom += 2;
    } else if (bottom < H && static_cast<int64_t>(t) + 1 >= firstBand) {
      if (below) {
        int64_t u = 0;
        if (belowRows.Under(bottom, u) && bottom < u)
          bottom = (u + bottom) / 2;
      } else {
        if (mode == 2 && hasNext) {
          L = bands[t + 1].Top;
        } else {
          const Token* next = rows.FirstBelow(bottom);
          if (next) {
            int64_t m = D::ToInt(0.25 * next->AsText().fontSize);
            if (m < 3)
              m = 2;
            const int pages = H > 0 ? next->lineY / H : 0;
            const int64_t y = D::ToInt(0.85 * next->top + 0.15 * next->bottom) - static_cast<int64_t>(H) * pages;
            if (openColSet < 0 && !band.Flag && bottom + 2 * m < y) {
              if (hasNext && y + 1 - m < static_cast<int64_t>(bands[t + 1].Top) - 1) {
                bottom = bottom + m + 1;
                L = y + 1 - m;
              }
              if (mode != 0 && hasNext)
                L = std::min<int64_t>(bands[t + 1].Top, L);
            } else if (bottom < y) {
              bottom = (y + bottom) / 2;
            }
          }
        }
        if (bottom >= L && openColSet < 0 && !band.Flag && hasNext) {
          L = bands[t + 1].Top;
          bottom = std::min<int64_t>(bottom, L - 1);
        }
      }
    }
    // Table step: against the tables the page already has.
    int64_t offset = t == 0 ? 1 : (bands[t - 1].Bottom >= top ? 1 : 0);
    bool taken = false;
    int64_t lastAbove = -1;
    for (size_t e = 0; e < tables.size() && !taken; ++e) {
      const Section::Band& rect = tables[e]->GetRect();
      const int64_t I = D::ToInt(rect.Y1), J = D::ToInt(rect.Y2);
      if (!(I <= bottom && J >= top)) {
        if (J < top)
          lastAbove = J;
        continue;
      }
      const bool matches =
          region && region->page == tablePage->GetNo() && (I + J) / 2 >= region->y1 && (I + J) / 2 <= region->y2;
      const bool unnamed = !tables[e]->GetTS() || tables[e]->GetTS()->GetName().empty();
      if (J + 3 >= bottom) {
        if (top < I - 3) {
          bottom = I - 1;
          offset = 0;
          continue;
        }
        if (matches && unnamed)
          NameSharedTableStructure(static_cast<int>(band.Tag), e, tablePage);
        taken = true;
      } else if (top < I - 3) {
        // The table cuts the band in two: the lower part is a band of its own.
        ColumnRow lower = band;
        lower.Top = D::Clamp64(J + 1);
        bands.insert(bands.begin() + static_cast<std::ptrdiff_t>(t + 1), lower);
        ++end;
        bottom = I - 1;
      } else if (matches) {
        if (unnamed)
          NameSharedTableStructure(static_cast<int>(band.Tag), e, tablePage);
        taken = true;
      } else {
        top = J + 2;
        offset = 0;
        lastAbove = J;
      }
    }
    if (!taken && top + offset >= bottom && lastAbove >= 0 && lastAbove + 1 < top)
      top = lastAbove + 1;
    // A band left without extent (or above the page) adds no table: the
    // page would refuse it and fail the whole page's conversion, or, with a
    // foot of 0, take it for a table open to the page's foot.
    if (!taken && top + offset < bottom && top + offset >= 0) {
      const size_t added = tablePage->AddTableRaw(static_cast<double>(top + offset), static_cast<double>(bottom));
      TableStructure& ts = *tables[added]->GetTS();
      if (givenLines)
        ts.GetCols() = *givenLines;
      else
        D::BuildLines(*this, rows, ts, t, pageWidth, D::Clamp64(top),
                      static_cast<int>(t) == openColSet ? 1000000 : band.Bottom);
      NameSharedTableStructure(static_cast<int>(band.Tag), added, tablePage);
    }
    bands[t].Bottom = D::Clamp64(bottom);
    if (t + 1 < bands.size())
      bands[t + 1].Top = D::Clamp64(std::max<int64_t>(L, bottom + 1));
  }
  return static_cast<int>(end);
}

} // namespace WRT
} // namespace Brevanteclor
