/*
 * Translates between two orders of quadrilateral corners and keeps Rect and the appearance
 * consistent with them. Callers pass and receive lower-left, lower-right, upper-right, upper-left;
 * the dictionary holds upper-left, upper-right, lower-left, lower-right as eight numbers for each
 * quadrilateral. The constructor and SetQuadPoints write in the stored order and GetQuadPoints
 * undoes it, so a change to one of these mappings must be made in all three.
 */
#include "pdf/dal/annotations/TextMarkupAnnotation.h"

#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/OpacityGraphicsState.h"

#include "pdf/Raise.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/cos/Compression.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TextMarkupDetail {

typedef ADP::Dictionary_Annotation A;

} // namespace TextMarkupDetail

using namespace TextMarkupDetail;

TextMarkupAnnotation::TextMarkupAnnotation(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  if (!AnnotIsTextMarkup(m_annotation))
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(m_annotation->Subtype));
}

// The base gets a placeholder rectangle of one unit, which is replaced below by the box around the
// points.
TextMarkupAnnotation::TextMarkupAnnotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                                           enum ADP::Dictionary_Annotation::Subtype subtype,
                                           const std::vector<PointUS>& quadPoints, double opacity,
                                           const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page), subtype, RectAltUS(0, 0, 1, 1), opacity,
                       name) {
  // Must come before BoundingBox, which reads the first point, and before the loop, which would
  // pass over an incomplete last quadrilateral.
  CheckQuadPoints(quadPoints);
  A& a = *m_annotation;
  const RectAltUS box = BoundingBox(quadPoints);
  a.Rect[0] = box.x1;
  a.Rect[1] = box.y1;
  a.Rect[2] = box.x2;
  a.Rect[3] = box.y2;
  a.textMarkup.QuadPoints.clear();
  for (size_t i = 0; i + 3 < quadPoints.size(); i += 4)
    for (size_t k : {3, 2, 0, 1}) {
      a.textMarkup.QuadPoints.push_back(quadPoints[i + k].x);
      a.textMarkup.QuadPoints.push_back(quadPoints[i + k].y);
    }
}

// Accepts whole quadrilaterals only, with finite coordinates up to and including 1e9 in size. The
// error carries the number of points even when a coordinate is what was refused.
void TextMarkupAnnotation::CheckQuadPoints(const std::vector<PointUS>& quadPoints) {
  if (quadPoints.empty() || quadPoints.size() % 4 != 0)
    MUZ_THROW(ERR_WRONG_PARAM, quadPoints.size());
  for (const PointUS& p : quadPoints)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e9 || std::fabs(p.y) > 1e9)
      MUZ_THROW(ERR_WRONG_PARAM, quadPoints.size());
}

// Needs at least one point, since at(0) throws on an empty vector. Starting from a real point, not
// from zero, keeps the origin out of the box.
RectAltUS TextMarkupAnnotation::BoundingBox(const std::vector<PointUS>& quadPoints) {
  RectAltUS box(quadPoints.at(0).x, quadPoints.at(0).y, quadPoints.at(0).x, quadPoints.at(0).y);
  for (const PointUS& p : quadPoints) {
    box.x1 = std::min(box.x1, p.x);
    box.y1 = std::min(box.y1, p.y);
    box.x2 = std::max(box.x2, p.x);
    box.y2 = std::max(box.y2, p.y);
  }
  return box;
}

std::vector<TextMarkupAnnotation::PointUS> TextMarkupAnnotation::GetQuadPoints() const {
  Check();
  // The constructor has tested this already, but the dictionary can be changed later. By then a
  // wrong subtype is reported as an inconsistency, not as a bad argument.
  if (!AnnotIsTextMarkup(m_annotation))
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_annotation->Subtype));
  const std::vector<double>& q = m_annotation->textMarkup.QuadPoints;
  // The key is required: without whole quadrilaterals nothing says which
  // text is marked.
  if (q.empty() || q.size() % 8 != 0)
    MUZ_THROW(ERR_PDF_STRUCTURE, q.size());
  std::vector<PointUS> points;
  for (size_t i = 0; i + 7 < q.size(); i += 8) {
    // Stored upper-left, upper-right, lower-left, lower-right.
    points.emplace_back(q[i + 4], q[i + 5]);
    points.emplace_back(q[i + 6], q[i + 7]);
    points.emplace_back(q[i + 2], q[i + 3]);
    points.emplace_back(q[i + 0], q[i + 1]);
  }
  return points;
}

void TextMarkupAnnotation::SetQuadPoints(const std::vector<PointUS>& quadPoints) {
  Check();
  if (!AnnotIsTextMarkup(m_annotation))
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_annotation->Subtype));
  CheckQuadPoints(quadPoints);
  const std::vector<PointUS> current = GetQuadPoints();
  // An exact comparison in order: the same quadrilateral listed from another corner counts as a
  // change and drops the appearance.
  if (current.size() == quadPoints.size() &&
      std::equal(current.begin(), current.end(), quadPoints.begin(),
                 [](const PointUS& p, const PointUS& q) { return p.x == q.x && p.y == q.y; }))
    return;
  A& a = *m_annotation;
  // The kind draws the new quadrilaterals itself until its look is built again.
  if (!a.AP.IsEmpty()) {
    Modify();
    a.AP = decltype(a.AP)();
  }
  Modify();
  // Rect is replaced only when a point lies outside it; points on its border count as inside. With
  // Rect (0, 0, 100, 20), marks from x = 10 to 50 leave it as it is, though it is larger than
  // needed. Marks from x = 80 to 120 and y = 0 to 10 make it (80, 0, 120, 10), the box of the new
  // points alone and not a union with the old one.
  const RectAltUS rect = GetRect();
  const bool outside = std::any_of(quadPoints.begin(), quadPoints.end(), [&](const PointUS& p) {
    return !(p.x >= rect.x1 && p.y >= rect.y1 && p.x <= rect.x2 && p.y <= rect.y2);
  });
  if (outside) {
    const RectAltUS box = BoundingBox(quadPoints);
    a.Rect[0] = box.x1;
    a.Rect[1] = box.y1;
    a.Rect[2] = box.x2;
    a.Rect[3] = box.y2;
  }
  a.textMarkup.QuadPoints.clear();
  for (size_t i = 0; i + 3 < quadPoints.size(); i += 4)
    for (size_t k : {3, 2, 0, 1}) {
      a.textMarkup.QuadPoints.push_back(quadPoints[i + k].x);
      a.textMarkup.QuadPoints.push_back(quadPoints[i + k].y);
    }
  SetModificationDate();
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
