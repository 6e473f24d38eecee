#include "app/Annotations/TextMarkupAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/TextMarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

void TextMarkupAnnotation::SetColor(const QColor& color, bool) { Annotation::SetColor(color, false); }

QVector<PointAUS> TextMarkupAnnotation::GetQuadPoints() const {
  try {
    std::vector<KindHelpers::PointUS> points;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      points = KindHelpers::As<MUZ::DAL::TextMarkupAnnotation>(GetDALAnnotation())->GetQuadPoints();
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
      KindHelpers::As<MUZ::DAL::TextMarkupAnnotation>(GetDALAnnotation())->SetQuadPoints(pdf);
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
