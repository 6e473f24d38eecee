// Shape records of painted paths for the document writers: stroked pieces as
// line records, cut at the clip path.
#include "engine/options/Options.h"
#include "engine/pdf/Draw.h"
#include "engine/tokens/Tokenizer.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

void Tokenizer::ClearShapes() {
  shapes->clear();
  shapesBegin = shapes->end();
  shapesTop = -1;
}

void Tokenizer::PushShape(const Shape& shape) {
  shapes->push_front(shape);
  if (shapes->size() == 1)
    shapesBegin = shapes->begin();
  const int32_t top = shape.kind == Shape::line ? std::min(shape.y1, shape.y2) : shape.y1;
  if (shape.kind != Shape::vertex && shape.kind != Shape::lastVertex && (shapesTop == -1 || top < shapesTop))
    shapesTop = top;
}

namespace PDF {

namespace DrawShapesDetail {

// Page units to twips, halves away from zero, within int range.
int32_t Twips(double v) {
  const double t = std::round(std::max(-1e8, std::min(1e8, v)) * 20);
  return static_cast<int32_t>(t);
}

// 0xAARRGGBB to 0x00BBGGRR.
int32_t ColorRefOf(uint32_t argb) {
  return static_cast<int32_t>(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
}

// More records than this a page does not get: hostile content paints more.
constexpr size_t kMaxShapes = 1u << 20;

} // namespace DrawShapesDetail

void Draw::AddShape(std::vector<double>& xs, std::vector<double>& ys, int32_t zOrder, uint32_t color, bool closed,
                    double width) {
  namespace D = DrawShapesDetail;
  size_t count = std::min(xs.size(), ys.size());
  if (count == 0)
    return;
  std::vector<int32_t> px(count), py(count);
  for (size_t i = 0; i < count; ++i) {
    px[i] = D::Twips(xs[i]);
    py[i] = D::Twips(ys[i]);
  }
  int32_t minX = *std::min_element(px.begin(), px.end()), maxX = *std::max_element(px.begin(), px.end());
  int32_t minY = *std::min_element(py.begin(), py.end()), maxY = *std::max_element(py.begin(), py.end());
  // Hairline shapes get a visible thickness.
  if (!tokenizer->GetDrawParams().plainTokens && count >= 4) {
    const int64_t h = static_cast<int64_t>(maxY) - minY, w = static_cast<int64_t>(maxX) - minX;
    if (h >= 0 && h <= 19 && w > 20) {
      maxY = minY + 20;
      px = {minX, maxX, maxX, minX};
      py = {maxY, maxY, minY, minY};
      count = 4;
    } else if (w >= 0 && w <= 17 && h > 20) {
      maxX = minX + 20;
      px = {minX, maxX, maxX, minX};
      py = {maxY, maxY, minY, minY};
      count = 4;
    }
  }
  const int32_t colour = D::ColorRefOf(color);
  Shape header;
  header.x1 = minX;
  header.x2 = maxX;
  header.y1 = minY;
  header.y2 = maxY;
  header.width = width;
  header.kind = Shape::polygon;
  header.colorOrCount = static_cast<int32_t>(count + (closed ? 1 : 0));
  header.zOrder = zOrder;
  tokenizer->PushShape(header);
  auto vertex = [&](size_t i, int32_t kind) {
    Shape v;
    v.x1 = px[i];
    v.y1 = py[i];
    v.width = width;
    v.kind = kind;
    v.colorOrCount = colour;
    v.zOrder = zOrder;
    tokenizer->PushShape(v);
  };
  for (size_t i = 0; i < count; ++i) {
    if (i + 1 < count || count == 1) {
      vertex(i, i + 1 == count ? Shape::lastVertex : Shape::vertex);
      continue;
    }
    if (closed) {
      vertex(i, Shape::vertex);
      vertex(0, Shape::lastVertex);
    } else {
      vertex(i, Shape::lastVertex);
    }
  }
  // Twips back into the caller's points, as they were converted in place.
  for (size_t i = 0; i < count && i < xs.size(); ++i) {
    xs[i] = px[i];
    ys[i] = py[i];
  }
}

void Draw::OutputShapes(const std::vector<double>& xs, const std::vector<double>& ys,
                        const std::vector<size_t>& starts, uint32_t color) {
  namespace D = DrawShapesDetail;
  const size_t count = std::min(xs.size(), ys.size());
  if (count == 0 || tokenizer->shapes->size() >= D::kMaxShapes)
    return;
  double cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  const bool haveClip = m_state->clip && m_state->GetClipBox(cx1, cy1, cx2, cy2);
  // The clip counts as large when its integer right and bottom edges pass 20.
  const bool cut = tokenizer->GetOptions().GetUseClippingPath() && haveClip && std::floor(cx2) > 20 &&
                   std::floor(cy2) > 20;
  const int32_t colour = D::ColorRefOf(color);
  auto write = [&](double ax, double ay, double bx, double by) {
    Shape line;
    line.x1 = D::Twips(ax);
    line.x2 = D::Twips(bx);
    line.y1 = D::Twips(ay);
    line.y2 = D::Twips(by);
    line.width = m_state->lineWidth;
    line.kind = Shape::line;
    line.colorOrCount = colour;
    line.zOrder = m_operatorNumber;
    tokenizer->PushShape(line);
  };
  const double scale = GraphicsState::kClipScale;
  auto toClip = [scale](double v) {
    return static_cast<ClipperLib::cInt>(std::llround(std::max(-1e12, std::min(1e12, v * scale))));
  };
  for (size_t s = 0; s < starts.size(); ++s) {
    const size_t first = starts[s], end = s + 1 < starts.size() ? starts[s + 1] : count;
    for (size_t i = first + 1; i < end; ++i) {
      const double ax = xs[i - 1], ay = ys[i - 1], bx = xs[i], by = ys[i];
      if (!cut) {
        write(ax, ay, bx, by);
        continue;
      }
      // The parts of the segment inside the clip, through the clip's own polygons.
      ClipperLib::Clipper clipper;
      ClipperLib::PolyTree tree;
      try {
        ClipperLib::Path segment{{toClip(ax), toClip(ay)}, {toClip(bx), toClip(by)}};
        clipper.AddPath(segment, ClipperLib::ptSubject, false);
        clipper.AddPaths(*m_state->clip, ClipperLib::ptClip, true);
        clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      } catch (const ClipperLib::clipperException&) {
        continue; // a path Clipper cannot take writes nothing
      }
      ClipperLib::Paths pieces;
      ClipperLib::OpenPathsFromPolyTree(tree, pieces);
      for (const ClipperLib::Path& piece : pieces)
        for (size_t k = 1; k < piece.size(); ++k)
          write(piece[k - 1].X / scale, piece[k - 1].Y / scale, piece[k].X / scale, piece[k].Y / scale);
    }
  }
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
