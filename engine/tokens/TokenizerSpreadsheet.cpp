// Reshaping a page's tokens so that one token holds one spreadsheet cell
// value: splits at wide blanks and before currency signs, joins of bullets
// and pieces, number normalisation, and the row bands of tables.
#include "engine/tokens/Tokenizer.h"
#include "engine/tokens/TokenizerPassHelpers.h"

#include "engine/NumberRecognition.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerSpreadsheetDetail {

using namespace TokenizerPassHelpers;

// A substring match on the tracker's name; without trackers, or without one for the id, the answer
// is false.
bool IsCourier(FontTrackers* trackers, FontID id) {
  std::shared_ptr<FontTracker> tracker = trackers ? trackers->Get(id) : nullptr;
  return tracker && tracker->GetName().find(L"Courier") != std::wstring::npos;
}

// The longest run of blanks inside the text, and whether it ends with exactly three.
void BlankRuns(const std::u16string& text, size_t& longest, bool& endsWithThree) {
  longest = 0;
  size_t run = 0;
  for (char16_t c : text) {
    run = c == u' ' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  endsWithThree = run == 3;
}

// Index of the '$' that stands between a blank and a digit, two or more
// characters from each end; npos when the text has no such sign.
size_t CurrencyCandidate(const std::u16string& text) {
  // Just the first '$' is tested. In "ab $12" p is 3 and the size 6, so p + 3 still fits; "ab $1"
  // is too short.
  const size_t p = text.find(u'$');
  if (p == std::u16string::npos || p < 2 || p + 3 > text.size())
    return std::u16string::npos;
  if (text[p - 1] != u' ' || !(text[p + 1] >= u'0' && text[p + 1] <= u'9'))
    return std::u16string::npos;
  return p;
}

} // namespace TokenizerSpreadsheetDetail

// The column is the number of leading column lines left of the token's left edge plus the hit
// tolerance, compared in tenths of a point. With lines at 50, 150 and 250, a left of 160 and a
// tolerance of 0, 500 and 1500 lie below 1600, which gives 2. The last line is not compared, and a
// token left of the first line keeps its own column.
int Tokenizer::GetColumnInSection(const Token* token, int table) const {
  namespace D = TokenizerSpreadsheetDetail;
  if (!token)
    return -1;
  int column = token->column;
  const std::vector<VertLine>* lines = D::TableColumnLines(Page, table);
  if (!lines)
    return column;
  const int length = token->kind == Token::Text ? static_cast<int>(token->AsText().GetText().size()) : 0;
  const int x1 = D::ToInt(10.0 * token->left), x2 = D::ToInt(10.0 * token->right);
  const double x = static_cast<double>(x1) + GetVLineHitTolerance(length, x1, x2);
  for (size_t i = 1; i < lines->size(); ++i) {
    if (!((*lines)[i - 1].GetX1() * 10 < x))
      break;
    column = static_cast<int>(i);
  }
  return column;
}

// Needs both options on. The tokens stay in the list and lose their selection, so the passes that
// test for selected text skip them.
void Tokenizer::DeselectRepeatedChars(bool forSpreadsheet) {
  if (!Options.GetEliminateRepeatedChars() || !Options.GetEliminateRepeatedForExcelOnly())
    return;
  for (Token* t = tokens; t; t = t->next)
    if (forSpreadsheet ? t->repeatedCharKind > 1 : t->repeatedCharKind != 0)
      t->selected = false;
}

// Cuts a token at its first wide run of blanks. IsXInsideToken does the cutting and links the rest
// as the token's next, so the loop comes to the rest afterwards and can cut it again at a later
// run.
bool Tokenizer::SplitAtSpaceRuns(Token* first, bool twoSpaces) {
  namespace D = TokenizerSpreadsheetDetail;
  WRT::FontTrackers* trackers = FontTrackers.get();
  bool any = false;
  for (Token* token = first; token; token = token->next) {
    if (!D::IsSelectedText(token) || token->AsText().GetText().size() <= 5)
      continue;
    const TextToken& t = token->AsText();
    const std::u16string& text = t.GetText();
    size_t run = 0;
    size_t split = 0, firstBlank = 0;
    for (size_t i = 1; i < text.size(); ++i) {
      if (text[i] == u' ') {
        ++run;
        continue;
      }
      const size_t j = run;
      run = 0;
      if (j < 2)
        continue;
      bool counts = j >= 3;
      // Two blanks after a comma or period are ordinary sentence spacing: in "abc,  de" the run
      // ends at i = 6 and text[3] is the comma, so the search goes on to the next run.
      if (j == 2)
        counts = (twoSpaces || D::IsCourier(trackers, t.GetFontIDs()[i])) &&
                 !(i >= 3 && (text[i - 3] == u',' || text[i - 3] == u'.'));
      if (counts) {
        split = i;
        firstBlank = i - j;
        break;
      }
    }
    if (split == 0)
      continue;
    // In template mode the page table's column lines decide.
    const std::vector<VertLine>* lines =
        DrawParams.templateColumns ? D::TableColumnLines(Page, GetTableIndex(Page, token, false)) : nullptr;
    if (lines) {
      // The window reaches half a font size beyond the blanks on both sides: blanks from 100 to
      // 120 at size 10 accept a line from 95 to 125. The table's first and last lines are left
      // out, so a table of two lines splits nothing here.
      const double s = t.GetXPoses()[firstBlank] - 0.5 * t.fontSize, c = t.GetXPoses()[split] + 0.5 * t.fontSize;
      bool stands = false;
      for (size_t k = 1; k + 1 < lines->size(); ++k)
        if ((*lines)[k].GetX1() >= s && (*lines)[k].GetX1() <= c)
          stands = true;
      if (stands && IsXInsideToken(token, false, t.GetXPoses()[split]))
        any = true;
      continue;
    }
    // A long aligned token without such a run says the blanks are part of the text.
    for (Token* o = first; o; o = o->next) {
      if (o == token || !D::IsSelectedText(o) || o->AsText().GetText().size() <= 6)
        continue;
      if (std::fabs(o->left - t.left) > 5 || std::fabs(o->right - t.right) > 5 ||
          std::fabs(o->bottom - t.bottom) > 3 * t.fontSize)
        continue;
      size_t longest = 0;
      bool endsWithThree = false;
      D::BlankRuns(o->AsText().GetText(), longest, endsWithThree);
      if (!(longest > 3 || (endsWithThree && D::IsCourier(trackers, t.GetFontIDs()[split]))))
        split = 0;
      // The first aligned token settles the matter. When none is aligned, the split stands.
      break;
    }
    // The first part keeps the right edge IsXInsideToken gives it, past its
    // last glyph: pulled back to that glyph's x the token no longer covers
    // the glyph, and the later table passes lose characters.
    if (split != 0 && IsXInsideToken(token, false, t.GetXPoses()[split]))
      any = true;
  }
  return any;
}

// Works in two passes: the x positions of candidate signs are grouped into clusters, then tokens
// are cut at signs close to a cluster with enough members. A cluster keeps the x of its first
// sign, so at size 10 signs at 300, 304 and 309 form one cluster and a sign at 311 opens another.
void Tokenizer::SplitBeforeCurrency(Token* first, bool) {
  namespace D = TokenizerSpreadsheetDetail;
  struct Cluster {
    double x;
    double size;
    unsigned count;
  };
  std::vector<Cluster> clusters;
  for (Token* t = first; t; t = t->next) {
    if (t->kind != Token::Text || t->AsText().GetText().size() < 5)
      continue;
    const size_t p = D::CurrencyCandidate(t->AsText().GetText());
    if (p == std::u16string::npos)
      continue;
    const double x = t->AsText().GetXPoses()[p];
    auto it = std::find_if(clusters.begin(), clusters.end(),
                           [&](const Cluster& c) { return std::fabs(c.x - x) < t->AsText().fontSize; });
    if (it != clusters.end())
      ++it->count;
    else
      clusters.push_back({x, t->AsText().fontSize, 1});
  }
  // A setting of 0 counts as 1, so a single sign is then enough.
  const unsigned needed = std::max(1u, Options.GetNumOfRowsForGlyphGap());
  for (const Cluster& c : clusters) {
    if (c.count < needed)
      continue;
    for (Token* t = first; t; t = t->next) {
      if (t->kind != Token::Text || t->AsText().GetText().size() <= 4)
        continue;
      const size_t p = D::CurrencyCandidate(t->AsText().GetText());
      if (p == std::u16string::npos)
        continue;
      const float x = t->AsText().GetXPoses()[p];
      // The larger of the two font sizes is the tolerance, so this match can reach further than
      // the grouping above did.
      if (std::fabs(c.x - x) < std::max(c.size, t->AsText().fontSize))
        IsXInsideToken(t, true, x);
    }
  }
}

// Pulls a token's right edge to 0.1 before the next selected token of its row when the two touch
// or overlap: a right of 205 before a left of 200 becomes 199.9. Lefts no more than 1.5 apart are
// passed over, which keeps the clipped token's width positive. Tokens must come in reading order,
// since each is compared with its predecessor alone.
void Tokenizer::ClipOverlappingRights(Token* first) {
  namespace D = TokenizerSpreadsheetDetail;
  Token* q = nullptr;
  for (Token* p = first; p; p = p->next) {
    if (!D::IsSelectedText(p))
      continue;
    if (q && q->row == p->row && q->right >= p->left - 0.1f && p->left > q->left + 1.5f)
      q->right = p->left - 0.1f;
    q = p;
  }
}

// A token whose row falls behind the one before it moves one past that row, so rows 3, 5, 4 become
// 3, 5, 6. The comparison uses rows already changed here, and rows of 0 or below take no part.
void Tokenizer::MakeRowsMonotonic(Token* first) {
  namespace D = TokenizerSpreadsheetDetail;
  int previous = 0;
  for (Token* t = first; t; t = t->next) {
    if (!D::IsSelectedText(t) || t->row <= 0)
      continue;
    if (t->row < previous)
      t->row = previous + 1;
    previous = t->row;
  }
}

// JoinCloseTokens measures line widths against these bounds, so they must be current before it
// runs. Without selected text the earlier values stay.
void Tokenizer::CalcTextExtent() {
  namespace D = TokenizerSpreadsheetDetail;
  bool any = false;
  for (Token* t = sequentialTokens; t; t = t->next) {
    if (!D::IsSelectedText(t))
      continue;
    boundsLeft = any ? std::min(boundsLeft, t->left) : t->left;
    boundsRight = any ? std::max(boundsRight, t->right) : t->right;
    any = true;
  }
}

// Looks for a second line with a gap in the same place, each edge within half a font size. At size
// 10, a gap from 100 to 130 is confirmed by edges at 96 and 134. Pairs on lineY itself are skipped
// so that a line cannot confirm its own gap.
bool Tokenizer::HasGapAt(Token* first, int lineY, float gapStart, float gapEnd) const {
  namespace D = TokenizerSpreadsheetDetail;
  for (Token* t = first; t && t->next; t = t->next) {
    Token* u = t->next;
    if (!D::IsSelectedText(t) || !D::IsSelectedText(u) || t->row <= 0 || u->row != t->row || t->lineY == lineY)
      continue;
    if (t->AsText().GetText().size() <= 1 || u->AsText().GetText().size() <= 1)
      continue;
    const double half = 0.5 * t->AsText().fontSize;
    if (std::fabs(t->right - gapStart) <= half && std::fabs(u->left - gapEnd) <= half)
      return true;
  }
  return false;
}

// Joins the last two pieces of a row when the row reads as a full line of running text: together
// they span over 90 percent of the text extent, and the token before them is as wide, in an
// earlier row and less than 1.5 font sizes above. For an extent of 50 to 550 the width must exceed
// 450. Numbers are never joined, so isNumber has to be set beforehand.
void Tokenizer::JoinCloseTokens(Token* first) {
  namespace D = TokenizerSpreadsheetDetail;
  auto plainText = [](const Token* t) { return D::IsSelectedText(t) && !t->AsText().isNumber; };
  for (Token* t = first; t; t = t->next) {
    const bool qualifies = t->endedAtGap && plainText(t);
    // The flag is read before it is set, so a token that was not flagged in this run becomes a
    // candidate in the next.
    t->endedAtGap = true;
    if (!qualifies)
      continue;
    Token* n = t->next;
    if (!plainText(n) || n->row != t->row || !n->next || n->next->row <= n->row)
      continue;
    const double fs = t->AsText().fontSize;
    if (!(n->left - t->right < D::ToInt(fs)))
      continue;
    const double w = 0.9 * (static_cast<double>(boundsRight) - boundsLeft);
    const Token* p = t->prev;
    if (!(w < n->right - t->left) || !p || p->row >= t->row || !(D::ToInt(1.5 * fs) > t->lineY - p->lineY) ||
        !(w < p->right - p->left))
      continue;
    if (!MergeTokens(t, n, false, -1))
      continue;
    // MergeTokens leaves the links to its caller; n is taken out of the chain before ForgetToken
    // receives it.
    t->next = n->next;
    if (n->next)
      n->next->prev = t;
    ForgetToken(n, t);
  }
}

// Joins a lone bullet character to the text right after it on the same line. The text must start
// right of the bullet's left edge and less than 1.5 font sizes past its right edge, under 18 at
// size 12.
void Tokenizer::JoinBullets(Token* first) {
  Token* b = first;
  while (b && b->next) {
    Token* f = b->next;
    const bool candidate = b->kind == Token::Text && f->kind == Token::Text && !b->empty && !f->empty &&
                           b->IsUpright() && f->IsUpright() && b->AsText().GetText().size() == 1 &&
                           (b->AsText().GetText()[0] == 0x25A0 || b->AsText().GetText()[0] == 0x2022) &&
                           f->AsText().GetText().size() > 1;
    if (!candidate) {
      b = f;
      continue;
    }
    TextToken& bullet = b->AsText();
    TextToken& follower = f->AsText();
    // The baselines may differ; a follower lying wholly within the bullet's height is on its line
    // too.
    const bool sameLine =
        bullet.lineY == follower.lineY || (follower.top >= bullet.top && follower.bottom <= bullet.bottom);
    if (!sameLine || follower.left <= bullet.left || follower.left - bullet.right >= 1.5 * follower.fontSize) {
      b = f;
      continue;
    }
    // The bullet takes the follower's line, bottom, row and size ahead of the merge, and keeps
    // them even when MergeTokens refuses.
    bullet.lineY = follower.lineY;
    bullet.SetBottom(follower.bottom);
    bullet.row = follower.row;
    bullet.fontSize = follower.fontSize;
    if (!MergeTokens(b, f, false, -1)) {
      b = f;
      continue;
    }
    UnlinkFromChain(f);
    ForgetToken(f, b);
    b = b->next;
  }
}

// Brings a trailing sign into the form of a plain cell value. With S for a sign of currency type 1
// to 4, "12 S" becomes "S12", "(12)S" becomes "S(12)", and "12 %" becomes "12%". The rest of the
// text must be a number, otherwise nothing changes.
void Tokenizer::NormalizeNumberTokens(Token* first) {
  namespace D = TokenizerSpreadsheetDetail;
  const bool europ = Options.GetEuropNumbers();
  for (Token* token = first; token; token = token->next) {
    if (!D::IsSelectedText(token))
      continue;
    TextToken& t = token->AsText();
    const std::u16string& text = t.GetText();
    const size_t n = text.size();
    // This also covers empty text, so back() and the index n - 2 below are valid.
    if (n < 3)
      continue;
    const int k = GetCurrencyType(text.back());
    const bool currency = k >= 1 && k <= 4;
    if ((currency || text.back() == u'%') && text[n - 2] == u' ' && IsNumber(text.substr(0, n - 2), false, 0, europ)) {
      t.RemoveChar(n - 2);
      if (currency)
        t.MoveLastCharToFront();
    } else if (n >= 4 && currency && text[0] == u'(' && text[n - 2] == u')' &&
               IsNumber(text.substr(1, n - 3), false, 0, europ)) {
      t.MoveLastCharToFront();
    }
  }
}

void Tokenizer::MarkNumbers(Token* first) {
  for (Token* t = first; t; t = t->next)
    if (t->kind == Token::Text)
      t->AsText().isNumber = IsNumber(t->AsText().GetText(), true, 0, Options.GetEuropNumbers());
}

// Walks the table rows and the reading chain together, so both must run from top to bottom. Each
// row's Bottom moves a little into the space before the next text row, and no row starts above the
// Bottom of the one before it.
void Tokenizer::AdjustTableRowBounds() {
  namespace D = TokenizerSpreadsheetDetail;
  Token* cursor = sequentialTokens;
  Token* p = nullptr;
  for (size_t k = 0; k < tableRows.size(); ++k) {
    ColumnRow& row = tableRows[k];
    row.Top = std::max(row.Top, k == 0 ? 0 : tableRows[k - 1].Bottom);
    for (; cursor; cursor = cursor->next) {
      if (!D::IsSelectedText(cursor))
        continue;
      Token* t = cursor;
      if (p && t->row > p->row && t->lineY > row.Bottom && row.Bottom >= p->lineY) {
        const int m = D::ToInt(t->top + 0.13 * (t->bottom - t->top));
        // With p's line at 700, Bottom at 702 and t from 710 to 720, m is 711, the midpoint 705
        // and e 3. Bottom becomes 705 and the next Top 708. Bottom moves by 1 to 3, even when e is
        // zero or negative.
        const int e = static_cast<int>((static_cast<int64_t>(p->lineY) + m) / 2) - row.Bottom;
        row.Bottom += e > 3 ? 3 : (e <= 0 ? 1 : e);
        if (k + 1 < tableRows.size())
          tableRows[k + 1].Top = std::max(m - std::max(std::min(e, 3), 0), row.Bottom);
        // The cursor stays on t and p on the token before it, so the next table row starts from
        // the same pair.
        break;
      }
      p = t;
    }
  }
}

// Steps to the next column and gives the range of its cell; start with column -1. Inner bounds lie
// midway between neighbouring columns, and the outer ones reach one LineHeight further. Lefts 100
// and 300, Rights 200 and 400 and a LineHeight of 120 give -20 to 250, then 250 to 520. After the
// last column, or for an empty set, it returns false and leaves low and high alone.
bool Tokenizer::NextColumnBounds(int& column, int& low, int& high, const ColumnData& set) {
  const int n = static_cast<int>(std::min(set.Lefts.size(), set.Rights.size()));
  if (column < -1)
    column = -1;
  if (column + 1 >= n)
    return false;
  ++column;
  const size_t c = static_cast<size_t>(column);
  low = column == 0 ? set.Lefts[0] - set.LineHeight : (set.Rights[c - 1] + set.Lefts[c]) / 2;
  high = column == n - 1 ? set.Rights[c] + set.LineHeight : (set.Rights[c] + set.Lefts[c + 1]) / 2;
  return true;
}

} // namespace WRT
} // namespace Brevanteclor
