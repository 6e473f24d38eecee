/*
 * Runs a reset-form action as one undoable step and redraws all form fields afterwards. The first
 * run carries out the action on the view; undo and redo share one path that only refreshes what is
 * shown.
 */
#include "app/AcroForms/ResetFormFieldsCommand.h"

#include "app/AcroForms/FormViewRefresh.h"
#include "app/Common/ErrorTexts.h"
#include "app/Model/PDF/ResetAction.h"
#include "app/Views/InteractionMode.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {

ResetFormFieldsCommand::ResetFormFieldsCommand(MainDocView* view, PushButtonAcroFormPtr button,
                                               std::shared_ptr<Model::PDF::ResetAction> action)
    : UndoCommand(view, nullptr), m_button(std::move(button)), m_action(std::move(action)) {}

void ResetFormFieldsCommand::FirstTimeRedoAction() {
  // Checked before anything runs, so a missing action leaves the form untouched.
  if (!m_action)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  m_action->ExecuteAction(GetView());
  // Must follow the action, or the fields would be redrawn with their values from before the
  // reset.
  FormViewRefresh::All(GetView(), GetDocument());
}

void ResetFormFieldsCommand::UndoAction() {
  // No scrolling: the reset touched the whole form.
  if (MainDocView* view = GetView())
    view->RevealFormField(0, QPointF());
  FormViewRefresh::All(GetView(), GetDocument());
}

void ResetFormFieldsCommand::RedoAction() { UndoAction(); }

} // namespace Vyk
} // namespace Brevanteclor
