// Text-token building: the glyphs of a page, in drawing order, become text
// tokens. A glyph continues the current token while it lies in reach of its
// end on the same line and direction; gaps wider than a space estimate get
// spaces the PDF never drew.
#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/input/Font.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerGlyphsDetail {

bool IsWhite(char16_t c) { return c == 0x20 || c == 0xA0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 0; }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsLetter(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
    return true;
  // Latin-1 and beyond: letters of the scripts the engine meets, leaving out
  // the punctuation and symbol blocks.
  if (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7)
    return true;
  return (c >= 0x370 && c <= 0x52F) || (c >= 0x590 && c <= 0x6FF) || (c >= 0x3040 && c <= 0x9FFF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xFB00 && c <= 0xFB06);
}

// A character that starts a word, with what follows it.
bool IsWordStart(char16_t c, char16_t next, char16_t nextNonSpace, char16_t last) {
  if (IsLetter(c) || c == u'&' || c == u'\'' || c == u' ' || c == u'"')
    return true;
  if (c == u'(')
    return IsLetter(next);
  if (IsCurrencySymbol(c))
    return IsLetter(next) || (!IsDigit(next) && IsLetter(nextNonSpace));
  if (c == u'.')
    return next == u' ' || next == u'.' || last == u'.';
  return false;
}

// 360 - rotation reduced into 0..359.
int Normalised(int rotation) {
  const int r = ((rotation % 360) + 360) % 360;
  return (360 - r) % 360;
}

int RotationDistance(int a, int b) {
  const int d = std::abs(((a % 360) + 360) % 360 - ((b % 360) + 360) % 360);
  return std::min(d, 360 - d);
}

// Integer font size of a glyph of height h, clamped before the conversion.
int FontSize(double h) { return static_cast<int>(std::min(1e6, std::max(0.0, std::fabs(h) + 0.07))); }

void AlongAcross(double x, double y, int rotation, double& along, double& across) {
  const double a = rotation * 3.14159265358979 / 180.0;
  const double ca = std::cos(a), sa = std::sin(a);
  along = x * ca + y * sa;
  across = -x * sa + y * ca;
}

} // namespace TokenizerGlyphsDetail

bool Tokenizer::IsTokenFramedByChar(char16_t c, const Token* token) {
  if (!token)
    WRT_THROW(wrongParam);
  if (token->GetKind() != Token::text)
    return false;
  const std::u16string& text = token->AsText().GetText();
  if (text.empty())
    return false;
  if (std::all_of(text.begin(), text.end(), [c](char16_t u) { return u == c; }))
    return true;
  if (text.size() <= 4)
    return false;
  size_t trailing = 0;
  while (trailing < text.size() && text[text.size() - 1 - trailing] == c)
    ++trailing;
  return trailing >= 2;
}

void Tokenizer::OpenTextToken(double x, double y, double h, int rotation, int drawingIndex) {
  auto* t = new TextToken();
  t->empty = true;
  t->order = drawingIndex;
  t->rotation = rotation;
  t->left = static_cast<float>(x);
  t->bottom = static_cast<float>(y);
  t->right = 0;
  t->top = static_cast<float>(y - h);
  t->textEnd = t->finalTextEnd = static_cast<float>(x);
  t->glyphs.reserve(50);
  Append(t);
  m_text = t;
  m_textBuf.clear();
  m_textBuf.reserve(50);
  m_avgWidth = 0;
  m_lastHeight = 0;
  m_lastFontSize = 0;
  TokenizerGlyphsDetail::AlongAcross(x, y, rotation, m_startAlong, m_startAcross);
}

void Tokenizer::CloseTextToken() {
  using namespace TokenizerGlyphsDetail;
  TextToken* t = m_text;
  if (!t)
    return;
  m_text = nullptr;
  // Trailing blanks carry no text of their own.
  while (!m_textBuf.empty() && IsWhite(m_textBuf.back())) {
    m_textBuf.pop_back();
    t->glyphs.pop_back();
  }
  minGlyphGap = maxGlyphGap = -1;
  if (m_textBuf.empty()) {
    // A token that never got a character: it is the tail of the list.
    Token** slot = t->prev ? &t->prev->next : &tokens;
    if (*slot == t)
      RemoveToken(slot, true);
    return;
  }
  t->SetText(m_textBuf);
  const RectAlt r = CalcGlyphsRect(t->glyphs.begin(), t->glyphs.end());
  t->rect = r;
  if (Normalised(t->rotation) != 0 || !(r.x2 > r.x1)) {
    // A turned run: its edges are those of its glyphs' box.
    t->left = static_cast<float>(r.x1);
    t->right = static_cast<float>(r.x2);
    t->top = static_cast<float>(r.y1);
    t->bottom = static_cast<float>(r.y2);
    t->textEnd = t->finalTextEnd = t->right;
  } else {
    t->right = std::max(t->textEnd, t->left);
  }
  t->empty = false;
}

void Tokenizer::AppendSpaces(int count, double from, double to) {
  for (int k = 1; k <= count && m_textBuf.size() + 1 < charArraySize - 1; ++k) {
    const double at = from + (k - 1) * (to - from) / count;
    GlyphQuad q;
    q.x0 = q.x1 = q.x2 = at;
    q.y0 = q.y1 = q.y2 = m_text->bottom;
    m_textBuf.push_back(u' ');
    m_text->glyphs.push_back(q);
  }
}

void Tokenizer::AppendGlyphToText(char16_t c, double x, double y, double w, double h, const double (&geometry)[6],
                                  bool upright, bool white, const std::shared_ptr<Font>&, int fontSize) {
  TextToken* t = m_text;
  if (white && m_textBuf.empty())
    return;
  if (t->empty) {
    // The first character gives the token its box.
    t->empty = false;
    t->left = static_cast<float>(x);
    t->bottom = static_cast<float>(y);
    t->top = static_cast<float>(y - h);
  }
  GlyphQuad q;
  q.x0 = geometry[0];
  q.y0 = geometry[1];
  q.x1 = geometry[2];
  q.y1 = geometry[3];
  q.x2 = geometry[4];
  q.y2 = geometry[5];
  m_textBuf.push_back(c);
  t->glyphs.push_back(q);
  m_lastHeight = h;
  m_lastFontSize = fontSize;
  if (!white) {
    const double len = static_cast<double>(m_textBuf.size());
    m_avgWidth = (std::fabs(w) + (len - 1) * m_avgWidth) / len;
  }
  if (upright) {
    t->left = std::min(t->left, static_cast<float>(x));
    if (!white)
      t->bottom = std::max(t->bottom, static_cast<float>(y));
    t->top = std::min(t->top, static_cast<float>(y - h));
  }
}

void Tokenizer::AddGlyph(char16_t c, const double (&box)[4], int rotation, const double (&geometry)[6],
                         int drawingIndex, int, const std::shared_ptr<Font>& font, bool gapBefore, char16_t next,
                         char16_t nextNonSpace) {
  using namespace TokenizerGlyphsDetail;
  const double x = box[0], y = box[1];
  double w = box[2];
  const double h = box[3];
  // Glyphs outside any sane page never join a token.
  for (double v : box)
    if (!std::isfinite(v) || std::fabs(v) > 1e7)
      return;
  for (double v : geometry)
    if (!std::isfinite(v) || std::fabs(v) > 1e7)
      return;
  const bool upright = Normalised(rotation) == 0;
  TextToken* t = m_text;
  const size_t len = t ? m_textBuf.size() : 0;
  // Resets.
  if (!t || len == 0)
    minGlyphGap = maxGlyphGap = -1;
  if (!t || len <= 1) {
    m_pendingGap = -1;
    m_pendingArmed = false;
  }
  // Drops: hair-thin and advance-less glyphs.
  if (h < 1 || w <= 0)
    return;
  const int n = FontSize(h);
  // Underscore runs drawn twice over.
  if (c == u'_' && c == m_lastChar && t && len && m_textBuf.back() == u'_' && x < t->finalTextEnd - 0.5 * w)
    return;
  m_lastChar = c;
  // Width repairs of glyphs that fonts draw without advance.
  if ((c == u'%' || c == u')') && w < 0.1 * h)
    w = 0.3 * h;
  else if (c == 0xB7 && w > 0.9 * h)
    w = 0.4 * h;
  // Normalisation.
  if (c == 0xAD || c == 0x2010 || c == 0x2012 || c == 0x2013 || c == 0x2212)
    c = u'-';
  else if (c == 0)
    c = u' ';
  const bool white = IsWhite(c);
  double along = 0, across = 0;
  AlongAcross(x, y, rotation, along, across);

  if (!t) {
    OpenTextToken(x, y, h, rotation, drawingIndex);
    AppendGlyphToText(c, x, y, w, h, geometry, upright, white, font, n);
    m_text->finalTextEnd = static_cast<float>(x + w);
    m_text->textEnd = static_cast<float>(white ? x : x + w);
    return;
  }

  const double left = t->left, bottom = t->bottom, top = t->top;
  const double end = t->finalTextEnd, visEnd = t->textEnd;
  const double tokenHeight = std::max(1.0, bottom - top);
  bool close = false;
  // Direction.
  if (RotationDistance(t->rotation, rotation) > 1)
    close = true;
  // Reference width and reach threshold.
  double f = options.GetDefaultConversionFactorDX() / 100.0;
  double dx1 = m_dx1Basic;
  double r = m_avgWidth;
  const char16_t lastChar = len ? m_textBuf.back() : 0;
  const bool tokenIsNumber = len && IsNumber(m_textBuf, true, 0, false);
  if (len && (!IsDigit(lastChar) || (len > 8 && !tokenIsNumber)) && IsWordStart(c, next, nextNonSpace, lastChar)) {
    f *= 2.8;
    r = std::min(m_avgWidth, 0.7 * tokenHeight);
    if (tokenIsNumber) {
      f *= 0.8;
      dx1 *= 0.8;
    } else if (font && font->name.find(L"Courier") != std::wstring::npos) {
      f *= 0.7;
      dx1 *= 0.7;
    }
  }
  double threshold = visEnd + r * f;
  if (end > visEnd && c == u'.')
    threshold = std::min(std::min(x, end), visEnd + r) + r * f;
  // Wide glyphs are rules or pictures, never letters of a word.
  if (!close && (w > 1.5 * h || (len && m_avgWidth > 1.5 * tokenHeight)))
    close = true;
  // Reach.
  const double yc = y - h / 2;
  if (!close && upright) {
    const bool inReach = x > left + 0.1 * r * f && x < threshold && yc > top && yc < bottom + 0.0001;
    if (len && !inReach)
      close = true;
    // A glyph far smaller or larger than the run's is a new run.
    if (!close && len) {
      const int cs = m_lastFontSize;
      if ((3 * n < cs && n > 3) || (cs > 2.5 * n && n > 7) || (2 * n < cs && n > 9))
        close = true;
    }
    // A column gap just left of the glyph.
    if (!close && gapBefore && len) {
      const bool narrow = x - visEnd < 0.99999 * m_avgWidth && std::fabs(y - bottom) < 1 && m_avgWidth > 0;
      if (!(narrow && !IsDigit(lastChar) && !IsDigit(c))) {
        t->endedAtGap = true;
        close = true;
      }
    }
  } else if (!close && len) {
    // A turned run goes on along its direction.
    const double d = along - m_startAlong;
    const double offset = std::fabs(across - m_startAcross);
    const double reachEnd = m_startAlong + (threshold - left);
    if (!(along < reachEnd && d > 0.1 * r * f && offset < tokenHeight / 2))
      close = true;
  }

  if (close) {
    if (t->empty && !len) {
      // Nothing was placed in it: it starts over at this glyph.
      t->left = static_cast<float>(x);
      t->bottom = static_cast<float>(y);
      t->top = static_cast<float>(y - h);
      t->rotation = rotation;
      AlongAcross(x, y, rotation, m_startAlong, m_startAcross);
    } else {
      CloseTextToken();
      OpenTextToken(x, y, h, rotation, drawingIndex);
    }
    AppendGlyphToText(c, x, y, w, h, geometry, upright, white, font, n);
    m_text->finalTextEnd = static_cast<float>(upright ? x + w : m_text->left + w);
    m_text->textEnd = white ? static_cast<float>(upright ? x : m_text->left) : m_text->finalTextEnd;
    return;
  }

  // Position along the run.
  const double xpos = upright || !len ? x : left + (along - m_startAlong);
  if (len >= charArraySize - 2) {
    // The token is full: the next one takes the glyph.
    CloseTextToken();
    OpenTextToken(x, y, h, rotation, drawingIndex);
    AppendGlyphToText(c, x, y, w, h, geometry, upright, white, font, n);
    m_text->finalTextEnd = static_cast<float>(x + w);
    m_text->textEnd = static_cast<float>(white ? x : x + w);
    return;
  }
  // Spaces the PDF never drew.
  if (options.GetForceSpaces() && len) {
    const double gap = std::max(0.0, xpos - visEnd);
    double s = m_avgWidth;
    const double lastSize = upright && !pullBackTextEnd ? m_lastFontSize : 0;
    if (lastSize > 0.8 * m_avgWidth && lastSize < 5 * m_avgWidth)
      s = 0.6 * lastSize;
    if (upright) {
      if ((len <= 2 && gap < 0.01) || (m_pendingGap > -0.01 && m_pendingGap < 0.01))
        dx1 /= 2;
      if (m_pendingArmed && m_pendingGap > gap) {
        m_pendingGap = gap;
        m_pendingArmed = false;
      } else if (len == 1) {
        m_pendingGap = gap;
        m_pendingArmed = true;
      } else {
        m_pendingArmed = false;
      }
    }
    double spaceAt = end + dx1 * s / 12.5;
    if (upright && !options.GetSmallerSpaceGap() && m_pendingGap > 0.1 * s)
      spaceAt = end + (0.33 * std::max(3 * s, m_pendingGap) + s) * dx1 / 12.5;
    bool isSpace = xpos > std::max(spaceAt, end + 0.2 * s);
    if (isSpace && IsDigit(c) && tokenIsNumber && xpos <= end + 0.8 * s && !options.GetForceSpacesForNumbers() &&
        upright)
      isSpace = false;
    int count = 0;
    if (isSpace) {
      count = IsWhite(lastChar) && std::max(end + 0.6 * s, spaceAt) > xpos ? 0 : 1;
      if (s > 1) {
        const double extra = (xpos - spaceAt) / s;
        double more = 0;
        if (font && (font->name.find(L"Courier") != std::wstring::npos ||
                     font->name.find(L"Console") != std::wstring::npos))
          more = extra;
        else if (m_lastFontSize < 2)
          more = 1.25 * extra;
        else
          more = std::max(0.0, std::trunc((xpos - spaceAt) / (0.3 * m_lastFontSize) + 0.5) - 1);
        // A line's worth at most: a gap across the page is still one gap.
        count += static_cast<int>(std::min(200.0, std::max(0.0, more)));
      }
      AppendSpaces(count, end, x);
    }
    if (!count && !IsWhite(lastChar) && !white) {
      const double g = std::max(0.0, x - end);
      if (minGlyphGap < 0 || minGlyphGap > g)
        minGlyphGap = static_cast<float>(g);
      if (g > maxGlyphGap)
        maxGlyphGap = static_cast<float>(g);
    }
  }
  AppendGlyphToText(c, x, y, w, h, geometry, upright, white, font, n);
  const double newEnd = upright ? std::max(x + w, visEnd) : std::max(visEnd, xpos + w);
  t->finalTextEnd = static_cast<float>(newEnd);
  if (!white)
    t->textEnd = t->finalTextEnd;
}

} // namespace WRT
} // namespace Brevanteclor
