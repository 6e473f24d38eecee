#pragma once
// A rubber stamp: named artwork, turned freely about its centre (clockwise degrees).
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampTypes.h"
#include "app/Annotations/MarkupAnnotation.h"

class QImage;

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Stamp;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class StampAnnotation : public MarkupAnnotation {
public:
  StampAnnotation(const std::shared_ptr<MUZ::DAL::Stamp>& annotation, PdfDocument* document,
                  const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_STAMP; }
  // The rectangle moves by the offset; nothing for a zero offset.
  void Move(const OffsetAUS& offset) override;
  qreal GetRotate() const;
  // The angle is stored in [0, 360); library failures are logged and passed
  // on, as GetRotate's are.
  void SetRotate(const qreal& angle);
  // An angle in degrees brought into [0, 360); non-finite angles unchanged.
  static qreal NormalisedAngle(qreal degrees);
  // The stamp's icon name by the stamp table; STAMP_OTHER for any other name
  // (and when it cannot be read).
  STAMP_TYPE GetIconType() const;
  // Writes the table's name of type; a code outside the table writes the
  // empty name.
  void SetIconType(int type);
  // The corners of the stamp's own (unturned) rectangle on the page in
  // application user space: p1-p2 and p3-p4 along its x axis, p1-p3 and
  // p2-p4 along its y axis, so p3, p4, p2, p1 go round it. All (0, 0) when
  // they cannot be read.
  void GetOrigRectPoints(PointAUS& p1, PointAUS& p2, PointAUS& p3, PointAUS& p4) const;
  // Whether a page point lies in that rectangle (edges inside).
  bool IsInOrigRect(const PointAUS& point) const;
  // The artwork of a stamp of that type drawn for a page zoom of scale (the
  // picture under the pointer while a stamp is placed); a null image when
  // the zoom would make it absurdly large. A type without artwork and every
  // failure to read or draw it reach the caller as KOB::Errors, the image
  // left as it was.
  static void GetCursorImage(int type, QImage& image, qreal scale);

private:
  std::shared_ptr<MUZ::DAL::Stamp> m_stamp;
};
typedef std::shared_ptr<StampAnnotation> StampAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
