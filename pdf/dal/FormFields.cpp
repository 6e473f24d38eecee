#include "pdf/dal/FormFields.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"

#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace FormFieldsDetail {

// The dictionaries on the path of a walk, against cycles and depth.
class Path {
public:
  void Enter(const FormFieldPtr& field) {
    if (m_nodes.size() >= MaxFieldDepth)
      MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(field.GetObjID().number), "depth");
    for (const void* ref : m_nodes)
      if (ref == field.GetRef())
        MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(field.GetObjID().number), "cycle");
    m_nodes.push_back(field.GetRef());
  }
  void Leave() { m_nodes.pop_back(); }

private:
  std::vector<const void*> m_nodes;
};

// The dictionaries a walk has listed or gone through: a field that the
// file shares between several parents (at every level, in a hostile file)
// is visited once, so the work stays linear in the number of dictionaries.
typedef std::unordered_set<const void*> Visited;

void Walk(FormFieldPtr field, FormFieldList& list, bool widgets, Path& path, Visited& visited) {
  if (field.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  path.Enter(field); // a cycle is damage, not a shared field
  path.Leave();
  if (!visited.insert(field.GetRef()).second)
    return;
  const FormFieldDicType kind = GetFieldDictKind(field);
  if (kind == FormWidgetOnly)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (kind == FormFieldAndWidget) {
    list.emplace_back(field, FormFieldAndWidget);
    return;
  }
  path.Enter(field);
  const std::vector<FormFieldPtr> kids(field->Kids.begin(), field->Kids.end());
  std::vector<FormFieldPtr> present;
  for (const FormFieldPtr& kid : kids)
    if (!kid.IsEmpty())
      present.push_back(kid);
  if (present.empty())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  if (GetFieldDictKind(present.front()) != FormWidgetOnly) {
    for (const FormFieldPtr& kid : present)
      Walk(kid, list, widgets, path, visited);
  } else {
    for (const FormFieldPtr& kid : present) {
      if (GetFieldDictKind(kid) != FormWidgetOnly)
        MUZ_THROW(ERR_PDF_STRUCTURE);
      if (widgets)
        list.emplace_back(kid, FormWidgetOnly);
    }
    if (!widgets)
      list.emplace_back(field, FormFieldOnly);
  }
  path.Leave();
}

void WalkForm(const Core& core, FormFieldList& list, bool widgets) {
  list.clear();
  const auto form = core.GetCatalog()->AcroForm;
  if (form.IsEmpty())
    return;
  const std::vector<FormFieldPtr> fields(form->Fields.begin(), form->Fields.end());
  Visited visited;
  for (const FormFieldPtr& field : fields) {
    if (field.IsEmpty())
      continue;
    Path path;
    Walk(field, list, widgets, path, visited);
  }
}

// The same, but a field tree that fails its checks is left out with a
// warning, keeping what the others give.
void WalkFormSkippingDamage(const Core& core, FormFieldList& list, bool widgets) {
  list.clear();
  const auto form = core.GetCatalog()->AcroForm;
  if (form.IsEmpty())
    return;
  const std::vector<FormFieldPtr> fields(form->Fields.begin(), form->Fields.end());
  Visited visited;
  for (const FormFieldPtr& field : fields) {
    if (field.IsEmpty())
      continue;
    const size_t before = list.size();
    try {
      Path path;
      Walk(field, list, widgets, path, visited);
    } catch (const KOB::Errors& errors) {
      list.resize(before);
      ADP::Warn("form field " + std::to_string(field.GetObjID().number) + " left out: " +
                std::string(errors.empty() ? "" : errors.back().GetCode()));
    }
  }
}

// Calls visit for the field and each ancestor, nearest first, until it
// answers true; bounded and stopped at a revisit.
template <class Visit> bool UpTheTree(FormFieldPtr field, Visit visit) {
  std::unordered_set<const void*> seen;
  for (size_t depth = 0; !field.IsEmpty() && depth < MaxFieldDepth; ++depth) {
    if (!seen.insert(field.GetRef()).second)
      break;
    if (visit(field))
      return true;
    field = field->Parent;
  }
  return false;
}

} // namespace FormFieldsDetail

bool FormFieldEntriesMissing(const FormFieldPtr& field) {
  if (field.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const ADP::Dictionary_InteractiveForm_Field& f = *field;
  if (f.FTValue != ADP::Dictionary_InteractiveForm_Field::FT_None)
    return false;
  if (f.Parent.IsEmpty())
    return true;
  return f.Kids.empty() && f.T.IsEmpty() && f.TU.IsEmpty() && f.TM.IsEmpty() && f.FfValue.IsEmpty() &&
         f.V_Name.IsEmpty() && f.V_TextString.IsEmpty() && f.V_Array.IsEmpty() && f.V_Signature.IsEmpty() &&
         f.DV_Name.IsEmpty() && f.DV_TextString.IsEmpty() && f.DV_Array.IsEmpty() && f.DV_Signature.IsEmpty() &&
         f.DA.IsEmpty() && f.Q.IsEmpty() && f.DS.IsEmpty() && f.RV_TextString.IsEmpty() && f.RV_TextStream.IsEmpty() &&
         f.Opt.IsEmpty() && f.MaxLen.IsEmpty() && f.TI.IsEmpty() && f.I.IsEmpty() && f.Lock.IsEmpty() && f.SV.IsEmpty();
}

FormFieldDicType GetFieldDictKind(const FormFieldPtr& field) {
  // No check of its own: an empty pointer fails as any dereference of one
  // does, which is what callers that pass a field straight through expect.
  if (field->IsWidget == 0)
    return FormFieldOnly;
  if (FormFieldEntriesMissing(field))
    return FormWidgetOnly;
  const FormFieldPtr parent = field->Parent;
  if (parent.IsEmpty())
    return FormFieldAndWidget;
  for (const FormFieldPtr& sibling : parent->Kids) {
    if (sibling.IsEmpty() || sibling == field)
      continue;
    if (FormFieldEntriesMissing(sibling))
      return FormWidgetOnly;
  }
  return FormFieldAndWidget;
}

void EnumTerminalFormChildFields(const FormFieldPtr& field, FormFieldList& list) {
  FormFieldsDetail::Path path;
  FormFieldsDetail::Visited visited;
  FormFieldsDetail::Walk(field, list, false, path, visited);
}

void EnumTerminalFormChildWidgets(const FormFieldPtr& field, FormFieldList& list) {
  FormFieldsDetail::Path path;
  FormFieldsDetail::Visited visited;
  FormFieldsDetail::Walk(field, list, true, path, visited);
}

void EnumTerminalFormFieldsSkippingDamage(const Core& core, FormFieldList& list) {
  FormFieldsDetail::WalkFormSkippingDamage(core, list, false);
}

void EnumTerminalFormWidgetsSkippingDamage(const Core& core, FormFieldList& list) {
  FormFieldsDetail::WalkFormSkippingDamage(core, list, true);
}

// Core's whole-form walks stand beside the field walk they share.
void Core::EnumTerminalFormFields(FormFieldList& list) const { FormFieldsDetail::WalkForm(*this, list, false); }

void Core::EnumTerminalFormWidgets(FormFieldList& list) const { FormFieldsDetail::WalkForm(*this, list, true); }

std::u16string GetFieldFullName(const FormFieldPtr& field) {
  std::u16string name;
  FormFieldsDetail::UpTheTree(field, [&name](const FormFieldPtr& current) {
    // A partial name that is empty adds no separator either.
    if (!current->T.IsEmpty() && !current->T->text.empty())
      name = name.empty() ? current->T->text : current->T->text + u"." + name;
    return false;
  });
  return name;
}

bool IsSignatureField(const FormFieldPtr& field) {
  typedef ADP::Dictionary_InteractiveForm_Field Field;
  Field::FT type = Field::FT_None;
  FormFieldsDetail::UpTheTree(field, [&type](const FormFieldPtr& current) {
    type = current->FTValue;
    return type != Field::FT_None;
  });
  return type == Field::FT_Sig;
}

bool FieldHasValue(const FormFieldPtr& field) {
  return FormFieldsDetail::UpTheTree(field, [](const FormFieldPtr& current) {
    return !current->V_Name.IsEmpty() || !current->V_TextString.IsEmpty() || !current->V_Array.IsEmpty() ||
           !current->V_Signature.IsEmpty();
  });
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
