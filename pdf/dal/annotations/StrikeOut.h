#pragma once
// A line through text.
#include "pdf/dal/annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class StrikeOut : public TextMarkupAnnotation {
public:
  typedef std::shared_ptr<StrikeOut> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 11.
  StrikeOut(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
