#include "app/Annotations/Caret/CaretAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "app/Annotations/SpannedRect.h"
#include "pdf/dal/annotations/Caret.h"

namespace Brevanteclor {
namespace Vyk {

CaretAnnotation::CaretAnnotation(const std::shared_ptr<MUZ::DAL::Caret>& annotation, PdfDocument* document,
                                 const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : MarkupAnnotation(annotation, document, page, parent), m_caret(annotation) {}

void CaretAnnotation::Move(const OffsetAUS& offset) { MoveRect(offset); }

bool CaretAnnotation::GetHasParagraphSymbol() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return m_caret->GetHasParagraphSymbol();
  }
  VYK_KIND_CATCH(return false)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return false;
}

void CaretAnnotation::SetHasParagraphSymbol(bool value) {
  try {
    if (GetHasParagraphSymbol() == value)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    m_caret->SetHasParagraphSymbol(value);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

RectAUS CaretAnnotation::GetInnerRect() const {
  try {
    MUZ::RectAltUS inner;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      inner = m_caret->GetInnerRect();
    }
    if (!GetPdfPage())
      throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
    return SpannedRect(GetPdfPage()->GetUserSpaceMatrix(), inner);
  }
  VYK_KIND_CATCH(return RectAUS(0, 0, 0, 0))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return RectAUS(0, 0, 0, 0);
}

} // namespace Vyk
} // namespace Brevanteclor
