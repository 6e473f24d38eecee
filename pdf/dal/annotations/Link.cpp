/*
 * Edits a link annotation's area, target and highlight straight in the dictionary the base class
 * holds. Operations pass CheckLink first and getters read the dictionary afresh, so nothing is
 * cached here. Setters first compare with what is stored and return when nothing would change;
 * otherwise they call Modify, write the fields and stamp the date, in that order. /A and /Dest
 * exclude each other: storing one clears the other, and reading the destination gives way to a
 * present /A. The helpers in LinkDetail hold the point and destination rules shared by the
 * creating constructor and the setters.
 */
#include "pdf/dal/annotations/Link.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Name.h"
#include "pdf/dal/Action.h"
#include "pdf/dal/Destination.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace LinkDetail {

// Whole quadrilaterals of finite points (non-finite coordinates would be
// written).
bool WholeQuadrilaterals(const std::vector<KOB::Point<UserSpace>>& points) {
  // The empty check stands apart because 0 % 4 is 0 and would pass, while BoundingBox needs a
  // first point. Four and eight points pass, six do not.
  if (points.empty() || points.size() % 4 != 0)
    return false;
  for (const KOB::Point<UserSpace>& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      return false;
  return true;
}

// Smallest rectangle round the points, grown from the first one, so the list must not be empty:
// at(0) would throw std::out_of_range. Callers run WholeQuadrilaterals first. Points (10,20),
// (110,25), (110,45), (10,40) give 10, 20, 110, 45.
RectAltUS BoundingBox(const std::vector<KOB::Point<UserSpace>>& points) {
  RectAltUS box(points.at(0).x, points.at(0).y, points.at(0).x, points.at(0).y);
  for (const KOB::Point<UserSpace>& p : points) {
    box.x1 = std::min(box.x1, p.x);
    box.y1 = std::min(box.y1, p.y);
    box.x2 = std::max(box.x2, p.x);
    box.y2 = std::max(box.y2, p.y);
  }
  return box;
}

// Bounds included; a coordinate that is no number lies outside.
bool Inside(const KOB::Point<UserSpace>& p, const RectAltUS& r) {
  return p.x >= r.x1 && p.x <= r.x2 && p.y >= r.y1 && p.y <= r.y2;
}

// Flattens the points to x, y pairs in their order, so one quadrilateral takes eight numbers;
// GetQuadPoints relies on this layout.
void StorePoints(std::vector<double>& stored, const std::vector<KOB::Point<UserSpace>>& points) {
  stored.clear();
  for (const KOB::Point<UserSpace>& p : points) {
    stored.push_back(p.x);
    stored.push_back(p.y);
  }
}

// /Dest in the one form the destination takes, and the other two removed.
void StoreDestination(ADP::Dictionary_Annotation::Link& link, const Destination& destination) {
  // IsNamed is asked first, then an empty GetName tells the byte string form from the name form.
  // Each branch assigns all three fields, because GetDestination takes the first one that is set
  // and a leftover of another form could win over the new value.
  if (!destination.IsNamed()) {
    link.Dest_Destination = destination.MakeADPObjectD();
    link.Dest_Name = decltype(link.Dest_Name)();
    link.Dest_ByteString = decltype(link.Dest_ByteString)();
  } else if (!destination.GetName().empty()) {
    link.Dest_Destination = decltype(link.Dest_Destination)();
    link.Dest_Name = destination.MakeADPObjectN();
    link.Dest_ByteString = decltype(link.Dest_ByteString)();
  } else {
    link.Dest_Destination = decltype(link.Dest_Destination)();
    link.Dest_Name = decltype(link.Dest_Name)();
    link.Dest_ByteString = destination.MakeADPObjectS();
  }
}

} // namespace LinkDetail

Link::Link(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  // The parameter has been moved into the base by now, so the subtype has to be read through
  // m_annotation.
  if (m_annotation->Subtype != ADP::Dictionary_Annotation::Subtype::Link)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(m_annotation->Subtype));
}

// The unit rectangle handed to the base is only a placeholder; the body replaces it with the box
// of the points once they have passed the checks.
Link::Link(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
           const std::vector<KOB::Point<UserSpace>>& quadPoints, std::shared_ptr<Action> action,
           std::shared_ptr<Destination> destination, const std::wstring& name)
    : Annotation(std::move(core), std::move(annotation), std::move(page), ADP::Dictionary_Annotation::Subtype::Link,
                 RectAltUS(0, 0, 1, 1), name) {
  if (!LinkDetail::WholeQuadrilaterals(quadPoints))
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(quadPoints.size()));
  // The negation turns each pointer into a bool, so equality means both set or both empty. Past
  // this test exactly one is set, which lets the else branch below dereference destination without
  // asking again.
  if (!action == !destination)
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Dictionary_Annotation& a = *m_annotation;
  const RectAltUS box = LinkDetail::BoundingBox(quadPoints);
  a.Rect[0] = box.x1;
  a.Rect[1] = box.y1;
  a.Rect[2] = box.x2;
  a.Rect[3] = box.y2;
  LinkDetail::StorePoints(a.link.QuadPoints, quadPoints);
  if (action)
    a.link.A = action->MakeADPObject();
  else
    LinkDetail::StoreDestination(a.link, *destination);
}

// Check comes first because the subtype is read through m_annotation. The subtype is tested again
// on each call, although the constructors settle it, since the dictionary is held by pointer and
// may have been changed elsewhere.
void Link::CheckLink() const {
  Check();
  if (m_annotation->Subtype != ADP::Dictionary_Annotation::Subtype::Link)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_annotation->Subtype));
}

std::vector<KOB::Point<UserSpace>> Link::GetQuadPoints() const {
  CheckLink();
  const RectAltUS r = GetRect();
  const std::vector<double>& q = m_annotation->link.QuadPoints;
  if (!q.empty()) {
    // Eight numbers make one quadrilateral: 16 give two of them, 12 throw.
    if (q.size() % 8 != 0)
      MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(q.size()));
    std::vector<KOB::Point<UserSpace>> points;
    bool inside = true;
    for (size_t i = 0; i + 1 < q.size(); i += 2) {
      points.emplace_back(q[i], q[i + 1]);
      // One point outside Rect rejects the whole set, not just its own quadrilateral.
      inside = inside && LinkDetail::Inside(points.back(), r);
    }
    if (inside)
      return points;
  }
  // Without usable points the whole rectangle is the area, as one quadrilateral whose corners go
  // round from (x1, y1). A caller therefore gets at least four points.
  return {KOB::Point<UserSpace>(r.x1, r.y1), KOB::Point<UserSpace>(r.x2, r.y1), KOB::Point<UserSpace>(r.x2, r.y2), KOB::Point<UserSpace>(r.x1, r.y2)};
}

void Link::SetQuadPoints(const std::vector<KOB::Point<UserSpace>>& quadPoints) {
  CheckLink();
  if (!LinkDetail::WholeQuadrilaterals(quadPoints))
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(quadPoints.size()));
  // The comparison is exact and in order, against what GetQuadPoints reports: the same corners
  // listed from another start count as a change.
  const std::vector<KOB::Point<UserSpace>> current = GetQuadPoints();
  if (current.size() == quadPoints.size() &&
      std::equal(current.begin(), current.end(), quadPoints.begin(),
                 [](const KOB::Point<UserSpace>& a, const KOB::Point<UserSpace>& b) { return a.x == b.x && a.y == b.y; }))
    return;
  ADP::Dictionary_Annotation& a = *m_annotation;
  if (!a.AP.IsEmpty()) {
    Modify();
    a.AP = decltype(a.AP)();
  }
  Modify();
  const RectAltUS r = GetRect();
  bool inside = true;
  for (const KOB::Point<UserSpace>& p : quadPoints)
    inside = inside && LinkDetail::Inside(p, r);
  // Rect stays as it is while it holds all points, even if it is larger than their box. If a point
  // were left outside, GetQuadPoints would return Rect's corners instead of the points stored
  // below.
  if (!inside) {
    const RectAltUS box = LinkDetail::BoundingBox(quadPoints);
    a.Rect[0] = box.x1;
    a.Rect[1] = box.y1;
    a.Rect[2] = box.x2;
    a.Rect[3] = box.y2;
  }
  LinkDetail::StorePoints(a.link.QuadPoints, quadPoints);
  SetModificationDate();
}

std::shared_ptr<Action> Link::GetAction() const {
  CheckLink();
  const ADP::Dictionary_Annotation& a = *m_annotation;
  if (a.link.A.IsEmpty())
    return nullptr;
  return Action::Create(a.link.A, m_core);
}

void Link::SetAction(std::shared_ptr<const Action> action) {
  CheckLink();
  // Two actions never count as equal: only two empty ones change nothing.
  const bool hadNone = !GetAction();
  if (!action && hadNone)
    return;
  Modify();
  ADP::Dictionary_Annotation& a = *m_annotation;
  if (action) {
    a.link.A = action->MakeADPObject();
    // Any of the three forms may be the stored one, so all are cleared.
    a.link.Dest_Destination = decltype(a.link.Dest_Destination)();
    a.link.Dest_Name = decltype(a.link.Dest_Name)();
    a.link.Dest_ByteString = decltype(a.link.Dest_ByteString)();
  } else {
    // A /Dest stored beside the action stays, and GetDestination reports it from now on.
    a.link.A = decltype(a.link.A)();
  }
  SetModificationDate();
}

std::shared_ptr<Destination> Link::GetDestination() const {
  CheckLink();
  const ADP::Dictionary_Annotation& a = *m_annotation;
  if (!a.link.A.IsEmpty())
    return nullptr;
  if (!a.link.Dest_Destination.IsEmpty())
    return std::make_shared<Destination>(false, a.link.Dest_Destination, m_core);
  if (!a.link.Dest_Name.IsEmpty())
    return std::make_shared<Destination>(false, a.link.Dest_Name, m_core);
  if (!a.link.Dest_ByteString.IsEmpty())
    return std::make_shared<Destination>(false, a.link.Dest_ByteString, m_core);
  return nullptr;
}

void Link::SetDestination(std::shared_ptr<const Destination> destination) {
  CheckLink();
  // Two destinations never count as equal: only two empty ones (none read
  // while /A is present) change nothing.
  const bool hadNone = !GetDestination();
  if (!destination && hadNone)
    return;
  Modify();
  ADP::Dictionary_Annotation& a = *m_annotation;
  if (destination) {
    LinkDetail::StoreDestination(a.link, *destination);
    a.link.A = decltype(a.link.A)();
  } else {
    // Reached only when GetDestination found something, which means /A is empty; after this the
    // link has no target at all.
    a.link.Dest_Destination = decltype(a.link.Dest_Destination)();
    a.link.Dest_Name = decltype(a.link.Dest_Name)();
    a.link.Dest_ByteString = decltype(a.link.Dest_ByteString)();
  }
  SetModificationDate();
}

enum ADP::Dictionary_Annotation::Link::H Link::GetHighlightMode() const {
  CheckLink();
  return m_annotation->link.H;
}

void Link::SetHighlightMode(enum ADP::Dictionary_Annotation::Link::H mode) {
  CheckLink();
  // An equal mode returns before Modify, so the modification date stays too.
  if (m_annotation->link.H == mode)
    return;
  Modify();
  m_annotation->link.H = mode;
  SetModificationDate();
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
