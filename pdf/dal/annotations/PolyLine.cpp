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
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page), 7, rect, 1.0, name) {}

std::vector<PolyLine::PointUS> PolyLine::GetPoints() const {
  CheckKind(*this, 7);
  const std::vector<double>& v = m_annotation->polyLine.Vertices;
  if (v.size() % 2 != 0)
    MUZ_THROW(ERR_INCONSISTENCY);
  std::vector<PointUS> points;
  points.reserve(v.size() / 2);
  for (size_t i = 0; i + 1 < v.size(); i += 2)
    points.emplace_back(v[i], v[i + 1]);
  return points;
}

void PolyLine::SetPoints(const std::vector<PointUS>& points) {
  CheckKind(*this, 7);
  for (const PointUS& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      MUZ_THROW(ERR_WRONG_PARAM);
  Modify();
  std::vector<double>& v = m_annotation->polyLine.Vertices;
  v.clear();
  for (const PointUS& p : points) {
    v.push_back(p.x);
    v.push_back(p.y);
  }
  StoreGeneratedAppearance(*this, m_annotation, *m_core);
  SetModificationDate();
}

void PolyLine::GetLineEnding(LineEndingStyle& start, LineEndingStyle& end) const {
  CheckKind(*this, 7);
  start = m_annotation->polyLine.LE[0];
  end = m_annotation->polyLine.LE[1];
}

void PolyLine::SetLineEnding(LineEndingStyle start, LineEndingStyle end) {
  CheckKind(*this, 7);
  for (LineEndingStyle s : {start, end})
    if (static_cast<int32_t>(s) < 0 || static_cast<int32_t>(s) > 9)
      MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(s));
  // Refuse unreadable vertices before anything changes.
  GetPoints();
  const bool same = m_annotation->polyLine.LE[0] == start && m_annotation->polyLine.LE[1] == end;
  Modify();
  m_annotation->polyLine.LE[0] = start;
  m_annotation->polyLine.LE[1] = end;
  StoreGeneratedAppearance(*this, m_annotation, *m_core);
  if (!same)
    SetModificationDate();
}

Annotation::ColorRGB PolyLine::GetInteriorColor() const {
  CheckKind(*this, 7);
  return ReadColour(m_annotation->polyLine.IC);
}

void PolyLine::SetInteriorColor(const ColorRGB& color) {
  CheckKind(*this, 7);
  if (!ColourDiffers(m_annotation->polyLine.IC, color))
    return;
  Modify();
  m_annotation->polyLine.IC = color.GetComponents();
  SetModificationDate();
}

int32_t PolyLine::GetBorderEffect() const {
  CheckKind(*this, 7);
  return BorderEffectStyle(m_annotation->polyLine.BE);
}

void PolyLine::SetBorderEffect(int32_t style) {
  CheckKind(*this, 7);
  Modify();
  PrepareBorderEffect(m_annotation->polyLine.BE);
  m_annotation->polyLine.BE->S = static_cast<enum ADP::Dictionary_BorderEffect::S>(style);
  SetModificationDate();
}

double PolyLine::GetBorderEffectIntensity() const {
  CheckKind(*this, 7);
  return m_annotation->polyLine.BE->I;
}

void PolyLine::SetBorderEffectIntensity(double intensity) {
  CheckKind(*this, 7);
  if (!(intensity >= 0) || !std::isfinite(intensity))
    MUZ_THROW(ERR_WRONG_PARAM, intensity);
  Modify();
  PrepareBorderEffect(m_annotation->polyLine.BE);
  m_annotation->polyLine.BE->I = intensity;
  SetModificationDate();
}

void PolyLine::SetIntent(const std::string& intent) {
  CheckKind(*this, 7);
  if (!intent.empty() && intent != "PolyLineDimension")
    MUZ_THROW(ERR_WRONG_PARAM, std::wstring(intent.begin(), intent.end()));
  MarkupAnnotation::SetIntent(intent);
}

double PolyLine::OuterMargin() const {
  typedef ADP::Dictionary_Annotation::LineEndingStyle LE;
  const auto& keys = m_annotation->polyLine;
  const bool endings = keys.LE[0] != LE::None || keys.LE[1] != LE::None;
  const int32_t style = BorderEffectStyle(keys.BE);
  return Margin(GetBorderLineWidth(), endings, style, style == 1 ? keys.BE->I : 0.0);
}

RectAltUS PolyLine::GetRect() const {
  CheckKind(*this, 7);
  return Grow(Annotation::GetRect(), OuterMargin());
}

void PolyLine::SetRect(const RectAltUS& rect) {
  CheckKind(*this, 7);
  const double margin = OuterMargin();
  if (!(rect.x2 - rect.x1 >= 2 * margin) || !(rect.y2 - rect.y1 >= 2 * margin))
    MUZ_THROW(ERR_WRONG_PARAM);
  Annotation::SetRect(RectAltUS(rect.x1 + margin, rect.y1 + margin, rect.x2 - margin, rect.y2 - margin));
}

bool PolyLine::BuildMissingAppearance(ADP::Content::Operators& ops, RectAltUS& clip, Appearance, const RectAltUS&) const {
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
  // Never filled; without a colour not stroked either.
  ops.push_back(stroke.unset ? static_cast<ADP::Content::Operator*>(new ADP::Content::Operator_n())
                             : new ADP::Content::Operator_S());
  const double we = w > 0 ? w : 1;
  const size_t n = points.size();
  Line::CreateLEOps(PointC(points[1].x, points[1].y), PointC(points[0].x, points[0].y), m_annotation->polyLine.LE[0],
                    stroke, fill, we, ops);
  Line::CreateLEOps(PointC(points[n - 2].x, points[n - 2].y), PointC(points[n - 1].x, points[n - 1].y),
                    m_annotation->polyLine.LE[1], stroke, fill, we, ops);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
