#include "pdf/dal/annotations/Link.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/dal/Action.h"
#include "pdf/dal/annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Link::Link(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(1);
}

Link::Link(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const std::vector<PointUS>& quadPoints,
           const Action& action, const std::wstring& name)
    : Annotation(std::move(core), std::move(annotation), std::move(page), 1,
                 (TextMarkupAnnotation::CheckQuadPoints(quadPoints), TextMarkupAnnotation::BoundingBox(quadPoints)),
                 name) {
  ADP::Dictionary_Annotation& a = *m_annotation;
  a.link.A = action.MakeADPObject();
  a.link.QuadPoints.clear();
  for (const PointUS& p : quadPoints) {
    a.link.QuadPoints.push_back(p.x);
    a.link.QuadPoints.push_back(p.y);
  }
  a.C.clear();
  a.Border.LineWidth = 0;
}

std::vector<Link::PointUS> Link::GetQuadPoints() const {
  Check();
  const RectAltUS r = GetRect();
  const std::vector<double>& q = m_annotation->link.QuadPoints;
  std::vector<PointUS> points;
  bool inside = !q.empty() && q.size() % 8 == 0;
  for (size_t i = 0; inside && i + 1 < q.size(); i += 2) {
    inside = q[i] >= r.x1 && q[i] <= r.x2 && q[i + 1] >= r.y1 && q[i + 1] <= r.y2;
    points.emplace_back(q[i], q[i + 1]);
  }
  if (!inside)
    points = {PointUS(r.x1, r.y1), PointUS(r.x2, r.y1), PointUS(r.x2, r.y2), PointUS(r.x1, r.y2)};
  return points;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
