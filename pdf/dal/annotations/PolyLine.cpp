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
#include "pdf/dal/annotations/VertexOutlineKeys.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

using namespace AnnotationGeometry;

PolyLine::PolyLine(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(7);
}

PolyLine::PolyLine(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
                 const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       ADP::Dictionary_Annotation::Subtype::PolyLine, rect, 1.0, name) {}

std::vector<PolyLine::PointUS> PolyLine::GetPoints() const { return VertexOutlineKeys::GetPoints(*this, 7); }

void PolyLine::SetPoints(const std::vector<PointUS>& points) {
  VertexOutlineKeys::SetPoints(*this, 7, points, [this] { Modify(); });
}

Annotation::ColorRGB PolyLine::GetInteriorColor() const { return VertexOutlineKeys::GetInteriorColor(*this, 7); }

void PolyLine::SetInteriorColor(const ColorRGB& color) {
  VertexOutlineKeys::SetInteriorColor(*this, 7, color, [this] { Modify(); });
}

enum ADP::Dictionary_BorderEffect::S PolyLine::GetBorderEffect() const {
  return VertexOutlineKeys::GetBorderEffect(*this, 7);
}

void PolyLine::SetBorderEffect(enum ADP::Dictionary_BorderEffect::S style) {
  VertexOutlineKeys::SetBorderEffect(*this, 7, style, [this] { Modify(); });
}

double PolyLine::GetBorderEffectIntensity() const { return VertexOutlineKeys::GetBorderEffectIntensity(*this, 7); }

void PolyLine::SetBorderEffectIntensity(double intensity) {
  VertexOutlineKeys::SetBorderEffectIntensity(*this, 7, intensity, [this] { Modify(); });
}

void PolyLine::GetLineEnding(LineEndingStyle& start, LineEndingStyle& end) const {
  VertexOutlineKeys::GetLineEnding(*this, 7, start, end);
}

void PolyLine::SetLineEnding(LineEndingStyle start, LineEndingStyle end) {
  VertexOutlineKeys::SetLineEnding(*this, 7, start, end, [this] { Modify(); });
}

RectAltUS PolyLine::GetRect() const {
  CheckKind(*this, 7);
  return Grow(Annotation::GetRect(), VertexOutlineKeys::OuterMargin(*this, 7));
}

void PolyLine::SetRect(const RectAltUS& rect) {
  VertexOutlineKeys::SetRect(*this, 7, rect, [this] { Modify(); });
}

void PolyLine::SetIntent(const std::string& intent) {
  CheckKind(*this, 7);
  if (!intent.empty() && intent != "PolyLineDimension")
    MUZ_THROW(ERR_WRONG_PARAM, std::wstring(intent.begin(), intent.end()));
  MarkupAnnotation::SetIntent(intent);
}

bool PolyLine::BuildLook(ADP::Content::Operators& ops, RectAltUS& clip, Appearance, const RectAltUS&) const {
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
  // Never filled; without a colour stroked in the initial stroke colour.
  ops.push_back(new ADP::Content::Operator_S());
  const double we = w > 0 ? w : 1;
  const size_t n = points.size();
  LineEndingStyle start, end;
  GetLineEnding(start, end);
  Line::CreateLEOps(PointC(points[1].x, points[1].y), PointC(points[0].x, points[0].y), start,
                    stroke, fill, we, ops);
  Line::CreateLEOps(PointC(points[n - 2].x, points[n - 2].y), PointC(points[n - 1].x, points[n - 1].y),
                    end, stroke, fill, we, ops);
  return true;
}

bool PolyLine::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                             const KOB::RightAnglesDegs& rotation) const {
  Check();
  ADP::Content::Operators operators;
  RectAltUS clip;
  if (!BuildLook(operators, clip, appearance, area))
    return false;
  renderer.Render(m_core, GetRect(), rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
