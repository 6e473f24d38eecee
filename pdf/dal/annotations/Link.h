#pragma once
// A link: an area that leads to a destination or runs an action.
#include "common/Point.h"
#include "pdf/dal/annotations/Annotation.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Action;

class Link : public Annotation {
public:
  typedef std::shared_ptr<Link> Ptr;
  typedef KOB::Point<UserSpace> PointUS;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 1.
  Link(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new link over quadrilaterals (four points each) running action: Rect
  // their box, /QuadPoints the points in order, /A the action.
  // "MUZ::ERR_WRONG_PARAM" (the count) for no points or a count that is no
  // multiple of 4, or for NaN or infinite coordinates; for no action.
  Link(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const std::vector<PointUS>& quadPoints,
       const Action& action, const std::wstring& name);

  // The stored points when all lie in Rect, else Rect's corners.
  std::vector<PointUS> GetQuadPoints() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
