#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Stamp.h"

namespace Brevanteclor {
namespace Vyk {

qreal StampAnnotation::GetRotate() const {
  PdfDocument::NativeAccess lock(GetDocument());
  return KindHelpers::As<MUZ::DAL::Stamp>(GetDALAnnotation())->GetRotation();
}

void StampAnnotation::SetRotate(const qreal& angle) {
  if (GetRotate() == angle)
    return;
  PdfDocument::NativeAccess lock(GetDocument());
  KindHelpers::As<MUZ::DAL::Stamp>(GetDALAnnotation())->SetRotation(angle);
}

STAMP_TYPE StampAnnotation::GetIconType() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return StampTypeOfName(KindHelpers::As<MUZ::DAL::Stamp>(GetDALAnnotation())->GetIcon().c_str());
  }
  VYK_KIND_CATCH(return STAMP_OTHER)
}

void StampAnnotation::SetIconType(int type) {
  const char* name = StampNameOfType(type);
  if (!name) {
    VYK_LOG << "Warning: unrecongnized icon name";
    return;
  }
  try {
    if (GetIconType() == type)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    KindHelpers::As<MUZ::DAL::Stamp>(GetDALAnnotation())->SetIcon(name);
  }
  VYK_KIND_CATCH((void)0)
}

} // namespace Vyk
} // namespace Brevanteclor
