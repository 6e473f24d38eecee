/*
 * Collects four text fields from the current view's PDF document and passes them to an information
 * dialog, reporting failures on the spot so that none reaches the caller. The view is not owned,
 * so whoever set it must replace it before it is deleted.
 */
#include "app/DocumentPropertiesEditing/DocumentPropertiesEditingController.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Dialogs/DocumentInformationDialog.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"

#include <QMap>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

DocumentPropertiesEditingController::DocumentPropertiesEditingController(QWidget* dialogParent, QObject* parent)
    : QObject(parent), m_dialogParent(dialogParent) {}

void DocumentPropertiesEditingController::DoPropertiesEditing() {
  if (!m_view) {
    VYK_LOG << "Error, current doc view is null object";
    return;
  }
  try {
    // Gives null for a document of another kind, which ends the call silently.
    auto* document = qobject_cast<PdfDocument*>(m_view->GetDocument());
    if (!document)
      return;
    QMap<QString, QString> info;
    info.insert("Author", document->GetAuthor());
    info.insert("Subject", document->GetSubject());
    info.insert("Title", document->GetTitle());
    info.insert("Keywords", document->GetKeywords());
    // Destroys the dialog at the end of the block, also when ShowInformation throws.
    std::unique_ptr<DocumentInformationDialog> dialog(new DocumentInformationDialog(m_dialogParent));
    dialog->ShowInformation(false, info);
  } catch (const KOB::Errors& errors) {
    ErrorMessageDialog::Exec(errors, nullptr);
    VYK_LOG << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
