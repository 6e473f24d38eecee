#include "app/Annotations/PopUp/PopUpAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Popup.h"

namespace Brevanteclor {
namespace Vyk {

AnnotationPtr PopUpAnnotation::GetParent() const {
  try {
    Annotation::DALPtr parent;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      parent = KindHelpers::As<MUZ::DAL::Popup>(GetDALAnnotation())->GetParent();
    }
    return Create(parent, GetDocument(), GetPdfPage());
  }
  VYK_KIND_CATCH(return nullptr)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return nullptr;
}

bool PopUpAnnotation::IsOpen() const {
  try {
    if (!GetDALAnnotation())
      return false;
    PdfDocument::NativeAccess lock(GetDocument());
    return KindHelpers::As<MUZ::DAL::Popup>(GetDALAnnotation())->GetIsOpen();
  }
  VYK_KIND_CATCH(return false)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return false;
}

void PopUpAnnotation::SetOpen(bool open) {
  try {
    if (!GetDALAnnotation())
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    KindHelpers::As<MUZ::DAL::Popup>(GetDALAnnotation())->SetIsOpen(open);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
