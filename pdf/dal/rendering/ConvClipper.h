#pragma once
// Anti-Grain Geometry meets Clipper: a vertex source that yields the
// intersection (or another boolean operation) of an AGG vertex source with a
// set of Clipper polygons. Clipper works on integers: coordinates are scaled
// by the given factor on the way in and divided by it on the way out. The
// subject must hold only straight segments (put conv_curve in front of it);
// every sub-path counts as closed.
#include <clipper.hpp>

#include <agg_basics.h>

#include <cmath>
#include <cstddef>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

// Device coordinates beyond this are pulled in before they reach the
// integer world of Clipper or the rasteriser: nothing of a page lies there,
// and the integer arithmetic of both stays far from overflow.
constexpr double kCoordinateLimit = 1.0e7;

inline double ClampCoordinate(double v) {
  if (!(v == v))
    return 0;
  return v < -kCoordinateLimit ? -kCoordinateLimit : (v > kCoordinateLimit ? kCoordinateLimit : v);
}

// std::lround's result (halves away from zero) without the library call,
// which every glyph placed against a clip makes several times. Below 2^52
// the truncation and the fraction left are exact; the rest goes to lround.
inline long long RoundHalfAway(double v) {
  if (!(std::fabs(v) < 4503599627370496.0))
    return std::lround(v);
  long long whole = static_cast<long long>(v);
  const double fraction = v - static_cast<double>(whole);
  if (fraction >= 0.5)
    ++whole;
  else if (fraction <= -0.5)
    --whole;
  return whole;
}

inline ClipperLib::cInt ToClipperUnit(double v, double scale) {
  return static_cast<ClipperLib::cInt>(RoundHalfAway(ClampCoordinate(v) * scale));
}

// Reads every polygon of source into out (appending). Sub-paths with fewer
// than three points enclose nothing and are dropped.
template <class VertexSource> void AppendPolygons(VertexSource& source, ClipperLib::Paths& out, double scale) {
  source.rewind(0);
  ClipperLib::Path current;
  double x = 0, y = 0;
  unsigned cmd;
  auto flush = [&]() {
    if (current.size() >= 3)
      out.push_back(current);
    current.clear();
  };
  while (!agg::is_stop(cmd = source.vertex(&x, &y))) {
    if (agg::is_move_to(cmd)) {
      flush();
      current.push_back(ClipperLib::IntPoint(ToClipperUnit(x, scale), ToClipperUnit(y, scale)));
    } else if (agg::is_vertex(cmd)) {
      current.push_back(ClipperLib::IntPoint(ToClipperUnit(x, scale), ToClipperUnit(y, scale)));
    } else if (agg::is_end_poly(cmd)) {
      flush();
    }
  }
  flush();
}

// Emits Clipper polygons as AGG vertices: move-to, line-tos, then an end of
// polygon with the close flag.
class polygons_source {
public:
  polygons_source(const ClipperLib::Paths& paths, double scale) : m_paths(paths), m_scale(scale) {}
  void rewind(unsigned) {
    m_path = 0;
    m_point = 0;
  }
  unsigned vertex(double* x, double* y) {
    while (m_path < m_paths.size()) {
      const ClipperLib::Path& path = m_paths[m_path];
      if (m_point < path.size()) {
        *x = static_cast<double>(path[m_point].X) / m_scale;
        *y = static_cast<double>(path[m_point].Y) / m_scale;
        return m_point++ == 0 ? agg::path_cmd_move_to : agg::path_cmd_line_to;
      }
      ++m_path;
      m_point = 0;
      if (!path.empty())
        return agg::path_cmd_end_poly | agg::path_flags_close;
    }
    return agg::path_cmd_stop;
  }

private:
  const ClipperLib::Paths& m_paths;
  double m_scale;
  size_t m_path = 0;
  size_t m_point = 0;
};

// The subject (an AGG vertex source) combined with fixed clip polygons.
template <class VertexSource> class conv_clipper {
public:
  conv_clipper(VertexSource& subject, const ClipperLib::Paths& clip, ClipperLib::ClipType operation,
               ClipperLib::PolyFillType subjectFill, ClipperLib::PolyFillType clipFill, double scale)
      : m_subject(subject), m_clip(clip), m_operation(operation), m_subjectFill(subjectFill), m_clipFill(clipFill),
        m_scale(scale), m_output(m_result, scale) {}

  void rewind(unsigned pathId) {
    ClipperLib::Paths subject;
    AppendPolygons(m_subject, subject, m_scale);
    m_result.clear();
    if (!subject.empty()) {
      ClipperLib::Clipper clipper;
      clipper.AddPaths(subject, ClipperLib::ptSubject, true);
      clipper.AddPaths(m_clip, ClipperLib::ptClip, true);
      clipper.Execute(m_operation, m_result, m_subjectFill, m_clipFill);
    }
    m_output.rewind(pathId);
  }
  unsigned vertex(double* x, double* y) { return m_output.vertex(x, y); }
  const ClipperLib::Paths& result() const { return m_result; }

private:
  VertexSource& m_subject;
  const ClipperLib::Paths& m_clip;
  ClipperLib::ClipType m_operation;
  ClipperLib::PolyFillType m_subjectFill;
  ClipperLib::PolyFillType m_clipFill;
  double m_scale;
  ClipperLib::Paths m_result;
  polygons_source m_output;
};

// Drops vertices that are not finite and pulls far coordinates in, so that
// a hostile matrix never hands the rasteriser a value it cannot hold.
template <class VertexSource> class conv_finite {
public:
  explicit conv_finite(VertexSource& source) : m_source(source) {}
  void rewind(unsigned pathId) { m_source.rewind(pathId); }
  unsigned vertex(double* x, double* y) {
    const unsigned cmd = m_source.vertex(x, y);
    if (agg::is_vertex(cmd)) {
      *x = ClampCoordinate(*x);
      *y = ClampCoordinate(*y);
    }
    return cmd;
  }

private:
  VertexSource& m_source;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
