/*
 * Reads and writes the keys that closed and open vertex outlines have in common. Keys() picks the
 * part of the dictionary that belongs to the kind fixed at construction, and the public methods
 * call CheckKind before they touch it. Setters call Modify before changing a key and stamp the
 * modification date. SetPoints and SetLineEnding also remove the stored appearance. GetRect and
 * SetRect convert between the outer rectangle callers see and the smaller one stored, using
 * OuterMargin.
 */
#include "pdf/dal/annotations/PolygonPolyLineAnnotation.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_BorderEffect.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

using namespace AnnotationGeometry;

PolygonPolyLineAnnotation::PolygonPolyLineAnnotation(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core,
                                                     int32_t subtype)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)), m_subtype(subtype) {
  RequireSubtype(subtype);
}

PolygonPolyLineAnnotation::PolygonPolyLineAnnotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                                                     int32_t subtype, const RectAltUS& rect, const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       static_cast<enum ADP::Dictionary_Annotation::Subtype>(subtype), rect, 1.0, name),
      m_subtype(subtype) {}

// Any subtype other than 6 selects the polyLine part. The choice follows m_subtype, not the
// subtype in the dictionary, which is why callers run CheckKind first.
ADP::Dictionary_Annotation::PolygonPolyLine& PolygonPolyLineAnnotation::Keys() {
  return m_subtype == 6 ? m_annotation->polygon : m_annotation->polyLine;
}

const ADP::Dictionary_Annotation::PolygonPolyLine& PolygonPolyLineAnnotation::Keys() const {
  return m_subtype == 6 ? m_annotation->polygon : m_annotation->polyLine;
}

std::vector<PolygonPolyLineAnnotation::PointUS> PolygonPolyLineAnnotation::GetPoints() const {
  CheckKind(*this, m_subtype);
  const std::vector<double>& v = Keys().Vertices;
  if (v.size() % 2 != 0)
    MUZ_THROW(ERR_INCONSISTENCY);
  std::vector<PointUS> points;
  points.reserve(v.size() / 2);
  // Numbers are taken in x, y pairs: {1, 2, 3, 4} gives (1,2) and (3,4). An empty array gives no
  // points.
  for (size_t i = 0; i + 1 < v.size(); i += 2)
    points.emplace_back(v[i], v[i + 1]);
  return points;
}

void PolygonPolyLineAnnotation::SetPoints(const std::vector<PointUS>& points) {
  CheckKind(*this, m_subtype);
  // The whole list is checked before anything is changed, so one bad coordinate leaves both the
  // old vertices and the appearance in place.
  for (const PointUS& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      MUZ_THROW(ERR_WRONG_PARAM);
  DropAppearance();
  // DropAppearance calls Modify only when there was an appearance to remove, so this call is
  // needed for an annotation without one.
  Modify();
  Keys().Vertices.clear();
  SetModificationDate();
  std::vector<double>& v = Keys().Vertices;
  for (const PointUS& p : points) {
    v.push_back(p.x);
    v.push_back(p.y);
  }
}

void PolygonPolyLineAnnotation::DropAppearance() {
  // A stored look shows the old shape: the kind is drawn from its keys until
  // a look is made again.
  if (m_annotation->AP.IsEmpty())
    return;
  Modify();
  m_annotation->AP = ADP::Memory::SwapablePtr<ADP::Dictionary_Appearance>();
}

void PolygonPolyLineAnnotation::GetLineEnding(LineEndingStyle& start, LineEndingStyle& end) const {
  CheckKind(*this, m_subtype);
  start = Keys().LE[0];
  end = Keys().LE[1];
}

void PolygonPolyLineAnnotation::SetLineEnding(LineEndingStyle start, LineEndingStyle end) {
  CheckKind(*this, m_subtype);
  // Values outside the list are kept as given: they are written as None and
  // drawn without an ending.
  DropAppearance();
  // By now the appearance is already gone, so setting the stored endings again still makes the
  // annotation be drawn from its keys, but leaves LE and the modification date alone.
  if (Keys().LE[0] == start && Keys().LE[1] == end)
    return;
  Modify();
  SetModificationDate();
  Keys().LE[0] = start;
  Keys().LE[1] = end;
}

Annotation::ColorRGB PolygonPolyLineAnnotation::GetInteriorColor() const {
  CheckKind(*this, m_subtype);
  return ReadColour(Keys().IC);
}

void PolygonPolyLineAnnotation::SetInteriorColor(const ColorRGB& color) {
  CheckKind(*this, m_subtype);
  // An equal colour returns before Modify, so the annotation is neither marked as changed nor
  // given a new date.
  if (!ColourDiffers(Keys().IC, color))
    return;
  Modify();
  Keys().IC = color.GetComponents();
  SetModificationDate();
}

enum ADP::Dictionary_BorderEffect::S PolygonPolyLineAnnotation::GetBorderEffect() const {
  CheckKind(*this, m_subtype);
  return static_cast<enum ADP::Dictionary_BorderEffect::S>(BorderEffectStyle(Keys().BE));
}

void PolygonPolyLineAnnotation::SetBorderEffect(enum ADP::Dictionary_BorderEffect::S style) {
  CheckKind(*this, m_subtype);
  Modify();
  // The next line dereferences BE, which a dictionary may lack, so the entry has to be prepared
  // first.
  PrepareBorderEffect(Keys().BE);
  Keys().BE->S = style;
  SetModificationDate();
}

double PolygonPolyLineAnnotation::GetBorderEffectIntensity() const {
  CheckKind(*this, m_subtype);
  return Keys().BE->I;
}

void PolygonPolyLineAnnotation::SetBorderEffectIntensity(double intensity) {
  CheckKind(*this, m_subtype);
  // Written as a negated comparison so that NaN is refused too: NaN >= 0 is false, while a plain
  // intensity < 0 test would let it through. Zero is accepted; positive infinity fails the second
  // test.
  if (!(intensity >= 0) || !std::isfinite(intensity))
    MUZ_THROW(ERR_WRONG_PARAM, intensity);
  Modify();
  PrepareBorderEffect(Keys().BE);
  Keys().BE->I = intensity;
  SetModificationDate();
}

double PolygonPolyLineAnnotation::OuterMargin() const {
  typedef ADP::Dictionary_Annotation::LineEndingStyle LE;
  const auto& keys = Keys();
  const bool endings = keys.LE[0] != LE::None || keys.LE[1] != LE::None;
  const int32_t style = BorderEffectStyle(keys.BE);
  // One ending other than None is enough to count. The intensity is read for style 1 only, which
  // also avoids dereferencing BE when there is none.
  return Margin(GetBorderLineWidth(), endings, style, style == 1 ? keys.BE->I : 0.0);
}

RectAltUS PolygonPolyLineAnnotation::GetRect() const {
  CheckKind(*this, m_subtype);
  return Grow(Annotation::GetRect(), OuterMargin());
}

void PolygonPolyLineAnnotation::SetRect(const RectAltUS& rect) {
  CheckKind(*this, m_subtype);
  // The margin comes from the current border width, endings and effect, so set those before the
  // rectangle. With a margin of 5, a rectangle 100 wide and 50 high is stored as 90 by 40, and
  // GetRect grows it back.
  const double margin = OuterMargin();
  Annotation::SetRect(Shrink(rect, margin));
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
