#include "engine/writers/document/RightToLeftOrder.h"

#include "engine/TextUtilities.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace {

bool IsLeftToRightStrong(char16_t c) {
  if (IsRightToLeftUnit(c))
    return false;
  if (c >= u'0' && c <= u'9')
    return true;
  return c > 0x7F ? IsUnicodeLetter(static_cast<wchar_t>(c)) : ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
}

// The chain's step budget: a damaged chain (a cycle) never runs forever.
constexpr size_t kMaxChainSteps = 50000000;
// A glyph's place matches a token's character within this (points).
constexpr float kPlaceSlack = 0.01f;
// Recorded glyphs passed over, walking back from a character's place, before
// the character is taken as not recorded: the glyphs of every line of the
// page that start within the widest glyph's width to its left lie in the
// walk, and one huge glyph of a hostile page would put all of them there for
// every character.
constexpr size_t kMaxWalkBack = 4096;

} // namespace

bool IsRightToLeftUnit(char16_t c) {
  return (c >= 0x0591 && c <= 0x06FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

char16_t MirroredBracket(char16_t c) {
  switch (c) {
  case u'(': return u')';
  case u')': return u'(';
  case u'[': return u']';
  case u']': return u'[';
  case u'{': return u'}';
  case u'}': return u'{';
  case u'<': return u'>';
  case u'>': return u'<';
  case 0xAB: return 0xBB;
  case 0xBB: return 0xAB;
  default: return c;
  }
}

std::vector<size_t> ReadingOrderOfDrawnText(const std::u16string& text, const std::vector<int>& spans,
                                            std::vector<bool>* alone) {
  const size_t n = text.size();
  if (alone)
    alone->assign(n, false);
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i)
    order[i] = i;
  if (std::none_of(text.begin(), text.end(), IsRightToLeftUnit))
    return order;
  // Units: a span's characters together, every other character alone.
  enum Kind { rightToLeft, leftToRight, neutral };
  struct Unit {
    size_t first, end;
    Kind kind;
  };
  std::vector<Unit> units;
  for (size_t i = 0; i < n;) {
    const int span = i < spans.size() ? spans[i] : 0;
    size_t end = i + 1;
    if (span > 0)
      while (end < n && end < spans.size() && spans[end] == span)
        ++end;
    Kind kind = neutral;
    for (size_t k = i; k < end && kind != rightToLeft; ++k)
      if (IsRightToLeftUnit(text[k]))
        kind = rightToLeft;
      else if (IsLeftToRightStrong(text[k]))
        kind = leftToRight;
    units.push_back({i, end, kind});
    i = end;
  }
  // Pieces: a left-to-right run (from a strong unit to the last strong one
  // before right-to-left text) or one unit; stored last piece first.
  std::vector<std::pair<size_t, size_t>> pieces; // unit ranges [first, end)
  for (size_t u = 0; u < units.size();) {
    if (units[u].kind != leftToRight) {
      if (alone && units[u].end == units[u].first + 1 && !(units[u].first < spans.size() && spans[units[u].first] > 0))
        (*alone)[units[u].first] = true;
      pieces.emplace_back(u, u + 1);
      ++u;
      continue;
    }
    size_t last = u;
    for (size_t k = u + 1; k < units.size() && units[k].kind != rightToLeft; ++k)
      if (units[k].kind == leftToRight)
        last = k;
    pieces.emplace_back(u, last + 1);
    u = last + 1;
  }
  size_t at = 0;
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
    for (size_t u = it->first; u < it->second; ++u)
      for (size_t k = units[u].first; k < units[u].end; ++k)
        order[at++] = k;
  return order;
}

size_t ReorderDrawnRightToLeft(Token* first, const Tokenizer& tokenizer) {
  if (tokenizer.readingOrderFull)
    return 0;
  // The glyphs given in reading order, by their left edges.
  std::vector<Tokenizer::ReadingOrderGlyph> recorded = tokenizer.readingOrderGlyphs;
  std::sort(recorded.begin(), recorded.end(),
            [](const Tokenizer::ReadingOrderGlyph& a, const Tokenizer::ReadingOrderGlyph& b) { return a.left < b.left; });
  float widest = 0;
  for (const auto& g : recorded)
    widest = std::max(widest, g.right - g.left);
  size_t rewritten = 0;
  size_t budget = kMaxChainSteps;
  for (Token* token = first; token && budget; token = token->next, --budget) {
    if (token->GetKind() != Token::Text || !token->IsUpright())
      continue;
    TextToken& t = token->AsText();
    const std::u16string text = t.GetText();
    if (std::none_of(text.begin(), text.end(), IsRightToLeftUnit))
      continue;
    const XPoses& xs = t.GetXPoses();
    const float top = std::min(token->top, token->bottom) - 1, bottom = std::max(token->top, token->bottom) + 1;
    // Each character's span: the recorded glyph it was cut from, if any.
    std::vector<int> spans(text.size(), 0);
    std::vector<bool> given(text.size(), false);
    bool drawnOrder = true;
    float lastX = -1e30f;
    for (size_t i = 0; i < text.size(); ++i) {
      const float x = i < xs.size() ? xs[i] : token->left;
      if (!std::isfinite(x)) {
        drawnOrder = false;
        break;
      }
      // Left to right as drawn, or the text is not stored as drawn.
      if (x + kPlaceSlack < lastX)
        drawnOrder = false;
      lastX = std::max(lastX, x);
      auto it = std::upper_bound(recorded.begin(), recorded.end(), x + kPlaceSlack,
                                 [](float v, const Tokenizer::ReadingOrderGlyph& g) { return v < g.left; });
      for (size_t walked = 0; it != recorded.begin() && walked < kMaxWalkBack; ++walked) {
        --it;
        if (it->left < x - widest - kPlaceSlack)
          break;
        if (x >= it->left - kPlaceSlack && x < it->right - kPlaceSlack && it->y >= top && it->y <= bottom) {
          spans[i] = it->span;
          given[i] = it->whole;
          break;
        }
      }
    }
    // Right-to-left text the page gave in reading order anywhere in the
    // token: the producer stored the token's text as it reads.
    for (size_t i = 0; i < text.size() && drawnOrder; ++i)
      drawnOrder = !(given[i] && IsRightToLeftUnit(text[i]));
    if (!drawnOrder)
      continue;
    std::vector<bool> alone;
    const std::vector<size_t> order = ReadingOrderOfDrawnText(text, spans, &alone);
    bool moved = false;
    const FontIDs fonts = t.GetFontIDs();
    for (size_t i = 0; i < order.size(); ++i) {
      const size_t from = order[i];
      // A bracket drawn on its own faces the way the drawing reads.
      const char16_t c = alone[from] ? MirroredBracket(text[from]) : text[from];
      if (c != text[i]) {
        t.SetCharCode(i, c);
        moved = true;
      }
      if (from < fonts.size() && i < fonts.size() && fonts[from] != fonts[i])
        t.SetFontID(i, fonts[from]);
    }
    rewritten += moved ? 1 : 0;
  }
  return rewritten;
}

} // namespace WRT
} // namespace Brevanteclor
