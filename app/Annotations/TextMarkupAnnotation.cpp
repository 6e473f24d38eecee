#include "app/Annotations/TextMarkupAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

TextMarkupAnnotation::TextMarkupAnnotation(const std::shared_ptr<MUZ::DAL::TextMarkupAnnotation>& annotation,
                                           PdfDocument* document, const std::shared_ptr<const PdfPage>& page,
                                           QObject* parent)
    : MarkupAnnotation(annotation, document, page, parent), m_textMarkup(annotation) {}

void TextMarkupAnnotation::SetColor(const QColor& color, bool) { Annotation::SetColor(color, false); }

QVector<PointAUS> TextMarkupAnnotation::GetQuadPoints() const {
  try {
    std::vector<KindHelpers::PointUS> points;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      points = m_textMarkup->GetQuadPoints();
    }
    return KindHelpers::ToAUS(GetPdfPage(), points);
  }
  VYK_KIND_CATCH(return {})
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return {};
}

void TextMarkupAnnotation::SetQuadPoints(const QVector<PointAUS>& points) {
  try {
    const std::vector<KindHelpers::PointUS> pdf = KindHelpers::ToUS(GetPdfPage(), points);
    {
      PdfDocument::NativeAccess lock(GetDocument());
      m_textMarkup->SetQuadPoints(pdf);
    }
    emit QuadPointsChanged(points);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
