#pragma once
// The steps by which annotation commands bring the view in line with the
// models after a change, an undo or a redo.
#include "app/Annotations/Annotation.h"

namespace Brevanteclor {
namespace Vyk {

class AnnotationController;
class AnnotationViewItem;
class MainDocView;
class PdfDocument;

namespace AnnotationCommandSteps {

// The document a command of the view changes: the view's; a controller
// working without a view has its own.
PdfDocument* DocumentOf(MainDocView* view, AnnotationController* controller);

// Has the view draw the page at once when it is not the current one and has
// no picture yet.
void RenderIfOtherPage(AnnotationController* controller, quint32 pageNo);
// Shows the centre of rect on the page.
void ScrollToCentre(AnnotationController* controller, quint32 pageNo, const RectAUS& rect);
// Sets the annotation's item (when it has one) to the model's rectangle, and
// repaints it when asked.
AnnotationViewItem* RefreshItem(AnnotationController* controller, const AnnotationPtr& annotation, bool repaint);
void RefreshItem(AnnotationViewItem* item, const AnnotationPtr& annotation, bool repaint);
// Hands a line's, polyline's, polygon's or ink's item (when it has one) the
// vertices or strokes the model now holds; other kinds and kinds without item
// change nothing.
void PushVertices(AnnotationController* controller, const AnnotationPtr& annotation);
void PushVertices(AnnotationViewItem* item, const AnnotationPtr& annotation);

} // namespace AnnotationCommandSteps
} // namespace Vyk
} // namespace Brevanteclor
