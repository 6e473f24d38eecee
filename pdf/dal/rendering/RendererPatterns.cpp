// Shadings (the sh operator and shading patterns) and tiling patterns.
#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Pattern_Type2.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/Shading.h"
#include "pdf/adp/Stream_Pattern_Type1.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_sh.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/color/Functions.h"
#include "pdf/dal/rendering/Cmyka8.h"
#include "pdf/dal/rendering/ColorChannels.h"
#include "pdf/dal/rendering/ColorConversion.h"
#include "pdf/dal/rendering/ConvClipper.h"
#include "pdf/dal/rendering/GradientRadialPdf.h"
#include "pdf/dal/rendering/GradientSpanSource.h"
#include "pdf/dal/rendering/MakeColor.h"
#include "pdf/dal/rendering/MeshShading.h"
#include "pdf/dal/rendering/PatternCoverage.h"
#include "pdf/dal/rendering/PatternTileCache.h"
#include "pdf/dal/rendering/RendererInternals.h"
#include "pdf/dal/rendering/RendererSpanRoad.h"
#include "pdf/dal/rendering/SpanGouraudCmyka.h"
#include "pdf/dal/rendering/TensorPatch.h"
#include "pdf/dal/rendering/TileSource.h"
#include "pdf/io/ConstStringBuffer.h"

#include <agg_color_gray.h>
#include <agg_color_rgba.h>
#include <agg_conv_transform.h>
#include <agg_gamma_functions.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_boolean_algebra.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_gouraud_gray.h>
#include <agg_span_gouraud_rgba.h>

#include <algorithm>
#include <exception>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace RendererPatternsDetail {

// The entries of a shading's colour table in the output's colour type:
// from output bytes, opaque, and the marker that paints nothing.
inline void TableEntry(const double* x, agg::gray8& entry) { entry = agg::gray8(ToByte(x[0]), 255); }
inline void TableEntry(const double* x, agg::rgba8& entry) {
  entry = agg::rgba8(ToByte(x[0]), ToByte(x[1]), ToByte(x[2]), 255);
}
inline void TableEntry(const double* x, AGG::cmyka8& entry) { entry = AGG::MakeColor(x[0], x[1], x[2], x[3], 1.0); }
inline void TableMarker(agg::gray8& entry) { entry = agg::gray8(0, 0); }
inline void TableMarker(agg::rgba8& entry) { entry = agg::rgba8(255, 255, 255, 0); }
inline void TableMarker(AGG::cmyka8& entry) { entry = AGG::cmyka8(255, 255, 255, 255, 0); }

// Function-based shadings: the shading's function at every pixel centre,
// the centre mapped by the interpolator into the shading's space (the space
// of the drawing's transformation) and by the inverse of the shading's
// Matrix into its domain. Pixels whose point lies outside the Domain are
// left unpainted, as the PDF standard defines the shading there only. The
// points of a span are evaluated and converted together: one evaluation
// call and one conversion for the span, each pixel's colour its own.
class span_function_shading : public SpanSource {
public:
  typedef agg::span_interpolator_linear<HeldGradientTransform, 8> Interpolator;

  span_function_shading(Interpolator& interpolator, const ADP::Shading& shading,
                        const agg::trans_affine& shadingToDomain, const ColorConversion& colors, int outColors)
      : m_shading(shading), m_interpolator(interpolator), m_toDomain(shadingToDomain), m_colors(colors),
        m_outColors(outColors) {
    const auto& d = shading.Domain;
    m_domain[0] = d.size() >= 4 ? d[0] : 0.0;
    m_domain[1] = d.size() >= 4 ? d[1] : 1.0;
    m_domain[2] = d.size() >= 4 ? d[2] : 0.0;
    m_domain[3] = d.size() >= 4 ? d[3] : 1.0;
  }

  void Generate(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) override {
    // Room for every pixel of the span, cut to the points inside after.
    m_points.resize(2 * static_cast<size_t>(len));
    m_inside.resize(len);
    size_t count = 0;
    const double lowU = std::min(m_domain[0], m_domain[1]), highU = std::max(m_domain[0], m_domain[1]);
    const double lowV = std::min(m_domain[2], m_domain[3]), highV = std::max(m_domain[2], m_domain[3]);
    const agg::trans_affine toDomain = m_toDomain;
    m_interpolator.begin(x + 0.5, y + 0.5, len);
    // Stepped as a copy of its own, which the stores below cannot touch.
    Interpolator step = m_interpolator;
    for (uint32_t i = 0; i < len; ++i, ++step) {
      int sx, sy;
      step.coordinates(&sx, &sy);
      double u = sx / 256.0, v = sy / 256.0;
      toDomain.transform(&u, &v);
      alpha[i] = 0;
      // Outside the domain (or not a number): no colour.
      if (!(u >= lowU && u <= highU && v >= lowV && v <= highV))
        continue;
      m_points[2 * count] = u;
      m_points[2 * count + 1] = v;
      m_inside[count++] = i;
    }
    m_points.resize(2 * count);
    m_inside.resize(count);
    if (count == 0)
      return;
    if (EvaluateAndConvert(m_points, m_converted)) {
      const uint8_t* from = m_converted.data();
      if (m_outColors == 3) {
        for (size_t p = 0; p < count; ++p, from += 3) {
          uint8_t* to = colors + m_inside[p] * 3;
          to[0] = from[0], to[1] = from[1], to[2] = from[2];
          alpha[m_inside[p]] = 255;
        }
        return;
      }
      for (size_t p = 0; p < count; ++p, from += m_outColors) {
        std::memcpy(colors + m_inside[p] * m_outColors, from, static_cast<size_t>(m_outColors));
        alpha[m_inside[p]] = 255;
      }
      return;
    }
    if (m_unusable)
      return;
    // A run the conversion refuses as a whole: point by point.
    for (size_t p = 0; p < m_inside.size(); ++p)
      if (EvaluateOne(m_points[2 * p], m_points[2 * p + 1], colors + m_inside[p] * m_outColors))
        alpha[m_inside[p]] = 255;
  }

  // As an AGG span generator: the span's colours in the output's colour
  // type, a pixel outside the domain transparent.
  void prepare() {}
  template <class ColorT> void generate(ColorT* span, int x, int y, unsigned len) {
    m_bytes.resize(static_cast<size_t>(len) * m_outColors);
    m_alpha.resize(len);
    Generate(x, y, len, m_bytes.data(), m_alpha.data());
    const uint8_t* from = m_bytes.data();
    for (unsigned i = 0; i < len; ++i, from += m_outColors)
      AGG::LoadColor(span[i], from, m_alpha[i]);
  }

private:
  // The function at every (u, v) of points (pairs), converted to output
  // bytes in one run. False when the batch fails as a whole.
  bool EvaluateAndConvert(const std::vector<double>& points, std::vector<uint8_t>& bytes) {
    if (m_unusable)
      return false;
    const size_t count = points.size() / 2;
    // Not cleared: the function writes every value of each point, and the
    // list of functions assigns them all.
    size_t components = 0;
    try {
      DAL::Functions functions;
      if (m_shading.Function.first) {
        double none = 0;
        const size_t size = functions.Execute(m_shading.Function.first, points.data(), points.size(), &none, 0);
        if (size == 0 || size % count != 0)
          return false;
        m_values.resize(size);
        m_failed.resize(points.size());
        functions.ExecuteEach(m_shading.Function.first, points.data(), points.size(), m_values.data(), m_values.size(),
                              m_failed.data(), m_failed.size());
        components = size / count;
      } else if (m_shading.Function.second && !m_shading.Function.second->empty()) {
        const auto& list = *m_shading.Function.second;
        components = list.size();
        m_values.assign(count * components, 0.0);
        for (size_t c = 0; c < components; ++c) {
          double none = 0;
          const size_t size = functions.Execute(list[c], points.data(), points.size(), &none, 0);
          if (size == 0 || size % count != 0)
            return false;
          m_column.resize(size);
          m_failed.resize(points.size());
          functions.ExecuteEach(list[c], points.data(), points.size(), m_column.data(), m_column.size(),
                                m_failed.data(), m_failed.size());
          const size_t perPoint = size / count;
          for (size_t p = 0; p < count; ++p)
            m_values[p * components + c] = m_column[p * perPoint];
        }
      } else {
        return false;
      }
    } catch (const KOB::Errors&) {
      // Points that fail are not raised: this is the function itself (its
      // program's text, its structure), which fails at every point alike.
      m_unusable = true;
      return false;
    }
    if (components != static_cast<size_t>(ColorConversion::ComponentCount(m_shading.ColorSpace)))
      return false;
    bytes.resize(count * static_cast<size_t>(m_outColors));
    return m_colors.ConvertRun(m_shading.ColorSpace, m_values.data(), static_cast<uint32_t>(count), bytes.data());
  }

  // The function at one point; where it fails there it takes zeros (as in
  // EvaluateAndConvert), found without raising an error for the pixel.
  bool EvaluateOne(double u, double v, uint8_t* out) {
    m_in[0] = u;
    m_in[1] = v;
    bool ok = false;
    if (m_shading.Function.first) {
      ok = EvaluatePoint(m_shading.Function.first, m_out);
    } else if (m_shading.Function.second) {
      m_out.clear();
      ok = true;
      for (const auto& f : *m_shading.Function.second) {
        if (!EvaluatePoint(f, m_one) || m_one.empty()) {
          ok = false;
          break;
        }
        m_out.push_back(m_one[0]);
      }
    }
    return ok && m_colors.Convert(m_shading.ColorSpace, m_out, out);
  }

  bool EvaluatePoint(const ADP::FunctionPtr& function, std::vector<double>& out) {
    out.clear();
    if (!function || m_unusable)
      return false;
    try {
      DAL::Functions functions;
      double none = 0;
      const size_t size = functions.Execute(function, m_in.data(), m_in.size(), &none, 0);
      out.resize(size);
      uint8_t failed[2] = {0, 0};
      if (size)
        functions.ExecuteEach(function, m_in.data(), m_in.size(), out.data(), out.size(), failed, 2);
      return true;
    } catch (const KOB::Errors&) {
      out.clear();
      m_unusable = true;
      return false;
    }
  }

  const ADP::Shading& m_shading;
  Interpolator& m_interpolator;
  agg::trans_affine m_toDomain;
  const ColorConversion& m_colors;
  int m_outColors;
  double m_domain[4];
  std::vector<uint32_t> m_inside;
  std::vector<double> m_points, m_values, m_column;
  std::vector<uint8_t> m_converted, m_failed, m_bytes, m_alpha;
  // Set once the function has raised an error: it would at every point,
  // and the shading paints nothing from then on.
  bool m_unusable = false;
  std::vector<double> m_in = std::vector<double>(2), m_out, m_one;
};

// A shading's Background under the shading where it leaves pixels unpainted
// (outside its extent, or where its function fails).
class BackgroundSource : public SpanSource {
public:
  BackgroundSource(SpanSource& inner, const uint8_t* background, int outColors)
      : m_inner(inner), m_background(background), m_outColors(outColors) {}
  void Generate(int32_t x, int32_t y, uint32_t len, uint8_t* colors, uint8_t* alpha) override {
    if (m_inner.solid) {
      for (uint32_t i = 0; i < len; ++i)
        std::memcpy(colors + i * m_outColors, m_inner.solid, static_cast<size_t>(m_outColors));
      std::memset(alpha, 255, len);
      return;
    }
    m_inner.Generate(x, y, len, colors, alpha);
    for (uint32_t i = 0; i < len; ++i) {
      const int a = alpha[i];
      if (a == 255)
        continue;
      uint8_t* out = colors + i * m_outColors;
      for (int c = 0; c < m_outColors; ++c)
        out[c] = static_cast<uint8_t>((out[c] * a + m_background[c] * (255 - a) + 127) / 255);
      alpha[i] = 255;
    }
  }

private:
  SpanSource& m_inner;
  const uint8_t* m_background;
  int m_outColors;
};

// The Gouraud span of each output colour type: AGG's for gray and RGB, the
// program's own for CMYK.
template <class ColorT> struct GouraudOf;
template <> struct GouraudOf<agg::gray8> { typedef agg::span_gouraud_gray<agg::gray8> type; };
template <> struct GouraudOf<agg::rgba8> { typedef agg::span_gouraud_rgba<agg::rgba8> type; };
template <> struct GouraudOf<AGG::cmyka8> { typedef AGG::span_gouraud_cmyka type; };

// Output components 0..1 of a mesh vertex as an opaque colour; a
// component outside 0..1 is held to it rather than wrapping round.
inline void CornerColor(const double* v, agg::gray8& c) { c = agg::gray8(ToByte(v[0]), 255); }
inline void CornerColor(const double* v, agg::rgba8& c) { c = agg::rgba8(ToByte(v[0]), ToByte(v[1]), ToByte(v[2]), 255); }
inline void CornerColor(const double* v, AGG::cmyka8& c) {
  c = AGG::cmyka8(ToByte(v[0]), ToByte(v[1]), ToByte(v[2]), ToByte(v[3]), 255);
}

inline void ColorBytes(const agg::gray8& c, uint8_t* out) { out[0] = c.v; }
inline void ColorBytes(const agg::rgba8& c, uint8_t* out) { out[0] = c.r, out[1] = c.g, out[2] = c.b; }
inline void ColorBytes(const AGG::cmyka8& c, uint8_t* out) { out[0] = c.c, out[1] = c.m, out[2] = c.y, out[3] = c.k; }

// The off-screen window a mesh collects its triangles in: a renderer base
// over colour bytes and an alpha byte a pixel. Coverage adds up: two
// triangles that share a side each cover their own part of a pixel on it,
// so the side shows no seam; where a later triangle covers a pixel already
// covered, it takes its share from the earlier one. A pixel's colour is
// kept apart from its coverage, and the window is painted once, so a
// constant alpha, a blend mode or a clip weighs the mesh once.
template <class ColorT, int Channels> class MeshWindowBase {
public:
  typedef ColorT color_type;

  explicit MeshWindowBase(PixelFormat& window) : m_window(window) {}

  void blend_color_hspan(int x, int y, int len, const color_type* colors, const agg::int8u* covers,
                         agg::int8u cover) {
    if (y < m_window.OriginY() || y >= m_window.OriginY() + static_cast<int32_t>(m_window.Height()))
      return;
    const int32_t first = std::max<int32_t>(x, m_window.OriginX());
    const int32_t end = std::min<int32_t>(x + len, m_window.OriginX() + static_cast<int32_t>(m_window.Width()));
    for (int32_t at = first; at < end; ++at) {
      const int i = at - x;
      const uint32_t c = covers ? covers[i] : cover;
      const uint32_t s = (colors[i].a * c + 127) / 255;
      if (s == 0)
        continue;
      uint8_t* p = m_window.At(at, y);
      uint8_t bytes[4];
      ColorBytes(colors[i], bytes);
      const uint32_t b = p[Channels];
      uint32_t kept = std::min(b, 255 - s);
      // Each triangle's coverage of a pixel on a shared side is rounded
      // down: shares within two of the whole pixel are the whole pixel.
      if (b > 0 && s + kept >= 253)
        kept = 255 - s;
      const uint32_t result = s + kept;
      for (int k = 0; k < Channels; ++k)
        p[k] = static_cast<uint8_t>((bytes[k] * s + p[k] * kept + result / 2) / result);
      p[Channels] = static_cast<uint8_t>(result);
    }
  }

  // A run of full coverage (pieces painted without anti-aliasing).
  void blend_hline(int x1, int y, int x2, const color_type& c, agg::int8u cover) {
    if (x2 < x1)
      return;
    const int len = x2 - x1 + 1;
    for (int at = 0; at < len; at += kRun) {
      const int n = std::min(kRun, len - at);
      color_type run[kRun];
      std::fill(run, run + n, c);
      blend_color_hspan(x1 + at, y, n, run, nullptr, cover);
    }
  }

private:
  static constexpr int kRun = 64;
  PixelFormat& m_window;
};

// One mesh triangle: the corners' colours set, the triangle dilated by one
// device pixel, its outline rasterised, and the spans of its colours
// blended through the renderer base, over the part of area the triangle
// covers (all of it when area is none). The dilation makes neighbours
// overlap in a band about two pixels wide that the later one covers whole,
// so nothing of what lies under the mesh shows where their sides meet.
// The triangle's rasteriser is held to the device box (box: x0, y0, x1,
// y1), so that a hostile mesh never makes cells far off the page.
template <class spanGouraud, class RendererBase>
void DrawGouraudTriangle(Rasterizer* area, RendererBase& rBase, const MeshShading::Triangle& t, const double* box) {
  typedef typename RendererBase::color_type colorType;
  spanGouraud span;
  colorType corner[3];
  for (int k = 0; k < 3; ++k)
    CornerColor(t.corner[k].color, corner[k]);
  span.colors(corner[0], corner[1], corner[2]);
  span.triangle(t.corner[0].x, t.corner[0].y, t.corner[1].x, t.corner[1].y, t.corner[2].x, t.corner[2].y, 1.0);
  Rasterizer triangle;
  triangle.clip_box(box[0], box[1], box[2], box[3]);
  triangle.gamma(agg::gamma_none());
  triangle.filling_rule(agg::fill_non_zero);
  triangle.auto_close(true);
  AGG::conv_finite<spanGouraud> finite(span);
  triangle.add_path(finite);
  agg::span_allocator<colorType> allocator;
  agg::renderer_scanline_aa<RendererBase, agg::span_allocator<colorType>, spanGouraud> renderer(rBase, allocator,
                                                                                                 span);
  agg::scanline_u8 lineTriangle;
  if (!area) {
    agg::render_scanlines(triangle, lineTriangle, renderer);
    return;
  }
  agg::scanline_u8 lineArea, lineBoth;
  agg::sbool_intersect_shapes_aa(*area, triangle, lineArea, lineTriangle, lineBoth, renderer);
}

// Cells are drawn at device resolution up to this many pixels a side and
// in all; a larger cell is drawn smaller and stretched.
constexpr double kMaxCellSide = 8192;
constexpr double kMaxCellPixels = 1 << 23;
// The pixels of a cell image that cost about as much to draw as one
// operator of a cell's content interpreted for one tile.
constexpr double kPixelsPerCellOperator = 128;
// A cell image this many times the area's box is mostly thrown away.
constexpr double kAreaShareOfCell = 4;
// At most this many cell operators are interpreted tile by tile for one
// painted area, however large its cell: the render call's operator budget
// is not to be spent on one fill.
constexpr double kMostTileRuns = 1 << 20;

// What RenderPatternCell costs for the pattern, in pixels of its image: the
// cell at the device's resolution, and the content (count operators) run
// once for each neighbouring cell its box reaches.
double CellPixels(const ADP::Stream_Pattern_Type1& pattern, const agg::trans_affine& patternToDevice, size_t count) {
  const double xStep = std::fabs(pattern.XStep), yStep = std::fabs(pattern.YStep);
  const double lx = std::hypot(patternToDevice.sx * xStep, patternToDevice.shy * xStep);
  const double ly = std::hypot(patternToDevice.shx * yStep, patternToDevice.sy * yStep);
  const double pixels = std::min(kMaxCellPixels, std::clamp(std::ceil(lx), 1.0, kMaxCellSide) *
                                                     std::clamp(std::ceil(ly), 1.0, kMaxCellSide));
  const double bx0 = std::min(pattern.BBox[0], pattern.BBox[2]), bx1 = std::max(pattern.BBox[0], pattern.BBox[2]);
  const double by0 = std::min(pattern.BBox[1], pattern.BBox[3]), by1 = std::max(pattern.BBox[1], pattern.BBox[3]);
  const double kx = std::min(4.0, std::ceil(-bx0 / xStep + 1)) - std::max(-4.0, std::floor(-bx1 / xStep)) + 1;
  const double ky = std::min(4.0, std::ceil(-by0 / yStep + 1)) - std::max(-4.0, std::floor(-by1 / yStep)) + 1;
  // Inside its image a cell's operator paints across the cell, about a
  // side's length of pixels.
  const double perOperator = std::max(kPixelsPerCellOperator, std::sqrt(pixels));
  return pixels + std::max(1.0, kx) * std::max(1.0, ky) * static_cast<double>(count) * perOperator;
}

} // namespace RendererPatternsDetail

template <class Array, class colorType>
void Renderer::FillColorArray(DAL::Core& core, ADP::ColorSpacePtr colorSpace, Array& table,
                              std::pair<ADP::FunctionPtr, ADP::Memory::SwapablePtr<ADP::Array<ADP::FunctionPtr>>> function,
                              bool extendStart, bool extendEnd, double offset, bool reversed,
                              std::pair<double, double> domain) {
  using namespace RendererPatternsDetail;
  constexpr int kSize = 1024;
  // A shading whose function or colours cannot be worked out paints
  // nothing: every entry the marker.
  auto paintNothing = [&] {
    colorType marker;
    TableMarker(marker);
    for (int i = 0; i < kSize; ++i)
      table[i] = marker;
  };
  const int n = ColorConversion::ComponentCount(colorSpace);
  if (n <= 0)
    return paintNothing();
  const int m = m_in->colors.OutputColors();
  std::vector<double> t(kSize, 0.0);
  std::vector<double> samples(static_cast<size_t>(kSize) * n);
  std::vector<double> converted(static_cast<size_t>(kSize) * m);
  // The parameter of each entry: the ramp from 0 begins k entries into the
  // table (before it the start colour), and never reaches 1 itself.
  const double D = offset * kSize;
  int k = 0;
  if (extendStart && offset != 0 && D > 0)
    k = D >= kSize ? kSize : static_cast<int>(D);
  for (int i = 0; k + i <= kSize - 1; ++i)
    t[k + i] = i / (kSize - D);
  // The functions take the parameter in the shading's domain.
  if (domain.first != 0 || domain.second != 1)
    for (double& v : t)
      v = domain.first + v * (domain.second - domain.first);
  if (function.first) {
    size_t outputs = 0;
    std::vector<double> all;
    // A function of another number of outputs than the space's components
    // gives no colours.
    if (!ColorConversion::EvaluateMany(function.first, t, all, outputs) || outputs != static_cast<size_t>(n))
      return paintNothing();
    for (int j = 0; j < kSize; ++j)
      std::copy_n(all.begin() + static_cast<size_t>(j) * outputs, n, samples.begin() + static_cast<size_t>(j) * n);
  } else {
    if (!function.second)
      MUZ_THROW(ERR_MM_GENERAL_FAILURE);
    const auto& functions = *function.second;
    if (functions.size() < static_cast<size_t>(n))
      return paintNothing();
    std::vector<double> row;
    for (int c = 0; c < n; ++c) {
      size_t outputs = 0;
      if (!ColorConversion::EvaluateMany(functions[c], t, row, outputs) || outputs != 1)
        return paintNothing();
      for (int j = 0; j < kSize; ++j)
        samples[static_cast<size_t>(j) * n + c] = row[static_cast<size_t>(j) * outputs];
    }
  }
  // One conversion for the whole table, through the core's colour service.
  ColorConversion* conversion = &m_in->colors;
  ColorConversion own(m_in->colors.Output());
  if (!conversion->Service()) {
    own.Attach(&core.GetColors());
    conversion = &own;
  }
  if (!conversion->ConvertRun(colorSpace, samples.data(), kSize, converted.data()))
    return paintNothing();
  const DAL::ColorModel model = DAL::GetColorModel(m_in->colors.Output());
  if (model != DAL::CM_Gray && model != DAL::CM_RGB && model != DAL::CM_CMYK)
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>(m_in->colors.Output())));
  // A table of another colour type than the output's would hold colours of
  // another model.
  const bool paired = model == DAL::CM_Gray  ? std::is_same<colorType, agg::gray8>::value
                      : model == DAL::CM_RGB ? std::is_same<colorType, agg::rgba8>::value
                                             : std::is_same<colorType, AGG::cmyka8>::value;
  if (!paired)
    throw std::bad_cast();
  for (int j = 0; j < kSize; ++j)
    TableEntry(converted.data() + static_cast<size_t>(j) * m, table[j]);
  colorType blank;
  TableMarker(blank);
  if (reversed) {
    Array old = table;
    for (int i = 0; i < k; ++i)
      table[i] = old[kSize - 1];
    for (int i = 0; k + i <= kSize - 1; ++i)
      table[k + i] = old[kSize - 1 - i];
  }
  if ((!extendStart && offset == 0) || (extendStart && offset != 0))
    table[0] = blank;
  if (!extendEnd)
    table[kSize - 1] = blank;
}

namespace RendererPatternsDetail {

// Whether the span generator Gen gives colours of the type Color: a
// gradient's are of its table's type, a function shading's of any.
template <class Gen, class Color, class = void> struct GeneratesIn : std::is_same<Gen, span_function_shading> {};
template <class Gen, class Color>
struct GeneratesIn<Gen, Color, std::void_t<typename Gen::color_type>>
    : std::is_same<typename Gen::color_type, Color> {};

// How an axial or radial shading is laid over its colour table: the
// matrix from gradient space to shading space, the gradient function's
// values of the table's first and end (gradient units) and the table's
// flags.
struct GradientLayout {
  agg::trans_affine gradientToShading;
  double d1 = 0, d2 = 0;
  bool extendStart = false, extendEnd = false, reversed = false;
  double offset = 0;
  // Every pixel takes the table's first entry (an axis of no length).
  bool firstEntryOnly = false;
  // Radial: where two circles pass through a point, the one of the larger
  // parameter is seen (circles apart whose larger end is extended).
  bool largerRoot = false;
};

// Axial: a space of 100 units to the shading's unit, turned so that the
// axis runs along x and scaled so that its length is B, the axis's extent
// along x or y: the start lies at x 0, the end at x B.
GradientLayout AxialLayout(const double* coords, const bool* extend) {
  const double x0 = coords[0], y0 = coords[1], x1 = coords[2], y1 = coords[3];
  GradientLayout layout;
  const double X0 = 100 * x0, Y0 = 100 * y0, dx = 100 * x1 - 100 * x0, dy = 100 * y1 - 100 * y0;
  // B is the axis's larger extent: taken along x whenever x0 and x1
  // differ, an axis that leans off upright by a rounding's worth would get
  // a B of next to nothing, and its gradient would change colour only a
  // few times along its whole length.
  const double B = std::fabs(x1 - x0) >= std::fabs(y1 - y0) ? 100 * std::fabs(x1 - x0) : 100 * std::fabs(y1 - y0);
  const double L = std::sqrt(dx * dx + dy * dy);
  const double theta = dx != 0 ? std::atan2(dy, dx) : (dy > 0 ? agg::pi / 2 : -agg::pi / 2);
  // A degenerate axis paints its first entry only; its space is left unscaled.
  layout.gradientToShading = agg::trans_affine_scaling(B > 0 ? L / B : 1.0);
  layout.gradientToShading *= agg::trans_affine_rotation(theta);
  layout.gradientToShading *= agg::trans_affine_translation(X0, Y0);
  layout.gradientToShading *= agg::trans_affine_scaling(0.01);
  layout.firstEntryOnly = !(B > 0) || !(L > 0);
  layout.d1 = 0;
  layout.d2 = B;
  layout.extendStart = extend[0];
  layout.extendEnd = extend[1];
  return layout;
}

// Radial: the table runs over the radii from the inner one to the outer
// one, starting at the smaller circle; circles apart whose smaller end is
// extended start it at radius 0.
GradientLayout RadialLayout(const double* coords, const bool* extend, double* circles) {
  GradientLayout layout;
  bool scaled = true;
  for (int i = 0; i < 6; ++i)
    if (coords[i] > 10)
      scaled = false;
  for (int i = 0; i < 6; ++i)
    circles[i] = scaled ? coords[i] * 100 : coords[i];
  double &r0 = circles[2], &r1 = circles[5];
  if (r0 == r1) {
    r0 -= 2;
    r1 += 2;
  }
  const double x0 = circles[0], y0 = circles[1], x1 = circles[3], y1 = circles[4];
  const double K = std::fabs(r1 - r0), J = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
  const bool apart = !(J <= K);
  double rOut, rIn;
  if (r1 > r0) {
    rOut = r1;
    rIn = extend[0] && apart ? 0 : r0;
    layout.reversed = false;
    layout.largerRoot = apart && extend[1];
  } else {
    rOut = r0;
    rIn = extend[1] && apart ? 0 : r1;
    layout.reversed = true;
    layout.largerRoot = apart && extend[0];
  }
  layout.offset = rOut != rIn ? (std::min(r0, r1) - rIn) / (rOut - rIn) : 0;
  if (!std::isfinite(layout.offset))
    layout.offset = 0;
  layout.extendStart = layout.reversed ? extend[1] : extend[0];
  layout.extendEnd = layout.reversed ? extend[0] : extend[1];
  if (scaled)
    layout.gradientToShading = agg::trans_affine_scaling(0.01);
  layout.d1 = rIn;
  layout.d2 = rOut;
  return layout;
}

// An axial or radial shading painted by paint (a callable taking the
// SpanSource of its colours) in the output's colour type.
template <class colorType, class Paint>
void DrawGradientShading(Renderer& renderer, DAL::Core& core, const ADP::ShadingPtr& shadingPtr,
                         const agg::trans_affine& shadingToDevice, Paint&& paint) {
  using namespace RendererPatternsDetail;
  const ADP::Shading& shading = *shadingPtr;
  const bool radial = shading.ShadingType == ADP::Shading::ShadingKind::Radial;
  double coords[6] = {0, 0, 0, 0, 0, 0};
  for (size_t i = 0; i < (radial ? 6u : 4u) && i < shading.Coords.size(); ++i)
    coords[i] = shading.Coords[i];
  double circles[6];
  const GradientLayout layout = radial ? RadialLayout(coords, shading.Extend, circles) : AxialLayout(coords, shading.Extend);
  agg::trans_affine deviceToGradient = layout.gradientToShading;
  deviceToGradient *= shadingToDevice;
  if (!shading.Function.first && !shading.Function.second)
    MUZ_THROW(ERR_PDF_SYNTAX);
  // A transformation without an inverse leaves no area to paint.
  const double determinant = deviceToGradient.determinant();
  if (layout.firstEntryOnly)
    deviceToGradient = agg::trans_affine(0, 0, 0, 0, 0, 0);
  else if (!(std::fabs(determinant) > 0) || !std::isfinite(determinant))
    return;
  else
    deviceToGradient.invert();
  typedef agg::pod_auto_array<colorType, 1024> ColorArray;
  const std::pair<double, double> domain =
      shading.Domain.size() >= 2 ? std::make_pair(shading.Domain[0], shading.Domain[1]) : std::make_pair(0.0, 1.0);
  ColorArray table;
  renderer.FillColorArray<ColorArray, colorType>(core, shading.ColorSpace, table, shading.Function, layout.extendStart,
                                                 layout.extendEnd, layout.offset, layout.reversed, domain);
  if (radial) {
    AGG::gradient_radial_pdf gradient(circles[0], circles[1], circles[2], circles[3], circles[4], circles[5]);
    gradient.larger_root = layout.largerRoot;
    GradientSpanSource<colorType, AGG::gradient_radial_pdf> source(deviceToGradient, gradient, table, layout.d1,
                                                                   layout.d2);
    paint(source);
  } else {
    agg::gradient_x gradient;
    GradientSpanSource<colorType, agg::gradient_x> source(deviceToGradient, gradient, table, layout.d1, layout.d2);
    paint(source);
  }
}

} // namespace RendererPatternsDetail

// The tables of the three colour types of the outputs.
template void Renderer::FillColorArray<agg::pod_auto_array<agg::gray8, 1024>, agg::gray8>(
    DAL::Core&, ADP::ColorSpacePtr, agg::pod_auto_array<agg::gray8, 1024>&,
    std::pair<ADP::FunctionPtr, ADP::Memory::SwapablePtr<ADP::Array<ADP::FunctionPtr>>>, bool, bool, double, bool,
    std::pair<double, double>);
template void Renderer::FillColorArray<agg::pod_auto_array<agg::rgba8, 1024>, agg::rgba8>(
    DAL::Core&, ADP::ColorSpacePtr, agg::pod_auto_array<agg::rgba8, 1024>&,
    std::pair<ADP::FunctionPtr, ADP::Memory::SwapablePtr<ADP::Array<ADP::FunctionPtr>>>, bool, bool, double, bool,
    std::pair<double, double>);
template void Renderer::FillColorArray<agg::pod_auto_array<AGG::cmyka8, 1024>, AGG::cmyka8>(
    DAL::Core&, ADP::ColorSpacePtr, agg::pod_auto_array<AGG::cmyka8, 1024>&,
    std::pair<ADP::FunctionPtr, ADP::Memory::SwapablePtr<ADP::Array<ADP::FunctionPtr>>>, bool, bool, double, bool,
    std::pair<double, double>);

template <class PixFmt, class rBaseType, class colorType, class spanGouraud>
void Renderer::DrawShading(const Options& options, DAL::Core& core, Resources resources, bool useDefaults,
                           ADP::ShadingPtr shadingPtr, Rasterizer& area, rBaseType rBase, bool useBackground) {
  using namespace RendererPatternsDetail;
  (void)options;
  const ADP::Shading& shading = *shadingPtr;
  // Every paint of the branches reads the area as the rasteriser in use.
  struct UseArea {
    Rasterizer*& slot;
    Rasterizer* kept;
    ~UseArea() { slot = kept; }
  } useArea{m_in->rasterizer, m_in->rasterizer};
  m_in->rasterizer = &area;
  // The shading is painted under the CTM: its caller sets it.
  const agg::trans_affine shadingToDevice = m_state.ctm;
  struct StandIns {
    ColorConversion& colors;
    bool set;
    ~StandIns() {
      if (set)
        colors.SetDeviceStandIns(ADP::ColorSpacePtr(), ADP::ColorSpacePtr(), ADP::ColorSpacePtr());
    }
  } standIns{m_in->colors, useDefaults};
  if (useDefaults)
    m_in->colors.SetDeviceStandIns(DefaultSpace(core, resources, 0), DefaultSpace(core, resources, 1),
                                   DefaultSpace(core, resources, 2));
  const ADP::Shading::ShadingKind kind = shading.ShadingType;
  if (!shading.ColorSpace)
    return;
  if (std::fabs(shadingToDevice.determinant()) < 1e-12)
    return;
  // Background counts for shading patterns only: sh paints the shading alone.
  uint8_t backgroundBytes[4] = {0, 0, 0, 0};
  const uint8_t* background = nullptr;
  if (useBackground && !shading.Background.empty() &&
      m_in->colors.Convert(shading.ColorSpace, shading.Background, backgroundBytes))
    background = backgroundBytes;
  // Opaque shadings without Background under the Normal blend onto a
  // layout without alpha take the span road: the generator's colours
  // through the layout's renderer base, the clip intersected with the
  // shape unless the shape was already cut to it. The rest (knockout,
  // a constant alpha, an alpha layout, a pattern's coverage mask)
  // paint through the renderer's own spans.
  const bool spanRoad = !background && !uncolouredGlyph && m_in->target.Colors() == m_colors && ImageSpanRoad();
  auto road = [&](auto& source) {
    if constexpr (GeneratesIn<std::decay_t<decltype(source)>, colorType>::value) {
      agg::span_allocator<colorType> allocator;
      // The alpha mask rBase reads is attached for this paint (content
      // drawn since rBase was taken may have attached another).
      PrepareLayout<PixFmt>();
      RenderSpansInto(rBase, area, allocator, source, !m_in->pathClipped);
    } else {
      MUZ_THROW(ERR_INCONSISTENCY, m_colors);
    }
  };
  auto paint = [&](auto& source) {
    if (spanRoad) {
      road(source);
      return;
    }
    if (!background) {
      PaintCoverage(source, m_state.fillAlpha);
      return;
    }
    BackgroundSource withBackground(source, background, m_colors);
    PaintCoverage(withBackground, m_state.fillAlpha);
  };
  if (kind == ADP::Shading::ShadingKind::FunctionBased) {
    // The interpolator takes device pixels into the shading's space (the
    // inverse of the transformation it is drawn under); the shading's
    // Matrix places its domain in that space.
    agg::trans_affine shadingToDomain(shading.Matrix[0], shading.Matrix[1], shading.Matrix[2], shading.Matrix[3],
                                      shading.Matrix[4], shading.Matrix[5]);
    if (!(std::fabs(shadingToDomain.determinant()) > 0))
      return;
    shadingToDomain.invert();
    agg::trans_affine deviceToShading = agg::trans_affine();
    deviceToShading.multiply(shadingToDevice);
    deviceToShading.invert();
    HeldGradientTransform held{deviceToShading};
    span_function_shading::Interpolator interpolator(held);
    span_function_shading source(interpolator, shading, shadingToDomain, m_in->colors, m_colors);
    paint(source);
    return;
  }
  if (kind != ADP::Shading::ShadingKind::Axial && kind != ADP::Shading::ShadingKind::Radial) {
    DrawMeshShading<colorType, spanGouraud>(options, shading, shadingToDevice, background, __PRETTY_FUNCTION__,
                                            __LINE__);
    return;
  }
  DrawGradientShading<colorType>(*this, core, shadingPtr, shadingToDevice, paint);
}

template <class colorType, class spanGouraud>
void Renderer::DrawMeshShading(const Options& options, const ADP::Shading& shading,
                               const agg::trans_affine& shadingToDevice, const uint8_t* background,
                               const char* raiserFunction, int raiserLine) {
  using namespace RendererPatternsDetail;
  Internals& in = *m_in;
  if (!in.rasterizer->rewind_scanlines())
    return;
  // The triangles are collected in a window of the area's box, which is
  // painted once, as any paint is, through clip, mask and alpha.
  const int32_t x0 = in.rasterizer->min_x(), y0 = in.rasterizer->min_y();
  const int32_t x1 = in.rasterizer->max_x() + 1, y1 = in.rasterizer->max_y() + 1;
  if (x1 <= x0 || y1 <= y0)
    return;
  // The window holds the colour type's channels, the output's colours.
  constexpr int channels = std::is_same<colorType, agg::gray8>::value ? 1 : std::is_same<colorType, agg::rgba8>::value ? 3 : 4;
  if (channels != m_colors)
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>(in.colors.Output())));
  const int pb = m_colors + 1;
  std::vector<uint8_t> pixels(static_cast<size_t>(x1 - x0) * (y1 - y0) * pb, 0);
  if (background)
    for (size_t at = 0; at < pixels.size(); at += static_cast<size_t>(pb)) {
      std::memcpy(pixels.data() + at, background, static_cast<size_t>(m_colors));
      pixels[at + m_colors] = 255;
    }
  PixelFormat buffer(pixels.data(), (x1 - x0) * pb, static_cast<uint32_t>(x1 - x0), static_cast<uint32_t>(y1 - y0),
                     m_colors, true, x0, y0);
  const double windowBox[4] = {static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1),
                               static_cast<double>(y1)};
  // A patch is split until its pieces are this share (in percent) of its
  // corner area, or their corners agree.
  const double threshold = options.fineShadings ? 0.01 : (pixelScale <= 0.1 ? 0.5 : 0.05);
  bool any = false;
  TensorPatch::PieceRasterizer pieces(windowBox);
  auto draw = [&](auto& base) {
    MeshShading::Build(
        shading, in.colors, shadingToDevice,
        [&](const MeshShading::Triangle& t) {
          any = true;
          DrawGouraudTriangle<spanGouraud>(nullptr, base, t, windowBox);
        },
        [&](const TensorPatch& patch) {
          any = true;
          patch.Draw<colorType>(base, m_colors, patch.CornerArea(), threshold, pieces);
        },
        MeshShading::Raiser{raiserFunction, raiserLine});
  };
  auto paintWindow = [&]() {
    if (!any && !background)
      return;
    // The mesh's outer sides are whole pixels, each taken by the triangles
    // covering its larger part, as both peers draw them: anti-aliased sides
    // put a page of curved patches outside their pixel rule. The clip and the
    // area keep their own smooth edges when the window is painted.
    if (!background)
      for (size_t at = static_cast<size_t>(m_colors); at < pixels.size(); at += static_cast<size_t>(pb))
        pixels[at] = pixels[at] >= 128 ? 255 : 0;
    RendererImagesBufferSource source(buffer);
    PaintCoverage(source, m_state.fillAlpha);
  };
  try {
    MeshWindowBase<colorType, channels> base(buffer);
    draw(base);
  } catch (...) {
    // Each triangle and patch belongs in the target the moment it is
    // complete, so those before a fault of the data or of a function stay
    // painted when the fault ends the mesh.
    paintWindow();
    throw;
  }
  paintWindow();
}

void Renderer::ProcessOperator_sh(const Options& options, DAL::Core& core, Resources resources,
                                  const ADP::Content::Operator_sh& op, bool declined) {
  // Painted inside a path and inside a text object too, as both peers
  // paint it.
  if (declined)
    return;
  const std::string& name = op.shadingName;
  // A shading the resources do not hold is left out and the rest of the
  // page draws, as both peers draw it.
  if (!resources) {
    WarnPage(core, "shading " + name + " not drawn: no resources");
    return;
  }
  auto it = resources->Shading.items.find(name);
  if (it == resources->Shading.items.end() || !it->second) {
    WarnPage(core, "shading " + name + " not drawn: not in the resources");
    return;
  }
  const ADP::ShadingPtr& shadingPtr = it->second;
  const ADP::Shading& shading = *shadingPtr;
  // Under a clip that is one upright rectangle less than two pixels across
  // (a rule drawn as a clipped gradient), the shading fills every pixel the
  // rectangle touches across it, as both peers paint it: a band a pixel high
  // over two rows shows in its full colours, not faded by the rectangle's
  // shares of the two.
  struct KeepClip {
    GraphicsState& state;
    ClipRegion::Ptr kept;
    bool active;
    ~KeepClip() {
      state.clipPath = kept;
      state.clipActive = active;
    }
  } keepClip{m_state, m_state.clipPath, m_state.clipActive};
  ClipperLib::IntPoint low, high;
  if (m_state.clipActive && ClipRegion::UprightBox(m_state.clipPath->Polygons(), low, high)) {
    const double k = ClipRegion::kScale;
    auto widen = [k](ClipperLib::cInt& from, ClipperLib::cInt& to) {
      if (to - from < 2 * k) {
        from = static_cast<ClipperLib::cInt>(std::floor(from / k) * k);
        to = static_cast<ClipperLib::cInt>(std::ceil(to / k) * k);
      }
    };
    ClipperLib::IntPoint l = low, h = high;
    widen(l.X, h.X);
    widen(l.Y, h.Y);
    if (l.X != low.X || l.Y != low.Y || h.X != high.X || h.Y != high.Y) {
      const ClipperLib::Paths whole{
          {ClipperLib::IntPoint(l.X, l.Y), ClipperLib::IntPoint(h.X, l.Y), h, ClipperLib::IntPoint(l.X, h.Y)}};
      m_state.clipPath = ClipRegion::Intersect(nullptr, whole, false, m_width, m_height);
    }
  }
  // Without a box the area is the clip, in the clip rasteriser.
  m_in->ResetRasterizer(*this, shading.BBox ? m_in->fillRasterizer : m_in->clipRasterizer);
  m_in->rasterizer->filling_rule(agg::fill_non_zero);
  if (shading.BBox) {
    agg::path_storage box;
    const ADP::Rectangle& r = *shading.BBox;
    const double l = r.left.GetDouble(), b = r.bottom.GetDouble(), rr = r.right.GetDouble(), t = r.top.GetDouble();
    box.move_to(l, b);
    box.line_to(rr, b);
    box.line_to(rr, t);
    box.line_to(l, t);
    box.close_polygon();
    agg::conv_transform<agg::path_storage> transformed(box, m_state.ctm);
    AGG::conv_finite<decltype(transformed)> finite(transformed);
    m_in->rasterizer->add_path(finite);
  } else if (m_state.clipActive) {
    // The area is the clip itself: its own coverage, not intersected with
    // a second shape.
    AGG::polygons_source clipPolygons(m_state.clipPath->Polygons(), ClipRegion::kScale);
    m_in->rasterizer->add_path(clipPolygons);
  } else {
    // The whole clip: the rasteriser's clip box limits the rectangle.
    int32_t pixels[4];
    DeviceClipPixels(pixels);
    m_in->rasterizer->move_to_d(pixels[0], pixels[1]);
    m_in->rasterizer->line_to_d(pixels[2], pixels[1]);
    m_in->rasterizer->line_to_d(pixels[2], pixels[3]);
    m_in->rasterizer->line_to_d(pixels[0], pixels[3]);
    m_in->rasterizer->close_polygon();
  }
  // Without a box the rasteriser holds the clip: nothing cuts it again.
  PathClippedScope clipped(*m_in, m_in->pathClipped || !shading.BBox);
  // Device colours of a shading painted by sh are colours of the Default
  // spaces of the resources.
  Rasterizer& area = *m_in->rasterizer;
  ForOutputLayout([&](auto* layout) {
    typedef std::remove_pointer_t<decltype(layout)> PixFmt;
    typedef typename PixFmt::color_type Color;
    DrawShading<PixFmt, typename LayoutRenderers<PixFmt>::Base, Color, typename RendererPatternsDetail::GouraudOf<Color>::type>(
        options, core, resources, true, shadingPtr, area, PrepareLayout<PixFmt>().base, false);
  });
}

bool Renderer::RenderPatternCell(const Options& options, DAL::Core& core, const ADP::Stream_Pattern_Type1& pattern,
                                 bool stroke, std::vector<uint8_t>& cell, uint32_t& cellWidth, uint32_t& cellHeight,
                                 agg::trans_affine& deviceToCell) {
  using namespace RendererPatternsDetail;
  // The cell's own content paints unmasked: a mask the pattern is shown
  // through applies when the cell is laid on the page.
  struct KeepMask {
    SpanSource*& slot;
    SpanSource* kept;
    ~KeepMask() { slot = kept; }
  } keepMask{m_in->coverageMask, m_in->coverageMask};
  m_in->coverageMask = nullptr;
  const double xStep = std::fabs(pattern.XStep), yStep = std::fabs(pattern.YStep);
  if (!(xStep > 0) || !(yStep > 0) || !std::isfinite(xStep) || !std::isfinite(yStep))
    return false;
  agg::trans_affine patternToDevice(pattern.Matrix[0], pattern.Matrix[1], pattern.Matrix[2], pattern.Matrix[3],
                                    pattern.Matrix[4], pattern.Matrix[5]);
  patternToDevice.multiply(m_patternBase);
  if (std::fabs(patternToDevice.determinant()) < 1e-12)
    return false;
  const double lx = std::hypot(patternToDevice.sx * xStep, patternToDevice.shy * xStep);
  const double ly = std::hypot(patternToDevice.shx * yStep, patternToDevice.sy * yStep);
  double sideX = std::clamp(std::ceil(lx), 1.0, kMaxCellSide);
  double sideY = std::clamp(std::ceil(ly), 1.0, kMaxCellSide);
  if (sideX * sideY > kMaxCellPixels) {
    const double shrink = std::sqrt(kMaxCellPixels / (sideX * sideY));
    sideX = std::max(1.0, std::floor(sideX * shrink));
    sideY = std::max(1.0, std::floor(sideY * shrink));
  }
  cellWidth = static_cast<uint32_t>(sideX);
  cellHeight = static_cast<uint32_t>(sideY);
  // Cell pixels from pattern space.
  const agg::trans_affine patternToCell = agg::trans_affine_scaling(cellWidth / xStep, cellHeight / yStep);
  deviceToCell = patternToDevice;
  deviceToCell.invert();
  deviceToCell.multiply(patternToCell);

  const int pb = m_colors + 1;
  cell.assign(static_cast<size_t>(cellWidth) * cellHeight * pb, 0);
  PixelFormat buffer(cell.data(), static_cast<int32_t>(cellWidth * pb), cellWidth, cellHeight, m_colors, true);

  ADP::Content::Operators operators;
  {
    const std::string& data = pattern.GetData();
    auto stream = std::make_shared<IO::ConstStringBuffer>(data);
    ADP::Content::ReadOperators(stream, core.GetDocument().GetFormat().Version, false, operators);
  }
  const bool uncolored = pattern.PaintType == ADP::Stream_Pattern_Type1::PaintType::Uncolored;
  // Everything the cell changes is put back afterwards.
  const PixelFormat previousTarget = m_in->target;
  const GraphicsState outer = m_state;
  const uint32_t width = m_width, height = m_height;
  double deviceClip[4];
  std::copy(m_deviceClip, m_deviceClip + 4, deviceClip);
  const bool uncoloredBefore = m_uncoloredPattern, cellBefore = inPatternCell, glyphBefore = uncolouredGlyph;
  const agg::trans_affine base = m_patternBase;
  const bool knockoutBefore = m_in->knockout;
  // The path being painted waits outside while the cell is drawn.
  auto painted = std::make_unique<agg::path_storage>();
  std::swap(painted, m_in->path);
  const bool pathOpen = m_pathOpen, clipPending = m_clipPending;
  auto restore = [&]() {
    std::swap(painted, m_in->path);
    m_pathOpen = pathOpen;
    m_clipPending = clipPending;
    m_in->PointTarget(previousTarget);
    m_state = outer;
    m_width = width;
    m_height = height;
    std::copy(deviceClip, deviceClip + 4, m_deviceClip);
    m_uncoloredPattern = uncoloredBefore;
    uncolouredGlyph = glyphBefore;
    inPatternCell = cellBefore;
    m_patternBase = base;
    m_in->knockout = knockoutBefore;
  };
  try {
    m_in->PointTarget(buffer);
    m_in->knockout = false; // the cell is painted alone

    m_width = cellWidth;
    m_height = cellHeight;
    m_deviceClip[0] = m_deviceClip[1] = 0;
    m_deviceClip[2] = cellWidth;
    m_deviceClip[3] = cellHeight;
    inPatternCell = true;
    GraphicsState fresh;
    fresh.fillSpace = outer.fillSpace;
    fresh.strokeSpace = outer.strokeSpace;
    std::memcpy(fresh.fillColor, stroke ? outer.strokeColor : outer.fillColor, 4);
    std::memcpy(fresh.strokeColor, stroke ? outer.strokeColor : outer.fillColor, 4);
    if (!uncolored) {
      fresh.fillSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
      fresh.strokeSpace = fresh.fillSpace;
      uint8_t black = 0;
      double gray = 0;
      m_in->colors.ProcessToOutput(&gray, 1, fresh.fillColor);
      std::memcpy(fresh.strokeColor, fresh.fillColor, 4);
      (void)black;
    } else {
      fresh.fillNone = fresh.strokeNone = stroke ? outer.strokeNone : outer.fillNone;
    }
    m_uncoloredPattern = uncolored;
    // A glyph that paints in the text's colour lends it to the cell, not
    // its own colourlessness: the cell's content sets its own colours.
    uncolouredGlyph = false;
    // Content that reaches past the cell wraps around: it is drawn once for
    // each neighbouring cell its box overlaps.
    const double bx0 = std::min(pattern.BBox[0], pattern.BBox[2]), bx1 = std::max(pattern.BBox[0], pattern.BBox[2]);
    const double by0 = std::min(pattern.BBox[1], pattern.BBox[3]), by1 = std::max(pattern.BBox[1], pattern.BBox[3]);
    const int kx0 = static_cast<int>(std::max(-4.0, std::floor(-bx1 / xStep))),
              kx1 = static_cast<int>(std::min(4.0, std::ceil(-bx0 / xStep + 1)));
    const int ky0 = static_cast<int>(std::max(-4.0, std::floor(-by1 / yStep))),
              ky1 = static_cast<int>(std::min(4.0, std::ceil(-by0 / yStep + 1)));
    for (int ky = ky0; ky <= ky1; ++ky) {
      for (int kx = kx0; kx <= kx1; ++kx) {
        m_state = fresh;
        m_state.ctm = agg::trans_affine_translation(kx * xStep, ky * yStep);
        m_state.ctm.multiply(patternToCell);
        m_patternBase = m_state.ctm;
        m_in->path->remove_all();
        ProcessOperator_re(ADP::Content::Operator_re(bx0, by0, bx1 - bx0, by1 - by0));
        IntersectClip(*m_in->path, false);
        m_in->path->remove_all();
        m_pathOpen = false;
        if (m_state.clipActive && m_state.clipPath->IsEmpty())
          continue;
        RunNested(options, core, pattern.Resources, operators, nullptr);
      }
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return true;
}

void Renderer::AddPatternCoverage(const Options& options, bool stroke, bool nonZero) {
  if (!m_in->patternCoverage)
    m_in->patternCoverage = std::make_shared<PatternCoverage>();
  // No earlier area is carried into this one. (Inside a pattern cell the
  // outer cells' mask is in use meanwhile; the rule is the inner paint's.)
  if (!inPatternCell)
    m_in->patternCoverage->Release();
  m_in->patternCoverage->SetNonZero(nonZero);
  m_in->ResetRasterizer(*this, stroke ? m_in->strokeRasterizer : m_in->fillRasterizer);
  // The outline is cut to the clip before its coverage is taken, as any
  // paint's is.
  PathClippedScope clipped(*m_in, m_state.clipActive);
  if (stroke) {
    m_in->rasterizer->filling_rule(agg::fill_non_zero);
    RasterizeStroke(options, *m_in->path, *m_in->rasterizer);
  } else {
    m_in->rasterizer->filling_rule(nonZero ? agg::fill_non_zero : agg::fill_even_odd);
    RasterizeFill(options, *m_in->path, *m_in->rasterizer, nonZero);
  }
}

void Renderer::DrawPatternType1(const Options& options, DAL::Core& core, Resources resources,
                                const ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1>& tiling,
                                ADP::ColorSpacePtr& space) {
  using namespace RendererPatternsDetail;
  const ADP::Stream_Pattern_Type1& pattern = *tiling;
  const bool stroke = &space == &m_state.strokeSpace;
  if (!m_in->patternCoverage)
    m_in->patternCoverage = std::make_shared<PatternCoverage>();
  PatternCoverage& coverage = *m_in->patternCoverage;
  // The cells ran with the painting operator's path and text flags
  // cleared (by its outline, when it began the coverage); the operator
  // finds them as they were (an error leaves them as the cells left them,
  // and ends the render call).
  const bool* before = !inPatternCell && coverage.Collecting() ? m_in->pathFlagsBeforeCells : nullptr;
  struct PutBack {
    Renderer& r;
    bool pathOpen, clipPending, textObject;
    int failures = std::uncaught_exceptions();
    ~PutBack() {
      if (std::uncaught_exceptions() == failures)
        r.m_pathOpen = pathOpen, r.m_clipPending = clipPending, r.m_textObject = textObject;
    }
  } putBack{*this, before ? before[0] : m_pathOpen, before ? before[1] : m_clipPending,
            before ? before[2] : m_textObject};
  if (inPatternCell) {
    // A cell that paints with a tiling pattern of its own: the outline is
    // in the rasteriser, and the inner pattern's cell is drawn once and
    // laid over it.
    DrawCachedCells(options, core, tiling, stroke, coverage.NonZero(), false);
    return;
  }
  // The mask lets everything through again afterwards, however the area is
  // painted (an error leaves it as it found it, and ends the render call).
  struct ReleaseMask {
    PatternCoverage& coverage;
    int failures = std::uncaught_exceptions();
    ~ReleaseMask() {
      if (std::uncaught_exceptions() == failures)
        coverage.Release();
    }
  } releaseMask{coverage};
  // No outline reached the coverage (the path lies wholly outside the
  // clip): nothing can show.
  if (!coverage.Collecting())
    return;
  const bool covered = coverage.Finish();
  const double xStep = pattern.XStep, yStep = pattern.YStep;
  // A step of zero gives no finite range: such a pattern paints nothing.
  if (!(xStep != 0) || !(yStep != 0) || !std::isfinite(xStep) || !std::isfinite(yStep))
    return;
  agg::trans_affine patternToDevice(pattern.Matrix[0], pattern.Matrix[1], pattern.Matrix[2], pattern.Matrix[3],
                                    pattern.Matrix[4], pattern.Matrix[5]);
  patternToDevice.multiply(m_patternBase);
  if (!(std::fabs(patternToDevice.determinant()) >= 1e-12) || !patternToDevice.is_valid())
    return;
  // Nothing can show where nothing is covered.
  if (!covered)
    return;
  // Each tile is interpreted afresh while that costs less than drawing the
  // cell once into an image and laying the image over the area: where the
  // image would be mostly thrown away (a cell much larger than the area),
  // and until the tiles interpreted for the same cell have cost as much as
  // its image. The image (which lays cells edge to edge without seams) is
  // used from then on, and at once where it is drawn already.
  if (!m_in->patternTiles)
    m_in->patternTiles = std::make_shared<PatternTileCache>();
  PatternTileCache& cells = *m_in->patternTiles;
  const PatternTileCache::Key key = CellKey(tiling, stroke);
  if (cells.Find(key)) {
    DrawCachedCells(options, core, tiling, stroke, coverage.NonZero(), true);
    return;
  }
  const double tiles = (coverage.iMax - coverage.iMin + 1) * (coverage.jMax - coverage.jMin + 1);
  const size_t count = std::max<size_t>(1, cells.Operators(core, tiling).size());
  const double runs = tiles * static_cast<double>(count);
  const int32_t* box = coverage.Box();
  const double area = static_cast<double>(box[2] - box[0]) * static_cast<double>(box[3] - box[1]);
  const double cellPixels = CellPixels(pattern, patternToDevice, count);
  double& spent = cells.Spent(key);
  const double work = runs * kPixelsPerCellOperator;
  // Tile indexes beyond what the loop counts exactly go to the image too.
  const double farthest = std::max(
      {std::fabs(coverage.iMin), std::fabs(coverage.iMax), std::fabs(coverage.jMin), std::fabs(coverage.jMax)});
  if (!(area * kAreaShareOfCell <= cellPixels) || !(spent + work <= cellPixels) || !(farthest < 0x1p52) ||
      !(runs <= kMostTileRuns)) {
    DrawCachedCells(options, core, tiling, stroke, coverage.NonZero(), true);
    return;
  }
  spent += work;
  coverage.FillMask(m_in->coverageMask, m_colors);
  if (coverage.Covers())
    DrawTiles(options, core, std::move(resources), tiling, stroke);
}

void Renderer::DrawTiles(const Options& options, DAL::Core& core, Resources resources,
                         const ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1>& tiling, bool stroke) {
  const ADP::Stream_Pattern_Type1& pattern = *tiling;
  PatternCoverage& coverage = *m_in->patternCoverage;
  // Everything outside the mask's box is masked out: nothing the cells
  // paint lands there, so neither is anything rasterised there.
  const int32_t* box = coverage.Box();
  double deviceClip[4];
  std::copy(m_deviceClip, m_deviceClip + 4, deviceClip);
  SpanSource* const outerMask = m_in->coverageMask;
  const bool glyphBefore = uncolouredGlyph;
  const size_t floor = m_stackFloor;
  auto path = std::make_unique<agg::path_storage>();
  ProcessOperator_q();
  m_stackFloor = m_saved.size();
  inPatternCell = true;
  m_state.lineWidth = 1.0;
  // The path being painted waits outside while the cells are drawn.
  std::swap(path, m_in->path);
  // Colours the cells give are their own: none is taken from before.
  m_in->colors.ForgetColors();
  const ADP::Content::Operators& operators = m_in->patternTiles->Operators(core, tiling);
  const double a = pattern.Matrix[0], b = pattern.Matrix[1], c = pattern.Matrix[2], d = pattern.Matrix[3];
  const agg::trans_affine matrix(a, b, c, d, pattern.Matrix[4], pattern.Matrix[5]);
  ADP::ColorSpacePtr& paintSpace = stroke ? m_state.strokeSpace : m_state.fillSpace;
  if (pattern.PaintType == ADP::Stream_Pattern_Type1::PaintType::Uncolored) {
    m_uncoloredPattern = true;
    ADP::ColorSpacePtr underlying;
    if (paintSpace)
      underlying = paintSpace->patternBase;
    paintSpace = underlying;
    // Both colours are the pattern's colour, as given with it.
    uint8_t color[4];
    std::memcpy(color, stroke ? m_state.strokeColor : m_state.fillColor, sizeof color);
    const bool none = stroke ? m_state.strokeNone : m_state.fillNone;
    std::memcpy(m_state.fillColor, color, sizeof color);
    std::memcpy(m_state.strokeColor, color, sizeof color);
    m_state.fillNone = m_state.strokeNone = none;
  } else {
    // The cell sets its own colours; until it does, the colours before the
    // pattern was chosen. A Pattern space left in place would have the
    // cell's paths painted with a pattern again.
    for (ADP::ColorSpacePtr* space : {&m_state.fillSpace, &m_state.strokeSpace})
      if (*space && (*space)->type == ADP::ColorSpace::Pattern) {
        space->Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
        (space == &m_state.fillSpace ? m_state.fillNone : m_state.strokeNone) = false;
      }
  }
  // Glyphs copied from the glyph cache would not pass the mask: a cell's
  // text is painted as paths.
  Options cellOptions = options;
  cellOptions.glyphBitmaps = false;
  uncolouredGlyph = false;
  for (int i = 0; i < 4; ++i)
    m_deviceClip[i] = i < 2 ? std::max(deviceClip[i], static_cast<double>(box[i]))
                            : std::min(deviceClip[i], static_cast<double>(box[i]));
  m_in->coverageMask = &coverage;
  const Resources cellResources = pattern.Resources ? pattern.Resources : resources;
  const agg::trans_affine base = m_patternBase;
  const int64_t i0 = static_cast<int64_t>(coverage.iMin), i1 = static_cast<int64_t>(coverage.iMax);
  const int64_t j0 = static_cast<int64_t>(coverage.jMin), j1 = static_cast<int64_t>(coverage.jMax);
  const double xStep = pattern.XStep, yStep = pattern.YStep;
  const double bx0 = std::min(pattern.BBox[0], pattern.BBox[2]), bx1 = std::max(pattern.BBox[0], pattern.BBox[2]);
  const double by0 = std::min(pattern.BBox[1], pattern.BBox[3]), by1 = std::max(pattern.BBox[1], pattern.BBox[3]);
  for (int64_t j = j0; j <= j1; ++j) {
    for (int64_t i = i0; i <= i1; ++i) {
      const double x = static_cast<double>(i), y = static_cast<double>(j);
      agg::trans_affine ctm = matrix;
      ctm.multiply(agg::trans_affine_translation(a * xStep * x + c * yStep * y, b * xStep * x + d * yStep * y));
      ctm.multiply(base);
      m_state.ctm = ctm;
      // Each tile is cut to the cell's box, as the peers cut it: hatching
      // drawn past the box (lines across its corners) would otherwise be
      // drawn again by the neighbouring tiles, darker where they meet.
      const ClipRegion::Ptr carried = m_state.clipPath;
      const bool carriedActive = m_state.clipActive;
      m_in->path->remove_all();
      ProcessOperator_re(ADP::Content::Operator_re(bx0, by0, bx1 - bx0, by1 - by0));
      IntersectClip(*m_in->path, false);
      m_in->path->remove_all();
      m_pathOpen = false;
      const ClipRegion::Ptr boxed = m_state.clipPath;
      if (!(m_state.clipActive && m_state.clipPath->IsEmpty()))
        ProcessOperators(cellOptions, core, cellResources, operators, nullptr, nullptr);
      // A clip of the cell's own carries over to the next tile; the box
      // goes.
      if (m_state.clipPath == boxed) {
        m_state.clipPath = carried;
        m_state.clipActive = carriedActive;
      }
    }
  }
  std::copy(deviceClip, deviceClip + 4, m_deviceClip);
  m_in->coverageMask = outerMask;
  coverage.Release();
  inPatternCell = m_uncoloredPattern = false;
  uncolouredGlyph = glyphBefore;
  std::swap(path, m_in->path);
  path.reset();
  m_in->colors.ForgetColors();
  m_saved.resize(m_stackFloor);
  m_stackFloor = floor;
  ProcessOperator_Q();
}

PatternTileCache::Key Renderer::CellKey(const ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1>& tiling,
                                        bool stroke) const {
  PatternTileCache::Key key;
  key.pattern = tiling;
  agg::trans_affine placement(tiling->Matrix[0], tiling->Matrix[1], tiling->Matrix[2], tiling->Matrix[3],
                              tiling->Matrix[4], tiling->Matrix[5]);
  placement.multiply(m_patternBase);
  placement.store_to(key.matrix);
  if (tiling->PaintType == ADP::Stream_Pattern_Type1::PaintType::Uncolored) {
    key.space = m_state.fillSpace;
    key.otherSpace = m_state.strokeSpace;
    std::memcpy(key.color, stroke ? m_state.strokeColor : m_state.fillColor, sizeof key.color);
    key.none = stroke ? m_state.strokeNone : m_state.fillNone;
  }
  key.context = m_in->glyphProcedure;
  return key;
}

void Renderer::DrawCachedCells(const Options& options, DAL::Core& core,
                               const ADP::Memory::SwapablePtr<ADP::Stream_Pattern_Type1>& tiling, bool stroke,
                               bool nonZero, bool fromCoverage) {
  // A pattern filling many paths is drawn once per placement and colour:
  // the cell is all the pattern's own content paints, so the same key
  // gives the same pixels.
  if (!m_in->patternTiles)
    m_in->patternTiles = std::make_shared<PatternTileCache>();
  PatternTileCache::Key key = CellKey(tiling, stroke);
  TileSource* source = m_in->patternTiles->Find(key);
  bool outlineKept = true;
  if (!source) {
    std::vector<uint8_t> cell;
    uint32_t w = 0, h = 0;
    agg::trans_affine deviceToCell;
    // (The cell's drawing takes the painting rasteriser; the coverage it
    // leaves alone.)
    outlineKept = fromCoverage;
    if (!RenderPatternCell(options, core, *tiling, stroke, cell, w, h, deviceToCell))
      return;
    source = m_in->patternTiles->Add(std::move(key), std::move(cell), w, h, m_colors, deviceToCell);
  }
  const double alpha = stroke ? m_state.strokeAlpha : m_state.fillAlpha;
  if (!fromCoverage) {
    if (!outlineKept)
      AddPatternCoverage(options, stroke, nonZero);
    PaintCoverage(*source, alpha);
    return;
  }
  // The image laid over the area's coverage, span by span, as PaintCoverage
  // lays it over the rasteriser's.
  SpanSource* paint = source;
  std::unique_ptr<MaskedSource> masked;
  if (m_in->coverageMask) {
    masked = std::make_unique<MaskedSource>(*source, *m_in->coverageMask, m_colors);
    paint = masked.get();
  }
  const uint32_t a = ToByte(alpha);
  if ((a == 0 && !m_in->knockout) || (m_state.clipActive && m_state.clipPath->IsEmpty()))
    return;
  m_in->patternCoverage->Sweep([&](int32_t x, int32_t y, uint32_t len, const uint8_t* covers) {
    BlendCovers(x, y, len, covers, *paint, a);
  });
}

void Renderer::PaintShadingPattern(const Options& options, DAL::Core& core,
                                   const ADP::Memory::SwapablePtr<ADP::Dictionary_Pattern_Type2>& shadingPattern,
                                   bool stroke, bool nonZero) {
  ForOutputLayout([&](auto* layout) {
    typedef std::remove_pointer_t<decltype(layout)> PixFmt;
    PaintShadingPattern<PixFmt>(options, core, shadingPattern, stroke, nonZero, PrepareLayout<PixFmt>().base);
  });
}

template <class PixFmt>
void Renderer::PaintShadingPattern(const Options& options, DAL::Core& core,
                                   const ADP::Memory::SwapablePtr<ADP::Dictionary_Pattern_Type2>& shadingPattern,
                                   bool stroke, bool nonZero, typename LayoutRenderers<PixFmt>::Base rBase) {
  const ADP::Dictionary_Pattern_Type2& pattern = *shadingPattern;
  if (!pattern.Shading)
    return;
  // The shading's box (in the pattern's space) clips what the pattern
  // paints, as it clips sh: cut into the clip before the outline is.
  struct RestoreClip {
    GraphicsState& state;
    ClipRegion::Ptr kept;
    bool active;
    ~RestoreClip() {
      state.clipPath = kept;
      state.clipActive = active;
    }
  } restoreClip{m_state, m_state.clipPath, m_state.clipActive};
  if (pattern.Shading->BBox) {
    agg::trans_affine matrix(pattern.Matrix[0], pattern.Matrix[1], pattern.Matrix[2], pattern.Matrix[3],
                             pattern.Matrix[4], pattern.Matrix[5]);
    matrix.multiply(m_patternBase);
    const ADP::Rectangle& r = *pattern.Shading->BBox;
    std::unique_ptr<agg::path_storage> box = std::make_unique<agg::path_storage>();
    const double l = r.left.GetDouble(), b = r.bottom.GetDouble(), rr = r.right.GetDouble(), t = r.top.GetDouble();
    box->move_to(l, b);
    box->line_to(rr, b);
    box->line_to(rr, t);
    box->line_to(l, t);
    box->close_polygon();
    std::swap(box, m_in->path);
    const agg::trans_affine ctm = m_state.ctm;
    m_state.ctm = matrix;
    IntersectClip(*m_in->path, false);
    m_state.ctm = ctm;
    std::swap(box, m_in->path);
    if (m_state.clipActive && m_state.clipPath->IsEmpty())
      return;
  }
  // The paint area is the path cut to the clip (the shading's box within
  // it): the shading is painted within that area's coverage alone.
  PathClippedScope clipped(*m_in, m_state.clipActive);
  AddPatternCoverage(options, stroke, nonZero);
  Rasterizer& area = *m_in->rasterizer;
  // A stroke's pattern is painted at the stroke's constant alpha.
  struct RestoreAlpha {
    double& slot;
    double kept;
    ~RestoreAlpha() { slot = kept; }
  } restoreAlpha{m_state.fillAlpha, m_state.fillAlpha};
  if (stroke)
    m_state.fillAlpha = m_state.strokeAlpha;
  DrawPatternType2<PixFmt>(options, core, shadingPattern, area, rBase);
}

template <class PixFmt>
void Renderer::DrawPatternType2(const Options& options, DAL::Core& core,
                                const ADP::Memory::SwapablePtr<ADP::Dictionary_Pattern_Type2>& shadingPattern,
                                Rasterizer& area, typename LayoutRenderers<PixFmt>::Base rBase) {
  const ADP::Dictionary_Pattern_Type2& pattern = *shadingPattern;
  const ADP::ShadingPtr shading = pattern.Shading;
  agg::trans_affine matrix(pattern.Matrix[0], pattern.Matrix[1], pattern.Matrix[2], pattern.Matrix[3],
                           pattern.Matrix[4], pattern.Matrix[5]);
  matrix.multiply(m_patternBase);
  // The shading is drawn under the pattern's space: the CTM is the
  // pattern matrix times the base for the drawing and is put back after it.
  struct RestoreCtm {
    agg::trans_affine& ctm;
    agg::trans_affine kept;
    ~RestoreCtm() { ctm = kept; }
  } restoreCtm{m_state.ctm, m_state.ctm};
  m_state.ctm = matrix;
  // A shading pattern's device colours stand for themselves.
  typedef typename PixFmt::color_type Color;
  DrawShading<PixFmt, typename LayoutRenderers<PixFmt>::Base, Color, typename RendererPatternsDetail::GouraudOf<Color>::type>(
      options, core, Resources(), false, shading, area, rBase, true);
}

template <class PixFmt>
void Renderer::StrokeAndFillWithPatterns(const Options& options, DAL::Core& core, Resources resources, bool nonZero,
                                         typename LayoutRenderers<PixFmt>::Solid& strokeRenderer,
                                         typename LayoutRenderers<PixFmt>::Solid& fillRenderer,
                                         typename LayoutRenderers<PixFmt>::Base rBase) {
  auto pattern = [this](const ADP::ColorSpacePtr& space) {
    return space && space->type == ADP::ColorSpace::Pattern && !m_uncoloredPattern;
  };
  // The fill first, then the stroke, each with its own kind of paint; a
  // tiling pattern before a shading pattern.
  if (!pattern(m_state.fillSpace))
    PaintSolidSide<PixFmt>(options, false, nonZero, fillRenderer);
  else if (m_state.fillTiling) {
    AddPatternCoverage(options, false, nonZero);
    DrawPatternType1(options, core, resources, m_state.fillTiling, m_state.fillSpace);
  } else if (m_state.fillShading)
    PaintShadingPattern<PixFmt>(options, core, m_state.fillShading, false, nonZero, rBase);
  if (!pattern(m_state.strokeSpace))
    PaintSolidSide<PixFmt>(options, true, true, strokeRenderer);
  else if (m_state.strokeTiling) {
    AddPatternCoverage(options, true, true);
    DrawPatternType1(options, core, resources, m_state.strokeTiling, m_state.strokeSpace);
  }
  else if (m_state.strokeShading)
    PaintShadingPattern<PixFmt>(options, core, m_state.strokeShading, true, true, rBase);
}

template void Renderer::StrokeAndFillWithPatterns<AGG::PixFmtGray>(
    const Options&, DAL::Core&, Resources, bool, LayoutRenderers<AGG::PixFmtGray>::Solid&,
    LayoutRenderers<AGG::PixFmtGray>::Solid&, LayoutRenderers<AGG::PixFmtGray>::Base);
template void Renderer::StrokeAndFillWithPatterns<AGG::PixFmtGrayA>(
    const Options&, DAL::Core&, Resources, bool, LayoutRenderers<AGG::PixFmtGrayA>::Solid&,
    LayoutRenderers<AGG::PixFmtGrayA>::Solid&, LayoutRenderers<AGG::PixFmtGrayA>::Base);
template void Renderer::StrokeAndFillWithPatterns<AGG::PixFmtRgb>(
    const Options&, DAL::Core&, Resources, bool, LayoutRenderers<AGG::PixFmtRgb>::Solid&,
    LayoutRenderers<AGG::PixFmtRgb>::Solid&, LayoutRenderers<AGG::PixFmtRgb>::Base);
template void Renderer::StrokeAndFillWithPatterns<AGG::PixFmtRgba>(
    const Options&, DAL::Core&, Resources, bool, LayoutRenderers<AGG::PixFmtRgba>::Solid&,
    LayoutRenderers<AGG::PixFmtRgba>::Solid&, LayoutRenderers<AGG::PixFmtRgba>::Base);
template void Renderer::StrokeAndFillWithPatterns<AGG::PixFmtCmyk>(
    const Options&, DAL::Core&, Resources, bool, LayoutRenderers<AGG::PixFmtCmyk>::Solid&,
    LayoutRenderers<AGG::PixFmtCmyk>::Solid&, LayoutRenderers<AGG::PixFmtCmyk>::Base);
template void Renderer::StrokeAndFillWithPatterns<AGG::PixFmtCmykA>(
    const Options&, DAL::Core&, Resources, bool, LayoutRenderers<AGG::PixFmtCmykA>::Solid&,
    LayoutRenderers<AGG::PixFmtCmykA>::Solid&, LayoutRenderers<AGG::PixFmtCmykA>::Base);

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
