/*
 * Carries out adding an annotation and its undo and redo on the interface side. The first run
 * creates and styles the annotation and keeps it in m_annotation; undo and redo then reuse that
 * object, so they rely on a successful first run. Subclasses supply Create and may change the
 * styling or ask for the attachments to be reloaded.
 */
#include "app/Annotations/AddAnnotationCommand.h"

#include "app/Annotations/AnnotationCommandSteps.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Common/ErrorTexts.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/Errors.h"

namespace Brevanteclor {
namespace Vyk {

// The controller must not be null. A page number outside the document, such as 0 or 4 with three
// pages, leaves m_page null, and the first run reports it.
AddAnnotationCommand::AddAnnotationCommand(quint32 pageNo, const RectAUS& rect, const QColor& color, bool transparent,
                                           double opacity, AnnotationController* controller)
    : SignedDocChangeStateUndoCommand(controller->GetDocument(), nullptr, controller->GetView()), m_pageNo(pageNo),
      m_rect(rect), m_color(color), m_transparent(transparent), m_opacity(opacity), m_controller(controller),
      m_page(pageNo >= 1 && pageNo <= controller->GetDocument()->GetPageCount()
                 ? controller->GetDocument()->GetPdfPage(pageNo)
                 : nullptr) {}

// A click at (100, 50) gives a square starting at (90, 40).
RectAUS AddAnnotationCommand::SquareAround(double x, double y) { return RectAUS::Make(x - 10, y - 10, 20, 20); }

void AddAnnotationCommand::Style(const AnnotationPtr& annotation) {
  annotation->SetColor(m_color, m_transparent);
  annotation->SetOpacity(m_opacity);
}

void AddAnnotationCommand::FirstTimeRedoAction() {
  if (!m_page)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, m_pageNo);
  m_annotation = Create(*m_page);
  // Checked before the controller hears of the annotation, so a failure here leaves no view item
  // behind.
  if (!m_annotation)
    throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__);
  Style(m_annotation);
  m_controller->AddAnnotationViewItem(m_annotation, -1);
  m_controller->OnPDFRootAnnotationAdded(m_annotation, -1);
  m_controller->SelectParticularAnnotation(m_annotation, false);
  if (ChangesAttachments())
    m_controller->ReloadAttachments();
}

void AddAnnotationCommand::UndoAction() {
  // Rendering and scrolling use the annotation's rectangle and come before its item is removed.
  AnnotationCommandSteps::RenderIfOtherPage(m_controller, m_pageNo);
  AnnotationCommandSteps::ScrollToCentre(m_controller, m_pageNo, m_annotation->GetBoundingRect());
  m_controller->RemoveAnnotationViewItem(m_annotation);
  m_controller->OnPDFRootAnnotationRemoved(m_annotation);
  if (ChangesAttachments())
    m_controller->ReloadAttachments();
}

// Neither Create nor Style runs again.
void AddAnnotationCommand::RedoAction() {
  AnnotationCommandSteps::RenderIfOtherPage(m_controller, m_pageNo);
  AnnotationCommandSteps::ScrollToCentre(m_controller, m_pageNo, m_annotation->GetBoundingRect());
  m_controller->AddAnnotationViewItem(m_annotation, -1);
  m_controller->OnPDFRootAnnotationAdded(m_annotation, -1);
  m_controller->SelectParticularAnnotation(m_annotation, true);
  if (ChangesAttachments())
    m_controller->ReloadAttachments();
}

} // namespace Vyk
} // namespace Brevanteclor
