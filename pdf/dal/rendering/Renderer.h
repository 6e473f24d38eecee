#pragma once
// The page renderer: interprets a parsed operator list (a page's, a form's or
// an appearance's content) and paints it into a pixel buffer that belongs to
// the caller, in one of six layouts: gray, RGB or CMYK, each with or without
// an alpha byte after the colour bytes.
//
// One renderer serves one buffer and one thread; the caller holds the
// document core's lock while it renders, because the renderer reads the
// document's typed objects. Nested content (form XObjects, soft-mask groups,
// tiling-pattern cells, Type 3 glyphs) runs through the same dispatch with
// the stack floor raised, so that its Q never pops the caller's states.
//
// Colours go through the document's colour service (ColorConversion), text
// through the document's font programs and the glyph outline engine, whose
// outlines and coverages the GlyphCache keeps.
#include "common/ProgressMonitor.h"
#include "common/RectAlt.h"
#include "common/RightAngles.h"
#include "pdf/Spaces.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/rendering/ClipRegion.h"
#include "pdf/dal/rendering/PixelFormat.h"

#include <agg_trans_affine.h>

namespace agg {
struct ras_conv_dbl;
template <class Conv> class rasterizer_sl_clip;
template <class Clip> class rasterizer_scanline_aa;
template <class T, unsigned BlockShift, unsigned BlockPool> class vertex_block_storage;
template <class VertexContainer> class path_base;
typedef path_base<vertex_block_storage<double, 8, 256>> path_storage;
} // namespace agg

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
template <class T> class Array;
class Dictionary_Pattern_Type2;
class Dictionary_SoftMask;
class Shading;
class Stream_Pattern_Type1;
class Stream_XObject_Form;
class Stream_XObject_Image;
namespace Content {
class Operator;
class Operator_BI_ID_EI;
class Operator_CS;
class Operator_cs;
class Operator_SC;
class Operator_SCN;
class Operator_sc;
class Operator_scn;
class Operator_G;
class Operator_g;
class Operator_RG;
class Operator_rg;
class Operator_K;
class Operator_k;
class Operator_Do;
class Operator_TJ;
class Operator_Tf;
class Operator_gs;
class Operator_c;
class Operator_l;
class Operator_m;
class Operator_sh;
class Operator_re;
class Operator_v;
class Operator_y;
} // namespace Content
} // namespace ADP

namespace DAL {
namespace Helpers {
class BasicFont;
}
namespace Rendering {

typedef KOB::RectAlt<UserSpace> RectAltUS;

class GlyphCache;
class PatternCoverage;
struct PatternTileKey;
struct GlyphCoverage;
class ImageCache;
class ColorConversion;
class SpanSource;

template <class PixFmt> struct LayoutRenderers;

class Renderer {
public:
  // How the requested rectangle, mapped to device pixels, becomes the clip
  // box of the rasterisers.
  enum RectAdjustment : int32_t { NoAdjustment = 0, ShrinkToPixels = 1, GrowToPixels = 2, RoundToPixels = 3 };

  struct Options {
    bool processText = true;
    bool processImages = true;
    bool processForms = true;
    bool processPaths = true;
    bool applyClipping = true;
    double curveApproximationScale = 2.0;
    bool fineShadings = false;
    bool smoothImages = true;
    bool minimumLineWidth = false;
    bool glyphBitmaps = true;
    bool prepareImages = true;
    bool standardFontNames = false;
  };

  // The caller's observer; the renderer never owns or destroys it.
  class Monitor {
  public:
    // Before each dispatched operator (not the Do of a form); false declines
    // the painting of it.
    virtual bool ProcessingOperator(const ADP::Content::Operator& op, bool) = 0;
    virtual void EnteringXObjectForm(const std::string& name) = 0;
    virtual void ExitingXObjectForm(const std::string& name) = 0;

  protected:
    ~Monitor() {}
  };

  // The caller's observer of shown glyphs, told of every glyph a painted
  // text-showing operator places, in every rendering mode (invisible text
  // included), before the text position moves on; not of text inside Type 3
  // glyph procedures. The renderer never owns it.
  class GlyphObserver {
  public:
    struct Glyph {
      const Helpers::BasicFont& font;
      const std::string& code;
      // Unscaled text space to the buffer's pixels (the text matrix times
      // the CTM, which holds the page's placement in the buffer).
      const agg::trans_affine& textToDevice;
      double fontSize;
      double horizontalScaling;
      double rise;
      // The glyph's width per unit of font size, and the distance the
      // position moves after it in unscaled text space (before scaling).
      double width;
      double advance;
      int32_t renderMode;
    };
    virtual void ShownGlyph(const Glyph& glyph) = 0;

  protected:
    ~GlyphObserver() {}
  };
  void SetGlyphObserver(GlyphObserver* observer) { m_glyphObserver = observer; }

  // One level of the graphics state.
  struct GraphicsState {
    agg::trans_affine ctm;
    // The current clip in device space: its polygons and their coverage.
    // The whole buffer from the start of a render call.
    ClipRegion::Ptr clipPath;
    // Whether a clip has been intersected in (and so fills, strokes, images
    // and glyphs are cut to clipPath).
    bool clipActive = false;
    ADP::ColorSpacePtr strokeSpace;
    ADP::ColorSpacePtr fillSpace;
    // Each colour as the content gave it, then in the output colour model;
    // None paints nothing.
    std::vector<double> strokeComponents;
    uint8_t strokeColor[4] = {0, 0, 0, 0};
    bool strokeNone = false;
    ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1> strokeTiling;
    ADP::Memory::SwapablePtr<ADP::Dictionary_Pattern_Type2> strokeShading;
    std::vector<double> fillComponents;
    uint8_t fillColor[4] = {0, 0, 0, 0};
    bool fillNone = false;
    ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1> fillTiling;
    ADP::Memory::SwapablePtr<ADP::Dictionary_Pattern_Type2> fillShading;
    double charSpacing = 0;
    double wordSpacing = 0;
    double horizontalScaling = 1.0;
    double leading = 0;
    ADP::Dictionary_FontPtr font;
    double fontSize = 0;
    int32_t renderMode = 0;
    double rise = 0;
    double lineWidth = 1.0;
    int32_t lineCap = 0;
    int32_t lineJoin = 0;
    double miterLimit = 10.0;
    std::vector<double> dashArray;
    // Without effect while the array is empty: d and gs set both at once.
    double dashPhase = 1.0;
    // 0 AbsoluteColorimetric, 1 RelativeColorimetric, 2 Saturation,
    // 3 Perceptual: the intent of every colour conversion of a paint.
    int32_t renderingIntent = 1;
    BlendMode blendMode = BlendNormal;
    // The soft-mask dictionary of the gs that set the mask, and the mask:
    // a byte per device pixel (row y at y * width); null: no soft mask.
    ADP::Memory::SwapablePtr<ADP::Dictionary_SoftMask> softMaskDictionary;
    std::shared_ptr<const std::vector<uint8_t>> softMask;
    // The mask's size in pixels (0 by 0 without one): the size of the
    // output it was drawn for, by which its rows are read.
    uint32_t softMaskWidth = 0;
    uint32_t softMaskHeight = 0;
    double strokeAlpha = 1.0;
    double fillAlpha = 1.0;
    // Whether the alphas and soft mask are shape rather than opacity; kept
    // for the state's readers.
    bool alphaIsShape = false;
    // Overprint: kept for the state's readers; every paint replaces all
    // the inks below it.
    bool strokeOverprint = false;
    bool fillOverprint = false;
    uint8_t overprintMode = 0;
    // Black generation and undercolour removal, each with whether BG2 or
    // UCR2 said Default: kept for the colour conversions, which do not
    // evaluate them.
    ADP::FunctionPtr blackGeneration;
    bool blackGenerationDefault = true;
    ADP::FunctionPtr undercolorRemoval;
    bool undercolorRemovalDefault = true;
    // Kept for the state's readers; curves are flattened by their own
    // tolerance, whatever the content asks.
    double flatness = 1.0;
  };

  // Limits that keep hostile content bounded.
  static constexpr uint32_t MaxNesting = 32;              // forms, patterns, glyph procedures, masks
  static constexpr uint64_t MaxOperatorBudget = 20000000; // operators interpreted by one Render
  static constexpr uint64_t MaxNestedRuns = 100000;       // forms, cells and glyph procedures run by one Render
  static constexpr uint32_t MaxDimension = 1u << 16;      // pixels of either side
  static constexpr uint64_t MaxImagePixels = 1ull << 26;  // pixels kept of one image after reduction

  Renderer(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace, std::vector<double> background,
           bool alpha, int32_t stride, const RectAltUS& area);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Render(DAL::Core::Ptr core, RectAltUS rect, const KOB::RightAnglesDegs& rotation, RectAdjustment adjustment,
              const ADP::Content::Operators& operators, ADP::Dictionary_ResourcePtr resources, const Options& options,
              Monitor* monitor, KOB::ProgressMonitor* progress);

  // Shares fonts (and their glyph outlines) with other renderers of the same
  // document; by default each renderer keeps its own.
  void SetGlyphCache(std::shared_ptr<GlyphCache> cache);
  // Shares the glyphs of core's one-look drawings (a widget's or an
  // annotation's picture drawn apart from its page), made on first use.
  void UseOwnDrawingGlyphs(DAL::Core& core);

  // The narrowest device line width for page scales sx and sy.
  static double GetMinimumLineWidth(double width, double sx, double sy);

  const GraphicsState& GetGraphicsState() const { return m_state; }
  size_t GetSavedStateCount() const { return m_saved.size(); }
  double GetPageScaleX() const { return m_scaleX; }
  double GetPageScaleY() const { return m_scaleY; }

  // The colours of an axial or radial shading at 1024 steps of its
  // parameter, converted into the output's colour type (table: an
  // agg::pod_auto_array of 1024 colorType). The offset starts the ramp
  // that far into the table (the entries before it take the start colour)
  // and reversed mirrors the table; an end whose flag is clear gets the
  // transparent marker colour, which paints nothing. The parameter runs
  // over domain (the shading's Domain) when the functions are evaluated.
  template <class Array, class colorType>
  void FillColorArray(DAL::Core& core, ADP::ColorSpacePtr colorSpace, Array& table,
                      std::pair<ADP::FunctionPtr, ADP::Memory::SwapablePtr<ADP::Array<ADP::FunctionPtr>>> function,
                      bool extendStart, bool extendEnd, double offset, bool reversed,
                      std::pair<double, double> domain = {0.0, 1.0});

  struct Internals;

private:
  typedef ADP::Dictionary_ResourcePtr Resources;
  void ProcessOperators(const Options& options, DAL::Core& core, Resources resources,
                        const ADP::Content::Operators& operators, Monitor* monitor, KOB::ProgressMonitor* progress);
  void Dispatch(const Options& options, DAL::Core& core, Resources& resources, const ADP::Content::Operator& op,
                Monitor* monitor);
  // Runs nested content with the stack floor raised; the states it leaves
  // pushed are discarded and the caller's state is restored.
  void RunNested(const Options& options, DAL::Core& core, Resources resources, const ADP::Content::Operators& operators,
                 Monitor* monitor);

  // State operators.
  void ProcessOperator_q();
  void ProcessOperator_Q();
  void ProcessOperator_cm(const double* m);
  // Line and text state; the line state stays while a path is open or a
  // clip pending, as viewers keep it.
  void ProcessOperator_w(double lineWidth);
  void ProcessOperator_J(int32_t lineCap);
  void ProcessOperator_j(int32_t lineJoin);
  void ProcessOperator_M(double miterLimit);
  void ProcessOperator_d(const std::vector<double>& dashArray, double dashPhase);
  void ProcessOperator_ri(DAL::Core& core, Resources resources, int32_t intent);
  void ProcessOperator_i(double flatness);
  void ProcessOperator_Tc(double charSpacing);
  void ProcessOperator_Tw(double wordSpacing);
  void ProcessOperator_Tz(double horizontalScaling);
  void ProcessOperator_TL(double leading);
  void ProcessOperator_Tr(int32_t renderMode);
  void ProcessOperator_Ts(double rise);
  void ProcessOperator_gs(const Options& options, DAL::Core& core, Resources resources,
                          const ADP::Content::Operator_gs& op);

  // Paths.
  void ProcessOperator_m(const ADP::Content::Operator_m& op);
  void ProcessOperator_l(const ADP::Content::Operator_l& op);
  void ProcessOperator_c(const ADP::Content::Operator_c& op);
  // The current point doubles as the first control point.
  void ProcessOperator_v(const ADP::Content::Operator_v& op);
  // The end point doubles as the second control point.
  void ProcessOperator_y(const ADP::Content::Operator_y& op);
  // The curve of c, v and y from the current point.
  void AppendCurve(double x1, double y1, double x2, double y2, double x3, double y3);
  void ProcessOperator_h();
  // Where a curve begins: the last point appended, or after a close the
  // start of the subpath just closed.
  void CurrentPoint(double& x, double& y) const;
  void ProcessOperator_re(const ADP::Content::Operator_re& op);
  // Closes the current subpath of s, b and b*.
  void ClosePath();
  // The painting operators' three routines: paint (unless declined), clip
  // when a clip is pending, then end the path.
  void StrokePathAndClip(const Options& options, DAL::Core& core, Resources resources, bool declined);
  void FillPathAndClip(const Options& options, DAL::Core& core, Resources resources, bool nonZero, bool declined);
  void StrokeAndFillPathAndClip(const Options& options, DAL::Core& core, Resources resources, bool nonZero,
                                bool declined);
  void PaintAndClip(const Options& options, DAL::Core& core, Resources resources, bool fill, bool stroke, bool nonZero,
                    bool declined);
  // The painting operators.
  void ProcessOperator_S(const Options& options, DAL::Core& core, Resources resources, bool declined);
  void ProcessOperator_s(const Options& options, DAL::Core& core, Resources resources, bool declined);
  void ProcessOperator_f(const Options& options, DAL::Core& core, Resources resources, bool declined);
  void ProcessOperator_f_star(const Options& options, DAL::Core& core, Resources resources, bool declined);
  void ProcessOperator_B(const Options& options, DAL::Core& core, Resources resources, bool declined);
  void ProcessOperator_B_star(const Options& options, DAL::Core& core, Resources resources, bool declined);
  void ProcessOperator_b(const Options& options, DAL::Core& core, Resources resources, bool declined);
  void ProcessOperator_b_star(const Options& options, DAL::Core& core, Resources resources, bool declined);
  void ProcessOperator_n(const Options& options, bool declined);
  void ProcessOperator_W() { PendClip(false); }
  void ProcessOperator_W_star() { PendClip(true); }
  void PendClip(bool evenOdd);
  // Makes a clip given ahead of its path pending once the path is there.
  void TakeClipAhead();
  void FillPath(const Options& options, DAL::Core& core, Resources resources, bool nonZero);
  void StrokePath(const Options& options, DAL::Core& core, Resources resources);
  // Fills, then strokes, each with its own colour or pattern.
  void StrokeAndFillPath(const Options& options, DAL::Core& core, Resources resources, bool nonZero);
  // The same when either side's colour space is Pattern, through the
  // layout PixFmt: its stroking and filling solid renderers paint a side of
  // a colour, rBase takes a side's shading pattern.
  template <class PixFmt>
  void StrokeAndFillWithPatterns(const Options& options, DAL::Core& core, Resources resources, bool nonZero,
                                 typename LayoutRenderers<PixFmt>::Solid& strokeRenderer,
                                 typename LayoutRenderers<PixFmt>::Solid& fillRenderer,
                                 typename LayoutRenderers<PixFmt>::Base rBase);
  // A side of a colour: the outline made into the side's rasteriser, then
  // swept into renderer (of the layout PixFmt) where the colour reaches
  // the pixels by the pixel format's rule alone, else painted as any
  // coverage is.
  template <class PixFmt>
  void PaintSolidSide(const Options& options, bool stroke, bool nonZero,
                      typename LayoutRenderers<PixFmt>::Solid& renderer);
  // The clip becomes its meeting with the path, mapped by the CTM, under
  // the even-odd rule when evenOdd is non-zero, else non-zero; only the
  // path's read position moves.
  void IntersectClip(agg::path_storage& path, int evenOdd);
  // path by the CTM into ras (its rule left as the caller set it; nonZero
  // is the rule the path meets the clip under); when the fill paints a
  // tiling pattern (outside a pattern cell), into the pattern's coverage.
  void RasterizeFill(const Options& options, agg::path_storage& path,
                     agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip<agg::ras_conv_dbl>>& ras, bool nonZero);
  // The outline a stroke of path covers, into rasterizer (its rule left as
  // the caller set it) or a tiling pattern's coverage.
  void RasterizeStroke(const Options& options, agg::path_storage& path,
                       agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip<agg::ras_conv_dbl>>& rasterizer);
  // Takes a device-space fill or stroke outline into rasterizer (cut to the
  // clip while the paint is cut), or, painted with a tiling pattern outside
  // a pattern cell, into the pattern's coverage with its tile range.
  template <class VertexSource>
  void AddPathToRasterizer(agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip<agg::ras_conv_dbl>>& rasterizer,
                           const ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1>& tilingPattern,
                           const ADP::ColorSpacePtr& colorSpace, VertexSource& source);

  // Colour. Each operator has its handler; the stroking and non-stroking
  // colour routines (ProcessOperator_SC_Common, ProcessOperator_sc_Common)
  // serve SC, SCN and the device colours, and the initial colours.
  void ProcessOperator_CS(DAL::Core& core, Resources resources, const ADP::Content::Operator_CS& op);
  void ProcessOperator_cs(DAL::Core& core, Resources resources, const ADP::Content::Operator_cs& op);
  void ProcessOperator_SC(DAL::Core& core, Resources resources, const ADP::Content::Operator_SC& op);
  void ProcessOperator_SCN(DAL::Core& core, Resources resources, const ADP::Content::Operator_SCN& op);
  void ProcessOperator_sc(DAL::Core& core, Resources resources, const ADP::Content::Operator_sc& op);
  void ProcessOperator_scn(DAL::Core& core, Resources resources, const ADP::Content::Operator_scn& op);
  void ProcessOperator_G(DAL::Core& core, Resources resources, const ADP::Content::Operator_G& op);
  void ProcessOperator_g(DAL::Core& core, Resources resources, const ADP::Content::Operator_g& op);
  void ProcessOperator_RG(DAL::Core& core, Resources resources, const ADP::Content::Operator_RG& op);
  void ProcessOperator_rg(DAL::Core& core, Resources resources, const ADP::Content::Operator_rg& op);
  void ProcessOperator_K(DAL::Core& core, Resources resources, const ADP::Content::Operator_K& op);
  void ProcessOperator_k(DAL::Core& core, Resources resources, const ADP::Content::Operator_k& op);
  void ProcessOperator_SC_Common(DAL::Core& core, Resources resources, const std::vector<double>& components,
                                 const std::string& patternName) {
    SetColor(core, resources, components, patternName, true);
  }
  void ProcessOperator_sc_Common(DAL::Core& core, Resources resources, const std::vector<double>& components,
                                 const std::string& patternName) {
    SetColor(core, resources, components, patternName, false);
  }
  void SetColorSpace(DAL::Core& core, Resources resources, const std::string& name, bool stroke);
  // A new rendering intent; the colours in force follow it.
  void SetRenderingIntent(DAL::Core& core, Resources resources, int32_t intent);
  void SetColor(DAL::Core& core, Resources resources, const std::vector<double>& components,
                const std::string& patternName, bool stroke);
  void SetDeviceColor(DAL::Core& core, const Resources& resources, int family, const double* components, int count,
                      bool stroke);
  // The space that device family 0 (gray), 1 (RGB) or 2 (CMYK) stands for
  // in these resources (their /DefaultGray, /DefaultRGB or /DefaultCMYK, else
  // the catalogue's); empty when the device space stands for itself.
  ADP::ColorSpacePtr DefaultSpace(DAL::Core& core, const Resources& resources, int family);
  // The space a resource entry the typed model refused stands for, read
  // leniently for drawing only (a family name given by reference); empty
  // when nothing usable is there.
  ADP::ColorSpacePtr RefusedSpace(DAL::Core& core, const Resources& resources, const std::string& name);
  // Something the page could not use and drew without: kept with the
  // document's warnings and reported like the typed model's.
  void WarnPage(DAL::Core& core, const std::string& text);

  // Painting of the rasteriser's coverage through clip, soft mask and alpha.
  void PaintCoverage(SpanSource& source, double alpha);
  // The rasteriser's coverage (or the rectangle's) in one colour, through
  // the layout's renderer base over the alpha-mask adaptor over the pixel
  // format PixFmt, with AGG's render_scanlines and renderer_scanline_aa_solid.
  template <class PixFmt> void RenderSolidScanlines(const SpanSource& paint, uint32_t alpha);
  // The layout's drawing chain made ready for a paint: the target's rows
  // and the alpha mask attached, the base clipped to the target's window.
  template <class PixFmt> LayoutRenderers<PixFmt> PrepareLayout();
  // True when a solid paint reaches the pixels by the pixel format's rule
  // alone: nothing but the alpha mask and the colour's alpha weighs it.
  bool SolidRoad(const SpanSource& paint) const;
  // The rasteriser's coverage in the colours a source generates.
  void RenderSpans(SpanSource& source, uint32_t alpha);
  void BlendCovers(int32_t x, int32_t y, uint32_t len, const uint8_t* covers, SpanSource& source, uint32_t alpha);
  // The same inside a knockout group: shape and opacity kept apart.
  void KnockoutCovers(int32_t x, int32_t y, uint32_t len, uint8_t* shape, SpanSource& source, uint32_t alpha);
  // A glyph image (rows top to bottom, each pixel the fill colour's bytes
  // and the glyph's coverage) whose top left pixel is device pixel (left,
  // top), drawn by the nearest-pixel generator of the output's layout over
  // a clipping accessor. The image is the caller's scratch: the fill
  // opacity is laid into its coverage bytes.
  void DrawGlyph(std::vector<uint8_t>& image, uint32_t width, uint32_t rows, int32_t left, int32_t top);
  void PaintSolid(bool stroke);
  // Paints the area that the outline just given made (the coverage; the
  // rasteriser inside a pattern cell) with the tiling pattern; space is the
  // state's colour space of the paint's side.
  void DrawPatternType1(const Options& options, DAL::Core& core, Resources resources,
                        const ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1>& tiling, ADP::ColorSpacePtr& space);
  // Paints area (the fill or stroke outline the caller made, cut to the
  // clip) with the shading pattern through rBase, the renderer base of the
  // layout PixFmt.
  template <class PixFmt>
  void DrawPatternType2(const Options& options, DAL::Core& core,
                        const ADP::Memory::SwapablePtr<ADP::Dictionary_Pattern_Type2>& shadingPattern,
                        agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip<agg::ras_conv_dbl>>& area,
                        typename LayoutRenderers<PixFmt>::Base rBase);
  // What the fill and stroke operators do before DrawPatternType2: the
  // shading's box cut into the clip, the path's fill (or stroke) outline
  // made into its rasteriser, and the instance of the layout PixFmt called
  // with rBase.
  template <class PixFmt>
  void PaintShadingPattern(const Options& options, DAL::Core& core,
                           const ADP::Memory::SwapablePtr<ADP::Dictionary_Pattern_Type2>& shadingPattern, bool stroke,
                           bool nonZero, typename LayoutRenderers<PixFmt>::Base rBase);
  // The same through the instance of the output's layout.
  void PaintShadingPattern(const Options& options, DAL::Core& core,
                           const ADP::Memory::SwapablePtr<ADP::Dictionary_Pattern_Type2>& shadingPattern, bool stroke,
                           bool nonZero);
  // The area a pattern paints: the fill path (under its rule) or the stroke
  // outline, into that side's rasteriser, the coverage of a tiling pattern
  // begun afresh.
  void AddPatternCoverage(const Options& options, bool stroke, bool nonZero);
  // Runs a tiling pattern's cell once for every tile of the range, painting
  // through the coverage's mask.
  void DrawTiles(const Options& options, DAL::Core& core, Resources resources,
                 const ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1>& tiling, bool stroke);
  // What a pattern's cell image is kept under, for the current state.
  PatternTileKey CellKey(const ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1>& tiling, bool stroke) const;
  // The pattern's cell drawn once into an image (or taken as drawn) and laid
  // over the area: the pattern's coverage when fromCoverage, else the
  // outline in the rasteriser (made again under nonZero where the cell's
  // drawing took the rasteriser).
  void DrawCachedCells(const Options& options, DAL::Core& core,
                       const ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1>& tiling, bool stroke, bool nonZero,
                       bool fromCoverage);

  // Images and forms.
  void ProcessOperator_Do(const Options& options, DAL::Core& core, Resources resources,
                          const ADP::Content::Operator_Do& op, bool declined, Monitor* monitor);
  void ProcessOperator_BI_ID_EI(const Options& options, DAL::Core& core, Resources resources,
                                const ADP::Content::Operator_BI_ID_EI& op);
  void PrepareAndRenderImage(const Options& options, DAL::Core& core, Resources resources,
                             const ADP::Stream_XObject_Image& image);
  // The stencil mask image paints the fill colour (or pattern) where its
  // prepared samples show; the rasteriser holds the image's square.
  void DrawPreparedImageMask(const Options& options, DAL::Core& core, Resources resources,
                             const ADP::Stream_XObject_Image& image, ImageCache& prepared,
                             const agg::trans_affine& inverse, bool smooth);
  // A stencil mask's packed samples (rows of whole bytes, the first at the
  // top) painted in the fill colour over the unit square of the CTM (put on
  // whole pixels for an upright image), through the mask span generators,
  // the clip and the alpha mask. Decode other than none, 0 1 or 1 0 throws
  // "MUZ::ERR_PDF_SYNTAX".
  void DrawImageMask(const Options& options, uint32_t width, uint32_t height, const std::string& samples,
                     const std::vector<double>& decode);
  // The ones-paint flag of a stencil's Decode (0: zeros paint, 255: ones).
  static uint16_t CheckStencilDecode(const std::vector<double>& decode);
  // The colour image paints its prepared pixels, under the prepared alpha
  // image when there is one; the rasteriser holds the image's square.
  void DrawImage(ImageCache& prepared, ImageCache* preparedAlpha, const agg::trans_affine& inverse, bool smooth);
  // True when an image's spans reach the pixels through the layout's
  // renderer base (and the clip's scanlines) alone: no
  // knockout, blend mode, pattern mask or fill opacity, and a target of the
  // output's layout without alpha from device pixel (0, 0).
  // A paint whose colours carry the fill opacity themselves (glyph images)
  // passes with any opacity; one drawn through the alpha layouts as well
  // (stencil masks) passes on an output with alpha bytes.
  bool ImageSpanRoad(bool opacityInColours = false, bool alphaLayouts = false) const;
  // The shape held in ras in the colours of an AGG span generator, through
  // the renderer base of the layout PixFmt over the alpha-mask adaptor,
  // intersected with the clip when one is in force (AGG's
  // render_scanline_aa for every scanline, after the generator's prepare);
  // a shape already cut to the clip is drawn with throughClip false.
  // Defined in RendererSpanRoad.h.
  template <class PixFmt, class Ras, class Allocator, class Generator>
  void RenderSpans(Ras& ras, Allocator& alloc, Generator& gen, bool throughClip = true);
  // The same through a renderer base the caller prepared for its layout.
  template <class Base, class Ras, class Allocator, class Generator>
  void RenderSpansInto(Base& base, Ras& ras, Allocator& alloc, Generator& gen, bool throughClip = true);
  // The colour image (and its mask) sampled by the image span generators:
  // nearest, or resampled with the bilinear weight table where reduced.
  // imageMatrix maps the image's unit square to the device, inverse back.
  void DrawImageSpans(ImageCache& image, ImageCache* mask, const agg::trans_affine& imageMatrix,
                      const agg::trans_affine& inverse, bool imageReduced, bool maskReduced);
  // A stencil's packed bits (width x height samples) through the mask span
  // generators in the fill colour; onesPaint: set samples paint.
  void DrawStencilSpans(const std::string& bits, uint32_t width, uint32_t height, uint16_t onesPaint,
                        const agg::trans_affine& imageMatrix, const agg::trans_affine& inverse, bool reduced);
  // The render area within the target's window (device pixels x0 y0 x1 y1).
  void RenderAreaBox(int32_t box[4]) const;
  // The whole pixels the device clip rectangle touches within the buffer
  // (x0 <= x < x1, y0 <= y < y1).
  void DeviceClipPixels(int32_t box[4]) const;
  void DrawImageOrSkip(const Options& options, DAL::Core& core, Resources resources,
                       const ADP::Stream_XObject_Image& image, const std::string& name);
  // Without asGroup a transparency group's content is painted straight
  // into the target, as a soft mask's group is.
  void DrawForm(const Options& options, DAL::Core& core, Resources resources,
                const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& form, const std::string& name,
                Monitor* monitor, bool asGroup = true);
  // Takes a group buffer's colours (with alpha, width x height) through
  // the group's colour model and back, within the buffer's box x0 <= x < x1,
  // y0 <= y < y1 (what its content painted).
  void ThroughGroupModel(std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, int groupColors, int32_t x0,
                         int32_t y0, int32_t x1, int32_t y1);
  // A non-isolated group's start: the backdrop under its window.
  void CopyBackdrop(const PixelFormat& from, const PixelFormat& to) const;
  // Its end: the target mixed with the group's result within the device box
  // x0 <= x < x1, y0 <= y < y1 (what its content painted).
  void MixFromBackdrop(const PixelFormat& buffer, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // A group painted apart, composited onto the target over the device box
  // x0 <= x < x1, y0 <= y < y1 (what its content painted) with the alpha,
  // soft mask and blend mode of the Do.
  void DrawTransparentForm(const PixelFormat& group, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // The group's rows blended into the target through the layout's float
  // compositing with the blend code and one cover for every row, through
  // the soft mask when one is in force.
  template <class PixFmt>
  void CompositeGroupRows(const PixelFormat& group, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t code,
                          uint32_t cover);
  // Draws the mask of the state's soft-mask dictionary and makes it the
  // state's soft mask; its group's names not in its own Resources are
  // looked up in resources.
  void LoadSoftMask(const Options& options, DAL::Core& core, Resources resources);

  // Shadings and patterns.
  // declined: the observer refused to have the operator painted.
  void ProcessOperator_sh(const Options& options, DAL::Core& core, Resources resources,
                          const ADP::Content::Operator_sh& op, bool declined);
  // With useDefaults the device spaces of the shading stand for the default
  // spaces of resources (or of the document).
  // The shading is painted under the CTM.
  // The shading fills area's coverage through rBase, the renderer base of
  // the layout PixFmt; with useBackground (a shading pattern) the shading's
  // Background shows where the shading leaves the area unpainted.
  // One instance per layout: rBaseType is the layout's renderer base,
  // colorType its pixel colour and spanGouraud the triangle span of that
  // colour.
  template <class PixFmt, class rBaseType, class colorType, class spanGouraud>
  void DrawShading(const Options& options, DAL::Core& core, Resources resources, bool useDefaults,
                   ADP::Memory::SwapablePtr<ADP::Shading> shading,
                   agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip<agg::ras_conv_dbl>>& area, rBaseType rBase,
                   bool useBackground);
  // Calls paint with a null pointer to the pixel format of the output's
  // colour model and the target's alpha (the layout whose instance draws).
  // Defined in RendererSpanRoad.h.
  template <class Paint> void ForOutputLayout(Paint&& paint);
  // The mesh's own errors are raised in the name of raiserFunction (static
  // signature text) at raiserLine.
  template <class colorType, class spanGouraud>
  void DrawMeshShading(const Options& options, const ADP::Shading& shading, const agg::trans_affine& shadingToDevice,
                       const uint8_t* background, const char* raiserFunction, int raiserLine);
  // Renders one cell of a tiling pattern into cell (colour and alpha);
  // false when the pattern paints nothing.
  bool RenderPatternCell(const Options& options, DAL::Core& core, const ADP::Stream_Pattern_Type1& pattern, bool stroke,
                         std::vector<uint8_t>& cell, uint32_t& cellWidth, uint32_t& cellHeight,
                         agg::trans_affine& deviceToCell);

  // Text.
  void ProcessOperator_BT();
  void ProcessOperator_ET(const Options& options);
  void ProcessOperator_Tf(Resources resources, const ADP::Content::Operator_Tf& op, DAL::Core& core,
                          bool standardFontNames);
  // A new current font empties the glyphs of the glyph engine's current
  // face and signature (Tf, gs and Q call it when the font changes).
  void ResetGlyphOutlines();
  void ProcessOperator_Td(double tx, double ty);
  void ProcessOperator_Tm(const double* m);
  void ProcessOperator_T_star();
  void ProcessOperator_TJ(const Options& options, DAL::Core& core, Resources resources,
                          const ADP::Content::Operator_TJ& op, bool declined);
  void ShowGlyph(const Options& options, DAL::Core& core, Resources resources, const Helpers::BasicFont& font,
                 const std::string& code, const agg::trans_affine& textToUser, bool declined);

  void CountOperator();

  // Output.
  uint8_t* m_buffer;
  uint32_t m_width;
  uint32_t m_height;
  DAL::ColorSpace m_colorSpace;
  bool alphaChannel;
  int32_t m_stride;
  RectAltUS m_area;
  int m_colors = 3;
  uint8_t m_background[4] = {0, 0, 0, 0};

  std::vector<GraphicsState> m_saved;
  size_t m_stackFloor = 0;
  GraphicsState m_state;
  // The clip that cuts fills, strokes, images and glyphs: none until one
  // has been intersected in.
  const ClipRegion* ClipInForce() const { return m_state.clipActive ? m_state.clipPath.get() : nullptr; }
  bool m_pathOpen = false;
  bool m_clipPending = false;
  // The move-to point of the latest subpath: the current point after a close.
  double m_subpathX = 0, m_subpathY = 0;
  // W given before any path was begun: the next path, when it is painted or
  // ended, clips as if W had followed it.
  bool m_clipAhead = false;
  bool m_clipEvenOdd = false;
  bool m_textObject = false;
  bool uncolouredGlyph = false;
  bool inPatternCell = false;
  bool m_uncoloredPattern = false;
  agg::trans_affine m_textMatrix;
  agg::trans_affine m_textLineMatrix;
  agg::trans_affine m_patternBase;
  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  // The larger of the two page scales.
  double pixelScale = 0;
  // The device clip rectangle of the render call (minimum x, minimum y,
  // maximum x, maximum y), as the rectangle adjustment left it.
  double m_deviceClip[4] = {0, 0, 0, 0};
  uint32_t m_nesting = 0;
  uint64_t m_operatorCount = 0;
  uint64_t m_nestedRuns = 0;
  std::unique_ptr<Internals> m_in;
  GlyphObserver* m_glyphObserver = nullptr;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
