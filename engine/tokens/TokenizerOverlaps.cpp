// Glyphs drawn over text already placed: a second copy of a letter (fake
// bold, shadows) only restyles the letter, a spacing accent over its base
// makes the precomposed letter, a redrawn underscore rule stays one rule,
// and a huge background word under ordinary text is hidden.
#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/tokens/ComposeOverlappedChars.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerOverlapsDetail {

int Normalised(int rotation) {
  const int r = ((rotation % 360) + 360) % 360;
  return (360 - r) % 360;
}

int RotationDistance(int a, int b) {
  const int d = std::abs(((a % 360) + 360) % 360 - ((b % 360) + 360) % 360);
  return std::min(d, 360 - d);
}

int SizeOf(double size) { return static_cast<int>(std::min(1e6, std::max(0.0, size + 0.07))); }

void Hide(Token* t, bool overlapped) {
  t->empty = true;
  t->selected = false;
  if (overlapped)
    t->overprints = true;
}

// The precomposed Latin-1 letter of a French accent over a vowel, or 0.
char16_t FrenchAccented(char16_t base, char16_t accent) {
  static const char16_t vowels[] = u"aAeEiIoOuU";
  static const char16_t grave[] = u"\u00E0\u00C0\u00E8\u00C8\u00EC\u00CC\u00F2\u00D2\u00F9\u00D9";
  static const char16_t acute[] = u"\u00E1\u00C1\u00E9\u00C9\u00ED\u00CD\u00F3\u00D3\u00FA\u00DA";
  static const char16_t circumflex[] = u"\u00E2\u00C2\u00EA\u00CA\u00EE\u00CE\u00F4\u00D4\u00FB\u00DB";
  const char16_t* table = nullptr;
  if (accent == 0x60)
    table = grave;
  else if (accent == 0xB4)
    table = acute;
  else if (accent == 0x5E || accent == 0x2C6)
    table = circumflex;
  if (!table)
    return 0;
  for (int i = 0; i < 10; ++i)
    if (vowels[i] == base)
      return table[i];
  return 0;
}

// False where HandleOverlap's checks would pass over the earlier upright
// token t for the glyph at x of width w (glyphMiddle x + w / 2), baseline y
// and height h: they lie apart, or t has no size the overlap handling takes.
inline bool MayLieUnderGlyph(const TextToken& t, double x, double w, double glyphMiddle, float y, float h) {
  // The tests of HandleOverlap's full check that read the token's edges alone,
  // cheapest first: most earlier tokens of a page lie beside or above the
  // glyph, and each of these turns them away as the full check would,
  // without reading their text.
  if (!(t.fontSize > 2 && t.fontSize < 1000) || t.left > glyphMiddle)
    return false;
  const double avg = t.avgCharWidth;
  if (!(t.finalTextEnd > x + 0.8 * std::min(avg, w)))
    return false;
  const Tokenizer::RaisedReadings raised = Tokenizer::ReadRaised(t, y, h);
  if (raised.withDescender || raised.withoutDescender)
    return true;
  // Not raised against it: only a lone '*' may still take the glyph.
  const std::u16string& text = t.GetText();
  return text.size() == 1 && text[0] == u'*';
}

// What the overlap walk's raised test (ReadRaised) reads of a run, as one
// number: the larger of its two baseline readings, computed as the test
// computes them, so that a run the test lets pass has a reading above the
// lower of the glyph's two thresholds. NaN bounds nothing.
inline double ReachOf(const Token& t) {
  const double b = t.bottom, H = t.bottom - t.top;
  const double r = std::max(b, b - 0.15 * H);
  return std::isnan(r) ? HUGE_VAL : r;
}

// The line centre the interleaving walk reads of a run, as it computes it.
inline float CentreOf(const Token& t) {
  const float c = (t.top + t.bottom) / 2;
  return std::isnan(c) ? HUGE_VALF : c;
}

// A lone '*' takes an overlapping glyph at any height.
inline bool IsLoneStar(const Token& t) {
  if (t.kind != Token::Text)
    return false;
  const std::u16string& text = static_cast<const TextToken&>(t).GetText();
  return text.size() == 1 && text[0] == u'*';
}

} // namespace TokenizerOverlapsDetail

void Tokenizer::RemakeWalkBounds() {
  namespace D = TokenizerOverlapsDetail;
  Token* head = m_text;
  const bool unchanged = m_boundsStamp != 0 && m_boundsEdits == m_runEdits;
  Token* older = head->link;
  if (unchanged && head->m_walk.stamp == 0 && older && older == m_boundsHead &&
      older->m_walk.stamp == m_boundsStamp && older->link == m_boundsLink) {
    // A new run on top of the runs the bounds were made for: the run below it
    // joins what they hold. The runs deeper than the walks reach from the new
    // run stay in the older bounds, which only makes them looser.
    Token::WalkBounds& w = head->m_walk;
    const Token::WalkBounds& o = older->m_walk;
    w.olderReach = std::max(o.olderReach, D::ReachOf(*older));
    w.olderCentre = std::max(o.olderCentre, D::CentreOf(*older));
    w.olderStar = o.olderStar || D::IsLoneStar(*older);
    w.stamp = ++m_lastStamp;
    w.edits = nullptr;
    older->m_walk.edits = &m_runEdits;
  } else {
    // Made again over the runs the walks reach: the current run and
    // kBackWalk runs below it (the interleaving walk starts below it).
    m_boundsChain.clear();
    const uint32_t first = m_lastStamp + 1;
    bool loops = false;
    for (Token* k = head; k && m_boundsChain.size() <= static_cast<size_t>(kBackWalk); k = k->link) {
      if (k->m_walk.stamp >= first) {
        // A chain that comes back to itself: no bound holds.
        loops = true;
        break;
      }
      k->m_walk.stamp = ++m_lastStamp;
      m_boundsChain.push_back(k);
    }
    // Below the deepest run the walks read nothing.
    double reach = loops ? HUGE_VAL : -HUGE_VAL;
    float centre = loops ? HUGE_VALF : -HUGE_VALF;
    bool star = loops;
    for (size_t i = m_boundsChain.size(); i-- > 0;) {
      Token* k = m_boundsChain[i];
      Token::WalkBounds& w = k->m_walk;
      w.olderReach = reach;
      w.olderCentre = centre;
      w.olderStar = star;
      w.edits = i ? &m_runEdits : nullptr;
      reach = std::max(reach, D::ReachOf(*k));
      centre = std::max(centre, D::CentreOf(*k));
      star = star || D::IsLoneStar(*k);
    }
  }
  m_boundsEdits = m_runEdits;
  m_boundsHead = head;
  m_boundsLink = head->link;
  m_boundsStamp = head->m_walk.stamp;
}

void Tokenizer::ReleaseWalkBounds() {
  for (Token* chain : {tokens, sequentialTokens})
    for (Token* t = chain; t; t = t->next)
      t->m_walk.edits = nullptr;
  m_boundsChain.clear();
  m_boundsHead = m_boundsLink = nullptr;
  m_boundsStamp = 0;
}

void Tokenizer::HideUnderscoreRun(Token* start, char16_t ch, float x, float y) {
  float reference = x;
  int budget = kBackWalk;
  for (Token* t = start; t && budget-- > 0 && t->kind == Token::Text; t = t->link) {
    TextToken& tt = t->AsText();
    const std::u16string& text = tt.GetText();
    if (text.empty())
      break;
    if (!(std::fabs(tt.textEnd - reference) <= 1 && std::fabs(tt.bottom - y) <= 1 && text.front() == ch))
      break;
    reference = tt.left;
    if (tt.ConsistsOf(ch)) {
      tt.empty = true;
      tt.selected = false;
      tt.left = tt.right = tt.textEnd = -100000;
      tt.SetBottom(-100000);
      tt.SetTop(-100000);
    }
  }
}

int Tokenizer::CharFontSize(const TextToken& t, size_t i) const {
  namespace D = TokenizerOverlapsDetail;
  const FontIDs& ids = t.GetFontIDs();
  if (FontTrackers && i < ids.size() && ids[i] > 1)
    if (std::shared_ptr<FontTracker> tracker = FontTrackers->Get(ids[i]))
      return D::SizeOf(tracker->GetSize());
  if (&t == m_text && i < charArraySize)
    return m_charSizes[i];
  return D::SizeOf(t.fontSize > 0 ? t.fontSize : t.bottom - t.top);
}

int Tokenizer::HandleOverlap(char16_t ch, double x, double y, double w, double h, int n, FontID font, bool upright) {
  namespace D = TokenizerOverlapsDetail;
  TextToken* current = m_text;
  if (!current)
    return overlapNone;
  if (!upright) {
    // Turned text: the same letter at the same place along the run.
    const double theta = D::Normalised(current->rotation) * 3.14159265358979 / 180;
    int budget = kBackWalk;
    for (Token* k = current; k && budget-- > 0; k = k->link) {
      if (k->kind != Token::Text || (k != current && !(k->empty && k->overprints)))
        continue;
      TextToken& kt = k->AsText();
      const double H = kt.bottom - kt.top;
      const std::u16string& text = kt.GetText();
      if (D::RotationDistance(kt.rotation, current->rotation) >= 2 || std::fabs(H - h) >= 1 || text.size() > 999)
        continue;
      for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ch)
          continue;
        const double along = kt.GetXPoses()[i] - kt.left;
        if (std::fabs(kt.left + along * std::cos(theta) - x) < 0.1 * H &&
            std::fabs(kt.bottom - along * std::sin(theta) - y) < 0.1 * H) {
          if (font)
            kt.SetFontID(i, font);
          return overlapDropped;
        }
      }
    }
    return overlapNone;
  }

  int budget = kBackWalk;
  const double glyphMiddle = x + w / 2;
  const float yf = static_cast<float>(y), hf = static_cast<float>(h);
  // The walk ends where no older run can pass the raised test (the lower of
  // its two thresholds) and none is a lone '*': the runs past that point
  // would all be turned away.
  RefreshWalkBounds();
  const double reachFloor = std::min(yf - 0.51 * hf, yf - 0.5 * hf);
  const auto goesOn = [reachFloor](const Token* k) {
    return k->m_walk.olderStar || k->m_walk.olderReach > reachFloor;
  };
  for (Token* k = current; k && budget-- > 0; k = goesOn(k) ? k->link.Get() : nullptr) {
    if (k->kind != Token::Text || (k != current && k->empty))
      continue;
    if (k != current && !D::MayLieUnderGlyph(static_cast<const TextToken&>(*k), x, w, glyphMiddle, yf, hf))
      continue;
    TextToken& kt = k->AsText();
    const std::u16string& text = kt.GetText();
    if (text.size() > 999 || text.empty())
      continue;
    const bool isCurrent = k == current;
    // 1. Lies the glyph over the token at all?
    if (!kt.IsUpright() || kt.left > x + w / 2)
      continue;
    const double avg = isCurrent ? m_avgWidth : kt.avgCharWidth;
    const double m = std::min(avg, w);
    const double end = kt.finalTextEnd;
    if (!(end > x + 0.8 * m)) {
      if (!isCurrent)
        continue;
      const double lastX = kt.GetXPoses().back();
      const double within = end > x + 0.6 * m ? 0.2 * w : 0.1 * w;
      if (!(std::fabs(lastX - x) <= within))
        continue;
    }
    // 2. Vertical class.
    const int vclass = GetScriptPosition(k, ch, x, static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    if (isCurrent ? vclass != 1 : !(vclass == 1 || vclass == 2) || !(kt.fontSize > 2 && kt.fontSize < 1000))
      continue;
    // 3, 4. Blanks inside words and glyphs too wide to be letters.
    if (ch == u' ' && !(isCurrent && end - 0.2 * avg <= x + w) &&
        !(Options.GetEliminateOverlappedLater() && k == current->overprinted))
      return overlapDropped;
    if (w > 100)
      return overlapDropped;
    const int s = isCurrent ? m_lastFontSize : D::SizeOf(kt.fontSize > 0 ? kt.fontSize : kt.bottom - kt.top);
    m_overlapSize = s;
    const XPoses& xs = kt.GetXPoses();
    const size_t len = text.size();
    if (isCurrent) {
      // 6. Against the characters of the current token.
      const double narrow = (ch == u'I' || ch == u'i' || ch == u'l') ? 0.49 : 0.45;
      const double tolerance = std::max(std::min(narrow * w, 0.2 * h), 0.35 * w);
      auto pos = [&](long i) -> double {
        if (i < 0)
          return kt.left;
        if (static_cast<size_t>(i) >= len)
          return kt.textEnd;
        return xs[static_cast<size_t>(i)];
      };
      bool nextToken = false;
      // The second unit of a surrogate pair is part of the character before it.
      const auto secondUnit = [&](size_t k) { return k < len && text[k] >= 0xDC00 && text[k] <= 0xDFFF; };
      for (size_t i = 0; i < len && !nextToken; ++i) {
        if (secondUnit(i))
          continue;
        const long li = static_cast<long>(i);
        const double d = x - xs[i];
        const bool between = pos(li - 1) < x && x < pos(li + 1) && !(pos(li + 1) - x < x - xs[i]);
        if (!(std::fabs(d) <= 0.5 * w || between))
          continue;
        if ((i + 1 < len && !secondUnit(i + 1) && std::fabs(xs[i + 1] - x) < tolerance) ||
            (i + 2 < len && !secondUnit(i + 2) && std::fabs(xs[i + 2] - x) < tolerance))
          continue;
        const int c = CharFontSize(kt, i);
        const bool last = i + 1 == len;
        // 6.1 A full stop under a larger glyph belongs to the line below.
        if (last && text[i] == u'.' && 0.7 * c > n && kt.bottom - 0.2 * c > y) {
          nextToken = true;
          break;
        }
        // 6.2 French accents over a vowel.
        if (Options.GetUseFrenchAccent() && last && x >= xs[i] && kt.textEnd >= x + w)
          if (char16_t accented = D::FrenchAccented(text[i], ch)) {
            kt.SetCharCode(i, accented);
            m_textBuf[i] = accented;
            return overlapDropped;
          }
        // 6.3 The same letter at the same place.
        if (std::fabs(d) < tolerance && ch == text[i]) {
          if (n <= c + 2 && !Options.GetShowOverlappedSameSize()) {
            if (font)
              kt.SetFontID(i, font);
            return overlapDropped;
          }
          if (Options.GetShowOverlappedSameSize()) {
            D::Hide(&kt, true);
            return overlapClose;
          }
          // A larger copy wins: the token starts over with the glyph.
          kt.SetChars(std::u16string(), FontIDs(), XPoses(), GlyphGeometries());
          m_textBuf.clear();
          kt.empty = true;
          return overlapClose;
        }
        // 6.4 An offset copy.
        const bool reachesBeyond = x < xs[len - 1] && x + w > kt.textEnd;
        if (std::fabs(d) >= 0.2 * w && text[i] != u' ' && !reachesBeyond) {
          if (ch == u'_') {
            HideUnderscoreRun(&kt, u'_', static_cast<float>(x), static_cast<float>(y));
            m_underscoreRun = true;
            return overlapDropped;
          }
          if (ch == 0xA8 || (ch == u' ' && last))
            return overlapDropped;
          minGlyphGap = maxGlyphGap = -1;
          // A copy starts with a letter the token has where the glyph
          // lands; another letter over the token's tail is a text of its
          // own drawn too close (a right-aligned amount reaching into the
          // amount before it), and hiding the token would lose that one.
          const bool copies = ch == text[i] || (i > 0 && ch == text[i - 1]) || (i + 1 < len && ch == text[i + 1]);
          if (!copies && i > 0)
            return overlapClose;
          if (n > c + 1 || i == 0) {
            D::Hide(&kt, true);
          } else {
            const float at = static_cast<float>(x < xs[i] ? xs[i - 1] : xs[i]);
            Token* before = kt.next;
            if (IsXInsideToken(&kt, true, at) && kt.next != before) {
              D::Hide(kt.next, true);
              m_textBuf = kt.GetText();
            } else {
              D::Hide(&kt, true);
            }
          }
          return overlapClose;
        }
        // 6.5 A trailing blank under a glyph of another size.
        if (last && text[i] == u' ' && std::abs(n - c) > 2 && d > -0.1 * w) {
          if (len > 1) {
            kt.RemoveChar(len - 1);
            m_textBuf.pop_back();
          }
          nextToken = true;
          break;
        }
        // 6.6 Composition of an accent and its letter.
        char16_t composed = 0;
        FontID composedFont = 0;
        const FontID own = kt.GetFontIDs()[i];
        if (ComposeOverlappedChars(text[i], own, ch, font, composed, composedFont)) {
          if (text[i] == u' ' && kt.finalTextEnd > kt.textEnd + 0.2 * w && composed != u' ')
            kt.textEnd = kt.finalTextEnd;
          kt.SetCharCode(i, composed);
          kt.SetFontID(i, composedFont);
          m_textBuf[i] = composed;
        } else if (n > c + 1 || n > 49) {
          if (ch == u'_') {
            HideUnderscoreRun(&kt, u'_', static_cast<float>(x), static_cast<float>(y));
            m_underscoreRun = true;
            return overlapDropped;
          }
          D::Hide(&kt, true);
          return overlapClose;
        } else {
          if (text[i] == u' ' && kt.finalTextEnd > kt.textEnd + 0.2 * w)
            kt.textEnd = kt.finalTextEnd;
          if (text[i] != u'_' && ch != u'_') {
            kt.SetCharCode(i, ch);
            kt.SetFontID(i, font);
            m_textBuf[i] = ch;
          } else if (FontTrackers && own > 1) {
            // An underscore drawn over a letter, or a letter over one, is
            // the producer's way of making the character heavier.
            kt.SetFontID(i, FontTrackers->GetBoldFontID(own));
          }
        }
        if (last && x + w > kt.finalTextEnd) {
          kt.finalTextEnd = static_cast<float>(x + w);
          kt.textEnd = kt.finalTextEnd;
        }
        return overlapDropped;
      }
      continue;
    }
    // 7. An earlier token.
    if ((s >= 71 && s <= 999 && n < s - 2) || vclass == 2) {
      D::Hide(&kt, true);
      continue;
    }
    // 7.2 The glyph reaches well into an earlier token: that token becomes
    // its partner, and the decision waits for the token's close.
    if (Options.GetEliminateOverlappedLater() &&
        (kt.right - x > 1.2 * kt.avgCharWidth || (k == current->overprinted && kt.right - x > 0.1 * kt.avgCharWidth)))
      return PartnerOverlap(k, ch, x);
    if (ch == u'.')
      continue;
    for (size_t j = 0; j < len; ++j) {
      if (text[j] >= 0xDC00 && text[j] <= 0xDFFF)
        continue;
      const double d = std::fabs(x - xs[j]);
      const bool inside = j > 0 && xs[j - 1] < x && x < xs[j];
      if (!(d <= 0.5 * w || inside))
        continue;
      if (j + 1 < len && std::fabs(xs[j + 1] - x) < d)
        continue;
      const int c = CharFontSize(kt, j);
      const double tt = std::max(0.2 * w, 1.0);
      if (ch == text[j] && d < tt) {
        if (n <= c + 2 && !Options.GetShowOverlappedSameSize()) {
          if (font)
            kt.SetFontID(j, font);
          return overlapDropped;
        }
        D::Hide(&kt, Options.GetShowOverlappedSameSize());
        return overlapClose;
      }
      if (d < tt || text[j] == u' ' || text[j] == u'_' || inside) {
        if (n > c + 1) {
          if (ch == u'_') {
            HideUnderscoreRun(current, u'_', static_cast<float>(x), static_cast<float>(y));
            m_underscoreRun = true;
            return overlapDropped;
          }
          D::Hide(&kt, true);
          return overlapClose;
        }
        if (d <= 0.5 * w) {
          if (ch == u'_' && y > kt.bottom - 1) {
            HideUnderscoreRun(current, u'_', static_cast<float>(x), static_cast<float>(y));
            m_underscoreRun = true;
            return overlapDropped;
          }
          kt.SetCharCode(j, ch);
          kt.SetFontID(j, font);
          if (ch == u' ' && j + 1 == len) {
            while (!kt.GetText().empty() && kt.GetText().back() == u' ')
              kt.RemoveChar(kt.GetText().size() - 1);
            if (kt.GetText().empty())
              D::Hide(&kt, false);
          }
          return overlapDropped;
        }
        GlyphQuad q;
        kt.AddChar(j, ch, font, static_cast<float>(x), q);
        return overlapDropped;
      }
      if (ch == u'_') {
        HideUnderscoreRun(current, u'_', static_cast<float>(x), static_cast<float>(y));
        m_underscoreRun = true;
        return overlapDropped;
      }
      D::Hide(&kt, true);
      return overlapClose;
    }
  }
  return overlapNone;
}

int Tokenizer::PartnerOverlap(Token* partner, char16_t ch, double x) {
  namespace D = TokenizerOverlapsDetail;
  TextToken* current = m_text;
  m_glyphPartner = partner;
  TextToken& pt = partner->AsText();
  if (TableModeText() && pt.ConsistsOf(u'_')) {
    // A rule under a table's text is no text of its own.
    D::Hide(partner, false);
    return overlapNone;
  }
  const std::u16string& text = current->GetText();
  const double end = current->finalTextEnd;
  const double reference = m_avgWidth;
  bool withoutPartner = !current->overprinted;
  if (current->overprinted) {
    if (current->overprinted == partner && std::fabs(x - end) <= 0.5 * reference) {
      withoutPartner = true;
    } else if (current->overprinted == partner && x - end > -reference && x - end < 0 && !text.empty() &&
               text.back() == u'-' && ch == u'-') {
      m_overlapSituation = true;
      return overlapNone;
    } else {
      m_overlapSituation = true;
      return overlapClose;
    }
  }
  if (withoutPartner) {
    m_overlapSituation = true;
    // A long run of one repeated character is a rule of its own.
    const bool repeated = Options.GetEliminateRepeatedChars() ||
                          (TableModeText() && Options.GetEliminateRepeatedForExcelOnly());
    if (repeated && text.size() >= 6 && current->ConsistsOf(text.front()))
      return overlapClose;
  }
  return overlapNone;
}

bool Tokenizer::ClosePartnerChecks(TextToken* t) {
  namespace D = TokenizerOverlapsDetail;
  Token* partner = t ? t->overprinted : nullptr;
  if (!partner || partner == t || partner->kind != Token::Text)
    return false;
  const double own = t->fontSize, theirs = partner->AsText().fontSize;
  if (own > 4 && theirs > 2 * own) {
    // Small text over a large background word: the word goes.
    D::Hide(partner, true);
    return false;
  }
  if (TableModeText() && t->ConsistsOf(u'_')) {
    UnlinkFromChain(t);
    ForgetToken(t, t->link);
    return true;
  }
  return !KeepTinyGlyphs() && ResolveOverprint(t, partner);
}

} // namespace WRT
} // namespace Brevanteclor
