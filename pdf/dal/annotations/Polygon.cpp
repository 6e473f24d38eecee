/*
 * Gives access to a closed vertex outline (subtype 6) and draws it. The key getters and setters
 * forward to VertexOutlineKeys, passing the subtype number, and setters also hand over Modify as a
 * callback. For drawing, RenderMissing calls BuildLook, which reads the same getters, turns their
 * values into content operators and leaves the result for the renderer. GetCloudPath goes the
 * other way: it parses the active appearance stream and never looks at the vertices. SetCloudPath
 * removes that appearance, so a later GetCloudPath has nothing of it to read.
 */
#include "pdf/dal/annotations/Polygon.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_b.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_h.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/adp/content/Operator_s.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/VertexOutlineKeys.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/io/ConstStringBuffer.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

using namespace AnnotationGeometry;

Polygon::Polygon(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(6);
}

Polygon::Polygon(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
                 const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       ADP::Dictionary_Annotation::Subtype::Polygon, rect, 1.0, name) {}

std::vector<Polygon::PointUS> Polygon::GetPoints() const { return VertexOutlineKeys::GetPoints(*this, 6); }

void Polygon::SetPoints(const std::vector<PointUS>& points) {
  // The helper works on the polygon from outside, so it gets Modify wrapped in a lambda that
  // captures this; the other setters below follow the same pattern.
  VertexOutlineKeys::SetPoints(*this, 6, points, [this] { Modify(); });
}

Annotation::ColorRGB Polygon::GetInteriorColor() const { return VertexOutlineKeys::GetInteriorColor(*this, 6); }

void Polygon::SetInteriorColor(const ColorRGB& color) {
  VertexOutlineKeys::SetInteriorColor(*this, 6, color, [this] { Modify(); });
}

enum ADP::Dictionary_BorderEffect::S Polygon::GetBorderEffect() const {
  return VertexOutlineKeys::GetBorderEffect(*this, 6);
}

void Polygon::SetBorderEffect(enum ADP::Dictionary_BorderEffect::S style) {
  VertexOutlineKeys::SetBorderEffect(*this, 6, style, [this] { Modify(); });
}

double Polygon::GetBorderEffectIntensity() const { return VertexOutlineKeys::GetBorderEffectIntensity(*this, 6); }

void Polygon::SetBorderEffectIntensity(double intensity) {
  VertexOutlineKeys::SetBorderEffectIntensity(*this, 6, intensity, [this] { Modify(); });
}

void Polygon::GetLineEnding(LineEndingStyle& start, LineEndingStyle& end) const {
  VertexOutlineKeys::GetLineEnding(*this, 6, start, end);
}

void Polygon::SetLineEnding(LineEndingStyle start, LineEndingStyle end) {
  VertexOutlineKeys::SetLineEnding(*this, 6, start, end, [this] { Modify(); });
}

RectAltUS Polygon::GetRect() const {
  CheckKind(*this, 6);
  // The stored rectangle excludes the room taken by line endings and the cloud effect, so the
  // margin is added on each read. Changing those keys therefore changes the result even when the
  // stored rectangle stays the same.
  return Grow(Annotation::GetRect(), VertexOutlineKeys::OuterMargin(*this, 6));
}

void Polygon::SetRect(const RectAltUS& rect) {
  VertexOutlineKeys::SetRect(*this, 6, rect, [this] { Modify(); });
}

void Polygon::SetIntent(const std::string& intent) {
  CheckKind(*this, 6);
  // The test is exact and case-sensitive, and it runs before the base setter, so a refused intent
  // leaves the stored one unchanged. An empty string passes.
  if (!intent.empty() && intent != "PolygonCloud" && intent != "PolygonDimension")
    MUZ_THROW(ERR_WRONG_PARAM, std::wstring(intent.begin(), intent.end()));
  MarkupAnnotation::SetIntent(intent);
}

bool Polygon::BuildLook(ADP::Content::Operators& ops, RectAltUS& clip, Appearance, const RectAltUS&) const {
  Check();
  const ColorRGB stroke = GetColor();
  const ColorRGB fill = GetInteriorColor();
  const double w = GetBorderLineWidth();
  const std::vector<PointUS> points = GetPoints();
  clip = GetRect();
  // Colours, width and dash pattern must precede the path, because PDF allows no such state
  // changes between building a path and painting it.
  AppendStyle(ops, stroke, fill, w, GetBorderDashPattern());
  // With no vertex or a single one the look is still a success, holding the style operators alone.
  // The return also protects the accesses to points[1] and points[n - 2] below.
  if (points.size() < 2)
    return true;
  ops.push_back(new ADP::Content::Operator_m(points[0].x, points[0].y));
  for (size_t i = 1; i < points.size(); ++i)
    ops.push_back(new ADP::Content::Operator_l(points[i].x, points[i].y));
  // The outline is closed and stroked, never filled: the interior colour
  // fills the closed endings only.
  ops.push_back(new ADP::Content::Operator_s());
  // A border width of 0 or less would give the endings no usable size, so they get 1; the outline
  // itself keeps w.
  const double we = w > 0 ? w : 1;
  const size_t n = points.size();
  LineEndingStyle start, end;
  GetLineEnding(start, end);
  // Each ending gets the neighbouring vertex first and its own vertex second, which gives its
  // direction. For (0,0), (10,0), (10,10) the start ending runs from (10,0) to (0,0) and the end
  // ending from (10,0) to (10,10). The closing edge plays no part in either direction.
  Line::CreateLEOps(PointC(points[1].x, points[1].y), PointC(points[0].x, points[0].y), start,
                    stroke, fill, we, ops);
  Line::CreateLEOps(PointC(points[n - 2].x, points[n - 2].y), PointC(points[n - 1].x, points[n - 1].y),
                    end, stroke, fill, we, ops);
  return true;
}

std::vector<std::vector<double>> Polygon::GetCloudPath() const {
  CheckKind(*this, 6);
  const FormPtrADP form = FindActiveAppearanceStream();
  if (form.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const ADP::Memory::AutoLockPtr pin(form);
  ADP::Content::Operators ops;
  const std::string data = form->GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data),
                              m_core->GetDocument().GetFormat().Version, false, ops);
  std::vector<std::vector<double>> path;
  auto it = ops.begin();
  // Operators before the first m, such as colours and widths, are skipped. Entries can be null, so
  // the pointer is tested before its type is read.
  while (it != ops.end() && (!*it || (*it)->GetType() != ADP::Content::OP_m))
    ++it;
  // A stream without any m gives an empty path, not an error; only a missing stream raises one.
  if (it == ops.end())
    return path;
  const auto* m = static_cast<const ADP::Content::Operator_m*>(*it);
  path.push_back({m->x, m->y});
  // Reading resumes after the m. For "0 0 m 1 2 3 4 5 6 c h" the result is {0,0} and
  // {1,2,3,4,5,6}: the start point, then two control points and the end point of the curve.
  for (++it; it != ops.end(); ++it) {
    if (!*it)
      continue;
    const int32_t type = (*it)->GetType();
    if (type == ADP::Content::OP_c) {
      const auto* c = static_cast<const ADP::Content::Operator_c*>(*it);
      path.push_back({c->x1, c->y1, c->x2, c->y2, c->x3, c->y3});
    } else if (type == ADP::Content::OP_h) {
      // The cloud ends where its path is closed; everything else between
      // its curves is passed over.
      break;
    }
  }
  return path;
}

void Polygon::SetCloudPath(std::vector<std::vector<double>> path) {
  CheckKind(*this, 6);
  // The path itself is kept nowhere: the polygon drops its appearance and is
  // drawn from its keys, which draw no cloud.
  (void)path;
  VertexOutlineKeys::DropAppearance(*this, [this] { Modify(); });
}

bool Polygon::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                            const KOB::RightAnglesDegs& rotation) const {
  Check();
  ADP::Content::Operators operators;
  RectAltUS clip;
  if (!BuildLook(operators, clip, appearance, area))
    return false;
  // The renderer gets the grown rectangle from GetRect, the same value BuildLook puts in clip.
  // BuildLook ignores the appearance and area arguments, so the picture does not depend on them.
  renderer.Render(m_core, GetRect(), rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
