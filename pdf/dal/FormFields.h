#pragma once
// Classification of the dictionaries of an interactive form's field trees
// and walks that list terminal fields or widgets. A dictionary may be a
// field, a widget, or a terminal field merged with its only widget; the file
// does not say which, so the entries decide.
//
// The walks follow /Kids depth first; a dictionary met again on the path (a
// cycle in a damaged file) is "MUZ::ERR_PDF_STRUCTURE" with its object
// number, a tree deeper than MaxFieldDepth "MUZ::ERR_PDF_STRUCTURE" too. A
// dictionary that several parents share is visited once per walk.
#include "pdf/dal/Core.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_InteractiveForm_Field;
} // namespace ADP

namespace DAL {

enum FormFieldDicType : int32_t {
  FormFieldOnly = 0,      // a non-terminal field, or a terminal field whose widgets are its kids
  FormFieldAndWidget = 1, // a terminal field merged with its only widget
  FormWidgetOnly = 2      // a widget; its field is its Parent
};

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> FormFieldPtr;
typedef std::vector<std::pair<FormFieldPtr, FormFieldDicType>> FormFieldList;

constexpr size_t MaxFieldDepth = 256;

// True when the dictionary has no field entries of its own (AA does not
// count): no FT and no Parent, or a Parent and none of Kids, T, TU, TM, Ff,
// V, DV, DA, Q, DS, RV, Opt, MaxLen, TI, I, Lock, SV.
// "MUZ::ERR_WRONG_PARAM" for an empty pointer.
bool FormFieldEntriesMissing(const FormFieldPtr& field);
// "MUZ::ERR_MM_GENERAL_FAILURE" for an empty pointer, as its dereference.
FormFieldDicType GetFieldDictKind(const FormFieldPtr& field);
// Appends the terminal fields at or below field. "MUZ::ERR_WRONG_PARAM" for
// an empty pointer or a widget; "MUZ::ERR_PDF_STRUCTURE" for a field without
// kids or a terminal field with a kid that is no widget.
void EnumTerminalFormChildFields(const FormFieldPtr& field, FormFieldList& list);
// Appends the widgets at or below field, with the same checks.
void EnumTerminalFormChildWidgets(const FormFieldPtr& field, FormFieldList& list);
// The whole form's walks are Core::EnumTerminalFormFields and
// Core::EnumTerminalFormWidgets.
// The terminal fields of the whole form, where a top-level field whose tree
// fails the checks above is left out (with a warning) instead of failing the
// walk: for the views that list what the form has.
void EnumTerminalFormFieldsSkippingDamage(const Core& core, FormFieldList& list);
// The same for the widgets.
void EnumTerminalFormWidgetsSkippingDamage(const Core& core, FormFieldList& list);

// The fully qualified name of a field: the partial names (T) of it and its
// ancestors joined by "." (ancestors without T add nothing). The walk up is
// bounded by MaxFieldDepth and stops at a revisit.
std::u16string GetFieldFullName(const FormFieldPtr& field);
// True when the field (or an ancestor, which it inherits from) has FT /Sig.
bool IsSignatureField(const FormFieldPtr& field);
// True when the field or an ancestor has /V.
bool FieldHasValue(const FormFieldPtr& field);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
