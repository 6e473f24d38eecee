#pragma once
// A wavy underline of text.
#include "pdf/dal/annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Squiggly : public TextMarkupAnnotation {
public:
  typedef std::shared_ptr<Squiggly> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 10.
  Squiggly(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
