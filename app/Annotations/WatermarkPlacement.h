#pragma once
// Where a watermark of a page range lands on one page: its unturned box is
// anchored by the add-watermark dialog's rule, turned about its top-left
// corner, and the turned box's bounds are the annotation's rectangle. The
// angle is counter-clockwise, in degrees, as the dialog gives it.
#include "app/Wrappers/VykUserSpace.h"

#include <QSizeF>
#include <QVector>
#include <QtGlobal>

#include <memory>
#include <string>

namespace Brevanteclor {
namespace Vyk {

class Annotation;
class AnnotationController;
class PdfDocument;

class WatermarkPlacement {
public:
  // The rectangle of a w x h watermark on a page of size page (both in the
  // application's page space), margin ratio x the narrower side from the
  // anchored edges.
  static RectAUS TurnedBox(int anchor, const QSizeF& page, double marginRatio, double angle, double w, double h);
  // The angle the library is given on a page shown turned by rotation
  // degrees (0, 90, 180 or 270): the page's own turn is taken off.
  static double PageAngle(double angle, int rotation);
  // Throws unless the page range lies in the document and the angle, margin
  // and anchor are ones a box can be placed by.
  static void CheckRange(const PdfDocument& document, quint32 firstPage, quint32 lastPage, double angle,
                         double marginRatio, int anchor);
  // The interface's content scale, by which a measured watermark grows; a
  // setting that is no factor (0, automatic, or not a positive number)
  // counts as 1.
  static double ContentScale();
  // A watermark group put on its pages: each annotation's view item made
  // (unless made already), the first one listed in the comments panel and
  // selected (alone when selectAlone), and the group named in the document.
  static void ShowGroup(AnnotationController& controller, PdfDocument& document, const std::wstring& group,
                        const QVector<std::shared_ptr<Annotation>>& annotations, bool itemsMade, bool selectAlone);
  // The group taken off its pages again: the reverse of ShowGroup.
  static void HideGroup(AnnotationController& controller, PdfDocument& document, const std::wstring& group,
                        const QVector<std::shared_ptr<Annotation>>& annotations);
};

} // namespace Vyk
} // namespace Brevanteclor
