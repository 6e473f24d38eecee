#include "app/Annotations/Caret/CaretAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Caret.h"

#include <algorithm>
#include <cmath>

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

RectAUS CaretAnnotation::SpannedRect(const PdfPage::UserSpaceMatrix& m, const MUZ::RectAltUS& rect) {
  // A skewed or freely turned page would make the span larger than the mark.
  if (!((m.a == 0 && m.d == 0) || (m.b == 0 && m.c == 0)))
    throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__);
  const double xa = m.a * rect.x1 + m.c * rect.y1 + m.e, ya = m.b * rect.x1 + m.d * rect.y1 + m.f;
  const double xb = m.a * rect.x2 + m.c * rect.y2 + m.e, yb = m.b * rect.x2 + m.d * rect.y2 + m.f;
  return RectAUS(std::min(xa, xb), std::min(ya, yb), std::fabs(xb - xa), std::fabs(yb - ya));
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
