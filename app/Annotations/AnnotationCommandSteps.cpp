/*
 * Carries a model's present values over to what the view shows, once a command has changed the
 * model. The item steps come in pairs: one form takes the controller, looks up the annotation's
 * item and hands over to the form that takes the item and does the work. A missing item ends a
 * step quietly, so a command can run them for an annotation whose page has no items yet.
 */
#include "app/Annotations/AnnotationCommandSteps.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotationViewItem.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {
namespace AnnotationCommandSteps {

PdfDocument* DocumentOf(MainDocView* view, AnnotationController* controller) {
  // Without a view the controller is dereferenced, so it must not be null then. With a view the
  // result is null when its document is not a PdfDocument.
  return view ? qobject_cast<PdfDocument*>(view->GetDocument()) : controller->GetDocument();
}

void RenderIfOtherPage(AnnotationController* controller, quint32 pageNo) {
  // The page's picture leaves out what annotation items draw, so a picture in
  // place stays right after an edit; only a page without one is drawn.
  MainDocView* view = controller ? controller->GetView() : nullptr;
  if (view && pageNo != controller->GetCurrentPageNo())
    view->RenderPage(pageNo);
}

void ScrollToCentre(AnnotationController* controller, quint32 pageNo, const RectAUS& rect) {
  // The target is the middle of the rectangle: x 100, width 40, y 200 and height 60 give the point
  // (120, 230).
  if (controller)
    controller->ScrollToPagePosition(pageNo, -1, rect.x + rect.width / 2, rect.y + rect.height / 2);
}

AnnotationViewItem* RefreshItem(AnnotationController* controller, const AnnotationPtr& annotation, bool repaint) {
  if (!controller)
    return nullptr;
  AnnotationViewItem* item = controller->FindAnnotationViewItem(annotation);
  RefreshItem(item, annotation, repaint);
  return item;
}

void RefreshItem(AnnotationViewItem* item, const AnnotationPtr& annotation, bool repaint) {
  if (!item)
    return;
  // The rectangle goes in before the repaint, so that the pictures are made for the item's new
  // place and size.
  item->SetBoundingRect(annotation->GetBoundingRect());
  if (repaint)
    item->UpdateBackgroundImages();
}

void PushVertices(AnnotationController* controller, const AnnotationPtr& annotation) {
  PushVertices(controller ? controller->FindAnnotationViewItem(annotation) : nullptr, annotation);
}

void PushVertices(AnnotationViewItem* item, const AnnotationPtr& annotation) {
  if (!item)
    return;
  // The model's class picks the branch and the item's class is tested apart from it, so a pair
  // that does not match changes nothing.
  if (auto line = std::dynamic_pointer_cast<LineAnnotation>(annotation)) {
    if (auto* lineItem = qobject_cast<LineAnnotationViewItem*>(item))
      lineItem->SetCoordinates(line->GetCoordinates());
  } else if (auto polyline = std::dynamic_pointer_cast<PolyLineAnnotation>(annotation)) {
    if (auto* polylineItem = qobject_cast<PolyLineAnnotationViewItem*>(item))
      polylineItem->SetPolyLinePoints(polyline->GetPolyLine());
  } else if (auto polygon = std::dynamic_pointer_cast<PolygonAnnotation>(annotation)) {
    if (auto* polygonItem = qobject_cast<PolygonAnnotationViewItem*>(item))
      polygonItem->SetPolygonPoints(polygon->GetPolygon());
  } else if (auto ink = std::dynamic_pointer_cast<InkAnnotation>(annotation)) {
    if (auto* inkItem = qobject_cast<InkAnnotationViewItem*>(item))
      inkItem->UpdateLines(ink->GetLines());
  }
}

} // namespace AnnotationCommandSteps
} // namespace Vyk
} // namespace Brevanteclor
