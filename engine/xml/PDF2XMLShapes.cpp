// The page's vector shapes in the layout XML document: each line or closed
// outline the tokenizer collected while the page was drawn, as a line, a
// rectangle (axis-aligned outlines and outlines too thin for anything else)
// or a polygon, in points.
#include "engine/xml/PDF2XML.h"

#include "engine/Raise.h"
#include "engine/tokens/Shape.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace PDF2XMLShapesDetail {

// Twentieths of a point to whole points, truncated toward zero.
int32_t Points(int32_t twentieths) { return static_cast<int32_t>(twentieths * 0.05); }

enum Kind { none, polygon, rectangle, line };

} // namespace PDF2XMLShapesDetail

bool PDF2XML::WriteShapesInfo(const std::shared_ptr<Tokenizer>& tokenizer) {
  namespace D = PDF2XMLShapesDetail;
  if (!tokenizer)
    WRT_THROW(notInitialized);
  std::ostream& out = GetOutputStream();
  bool written = false;
  std::vector<int32_t> xs, ys;
  int32_t announced = 0;
  bool open = false;
  double width = 0;
  auto write = [&](D::Kind kind) {
    out << "      <PDFShape>\n";
    if (kind == D::polygon) {
      out << "        <Type>Polygon</Type>\n";
      for (size_t i = 0; i < xs.size(); ++i)
        out << "        <Vertex>\n          <X>" << xs[i] << "</X>\n          <Y>" << ys[i]
            << "</Y>\n        </Vertex>\n";
    } else if (kind == D::rectangle) {
      out << "        <Type>Rectangle</Type>\n        <Left>" << xs[0] << "</Left>\n        <Top>" << ys[0]
          << "</Top>\n        <Right>" << static_cast<int64_t>(xs[0]) + xs[1] << "</Right>\n        <Bottom>"
          << static_cast<int64_t>(ys[0]) + ys[1] << "</Bottom>\n";
    } else if (kind == D::line) {
      char w[32];
      std::snprintf(w, sizeof w, "%.2f", std::isfinite(width) ? width : 0.0);
      out << "        <Type>Line</Type>\n        <Width>" << w << "</Width>\n        <StartX>" << xs[0]
          << "</StartX>\n        <StartY>" << ys[0] << "</StartY>\n        <EndX>" << xs[1] << "</EndX>\n        <EndY>"
          << ys[1] << "</EndY>\n";
    }
    out << "      </PDFShape>\n";
    written = true;
    open = false;
    xs.clear();
    ys.clear();
  };
  // Drawing order runs from the cursor's record, the page's first, toward
  // the list's front, which is the last one walked.
  for (Iterator<std::list<Shape>> it = tokenizer->ShapesCursor(); !it.IsEnd(); it = it.Next()) {
    const Shape& s = *it;
    switch (s.Kind) {
    case Shape::Line:
      xs = {std::max(0, D::Points(s.X1)), std::max(0, D::Points(s.X2))};
      ys = {std::max(0, D::Points(s.Y1)), std::max(0, D::Points(s.Y2))};
      width = s.Width;
      write(D::line);
      break;
    case Shape::Polygon:
      // A new outline drops one left unfinished.
      xs.clear();
      ys.clear();
      announced = static_cast<int32_t>(std::min<uint32_t>(s.Color, INT32_MAX));
      open = true;
      if (announced == 0)
        write(D::none);
      break;
    case Shape::Vertex:
    case Shape::LastVertex: {
      if (!open) {
        write(D::none);
        break;
      }
      // An outline holds at most its announced number of vertices.
      if (xs.size() < static_cast<size_t>(announced)) {
        xs.push_back(D::Points(s.X1));
        ys.push_back(D::Points(s.Y1));
      }
      if (s.Kind == Shape::Vertex)
        break;
      if (xs.size() != static_cast<size_t>(announced))
        WRT_THROW(inconsistency, static_cast<long long>(xs.size()), static_cast<long long>(announced));
      const int32_t n = static_cast<int32_t>(xs.size());
      int64_t left = xs[0], right = xs[0], top = ys[0], bottom = ys[0];
      for (int32_t i = 1; i < n; ++i) {
        left = std::min<int64_t>(left, xs[i]);
        right = std::max<int64_t>(right, xs[i]);
        top = std::min<int64_t>(top, ys[i]);
        bottom = std::max<int64_t>(bottom, ys[i]);
      }
      if (n == 1) {
        xs = {xs[0], 1};
        ys = {ys[0], 1};
        write(D::rectangle);
      } else if (n <= 3) {
        if (right - left <= 1 || bottom - top <= 1) {
          xs = {static_cast<int32_t>(left), static_cast<int32_t>(right - left + 1)};
          ys = {static_cast<int32_t>(top), static_cast<int32_t>(bottom - top + 1)};
          write(D::rectangle);
        } else {
          write(D::polygon);
        }
      } else if (IsRectangle(xs.data(), ys.data(), n)) {
        xs.resize(2);
        ys.resize(2);
        write(D::rectangle);
      } else {
        write(D::polygon);
      }
      break;
    }
    default: break;
    }
  }
  tokenizer->ClearShapes();
  return written;
}

} // namespace WRT
} // namespace Brevanteclor
