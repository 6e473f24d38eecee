#pragma once
// A 3D annotation; its 3D stream and views are kept as read, with no drawing of its own.
#include "pdf/dal/annotations/Annotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class ThreeD : public Annotation {
public:
  typedef std::shared_ptr<ThreeD> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 23.
  ThreeD(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // Fills a new dictionary with the common entries, nothing more.
  ThreeD(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, const std::wstring& name);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
