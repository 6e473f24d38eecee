// Text-token building: the glyphs of a page, in drawing order, become text
// tokens. A glyph continues the current token while it lies in reach of its
// end on the same line and direction; gaps wider than a space estimate get
// spaces the PDF never drew. Dot leaders are absorbed, raised and lowered
// runs recorded, glyphs under later images or outside their clip dropped,
// and a closed token may join the one before it or split into two numbers.
#include "common/Errors.h"
#include "engine/Geometry.h"
#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/input/Font.h"
#include "engine/input/OpaqueFillIndex.h"
#include "engine/page/Page.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/CleanGlyphText.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerGlyphsDetail {

// Box-and-polygon tests spent on hiding glyphs under opaque fills at most:
// past it the remaining glyphs stay (a page of many glyphs under many fills).
constexpr uint64_t kMaxCoverTests = 50000000;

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

// No currency sign lies below '$' or between it and U+00A2: most glyphs are
// answered without the call.
inline bool MayBeCurrency(char16_t c) { return (c == u'$' || c >= 0xA2) && IsCurrencySymbol(c); }

// A character that starts a word, with what follows it.
bool IsWordStart(char16_t c, char16_t next, char16_t nextNonSpace, char16_t last) {
  if (IsLetter(c) || c == u'&' || c == u'\'' || c == u' ' || c == u'"')
    return true;
  if (c == u'(')
    return IsLetter(next);
  if (MayBeCurrency(c))
    return IsLetter(next) || (!IsDigit(next) && IsLetter(nextNonSpace));
  if (c == u'.')
    return next == u' ' || next == u'.' || last == u'.';
  return false;
}

// 360 - rotation reduced into 0..359.
int Normalised(int rotation) {
  // Nearly every glyph is upright: no divisions for it.
  if (rotation == 0)
    return 0;
  const int r = ((rotation % 360) + 360) % 360;
  return (360 - r) % 360;
}

int RotationDistance(int a, int b) {
  if (a == b)
    return 0;
  const int d = std::abs(((a % 360) + 360) % 360 - ((b % 360) + 360) % 360);
  return std::min(d, 360 - d);
}

// Integer font size of a glyph of height h, clamped before the conversion.
inline bool WithinPage(double v) { return std::fabs(v) <= 1e7; }

// The glyph's whole font size; h is already bounded by the page check, so
// the truncation cannot overflow.
int FontSize(double h) { return static_cast<int>(h + 0.07); }

// Truncation of a coordinate, clamped first.
int Trunc(double v) { return static_cast<int>(std::max(-2e9, std::min(2e9, std::isnan(v) ? 0.0 : v))); }

void AlongAcross(double x, double y, int rotation, double& along, double& across) {
  if (rotation == 0) {
    // Upright, as nearly every glyph is: the cosine 1 and the sine 0 give
    // the coordinates back, without the two calls per glyph.
    along = x;
    across = y;
    return;
  }
  const double a = rotation * 3.14159265358979 / 180.0;
  const double ca = std::cos(a), sa = std::sin(a);
  along = x * ca + y * sa;
  across = -x * sa + y * ca;
}

bool IsLiveText(const Token* t) { return t && t->kind == Token::Text && !t->empty; }

// The trailing run of full stops and blanks: its first index and the stops in it.
void TrailingDots(const std::u16string& text, size_t& first, int& stops) {
  first = text.size();
  stops = 0;
  while (first > 0 && (text[first - 1] == u'.' || text[first - 1] == u' ')) {
    --first;
    stops += text[first] == u'.' ? 1 : 0;
  }
}

// A run of asterisks (blanks between them allowed) at the end of the text.
int TrailingAsterisks(const std::u16string& text) {
  int stars = 0;
  for (size_t i = text.size(); i > 0; --i) {
    if (text[i - 1] == u'*')
      ++stars;
    else if (text[i - 1] != u' ')
      break;
  }
  return stars;
}

// A glyph's quadrilateral from its six numbers (three corners).
GlyphQuad QuadOf(const double (&geometry)[6]) {
  GlyphQuad q;
  q.x0 = geometry[0];
  q.y0 = geometry[1];
  q.x1 = geometry[2];
  q.y1 = geometry[3];
  q.x2 = geometry[4];
  q.y2 = geometry[5];
  return q;
}

} // namespace TokenizerGlyphsDetail

bool Tokenizer::IsTokenFramedByChar(char16_t c, const Token* token) {
  // The length query refuses a missing token; other kinds have no text.
  if (GetTokenTextSize(token) == 0)
    return false;
  const std::u16string& text = token->AsText().GetText();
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
  auto* t = new TextToken(drawParams2.glyphGeometries, 0, 0, 0, 0);
  t->empty = true;
  t->order = drawingIndex;
  t->rotation = rotation;
  t->left = static_cast<float>(x);
  t->SetBottom(static_cast<float>(y));
  t->right = 0;
  t->SetTop(static_cast<float>(y - h));
  t->textEnd = t->finalTextEnd = static_cast<float>(x);
  Append(t);
  t->SetLink(m_lastClosed);
  m_text = t;
  m_textBuf.clear();
  m_textBuf.reserve(50);
  m_avgWidth = 0;
  m_lastHeight = 0;
  m_lastFontSize = 0;
  TokenizerGlyphsDetail::AlongAcross(x, y, rotation, m_startAlong, m_startAcross);
}

bool Tokenizer::CloseTextToken() {
  using namespace TokenizerGlyphsDetail;
  TextToken* t = m_text;
  if (!t)
    return false;
  m_text = nullptr;
  // A token hidden under the text drawn over it stays hidden.
  const bool hidden = t->empty && t->overprints;
  const float minGap = minGlyphGap, maxGap = maxGlyphGap;
  // Trailing blanks carry no text of their own.
  while (!m_textBuf.empty() && IsWhite(m_textBuf.back())) {
    m_textBuf.pop_back();
    t->RemoveChar(m_textBuf.size());
  }
  minGlyphGap = maxGlyphGap = -1;
  if (m_textBuf.empty()) {
    // A token that never got a character: it is the tail of the list.
    Token** slot = t->prev ? &t->prev->next : &tokens;
    if (*slot == t)
      RemoveToken(slot, true);
    return false;
  }
  const RectAlt r =
      t->HasGlyphGeometries() ? UniteGlyphBoxes(t->glyphGeometries.begin(), t->glyphGeometries.end()) : RectAlt();
  t->rect = r;
  const bool turned = Normalised(t->rotation) != 0;
  if (turned && r.x2 > r.x1) {
    // A turned run: its edges are those of its glyphs' box.
    t->left = static_cast<float>(r.x1);
    t->right = static_cast<float>(r.x2);
    t->SetTop(static_cast<float>(r.y1));
    t->SetBottom(static_cast<float>(r.y2));
    t->textEnd = t->finalTextEnd = t->right;
  } else {
    t->right = std::max(t->textEnd, t->left);
  }
  t->empty = false;
  t->avgCharWidth = static_cast<float>(m_avgWidth);
  t->charHeight = static_cast<float>(std::max(0.0, static_cast<double>(t->bottom - t->top)));
  if (m_finishOnClose) {
    const bool keepEdges = turned;
    const float l = t->left, rr = t->right, b = t->bottom, tp = t->top, te = t->textEnd;
    const bool leaderDots = keepLeaderText && m_textBuf.find(u'.') != std::u16string::npos &&
                            m_textBuf.find_first_not_of(u". ") == std::u16string::npos;
    t->Finish(&textStats, Options, FontTrackers, false, false, pullBackTextEnd);
    if (leaderDots && t->empty && !t->GetText().empty()) {
      // Leader dots stay text where the page's text is read as drawn.
      t->empty = false;
      t->left = l;
      t->right = rr;
      t->SetBottom(b);
      t->SetTop(tp);
      t->textEnd = t->finalTextEnd = te;
    }
    if (keepEdges && !t->empty) {
      t->left = l;
      t->right = t->textEnd = t->finalTextEnd = rr;
      t->SetBottom(b);
      t->SetTop(tp);
    }
  }
  if (t->fontSize <= 0)
    t->fontSize = t->charHeight;
  if (!t->empty && !Options.GetKeepAllSpaces()) {
    minGlyphGap = minGap;
    maxGlyphGap = maxGap;
    InsertGapSpaces(t);
    minGlyphGap = maxGlyphGap = -1;
  }
  if (hidden) {
    t->empty = true;
    t->selected = false;
  }
  return true;
}

int Tokenizer::InsertGapSpaces(TextToken* t) {
  using namespace TokenizerGlyphsDetail;
  if (!t || t->kind != Token::Text)
    return 0;
  const size_t n = t->GetText().size();
  const double size = t->fontSize > 0 ? t->fontSize : t->charHeight;
  if (n < 2 || n > charArraySize - 2 || !(size > 0) || !(maxGlyphGap > 0.2 * size) || !(minGlyphGap < 0.1))
    return 0;
  int added = 0;
  for (size_t i = 0; i + 1 < t->GetText().size() && i + 2 < charArraySize; ++i) {
    const std::u16string& text = t->GetText();
    const XPoses& xs = t->GetXPoses();
    // Characters moved or replaced since they were placed are left alone.
    if (std::fabs(xs[i] - charX[i]) > 0.01f || std::fabs(xs[i + 1] - charX[i + 1]) > 0.01f)
      continue;
    if (IsWhite(text[i]) || IsWhite(text[i + 1]))
      continue;
    const double gap = xs[i + 1] - xs[i] - charAdvance[i];
    if (gap < 0.2 * size || gap > 0.5 * size)
      continue;
    const float at = xs[i] + charAdvance[i];
    t->AddChar(i + 1, u' ', t->GetFontIDs()[i], at, GlyphGeometry());
    // The tables follow the text.
    const size_t last = std::min(t->GetText().size(), charArraySize) - 1;
    for (size_t j = last; j > i + 1; --j) {
      charX[j] = charX[j - 1];
      charAdvance[j] = charAdvance[j - 1];
      m_charSizes[j] = m_charSizes[j - 1];
    }
    charX[i + 1] = at;
    charAdvance[i + 1] = static_cast<float>(gap);
    ++i;
    ++added;
  }
  if (added) {
    m_textBuf = t->GetText();
  }
  return added;
}

void Tokenizer::JoinOverlappedPredecessor() {
  using namespace TokenizerGlyphsDetail;
  TextToken* l = m_lastClosed;
  if (!IsLiveText(l) || !l->link || l->link->kind != Token::Text)
    return;
  TextToken* p = &l->link->AsText();
  if (!(p->empty && p->overprints) || p->GetText().empty() || !l->IsUpright() || !p->IsUpright())
    return;
  const double ls = l->fontSize, ps = p->fontSize;
  if (!(ls > 2 && ls < 30 && l->avgCharWidth < 15) ||
      !(l->GetText().size() > 5 || p->GetText().size() > 5) || !(std::fabs(ls - ps) < 2) ||
      !(std::fabs((l->top + l->bottom) / 2 - (p->top + p->bottom) / 2) < 0.2 * ls))
    return;
  const float d = p->textEnd - l->left;
  if (!(d > 0 && d < 0.5 * ls))
    return;
  // A run drawn over the end of the run before it, which the overlap
  // handling hid: the later run moves past it and the two become one.
  p->empty = false;
  l->left = p->textEnd;
  l->right += d;
  l->textEnd += d;
  l->finalTextEnd += d;
  const size_t n = l->GetXPoses().size();
  for (size_t i = 0; i < n; ++i)
    l->SetXPos(i, l->GetXPoses()[i] + d);
  if (MergeTokens(l, p, false, -1)) {
    UnlinkFromChain(p);
    ForgetToken(p, p->link);
  } else {
    p->empty = true;
  }
}

bool Tokenizer::SplitAlwaysAtRules() {
  if (m_splitAlways < 0) {
    m_splitAlways = 0;
    // The range's split mode, read once per page drawing; a page outside
    // template mode has none.
    if (drawParams2.templateColumns && Page) {
      try {
        m_splitAlways = Page->GetSplitMode() == PageRangePropsBase::always ? 1 : 0;
      } catch (const KOB::Errors&) {
        m_splitAlways = 0;
      }
    }
  }
  return m_splitAlways == 1;
}

void Tokenizer::AppendSpaces(int count, double from, double to, FontID font) {
  for (int k = 1; k <= count && m_textBuf.size() + 1 < charArraySize - 1; ++k) {
    const double at = from + (k - 1) * (to - from) / count;
    GlyphQuad q;
    q.x0 = q.x1 = q.x2 = at;
    q.y0 = q.y1 = q.y2 = m_text->bottom;
    const size_t index = m_textBuf.size();
    m_textBuf.push_back(u' ');
    m_text->AddCharBack(u' ', font, static_cast<float>(at), q, true);
    if (index < charArraySize) {
      charAdvance[index] = 0;
      m_charSizes[index] = m_lastFontSize;
      charX[index] = static_cast<float>(at);
    }
  }
}

void Tokenizer::AppendGlyphToText(char16_t c, double x, double y, double w, double h, const double (&geometry)[6],
                                  bool upright, bool white, FontID font, int fontSize, bool linkAtAnyRotation) {
  TextToken* t = m_text;
  if (white && m_textBuf.empty() && !Options.GetKeepAllSpaces())
    return;
  if (t->empty) {
    // The first character gives the token its box and its ends.
    t->empty = false;
    t->left = static_cast<float>(x);
    t->SetBottom(static_cast<float>(y));
    t->SetTop(static_cast<float>(y - h));
    t->textEnd = t->finalTextEnd = static_cast<float>(x);
  }
  const GlyphQuad q = TokenizerGlyphsDetail::QuadOf(geometry);
  const size_t index = m_textBuf.size();
  m_textBuf.push_back(c);
  t->AddCharBack(c, font, static_cast<float>(x), q, false);
  if (index < charArraySize) {
    charAdvance[index] = static_cast<float>(w);
    m_charSizes[index] = fontSize;
    charX[index] = static_cast<float>(x);
  }
  m_lastHeight = h;
  m_lastFontSize = fontSize;
  if (!white || Options.GetKeepAllSpaces()) {
    const double len = static_cast<double>(m_textBuf.size());
    m_avgWidth = (std::fabs(w) + (len - 1) * m_avgWidth) / len;
  }
  if (upright) {
    t->left = std::min(t->left, static_cast<float>(x));
    if (!white)
      t->SetBottom(std::max(t->bottom.Get(), static_cast<float>(y)));
    t->SetTop(std::min(t->top.Get(), static_cast<float>(y - h)));
  }
  const bool looksUpLink = linkAtAnyRotation ? !white || Options.GetKeepAllSpaces() : upright;
  if (looksUpLink && Options.GetProcessAnnots() && !links.empty())
    AddHyperLink(KOB::Point<Space>(x + w / 2, y - h / 2));
}

void Tokenizer::AddHyperLink(const KOB::Point<Space>& point) const {
  const double x = point.x, y = point.y;
  if (!currentToken)
    WRT_THROW(wrongParam);
  // The kind in the error tells which token took the glyph's place.
  if (currentToken->kind != Token::Text)
    WRT_THROW(operationNotAvailable, static_cast<int>(currentToken->kind));
  TextToken& t = m_text ? *m_text : currentToken->AsText();
  const HyperlinkArea* area = nullptr;
  for (const HyperlinkArea& a : links)
    if (x >= std::min(a.x0, a.x1) && x <= std::max(a.x0, a.x1) && y > std::min(a.y0, a.y1) &&
        y < std::max(a.y0, a.y1)) {
      area = &a;
      break;
    }
  const int length = static_cast<int>(t.GetText().size());
  if (!area) {
    t.inLinkArea = false;
    return;
  }
  if (t.inLinkArea) {
    if (!t.hyperlinks.empty())
      t.hyperlinks.back().last = length;
    return;
  }
  if (t.hyperlinks.size() < 2) {
    Hyperlink range;
    range.first = range.last = length;
    range.url = area->url;
    t.hyperlinks.push_back(range);
    t.inLinkArea = true;
  }
}

bool Tokenizer::IsGlyphOccluded(double cx, double cy, int drawingIndex) const {
  if (!Options.GetUseZOrder() || drawingIndex <= 0)
    return false;
  if (drawingIndex < m_maxClipIndex)
    for (const ClipRegion& region : clipRegions) {
      if (region.drawingIndex <= drawingIndex)
        break;
      if (cx < region.box.x1 || cx > region.box.x2 || cy < region.box.y1 || cy > region.box.y2)
        continue;
      const PointD p{cx, cy};
      for (const std::vector<PointD>& polygon : region.polygons)
        if (!polygon.empty() && IsPointInPolygon(2.0, p, polygon.data(), static_cast<int>(polygon.size()), true) != 0)
          return true;
    }
  // Opaque fills painted after the glyph hide it, also a scan's text layer:
  // the fill paints over the scan as well.
  if (drawingIndex < maxOpaqueFillZ && !opaqueFills.empty()) {
    if (!m_opaqueFillIndex || m_indexedOpaqueFills != opaqueFills.size()) {
      // Both lists are filled together, so a fill's outline stands at its
      // position, unless some record went astray and is looked up by the
      // paint order.
      auto index = std::make_unique<OpaqueFillIndex>(TokenizerGlyphsDetail::kMaxCoverTests);
      auto polygon = opaqueFillPolygons.begin();
      for (const OpaqueFill& fill : opaqueFills) {
        auto own = polygon != opaqueFillPolygons.end() && polygon->zOrder == fill.zOrder
                       ? polygon
                       : std::find_if(opaqueFillPolygons.begin(), opaqueFillPolygons.end(),
                                      [&](const OpaqueFillPolygon& q) { return q.zOrder == fill.zOrder; });
        if (polygon != opaqueFillPolygons.end())
          ++polygon;
        index->Add(fill.minX, fill.minY, fill.maxX, fill.maxY, fill.zOrder,
                   own == opaqueFillPolygons.end() ? nullptr : &own->polygon);
      }
      index->Build();
      m_opaqueFillIndex = std::move(index);
      m_indexedOpaqueFills = opaqueFills.size();
    }
    if (m_opaqueFillIndex->Covers(PointD{cx, cy}, drawingIndex, m_coverTests))
      return true;
  }
  if (drawingIndex < m_maxImageIndex && !glyphThroughPictures)
    for (const Token* t : m_occluders) {
      if (t->order <= drawingIndex)
        continue;
      const RectAlt r = t->GetRect();
      if (cx < r.x1 || cx > r.x2 || cy < r.y1 || cy > r.y2)
        continue;
      if (t->kind == Token::Control)
        return true;
      if (t->kind == Token::Bitmap) {
        const BitmapToken& b = t->AsBitmap();
        if ((b.color >> 24) != 0 && !b.hasOutline)
          return true;
      }
    }
  return false;
}

void Tokenizer::AddClipRegion(const RectAlt& box, int drawingIndex, std::vector<std::vector<PointD>> polygons) {
  ClipRegion region;
  region.box = box;
  region.drawingIndex = drawingIndex;
  region.polygons = std::move(polygons);
  // Latest drawn first: the occlusion walk stops at the first one drawn
  // before the glyph.
  auto at = std::find_if(clipRegions.begin(), clipRegions.end(),
                         [drawingIndex](const ClipRegion& r) { return r.drawingIndex < drawingIndex; });
  clipRegions.insert(at, std::move(region));
  m_maxClipIndex = std::max(m_maxClipIndex, drawingIndex);
}

void Tokenizer::NoteOccluder(Token* token) {
  if (!token || (token->kind != Token::Bitmap && token->kind != Token::Control))
    return;
  m_occluders.push_back(token);
  m_maxImageIndex = std::max(m_maxImageIndex, token->order);
}

bool Tokenizer::FollowsLeaderTracker(char16_t c, double x, double y, double w) {
  // Full stops close together on one baseline make a leader.
  const int limit = TableModeText() ? 2 : 6;
  if (c == u'.') {
    if (textStats.dotCount == 0 || (x - textStats.x > 0 && x - textStats.x < 2 * w && std::fabs(y - textStats.y) < 2)) {
      ++textStats.dotCount;
      textStats.x = x;
      textStats.y = y;
      return true;
    }
  } else if (c == u' ') {
    return false;
  }
  if (textStats.dotCount < limit) {
    textStats.x = textStats.y = 0;
    textStats.dotCount = 0;
    textStats.pending = false;
    textStats.starRun = false;
  } else {
    textStats.pending = true;
  }
  return false;
}

void Tokenizer::SplitSpacedNumbers(TextToken* t) {
  const std::u16string& text = t->GetText();
  const size_t n = text.size();
  if (n < 5)
    return;
  size_t space = std::u16string::npos;
  for (size_t i = 2; i + 3 <= n; ++i)
    if (text[i] == u' ') {
      space = i;
      break;
    }
  if (space == std::u16string::npos)
    return;
  size_t end = space;
  while (end < n && text[end] == u' ')
    ++end;
  if (end >= n)
    return;
  const bool europ = Options.GetEuropNumbers(), trail = Options.GetTrailMinusesExcel();
  const std::u16string before = text.substr(0, space), after = text.substr(end);
  if (!IsNumber(before, trail, 0, europ) || !IsNumber(after, trail, 0, europ))
    return;
  const float at = t->GetXPoses()[space];
  Token* oldNext = t->next;
  if (IsXInsideToken(t, true, at) && t->next != oldNext) {
    TextToken& tail = t->next->AsText();
    // The blanks at the cut belong to neither number.
    while (!tail.GetText().empty() && tail.GetText().front() == u' ')
      tail.RemoveCharFront();
    if (!tail.GetText().empty())
      tail.left = tail.GetXPoses().front();
    while (t->GetText().size() > 1 && t->GetText().back() == u' ')
      t->RemoveCharBack();
    tail.SetLink(t);
    if (!oldNext)
      m_lastClosed = &tail;
  }
}

bool Tokenizer::MergeIntoPrevious(TextToken* t, double h, bool closeMarkerHeld) {
  using namespace TokenizerGlyphsDetail;
  if (closeMarkerHeld || !t || t->empty || t->kind != Token::Text)
    return false;
  if (m_overlapSituation && (t->overprinted || t == m_glyphPartner))
    return false;
  const int reach = m_rememberedReach > 0 ? m_rememberedReach : m_reachMarker;
  if (m_rememberedReach < 0)
    m_reachMarker = -1;
  if (Trunc(t->left) != reach)
    return false;
  Token* q = t->link;
  if (!IsLiveText(q) || q != m_lastClosed || q->next != t)
    return false;
  TextToken& qt = q->AsText();
  if (qt.GetText().empty())
    return false;
  const double limit = 0.2 * qt.fontSize;
  const double th = t->bottom - t->top;
  const bool europ = Options.GetEuropNumbers();
  if (!(std::fabs(qt.bottom - t->bottom) < limit && std::fabs(qt.fontSize - th) < limit && std::fabs(th - h) < limit &&
        t->left > qt.right && !qt.cutAtVLine && !IsNumber(t->GetText(), false, 0, europ) &&
        !IsNumber(qt.GetText(), false, 0, europ)))
    return false;
  if (!MergeTokens(q, t, false, -1))
    return false;
  // t is the list's tail: unlinking it touches nothing else.
  q->next = nullptr;
  if (currentToken == t)
    currentToken = q;
  if (m_count)
    --m_count;
  delete t;
  return true;
}

void Tokenizer::CloseAndOpen(char16_t c, double x, double y, double w, double h, const double (&geometry)[6],
                             int rotation, int drawingIndex, bool upright, bool white, bool gapBefore, FontID font,
                             int n) {
  using namespace TokenizerGlyphsDetail;
  TextToken* t = m_text;
  if (t && t->empty && m_textBuf.empty()) {
    // Nothing was placed in it: it starts over at this glyph.
    t->left = static_cast<float>(x);
    t->SetBottom(static_cast<float>(y));
    t->SetTop(static_cast<float>(y - h));
    t->rotation = rotation;
    AlongAcross(x, y, rotation, m_startAlong, m_startAcross);
  } else {
    const bool closeMarkerHeld = t && Trunc(t->left) == m_closeMarker;
    m_closeMarker = gapBefore ? Trunc(x) : -100;
    const bool upright_ = upright;
    const bool closed = t && CloseTextToken();
    if (closed && ClosePartnerChecks(t)) {
      // Merged into its partner or dropped: the next token follows the last
      // closed one.
      m_alignCandidate = nullptr;
    } else if (closed) {
      TextToken* alignTo = m_alignCandidate;
      m_alignCandidate = nullptr;
      // A rule of underscores after text (a form's blank) is cut off, or made
      // a token of its own that goes on in the closed token's place.
      if (!m_overlapSituation && !t->empty && m_finishOnClose) {
        const std::u16string& text = t->GetText();
        size_t run = 0;
        while (run < text.size() && text[text.size() - 1 - run] == u'_')
          ++run;
        if (run > 2 && run < text.size()) {
          const float at = t->GetXPoses()[text.size() - run];
          const bool cut = (Options.GetEliminateRepeatedChars() && !Options.GetEliminateRepeatedForExcelOnly()) ||
                           (TableModeText() && Options.GetEliminateRepeatedForExcelOnly());
          Token* oldNext = t->next;
          if (cut) {
            const size_t keep = text.size() - run;
            while (t->GetText().size() > keep)
              t->RemoveCharBack();
            t->right = t->textEnd = t->finalTextEnd = at;
          } else if (IsXInsideToken(t, false, at) && t->next != oldNext && t->next->kind == Token::Text) {
            m_lastClosed = t;
            t = &t->next->AsText();
            alignTo = nullptr;
          }
        }
      }
      bool merged = false;
      if (alignTo && alignTo->next == t && IsLiveText(alignTo) && MergeTokens(alignTo, t, false, -1)) {
        alignTo->next = nullptr;
        if (currentToken == t)
          currentToken = alignTo;
        if (m_count)
          --m_count;
        delete t;
        merged = true;
        m_lastClosed = alignTo;
      }
      if (!merged && m_mergeOnClose && MergeIntoPrevious(t, h, closeMarkerHeld))
        merged = true;
      if (!merged) {
        m_lastClosed = t;
        if (!Options.GetKeepAllSpaces() && upright_ && !t->empty)
          SplitSpacedNumbers(t);
      }
      if (!Options.GetKeepAllSpaces())
        JoinOverlappedPredecessor();
    }
    OpenTextToken(x, y, h, rotation, drawingIndex);
  }
  m_alignCandidate = nullptr;
  m_rememberedReach = -1;
  AppendGlyphToText(c, x, y, w, h, geometry, upright, white, font, n, false);
  m_text->finalTextEnd = static_cast<float>(upright ? x + w : m_text->left + w);
  m_text->textEnd = white ? static_cast<float>(upright ? x : m_text->left) : m_text->finalTextEnd;
  if (m_overlapSituation)
    m_text->overprinted = m_glyphPartner;
}

void Tokenizer::AddChar(uint16_t code, const double (&box)[4], const int& rotation, const double (&geometry)[6],
                        int drawingIndex, int32_t color, const std::shared_ptr<Font>& font, bool, bool gapBefore, bool,
                        int, uint16_t nextCode, uint16_t afterNextCode) {
  using namespace TokenizerGlyphsDetail;
  char16_t c = static_cast<char16_t>(code);
  const char16_t next = static_cast<char16_t>(nextCode), nextNonSpace = static_cast<char16_t>(afterNextCode);
  // The font trackers tell fonts apart by colour too.
  const int32_t fontKey = color;
  const double x = box[0], y = box[1];
  double w = box[2];
  const double h = box[3];
  // Glyphs outside any sane page never join a token (not a number and the
  // infinities fail the bound as well): all ten values at once, with no
  // branch a value.
  if (!(WithinPage(box[0]) & WithinPage(box[1]) & WithinPage(box[2]) & WithinPage(box[3]) & WithinPage(geometry[0]) &
        WithinPage(geometry[1]) & WithinPage(geometry[2]) & WithinPage(geometry[3]) & WithinPage(geometry[4]) &
        WithinPage(geometry[5])))
    return;
  // Surrogate pairs stay whole: the second unit goes straight after its
  // first, at its position, and is dropped when the first was.
  const bool pairOpen = m_pairOpen;
  m_pairOpen = c >= 0xD800 && c <= 0xDBFF;
  if (m_pairOpen) {
    m_pairToken = m_text;
    m_pairLength = m_textBuf.size();
  }
  if (c >= 0xDC00 && c <= 0xDFFF) {
    if (!pairOpen)
      return;
    TextToken* tt = m_text;
    const size_t n = m_textBuf.size();
    // The first unit was placed when it ends the current token, which is
    // new or grew by it.
    if (!tt || !n || !(m_textBuf.back() >= 0xD800 && m_textBuf.back() <= 0xDBFF) ||
        (tt == m_pairToken && n <= m_pairLength) || n + 1 >= charArraySize - 1)
      return;
    const float at = tt->GetXPoses().back();
    const GlyphQuad q = TokenizerGlyphsDetail::QuadOf(geometry);
    m_textBuf.push_back(c);
    tt->AddCharBack(c, tt->GetFontIDs().back(), at, q, false);
    charX[n] = at;
    charAdvance[n] = 0;
    m_charSizes[n] = m_charSizes[n - 1];
    // A drawing that splits the character's box between its two units: the
    // character ends where its second half does, or the next glyph would
    // stand a half character off and get a blank the page does not have.
    if (Normalised(rotation) == 0 && std::isfinite(w) && w > 0 && x + w > tt->finalTextEnd) {
      tt->finalTextEnd = tt->textEnd = static_cast<float>(x + w);
      charAdvance[n - 1] = std::max(charAdvance[n - 1], static_cast<float>(x + w) - charX[n - 1]);
    }
    return;
  }
  // A combining mark drawn without advance (a Thai vowel or tone, a Hebrew
  // point) belongs to the letter before it: it joins that letter at its
  // position rather than being dropped with the advance-less glyphs.
  if (w <= 0 && IsCombiningMark(c) && m_text) {
    TextToken* tt = m_text;
    const size_t n = m_textBuf.size();
    const double lineHeight = std::max(1.0, std::fabs(h));
    if (n == 0 || n + 1 >= charArraySize - 1 || IsWhite(m_textBuf.back()) ||
        std::fabs(y - tt->bottom) > lineHeight || x < tt->left - lineHeight || x > tt->finalTextEnd + lineHeight)
      return;
    const float at = tt->GetXPoses().back();
    m_textBuf.push_back(c);
    tt->AddCharBack(c, tt->GetFontIDs().back(), at, TokenizerGlyphsDetail::QuadOf(geometry), false);
    charX[n] = at;
    charAdvance[n] = 0;
    m_charSizes[n] = m_charSizes[n - 1];
    return;
  }
  const bool upright = Normalised(rotation) == 0;
  TextToken* t = m_text;
  const size_t len = t ? m_textBuf.size() : 0;
  m_overlapSituation = false;
  m_glyphPartner = nullptr;
  // Resets.
  if (!(t && len && Trunc(x) != m_reachMarker))
    m_reachMarker = -1;
  if (!t || len == 0)
    minGlyphGap = maxGlyphGap = -1;
  if (!t || len <= 1) {
    m_pendingGap = -1;
    m_pendingArmed = false;
  }
  // Drops: hair-thin and advance-less glyphs.
  if ((h < 1 && !KeepTinyGlyphs()) || w <= 0 || (c == u'_' && Options.GetRemoveAllUnderscores()))
    return;
  // Font.
  FontID fontID = 0;
  // A glyph of no known font has no font size: the size rules leave it be.
  const int n = font ? FontSize(h) : 0;
  if (font) {
    if (font != m_namedFont) {
      m_namedFont = font;
      m_namedCourier = font->name.find(L"Courier") != std::wstring::npos;
      m_namedFixedPitch = m_namedCourier || font->name.find(L"Console") != std::wstring::npos;
    }
    // Only the curly double quotes are remapped, and no character below
    // U+076E asks for the Unicode face: most glyphs need neither call.
    if (c == 0x201C || c == 0x201D)
      c = RemapQuoteForFont(c, font->name);
    if (FontTrackers) {
      const bool unicode = c >= 0x076E && UsesUnicodeFontName(c);
      fontID = FontTrackers->GetFontID(font, fontKey, unicode, h);
    }
  }
  // Underscore runs hidden by the overlap handling stay hidden.
  if (c == u'_' && c == m_lastChar && m_underscoreRun)
    return;
  m_lastChar = c;
  m_underscoreRun = false;
  // Width repairs of glyphs that fonts draw without advance.
  if ((c == u'%' || c == u')') && w < 0.1 * h)
    w = 0.3 * h;
  else if (c == 0xB7 && w > 0.9 * h)
    w = 0.4 * h;
  if (Options.GetKeepAllSpaces())
    gapBefore = false;
  if (upright)
    FollowsLeaderTracker(c, x, y, w);
  // Glyphs under a later image, form field or opaque fill, or outside their
  // clip. Only a drawing index below a later clip's, occluder's or fill's can
  // be hidden.
  if (drawingIndex > 0 &&
      (drawingIndex < m_maxClipIndex || drawingIndex < m_maxImageIndex || drawingIndex < maxOpaqueFillZ) &&
      IsGlyphOccluded(x + w / 2, y - h / 2, drawingIndex))
    return;
  // Overprinted glyphs: fake bold, accents, redrawn rules.
  bool closeForOverlap = false;
  if (t && len && Options.GetEliminateOverlapped()) {
    const int overlap = HandleOverlap(c, x, y, w, h, n, fontID, upright);
    if (overlap == overlapDropped)
      return;
    closeForOverlap = overlap == overlapClose;
    t = m_text;
  }
  if (!closeForOverlap && !m_overlapSituation && t && len && upright && InterleavesCurrent(x))
    closeForOverlap = true;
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
    AppendGlyphToText(c, x, y, w, h, geometry, upright, white, fontID, n, false);
    m_text->finalTextEnd = static_cast<float>(x + w);
    m_text->textEnd = static_cast<float>(white ? x : x + w);
    return;
  }

  const double left = t->left, bottom = t->bottom, top = t->top;
  const double end = t->finalTextEnd, visEnd = t->textEnd;
  const double tokenHeight = std::max(1.0, bottom - top);
  bool close = closeForOverlap;
  // Direction.
  if (RotationDistance(t->rotation, rotation) > 1)
    close = true;
  // Reference width and reach threshold.
  double f = Options.GetDefaultConversionFactorDX() / 100.0;
  double dx1 = Options.GetDX1Basic();
  double r = m_avgWidth;
  const char16_t lastChar = len ? m_textBuf.back() : 0;
  // Whether the run's text reads as a number, as it stands here: read only
  // where a rule below asks (at a word start, before a digit after a gap),
  // since reading it for every glyph reads the run again and again; it is
  // read before the leader rule shortens the text.
  int numberRead = len ? -1 : 0;
  const auto tokenIsNumber = [&] {
    if (numberRead < 0)
      numberRead = IsNumber(m_textBuf, true, 0, Options.GetEuropNumbers()) ? 1 : 0;
    return numberRead == 1;
  };
  const bool wordStart =
      len && (!IsDigit(lastChar) || (len > 8 && !tokenIsNumber())) && IsWordStart(c, next, nextNonSpace, lastChar);
  if (wordStart) {
    f *= 2.8;
    r = std::min(m_avgWidth, 0.7 * tokenHeight);
    if (tokenIsNumber()) {
      f *= 0.8;
      dx1 *= 0.8;
    } else if (font && m_namedCourier && !t->GetFontIDs().empty() &&
               t->GetFontIDs().back() == fontID) {
      f *= 0.7;
      dx1 *= 0.7;
    }
  }
  double threshold = visEnd + r * f;
  if (end > visEnd && c == u'.')
    threshold = std::min(std::min(x, end), visEnd + r) + r * f;
  // Forced splits.
  if (!close && len && !Options.GetKeepAllSpaces()) {
    // Numbers of two cells of a sheet never join over a drawn blank.
    if (pullBackTextEnd && len >= 2 && m_textBuf[len - 1] == u' ' && IsDigit(m_textBuf[len - 2]) && IsDigit(c))
      close = true;
    // A currency sign after a number begins the next amount.
    if (!close && MayBeCurrency(c)) {
      size_t k = len, spaces = 0;
      while (k > 0 && m_textBuf[k - 1] == u' ' && spaces < 5) {
        --k;
        ++spaces;
      }
      if (spaces <= 4 && k > 0 && IsDigit(m_textBuf[k - 1]) && !IsLetter(next) &&
          (IsDigit(next) || !IsLetter(nextNonSpace)) && x - visEnd > 0.1 * w &&
          GetNumberType(m_textBuf, Options.GetTrailMinusesExcel(), 0, Options.GetEuropNumbers()) == 1)
        close = true;
    }
    // A number closed by its parenthesis or percent sign ends there: a digit
    // after a gap belongs to the next cell ("(85)" then a code "01"), however
    // near an office suite's padding sets it.
    if (!close && IsDigit(c) && len >= 2 && (m_textBuf[len - 1] == u')' || m_textBuf[len - 1] == u'%') &&
        x - visEnd > 0.1 * w &&
        GetNumberType(m_textBuf, Options.GetTrailMinusesExcel(), 0, Options.GetEuropNumbers()) == 1)
      close = true;
    // A rule of equal signs (or of rule characters in tables) ends at a blank.
    if (!close && c == u' ') {
      const char16_t first = m_textBuf.front();
      const bool ruleChar =
          (first == u'=' && Options.GetSeparateEqualSigns()) || (TableModeText() && (first == u'_' || first == u'-'));
      if (ruleChar && IsTokenFramedByChar(first, t)) {
        bool longEnough = len >= 2;
        if (!longEnough && IsLiveText(t->link) && Trunc(t->link->bottom) == Trunc(t->bottom)) {
          const std::u16string& pt = t->link->AsText().GetText();
          longEnough = pt.size() >= 2 && std::all_of(pt.begin(), pt.end(), [first](char16_t u) { return u == first; });
        }
        close = longEnough;
      }
    }
  }
  // Wide glyphs are rules or pictures, never letters of a word.
  if (!close && (w > 1.5 * h || (len && m_avgWidth > 1.5 * tokenHeight && !TableModeText())))
    close = true;
  // Small runs and raised or lowered glyphs.
  const double g = m_lastHeight > 0 ? m_lastHeight : tokenHeight;
  const double yc = y - h / 2;
  bool smallRun = false, script = false;
  if (upright && len) {
    smallRun = (y > bottom + 0.3 * g && g < 0.87 * h && bottom > y - h && len < 5) ||
               (std::fabs(g - h) < 1 && bottom > y - 0.8 * h && bottom < y - 0.25 * h && len <= 2 && x > end - 1 &&
                x < end + 0.5 * m_avgWidth);
    if (c == u'*' && h > 1.5 * g)
      smallRun = false;
  }
  const bool inBand = visEnd - 0.5 * w < x && x < visEnd + 1.3 * w;
  if (Options.GetProcessSubSupers() && inBand)
    script = (bottom < y && y < bottom + 0.44 * g && 0.5 * g < h && h < 0.93 * g) || (upright && smallRun);
  auto inReach = [&](double limit, bool scriptFlag) {
    if (!(x > left + 0.1 * r * f && x < limit))
      return false;
    return (yc > top && yc < bottom + 0.0001) || scriptFlag;
  };
  if (!close && upright) {
    bool reach = inReach(threshold, script);
    if (len && !reach && !wordStart) {
      const double wide = visEnd + 0.45 * tokenHeight * f * 2.8 * 0.45;
      if (inReach(wide, false)) {
        m_rememberedReach = m_reachMarker == Trunc(left) ? m_reachMarker : -1;
        m_reachMarker = Trunc(x);
      }
    }
    if (len && !reach) {
      // A raised or lowered glyph just after the run goes on with it.
      const bool follows = smallRun && x > left + 0.1 * r * f && 1.2 * std::fabs(g) < h && h < 1.5 * std::fabs(g) &&
                           x < visEnd + 1.3 * f * std::max(0.35 * g, m_avgWidth);
      if (!follows) {
        // A line continued in a later token aligned after an earlier one.
        const double m = std::min(h, tokenHeight);
        const bool whiteOnly = std::all_of(m_textBuf.begin(), m_textBuf.end(), [](char16_t u) { return IsWhite(u); });
        if (!m_alignCandidate && whiteOnly && end - visEnd < 0.3 * m && x > left && x < end + 0.1 * m) {
          int budget = kBackWalk;
          for (Token* p = t->link; p && budget-- > 0; p = p->link)
            if (IsLiveText(p) && std::fabs(p->textEnd - t->left) < 0.1 * m && std::fabs(p->bottom - t->bottom) < 0.1 * m) {
              m_alignCandidate = &p->AsText();
              break;
            }
        }
        // The dots and blanks after a leader the run cut from its text are
        // measured against the leader's end, below, not the text's.
        const bool leaderGoesOn =
            Options.GetDotsAfterToken() && t->leaderEnd > t->textEnd && (c == u'.' || c == u' ');
        if (!m_alignCandidate && !leaderGoesOn)
          close = true;
      }
    }
    if (m_alignCandidate) {
      const double m = std::min(h, tokenHeight);
      if (!(std::fabs(m_alignCandidate->textEnd - t->left) < 0.1 * m &&
            std::fabs(m_alignCandidate->bottom - t->bottom) < 0.1 * m))
        m_alignCandidate = nullptr;
    }
    // A glyph far smaller or larger than the run's is a new run.
    if (!close && len && !pullBackTextEnd) {
      const int cs = m_lastFontSize;
      if ((3 * n < cs && n > 3) || (cs > 2.5 * n && n > 7) || (2 * n < cs && n > 9))
        close = true;
    }
  }
  // Dot leaders.
  if (!close && len && !Options.GetKeepAllSpaces() && !keepLeaderText && c == u'.') {
    size_t first = 0;
    int stops = 0;
    TrailingDots(m_textBuf, first, stops);
    if (stops + 1 >= (TableModeText() ? 2 : 4) && first > 0 && first < len &&
        end + w - t->GetXPoses()[first] > tokenHeight) {
      if (!Options.GetDotsAfterToken() || !upright) {
        close = true;
      } else if (t->leaderEnd < 0) {
        const float at = t->GetXPoses()[first];
        t->leaderEnd = t->textEnd;
        tokenIsNumber();
        while (m_textBuf.size() > first) {
          m_textBuf.pop_back();
          t->RemoveChar(m_textBuf.size());
        }
        t->textEnd = t->finalTextEnd = at;
      }
    }
  }
  if (!close && t->leaderEnd > 0 && c != u'.' && c != u' ')
    close = true;
  // Asterisk rules.
  if (!close && c == u'*' && Options.GetEliminateRepeatedChars() && !Options.GetEliminateRepeatedForExcelOnly() &&
      TrailingAsterisks(m_textBuf) + 1 >= 4)
    close = true;
  // The rest of a leader after the run it follows.
  if (!close && Options.GetDotsAfterToken() && upright && (c == u'.' || c == u' ') && t->leaderEnd > t->textEnd) {
    const double k = c == u'.' ? 2 : 1;
    if (inReach(t->leaderEnd + k * m_avgWidth * f, script)) {
      if (c == u'.')
        t->leaderEnd = std::max(t->leaderEnd, static_cast<float>(x + w));
      return;
    }
    close = true;
  }
  // Vertical rules between the run and the glyph.
  if (!close && !Options.GetKeepAllSpaces() && upright && !vLines.empty() && len) {
    const double lastX = t->GetXPoses().back();
    bool probe = false, overlap = false;
    const bool baseline = std::fabs(bottom - y) < 0.3 * std::min(h, tokenHeight) && x > lastX;
    if (drawParams2.ForceRuleProbe) {
      probe = true;
      overlap = baseline && visEnd - 0.3 * m_avgWidth > x;
    } else if (drawParams2.FineRows || white || end - visEnd > 1 || SplitAlwaysAtRules()) {
      probe = true;
    } else if (baseline) {
      probe = true;
      overlap = visEnd - 0.3 * m_avgWidth > x;
    }
    if (probe) {
      const int rule = CheckVLineBetween(t, x, yc);
      if (rule == 1 && !overlap) {
        close = true;
      } else if (rule == 2 && overlap && len > 1) {
        tokenIsNumber();
        m_textBuf.pop_back();
        t->RemoveChar(m_textBuf.size());
        close = true;
      }
    }
  }
  // A column gap just left of the glyph.
  if (!close && upright && !smallRun && gapBefore && len) {
    const bool narrow = x - visEnd < 0.99999 * m_avgWidth && std::fabs(y - bottom) < 1 && m_avgWidth > 0;
    if (!(narrow && !IsDigit(lastChar) && !IsDigit(c))) {
      t->endedAtGap = true;
      close = true;
    }
  }
  // A token drawn over an earlier one (its partner) goes on only while the
  // glyphs keep overlapping, or with more of the rule it is made of.
  if (!close && t->overprinted && !m_overlapSituation &&
      !((c == u'-' && t->ConsistsOf(u'-')) || (c == u'_' && t->ConsistsOf(u'_'))))
    close = true;
  // Rules of underscores end where a letter follows.
  if (!close && len > 2 && c != u'_' && m_textBuf[len - 1] == u'_' && m_textBuf[len - 2] == u'_' &&
      m_textBuf[len - 3] == u'_')
    close = true;
  // Column starts: the glyph lines up under an earlier token's start while
  // the current token lines up with the one above that.
  if (!close && upright && !smallRun && !gapBefore && len && x - visEnd > 0.9 * std::max(tokenHeight, h)) {
    int budget = kBackWalk;
    Token* found = nullptr;
    for (Token* p = t->link; p && budget-- > 0; p = p->link)
      if (std::fabs(p->left - x) < 2 && p->bottom > y - 1.5 * h) {
        found = p;
        break;
      }
    if (found) {
      budget = kBackWalk;
      for (Token* p = found->link; p && budget-- > 0; p = p->link)
        if (std::fabs(p->left - t->left) < 2 && std::fabs(bottom - p->bottom - (y - found->bottom)) < 2) {
          close = true;
          break;
        }
    }
  }
  if (!close && !upright && len) {
    // A turned run goes on along its direction.
    const double d = along - m_startAlong;
    const double offset = std::fabs(across - m_startAcross);
    const double reachEnd = m_startAlong + (threshold - left);
    if (!(along < reachEnd && d > 0.1 * r * f && offset < tokenHeight / 2))
      close = true;
  }
  // Table rows: a wide blank then a glyph on another line.
  if (!close && TableModeText() && !white && len > 3 && m_textBuf[len - 1] == u' ' && m_textBuf[len - 2] == u' ' &&
      std::fabs(bottom - y) > 0.5 * std::max(tokenHeight, h))
    close = true;

  if (close) {
    CloseAndOpen(c, x, y, w, h, geometry, rotation, drawingIndex, upright, white, gapBefore, fontID, n);
    return;
  }

  // Raised and lowered runs.
  bool scriptGlyph = false;
  if (upright && n > 0 && !t->empty && Options.GetProcessSubSupers() &&
      (len >= 2 || (len == 1 && IsDigit(c)) || smallRun ||
       (x > visEnd - 0.05 && x < visEnd + std::max(0.3 * (visEnd - left), 0.5 * w)))) {
    const double H = bottom - top;
    const int cLast = m_lastFontSize;
    const bool off = y < bottom - 0.2 * H || y > bottom + 1;
    if ((n < 0.93 * H || (n < 1.01 * H && std::fabs(x - end) < 0.5 * w)) && off) {
      std::vector<ScriptRun>& runs = t->scriptRuns;
      if (runs.empty() || runs.back().last + 1 < len) {
        ScriptRun run;
        run.first = run.last = len;
        run.superscript = y - bottom <= 1;
        runs.push_back(run);
        scriptGlyph = true;
      } else if (std::abs(cLast - n) <= 2 && runs.back().last + 1 == len) {
        runs.back().last = len;
        scriptGlyph = true;
      }
    }
  }

  // Position along the run.
  const double xpos = upright || !len ? x : left + (along - m_startAlong);
  if (len >= charArraySize - 2) {
    // The token is full: the next one takes the glyph.
    CloseAndOpen(c, x, y, w, h, geometry, rotation, drawingIndex, upright, white, gapBefore, fontID, n);
    return;
  }
  // Spaces the PDF never drew.
  if (Options.GetForceSpaces() && len && !Options.GetKeepAllSpaces()) {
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
    if (upright && !Options.GetSmallerSpaceGap() && m_pendingGap > 0.1 * s)
      spaceAt = end + (0.33 * std::max(3 * s, m_pendingGap) + s) * dx1 / 12.5;
    bool isSpace = !scriptGlyph && xpos > std::max(spaceAt, end + 0.2 * s);
    if (isSpace && IsDigit(c) && tokenIsNumber() && xpos <= end + 0.8 * s && !Options.GetForceSpacesForNumbers() &&
        upright)
      isSpace = false;
    int count = 0;
    if (isSpace) {
      count = IsWhite(lastChar) && std::max(end + 0.6 * s, spaceAt) > xpos ? 0 : 1;
      if (s > 1) {
        const double extra = (xpos - spaceAt) / s;
        double more = 0;
        if (font && m_namedFixedPitch)
          more = extra;
        else if (m_lastFontSize < 2)
          more = 1.25 * extra;
        else
          more = std::max(0.0, std::trunc((xpos - spaceAt) / (0.3 * m_lastFontSize) + 0.5) - 1);
        // A line's worth at most: a gap across the page is still one gap.
        count += static_cast<int>(std::min(200.0, std::max(0.0, more)));
      }
      AppendSpaces(count, end, x, fontID);
    }
    if (!count && !IsWhite(lastChar) && !white) {
      const double gg = std::max(0.0, x - end);
      if (minGlyphGap < 0 || minGlyphGap > gg)
        minGlyphGap = static_cast<float>(gg);
      if (gg > maxGlyphGap)
        maxGlyphGap = static_cast<float>(gg);
    }
  } else if (len && !Options.GetKeepAllSpaces() && !IsWhite(lastChar) && !white) {
    // Without forced spaces every gap is remembered: the close turns the
    // wide ones into spaces.
    const double gg = std::max(0.0, x - end);
    if (minGlyphGap < 0 || minGlyphGap > gg)
      minGlyphGap = static_cast<float>(gg);
    if (gg > maxGlyphGap)
      maxGlyphGap = static_cast<float>(gg);
  }
  AppendGlyphToText(c, xpos, y, w, h, geometry, upright, white, fontID, n, true);
  if (m_overlapSituation)
    t->overprinted = m_glyphPartner;
  // A token that had no character yet was reset by the glyph.
  const double ve = len ? visEnd : t->textEnd;
  const double newEnd = upright ? std::max(x + w, ve) : std::max(ve, xpos + w);
  t->finalTextEnd = static_cast<float>(newEnd);
  if (!white || Options.GetKeepAllSpaces())
    t->textEnd = t->finalTextEnd;
}

bool Tokenizer::InterleavesCurrent(double x) {
  using namespace TokenizerGlyphsDetail;
  const TextToken* t = m_text;
  if (!t)
    return false;
  if (TableModeText() && t->ConsistsOf(u'_'))
    return false;
  const double lo = std::min<double>(t->left, x), hi = std::max<double>(t->left, x);
  const double bandTop = 0.9 * t->top + 0.1 * t->bottom;
  // The walk ends where no older run's centre lies below the band's top.
  RefreshWalkBounds();
  if (!(t->m_walk.olderCentre > bandTop))
    return false;
  int budget = kBackWalk;
  for (const Token* p = t->link; p && budget-- > 0; p = p->m_walk.olderCentre > bandTop ? p->link.Get() : nullptr) {
    // The band first: the earlier runs of a page drawn from the top down lie
    // above the current one, and the band turns them away in one test.
    const double centre = (p->top + p->bottom) / 2;
    if (!(centre > bandTop) || p->empty || p == t || p == t->overprinted)
      continue;
    if (p->left > lo && p->left < hi && centre < t->bottom)
      return true;
  }
  return false;
}

void Tokenizer::FinishCurrentToken() {
  if (!m_text)
    return;
  TextToken* t = m_text;
  if (CloseTextToken()) {
    m_lastClosed = t;
    if (!Options.GetKeepAllSpaces() && t->IsUpright())
      SplitSpacedNumbers(t);
  }
}

void Tokenizer::CompleteTokenization() {
  if (complete)
    return;
  FinishCurrentToken();
  currentToken = nullptr;
  for (Token* t = tokens; t; t = t->next)
    currentToken = t;
  MarkDuplicateTextTokens();
  if (!KeepTinyGlyphs() && m_reorderOnComplete)
    ReorderAndJoin();
  m_alignCandidate = nullptr;
  m_lastClosed = nullptr;
  m_occluders.clear();
  ReleaseWalkBounds();
  complete = true;
}

} // namespace WRT
} // namespace Brevanteclor
