#include "pdf/dal/forms/FormField.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/String.h"
#include "pdf/dal/Signature.h"
#include "pdf/dal/StandardFonts.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/FormFields.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_OC_Membership.h"
#include "pdf/adp/Dictionary_Signature.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Warnings.h"
#include "pdf/dal/forms/AppearanceText.h"
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/dal/forms/DAParser.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/PushButton.h"
#include "pdf/dal/forms/RadioButton.h"
#include "pdf/dal/forms/Text.h"
#include "pdf/dal/Page.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace FormFieldDetail {

typedef ADP::Dictionary_InteractiveForm_Field Field;

// Visits the field and each ancestor, nearest first, until visit answers
// true; bounded, and stopped at a dictionary met again.
template <class Visit> bool Upwards(FormField::FieldPtrADP field, Visit visit) {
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

uint32_t InheritedFlags(const FormField::FieldPtrADP& field) {
  uint32_t flags = 0;
  Upwards(field, [&flags](const FormField::FieldPtrADP& current) {
    if (current->FfValue.IsEmpty())
      return false;
    flags = static_cast<uint32_t>(current->FfValue->value);
    return true;
  });
  return flags;
}

} // namespace FormFieldDetail

FormField::FormField(Type type, Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : m_type(type), m_core(std::move(core)), m_page(std::move(page)), m_field(std::move(field)),
      m_widget(std::move(widget)) {
  if (!m_core || m_page.IsEmpty() || m_field.IsEmpty() || m_widget.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!m_field.IsIndirect() || !m_widget.IsIndirect())
    MUZ_THROW(ERR_PDF_STRUCTURE);
}

FormField::~FormField() {}

FormField::Type FormField::GetType(const FieldPtrADP& field) {
  using FormFieldDetail::Field;
  if (field.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  Field::FT type = Field::FT_None;
  FormFieldDetail::Upwards(field, [&type](const FieldPtrADP& current) {
    type = current->FTValue;
    return type != Field::FT_None;
  });
  const uint32_t flags = FormFieldDetail::InheritedFlags(field);
  switch (type) {
  case Field::FT_Btn:
    if (flags & Field::Ff_Pushbutton)
      return PushButton;
    return (flags & Field::Ff_Radio) ? RadioButton : CheckBox;
  case Field::FT_Tx: return Text;
  case Field::FT_Ch: return (flags & Field::Ff_Combo) ? ComboBox : ListBox;
  case Field::FT_Sig: return Signature;
  case Field::FT_None: MUZ_THROW(ERR_PDF_STRUCTURE);
  }
  MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(type));
}

FormField::Ptr FormField::Create(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget) {
  if (!core || field.IsEmpty() || widget.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  switch (GetType(field)) {
  case RadioButton: return std::make_shared<DAL::RadioButton>(core, page, field, widget);
  case CheckBox: return std::make_shared<DAL::CheckBox>(core, page, field, widget);
  case Text: return std::make_shared<DAL::Text>(core, page, field, widget);
  case ComboBox: return std::make_shared<DAL::ComboBox>(core, page, field, widget);
  case ListBox: return std::make_shared<DAL::ListBox>(core, page, field, widget);
  case PushButton: return std::make_shared<DAL::PushButton>(core, page, field, widget);
  case Signature: return std::make_shared<DAL::Signature>(core, page, field, widget);
  }
  MUZ_THROW(ERR_INCONSISTENCY);
}

uint32_t FormField::GetFieldFlags() const { return FormFieldDetail::InheritedFlags(m_field); }

namespace FormFieldDetail {
bool IsFieldFlag(uint32_t bit) {
  static const uint32_t bits[] = {0x1,     0x2,     0x4,      0x1000,   0x2000,   0x4000,    0x8000,    0x10000,  0x20000,
                                  0x40000, 0x80000, 0x100000, 0x200000, 0x400000, 0x800000, 0x1000000, 0x2000000, 0x4000000};
  return std::find(std::begin(bits), std::end(bits), bit) != std::end(bits);
}
bool IsWidgetFlag(uint32_t bit) {
  static const uint32_t bits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x80, 0x100, 0x200};
  return std::find(std::begin(bits), std::end(bits), bit) != std::end(bits);
}
} // namespace FormFieldDetail

bool FormField::GetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff bit) const {
  if (!FormFieldDetail::IsFieldFlag(bit))
    MUZ_THROW(ERR_WRONG_PARAM);
  return (GetInheritedFlags(m_field) & bit) != 0;
}

void FormField::SetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff bit, bool on) {
  if (!FormFieldDetail::IsFieldFlag(bit))
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint32_t flags = GetInheritedFlags(m_field);
  if (((flags & bit) != 0) == on)
    return;
  m_field.MarkModified();
  m_field->FfValue.Reset(new ADP::Integer(static_cast<int64_t>(on ? (flags | bit) : (flags & ~bit))));
}

bool FormField::GetWidgetFlag(ADP::Dictionary_InteractiveForm_Field::F bit) const {
  Validate();
  if (!FormFieldDetail::IsWidgetFlag(bit))
    MUZ_THROW(ERR_WRONG_PARAM);
  return (m_widget->FValue & bit) != 0;
}

void FormField::SetWidgetFlag(ADP::Dictionary_InteractiveForm_Field::F bit, bool on) {
  Validate();
  if (!FormFieldDetail::IsWidgetFlag(bit))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (((m_widget->FValue & bit) != 0) == on)
    return;
  m_widget.MarkModified();
  m_widget->FValue = on ? (m_widget->FValue | bit) : (m_widget->FValue & ~bit);
}

bool FormField::GetFlag(Flag flag) const {
  Validate();
  switch (flag) {
  case ReadOnly: return GetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff_ReadOnly);
  case Required: return GetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff_Required);
  case NoExport: return GetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff_NoExport);
  default: MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(flag));
  }
}

void FormField::SetFlag(Flag flag, bool on) {
  Validate();
  if (GetFlag(flag) == on)
    return;
  // The kinds map their own flags; only these three belong to every field.
  switch (flag) {
  case ReadOnly: SetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff_ReadOnly, on); return;
  case Required: SetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff_Required, on); return;
  case NoExport: SetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff_NoExport, on); return;
  default: MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(flag));
  }
}

std::wstring FormField::GetPartialName() const {
  Validate();
  return m_field->T.IsEmpty() ? std::wstring() : KOB::U16ToWStr(m_field->T->text);
}

void FormField::SetPartialName(const std::wstring& name) {
  Validate();
  if (name.empty() || name.find(L'.') != std::wstring::npos)
    MUZ_THROW(ERR_WRONG_PARAM);
  m_field.MarkModified();
  m_field->T.Reset(new ADP::TextString(KOB::WStrToU16(name)));
}

std::wstring FormField::GetAlternateName() const {
  Validate();
  return m_field->TU.IsEmpty() ? std::wstring() : KOB::U16ToWStr(m_field->TU->text);
}

void FormField::SetAlternateName(const std::wstring& name) {
  Validate();
  m_field.MarkModified();
  m_field->TU.Reset(new ADP::TextString(KOB::WStrToU16(name)));
}

std::wstring FormField::GetMappingName() const {
  Validate();
  return m_field->TM.IsEmpty() ? GetFullName() : KOB::U16ToWStr(m_field->TM->text);
}

void FormField::SetMappingName(const std::wstring& name) {
  if (name == GetMappingName())
    return;
  m_field.MarkModified();
  m_field->TM.Reset(new ADP::TextString(KOB::WStrToU16(name)));
}

FormField::TextQuadding FormField::GetTextQuadding() const {
  Validate();
  int64_t q = 0;
  FormFieldDetail::Upwards(m_field, [&q](const FieldPtrADP& current) {
    if (current->Q.IsEmpty())
      return false;
    q = current->Q->value;
    return true;
  });
  if (q < 0 || q > 2)
    MUZ_THROW(ERR_PDF_SYNTAX, q);
  return static_cast<TextQuadding>(q);
}

void FormField::SetTextQuadding(TextQuadding quadding) {
  if (quadding == GetTextQuadding())
    return;
  m_field.MarkModified();
  m_field->Q.Reset(new ADP::Integer(static_cast<int64_t>(quadding == Centered ? 1 : quadding == LeftJustified ? 0 : 2)));
}

FormField::FieldPtrADP FormField::FindValueHolder() const {
  FieldPtrADP holder;
  FormFieldDetail::Upwards(m_field, [&holder](const FieldPtrADP& current) {
    const FormFieldDetail::Field& f = *current;
    if (f.V_Name.IsEmpty() && f.V_TextString.IsEmpty() && f.V_Array.IsEmpty() && f.V_Signature.IsEmpty())
      return false;
    holder = current;
    return true;
  });
  return holder;
}

std::string FormField::WidgetOnStateName() const {
  const ADP::Dictionary_AppearancePtr& appearance = m_widget->AP;
  if (!appearance.IsEmpty()) {
    for (const ADP::Dictionary_Appearance::StatesPtr* states : {&appearance->N_Dictionary, &appearance->D_Dictionary}) {
      if (states->IsEmpty())
        continue;
      for (const auto& state : (*states)->items)
        if (state.first != "Off")
          return state.first;
    }
  }
  return "Yes";
}

std::string FormField::ValueName() const {
  const FieldPtrADP holder = FindValueHolder();
  if (holder.IsEmpty())
    return std::string();
  if (!holder->V_Name.IsEmpty())
    return holder->V_Name->text;
  if (!holder->V_TextString.IsEmpty())
    return KOB::U16ToStr(holder->V_TextString->text, '_');
  return std::string();
}

std::vector<std::u16string> FormField::ValueTexts() const {
  std::vector<std::u16string> texts;
  const FieldPtrADP holder = FindValueHolder();
  if (holder.IsEmpty())
    return texts;
  if (!holder->V_TextString.IsEmpty())
    texts.push_back(holder->V_TextString->text);
  else if (!holder->V_Name.IsEmpty())
    texts.push_back(KOB::StrToU16(holder->V_Name->text, L'?'));
  else if (!holder->V_Array.IsEmpty())
    for (const auto& element : *holder->V_Array)
      if (!element.IsEmpty())
        texts.push_back(element->text);
  return texts;
}

FormField::Options FormField::ReadOptions() const {
  // The field's own list: options are not inherited.
  Options options = ReadOptArray(m_field->Opt);
  // A field with the Sort flag presents its options in order of their
  // export values; selections count in that order.
  if (GetFieldFlags() & ADP::Dictionary_InteractiveForm_Field::Ff_Sort)
    std::sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.value < b.value; });
  return options;
}

std::wstring FormField::GetFullName() const {
  Validate();
  return KOB::U16ToWStr(GetFieldFullName(m_field));
}

RectAltUS FormField::GetRect() const {
  Validate();
  const double* rect = m_widget->Rect;
  return RectAltUS(rect[0], rect[1], rect[2], rect[3]);
}

void FormField::SetRect(const RectAltUS& rect) {
  Validate();
  for (double v : {rect.x1, rect.y1, rect.x2, rect.y2})
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM);
  if (!(rect.x1 < rect.x2) || !(rect.y1 < rect.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  m_widget.MarkModified();
  double* stored = m_widget->Rect;
  stored[0] = rect.x1;
  stored[1] = rect.y1;
  stored[2] = rect.x2;
  stored[3] = rect.y2;
}

bool FormField::operator==(const FormField& other) const {
  if (m_core != other.m_core)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (m_page.IsEmpty() || other.m_page.IsEmpty() || m_widget.IsEmpty() || other.m_widget.IsEmpty() ||
      m_field.IsEmpty() || other.m_field.IsEmpty())
    return false;
  if (!(m_widget == other.m_widget))
    return false;
  if (!(m_page == other.m_page) || !(m_field == other.m_field))
    MUZ_THROW(ERR_INCONSISTENCY);
  return true;
}

FormField::FieldPtrADP FormField::GetContainerForType(const FieldPtrADP& field) {
  if (field.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  FieldPtrADP found;
  FormFieldDetail::Upwards(field, [&found](const FieldPtrADP& current) {
    if (current->FTValue == FormFieldDetail::Field::FT_None)
      return false;
    found = current;
    return true;
  });
  if (found.IsEmpty())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  return found;
}

FormField::FieldPtrADP FormField::GetContainerForFlags(const FieldPtrADP& field) {
  if (field.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  FieldPtrADP found;
  FormFieldDetail::Upwards(field, [&found](const FieldPtrADP& current) {
    if (current->FfValue.IsEmpty())
      return false;
    found = current;
    return true;
  });
  return found;
}

ADP::Dictionary_InteractiveForm_Field::FT FormField::GetInheritedType(const FieldPtrADP& field) {
  return GetContainerForType(field)->FTValue;
}

ADP::Dictionary_InteractiveForm_Field::Ff FormField::GetInheritedFlags(const FieldPtrADP& field) {
  const FieldPtrADP container = GetContainerForFlags(field);
  return static_cast<ADP::Dictionary_InteractiveForm_Field::Ff>(
      container.IsEmpty() ? 0 : static_cast<uint32_t>(container->FfValue->value));
}

ADP::Memory::SwapablePtr<FormField::OptArray> FormField::CreateOptArray(const Options& options) {
  ADP::Memory::SwapablePtr<OptArray> opt;
  if (options.empty())
    return opt;
  opt.New();
  for (const Option& option : options) {
    OptArray::value_type item;
    item.second.New();
    item.second->push_back(
        ADP::Memory::SwapablePtr<ADP::TextString>(new ADP::TextString(KOB::WStrToU16(option.value))));
    item.second->push_back(ADP::Memory::SwapablePtr<ADP::TextString>(
        new ADP::TextString(KOB::WStrToU16(option.isPair ? option.text : option.value))));
    opt->push_back(item);
  }
  return opt;
}

ADP::Memory::SwapablePtr<FormField::TextStringArray>
FormField::CreateTextStringArray(const std::vector<std::wstring>& texts) {
  ADP::Memory::SwapablePtr<TextStringArray> array;
  array.New();
  for (const std::wstring& text : texts)
    array->push_back(ADP::Memory::SwapablePtr<ADP::TextString>(new ADP::TextString(KOB::WStrToU16(text))));
  return array;
}

std::vector<std::wstring> FormField::ReadTextStringArray(const ADP::Memory::SwapablePtr<TextStringArray>& array) {
  std::vector<std::wstring> texts;
  if (array.IsEmpty())
    return texts;
  for (const auto& entry : *array)
    texts.push_back(entry.IsEmpty() ? std::wstring() : KOB::U16ToWStr(entry->text));
  return texts;
}

FormField::Options FormField::ReadOptArray(const ADP::Memory::SwapablePtr<OptArray>& opt) {
  Options options;
  if (opt.IsEmpty())
    return options;
  for (const auto& entry : *opt) {
    Option option;
    if (!entry.first.IsEmpty()) {
      option.value = KOB::U16ToWStr(entry.first->text);
      option.isPair = false;
    } else if (!entry.second.IsEmpty() && entry.second->size() == 2 && !(*entry.second)[0].IsEmpty() &&
               !(*entry.second)[1].IsEmpty()) {
      option.value = KOB::U16ToWStr((*entry.second)[0]->text);
      option.text = KOB::U16ToWStr((*entry.second)[1]->text);
    } else {
      continue;
    }
    options.push_back(std::move(option));
  }
  return options;
}

std::shared_ptr<Page> FormField::GetPage() const {
  Validate();
  return std::make_shared<Page>(m_core, m_page);
}

void FormField::Validate() const {
  if (m_page.IsEmpty() || m_field.IsEmpty() || m_widget.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (m_field == m_widget && !m_field->Kids.empty() && !m_field->Kids[0].IsEmpty())
    m_widget = m_field->Kids[0];
  if (m_field == m_widget) {
    if (!m_field->IsWidget)
      MUZ_THROW(ERR_INCONSISTENCY);
    return;
  }
  if (m_field->IsWidget || !m_widget->IsWidget)
    MUZ_THROW(ERR_INCONSISTENCY);
}

FormField::FormPtrADP FormField::GetAppStm(Appearance appearance) const {
  FormPtrADP none;
  if (m_widget.IsEmpty() || m_widget->AP.IsEmpty())
    return none;
  const ADP::Dictionary_Appearance& ap = *m_widget->AP;
  const ADP::Memory::SwapablePtr<ADP::Name>& as = m_widget->AS;
  auto fromStates = [&as](const ADP::Dictionary_Appearance::StatesPtr& states) {
    FormPtrADP form;
    if (as.IsEmpty() || states.IsEmpty())
      return form;
    const auto it = states->items.find(as->text);
    if (it != states->items.end())
      form = it->second;
    return form;
  };
  FormPtrADP normal = !ap.N_Form.IsEmpty() ? ap.N_Form : fromStates(ap.N_Dictionary);
  if (appearance == Rollover || appearance == Down) {
    const FormPtrADP& single = appearance == Rollover ? ap.R_Form : ap.D_Form;
    if (!single.IsEmpty())
      return single;
    const FormPtrADP state = fromStates(appearance == Rollover ? ap.R_Dictionary : ap.D_Dictionary);
    if (!state.IsEmpty())
      return state;
  }
  return normal;
}

void FormField::MoveWidgetEntries(const FieldPtrADP& source, const FieldPtrADP& destination) const {
  using FormFieldDetail::Field;
  if (source.IsEmpty() || destination.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  FieldPtrADP from = source, to = destination;
  from.MarkModified();
  to.MarkModified();
  Field& s = *from;
  Field& d = *to;
  d.IsWidget = s.IsWidget;
  s.IsWidget = 0;
  std::copy(s.Rect, s.Rect + 4, d.Rect);
  std::fill(s.Rect, s.Rect + 4, 0.0);
  d.Contents = s.Contents;
  s.Contents = decltype(s.Contents)();
  d.P = s.P;
  s.P = decltype(s.P)();
  d.NM = s.NM;
  s.NM = decltype(s.NM)();
  d.M_Date = s.M_Date;
  s.M_Date = decltype(s.M_Date)();
  d.M_TextString = s.M_TextString;
  s.M_TextString = decltype(s.M_TextString)();
  d.FValue = s.FValue;
  s.FValue = 0;
  d.AP = s.AP;
  s.AP = decltype(s.AP)();
  d.AS = s.AS;
  s.AS = decltype(s.AS)();
  d.StructParent = s.StructParent;
  s.StructParent = decltype(s.StructParent)();
  d.OC_Group = s.OC_Group;
  s.OC_Group = decltype(s.OC_Group)();
  d.OC_Membership = s.OC_Membership;
  s.OC_Membership = decltype(s.OC_Membership)();
  d.HValue = s.HValue;
  s.HValue = Field::H_I;
  d.MK = s.MK;
  s.MK = decltype(s.MK)();
  d.A = s.A;
  s.A = decltype(s.A)();
  d.BS = s.BS;
  s.BS = decltype(s.BS)();
  d.APTemplateValue = s.APTemplateValue;
  s.APTemplateValue = Field::APTemplate_None;
}

bool FormField::ResetValue(bool shared) {
  using FormFieldDetail::Field;
  // Read every holder first: the walk must not see its own changes.
  std::vector<FieldPtrADP> chain;
  FormFieldDetail::Upwards(m_field, [&chain](const FieldPtrADP& current) {
    chain.push_back(current);
    return false;
  });
  auto hasValue = [](const Field& f) {
    return !f.V_Name.IsEmpty() || !f.V_TextString.IsEmpty() || !f.V_Array.IsEmpty() || !f.V_Signature.IsEmpty();
  };
  auto signedValue = [](const Field& f) { return !f.V_Signature.IsEmpty() && !f.V_Signature->Contents.empty(); };
  std::vector<std::pair<FieldPtrADP, FieldPtrADP>> holders; // holder, the kid the walk came up through
  for (size_t i = 0; i < chain.size(); ++i)
    if (hasValue(*chain[i]))
      holders.emplace_back(chain[i], i == 0 ? FieldPtrADP() : chain[i - 1]);
  // A completed signature stays: resetting never unsigns a document.
  for (const auto& holder : holders)
    if (signedValue(*holder.first))
      return false;
  for (const auto& holder : holders) {
    FieldPtrADP holding = holder.first;
    Field& h = *holding;
    if (!shared && !(holder.first == m_field)) {
      // The other fields under the holder keep the value as their own; a
      // bare widget there cannot hold one. What was copied before such a
      // widget stays copied.
      for (FieldPtrADP kid : h.Kids) {
        if (kid.IsEmpty() || kid == holder.second)
          continue;
        if (GetFieldDictKind(kid) == FormWidgetOnly)
          MUZ_THROW(ERR_PDF_SYNTAX);
        kid.MarkModified();
        kid->V_Name = decltype(kid->V_Name)();
        if (!h.V_Name.IsEmpty())
          kid->V_Name.Reset(new ADP::Name(h.V_Name->text));
        kid->V_TextString = h.V_TextString;
        kid->V_Array = h.V_Array;
        kid->V_Signature = h.V_Signature;
      }
    }
    holder.first.MarkModified();
    h.V_Name = decltype(h.V_Name)();
    h.V_TextString = decltype(h.V_TextString)();
    h.V_Array = decltype(h.V_Array)();
    h.V_Signature = decltype(h.V_Signature)();
  }
  return !holders.empty();
}

KOB::RightAnglesDegs FormField::GetRotation() const {
  Validate();
  return m_widget->MK.IsEmpty() ? KOB::RightAnglesDegs() : m_widget->MK->R;
}

enum ADP::Dictionary_BorderStyle::S FormField::GetBorderStyle() const {
  Validate();
  return m_widget->BS.IsEmpty() ? ADP::Dictionary_BorderStyle::S::S : m_widget->BS->S;
}

double FormField::GetBorderLineWidth() const {
  Validate();
  if (m_widget->BS.IsEmpty())
    return 1;
  const double w = m_widget->BS->W;
  return std::isfinite(w) && w >= 0 ? std::min(w, 1e4) : 1;
}

LineDashPattern FormField::GetBorderDashPattern() const {
  Validate();
  LineDashPattern pattern;
  pattern.dashes = m_widget->BS.IsEmpty() ? std::vector<double>{3} : m_widget->BS->D;
  return pattern;
}

// The object that holds the bytes is recorded: an indirect MK or BS itself,
// else the widget, which also takes a new direct one with its defaults.
void FormField::TouchWidgetMK() const {
  if (m_widget->MK.IsEmpty()) {
    m_widget.MarkModified();
    m_widget->MK.New();
  } else if (m_widget->MK.IsIndirect()) {
    m_widget->MK.MarkModified();
  } else {
    m_widget.MarkModified();
  }
}

void FormField::TouchWidgetBS() const {
  if (m_widget->BS.IsEmpty()) {
    m_widget.MarkModified();
    m_widget->BS.New();
  } else if (m_widget->BS.IsIndirect()) {
    m_widget->BS.MarkModified();
  } else {
    m_widget.MarkModified();
  }
}

bool FormField::SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) {
  Validate();
  const int32_t value = static_cast<int32_t>(style);
  if (value < 0 || value > 4)
    MUZ_THROW(ERR_WRONG_PARAM, value);
  if (GetBorderStyle() == style)
    return false;
  TouchWidgetBS();
  m_widget->BS->S = style;
  return true;
}

// A number a PDF cannot hold (infinite, NaN) is refused: it could not be
// written.
bool FormField::SetBorderLineWidth(double width) {
  Validate();
  if (!std::isfinite(width))
    MUZ_THROW(ERR_WRONG_PARAM, width);
  if (GetBorderLineWidth() == width)
    return false;
  TouchWidgetBS();
  m_widget->BS->W = width;
  return true;
}

std::string FormField::GetDA() const {
  if (m_field.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  std::string da;
  const bool found = FormFieldDetail::Upwards(m_field, [&da](const FieldPtrADP& current) {
    if (current->DA.IsEmpty())
      return false;
    da = current->DA->bytes;
    return true;
  });
  if (!found) {
    // A field whose chain names no DA takes the form's; a document without
    // an interactive form has none to give.
    const auto& catalog = m_core->GetCatalog();
    if (catalog.IsEmpty() || catalog->AcroForm.IsEmpty())
      MUZ_THROW(ERR_MM_GENERAL_FAILURE);
    if (!catalog->AcroForm->DA.IsEmpty())
      da = catalog->AcroForm->DA->bytes;
  }
  return da;
}

void FormField::SetDA(const std::string& text) {
  m_field.MarkModified();
  m_field->DA.Reset(new ADP::String(text));
}

void FormField::EnsureFormFont(const Core::Ptr& core, int32_t standardFont) {
  const StandardFontInfo info = GetStandardFontInfo(static_cast<StandardFont>(standardFont));
  ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm> form = core->GetCatalog()->AcroForm;
  if (!form->DR.IsEmpty() && form->DR->Font.items.count(info.shortName) != 0)
    return;
  // A dictionary of the form's own, registered in the document; the private
  // store of standard fonts is not involved.
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Font> font =
      core->CreateStdFontADP(static_cast<StandardFont>(standardFont), false);
  // The nearest indirect object that holds what changes is the one marked:
  // an indirect DR itself, else the form, else the catalog.
  if (!form->DR.IsEmpty() && form->DR.IsIndirect())
    form->DR.MarkModified();
  else if (form.IsIndirect())
    form.MarkModified();
  else
    core->GetCatalog().MarkModified();
  if (form->DR.IsEmpty())
    form->DR.New();
  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources = form->DR;
  resources->Font.items[info.shortName] = font;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
