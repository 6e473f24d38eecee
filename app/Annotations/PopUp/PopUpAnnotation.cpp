#include "app/Annotations/PopUp/PopUpAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Popup.h"

namespace Brevanteclor {
namespace Vyk {

PopUpAnnotation::PopUpAnnotation(const std::shared_ptr<MUZ::DAL::Popup>& annotation, PdfDocument* document,
                                 const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : Annotation(annotation, document, page, parent), m_popup(annotation) {}

void PopUpAnnotation::Move(const OffsetAUS& offset) { MoveRect(offset); }

AnnotationPtr PopUpAnnotation::GetParent() const {
  try {
    MUZ::DAL::Annotation::Ptr parent;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      parent = m_popup->GetParent();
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
    if (!m_popup)
      return false;
    PdfDocument::NativeAccess lock(GetDocument());
    return m_popup->GetIsOpen();
  }
  VYK_KIND_CATCH(return false)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return false;
}

void PopUpAnnotation::SetOpen(bool open) {
  try {
    if (!m_popup)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    m_popup->SetIsOpen(open);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
