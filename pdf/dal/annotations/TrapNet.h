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
  // Fills a new dictionary with the common entries and subtype 21, nothing more.
  TrapNet(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
          const std::wstring& name);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
