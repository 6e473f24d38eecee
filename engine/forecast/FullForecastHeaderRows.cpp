// The lowest rows of a header band often are the column headings of the
// table below it: rows whose tokens fit the table's columns are taken into
// the table's first row, and the band ends above them.
#include "engine/FullForecast.h"

#include "engine/NumberRecognition.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <climits>

namespace Brevanteclor {
namespace WRT {

namespace FullForecastHeaderRowsDetail {

bool IsText(const Token* t) { return t && t->GetKind() == Token::Text; }

// Puts the tokenizer's token list and rows back on every exit.
struct RestoreTokenizer {
  // The guard holds a reference, so the tokenizer must outlive it.
  Tokenizer& tz;
  Token* tokens;
  std::vector<ColumnRow> rows;
  // True only while a foreign token list is installed; the rows are swapped back whatever its
  // value.
  bool swapped = false;
  ~RestoreTokenizer() {
    if (swapped)
      tz.sequentialTokens = tokens;
    tz.tableRows.swap(rows);
  }
};

// An index out of range or an empty entry gives 0, which the parity tests below treat as an even
// page.
int PageNoOf(const FullForecast::PageList& pages, int index) {
  return index >= 0 && index < static_cast<int>(pages.size()) && pages[index] ? static_cast<int>(pages[index]->GetNo())
                                                                            : 0;
}

} // namespace FullForecastHeaderRowsDetail

// Builds the rows of the band from 0 to bottomY. With tokens given, the tokenizer at start works
// on that list for the moment; without them, the first page from start on whose number differs
// from the reference's is used. If indices 2 and 3 hold pages 3 and 4, a reference on page 3 with
// start 2 uses index 3. A result of 1 says that the calculation ran, not that it found rows.
int FullForecast::BuildBandRows(const Tokenizer& reference, std::vector<ColumnRow>& out, int start, int bottomY,
                                const PageList& pages, const TokenizerList& tokenizers, Token* tokens) {
  namespace D = FullForecastHeaderRowsDetail;
  int use = -1;
  if (tokens) {
    use = start;
  } else {
    const int refNo = reference.GetPage() ? static_cast<int>(reference.GetPage()->GetNo()) : 0;
    for (int i = std::max(start, 0); i < static_cast<int>(pages.size()); ++i)
      if (D::PageNoOf(pages, i) != refNo) {
        use = i;
        break;
      }
  }
  // The search runs over the pages, so its index can lie beyond the tokenizers. Leaving before the
  // clear keeps the caller's rows.
  if (use < 0 || use >= static_cast<int>(tokenizers.size()) || !tokenizers[use])
    return 0;
  Tokenizer& tz = *tokenizers[use];
  out.clear();
  // Declared outside the block so that the result outlives the guard, which puts the tokenizer's
  // own rows back at the closing brace.
  std::vector<ColumnRow> built;
  {
    D::RestoreTokenizer guard{tz, tz.sequentialTokens, {}};
    guard.rows.swap(tz.tableRows);
    if (tokens) {
      tz.sequentialTokens = tokens;
      guard.swapped = true;
    }
    ForecastStructCalc calc(&tz, *Options);
    calc.CalcColSetStructs(0, bottomY, -10000);
    // The tokenizer's own list returns before the row bounds are adjusted. Clearing the flag
    // leaves only the rows for the destructor.
    if (guard.swapped) {
      tz.sequentialTokens = guard.tokens;
      guard.swapped = false;
    }
    if (tz.tableRows.size() >= 2)
      tz.AdjustTableRowBounds();
    built.swap(tz.tableRows);
  }
  out.swap(built);
  return 1;
}

// Walks the header tokens backwards from headerTail, row by row, and widens the columns of the
// table's first row with them. A row is written back only once the walk has passed it whole, so a
// failing row leaves no trace in the table. The first failing row ends the walk and becomes the
// new end of the band; if none fails, the whole band goes to the table.
void FullForecast::FitHeaderRows(Tokenizer& tokenizer, std::vector<ColumnRow>& headerRows, Token* bodyTokens,
                                 Token* headerTail, int& headerDepth, int headerRowsPage, int pageIndex,
                                 const PageList& pages, const TokenizerList& tokenizers, int evenShift,
                                 Token* headerTokens) {
  namespace D = FullForecastHeaderRowsDetail;
  if (tokenizer.tableRows.empty())
    return;
  const int G = GridFactor;
  std::vector<int> L, R;
  tokenizer.GetRowColumns(0, L, R);
  const int n = static_cast<int>(std::min(L.size(), R.size()));
  if (n == 0)
    return;
  int correction = 0;
  // When the two page numbers differ in parity, the walk runs in the header tokens' coordinates
  // and writeBack undoes the shift. With evenShift 3, header page 2 and body page 3, an edge at 10
  // is compared as 13 and stored as 10 again. The test against 0 also covers a remainder of -1.
  if (headerTokens && evenShift != 0) {
    BuildBandRows(tokenizer, headerRows, pageIndex, headerDepth, pages, tokenizers, headerTokens);
    const int a = D::PageNoOf(pages, headerRowsPage);
    const int b = D::PageNoOf(pages, pageIndex);
    if ((a - b) % 2 != 0) {
      correction = b % 2 != 0 ? evenShift : -evenShift;
      for (int i = 0; i < n; ++i) {
        L[i] += correction;
        R[i] += correction;
      }
    }
  }
  // Header rows the even-page rebuild left empty give no header columns;
  // the header tokens are still walked.
  std::vector<int> HL, HR;
  if (!headerRows.empty())
    for (const ColumnRow::Column& c : headerRows.back().Columns) {
      HL.push_back(c.x);
      HR.push_back(static_cast<int>(c.End()));
    }
  const int hn = static_cast<int>(HL.size());
  bool aligned = false;
  // A column counts when some header column lies clear of both its neighbours, and the reverse
  // holds too. More than four must match, so a table of five columns needs all of them and one of
  // eight needs five.
  if (n > 4) {
    int count = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < hn; ++j) {
        const bool inSlot = (i == 0 || HL[j] > R[i - 1] + 1) && (i + 1 == n || HR[j] < L[i + 1] - 1) &&
                            (j == 0 || HR[j - 1] < L[i] - 1) && (j + 1 == hn || HL[j + 1] > R[i] + 1);
        if (inSlot) {
          ++count;
          break;
        }
      }
    aligned = count > 4;
  }
  // The walk skips marked tokens, so marks left by an earlier walk would hide headings from this
  // one.
  for (Token* t = headerTokens; t; t = t->next)
    t->headerFooter = 0;

  ColumnRow& tableRow = tokenizer.tableRows.front();
  // Called when the next row begins or the walk ends. The width needs no correction because the
  // shift cancels out in R - L.
  auto writeBack = [&](int rowY) {
    for (int i = 0; i < n && i < static_cast<int>(tableRow.Columns.size()); ++i) {
      tableRow.Columns[i].x = L[i] - correction;
      tableRow.Columns[i].width = R[i] - L[i];
    }
    tableRow.Top = rowY - 5;
  };
  // Whether a selected body token stands in the x range.
  auto bodyInGap = [&](int a, int b) {
    // Both comparisons are strict: a token that merely touches an end of the range does not fill
    // it.
    for (const Token* t = bodyTokens; t; t = t->next)
      if (t->selected && D::IsText(t) && t->lineY > headerDepth) {
        const int l = ForecastStructCalc::GridX(t->left);
        const int r = ForecastStructCalc::GridX(t->right);
        if (r > a && l < b)
          return true;
      }
    return false;
  };

  int curRow = INT_MIN, curRowY = -1, prevRowY = -1;
  double score = 0;
  int count = 0, prevColumn = -1;
  const Token* prev = nullptr;
  bool stopped = false;
  int stopY = 0;
  for (Token* t = headerTail; t; t = t->prev) {
    if (!D::IsText(t) || t->headerFooter)
      continue;
    const double fs = t->AsText().fontSize;
    if (t->row != curRow) {
      if (curRow != INT_MIN) {
        writeBack(curRowY);
        prevRowY = curRowY;
      }
      // A blank of more than two font sizes ends the headings: at size 10, a row at 78 above one
      // at 100 stops the walk, since 22 > 20.
      if (prevRowY >= 0 && prevRowY - t->lineY > 2 * fs) {
        stopped = true;
        stopY = t->lineY;
        break;
      }
      if (prev) {
        const float mid = 0.5f * static_cast<float>(L[n - 1] + R[n - 1]) / static_cast<float>(G);
        bool cut = false;
        // So does a vertical line right of the last column's middle that spans this row and the
        // one below. The middle is divided by G because line positions are not in grid units.
        for (const GraphicLine& v : tokenizer.vLines) {
          const double top = std::min(v.from, v.to), bottom = std::max(v.from, v.to);
          if (top <= t->top && bottom >= prev->top && v.pos > mid) {
            cut = true;
            break;
          }
        }
        if (cut) {
          stopped = true;
          stopY = t->lineY;
          break;
        }
      }
      curRow = t->row;
      curRowY = t->lineY;
      score = 0;
      count = 0;
      prevColumn = -1;
      prev = nullptr;
    }
    ++count;
    const int l = ForecastStructCalc::GridX(t->left);
    const int r = ForecastStructCalc::GridX(t->right);
    const int tol = tokenizer.GetVLineHitTolerance(t->GetTextLength(), l, r);
    const int a = l + tol / 2;
    int column = -1;
    // Takes the rightmost column whose left neighbour ends before a - 1; column 0 takes the rest.
    // With right edges 10, 20, 30, a = 22 gives column 2 and a = 21 gives column 1.
    for (int i = n - 1; i >= 0; --i)
      if (i == 0 || R[i - 1] < a - 1) {
        column = i;
        break;
      }
    const bool firstOfRow = prev == nullptr;
    if (column >= 0 && (column + 1 == n || r < L[column + 1] - 1)) {
      // The floor keeps two grid units to the column on the left: if that one ends at 10, a token
      // starting at 9 pulls the edge to 12 only.
      const int floor = column > 0 ? R[column - 1] + 2 : INT_MIN;
      L[column] = std::max(std::min(L[column], l), floor);
      R[column] = std::max(R[column], r);
      // A second token in the same column drops the score to 0 while count is at least 2, so the
      // check below ends the walk.
      if (prev && prevColumn == column)
        score = 0;
      else if (!aligned && prev && R[column] >= G * prev->right)
        ;
      else
        score += 1;
    } else if (column >= 0 && (column < 1 || l > R[column - 1]) && column + 1 < n &&
               0.1 * l + 0.9 * r < L[column + 1] - 2) {
      // A heading over two columns: split at its blank over the gap.
      const std::u16string& text = t->AsText().GetText();
      size_t blank = text.find(u"  ");
      bool twoBlanks = blank != std::u16string::npos;
      if (!twoBlanks)
        blank = text.find(u' ');
      const auto& xs = t->AsText().GetXPoses();
      // The blank must fall between the previous column's right edge and this column's left edge.
      // Such a heading earns less than a full point and widens nothing.
      if (blank != std::u16string::npos && blank < xs.size()) {
        const int bx = ForecastStructCalc::GridX(xs[blank]);
        const bool gapOk = 0.2 * bx + 0.8 * r < L[column + 1] - 2 && bx > (column > 0 ? R[column - 1] : INT_MIN) &&
                           bx < L[column];
        if (gapOk && tokenizer.IsXInsideToken(t, false, xs[blank])) {
          score += twoBlanks ? 0.65 : 0.5;
          t->headerFooter = 1;
        }
      }
    } else if (column >= 0) {
      // A token beside the columns widens a neighbour into an empty gap.
      const bool number = IsNumber(t->AsText().GetText(), TrailMinusesExcel, 0, EuropNumbers);
      // A number reaching the next column is taken as that column's if no body text stands
      // between; other tokens may stretch their own column. A token that does neither earns
      // nothing.
      if (column + 1 < n && r >= L[column + 1] - 1 && number && !bodyInGap(R[column], L[column + 1])) {
        L[column + 1] = std::min(L[column + 1], l);
        score += 1;
      } else if (!bodyInGap(R[column], r)) {
        R[column] = std::max(R[column], r);
        score += 1;
      }
    }
    // A row may lose at most 0.9 points. Two headings split at double blanks lose 0.7 and pass;
    // two split at single blanks lose 1.0 and fail.
    double threshold = 0.9 + score;
    // The first token walked in a row may sit closely above the next line's text and well inside
    // its column. It then counts as half a point, whatever it earned, and passes with 1.4 against
    // 1.
    if (firstOfRow && t->next && D::IsText(t->next)) {
      const double below = t->next->lineY - t->lineY;
      const int end = l + tol;
      if (below >= fs && below <= 1.5 * fs && column >= 0 && end >= L[column] + G && end <= R[column] - G) {
        score = 0.5;
        threshold = 1.4;
      }
    }
    if (threshold < count) {
      stopped = true;
      stopY = curRowY;
      break;
    }
    prev = t;
    prevColumn = column;
  }
  if (stopped) {
    // The failing row stays in the band: a stop at 78 shortens a depth of 120 to 80. Rows and
    // depth change together, or not at all if the rebuild finds no tokenizer.
    if (stopY + 2 < headerDepth) {
      std::vector<ColumnRow> rebuilt;
      const int built = BuildBandRows(tokenizer, rebuilt, pageIndex, stopY + 2, pages, tokenizers, headerTokens);
      if (built) {
        if (headerTokens && D::PageNoOf(pages, headerRowsPage) % 2 == 0)
          for (ColumnRow& row : rebuilt)
            for (ColumnRow::Column& c : row.Columns)
              c.x -= evenShift;
        headerRows.swap(rebuilt);
        headerDepth = stopY + 2;
      }
    }
    return;
  }
  if (curRow != INT_MIN)
    writeBack(curRowY);
  // The header's right end is comparable with the table's only when no shift was applied.
  if (!tableRow.Columns.empty() && !headerRows.empty() && correction == 0 && hn > 0) {
    ColumnRow::Column& last = tableRow.Columns.back();
    last.width = std::max(last.width, HR.back() - last.x);
  }
  // Also reached when the header holds no text tokens; the band then vanishes without changing the
  // table's columns through the walk.
  headerRows.clear();
  headerDepth = 0;
}

} // namespace WRT
} // namespace Brevanteclor
