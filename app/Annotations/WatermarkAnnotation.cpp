#include "app/Annotations/WatermarkAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Watermark.h"

#include <cassert>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

WatermarkAnnotation::WatermarkAnnotation(const std::shared_ptr<MUZ::DAL::Watermark>& annotation, PdfDocument* document,
                                         const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : Annotation(annotation, document, page, parent), m_watermark(annotation) {}

qreal WatermarkAnnotation::GetOpacity() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return m_watermark->GetOpacity();
  }
  // An opacity that cannot be read shows half through.
  VYK_KIND_CATCH(return 0.5)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return 0.5;
}

void WatermarkAnnotation::SetOpacity(double opacity) {
  try {
    // The value goes to the library as it is: one outside 0..1 (or no
    // number) is refused there, logged, and changes nothing.
    PdfDocument::NativeAccess lock(GetDocument());
    m_watermark->SetOpacity(opacity);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void WatermarkAnnotation::Render(MUZ::DAL::Annotation::Appearance appearance, quint8* buffer, quint32 width,
                                 quint32 height, MUZ::DAL::ColorSpace colorSpace, const std::vector<double>& background,
                                 bool alpha, qint32 stride, const RectAltAUS& rect,
                                 const KOB::RightAnglesDegs& rotation) const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    // Models are made with their page only.
    assert(GetPdfPage());
    // Both corners through the whole inverse, as SetRectAlt maps them.
    const MUZ::RectAltUS pdf = KindHelpers::ToUS(GetPdfPage(), rect);
    m_watermark->Render(appearance, buffer, width, height, colorSpace, background, alpha, stride, pdf, rotation);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    throw;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    throw;
  }
}

qreal WatermarkAnnotation::GetRotate() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return m_watermark->GetRotation();
  }
  VYK_KIND_CATCH(throw)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    throw;
  }
}

qreal WatermarkAnnotation::NormalisedAngle(qreal angle) {
  // Into [0, 360): the remainder first, so that a huge angle takes no
  // time; an angle that is no number is left for the library to refuse.
  if (!std::isfinite(angle))
    return angle;
  angle = std::fmod(angle, 360.0);
  if (angle < 0)
    angle += 360;
  if (angle >= 360)
    angle -= 360;
  return angle;
}

void WatermarkAnnotation::SetRotate(const qreal& degrees) {
  try {
    const qreal angle = NormalisedAngle(degrees);
    PdfDocument::NativeAccess lock(GetDocument());
    m_watermark->SetRotation(angle);
  }
  VYK_KIND_CATCH(throw)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    throw;
  }
}

void WatermarkAnnotation::GetOrigRectPoints(PointAUS& p1, PointAUS& p2, PointAUS& p3, PointAUS& p4) const {
  p1 = p2 = p3 = p4 = PointAUS(0, 0);
  try {
    KindHelpers::OrigRectPoints(KindHelpers::ReadOrigRect(*this, m_watermark), p1, p2, p3, p4);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

bool WatermarkAnnotation::IsInOrigRect(const PointAUS& point) const {
  try {
    return KindHelpers::InOrigRect(KindHelpers::ReadOrigRect(*this, m_watermark), point);
  }
  VYK_KIND_CATCH(return false)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return false;
}

void WatermarkAnnotation::SetRectAlt(const RectAltAUS& rect) {
  PdfDocument::NativeAccess lock(GetDocument());
  // Models are made with their page only.
  assert(GetPdfPage());
  // The inverse is taken whole, so a page turned by any angle maps both
  // corners through the same matrix.
  m_watermark->SetRect(KindHelpers::ToUS(GetPdfPage(), rect));
}

} // namespace Vyk
} // namespace Brevanteclor
