// The engine PDF document's view of the interactive form: field kinds, the
// terminal fields of the form and of one page, and the form's default
// resources for the page drawer.
#include "engine/pdf/Document.h"

#include "engine/Raise.h"
#include "engine/pdf/Page.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Integer.h"

#include <unordered_set>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

namespace DocumentFormFieldsDetail {

typedef MUZ::ADP::Dictionary_InteractiveForm_Field FieldDict;

// The walk below one top-level field: the fields on the current path (a
// revisit is a cycle) and the depth.
void Collect(const Document::FieldPtr& field, Document::FieldList& fields, std::unordered_set<const void*>& path,
             size_t depth) {
  if (!field)
    WRT_THROW(wrongParam);
  if (depth > MUZ::DAL::MaxFieldDepth)
    WRT_THROW(pdfStructure, std::to_string(depth));
  const MUZ::DAL::FormFieldDicType kind = MUZ::DAL::GetFieldDictKind(field);
  if (kind == MUZ::DAL::FormWidgetOnly)
    WRT_THROW(wrongParam);
  if (kind == MUZ::DAL::FormFieldAndWidget) {
    fields.emplace_back(field, MUZ::DAL::FormFieldAndWidget);
    return;
  }
  if (field->Kids.empty())
    return;
  const Document::FieldPtr& firstKid = field->Kids.front();
  if (firstKid && MUZ::DAL::GetFieldDictKind(firstKid) == MUZ::DAL::FormWidgetOnly) {
    fields.emplace_back(field, MUZ::DAL::FormFieldOnly);
    return;
  }
  if (!path.insert(field.GetRef()).second)
    WRT_THROW(pdfStructure);
  // A copy: the typed model may swap the kids while they are walked.
  const std::vector<Document::FieldPtr> kids(field->Kids.begin(), field->Kids.end());
  for (const Document::FieldPtr& kid : kids)
    Collect(kid, fields, path, depth + 1);
  path.erase(field.GetRef());
}

} // namespace DocumentFormFieldsDetail

void EnumTerminalFormChildFields(const Document::FieldPtr& field, Document::FieldList& fields) {
  std::unordered_set<const void*> path;
  DocumentFormFieldsDetail::Collect(field, fields, path, 0);
}

Document::FieldType Document::GetFieldType(const FieldPtr& field) {
  using F = DocumentFormFieldsDetail::FieldDict;
  if (!field)
    WRT_THROW(wrongParam);
  int type = F::FT_None;
  int64_t flags = 0;
  std::unordered_set<const void*> seen;
  FieldPtr at = field;
  // The parent chain is bounded like every field walk, and a revisit ends it.
  for (size_t depth = 0; at && depth <= MUZ::DAL::MaxFieldDepth; ++depth) {
    if (!seen.insert(at.GetRef()).second)
      break;
    if (type == F::FT_None)
      type = at->FTValue;
    if (flags == 0 && at->FfValue)
      flags = at->FfValue->value;
    if (type != F::FT_None && flags != 0)
      break;
    at = at->Parent;
  }
  switch (type) {
  case F::FT_Btn:
    if (flags & F::Ff_Pushbutton)
      return fieldPushButton;
    if (flags & F::Ff_Radio)
      return fieldRadioButton;
    return fieldCheckBox;
  case F::FT_Tx:
    return fieldText;
  case F::FT_Ch:
    return fieldChoice;
  default:
    return fieldUnknown;
  }
}

void Document::EnumTerminalFormFields(FieldList& fields) const {
  fields.clear();
  const auto& catalog = core->GetCatalog();
  if (!catalog || !catalog->AcroForm)
    return;
  const std::vector<FieldPtr> roots(catalog->AcroForm->Fields.begin(), catalog->AcroForm->Fields.end());
  for (const FieldPtr& root : roots) {
    // An empty entry or a broken tree costs only its own fields.
    if (!root)
      continue;
    FieldList own;
    try {
      PDF::EnumTerminalFormChildFields(root, own);
    } catch (const KOB::Errors&) {
      continue;
    }
    fields.insert(fields.end(), own.begin(), own.end());
  }
}

void Document::GetPageFormFields(PageNo n, PageFieldList& fields) const {
  fields.clear();
  const std::shared_ptr<Page> page = GetPDFPage(n);
  FieldList terminals;
  EnumTerminalFormFields(terminals);
  std::vector<FieldPtr> widgets;
  page->GetWidgetFieldsADP(widgets);
  if (widgets.empty())
    return;
  fields.reserve(widgets.size());
  std::unordered_set<const void*> shown;
  for (const FieldPtr& w : widgets)
    shown.insert(w.GetRef());
  for (const auto& terminal : terminals) {
    if (terminal.second == MUZ::DAL::FormFieldAndWidget) {
      if (shown.count(terminal.first.GetRef()))
        fields.emplace_back(terminal.first, terminal.first);
      continue;
    }
    for (const FieldPtr& kid : terminal.first->Kids)
      if (kid && shown.count(kid.GetRef()))
        fields.emplace_back(terminal.first, kid);
  }
}

Document::ResourcesADP Document::GetAcroFormResources() const {
  const auto& catalog = core->GetCatalog();
  if (!catalog || !catalog->AcroForm)
    WRT_THROW(inconsistency);
  return catalog->AcroForm->DR;
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
