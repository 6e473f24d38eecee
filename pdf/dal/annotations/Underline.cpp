#include "pdf/dal/annotations/Underline.h"

#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"

#include <cmath>
#include <cstdio>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace UnderlineDetail {

std::string Num(double v) {
  char text[40];
  snprintf(text, sizeof text, "%.4f", std::fabs(v) < 1e-9 ? 0.0 : v);
  std::string s = text;
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.')
    s.pop_back();
  return s;
}

} // namespace UnderlineDetail

Underline::Underline(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : TextMarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(9);
}

Underline::Underline(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                     const std::vector<PointUS>& quadPoints, const std::vector<std::pair<double, double>>&,
                     const std::wstring& name)
    : TextMarkupAnnotation(std::move(core), std::move(annotation), std::move(page), 9, quadPoints, 0.8, name) {
  const ColorRGB blue(0, 0, 255);
  m_annotation->AP.New();
  m_annotation->AP->N_Form = CreateAppStm(quadPoints, blue, GetOpacity());
}

std::string Underline::AppearanceContent(const std::vector<PointUS>& relative, const ColorRGB& color) const {
  using UnderlineDetail::Num;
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
    const PointUS &p1 = relative[i], &p2 = relative[i + 1], &p3 = relative[i + 2], &p4 = relative[i + 3];
    // Half a line width above the bottom edge, along the quadrilateral's sides.
    const double side = std::hypot(p4.x - p1.x, p4.y - p1.y);
    const double t = side > 0 ? (bw / 2) / side : 0;
    out += Num(p1.x + t * (p4.x - p1.x)) + " " + Num(p1.y + t * (p4.y - p1.y)) + " m\n";
    out += Num(p2.x + t * (p3.x - p2.x)) + " " + Num(p2.y + t * (p3.y - p2.y)) + " l\n";
  }
  return out + "S\n";
}

bool Underline::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                              const KOB::RightAnglesDegs& rotation) const {
  return RenderBuiltLook(renderer, appearance, area, rotation);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
