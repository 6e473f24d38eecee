#pragma once
// A link: an area that leads to a destination or runs an action.
#include "common/Point.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/dal/annotations/Annotation.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Action;
class Destination;

class Link : public Annotation {
public:
  typedef std::shared_ptr<Link> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 1.
  Link(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new link over quadrilaterals (four points each) running action or
  // going to destination: Rect their box, /QuadPoints the points in order,
  // /A the action or /Dest the destination. "MUZ::ERR_WRONG_PARAM" with the
  // count for no points or a count that is no multiple of 4 (and for NaN or
  // infinite coordinates, which are never written); without the count for
  // both an action and a destination, or neither.
  Link(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const std::vector<KOB::Point<UserSpace>>& quadPoints,
       std::shared_ptr<Action> action, std::shared_ptr<Destination> destination, const std::wstring& name);

  // The stored points when all lie in Rect, else Rect's corners;
  // "MUZ::ERR_PDF_STRUCTURE" (the count) for numbers that make no whole
  // quadrilaterals.
  std::vector<KOB::Point<UserSpace>> GetQuadPoints() const;
  // Stores the points (four per quadrilateral: "MUZ::ERR_WRONG_PARAM" with
  // the count otherwise, and for NaN or infinite coordinates); Rect becomes
  // their box when some lie outside it. The stored appearance no longer
  // fits and is removed. Equal points change nothing.
  void SetQuadPoints(const std::vector<KOB::Point<UserSpace>>& quadPoints);

  // The action of /A, empty without one; each call a new object.
  std::shared_ptr<Action> GetAction() const;
  // An action replaces /A and removes /Dest; empty removes /A only.
  void SetAction(std::shared_ptr<const Action> action);
  // The destination of /Dest (array, name or string), empty without one
  // and whenever /A is present.
  std::shared_ptr<Destination> GetDestination() const;
  // A destination replaces /Dest and removes /A; empty removes /Dest only.
  void SetDestination(std::shared_ptr<const Destination> destination);
  // /H: N none, I invert (also when absent), O outline, P push.
  enum ADP::Dictionary_Annotation::Link::H GetHighlightMode() const;
  void SetHighlightMode(enum ADP::Dictionary_Annotation::Link::H mode);

private:
  // "MUZ::ERR_OBJECT_NOT_FOUND" without a dictionary,
  // "MUZ::ERR_INCONSISTENCY" (the subtype) unless it is a link's.
  void CheckLink() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
