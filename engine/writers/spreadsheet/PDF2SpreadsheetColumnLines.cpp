// Column lines of template tables placed from the columns a forecast found,
// skipped columns over the empty margins of a table, and the token clean-up
// that keeps leader dots and glued punctuation out of the cells.
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include "engine/Geometry.h"
#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/templates/VertLine.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace PDF2SpreadsheetColumnLinesDetail {

VertLine Padding(double x) { return VertLine(x, VertLine::skipped, L"", L""); }

// Whether the token's text is one character of the number punctuation.
bool IsLonePunctuation(const TextToken& t) { return t.GetText().size() == 1 && IsNumberPunctuation(t.GetText()[0]); }

} // namespace PDF2SpreadsheetColumnLinesDetail

int32_t PDF2Spreadsheet::CalcColumnSeparators(const std::vector<float>& a, const std::vector<float>& b, int n,
                                              const std::vector<float>& c, const std::vector<float>& d, int m,
                                              int32_t firstRow, int32_t lastRow, Token* first, Section* section,
                                              bool returnOnly) {
  if (n < 0 || m < 0 || a.size() < static_cast<size_t>(n) || b.size() < static_cast<size_t>(n) ||
      c.size() < static_cast<size_t>(m) || d.size() < static_cast<size_t>(m))
    WRT_THROW(wrongParam);
  std::vector<VertLine>* lines = nullptr;
  if (!returnOnly && section && section->GetTS()) {
    lines = &section->GetTS()->GetCols();
    lines->assign(static_cast<size_t>(n), VertLine());
  }
  // The moves of all lines are counted: the gaps of one page add up to less
  // than its width (at most 14,400 points); far-off tokens of a hostile page
  // must not walk the list for ever.
  int moves = 0;
  for (int k = 1; k < n; ++k) {
    const float g = b[static_cast<size_t>(k) - 1], h = a[static_cast<size_t>(k)];
    int32_t s = TruncToInt32(g + h) / 2;
    int j = 0;
    while (j + 1 < m && !(d[static_cast<size_t>(j)] <= g + 1 && c[static_cast<size_t>(j) + 1] >= h - 1))
      ++j;
    if (j + 1 < m && s > d[static_cast<size_t>(j)]) {
      const float limit = std::min(h, c[static_cast<size_t>(j) + 1]) - 1;
      // A separator inside words moves right while the blanks on the right
      // are much nearer than those on the left; it never passes the gap.
      int previous = -1;
      for (; s < limit && first && moves < 14400; ++moves) {
        int crossing = 0;
        double nearestLeft = std::numeric_limits<double>::max(), nearestRight = std::numeric_limits<double>::max();
        for (const Token* t = first; t; t = t->next) {
          if (t->GetKind() != Token::Text || !t->selected || t->spanning || t->row < firstRow || t->row > lastRow)
            continue;
          if (!(t->left < s && s < t->right))
            continue;
          ++crossing;
          const TextToken& text = t->AsText();
          nearestLeft = std::min(nearestLeft, text.GetDistanceToBlank(-1, s));
          nearestRight = std::min(nearestRight, text.GetDistanceToBlank(1, s));
        }
        if (previous >= 0 && crossing > previous)
          break;
        if (crossing == 0 || nearestLeft - 5 <= nearestRight)
          break;
        ++s;
        previous = crossing;
      }
    }
    if (m_currentTokenizer && m_currentTokenizer->vLines.size() > 2)
      FindVerticalLineBetween(s, g, h);
    if (returnOnly)
      return s;
    if (lines)
      (*lines)[static_cast<size_t>(k)].SetX1(s);
  }
  return 0;
}

void PDF2Spreadsheet::CalcOrAddPaddingColumns(size_t t, bool givenEdges, double left, double right) const {
  namespace D = PDF2SpreadsheetColumnLinesDetail;
  if (!m_currentPage || !m_currentPage->GetCSData())
    WRT_THROW(operationNotAvailable);
  const auto& tables = m_currentPage->GetCSData()->GetTables();
  if (t >= tables.size() || !tables[t] || !tables[t]->GetTS())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(t));
  std::vector<VertLine>& lines = tables[t]->GetTS()->GetCols();
  const PageRange range = m_currentPage->GetPageRange();
  const bool emptyRange = range.first > range.last;
  const double W = emptyRange ? 0 : m_currentPage->GetWidth();
  if (givenEdges) {
    if (left != 0) {
      if (!lines.empty())
        lines.front().SetX1(left);
      lines.insert(lines.begin(), D::Padding(0));
    }
    if (right != W)
      lines.push_back(D::Padding(right));
    return;
  }
  double L = std::numeric_limits<double>::max(), R = std::numeric_limits<double>::lowest();
  bool found = false;
  if (!emptyRange && m_currentTokenizer) {
    const double T1 = std::trunc(m_currentPage->GetTableY1(t)), T2 = std::trunc(m_currentPage->GetTableY2(t));
    const Token* head =
        m_currentTokenizer->sequentialTokens ? m_currentTokenizer->sequentialTokens : m_currentTokenizer->tokens;
    for (const Token* k = head; k; k = k->next) {
      if (k->GetKind() != Token::Text || !k->selected || k->empty)
        continue;
      const double low = std::max(k->top, k->bottom), high = std::min(k->top, k->bottom);
      if (!((T1 < low && low <= T2) || (T1 <= high && high < T2)))
        continue;
      found = true;
      L = std::min(L, static_cast<double>(std::min(k->left, k->right)));
      R = std::max(R, static_cast<double>(std::max(k->left, k->right)));
    }
  }
  if (!found) {
    L = 0;
    R = W;
  }
  if (L > 0) {
    const double a = std::floor(std::ceil(L) - 2);
    if (a > 0) {
      if (!lines.empty())
        lines.front().SetX1(a);
      lines.insert(lines.begin(), D::Padding(0));
    }
  }
  const double d = std::ceil(std::min(R + 2, W));
  if (W > std::floor(R + 2)) {
    if (lines.empty())
      WRT_THROW(inconsistency, static_cast<unsigned long long>(t));
    if (d > lines.back().GetX1())
      lines.push_back(D::Padding(d));
  }
}

void PDF2Spreadsheet::RemoveLeaderDots(Token* first) {
  for (Token* t = first; t; t = t->next) {
    if (t->GetKind() != Token::Text || !t->selected)
      continue;
    TextToken& text = t->AsText();
    const std::u16string& s = text.GetText();
    if (!t->followsLeader && !(s.size() > 1 && s[0] == u'.' && s[1] == u'.'))
      continue;
    if (std::all_of(s.begin(), s.end(), [](char16_t ch) { return ch == u'.'; }))
      continue;
    while (!text.GetText().empty() && text.GetText().front() == u'.')
      text.RemoveCharFront();
  }
}

void PDF2Spreadsheet::DropGluedPunctuation(Token* first) {
  namespace D = PDF2SpreadsheetColumnLinesDetail;
  for (Token* t = first; t; t = t->next) {
    const Token* next = t->next;
    if (t->GetKind() != Token::Text || !next || next->row != t->row || !(next->left - t->right < 1))
      continue;
    if (D::IsLonePunctuation(t->AsText()))
      t->selected = false;
  }
}

bool PDF2Spreadsheet::HasTextInBand(const Token* first, int32_t a, int32_t b) {
  namespace D = PDF2SpreadsheetColumnLinesDetail;
  for (const Token* t = first; t; t = t->next) {
    if (t->GetKind() != Token::Text || !t->selected || t->row <= 0)
      continue;
    if (b >= 0 && !IsInRange((static_cast<double>(t->top) + t->bottom) * 0.5, static_cast<double>(a),
                             static_cast<double>(b)))
      continue;
    const TextToken& text = t->AsText();
    if (text.GetText().size() > 1 || (text.GetText().size() == 1 && !D::IsLonePunctuation(text)))
      return true;
  }
  return false;
}

void PDF2Spreadsheet::FindVerticalLineBetween(int32_t& x, float from, float to) const {
  if (!m_currentTokenizer)
    return;
  bool found = false;
  double candidate = -1;
  for (const GraphicLine& line : m_currentTokenizer->vLines) {
    if (!(from <= line.pos && line.pos <= to) || !(std::fabs(line.to - line.from) > 200))
      continue;
    if (found && !(std::fabs(line.pos - candidate) < 2))
      return;
    candidate = line.pos;
    found = true;
  }
  if (found)
    x = TruncToInt32(candidate);
}

} // namespace WRT
} // namespace Brevanteclor
