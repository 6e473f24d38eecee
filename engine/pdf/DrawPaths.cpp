// The PDF page drawer's paths: construction in drawing space, painting into
// the page's vector facts and vector pictures, and clipping.
#include "engine/Raise.h"
#include "engine/options/Options.h"
#include "engine/pdf/Draw.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/tokens/VGPictureToken.h"
#include "pdf/dal/rendering/ConvClipper.h"

#include <agg_conv_curve.h>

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

} // namespace PdfDrawPathsDetail

void Draw::MoveTo(double x, double y) {
  if (m_path.total_vertices() >= PdfDrawPathsDetail::kMaxPathVertices)
    return;
  m_state->ctm.transform(&x, &y);
  PdfDrawPathsDetail::Clamp(x, y);
  m_path.move_to(x, y);
}

void Draw::LineTo(double x, double y) {
  if (m_path.total_vertices() >= PdfDrawPathsDetail::kMaxPathVertices)
    return;
  m_state->ctm.transform(&x, &y);
  PdfDrawPathsDetail::Clamp(x, y);
  if (m_path.total_vertices() == 0)
    m_path.move_to(x, y);
  else
    m_path.line_to(x, y);
}

void Draw::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (m_path.total_vertices() >= PdfDrawPathsDetail::kMaxPathVertices)
    return;
  const agg::trans_affine& m = m_state->ctm;
  m.transform(&x1, &y1);
  m.transform(&x2, &y2);
  m.transform(&x3, &y3);
  PdfDrawPathsDetail::Clamp(x1, y1);
  PdfDrawPathsDetail::Clamp(x2, y2);
  PdfDrawPathsDetail::Clamp(x3, y3);
  if (m_path.total_vertices() == 0)
    m_path.move_to(x1, y1);
  m_path.curve4(x1, y1, x2, y2, x3, y3);
}

void Draw::Rectangle(double x, double y, double w, double h) {
  MoveTo(x, y);
  LineTo(x + w, y);
  LineTo(x + w, y + h);
  LineTo(x, y + h);
  m_path.close_polygon();
}

void Draw::ApplyPendingClip() {
  if (!m_clipPending)
    return;
  m_clipPending = false;
  agg::conv_curve<agg::path_storage> curve(m_path);
  ClipperLib::Paths subject;
  MUZ::AGG::AppendPolygons(curve, subject, GraphicsState::kClipScale);
  ClipperLib::Paths result;
  if (m_state->clip) {
    ClipperLib::Clipper clipper;
    try {
      clipper.AddPaths(*m_state->clip, ClipperLib::ptSubject, true);
      clipper.AddPaths(subject, ClipperLib::ptClip, true);
      clipper.Execute(ClipperLib::ctIntersection, result,
                      m_state->clipRule ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd,
                      m_clipNonZero ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd);
    } catch (const ClipperLib::clipperException&) {
      return; // a path Clipper cannot take leaves the clip as it was
    }
  } else {
    result = subject;
  }
  // The intersection's polygons do not overlap: either rule reads them alike.
  m_state->clip = std::make_shared<const ClipperLib::Paths>(std::move(result));
  m_state->clipRule = 1;
}

void Draw::EndPath() { m_path.remove_all(); }

namespace PdfDrawPathsDetail {

// Touching or overlapping lines at about the same place become one; short
// lines join only closer ones.
void AddLine(std::vector<GraphicLine>& lines, GraphicLine line) {
  const double length = line.to - line.from;
  const double tolerance = length < 7 ? 1.5 : (length < 20 ? 2.25 : 3.0);
  for (GraphicLine& known : lines)
    if (std::fabs(known.pos - line.pos) <= tolerance && line.from <= known.to + tolerance &&
        known.from <= line.to + tolerance) {
      known.from = std::min(known.from, line.from);
      known.to = std::max(known.to, line.to);
      known.zOrder = std::max(known.zOrder, line.zOrder);
      return;
    }
  lines.push_back(line);
}

// 0xAARRGGBB to 0x00BBGGRR.
int32_t ColorRefOf(uint32_t argb) {
  return static_cast<int32_t>(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
}

// Lines and rectangles a page holds at most: hostile content draws more.
constexpr size_t kMaxLines = 100000;

} // namespace PdfDrawPathsDetail

void Draw::AddGraphicLines(const std::vector<double>& xs, const std::vector<double>& ys,
                           const std::vector<size_t>& starts, bool fill, uint32_t color) {
  using namespace PdfDrawPathsDetail;
  const size_t count = xs.size();
  if (count < 2 || count > 5000 || tokenizer->hLines.size() + tokenizer->vLines.size() >= kMaxLines ||
      tokenizer->rects.size() >= kMaxLines)
    return;
  // A thick two-point stroke is a bar, not a ruling line.
  if (!fill && count == 2 && m_state->lineWidth > 4.5)
    return;
  GraphicLine base;
  base.zOrder = m_operatorNumber;
  base.color = ColorRefOf(color);
  for (size_t s = 0; s < starts.size(); ++s) {
    const size_t first = starts[s], end = s + 1 < starts.size() ? starts[s + 1] : count;
    if (end <= first)
      continue;
    double x1 = xs[first], x2 = x1, y1 = ys[first], y2 = y1;
    for (size_t i = first; i < end; ++i) {
      x1 = std::min(x1, xs[i]);
      x2 = std::max(x2, xs[i]);
      y1 = std::min(y1, ys[i]);
      y2 = std::max(y2, ys[i]);
    }
    const double w = x2 - x1, h = y2 - y1;
    if (fill) {
      // A thin filled box is a rule; a larger one a filled rectangle.
      GraphicLine line = base;
      if (h <= 3 && w > 5) {
        line.from = x1;
        line.to = x2;
        line.pos = (y1 + y2) / 2;
        AddLine(tokenizer->hLines, line);
      } else if (w <= 3 && h > 5) {
        line.from = y1;
        line.to = y2;
        line.pos = (x1 + x2) / 2;
        AddLine(tokenizer->vLines, line);
      } else if (w >= 5 && h >= 5 && end - first >= 4 && end - first <= 6 &&
                 tokenizer->GetOptions().GetUseFilledRects()) {
        FilledRect r;
        r.x = static_cast<int32_t>(x1);
        r.y = static_cast<int32_t>(y1);
        r.width = static_cast<int32_t>(w);
        r.height = static_cast<int32_t>(h);
        r.zOrder = m_operatorNumber;
        r.color = base.color;
        tokenizer->rects.push_back(r);
      }
      continue;
    }
    // Strokes: each straight piece that runs along an axis.
    for (size_t i = first + 1; i < end; ++i) {
      const double ax = xs[i - 1], ay = ys[i - 1], bx = xs[i], by = ys[i];
      GraphicLine line = base;
      if (std::fabs(ay - by) <= 0.5 && std::fabs(ax - bx) > 5) {
        line.from = std::min(ax, bx);
        line.to = std::max(ax, bx);
        line.pos = (ay + by) / 2;
        AddLine(tokenizer->hLines, line);
      } else if (std::fabs(ax - bx) <= 0.5 && std::fabs(ay - by) > 5) {
        line.from = std::min(ay, by);
        line.to = std::max(ay, by);
        line.pos = (ax + bx) / 2;
        AddLine(tokenizer->vLines, line);
      }
    }
  }
}

bool Draw::Paint(bool close, bool fill, bool stroke, bool nonZero) {
  if (close)
    m_path.close_polygon();
  if (fill)
    m_clipNonZero = nonZero ? 1 : 0;
  const bool painting = fill || stroke;
  bool answer = true;
  if (painting && m_path.total_vertices() > 0) {
    const unsigned vertices = m_path.total_vertices();
    if (m_countPathPoints)
      tokenizer->pathPointCount += vertices;
    if (m_markedContent.doNotConvert) {
      answer = false;
    } else if (!tokenizer->IsComplete()) {
      // The page's vector extent in whole units.
      agg::conv_curve<agg::path_storage> curve(m_path);
      curve.rewind(0);
      double x = 0, y = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      bool any = false;
      std::vector<VGPictureToken::Vertex> points;
      std::vector<double> xs, ys;
      std::vector<size_t> starts;
      const bool pictures = tokenizer->GetDrawParams().vectorPictures;
      unsigned cmd;
      while (!agg::is_stop(cmd = curve.vertex(&x, &y))) {
        if (pictures) {
          VGPictureToken::Vertex v;
          v.x = x;
          v.y = y;
          v.command = cmd;
          points.push_back(v);
        }
        // A closed sub-path strokes its closing piece too: it comes back to its start.
        if (agg::is_end_poly(cmd) && agg::is_closed(cmd) && !starts.empty() && xs.size() > starts.back() + 1) {
          xs.push_back(xs[starts.back()]);
          ys.push_back(ys[starts.back()]);
        }
        if (!agg::is_vertex(cmd))
          continue;
        if (agg::is_move_to(cmd))
          starts.push_back(xs.size());
        xs.push_back(x);
        ys.push_back(y);
        if (!any) {
          x1 = x2 = x;
          y1 = y2 = y;
          any = true;
        }
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
        y1 = std::min(y1, y);
        y2 = std::max(y2, y);
      }
      if (any && tokenizer->GetDrawParams().vectors) {
        const int32_t ix1 = static_cast<int32_t>(std::max(0.0, x1)), iy1 = static_cast<int32_t>(std::max(0.0, y1));
        const int32_t ix2 = static_cast<int32_t>(std::max(0.0, x2 + 0.9)),
                      iy2 = static_cast<int32_t>(std::max(0.0, y2 + 0.9));
        if (tokenizer->vectorMinX < 0 || ix1 < tokenizer->vectorMinX)
          tokenizer->vectorMinX = ix1;
        if (tokenizer->vectorMinY < 0 || iy1 < tokenizer->vectorMinY)
          tokenizer->vectorMinY = iy1;
        tokenizer->vectorMaxX = std::max(tokenizer->vectorMaxX, ix2);
        tokenizer->vectorMaxY = std::max(tokenizer->vectorMaxY, iy2);
        if (secondPass.splitBackground)
          AddBackgroundArea(ix1, iy1, ix2, iy2, m_operatorNumber, true);
      }
      if (any && tokenizer->GetDrawParams().vectors)
        AddGraphicLines(xs, ys, starts, fill, fill ? m_state->fillColor : m_state->strokeColor);
      if (any && tokenizer->GetDrawParams().linesToRTF) {
        if (fill)
          OutputShapes(xs, ys, starts, true, m_state->fillColor);
        if (stroke && tokenizer->GetDrawParams().vectors)
          OutputShapes(xs, ys, starts, false, m_state->strokeColor);
      }
      if (any && pictures)
        tokenizer->AddVGPictureToken(new VGPictureToken(RectAlt(x1, y1, x2, y2), m_operatorNumber, std::move(points),
                                                        m_state->strokeColor, fill ? m_state->fillColor : 0));
    }
  }
  ApplyPendingClip();
  m_path.remove_all();
  return answer;
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
