#include "pdf/dal/forms/FormField.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/Dictionary_Action.h"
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
#include "pdf/dal/StandardFonts.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/RadioButton.h"
#include "pdf/dal/forms/TextField.h"

#include <algorithm>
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
  if (!m_core || m_field.IsEmpty() || m_widget.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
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
  default: MUZ_THROW(ERR_INCONSISTENCY);
  }
}

FormField::Ptr FormField::Create(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget) {
  if (!core || field.IsEmpty() || widget.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  switch (GetType(field)) {
  case RadioButton: return std::make_shared<DAL::RadioButton>(core, page, field, widget);
  case CheckBox: return std::make_shared<DAL::CheckBox>(core, page, field, widget);
  case Text: return std::make_shared<TextField>(core, page, field, widget);
  case ComboBox: return std::make_shared<DAL::ComboBox>(core, page, field, widget);
  case ListBox: return std::make_shared<DAL::ListBox>(core, page, field, widget);
  case PushButton: return Ptr(new FormField(PushButton, core, page, field, widget));
  case Signature: return Ptr(new FormField(Signature, core, page, field, widget));
  }
  MUZ_THROW(ERR_INCONSISTENCY);
}

FormField::Ptr FormField::CreateNew(Core::Ptr core, PagePtrADP page, Type type, const std::u16string& name,
                                    const RectAltUS& rect) {
  using FormFieldDetail::Field;
  if (!core || page.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (name.find(u'.') != std::u16string::npos)
    MUZ_THROW(ERR_WRONG_PARAM, KOB::U16ToWStr(name));
  struct Kind {
    Field::FT ft;
    uint32_t ff;
    uint32_t f;
    int fontSize;
  };
  static const Kind kinds[] = {
      {Field::FT_Btn, 65536, 4, 10},    // push button
      {Field::FT_Btn, 49152, 4, 0},     // radio button, no toggle to off
      {Field::FT_Btn, 0, 4, 0},         // check box
      {Field::FT_Tx, 0, 4, 10},         // text
      {Field::FT_Ch, 67239936, 4, 10},  // combo box, commit on selection change
      {Field::FT_Ch, 69206016, 4, 10},  // list box, multiple selection, commit on selection change
      {Field::FT_Sig, 0, 132, 10},      // signature: print, locked
  };
  if (type < PushButton || type > Signature)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(type));
  const Kind& kind = kinds[type];
  FieldPtrADP field;
  field.New();
  Field& f = *field;
  f.FTValue = kind.ft;
  f.T.Reset(new ADP::TextString(name));
  if (kind.ff != 0)
    f.FfValue.Reset(new ADP::Integer(static_cast<int64_t>(kind.ff)));
  f.IsWidget = 1;
  f.Rect[0] = rect.x1;
  f.Rect[1] = rect.y1;
  f.Rect[2] = rect.x2;
  f.Rect[3] = rect.y2;
  f.P = page;
  f.FValue = kind.f;
  f.DA.Reset(new ADP::String("/Helv " + std::to_string(kind.fontSize) + " Tf 0 g"));
  core->GetDocument().AddNewObject(field);
  core->AddFormFieldADP(field);
  // The default appearance names /Helv: the form's resources carry it.
  ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm> form = core->GetCatalog()->AcroForm;
  if (form->DR.IsEmpty() || form->DR->Font.Map.count("Helv") == 0) {
    const ADP::Memory::SwapablePtr<ADP::Dictionary_Font> helvetica = core->AddStdFontResADP(StandardFontHelvetica);
    if (form.IsIndirect())
      form.MarkModified();
    if (form->DR.IsEmpty())
      form->DR.New();
    else if (form->DR.IsIndirect())
      form->DR.MarkModified();
    ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources = form->DR;
    resources->Font.Map["Helv"] = helvetica;
  }
  if (page->Annots.IsEmpty()) {
    page.MarkModified();
    page->Annots.New();
  } else if (page->Annots.IsIndirect()) {
    page->Annots.MarkModified();
  } else {
    page.MarkModified();
  }
  ADP::Dictionary_Page::AnnotationList::Item item;
  item.First = field;
  page->Annots->push_back(item);
  if (type == Signature) {
    if (form.IsIndirect())
      form.MarkModified();
    form->SigFlags |= 1u;
  }
  return Create(std::move(core), std::move(page), field, field);
}

FormField::Ptr FormField::JoinWidget(Core::Ptr core, PagePtrADP page, const Ptr& existing, const RectAltUS& rect) {
  using FormFieldDetail::Field;
  if (!core || page.IsEmpty() || !existing ||
      (existing->GetType() != CheckBox && existing->GetType() != RadioButton))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (existing->m_core != core)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  FieldPtrADP field = existing->m_field;
  FieldPtrADP widget = existing->m_widget;
  ADP::Document& document = core->GetDocument();
  auto addToAnnots = [](PagePtrADP target, const FieldPtrADP& entry) {
    if (target->Annots.IsEmpty()) {
      target.MarkModified();
      target->Annots.New();
    } else if (target->Annots.IsIndirect()) {
      target->Annots.MarkModified();
    } else {
      target.MarkModified();
    }
    ADP::Dictionary_Page::AnnotationList::Item item;
    item.First = entry;
    target->Annots->push_back(item);
  };
  if (field == widget) {
    // Split the merged field: the widget entries move to a kid of their own.
    FieldPtrADP moved;
    moved.New();
    Field& to = *moved;
    const Field& from = *field;
    to.IsWidget = 1;
    std::copy(from.Rect, from.Rect + 4, to.Rect);
    to.Contents = from.Contents;
    to.P = from.P;
    to.NM = from.NM;
    to.FValue = from.FValue;
    to.AP = from.AP;
    to.AS = from.AS;
    to.HValue = from.HValue;
    to.MK = from.MK;
    to.A = from.A;
    to.BS = from.BS;
    to.Parent = field;
    document.AddNewObject(moved);
    PagePtrADP oldPage = from.P;
    field.MarkModified();
    Field& f = *field;
    f.IsWidget = 0;
    f.P = PagePtrADP();
    f.AP = ADP::Memory::SwapablePtr<ADP::Dictionary_Appearance>();
    f.AS = ADP::Memory::SwapablePtr<ADP::Name>();
    f.MK = ADP::Memory::SwapablePtr<ADP::Dictionary_AppearanceCharacteristics>();
    f.BS = ADP::Memory::SwapablePtr<ADP::Dictionary_BorderStyle>();
    f.A = ADP::Memory::SwapablePtr<ADP::Dictionary_Action>();
    f.Kids.push_back(moved);
    // The moved widget takes the field's place on its page.
    const PagePtrADP holder = !oldPage.IsEmpty() ? oldPage : existing->m_page;
    if (!holder.IsEmpty() && !holder->Annots.IsEmpty()) {
      PagePtrADP target = holder;
      if (target->Annots.IsIndirect())
        target->Annots.MarkModified();
      else
        target.MarkModified();
      for (auto& entry : *target->Annots)
        if (entry.First == field)
          entry.First = moved;
    }
    widget = moved;
  }
  FieldPtrADP added;
  added.New();
  Field& w = *added;
  w.IsWidget = 1;
  w.Rect[0] = rect.x1;
  w.Rect[1] = rect.y1;
  w.Rect[2] = rect.x2;
  w.Rect[3] = rect.y2;
  w.P = page;
  w.FValue = 4;
  w.HValue = Field::H_P;
  w.Parent = field;
  // The existing widget's look until the field kinds draw their own.
  w.AP = widget->AP;
  w.MK = widget->MK;
  w.BS = widget->BS;
  if (existing->GetType() == CheckBox)
    w.AS = widget->AS;
  else
    w.AS.Reset(new ADP::Name("Off"));
  document.AddNewObject(added);
  field.MarkModified();
  field->Kids.push_back(added);
  addToAnnots(page, added);
  return Create(std::move(core), std::move(page), field, added);
}

uint32_t FormField::GetFieldFlags() const { return FormFieldDetail::InheritedFlags(m_field); }

bool FormField::GetFlag(Flag flag) const {
  using FormFieldDetail::Field;
  const uint32_t flags = GetFieldFlags();
  switch (flag) {
  case Required: return (flags & Field::Ff_Required) != 0;
  case NoExport: return (flags & Field::Ff_NoExport) != 0;
  default: return false;
  }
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

bool FormField::HasValue() const {
  if (m_type == PushButton)
    return false;
  const FieldPtrADP holder = FindValueHolder();
  if (holder.IsEmpty())
    return false;
  if (m_type == Signature)
    return !holder->V_Signature.IsEmpty();
  return holder->V_Signature.IsEmpty();
}

std::string FormField::WidgetOnStateName() const {
  const ADP::Dictionary_AppearancePtr& appearance = m_widget->AP;
  if (!appearance.IsEmpty()) {
    for (const ADP::Dictionary_Appearance::StatesPtr* states : {&appearance->N_Dictionary, &appearance->D_Dictionary}) {
      if (states->IsEmpty())
        continue;
      for (const auto& state : (*states)->Map)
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
  Options options;
  FieldPtrADP owner;
  FormFieldDetail::Upwards(m_field, [&owner](const FieldPtrADP& current) {
    if (current->Opt.IsEmpty())
      return false;
    owner = current;
    return true;
  });
  if (owner.IsEmpty())
    return options;
  for (const auto& entry : *owner->Opt) {
    Option option;
    if (!entry.First.IsEmpty()) {
      option.exportValue = option.text = KOB::U16ToWStr(entry.First->text);
    } else if (!entry.Second.IsEmpty() && entry.Second->size() >= 2 && !(*entry.Second)[0].IsEmpty() &&
               !(*entry.Second)[1].IsEmpty()) {
      option.exportValue = KOB::U16ToWStr((*entry.Second)[0]->text);
      option.text = KOB::U16ToWStr((*entry.Second)[1]->text);
    } else {
      continue; // an entry of no usable form is no option
    }
    options.push_back(std::move(option));
  }
  // A field with the Sort flag presents its options in order of their text
  // (entries of equal text keep their order); selections count in that order.
  if (GetFieldFlags() & ADP::Dictionary_InteractiveForm_Field::Ff_Sort)
    std::stable_sort(options.begin(), options.end(),
                     [](const Option& a, const Option& b) { return a.text < b.text; });
  return options;
}

std::u16string FormField::GetFullName() const { return GetFieldFullName(m_field); }

std::wstring FormField::GetDisplayName() const {
  if (!m_field->TM.IsEmpty())
    return KOB::U16ToWStr(m_field->TM->text);
  return KOB::U16ToWStr(GetFullName());
}

RectAltUS FormField::GetRect() const {
  const double* rect = m_widget->Rect;
  return RectAltUS(rect[0], rect[1], rect[2], rect[3]);
}

void FormField::SetRect(const RectAltUS& rect) {
  m_widget.MarkModified();
  double* stored = m_widget->Rect;
  stored[0] = rect.x1;
  stored[1] = rect.y1;
  stored[2] = rect.x2;
  stored[3] = rect.y2;
}

bool FormField::operator==(const FormField& other) const {
  if (m_widget.IsEmpty() || other.m_widget.IsEmpty() || m_field.IsEmpty() || other.m_field.IsEmpty())
    return false;
  if (m_core != other.m_core)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (!(m_widget == other.m_widget))
    return false;
  if (!(m_page == other.m_page) || !(m_field == other.m_field))
    MUZ_THROW(ERR_INCONSISTENCY);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
