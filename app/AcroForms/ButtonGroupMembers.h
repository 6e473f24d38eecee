#pragma once
// The buttons that share a check box's or radio button's group: the other
// widgets of its field, then whatever else the library counts to the group,
// each once. A widget without a name of its own belongs to its parent's field
// (the library alone misses those). Call with the library lock held.
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/dal/forms/FormField.h"

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

template <class Button> std::vector<std::shared_ptr<Button>> ButtonGroupMembers(const std::shared_ptr<Button>& button) {
  std::vector<std::shared_ptr<Button>> members;
  MUZ::DAL::FormField::FieldPtrADP field = button->GetFieldDictionary();
  if (!field.IsEmpty() && field->T.IsEmpty() && !field->Parent.IsEmpty())
    field = field->Parent;
  std::vector<MUZ::DAL::FormField::FieldPtrADP> widgets;
  Button::GetAllWidgets(field, widgets);
  for (const auto& widget : widgets) {
    if (widget.IsEmpty() || widget.GetRef() == button->GetWidgetDictionary().GetRef())
      continue;
    const auto page = widget->P.IsEmpty() ? button->GetPageDictionary() : widget->P;
    const auto memberField = widget->T.IsEmpty() && !widget->Parent.IsEmpty() ? widget : field;
    members.push_back(std::make_shared<Button>(button->GetCore(), page, memberField, widget));
  }
  std::vector<std::shared_ptr<Button>> others;
  button->GetFieldsSameGroup(others);
  // Widgets are compared by their objects: two wrappers of one widget may
  // name its field differently (a widget split from its field later).
  for (const auto& other : others) {
    bool known = !other || other->GetWidgetDictionary().GetRef() == button->GetWidgetDictionary().GetRef();
    for (size_t i = 0; i < members.size() && !known; ++i)
      known = members[i]->GetWidgetDictionary().GetRef() == other->GetWidgetDictionary().GetRef();
    if (!known)
      members.push_back(other);
  }
  return members;
}

} // namespace Vyk
} // namespace Brevanteclor
