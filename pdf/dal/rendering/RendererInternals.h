#pragma once
// The drawing objects of a renderer, kept out of Renderer.h so that its
// users do not compile Anti-Grain Geometry.
#include "pdf/dal/rendering/ColorConversion.h"
#include "pdf/dal/rendering/GlyphCache.h"
#include "pdf/dal/rendering/GlyphOutlineEngine.h"
#include "pdf/dal/rendering/OptionalContent.h"
#include "pdf/dal/rendering/PixelFormat.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/freetype/Library.h"

#include <agg_path_storage.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_storage_aa.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

typedef agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> Rasterizer;

// The colour tables of the axial and radial shadings drawn in one render
// call (RendererPatterns.cpp).
class PatternTileCache;
class PatternCoverage;
// The drawing objects of solid colours (SolidRenderers.h).
struct SolidRenderers;

// Colours for the pixels of a span: a fixed colour, or one generated per
// pixel with an alpha byte of its own.
class SpanSource {
public:
  virtual ~SpanSource() {}
  // colors: len pixels of the target's colour count; alpha: len bytes.
  virtual void Generate(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) = 0;
  // Set by sources of one colour: Generate is then never called.
  const uint8_t* solid = nullptr;
  // Set by sources whose transparent pixels lie outside their shape (a
  // group's buffer): in a knockout group they knock nothing out.
  bool shapeFromAlpha = false;
};

// The colours of one source with its alpha multiplied by another's: a
// paint seen through a mask.
class MaskedSource : public SpanSource {
public:
  MaskedSource(SpanSource& inner, SpanSource& mask, int outColors) : m_inner(inner), m_mask(mask), m_colors(outColors) {
    shapeFromAlpha = inner.shapeFromAlpha;
  }
  void Generate(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) override {
    if (m_inner.solid) {
      for (uint32_t i = 0; i < len; ++i) {
        for (int c = 0; c < m_colors; ++c)
          colors[i * m_colors + c] = m_inner.solid[c];
        alpha[i] = 255;
      }
    } else {
      m_inner.Generate(x, y, len, colors, alpha);
    }
    m_maskColors.resize(static_cast<size_t>(len) * (m_colors > 0 ? m_colors : 1));
    m_maskAlpha.resize(len);
    m_mask.Generate(x, y, len, m_maskColors.data(), m_maskAlpha.data());
    for (uint32_t i = 0; i < len; ++i)
      alpha[i] = static_cast<uint8_t>((alpha[i] * m_maskAlpha[i] + 127) / 255);
  }

private:
  SpanSource& m_inner;
  SpanSource& m_mask;
  int m_colors;
  std::vector<uint8_t> m_maskColors;
  std::vector<uint8_t> m_maskAlpha;
};

class SolidSource : public SpanSource {
public:
  explicit SolidSource(const uint8_t* color) { solid = color; }
  void Generate(int32_t, int32_t, uint32_t, uint8_t*, uint8_t*) override {}
};

// Pixels of an off-screen buffer (colour and alpha) painted back.
class RendererImagesBufferSource : public SpanSource {
public:
  explicit RendererImagesBufferSource(const PixelFormat& buffer) : m_buffer(buffer) {}
  void Generate(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) override {
    const int n = m_buffer.Colors();
    const uint8_t* p = m_buffer.At(x, y);
    for (uint32_t i = 0; i < len; ++i, p += n + 1) {
      for (int c = 0; c < n; ++c)
        colors[i * n + c] = p[c];
      alpha[i] = p[n];
    }
  }

private:
  const PixelFormat& m_buffer;
};

struct Renderer::Internals {
  Internals(DAL::ColorSpace outputSpace, const PixelFormat& out, uint32_t width, uint32_t height);
  // The alpha mask goes before the rasterisers and the drawing objects.
  ~Internals();
  Internals(const Internals&) = delete;
  Internals& operator=(const Internals&) = delete;
  PixelFormat output;
  // Where painting goes now: the output or an off-screen buffer.
  PixelFormat target;
  // Made with the renderer, before the rasterisers; solid colours paint
  // through it.
  std::shared_ptr<SolidRenderers> solid;
  // Strokes and fills take their outlines apart; the clip rasteriser holds
  // the clip for sh (and for span paints, refilled for each).
  Rasterizer strokeRasterizer, fillRasterizer, clipRasterizer;
  // The one the paint at hand fills and sweeps.
  Rasterizer* rasterizer = &fillRasterizer;
  agg::scanline_u8 scanline;
  // What a span paint under a clip meets the clip with (beside the clip
  // rasteriser): the two shapes' scanlines and the intersection (kept so
  // that their memory is not allocated per glyph).
  agg::scanline_u8 spanShapeLine, spanClipLine, spanResultLine;
  agg::scanline_storage_aa8 spanClipStorage;
  // The current path in user space (swapped out, never copied, while
  // nested content or text uses the slot).
  std::unique_ptr<agg::path_storage> path = std::make_unique<agg::path_storage>();
  // Glyph outlines of one text-showing operator, reused.
  std::unique_ptr<agg::path_storage> glyphs = std::make_unique<agg::path_storage>();
  // Glyph outlines of clipping text modes, in user space, mapped by the
  // CTM at ET; nested content gathers its own.
  std::unique_ptr<agg::path_storage> textClip = std::make_unique<agg::path_storage>();
  // Whether a glyph was shown in a clipping mode since BT.
  bool textClipUsed = false;
  ColorConversion colors;
  std::shared_ptr<GlyphCache> glyphCache = std::make_shared<GlyphCache>();
  AGG::glyph_outline_engine glyphEngine;
  // The Type 3 glyph procedure being run (null outside one), and the inline
  // image of that procedure being drawn now: its prepared pixels are kept
  // by the glyph cache, which holds the procedure.
  const ADP::Content::Operators* glyphProcedure = nullptr;
  // The pattern base of the text showing that glyph: a glyph that takes the
  // text's colour lays a pattern colour where the text would have laid it.
  agg::trans_affine glyphPatternBase;
  const void* glyphImage = nullptr;
  const void* glyphImageObject = nullptr; // the image object made for that operator
  std::set<const void*> activeForms;
  // Default colour spaces found, by resources and device family; emptied
  // by each render call.
  std::map<std::pair<const void*, int>, ADP::ColorSpacePtr> defaultSpaces;
  std::vector<uint8_t> covers;
  std::vector<uint8_t> spanColors;
  std::vector<uint8_t> spanAlpha;
  std::vector<uint8_t> opacity;
  std::vector<uint8_t> blended;
  // Set while the content of a knockout group paints into its buffer.
  bool knockout = false;
  // The backdrop of a knockout group that is not isolated: its objects
  // blend with it in their own modes, each as if alone.
  const PixelFormat* knockoutBackdrop = nullptr;
  // Set while a pattern paints through a stencil mask: every paint's alpha
  // is multiplied by this source's.
  SpanSource* coverageMask = nullptr;
  // The document's optional content, read from the catalogue when content
  // first asks (a drawing without marked content or XObjects never reads
  // it), and the open marked-content sections (true: hidden) with the
  // number of hidden ones among them.
  OptionalContent optional;
  bool optionalRead = false;
  const OptionalContent& Optional(DAL::Core& core) {
    if (!optionalRead) {
      optional = OptionalContent(core);
      optionalRead = true;
    }
    return optional;
  }
  std::vector<bool> sections;
  size_t hiddenSections = 0;
  // The pattern cells drawn in this render call, dropped at the next call.
  std::shared_ptr<PatternTileCache> patternTiles;
  // The alpha mask and tile range of the tiling pattern being painted.
  std::shared_ptr<PatternCoverage> patternCoverage;
  // The painting operator's path-open, clip-pending and text-object flags
  // as they were when its outline began the coverage (and cleared them for
  // the cells).
  bool pathFlagsBeforeCells[3] = {false, false, false};
  // Set while the stroke colour paints (its solid renderer is then used).
  bool stroking = false;
  // Set while a fill and its stroke are painted together: their solid
  // colours go straight to the layout's renderer base, not through the
  // solid renderers that single fills and strokes load.
  bool solidThroughBase = false;
  // The filling rule the painting rasteriser was given for the outline it
  // takes now (the rasteriser keeps its own to itself).
  bool nonZero = true;
  // Set while a solid fill or stroke is painted under a clip: its outline
  // reaches the rasteriser cut to the clip polygons, so its coverage is
  // already the clipped one and the clip's own coverage is not applied.
  bool pathClipped = false;
  // The box of the pixels painted into the target since it was last reset
  // (device pixels, x0 y0 x1 y1; empty while x0 >= x1): a group buffer is
  // composited within the box its content painted, not over all of it.
  int32_t touched[4] = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  void Touch(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    touched[0] = std::min(touched[0], x0);
    touched[1] = std::min(touched[1], y0);
    touched[2] = std::max(touched[2], x1);
    touched[3] = std::max(touched[3], y1);
  }
  bool Hidden() const { return hiddenSections > 0; }
  // Resets the rasteriser with the clip box of the render call, the
  // target's window and the current clip's box.
  void ResetRasterizer(const Renderer& renderer, Rasterizer& use);
  // Makes `to` the target of all painting and points the solid colours'
  // rows at it.
  void PointTarget(const PixelFormat& to);

  // The rasteriser's clip box as ResetRasterizer set it.
  int32_t clipBox[4] = {0, 0, 0, 0};
  // The rasteriser's add_path: rewound, reset once swept, every command to
  // the stop.
  template <class VertexSource> void AddPath(Rasterizer& to, VertexSource& source) { to.add_path(source); }
};

// Sets Internals::pathClipped for the length of a paint, whatever ends it,
// and gives back what was set before.
struct PathClippedScope {
  PathClippedScope(Renderer::Internals& in, bool clipped) : in(in), was(in.pathClipped) { in.pathClipped = clipped; }
  ~PathClippedScope() { in.pathClipped = was; }
  PathClippedScope(const PathClippedScope&) = delete;
  PathClippedScope& operator=(const PathClippedScope&) = delete;
  Renderer::Internals& in;
  bool was;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
