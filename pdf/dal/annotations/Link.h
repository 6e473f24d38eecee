#pragma once
// A link: an area that leads to a destination or runs an action.
#include "pdf/dal/annotations/Annotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Link : public Annotation {
public:
  typedef std::shared_ptr<Link> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 1.
  Link(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
