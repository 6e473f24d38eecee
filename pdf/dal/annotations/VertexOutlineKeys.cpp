#include "pdf/dal/annotations/VertexOutlineKeys.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace VertexOutlineKeys {

using namespace AnnotationGeometry;

namespace {

// The kind's own keys. A copy of the handle shares the object's record.
ADP::Dictionary_Annotation::PolygonPolyLine& Keys(AnnotationPtrADP dictionary, int32_t subtype) {
  return subtype == 6 ? dictionary->polygon : dictionary->polyLine;
}

const ADP::Dictionary_Annotation::PolygonPolyLine& Keys(const Annotation& annotation, int32_t subtype) {
  const ADP::Dictionary_Annotation& dictionary = *annotation.GetDictionary();
  return subtype == 6 ? dictionary.polygon : dictionary.polyLine;
}

ADP::Dictionary_Annotation::PolygonPolyLine& Keys(Annotation& annotation, int32_t subtype) {
  return Keys(annotation.GetDictionary(), subtype);
}

} // namespace

std::vector<PointUS> GetPoints(const Annotation& annotation, int32_t subtype) {
  CheckKind(annotation, subtype);
  const std::vector<double>& v = Keys(annotation, subtype).Vertices;
  if (v.size() % 2 != 0)
    MUZ_THROW(ERR_INCONSISTENCY);
  std::vector<PointUS> points;
  points.reserve(v.size() / 2);
  for (size_t i = 0; i + 1 < v.size(); i += 2)
    points.emplace_back(v[i], v[i + 1]);
  return points;
}

void SetPoints(Annotation& annotation, int32_t subtype, const std::vector<PointUS>& points,
               const MarkModified& modify) {
  CheckKind(annotation, subtype);
  for (const PointUS& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      MUZ_THROW(ERR_WRONG_PARAM);
  DropAppearance(annotation, modify);
  modify();
  Keys(annotation, subtype).Vertices.clear();
  annotation.SetModificationDate();
  std::vector<double>& v = Keys(annotation, subtype).Vertices;
  for (const PointUS& p : points) {
    v.push_back(p.x);
    v.push_back(p.y);
  }
}

void DropAppearance(Annotation& annotation, const MarkModified& modify) {
  // A stored look shows the old shape: the kind is drawn from its keys until
  // a look is made again.
  if (annotation.GetDictionary()->AP.IsEmpty())
    return;
  modify();
  AnnotationPtrADP dictionary = annotation.GetDictionary();
  dictionary->AP = ADP::Memory::SwapablePtr<ADP::Dictionary_Appearance>();
}

void GetLineEnding(const Annotation& annotation, int32_t subtype, LineEndingStyle& start, LineEndingStyle& end) {
  CheckKind(annotation, subtype);
  start = Keys(annotation, subtype).LE[0];
  end = Keys(annotation, subtype).LE[1];
}

void SetLineEnding(Annotation& annotation, int32_t subtype, LineEndingStyle start, LineEndingStyle end,
                   const MarkModified& modify) {
  CheckKind(annotation, subtype);
  // Values outside the list are kept as given: they are written as None and
  // drawn without an ending.
  DropAppearance(annotation, modify);
  if (Keys(annotation, subtype).LE[0] == start && Keys(annotation, subtype).LE[1] == end)
    return;
  modify();
  annotation.SetModificationDate();
  Keys(annotation, subtype).LE[0] = start;
  Keys(annotation, subtype).LE[1] = end;
}

Annotation::ColorRGB GetInteriorColor(const Annotation& annotation, int32_t subtype) {
  CheckKind(annotation, subtype);
  return ReadInteriorColour(annotation, Keys(annotation, subtype).IC);
}

void SetInteriorColor(Annotation& annotation, int32_t subtype, const Annotation::ColorRGB& color,
                      const MarkModified& modify) {
  CheckKind(annotation, subtype);
  SetInteriorColour(
      annotation, [&]() -> std::vector<double>& { return Keys(annotation, subtype).IC; }, color, modify);
}

enum ADP::Dictionary_BorderEffect::S GetBorderEffect(const Annotation& annotation, int32_t subtype) {
  CheckKind(annotation, subtype);
  return static_cast<enum ADP::Dictionary_BorderEffect::S>(BorderEffectStyle(Keys(annotation, subtype).BE));
}

void SetBorderEffect(Annotation& annotation, int32_t subtype, enum ADP::Dictionary_BorderEffect::S style,
                     const MarkModified& modify) {
  CheckKind(annotation, subtype);
  SetBorderEffectStyle(
      annotation, [&]() -> BorderEffectPtr& { return Keys(annotation, subtype).BE; }, static_cast<int32_t>(style),
      modify);
}

double GetBorderEffectIntensity(const Annotation& annotation, int32_t subtype) {
  CheckKind(annotation, subtype);
  return Keys(annotation, subtype).BE->I;
}

void SetBorderEffectIntensity(Annotation& annotation, int32_t subtype, double intensity, const MarkModified& modify) {
  CheckKind(annotation, subtype);
  AnnotationGeometry::SetBorderEffectIntensity(
      annotation, [&]() -> BorderEffectPtr& { return Keys(annotation, subtype).BE; }, intensity, modify);
}

void SetRect(Annotation& annotation, int32_t subtype, const RectAltUS& outer, const MarkModified& modify) {
  CheckKind(annotation, subtype);
  if (!std::isfinite(outer.x1) || !std::isfinite(outer.y1) || !std::isfinite(outer.x2) || !std::isfinite(outer.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  const RectAltUS inner = Shrink(outer, OuterMargin(annotation, subtype));
  // Compared with the stored rectangle itself: the base's setter compares
  // with the outer one and would take an inner rectangle equal to the old
  // outer one for no change.
  AnnotationPtrADP dictionary = annotation.GetDictionary();
  double* r = dictionary->Rect;
  if (r[0] == inner.x1 && r[1] == inner.y1 && r[2] == inner.x2 && r[3] == inner.y2)
    return;
  modify();
  r[0] = inner.x1;
  r[1] = inner.y1;
  r[2] = inner.x2;
  r[3] = inner.y2;
  annotation.SetModificationDate();
}

double OuterMargin(const Annotation& annotation, int32_t subtype) {
  typedef ADP::Dictionary_Annotation::LineEndingStyle LE;
  const auto& keys = Keys(annotation, subtype);
  const bool endings = keys.LE[0] != LE::None || keys.LE[1] != LE::None;
  const int32_t style = BorderEffectStyle(keys.BE);
  const double w = annotation.GetBorderLineWidth();
  const double side = w == 0 ? 1.0 : w;
  const double m = std::max(endings ? 7.0 * side : 0.0, style == 1 ? keys.BE->I * side * 7.0 : 0.0);
  // A file's negative width can make both margins negative: the outer
  // rectangle is then the stored one shrunk, down to none. A hostile value
  // moves it by no more than any page could be.
  return std::isfinite(m) ? std::max(-1e6, std::min(m, 1e6)) : 0.0;
}

} // namespace VertexOutlineKeys
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
