// The PDF page drawer's text: fonts, text positioning and the showing of
// glyphs as character records.
#include "engine/Raise.h"
#include "engine/input/GlyphList.h"
#include "engine/options/Options.h"
#include "engine/pdf/Document.h"
#include "engine/pdf/Draw.h"
#include "engine/pdf/Font.h"
#include "engine/pdf/FontCodeFacts.h"
#include "engine/tokens/CleanGlyphText.h"
#include "engine/tokens/Tokenizer.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/rendering/ConvClipper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

namespace PdfDrawTextDetail {

// The glyphs of a page recorded as given in reading order (a few megabytes).
constexpr size_t kMaxReadingOrderGlyphs = 200000;

bool HasRightToLeft(const std::u16string& text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x0591 && c <= 0x06FF; });
}

const double kPi = 3.14159265358979;

long RoundAway(double v) { return static_cast<long>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

int Normalise(long r) {
  r %= 360;
  if (r < 0)
    r += 360;
  return static_cast<int>(r);
}

bool Near(int r, int x) {
  const int d = std::abs(r - x);
  return std::min(d, 360 - d) <= 2;
}

inline float Single(double v) {
  if (!(v > -3e38))
    return -3e38f;
  if (!(v < 3e38))
    return 3e38f;
  return static_cast<float>(v);
}

// a followed by m, as agg's own product computes it term by term, here
// inline: every code drawn takes it three times.
inline void Multiply(agg::trans_affine& a, const agg::trans_affine& m) {
  const double t0 = a.sx * m.sx + a.shy * m.shx;
  const double t2 = a.shx * m.sx + a.sy * m.shx;
  const double t4 = a.tx * m.sx + a.ty * m.shx + m.tx;
  a.shy = a.sx * m.shy + a.shy * m.sy;
  a.sy = a.shx * m.shy + a.sy * m.sy;
  a.ty = a.tx * m.shy + a.ty * m.sy + m.ty;
  a.sx = t0;
  a.shx = t2;
  a.tx = t4;
}

// A box that lies inside the rectangle (in Clipper units) by more than what
// rounding to single precision and to Clipper units can move its edges (half
// a unit and far less than a millionth of the value), and is wider and higher
// than two such margins, shows whole: the exact clip test says the same.
inline bool WellInsideRect(double cx, double cy, double w, double h, const ClipperLib::cInt (&rect)[4]) {
  const double scale = GraphicsState::kClipScale;
  const double ex1 = (cx - w / 2) * scale, ex2 = (cx + w / 2) * scale;
  const double ey1 = (cy - h / 2) * scale, ey2 = (cy + h / 2) * scale;
  const double margin = 2.0 + (std::fabs(ex1) + std::fabs(ex2) + std::fabs(ey1) + std::fabs(ey2)) * 1e-6;
  const double far = 1e8;
  return std::fabs(ex1) < far && std::fabs(ex2) < far && std::fabs(ey1) < far && std::fabs(ey2) < far &&
         ex1 - margin >= static_cast<double>(rect[0]) && ex2 + margin <= static_cast<double>(rect[2]) &&
         ey1 - margin >= static_cast<double>(rect[1]) && ey2 + margin <= static_cast<double>(rect[3]) &&
         ex2 - ex1 >= 2 * margin && ey2 - ey1 >= 2 * margin;
}

// The size matrix, then the text matrix, then the page's: a code's glyph
// matrix, taken term by term in that order. Between the codes of a string
// only the text matrix's translation moves, so the products of the other
// terms are kept from the code before while its linear part reads the same
// (bit for bit: a zero's sign too), and each code adds its own translation
// as the full product would.
class GlyphMatrix {
public:
  GlyphMatrix(const agg::trans_affine& size, const agg::trans_affine& page) : m_size(size), m_page(page) {}

  // Small enough to stand inline in the loop over the codes; the products
  // are made again in a call of their own.
  const agg::trans_affine& Of(const agg::trans_affine& text) {
    if (!m_known || !SameBits(text.sx, m_key[0]) || !SameBits(text.shy, m_key[1]) || !SameBits(text.shx, m_key[2]) ||
        !SameBits(text.sy, m_key[3]))
      Refresh(text);
    const double x = m_sizeX + text.tx, y = m_sizeY + text.ty;
    m_glyph.tx = x * m_page.sx + y * m_page.shx + m_page.tx;
    m_glyph.ty = x * m_page.shy + y * m_page.sy + m_page.ty;
    return m_glyph;
  }

private:
  static bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

  void Refresh(const agg::trans_affine& text);

  const agg::trans_affine m_size, m_page;
  bool m_known = false;
  double m_key[4] = {0, 0, 0, 0};
  // The size matrix's translation through the text matrix's linear part.
  double m_sizeX = 0, m_sizeY = 0;
  // The linear part kept; the translation is each code's own.
  agg::trans_affine m_glyph;
};

void GlyphMatrix::Refresh(const agg::trans_affine& text) {
  m_key[0] = text.sx;
  m_key[1] = text.shy;
  m_key[2] = text.shx;
  m_key[3] = text.sy;
  m_sizeX = m_size.tx * text.sx + m_size.ty * text.shx;
  m_sizeY = m_size.tx * text.shy + m_size.ty * text.sy;
  m_glyph = m_size;
  Multiply(m_glyph, text);
  Multiply(m_glyph, m_page);
  m_known = true;
}

} // namespace PdfDrawTextDetail

std::shared_ptr<Font> Draw::GetFont(const std::string& name) {
  return Font::FindOrLoad(fonts, m_fontIndex, core, resources, name, tokenizer->GetOptions());
}

void Draw::DrawOperator_Tf(const std::string& name, double size) {
  state->font = GetFont(name);
  state->fontSize = std::isfinite(size) ? size : 0;
}

void Draw::DrawOperator_Td(double tx, double ty) {
  if (!std::isfinite(tx) || !std::isfinite(ty))
    return;
  agg::trans_affine line = agg::trans_affine_translation(tx, ty);
  line.multiply(textLineMatrix);
  textLineMatrix = line;
  textMatrix = line;
}

bool Draw::IsVisibleInClip(double cx, double cy, double w, double h) const {
  const GraphicsState& s = *state;
  if (!s.clipPath)
    return true;
  const double scale = GraphicsState::kClipScale;
  // The common clip, one axis-parallel rectangle, is intersected directly
  // (whether it is one is looked at once per clip: the clip is shared, never
  // changed, so the one held here is the one tested).
  if (m_testedClip != s.clipPath) {
    m_testedClip = s.clipPath;
    m_testedClipIsRect = false;
    if (s.clipPath->size() == 1 && (*s.clipPath)[0].size() == 4) {
      const ClipperLib::Path& p = (*s.clipPath)[0];
      m_testedClipIsRect = (p[0].X == p[1].X && p[1].Y == p[2].Y && p[2].X == p[3].X && p[3].Y == p[0].Y) ||
                           (p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X);
      m_clipRect[0] = std::min(p[0].X, p[2].X);
      m_clipRect[1] = std::min(p[0].Y, p[2].Y);
      m_clipRect[2] = std::max(p[0].X, p[2].X);
      m_clipRect[3] = std::max(p[0].Y, p[2].Y);
    }
  }
  if (m_testedClipIsRect && PdfDrawTextDetail::WellInsideRect(cx, cy, w, h, m_clipRect))
    return true;
  const float x1 = PdfDrawTextDetail::Single(cx - w / 2), x2 = PdfDrawTextDetail::Single(cx + w / 2);
  const float y1 = PdfDrawTextDetail::Single(cy - h / 2), y2 = PdfDrawTextDetail::Single(cy + h / 2);
  const ClipperLib::cInt bx1 = MUZ::AGG::ToClipperUnit(x1, scale), bx2 = MUZ::AGG::ToClipperUnit(x2, scale);
  const ClipperLib::cInt by1 = MUZ::AGG::ToClipperUnit(y1, scale), by2 = MUZ::AGG::ToClipperUnit(y2, scale);
  // A box without area (a glyph of no advance) shows where its centre shows.
  if (bx1 == bx2 || by1 == by2) {
    const ClipperLib::IntPoint centre(MUZ::AGG::ToClipperUnit(cx, scale), MUZ::AGG::ToClipperUnit(cy, scale));
    int inside = 0;
    for (const ClipperLib::Path& p : *s.clipPath) {
      const int in = ClipperLib::PointInPolygon(centre, p);
      if (in != 0)
        inside += s.clipRule ? (ClipperLib::Orientation(p) ? 1 : -1) : 1;
    }
    return s.clipRule ? inside != 0 : (inside % 2) != 0;
  }
  if (m_testedClipIsRect) {
    const ClipperLib::cInt rx1 = m_clipRect[0], ry1 = m_clipRect[1], rx2 = m_clipRect[2], ry2 = m_clipRect[3];
    const double ix = static_cast<double>(std::min(bx2, rx2) - std::max(bx1, rx1));
    const double iy = static_cast<double>(std::min(by2, ry2) - std::max(by1, ry1));
    if (ix <= 0 || iy <= 0)
      return false;
    return 0.3 * static_cast<double>(bx2 - bx1) <= ix && 0.3 * static_cast<double>(by2 - by1) <= iy;
  }
  ClipperLib::Path box;
  box.push_back(ClipperLib::IntPoint(bx1, by1));
  box.push_back(ClipperLib::IntPoint(bx2, by1));
  box.push_back(ClipperLib::IntPoint(bx2, by2));
  box.push_back(ClipperLib::IntPoint(bx1, by2));
  ClipperLib::Clipper clipper;
  ClipperLib::Paths result;
  try {
    clipper.AddPaths(*s.clipPath, ClipperLib::ptSubject, true);
    clipper.AddPath(box, ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctIntersection, result,
                    s.clipRule ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
  } catch (const ClipperLib::clipperException&) {
    return true;
  }
  double dx = 0, dy = 0;
  int walked = 0;
  const ClipperLib::IntPoint* last = nullptr;
  for (const ClipperLib::Path& p : result)
    for (const ClipperLib::IntPoint& v : p) {
      if (walked >= 4)
        break;
      if (last) {
        dx = std::max(dx, std::fabs(static_cast<double>(v.X - last->X)));
        dy = std::max(dy, std::fabs(static_cast<double>(v.Y - last->Y)));
      }
      last = &v;
      ++walked;
    }
  return walked >= 3 && 0.3 * static_cast<double>(bx2 - bx1) <= dx && 0.3 * static_cast<double>(by2 - by1) <= dy;
}

bool Draw::DrawOperator_TJ(const MUZ::ADP::Content::Operator_TJ& op) {
  using namespace PdfDrawTextDetail;
  GraphicsState& gs = *state;
  if (!gs.font)
    return true;
  const Font& font = *gs.font;
  const Options& options = tokenizer->GetOptions();
  const DrawParams& params = tokenizer->GetDrawParams();
  const double tfs = gs.fontSize, th = gs.horizontalScaling, tc = gs.charSpacing;
  if (!std::isfinite(tfs) || !std::isfinite(th) || !std::isfinite(tc) || !std::isfinite(gs.wordSpacing) ||
      !std::isfinite(gs.rise))
    return true;
  // Orientation of the text in drawing space.
  agg::trans_affine m = textMatrix;
  m.multiply(gs.ctm);
  // Text far beyond any page (matrices that overflow) is not shown.
  if (!std::isfinite(m.sx) || !std::isfinite(m.shy) || !std::isfinite(m.shx) || !std::isfinite(m.sy) ||
      !std::isfinite(m.tx) || !std::isfinite(m.ty))
    return true;
  // A negative size turns the glyphs half a circle on both axes: the
  // orientation is that of the whole glyph matrix (a negative size on a page
  // turned 180 degrees reads upright).
  const double sgn = tfs < 0 ? -1.0 : 1.0;
  const double a = sgn * m.sx, b = sgn * m.shy, c = sgn * m.shx, d = sgn * m.sy;
  const double angle1 = std::atan2(-b, a) * 180.0 / kPi, angle2 = std::atan2(-c, -d) * 180.0 / kPi;
  const double diff = std::fabs(angle1 - angle2);
  const bool toBackground = options.GetRotatedCharsToBkgrnd();
  int r = 0;
  bool rotated = false;
  auto snap = [&](int v) {
    if (toBackground) {
      if (Near(v, 90))
        return 90;
      if (Near(v, 270))
        return 270;
      if (Near(v, 180))
        return 180;
    }
    return v;
  };
  if (diff < 3) {
    r = Normalise(360 - RoundAway((angle1 + angle2) * 0.5));
    if (Near(r, 0))
      r = 0;
    r = snap(r);
    rotated = r != 0;
  } else if (angle1 > -1 && angle1 < 1 && angle2 > -30 && angle2 < 30) {
    r = 0;
  } else if (diff <= 90) {
    r = Normalise(360 - RoundAway((angle1 + angle2) * 0.5));
    rotated = true;
  } else {
    r = snap(Normalise(360 - RoundAway(angle1)));
  }
  const double scale = std::sqrt(std::fabs(a * d - b * c));
  rotated = rotated && toBackground;
  bool collect = true;
  if (!toBackground) {
    if (!params.text)
      return false;
  } else if (!params.text) {
    if (!rotated)
      return false;
    tokenizer->hasBackgroundContent = true;
    tokenizer->hasRotatedBkgrndText = true;
    collect = false;
  }
  // Turned glyphs sent to the background picture are drawn there, not
  // kept as characters.
  if (rotated)
    collect = false;
  const agg::trans_affine tsz(tfs * th, 0, 0, tfs, 0, gs.rise);
  const MUZ::RectAltTS fbox = font.GetFontBBox();
  double cellBottom = 0, cellTop = 1;
  if (fbox.x1 < fbox.x2 && fbox.y1 < fbox.y2) {
    cellBottom = std::min(fbox.y1, fbox.y2);
    cellTop = std::max(fbox.y1, fbox.y2);
  }
  // Plain tokens may take the glyphs' height and base line from the font's
  // own box instead of from the text size.
  bool glyphBox = false;
  double boxBottom = 0, boxTop = 1;
  if (tokenizationType == PlainTokens && options.GetGlyphMetricsSource4TokenInfo() != Options::textMatrix) {
    glyphBox = true;
    const MUZ::RectAltTS gbox = font.GetBoundingBox(options);
    if (gbox.x1 < gbox.x2 && gbox.y1 < gbox.y2) {
      boxBottom = gbox.y1;
      boxTop = gbox.y2;
    }
  }
  const bool horizontal = font.IsHorizontal();
  // Text drawn invisibly on a page that draws a picture is a scan's text
  // layer: converted as the page's text (readers of the file search and
  // copy it), and pictures drawn over it hide none of it.
  const bool scanTextLayer = gs.renderMode == 3 && !options.GetConvertInvisibleText() &&
                             !markedContent.convertInvisibleText && pdfPage->KnownToDrawPictures();
  const bool visibleMode = gs.renderMode != 3 || options.GetConvertInvisibleText() ||
                           markedContent.convertInvisibleText || scanTextLayer;
  collect = collect && visibleMode && !markedContent.doNotConvert && !tokenizer->IsComplete();
  const double cosR = std::cos(r * kPi / 180.0), sinR = std::sin(r * kPi / 180.0);
  // The advance of one code along the text's own axis: x for horizontal
  // writing, y (by the vertical metrics) for vertical writing.
  auto advance = [&](double tx, double ty) {
    agg::trans_affine moved = agg::trans_affine_translation(tx, ty);
    Multiply(moved, textMatrix);
    textMatrix = moved;
  };
  // A font of one-byte codes answers from what it remembers of its codes.
  FontCodeFacts* facts = font.GetCodeFacts();
  if (facts)
    font.Touch();
  PdfDrawTextDetail::GlyphMatrix glyphMatrix(tsz, gs.ctm);
  std::u16string text;
  std::string code;
  for (const auto& item : op.items) {
    if (item.isAdjustment) {
      const double adj = item.adjTS;
      if (std::isfinite(adj)) {
        if (horizontal)
          advance(adj * tfs * th, 0);
        else
          advance(0, adj * tfs);
      }
      continue;
    }
    const std::string& bytes = item.str;
    size_t at = 0;
    while (at < bytes.size()) {
      size_t len = 1;
      const unsigned char first = static_cast<unsigned char>(bytes[at]);
      if (!facts) {
        const size_t n = font.GetCharCodeSize(bytes.substr(at, 4));
        if (n == 0) {
          ++at;
          continue;
        }
        len = std::min(n, bytes.size() - at);
        code.assign(bytes, at, len);
      }
      at += len;
      const agg::trans_affine& trm = glyphMatrix.Of(textMatrix);
      const double w0 = facts ? facts->Width(first) : font.GetCharWidth_(code);
      const double tw = (len == 1 && first == ' ') ? gs.wordSpacing : 0;
      int readingSpan = 0;
      bool readingWhole = true;
      if (collect) {
        if (!markedContent.actualText.empty()) {
          // One code point per glyph: a surrogate pair stays whole.
          const std::u16string& actual = markedContent.actualText;
          // A replacement text is in reading order: a new one opens a span.
          if (tokenizer->readingOrderLeft != actual.size()) {
            ++tokenizer->readingOrderSpans;
            tokenizer->readingOrderRightToLeft = HasRightToLeft(actual);
          }
          readingSpan = tokenizer->readingOrderRightToLeft ? tokenizer->readingOrderSpans : 0;
          const size_t units = actual.size() > 1 && actual[0] >= 0xD800 && actual[0] <= 0xDBFF && actual[1] >= 0xDC00 &&
                                       actual[1] <= 0xDFFF
                                   ? 2
                                   : 1;
          text = actual.substr(0, units);
          markedContent.actualText.erase(0, units);
          tokenizer->readingOrderLeft = markedContent.actualText.size();
          CleanGlyphText(text, options);
        } else {
          if (facts) {
            facts->Text(first, options, text);
          } else {
            text = font.GetUnicodeValue(code);
            CleanGlyphText(text, options);
          }
          tokenizer->readingOrderLeft = 0;
        }
        // One glyph standing for several characters gives them in reading
        // order; a word or more (not a ligature of a few letters) tells the
        // page stores its text so.
        if (!readingSpan && text.size() > 1 && HasRightToLeft(text)) {
          readingSpan = ++tokenizer->readingOrderSpans;
          readingWhole = text.size() > 3 || text.find(u' ') != std::u16string::npos;
        }
      }
      if (collect && !text.empty()) {
        // A drawing of an unfinished page always has its glyph list.
        if (!chars)
          WRT_THROW(notInitialized);
        double quad[6];
        double bx = 0, by = 0, w = 0, h = 0;
        if (horizontal) {
          const double lo = std::min(w0, 0.0), hi = std::max(w0, 0.0);
          double x = lo, y = cellTop;
          trm.transform(&x, &y);
          quad[0] = x;
          quad[1] = y;
          x = hi;
          y = cellTop;
          trm.transform(&x, &y);
          quad[2] = x;
          quad[3] = y;
          x = lo;
          y = cellBottom;
          trm.transform(&x, &y);
          quad[4] = x;
          quad[5] = y;
          bx = 0;
          by = glyphBox ? boxBottom : 0;
          trm.transform(&bx, &by);
          w = w0 * tfs * sgn * th * scale;
          if (glyphBox)
            h = (boxTop - boxBottom) * tfs * sgn * scale;
          else
            h = font.IsType3() ? w * th : tfs * sgn * th * scale;
        } else {
          // Vertical writing: a cell of one em across, the vertical advance
          // (negative, downwards in text space) high, hanging from the origin.
          // Its line runs down the cell's left edge, a quarter turn from the
          // text's x axis, with the glyph's top towards the right: the
          // record reads along the column, as horizontal text along its row.
          const double depth = w0 < 0 ? w0 : -1.0;
          double x = 0.5, y = 0;
          trm.transform(&x, &y);
          quad[0] = x;
          quad[1] = y;
          x = 0.5;
          y = depth;
          trm.transform(&x, &y);
          quad[2] = x;
          quad[3] = y;
          x = -0.5;
          y = 0;
          trm.transform(&x, &y);
          quad[4] = x;
          quad[5] = y;
          bx = -0.5;
          by = 0;
          trm.transform(&bx, &by);
          w = -depth * tfs * sgn * scale;
          h = tfs * sgn * scale;
        }
        const uint32_t color = gs.fillColor;
        const double step = w / static_cast<double>(text.size());
        const int rr = horizontal ? r : Normalise(r + 90);
        // Upright text only: the writers reorder nothing else.
        if (readingSpan && rr == 0 && !tokenizer->readingOrderFull) {
          if (tokenizer->readingOrderGlyphs.size() >= PdfDrawTextDetail::kMaxReadingOrderGlyphs) {
            tokenizer->readingOrderFull = true;
          } else {
            Tokenizer::ReadingOrderGlyph g;
            g.left = static_cast<float>(Single(std::min(bx, bx + w)));
            g.right = static_cast<float>(Single(std::max(bx, bx + w)));
            g.y = static_cast<float>(Single(by));
            g.span = readingSpan;
            g.whole = readingWhole;
            tokenizer->readingOrderGlyphs.push_back(g);
          }
        }
        const double cosRR = horizontal ? cosR : std::cos(rr * kPi / 180.0);
        const double sinRR = horizontal ? sinR : std::sin(rr * kPi / 180.0);
        for (size_t k = 0; k < text.size(); ++k) {
          const double kd = static_cast<double>(k);
          double x, y, cx, cy, bw, bh;
          if (rr == 0) {
            x = Single(bx + kd * step);
            y = Single(by);
            cx = x + step / 2;
            cy = y - h / 2;
            bw = std::fabs(step);
            bh = std::fabs(h);
          } else {
            x = Single(bx + kd * step * cosRR);
            y = Single(by + kd * step * sinRR);
            const double fx = x + step * cosRR + h * sinRR, fy = y + step * sinRR - h * cosRR;
            cx = (x + fx) / 2;
            cy = (y + fy) / 2;
            bw = std::fabs(fx - x);
            bh = std::fabs(fy - y);
          }
          // Most glyphs lie well inside the rectangle clip the test looked at
          // last: that answer needs no call.
          if (options.GetUseClippingPath() && gs.clipPath &&
              !(m_testedClip == gs.clipPath && m_testedClipIsRect &&
                PdfDrawTextDetail::WellInsideRect(cx, cy, bw, bh, m_clipRect)) &&
              !IsVisibleInClip(cx, cy, bw, bh))
            continue;
          double unitQuad[6];
          std::copy(quad, quad + 6, unitQuad);
          if (text.size() > 1) {
            const double f0 = kd / static_cast<double>(text.size()), f1 = (kd + 1) / static_cast<double>(text.size());
            // Along the line, top-left to top-right: the quad of a vertical
            // writing cell is turned with its line.
            const double ex = quad[2] - quad[0], ey = quad[3] - quad[1];
            unitQuad[0] = quad[0] + ex * f0;
            unitQuad[1] = quad[1] + ey * f0;
            unitQuad[2] = quad[0] + ex * f1;
            unitQuad[3] = quad[1] + ey * f1;
            unitQuad[4] = quad[4] + ex * f0;
            unitQuad[5] = quad[5] + ey * f0;
          }
          const double box[4] = {x, y, step, h};
          chars->AddGlyph(text[k], box, rr, unitQuad, operatorNumber, static_cast<int32_t>(color), gs.font,
                          scanTextLayer);
          if (keepChars)
            drawnChars.push_back(chars->GetGlyphs().back());
          if (text[k] != u' ') {
            const int dir = Normalise(360 - rr);
            if (dir == 0) {
              ++tokenizer->directionCounts[0];
            } else {
              if (dir == 90)
                ++tokenizer->directionCounts[1];
              else if (dir == 180)
                ++tokenizer->directionCounts[2];
              else if (dir == 270)
                ++tokenizer->directionCounts[3];
              ++tokenizer->directionCounts[4];
            }
          }
        }
      }
      if (horizontal)
        advance((w0 * tfs + tc + tw) * th, 0);
      else
        advance(0, w0 * tfs + tc + tw);
    }
  }
  return true;
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
