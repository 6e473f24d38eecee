#include "app/AcroForms/RadioButtonAcroForm.h"

#include "app/AcroForms/AcroFormFlagMaps.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"

namespace Brevanteclor {
namespace Vyk {

RadioButtonAcroForm::RadioButtonAcroForm(MUZ::DAL::RadioButton::Ptr field, int pageNo, const QTransform& userToPage,
                                         QObject* parent)
    : AcroFormField(field, pageNo, userToPage, parent), m_button(std::move(field)) {}

bool RadioButtonAcroForm::IsChecked() const {
  NativeAccess access(*this);
  return m_button->IsChecked();
}

void RadioButtonAcroForm::SetChecked(bool on) {
  NativeAccess access(*this);
  m_button->SetChecked(on);
}

QVector<RadioButtonAcroFormPtr> RadioButtonAcroForm::GetFieldsSameGroup(const PageResolver& resolver) const {
  // The other widgets of this field, then the other buttons the library
  // counts to the group, each once.
  std::vector<MUZ::DAL::RadioButton::Ptr> members;
  {
    NativeAccess access(*this);
    // A widget without a name of its own belongs to its parent's field.
    MUZ::DAL::FormField::FieldPtrADP field = m_button->GetFieldDictionary();
    if (!field.IsEmpty() && field->T.IsEmpty() && !field->Parent.IsEmpty())
      field = field->Parent;
    std::vector<MUZ::DAL::FormField::FieldPtrADP> widgets;
    MUZ::DAL::RadioButton::GetAllWidgets(field, widgets);
    for (const auto& widget : widgets) {
      if (widget.IsEmpty() || widget.GetRef() == m_button->GetWidgetDictionary().GetRef())
        continue;
      const auto page = widget->P.IsEmpty() ? m_button->GetPageDictionary() : widget->P;
      const auto memberField = widget->T.IsEmpty() && !widget->Parent.IsEmpty() ? widget : field;
      members.push_back(std::make_shared<MUZ::DAL::RadioButton>(m_button->GetCore(), page, memberField, widget));
    }
    std::vector<MUZ::DAL::RadioButton::Ptr> others;
    m_button->GetFieldsSameGroup(others);
    for (const auto& other : others) {
      bool known = !other || *other == *m_button;
      for (size_t i = 0; i < members.size() && !known; ++i)
        known = *members[i] == *other;
      if (!known)
        members.push_back(other);
    }
  }
  QVector<RadioButtonAcroFormPtr> group;
  for (const auto& member : members) {
    const int pageNo = resolver ? resolver(member->GetPageDictionary()) : 0;
    group.push_back(std::make_shared<RadioButtonAcroForm>(member, pageNo, m_userToPage));
  }
  group.push_back(std::make_shared<RadioButtonAcroForm>(m_button, m_pageNo, m_userToPage));
  return group;
}

bool RadioButtonAcroForm::IsRadioFlagSet(int flag) const {
  NativeAccess access(*this);
  return m_button->GetFlag(AcroFormFlagMaps::RadioFlag(flag));
}

void RadioButtonAcroForm::SetRadioFlag(int flag, bool on) {
  NativeAccess access(*this);
  m_button->SetFlag(AcroFormFlagMaps::RadioFlag(flag), on);
}

} // namespace Vyk
} // namespace Brevanteclor
