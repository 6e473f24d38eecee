// Editing text tokens in place: merging, splitting, truncating, overprinted
// text, joining neighbours of a line, and the small decisions the
// per-character pass asks while it turns glyphs into words.
#include "engine/tokens/Tokenizer.h"
#include "engine/tokens/TokenizerPassHelpers.h"

#include "common/Errors.h"
#include "engine/NumberRecognition.h"
#include "engine/fonts/FontTrackers.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <unordered_map>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerMergeDetail {

using namespace TokenizerPassHelpers;

bool IsLiveText(const Token* t) { return t && t->kind == Token::Text && !t->empty; }

// Null and non-text tokens give size 0. A tolerance scaled by it then admits nothing: in
// ResolveOverprint the height test for rules becomes |x| < 0, which fails.
float FontSizeOf(const Token* t) {
  return t && t->kind == Token::Text ? static_cast<float>(static_cast<const TextToken*>(t)->fontSize) : 0.0f;
}

// True for an empty text as well, so callers test for emptiness first.
bool IsOnly(const std::u16string& text, char16_t a, char16_t b) {
  return std::all_of(text.begin(), text.end(), [a, b](char16_t c) { return c == a || c == b; });
}

// Glyph positions are page coordinates like the edges, so they must move by the same delta or
// later splits would look for glyphs outside the token.
void ShiftToken(TextToken& t, float delta) {
  t.left += delta;
  t.right += delta;
  t.textEnd += delta;
  t.finalTextEnd += delta;
  const size_t n = t.GetXPoses().size();
  for (size_t i = 0; i < n; ++i)
    t.SetXPos(i, t.GetXPoses()[i] + delta);
}

// Both ends of the range are inclusive, and indexes past the font array are ignored. Without
// trackers the token keeps its fonts.
void Underline(TextToken& t, FontTrackers* trackers, size_t from, size_t to) {
  if (!trackers)
    return;
  const size_t n = t.GetFontIDs().size();
  for (size_t i = from; i <= to && i < n; ++i) {
    try {
      t.SetFontID(i, trackers->GetUnderlineFontID(t.GetFontIDs()[i]));
    } catch (const KOB::Errors&) {
      // A font id the registry never handed out stays as it is.
    }
  }
  // The underlined glyphs may now differ in font from the rest, so the token can no longer claim
  // one font for all.
  t.uniformFontID = 0;
}

} // namespace TokenizerMergeDetail

// Redirects the first pointer found leading to t: the predecessor's next, a chain head, or the
// next of its link. The token keeps its own pointers and is not freed, and the count and current
// token are left to ForgetTokens, which callers run afterwards.
void Tokenizer::UnlinkFromChain(Token* t) {
  if (t->prev && t->prev->next == t)
    t->prev->next = t->next;
  else if (tokens == t)
    tokens = t->next;
  else if (sequentialTokens == t)
    sequentialTokens = t->next;
  else if (t->link && t->link->next == t)
    t->link->next = t->next;
  if (t->next) {
    t->next->prev = t->prev;
    t->next->SetLink(t->link);
  }
}

void Tokenizer::ForgetToken(Token* t, Token* heir) { ForgetTokens({{t, heir}}); }

// Redirects or clears the tokenizer's references to the keys of the map, then deletes those keys.
// Doomed tokens are skipped here only at the head of a chain, so one in the middle must already be
// spliced out of its neighbours' next pointers.
void Tokenizer::ForgetTokens(const std::unordered_map<Token*, Token*>& heirs) {
  if (heirs.empty())
    return;
  // A token's heir may itself be gone: follow to one that stays (bounded,
  // in case of a cycle the caller made).
  auto heirOf = [&](Token* t) {
    // With {A to B, B to C}, A resolves to C. A null heir ends the search as null, and so does a
    // cycle once the steps run out.
    Token* h = t;
    for (size_t steps = 0; steps <= heirs.size(); ++steps) {
      auto it = heirs.find(h);
      if (it == heirs.end())
        return h;
      h = it->second;
    }
    return static_cast<Token*>(nullptr);
  };
  auto gone = [&](const Token* t) { return t && heirs.count(const_cast<Token*>(t)) != 0; };
  while (gone(tokens))
    tokens = tokens->next;
  while (gone(sequentialTokens))
    sequentialTokens = sequentialTokens->next;
  if (gone(drawingPredecessor))
    drawingPredecessor = heirOf(drawingPredecessor);
  if (gone(m_lastClosed) || gone(m_alignCandidate))
    m_lastClosed = m_alignCandidate = nullptr;
  if (gone(m_text))
    m_text = nullptr;
  if (gone(m_glyphPartner))
    m_glyphPartner = nullptr;
  m_occluders.erase(std::remove_if(m_occluders.begin(), m_occluders.end(), gone), m_occluders.end());
  // One walk over both chains for all the tokens at once.
  size_t count = 0;
  for (Token* chain : {tokens, sequentialTokens})
    for (Token* other = chain; other; other = other->next) {
      if (chain == tokens)
        ++count;
      // A link moves on to the heir, whereas prev and overprinted are merely cleared. Callers that
      // need prev intact must repair it before forgetting the token.
      if (gone(other->link))
        other->SetLink(heirOf(other->link));
      if (gone(other->prev))
        other->prev = nullptr;
      if (gone(other->overprinted))
        other->overprinted = nullptr;
    }
  m_count = count;
  // The page chain's tail is the current token, so when that one goes the last survivor takes its
  // place, or null if the chain is empty.
  if (gone(currentToken)) {
    currentToken = nullptr;
    for (Token* last = tokens; last; last = last->next)
      currentToken = last;
  }
  // Deletion comes last because the steps above still read the next pointers and links of doomed
  // tokens. Callers must not touch any key after this.
  for (const auto& entry : heirs)
    delete entry.first;
}

GlyphGeometry Tokenizer::MergedGeometry(const TextToken& from, size_t index) const {
  if (DrawParams.glyphGeometries && from.HasGlyphGeometries() && index < from.glyphGeometries.size())
    return from.glyphGeometries[index];
  return GlyphGeometry();
}

// Adds other's characters to target in reading order. True means other has nothing more to give,
// also when it was empty or not text, so the caller may drop it; false leaves both as they were.
// Other is neither unlinked nor freed here. A negative shift keeps page coordinates; otherwise the
// leading token is moved so that its left becomes shift.
bool Tokenizer::MergeTokens(Token* target, Token* other, bool noSpace, float shift) {
  if (!target || !other || target == other)
    return false;
  const bool rotatedPair = rotated && (!target->IsUpright() || !other->IsUpright());
  if (!rotatedPair && other->empty)
    return true;
  if (other->kind != Token::Text || other->AsText().GetText().empty())
    return true;
  if (target->kind != Token::Text)
    return false;
  TextToken& t = target->AsText();
  TextToken& o = other->AsText();
  // A token never grows past the per-glyph arrays, whatever merges add.
  if (t.GetText().size() + o.GetText().size() + 1 > charArraySize - 1)
    return false;

  // The sums are doubled centres, so tokens count as vertically apart once their centres differ by
  // more than a quarter of the smaller height. With heights of 12, centres 4 apart give 8 > 6. If
  // one's horizontal centre then falls within the other, the upper token comes first; else the
  // left edges decide.
  const double ct = t.bottom + t.top, co = o.bottom + o.top;
  const double halfT = (t.bottom - t.top) / 2, halfO = (o.bottom - o.top) / 2;
  bool targetFirst = o.left > t.left;
  if (std::fabs(ct - co) > std::min(halfT, halfO)) {
    const double st = t.left + t.right, so = o.left + o.right;
    const bool inside = (2.0 * t.left < so && so < 2.0 * t.right) || (2.0 * o.left < st && st < 2.0 * o.right);
    if (inside)
      targetFirst = co > ct;
  }
  if (rotatedPair)
    targetFirst = true;

  const TextToken& head = targetFirst ? t : o;
  // With left 100 and shift 10 the base is 90, and the head's positions drop by 90. The trailing
  // token is taken to be in the shifted frame already, as the gap below compares its left edge
  // directly with the moved right edge.
  const double base = shift >= 0 ? head.left - shift : 0;
  const double w = head.right - base;
  const double gap = (targetFirst ? o.left : t.left) - w;
  // For an average width of 6, a gap of 3 adds a space and a gap of 2 does not.
  const bool space = !noSpace && gap >= 0.5 * head.avgCharWidth;
  const float oldHeightT = t.bottom - t.top, oldHeightO = o.bottom - o.top;
  const std::u16string& otext = o.GetText();
  const size_t on = otext.size();

  if (targetFirst) {
    if (base != 0)
      for (size_t i = 0; i < t.GetXPoses().size(); ++i)
        t.SetXPos(i, static_cast<float>(t.GetXPoses()[i] - base));
    if (space)
      t.AddCharBack(u' ', t.GetFontIDs().empty() ? 0 : t.GetFontIDs().back(), static_cast<float>(w), GlyphGeometry(),
                    true);
    for (size_t i = 0; i < on; ++i)
      t.AddCharBack(otext[i], o.GetFontIDs()[i], o.GetXPoses()[i], MergedGeometry(o, i), true);
    t.charHeight = o.charHeight;
    t.left = static_cast<float>(t.left - base);
    if (!(rotated && !o.IsUpright())) {
      t.right = o.right;
      t.textEnd = o.textEnd;
      t.finalTextEnd = o.finalTextEnd;
    }
  } else {
    if (base != 0)
      for (size_t i = 0; i < on; ++i)
        o.SetXPos(i, static_cast<float>(o.GetXPoses()[i] - base));
    // The space goes in first at index 0, and the characters inserted below at 0, 1 and so on push
    // it along: "cd" becomes " cd", "a cd", then "ab cd".
    if (space)
      t.AddChar(0, u' ', o.GetFontIDs().back(), static_cast<float>(w), GlyphGeometry());
    for (size_t i = 0; i < on; ++i)
      t.AddChar(i, otext[i], o.GetFontIDs()[i], o.GetXPoses()[i], MergedGeometry(o, i));
    t.left = static_cast<float>(o.left - base);
  }
  // The target's bottom stays and the taller height wins: heights 10 and 14 on a bottom of 200
  // give a top of 186.
  t.SetTop(t.bottom - std::max(oldHeightO, oldHeightT));
  // These results belonged to the text before the merge and no longer hold.
  t.dateSerial = -1;
  t.isNumber = false;
  if (t.uniformFontID != o.uniformFontID)
    t.uniformFontID = 0;
  return true;
}

// Absorbs and frees the next token. A next token that is empty or not text is dropped without
// adding anything, since MergeTokens reports true for it. The chain is spliced before ForgetToken
// so that the follower keeps a valid prev.
bool Tokenizer::MergeWithNext(Token* token) {
  if (!token || !token->next)
    return false;
  Token* n = token->next;
  if (!MergeTokens(token, n, false, -1))
    return false;
  token->next = n->next;
  if (n->next)
    n->next->prev = token;
  ForgetToken(n, token);
  return true;
}

bool Tokenizer::MergeWithNextKeepLinks(Token* token) {
  if (!token || !token->next || token->kind != Token::Text || token->next->kind != Token::Text)
    return false;
  // Fetched beforehand because the merge frees the token that leads to it. The follower's link is
  // then set to the merged token, whatever it was before.
  Token* after = token->next->next;
  if (!MergeWithNext(token))
    return false;
  if (after)
    after->SetLink(token);
  return true;
}

// Tells whether a token counts towards m_count. Walking back may answer yes or no, by whichever
// chain head it meets; walking ahead can only answer yes, at the current token.
bool Tokenizer::InPageChain(const Token* token) const {
  if (!token)
    return false;
  // The page chain's tail is the current token and its head `tokens`: walk
  // both ways at once, so a token near either end is placed at once.
  const Token* back = token;
  const Token* ahead = token;
  bool backOpen = true, aheadOpen = true;
  while (backOpen || aheadOpen) {
    if (backOpen) {
      if (back == tokens || (!back->prev && back == tokens))
        return true;
      if (back == sequentialTokens)
        return false;
      back = back->prev;
      backOpen = back != nullptr;
    }
    if (aheadOpen) {
      if (ahead == currentToken)
        return true;
      ahead = ahead->next;
      aheadOpen = ahead != nullptr;
    }
  }
  // Links the walks could not follow: the whole page chain decides.
  for (const Token* p = tokens; p; p = p->next)
    if (p == token)
      return true;
  return false;
}

// Does more than test: true means the token was split at x, keeping the left part, with a new
// token for the right part directly after it. Callers pick that part up through next. False leaves
// the token unchanged.
bool Tokenizer::IsXInsideToken(Token* token, bool loose, float x) {
  if (!token || token->kind != Token::Text || token->empty || !(x > token->left) || !(x < token->right))
    return false;
  TextToken& t = token->AsText();
  const XPoses& xs = t.GetXPoses();
  const size_t n = xs.size();
  if (n < 2)
    return false;
  for (float p : xs)
    if (p < t.left || p > t.right)
      return false;
  // Unless loose, x must be past about 60% of the first glyph's advance and not beyond the start
  // of the last glyph. With starts at 10 and 20, an x below 16 is refused.
  if (!loose) {
    const float d = xs[1] - xs[0];
    if (x < xs[1] - (d > 0 ? 0.4f * d : 0.0f) || x > xs[n - 1])
      return false;
  }
  // k is the first character of the right part. For starts 0, 10, 20, an x of 14 gives k = 1 as it
  // is past 10 but nearer to 10 than to 20; an x of 16 gives k = 2. With k = 0 nothing would
  // remain on the left.
  size_t k = 0;
  for (size_t i = n - 1; i >= 1; --i)
    if (x > xs[i] || (xs[i - 1] < x && xs[i] - x < x - xs[i - 1])) {
      k = i;
      break;
    }
  if (k == 0)
    return false;

  TextToken* clone = static_cast<TextToken*>(t.Clone());
  Token* after = t.next;
  clone->prev = &t;
  clone->SetLink(&t);
  clone->next = after;
  if (after) {
    after->prev = clone;
    after->SetLink(clone);
  }
  t.next = clone;
  // The clone joins whichever chain the token is in, but m_count covers the page chain alone.
  if (InPageChain(&t))
    ++m_count;
  if (currentToken == &t)
    currentToken = clone;

  for (size_t i = 0; i < k; ++i)
    clone->RemoveCharFront();
  while (!clone->GetText().empty() && clone->GetText().front() == u' ')
    clone->RemoveCharFront();
  if (!clone->GetText().empty()) {
    clone->left = clone->GetXPoses().front();
  } else {
    // The right part held nothing but spaces. It stays in the chain as an empty token at the old
    // right edge, which is still intact because the left part is trimmed further down.
    clone->empty = true;
    clone->left = t.right;
  }

  while (t.GetText().size() > k)
    t.RemoveChar(t.GetText().size() - 1);
  // Keeps the halves apart: with starts 0, 10, 20 and x = 14 the clone starts at 10, so the left
  // part ends at 9.9; with x = 8 it ends at 8.
  const float edge = x >= clone->left ? clone->left - 0.1f : x;
  t.right = t.textEnd = t.finalTextEnd = edge;
  while (t.GetText().size() > 1 && t.GetText().back() == u' ')
    t.RemoveCharBack();
  t.dateSerial = GetDateSerial(t.GetText(), Options.GetDateFormat());
  clone->dateSerial = GetDateSerial(clone->GetText(), Options.GetDateFormat());
  return true;
}

// Discards what lies right of x instead of splitting it off. On false the token is untouched, and
// a successful cut leaves at least one character.
bool Tokenizer::CutTokenAt(Token* token, float x) {
  if (!token || token->kind != Token::Text || token->empty)
    return false;
  TextToken& t = token->AsText();
  if (!(t.left < x && x < t.textEnd))
    return false;
  const XPoses& xs = t.GetXPoses();
  const size_t n = xs.size();
  if (n == 0)
    return false;
  for (float p : xs)
    if (p < t.left || p > t.textEnd)
      return false;
  size_t a = 0;
  if (x >= xs[n - 1]) {
    // Past the middle of the last glyph all characters stay and only the edges move; before it the
    // last glyph goes.
    a = x >= (xs[n - 1] + t.right) / 2 ? n : n - 1;
  } else {
    bool found = false;
    // The glyph that x falls in is dropped too: starts 0, 10, 20 with x = 14 keep one character.
    // The search stops at k = 2, so an x within the first glyph finds nothing and the cut is
    // refused.
    for (size_t k = n - 1; k >= 2; --k)
      if (xs[k - 1] <= x && x < xs[k]) {
        a = k - 1;
        found = true;
        break;
      }
    if (!found)
      return false;
  }
  if (a == 0)
    return false;
  while (t.GetText().size() > a)
    t.RemoveChar(t.GetText().size() - 1);
  t.right = t.textEnd = x;
  t.dateSerial = -1;
  return true;
}

// Cuts the characters beneath over out of under and puts over's text in their place: split at
// over's left edge, append over, then append what sticks out on its right. True means over has
// been freed and under holds the result; false means neither was changed.
bool Tokenizer::ReplaceOverprinted(Token* under, Token* over) {
  namespace D = TokenizerMergeDetail;
  if (!under || !over || under == over || under->kind != Token::Text)
    return false;
  // The covered characters are replaced only when the result still fits a token.
  if (D::HasText(over) && under->AsText().GetText().size() + over->AsText().GetText().size() + 2 > charArraySize - 1)
    return false;
  const bool loose = over->kind == Token::Text && over->AsText().GetText().size() == 1;
  if (!IsXInsideToken(under, loose, over->left))
    return false;
  Token* tail = under->next;
  MergeTokens(under, over, false, -1);
  Token* rest = nullptr;
  if (IsXInsideToken(tail, false, over->right)) {
    // The second split leaves the covered part in tail and the visible part in rest. Only rest is
    // merged back, so the covered characters vanish along with tail.
    rest = tail->next;
    MergeTokens(under, rest, false, -1);
  } else if (tail->right - over->right > over->right - tail->left) {
    // No split was possible, so the tail is kept whole if less than half of it is covered. For a
    // tail from 50 to 70, a right edge of 55 keeps it (15 > 5) and 65 drops it.
    MergeTokens(under, tail, false, -1);
  }
  for (Token* gone : {rest, tail, over})
    if (gone) {
      UnlinkFromChain(gone);
      ForgetToken(gone, under);
    }
  return true;
}

// Settles text drawn over an earlier token: a rule becomes underlining, other text is inserted,
// merged or takes the place of what it covers. True means over was consumed and freed, so the
// caller must not use it again; false means it still exists, possibly shortened or underlined.
bool Tokenizer::ResolveOverprint(Token* over, Token* under) {
  namespace D = TokenizerMergeDetail;
  if (!under || !over || under == over || over->kind != Token::Text)
    return false;
  TextToken& o = over->AsText();
  const std::u16string otext = o.GetText();
  const XPoses& oxs = o.GetXPoses();
  const bool underIsText = under->kind == Token::Text;
  static const XPoses noPositions;
  const XPoses& uxs = underIsText ? under->AsText().GetXPoses() : noPositions;
  const float ufs = D::FontSizeOf(under);

  // First and last characters of under that over reaches, or -1 for none. With under's starts at
  // 0, 10, 20, 30 and over running from 12 to 25, d is 1 and c is 2.
  int d = -1, c = -1;
  const float oFirst = oxs.empty() ? o.left : oxs.front();
  float oRight = o.right;
  if (oRight < -99000 && !oxs.empty())
    oRight = oxs.back() + o.avgCharWidth;
  for (size_t i = 0; i < uxs.size(); ++i) {
    if (oFirst >= uxs[i] - 0.1f)
      d = static_cast<int>(i);
    if (oRight >= uxs[i])
      c = static_cast<int>(i);
  }
  const bool underlineRun = !otext.empty() && otext.back() == u'_' && D::IsOnly(otext, u'_', u' ');

  // A value of 0 or more marks trailing dashes as a possible rule. For "---" lying wholly over
  // under, g falls from 2 to 0 and the whole token is used up. A lone '-' at or below under's
  // bottom is left as text.
  int g = -1;
  if (!otext.empty() && otext.back() == u'-' &&
      !(otext.size() == 1 && D::ToInt(o.bottom) >= D::ToInt(under->bottom))) {
    g = static_cast<int>(otext.size()) - 1;
    for (size_t j = otext.size(); j-- > 0 && otext[j] == u'-';)
      if (oxs[j] >= under->left && g > 0)
        --g;
    if (g > 0 && oxs[static_cast<size_t>(g)] >= under->left + 0.1f * ufs)
      g = -1;
  }

  WRT::FontTrackers* trackers = FontTrackers.get();
  if (g >= 0 || underlineRun) {
    // Dashes sit above their own bottom edge, hence the offset. At font size 10 a dash run must
    // have its bottom between 0 and 10 below under's bottom, while an underscore run may be up to
    // 5 off either way.
    const float h = g >= 0 ? 0.5f * ufs : 0.0f;
    if (c == -1 || !(std::fabs(under->bottom - o.bottom + h) < 0.5f * ufs))
      return false;
    // Removes the rule once it has been used. With g below 1 nothing else is in over, so the token
    // goes; otherwise it is cut to its first g characters and lives on, hence false.
    auto finish = [&]() {
      if (g < 1) {
        UnlinkFromChain(over);
        ForgetToken(over, over->link);
        return true;
      }
      while (o.GetText().size() > static_cast<size_t>(g))
        o.RemoveChar(o.GetText().size() - 1);
      return false;
    };
    if (d == -1)
      d = 0;
    else if (c < d)
      return finish();
    if (underIsText)
      D::Underline(under->AsText(), trackers, static_cast<size_t>(d), static_cast<size_t>(c));
    return finish();
  }

  const bool underTextual = underIsText && !under->AsText().GetText().empty() && !under->AsText().ConsistsOf(u'-');
  if (!underTextual) {
    const float l = under->bottom - o.bottom;
    const float m = underIsText ? 0.4f * under->AsText().charHeight : 0.0f;
    // Here the roles are reversed: under is the rule and over the text. The rule must lie lower
    // than over's bottom, by more than 4 for dashes with a charHeight of 10. It is then marked
    // empty but stays in the chain.
    if (l > m) {
      if (!otext.empty())
        D::Underline(o, trackers, 0, otext.size() - 1);
      under->empty = true;
      under->outOfFlow = false;
    }
    return false;
  }
  const TextToken& u = under->AsText();
  if (otext == u"." && 2 * u.left < o.left + o.right && o.left + o.right < 2 * u.right &&
      std::fabs(o.bottom - u.bottom) <= 0.5f * u.charHeight) {
    // MergeTokens skips an empty upright token, so the flag must go or the point would be lost.
    o.empty = false;
    if (ReplaceOverprinted(under, over))
      return true;
    MergeTokens(under, over, false, -1);
    UnlinkFromChain(over);
    ForgetToken(over, under);
    return true;
  }
  if (o.empty)
    return false;

  // Text written on a line of underscores turns into underlined text. This has to come before the
  // replacement below, which copies over's font ids into under. For several characters the last
  // one, c, is not checked: d = 1 and c = 3 test 1 and 2.
  if (d >= 0 && d <= c) {
    bool rule = true;
    if (d == c) {
      rule = u.GetText()[static_cast<size_t>(d)] == u'_';
    } else {
      for (int i = d; i < c; ++i)
        if (u.GetText()[static_cast<size_t>(i)] != u'_')
          rule = false;
    }
    if (rule && !otext.empty())
      D::Underline(o, trackers, 0, otext.size() - 1);
  }
  if (ReplaceOverprinted(under, over))
    return true;
  // Over starts outside the splittable range but ends inside, so it covers the beginning. The
  // uncovered right part is joined to over, and under takes on the result, so that under stays the
  // surviving object.
  if (IsXInsideToken(under, false, o.right)) {
    Token* tail = under->next;
    MergeTokens(over, tail, false, -1);
    UnlinkFromChain(tail);
    ForgetToken(tail, under);
    UnlinkFromChain(over);
    under->Assign(*over);
    ForgetToken(over, under);
    return true;
  }
  // Both texts are kept if over starts in the right half of under or ends in its left half. For
  // under from 0 to 100, over at 60 to 120 is merged (40 <= 60), while over at 10 to 110 replaces
  // under completely.
  if (u.right - o.left <= o.left - u.left || u.right - o.right > o.right - u.left) {
    MergeTokens(under, over, false, -1);
    UnlinkFromChain(over);
    ForgetToken(over, under);
    return true;
  }
  UnlinkFromChain(over);
  under->Assign(*over);
  ForgetToken(over, under);
  return true;
}

// True means the token itself has been freed.
bool Tokenizer::ResolveOverprintOf(Token* token) {
  return token && token->overprints && ResolveOverprint(token, token->overprinted);
}

// Merges fragments of one line that nearly touch. The head of the page chain does not take in its
// neighbour, and after a join the walk moves on, so a token absorbs at most one neighbour per
// pass.
void Tokenizer::JoinNeighbours(Token* first) {
  namespace D = TokenizerMergeDetail;
  Token* t = first;
  while (t && t->next) {
    Token* u = t->next;
    const bool candidates = t != tokens && !t->cutAtVLine && D::IsLiveText(t) && D::IsLiveText(u) && D::HasText(t) &&
                            D::HasText(u) && t->IsUpright() && u->IsUpright();
    if (!candidates) {
      t = u;
      continue;
    }
    TextToken& tt = t->AsText();
    TextToken& ut = u->AsText();
    const bool sameSize = std::fabs(tt.fontSize - ut.fontSize) < 1 || ut.GetText() == u"-";
    const float gap = ut.left - tt.right;
    // At font size 10 the gap may run from just above -1.1 to just below 0.4; anything wider is
    // left as separate tokens.
    if (!(std::fabs(tt.bottom - ut.bottom) < 1 && sameSize && -0.11 * tt.fontSize < gap && gap < 0.4f)) {
      t = u;
      continue;
    }
    if (ut.left < tt.right) {
      // Moves a slightly overlapping fragment clear: a right edge of 50 and a left of 49.5 give
      // 0.51, so it starts at 50.01. The move is skipped if it would run into the following token
      // on the same line, but the merge is still tried.
      const float delta = tt.right - ut.left + 0.01f;
      const Token* v = ut.next;
      const bool blocked = v && !(v->top > ut.bottom - 2 || ut.top > v->bottom - 2) && ut.left <= v->right &&
                           ut.right + delta >= v->left;
      if (!blocked)
        D::ShiftToken(ut, delta);
    }
    // Both are text by now, so only the length limit can refuse.
    if (!MergeTokens(t, u, false, -1)) {
      t = u;
      continue;
    }
    if (u->repeatedCharKind == 0)
      t->repeatedCharKind = 0;
    t->next = u->next;
    if (u->next) {
      u->next->prev = t;
      u->next->SetLink(t);
    }
    ForgetToken(u, t);
    t = t->next;
  }
}

// Sorts neighbouring text tokens of equal line and size by left edge, then joins them. The chain's
// head keeps its place.
void Tokenizer::ReorderAndJoin() {
  namespace D = TokenizerMergeDetail;
  // Exchanges only move a token left of a neighbour, so the walk ends; the
  // budget keeps a hostile page's walk bounded all the same.
  int64_t budget = 4000000;
  Token* p = tokens ? tokens->next : nullptr;
  while (p && budget-- > 0) {
    Token* s = p->prev;
    Token* q = p->next;
    if (p == tokens || !s || !q || !D::HasText(p) || !D::HasText(q) ||
        !(std::fabs(p->bottom - q->bottom) < 1 && std::fabs(D::FontSizeOf(p) - D::FontSizeOf(q)) < 1 &&
          p->left > q->left)) {
      p = q;
      continue;
    }
    Token* after = q->next;
    // Turns s, p, q, after into s, q, p, after. Links follow the new order, and if q was the tail,
    // p becomes the current token.
    s->next = q;
    q->prev = s;
    q->next = p;
    p->prev = q;
    p->next = after;
    if (after)
      after->prev = p;
    if (p->link == s)
      q->SetLink(p->link);
    p->SetLink(q);
    if (currentToken == q)
      currentToken = p;
    // Steps back so that the token just moved left is compared with the one before it: lefts 50,
    // 30, 20 become 30, 50, 20, then 30, 20, 50, then 20, 30, 50.
    p = s;
  }
  JoinNeighbours(tokens);
}

bool Tokenizer::IsDigitOrClosingParen(char16_t ch) { return std::iswdigit(static_cast<wint_t>(ch)) || ch == u')'; }

// Keeps the comma only if the result then passes as a number of type 1; otherwise the text is
// restored. At least three characters must follow the first semicolon: "12;345" is tried, "12;34"
// is not.
bool Tokenizer::FixSemicolonNumber(Token* token) {
  if (!token || token->kind != Token::Text)
    return false;
  TextToken& t = token->AsText();
  const std::u16string& text = t.GetText();
  if (text.size() <= 4)
    return false;
  const size_t p = text.find(u';');
  if (p == std::u16string::npos || p >= text.size() - 3)
    return false;
  t.SetCharCode(p, u',');
  if (GetNumberType(t.GetText(), Options.GetTrailMinusesExcel(), 0, Options.GetEuropNumbers()) == 1)
    return true;
  t.SetCharCode(p, u';');
  return false;
}

double Tokenizer::ExpectedSpaceWidth(double gap) const {
  namespace D = TokenizerMergeDetail;
  const Token* c = currentToken;
  double w = c && c->kind == Token::Text ? c->AsText().avgCharWidth : 0.0;
  const int g = D::ToInt(gap);
  // With a width of 5 and a gap of 10 the estimate becomes 6. Outside this range the average width
  // stands.
  if (g > 0.8 * w && g < 5 * w)
    w = 0.6 * gap;
  if (c && c->kind == Token::Text) {
    const TextToken& t = c->AsText();
    const std::u16string& text = t.GetText();
    if (text.size() >= 2 && text.back() == u' ') {
      const float xp = t.GetXPoses().back();
      // A space already at the token's end gives a measured width, used when it is narrower than
      // the estimate but over a fifth of it: text end 104 and space at 100 turn 6 into 4.
      if (xp > t.left && t.textEnd - 0.2 * w > xp && w > t.textEnd - xp)
        w = t.textEnd - xp;
    }
  }
  return w;
}

// Digits get a wider allowance: with the text ending at 100 and size 10, a digit at 107 still
// joins a number. Otherwise x must pass both thresholds; a factor of 0.2 and a limit of 101 break
// the word beyond 102.
bool Tokenizer::BreaksWord(char16_t ch, bool numbersJoin, float x, double limit, double size, double factor) const {
  const Token* c = currentToken;
  if (!c || c->kind != Token::Text)
    return false;
  const TextToken& t = c->AsText();
  if (IsNumber(t.GetText(), false, 0, Options.GetEuropNumbers()) &&
      IsNumber(std::u16string(1, ch), false, 0, Options.GetEuropNumbers()) && x <= t.finalTextEnd + 0.8 * size &&
      !Options.GetForceSpacesForNumbers() && numbersJoin)
    return false;
  if (t.GetText().empty())
    return false;
  return x > std::max(t.finalTextEnd + factor * size, limit);
}

// Applies while the current token has no text yet. At size 10 its trailing gap must be under 3,
// and x may exceed its final end by less than 1.
bool Tokenizer::IsInTrailingGap(float x, double xMin, double yMax, double yMin, double y, double size) const {
  const Token* c = currentToken;
  if (!c)
    return false;
  if (c->kind == Token::Text && !c->AsText().GetText().empty())
    return false;
  return c->finalTextEnd > c->textEnd && xMin < x && x < c->finalTextEnd + 0.1 * size && yMin < y && y < yMax &&
         0.3 * size > c->finalTextEnd - c->textEnd;
}

bool Tokenizer::TouchesCurrentToken(Token* token, double size) const {
  const double e = 0.1 * size;
  return token && currentToken && std::fabs(currentToken->left - token->textEnd) < e &&
         std::fabs(currentToken->bottom - token->bottom) < e;
}

// Returns 0 for no line, 1 for a line right of the last glyph's middle, 2 for one through its left
// half. With that glyph from 50 to 60, a line at 58 gives 1 and at 52 gives 2. The first line in
// vLines that fits decides.
int Tokenizer::CheckVLineBetween(Token* token, double x, double y) {
  if (!token || token->kind != Token::Text || token->AsText().GetText().empty())
    return 0;
  TextToken& t = token->AsText();
  const double lastX = t.GetXPoses().back();
  for (const GraphicLine& line : vLines) {
    const double lo = std::min(line.from, line.to), hi = std::max(line.from, line.to);
    if (y < lo || y > hi || x < line.pos)
      continue;
    if (line.pos > (t.textEnd + lastX) / 2) {
      // This flag makes JoinNeighbours keep the token apart from its successor, and the text end
      // is drawn back so that it stays left of the new glyph.
      t.cutAtVLine = true;
      if (x < t.textEnd - 0.1)
        t.textEnd = static_cast<float>(x - 0.1);
      return 1;
    }
    if (line.pos > lastX)
      return 2;
  }
  return 0;
}

// Returns 1 for a glyph raised against the token, 2 for one set low after a lone "*", and 0
// otherwise.
int Tokenizer::GetScriptPosition(Token* token, char16_t ch, double, float y, float, float height) const {
  if (!token || token->kind != Token::Text || token->empty)
    return 0;
  const TextToken& t = token->AsText();
  const std::u16string& text = t.GetText();
  if (text.empty())
    return 0;
  const double m = height, H = t.bottom - t.top;
  // A '-' glyph, or an underscore in the token, takes the first test; the
  // search through the token's text is only made when the two tests differ.
  const RaisedReadings readings = ReadRaised(t, y, height);
  const bool raisedWith = readings.withDescender, raisedWithout = readings.withoutDescender;
  const bool raised = ch == u'-' || raisedWith == raisedWithout || text.find(u'_') != std::u16string::npos
                          ? raisedWith
                          : raisedWithout;
  bool overlapping;
  if (ch == u'_')
    overlapping = y - std::min(7.0, 0.4 * m) > t.top + 0.1 * H;
  else
    overlapping = (0.5 * m > 7 ? y - 7 : y - 0.5 * m) > t.top + 0.15 * H;
  if (raised && t.ConsistsOf(u'-'))
    overlapping = y - std::min(7.0, 0.3 * m) > t.top + 0.1 * H;
  if (raised && !overlapping && t.ConsistsOf(u'_'))
    overlapping = y - 0.15 * m > t.bottom - 0.6 * H;
  if (raised && overlapping)
    return 1;
  if (text == u"*") {
    // For a star from 100 to 110 and height 10, y = 116 gives 107.5, which lies in its lower half,
    // so the result is 2.
    const double yy = y - 0.85 * m;
    if ((t.top + t.bottom) / 2 < yy && yy < t.bottom)
      return 2;
  }
  return 0;
}

} // namespace WRT
} // namespace Brevanteclor
