#pragma once
// A caret marking where text is to go.
#include "pdf/dal/annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Caret : public MarkupAnnotation {
public:
  typedef std::shared_ptr<Caret> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 13.
  Caret(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
