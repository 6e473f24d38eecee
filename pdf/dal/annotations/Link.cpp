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
#include "pdf/dal/annotations/TextMarkupAnnotation.h"

#include <algorithm>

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

void Link::SetQuadPoints(const std::vector<PointUS>& quadPoints) {
  Check();
  TextMarkupAnnotation::CheckQuadPoints(quadPoints);
  const std::vector<PointUS> current = GetQuadPoints();
  if (current.size() == quadPoints.size() &&
      std::equal(current.begin(), current.end(), quadPoints.begin(),
                 [](const PointUS& a, const PointUS& b) { return a.x == b.x && a.y == b.y; }))
    return;
  Modify();
  ADP::Dictionary_Annotation& a = *m_annotation;
  a.AP = decltype(a.AP)();
  const RectAltUS r = GetRect();
  bool inside = true;
  for (const PointUS& p : quadPoints)
    inside = inside && p.x >= r.x1 && p.x <= r.x2 && p.y >= r.y1 && p.y <= r.y2;
  if (!inside)
    SetRect(TextMarkupAnnotation::BoundingBox(quadPoints));
  a.link.QuadPoints.clear();
  for (const PointUS& p : quadPoints) {
    a.link.QuadPoints.push_back(p.x);
    a.link.QuadPoints.push_back(p.y);
  }
  SetModificationDate();
}

std::shared_ptr<Action> Link::GetAction() const {
  Check();
  const ADP::Dictionary_Annotation& a = *m_annotation;
  if (a.link.A.IsEmpty())
    return nullptr;
  return Action::Create(a.link.A, m_core);
}

void Link::SetAction(std::shared_ptr<const Action> action) {
  Check();
  if (!action && m_annotation->link.A.IsEmpty())
    return;
  // Built before anything changes: a failure leaves the link as it was.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> made;
  if (action)
    made = action->MakeADPObject();
  Modify();
  ADP::Dictionary_Annotation& a = *m_annotation;
  a.link.A = made;
  if (action) {
    a.link.Dest_Destination = decltype(a.link.Dest_Destination)();
    a.link.Dest_Name = decltype(a.link.Dest_Name)();
    a.link.Dest_ByteString = decltype(a.link.Dest_ByteString)();
  }
  SetModificationDate();
}

std::shared_ptr<Destination> Link::GetDestination() const {
  Check();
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
  Check();
  const ADP::Dictionary_Annotation& current = *m_annotation;
  if (!destination && current.link.Dest_Destination.IsEmpty() && current.link.Dest_Name.IsEmpty() &&
      current.link.Dest_ByteString.IsEmpty())
    return;
  ADP::Memory::SwapablePtr<ADP::Destination> array;
  ADP::Memory::SwapablePtr<ADP::Name> named;
  ADP::Memory::SwapablePtr<ADP::ByteString> bytes;
  if (destination)
    destination->MakeADPObjects(array, named, bytes);
  Modify();
  ADP::Dictionary_Annotation& a = *m_annotation;
  a.link.Dest_Destination = array;
  a.link.Dest_Name = named;
  a.link.Dest_ByteString = bytes;
  if (destination)
    a.link.A = decltype(a.link.A)();
  SetModificationDate();
}

int32_t Link::GetHighlightMode() const {
  Check();
  return static_cast<int32_t>(m_annotation->link.H);
}

void Link::SetHighlightMode(int32_t mode) {
  Check();
  if (mode < 0 || mode > 3)
    MUZ_THROW(ERR_WRONG_PARAM, mode);
  if (static_cast<int32_t>(m_annotation->link.H) == mode)
    return;
  Modify();
  m_annotation->link.H = static_cast<enum ADP::Dictionary_Annotation::Link::H>(mode);
  SetModificationDate();
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
