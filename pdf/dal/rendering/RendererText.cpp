// Text objects: text state, positioning, showing and the text clip.
#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/dal/StandardFonts.h"
#include "pdf/dal/rendering/RendererInternals.h"

#include <agg_conv_curve.h>
#include <agg_conv_transform.h>

#include <cmath>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

void Renderer::ProcessOperator_BT() {
  m_textObject = true;
  m_textMatrix.reset();
  m_textLineMatrix.reset();
}

void Renderer::ProcessOperator_ET(const Options& options) {
  m_textObject = false;
  if (!m_in->textClipUsed)
    return;
  m_in->textClipUsed = false;
  if (options.applyClipping) {
    agg::conv_curve<agg::path_storage> curve(m_in->textClip);
    ClipperLib::Paths subject;
    AGG::AppendPolygons(curve, subject, ClipRegion::kScale);
    m_state.clip = ClipRegion::Intersect(m_state.clip.get(), subject, false, m_width, m_height);
  }
  m_in->textClip.remove_all();
}

void Renderer::ProcessOperator_Tf(DAL::Core& core, Resources resources, const std::string& name, double size,
                                  const Options& options) {
  m_state.fontSize = size;
  if (resources) {
    auto it = resources->Font.Map.find(name);
    if (it != resources->Font.Map.end()) {
      m_state.font = it->second;
      return;
    }
  }
  if (options.standardFontNames && !GetStandardFontInfoByShortName(name).postScriptName.empty()) {
    m_state.font = core.CreateStdFontADP(name, true);
    return;
  }
  m_state.font.Reset();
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

std::shared_ptr<FontStandIn> Renderer::GetFont(DAL::Core& core, const ADP::Dictionary_FontPtr& font) {
  const void* key = font.GetRef();
  auto it = m_in->fonts.find(key);
  if (it != m_in->fonts.end())
    return it->second;
  if (!m_in->freeType)
    m_in->freeType = std::make_shared<FreeType::Library>();
  auto made = std::make_shared<FontStandIn>(core.GetDocument(), font, m_in->freeType);
  // The map keeps its fonts alive, and with them the records the keys name.
  m_in->fonts[key] = made;
  return made;
}

void Renderer::ProcessOperator_TJ(const Options& options, DAL::Core& core, Resources resources,
                                  const ADP::Content::Operator_TJ& op, bool declined) {
  if (!m_state.font)
    return;
  std::shared_ptr<FontStandIn> font = GetFont(core, m_state.font);
  const double size = m_state.fontSize;
  const double scaling = m_state.horizontalScaling;
  const int32_t mode = m_state.renderMode;
  const bool fill = mode == 0 || mode == 2 || mode == 4 || mode == 6;
  const bool stroke = mode == 1 || mode == 2 || mode == 5 || mode == 6;
  const bool clip = mode >= 4;
  const bool paint = !declined && (fill || stroke || clip);
  agg::path_storage glyphs;
  const agg::trans_affine textSpace(size * scaling, 0, 0, size, 0, m_state.rise);
  agg::trans_affine userFromDevice = m_state.ctm;
  const bool invertible = std::fabs(userFromDevice.determinant()) > 1e-12;
  if (invertible)
    userFromDevice.invert();
  for (const auto& item : op.items) {
    if (item.isAdjustment) {
      const agg::trans_affine move = agg::trans_affine_translation(item.adjTS * size * scaling, 0);
      m_textMatrix.premultiply(move);
      continue;
    }
    const std::string& bytes = item.str;
    for (size_t at = 0; at < bytes.size();) {
      const size_t length = std::min(font->CodeLength(bytes, at), bytes.size() - at);
      const std::string code = bytes.substr(at, length);
      at += length;
      agg::trans_affine glyphToUser = textSpace;
      glyphToUser.multiply(m_textMatrix);
      if (paint && !font->IsType3() && invertible) {
        // Glyph origins sit on whole pixels vertically and on quarter pixels
        // horizontally, as the glyph caches of common viewers place them:
        // baselines stay crisp and the text keeps its weight.
        agg::trans_affine device = glyphToUser;
        device.multiply(m_state.ctm);
        device.tx = std::floor(device.tx * 4 + 0.5) / 4;
        device.ty = std::floor(device.ty + 0.5);
        device.multiply(userFromDevice);
        glyphToUser = device;
      }
      if (paint) {
        if (font->IsType3())
          ShowGlyph(options, core, resources, *font, code, glyphToUser, declined);
        else
          font->AppendOutline(code, glyphs, glyphToUser);
      }
      double advance = font->Width(code) * size + m_state.charSpacing;
      if (length == 1 && code[0] == ' ')
        advance += m_state.wordSpacing;
      m_textMatrix.premultiply(agg::trans_affine_translation(advance * scaling, 0));
    }
  }
  if (!paint || glyphs.total_vertices() == 0)
    return;
  if (clip) {
    agg::conv_transform<agg::path_storage> device(glyphs, m_state.ctm);
    m_in->textClip.concat_path(device);
    m_in->textClipUsed = true;
  }
  if (!fill && !stroke)
    return;
  // The glyphs are painted as one path of the text's colour.
  agg::path_storage saved;
  std::swap(saved, m_in->path);
  std::swap(m_in->path, glyphs);
  try {
    if (fill)
      FillPath(options, core, resources, true);
    if (stroke)
      StrokePath(options, core, resources);
  } catch (...) {
    std::swap(m_in->path, saved);
    throw;
  }
  std::swap(m_in->path, saved);
}

void Renderer::ShowGlyph(const Options& options, DAL::Core& core, Resources resources, FontStandIn& font,
                         const std::string& code, const agg::trans_affine& textToUser, bool declined) {
  if (declined)
    return;
  std::shared_ptr<const ADP::Content::Operators> procedure = font.GetCharProc(code);
  if (!procedure)
    return;
  const GraphicsState outer = m_state;
  const bool uncolored = m_uncoloredGlyph;
  const agg::trans_affine textMatrix = m_textMatrix, lineMatrix = m_textLineMatrix;
  agg::trans_affine glyph = font.FontMatrix();
  glyph.multiply(textToUser);
  glyph.multiply(m_state.ctm);
  m_state.ctm = glyph;
  m_uncoloredGlyph = false;
  const agg::trans_affine patternBase = m_patternBase;
  m_patternBase = glyph;
  const Resources glyphResources = font.GetResources() ? font.GetResources() : resources;
  try {
    RunNested(options, core, glyphResources, *procedure, nullptr);
  } catch (...) {
    m_state = outer;
    m_uncoloredGlyph = uncolored;
    m_patternBase = patternBase;
    throw;
  }
  m_state = outer;
  m_uncoloredGlyph = uncolored;
  m_patternBase = patternBase;
  m_textMatrix = textMatrix;
  m_textLineMatrix = lineMatrix;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
