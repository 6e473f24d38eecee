#pragma once
// The value of a choice field as /V or /DV hold it up the tree: the first
// dictionary with an array decides (its texts); only when none has one, the
// first text string (or name) gives one text.
#include "pdf/dal/forms/FormField.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

struct ChoiceValues {
  bool found = false;
  bool fromArray = false;
  std::vector<std::wstring> texts;
  FormField::FieldPtrADP holder;
};

ChoiceValues ReadChoiceValues(const FormField::FieldPtrADP& field, bool defaultValue);
// Whether a dictionary above the field holds a value (/V).
bool AncestorHoldsChoiceValue(const FormField::FieldPtrADP& field);
// Options sorted as choice fields show them with the Sort flag.
void SortChoiceOptions(FormField::Options& options);
// Same values and texts, in order.
bool SameChoiceOptions(const FormField::Options& a, const FormField::Options& b);
// The display text of an option.
std::wstring ChoiceText(const FormField::Option& option);
// Before holder's value goes: every kid of holder but the one on the way
// down from the field being reset gets new copies of holder's /V (array and
// text), so that the other fields under an inherited value keep it as their
// own. False at a kid that is a widget only (the kids before it have
// their copies), for the caller to refuse.
bool GiveOtherKidsTheValue(const FormField::FieldPtrADP& holder, const FormField::FieldPtrADP& onTheWay);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
