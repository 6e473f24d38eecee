// The text regions of the layout XML document: paragraphs, tables and
// column paragraphs, and the block of each text token in them.
#include "engine/xml/PDF2XML.h"

#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/tokens/TokenRegions.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/document/MarkupText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace PDF2XMLRegionsDetail {

// Coordinates are written as whole points, truncated toward zero; values
// beyond any page are held at the 64-bit range instead of overflowing.
long long Whole(double v) {
  if (!(v == v))
    return 0;
  if (v >= 9.2e18)
    return 9200000000000000000LL;
  if (v <= -9.2e18)
    return -9200000000000000000LL;
  return static_cast<long long>(v);
}

std::string Spaces(unsigned n) { return std::string(std::min(n, 64u), ' '); }

struct Box {
  float left, top, right, bottom;
  Box(float start, float startTop) : left(start), top(startTop), right(0), bottom(0) {}
  void Add(const Token& t) {
    left = std::min(left, t.left);
    top = std::min(top, std::min(t.top.Get(), t.bottom.Get()));
    right = std::max(right, t.right);
    bottom = std::max(bottom, std::max(t.top.Get(), t.bottom.Get()));
  }
  std::string Attributes() const {
    return " left=\"" + std::to_string(Whole(left)) + "\" top=\"" + std::to_string(Whole(top)) + "\" right=\"" +
           std::to_string(Whole(right)) + "\" bottom=\"" + std::to_string(Whole(bottom)) + "\"";
  }
};

FontID FirstFont(const Token* t) {
  const FontIDs& ids = t->AsText().GetFontIDs();
  return ids.empty() ? 0 : ids.front();
}

// A text goes to UTF-8 strictly first: a lone surrogate has no UTF-8 form
// and fails with "KOB::wrongFormat". The escaping then leaves out the
// characters XML 1.0 cannot carry (controls other than tab and line ends):
// written as they stand they would make a document no XML reader accepts.
std::string Escaped(const std::u16string& text) {
  KOB::U8StringSys bytes;
  KOB::U16ToU8Sys(text, bytes);
  return MarkupText::XML(text);
}

// The block's markup as UTF-8: box, escaped text, then the words. A word
// ends at the first blank after a non-blank (the blank belongs to no word);
// a blank after a blank starts the next word; the last word ends at the
// token's right edge.
std::string Block(const Token& token) {
  const TextToken& text = token.AsText();
  const std::u16string& s = text.GetText();
  const XPoses& xs = text.GetXPoses();
  auto x = [&](size_t i) -> double { return i < xs.size() ? xs[i] : token.right; };
  std::string out = "<block >\n<blockvalue left=\"" + std::to_string(Whole(token.left)) + "\" top=\"" +
                    std::to_string(Whole(token.top)) + "\" right=\"" + std::to_string(Whole(token.right)) +
                    "\" bottom=\"" + std::to_string(Whole(token.bottom)) + "\">" + Escaped(s) +
                    "</blockvalue>";
  auto word = [&](size_t from, size_t to, double left, double right) {
    out += "<word left=\"" + std::to_string(Whole(left)) + "\" right=\"" + std::to_string(Whole(right)) + "\">" +
           Escaped(s.substr(from, to - from)) + "</word>";
  };
  bool open = false;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!open) {
      start = i;
      open = true;
    }
    if (i + 1 == s.size()) {
      word(start, i + 1, x(start), token.right);
      break;
    }
    if (s[i] == u' ' && (i == 0 || s[i - 1] != u' ')) {
      word(start, i, x(start), x(i));
      open = false;
    }
  }
  out += "</block>\n";
  return out;
}

// The markup is UTF-8 whatever the process's locale: widened by the
// process's LC_CTYPE, a "C" locale would refuse every non-ASCII letter.
std::wstring Wide(const std::string& utf8) {
  std::wstring out;
  KOB::U8SysToWStr(utf8, out);
  return out;
}

} // namespace PDF2XMLRegionsDetail

void PDF2XML::WriteTextInfoToStream(FontID, unsigned, const Token* token) {
  if (!token)
    WRT_THROW(wrongParam);
  GetOutputStream() << PDF2XMLRegionsDetail::Block(*token);
}

void PDF2XML::WriteTextInfoToString(FontID, std::wstring&, std::wstring& out, unsigned, const Token* token) {
  if (!token)
    WRT_THROW(wrongParam);
  out += PDF2XMLRegionsDetail::Wide(PDF2XMLRegionsDetail::Block(*token));
}

void PDF2XML::WriteMultiFontTextToStream(const Token* token, FontID& current, unsigned indent) {
  if (!token)
    WRT_THROW(wrongParam);
  const FontIDs& ids = token->AsText().GetFontIDs();
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0 && ids[i] == ids[i - 1])
      continue;
    if (ids[i] != current) {
      WriteTextInfoToStream(current, indent, token);
      current = ids[i];
    }
  }
}

void PDF2XML::WriteMultiFontTextToString(const Token* token, FontID& current, std::wstring& text, std::wstring& out,
                                         unsigned indent) {
  namespace D = PDF2XMLRegionsDetail;
  if (!token)
    WRT_THROW(wrongParam);
  const std::u16string& s = token->AsText().GetText();
  const FontIDs& ids = token->AsText().GetFontIDs();
  std::wstring fonts;
  for (size_t i = 0; i < ids.size() && i < s.size();) {
    size_t end = i + 1;
    while (end < ids.size() && end < s.size() && ids[end] == ids[i])
      ++end;
    if (ids[i] != current) {
      WriteTextInfoToString(current, fonts, out, indent, token);
      current = ids[i];
    }
    text += D::Wide(D::Escaped(s.substr(i, end - i)));
    i = end;
  }
}

void PDF2XML::ProcessParagraph(Token*& current) {
  namespace D = PDF2XMLRegionsDetail;
  if (!current)
    WRT_THROW(wrongParam);
  std::vector<Token*> tokens;
  if (!TokenRegions::Gather(current, tokens))
    return;
  std::ostream& out = GetOutputStream();
  D::Box box(99999, 99999);
  for (const Token* t : tokens)
    box.Add(*t);
  out << "      <para" << box.Attributes() << " indent=\"" << D::Whole(tokens.front()->left - box.left) << "\">\n";
  FontID font = 0;
  for (const Token* t : tokens) {
    WriteTextInfoToStream(font, 8, t);
    font = D::FirstFont(t);
  }
  out << "      </para>\n";
}

void PDF2XML::ProcessTable(Token*& current) {
  namespace D = PDF2XMLRegionsDetail;
  if (!current)
    WRT_THROW(wrongParam);
  std::vector<Token*> tokens;
  if (!TokenRegions::Gather(current, tokens))
    return;
  D::Box box(99999, 99999);
  long long rows = 0;
  int columns = 0, previous = -1;
  for (const Token* t : tokens) {
    box.Add(*t);
    if (t->row != previous)
      ++rows;
    previous = t->row;
    columns = std::max(columns, t->column);
  }
  std::ostream& out = GetOutputStream();
  out << "      <table" << box.Attributes() << ">\n        <tgroup rows=\"" << rows << "\" cols=\"" << columns
      << "\">\n          <tbody>\n";
  long long r = 0;
  previous = -1;
  FontID font = 0;
  for (const Token* t : tokens) {
    if (t->row != previous) {
      if (r > 0)
        out << "            </row>\n";
      ++r;
      out << "            <row rownum=\"" << r << "\">\n";
    }
    previous = t->row;
    out << "            <entry rownum=\"" << r << "\" colnum=\"" << t->column << "\" left=\"" << D::Whole(t->left)
        << "\" top=\"" << D::Whole(t->top) << "\" right=\"" << D::Whole(t->right) << "\" bottom=\""
        << D::Whole(t->bottom) << "\">\n";
    WriteTextInfoToStream(font, 12, t);
    font = D::FirstFont(t);
    out << "            </entry>\n";
  }
  out << "            </row>\n          </tbody>\n        </tgroup>      </table>\n";
}

void PDF2XML::ProcessColumnParagraph(Token*& current, const std::shared_ptr<Tokenizer>& tokenizer) {
  namespace D = PDF2XMLRegionsDetail;
  if (!current || !tokenizer)
    WRT_THROW(wrongParam);
  // The caller measured the region from current (Tokenizer::CalcLineSpacing).
  const int columns = tokenizer->regionExtent.maxColumn;
  std::vector<Token*> tokens;
  if (!TokenRegions::Gather(current, tokens))
    return;
  D::Box box(99999, 99999);
  for (const Token* t : tokens)
    box.Add(*t);
  const std::vector<std::pair<int, int>> groups = TokenRegions::ColumnGroups(tokens, columns);
  auto inGroup = [](const Token* t, const std::pair<int, int>& g) { return TokenRegions::InGroup(*t, g); };
  long long filled = 0;
  for (const auto& g : groups)
    if (std::any_of(tokens.begin(), tokens.end(), [&](const Token* t) { return inGroup(t, g); }))
      ++filled;
  std::ostream& out = GetOutputStream();
  out << "      <begincolumn cols=\"" << groups.size() << "\" paras=\"" << filled << "\"" << box.Attributes()
      << ">\n";
  long long n = 0;
  for (size_t k = 0; k < groups.size(); ++k) {
    BreakColumnParagraphs(tokens.front(), groups[k].first);
    const float start = k == 0 ? 99999.0f : 10000.0f;
    D::Box g(start, start);
    const Token* firstOfGroup = nullptr;
    for (const Token* t : tokens)
      if (inGroup(t, groups[k])) {
        g.Add(*t);
        if (!firstOfGroup)
          firstOfGroup = t;
      }
    if (!firstOfGroup)
      continue;
    ++n;
    out << "        <para columnnum=\"" << k + 1 << "\" paranum=\"" << n << "\"" << g.Attributes() << " indent=\""
        << D::Whole(firstOfGroup->left - g.left) << "\">\n";
    FontID font = 0;
    for (const Token* t : tokens)
      if (inGroup(t, groups[k])) {
        WriteTextInfoToStream(font, 10, t);
        font = D::FirstFont(t);
      }
    out << "        </para>\n";
  }
  out << "      </begincolumn>\n";
}

void PDF2XML::BreakColumnParagraphs(Token* first, int column) {
  if (!first)
    WRT_THROW(wrongParam);
  TokenRegions::BreakColumnParagraphs(first, column);
}

} // namespace WRT
} // namespace Brevanteclor
