/*
 * Searches the document for a signature field that has a value and puts the question only when one
 * is found. The search runs anew at each check, so a signature added after the command was made
 * counts too.
 */
#include "app/AcroForms/SignedDocChangeStateUndoCommand.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/QuestionMessageDialog.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Signature.h"

namespace Brevanteclor {
namespace Vyk {

// The base is initialised before m_document takes over the pointer, so the core is read while
// document still holds it. A null document gives a null core and later counts as unsigned.
FormSignedDocChangeStateUndoCommand::FormSignedDocChangeStateUndoCommand(std::shared_ptr<MUZ::DAL::Document> document,
                                                                 QWidget* view, const FormViewUpdater& updater)
    : FormUndoCommand(document ? document->GetCore() : MUZ::DAL::Core::Ptr(), view), m_document(std::move(document)),
      m_updater(updater) {}

bool FormSignedDocChangeStateUndoCommand::HasSignedSignature(const std::shared_ptr<MUZ::DAL::Document>& document) {
  if (!document)
    return false;
  // The lock is held for the whole scan and released on return, so it is not kept while the
  // question is open.
  MUZ::DAL::Core::AutoLock lock(document->GetCore());
  const size_t pages = document->GetPagesCount();
  for (size_t n = 1; n <= pages; ++n) {
    // Caught page by page, so one unreadable page does not end the search of those after it.
    try {
      for (const auto& field : document->GetPage(static_cast<uint32_t>(n))->EnumerateFormFields())
        if (field && field->GetType() == MUZ::DAL::FormField::Signature && field->HasValue())
          return true;
    } catch (const KOB::Errors& errors) {
      // A page whose fields cannot be read holds no signature we could keep.
      VYK_LOG << "Signature check of page" << ULongToQString(n) << ":" << ErrorsToQString(errors);
    }
  }
  return false;
}

bool FormSignedDocChangeStateUndoCommand::CheckSignedDocEditingAllowance() {
  if (!HasSignedSignature(m_document))
    return true;
  return QuestionMessageDialog::Exec(QObject::tr("This operation will affect the state of Digital Signature(s) in this "
                                                 "document. Do you want to continue?"),
                                     QuestionMessageDialog::YesNo, QuestionMessageDialog::No, QString(), m_view,
                                     UIScaled(350)) == QuestionMessageDialog::Yes;
}

} // namespace Vyk
} // namespace Brevanteclor
