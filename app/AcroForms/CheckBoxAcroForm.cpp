/*
 * Wraps one library check box for the application, opening a NativeAccess around the library calls
 * and converting strings at the boundary. The setters change the field and redraw nothing, so the
 * caller has to refresh the views afterwards, as the change-state command does.
 */
#include "app/AcroForms/CheckBoxAcroForm.h"

#include "app/AcroForms/AcroFormFlagMaps.h"
#include "app/Common/ErrorTexts.h"
#include "app/AcroForms/ButtonGroupMembers.h"
#include "app/AcroForms/ButtonGroupWrappers.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/dal/Page.h"

namespace Brevanteclor {
namespace Vyk {

// The base is initialised first and gets its own copy of the pointer; moving it there would leave
// m_button null.
CheckBoxAcroForm::CheckBoxAcroForm(MUZ::DAL::CheckBox::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page,
                                   QObject* parent)
    : AcroFormField(field, document, std::move(page), parent), m_button(std::move(field)) {}

bool CheckBoxAcroForm::IsChecked() const {
  NativeAccess access(*this);
  return m_button->IsChecked();
}

void CheckBoxAcroForm::SetChecked(bool on) {
  NativeAccess access(*this);
  m_button->SetChecked(on);
}

QVector<CheckBoxAcroFormPtr> CheckBoxAcroForm::GetFieldsSameGroup() const {
  std::vector<MUZ::DAL::CheckBox::Ptr> members;
  std::vector<quint32> pageNos;
  {
    // Members and page numbers are collected inside this scope and the wrappers are built after it
    // ends. The two lists must stay parallel: with two other widgets, both hold three entries and
    // index 2 is this one.
    NativeAccess access(*this);
    members = ButtonGroupMembers(m_button);
    members.push_back(m_button);
    for (const auto& member : members)
      pageNos.push_back(MUZ::DAL::Page(member->GetCore(), member->GetPageDictionary()).GetPageNo());
  }
  return ButtonGroupWrappers<CheckBoxAcroForm>(members, pageNos, m_document);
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
