// Text objects: text state, positioning, showing and the text clip.
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/dal/StandardFonts.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/FontType0.h"
#include "pdf/dal/helpers/FontType3.h"
#include "pdf/dal/rendering/ConvClipper.h"
#include "pdf/dal/rendering/RendererInternals.h"

#include <agg_conv_curve.h>
#include <agg_conv_transform.h>
#include <agg_path_storage_integer.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace RendererTextDetail {

typedef agg::serialized_integer_path_adaptor<agg::int32, 6> OutlineReader;

// Bounds of one cached coverage: a damaged program's far-flung points must
// not size the bitmap.
constexpr int kMaxCoverageSide = 1024;
constexpr int64_t kMaxCoveragePixels = 1 << 16;
// Pixel sizes the glyph engine is set to; the rest of the scale goes into
// its matrix, so that glyphs below one pixel are not enlarged and huge ones
// stay within the engine's fixed-point range.
constexpr double kMinEngineSize = 1.0;
constexpr double kMaxEngineSize = 4096.0;

// Bytes of the code at offset (at least 1, at most what is left).
size_t CodeSize(const Helpers::BasicFont& font, const std::string& bytes, size_t offset) {
  size_t size = 1;
  try {
    size = font.GetCharCodeSize(offset == 0 ? bytes : bytes.substr(offset));
  } catch (const KOB::Errors&) {
    size = 1; // a code no codespace holds: one byte, as the peers skip it
  }
  return std::min(std::max<size_t>(size, 1), bytes.size() - offset);
}

double Width(const Helpers::BasicFont& font, const std::string& code) {
  try {
    const double width = font.GetWidth(code);
    return std::isfinite(width) ? width : 0.0;
  } catch (const KOB::Errors&) {
    return 0;
  }
}

double Type3Advance(const Helpers::BasicFont& font, const std::string& code) {
  try {
    if (const auto* type3 = dynamic_cast<const Helpers::FontType3*>(&font))
      return type3->GetAdvance(code);
    return font.GetWidth(code);
  } catch (const KOB::Errors&) {
    return 0;
  }
}

uint32_t GlyphIndex(const Helpers::BasicFont& font, const std::string& code) {
  try {
    return font.GetGID(code);
  } catch (const KOB::Errors&) {
    return 0;
  }
}

// Outlines are in device pixels; the caller's approximation scale sets how
// finely their curves are flattened (2: to an eighth of a pixel).
bool Rasterize(const std::vector<uint8_t>& outline, double approximationScale, GlyphCoverage& coverage) {
  OutlineReader reader;
  reader.init(outline.data(), static_cast<unsigned>(outline.size()), 0, 0);
  agg::conv_curve<OutlineReader> curve(reader);
  // Subdivision for both curve kinds: its flattening follows the scale.
  curve.approximation_method(agg::curve_div);
  curve.approximation_scale(std::isfinite(approximationScale) ? std::clamp(approximationScale, 0.01, 100.0) : 2.0);
  Rasterizer rasterizer;
  rasterizer.clip_box(-kMaxCoverageSide, -kMaxCoverageSide, kMaxCoverageSide, kMaxCoverageSide);
  rasterizer.add_path(curve);
  if (!rasterizer.rewind_scanlines())
    return false;
  if (static_cast<int64_t>(rasterizer.max_x() - rasterizer.min_x() + 1) *
          (rasterizer.max_y() - rasterizer.min_y() + 1) >
      kMaxCoveragePixels)
    return false;
  coverage.x0 = rasterizer.min_x();
  coverage.y0 = rasterizer.min_y();
  coverage.width = static_cast<uint32_t>(rasterizer.max_x() - rasterizer.min_x() + 1);
  coverage.height = static_cast<uint32_t>(rasterizer.max_y() - rasterizer.min_y() + 1);
  coverage.covers.assign(static_cast<size_t>(coverage.width) * coverage.height, 0);
  agg::scanline_u8 scanline;
  scanline.reset(rasterizer.min_x(), rasterizer.max_x());
  while (rasterizer.sweep_scanline(scanline)) {
    uint8_t* row = coverage.covers.data() + static_cast<size_t>(scanline.y() - coverage.y0) * coverage.width;
    unsigned spans = scanline.num_spans();
    for (auto span = scanline.begin(); spans; --spans, ++span)
      std::memcpy(row + (span->x - coverage.x0), span->covers, static_cast<size_t>(span->len));
  }
  return true;
}

// The position vector of a glyph of vertical writing, in text space units
// per unit of font size: from the glyph's origin in vertical writing to its
// origin in horizontal writing (W2, else half the width and DW2).
void VerticalOrigin(const Helpers::BasicFont& font, const std::string& code, double& vx, double& vy) {
  vx = vy = 0;
  const auto* composite = dynamic_cast<const Helpers::FontType0*>(&font);
  if (!composite)
    return;
  try {
    const ADP::Dictionary_Font& dictionary = *font.GetFontADP();
    if (dictionary.DescendantFonts.empty() || !dictionary.DescendantFonts.front())
      return;
    const ADP::Dictionary_CID_Font& cidFont = *dictionary.DescendantFonts.front();
    size_t used = 0;
    MUZ::CID cid = 0;
    composite->GetEncoding()->CharCode2CID(code, used, cid);
    for (const auto& range : cidFont.W2) {
      if (range.First <= cid && cid <= range.Last) {
        vx = range.Vx / 1000;
        vy = range.Vy / 1000;
        return;
      }
    }
    double width = cidFont.DW;
    for (const auto& range : cidFont.W)
      if (range.First <= cid && cid <= range.Last) {
        width = range.Width;
        break;
      }
    vx = width / 2000;
    vy = cidFont.DW2[0] / 1000;
  } catch (const KOB::Errors&) {
    vx = vy = 0;
  }
  if (!std::isfinite(vx) || !std::isfinite(vy))
    vx = vy = 0;
}

} // namespace RendererTextDetail

void Renderer::SetGlyphCache(std::shared_ptr<GlyphCache> cache) {
  if (cache && m_in) {
    m_in->glyphCache = std::move(cache);
  }
}

void Renderer::UseOwnDrawingGlyphs(DAL::Core& core) {
  if (!m_in)
    return; // a renderer that draws nothing
  std::shared_ptr<GlyphCache>& shared = core.OwnDrawingGlyphs();
  if (!shared)
    shared = std::make_shared<GlyphCache>();
  SetGlyphCache(shared);
}

void Renderer::ProcessOperator_BT() {
  // A BT where no text object may begin leaves the open path, the pending
  // clip or the open text object (and the glyphs it gathered) as they are.
  if (m_pathOpen || m_clipPending || m_textObject)
    return;
  m_textObject = true;
  m_textMatrix.reset();
  m_textLineMatrix.reset();
  m_in->textClip->remove_all();
  m_in->textClipUsed = false;
}

void Renderer::ProcessOperator_ET(const Options& options) {
  if (!m_textObject)
    return;
  m_textObject = false;
  // A clipping mode at ET clips to the glyphs gathered, none giving an
  // empty clip. Glyphs shown in a clipping mode keep their clip when the
  // mode went back before ET: ISO 32000-1 9.3.6 makes the outlines gathered
  // the clip at ET, and dropping them would paint the whole page where the
  // file meant the glyphs' shape.
  if (options.applyClipping && (m_state.renderMode > 3 || m_in->textClipUsed))
    IntersectClip(*m_in->textClip, false);
  m_in->textClip->remove_all();
  m_in->textClipUsed = false;
}

void Renderer::ProcessOperator_Tf(Resources resources, const ADP::Content::Operator_Tf& op, DAL::Core& core,
                                  bool standardFontNames) {
  // Inside a path too, as both peers draw it.
  const std::string& name = op.fontName;
  m_state.fontSize = op.fontSize;
  if (resources) {
    auto it = resources->Font.items.find(name);
    if (it != resources->Font.items.end()) {
      if (!(it->second == m_state.font)) {
        m_state.font = it->second;
        ResetGlyphOutlines();
      }
      return;
    }
  }
  // A name the resources do not hold keeps the font in force; only text
  // that has none yet may take a standard font by its short name. Any other
  // name leaves it without one, and what follows the text still draws, as
  // both peers draw it.
  if (!m_state.font && standardFontNames && !GetStandardFontInfoByShortName(name).postScriptName.empty())
    m_state.font = core.CreateStdFontADP(name, true);
}

void Renderer::ResetGlyphOutlines() {
  const AGG::glyph_outline_engine& engine = m_in->glyphEngine;
  if (engine.face())
    m_in->glyphCache->EmptyStrike(engine.face(), engine.font_signature());
}

void Renderer::ProcessOperator_Td(double tx, double ty) {
  agg::trans_affine line = agg::trans_affine_translation(tx, ty);
  line.multiply(m_textLineMatrix);
  m_textLineMatrix = line;
  m_textMatrix = line;
}

void Renderer::ProcessOperator_Tm(const double* m) {
  m_textMatrix = agg::trans_affine(m[0], m[1], m[2], m[3], m[4], m[5]);
  m_textLineMatrix = m_textMatrix;
}

void Renderer::ProcessOperator_T_star() { ProcessOperator_Td(0, -m_state.leading); }

void Renderer::ProcessOperator_TJ(const Options& options, DAL::Core& core, Resources resources,
                                  const ADP::Content::Operator_TJ& op, bool declined) {
  using namespace RendererTextDetail;
  // Text shown outside a text object is drawn, and text shown before any
  // font was chosen shows nothing while the rest of the page draws, as both
  // peers draw them.
  if (!m_state.font)
    return;
  Helpers::BasicFont::Ptr font = m_in->glyphCache->GetFont(core, m_state.font);
  if (!font)
    return;
  const bool type3 = font->GetSubtype() == ADP::Dictionary_Font::Type3;
  // The face the glyphs come from; a font without one still advances.
  FT_Face face = nullptr;
  if (!type3) {
    try {
      std::shared_ptr<FreeType::Face> program = font->GetFace();
      face = program ? program->GetFTFace() : nullptr;
    } catch (const KOB::Errors&) {
      face = nullptr;
    }
  }
  const double size = m_state.fontSize;
  // Vertical writing (WMode 1): glyphs hang below their origins and advance
  // downwards; the horizontal scaling narrows the glyphs, not the advances.
  bool vertical = false;
  try {
    vertical = !type3 && !font->IsHorizontal();
  } catch (const KOB::Errors&) {
    vertical = false;
  }
  const double scaling = m_state.horizontalScaling;
  const int32_t mode = m_state.renderMode;
  const bool fill = mode == 0 || mode == 2 || mode == 4 || mode == 6;
  const bool stroke = mode == 1 || mode == 2 || mode == 5 || mode == 6;
  // Modes past 7 have no meaning: they neither paint nor gather a clip.
  const bool clip = mode >= 4 && mode <= 7;
  const bool paint = !declined && (fill || stroke || clip);
  agg::trans_affine userFromDevice = m_state.ctm;
  const bool invertible = std::fabs(userFromDevice.determinant()) > 1e-12;
  if (invertible)
    userFromDevice.invert();
  // Filled text in a plain colour, not clipping, of a size a glyph cache
  // serves well, is drawn from cached coverages.
  const bool plainFill =
      mode == 0 && !uncolouredGlyph && !(m_state.fillSpace && m_state.fillSpace->type == ADP::ColorSpace::Pattern);
  const agg::trans_affine textSpace(size * scaling, 0, 0, size, 0, m_state.rise);
  // Glyph space (ems) to device space, without the position: the same for
  // every glyph of the operator.
  agg::trans_affine emToDevice = textSpace;
  emToDevice.multiply(m_textMatrix);
  emToDevice.multiply(m_state.ctm);
  emToDevice.tx = emToDevice.ty = 0;
  const double emPixels = std::sqrt(std::fabs(emToDevice.determinant()));
  const bool cached = options.glyphBitmaps && plainFill && invertible && emPixels < 72 && emPixels > 0.01 && !type3;
  // The engine is sized in fractional pixels (26.6 at 72 dpi), the rest of
  // the device matrix being its transform; the subpixel offset is added per
  // glyph.
  AGG::glyph_outline_engine& engine = m_in->glyphEngine;
  const bool outlines = paint && face && invertible && std::isfinite(emPixels) && emPixels > 0;
  agg::trans_affine engineMatrix;
  double engineSize = kMinEngineSize;
  if (outlines) {
    engineSize = std::min(kMaxEngineSize, std::max(kMinEngineSize, emPixels));
    engineMatrix = emToDevice;
    engineMatrix.sx /= engineSize;
    engineMatrix.shy /= engineSize;
    engineMatrix.shx /= engineSize;
    engineMatrix.sy /= engineSize;
  }
  // The engine is set up only when a glyph has to be made or a strike is
  // met for the first time; its transform changes with the subpixel offset.
  bool engineSized = false;
  double engineOffset = -1;
  auto setOffset = [&](double offset) {
    if (!engineSized) {
      engine.attach_face(face);
      engine.width(engineSize);
      engine.height(engineSize);
      engineSized = true;
    }
    if (offset == engineOffset)
      return;
    agg::trans_affine m = engineMatrix;
    m.tx = offset;
    engine.transform(m);
    engineOffset = offset;
  };
  // Each of the four offsets finds its strike once per operator, through
  // the strikes of earlier operators with the same face, size and matrix,
  // else through the engine's signature.
  GlyphCache::Strike* strikes[4] = {nullptr, nullptr, nullptr, nullptr};
  auto strikeAt = [&](double offset) -> GlyphCache::Strike& {
    const int i = std::min(3, std::max(0, static_cast<int>(offset * 4 + 0.5)));
    if (!strikes[i]) {
      const GlyphCache::StrikeKey key{
          face, engineSize, engineMatrix.sx, engineMatrix.shy, engineMatrix.shx, engineMatrix.sy, i / 4.0};
      strikes[i] = m_in->glyphCache->FindStrike(key);
      if (!strikes[i]) {
        setOffset(i / 4.0);
        strikes[i] = &m_in->glyphCache->GetStrike(face, engine.font_signature());
        m_in->glyphCache->KeepStrike(key, strikes[i]);
      }
    }
    return *strikes[i];
  };
  auto makeOutline = [&](uint32_t gid, double offset) {
    return [&engine, &setOffset, gid, offset](std::vector<uint8_t>& out) {
      setOffset(offset);
      if (!engine.prepare_glyph(gid) || engine.data_size() == 0)
        return false;
      out.resize(engine.data_size());
      engine.write_glyph_to(out.data());
      return true;
    };
  };
  agg::path_storage& glyphs = *m_in->glyphs;
  glyphs.remove_all();
  std::vector<uint8_t> glyphImage;
  for (const auto& item : op.items) {
    if (item.isAdjustment) {
      const agg::trans_affine move = vertical ? agg::trans_affine_translation(0, item.adjTS * size)
                                              : agg::trans_affine_translation(item.adjTS * size * scaling, 0);
      m_textMatrix.premultiply(move);
      continue;
    }
    const std::string& bytes = item.str;
    for (size_t at = 0; at < bytes.size();) {
      const size_t length = CodeSize(*font, bytes, at);
      const std::string code = bytes.substr(at, length);
      at += length;
      agg::trans_affine glyphToUser = textSpace;
      if (vertical) {
        double vx, vy;
        VerticalOrigin(*font, code, vx, vy);
        glyphToUser.multiply(agg::trans_affine_translation(-vx * size, -vy * size));
      }
      glyphToUser.multiply(m_textMatrix);
      if (paint && type3) {
        ShowGlyph(options, core, resources, *font, code, glyphToUser, declined);
      } else if (outlines) {
        // Glyph origins sit on whole pixels vertically and on quarter pixels
        // horizontally (half or whole ones for large glyphs), as the glyph
        // caches of common viewers place them:
        // baselines stay crisp and the text keeps its weight.
        agg::trans_affine device = glyphToUser;
        device.multiply(m_state.ctm);
        // Large glyphs take coarser steps: the eye sees their shape, not
        // their exact place.
        const double steps = emPixels >= 48 ? 1 : (emPixels >= 24 ? 2 : 4);
        const double x = std::floor(device.tx * steps + 0.5) / steps;
        const double y = std::floor(device.ty + 0.5);
        const double ix = std::floor(x);
        const uint32_t gid = GlyphIndex(*font, code);
        const GlyphCoverage* coverage = nullptr;
        if (cached && std::fabs(ix) < 1e9 && std::fabs(y) < 1e9) {
          // Plain filled text of ordinary size: coverage made once per
          // glyph, size, matrix and quarter-pixel offset, then copied into
          // place.
          const double offset = std::floor((x - ix) * 4 + 0.5) / 4;
          coverage = m_in->glyphCache->GetCoverage(strikeAt(offset), gid, [&](GlyphCoverage& made) {
            std::vector<uint8_t> outline;
            return makeOutline(gid, offset)(outline) && Rasterize(outline, options.curveApproximationScale, made);
          });
          if (coverage && coverage->width && coverage->height) {
            // The glyph image: each pixel the fill colour's bytes, then
            // the glyph's coverage.
            const int colors = m_in->target.Colors();
            const size_t pixelBytes = static_cast<size_t>(colors) + 1;
            const size_t pixels = static_cast<size_t>(coverage->width) * coverage->height;
            glyphImage.resize(pixels * pixelBytes);
            for (size_t i = 0; i < pixels; ++i) {
              uint8_t* pixel = glyphImage.data() + i * pixelBytes;
              std::memcpy(pixel, m_state.fillColor, static_cast<size_t>(colors));
              pixel[colors] = coverage->covers[i];
            }
            DrawGlyph(glyphImage, coverage->width, coverage->height,
                      static_cast<int32_t>(ix) + coverage->x0, static_cast<int32_t>(y) + coverage->y0);
          }
        }
        if (!coverage) {
          // Drawn as a path: the outline at the glyph's origin, back in
          // user space for the painting.
          const std::vector<uint8_t>* outline = m_in->glyphCache->GetOutline(strikeAt(0), gid, makeOutline(gid, 0));
          if (outline) {
            OutlineReader reader;
            reader.init(outline->data(), static_cast<unsigned>(outline->size()), x, y);
            agg::conv_transform<OutlineReader> user(reader, userFromDevice);
            glyphs.concat_path(user);
          }
        }
      }
      const double width = Width(*font, code);
      double advance = (type3 ? Type3Advance(*font, code) : width) * size + m_state.charSpacing;
      if (length == 1 && code[0] == ' ')
        advance += m_state.wordSpacing;
      if (m_glyphObserver && !declined && !inPatternCell) {
        agg::trans_affine textToDevice = m_textMatrix;
        textToDevice.multiply(m_state.ctm);
        m_glyphObserver->ShownGlyph({*font, code, textToDevice, size, scaling, m_state.rise, width, advance, mode});
      }
      m_textMatrix.premultiply(vertical ? agg::trans_affine_translation(0, advance)
                                        : agg::trans_affine_translation(advance * scaling, 0));
    }
  }
  if (!paint || glyphs.total_vertices() == 0)
    return;
  if (clip) {
    m_in->textClip->concat_path(glyphs);
    m_in->textClipUsed = true;
  }
  if (!fill && !stroke)
    return;
  // The glyphs are painted as one path of the text's colour.
  // The glyph slot and the path slot trade places for the painting.
  std::swap(m_in->path, m_in->glyphs);
  try {
    if (fill)
      FillPath(options, core, resources, true);
    if (stroke)
      StrokePath(options, core, resources);
  } catch (...) {
    std::swap(m_in->path, m_in->glyphs);
    throw;
  }
  std::swap(m_in->path, m_in->glyphs);
}

void Renderer::ShowGlyph(const Options& options, DAL::Core& core, Resources resources, const Helpers::BasicFont& font,
                         const std::string& code, const agg::trans_affine& textToUser, bool declined) {
  if (declined || code.empty())
    return;
  std::shared_ptr<const ADP::Content::Operators> procedure;
  agg::trans_affine glyph;
  Resources glyphResources = resources;
  try {
    procedure = font.GetCharProc(code);
    const ADP::Dictionary_Font& dictionary = *font.GetFontADP();
    const double* m = dictionary.FontMatrix;
    glyph = agg::trans_affine(m[0], m[1], m[2], m[3], m[4], m[5]);
    if (dictionary.Resources)
      glyphResources = dictionary.Resources;
  } catch (const KOB::Errors&) {
    return; // a code without a procedure draws nothing
  }
  if (!procedure)
    return;
  // A large glyph that gives only its shape (d1) sits with its origin where
  // the peers place the glyphs they draw once and copy (whole pixels, half
  // pixels below 48): its edges fall where theirs do. Small ones keep their
  // exact place (snapped, the dots of real diagrams moved away from the
  // peers); a coloured glyph (d0) is drawn where it is.
  agg::trans_affine placed = textToUser;
  int looked = 0;
  for (const ADP::Content::Operator* op : *procedure) {
    const ADP::Content::OperatorType type = op->GetType();
    if (type == ADP::Content::OP_d0 || ++looked > 4)
      break;
    if (type != ADP::Content::OP_d1)
      continue;
    agg::trans_affine userFromDevice = m_state.ctm;
    if (std::fabs(userFromDevice.determinant()) <= 1e-12)
      break;
    userFromDevice.invert();
    agg::trans_affine emToDevice = textToUser;
    emToDevice.multiply(m_state.ctm);
    const double emPixels = std::sqrt(std::fabs(emToDevice.determinant()));
    if (!(emPixels >= 24))
      break;
    const double steps = emPixels >= 48 ? 1 : 2;
    double x = emToDevice.tx, y = emToDevice.ty;
    x = std::floor(x * steps + 0.5) / steps;
    y = std::floor(y * steps + 0.5) / steps;
    if (std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 1e9 && std::fabs(y) < 1e9) {
      userFromDevice.transform(&x, &y);
      placed.tx = x;
      placed.ty = y;
    }
    break;
  }
  const GraphicsState outer = m_state;
  const bool uncolored = uncolouredGlyph;
  const agg::trans_affine textMatrix = m_textMatrix, lineMatrix = m_textLineMatrix;
  glyph.multiply(placed);
  glyph.multiply(m_state.ctm);
  m_state.ctm = glyph;
  uncolouredGlyph = false;
  const agg::trans_affine patternBase = m_patternBase, glyphPatternBase = m_in->glyphPatternBase;
  m_in->glyphPatternBase = patternBase;
  m_patternBase = glyph;
  // A procedure that begins with d1 gives only the glyph's shape: it paints
  // in the text's colour, its strokes too, and its patterns lie as the
  // text's do.
  if (!procedure->empty() && *procedure->begin() && (*procedure->begin())->GetType() == ADP::Content::OP_d1) {
    uncolouredGlyph = true;
    m_state.strokeSpace = m_state.fillSpace;
    m_state.strokeComponents = m_state.fillComponents;
    std::copy(m_state.fillColor, m_state.fillColor + 4, m_state.strokeColor);
    m_state.strokeNone = m_state.fillNone;
    m_state.strokeTiling = m_state.fillTiling;
    m_state.strokeShading = m_state.fillShading;
    m_patternBase = patternBase;
  }
  GlyphObserver* const observer = m_glyphObserver;
  m_glyphObserver = nullptr; // text drawn by a glyph is not shown text
  // Text the procedure shows gathers its outlines apart, so that they are
  // painted once, by that text, and not again by the text showing the glyph.
  auto outerGlyphs = std::make_unique<agg::path_storage>();
  std::swap(outerGlyphs, m_in->glyphs);
  const ADP::Content::Operators* const outerProcedure = m_in->glyphProcedure;
  m_in->glyphProcedure = procedure.get();
  try {
    RunNested(options, core, glyphResources, *procedure, nullptr);
  } catch (...) {
    m_in->glyphProcedure = outerProcedure;
    std::swap(outerGlyphs, m_in->glyphs);
    m_glyphObserver = observer;
    m_state = outer;
    uncolouredGlyph = uncolored;
    m_patternBase = patternBase;
    m_in->glyphPatternBase = glyphPatternBase;
    throw;
  }
  m_in->glyphProcedure = outerProcedure;
  std::swap(outerGlyphs, m_in->glyphs);
  m_glyphObserver = observer;
  m_state = outer;
  uncolouredGlyph = uncolored;
  m_patternBase = patternBase;
  m_in->glyphPatternBase = glyphPatternBase;
  m_textMatrix = textMatrix;
  m_textLineMatrix = lineMatrix;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
