#include "pdf/adp/Dictionary_InteractiveForm_Field.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_AdditionalActions.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_OC_Membership.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Signature.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Dictionary_SignatureFieldLock.h"
#include "pdf/adp/Dictionary_SignatureFieldSeedValue.h"
#include "pdf/adp/FormKeyRules.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/String.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TextStream.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

struct Dictionary_InteractiveForm_FieldAccess {
  static bool ReadWithoutType(const Dictionary_InteractiveForm_Field& field) { return field.m_readWithoutType; }
  static bool ReadWithoutH(const Dictionary_InteractiveForm_Field& field) { return field.m_readWithoutH; }
};

namespace Dictionary_InteractiveForm_FieldDetail {
typedef Dictionary_InteractiveForm_Field Field;
typedef Dictionary_InteractiveForm_FieldAccess Access;

Field& FieldOf(TypedDictionary& object) { return static_cast<Field&>(object); }
const Field& FieldOf(const TypedDictionary& object) { return static_cast<const Field&>(object); }

bool IsFieldDictionary(Document& document, const COS::Object& object) {
  return object.type == COS::Object::Type::Dictionary &&
         GetDictionaryType(document, object, DictionaryTypeGroup_Annotation) == DictionaryType_InteractiveForm_Field;
}

// The widget's rows act only for a widget. For a field alone a present value
// counts as taken without being stored, so that it is written back as read.
template <KeyRule::ReadFunction R>
bool WidgetRead(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                bool strict) {
  if (FieldOf(object).IsWidget != 1)
    return true;
  return R(rule, document, object, value, strict);
}
template <KeyRule::WriteFunction W> COS::ObjectPtr WidgetWrite(const KeyRule& rule, const TypedDictionary& object) {
  if (FieldOf(object).IsWidget != 1)
    return nullptr;
  return W(rule, object);
}
template <KeyRule::ReadFunction R, KeyRule::WriteFunction W> KeyRule ForWidget(KeyRule rule) {
  rule.read = &WidgetRead<R>;
  rule.write = &WidgetWrite<W>;
  return rule;
}
template <auto M> KeyRule WidgetPointer(const char* key, const char* version = "1.0", bool checkKind = false) {
  return ForWidget<&KeyRulesSupport::ReadPointer<M>, &KeyRulesSupport::WritePointer<M>>(
      Keys::Pointer<M>(key, KeyNeed::Optional, version, checkKind));
}

// /Type /Annot and /Subtype /Widget have no members: a widget writes them.
bool ReadAnyValue(const KeyRule&, Document&, TypedDictionary&, const COS::ConstObjectPtr&, bool) { return true; }
COS::ObjectPtr WriteAnnotType(const KeyRule&, const TypedDictionary& object) {
  const Field& field = FieldOf(object);
  return field.IsWidget == 1 && !Access::ReadWithoutType(field) ? MakeCOSName("Annot") : nullptr;
}
// The highlighting mode: its default is left out for a widget read without it.
COS::ObjectPtr WriteHighlight(const KeyRule& rule, const TypedDictionary& object) {
  const Field& field = FieldOf(object);
  if (field.HValue == Field::H_I && Access::ReadWithoutH(field))
    return nullptr;
  return KeyRulesSupport::WriteChoice<&Field::HValue>(rule, object);
}
COS::ObjectPtr WriteWidgetSubtype(const KeyRule&, const TypedDictionary& object) {
  return FieldOf(object).IsWidget == 1 ? MakeCOSName("Widget") : nullptr;
}

// The rectangle with its corners put in order.
bool ReadRect(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
              bool strict) {
  double read[4] = {0, 0, 0, 0};
  if (!GetArrayOfDouble(document, value, read, 4, strict))
    return false;
  double* rect = FieldOf(object).Rect;
  rect[0] = std::min(read[0], read[2]);
  rect[1] = std::min(read[1], read[3]);
  rect[2] = std::max(read[0], read[2]);
  rect[3] = std::max(read[1], read[3]);
  (void)rule;
  return true;
}

// /Kids: a direct array whose first element is an object the document holds.
// Another value (a reference to an array, an empty array, a first element
// that does not resolve) is refused: kept as read, the field still built.
bool ReadKids(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
              bool strict) {
  if (!value || value->type != COS::Object::Type::Array || TypedContainerSupport::ArraySize(value) == 0) {
    if (strict)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return false;
  }
  COS::ObjectPtr first;
  KOB::Errors errors = document.GetCOSObject(*TypedContainerSupport::ArrayElement(value, 0), first);
  if (!errors.empty()) {
    if (strict)
      throw errors;
    return false;
  }
  return FormKeyRulesSupport::ReadHeldArray<&Field::Kids>(rule, document, object, value, strict);
}
KeyRule KidsRow() {
  KeyRule rule = FormKeys::HeldArray<&Field::Kids>("Kids", KeyWrite::WhenSet);
  rule.read = &ReadKids;
  return rule;
}

// This program's template name: present means at least Gray.
const char* const TemplateNames[] = {nullptr, "Gray", "LightGray", "DarkGray"};
bool ReadTemplate(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  Field& field = FieldOf(object);
  field.APTemplateValue = Field::APTemplate_Gray;
  std::string name;
  if (GetName(document, value, name, false))
    for (int32_t i = 1; i < 4; ++i)
      if (name == TemplateNames[i])
        field.APTemplateValue = static_cast<Field::APTemplate>(i);
  return true;
}
COS::ObjectPtr WriteTemplate(const KeyRule&, const TypedDictionary& object) {
  const int32_t value = FieldOf(object).APTemplateValue;
  return value >= 1 && value <= 3 ? MakeCOSName(TemplateNames[value]) : nullptr;
}
void ResetTemplate(const KeyRule&, TypedDictionary& object) {
  FieldOf(object).APTemplateValue = Field::APTemplate_None;
}

const char* const TypeNames[] = {nullptr, "Btn", "Tx", "Ch", "Sig"};
const char* const HighlightNames[] = {"N", "I", "O", "P", "T"};

} // namespace Dictionary_InteractiveForm_FieldDetail

Dictionary_InteractiveForm_Field::Dictionary_InteractiveForm_Field() {
  SetDefaults(Table());
  APTemplateValue = APTemplate_Gray;
}

Dictionary_InteractiveForm_Field::Dictionary_InteractiveForm_Field(Document& document,
                                                                   const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  if (!Dictionary_InteractiveForm_FieldDetail::IsFieldDictionary(document, *object))
    MUZ_THROW(ERR_PDF_SYNTAX);
  // A dictionary with a /Subtype here is a widget (the test above); a
  // widget's /Type, when present, must be /Annot.
  IsWidget = object->dictionary.Contains("Subtype") ? 1 : 0;
  if (IsWidget == 1)
    CheckDictionaryType(document, object, "Annot", true, true);
  m_readWithoutType = IsWidget == 1 && !object->dictionary.Contains("Type");
  m_readWithoutH = IsWidget == 1 && !object->dictionary.Contains("H");
  ReadKeys(document, object, Table());
}

bool Dictionary_InteractiveForm_Field::Accepts(Document& document, const COS::Object& object) {
  try {
    return Dictionary_InteractiveForm_FieldDetail::IsFieldDictionary(document, object);
  } catch (const KOB::Errors&) {
    return false; // a /Subtype that cannot be loaded
  }
}

const KeyTable& Dictionary_InteractiveForm_Field::Table() {
  typedef Dictionary_InteractiveForm_Field C;
  using namespace Dictionary_InteractiveForm_FieldDetail;
  namespace S = KeyRulesSupport;
  static const KeyTable table{
      "Dictionary_InteractiveForm_Field",
      nullptr, // a field has no /Type; a widget's /Annot is written by its row
      CreatorCheck::None,
      TypeWrite::Always,
      {
          // ---- the field ----
          Keys::Choice<&C::FTValue>("FT", TypeNames, FT_None, KeyWrite::WhenSet),
          Keys::Pointer<&C::Parent>("Parent"),
          KidsRow(),
          Keys::Pointer<&C::T>("T"),
          Keys::Pointer<&C::TU>("TU", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::TM>("TM", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::FfValue>("Ff"),
          // A value of one of four kinds: a reference is read to tell which.
          Keys::Pointer<&C::V_Name>("V", KeyNeed::Optional, "1.0", true),
          Keys::Pointer<&C::V_TextString>("V", KeyNeed::Optional, "1.0", true),
          Keys::Pointer<&C::V_Array>("V", KeyNeed::Optional, "1.0", true),
          Keys::Pointer<&C::V_Signature>("V", KeyNeed::Optional, "1.0", true),
          Keys::Pointer<&C::DV_Name>("DV", KeyNeed::Optional, "1.0", true),
          Keys::Pointer<&C::DV_TextString>("DV", KeyNeed::Optional, "1.0", true),
          Keys::Pointer<&C::DV_Array>("DV", KeyNeed::Optional, "1.0", true),
          Keys::Pointer<&C::DV_Signature>("DV", KeyNeed::Optional, "1.0", true),
          Keys::Pointer<&C::AA>("AA", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::DA>("DA"),
          Keys::Pointer<&C::Q>("Q"),
          Keys::Pointer<&C::DS>("DS", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::RV_TextString>("RV", KeyNeed::Optional, "1.5", true),
          Keys::Pointer<&C::RV_TextStream>("RV", KeyNeed::Optional, "1.5", true),
          // A reference is bound only when it leads to an array; /I is bound unread.
          Keys::Pointer<&C::Opt>("Opt", KeyNeed::Optional, "1.0", true),
          Keys::Pointer<&C::MaxLen>("MaxLen"),
          Keys::Pointer<&C::TI>("TI"),
          Keys::Pointer<&C::I>("I", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::Lock>("Lock", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::SV>("SV", KeyNeed::Optional, "1.5"),
          // ---- the widget ----
          ForWidget<&ReadAnyValue, &WriteAnnotType>(Keys::Custom("Type", nullptr, nullptr, nullptr)),
          ForWidget<&ReadAnyValue, &WriteWidgetSubtype>(Keys::Custom("Subtype", nullptr, nullptr, nullptr)),
          ForWidget<&ReadRect, &S::WriteRealArray<&C::Rect>>(Keys::RealArray<&C::Rect>("Rect", KeyWrite::Always)),
          WidgetPointer<&C::Contents>("Contents"),
          WidgetPointer<&C::P>("P", "1.3"),
          WidgetPointer<&C::NM>("NM", "1.4"),
          // A date fills both; the text, written last, wins when both are set.
          WidgetPointer<&C::M_Date>("M", "1.1", true),
          WidgetPointer<&C::M_TextString>("M", "1.1", true),
          ForWidget<&FormKeyRulesSupport::ReadFlags32<&C::FValue>, &FormKeyRulesSupport::WriteFlags32<&C::FValue>>(
              FormKeys::Flags32<&C::FValue>("F", KeyNeed::Optional, "1.1")),
          WidgetPointer<&C::AP>("AP", "1.2"),
          WidgetPointer<&C::AS>("AS", "1.2"),
          WidgetPointer<&C::StructParent>("StructParent", "1.3"),
          WidgetPointer<&C::OC_Group>("OC", "1.5", true),
          WidgetPointer<&C::OC_Membership>("OC", "1.5", true),
          ForWidget<&S::ReadChoice<&C::HValue>, &WriteHighlight>(
              Keys::Choice<&C::HValue>("H", HighlightNames, H_I, KeyWrite::Always, KeyNeed::Optional, "1.2")),
          WidgetPointer<&C::MK>("MK", "1.2"),
          WidgetPointer<&C::A>("A", "1.1"),
          WidgetPointer<&C::BS>("BS", "1.2"),
          ForWidget<&ReadTemplate, &WriteTemplate>(Keys::Custom("KembrAPTemplate", nullptr, nullptr, &ResetTemplate)),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
