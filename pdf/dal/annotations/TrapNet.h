#pragma once
// A trap network.
#include "pdf/dal/annotations/Annotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class TrapNet : public Annotation {
public:
  typedef std::shared_ptr<TrapNet> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 21.
  TrapNet(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
