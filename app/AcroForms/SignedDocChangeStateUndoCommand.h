#pragma once
// A form change that would break the signatures of a signed document runs
// only when the user answers Yes; a dismissed question counts as No.
#include "app/AcroForms/FormViewUpdater.h"
#include "app/AcroForms/UndoCommandStub.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Document;
}
} // namespace MUZ
namespace Vyk {

class FormSignedDocChangeStateUndoCommand : public FormUndoCommand {
public:
  FormSignedDocChangeStateUndoCommand(std::shared_ptr<MUZ::DAL::Document> document, QWidget* view,
                                  const FormViewUpdater& updater);
  bool CheckSignedDocEditingAllowance() override;
  // Some signature field of the document holds a signature.
  static bool HasSignedSignature(const std::shared_ptr<MUZ::DAL::Document>& document);

protected:
  std::shared_ptr<MUZ::DAL::Document> m_document;
  FormViewUpdater m_updater;
};

} // namespace Vyk
} // namespace Brevanteclor
