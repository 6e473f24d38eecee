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
}

} // namespace Vyk
} // namespace Brevanteclor
