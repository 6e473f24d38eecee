#include "app/AcroForms/CheckBoxAcroForm.h"

#include "app/AcroForms/AcroFormFlagMaps.h"
#include "app/Common/ErrorTexts.h"
#include "app/AcroForms/ButtonGroupMembers.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"

namespace Brevanteclor {
namespace Vyk {

CheckBoxAcroForm::CheckBoxAcroForm(MUZ::DAL::CheckBox::Ptr field, int pageNo, const QTransform& userToPage,
                                   QObject* parent)
    : AcroFormField(field, pageNo, userToPage, parent), m_button(std::move(field)) {}

bool CheckBoxAcroForm::IsChecked() const {
  NativeAccess access(*this);
  return m_button->IsChecked();
}

void CheckBoxAcroForm::SetChecked(bool on) {
  NativeAccess access(*this);
  m_button->SetChecked(on);
}

QVector<CheckBoxAcroFormPtr> CheckBoxAcroForm::GetFieldsSameGroup(const PageResolver& resolver) const {
  std::vector<MUZ::DAL::CheckBox::Ptr> members;
  {
    NativeAccess access(*this);
    members = ButtonGroupMembers(m_button);
  }
  QVector<CheckBoxAcroFormPtr> group;
  for (const auto& member : members) {
    const int pageNo = resolver ? resolver(member->GetPageDictionary()) : 0;
    group.push_back(std::make_shared<CheckBoxAcroForm>(member, pageNo, m_userToPage));
  }
  group.push_back(std::make_shared<CheckBoxAcroForm>(m_button, m_pageNo, m_userToPage));
  return group;
}

QString CheckBoxAcroForm::GetExportedValue() const {
  NativeAccess access(*this);
  return KOBStringToQString(m_button->GetExportedValue());
}

void CheckBoxAcroForm::SetExportedValue(const QString& value) {
  NativeAccess access(*this);
  m_button->SetExportedValue(QStringToKOBString(value));
}

bool CheckBoxAcroForm::IsCheckedByDefault() const {
  NativeAccess access(*this);
  return m_button->IsDefaultChecked();
}

void CheckBoxAcroForm::SetCheckedByDefault(bool on) {
  NativeAccess access(*this);
  m_button->SetDefaultChecked(on);
}

} // namespace Vyk
} // namespace Brevanteclor
