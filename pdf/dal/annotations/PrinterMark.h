#pragma once
// A printer's mark (colour bars, cut marks) placed on a page for production; no keys of its own here.
#include "pdf/dal/annotations/Annotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class PrinterMark : public Annotation {
public:
  typedef std::shared_ptr<PrinterMark> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 20.
  PrinterMark(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // Fills a new dictionary with the common entries, nothing more.
  PrinterMark(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, const std::wstring& name);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
