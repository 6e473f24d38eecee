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

namespace {
struct WatermarkOrigRect {
  MUZ::RectAltUS content; // in the appearance's content space
  QTransform toPdf;       // content space to PDF user space
  QTransform toApp;       // PDF user space to application user space
};

WatermarkOrigRect ReadWatermarkOrigRect(const WatermarkAnnotation& model) {
  WatermarkOrigRect r;
  double t[6] = {1, 0, 0, 1, 0, 0};
  {
    PdfDocument::NativeAccess lock(model.GetDocument());
    const auto watermark = KindHelpers::As<MUZ::DAL::Watermark>(model.GetDALAnnotation());
    r.content = watermark->GetRectC();
    watermark->GetTransMtxF(t);
  }
  r.toPdf = QTransform(t[0], t[1], t[2], t[3], t[4], t[5]);
  const PdfPage::UserSpaceMatrix p = model.GetPdfPage()->GetUserSpaceMatrix();
  r.toApp = QTransform(p.a, p.b, p.c, p.d, p.e, p.f);
  return r;
}
} // namespace

void WatermarkAnnotation::GetOrigRectPoints(PointAUS& p1, PointAUS& p2, PointAUS& p3, PointAUS& p4) const {
  p1 = p2 = p3 = p4 = PointAUS(0, 0);
  try {
    if (!GetPdfPage())
      return;
    const WatermarkOrigRect r = ReadWatermarkOrigRect(*this);
    const QTransform m = r.toPdf * r.toApp;
    const auto put = [&m](PointAUS& p, double x, double y) {
      const QPointF q = m.map(QPointF(x, y));
      p = PointAUS(q.x(), q.y());
    };
    const double x1 = r.content.x1, y1 = r.content.y1, x2 = r.content.x2, y2 = r.content.y2;
    put(p1, x1, y1);
    put(p2, x2, y1);
    put(p3, x1, y2);
    put(p4, x2, y2);
  }
  VYK_KIND_CATCH((void)0)
}

bool WatermarkAnnotation::IsInOrigRect(const PointAUS& point) const {
  try {
    if (!GetPdfPage())
      return false;
    const WatermarkOrigRect r = ReadWatermarkOrigRect(*this);
    const QTransform m = r.toPdf * r.toApp;
    // A flat matrix has no inside.
    if (!m.isInvertible())
      return false;
    const QPointF q = m.inverted().map(QPointF(point.x, point.y));
    const double left = std::min(r.content.x1, r.content.x2), right = std::max(r.content.x1, r.content.x2);
    const double bottom = std::min(r.content.y1, r.content.y2), top = std::max(r.content.y1, r.content.y2);
    return q.x() >= left && q.x() <= right && q.y() >= bottom && q.y() <= top;
  }
  VYK_KIND_CATCH(return false)
}

} // namespace Vyk
} // namespace Brevanteclor
