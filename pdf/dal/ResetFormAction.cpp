#include "pdf/dal/ResetFormAction.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

ResetFormAction::ResetFormAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core)
    : Action(ResetForm, action, core) {
  if (action->S != ADP::Dictionary_Action::S::ResetForm)
    MUZ_THROW(ERR_INCONSISTENCY);
  FormReadFields(core, action->resetForm.Fields, m_fields);
  m_include = (action->resetForm.Flags & 1) == 0;
}

ADP::Memory::SwapablePtr<ADP::Dictionary_Action> ResetFormAction::MakeADPObject() const {
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> dictionary = Action::MakeADPObject();
  dictionary->S = ADP::Dictionary_Action::S::ResetForm;
  if (!m_fields.empty()) {
    ADP::Memory::SwapablePtr<FieldsArray> fields;
    fields.New();
    FormWriteFields(m_fields, fields);
    dictionary->resetForm.Fields = fields;
  }
  dictionary->resetForm.Flags = m_include ? 0 : 1;
  return dictionary;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
