#include "app/Annotations/StickyNote/StickyNoteAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/StickyNote.h"

namespace Brevanteclor {
namespace Vyk {

QString StickyNoteAnnotation::GetIconType() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return QString::fromStdString(KindHelpers::As<MUZ::DAL::StickyNote>(GetDALAnnotation())->GetIcon());
  }
  VYK_KIND_CATCH(return QString())
}

void StickyNoteAnnotation::SetIconType(const QString& icon) {
  try {
    if (GetIconType() == icon)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    KindHelpers::As<MUZ::DAL::StickyNote>(GetDALAnnotation())->SetIcon(icon.toStdString());
  }
  VYK_KIND_CATCH((void)0)
}

} // namespace Vyk
} // namespace Brevanteclor
