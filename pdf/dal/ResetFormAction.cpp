/*
 * Keeps a list of form fields and a flag that tells whether the list names the fields to reset or
 * those to spare. The constructors fill both from the caller or from a dictionary, MakeADPObject
 * writes them out, and Execute first gathers the fields meant and then resets them.
 */
#include "pdf/dal/ResetFormAction.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

ResetFormAction::ResetFormAction(const std::vector<std::shared_ptr<FormField>>& fields, bool include)
    : Action(ResetForm), m_fields(fields), m_include(include) {
  // An empty list is allowed in exclusion, where it spares nothing.
  if (include && fields.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const auto& field : fields)
    if (!field)
      MUZ_THROW(ERR_WRONG_PARAM);
}

ResetFormAction::ResetFormAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core)
    : Action(ResetForm, action, core) {
  if (action->S != ADP::Dictionary_Action::S::ResetForm)
    MUZ_THROW(ERR_INCONSISTENCY);
  const ADP::Memory::SwapablePtr<FieldsArray>& listed = action->resetForm.Fields;
  // Without a list no field is spared, and Flags is not looked at.
  if (listed.IsEmpty()) {
    m_include = false;
    return;
  }
  // An entry that names no field refuses the whole action: in exclusion a
  // dropped entry would reset the very field it was meant to keep.
  FormReadFields(core, listed, m_fields);
  // Only the lowest bit counts: Flags 2 gives inclusion, Flags 3 exclusion.
  m_include = (action->resetForm.Flags & 1) == 0;
}

ADP::Memory::SwapablePtr<ADP::Dictionary_Action> ResetFormAction::MakeADPObject() const {
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> dictionary = Action::MakeADPObject();
  dictionary->S = ADP::Dictionary_Action::S::ResetForm;
  // An empty exclusion list is written as no Fields entry, which reads back as exclusion with an
  // empty list.
  if (!m_fields.empty()) {
    ADP::Memory::SwapablePtr<FieldsArray> fields;
    fields.New();
    FormWriteFields(m_fields, fields);
    dictionary->resetForm.Fields = fields;
  }
  dictionary->resetForm.Flags = m_include ? 0 : 1;
  return dictionary;
}

void ResetFormAction::Execute(const std::shared_ptr<Document>& document) const {
  if (!document)
    MUZ_THROW(ERR_WRONG_PARAM);
  std::vector<std::shared_ptr<FormField>> chosen;
  if (m_include) {
    // The whole list is tested before the first reset, so a single field of another document
    // leaves the others untouched.
    for (const auto& field : m_fields)
      if (field->GetCore() != document->GetCore())
        MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
    chosen = m_fields;
  } else {
    const uint32_t count = static_cast<uint32_t>(document->GetPagesCount());
    for (uint32_t n = 1; n <= count; ++n) {
      const Page::Ptr page = document->GetPage(n);
      if (!page)
        continue;
      for (const auto& candidate : page->EnumerateFormFields()) {
        bool kept = false;
        // Compared with the fields' own ==, not by pointer. With A listed and A, B and C found on
        // the pages, B and C are chosen.
        for (const auto& listed : m_fields)
          if (*listed == *candidate) {
            kept = true;
            break;
          }
        if (!kept)
          chosen.push_back(candidate);
      }
    }
  }
  for (const auto& field : chosen)
    field->Reset(true);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
