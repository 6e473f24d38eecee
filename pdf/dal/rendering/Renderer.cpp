#include "pdf/dal/rendering/Renderer.h"

#include "common/ProgressReporter.h"
#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_v.h"
#include "pdf/adp/content/Operator_y.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/rendering/PixfmtAmaskAdaptor.h"
#include "pdf/dal/rendering/RendererInternals.h"
#include "pdf/dal/rendering/RendererSpanRoad.h"
#include "pdf/dal/rendering/SolidRenderers.h"
#include "pdf/dal/rendering/SpanImageFilterCmykaNn.h"
#include "pdf/dal/rendering/SpanImageFilterGrayaNn.h"

#include <agg_conv_transform.h>
#include <agg_image_accessors.h>
#include <agg_path_storage.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_span_allocator.h>
#include <agg_span_image_filter_rgba.h>
#include <agg_span_interpolator_linear.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <typeinfo>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace RendererDetail {

// Both solid renderers of a layout paint opaque black until a paint gives
// them its colour.
template <class PixFmt> void SolidsToBlack(LayoutRenderers<PixFmt> layout) {
  static const agg::int8u none[4] = {0, 0, 0, 0};
  typename PixFmt::color_type black;
  AGG::LoadColor(black, none, 255);
  layout.stroke.color(black);
  layout.fill.color(black);
}

// The solid renderers of a layout take a restored state's colours, opaque.
template <class PixFmt>
void LoadSolids(LayoutRenderers<PixFmt> layout, const agg::int8u* stroke, const agg::int8u* fill) {
  typename PixFmt::color_type color;
  AGG::LoadColor(color, stroke, 255);
  layout.stroke.color(color);
  AGG::LoadColor(color, fill, 255);
  layout.fill.color(color);
}

} // namespace RendererDetail

Renderer::Internals::Internals(DAL::ColorSpace outputSpace, const PixelFormat& out, uint32_t width, uint32_t height)
    : output(out), target(out), solid(std::make_shared<SolidRenderers>(out, width, height)), colors(outputSpace) {
  // Sizes given to the glyph engine are 26.6 pixels: points at 72 dpi.
  glyphEngine.resolution(72);
}

Renderer::Internals::~Internals() { solid->ReleaseAlphaMask(); }

void Renderer::Internals::ResetRasterizer(const Renderer& r, Rasterizer& use) {
  rasterizer = &use;
  rasterizer->reset();
  int32_t pixels[4];
  r.DeviceClipPixels(pixels);
  int32_t x0 = std::max(pixels[0], target.OriginX());
  int32_t y0 = std::max(pixels[1], target.OriginY());
  int32_t x1 = std::min<int64_t>(pixels[2], static_cast<int64_t>(target.OriginX()) + target.Width());
  int32_t y1 = std::min<int64_t>(pixels[3], static_cast<int64_t>(target.OriginY()) + target.Height());
  if (r.m_state.clipActive) {
    x0 = std::max(x0, r.m_state.clipPath->X0());
    y0 = std::max(y0, r.m_state.clipPath->Y0());
    x1 = std::min(x1, r.m_state.clipPath->X1());
    y1 = std::min(y1, r.m_state.clipPath->Y1());
  }
  if (x1 <= x0 || y1 <= y0) {
    x0 = y0 = 0;
    x1 = y1 = 0;
  }
  // The device clip rectangle's own edges cut the shapes where they lie
  // within a pixel: its edge pixels are painted by the share it covers.
  const double* rect = r.m_deviceClip;
  if (x1 > x0 && y1 > y0)
    rasterizer->clip_box(std::max<double>(x0, rect[0]), std::max<double>(y0, rect[1]), std::min<double>(x1, rect[2]),
                         std::min<double>(y1, rect[3]));
  else
    rasterizer->clip_box(0, 0, 0, 0);
  clipBox[0] = x0, clipBox[1] = y0, clipBox[2] = x1, clipBox[3] = y1;
}

void Renderer::Internals::PointTarget(const PixelFormat& to) {
  target = to;
  // A window that starts before device pixel (0, 0) never takes the solid
  // road, and leaves the rows as they were.
  solid->AttachTarget(target);
}

Renderer::Renderer(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
                   std::vector<double> background, bool alpha, int32_t stride, const RectAltUS& area)
    : m_buffer(buffer), m_width(width), m_height(height), m_colorSpace(colorSpace), alphaChannel(alpha), m_stride(stride),
      m_area(area) {
  if (!buffer)
    MUZ_THROW(ERR_WRONG_PARAM);
  for (double component : background) {
    if (!(component >= 0 && component <= 1))
      MUZ_THROW(ERR_WRONG_PARAM, component);
  }
  const ColorModel model = GetColorModel(colorSpace);
  m_colors = model == CM_Gray ? 1 : (model == CM_RGB ? 3 : 4);
  if (background.empty()) {
    if (m_colors == 4)
      background = {0, 0, 0, 0};
    else
      background.assign(static_cast<size_t>(m_colors), 1.0);
  } else if (background.size() != static_cast<size_t>(m_colors)) {
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(background.size()));
  }
  if (width == 0 || height == 0 || width > MaxDimension || height > MaxDimension)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(width > height ? width : height));
  const int64_t rowBytes = static_cast<int64_t>(width) * (m_colors + (alpha ? 1 : 0));
  if (stride == 0)
    m_stride = static_cast<int32_t>(-rowBytes);
  else if (std::llabs(static_cast<int64_t>(stride)) < rowBytes)
    MUZ_THROW(ERR_WRONG_PARAM, stride);
  uint8_t* row0 = m_stride > 0 ? buffer : buffer + static_cast<int64_t>(height - 1) * -static_cast<int64_t>(m_stride);
  uint8_t fill[4];
  for (int i = 0; i < m_colors; ++i)
    fill[i] = static_cast<uint8_t>(std::floor(background[i] * 255 + 0.5));
  PixelFormat output(row0, m_stride, width, height, m_colors, alpha);
  output.Fill(fill, 0);
  std::memcpy(m_background, fill, sizeof fill);
  output.SetBackground(m_background);
  // An area without a finite size has no scale to the buffer's pixels.
  if (!(area.x1 < area.x2) || !(area.y1 < area.y2) || !std::isfinite(area.x2 - area.x1) ||
      !std::isfinite(area.y2 - area.y1))
    MUZ_THROW(ERR_WRONG_PARAM);
  // A renderer one pixel wide or high draws nothing: it needs no drawing
  // objects, and keeps its pre-fill.
  if (width == 1 || height == 1)
    return;
  // The target rows over the output, the alpha mask, the drawing objects of
  // every layout and then the rasterisers, in that order.
  m_in.reset(new Internals(colorSpace, output, width, height));
  // Single colours carry the state's black generation and undercolour
  // removal to the service, whichever state is in force.
  m_in->colors.FollowStateFunctions(&m_state.undercolorRemoval, &m_state.blackGeneration);
}

Renderer::~Renderer() {}

void Renderer::DeviceClipPixels(int32_t box[4]) const {
  const double limits[4] = {static_cast<double>(m_width), static_cast<double>(m_height),
                            static_cast<double>(m_width), static_cast<double>(m_height)};
  for (int i = 0; i < 4; ++i) {
    const double edge = i < 2 ? std::floor(m_deviceClip[i]) : std::ceil(m_deviceClip[i]);
    box[i] = std::isnan(edge) ? 0 : static_cast<int32_t>(std::clamp(edge, 0.0, limits[i]));
  }
}

double Renderer::GetMinimumLineWidth(double a, double sx, double sy) {
  const double b = std::min(sx, sy);
  double d;
  if (b <= 0.2)
    d = 0.6;
  else if (b <= 0.5)
    d = 2 * b + 0.2;
  else if (b <= 1)
    d = -1.2 * b + 1.8;
  else if (b <= 2)
    d = -0.26 * b + 0.86;
  else if (b <= 3)
    d = -0.1 * b + 0.54;
  else
    d = -0.04 * b + 0.36;
  if (d < 0)
    return std::max(0.0, a);
  return std::max(d, a);
}

void Renderer::Render(DAL::Core::Ptr core, RectAltUS rect, const KOB::RightAnglesDegs& rotation,
                      RectAdjustment adjustment, const ADP::Content::Operators& operators,
                      ADP::Dictionary_ResourcePtr resources, const Options& options, Monitor* monitor,
                      KOB::ProgressMonitor* progress) {
  if (!core)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!(rect.x1 < rect.x2) || !(rect.y1 < rect.y2) || !(m_area.x2 > rect.x1) || !(m_area.y2 > rect.y1) ||
      !(rect.x2 > m_area.x1) || !(rect.y2 > m_area.y1))
    MUZ_THROW(ERR_WRONG_PARAM);
  rect = RectAltUS(std::max(rect.x1, m_area.x1), std::max(rect.y1, m_area.y1), std::min(rect.x2, m_area.x2),
                   std::min(rect.y2, m_area.y2));
  // A buffer one pixel across or high shows nothing worth drawing: it keeps
  // its background.
  if (m_width == 1 || m_height == 1)
    return;
  const uint16_t degrees = rotation.degrees;
  try {
    m_saved.clear();
    m_stackFloor = 0;
    m_nesting = 0;
    m_operatorCount = 0;
    m_nestedRuns = 0;
    m_state = GraphicsState();
    m_pathOpen = m_clipPending = m_clipAhead = m_textObject = inPatternCell = m_uncoloredPattern = false;
    SolidRenderers& solid = *m_in->solid;
    solid.ResetAlphaMask();
    m_in->path->remove_all();
    for (Rasterizer* rasterizer : {&m_in->strokeRasterizer, &m_in->fillRasterizer, &m_in->clipRasterizer}) {
      rasterizer->reset();
      rasterizer->reset_clipping();
    }
    m_in->rasterizer = &m_in->fillRasterizer;
    if (m_colors == 1)
      alphaChannel ? RendererDetail::SolidsToBlack(solid.Of<AGG::PixFmtGrayA>()) : RendererDetail::SolidsToBlack(solid.Of<AGG::PixFmtGray>());
    else if (m_colors == 3)
      alphaChannel ? RendererDetail::SolidsToBlack(solid.Of<AGG::PixFmtRgba>()) : RendererDetail::SolidsToBlack(solid.Of<AGG::PixFmtRgb>());
    else
      alphaChannel ? RendererDetail::SolidsToBlack(solid.Of<AGG::PixFmtCmykA>()) : RendererDetail::SolidsToBlack(solid.Of<AGG::PixFmtCmyk>());
    m_in->textClip->remove_all();
    m_in->textClipUsed = false;
    m_in->activeForms.clear();
    m_in->defaultSpaces.clear();
    m_in->patternTiles.reset();
    // The mask lets everything through (a call that failed inside a
    // pattern's cells left it as it was).
    m_in->coverageMask = nullptr;
    if (m_in->patternCoverage)
      m_in->patternCoverage->Release();
    m_in->optional = OptionalContent();
    m_in->optionalRead = false;
    m_in->sections.clear();
    m_in->hiddenSections = 0;
    m_in->PointTarget(m_in->output);
    m_in->colors.Attach(&core->GetColors());
    if (degrees % 90 != 0 || degrees >= 360)
      MUZ_THROW(ERR_WRONG_PARAM, degrees);

    const double W = m_width, H = m_height;
    const double aw = m_area.x2 - m_area.x1, ah = m_area.y2 - m_area.y1;
    const double x1 = m_area.x1, y1 = m_area.y1, x2 = m_area.x2, y2 = m_area.y2;
    const bool quarter = degrees == 90 || degrees == 270;
    // A quarter turn puts the area's height along the buffer's width.
    m_scaleX = quarter ? W / ah : W / aw;
    m_scaleY = quarter ? H / aw : H / ah;
    pixelScale = std::max(m_scaleX, m_scaleY);
    double X1, Y1, X2, Y2;
    switch (degrees) {
    case 0:
      m_state.ctm = agg::trans_affine(W / aw, 0, 0, H / ah, -x1 * W / aw, -y1 * H / ah);
      X1 = (rect.x1 - x1) * W / aw, Y1 = (rect.y1 - y1) * H / ah, X2 = (rect.x2 - x1) * W / aw,
      Y2 = (rect.y2 - y1) * H / ah;
      break;
    case 90:
      m_state.ctm = agg::trans_affine(0, -H / aw, W / ah, 0, -y1 * W / ah, H + x1 * H / aw);
      X1 = (rect.y1 - y1) * W / ah, Y1 = (x2 - rect.x2) * H / aw, X2 = (rect.y2 - y1) * W / ah,
      Y2 = (x2 - rect.x1) * H / aw;
      break;
    case 180:
      m_state.ctm = agg::trans_affine(-W / aw, 0, 0, -H / ah, W + x1 * W / aw, H + y1 * H / ah);
      X1 = (x2 - rect.x2) * W / aw, Y1 = (y2 - rect.y2) * H / ah, X2 = (x2 - rect.x1) * W / aw,
      Y2 = (y2 - rect.y1) * H / ah;
      break;
    default:
      m_state.ctm = agg::trans_affine(0, H / aw, -W / ah, 0, W + y1 * W / ah, -x1 * H / aw);
      X1 = (y2 - rect.y2) * W / ah, Y1 = (rect.x1 - x1) * H / aw, X2 = (y2 - rect.y1) * W / ah,
      Y2 = (rect.x2 - x1) * H / aw;
      break;
    }
    switch (adjustment) {
    case ShrinkToPixels: X1 = std::ceil(X1), Y1 = std::ceil(Y1), X2 = std::floor(X2), Y2 = std::floor(Y2); break;
    case GrowToPixels: X1 = std::floor(X1), Y1 = std::floor(Y1), X2 = std::ceil(X2), Y2 = std::ceil(Y2); break;
    case RoundToPixels: X1 = std::round(X1), Y1 = std::round(Y1), X2 = std::round(X2), Y2 = std::round(Y2); break;
    default: break;
    }
    for (Rasterizer* rasterizer : {&m_in->strokeRasterizer, &m_in->fillRasterizer, &m_in->clipRasterizer})
      rasterizer->clip_box(X1, Y1, X2, Y2);
    m_deviceClip[0] = std::min(X1, X2), m_deviceClip[1] = std::min(Y1, Y2);
    m_deviceClip[2] = std::max(X1, X2), m_deviceClip[3] = std::max(Y1, Y2);
    // The clip path is the whole buffer, not yet in force; it is the clip
    // rasteriser's shape.
    const ClipperLib::Paths wholeBuffer{
        {ClipperLib::IntPoint(0, 0), ClipperLib::IntPoint(0, static_cast<ClipperLib::cInt>(H * ClipRegion::kScale)),
         ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(W * ClipRegion::kScale),
                              static_cast<ClipperLib::cInt>(H * ClipRegion::kScale)),
         ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(W * ClipRegion::kScale), 0)}};
    m_state.clipPath = ClipRegion::Intersect(nullptr, wholeBuffer, false, m_width, m_height);
    m_state.clipActive = false;
    Rasterizer& clip = m_in->clipRasterizer;
    clip.move_to_d(0, 0);
    clip.line_to_d(0, H);
    clip.line_to_d(W, H);
    clip.line_to_d(W, 0);
    clip.close_polygon();

    // The initial colours are those of the space that stands for the
    // output's device space: the resources' or the document's Default
    // space, else the device space itself.
    std::vector<double> initial;
    const ADP::ColorSpacePtr space = m_colors == 1   ? FindDefaultGray(resources, *core)
                                     : m_colors == 3 ? FindDefaultRGB(resources, *core)
                                                     : FindDefaultCMYK(resources, *core);
    Colors::GetDefaultColor(space, initial);
    m_state.fillSpace = space;
    m_state.strokeSpace = space;
    ProcessOperator_SC_Common(*core, resources, initial, std::string());
    ProcessOperator_sc_Common(*core, resources, initial, std::string());
    m_patternBase = m_state.ctm;
    ProcessOperators(options, *core, resources, operators, monitor, progress);
    m_saved.clear();
    m_stackFloor = 0;
    m_in->PointTarget(m_in->output);
  } catch (const KOB::Errors&) {
    m_saved.clear();
    m_stackFloor = 0;
    m_in->PointTarget(m_in->output);
    throw;
  } catch (const std::bad_alloc&) {
    m_saved.clear();
    m_stackFloor = 0;
    m_in->PointTarget(m_in->output);
    throw;
  } catch (const std::exception& e) {
    // A typed pointer that meets an object of another class, or any other
    // failure below: the caller gets the one error type of the library.
    m_saved.clear();
    m_stackFloor = 0;
    m_in->PointTarget(m_in->output);
    MUZ_THROW(ERR_PDF_STRUCTURE, std::string(e.what()));
  } catch (...) {
    m_saved.clear();
    m_stackFloor = 0;
    m_in->PointTarget(m_in->output);
    throw;
  }
}

void Renderer::CountOperator() {
  if (++m_operatorCount > MaxOperatorBudget)
    MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(m_operatorCount));
}

void Renderer::ProcessOperators(const Options& options, DAL::Core& core, Resources resources,
                                const ADP::Content::Operators& operators, Monitor* monitor,
                                KOB::ProgressMonitor* progress) {
  KOB::ProgressReporter reporter(progress, 0, static_cast<int64_t>(operators.size()));
  int64_t position = 0;
  for (const ADP::Content::Operator* op : operators) {
    // The parser keeps no empty entry: one here is a list built wrongly.
    if (!op)
      MUZ_THROW(ERR_INCONSISTENCY, static_cast<int64_t>(position));
    Dispatch(options, core, resources, *op, monitor);
    ++position;
    if (position % 100 == 0)
      reporter.SetProgress(position);
  }
  reporter.SetProgress(static_cast<int64_t>(operators.size()));
}

void Renderer::RunNested(const Options& options, DAL::Core& core, Resources resources,
                         const ADP::Content::Operators& operators, Monitor* monitor) {
  if (m_nesting >= MaxNesting)
    MUZ_THROW(ERR_PDF_SYNTAX, static_cast<uint32_t>(m_nesting));
  // Content shared at every level of a nesting must not multiply the work.
  if (++m_nestedRuns > MaxNestedRuns)
    MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(m_nestedRuns));
  const size_t floor = m_stackFloor;
  const size_t depth = m_saved.size();
  const GraphicsState state = m_state;
  const bool pathOpen = m_pathOpen, clipPending = m_clipPending, textObject = m_textObject;
  const double subpathX = m_subpathX, subpathY = m_subpathY;
  const agg::trans_affine textMatrix = m_textMatrix, textLineMatrix = m_textLineMatrix;
  // Marked-content sections left open by nested content close with it.
  const size_t sections = m_in->sections.size(), hiddenSections = m_in->hiddenSections;
  auto path = std::make_unique<agg::path_storage>();
  std::swap(path, m_in->path);
  auto textClip = std::make_unique<agg::path_storage>();
  std::swap(textClip, m_in->textClip);
  const bool textClipUsed = m_in->textClipUsed;
  m_in->textClipUsed = false;
  m_pathOpen = m_clipPending = false;
  m_textObject = false;
  m_stackFloor = depth;
  ++m_nesting;
  // Nested content names its resources anew: colours remembered outside
  // are not taken into it, nor its colours out of it.
  m_in->colors.ForgetColors();
  auto restore = [&]() {
    --m_nesting;
    m_in->colors.ForgetColors();
    m_saved.resize(depth);
    m_stackFloor = floor;
    m_state = state;
    m_pathOpen = pathOpen;
    m_clipPending = clipPending;
    m_textObject = textObject;
    m_subpathX = subpathX;
    m_subpathY = subpathY;
    m_textMatrix = textMatrix;
    m_textLineMatrix = textLineMatrix;
    m_in->sections.resize(std::min(sections, m_in->sections.size()));
    m_in->hiddenSections = hiddenSections;
    std::swap(m_in->path, path);
    std::swap(m_in->textClip, textClip);
    m_in->textClipUsed = textClipUsed;
  };
  try {
    ProcessOperators(options, core, resources, operators, monitor, nullptr);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// ---- state operators ----

void Renderer::ProcessOperator_q() {
  // Inside a text object q and Q save and restore, as both peers draw it.
  if (m_pathOpen || m_clipPending)
    return;
  if (m_saved.size() >= 4096)
    MUZ_THROW(ERR_PDF_SYNTAX, static_cast<uint64_t>(m_saved.size()));
  m_saved.push_back(m_state);
}

void Renderer::ProcessOperator_Q() {
  if (m_pathOpen || m_clipPending)
    return;
  if (m_saved.size() <= m_stackFloor)
    return;
  const GraphicsState& restored = m_saved.back();
  if (!(restored.font == m_state.font))
    ResetGlyphOutlines();
  if (!(restored.blackGeneration == m_state.blackGeneration) ||
      !(restored.undercolorRemoval == m_state.undercolorRemoval))
    m_in->colors.ForgetColors();
  m_state = std::move(m_saved.back());
  m_saved.pop_back();
  // The restored colours go back into the output layout's solid renderers;
  // inside an uncoloured pattern's cell they keep the pattern's colour.
  if (m_uncoloredPattern)
    return;
  SolidRenderers& solid = *m_in->solid;
  const uint8_t* stroke = m_state.strokeColor;
  const uint8_t* fill = m_state.fillColor;
  switch (GetColorModel(m_colorSpace)) {
  case CM_Gray:
    alphaChannel ? RendererDetail::LoadSolids(solid.Of<AGG::PixFmtGrayA>(), stroke, fill)
                 : RendererDetail::LoadSolids(solid.Of<AGG::PixFmtGray>(), stroke, fill);
    break;
  case CM_RGB:
    alphaChannel ? RendererDetail::LoadSolids(solid.Of<AGG::PixFmtRgba>(), stroke, fill)
                 : RendererDetail::LoadSolids(solid.Of<AGG::PixFmtRgb>(), stroke, fill);
    break;
  case CM_CMYK:
    alphaChannel ? RendererDetail::LoadSolids(solid.Of<AGG::PixFmtCmykA>(), stroke, fill)
                 : RendererDetail::LoadSolids(solid.Of<AGG::PixFmtCmyk>(), stroke, fill);
    break;
  default: MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_colorSpace));
  }
}

void Renderer::ProcessOperator_cm(const double* m) {
  if (m_pathOpen || m_clipPending)
    return;
  agg::trans_affine matrix(m[0], m[1], m[2], m[3], m[4], m[5]);
  matrix.multiply(m_state.ctm);
  m_state.ctm = matrix;
}

// ---- paths ----

void Renderer::ProcessOperator_m(const ADP::Content::Operator_m& op) {
  // Both peers keep building the path inside a text object and after a W
  // that has not been painted yet: so does the page here.
  if (!m_pathOpen && !m_clipPending)
    m_in->path->remove_all();
  m_in->path->move_to(op.x, op.y);
  m_subpathX = op.x;
  m_subpathY = op.y;
  m_pathOpen = true;
}

void Renderer::CurrentPoint(double& x, double& y) const {
  const agg::path_storage& path = *m_in->path;
  if (path.total_vertices() == 0 || !agg::is_vertex(path.last_vertex(&x, &y))) {
    x = m_subpathX;
    y = m_subpathY;
  }
}

void Renderer::ProcessOperator_l(const ADP::Content::Operator_l& op) {
  if (!m_pathOpen)
    return;
  m_in->path->line_to(op.x, op.y);
}

void Renderer::AppendCurve(double x1, double y1, double x2, double y2, double x3, double y3) {
  agg::path_storage& path = *m_in->path;
  if (double x = 0, y = 0; !agg::is_vertex(path.last_vertex(&x, &y))) {
    // After a close the curve leaves from the closed subpath's start; the
    // flattener takes its start from the vertex before it, so one is
    // stored there.
    path.line_to(m_subpathX, m_subpathY);
  }
  path.curve4(x1, y1, x2, y2, x3, y3);
}

void Renderer::ProcessOperator_c(const ADP::Content::Operator_c& op) {
  if (!m_pathOpen)
    return;
  AppendCurve(op.x1, op.y1, op.x2, op.y2, op.x3, op.y3);
}

void Renderer::ProcessOperator_v(const ADP::Content::Operator_v& op) {
  if (!m_pathOpen)
    return;
  double x0 = 0, y0 = 0;
  CurrentPoint(x0, y0);
  AppendCurve(x0, y0, op.x2, op.y2, op.x3, op.y3);
}

void Renderer::ProcessOperator_y(const ADP::Content::Operator_y& op) {
  if (!m_pathOpen)
    return;
  AppendCurve(op.x1, op.y1, op.x3, op.y3, op.x3, op.y3);
}

void Renderer::ProcessOperator_h() {
  if (!m_pathOpen)
    return;
  m_in->path->close_polygon();
}

void Renderer::ProcessOperator_re(const ADP::Content::Operator_re& op) {
  const double x = op.x, y = op.y, w = op.width, h = op.height;
  // As m: inside a text object and with a clip pending too.
  if (!m_pathOpen && !m_clipPending)
    m_in->path->remove_all();
  m_subpathX = x;
  m_subpathY = y;
  m_in->path->move_to(x, y);
  m_in->path->line_to(x + w, y);
  m_in->path->line_to(x + w, y + h);
  m_in->path->line_to(x, y + h);
  m_in->path->close_polygon();
  m_pathOpen = true;
}

void Renderer::PendClip(bool evenOdd) {
  if (!m_pathOpen) {
    if (!m_clipPending) {
      m_clipAhead = true;
      m_clipEvenOdd = evenOdd;
    }
    return;
  }
  m_pathOpen = false;
  m_clipPending = true;
  m_clipEvenOdd = evenOdd;
}

void Renderer::TakeClipAhead() {
  if (m_clipAhead && m_pathOpen)
    m_clipPending = true;
  m_clipAhead = false;
}

void Renderer::ProcessOperator_n(const Options& options, bool declined) {
  TakeClipAhead();
  if (!m_pathOpen && !m_clipPending)
    return;
  if (!declined && m_clipPending && options.applyClipping)
    IntersectClip(*m_in->path, m_clipEvenOdd);
  m_in->path->remove_all();
  m_pathOpen = m_clipPending = false;
}

void Renderer::ClosePath() {
  // Only a path that is there is closed: an empty one has nothing to close,
  // and a second close adds nothing.
  if (m_pathOpen || m_clipPending)
    m_in->path->close_polygon();
}

void Renderer::StrokePathAndClip(const Options& options, DAL::Core& core, Resources resources, bool declined) {
  PaintAndClip(options, core, std::move(resources), false, true, true, declined);
}

void Renderer::FillPathAndClip(const Options& options, DAL::Core& core, Resources resources, bool nonZero,
                               bool declined) {
  PaintAndClip(options, core, std::move(resources), true, false, nonZero, declined);
}

void Renderer::StrokeAndFillPathAndClip(const Options& options, DAL::Core& core, Resources resources, bool nonZero,
                                        bool declined) {
  PaintAndClip(options, core, std::move(resources), true, true, nonZero, declined);
}

void Renderer::PaintAndClip(const Options& options, DAL::Core& core, Resources resources, bool fill, bool stroke,
                            bool nonZero, bool declined) {
  TakeClipAhead();
  if (!m_pathOpen && !m_clipPending)
    return;
  // Hidden optional content paints nothing but still clips.
  if (!declined && !m_in->Hidden()) {
    if (fill && stroke)
      StrokeAndFillPath(options, core, resources, nonZero);
    else if (fill)
      FillPath(options, core, resources, nonZero);
    else if (stroke)
      StrokePath(options, core, resources);
  }
  if (!declined && m_clipPending && options.applyClipping)
    IntersectClip(*m_in->path, m_clipEvenOdd);
  m_in->path->remove_all();
  m_pathOpen = m_clipPending = false;
}

// ---- painting ----

void Renderer::BlendCovers(int32_t x, int32_t y, uint32_t len, const uint8_t* spanCovers, SpanSource& source,
                           uint32_t alpha) {
  Internals& in = *m_in;
  in.Touch(x, y, x + static_cast<int32_t>(len), y + 1);
  const PixelFormat& target = in.target;
  if (source.solid && alpha == 255 && (!m_state.clipActive || in.pathClipped) && !in.knockout && !m_state.softMask) {
    // Nothing changes the coverage on its way: most spans of a page (text
    // and plain fills) go straight to the target.
    target.BlendSpan(x, y, len, source.solid, 0, spanCovers, m_state.blendMode);
    return;
  }
  const int colors = target.Colors();
  if (in.covers.size() < len)
    in.covers.resize(len);
  uint8_t* covers = in.covers.data();
  std::memcpy(covers, spanCovers, len);
  if (const ClipRegion* clip = ClipInForce())
    if (!in.pathClipped)
      clip->ApplyCoverage(x, y, len, covers);
  if (in.knockout) {
    KnockoutCovers(x, y, len, covers, source, alpha);
    return;
  }
  if (const std::vector<uint8_t>* mask = m_state.softMask.get()) {
    MultiplyCovers(covers, mask->data() + static_cast<size_t>(y) * m_state.softMaskWidth + static_cast<size_t>(x),
                   len);
  }
  if (alpha < 255) {
    for (uint32_t i = 0; i < len; ++i)
      covers[i] = static_cast<uint8_t>(MulDiv255(covers[i], alpha));
  }
  if (source.solid) {
    target.BlendSpan(x, y, len, source.solid, 0, covers, m_state.blendMode);
    return;
  }
  if (in.spanColors.size() < static_cast<size_t>(len) * colors)
    in.spanColors.resize(static_cast<size_t>(len) * colors);
  if (in.spanAlpha.size() < len)
    in.spanAlpha.resize(len);
  source.Generate(x, y, len, in.spanColors.data(), in.spanAlpha.data());
  MultiplyCovers(covers, in.spanAlpha.data(), len);
  target.BlendSpan(x, y, len, in.spanColors.data(), colors, covers, m_state.blendMode);
}

void Renderer::KnockoutCovers(int32_t x, int32_t y, uint32_t len, uint8_t* shape, SpanSource& source, uint32_t alpha) {
  // The shape (coverage within the clip) says where the paint knocks out
  // earlier paints; mask, alpha and the colours' own alpha say how opaque
  // it is there.
  Internals& in = *m_in;
  const int colors = in.target.Colors();
  if (in.opacity.size() < len)
    in.opacity.resize(len);
  uint8_t* opacity = in.opacity.data();
  std::memset(opacity, static_cast<int>(alpha), len);
  if (const std::vector<uint8_t>* mask = m_state.softMask.get()) {
    const uint8_t* m = mask->data() + static_cast<size_t>(y) * m_state.softMaskWidth + static_cast<size_t>(x);
    for (uint32_t i = 0; i < len; ++i)
      opacity[i] = static_cast<uint8_t>(MulDiv255(opacity[i], m[i]));
  }
  const bool blends =
      m_state.blendMode != BlendNormal && in.knockoutBackdrop && in.knockoutBackdrop->Colors() == colors;
  if (source.solid && !blends) {
    in.target.KnockoutSpan(x, y, len, source.solid, 0, shape, opacity);
    return;
  }
  if (in.spanColors.size() < static_cast<size_t>(len) * colors)
    in.spanColors.resize(static_cast<size_t>(len) * colors);
  if (in.spanAlpha.size() < len)
    in.spanAlpha.resize(len);
  if (source.solid) {
    for (uint32_t i = 0; i < len; ++i)
      std::memcpy(in.spanColors.data() + static_cast<size_t>(i) * colors, source.solid, static_cast<size_t>(colors));
    std::memset(in.spanAlpha.data(), 255, len);
  } else {
    source.Generate(x, y, len, in.spanColors.data(), in.spanAlpha.data());
  }
  for (uint32_t i = 0; i < len; ++i)
    opacity[i] = static_cast<uint8_t>(MulDiv255(opacity[i], in.spanAlpha[i]));
  if (source.shapeFromAlpha)
    for (uint32_t i = 0; i < len; ++i)
      if (in.spanAlpha[i] == 0)
        shape[i] = 0;
  if (blends) {
    // Each object of the group meets the group's backdrop, not what the
    // objects before it left: its mode mixes it with that backdrop.
    if (in.blended.size() < static_cast<size_t>(len) * colors)
      in.blended.resize(static_cast<size_t>(len) * colors);
    in.knockoutBackdrop->BlendedWithBackdrop(x, y, len, in.spanColors.data(), colors, m_state.blendMode,
                                             in.blended.data());
    in.target.KnockoutSpan(x, y, len, in.blended.data(), colors, shape, opacity);
    return;
  }
  in.target.KnockoutSpan(x, y, len, in.spanColors.data(), colors, shape, opacity);
}

void Renderer::PaintCoverage(SpanSource& source, double alpha) {
  Internals& in = *m_in;
  if (in.coverageMask) {
    SpanSource* mask = in.coverageMask;
    in.coverageMask = nullptr;
    MaskedSource masked(source, *mask, m_colors);
    try {
      PaintCoverage(masked, alpha);
    } catch (...) {
      in.coverageMask = mask;
      throw;
    }
    in.coverageMask = mask;
    return;
  }
  const uint32_t a = ToByte(alpha);
  // In a knockout group a paint of no opacity still knocks out what the
  // group's earlier objects drew under its shape.
  if (a == 0 && !in.knockout)
    return;
  if (m_state.clipActive && m_state.clipPath->IsEmpty())
    return;
  if (SolidRoad(source)) {
    switch (in.target.Colors()) {
    case 1:
      in.target.HasAlpha() ? RenderSolidScanlines<AGG::PixFmtGrayA>(source, a)
                           : RenderSolidScanlines<AGG::PixFmtGray>(source, a);
      return;
    case 3:
      in.target.HasAlpha() ? RenderSolidScanlines<AGG::PixFmtRgba>(source, a)
                           : RenderSolidScanlines<AGG::PixFmtRgb>(source, a);
      return;
    case 4:
      in.target.HasAlpha() ? RenderSolidScanlines<AGG::PixFmtCmykA>(source, a)
                           : RenderSolidScanlines<AGG::PixFmtCmyk>(source, a);
      return;
    default: break;
    }
  }
  RenderSpans(source, a);
}

bool Renderer::SolidRoad(const SpanSource& paint) const {
  const Internals& in = *m_in;
  // Knockout groups and blend modes need the backdrop: they take the span
  // road.
  if (!paint.solid || in.knockout || m_state.blendMode != BlendNormal || !in.solid)
    return false;
  // AGG's renderer base addresses its window from device pixel (0, 0).
  if (in.target.OriginX() < 0 || in.target.OriginY() < 0)
    return false;
  // Layouts with an alpha byte (alpha outputs, group and mask buffers)
  // composite source-over on the span road: the integer rule moves a
  // partly opaque pixel's colour only by the paint's weight, so the colour
  // of a transparent pixel under it stays in the result's colour.
  if (in.target.HasAlpha())
    return false;
  const ClipRegion* clip = ClipInForce();
  if (clip && !in.pathClipped) {
    // A clip of whole pixels that holds the rasteriser's box weighs no
    // pixel the rasteriser reaches; any other clip weighs the coverage.
    if (!clip->IsWholePixelBox() || in.clipBox[0] < clip->X0() || in.clipBox[1] < clip->Y0() ||
        in.clipBox[2] > clip->X1() || in.clipBox[3] > clip->Y1())
      return false;
  }
  if (const std::vector<uint8_t>* mask = m_state.softMask.get())
    if (m_state.softMaskWidth != m_width || m_state.softMaskHeight != m_height ||
        mask->size() < static_cast<size_t>(m_width) * m_height)
      return false;
  return true;
}

template <class PixFmt> LayoutRenderers<PixFmt> Renderer::PrepareLayout() {
  Internals& in = *m_in;
  SolidRenderers& solid = *in.solid;
  const PixelFormat& target = in.target;
  // The target's rows were pointed at it when it became the target.
  const unsigned width = static_cast<unsigned>(target.OriginX()) + target.Width();
  const unsigned height = static_cast<unsigned>(target.OriginY()) + target.Height();
  // A soft mask in force is the alpha mask.
  const std::vector<uint8_t>* softMask = m_state.softMask.get();
  solid.alphaMaskRows.attach(const_cast<uint8_t*>(softMask ? softMask->data() : solid.AlphaMaskBytes()), m_width,
                             m_height, static_cast<int>(m_width));
  LayoutRenderers<PixFmt> layout = solid.Of<PixFmt>();
  layout.base.reset_clipping(true);
  layout.base.clip_box(target.OriginX(), target.OriginY(), static_cast<int>(width) - 1, static_cast<int>(height) - 1);
  return layout;
}

template LayoutRenderers<AGG::PixFmtGray> Renderer::PrepareLayout<AGG::PixFmtGray>();
template LayoutRenderers<AGG::PixFmtGrayA> Renderer::PrepareLayout<AGG::PixFmtGrayA>();
template LayoutRenderers<AGG::PixFmtRgb> Renderer::PrepareLayout<AGG::PixFmtRgb>();
template LayoutRenderers<AGG::PixFmtRgba> Renderer::PrepareLayout<AGG::PixFmtRgba>();
template LayoutRenderers<AGG::PixFmtCmyk> Renderer::PrepareLayout<AGG::PixFmtCmyk>();
template LayoutRenderers<AGG::PixFmtCmykA> Renderer::PrepareLayout<AGG::PixFmtCmykA>();

template <class PixFmt> void Renderer::RenderSolidScanlines(const SpanSource& paint, uint32_t alpha) {
  Internals& in = *m_in;
  LayoutRenderers<PixFmt> layout = PrepareLayout<PixFmt>();
  const uint8_t* bytes = paint.solid;
  typename PixFmt::color_type color;
  AGG::LoadColor(color, bytes, static_cast<agg::int8u>(alpha));
  if (in.solidThroughBase) {
    agg::render_scanlines_aa_solid(*in.rasterizer, in.scanline, layout.base, color);
  } else {
    typename LayoutRenderers<PixFmt>::Solid& renderer = in.stroking ? layout.stroke : layout.fill;
    renderer.color(color);
    agg::render_scanlines(*in.rasterizer, in.scanline, renderer);
  }
  if (in.rasterizer->min_x() <= in.rasterizer->max_x())
    in.Touch(in.rasterizer->min_x(), in.rasterizer->min_y(), in.rasterizer->max_x() + 1, in.rasterizer->max_y() + 1);
}

void Renderer::RenderSpans(SpanSource& source, uint32_t alpha) {
  Internals& in = *m_in;
  if (!in.rasterizer->rewind_scanlines())
    return;
  in.scanline.reset(in.rasterizer->min_x(), in.rasterizer->max_x());
  while (in.rasterizer->sweep_scanline(in.scanline)) {
    const int y = in.scanline.y();
    unsigned spans = in.scanline.num_spans();
    for (auto span = in.scanline.begin(); spans; --spans, ++span)
      BlendCovers(span->x, y, static_cast<uint32_t>(span->len), span->covers, source, alpha);
  }
}

void Renderer::DrawGlyph(std::vector<uint8_t>& image, uint32_t width, uint32_t rows, int32_t left, int32_t top) {
  if (m_state.fillNone || width == 0 || rows == 0)
    return;
  const uint32_t a = ToByte(m_state.fillAlpha);
  if (a == 0)
    return;
  const PixelFormat& target = m_in->target;
  const int colors = target.Colors();
  if (colors != 1 && colors != 3 && colors != 4)
    MUZ_THROW(ERR_INCONSISTENCY, colors);
  const size_t pixelBytes = static_cast<size_t>(colors) + 1;
  if (!ImageSpanRoad(true)) {
    // Knockout, blend modes, pattern masks
    // and targets with an alpha byte: the coverage bytes go the way of
    // every other coverage of such a paint, in the state's fill colour.
    int32_t box[4];
    RenderAreaBox(box);
    if (const ClipRegion* clip = ClipInForce()) {
      if (clip->IsEmpty())
        return;
      box[0] = std::max(box[0], clip->X0());
      box[1] = std::max(box[1], clip->Y0());
      box[2] = std::min(box[2], clip->X1());
      box[3] = std::min(box[3], clip->Y1());
    }
    const int64_t x0 = std::max<int64_t>(box[0], left), x1 = std::min<int64_t>(box[2], int64_t(left) + width);
    if (x0 >= x1)
      return;
    SolidSource source(m_state.fillColor);
    std::vector<uint8_t> covers(static_cast<size_t>(x1 - x0));
    for (int64_t y = std::max<int64_t>(box[1], top); y < std::min<int64_t>(box[3], int64_t(top) + rows); ++y) {
      const uint8_t* pixel = image.data() + (static_cast<size_t>(y - top) * width + (x0 - left)) * pixelBytes;
      for (size_t i = 0; i < covers.size(); ++i)
        covers[i] = pixel[i * pixelBytes + colors];
      // Runs of covered pixels only.
      for (size_t at = 0; at < covers.size();) {
        while (at < covers.size() && covers[at] == 0)
          ++at;
        size_t end = at;
        while (end < covers.size() && covers[end] != 0)
          ++end;
        if (end > at)
          BlendCovers(static_cast<int32_t>(x0 + at), static_cast<int32_t>(y), static_cast<uint32_t>(end - at),
                      covers.data() + at, source, a);
        at = end;
      }
    }
    return;
  }
  // The fill opacity weighs the glyph's own alpha, as it weighs a filled
  // outline's coverage.
  if (a != 255)
    for (size_t at = static_cast<size_t>(colors); at < image.size(); at += pixelBytes)
      image[at] = static_cast<uint8_t>(MulDiv255(image[at], a));
  // Image pixel (x, y), rows downwards, lies at device (left + x, top + y);
  // the inverse takes device pixel centres back onto the image.
  agg::trans_affine imageMatrix = agg::trans_affine_translation(left, top);
  agg::trans_affine inverse = imageMatrix;
  inverse.invert();
  typedef agg::span_interpolator_linear<> Interpolator;
  Interpolator interpolator(inverse);
  int32_t box[4];
  RenderAreaBox(box);
  // The image's rectangle in a rasteriser of its own (the painting's one
  // may hold a path between operators), clipped to the render area.
  Rasterizer ras;
  ras.filling_rule(agg::fill_non_zero);
  ras.clip_box(box[0], box[1], box[2], box[3]);
  const double corners[4][2] = {{0, 0}, {double(width), 0}, {double(width), double(rows)}, {0, double(rows)}};
  for (int i = 0; i < 4; ++i) {
    double x = corners[i][0], y = corners[i][1];
    imageMatrix.transform(&x, &y);
    if (i == 0)
      ras.move_to_d(x, y);
    else
      ras.line_to_d(x, y);
  }
  ras.close_polygon();
  // A glyph whose pixels, and one pixel round them, no clip edge comes
  // near lies wholly inside the clip (every clip coverage there 255, so the
  // intersection gives the glyph's own) or wholly outside it (nothing):
  // the clip need not be rasterised for it.
  bool throughClip = true;
  if (const ClipRegion* clip = ClipInForce(); clip && !uncolouredGlyph) {
    const double k = ClipRegion::kScale;
    const ClipperLib::IntRect near{static_cast<ClipperLib::cInt>((left - 1.0) * k),
                                   static_cast<ClipperLib::cInt>((top - 1.0) * k),
                                   static_cast<ClipperLib::cInt>((static_cast<double>(left) + width + 1) * k),
                                   static_cast<ClipperLib::cInt>((static_cast<double>(top) + rows + 1) * k)};
    const ClipRegion::Place place = clip->Locate(near);
    if (place == ClipRegion::Place::Outside)
      return;
    throughClip = place != ClipRegion::Place::Inside;
  }
  AGG::RowAccessor pixels(image.data(), width, rows, static_cast<int>(width * pixelBytes));
  switch (colors) {
  case 1: {
    // Outside the image: white with no alpha, painting nothing.
    AGG::PixFmtGrayA format(pixels);
    agg::image_accessor_clip<AGG::PixFmtGrayA> source(format, agg::gray8(255, 0));
    AGG::span_image_filter_graya_nn<decltype(source), Interpolator> generator(source, interpolator);
    agg::span_allocator<agg::gray8> allocator;
    RenderSpans<AGG::PixFmtGray>(ras, allocator, generator, throughClip);
    return;
  }
  case 3: {
    AGG::PixFmtRgba format(pixels);
    agg::image_accessor_clip<AGG::PixFmtRgba> source(format, agg::rgba8(255, 255, 255, 0));
    agg::span_image_filter_rgba_nn<decltype(source), Interpolator> generator(source, interpolator);
    agg::span_allocator<agg::rgba8> allocator;
    RenderSpans<AGG::PixFmtRgb>(ras, allocator, generator, throughClip);
    return;
  }
  default: {
    AGG::PixFmtCmykA format(pixels);
    agg::image_accessor_clip<AGG::PixFmtCmykA> source(format, AGG::cmyka8(0, 0, 0, 0, 0));
    AGG::span_image_filter_cmyka_nn<decltype(source), Interpolator> generator(source, interpolator);
    agg::span_allocator<AGG::cmyka8> allocator;
    RenderSpans<AGG::PixFmtCmyk>(ras, allocator, generator, throughClip);
    return;
  }
  }
}

void Renderer::PaintSolid(bool stroke) {
  if (stroke ? m_state.strokeNone : m_state.fillNone)
    return;
  SolidSource source(stroke ? m_state.strokeColor : m_state.fillColor);
  m_in->stroking = stroke;
  PaintCoverage(source, stroke ? m_state.strokeAlpha : m_state.fillAlpha);
  m_in->stroking = false;
}

void Renderer::FillPath(const Options& options, DAL::Core& core, Resources resources, bool nonZero) {
  // The output's colour model decides the layout painted: an output space
  // without one is refused before anything is drawn.
  GetColorModel(m_colorSpace);
  if (m_state.fillSpace && m_state.fillSpace->type == ADP::ColorSpace::Pattern && !m_uncoloredPattern) {
    if (m_state.fillTiling) {
      AddPatternCoverage(options, false, nonZero);
      DrawPatternType1(options, core, resources, m_state.fillTiling, m_state.fillSpace);
    } else if (m_state.fillShading)
      PaintShadingPattern(options, core, m_state.fillShading, false, nonZero);
    return;
  }
  m_in->ResetRasterizer(*this, m_in->fillRasterizer);
  m_in->rasterizer->filling_rule(nonZero ? agg::fill_non_zero : agg::fill_even_odd);
  // Under a clip the path is cut to it before the rasteriser.
  PathClippedScope clipped(*m_in, m_state.clipActive);
  RasterizeFill(options, *m_in->path, *m_in->rasterizer, nonZero);
  PaintSolid(false);
}

void Renderer::StrokePath(const Options& options, DAL::Core& core, Resources resources) {
  GetColorModel(m_colorSpace);
  if (m_state.strokeSpace && m_state.strokeSpace->type == ADP::ColorSpace::Pattern && !m_uncoloredPattern) {
    if (m_state.strokeTiling) {
      AddPatternCoverage(options, true, true);
      DrawPatternType1(options, core, resources, m_state.strokeTiling, m_state.strokeSpace);
    } else if (m_state.strokeShading)
      PaintShadingPattern(options, core, m_state.strokeShading, true, true);
    return;
  }
  m_in->ResetRasterizer(*this, m_in->strokeRasterizer);
  m_in->rasterizer->filling_rule(agg::fill_non_zero);
  // Under a clip the path is cut to it before the rasteriser.
  PathClippedScope clipped(*m_in, m_state.clipActive);
  RasterizeStroke(options, *m_in->path, *m_in->rasterizer);
  PaintSolid(true);
}

void Renderer::StrokeAndFillPath(const Options& options, DAL::Core& core, Resources resources, bool nonZero) {
  GetColorModel(m_colorSpace);
  auto pattern = [this](const ADP::ColorSpacePtr& space) {
    return space && space->type == ADP::ColorSpace::Pattern && !m_uncoloredPattern;
  };
  if (pattern(m_state.fillSpace) || pattern(m_state.strokeSpace)) {
    ForOutputLayout([&](auto* format) {
      typedef std::remove_pointer_t<decltype(format)> PixFmt;
      LayoutRenderers<PixFmt> layout = PrepareLayout<PixFmt>();
      StrokeAndFillWithPatterns<PixFmt>(options, core, resources, nonZero, layout.stroke, layout.fill, layout.base);
    });
    return;
  }
  // One rasteriser of its own takes the fill's shape, is painted, and then
  // takes the stroke's outline; the renderer's stroke and fill rasterisers
  // are left as they were.
  Rasterizer local;
  struct PointBack {
    Renderer::Internals& in;
    ~PointBack() {
      in.rasterizer = &in.fillRasterizer;
      in.solidThroughBase = false;
    }
  } pointBack{*m_in};
  m_in->solidThroughBase = true;
  m_in->ResetRasterizer(*this, local);
  local.filling_rule(nonZero ? agg::fill_non_zero : agg::fill_even_odd);
  {
    // Under a clip the path is cut to it before the rasteriser.
    PathClippedScope clipped(*m_in, m_state.clipActive);
    RasterizeFill(options, *m_in->path, local, nonZero);
    PaintSolid(false);
  }
  m_in->ResetRasterizer(*this, local);
  local.filling_rule(agg::fill_non_zero);
  PathClippedScope clipped(*m_in, m_state.clipActive);
  RasterizeStroke(options, *m_in->path, local);
  PaintSolid(true);
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
