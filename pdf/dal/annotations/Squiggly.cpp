#include "pdf/dal/annotations/Squiggly.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace SquigglyDetail {

std::string Num(double v) {
  if (std::fabs(v) < 1e-9)
    v = 0;
  char text[40];
  snprintf(text, sizeof text, "%.4f", v);
  std::string s = text;
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.')
    s.pop_back();
  return s == "-0" ? "0" : s;
}

const double MinimumStep = 0.25;
const size_t MaximumSteps = 10000;

} // namespace SquigglyDetail


Squiggly::Squiggly(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : TextMarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(10);
}

Squiggly::Squiggly(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                   const std::vector<PointUS>& quadPoints, const std::vector<std::pair<double, double>>&,
                   const std::wstring& name)
    : TextMarkupAnnotation(std::move(core), std::move(annotation), std::move(page), 10, quadPoints, 0.8, name) {
  const ColorRGB red(255, 0, 0);
  m_annotation->AP.New();
  m_annotation->AP->N_Form = CreateAppStm(quadPoints, red, GetOpacity());
}

std::vector<TextMarkupAnnotation::PointUS> Squiggly::ZigZag(const PointUS& p0, const PointUS& p1, const PointUS& p3,
                                                            double width) {
  std::vector<PointUS> points;
  const double ex = p1.x - p0.x, ey = p1.y - p0.y, rx = p3.x - p0.x, ry = p3.y - p0.y;
  const double length = std::hypot(ex, ey), height = std::hypot(rx, ry);
  if (!(length > 0) || !(height > 0) || !std::isfinite(length) || !std::isfinite(height))
    return points;
  double s = width == 0 || !std::isfinite(width) ? 1.0 : std::fabs(width);
  // Bounded work whatever the width read from a file.
  s = std::max(s, SquigglyDetail::MinimumStep);
  double period = 4 * s;
  if (length / period > static_cast<double>(SquigglyDetail::MaximumSteps))
    period = length / static_cast<double>(SquigglyDetail::MaximumSteps);
  const double ux = s * rx / height, uy = s * ry / height;
  const double ax = period * ex / length, ay = period * ey / length;
  points.emplace_back(p0.x + 2 * ux, p0.y + 2 * uy);
  for (size_t k = 0; k < SquigglyDetail::MaximumSteps; ++k) {
    const double kk = static_cast<double>(k);
    points.emplace_back(p0.x + (kk - 0.5) * ax + ux, p0.y + (kk - 0.5) * ay + uy);
    points.emplace_back(p0.x + kk * ax + 2 * ux, p0.y + kk * ay + 2 * uy);
    if (!(length > period * (kk + 1)))
      break;
  }
  return points;
}

std::string Squiggly::AppearanceContent(const std::vector<PointUS>& relative, const ColorRGB& color) const {
  using SquigglyDetail::Num;
  const double bw = GetBorderLineWidth();
  const LineDashPattern dash = GetBorderDashPattern();
  std::string out;
  if (!dash.dashes.empty()) {
    out += "[";
    for (size_t i = 0; i < dash.dashes.size(); ++i)
      out += (i ? " " : "") + Num(dash.dashes[i]);
    out += "] 0 d\n";
  }
  const std::vector<double> c = color.GetComponents();
  out += c.size() == 1 ? Num(c[0]) + " G\n" : Num(c[0]) + " " + Num(c[1]) + " " + Num(c[2]) + " RG\n";
  out += Num(bw) + " w\n";
  for (size_t i = 0; i + 3 < relative.size(); i += 4) {
    const std::vector<PointUS> zig = ZigZag(relative[i], relative[i + 1], relative[i + 3], bw);
    for (size_t k = 0; k < zig.size(); ++k)
      out += Num(zig[k].x) + " " + Num(zig[k].y) + (k == 0 ? " m\n" : " l\n");
  }
  return out + "S\n";
}

bool Squiggly::BuildMissingAppearance(ADP::Content::Operators& ops, RectAltUS& clip, Appearance,
                                      const RectAltUS&) const {
  Check();
  const ColorRGB color = GetColor();
  if (color.unset)
    return false;
  clip = GetRect();
  AnnotationGeometry::AppendStrokeColour(ops, color);
  const std::vector<PointUS> quads = GetQuadPoints();
  for (size_t i = 0; i + 3 < quads.size(); i += 4) {
    const std::vector<PointUS> zig = ZigZag(quads[i], quads[i + 1], quads[i + 3], 1.0);
    for (size_t k = 0; k < zig.size(); ++k) {
      if (k == 0)
        ops.push_back(new ADP::Content::Operator_m(zig[k].x, zig[k].y));
      else
        ops.push_back(new ADP::Content::Operator_l(zig[k].x, zig[k].y));
    }
  }
  ops.push_back(new ADP::Content::Operator_S());
  return true;
}

bool Squiggly::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                             const KOB::RightAnglesDegs& rotation) const {
  return RenderBuiltLook(renderer, appearance, area, rotation);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
