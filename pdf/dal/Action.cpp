#include "pdf/dal/Action.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/GoToAction.h"
#include "pdf/dal/LaunchAction.h"
#include "pdf/dal/OtherAction.h"
#include "pdf/dal/RemoteGoToAction.h"
#include "pdf/dal/RenditionAction.h"
#include "pdf/dal/ResetFormAction.h"
#include "pdf/dal/SubmitFormAction.h"
#include "pdf/dal/URIAction.h"
#include "pdf/dal/forms/FormField.h"

#include <algorithm>
#include <unordered_map>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ActionDetail {

// The dictionaries of the /Next chain being read on this thread, outermost
// first, and the number of actions built since the outermost began.
struct ChainState {
  std::vector<const void*> path;
  size_t built = 0;
};
thread_local ChainState chainState;

class ChainGuard {
public:
  explicit ChainGuard(const void* record) {
    ChainState& state = chainState;
    if (state.path.empty())
      state.built = 0;
    if (std::find(state.path.begin(), state.path.end(), record) != state.path.end() ||
        state.path.size() >= Action::MaxNextDepth || ++state.built > Action::MaxChainActions)
      MUZ_THROW(ERR_PDF_STRUCTURE);
    state.path.push_back(record);
  }
  ~ChainGuard() { chainState.path.pop_back(); }
  ChainGuard(const ChainGuard&) = delete;
  ChainGuard& operator=(const ChainGuard&) = delete;
};

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> FieldPtr;

// The first field of fields whose partial name is parts[0], then within its
// kids the rest; the first match at each level wins.
FieldPtr FindFieldByNameParts(const ADP::Array<FieldPtr>& fields, std::vector<std::u16string>& parts,
                              size_t depth) {
  if (depth > MaxFieldDepth)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  for (const FieldPtr& field : fields) {
    if (field.IsEmpty() || field->T.IsEmpty())
      continue;
    if (field->T->text != parts.front())
      continue;
    parts.erase(parts.begin());
    if (parts.empty())
      return field;
    const ADP::Array<FieldPtr> kids = field->Kids;
    return FindFieldByNameParts(kids, parts, depth + 1);
  }
  return FieldPtr();
}

} // namespace ActionDetail

Action::Action(Type type) : m_type(type) {}

Action::Action(Type type, const ADP::Memory::SwapablePtr<ADP::Dictionary_Action>& action, const Core::Ptr& core)
    : m_type(type) {
  if (action.IsEmpty() || !core)
    MUZ_THROW(ERR_WRONG_PARAM);
  const ActionDetail::ChainGuard guard(action.GetRef());
  const ADP::Dictionary_Action& dictionary = *action;
  if (!dictionary.Next_Array.IsEmpty()) {
    const auto& array = *dictionary.Next_Array;
    m_next.reserve(array.size());
    for (const auto& element : array)
      m_next.push_back(Create(element, core));
  } else if (!dictionary.Next_Action.IsEmpty()) {
    m_next.push_back(Create(dictionary.Next_Action, core));
  }
}

Action::~Action() {}

Action::Ptr Action::Create(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core) {
  if (action.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  typedef enum ADP::Dictionary_Action::S S;
  switch (action->S) {
  case S::GoTo: return std::make_shared<GoToAction>(action, core);
  case S::GoToR: return std::make_shared<RemoteGoToAction>(action, core);
  case S::Launch: return std::make_shared<LaunchAction>(action, core);
  case S::URI: return std::make_shared<URIAction>(action, core);
  case S::SubmitForm: return std::make_shared<SubmitFormAction>(action, core);
  case S::ResetForm: return std::make_shared<ResetFormAction>(action, core);
  case S::Rendition: return std::make_shared<RenditionAction>(action, core);
  default:
    // Only a program can set a kind beyond the names the dictionary knows.
    if (static_cast<int32_t>(action->S) > static_cast<int32_t>(S::GoTo3DView) ||
        static_cast<int32_t>(action->S) < static_cast<int32_t>(S::Unknown))
      MUZ_THROW(ERR_INCONSISTENCY, static_cast<int64_t>(action->S));
    // Every other kind, one a later PDF version defines among them (read as
    // Unknown), is kept as read.
    return std::make_shared<OtherAction>(action, core);
  }
}

ADP::Memory::SwapablePtr<ADP::Dictionary_Action> Action::MakeADPObject() const {
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> dictionary;
  dictionary.New();
  if (m_next.size() == 1) {
    dictionary->Next_Action = m_next.front()->MakeADPObject();
  } else if (m_next.size() > 1) {
    ADP::Memory::SwapablePtr<ADP::Array<ADP::Memory::SwapablePtr<ADP::Dictionary_Action>>> array;
    array.New();
    array->reserve(m_next.size());
    for (const Ptr& next : m_next)
      array->push_back(next->MakeADPObject());
    dictionary->Next_Array = array;
  }
  return dictionary;
}

void Action::FormReadFields(const Core::Ptr& core, const ADP::Memory::SwapablePtr<FieldsArray>& fields,
                            std::vector<std::shared_ptr<FormField>>& formFields) const {
  using ActionDetail::FieldPtr;
  formFields.clear();
  if (fields.IsEmpty())
    return;
  const FieldsArray& array = *fields;
  std::vector<std::pair<FieldPtr, FieldPtr>> pairs;
  pairs.reserve(array.size());
  for (size_t i = 0; i < array.size(); ++i) {
    FieldPtr field = array[i].first;
    if (field.IsEmpty()) {
      if (array[i].second.IsEmpty())
        MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(i));
      const std::u16string& name = array[i].second->text;
      const auto& catalog = core->GetCatalog();
      if (!name.empty() && !catalog.IsEmpty() && !catalog->AcroForm.IsEmpty()) {
        std::vector<std::u16string> parts(1);
        for (char16_t c : name)
          if (c == u'.')
            parts.emplace_back();
          else
            parts.back() += c;
        const ADP::Array<FieldPtr> roots = catalog->AcroForm->Fields;
        field = ActionDetail::FindFieldByNameParts(roots, parts, 0);
      }
      if (field.IsEmpty())
        MUZ_THROW(ERR_PDF_STRUCTURE);
    }
    FormFieldList terminals, widgets;
    EnumTerminalFormChildFields(field, terminals);
    EnumTerminalFormChildWidgets(field, widgets);
    for (const auto& widget : widgets) {
      const FormFieldDicType kind = GetFieldDictKind(widget.first);
      if (kind == FormFieldAndWidget) {
        pairs.emplace_back(widget.first, widget.first);
      } else if (kind == FormWidgetOnly) {
        FieldPtr owner;
        for (const auto& terminal : terminals) {
          if (terminal.second != FormFieldOnly)
            continue;
          const auto& kids = terminal.first->Kids;
          if (std::any_of(kids.begin(), kids.end(), [&](const FieldPtr& kid) { return kid == widget.first; })) {
            owner = terminal.first;
            break;
          }
        }
        if (owner.IsEmpty())
          MUZ_THROW(ERR_PDF_STRUCTURE);
        pairs.emplace_back(owner, widget.first);
      } else {
        MUZ_THROW(ERR_PDF_STRUCTURE);
      }
    }
  }
  // The page of each widget: the first page whose /Annots holds it. The
  // pages are indexed once instead of walked per widget.
  std::unordered_map<const void*, ADP::Memory::SwapablePtr<ADP::Dictionary_Page>> pageOf;
  for (const auto& page : core->GetPages()) {
    if (page.IsEmpty() || page->Annots.IsEmpty())
      continue;
    for (const auto& entry : *page->Annots)
      if (!entry.first.IsEmpty())
        pageOf.emplace(entry.first.GetRef(), page);
  }
  formFields.reserve(pairs.size());
  for (const auto& pair : pairs) {
    const auto found = pageOf.find(pair.second.GetRef());
    formFields.push_back(FormField::Create(core, found == pageOf.end() ? ADP::Memory::SwapablePtr<ADP::Dictionary_Page>()
                                                                        : found->second,
                                           pair.first, pair.second));
  }
}

void Action::FormWriteFields(const std::vector<std::shared_ptr<FormField>>& formFields,
                             ADP::Memory::SwapablePtr<FieldsArray>& fields) const {
  if (fields.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (formFields.empty())
    return;
  // A direct array is written with the dictionary that holds it.
  if (fields.IsIndirect())
    fields.MarkModified();
  for (const std::shared_ptr<FormField>& field : formFields) {
    if (!field)
      MUZ_THROW(ERR_WRONG_PARAM);
    FieldsArray::value_type entry;
    entry.first = field->GetFieldDictionary();
    fields->push_back(entry);
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
