/*
 * Takes one signing from the question to the saved file, leaving early at each step that is
 * refused or fails. Up to and including the call to Sign, a way out returns NotSigned; once Sign
 * has succeeded, only SignedAndSaved or SignedNotSaved is returned. Callers must keep the two
 * apart, because SignedNotSaved means the document has changed.
 */
#include "app/AcroForms/SignatureSigning.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/PasswordDialog.h"
#include "app/Dialogs/QuestionMessageDialog.h"
#include "app/Dialogs/SignaturesDialog.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {

SignatureSigning::Outcome SignatureSigning::Run(QWidget* parent, PdfDocument* document, bool documentModified,
                                                const SignatureAcroFormPtr& field, const std::function<bool()>& save) {
  // Both pointers are used without further checks below, so a missing one ends here, before any
  // question is asked.
  if (!document || !field) {
    ErrorMessageDialog::Exec(KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__), parent);
    return NotSigned;
  }
  // clang-format off
  const QString question =
      documentModified
          ? QObject::tr("The document will be signed and then saved along with all pending changes. Do you want to continue?")
          : QObject::tr("The document will be signed and saved. Do you want to continue?");
  // clang-format on
  if (QuestionMessageDialog::Exec(question, (QuestionMessageDialog::Yes | QuestionMessageDialog::No),
                                  QuestionMessageDialog::No, QString(), parent,
                                  UIScaled(350)) != QuestionMessageDialog::Yes)
    return NotSigned;
  QString path, password;
  {
    // The block ends the dialog's life before the signing starts; path and password are copied out
    // first. A cancelled dialog returns before the password is read, so there is nothing to wipe
    // on that way out.
    SignaturesDialog dialog(document, parent);
    if (dialog.Exec() == PDFSigningOptions::None)
      return NotSigned;
    path = dialog.GetCertificateFilePath();
    password = dialog.GetCertificatePassword();
  }
  // Whatever Sign throws is turned into this one list, so that no exception can skip the wipe
  // below. An empty list afterwards stands for success.
  KOB::Errors failure;
  try {
    field->Sign(QImage(), path, password);
  } catch (const KOB::Errors& errors) {
    failure = errors;
  } catch (const std::exception& e) {
    failure = KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__);
  } catch (...) {
    failure = KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__);
  }
  PasswordDialog::Wipe(password);
  if (!failure.empty()) {
    VYK_LOG << "Signing failed:" << ErrorsToQString(failure);
    ErrorMessageDialog::Exec(failure, parent);
    return NotSigned;
  }
  // The signature is in the document now: a save that fails or is cancelled
  // leaves it there for a later save, never thrown away.
  if (save)
    return save() ? SignedAndSaved : SignedNotSaved;
  // Reached only without a save callback. A save that fails without giving a reason gets
  // ERR_UNKNOWN, so the log and the error box have something to show.
  if (!document->Save(&failure)) {
    if (failure.empty())
      failure = KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__);
    VYK_LOG << "Saving the signed document failed:" << ErrorsToQString(failure);
    ErrorMessageDialog::Exec(failure, parent);
    return SignedNotSaved;
  }
  return SignedAndSaved;
}

} // namespace Vyk
} // namespace Brevanteclor
