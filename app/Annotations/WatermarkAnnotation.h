#pragma once
// A watermark: text or an image over the page, with its own opacity and angle.
#include "app/Annotations/Annotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Watermark;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class WatermarkAnnotation : public Annotation {
public:
  WatermarkAnnotation(const std::shared_ptr<MUZ::DAL::Watermark>& annotation, PdfDocument* document,
                      const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_WATERMARK; }
  qreal GetOpacity() const override;
  void SetOpacity(double opacity) override;
  // Throws on failure, after logging.
  void Render(MUZ::DAL::Annotation::Appearance appearance, quint8* buffer, quint32 width, quint32 height,
              MUZ::DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha, qint32 stride,
              const RectAltAUS& rect, const KOB::RightAnglesDegs& rotation) const override;
  // The rectangle moves by the offset; nothing for a zero offset.
  void Move(const OffsetAUS& offset) override { MoveRect(offset); }
  qreal GetRotate() const;
  // Stores the angle normalised into [0, 360); failures are logged and
  // reach the caller, as those of GetRotate do.
  void SetRotate(const qreal& degrees);
  // The corners of the watermark's own (unturned) rectangle on the page in
  // application user space: p1-p2 and p3-p4 along its x axis, p1-p3 and
  // p2-p4 along its y axis, so p3, p4, p2, p1 go round it. All (0, 0) when
  // they cannot be read.
  void GetOrigRectPoints(PointAUS& p1, PointAUS& p2, PointAUS& p3, PointAUS& p4) const;
  // Whether a page point lies in that rectangle (edges inside): a point in
  // the turned watermark's bounding box but off the watermark is not.
  bool IsInOrigRect(const PointAUS& point) const;
  // Sets the library rectangle from corners on the page (any order); the
  // library turns the appearance into it. Failures reach the caller.
  virtual void SetRectAlt(const RectAltAUS& rect);

private:
  std::shared_ptr<MUZ::DAL::Watermark> m_watermark;
  static qreal NormalisedAngle(qreal angle);
};
typedef std::shared_ptr<WatermarkAnnotation> WatermarkAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
