#include "app/Main/UndoCommand.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Dialogs/QuestionMessageDialog.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {

UndoCommand::UndoCommand(PdfDocument* document, QUndoCommand* parent, MainDocView* view)
    : QUndoCommand(parent), view(view), document(document) {}

UndoCommand::UndoCommand(MainDocView* view, QUndoCommand* parent)
    : QUndoCommand(parent), view(view), document(view ? qobject_cast<PdfDocument*>(view->GetDocument()) : nullptr) {}

bool UndoCommand::Execute() {
  if (document && document->HasSignatureStatuses() && !CheckSignedDocEditingAllowance())
    return false;
  redo();
  return succeeded;
}

void UndoCommand::redo() {
  if (firstRedo) {
    try {
      if (document)
        document->TakeSnapshot();
      FirstTimeRedoAction();
      firstRedo = false;
    } catch (const KOB::Errors& e) {
      if (e.IsLastErrorText("MUZ::ERR_CANNOT_MAP_CHARACTER")) {
        // clang-format off
        InfoMessageDialog::Exec(QObject::tr("Current font does not contain the character you want to insert. Please, choose another font."), nullptr);
        // clang-format on
      } else {
        ErrorMessageDialog::Exec(e, nullptr);
      }
      try {
        if (document)
          document->Undo(false);
      } catch (const KOB::Errors& rollback) {
        // The document could not be brought back: it can no longer be trusted.
        ErrorMessageDialog::Exec(rollback, nullptr);
        if (view)
          view->EmitCloseDocument();
      } catch (...) {
        VYK_LOG << "Unknown exception raised";
      }
      succeeded = false;
    } catch (...) {
      VYK_LOG << "Some unknown exception is caught";
      succeeded = false;
    }
    return;
  }
  try {
    if (document)
      document->Redo();
    RedoAction();
  } catch (const KOB::Errors& e) {
    VYK_LOG << "KOB::Errors error";
    ErrorMessageDialog::Exec(e, nullptr);
    if (view)
      view->EmitCloseDocument();
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void UndoCommand::undo() {
  try {
    if (document)
      document->Undo(true);
    UndoAction();
  } catch (const KOB::Errors& e) {
    ErrorMessageDialog::Exec(e, nullptr);
    if (view)
      view->EmitCloseDocument();
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

bool SignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance() {
  // Asked only while some signature is intact (it covers the file, and
  // nothing changed since opening or the last save); later changes have
  // broken the signatures already.
  PdfDocument* document = GetDocument();
  if (!document)
    return true;
  bool intact = false;
  for (const DigSigDetails& details : document->GetDigSigDetails())
    intact = intact || details.intact;
  if (!intact)
    return true;
  // clang-format off
  return QuestionMessageDialog::Exec(QObject::tr("This operation will affect the state of Digital Signature(s) in this document. Do you want to continue?"),
                                     (QuestionMessageDialog::Yes | QuestionMessageDialog::No), QuestionMessageDialog::No, QString(), GetView(),
                                     UIScaled(350)) == QuestionMessageDialog::Yes;
  // clang-format on
}

} // namespace Vyk
} // namespace Brevanteclor
