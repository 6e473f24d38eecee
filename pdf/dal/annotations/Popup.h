#pragma once
// The pop-up window that shows a markup annotation's text.
#include "pdf/dal/annotations/Annotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Popup : public Annotation {
public:
  typedef std::shared_ptr<Popup> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 15.
  Popup(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
