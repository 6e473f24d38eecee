// What the writers, the table forecast and the later layout passes ask of an
// analysed page: columns of column paragraphs and table rows, block bounds,
// page tables, column-line tests, small searches, and underlines.
#include "engine/tokens/Tokenizer.h"

#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerQueriesDetail {

const double pi = 3.14159265358979323846;

int ToInt(double v) {
  if (!(v == v))
    return 0;
  return static_cast<int>(std::max(-2e9, std::min(2e9, v)));
}

bool IsSelectedText(const Token* t) { return t && t->kind == Token::Text && t->selected; }

// The token's extent along x: a turned token on a rotated page spans its height.
void Span(const Token& t, bool rotatedPage, double& s0, double& s1, bool useTextEnd) {
  s0 = t.left;
  s1 = useTextEnd ? t.textEnd : t.right;
  if (rotatedPage && !t.IsUpright()) {
    int64_t r = 360 - static_cast<int64_t>(t.rotation);
    r %= 360;
    if (r < 0)
      r += 360;
    const double h = t.bottom - t.top;
    s0 = t.left - std::sin(static_cast<double>(r) * pi / 180) * h;
    s1 = s0 + h;
  }
}

// Red, green and blue of a line record's colour (0x00BBGGRR) against a font
// colour (red in bits 16 to 23).
bool ColoursMatch(int32_t lineColour, int32_t fontColour) {
  const int lr = lineColour & 0xFF, lg = (lineColour >> 8) & 0xFF, lb = (lineColour >> 16) & 0xFF;
  const int fr = (fontColour >> 16) & 0xFF, fg = (fontColour >> 8) & 0xFF, fb = fontColour & 0xFF;
  return std::abs(lr - fr) + std::abs(lg - fg) + std::abs(lb - fb) < 60;
}

// Characters whose glyph midpoints lie within (from, to); false when none.
bool Covered(const TextToken& t, double from, double to, size_t& first, size_t& last) {
  const XPoses& xs = t.GetXPoses();
  bool any = false;
  for (size_t i = 0; i < xs.size(); ++i) {
    const double mid = (xs[i] + (i + 1 < xs.size() ? xs[i + 1] : t.right)) / 2;
    if (mid > from && mid < to) {
      if (!any)
        first = i;
      last = i;
      any = true;
    }
  }
  return any;
}

} // namespace TokenizerQueriesDetail

size_t Tokenizer::GetColParColNum(size_t colPar) const {
  if (colPar >= colPars.size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(colPar));
  return colPars[colPar].size();
}

int Tokenizer::GetColParColPos(size_t colPar, size_t column) const {
  if (colPar >= colPars.size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(colPar));
  if (column >= colPars[colPar].size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(column));
  return colPars[colPar][column].pos;
}

int Tokenizer::GetColParColWidth(size_t colPar, size_t column) const {
  if (colPar >= colPars.size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(colPar));
  if (column >= colPars[colPar].size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(column));
  return colPars[colPar][column].width;
}

void Tokenizer::GetRowColumns(int row, std::vector<int>& starts, std::vector<int>& ends) const {
  if (row < 0 || static_cast<size_t>(row) >= tableRows.size())
    WRT_THROW(wrongParam, row);
  const std::vector<ColumnRow::Column>& cells = tableRows[static_cast<size_t>(row)].Columns;
  starts.resize(cells.size());
  ends.resize(cells.size());
  for (size_t k = 0; k < cells.size(); ++k) {
    starts[k] = cells[k].x;
    ends[k] = static_cast<int>(cells[k].End());
  }
}

void Tokenizer::CalcBlockBounds(Token* first, bool backward) {
  boundsLeft = boundsTop = 100000;
  boundsBottom = boundsRight = -100000;
  columnLeft.fill(100000);
  columnTop.fill(100000);
  columnRight.fill(-100000);
  boundsRows = boundsMaxColumn = 0;
  if (!first)
    return;
  const bool inParagraph = first->inParagraph;
  const int paragraph = first->paragraph;
  bool counted = false;
  int lastRow = 0;
  for (Token* t = first; t; t = backward ? t->prev : t->next) {
    if (t->empty)
      continue;
    if (t->inParagraph != inParagraph || t->paragraph != paragraph)
      break;
    if (!counted || t->row != lastRow) {
      ++boundsRows;
      lastRow = t->row;
      counted = true;
    }
    boundsMaxColumn = std::max(boundsMaxColumn, t->column);
    boundsLeft = std::min(boundsLeft, t->left);
    boundsBottom = std::max(boundsBottom, t->bottom.Get());
    boundsRight = std::max(boundsRight, t->right);
    boundsTop = std::min(boundsTop, t->top.Get());
    // Columns outside the per-column arrays are left out of them.
    if (t->column >= 0 && static_cast<size_t>(t->column) < maxColumns) {
      const size_t c = static_cast<size_t>(t->column);
      columnLeft[c] = std::min(columnLeft[c], t->left);
      columnRight[c] = std::max(columnRight[c], t->right);
      columnTop[c] = std::min(columnTop[c], t->top.Get());
    }
  }
}

int Tokenizer::GetTableIndex(const std::shared_ptr<WRT::Page>& page, const Token* token, bool useLineY) {
  namespace D = TokenizerQueriesDetail;
  if (!page || !D::IsSelectedText(token) || !page->GetCSData())
    return -1;
  const size_t n = page->GetTablesNum();
  if (n == 0)
    return -1;
  const int y = useLineY ? token->lineY : D::ToInt(token->bottom);
  auto top = [&](size_t i) { return D::ToInt(page->GetTableRectRaw(i).y1); };
  for (size_t i = 0; i + 1 < n; ++i)
    if (!(i > 0 && top(i) >= y) && !(top(i + 1) < y))
      return static_cast<int>(i);
  return static_cast<int>(n - 1);
}

bool Tokenizer::IsTokenCutByLine(int x, const Token* token, const std::shared_ptr<WRT::Page>& page) const {
  if (!token || token->kind != Token::Text)
    return false;
  double s0 = 0, s1 = 0;
  TokenizerQueriesDetail::Span(*token, rotated, s0, s1, true);
  if (!(x > s0 && x < s1))
    return false;
  if (page && page->GetCSData()) {
    const PageRangePropsBase& props = page->GetCSData()->GetPageRangeProps();
    if (props.UseHeader && !(token->bottom > props.HeaderPos))
      return false;
    if (props.UseFooter && !(props.FooterPos > 0.2 * token->bottom + 0.8 * token->top))
      return false;
  }
  return !token->prev || token->prev->column != token->column || token->prev->row != token->row;
}

double Tokenizer::GetVLineHitToleranceExact(int length, int x1, int x2) const {
  const double k = length <= 30 ? 1.0 : 30.0 / length;
  return (static_cast<double>(x2) - x1) * k * Options.GetCustVLineHitTokenRate() * 0.01;
}

int Tokenizer::GetVLineHitTolerance(int length, int x1, int x2, int ratePercent) {
  const double k = length <= 30 ? 1.0 : 30.0 / length;
  return TokenizerQueriesDetail::ToInt((static_cast<double>(x2) - x1) * k * ratePercent * 0.01);
}

int Tokenizer::GetVLineHitTolerance(int length, int x1, int x2) const {
  return GetVLineHitTolerance(length, x1, x2, Options.GetCustVLineHitTokenRate());
}

bool Tokenizer::IsSplitByBoundary(const Token* token, int previous, int boundary) const {
  namespace D = TokenizerQueriesDetail;
  if (!token)
    return false;
  double a = 0, b = 0;
  D::Span(*token, rotated, a, b, false);
  const int s0 = D::ToInt(a), s1 = D::ToInt(b);
  if (boundary >= s1)
    return false;
  if (token->kind == Token::Text) {
    const TextToken& t = token->AsText();
    if (t.GetText().size() > 1 &&
        GetNumberType(t.GetText(), Options.GetTrailMinusesExcel(), 0, Options.GetEuropNumbers()) == 1)
      return s1 - boundary > t.fontSize;
  }
  const int64_t head = static_cast<int64_t>(boundary) - s0;
  return head < static_cast<int64_t>(s0) - previous && head < static_cast<int64_t>(s1) - boundary;
}

Token* Tokenizer::FindRightNeighbour(Token* from, const Token* reference) {
  if (!from || !reference)
    return nullptr;
  const double centre = (reference->bottom + reference->top) / 2.0;
  Token* best = nullptr;
  for (Token* t = from; t; t = t->next) {
    if (t == from || t == reference || !TokenizerQueriesDetail::IsSelectedText(t))
      continue;
    if (!(t->top <= centre && centre <= t->bottom) || t->left < reference->right - 1)
      continue;
    if (!best || t->left < best->left)
      best = t;
  }
  return best;
}

Token* Tokenizer::FindTokenInLineRange(Token* from, int low, int high) {
  for (Token* t = from; t; t = t->next)
    if (TokenizerQueriesDetail::IsSelectedText(t) && low < t->lineY && t->lineY <= high)
      return t;
  return nullptr;
}

int Tokenizer::CountMatchingColumns(const std::vector<int>& starts1, const std::vector<int>& ends1,
                                    const std::vector<int>& starts2, const std::vector<int>& ends2) {
  const size_t n1 = std::min(starts1.size(), ends1.size()), n2 = std::min(starts2.size(), ends2.size());
  auto low = [&](size_t k) { return k == 0 ? 0 : (ends1[k - 1] + starts1[k]) / 2; };
  int count = 0;
  size_t k = 0;
  for (size_t i = 0; i < n2 && k < n1; ++i) {
    const int mid = (starts2[i] + ends2[i]) / 2;
    while (k < n1 && mid > ends1[k])
      ++k;
    if (k == n1)
      break;
    if (mid < low(k))
      continue;
    if (i + 1 < n2) {
      const int next = (starts2[i + 1] + ends2[i + 1]) / 2;
      if (starts1[k] <= next && next <= ends1[k]) {
        // Two columns in one: neither counts.
        ++i;
        ++k;
        continue;
      }
    }
    ++count;
    ++k;
  }
  return count;
}

int Tokenizer::FloorToMultiple(int a, int b) { return a <= 0 ? 0 : a * (b / a); }

void Tokenizer::ShiftRowIndices(int& row, std::vector<TableSegment>& refs, std::vector<int>& values) {
  for (auto it = refs.begin(); it != refs.end();) {
    if (it->ColSet == row) {
      it = refs.erase(it);
      continue;
    }
    if (it->ColSet > row)
      --it->ColSet;
    ++it;
  }
  if (row >= 0 && static_cast<size_t>(row) < values.size())
    values.erase(values.begin() + row);
  row = -1;
}

void Tokenizer::TrackLineMaxima(Token* first) {
  topLines = {{-1, -1, -1}};
  for (Token* t = first; t; t = t->next)
    if (t->kind == Token::Text && t->lineY > topLines[0]) {
      topLines[2] = topLines[1];
      topLines[1] = topLines[0];
      topLines[0] = t->lineY;
    }
}

size_t Tokenizer::FindSecondNumber(const Token* token, bool europeanNumbers, size_t index) const {
  const size_t none = std::numeric_limits<size_t>::max();
  if (!token || token->kind != Token::Text)
    return none;
  const std::u16string& text = token->AsText().GetText();
  if (!(index > 0 && index + 1 < text.size()))
    return none;
  if (!(text[index + 1] == u' ' || Options.GetNumOfSpacesForGlyphGap() < 2))
    return none;
  if (!IsNumber(text.substr(0, index), false, 0, europeanNumbers))
    return none;
  size_t p = index + 1;
  while (p < text.size() && text[p] == u' ')
    ++p;
  if (p >= text.size())
    return none;
  return IsNumber(text.substr(p), false, 0, europeanNumbers) ? p : none;
}

void Tokenizer::ApplyUnderlines(Token* first) {
  namespace D = TokenizerQueriesDetail;
  usedHLines.clear();
  if (!first || hLines.empty())
    return;
  for (const GraphicLine& p : hLines) {
    if (p.zOrder < 0)
      continue;
    const double lo = std::min(p.from, p.to), hi = std::max(p.from, p.to);
    for (Token* token = first; token; token = token->next) {
      if (token->kind != Token::Text)
        continue;
      TextToken& t = token->AsText();
      const double fs = t.fontSize <= 2 || t.fontSize >= 100 ? 10 : t.fontSize;
      size_t a = 0, b = 0;
      const bool strike = Options.GetStrikeInRTF() && p.pos >= t.bottom - 0.8 * fs &&
                          p.pos <= t.bottom - 0.1 * fs && p.from > t.left - fs && p.to < t.right + fs;
      // A strike-out candidate is never also tried as an underline of the same token.
      const bool underline = !strike && p.pos >= t.bottom - 0.1 * fs && p.pos <= t.bottom + 0.35 * fs &&
                             p.from > t.left - 10 && p.to < t.right + 6;
      if (!(strike || underline) || !D::Covered(t, p.from, p.to, a, b))
        continue;
      std::shared_ptr<FontTracker> tracker = FontTrackers ? FontTrackers->Get(t.GetFontIDs()[a]) : nullptr;
      if (tracker && !D::ColoursMatch(p.color, tracker->GetColor()))
        break;
      // A line between two column lines with another line above it is a table border.
      const GraphicLine* left = nullptr;
      const GraphicLine* right = nullptr;
      for (const GraphicLine& v : vLines) {
        const double vlo = std::min(v.from, v.to), vhi = std::max(v.from, v.to);
        if (!(vlo <= p.pos && p.pos <= vhi) || !(vhi - vlo > 0.5 * fs))
          continue;
        if (v.pos < t.left + 1 && v.pos > lo - 1.5 && (!left || v.pos > left->pos))
          left = &v;
        if (v.pos > t.right - 1 && v.pos < hi + 1.5 && (!right || v.pos < right->pos))
          right = &v;
      }
      if (left && right) {
        const double l0 = std::min(left->from, left->to), l1 = std::max(left->from, left->to);
        const double r0 = std::min(right->from, right->to), r1 = std::max(right->from, right->to);
        for (const GraphicLine& o : hLines)
          if (&o != &p && o.pos >= l0 && o.pos <= l1 && o.pos >= r0 && o.pos <= r1 && p.pos - o.pos > 0.5 * fs)
            return;
      }
      for (size_t i = a; i <= b; ++i) {
        const FontID id = t.GetFontIDs()[i];
        if (!FontTrackers)
          break;
        try {
          t.SetFontID(i, strike ? FontTrackers->GetStrikeOutFontID(id) : FontTrackers->GetUnderlineFontID(id));
        } catch (const KOB::Errors&) {
          // A character without a registered font keeps its id.
        }
      }
      t.uniformFontID = 0;
      usedHLines.push_back({p.zOrder, -1, -1});
      if (!strike)
        for (const GraphicLine& e : extraHLines)
          if (std::fabs(e.pos - p.pos) < 2 && e.zOrder > 0 && e.zOrder != p.zOrder && e.from > p.from - 1 &&
              e.to < p.to + 1)
            usedHLines.push_back({e.zOrder, -1, -1});
      break;
    }
  }
}

bool Tokenizer::IsAllDigits(const Token* token) {
  if (!token || token->kind != Token::Text)
    return false;
  const std::u16string& text = token->AsText().GetText();
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

bool Tokenizer::IsAddressText(const Token* token) {
  if (!token || token->kind != Token::Text)
    return false;
  // Runs for many words of every table row: each word is compared in place,
  // folded to lower case, with only the street words of its own length.
  struct StreetWord {
    const char* text;
    size_t size;
  };
  static const StreetWord streetWords[] = {
      {"st", 2},      {"street", 6},  {"ave", 3},       {"av", 2},       {"avenue", 6},  {"blvd", 4},
      {"boulevard", 9}, {"rd", 2},    {"road", 4},      {"dr", 2},       {"drive", 5},   {"ln", 2},
      {"lane", 4},    {"ct", 2},      {"court", 5},     {"pl", 2},       {"place", 5},   {"plaza", 5},
      {"sq", 2},      {"square", 6},  {"way", 3},       {"pkwy", 4},     {"parkway", 7}, {"hwy", 3},
      {"highway", 7}, {"ter", 3},     {"terrace", 7},   {"cir", 3},      {"circle", 6},  {"lot", 3},
      {"suite", 5},   {"ste", 3},     {"apt", 3},       {"unit", 4},     {"north", 5},   {"south", 5},
      {"east", 4},    {"west", 4},    {"trail", 5},     {"trl", 3},      {"pike", 4},    {"alley", 5},
      {"row", 3},     {"crescent", 8}};
  static const size_t longest = 9;
  // The first letters the street words of each length start with: most
  // words of a row are passed by on their first letter.
  static const auto firstLetters = [] {
    std::array<uint32_t, longest + 1> masks{};
    for (const StreetWord& w : streetWords)
      masks[w.size] |= 1u << (w.text[0] - 'a');
    return masks;
  }();
  const std::u16string& text = token->AsText().GetText();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    while (i < n && (text[i] == u' ' || text[i] == u','))
      ++i;
    const size_t from = i;
    bool ascii = true;
    for (; i < n && text[i] != u' ' && text[i] != u','; ++i)
      if (text[i] >= 0x80)
        ascii = false;
    size_t size = i - from;
    if (size > 0 && text[from + size - 1] == u'.')
      --size;
    if (!ascii || size == 0 || size > longest)
      continue;
    const char16_t first = text[from];
    const char16_t lower = first >= u'A' && first <= u'Z' ? first - u'A' + u'a' : first;
    if (lower < u'a' || lower > u'z' || !((firstLetters[size] >> (lower - u'a')) & 1u))
      continue;
    char word[longest];
    for (size_t k = 0; k < size; ++k) {
      const char16_t c = text[from + k];
      word[k] = static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
    }
    for (const StreetWord& w : streetWords)
      if (w.size == size && std::memcmp(word, w.text, size) == 0)
        return true;
  }
  return false;
}

} // namespace WRT
} // namespace Brevanteclor
