#include "pdf/dal/annotations/StrikeOut.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace StrikeOutDetail {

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

} // namespace StrikeOutDetail


StrikeOut::StrikeOut(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : TextMarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(11);
}

StrikeOut::StrikeOut(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                     const std::vector<PointUS>& quadPoints, const std::vector<std::pair<double, double>>& pairs,
                     const std::wstring& name)
    : TextMarkupAnnotation(std::move(core), std::move(annotation), std::move(page), 11, quadPoints, 0.8, name) {
  if (!pairs.empty() && pairs.size() != quadPoints.size() / 4)
    MUZ_THROW(ERR_WRONG_PARAM, pairs.size(), quadPoints.size() / 4);
  const ColorRGB black(0, 0, 0);
  m_pairs = pairs;
  m_annotation->AP.New();
  m_annotation->AP->N_Form = CreateAppStm(quadPoints, black, GetOpacity());
  m_pairs.clear();
}

std::string StrikeOut::AppearanceContent(const std::vector<PointUS>& relative, const ColorRGB& color) const {
  using StrikeOutDetail::Num;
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
    const PointUS &p0 = relative[i], &p1 = relative[i + 1], &p2 = relative[i + 2], &p3 = relative[i + 3];
    double t = 0.5;
    const size_t q = i / 4;
    if (q < m_pairs.size() && m_pairs[q].first != m_pairs[q].second && std::hypot(p3.x - p0.x, p3.y - p0.y) > 0 &&
        std::isfinite(m_pairs[q].second))
      t = m_pairs[q].second / 2;
    out += Num(p0.x + t * (p3.x - p0.x)) + " " + Num(p0.y + t * (p3.y - p0.y)) + " m\n";
    out += Num(p1.x + t * (p2.x - p1.x)) + " " + Num(p1.y + t * (p2.y - p1.y)) + " l\n";
  }
  return out + "S\n";
}

bool StrikeOut::BuildMissingAppearance(ADP::Content::Operators& ops, RectAltUS& clip, Appearance,
                                       const RectAltUS&) const {
  Check();
  const ColorRGB color = GetColor();
  if (color.unset)
    return false;
  clip = GetRect();
  AnnotationGeometry::AppendStrokeColour(ops, color);
  const std::vector<PointUS> quads = GetQuadPoints();
  for (size_t i = 0; i + 3 < quads.size(); i += 4) {
    const PointUS &p0 = quads[i], &p1 = quads[i + 1], &p2 = quads[i + 2], &p3 = quads[i + 3];
    ops.push_back(new ADP::Content::Operator_m((p0.x + p3.x) / 2, (p0.y + p3.y) / 2));
    ops.push_back(new ADP::Content::Operator_l((p1.x + p2.x) / 2, (p1.y + p2.y) / 2));
  }
  ops.push_back(new ADP::Content::Operator_S());
  return true;
}

bool StrikeOut::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                              const KOB::RightAnglesDegs& rotation) const {
  return RenderBuiltLook(renderer, appearance, area, rotation);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
