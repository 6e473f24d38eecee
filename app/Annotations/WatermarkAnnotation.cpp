#include "app/Annotations/WatermarkAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Watermark.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

qreal WatermarkAnnotation::GetOpacity() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return KindHelpers::As<MUZ::DAL::Watermark>(GetDALAnnotation())->GetOpacity();
  }
  VYK_KIND_CATCH(return 1.0)
}

void WatermarkAnnotation::SetOpacity(double opacity) {
  try {
    // The library refuses values outside 0..1: they are clamped first; a
    // value that is not a number changes nothing.
    if (std::isnan(opacity))
      return;
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (GetOpacity() == opacity)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    KindHelpers::As<MUZ::DAL::Watermark>(GetDALAnnotation())->SetOpacity(opacity);
  }
  VYK_KIND_CATCH((void)0)
}

qreal WatermarkAnnotation::GetRotate() const {
  PdfDocument::NativeAccess lock(GetDocument());
  return KindHelpers::As<MUZ::DAL::Watermark>(GetDALAnnotation())->GetRotation();
}

void WatermarkAnnotation::SetRotate(qreal angle) {
  if (GetRotate() == angle)
    return;
  PdfDocument::NativeAccess lock(GetDocument());
  KindHelpers::As<MUZ::DAL::Watermark>(GetDALAnnotation())->SetRotation(angle);
}

void WatermarkAnnotation::GetOrigRectPoints(PointAUS& p1, PointAUS& p2, PointAUS& p3, PointAUS& p4) const {
  p1 = p2 = p3 = p4 = PointAUS(0, 0);
  try {
    if (!GetPdfPage())
      return;
    KindHelpers::OrigRectPoints(KindHelpers::ReadOrigRect<MUZ::DAL::Watermark>(*this), p1, p2, p3, p4);
  }
  VYK_KIND_CATCH((void)0)
}

bool WatermarkAnnotation::IsInOrigRect(const PointAUS& point) const {
  try {
    if (!GetPdfPage())
      return false;
    return KindHelpers::InOrigRect(KindHelpers::ReadOrigRect<MUZ::DAL::Watermark>(*this), point);
  }
  VYK_KIND_CATCH(return false)
}

void WatermarkAnnotation::SetRectAlt(const RectAltAUS& rect) {
  if (!GetPdfPage())
    throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
  // The inverse is taken whole, so a page turned by any angle maps both
  // corners through the same matrix.
  const KindHelpers::PointUS a = KindHelpers::ToUS(GetPdfPage(), PointAUS(rect.x1, rect.y1));
  const KindHelpers::PointUS b = KindHelpers::ToUS(GetPdfPage(), PointAUS(rect.x2, rect.y2));
  const MUZ::RectAltUS pdf(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  PdfDocument::NativeAccess lock(GetDocument());
  KindHelpers::As<MUZ::DAL::Watermark>(GetDALAnnotation())->SetRect(pdf);
}

} // namespace Vyk
} // namespace Brevanteclor
