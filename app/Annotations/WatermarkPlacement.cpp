#include "app/Annotations/WatermarkPlacement.h"
#include "app/Annotations/AnnotationController.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/AddWatermarkDialog.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/Errors.h"

#include <QRectF>
#include <QSize>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

RectAUS WatermarkPlacement::TurnedBox(int anchor, const QSizeF& page, double marginRatio, double angle, double w,
                                      double h) {
  const double pw = page.width(), ph = page.height();
  // The dialog's sketch places by whole units; so does the page.
  const QPointF pivot = AddWatermarkDialog::GetWatermarkPosition(
      static_cast<AddWatermarkDialog::Anchor>(anchor), QSize(static_cast<int>(pw), static_cast<int>(ph)),
      std::min(pw, ph) * marginRatio, -angle * 0.017453292519943295, QSize(static_cast<int>(w), static_cast<int>(h)));
  QTransform turn;
  turn.translate(pivot.x(), pivot.y());
  turn.rotate(-angle);
  turn.translate(-pivot.x(), -pivot.y());
  const QRectF box = turn.mapRect(QRectF(pivot.x(), pivot.y(), w, h));
  return RectAUS::Make(box.x(), box.y(), box.width(), box.height());
}

double WatermarkPlacement::PageAngle(double angle, int rotation) {
  const int turned = ((360 - rotation) % 360 + 360) % 360;
  return angle - turned;
}

void WatermarkPlacement::CheckRange(const PdfDocument& document, quint32 firstPage, quint32 lastPage, double angle,
                                    double marginRatio, int anchor) {
  const quint32 pages = document.GetPageCount();
  if (firstPage < 1 || lastPage < firstPage || lastPage > pages)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, firstPage, lastPage);
  if (!std::isfinite(angle) || !(marginRatio >= 0) || !(marginRatio <= 0.5) || anchor < 0 || anchor > 8)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
}

double WatermarkPlacement::ContentScale() {
  const double content = GetContentScaleFactor();
  return std::isfinite(content) && content > 0 ? content : 1;
}

void WatermarkPlacement::ShowGroup(AnnotationController& controller, PdfDocument& document, const std::wstring& group,
                                   const QVector<std::shared_ptr<Annotation>>& annotations, bool itemsMade,
                                   bool selectAlone) {
  if (annotations.isEmpty())
    return;
  if (!itemsMade)
    for (const std::shared_ptr<Annotation>& annotation : annotations)
      controller.AddAnnotationViewItem(annotation, -1);
  controller.OnPDFRootAnnotationAdded(annotations.first(), -1);
  controller.SelectParticularAnnotation(annotations.first(), selectAlone);
  document.SetAnnotationGroup(QString::fromStdWString(group), annotations);
}

void WatermarkPlacement::HideGroup(AnnotationController& controller, PdfDocument& document, const std::wstring& group,
                                   const QVector<std::shared_ptr<Annotation>>& annotations) {
  document.RemoveAnnotationGroup(QString::fromStdWString(group));
  if (annotations.isEmpty())
    return;
  for (const std::shared_ptr<Annotation>& annotation : annotations)
    controller.RemoveAnnotationViewItem(annotation);
  controller.OnPDFRootAnnotationRemoved(annotations.first());
}

} // namespace Vyk
} // namespace Brevanteclor
