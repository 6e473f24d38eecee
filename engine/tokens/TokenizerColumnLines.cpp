// Reading order by the column lines of a page's template tables: one token
// per cell between template lines, row by row; runs a line crosses are split
// as the range's split mode allows, or move into the next column when they
// lie mostly right of the line.
#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/tokens/LineSorter.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerColumnLinesDetail {

// NaN becomes 0 and the value is clamped to plus or minus 2e9 before the cast, because converting
// a double outside the range of int is undefined. The fraction is cut off, not rounded.
int ToInt(double v) { return static_cast<int>(std::max(-2e9, std::min(2e9, std::isnan(v) ? 0.0 : v))); }

// The token's horizontal extent; turned tokens of a rotated page by their height.
void Extent(const Token& t, bool rotatedText, double& l, double& r) {
  l = t.left;
  r = t.right;
  if (rotatedText && !t.IsUpright()) {
    // The angle is turned round and brought below 360. With a rotation of 90, n is 270 and its
    // sine -1, so the extent runs from left + h to left + 2h; with 270, n is 90 and the extent
    // runs from left - h to left.
    int64_t n = 360 - static_cast<int64_t>(t.rotation);
    while (n > 359)
      n -= 360;
    const double h = t.bottom - t.top;
    l = t.left - h * std::sin(static_cast<double>(n) * 3.14159265358979 / 180);
    r = l + h;
  }
}

// Offset to add to every template line's x: zero on odd pages and on pages without template data,
// otherwise the range's shift for even pages, cut to a whole number.
double EvenShift(const Page& page) {
  if (page.GetNo() % 2 == 1 || !page.GetCSData())
    return 0;
  return ToInt(page.GetCSData()->GetPageRangeProps().EvenPagesShift);
}

// Null stands for missing template data, an index out of range or an empty table slot, so callers
// must test the result. The raw pointer does not keep the structure alive.
const TableStructure* TableOf(const Page& page, int t) {
  const std::shared_ptr<CSData>& data = page.GetCSData();
  if (!data || t < 0 || static_cast<size_t>(t) >= data->GetTables().size() || !data->GetTables()[t])
    return nullptr;
  return data->GetTables()[t]->GetTS().get();
}

// Neither deletes the token nor updates sequentialTokens, so it suits only a token that follows
// another one; the callers below pass the successor of a token they keep.
void Unlink(Token* t) {
  if (t->prev)
    t->prev->next = t->next;
  if (t->next)
    t->next->prev = t->prev;
  t->next = t->prev = nullptr;
}

} // namespace TokenizerColumnLinesDetail

// Counts the blanks at x. When x falls on a character that is not a blank, the sign tells the side
// chosen, negative for left, and x is moved into the nearest blank there, so the caller must go on
// with the changed x. In "ab  cd" with x inside "b" the result is 2 and x becomes the middle of
// the first blank.
int Tokenizer::CountSpacesAtLine(Token* token, int& x) const {
  if (!token || token->kind != Token::Text)
    return 0;
  const TextToken& t = token->AsText();
  const std::u16string& text = t.GetText();
  const XPoses& xs = t.GetXPoses();
  const size_t n = text.size();
  if (n <= 2 || x < t.left || x > t.right)
    return 0;
  size_t i = 0;
  for (size_t k = 0; k < n; ++k)
    if (xs[k] <= x && xs[k] < t.right && (k + 1 == n || x <= xs[k + 1])) {
      i = k;
      break;
    }
  // The blanks on each side of character i, i counted only when it is one.
  const bool blank = text[i] == u' ';
  int left = 0, right = 0;
  for (size_t k = blank ? i + 1 : i; k-- > 0 && text[k] == u' ';)
    ++left;
  for (size_t k = blank ? i : i + 1; k < n && text[k] == u' '; ++k)
    ++right;
  // Both loops counted blank i itself, hence the minus one: in "a   b" with x in the middle blank,
  // left and right are 2 each and the run is 3. Here x stays as it was.
  if (blank)
    return left + right - 1;
  const double b = i + 1 < n ? xs[i + 1] : t.right;
  // Settles a tie between equal runs on both sides: x up to 60 percent of the way across the
  // character goes left. For a character from 100 to 110 the limit is 106.
  const double d = 0.4 * xs[i] + 0.6 * b;
  auto moveLeft = [&] {
    if (i > 0)
      x = TokenizerColumnLinesDetail::ToInt((xs[i - 1] + xs[i]) / 2);
    return -left;
  };
  auto moveRight = [&] {
    if (i + 2 < n)
      x = TokenizerColumnLinesDetail::ToInt((xs[i + 1] + xs[i + 2]) / 2);
    return right;
  };
  if (right < left)
    return moveLeft();
  if (right == 0 && left == 0)
    return 0;
  if (right == left && d >= x)
    return moveLeft();
  return moveRight();
}

// Tells whether a token that starts after line a and crosses line b should count as right of b. A
// number of two or more characters does when it passes b by more than its font size. Other tokens
// do when the part left of b is smaller than both the distance from a to their start and the part
// right of b: with a = 100 and b = 200, a token from 180 to 260 does (20 < 80 and 20 < 60), one
// from 120 to 300 does not (80 > 20).
bool Tokenizer::BelongsToNextColumn(const Token* token, int a, int b) const {
  namespace D = TokenizerColumnLinesDetail;
  if (!token)
    WRT_THROW(wrongParam);
  double le = 0, re = 0;
  D::Extent(*token, rotated, le, re);
  const int64_t e = D::ToInt(le);
  const int64_t f = D::ToInt(rotated && !token->IsUpright() ? static_cast<float>(e) + (re - le) : re);
  if (b >= f)
    return false;
  if (token->kind == Token::Text) {
    const TextToken& text = token->AsText();
    if (text.GetText().size() > 1 &&
        IsNumber(text.GetText(), Options.GetTrailMinusesExcel(), 0, Options.GetEuropNumbers()))
      return static_cast<double>(f - b) > text.fontSize;
  }
  return b - e < e - a && b - e < f - b;
}

// Gives the 0-based index of the column line the token belongs to, or -1 without a page, token,
// table or structure. A token left of the first line still gets 0. The scan stops at the first
// line right of the token's start, so it relies on the lines running from left to right.
int Tokenizer::GetClosestLineIndexExcel(const Token* token, const std::shared_ptr<WRT::Page>& page) const {
  namespace D = TokenizerColumnLinesDetail;
  if (!page || !token)
    return -1;
  double le = 0, re = 0;
  D::Extent(*token, rotated, le, re);
  const int l = D::ToInt(le), r = D::ToInt(rotated && !token->IsUpright() ? static_cast<float>(l) + (re - le) : re);
  const int t = GetTableIndex(page, token, true);
  if (t < 0)
    return -1;
  const TableStructure* ts = D::TableOf(*page, t);
  if (!ts)
    return -1;
  const std::vector<VertLine>& lines = ts->GetCols();
  const size_t n = lines.size();
  if (n == 0)
    WRT_THROW(inconsistency, static_cast<unsigned long long>(t));
  const double shift = D::EvenShift(*page);
  auto at = [&](size_t i) { return D::ToInt(lines[i].GetX1() + shift); };
  int k = -1;
  for (size_t i = 0; i < n; ++i) {
    if (i == 0)
      k = 0;
    if (l >= at(i)) {
      k = static_cast<int>(i);
      continue;
    }
    // A line cutting off less than the hit tolerance of the run's left end.
    if (ExceedsCharSpacing(token, l, r, at(i), true))
      k = static_cast<int>(i);
    break;
  }
  if (k < static_cast<int>(n) - 1 && r > lines[k + 1].GetX1() + shift) {
    const PageRangePropsBase& props = page->GetCSData()->GetPageRangeProps();
    // Header and footer lines keep the column of their left edge, as do all tokens when splitting
    // is off. With HeaderPos at 100, a lineY of 70 is exempt and 71 is not.
    if ((props.UseHeader && token->lineY <= props.HeaderPos - 30) || (props.UseFooter && props.FooterPos <= token->lineY) ||
        props.SplitMode == PageRangePropsBase::never)
      return k;
    if (BelongsToNextColumn(token, at(k), at(k + 1)))
      return k + 1;
  }
  return k;
}

// Failures of other kinds reach the caller as the engine's errors, named
// after this operation.
Token* Tokenizer::SortTokensForSequentialAccessVLines(const std::shared_ptr<WRT::Page>& page) try {
  namespace D = TokenizerColumnLinesDetail;
  if (!page)
    return nullptr;
  // The chain is rebuilt from clones on each call, so pointers into the old one end here. A null
  // page has already returned and leaves the old chain in place.
  DeleteTokenChain(sequentialTokens);
  sequentialTokens = nullptr;
  Token* tail = nullptr;
  auto append = [&](Token* copy) {
    copy->next = nullptr;
    copy->prev = tail;
    if (tail)
      tail->next = copy;
    else
      sequentialTokens = copy;
    tail = copy;
  };
  for (Token* t = tokens; t; t = t->next)
    if (t->selected && t->kind != Token::Text)
      append(t->Clone());
  // A page without template data has no column lines.
  const size_t nVL = page->GetCSData() ? page->GetVertLinesMaxNum() : 0;
  // The row count of the layout's row lines; rows are numbered from 1.
  const int rowLines = Rows ? Rows->GetLineCount() : 0;
  // Without column or row lines the clones appended above are dropped too, so the caller gets null
  // and an empty chain, not a partial one.
  if (nVL == 0 || rowLines <= 0) {
    DeleteTokenChain(sequentialTokens);
    sequentialTokens = nullptr;
    return nullptr;
  }
  // Cells, row by row. The tokens of each row are gathered once.
  std::vector<std::vector<Token*>> byRow(static_cast<size_t>(maxRow) + 1);
  for (Token* t = tokens; t; t = t->next) {
    const bool turned = rotated && t->kind == Token::Text && !t->IsUpright();
    // The row test also keeps the index into byRow in range. Turned text is let in even when
    // marked empty; tokens outside the rows or columns of the lines do not reach the result.
    if (t->selected && t->kind == Token::Text && (!t->empty || turned) && t->row >= 1 && t->row <= maxRow &&
        t->row <= rowLines && t->column >= 1 && static_cast<size_t>(t->column) <= nVL)
      byRow[static_cast<size_t>(t->row)].push_back(t);
  }
  std::vector<Token*> cell;
  cell.reserve(1000);
  for (int r = 1; r <= maxRow; ++r)
    for (int c = 1; c <= maxColumn; ++c) {
      cell.clear();
      Token* copy = nullptr;
      // A cell that cannot be gathered is told by its row and column.
      try {
        for (Token* t : byRow[static_cast<size_t>(r)]) {
          if (t->column != c)
            continue;
          // Only the first token met in a cell is cloned into the chain; the others stay the
          // page's own tokens and serve merely as sources for the merges below.
          if (!copy) {
            copy = t->Clone();
            copy->SetLink(t);
            if (rotated && !t->IsUpright()) {
              double l = 0, rr = 0;
              D::Extent(*t, true, l, rr);
              copy->left = static_cast<float>(l);
              copy->right = copy->textEnd = static_cast<float>(rr);
            }
            append(copy);
            cell.push_back(copy);
          } else {
            cell.push_back(t);
          }
        }
      } catch (...) {
        WRT_THROW(unknown, std::to_string(r), std::to_string(c));
      }
      if (cell.size() < 2)
        continue;
      std::stable_sort(cell.begin(), cell.end(), [](const Token* a, const Token* b) { return a->left < b->left; });
      Token* first = cell.front();
      if (first != copy) {
        Token* before = copy->prev;
        if (before && first != tokens && first->kind == Token::Text) {
          const double size = first->AsText().fontSize;
          // The leftmost token may really continue the chain's previous token: at font size 10
          // their bottoms must differ by less than 1 and the previous one must end 0 to 1 past its
          // left edge. Once merged there it leaves this cell, or its text would appear twice.
          if (std::fabs(before->bottom - first->bottom) < 0.1 * size && before->right >= first->left &&
              before->right <= first->left + 0.1 * size && MergeTokens(before, first, false, -1))
            cell.erase(cell.begin());
        }
      }
      // The merge target has to be a clone in the chain and the leftmost token, so that text joins
      // from left to right. The old copy leaves the chain but stays in the cell as a merge source,
      // and tail must follow the swap or the next append would link to a detached token.
      if (cell.front() != copy) {
        Token* fresh = cell.front()->Clone();
        fresh->SetLink(cell.front());
        // The fresh copy takes the old copy's place in the chain.
        fresh->prev = copy->prev;
        fresh->next = copy->next;
        if (copy->prev)
          copy->prev->next = fresh;
        else
          sequentialTokens = fresh;
        if (copy->next)
          copy->next->prev = fresh;
        if (tail == copy)
          tail = fresh;
        copy->next = copy->prev = nullptr;
        cell.front() = fresh;
      }
      Token* head = cell.front();
      if (rotated && head->kind == Token::Text && !head->AsText().GetText().empty() && !head->IsUpright()) {
        TextToken& h = head->AsText();
        // A line feed ends the head's own text before the rest of the cell is joined. The test for
        // empty text above guards the call to back().
        h.AddCharBack(10, h.GetFontIDs().back(), 0, GlyphGeometry(), false);
      }
      for (size_t k = 1; k < cell.size(); ++k)
        MergeTokens(head, cell[k], false, -1);
      // The detached copy can be freed only now, after its text has been merged; nothing else owns
      // it.
      if (head != copy)
        delete copy;
    }
  const std::shared_ptr<CSData>& data = page->GetCSData();
  if (!data || data->GetPageRangeProps().SplitMode == PageRangePropsBase::never)
    return sequentialTokens;
  const int mode = data->GetPageRangeProps().SplitMode;
  const double shift = D::EvenShift(*page);
  Token* prevQ = nullptr;
  Token* lastSplit = nullptr;
  int lastLine = -1;
  // Each step splits off a part or moves on; the budget bounds a hostile page.
  int64_t budget = 4000000;
  for (Token* q = sequentialTokens; q && budget-- > 0;) {
    const int t = GetTableIndex(page, q, true);
    if (t < 0 || static_cast<size_t>(t) >= data->GetTables().size()) {
      prevQ = q;
      q = q->next;
      continue;
    }
    const TableStructure* ts = D::TableOf(*page, t);
    // Unlike a token outside any table, which is skipped, a table without a structure ends the
    // whole splitting pass.
    if (!ts)
      return sequentialTokens;
    const std::vector<VertLine>& lines = ts->GetCols();
    const int n = static_cast<int>(lines.size());
    Token* next = nullptr;
    bool moved = false;
    for (int R = 0; R < n && !moved; ++R) {
      // A part just cut off at this line is not tested against the same line again.
      if (lastSplit == q && lastLine == R)
        continue;
      int x = D::ToInt(lines[static_cast<size_t>(R)].GetX1() + shift);
      if (!IsTokenCutByLine(x, q, page))
        continue;
      bool allowed = mode == PageRangePropsBase::always;
      if (mode >= PageRangePropsBase::betweenWords && mode <= PageRangePropsBase::ifMoreThan2Spaces) {
        const int spaces = std::abs(CountSpacesAtLine(q, x));
        // The mode's distance from betweenWords is the number of blanks that is not yet enough:
        // distance 0 needs one blank, distance 2 needs three.
        allowed = spaces > mode - PageRangePropsBase::betweenWords;
      }
      // A changed successor is the sign that q was really cut and its right part linked in after
      // it.
      Token* oldNext = q->next;
      if (allowed && IsXInsideToken(q, false, static_cast<float>(x)) && q->next != oldNext) {
        Token* right = q->next;
        right->prev = q;
        // Columns count from 1 and lines from 0, so column R ends at line R and the left part may
        // not stay beyond it. If the previous token of the row already reaches column R, the left
        // part is merged into that token, and q takes over the right part and goes on to the next
        // lines.
        if (q->column > R) {
          if (prevQ && prevQ->row == q->row && prevQ->column >= R && q->prev) {
            Token* before = q->prev;
            MergeTokens(before, q, false, -1);
            q->Assign(*right);
            q->next = right->next;
            if (right->next)
              right->next->prev = q;
            right->next = right->prev = nullptr;
            delete right;
            lastLine = R;
            lastSplit = q;
            q->column = std::max(before->column, R) + 1;
            continue;
          }
          q->column = R;
        }
        right->column = std::max(q->column, R) + 1;
        for (int m = R + 1; m < n; ++m)
          if (lines[static_cast<size_t>(m)].GetX1() + shift < right->left + 0.5 && right->column <= m)
            right->column = m + 1;
        Token* after = right->next;
        // A successor in the same row must stand in a higher column; otherwise the two are joined
        // in the successor's column, which keeps the row in order with one token per cell.
        if (after && after->column <= right->column && after->row == right->row) {
          right->column = after->column;
          MergeTokens(right, after, false, -1);
          after->empty = true;
          D::Unlink(after);
          delete after;
        }
        lastLine = R;
        lastSplit = right;
        next = right;
        moved = true;
      } else if (q->column == R && x - q->left < q->right - x) {
        // For an uncut token lying mostly right of the line, p is how far the line may reach into
        // its first character. If that runs from 100 to 112, p is 106 for two characters and 110
        // for more; a line at 108 moves the longer token on and leaves the shorter. Numbers move
        // regardless of p.
        double p = q->left;
        bool number = false;
        if (q->kind == Token::Text) {
          const TextToken& qt = q->AsText();
          const size_t len = qt.GetText().size();
          if (len == 2)
            p = (qt.GetXPoses()[1] + q->left) / 2;
          else if (len > 2)
            p = (5 * qt.GetXPoses()[1] + q->left) / 6;
          number = GetNumberType(qt.GetText(), Options.GetTrailMinusesExcel(), 0, Options.GetEuropNumbers()) == 1;
        }
        if (p <= x && !number)
          continue;
        q->column += 1;
        Token* after = q->next;
        if (after && after->column == q->column && after->row == q->row) {
          MergeTokens(q, after, false, -1);
          after->empty = true;
          D::Unlink(after);
          delete after;
        }
      }
    }
    // After a cut this is the left part, and the right part is visited next, so later lines can
    // cut it again.
    prevQ = q;
    q = moved ? next : q->next;
  }
  return sequentialTokens;
} catch (const KOB::Errors&) {
  // Engine errors pass unchanged. No handler clears the chain, so what was built before the
  // failure stays in sequentialTokens until the next rebuild.
  throw;
} catch (const std::exception& e) {
  throw KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__);
} catch (...) {
  WRT_THROW(unknown);
}

} // namespace WRT
} // namespace Brevanteclor
