#include "pdf/dal/annotations/PolyLine.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_b.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/adp/content/Operator_s.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/rendering/Renderer.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

using namespace AnnotationGeometry;

PolyLine::PolyLine(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : PolygonPolyLineAnnotation(std::move(annotation), std::move(page), std::move(core), 7) {}

PolyLine::PolyLine(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
                 const std::wstring& name)
    : PolygonPolyLineAnnotation(std::move(core), std::move(annotation), std::move(page), 7, rect, name) {}

void PolyLine::SetIntent(const std::string& intent) {
  CheckKind(*this, 7);
  if (!intent.empty() && intent != "PolyLineDimension")
    MUZ_THROW(ERR_WRONG_PARAM, std::wstring(intent.begin(), intent.end()));
  MarkupAnnotation::SetIntent(intent);
}

bool PolyLine::BuildLook(ADP::Content::Operators& ops, RectAltUS& clip, Appearance, const RectAltUS&,
                         bool ownPicture) const {
  Check();
  const ColorRGB stroke = GetColor();
  const ColorRGB fill = GetInteriorColor();
  const double w = GetBorderLineWidth();
  const std::vector<PointUS> points = GetPoints();
  clip = GetRect();
  AppendStyle(ops, stroke, fill, w, GetBorderDashPattern());
  if (points.size() < 2)
    return true;
  ops.push_back(new ADP::Content::Operator_m(points[0].x, points[0].y));
  for (size_t i = 1; i < points.size(); ++i)
    ops.push_back(new ADP::Content::Operator_l(points[i].x, points[i].y));
  // Never filled; on a page not stroked without a colour either.
  ops.push_back(stroke.unset && !ownPicture ? static_cast<ADP::Content::Operator*>(new ADP::Content::Operator_n())
                                            : new ADP::Content::Operator_S());
  const double we = w > 0 ? w : 1;
  const size_t n = points.size();
  Line::CreateLEOps(PointC(points[1].x, points[1].y), PointC(points[0].x, points[0].y), Keys().LE[0],
                    stroke, fill, we, ops);
  Line::CreateLEOps(PointC(points[n - 2].x, points[n - 2].y), PointC(points[n - 1].x, points[n - 1].y),
                    Keys().LE[1], stroke, fill, we, ops);
  return true;
}

bool PolyLine::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                             const KOB::RightAnglesDegs& rotation) const {
  Check();
  ADP::Content::Operators operators;
  RectAltUS clip;
  if (!BuildLook(operators, clip, appearance, area, true))
    return false;
  renderer.Render(m_core, GetRect(), rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::Renderer::Options(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
