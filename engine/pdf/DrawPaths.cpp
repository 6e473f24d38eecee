// The PDF page drawer's paths: construction in user space, painting into
// the page's vector facts and vector pictures, and clipping.
#include "engine/Raise.h"
#include "engine/options/Options.h"
#include "engine/pdf/Draw.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/tokens/VGPictureToken.h"
#include "pdf/dal/rendering/ConvClipper.h"

#include <agg_conv_curve.h>
#include <agg_curves.h>

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

namespace PdfDrawPathsDetail {

// Points beyond any page are pulled in: they must stay finite through the
// integer conversions that follow.
void Clamp(double& x, double& y) {
  x = MUZ::AGG::ClampCoordinate(x);
  y = MUZ::AGG::ClampCoordinate(y);
}

// Paths with more vertices than this are flattened no further (hostile content).
constexpr unsigned kMaxPathVertices = 1u << 22;

// Paths of more vertices than this are not cut by Clipper: a path crossing
// itself everywhere makes the cutting take the square of its vertices.
constexpr size_t kMaxClippedVertices = 5000;

size_t VertexCount(const ClipperLib::Paths& paths) {
  size_t n = 0;
  for (const ClipperLib::Path& p : paths)
    n += p.size();
  return n;
}

// The polygons' box as one polygon: what a clip path too long to cut stands for.
ClipperLib::Paths BoxOf(const ClipperLib::Paths& paths) {
  ClipperLib::cInt x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!GraphicsState::PathsBox(paths, x1, y1, x2, y2))
    return ClipperLib::Paths();
  return ClipperLib::Paths{ClipperLib::Path{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}};
}

} // namespace PdfDrawPathsDetail

namespace PdfDrawPathsDetail {

// User-space values past any page (hostile content) are pulled in before they
// are stored.
double Finite(double v) { return std::isfinite(v) ? v : MUZ::AGG::ClampCoordinate(v); }

} // namespace PdfDrawPathsDetail

// The path is kept in user space, as the content gives it; each use maps it
// through the matrix of the state it is painted in.
void Draw::MoveTo(double x, double y) {
  if (path.total_vertices() >= PdfDrawPathsDetail::kMaxPathVertices)
    return;
  path.move_to(PdfDrawPathsDetail::Finite(x), PdfDrawPathsDetail::Finite(y));
}

void Draw::LineTo(double x, double y) {
  if (path.total_vertices() >= PdfDrawPathsDetail::kMaxPathVertices)
    return;
  x = PdfDrawPathsDetail::Finite(x);
  y = PdfDrawPathsDetail::Finite(y);
  if (path.total_vertices() == 0)
    path.move_to(x, y);
  else
    path.line_to(x, y);
}

bool Draw::CurrentPoint(double& x, double& y) const {
  const unsigned n = path.total_vertices();
  if (n == 0)
    return false;
  unsigned cmd = path.last_vertex(&x, &y);
  if (agg::is_vertex(cmd))
    return true;
  // After a closing command the point is back at the sub-path's start.
  for (unsigned i = n; i-- > 0;) {
    cmd = path.vertex(i, &x, &y);
    if (agg::is_move_to(cmd))
      return true;
  }
  return false;
}

void Draw::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (path.total_vertices() >= PdfDrawPathsDetail::kMaxPathVertices)
    return;
  double u[8] = {0, 0, x1, y1, x2, y2, x3, y3};
  for (double& v : u)
    v = PdfDrawPathsDetail::Finite(v);
  if (!CurrentPoint(u[0], u[1])) {
    u[0] = u[2];
    u[1] = u[3];
    path.move_to(u[0], u[1]);
  }
  // Curves are stored flattened, as the line segments every analysis reads.
  // They are divided on the page, where the tolerance means something and
  // points past any page are pulled in (so the division stays bounded), and
  // the pieces are mapped back into user space.
  const agg::trans_affine& m = state->ctm;
  agg::trans_affine toUser = m;
  const double det = m.determinant();
  if (!(std::isfinite(det) && std::fabs(det) > 1e-12)) {
    path.line_to(u[6], u[7]); // a flat matrix draws no curve, only its chord
    return;
  }
  toUser.invert();
  double d[8];
  for (int i = 0; i < 8; i += 2) {
    d[i] = u[i];
    d[i + 1] = u[i + 1];
    m.transform(&d[i], &d[i + 1]);
    PdfDrawPathsDetail::Clamp(d[i], d[i + 1]);
  }
  agg::curve4_div curve(d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
  curve.rewind(0);
  double x = 0, y = 0;
  unsigned cmd = curve.vertex(&x, &y); // the start, already in the path
  bool more = !agg::is_stop(cmd) && !agg::is_stop(cmd = curve.vertex(&x, &y));
  while (more) {
    if (path.total_vertices() >= PdfDrawPathsDetail::kMaxPathVertices)
      return;
    double nx = 0, ny = 0;
    const unsigned next = curve.vertex(&nx, &ny);
    more = !agg::is_stop(next);
    if (more) {
      toUser.transform(&x, &y);
      path.line_to(PdfDrawPathsDetail::Finite(x), PdfDrawPathsDetail::Finite(y));
      x = nx;
      y = ny;
    } else {
      path.line_to(u[6], u[7]); // the end point exactly as given
    }
  }
}

void Draw::DrawingSpacePath(agg::path_storage& out) const {
  out.remove_all();
  const agg::trans_affine& m = state->ctm;
  const unsigned n = path.total_vertices();
  for (unsigned i = 0; i < n; ++i) {
    double x = 0, y = 0;
    const unsigned cmd = path.vertex(i, &x, &y);
    if (agg::is_vertex(cmd)) {
      m.transform(&x, &y);
      // Points beyond any page are pulled in: they must stay finite through
      // the integer conversions that follow.
      PdfDrawPathsDetail::Clamp(x, y);
    }
    out.vertices().add_vertex(x, y, cmd);
  }
}

void Draw::Rectangle(double x, double y, double w, double h) {
  MoveTo(x, y);
  LineTo(x + w, y);
  LineTo(x + w, y + h);
  LineTo(x, y + h);
  path.close_polygon();
}

void Draw::ApplyPendingClip() {
  if (!clipPending)
    return;
  clipPending = false;
  agg::path_storage curve;
  DrawingSpacePath(curve);
  ClipperLib::Paths subject;
  MUZ::AGG::AppendPolygons(curve, subject, GraphicsState::kClipScale);
  if (PdfDrawPathsDetail::VertexCount(subject) > PdfDrawPathsDetail::kMaxClippedVertices)
    subject = PdfDrawPathsDetail::BoxOf(subject);
  ClipperLib::Paths result;
  if (state->clipPath) {
    ClipperLib::Clipper clipper;
    try {
      clipper.AddPaths(*state->clipPath, ClipperLib::ptSubject, true);
      clipper.AddPaths(subject, ClipperLib::ptClip, true);
      clipper.Execute(ClipperLib::ctIntersection, result,
                      state->clipRule ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd,
                      clipNonZero ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd);
    } catch (const ClipperLib::clipperException&) {
      return; // a path Clipper cannot take leaves the clip as it was
    }
  } else {
    result = subject;
  }
  state->clipPath = std::make_shared<const ClipperLib::Paths>(std::move(result));
}

void Draw::EndPath() { path.remove_all(); }

namespace PdfDrawPathsDetail {

// 0xAARRGGBB to 0x00BBGGRR.
int32_t ColorRefOf(uint32_t argb) {
  return static_cast<int32_t>(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
}

bool IsPattern(const MUZ::ADP::ColorSpacePtr& space) {
  return space && space->type == MUZ::ADP::ColorSpace::Pattern;
}

} // namespace PdfDrawPathsDetail

double Draw::PageLineWidth() const {
  const agg::trans_affine& m = state->ctm;
  const double det = std::fabs(m.sx * m.sy - m.shy * m.shx);
  const double w = state->lineWidth * std::sqrt(det);
  return std::isfinite(w) ? std::min(w, 1e7) : 0;
}

void Draw::CollectUserPathPoints(std::vector<PointD>& points, std::vector<PathPointType>& types) const {
  points.clear();
  types.clear();
  const unsigned n = path.total_vertices();
  for (unsigned i = 0; i < n; ++i) {
    double x = 0, y = 0;
    const unsigned cmd = path.vertex(i, &x, &y);
    if (agg::is_vertex(cmd)) {
      points.push_back({x, y});
      types.push_back(agg::is_move_to(cmd) ? WRT::Draw::MoveTo : WRT::Draw::LineTo);
    } else if (agg::is_end_poly(cmd) && agg::is_closed(cmd) && !types.empty() && types.back() != WRT::Draw::MoveTo) {
      types.back() = WRT::Draw::ClosePoint;
    }
  }
}

void Draw::CollectPathPoints(bool clipped, std::vector<PointD>& points, std::vector<PathPointType>& types) {
  points.clear();
  types.clear();
  agg::path_storage curve;
  DrawingSpacePath(curve);
  if (!clipped) {
    curve.rewind(0);
    double x = 0, y = 0;
    unsigned cmd;
    while (!agg::is_stop(cmd = curve.vertex(&x, &y))) {
      if (agg::is_vertex(cmd)) {
        points.push_back({x, y});
        types.push_back(agg::is_move_to(cmd) ? WRT::Draw::MoveTo : WRT::Draw::LineTo);
      } else if (agg::is_end_poly(cmd) && agg::is_closed(cmd) && !types.empty() && types.back() != WRT::Draw::MoveTo) {
        types.back() = WRT::Draw::ClosePoint;
      }
    }
    return;
  }
  // A fill: the path's area inside the clip, one closed polygon each.
  ClipperLib::Paths subject, result;
  MUZ::AGG::AppendPolygons(curve, subject, GraphicsState::kClipScale);
  if (state->clipPath && PdfDrawPathsDetail::VertexCount(subject) <= PdfDrawPathsDetail::kMaxClippedVertices) {
    ClipperLib::Clipper clipper;
    try {
      clipper.AddPaths(subject, ClipperLib::ptSubject, true);
      clipper.AddPaths(*state->clipPath, ClipperLib::ptClip, true);
      clipper.Execute(ClipperLib::ctIntersection, result,
                      clipNonZero ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd,
                      state->clipRule ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd);
    } catch (const ClipperLib::clipperException&) {
      return; // a path Clipper cannot take gives no points
    }
  } else {
    result.swap(subject);
  }
  const double scale = GraphicsState::kClipScale;
  for (const ClipperLib::Path& polygon : result)
    for (size_t i = 0; i < polygon.size(); ++i) {
      points.push_back({polygon[i].X / scale, polygon[i].Y / scale});
      types.push_back(i == 0 ? WRT::Draw::MoveTo : (i + 1 == polygon.size() ? WRT::Draw::ClosePoint : WRT::Draw::LineTo));
    }
}

const Draw::PathPoints& Draw::PaintedPoints(bool clipped) {
  PathPoints& form = clipped ? painted.clipped : painted.asBuilt;
  if (!form.made) {
    CollectPathPoints(clipped, form.points, form.types);
    form.made = true;
  }
  return form;
}

bool Draw::IsBorderOfUsedLine() {
  const std::vector<Tokenizer::UsedHLine>& used = tokenizer->usedHLines;
  if (used.empty())
    return false;
  std::vector<PointD> points;
  std::vector<PathPointType> types;
  CollectPathPoints(false, points, types);
  if (points.size() < 2 || points.size() > 4)
    return false;
  for (size_t i = 1; i < types.size(); ++i)
    if (types[i] == WRT::Draw::MoveTo)
      return false; // more than one sub-path
  auto matches = [&](const PointD& p) {
    for (const Tokenizer::UsedHLine& r : used) {
      if (r.id < 0)
        continue;
      for (const GraphicLine& l : tokenizer->extraHLines)
        if (l.zOrder == r.id && std::fabs(p.y - l.pos) <= 3 && p.x >= l.from - 3 && p.x <= l.to + 3)
          return true;
    }
    return false;
  };
  if (tokenizer->GetOptions().GetUseFilledRectBorders()) {
    for (const PointD& p : points)
      if (!matches(p))
        return false;
    return true;
  }
  PointD low = points[0], high = points[0];
  for (const PointD& p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  return matches(low) && matches(high);
}

bool Draw::FillAnswer() {
  const DrawParams& params = tokenizer->GetDrawParams();
  // A pattern fill drawn into the background is the renderer's alone.
  if (params.shadingTiling && PdfDrawPathsDetail::IsPattern(state->fillColorSpace))
    return true;
  if (!params.vectors || params.linesToRTF || PdfDrawPathsDetail::IsPattern(state->fillColorSpace))
    return false;
  for (const Tokenizer::UsedHLine& r : tokenizer->usedHLines)
    if (r.id == operatorNumber)
      return false;
  if (IsBorderOfUsedLine())
    return false;
  // The renderer paints the fill with the state's own alpha.
  const double alpha = state->fillAlpha > 0 ? std::min(state->fillAlpha, 1.0) : 0.0;
  state->fillColor = (state->fillColor & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha * 255.0) << 24);
  return true;
}

bool Draw::StrokeAnswer() {
  const DrawParams& params = tokenizer->GetDrawParams();
  if (!params.vectors || params.linesToRTF)
    return false;
  // A stroke that became an underline or strike-out (both ends unknown) is
  // text decoration now, not a picture.
  for (const Tokenizer::UsedHLine& r : tokenizer->usedHLines)
    if (r.id == operatorNumber)
      return !(r.a < 0 && r.b < 0);
  return !IsBorderOfUsedLine();
}

void Draw::SendPathToAddPath(uint32_t color, bool fill, bool opaqueFillOnly, bool countPoints,
                             bool extentPass) {
  // A stroke makes no opaque area.
  if (!fill && opaqueFillOnly)
    return;
  // Neither an opaque record nor the extent: the shape records, in the
  // colour given.
  if (!opaqueFillOnly && !extentPass) {
    if (fill)
      SendFillToShapes(color);
    else
      SendStrokeToShapes(color);
    return;
  }
  // A fill counts, for the opaque record and the extent alike, with its area
  // inside the clip; a stroke with its points as drawn.
  const PathPoints& collected = PaintedPoints(fill);
  std::vector<PointD> points = collected.points;
  std::vector<PathPointType> types = collected.types;
  if (fill && !opaqueFillOnly)
    for (size_t i = 0; i < types.size(); ++i)
      if (types[i] != WRT::Draw::MoveTo && (i + 1 == types.size() || types[i + 1] == WRT::Draw::MoveTo))
        types[i] = WRT::Draw::ClosePoint;
  // Repeated points closer than 0.1 (fills) or 0.2 (strokes) are left out.
  const double near = fill ? 0.1 : 0.2;
  size_t kept = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (kept > 0 && types[i] == WRT::Draw::LineTo && GetDistance(points[i], points[kept - 1]) < near)
      continue;
    points[kept] = points[i];
    types[kept] = types[i];
    ++kept;
  }
  points.resize(kept);
  types.resize(kept);
  // An opaque area is recorded from at most 20 points: a longer outline of an
  // even number of points keeps its sub-path starts and ends only (an odd one
  // stays as it is and is too long to record).
  if (opaqueFillOnly && kept > 20 && kept % 2 == 0) {
    size_t thinned = 0;
    for (size_t i = 0; i < kept; ++i) {
      if (i > 0 && types[i] == WRT::Draw::LineTo)
        continue;
      points[thinned] = points[i];
      types[thinned] = types[i];
      ++thinned;
    }
    points.resize(thinned);
    types.resize(thinned);
  }
  // A fill's box is that of its whole area inside the clip, thinned or not.
  HandToAddPath(points, types, boost::scoped_array<double>(), color, fill, opaqueFillOnly, countPoints,
                extentPass, fill ? &collected.points : nullptr);
}

void Draw::HandToAddPath(const std::vector<PointD>& points, const std::vector<PathPointType>& types,
                         const boost::scoped_array<double>& segmentWidths, uint32_t color, bool fill,
                         bool opaqueFillOnly, bool countPoints, bool extentPass,
                         const std::vector<PointD>* boxPoints) {
  const double width = PageLineWidth();
  int32_t minX = -999, minY = -999, maxX = -999, maxY = -999;
  for (const PointD& p : boxPoints ? *boxPoints : points) {
    maxX = std::max(maxX, TruncToInt32(p.x + 3 + width));
    maxY = std::max(maxY, TruncToInt32(p.y + 3 + width));
    const int32_t lowX = TruncToInt32(p.x - 3 - width), lowY = TruncToInt32(p.y - 3 - width);
    minX = minX == -999 ? lowX : std::min(minX, lowX);
    minY = minY == -999 ? lowY : std::min(minY, lowY);
  }
  // The clip as a vertex source: one closed polygon per Clipper path.
  AGG::path_storage clipStorage;
  if (state->clipPath)
    for (const ClipperLib::Path& polygon : *state->clipPath) {
      for (size_t i = 0; i < polygon.size(); ++i) {
        const double x = polygon[i].X / GraphicsState::kClipScale, y = polygon[i].Y / GraphicsState::kClipScale;
        if (i == 0)
          clipStorage.move_to(x, y);
        else
          clipStorage.line_to(x, y);
      }
      if (!polygon.empty())
        clipStorage.close_polygon();
    }
  ClipCurve clip(clipStorage);
  PointD lastPoint;
  // The shape records take the colour without its alpha.
  const Color rgb = color & 0xFFFFFFu;
  AddPath(points, types, segmentWidths, static_cast<int>(points.size()), lastPoint, clip, maxX, minY, minX, maxY,
          KOB::Points(width), rgb, operatorNumber, opaqueFillOnly, countPoints, countPathPoints, fill, extentPass);
}

void Draw::SendFillToShapes(uint32_t color) {
  // More records than this a page does not get: hostile content paints more.
  if (tokenizer->shapes->size() >= (1u << 20))
    return;
  const PathPoints& collected = PaintedPoints(true);
  std::vector<PointD> points = collected.points;
  std::vector<PathPointType> types = collected.types;
  // Points closer than 0.1 to the last one kept add nothing to a fill.
  size_t kept = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (kept > 0 && types[i] == WRT::Draw::LineTo && GetDistance(points[i], points[kept - 1]) < 0.1)
      continue;
    points[kept] = points[i];
    types[kept] = types[i];
    ++kept;
  }
  points.resize(kept);
  types.resize(kept);
  HandToAddPath(points, types, boost::scoped_array<double>(), color, true, false, false, false,
                &collected.points);
}

void Draw::SendStrokeToShapes(uint32_t color) {
  // The stroke's points in user space, as the path holds them, and on the
  // page: each segment's width is measured from both.
  std::vector<PointD> user;
  std::vector<PathPointType> types;
  CollectUserPathPoints(user, types);
  std::vector<PointD> points(user.size());
  for (size_t i = 0; i < user.size(); ++i) {
    double x = user[i].x, y = user[i].y;
    state->ctm.transform(&x, &y);
    PdfDrawPathsDetail::Clamp(x, y);
    points[i] = {x, y};
  }
  DropPointsAtUsedLines(points, types, *tokenizer, operatorNumber, &user);
  const size_t kept = points.size();
  if (user.size() != kept)
    return;
  // Each segment's own width, -1 where none was computed: a stretched page
  // makes strokes of one width thicker in one direction than in the other.
  boost::scoped_array<double> segmentWidths(new double[kept + 1]);
  std::fill(segmentWidths.get(), segmentWidths.get() + kept + 1, -1.0);
  auto width = [&](size_t from, size_t to) {
    return GetSegmentLineWidth(state->ctm, user[from].x, user[from].y, user[to].x, user[to].y, points[from],
                               points[to]);
  };
  size_t start = 0;
  for (size_t i = 0; i < kept; ++i) {
    if (types[i] == WRT::Draw::MoveTo) {
      start = i;
      continue;
    }
    if (i > 0)
      segmentWidths[i - 1] = width(i - 1, i);
    if (types[i] == WRT::Draw::ClosePoint && GetDistance(points[i], points[start]) > 0.01)
      segmentWidths[i] = width(i, start);
  }
  HandToAddPath(points, types, segmentWidths, color, false, false, false, false);
}

double Draw::GetSegmentLineWidth(const agg::trans_affine& m, double x0, double y0, double x1, double y1,
                                 const PointD& a, const PointD& b) const {
  // Single precision as the widths have always been measured; differences
  // past its range (hostile matrices) are pulled in first.
  auto single = [](double v) { return static_cast<float>(std::isfinite(v) ? std::max(-1e30, std::min(1e30, v)) : 0.0); };
  const float dx = single(x1 - x0), dy = single(y1 - y0);
  const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  if (!(len >= 1e-10))
    return -1;
  // The start moved by the line width at right angles to the segment, mapped.
  const double s = dy >= 0 ? 1 : -1;
  double px = x0 + std::fabs(dy) * state->lineWidth / len, py = y0 - s * dx * state->lineWidth / len;
  m.transform(&px, &py);
  // Its distance from the line through the mapped segment.
  const double ex = b.x - a.x, ey = b.y - a.y, el = std::sqrt(ex * ex + ey * ey);
  double w;
  if (el > 0) {
    const double t = ((px - a.x) * ex + (py - a.y) * ey) / (el * el);
    w = GetDistance({px, py}, {a.x + t * ex, a.y + t * ey});
  } else {
    w = GetDistance({px, py}, a);
  }
  if (!std::isfinite(w))
    return -1;
  return w > 2 ? w + 0.5 : w;
}

void Draw::DropPointsAtUsedLines(std::vector<PointD>& points, std::vector<PathPointType>& types,
                                 const Tokenizer& tokenizer, int operatorNumber, std::vector<PointD>* alongside) {
  std::vector<const Tokenizer::UsedHLine*> used;
  for (const Tokenizer::UsedHLine& r : tokenizer.usedHLines)
    if (r.id == operatorNumber && (r.a >= 0 || r.b >= 0))
      used.push_back(&r);
  const size_t count = std::min(points.size(), types.size());
  size_t kept = 0;
  bool restart = false;
  for (size_t i = 0; i < count; ++i) {
    const PointD p = points[i];
    bool nearUsed = false;
    for (const Tokenizer::UsedHLine* r : used)
      nearUsed = nearUsed || (r->a >= 0 && std::fabs(p.x - r->a) <= 2) || (r->b >= 0 && std::fabs(p.y - r->b) <= 2);
    if (nearUsed) {
      restart = true;
      continue;
    }
    PathPointType type = types[i];
    if (restart) {
      type = WRT::Draw::MoveTo;
      restart = false;
    }
    if (kept > 0 && type == WRT::Draw::LineTo && GetDistance(p, points[kept - 1]) < 0.2)
      continue;
    points[kept] = p;
    types[kept] = type;
    if (alongside && i < alongside->size())
      (*alongside)[kept] = (*alongside)[i];
    ++kept;
  }
  points.resize(kept);
  types.resize(kept);
  if (alongside)
    alongside->resize(std::min(alongside->size(), kept));
}


void Draw::GetClipCorners(PointD corners[4]) const {
  // Without a clip nothing cuts the lines; a clip's negative coordinates
  // count as the page's edge.
  double x1 = -1e7, y1 = -1e7, x2 = 1e7, y2 = 1e7;
  if (state->GetClipBox(x1, y1, x2, y2)) {
    x1 = std::max(x1, 0.0);
    y1 = std::max(y1, 0.0);
    x2 = std::max(x2, 0.0);
    y2 = std::max(y2, 0.0);
  }
  corners[0] = {x1, y2};
  corners[1] = {x2, y2};
  corners[2] = {x2, y1};
  corners[3] = {x1, y1};
}

const Draw::PathPoints* Draw::GraphicLinePoints(bool isFill) {
  if (tokenizer->IsComplete())
    return nullptr;
  const PathPoints& collected = PaintedPoints(isFill);
  if (collected.points.size() < 2 || collected.points.size() > 5000)
    return nullptr;
  return &collected;
}

void Draw::SendPathToAddVGHL(ColorRef color, bool isFill) {
  const PathPoints* collected = GraphicLinePoints(isFill);
  if (!collected)
    return;
  PointD corners[4];
  GetClipCorners(corners);
  AddVGHL(collected->points, collected->types, static_cast<int>(collected->points.size()), corners,
          KOB::Points(PageLineWidth()), color, operatorNumber, isFill);
}

void Draw::SendPathToAddVGVL(ColorRef color, bool isFill) {
  const PathPoints* collected = GraphicLinePoints(isFill);
  if (!collected)
    return;
  AddVGVL(collected->points, collected->types, static_cast<int>(collected->points.size()), KOB::Points(PageLineWidth()),
          color, operatorNumber, isFill);
}

bool Draw::AnalyseFill() {
  const DrawParams& params = tokenizer->GetDrawParams();
  const Options& options = tokenizer->GetOptions();
  const bool pattern = PdfDrawPathsDetail::IsPattern(state->fillColorSpace);
  if (params.shadingTiling && pattern)
    return true;
  // Only a fill that lets nothing through hides the text drawn before it:
  // under a translucent one (a dialog's dimmed veil over the whole page) the
  // text still shows, and stays.
  // Opaque areas and the extent are facts of where the page is covered, not
  // of its colours: they go as opaque black.
  if (options.GetUseZOrder() && state->fillAlpha >= 1)
    SendPathToAddPath(0xFF000000u, true, true, false, false);
  SendPathToAddPath(0xFF000000u, true, false, countPathPoints, true);
  if ((state->fillColor >> 24) <= 199)
    tokenizer->needsBackgroundImage = true;
  if (!pattern) {
    const ColorRef color = PdfDrawPathsDetail::ColorRefOf(state->fillColor);
    if (options.GetUseHorGraphicLines())
      SendPathToAddVGHL(color, true);
    if (options.GetUseVertGraphicLines())
      SendPathToAddVGVL(color, true);
  }
  // A fill that became an underline or the border of one, or a page drawn
  // without vectors, makes no shape: the text carries the line already.
  if (params.linesToRTF && params.vectors && !IsFillUsedAsText())
    SendPathToAddPath(state->fillColor, true, false, false, false);
  return FillAnswer();
}

bool Draw::AnalyseStroke() {
  const DrawParams& params = tokenizer->GetDrawParams();
  const Options& options = tokenizer->GetOptions();
  const ColorRef color = PdfDrawPathsDetail::ColorRefOf(state->strokeColor);
  if (options.GetUseHorGraphicLines())
    SendPathToAddVGHL(color, false);
  if (options.GetUseVertGraphicLines())
    SendPathToAddVGVL(color, false);
  const bool answer = StrokeAnswer();
  if (params.linesToRTF && params.vectors && !IsStrokeUsedAsText())
    SendPathToAddPath(state->strokeColor, false, false, false, false);
  SendPathToAddPath(state->strokeColor, false, false, false, true);
  return answer;
}

bool Draw::StrokePath() {
  path.end_poly(agg::path_flags_none); // an open last sub-path ends here
  return paintedFacts ? AnalyseStroke() : StrokeAnswer();
}

bool Draw::FillPath() {
  path.end_poly(agg::path_flags_none);
  return paintedFacts ? AnalyseFill() : FillAnswer();
}

bool Draw::FillAndStrokePath() {
  // Fills first, as a fill that also strokes erases no line of its own outline.
  bool answer = FillPath();
  answer = StrokePath() || answer;
  return answer;
}

bool Draw::IsFillUsedAsText() {
  for (const Tokenizer::UsedHLine& r : tokenizer->usedHLines)
    if (r.id == operatorNumber)
      return true;
  return IsBorderOfUsedLine();
}

bool Draw::IsStrokeUsedAsText() {
  for (const Tokenizer::UsedHLine& r : tokenizer->usedHLines)
    if (r.id == operatorNumber)
      return r.a < 0 && r.b < 0;
  return IsBorderOfUsedLine();
}

void Draw::AddPathAsVGPicture(int32_t strokeColor, int32_t fillColor) {
  // The picture shows the path's area inside the clip.
  agg::path_storage curve;
  DrawingSpacePath(curve);
  ClipperLib::Paths subject, result;
  MUZ::AGG::AppendPolygons(curve, subject, GraphicsState::kClipScale);
  // A path this long is kept as drawn.
  if (PdfDrawPathsDetail::VertexCount(subject) > PdfDrawPathsDetail::kMaxClippedVertices) {
    result.swap(subject);
  } else {
    try {
      ClipperLib::Clipper clipper;
      clipper.AddPaths(subject, ClipperLib::ptSubject, true);
      if (state->clipPath) {
        clipper.AddPaths(*state->clipPath, ClipperLib::ptClip, true);
        clipper.Execute(ClipperLib::ctIntersection, result, ClipperLib::pftNonZero,
                        state->clipRule ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd);
      } else {
        clipper.Execute(ClipperLib::ctUnion, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      }
    } catch (const ClipperLib::clipperException&) {
      return; // a path Clipper cannot take makes no picture
    }
  }
  const double scale = GraphicsState::kClipScale;
  ClipperLib::cInt bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
  if (!GraphicsState::PathsBox(result, bx1, by1, bx2, by2) || !(bx2 > bx1) || !(by2 > by1))
    return;
  const double x1 = bx1 / scale, y1 = by1 / scale, x2 = bx2 / scale, y2 = by2 / scale;
  agg::path_storage polygons;
  for (const ClipperLib::Path& polygon : result) {
    if (polygon.empty())
      continue;
    polygons.move_to(polygon[0].X / scale, polygon[0].Y / scale);
    for (size_t i = 1; i < polygon.size(); ++i)
      polygons.line_to(polygon[i].X / scale, polygon[i].Y / scale);
    polygons.end_poly(agg::path_flags_close);
  }
  tokenizer->AddVGPictureToken(
      new VGPictureToken(RectAlt(x1, y1, x2, y2), operatorNumber, polygons, strokeColor, fillColor));
}

bool Draw::Paint(bool close, bool fill, bool stroke, bool nonZero) {
  if (close)
    path.close_polygon();
  if (fill)
    clipNonZero = nonZero ? 1 : 0;
  bool answer = true;
  // A drawing that asks for vector pictures gets the painted area as a
  // picture in place of the path's facts; a path that also sets a clip, or a
  // page whose tokens are final, is analysed as ever.
  const bool asPicture = tokenizer->GetDrawParams().vectorPictures && !tokenizer->IsComplete() && !clipPending;
  if (asPicture) {
    answer = false;
    if ((fill || stroke) && path.total_vertices() > 0 && !markedContent.doNotConvert) {
      // The token keeps the colours as 0xRRGGBB, without the drawing's alpha
      // byte; 0xFFFFFF stands for no stroke or no fill.
      const int32_t strokeColor = stroke ? static_cast<int32_t>(state->strokeColor & 0xFFFFFFu) : 0xFFFFFF;
      const int32_t fillColor = fill ? static_cast<int32_t>(state->fillColor & 0xFFFFFFu) : 0xFFFFFF;
      AddPathAsVGPicture(strokeColor, fillColor);
    }
  } else if (fill || stroke) {
    // The page's facts (opaque fills hiding earlier text, the vector extent,
    // background areas, ruling lines, shapes) while the page is tokenised,
    // from a path with at least one point.
    painted = PaintedPath();
    bool any = false;
    if (!markedContent.doNotConvert && !tokenizer->IsComplete()) {
      double x = 0, y = 0;
      for (unsigned i = 0; i < path.total_vertices() && !any; ++i)
        any = agg::is_vertex(path.vertex(i, &x, &y));
    }
    paintedFacts = any;
    const bool result = fill && stroke ? FillAndStrokePath() : (fill ? FillPath() : StrokePath());
    paintedFacts = false;
    painted = PaintedPath();
    answer = !markedContent.doNotConvert && result;
  }
  ApplyPendingClip();
  path.remove_all();
  return answer;
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
