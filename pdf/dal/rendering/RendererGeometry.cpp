// Paths into the rasteriser: fills, stroke outlines and clip intersections.
#include "pdf/adp/Stream_Pattern_Type1.h"
#include "pdf/dal/rendering/ConvClipper.h"
#include "pdf/dal/rendering/PatternCoverage.h"
#include "pdf/dal/rendering/RendererInternals.h"

#include <agg_conv_curve.h>
#include <agg_conv_dash.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_ellipse.h>
#include <agg_path_length.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace RendererGeometryDetail {

// More dashes than this along one path are drawn as a solid line: nobody can
// see them apart, and hostile dash arrays must not multiply the work.
constexpr double kMaxDashes = 200000;

template <class Source> void SetupDash(agg::conv_dash<Source>& dash, const std::vector<double>& array, double phase) {
  const size_t n = array.size();
  // The dash generator keeps the first 32 entries it is given and ignores
  // the rest.
  for (size_t i = 0; i < n; i += 2) {
    double on = std::fabs(array[i]);
    double off = i + 1 < n ? std::fabs(array[i + 1]) : on;
    if (on == 0 && off == 0)
      continue;
    if (on == 0)
      on = 0.001 * off;
    dash.add_dash(on, off);
  }
  dash.dash_start(std::fabs(phase));
}

// Sum of the dash pattern (one round of an odd array counts twice).
double DashPeriod(const std::vector<double>& array) {
  double sum = 0;
  for (double v : array)
    sum += std::fabs(v);
  if (array.size() % 2 == 1)
    sum *= 2;
  return sum;
}

template <class Stroke> void SetupStroke(Stroke& stroke, const Renderer::GraphicsState& state, double width) {
  stroke.width(width);
  switch (state.lineCap) {
  case 1: stroke.line_cap(agg::round_cap); break;
  case 2: stroke.line_cap(agg::square_cap); break;
  default: stroke.line_cap(agg::butt_cap);
  }
  switch (state.lineJoin) {
  case 1: stroke.line_join(agg::round_join); break;
  case 2: stroke.line_join(agg::bevel_join); break;
  // A miter longer than the limit becomes a bevel, as the PDF standard
  // has it, not a miter cut at the limit.
  default: stroke.line_join(agg::miter_join_revert);
  }
  stroke.miter_limit(state.miterLimit);
}

// Adds a round dot of the given diameter for every subpath of path that
// has segments but no length (a move and lines or curves back to the same
// point): the stroker drops such a subpath, yet with round caps it is how
// plotting tools draw a point.
template <class Add>
void AddRoundDots(const agg::path_storage& path, double diameter, agg::trans_affine ctm, double scale, Add add) {
  double sx = 0, sy = 0;
  bool open = false, moved = false, degenerate = false;
  // The steps the ellipse would take for itself at this scale, bounded: a
  // dot of a hostile width (1e20) would have it divide by a zero angle.
  constexpr unsigned kMostSteps = 4096;
  const double radius = diameter / 2;
  const double angle = std::acos(radius / (radius + 0.125 / (scale > 0 ? scale : 1.0))) * 2;
  const double wanted = angle > 0 ? 2 * agg::pi / angle : kMostSteps;
  const unsigned steps = wanted < kMostSteps ? agg::uround(wanted) : kMostSteps;
  auto finish = [&]() {
    if (open && moved && degenerate) {
      agg::ellipse dot(sx, sy, radius, radius, steps);
      agg::conv_transform<agg::ellipse> transformed(dot, ctm);
      add(transformed);
    }
  };
  const unsigned count = path.total_vertices();
  for (unsigned i = 0; i < count; ++i) {
    double x, y;
    const unsigned command = path.vertex(i, &x, &y);
    if (agg::is_move_to(command)) {
      finish();
      sx = x;
      sy = y;
      open = true;
      moved = false;
      degenerate = true;
    } else if (agg::is_vertex(command)) {
      moved = true;
      if (x != sx || y != sy)
        degenerate = false;
    } else if (agg::is_close(command)) {
      moved = true;
    }
  }
  finish();
}

// Hands hand the outline, or, while the paint is cut to the clip, its
// intersection with the clip polygons (at 1/100 pixel, the clip counted
// non-zero, the outline under the paint's rule), so that every edge, the
// clip's among them, is anti-aliased once.
template <class VertexSource, class Hand>
void ClipAndHand(const Renderer::Internals& in, const ClipRegion* clip, VertexSource& source, bool nonZero,
                 Hand hand) {
  if (!in.pathClipped || !clip) {
    hand(source);
    return;
  }
  ClipperLib::Paths subject;
  AGG::AppendPolygons(source, subject, ClipRegion::kScale);
  const ClipperLib::PolyFillType rule = nonZero ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd;
  ClipperLib::Paths result;
  if (!subject.empty() && !clip->Polygons().empty()) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clip->Polygons(), ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctIntersection, result, rule, ClipperLib::pftNonZero);
  }
  AGG::polygons_source clipped(result, ClipRegion::kScale);
  hand(clipped);
}

} // namespace RendererGeometryDetail

void Renderer::RasterizeFill(const Options&, agg::path_storage& path, Rasterizer& ras, bool nonZero) {
  agg::conv_transform<agg::path_storage> transformed(path, m_state.ctm);
  agg::conv_curve<agg::conv_transform<agg::path_storage>> curve(transformed);
  AGG::conv_finite<decltype(curve)> finite(curve);
  // Strokes meet the clip non-zero; a fill under its own rule.
  struct Rule {
    bool& slot;
    ~Rule() { slot = true; }
  } rule{m_in->nonZero};
  m_in->nonZero = nonZero;
  RendererGeometryDetail::ClipAndHand(*m_in, ClipInForce(), finite, nonZero, [&](auto& outline) {
    AddPathToRasterizer(ras, m_state.fillTiling, m_state.fillSpace, outline);
  });
}

template <class VertexSource>
void Renderer::AddPathToRasterizer(Rasterizer& rasterizer,
                                   const ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1>& tilingPattern,
                                   const ADP::ColorSpacePtr& colorSpace, VertexSource& source) {
  // The area of a tiling pattern's paint (outside a pattern cell) is its
  // coverage, which the cells are painted through, with the range of tiles
  // that can touch it (DrawPatternType1); every other outline, a cell's own
  // among them, goes to the rasteriser.
  if (tilingPattern && colorSpace->type == ADP::ColorSpace::Pattern && !inPatternCell) {
    if (!m_in->patternCoverage)
      m_in->patternCoverage = std::make_shared<PatternCoverage>();
    PatternCoverage& coverage = *m_in->patternCoverage;
    // One paint can give several outlines (a stroke's round dots and its
    // line): the local rasteriser starts with the first and takes them all
    // (DrawPatternType1 ends it), under the rule the rasteriser was given.
    int32_t renderArea[4];
    DeviceClipPixels(renderArea);
    if (!coverage.Collecting()) {
      coverage.Start(renderArea, m_in->nonZero);
      m_in->pathFlagsBeforeCells[0] = m_pathOpen;
      m_in->pathFlagsBeforeCells[1] = m_clipPending;
      m_in->pathFlagsBeforeCells[2] = m_textObject;
    }
    coverage.Add(source);
    const ADP::Stream_Pattern_Type1& pattern = *tilingPattern;
    agg::trans_affine patternToDevice(pattern.Matrix[0], pattern.Matrix[1], pattern.Matrix[2], pattern.Matrix[3],
                                      pattern.Matrix[4], pattern.Matrix[5]);
    patternToDevice.multiply(m_patternBase);
    // A step of zero, or a matrix that maps the plane onto a line, gives no
    // finite range: such a pattern paints nothing (DrawPatternType1).
    if (pattern.XStep != 0 && pattern.YStep != 0 && std::isfinite(pattern.XStep) && std::isfinite(pattern.YStep) &&
        std::fabs(patternToDevice.determinant()) >= 1e-12 && patternToDevice.is_valid())
      coverage.TileRange(patternToDevice, pattern.XStep, pattern.YStep);
    // The cells' own q, Q and gs must take effect.
    m_pathOpen = m_clipPending = m_textObject = false;
    return;
  }
  m_in->AddPath(rasterizer, source);
}

void Renderer::RasterizeStroke(const Options& options, agg::path_storage& path, Rasterizer& rasterizer) {
  using namespace RendererGeometryDetail;
  // Stroke outlines meet the clip non-zero.
  auto hand = [&](auto& outline) {
    ClipAndHand(*m_in, ClipInForce(), outline, true, [&](auto& clipped) {
      AddPathToRasterizer(rasterizer, m_state.strokeTiling, m_state.strokeSpace, clipped);
    });
  };
  agg::trans_affine ctm = m_state.ctm;
  const double scale = ctm.scale();
  double width = m_state.lineWidth;
  // Only a width of exactly 0 is the thinnest line; a negative width
  // strokes like its absolute value.
  const bool hairline = width == 0;
  if (!hairline && options.minimumLineWidth)
    width = scale != 0 ? GetMinimumLineWidth(width * scale, m_scaleX, m_scaleY) / scale
                       : GetMinimumLineWidth(width, m_scaleX, m_scaleY);
  bool dashed = !m_state.dashArray.empty();
  if (dashed) {
    // An array of zeros leaves the dash generator no dash: the stroke has
    // no outline.
    const double period = DashPeriod(m_state.dashArray);
    if (period > 0) {
      agg::conv_curve<agg::path_storage> measure(path);
      const double length = agg::path_length(measure);
      if (length / period > kMaxDashes / 2)
        dashed = false;
    }
  }
  if (hairline) {
    // One device pixel wide, whatever the matrix.
    agg::conv_curve<agg::path_storage> curve(path);
    curve.approximation_scale(scale > 0 ? scale : 1.0);
    if (dashed) {
      agg::conv_dash<decltype(curve)> dash(curve);
      SetupDash(dash, m_state.dashArray, m_state.dashPhase);
      agg::conv_transform<decltype(dash)> transformed(dash, ctm);
      agg::conv_stroke<decltype(transformed)> stroke(transformed);
      stroke.width(1.0);
      AGG::conv_finite<decltype(stroke)> finite(stroke);
      hand(finite);
    } else {
      agg::conv_transform<decltype(curve)> transformed(curve, ctm);
      agg::conv_stroke<decltype(transformed)> stroke(transformed);
      stroke.width(1.0);
      AGG::conv_finite<decltype(stroke)> finite(stroke);
      hand(finite);
    }
    return;
  }
  // (A dot under two pixels across is left out: the peers each soften so
  // small a dot their own way, and it would only smudge.)
  if (m_state.lineCap == 1 && width * scale >= 2)
    AddRoundDots(path, width, ctm, scale, [&](auto& dot) {
      AGG::conv_finite<std::remove_reference_t<decltype(dot)>> finite(dot);
      hand(finite);
    });
  // Stroked in user space, then transformed: a skewed matrix gives an
  // elliptical pen. The path's curves are flattened finely enough for the
  // device; round caps and joins keep the stroker's own approximation
  // scale, 1.0.
  agg::conv_curve<agg::path_storage> curve(path);
  curve.approximation_scale(scale > 0 ? scale : 1.0);
  if (dashed) {
    agg::conv_dash<decltype(curve)> dash(curve);
    SetupDash(dash, m_state.dashArray, m_state.dashPhase);
    agg::conv_stroke<decltype(dash)> stroke(dash);
    SetupStroke(stroke, m_state, width);
    agg::conv_transform<decltype(stroke)> transformed(stroke, ctm);
    AGG::conv_finite<decltype(transformed)> finite(transformed);
    hand(finite);
  } else {
    agg::conv_stroke<decltype(curve)> stroke(curve);
    SetupStroke(stroke, m_state, width);
    agg::conv_transform<decltype(stroke)> transformed(stroke, ctm);
    AGG::conv_finite<decltype(transformed)> finite(transformed);
    hand(finite);
  }
}

void Renderer::IntersectClip(agg::path_storage& path, int evenOdd) {
  agg::conv_transform<agg::path_storage> transformed(path, m_state.ctm);
  agg::conv_curve<agg::conv_transform<agg::path_storage>> curve(transformed);
  ClipperLib::Paths subject;
  AGG::AppendPolygons(curve, subject, ClipRegion::kScale);
  m_state.clipPath = ClipRegion::Intersect(m_state.clipPath.get(), subject, evenOdd != 0, m_width, m_height);
  // Set even when the result is empty: nothing is painted until a restore.
  m_state.clipActive = true;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
