/*
 * Gives access to the keys of a square annotation and draws it from them when it has no appearance
 * stream. The key accessors hand their work to BoxedShapeKeys with the subtype 4. RenderMissing
 * has BuildLook turn colours, border and rectangle into content operators and passes these to the
 * renderer; when BuildLook reports nothing to draw, the renderer is not called.
 */
#include "pdf/dal/annotations/Square.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/adp/RectangleDiff.h"
#include "pdf/adp/content/Operator_b.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_s.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/annotations/BoxedShapeKeys.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

using namespace AnnotationGeometry;

Square::Square(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(4);
}

Square::Square(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
               const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       ADP::Dictionary_Annotation::Subtype::Square, rect, 1.0, name) {}

InnerIndent Square::GetInnerIndent() const { return BoxedShapeKeys::GetInnerIndent(*this, 4); }

// Modify goes along as a callback, so that the helper can test the value first and have the
// annotation marked only when a change is due. The other setters work alike.
void Square::SetInnerIndent(const InnerIndent& indent) {
  BoxedShapeKeys::SetInnerIndent(*this, 4, indent, [this] { Modify(); });
}

Annotation::ColorRGB Square::GetInteriorColor() const { return BoxedShapeKeys::GetInteriorColor(*this, 4); }

void Square::SetInteriorColor(const ColorRGB& color) {
  BoxedShapeKeys::SetInteriorColor(*this, 4, color, [this] { Modify(); });
}

enum ADP::Dictionary_BorderEffect::S Square::GetBorderEffect() const {
  return BoxedShapeKeys::GetBorderEffect(*this, 4);
}

void Square::SetBorderEffect(enum ADP::Dictionary_BorderEffect::S style) {
  BoxedShapeKeys::SetBorderEffect(*this, 4, style, [this] { Modify(); });
}

double Square::GetBorderEffectIntensity() const { return BoxedShapeKeys::GetBorderEffectIntensity(*this, 4); }

void Square::SetBorderEffectIntensity(double intensity) {
  BoxedShapeKeys::SetBorderEffectIntensity(*this, 4, intensity, [this] { Modify(); });
}

RectAltUS Square::GetRect() const { return BoxedShapeKeys::GetRect(*this, 4); }

void Square::SetRect(const RectAltUS& rect) {
  BoxedShapeKeys::SetRect(*this, 4, rect, [this] { Modify(); });
}

// The appearance and the rectangle passed in are not used, so the drawing does not depend on them.
// On false, neither ops nor clip has been touched.
bool Square::BuildLook(ADP::Content::Operators& ops, RectAltUS& clip, Appearance, const RectAltUS&,
                       bool ownPicture) const {
  Check();
  const ColorRGB stroke = GetColor();
  const ColorRGB fill = GetInteriorColor();
  // Neither an outline nor a fill: nothing to draw.
  if (stroke.unset && fill.unset)
    return false;
  const double w = GetBorderLineWidth();
  // The base class's GetRect is named on purpose: the margin is added here, and this class's own
  // GetRect already contains it.
  const RectAltUS r = Grow(Annotation::GetRect(), BoxedShapeKeys::CloudMargin(*this, 4));
  clip = r;
  // The stroke lies inside the rectangle.
  double x0 = r.x1 + w / 2, x1 = r.x2 - w / 2, y0 = r.y1 + w / 2, y1 = r.y2 - w / 2;
  if (x0 > x1 || y0 > y1)
    x0 = x1 = y0 = y1 = 0;
  // Colours, width and dashes go in before the path, as PDF allows no such operators between
  // building a path and painting it.
  AppendStyle(ops, stroke, fill, w, GetBorderDashPattern());
  // Translucent on a page: the fill stops at the border's inner edge, so that no band
  // is painted twice.
  if (!ownPicture && !stroke.unset && !fill.unset && StoredOpacity() < 1 && x1 - x0 > w && y1 - y0 > w) {
    // For a rectangle of 100 by 50 at the origin and w 4, the outline runs from 2 to 98 and 2 to
    // 48 and covers the outer 4 units; the fill is 92 by 42 from (4, 4). Painting ends a path, so
    // the outline needs a re of its own.
    ops.push_back(new ADP::Content::Operator_re(x0 + w / 2, y0 + w / 2, x1 - x0 - w, y1 - y0 - w));
    ops.push_back(new ADP::Content::Operator_f());
    ops.push_back(new ADP::Content::Operator_re(x0, y0, x1 - x0, y1 - y0));
    ops.push_back(new ADP::Content::Operator_s());
    return true;
  }
  // One path serves all three cases: f fills it, s strokes it, and b does both in a single
  // painting.
  ops.push_back(new ADP::Content::Operator_re(x0, y0, x1 - x0, y1 - y0));
  if (stroke.unset)
    ops.push_back(new ADP::Content::Operator_f());
  else if (fill.unset)
    ops.push_back(new ADP::Content::Operator_s());
  else
    ops.push_back(new ADP::Content::Operator_b());
  return true;
}

bool Square::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                           const KOB::RightAnglesDegs& rotation) const {
  Check();
  ADP::Content::Operators operators;
  RectAltUS clip;
  if (!BuildLook(operators, clip, appearance, area, true))
    return false;
  renderer.Render(m_core, GetRect(), rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
